#include "TestSupport.h"
#include "Semantics.h"
#include "UnitFormula.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Evaluates with a fresh evaluator, the way callers use it; returns the error text or "".
QString CalcError(const QString& text, double* value = nullptr) {
  TFormula f;
  try {
    const double v = f.Calc(text);
    if (value) *value = v;
    return QString();
  } catch (const TCalcError& e) {
    return e.text();
  }
}

}  // namespace

TEST(Formula, EvaluatesByPrecedenceAndLeftAssociativity) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"10-4-3", 3},
      {"8/4/2", 1},
      {"2^3^2", 64},  // (2^3)^2: every operator binds to the left
      {"2*3^2", 18},
      {"2^(1+1)*3", 12},
      {"1+2*3-4/2", 5},
      {"3-(0-2)^2", -1},
      {"(0-5)*2", -10},
      {"(0-8)^2", 64},
      {"10/4", 2.5},
      {"4^0.5", 2},
      {"0^0", 1},
      {"100/0", 0},  // a zero divisor gives 0 by design
      {"0/0", 0},
      {"2g8", 3},
      {"10g100", 2},
      {"16g2", 0.25},
      {"2g8^2", 9},  // (2g8)^2: g and ^ share a level
      {"7", 7},
      {"(5)", 5},
      {"((1.5))", 1.5},
      {"1.5e2+1", 151},
      {".5+5.", 5.5},
      {"1 2+3", 15},  // blanks are dropped, also inside a number
      {" 1 +\t1 ", 2},
      {"\u220F*2", 6.2831852},  // the stored constant, not the full value of pi
      {"e", 2.71828},
      {"e*2", 5.43656},
      // A storm intensity formula as the storm calculator writes it: 167*A1*(1+C*lgP)/(t+b)^n.
      {"167*9.35*(1+0.6*10g5)/(10+8)^0.7", 293.0465565989678},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double v = -12345;
    const QString text = QString::fromUtf8(c.text);
    ASSERT_EQ(CalcError(text, &v), QString()) << c.text;
    EXPECT_NEAR(v, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
  }
}

TEST(Formula, ReportsEachKindOfBadExpression) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", kFormulaMsgEmpty},
      {"   ", kFormulaMsgEmpty},
      {"()", kFormulaMsgEmpty},
      {"x+1", kFormulaMsgBadOperand},
      {"E*2", kFormulaMsgBadOperand},  // names are case-sensitive
      {"\u03C0*2", kFormulaMsgBadOperand},
      {"1,5+1", kFormulaMsgBadOperand},
      {"2e", kFormulaMsgBadOperand},
      {"1e999", kFormulaMsgBadOperand},
      {"+", kFormulaMsgBadOperand},
      {"(1+2", kFormulaMsgBadOperand},      // the unmatched "(" is left as an operand
      {"-5*2", kFormulaMsgMissingOperand},  // no unary minus
      {"1+", kFormulaMsgMissingOperand},
      {"*3+1", kFormulaMsgMissingOperand},
      {"2(3+1)", kFormulaMsgExtraOperand},
      {"(1)(2)", kFormulaMsgExtraOperand},
      {"(1+2)3", kFormulaMsgExtraOperand},
      {"1+2)", kFormulaMsgBracket},
      {")", kFormulaMsgBracket},
      {"(1))", kFormulaMsgBracket},
      {"0^(0-1)", kFormulaMsgNotFinite},
      {"(0-8)^0.5", kFormulaMsgNotFinite},
      {"10^400", kFormulaMsgNotFinite},
      {"10g0", kFormulaMsgNotFinite},
      {"10g(0-1)", kFormulaMsgNotFinite},
      {"0g5", kFormulaMsgNotFinite},
      {"1g5", kFormulaMsgNotFinite},
  };
  for (const Case& c : cases) EXPECT_EQ(CalcError(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
}

TEST(Formula, CallersMayAddNamedValues) {
  TFormula f;
  f.ConstValue.insert(QStringLiteral("温度"), 25);
  EXPECT_NEAR(f.Calc(QStringLiteral("0.035+0.00023*温度")), 0.04075, 1e-15);
}

TEST(Formula, LeavesNoFloatingPointFaultBehind) {
  // Callers run inside the floating-point guard; neither the zero divisor nor a reported
  // failure may make the guard report a second, unrelated fault.
  ClearFloatFaults();
  EXPECT_EQ(CalcError(QStringLiteral("100/0")), QString());
  EXPECT_EQ(FloatFaultText(), QString());
  for (const char* bad : {"0^(0-1)", "10g0", "(0-8)^0.5", "10^400", "1g5"}) {
    EXPECT_NE(CalcError(QString::fromUtf8(bad)), QString()) << bad;
    EXPECT_EQ(FloatFaultText(), QString()) << bad;
  }
}
