// Calculation books and rounding: the template engine that turns a parameter dictionary into the
// plain-text report of a calculator, and the two rounding operations every result field uses.

#include "EngineOptions.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString kPressureUnitTag = QStringLiteral("<--压力主单位-->");
const QString kPlaceholderOpen = QStringLiteral("<--");
const QString kPlaceholderClose = QStringLiteral("-->");
const QString kRowNumber = QStringLiteral("<--*-->");
const QString kRowSuffix = QStringLiteral("*-->");
const QString kDiameterTag = QStringLiteral("管径_MM");

// The largest decimal count a caller may ask for; a double carries no more than that.
constexpr int kMaxDecimals = 15;
// How many extra decimals a tiny value may take before it is given up as zero.
constexpr int kTinyTries = 20;

// Rounds a plain decimal text ("-12.345", "0.00000005", "25"; no exponent) to `decimals`
// decimals, halves away from zero, and writes it to `out` with exactly that many decimals.
// Working on the digits themselves keeps 0.285 a true half, which the binary double
// 0.28499999... is not. Books print thousands of numbers, so nothing here goes to the heap
// for the usual short texts.
void RoundDecimalText(std::string_view s, int decimals, bool& isZero, std::string& out) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  const size_t dot = s.find('.', i);
  const std::string_view intPart = s.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
  const std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
  const size_t d = static_cast<size_t>(decimals);

  // The integer digits ("0" when there are none) and `d` decimals, after one free place for a
  // carry into a new leading digit.
  const size_t intSize = intPart.empty() ? 1 : intPart.size();
  size_t n = intSize + d;
  char local[96];
  std::string heap;
  char* place = n + 1 <= sizeof local ? local : (heap.resize(n + 1), heap.data());
  char* digits = place + 1;
  if (intPart.empty()) digits[0] = '0';
  else std::copy(intPart.begin(), intPart.end(), digits);
  bool roundUp = false;
  if (fracPart.size() > d) {
    std::copy_n(fracPart.begin(), d, digits + intSize);
    roundUp = fracPart[d] >= '5';
  } else {
    std::copy(fracPart.begin(), fracPart.end(), digits + intSize);
    std::fill_n(digits + intSize + fracPart.size(), d - fracPart.size(), '0');
  }
  if (roundUp) {
    size_t k = n;
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      *--digits = '1';
      ++n;
    } else {
      ++digits[k - 1];
    }
  }

  const size_t wholeSize = n - d;
  size_t lead = 0;
  while (lead < wholeSize && digits[lead] == '0') ++lead;
  isZero = lead == wholeSize && std::all_of(digits + wholeSize, digits + n, [](char c) { return c == '0'; });

  out.clear();
  if (negative && !isZero) out += '-';  // a value rounded to nothing has no sign
  if (lead == wholeSize) out += '0';
  else out.append(digits + lead, wholeSize - lead);
  if (d > 0) {
    out += '.';
    out.append(digits + wholeSize, d);
  }
}

// Digits from the first non-zero one to the end ("0.0120" has 3, "0.00" none).
int SignificantDigits(std::string_view text) {
  int n = 0;
  bool started = false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') continue;
    started |= ch != '0';
    if (started) ++n;
  }
  return n;
}

// True when the plain decimal text has a non-zero digit after its first `decimals` decimals.
bool DropsDigits(std::string_view s, int decimals) {
  const size_t dot = s.find('.');
  if (dot == std::string_view::npos) return false;
  const size_t from = dot + 1 + static_cast<size_t>(decimals);
  return from < s.size() && s.find_first_not_of('0', from) != std::string_view::npos;
}

// The significant digits a book keeps of a value its decimals would cut short: a reviewer
// re-computes each line from the numbers printed in it to within a few parts in ten thousand.
constexpr int kBookDigits = 4;

// Decimals that show the first kBookDigits significant digits of a plain decimal text (12.3 ->
// 2, 0.00781 -> 5), never more than the text has: what is shown exactly gains no zeros.
int DecimalsForBookDigits(std::string_view s) {
  const size_t dot = s.find('.');
  if (dot == std::string_view::npos) return 0;
  const int own = int(s.size() - dot - 1);
  const std::string_view intPart = s.substr(0, dot);
  const size_t lead = intPart.find_first_not_of("-+0");
  if (lead != std::string_view::npos) return std::min(own, std::max(0, kBookDigits - int(intPart.size() - lead)));
  const size_t first = s.find_first_not_of('0', dot + 1);
  return first == std::string_view::npos ? 0 : std::min(own, int(first - dot) + kBookDigits - 1);
}

QString Latin1Text(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

int ResolveDecimals(int C) {
  const int c = C == -1 ? EngineOptions().DecimalDigits : C;
  if (c < 0 || c > kMaxDecimals) throw TCalcError(QStringLiteral("小数位数无效：%1").arg(c));
  return c;
}

// The number a text value (or any value) stands for; a value that is none is an error of the book.
double BookNumber(const QString& key, const TValue& v) {
  double x = 0;
  if (!v.tryDouble(x))
    throw TCalcError(QStringLiteral("计算书参数“") + key + QStringLiteral("”的值“") + v.toText() +
                     QStringLiteral("”不是有效的数值"));
  return x;
}

bool MatchesKeyAZ(const QString& text, qsizetype at, const QString& key) {
  const QChar* t = text.constData() + at;
  const QChar* k = key.constData();
  for (qsizetype i = 0; i < key.size(); ++i) {
    char16_t x = t[i].unicode(), y = k[i].unicode();
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Position of the next "<--key-->" at or after `from`, Latin letters compared without case.
// Every key is looked for in the whole text, so this scan is the engine's hot loop: jumping
// from one "<" to the next with the library's vectorised character search is several times
// faster than a general substring search.
qsizetype FindPlaceholder(const QString& text, const QString& key, qsizetype from) {
  const qsizetype k = key.size();
  const qsizetype last = text.size() - (k + 6);  // last position a whole placeholder fits at
  const QStringView view(text);
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  while (from <= last) {
    const qsizetype p = view.indexOf(u'<', from);
    if (p < 0 || p > last) return -1;
    const qsizetype close = p + 3 + k;
    if (t[p + 1] == u'-' && t[p + 2] == u'-' && t[close] == u'-' && t[close + 1] == u'-' && t[close + 2] == u'>' &&
        MatchesKeyAZ(text, p + 3, key))
      return p;
    from = p + 1;
  }
  return -1;
}

bool IsBookOperator(QChar c) {
  const char16_t u = c.unicode();
  return u == u'+' || u == u'-' || u == u'*' || u == u'/' || u == u'^' || u == u'×' || u == u'÷' || u == u'·';
}

// Whether a value's text is a negative number ("-30.00"), not a text that starts with a sign.
bool IsNegativeNumberText(QStringView v) {
  double x = 0;
  return v.size() >= 2 && v[0] == u'-' && v[1] >= u'0' && v[1] <= u'9' && TryParseStrictDouble(v.toString(), x);
}

// A negative number put straight after an operator ("28.30+-30.00") or before a power
// ("-3.00^2") reads as another formula than the one computed: a reviewer sees it bracketed.
// `before` and `after` are the text's characters at the placeholder's sides (0 at an end).
bool NeedsBrackets(bool negativeNumber, QChar before, QChar after) {
  return negativeNumber && (IsBookOperator(before) || after == u'^');
}

// Replaces every placeholder of `key`. The replacement is made only when a placeholder is
// there, so a value nobody prints is never converted (and never fails).
template <class MakeText>
void ReplacePlaceholder(QString& text, const QString& key, MakeText&& makeText) {
  qsizetype pos = FindPlaceholder(text, key, 0);
  if (pos < 0) return;
  const QString value = makeText();
  const bool negative = IsNegativeNumberText(value);
  const qsizetype total = key.size() + 6;
  QString out;
  out.reserve(text.size() + value.size() * 2);
  qsizetype last = 0;
  while (pos >= 0) {
    out += QStringView(text).mid(last, pos - last);
    const QChar before = pos > 0 ? text.at(pos - 1) : QChar();
    const QChar after = pos + total < text.size() ? text.at(pos + total) : QChar();
    if (NeedsBrackets(negative, before, after)) {
      out += u'(';
      out += value;
      out += u')';
    } else {
      out += value;
    }
    last = pos + total;
    pos = FindPlaceholder(text, key, last);
  }
  out += QStringView(text).mid(last);
  text = out;
}

// True when QString::toUpper changes only the letters a-z of the text: it holds nothing but
// ASCII and the CJK blocks from U+3000 to U+9FFF, which have no letter case (keys are Chinese
// words with Latin units and row numbers).
bool UppersByAZ(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0x3000 && u <= 0x9FFF);
  });
}

// Whether `text` with a-z taken as A-Z holds `upper`; a plain search, as keys are short.
bool ContainsUpperAZ(QStringView text, QStringView upper) {
  const qsizetype n = text.size(), m = upper.size();
  for (qsizetype i = 0; i + m <= n; ++i) {
    qsizetype j = 0;
    for (; j < m; ++j) {
      char16_t x = text[i + j].unicode();
      if (x >= u'a' && x <= u'z') x -= 32;
      if (x != upper[j].unicode()) break;
    }
    if (j == m) return true;
  }
  return false;
}

// Copies `n` characters forward to `to`, which may lie before `from` in the same text, and
// returns the end of the copy. A book is put together from thousands of short runs, for which
// a library call costs more than the copy: those go eight bytes at a time through a register.
QChar* CopyForward(const QChar* from, qsizetype n, QChar* to) {
  if (n > 64) return std::copy(from, from + n, to);  // memmove
  for (; n >= 4; n -= 4, from += 4, to += 4) {
    std::uint64_t w;
    std::memcpy(&w, static_cast<const void*>(from), sizeof w);
    std::memcpy(static_cast<void*>(to), &w, sizeof w);
  }
  for (; n > 0; --n) *to++ = *from++;
  return to;
}

// Skips the one line break (LF, or CR LF) that ends a marker line, if there is one.
qsizetype SkipLineBreak(const QString& text, qsizetype at) {
  if (at < text.size() && text.at(at) == u'\n') return at + 1;
  if (at + 1 < text.size() && text.at(at) == u'\r' && text.at(at + 1) == u'\n') return at + 2;
  return at;
}

// A "name=value" list line: the name is the text before the first "=".
void SplitEntry(const QString& line, QString& name, QString& value) {
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    name = line;
    value.clear();
  } else {
    name = line.left(eq);
    value = line.mid(eq + 1);
  }
}

// One "<--key-->" of a book whose key is in the dictionary: where it stands and whose it is.
struct TPlaceholder {
  qint32 pos, size, item;  // a book is far shorter than 2^31 characters
};

// Position of the first `c` in [from, n), n when there is none. Book texts have a marker every
// few dozen characters, too close for a library search per marker to pay off: eight characters
// are compared at a time where the processor can.
qsizetype FindChar(const char16_t* t, qsizetype from, qsizetype n, char16_t c) {
  qsizetype i = from;
#if defined(__SSE2__)
  const __m128i vc = _mm_set1_epi16(short(c));
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, vc));
    if (mask) return i + std::countr_zero(unsigned(mask)) / 2;
  }
#endif
  for (; i < n; ++i)
    if (t[i] == c) return i;
  return n;
}

// Every placeholder of a known key, found in one pass over the text, into `found`. A "<--" whose
// text up to the next "-->" names no key is left as it stands (unknown placeholders stay visible).
void FindKnownPlaceholders(const QString& text, const TParamDict& dict, bool& nested,
                           std::vector<TPlaceholder>& found) {
  const QStringView view(text);
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  // Each marker is found by its one distinctive character ("<" or ">") and then checked whole.
  auto nextOpen = [&](qsizetype from) {  // the first "<--" at or after `from`
    for (qsizetype p = FindChar(t, from, n, u'<'); p < n; p = FindChar(t, p + 1, n, u'<'))
      if (p + 2 < n && t[p + 1] == u'-' && t[p + 2] == u'-') return p;
    return qsizetype(-1);
  };
  auto nextClose = [&](qsizetype from) {  // the first "-->" that starts at or after `from`
    for (qsizetype q = FindChar(t, from + 2, n, u'>'); q < n; q = FindChar(t, q + 1, n, u'>'))
      if (t[q - 1] == u'-' && t[q - 2] == u'-') return q - 2;
    return qsizetype(-1);
  };
  found.clear();
  qsizetype from = 0;
  for (;;) {
    const qsizetype p = nextOpen(from);
    if (p < 0) break;
    const qsizetype e = nextClose(p + 3);
    if (e < 0) break;
    const QStringView key = view.mid(p + 3, e - p - 3);
    const qsizetype item = dict.IndexOf(key);
    if (item >= 0) {
      found.push_back({qint32(p), qint32(e + 3 - p), qint32(item)});
      from = e + 3;
    } else {
      nested |= key.contains(kPlaceholderOpen);
      from = p + 1;
    }
  }
}

// True when filling the placeholders one after the other, each key over the whole text as it
// stands after the keys before it, could give another text than filling them all at once: a
// value that carries "<" or ">", a placeholder written inside another one, or a placeholder
// whose neighbours could join a value into a new one (keys never hold "<--" or "-->", so
// otherwise every new marker would need a "<" or ">" from a value). Books never do this; such
// a text is filled the slow way so that the result is the same whatever it holds.
bool OrderMatters(const QString& text, const std::vector<TPlaceholder>& found, const std::vector<QString>& strings,
                  const TParamDict& dict, bool nested) {
  if (nested) return true;
  if (dict.HasMarkedKey())
    for (const auto& [key, v] : dict.items())
      if ((key.contains(u'<') && key.contains(kPlaceholderOpen)) ||
          (key.contains(u'>') && key.contains(kPlaceholderClose)))
        return true;
  auto angled = [](QStringView v) {
    return std::any_of(v.begin(), v.end(), [](QChar c) { return c == u'<' || c == u'>'; });
  };
  for (const QString& value : strings)  // numbers never hold either
    if (angled(value)) return true;
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  for (const TPlaceholder& ph : found) {
    // A value without "<" and ">" can only complete a marker the text leaves half-written at
    // its side: "<" or "<-" just before, ">" or "->" just after.
    const qsizetype b = ph.pos, a = ph.pos + ph.size;
    if (b >= 1 && t[b - 1] == u'<') return true;
    if (b >= 2 && t[b - 2] == u'<' && t[b - 1] == u'-') return true;
    if (a < n && t[a] == u'>') return true;
    if (a + 1 < n && t[a] == u'-' && t[a + 1] == u'>') return true;
  }
  return false;
}

// Trimmed of characters up to U+0020 at both ends, as TrimWs.
QStringView TrimmedWs(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

bool SameTextAZ(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Whether a book line goes: a blank line, or a "=" line, that repeats the line above it (the
// line as the book was filled, trimmed, Latin letters compared without case).
class TRepeatedLineRule {
 public:
  bool Drops(QStringView line) {
    const QStringView cur = TrimmedWs(line);
    const bool drop = !first_ && (cur.isEmpty() || cur.startsWith(u'=')) && SameTextAZ(cur, prev_);
    first_ = false;
    prev_ = cur;
    return drop;
  }

 private:
  QStringView prev_;
  bool first_ = true;
};

// The book's lines (split at LF, CR LF or CR; a final line break ends the last line, no empty
// line after it), each ended by LF. Runs of blank lines shrink to one, and a "=" line that
// repeats the one above it goes. Going from the last line up, a line is dropped by comparing it
// with the line above, which is still there at that moment: so each line's fate depends only on
// its pair as the book was filled, and one forward pass over the lines decides them all.
QString DropRepeatedLinesAnyBreak(const QString& text) {
  QString out;
  out.reserve(text.size() + 1);
  const QStringView view(text);
  const qsizetype n = text.size();
  TRepeatedLineRule rule;
  auto take = [&](QStringView line) {
    if (rule.Drops(line)) return;
    out += line;
    out += u'\n';
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = view[i].unicode();
    if (c != u'\n' && c != u'\r') continue;
    take(view.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && view[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) take(view.mid(start));
  return out;
}

// The same for a text whose line breaks are all LF, as books are: each line kept is the text's
// own line with its LF, so the book is the text with the dropped lines cut out, and a book that
// drops none is the text itself, not a copy.
QString DropRepeatedLines(const QString& text) {
  if (text.contains(u'\r')) return DropRepeatedLinesAnyBreak(text);
  const QStringView view(text);
  const qsizetype n = text.size();
  std::vector<std::pair<qsizetype, qsizetype>> dropped;  // [from, to), its LF included
  TRepeatedLineRule rule;
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype start = 0; start < n;) {
    const qsizetype end = FindChar(t, start, n, u'\n');
    const qsizetype next = end < n ? end + 1 : n;
    if (rule.Drops(view.mid(start, end - start))) dropped.emplace_back(start, next);
    start = next;
  }
  const bool endsOpen = n > 0 && view[n - 1] != u'\n';
  if (dropped.empty()) return endsOpen ? text + u'\n' : text;
  QString out;
  out.reserve(n + 1);
  qsizetype from = 0;
  for (const auto& [cut, to] : dropped) {
    out += view.mid(from, cut - from);
    from = to;
  }
  out += view.mid(from);
  if (!out.isEmpty() && !out.endsWith(u'\n')) out += u'\n';
  return out;
}

}  // namespace

QString TSubFunc::GetPressureDicName(const QString& PreName) const {
  QString r = PreName;
  const qsizetype p = r.indexOf(QStringLiteral("%s"));
  if (p >= 0) r.replace(p, 2, EngineOptions().PressureMainUnit);
  return r;
}

QString TSubFunc::GetRoundFloatStr(double f, int C) const {
  const int c = ResolveDecimals(C);
  if (!std::isfinite(f)) return FloatToShortStr(f);
  char buf[32];
  std::string spill, r;
  const std::string_view shortText = FloatToShortChars(f, buf, spill);
  bool isZero = false;
  RoundDecimalText(shortText, c, isZero, r);
  if (isZero && std::fabs(f) > 1e-12) {
    // A real value must not read as zero: show it to its first significant decimal and one more.
    for (int k = c + 1; k <= c + kTinyTries; ++k) {
      RoundDecimalText(shortText, k, isZero, r);
      if (!isZero) {
        RoundDecimalText(shortText, k + 1, isZero, r);
        break;
      }
    }
  }
  return Latin1Text(r);
}

namespace {

// GetBookFloatStr's text of a finite value into `r`, decimals already resolved.
void BookFloatChars(double f, int c, std::string& r) {
  char buf[32];
  std::string spill;
  const std::string_view shortText = FloatToShortChars(f, buf, spill);
  bool isZero = false;
  RoundDecimalText(shortText, c, isZero, r);
  // A value cut below kBookDigits significant digits ("0.01" for 0.0078, "1.12" for 1.1158)
  // makes the line disagree with its own result. Values below 1E-12 count as zero, as in every
  // field.
  if (std::fabs(f) > 1e-12 && DropsDigits(shortText, c) && SignificantDigits(r) < kBookDigits) {
    int k = std::max(c, DecimalsForBookDigits(shortText));
    RoundDecimalText(shortText, k, isZero, r);
    // Rounding up may carry into a new leading digit (0.0099999 -> "0.010000"): one decimal less.
    if (SignificantDigits(r) > kBookDigits && k - 1 > c) RoundDecimalText(shortText, --k, isZero, r);
  }
}

}  // namespace

QString TSubFunc::GetBookFloatStr(double f, int C) const {
  const int c = ResolveDecimals(C);
  if (!std::isfinite(f)) return FloatToShortStr(f);
  std::string r;
  BookFloatChars(f, c, r);
  return Latin1Text(r);
}

double TSubFunc::GetRoundFloat(double f, int C) const {
  const int c = ResolveDecimals(C);
  if (!std::isfinite(f)) return f;
  char buf[32];
  std::string spill, r;
  const std::string_view shortText = FloatToShortChars(f, buf, spill);
  bool isZero = false;
  RoundDecimalText(shortText, c, isZero, r);
  for (int k = c + 1; isZero && f != 0 && k <= c + kTinyTries; ++k) RoundDecimalText(shortText, k, isZero, r);
  if (isZero) return 0.0;
  double v = 0;
  TryParseStrictDouble(Latin1Text(r), v);
  return v;
}

QString BookSection(const QString& name, bool shown) {
  return name + (shown ? QStringLiteral("=DeleteSignonly") : QStringLiteral("=DeleteAll"));
}

namespace {

// The text that stands for one section of a repeat entry: its body once ("DeleteSignonly"),
// nothing ("DeleteAll"), or the body n times with the row number written in.
class TSectionText {
 public:
  TSectionText(const QString& body, const QString& S_sign, const QString& S_Value) : body_(body) {
    if (S_Value == QStringLiteral("DeleteSignonly")) {
      once_ = true;
      return;
    }
    if (S_Value == QStringLiteral("DeleteAll")) return;
    if (!TryParseStrictInt(TrimWs(S_Value), n_))
      throw TCalcError(QStringLiteral("计算书段落“") + S_sign + QStringLiteral("”的处理方式“") + S_Value +
                       QStringLiteral("”无效"));
    // The body's row markers are found once: "<--*-->" prints the row number, and a "*-->" left
    // over closes a row key's placeholder with it ("<--管段*-->" is "<--管段3-->" in row 3). A
    // number never makes a new marker, so this is replacing the one and then the other in every
    // row.
    qsizetype literal = 0;
    for (qsizetype k = body.indexOf(u'*'); k >= 0; k = body.indexOf(u'*', k + 1)) {
      if (k < literal) continue;
      if (k >= 3 && QStringView(body).mid(k - 3).startsWith(kRowNumber) && k - 3 >= literal) {
        pieces_.push_back({literal, k - 3 - literal, false});
        literal = k + 4;
      } else if (QStringView(body).mid(k).startsWith(kRowSuffix)) {
        pieces_.push_back({literal, k - literal, true});
        literal = k + 4;
      }
    }
    tail_ = literal;
  }

  qsizetype size() const {
    if (once_) return body_.size();
    if (n_ <= 0) return 0;
    qsizetype perRow = body_.size() - tail_, digitsTotal = 0;
    for (const TPiece& piece : pieces_) perRow += piece.size + (piece.closes ? kPlaceholderClose.size() : 0);
    for (int i = 1; i <= n_; ++i)
      for (int rest = i; rest > 0; rest /= 10) ++digitsTotal;
    return perRow * n_ + digitsTotal * qsizetype(pieces_.size());
  }

  // Writes the size() characters at `out`, which must not overlap the body.
  void write(QChar* out) const {
    if (once_) {
      CopyForward(body_.constData(), body_.size(), out);
      return;
    }
    const QStringView body(body_), tail = body.mid(tail_);
    auto put = [&out](QStringView piece) { out = CopyForward(piece.data(), piece.size(), out); };
    for (int i = 1; i <= n_; ++i) {
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
      for (const TPiece& piece : pieces_) {
        put(body.mid(piece.from, piece.size));
        out = std::transform(digits, end, out, [](char c) { return QChar(char16_t(c)); });
        if (piece.closes) put(kPlaceholderClose);
      }
      put(tail);
    }
  }

 private:
  struct TPiece {
    qsizetype from, size;
    bool closes;  // the row number is followed by "-->"
  };
  const QString& body_;
  bool once_ = false;
  int n_ = 0;
  std::vector<TPiece> pieces_;  // literal text, then the row number (none after the last)
  qsizetype tail_ = 0;          // the literal text after the last row number
};

// Replaces text[from, to) by `size` characters that `write` puts at the pointer it is given. The
// text is changed where it stands: a long list's book is one large text, and a copy of it per
// section would be allocated and written again for each of the book's repeat entries.
template <class Write>
void ReplaceSpan(QString& text, qsizetype from, qsizetype to, qsizetype size, Write&& write) {
  const qsizetype oldSize = text.size(), newSize = oldSize - (to - from) + size;
  if (newSize > oldSize) text.resize(newSize);  // grows the capacity by steps, keeping the text
  QChar* d = text.data();
  std::memmove(static_cast<void*>(d + from + size), static_cast<const void*>(d + to),
               size_t(oldSize - to) * sizeof(QChar));
  write(d + from);
  if (newSize < oldSize) text.truncate(newSize);
}

// Position of the first `marker` at or after `from`, -1 when there is none, as QString::indexOf
// finds it. A section's markers are looked for over the whole book, rows written included: the
// search jumps from one of the marker's first character ("<") to the next, eight characters at a
// time, and compares the rest only there.
qsizetype FindMarker(const QString& text, const QString& marker, qsizetype from) {
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* k = reinterpret_cast<const char16_t*>(marker.constData());
  const qsizetype n = text.size(), m = marker.size();
  if (m == 0 || from < 0) return text.indexOf(marker, from);
  for (qsizetype p = FindChar(t, from, n, k[0]); p + m <= n; p = FindChar(t, p + 1, n, k[0]))
    if (std::equal(k + 1, k + m, t + p + 1)) return p;
  return -1;
}

// CalcBookRepeat on `text` itself.
void RepeatSections(QString& text, const QString& S_sign, const QString& S_Value) {
  const QString startMarker = QStringLiteral("<--%1开始-->").arg(S_sign);
  const QString endMarker = QStringLiteral("<--%1结束-->").arg(S_sign);
  for (qsizetype from = 0;;) {
    const qsizetype s = FindMarker(text, startMarker, from);
    if (s < 0) break;
    const qsizetype e = FindMarker(text, endMarker, s + startMarker.size());
    if (e < 0) break;
    const qsizetype bodyStart = SkipLineBreak(text, s + startMarker.size());
    if (e <= bodyStart) break;  // an empty section stays as it is
    const QString body = text.mid(bodyStart, e - bodyStart);
    const qsizetype afterStart = SkipLineBreak(text, e + endMarker.size());
    const TSectionText section(body, S_sign, S_Value);
    ReplaceSpan(text, s, afterStart, section.size(), [&section](QChar* out) { section.write(out); });
    // The text before the section is as it was, and held no start marker: a new one can only
    // begin where it would reach into what was written.
    from = std::max<qsizetype>(0, s - startMarker.size() + 1);
  }
}

}  // namespace

QString TSubFunc::CalcBookRepeat(const QString& S_Source, const QString& S_sign, const QString& S_Value) const {
  QString result = S_Source;
  RepeatSections(result, S_sign, S_Value);
  return result;
}

QString TSubFunc::GetCalcBook(const QString& S_CalcBook, const TParamDict& F_Value, const QStringList* List_special,
                              const QStringList* List_Repeat, QString* error) const {
  if (error) error->clear();
  try {
    const TEngineOptions& opt = EngineOptions();
    QString result = S_CalcBook;
    // First of all, so that "<--x_<--压力主单位-->m-->" becomes the placeholder of x_MPam (keys
    // ignore case: "kPa" names the same key as the option's "KPa").
    result.replace(kPressureUnitTag, ShownPressureUnit(opt.PressureMainUnit), Qt::CaseInsensitive);

    if (List_Repeat) {
      QString name, value;
      for (const QString& line : *List_Repeat) {
        SplitEntry(line, name, value);
        if (name.isEmpty()) continue;
        RepeatSections(result, name, value);
      }
    }

    const auto& items = F_Value.items();
    struct Special {
      QString line, upperName, decimals;
    };
    QList<Special> specials;
    if (List_special) {
      QString name, value;
      for (const QString& line : *List_special) {
        SplitEntry(line, name, value);
        if (name.isEmpty()) continue;  // an empty fragment names no key
        specials.append({line, name.toUpper(), value});
      }
    }
    // How a key prints: with the decimals of the first special entry its name contains; a
    // diameter in the general format when a special list is given at all; otherwise by its kind.
    enum class Way { Plain, Special, Diameter };
    auto wayOf = [&](const QString& key, const Special*& sp) {
      sp = nullptr;
      if (!List_special) return Way::Plain;
      if (UppersByAZ(key)) {  // nearly every key: searched as it stands, without a copy
        for (const Special& s : specials)
          if (ContainsUpperAZ(key, s.upperName)) {
            sp = &s;
            return Way::Special;
          }
        return ContainsUpperAZ(key, kDiameterTag) ? Way::Diameter : Way::Plain;
      }
      const QString upperKey = key.toUpper();
      for (const Special& s : specials)
        if (upperKey.contains(s.upperName)) {
          sp = &s;
          return Way::Special;
        }
      return upperKey.contains(kDiameterTag) ? Way::Diameter : Way::Plain;
    };
    auto textOf = [&](const QString& key, const TValue& v, Way way, const Special* sp) {
      switch (way) {
        case Way::Special: {
          int decimals = 0;
          if (!TryParseStrictInt(TrimWs(sp->decimals), decimals) || decimals < 0 || decimals > kMaxDecimals)
            throw TCalcError(QStringLiteral("计算书小数位数设置“") + sp->line + QStringLiteral("”无效"));
          return GetBookFloatStr(BookNumber(key, v), decimals);
        }
        case Way::Diameter: {
          double x = 0;
          TryParseStrictDouble(FloatToShortStr(BookNumber(key, v)), x);
          return FloatToShortStr(x);  // "%g" digits, never an exponent
        }
        case Way::Plain: break;
      }
      // Booleans print as 是/否, integers in decimal, texts as they are.
      return v.isFloat() ? GetBookFloatStr(v.toDouble(), -1) : v.toText();
    };

    // The placeholders are found once and each value is made once, only for keys the text
    // prints (a value nobody prints is never converted, and never fails). Values are made in
    // the order the keys would be filled one by one: first every key with special decimals or
    // a diameter, then the rest, each in dictionary order, so that the first error is the same.
    bool nested = false;
    // The tables below are kept from book to book (their room, not their contents): a long
    // list's book has tens of thousands of placeholders, and tables of that size made afresh for
    // every click would be given back to the system after it and faulted in again, page by page.
    static thread_local std::vector<TPlaceholder> found;
    FindKnownPlaceholders(result, F_Value, nested, found);
    // A book prints thousands of numbers: their texts are written one after the other into one
    // Latin-1 buffer rather than each into a string of its own. Other values keep their text.
    struct TText {
      qsizetype from = 0, size = 0;
      int string = -1;  // >= 0: the text is strings[string], else latin[from, from + size)
    };
    static thread_local std::vector<int> slotOf;  // item -> its text in `texts`
    slotOf.assign(size_t(items.size()), -1);
    static thread_local std::vector<TText> texts;
    texts.clear();
    std::vector<QString> strings;
    static thread_local std::string latin;
    latin.clear();
    std::string number;
    {
      for (const TPlaceholder& ph : found) slotOf[size_t(ph.item)] = 0;
      static thread_local std::vector<qsizetype> used;  // in dictionary order
      used.clear();
      for (qsizetype i = 0; i < items.size(); ++i)
        if (slotOf[size_t(i)] >= 0) {
          slotOf[size_t(i)] = int(used.size());
          used.push_back(i);
        }
      texts.resize(used.size());
      latin.reserve(used.size() * 12);
      int plainDecimals = -1;  // resolved at the first number that needs it, as GetBookFloatStr does
      static thread_local std::vector<Way> ways;
      ways.assign(used.size(), Way::Plain);
      static thread_local std::vector<const Special*> sps;
      sps.assign(used.size(), nullptr);
      for (size_t u = 0; u < used.size(); ++u) ways[u] = wayOf(items[used[u]].first, sps[u]);
      for (int pass = 0; pass < 2; ++pass)
        for (size_t u = 0; u < used.size(); ++u)
          if ((ways[u] != Way::Plain) == (pass == 0)) {
            const auto& [key, v] = items[used[u]];
            if (ways[u] == Way::Plain && v.isFloat() && std::isfinite(v.toDouble())) {
              if (plainDecimals < 0) plainDecimals = ResolveDecimals(-1);
              BookFloatChars(v.toDouble(), plainDecimals, number);
              texts[u] = {qsizetype(latin.size()), qsizetype(number.size())};
              latin += number;
            } else {
              texts[u].string = int(strings.size());
              strings.push_back(textOf(key, v, ways[u], sps[u]));
            }
          }
    }
    auto sizeOf = [&](const TText& t) { return t.string >= 0 ? strings[size_t(t.string)].size() : t.size; };
    auto negativeOf = [&](const TText& t) {
      return t.string >= 0 ? IsNegativeNumberText(strings[size_t(t.string)])
                           : t.size >= 2 && latin[size_t(t.from)] == '-';
    };

    if (!OrderMatters(result, found, strings, F_Value, nested)) {
      // Values are mostly shorter than their placeholders: while the book written so far never
      // runs past the text still to read, it is written over the text itself (a long book is
      // then not allocated twice per click).
      qsizetype size = result.size(), grown = 0;
      bool inPlace = true;
      static thread_local std::vector<bool> bracketed;
      bracketed.assign(found.size(), false);
      for (size_t f = 0; f < found.size(); ++f) {
        const TPlaceholder& ph = found[f];
        const TText& t = texts[size_t(slotOf[size_t(ph.item)])];
        const qsizetype end = ph.pos + ph.size;
        bracketed[f] = NeedsBrackets(negativeOf(t), ph.pos > 0 ? result.at(ph.pos - 1) : QChar(),
                                     end < result.size() ? result.at(end) : QChar());
        grown += sizeOf(t) - ph.size + (bracketed[f] ? 2 : 0);
        inPlace = inPlace && grown <= 0;
      }
      size += grown;
      QString filled;
      if (!inPlace) filled = QString(size, Qt::Uninitialized);
      const QChar* in = inPlace ? result.data() : result.constData();  // data(): one owner to write over
      QChar* out = inPlace ? result.data() : filled.data();
      qsizetype last = 0;
      for (size_t f = 0; f < found.size(); ++f) {
        const TPlaceholder& ph = found[f];
        out = CopyForward(in + last, ph.pos - last, out);
        const TText& t = texts[size_t(slotOf[size_t(ph.item)])];
        if (bracketed[f]) *out++ = u'(';
        if (t.string >= 0) {
          const QString& value = strings[size_t(t.string)];
          out = CopyForward(value.constData(), value.size(), out);
        } else {
          const char* from = latin.data() + t.from;
          out = std::transform(from, from + t.size, out, [](char ch) { return QChar(char16_t(uchar(ch))); });
        }
        if (bracketed[f]) *out++ = u')';
        last = ph.pos + ph.size;
      }
      std::copy(in + last, in + result.size(), out);
      if (inPlace) result.truncate(size);
      else result = std::move(filled);
    } else {
      // Key by key over the whole text, as the text asks.
      if (List_special) {
        for (const auto& [key, v] : items) {
          const QString upperKey = key.toUpper();
          for (const Special& sp : specials)
            if (upperKey.contains(sp.upperName))
              ReplacePlaceholder(result, key, [&] { return textOf(key, v, Way::Special, &sp); });
          if (upperKey.contains(kDiameterTag))
            ReplacePlaceholder(result, key, [&] { return textOf(key, v, Way::Diameter, nullptr); });
        }
      }
      for (const auto& [key, v] : items)
        ReplacePlaceholder(result, key, [&] { return textOf(key, v, Way::Plain, nullptr); });
    }

    if (opt.ShowAllVariant) {
      result += QStringLiteral("\n==========所有数据列表==========");
      for (const auto& [key, v] : items) result += QStringLiteral("\n<") + key + QStringLiteral(">=") + v.toText();
      result += u'\n';
    }

    return DropRepeatedLines(result);
  } catch (const TCalcError& e) {
    if (error) *error = e.text();
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
  }
  return QString();
}
