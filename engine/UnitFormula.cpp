#include "UnitFormula.h"

#include "Semantics.h"

#include <cfenv>
#include <cmath>
#include <vector>

namespace {

struct Token {
  bool isOperator = false;
  QChar op;      // when isOperator
  QString text;  // an operand, or an unmatched "(" left on the operator stack
};

bool IsOperatorChar(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^' || c == u'g'; }

int Precedence(QChar op) {
  if (op == u'+' || op == u'-') return 1;
  if (op == u'*' || op == u'/') return 2;
  if (op == u'^' || op == u'g') return 3;
  return 0;  // "("
}

// Infix text to postfix tokens (shunting-yard with left-associative operators).
std::vector<Token> ToPostfix(const QString& s) {
  std::vector<Token> out;
  std::vector<QChar> stack;
  QString operand;
  auto flushOperand = [&] {
    if (!operand.isEmpty()) out.push_back(Token{false, QChar(), operand});
    operand.clear();
  };
  auto emitOperator = [&](QChar op) {
    if (op == u'(') out.push_back(Token{false, QChar(), QStringLiteral("(")});  // fails when evaluated
    else out.push_back(Token{true, op, QString(op)});
  };

  for (const QChar c : s) {
    if (c.unicode() <= 0x20) continue;  // blanks are dropped, even inside a number or name
    if (c == u'(') {
      flushOperand();
      stack.push_back(c);
    } else if (c == u')') {
      flushOperand();
      bool matched = false;
      while (!stack.empty()) {
        const QChar top = stack.back();
        stack.pop_back();
        if (top == u'(') {
          matched = true;
          break;
        }
        emitOperator(top);
      }
      // A ")" without its "(" would otherwise be skipped and give a result for a different
      // expression than the one written.
      if (!matched) throw TCalcError(QString::fromUtf8(kFormulaMsgBracket));
    } else if (IsOperatorChar(c)) {
      flushOperand();
      while (!stack.empty() && Precedence(stack.back()) >= Precedence(c)) {
        emitOperator(stack.back());
        stack.pop_back();
      }
      stack.push_back(c);
    } else {
      operand += c;
    }
  }
  flushOperand();
  while (!stack.empty()) {
    emitOperator(stack.back());
    stack.pop_back();
  }
  return out;
}

double OperandValue(const TFormula& f, const QString& token) {
  double v = 0;
  if (TryParseStrictDouble(token, v)) return v;
  const auto it = f.ConstValue.constFind(token);
  if (it != f.ConstValue.constEnd()) return it.value();
  throw TCalcError(QString::fromUtf8(kFormulaMsgBadOperand));
}

double Apply(QChar op, double a, double b) {
  double r = 0;
  if (op == u'+') {
    r = a + b;
  } else if (op == u'-') {
    r = a - b;
  } else if (op == u'*') {
    r = a * b;
  } else if (op == u'/') {
    r = (b == 0) ? 0 : a / b;  // by design: a zero divisor gives 0
  } else if (op == u'^') {
    r = std::pow(a, b);
  } else {  // 'g': logarithm of b to the base a
    if (a <= 0 || a == 1 || b <= 0) throw TCalcError(QString::fromUtf8(kFormulaMsgNotFinite));
    r = std::log(b) / std::log(a);
  }
  // Floating-point faults are errors: no infinity or NaN goes on into the next step.
  if (!std::isfinite(r)) throw TCalcError(QString::fromUtf8(kFormulaMsgNotFinite));
  return r;
}

double Evaluate(const TFormula& f, const std::vector<Token>& postfix) {
  // Blanks only, or "()", leave nothing to evaluate.
  if (postfix.empty()) throw TCalcError(QString::fromUtf8(kFormulaMsgEmpty));
  if (postfix.size() == 1) return OperandValue(f, postfix.front().text);

  std::vector<double> stack;
  for (const Token& t : postfix) {
    if (t.isOperator) {
      if (stack.size() < 2) throw TCalcError(QString::fromUtf8(kFormulaMsgMissingOperand));
      const double b = stack.back();
      stack.pop_back();
      const double a = stack.back();
      stack.pop_back();
      stack.push_back(Apply(t.op, a, b));
    } else {
      stack.push_back(OperandValue(f, t.text));
    }
  }
  // Operands without an operator between them ("2(3+1)") would otherwise be dropped silently.
  if (stack.size() != 1) throw TCalcError(QString::fromUtf8(kFormulaMsgExtraOperand));
  return stack.front();
}

}  // namespace

TFormula::TFormula() {
  ConstValue.insert(QStringLiteral("\u220F"), 3.1415926);  // seven decimals, as the formulas use
  ConstValue.insert(QStringLiteral("e"), 2.71828);
}

double TFormula::Calc(const QString& AFormulaStr) {
  if (AFormulaStr.isEmpty()) throw TCalcError(QString::fromUtf8(kFormulaMsgEmpty));
  // A failed step (pow, log) may raise the floating-point fault flags; the failure is reported
  // by the error thrown here, so the flags are put back as they were and cannot turn a caller's
  // later, sound calculation into a second error.
  std::fexcept_t saved;
  std::fegetexceptflag(&saved, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  try {
    return Evaluate(*this, ToPostfix(AFormulaStr));
  } catch (...) {
    std::fesetexceptflag(&saved, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    throw;
  }
}
