#include "UnitCommonFunc.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTimeZone>

#include <cstdint>
#include <cstdio>

namespace {
const char16_t* const kDigitsCN[10] = {u"零", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};

// 1 ... 9999 within one group of four digits; zeros in front of the group are the caller's.
QString GroupToChinese(int g) {
  static const char16_t* const places[4] = {u"千", u"百", u"十", u""};
  const int digits[4] = {g / 1000, g / 100 % 10, g / 10 % 10, g % 10};
  QString r;
  bool emitted = false, pendingZero = false;
  for (int i = 0; i < 4; ++i) {
    if (digits[i] == 0) {
      if (emitted) pendingZero = true;
      continue;
    }
    if (pendingZero) r += kDigitsCN[0];
    pendingZero = false;
    r += QString::fromUtf16(kDigitsCN[digits[i]]);
    r += QString::fromUtf16(places[i]);
    emitted = true;
  }
  return r;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};  // QDate::dayOfWeek 1 ... 7
constexpr int kLocalOffsetSecs = 8 * 3600;                                           // the program's local time: GMT+8
}  // namespace

QString IntToChineseNum(int n) {
  if (n == 0) return QString::fromUtf16(kDigitsCN[0]);
  std::int64_t v = n;
  QString sign;
  if (v < 0) {
    sign = QStringLiteral("负");
    v = -v;
  }
  const int groups[3] = {int(v / 100000000), int(v / 10000 % 10000), int(v % 10000)};
  static const char16_t* const groupWords[3] = {u"亿", u"万", u""};
  QString r;
  bool started = false, pendingZero = false;
  for (int i = 0; i < 3; ++i) {
    const int g = groups[i];
    if (g == 0) {
      if (started) pendingZero = true;
      continue;
    }
    if (started && (pendingZero || g < 1000)) r += kDigitsCN[0];
    r += GroupToChinese(g);
    r += QString::fromUtf16(groupWords[i]);
    started = true;
    pendingZero = false;
  }
  if (r.startsWith(QStringLiteral("一十"))) r.remove(0, 1);
  return sign + r;
}

QString BoolToYesNo(bool b) { return b ? QStringLiteral("是") : QStringLiteral("否"); }

QString GetTextBetween(const QString& text, const QString& from, const QString& to) {
  const qsizetype f = text.indexOf(from);
  if (f < 0) return QString();
  const qsizetype start = f + from.size();
  if (to.isEmpty()) return text.mid(start);
  const qsizetype e = text.indexOf(to, start);
  if (e < 0) return QString();
  return text.mid(start, e - start);
}

QString Base64UrlDecode(const QString& s) {
  QString t = s;
  t.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
  for (QChar c : t) {
    if (c.unicode() > 0x7f) return QString();
  }
  while (t.size() % 4 != 0) t += QLatin1Char('=');
  const auto res = QByteArray::fromBase64Encoding(t.toLatin1(),
                                                  QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!res) return QString();
  QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString r = dec(res.decoded);
  if (dec.hasError()) return QString();
  return r;
}

QString GetComputerNameStr() { return QSysInfo::machineHostName(); }

QDateTime HttpDateToDateTime(const QString& s) {
  QStringList pieces;
  QString cur;
  for (QChar c : s) {
    if (c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char(':')) {
      if (!cur.isEmpty()) pieces << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.isEmpty()) pieces << cur;
  if (pieces.size() < 7) return QDateTime();
  auto num = [](const QString& p) {
    int v = 0;
    return TryParseStrictInt(p, v) ? v : 0;
  };
  int month = 0;
  for (int i = 0; i < 12; ++i) {
    if (pieces[2].compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0) month = i + 1;
  }
  const QDate date(num(pieces[3]), month, num(pieces[1]));
  const QTime time(num(pieces[4]), num(pieces[5]), num(pieces[6]));
  if (!date.isValid() || !time.isValid()) return QDateTime();
  const QDateTime gmt(date, time, QTimeZone::utc());
  return gmt.toTimeZone(QTimeZone(kLocalOffsetSecs));
}

QString DateTimeToHttpDate(const QDateTime& d) {
  if (!d.isValid()) return QString();
  const QDateTime g = d.toUTC();
  const QDate date = g.date();
  const QTime time = g.time();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %.2d %s %.4d %.2d:%.2d:%.2d GMT", kWeekdays[date.dayOfWeek() - 1], date.day(),
                kMonths[date.month() - 1], date.year(), time.hour(), time.minute(), time.second());
  return QString::fromLatin1(buf);
}

const QString& BuildCodeAlphabet() {
  static const QString alphabet = [] {
    QString a;
    for (char c = 'A'; c <= 'Z'; ++c) a += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c) a += QLatin1Char(c);
    for (char c = '0'; c <= '9'; ++c) a += QLatin1Char(c);
    a += QLatin1String("-_");
    return a;
  }();
  return alphabet;
}

namespace {
// The 32 shifts derived from the key material (see the header); empty when it is unusable.
QList<int> TokenKeyShifts(const QString& keyMaterial) {
  const QString& a = BuildCodeAlphabet();
  if (keyMaterial.size() != kTokenKeyChars) return {};
  for (QChar c : keyMaterial) {
    if (!a.contains(c)) return {};
  }
  const QByteArray hex = QCryptographicHash::hash(keyMaterial.toUtf8(), QCryptographicHash::Md5).toHex();
  QList<int> k;
  for (char c : hex) k << int(a.indexOf(QLatin1Char(c)));
  return k;
}

// direction +1 scrambles, -1 restores; "" when a character lies outside the alphabet.
QString ShiftThroughAlphabet(const QString& text, const QList<int>& k, int direction) {
  const QString& a = BuildCodeAlphabet();
  QString r;
  r.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype p = a.indexOf(text.at(i));
    if (p < 0) return QString();
    const qsizetype shift = (k[i % k.size()] + i % 64) % 64;
    r += a.at(((p + direction * shift) % 64 + 64) % 64);
  }
  return r;
}
}  // namespace

QString UnscrambleToken(const QString& s) {
  if (s.size() <= kTokenKeyChars) return QString();
  const QList<int> k = TokenKeyShifts(s.left(kTokenKeyChars));
  if (k.isEmpty()) return QString();
  const QString b = ShiftThroughAlphabet(s.mid(kTokenKeyChars), k, -1);
  if (b.isEmpty()) return QString();
  return Base64UrlDecode(b);
}

QString ScrambleToken(const QString& json, const QString& keyMaterial) {
  const QList<int> k = TokenKeyShifts(keyMaterial);
  if (k.isEmpty() || json.isEmpty()) return QString();
  const QString b =
      QString::fromLatin1(json.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  return keyMaterial + ShiftThroughAlphabet(b, k, +1);
}
