#include "TestSupport.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitDiagnostics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

TEST(Semantics, StrictDoubleAcceptsOnlyPlainDecimals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"12", true, 12},
      {"-1.5", true, -1.5},
      {"+3", true, 3},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1e3", true, 1000},
      {"101.972", true, 101.972},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {" 12", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"1,5", false, 0},
      {"1..2", false, 0},
      {"1e999", false, 0},
      {"0x10", false, 0},
      // Only ASCII digits, nothing after the number (not even a line break), an exponent
      // with digits; a text longer than any short buffer is read whole.
      {"\uFF11\uFF12", false, 0},
      {"\u0661", false, 0},
      {"12\n", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"+-1", false, 0},
      {"e5", false, 0},
      {"2.5E-2", true, 0.025},
      {"0.000000000000000000000000000000000000000000000000000000000000000000000125", true, 1.25e-70},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double v = -99;
    EXPECT_EQ(TryParseStrictDouble(QString::fromUtf8(c.text), v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// The one reader of a typed number: (text, rule) -> refused, or the value read. Nothing is
// dropped to make a number of a text, and "-0" is 0 of either sign rule.
TEST(Semantics, TypedNumberReaderAppliesSignMagnitudeAndWholeness) {
  const TNumberRule any{}, positive{TSign::Positive}, notNegative{TSign::NotNegative},
      count{TSign::NotNegative, 0, true}, diameter{TSign::Positive, 1, false};
  const struct {
    const char* text;
    TNumberRule rule;
    bool ok;
    double value;
  } cases[] = {
      {" 12.5\t", positive, true, 12.5},
      {"\uFF11\uFF10\uFF0E\uFF15", positive, true, 10.5},  // full-width digits and point
      {"\uFF0D3", any, true, -3},
      {"-5", positive, false, 0},
      {"-5", notNegative, false, 0},
      {"-5", any, true, -5},
      {"0", positive, false, 0},
      {"0", notNegative, true, 0},
      {"-0", notNegative, true, 0},
      {"1e-320", positive, false, 0},  // never 320
      {"1e-13", positive, false, 0},
      {"1e-12", positive, true, 1e-12},
      {"1e20", any, false, 0},
      {"-1e308", any, false, 0},
      {"999999999999999", any, true, 999999999999999.0},
      {"1000000000000000", any, false, 0},
      {"5 kg", any, false, 0},
      {"E=20.6", positive, false, 0},
      {"", any, false, 0},
      {"3", count, true, 3},
      {"1.5", count, false, 0},
      {"-1", count, false, 0},
      {"0.5", diameter, false, 0},
      {"0", TNumberRule{TSign::NotNegative, 1, false}, true, 0},  // 0 is left to the sign
      {"1", diameter, true, 1},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double v = -99;
    EXPECT_EQ(ReadTypedNumber(QString::fromUtf8(c.text), c.rule, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      if (c.value == 0) {
        EXPECT_FALSE(std::signbit(v)) << c.text << " is read as a negative zero";
      }
    } else {
      EXPECT_EQ(v, -99) << c.text << " changed the value though refused";
    }
  }
  EXPECT_EQ(TypedNumberText(QStringLiteral(" \uFF11\uFF12 ")), QStringLiteral("12"));
  EXPECT_EQ(TypedNumberText(QStringLiteral("-0.0")), QStringLiteral("0.0"));
  EXPECT_EQ(TypedNumberText(QStringLiteral("-2")), QStringLiteral("-2"));
}

TEST(Semantics, StrictIntAcceptsOnlySignedAsciiDigits) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"0", true, 0},           {"+7", true, 7},  {"-42", true, -42}, {"2147483647", true, 2147483647},
      {"", false, 0},           {"+", false, 0},  {"-", false, 0},    {"1.0", false, 0},
      {"1e3", false, 0},        {" 1", false, 0}, {"1\n", false, 0},  {"\uFF11", false, 0},
      {"2147483648", false, 0},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    int v = -99;
    EXPECT_EQ(TryParseStrictInt(QString::fromUtf8(c.text), v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Semantics, TrimKeepsTheFullWidthSpaceAndUpperTouchesOnlyLatinLetters) {
  EXPECT_EQ(TrimWs(QStringLiteral(" \t12\r\n")), QStringLiteral("12"));
  EXPECT_EQ(TrimWs(QStringLiteral("\u300012\u3000")), QStringLiteral("\u300012\u3000"));
  EXPECT_EQ(UpperAZ(QStringLiteral("流量_ls")), QStringLiteral("流量_LS"));
  EXPECT_EQ(UpperAZ(QStringLiteral("äb")), QStringLiteral("äB"));
  EXPECT_TRUE(SameTextAZ(QStringLiteral("管径_mm"), QStringLiteral("管径_MM")));
}

TEST(Semantics, ShortNumberTextNeverUsesAnExponent) {
  EXPECT_EQ(FloatToShortStr(0.1), "0.1");
  EXPECT_EQ(FloatToShortStr(25), "25");
  EXPECT_EQ(FloatToShortStr(1e20), "100000000000000000000");
  EXPECT_EQ(FloatToShortStr(1e-7), "0.0000001");
  EXPECT_EQ(FloatToShortStr(5e-8), "0.00000005");
  // Fifteen significant digits, rounded half to even on the binary value as printf("%.15g").
  EXPECT_EQ(FloatToShortStr(2.0 / 3.0), "0.666666666666667");
  EXPECT_EQ(FloatToShortStr(123456789012345678.0), "123456789012345680");
  EXPECT_EQ(FloatToShortStr(-1.5e-9), "-0.0000000015");
  EXPECT_EQ(FormatG15(1e16), "1e+16");
  EXPECT_EQ(FormatG15(-0.0), "-0");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.12");
  EXPECT_EQ(FormatFixed(-2.5, 0), "-2");
}

// The short text is made from the shortest digits that read back as the value where that is
// safe, and by the general formatter otherwise: both must write what printf writes, "%.15g", or
// "%.15f" without its trailing zeros where "%.15g" would use an exponent.
std::string PrintfShortText(double x) {
  char b[512];
  std::snprintf(b, sizeof b, "%.15g", x);
  if (!std::strpbrk(b, "eE")) return b;
  std::snprintf(b, sizeof b, "%.15f", x);
  std::string s = b;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

TEST(Semantics, ShortNumberTextWritesWhatPrintfWrites) {
  const double edges[] = {0.0,
                          -0.0,
                          0.5,
                          1.0 / 3.0,
                          0.1 + 0.2,
                          2.384185791015625e-07 /* a tie at the 16th digit */,
                          std::ldexp(1.0, -22),
                          0.0001,
                          std::nextafter(0.0001, 0.0),
                          0.00009999999999999999,
                          99999.99999999999,
                          999999999999999.4,
                          999999999999999.5,
                          1e15,
                          std::nextafter(1e15, 0.0),
                          123456789012345.6,
                          9.9999999999999995e-5,
                          4.35,
                          1.0000000000000002,
                          0.30000000000000004,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          1.15,
                          4.187,
                          60.0,
                          3.6,
                          1e-300,
                          -12345.678};
  for (double x : edges) {
    EXPECT_EQ(FloatToShortStr(x).toStdString(), PrintfShortText(x)) << x;
    EXPECT_EQ(FloatToShortStr(-x).toStdString(), PrintfShortText(-x)) << -x;
  }
  // A fixed sweep: any bit pattern, values of the size books print, decimals as typed, and
  // products and quotients of such as the formulas make them.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 10; ++i) {
    const std::uint64_t r = next();
    double x = 0;
    switch (i % 4) {
      case 0: std::memcpy(&x, &r, sizeof x); break;
      case 1: x = std::ldexp(double(r >> 11) / double(1ull << 53), int(r % 70) - 20); break;
      case 2: x = double(std::int64_t(r % 20000001) - 10000000) / std::pow(10.0, double(r % 9)); break;
      case 3:
        x = (double(r % 100000) / 100.0) * 4.187 * (double((r >> 20) % 1000) / 10.0) / (1.0 + double((r >> 40) % 24));
        break;
    }
    if (!std::isfinite(x)) continue;
    const std::string want = PrintfShortText(x), got = FloatToShortStr(x).toStdString();
    if (got != want) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << ": " << got << " but printf writes " << want;
    }
  }
}

TEST(Semantics, FloatGuardTurnsFaultsIntoErrorTexts) {
  volatile double zero = 0;
  EXPECT_EQ(RunFloatGuarded([&] {
              volatile double r = 1.0 / zero;
              (void)r;
              return QString();
            }),
            QStringLiteral("出错：除数为零"));
  EXPECT_EQ(RunFloatGuarded([&] {
              volatile double r = std::sqrt(-1.0 + zero);
              (void)r;
              return QString();
            }),
            QStringLiteral("出错：无效的浮点运算"));
  EXPECT_EQ(RunFloatGuarded([] { return QString(); }), QString());
  EXPECT_EQ(RunFloatGuarded([]() -> QString { throw TCalcError(QStringLiteral("坏")); }), QStringLiteral("出错：坏"));
}

// The program's diagnostic lines ("总时间=", the self-test's) stay silent unless enabled.
TEST(Diagnostics, SilentUnlessEnabled) {
  EXPECT_FALSE(lcDiagnostics().isDebugEnabled());
  EXPECT_FALSE(lcDiagnostics().isInfoEnabled());
  EXPECT_TRUE(lcDiagnostics().isWarningEnabled());
  EXPECT_STREQ(lcDiagnostics().categoryName(), "mervox.diagnostics");
}

TEST(Semantics, BoundaryComparisonsTakeRoundingNoiseAsEqual) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double a, b;
    bool equal, atMost, atLeast;
  } cases[] = {
      {28 + 0.3, 28.3, true, true, true},            // 28.3 + 4e-15
      {(82.94 - 32) / 1.8, 28.3, true, true, true},  // ℉ to ℃: 28.299999999999997
      {301.45 - 273.15, 28.3, true, true, true},     // K to ℃
      {26.6 + 0.3, 26.9, true, true, true},          // 26.900000000000002
      {0.3 - 0.3, 0, true, true, true},
      {28.3 + 5e-10, 28.3, true, true, true},  // within the absolute band of 1e-9
      {28.3 + 3e-9, 28.3, false, false, true},
      {28.3 - 3e-9, 28.3, false, true, false},
      {278368.44 * (1 + 5e-13), 278368.44, true, true, true},  // 1e-12 of the magnitude
      {278368.44 + 1e-5, 278368.44, false, false, true},
      {inf, inf, true, true, true},
      {inf, 1e308, false, false, true},
      {nan, nan, false, false, false},
      {nan, 1, false, false, false},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(EqualWithinNoise(c.a, c.b), c.equal);
    EXPECT_EQ(EqualWithinNoise(c.b, c.a), c.equal);
    EXPECT_EQ(AtMostWithinNoise(c.a, c.b), c.atMost);
    EXPECT_EQ(AtLeastWithinNoise(c.a, c.b), c.atLeast);
  }
}
