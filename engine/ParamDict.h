#pragma once
// The parameter dictionary: every calculation passes its inputs, intermediate values and results
// through one of these, and the calculation book is rendered from it.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>
#include <utility>

// A dictionary value: floating, integer, text or Boolean (or empty). The kind matters for the
// calculation book: floating values are rounded, Booleans print as 是/否, the rest as they are.
class TValue {
 public:
  enum class Kind { Empty, Float, Int, Text, Bool };

  TValue() = default;
  TValue(double v) : kind_(Kind::Float), f_(v) {}
  TValue(float v) : kind_(Kind::Float), f_(v) {}
  TValue(int v) : kind_(Kind::Int), i_(v) {}
  TValue(long v) : kind_(Kind::Int), i_(v) {}
  TValue(long long v) : kind_(Kind::Int), i_(v) {}
  TValue(bool v) : kind_(Kind::Bool), b_(v) {}
  TValue(const QString& v) : kind_(Kind::Text), s_(v) {}
  TValue(const char* v) : kind_(Kind::Text), s_(QString::fromUtf8(v)) {}
  TValue(const char16_t* v) : kind_(Kind::Text), s_(QString::fromUtf16(v)) {}

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isFloat() const { return kind_ == Kind::Float; }
  bool isInt() const { return kind_ == Kind::Int; }
  bool isText() const { return kind_ == Kind::Text; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumeric() const { return kind_ == Kind::Float || kind_ == Kind::Int; }

  // The value as a number. A text is read strictly in the C locale (blanks trimmed); a Boolean
  // is -1/0, the yes/no numbers the stored files write (toBool reads both back). Throws
  // TCalcError when there is no number.
  double toDouble() const;
  bool tryDouble(double& out) const;
  // The value as a whole number: integers as they are, floats rounded to the nearest with ties
  // to even (2.5 gives 2, 3.5 gives 4), numeric texts likewise. Throws TCalcError otherwise.
  long long toInt() const;
  // Booleans as they are; numbers are true when not zero; texts "是"/"true"/"-1"/"1" are true.
  bool toBool() const;
  // The plain text form: floats as their short text (15 significant digits), integers in
  // decimal, Booleans as 是/否, texts as they are, empty as "".
  QString toText() const;

 private:
  Kind kind_ = Kind::Empty;
  // One of them, as the kind says: a long list's dictionary holds thousands of values.
  union {
    double f_ = 0;
    long long i_;
    bool b_;
  };
  QString s_;
};

// The key of a list's row: `name` followed by the row's number text, in one string of exactly
// that size (a list of hundreds of rows makes thousands of these per click).
QString JoinedKey(QStringView name, QStringView row);

// Map from keys to values. Keys are equal when their upper-cased forms are equal, upper-casing
// only a-z. Enumeration yields keys in order of first insertion; replacing keeps the place.
// A hash index beside the ordered items keeps lookups constant-time: list calculators put
// thousands of row keys in one dictionary.
class TParamDict {
 public:
  using Item = std::pair<QString, TValue>;

  // Adds the key; throws TCalcError when it is already present: a routine that writes one
  // result twice has a fault, and silently keeping either value would hide it.
  void Add(const QString& key, const TValue& v);
  // Add-if-absent: an existing key keeps its value. Returns true when added.
  bool TryAdd(const QString& key, const TValue& v);
  // Add-or-replace.
  void AddOrSetValue(const QString& key, const TValue& v);
  // Read: a missing key throws TCalcError ("找不到参数：" + key).
  const TValue& Items(const QString& key) const;
  TValue& operator[](const QString& key);  // add-if-absent of an empty value, then the slot
  const TValue& operator[](const QString& key) const { return Items(key); }
  bool TryGetValue(const QString& key, TValue& out) const;
  bool ContainsKey(const QString& key) const;
  bool Remove(const QString& key);
  // Removes those of the keys that are present, indexing the rest once for them all (a long
  // list's deleted row takes a dozen keys); returns how many went.
  int RemoveKeys(const QStringList& keys);
  void Clear() {
    items_.clear();
    keys_.clear();
    index_.clear();
    markedKeys_ = false;
  }
  // Makes room for `count` keys in all, so that filling a large dictionary neither moves its
  // items nor rebuilds its index on the way.
  void Reserve(qsizetype count);
  int Count() const { return int(items_.size()); }
  QStringList Keys() const;
  const QList<Item>& items() const { return items_; }

  // Position of the key in enumeration order, -1 when absent.
  qsizetype IndexOf(const QString& key) const { return indexOf(key); }
  qsizetype IndexOf(QStringView key) const { return find(KeyHash(key), key); }
  // True when some key holds "<" or ">": such a key might take part in a placeholder marker.
  // (It may stay true after such a key is removed.)
  bool HasMarkedKey() const { return markedKeys_; }

  // The value of the row key JoinedKey(name, row), read without building the key (a list's
  // routine reads each of its rows' keys); a missing key throws TCalcError as Items does.
  const TValue& RowItem(QStringView name, QStringView row) const;
  double RowF(QStringView name, QStringView row) const { return RowItem(name, row).toDouble(); }
  bool RowB(QStringView name, QStringView row) const { return RowItem(name, row).toBool(); }

  // Convenience reads that throw TCalcError when missing or not a number.
  double F(const QString& key) const { return Items(key).toDouble(); }
  long long I(const QString& key) const { return Items(key).toInt(); }
  QString S(const QString& key) const { return Items(key).toText(); }
  bool B(const QString& key) const { return Items(key).toBool(); }

 private:
  // Hashing and equality that ignore the case of a-z only, as the keys compare.
  static quint32 KeyHash(QStringView k) noexcept;
  static bool KeyEqual(QStringView a, QStringView b) noexcept;
  qsizetype indexOf(const QString& key) const { return IndexOf(QStringView(key)); }
  // Position of the key whose hash is `h`, -1 when absent.
  qsizetype find(quint32 h, QStringView key) const;
  void append(quint32 h, const QString& key, const TValue& v);
  // Puts item `item` (hash `h`) into the index, which has room for it.
  void place(quint32 h, qsizetype item);
  // Sizes the index for the items and fills it again.
  void rebuildIndex();
  // The index: open addressing with linear probing, a power-of-two number of slots kept at most
  // half full. Each slot holds a key's hash and its position in items_ (-1: empty), so a probe
  // compares keys only when their hashes agree.
  struct Slot {
    quint32 hash = 0;
    qint32 item = -1;
  };
  QList<Item> items_;
  // Each item's key characters, in item order: a look-up compares against these, so it reads
  // neither the items nor their values (the items are never changed in place, so the
  // characters stay where they are).
  struct KeyRef {
    const QChar* data;
    qsizetype size;
  };
  std::vector<KeyRef> keys_;
  std::vector<Slot> index_;
  bool markedKeys_ = false;
};
