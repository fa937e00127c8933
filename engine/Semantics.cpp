#include "Semantics.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

QString TrimWs(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 0x20) ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

QString AsciiNumberChars(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) c = QChar(char16_t(u'0' + (u - 0xFF10)));
    else if (u == 0xFF0D) c = QLatin1Char('-');
    else if (u == 0x3002 || u == 0xFF0E) c = QLatin1Char('.');
  }
  return r;
}

bool HasControlChars(const QString& s) {
  for (QChar c : s)
    if (IsControlChar(c)) return true;
  return false;
}

QString UpperAZ(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') c = QChar(char16_t(u - 32));
  }
  return r;
}

bool SameTextAZ(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

namespace {

bool IsAsciiDigit(char16_t u) { return u >= u'0' && u <= u'9'; }

// Copies an all-ASCII text into `buf` (capacity `cap`); false when it is longer or holds any
// other character.
bool ToAscii(QStringView s, char* buf, qsizetype cap) {
  if (s.size() >= cap) return false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s[i].unicode();
    if (u >= 0x80) return false;
    buf[i] = char(u);
  }
  return true;
}

// The whole text is [+-]?(digits[.digits?]|.digits)([eE][+-]?digits)?, ASCII digits only.
bool IsStrictDecimal(QStringView s) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto digits = [&] {
    const qsizetype from = i;
    while (i < n && IsAsciiDigit(s[i].unicode())) ++i;
    return i > from;
  };
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  const bool whole = digits();
  bool frac = false;
  if (i < n && s[i] == u'.') {
    ++i;
    frac = digits();
  }
  if (!whole && !frac) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (!digits()) return false;
  }
  return i == n;
}

bool IsStrictInteger(QStringView s) {
  qsizetype i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!IsAsciiDigit(s[i].unicode())) return false;
  return true;
}

// Reads a text already checked to be a strict number with from_chars; short texts, the usual
// case, are read from the stack.
template <class T>
bool FromStrictText(const QString& s, T& v) {
  char small[64];
  std::string large;
  char* b = small;
  if (!ToAscii(s, small, sizeof small)) {
    large = s.toStdString();
    b = large.data();
  }
  const char* const e = b + s.size();
  if (*b == '+') ++b;
  const auto res = std::from_chars(b, e, v);
  return res.ec == std::errc() && res.ptr == e;
}

}  // namespace

bool TryParseStrictDouble(const QString& s, double& out) {
  double v = 0;
  if (!IsStrictDecimal(s) || !FromStrictText(s, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool TryParseStrictInt(const QString& s, int& out) {
  int v = 0;
  if (!IsStrictInteger(s) || !FromStrictText(s, v)) return false;
  out = v;
  return true;
}

bool SignAllows(TSign sign, double x) {
  return !((sign == TSign::Positive && !(x > 0)) || (sign == TSign::NotNegative && !(x >= 0)));
}

bool TypedMagnitudeSensible(double x) {
  const double a = x < 0 ? -x : x;
  return a < 1e15 && (a == 0 || a >= 1e-12);
}

bool ReadTypedNumber(const QString& text, const TNumberRule& rule, double& out) {
  const QString t = TrimWs(AsciiNumberChars(text));
  double x = 0;
  if (rule.whole) {
    int n = 0;
    if (!TryParseStrictInt(t, n)) return false;
    x = n;
  } else if (!TryParseStrictDouble(t, x)) {
    return false;
  }
  if (x == 0) x = 0;  // "-0" is 0: a sign-dependent step never sees a negative zero
  if (!SignAllows(rule.sign, x) || !TypedMagnitudeSensible(x) || (x > 0 && x < rule.atLeast)) return false;
  out = x;
  return true;
}

QString TypedNumberText(const QString& text) {
  const QString t = TrimWs(AsciiNumberChars(text));
  double x = 0;
  if (t.startsWith(u'-') && TryParseStrictDouble(t, x) && x == 0) return t.mid(1);
  return t;
}

bool TryStrToBool(const QString& s, bool& out) {
  const QString t = TrimWs(s);
  double v = 0;
  if (TryParseStrictDouble(t, v)) {
    out = v != 0;
    return true;
  }
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("是")) {
    out = true;
    return true;
  }
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("否")) {
    out = false;
    return true;
  }
  return false;
}

bool StrToBoolDef(const QString& s, bool def) {
  bool b = def;
  return TryStrToBool(s, b) ? b : def;
}

// std::to_chars with a precision writes exactly what printf does with it in the "C" locale,
// several times faster, and never in the user's locale.
QString FormatG15(double x) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  return QString::fromLatin1(buf, res.ptr - buf);
}

QString FormatFixed(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string buf(static_cast<size_t>(400 + decimals), '\0');
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, decimals);
  return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

namespace {

// "%.15g" of x when it has no exponent, written to `buf` from the shortest digits that read back
// as x; 0 when this does not decide it (an exponent, a tie at the 16th digit, no number).
//
// Why the digits agree with "%.15g", which rounds the exact value of x to 15 digits: the shortest
// digits S lie within half a unit in the last place of x, and the spacing of 15-digit decimals
// is always wider than a unit in the last place of a normal double. So when S has at most 15
// digits it is itself the 15-digit decimal nearest to x. When it has 16 or 17, the half-way
// point H between the two 15-digit neighbours cannot lie strictly between x and S: H has at most
// 16 digits and would read back as x, so the shortest digits would be H or shorter. Rounding S
// therefore goes the way rounding x goes, except when S is H itself (its 16th digit a last "5"),
// which is left to the general formatter. Values the fixed form covers are all normal doubles.
size_t ShortestFixedG15(double x, char* buf) {
  char sci[40];
  const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
  if (r.ec != std::errc()) return 0;
  const char* p = sci;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return 0;  // inf, nan
  char digits[20];
  int n = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (n == int(sizeof digits)) return 0;
    digits[n++] = *p;
  }
  if (p == r.ptr || n > 17) return 0;
  // "e+02", "e-05", "e+308"
  const bool negativeExponent = p[1] == '-';
  int exponent = 0;
  for (const char* e = p + 2; e < r.ptr; ++e) exponent = exponent * 10 + (*e - '0');
  if (negativeExponent) exponent = -exponent;
  if (n > 15) {
    if (n == 16 && digits[15] == '5') return 0;  // a tie: exactly half-way in decimal
    const bool up = digits[15] >= '5';
    n = 15;
    if (up) {
      int k = n;
      while (k > 0 && digits[k - 1] == '9') --k;
      if (k == 0) {  // 9.99...95 becomes 10
        digits[0] = '1';
        n = 1;
        ++exponent;
      } else {
        ++digits[k - 1];
        n = k;
      }
    }
    while (n > 1 && digits[n - 1] == '0') --n;
  }
  if (exponent < -4 || exponent >= 15) return 0;  // "%g" writes an exponent
  char* out = buf;
  if (negative) *out++ = '-';
  if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) *out++ = i < n ? digits[i] : '0';
    if (n > exponent + 1) {
      *out++ = '.';
      for (int i = exponent + 1; i < n; ++i) *out++ = digits[i];
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    for (int i = 0; i < n; ++i) *out++ = digits[i];
  }
  return size_t(out - buf);
}

}  // namespace

std::string_view FloatToShortChars(double x, char (&buf)[32], std::string& spill) {
  // The shortest digits are several times quicker to find than 15 rounded ones, and they say
  // the same whenever there is no exponent and no tie.
  if (const size_t n = ShortestFixedG15(x, buf)) return std::string_view(buf, n);
  // "%.15g" is at most 22 characters ("-0.000123456789012345", "-1.23456789012345e-308").
  const auto g = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  if (std::find_if(buf, g.ptr, [](char c) { return c == 'e' || c == 'E'; }) == g.ptr)
    return std::string_view(buf, size_t(g.ptr - buf));
  // Fixed form with up to 15 decimals, trailing zeros dropped.
  spill = FormatFixed(x, 15).toStdString();
  if (spill.find('.') != std::string::npos) {
    while (spill.back() == '0') spill.pop_back();
    if (spill.back() == '.') spill.pop_back();
  }
  if (spill == "-0") spill = "0";
  return spill;
}

QString FloatToShortStr(double x) {
  char buf[32];
  std::string spill;
  const std::string_view t = FloatToShortChars(x, buf, spill);
  return QString::fromLatin1(t.data(), qsizetype(t.size()));
}

void ClearFloatFaults() { std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW); }

QString FloatFaultText() {
  if (std::fetestexcept(FE_DIVBYZERO)) return QStringLiteral("除数为零");
  if (std::fetestexcept(FE_INVALID)) return QStringLiteral("无效的浮点运算");
  if (std::fetestexcept(FE_OVERFLOW)) return QStringLiteral("浮点溢出");
  return QString();
}

QString RunFloatGuarded(const std::function<QString()>& routine, const QString& exceptionPrefix) {
  // A library operation guarded inside a guarded routine neither clears the routine's faults nor
  // leaves its own behind: the caller's flags are put back afterwards.
  constexpr int kFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
  std::fexcept_t saved;
  std::fegetexceptflag(&saved, kFlags);
  ClearFloatFaults();
  QString err;
  try {
    err = routine();
  } catch (const std::exception& e) {
    err = exceptionPrefix + QString::fromUtf8(e.what());
  } catch (...) {
    err = exceptionPrefix + QStringLiteral("未知错误");
  }
  if (err.isEmpty()) {
    const QString fault = FloatFaultText();
    if (!fault.isEmpty()) err = exceptionPrefix + fault;
  }
  std::fesetexceptflag(&saved, kFlags);
  return err;
}

double CheckFinite(double x) {
  if (std::isfinite(x)) return x;
  // The fault that made the value names it best ("除数为零" for a zero diameter).
  const QString fault = FloatFaultText();
  if (!fault.isEmpty()) throw TCalcError(fault);
  throw TCalcError(std::isnan(x) ? QStringLiteral("无效的浮点运算") : QStringLiteral("浮点溢出"));
}

double CeilWhole(double x) {
  CheckFinite(x);
  // Binary quotients miss whole numbers by an ulp or two; the 12-digit text shows the intent.
  const double shown = QString::number(x, 'g', 12).toDouble();
  if (shown == std::floor(shown)) return shown;
  return std::ceil(x);
}
