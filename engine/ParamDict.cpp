#include "ParamDict.h"

#include "Semantics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

bool TValue::tryDouble(double& out) const {
  switch (kind_) {
    case Kind::Float: out = f_; return true;
    case Kind::Int: out = double(i_); return true;
    case Kind::Bool: out = b_ ? -1.0 : 0.0; return true;
    case Kind::Text: return TryParseStrictDouble(TrimWs(s_), out);
    case Kind::Empty: out = 0; return true;
  }
  return false;
}

double TValue::toDouble() const {
  double v = 0;
  if (!tryDouble(v)) throw TCalcError(QStringLiteral("\"%1\" 不是有效的数值").arg(s_));
  return v;
}

long long TValue::toInt() const {
  if (kind_ == Kind::Int) return i_;
  if (kind_ == Kind::Text) {
    int iv = 0;
    if (TryParseStrictInt(TrimWs(s_), iv)) return iv;
  }
  const double v = toDouble();
  if (!std::isfinite(v) || std::fabs(v) > 9.2e18) throw TCalcError(QStringLiteral("数值超出整数范围"));
  return static_cast<long long>(std::nearbyint(v));
}

bool TValue::toBool() const {
  switch (kind_) {
    case Kind::Bool: return b_;
    case Kind::Float: return f_ != 0;
    case Kind::Int: return i_ != 0;
    case Kind::Empty: return false;
    case Kind::Text: {
      if (TrimWs(s_).isEmpty()) return false;
      bool b = false;
      if (TryStrToBool(s_, b)) return b;
      throw TCalcError(QStringLiteral("\"%1\" 不是有效的布尔值").arg(s_));
    }
  }
  return false;
}

QString TValue::toText() const {
  switch (kind_) {
    case Kind::Float: return FloatToShortStr(f_);
    case Kind::Int: return QString::number(i_);
    case Kind::Bool: return b_ ? QStringLiteral("是") : QStringLiteral("否");
    case Kind::Text: return s_;
    case Kind::Empty: return QString();
  }
  return QString();
}

QString JoinedKey(QStringView name, QStringView row) {
  QString key(name.size() + row.size(), Qt::Uninitialized);
  std::copy(row.begin(), row.end(), std::copy(name.begin(), name.end(), key.data()));
  return key;
}

namespace {

constexpr std::uint64_t kUnitTops = 0x8000800080008000ull;

// Four UTF-16 units in one word, those from a to z taken as A to Z: each unit is compared with
// both ends of the range at once, and its top bit, kept clear of the arithmetic, keeps the units
// apart.
std::uint64_t FoldAZ4(std::uint64_t w) {
  const std::uint64_t low = w & ~kUnitTops;
  const std::uint64_t atLeastA = (low | kUnitTops) - 0x0061006100610061ull;
  const std::uint64_t atMostZ = 0x807A807A807A807Aull - low;
  const std::uint64_t lower = atLeastA & atMostZ & ~w & kUnitTops;
  return w - (lower >> 10);  // 0x8000 >> 10 = 0x20, the distance from a to A
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

}  // namespace

quint32 TParamDict::KeyHash(QStringView k) noexcept {
  // Four units at a time: keys are looked up tens of thousands of times in a long list's click.
  const QChar* p = k.data();
  qsizetype n = k.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ std::uint64_t(n);
  for (; n >= 4; n -= 4, p += 4) {
    std::uint64_t w;
    std::memcpy(&w, static_cast<const void*>(p), sizeof w);
    h = Mix(h, FoldAZ4(w));
  }
  if (n > 0) {
    std::uint64_t w = 0;  // built in a register: a short copy through memory stalls the load
    for (qsizetype i = 0; i < n; ++i) w |= std::uint64_t(p[i].unicode()) << (16 * i);
    h = Mix(h, FoldAZ4(w));
  }
  return quint32(h ^ (h >> 32));
}

bool TParamDict::KeyEqual(QStringView a, QStringView b) noexcept {
  if (a.size() != b.size()) return false;
  // Keys are nearly always looked up as they were written.
  if (std::equal(a.begin(), a.end(), b.begin())) return true;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

qsizetype TParamDict::find(quint32 h, QStringView key) const {
  if (index_.empty()) return -1;
  const size_t mask = index_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = index_[i];
    if (s.item < 0) return -1;
    if (s.hash == h && KeyEqual(QStringView(keys_[s.item].data, keys_[s.item].size), key)) return s.item;
  }
}

const TValue& TParamDict::RowItem(QStringView name, QStringView row) const {
  // Joined on the stack: a row key is a word or two and a number.
  char16_t local[64];
  std::u16string heap;
  const qsizetype size = name.size() + row.size();
  char16_t* joined = size <= qsizetype(std::size(local)) ? local : (heap.resize(size_t(size)), heap.data());
  std::copy(row.utf16(), row.utf16() + row.size(), std::copy(name.utf16(), name.utf16() + name.size(), joined));
  const QStringView key(joined, size);
  const qsizetype i = find(KeyHash(key), key);
  if (i < 0) throw TCalcError(QStringLiteral("找不到参数：") + key.toString());
  return items_[i].second;
}

void TParamDict::place(quint32 h, qsizetype item) {
  const size_t mask = index_.size() - 1;
  size_t i = h & mask;
  while (index_[i].item >= 0) i = (i + 1) & mask;
  index_[i] = {h, qint32(item)};
}

namespace {
// Slots for `count` items: a power of two, at most half full.
size_t SlotsFor(qsizetype count) {
  size_t n = 16;
  while (n < size_t(count) * 2 + 2) n *= 2;
  return n;
}
}  // namespace

void TParamDict::rebuildIndex() {
  index_.assign(SlotsFor(items_.size()), Slot());
  for (qsizetype i = 0; i < items_.size(); ++i) place(KeyHash(items_[i].first), i);
}

void TParamDict::Reserve(qsizetype count) {
  if (count <= items_.size()) return;
  items_.reserve(count);
  keys_.reserve(size_t(count));
  if (SlotsFor(count) > index_.size()) {
    index_.assign(SlotsFor(count), Slot());
    for (qsizetype i = 0; i < items_.size(); ++i) place(KeyHash(items_[i].first), i);
  }
}

void TParamDict::append(quint32 h, const QString& key, const TValue& v) {
  const QString& stored = items_.emplaceBack(key, v).first;
  keys_.push_back({stored.constData(), stored.size()});
  markedKeys_ = markedKeys_ || std::any_of(key.begin(), key.end(), [](QChar c) { return c == u'<' || c == u'>'; });
  if ((size_t(items_.size()) + 1) * 2 > index_.size()) rebuildIndex();
  else place(h, items_.size() - 1);
}

void TParamDict::Add(const QString& key, const TValue& v) {
  const quint32 h = KeyHash(key);
  if (find(h, key) >= 0) throw TCalcError(QStringLiteral("参数重复：") + key);
  append(h, key, v);
}

bool TParamDict::TryAdd(const QString& key, const TValue& v) {
  const quint32 h = KeyHash(key);
  if (find(h, key) >= 0) return false;
  append(h, key, v);
  return true;
}

void TParamDict::AddOrSetValue(const QString& key, const TValue& v) {
  const quint32 h = KeyHash(key);
  const qsizetype i = find(h, key);
  if (i >= 0) items_[i].second = v;
  else append(h, key, v);
}

const TValue& TParamDict::Items(const QString& key) const {
  const qsizetype i = indexOf(key);
  if (i < 0) throw TCalcError(QStringLiteral("找不到参数：") + key);
  return items_[i].second;
}

TValue& TParamDict::operator[](const QString& key) {
  const quint32 h = KeyHash(key);
  qsizetype i = find(h, key);
  if (i < 0) {
    append(h, key, TValue());
    i = items_.size() - 1;
  }
  return items_[i].second;
}

bool TParamDict::TryGetValue(const QString& key, TValue& out) const {
  const qsizetype i = indexOf(key);
  if (i < 0) return false;
  out = items_[i].second;
  return true;
}

bool TParamDict::ContainsKey(const QString& key) const { return indexOf(key) >= 0; }

bool TParamDict::Remove(const QString& key) { return RemoveKeys({key}) > 0; }

int TParamDict::RemoveKeys(const QStringList& keys) {
  std::vector<char> gone(size_t(items_.size()), 0);
  int removed = 0;
  for (const QString& key : keys)
    if (const qsizetype i = indexOf(key); i >= 0 && !gone[size_t(i)]) {
      gone[size_t(i)] = 1;
      ++removed;
    }
  if (removed == 0) return 0;
  // The items stay in order, each moved up past the removed ones before it; a key's characters
  // move with their string, so the kept references stay good.
  qsizetype to = 0;
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (gone[size_t(i)]) continue;
    if (to != i) {
      items_[to] = std::move(items_[i]);
      keys_[size_t(to)] = keys_[size_t(i)];
    }
    ++to;
  }
  items_.resize(to);
  keys_.resize(size_t(to));
  rebuildIndex();  // positions after a removed item moved up
  return removed;
}

QStringList TParamDict::Keys() const {
  QStringList r;
  for (const auto& it : items_) r << it.first;
  return r;
}
