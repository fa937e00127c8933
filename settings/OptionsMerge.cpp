/*
 * Merges edited copies of an options text into one, either by comparing two copies with a common
 * base or by the recorded time of each single change. Both merges load the texts into TCopy
 * objects, edit the account's copy and return its text untouched when nothing was set. Storm
 * formulas are merged one at a time, other options as whole values. Change times live in an ini
 * section of their own: the stamp functions fill it, ReadChangeTimes turns its lines into the
 * times MergeTimedChanges compares, and DropChangeTimes takes out the lines already sent.
 */
#include "OptionsMerge.h"

#include "IniFile.h"
#include "UnitOptionFunc.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <optional>

const QString kChangeTimesSection = QStringLiteral("SyncChanges");

namespace {
const QString kSection = QStringLiteral("Options");
const QString kStormKey = QStringLiteral("CustomStorm");
const QString kTimeKey = QStringLiteral("ModifyTime");
const QString kSyncKey = QStringLiteral("AutoSyncOptions");
// These marks stand before a formula's id in the change-times section and tell an added formula
// from a deleted one; a name without a mark there is an option key.
const QChar kAddedMark = QLatin1Char('+');
const QChar kDeletedMark = QLatin1Char('-');

// An options file text held in memory only (an ini without a file name is never saved), its
// options indexed by key, so that reading or setting each of them costs the same at any size.
class TCopy {
 public:
  // Keeps the text as it was parsed until Text() writes the values back, so typed reads through it
  // do not see what Set() changed before that.
  TIniFile ini{QString()};
  explicit TCopy(const QString& text) {
    ini.SetText(text);
    values_ = ini.ReadSectionValues(kSection);
    for (qsizetype i = 0; i < values_.size(); ++i) at_.insert(values_[i].first.toLower(), i);
  }
  // Empty when the key is absent or was removed, which differs from a key that is present with an
  // empty text.
  std::optional<QString> Value(const QString& key) const {
    const auto it = at_.constFind(key.toLower());
    if (it == at_.constEnd() || gone_.contains(*it)) return std::nullopt;
    return values_[*it].second;
  }
  void Set(const QString& key, const std::optional<QString>& value) {
    const auto it = at_.constFind(key.toLower());
    if (!value) {
      if (it != at_.constEnd()) gone_.insert(*it);
      touched_ = true;
      return;
    }
    if (it == at_.constEnd() || gone_.contains(*it)) {
      // A key set again after its removal gets a new place at the end. Its old index stays in
      // gone_, so Keys() and Text() still give the key once.
      at_.insert(key.toLower(), values_.size());
      values_.append({key, *value});
    } else {
      values_[*it].second = *value;
    }
    touched_ = true;
  }
  // Keys in order, each once.
  QStringList Keys() const {
    QStringList r;
    for (qsizetype i = 0; i < values_.size(); ++i)
      if (!gone_.contains(i)) r << values_[i].first;
    return r;
  }
  QStringList Storms() const { return StormTextToList(Value(kStormKey).value_or(QString())); }
  bool Touched() const { return touched_; }
  // Writes the remaining values over the Options section only; the other sections come out of the
  // ini as they were loaded.
  QString Text() {
    QList<QPair<QString, QString>> kept;
    for (qsizetype i = 0; i < values_.size(); ++i)
      if (!gone_.contains(i)) kept.append(values_[i]);
    ini.WriteSectionValues(kSection, kept);
    return ini.Text();
  }

 private:
  QList<QPair<QString, QString>> values_;
  QHash<QString, qsizetype> at_;
  // Indexes into values_ that were removed. The entries stay in place, because taking them out
  // would shift the later indexes held in at_.
  QSet<qsizetype> gone_;
  bool touched_ = false;
};

bool IsOwnKey(const QString& key) {
  return key.compare(kTimeKey, Qt::CaseInsensitive) == 0 || key.compare(kSyncKey, Qt::CaseInsensitive) == 0;
}

bool IsStormKey(const QString& key) { return key.compare(kStormKey, Qt::CaseInsensitive) == 0; }

// The keys of both copies' Options sections, in Mine's order then Base's, each once.
QStringList KeysOf(const TCopy& base, const TCopy& mine) {
  QStringList keys;
  QSet<QString> known;
  for (const TCopy* c : {&mine, &base}) {
    for (const QString& k : c->Keys()) {
      if (known.contains(k.toLower())) continue;
      known.insert(k.toLower());
      keys << k;
    }
  }
  return keys;
}

// Takes one of each item of gone from list (as often as it stands in gone), keeping the order.
QStringList WithoutEach(const QStringList& list, const QStringList& gone) {
  QHash<QString, int> count;
  for (const QString& item : gone) ++count[item];
  QStringList r;
  r.reserve(list.size());
  for (const QString& item : list) {
    auto it = count.find(item);
    if (it != count.end() && *it > 0) {
      --*it;
    } else {
      r << item;
    }
  }
  return r;
}

// The formulas Mine deleted and added against Base, each as often as it stands in the list (as a
// save of the formula list counts them).
void StormChanges(const TCopy& base, const TCopy& mine, QStringList& deleted, QStringList& added) {
  const QStringList was = base.Storms(), now = mine.Storms();
  added = WithoutEach(now, was);
  deleted = WithoutEach(was, now);
}

// Writes list as the copy's formulas when it differs from what the copy holds.
void SetStorms(TCopy& copy, const QStringList& list, const QStringList& was) {
  if (list != was) copy.Set(kStormKey, StormListToText(list));
}

// The ModifyTime of Mine goes on Out when it is the later one.
void TakeLaterModifyTime(const TCopy& mine, TCopy& out) {
  const QDateTime mineTime = mine.ini.ReadDateTime(kSection, kTimeKey, QDateTime());
  const QDateTime outTime = out.ini.ReadDateTime(kSection, kTimeKey, QDateTime());
  if (mineTime.isValid() && (!outTime.isValid() || mineTime > outTime)) out.Set(kTimeKey, mine.Value(kTimeKey));
}

// "name=value" lines of a change-times text, in order.
QList<QPair<QString, QString>> TimeLines(const QString& lines) {
  QList<QPair<QString, QString>> r;
  for (const QString& line : lines.split(QLatin1Char('\n'))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without a name or without an equals sign, including the empty piece after the
    // last line break. The first equals sign splits the line, so a value may hold more of them. A
    // name of blanks passes here and is trimmed to nothing.
    if (eq <= 0) continue;
    r.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
  }
  return r;
}

QString TimeLinesText(const QList<QPair<QString, QString>>& lines) {
  QString r;
  for (const auto& l : lines) r += l.first + QLatin1Char('=') + l.second + QLatin1Char('\n');
  return r;
}
}  // namespace

// The modify time and the sync switch are left out, so copies that differ just in those count as
// the same. Formulas are compared as lists and reported under one key. Other values are compared
// exactly, and an absent key differs from an empty one.
QStringList ChangedOptionKeys(const QString& Base, const QString& Mine) {
  const TCopy base(Base), mine(Mine);
  QStringList changed;
  for (const QString& k : KeysOf(base, mine)) {
    if (IsOwnKey(k)) continue;
    if (IsStormKey(k)) {
      QStringList deleted, added;
      StormChanges(base, mine, deleted, added);
      if (!deleted.isEmpty() || !added.isEmpty()) changed << kStormKey;
    } else if (base.Value(k) != mine.Value(k)) {
      changed << k;
    }
  }
  return changed;
}

// Applies what changed from Base to Mine onto Account, leaving the account's other options alone.
// MineWins is not asked about formulas, since additions and deletions from both sides can stand
// together.
QString MergeOptionsText(const QString& Base, const QString& Mine, const QString& Account,
                         const std::function<bool(const QString& Key)>& MineWins) {
  const TCopy base(Base), mine(Mine);
  TCopy out(Account);
  const QStringList changes = ChangedOptionKeys(Base, Mine);
  for (const QString& k : changes) {
    if (IsStormKey(k)) {
      QStringList deleted, added;
      StormChanges(base, mine, deleted, added);
      const QStringList was = out.Storms();
      // With Base a, b, Mine b, c and Account a, b, d, the deleted a goes and the added c is
      // appended, giving b, d, c. A formula the account already holds is not added a second time.
      QStringList list = WithoutEach(was, deleted);
      QSet<QString> held(list.cbegin(), list.cend());
      for (const QString& item : added) {
        if (held.contains(item)) continue;
        held.insert(item);
        list << item;
      }
      SetStorms(out, list, was);
      continue;
    }
    const std::optional<QString> now = out.Value(k), mineValue = mine.Value(k);
    // MineWins is asked only when the account's value differs from Mine's; without such a function
    // Mine wins.
    if (now == mineValue || (MineWins && !MineWins(k))) continue;
    out.Set(k, mineValue);
  }
  if (!changes.isEmpty()) TakeLaterModifyTime(mine, out);
  return out.Touched() ? out.Text() : Account;
}

bool SameOptions(const QString& A, const QString& B) { return ChangedOptionKeys(A, B).isEmpty(); }

// Carries over the absence of the switch too: when Mine has no such key, it is removed from the
// copy.
QString WithSyncSwitchOf(const QString& Copy, const QString& Mine) {
  const TCopy mine(Mine);
  TCopy out(Copy);
  const std::optional<QString> want = mine.Value(kSyncKey);
  if (out.Value(kSyncKey) == want) return Copy;
  out.Set(kSyncKey, want);
  return out.Text();
}

bool SyncSwitchOn(const QString& OptionsText) { return TCopy(OptionsText).ini.ReadBool(kSection, kSyncKey, false); }

QDateTime OptionsModifyTime(const QString& OptionsText) {
  return TCopy(OptionsText).ini.ReadDateTime(kSection, kTimeKey, QDateTime());
}

// ---------------------------------------------------------------- the time of each change

QString StormFormulaId(const QString& Formula) {
  return QString::fromLatin1(QCryptographicHash::hash(Formula.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

// A new stamp replaces the key's earlier one, so the section holds the time of the latest change,
// not a history.
void StampOptionChanges(TIniFile& Ini, const QStringList& Keys, qint64 Ms) {
  for (const QString& k : Keys)
    if (!IsOwnKey(k)) Ini.WriteString(kChangeTimesSection, k, QString::number(Ms));
}

void StampStormChanges(TIniFile& Ini, const QStringList& Added, const QStringList& Deleted, qint64 Ms) {
  const auto stamp = [&](const QString& formula, QChar mark, QChar other) {
    const QString id = StormFormulaId(formula);
    // Removing the opposite mark leaves one record per formula: adding a formula again after
    // deleting it turns its minus entry into a plus entry.
    Ini.DeleteKey(kChangeTimesSection, other + id);
    Ini.WriteString(kChangeTimesSection, mark + id, QString::number(Ms));
  };
  // Deletions go first, so a formula that stands in both lists ends up marked as added.
  for (const QString& f : Deleted) stamp(f, kDeletedMark, kAddedMark);
  for (const QString& f : Added) stamp(f, kAddedMark, kDeletedMark);
}

QString ChangeTimesOf(const QString& OptionsText) {
  TIniFile ini{QString()};
  ini.SetText(OptionsText);
  return TimeLinesText(ini.ReadSectionValues(kChangeTimesSection));
}

// A text without the section comes back exactly as given; otherwise it is written out anew and
// blanks at both ends are trimmed.
QString WithoutChangeTimes(const QString& OptionsText) {
  TIniFile ini{QString()};
  ini.SetText(OptionsText);
  if (!ini.SectionExists(kChangeTimesSection)) return OptionsText;
  ini.EraseSection(kChangeTimesSection);
  return ini.Text().trimmed();
}

QString WithChangeTimes(const QString& Copy, const QString& Times) {
  const QList<QPair<QString, QString>> lines = TimeLines(Times);
  // The old section is taken out before the new lines go in, so times already in the copy do not
  // mix with the given ones. With no usable lines the result simply has no such section.
  const QString plain = WithoutChangeTimes(Copy);
  if (lines.isEmpty()) return plain;
  TIniFile ini{QString()};
  ini.SetText(plain);
  ini.WriteSectionValues(kChangeTimesSection, lines);
  return ini.Text();
}

// A line is dropped only when its name and its time both match what was sent. Times A=5, B=7
// against Sent A=5, B=6 leave B=7, because B changed again after the sending.
QString ChangeTimesLeft(const QString& Times, const QString& Sent) {
  QHash<QString, QString> sent;
  for (const auto& l : TimeLines(Sent)) sent.insert(l.first.toLower(), l.second);
  QList<QPair<QString, QString>> left;
  for (const auto& l : TimeLines(Times)) {
    const auto it = sent.constFind(l.first.toLower());
    if (it == sent.constEnd() || *it != l.second) left.append(l);
  }
  return TimeLinesText(left);
}

void DropChangeTimes(TIniFile& Ini, const QString& Sent) {
  const QList<QPair<QString, QString>> sent = TimeLines(Sent);
  if (sent.isEmpty()) return;
  // Made again on the file as a later save finds it: a change dated anew since stays.
  Ini.Change([sent](TIniFile& f) {
    const QString left = ChangeTimesLeft(TimeLinesText(f.ReadSectionValues(kChangeTimesSection)), TimeLinesText(sent));
    if (left.isEmpty()) {
      f.EraseSection(kChangeTimesSection);
    } else {
      f.WriteSectionValues(kChangeTimesSection, TimeLines(left));
    }
  });
}

// Shift is added to each time and the result is capped at Latest: 1000 with Shift -300 gives 700,
// or 600 when Latest is 600. Lines whose time is not a whole number are skipped.
TChangeTimes ReadChangeTimes(const QString& Lines, qint64 Shift, qint64 Latest) {
  TChangeTimes r;
  for (const auto& l : TimeLines(Lines)) {
    bool ok = false;
    const qint64 ms = l.second.toLongLong(&ok);
    // The check for an empty name must come before the first character is read below.
    if (!ok || l.first.isEmpty()) continue;
    qint64 at = 0;
    // On overflow the stored sum has wrapped round, so it is replaced by the end it passed: Latest
    // for a positive shift, 0 for a negative one.
    if (__builtin_add_overflow(ms, Shift, &at)) at = Shift > 0 ? Latest : 0;
    at = std::min(at, Latest);
    const QChar mark = l.first.at(0);
    if (mark == kAddedMark || mark == kDeletedMark) {
      (mark == kAddedMark ? r.added : r.deleted).insert(l.first.mid(1), at);
    } else if (!IsOwnKey(l.first)) {
      r.options.insert(l.first.toLower(), at);
    }
  }
  return r;
}

// A change wins only when it is strictly later than the time the account has for that option or
// formula; a missing time counts as 0. A change at 200 beats 150, while at 150 against 150 the
// account's state stays.
TTimedMerge MergeTimedChanges(const QString& Mine, const TChangeTimes& Changes, const QString& Account,
                              const QHash<QString, qint64>& OptionTimes, const QHash<QString, qint64>& StormTimes) {
  const TCopy mine(Mine);
  TCopy out(Account);
  TTimedMerge r{QString(), OptionTimes, StormTimes};
  // Options: in Mine's order, then those Mine no longer holds (deleted), in the order of their names.
  QStringList keys;
  QSet<QString> inMine;
  for (const QString& k : mine.Keys()) {
    inMine.insert(k.toLower());
    if (Changes.options.contains(k.toLower())) keys << k;
  }
  QStringList gone;
  for (auto it = Changes.options.constBegin(); it != Changes.options.constEnd(); ++it)
    if (!inMine.contains(it.key())) gone << it.key();
  // The hash gives its keys in no fixed order; sorting makes the result the same on each run.
  std::sort(gone.begin(), gone.end());
  keys << gone;
  bool changedAny = false;
  for (const QString& k : keys) {
    if (IsStormKey(k)) continue;
    const QString lower = k.toLower();
    const qint64 at = Changes.options.value(lower);
    if (at <= r.optionTimes.value(lower, 0)) continue;
    // The time moves forward even when both sides already hold the same value, so an older change
    // from elsewhere cannot win later.
    r.optionTimes.insert(lower, at);
    changedAny = true;
    const std::optional<QString> mineValue = mine.Value(k);
    if (out.Value(k) != mineValue) out.Set(k, mineValue);
  }
  // Storm formulas, one at a time.
  const QStringList was = out.Storms();
  QStringList list;
  QSet<QString> held;
  for (const QString& f : was) {
    const QString id = StormFormulaId(f);
    const auto del = Changes.deleted.constFind(id);
    // A deletion older than the account's time for the formula, or equal to it, leaves the formula
    // in place.
    if (del != Changes.deleted.constEnd() && *del > r.stormTimes.value(id, 0)) {
      changedAny = true;
      continue;
    }
    held.insert(id);
    list << f;
  }
  // Changes holds just the ids of added formulas, so their texts must come from Mine; an id with
  // no formula there adds nothing. A repeated formula is skipped the second time, as its time was
  // recorded the first time.
  for (const QString& f : mine.Storms()) {
    const QString id = StormFormulaId(f);
    const auto add = Changes.added.constFind(id);
    if (add == Changes.added.constEnd() || *add <= r.stormTimes.value(id, 0)) continue;
    r.stormTimes.insert(id, *add);
    changedAny = true;
    if (held.contains(id)) continue;
    held.insert(id);
    list << f;
  }
  SetStorms(out, list, was);
  if (changedAny) TakeLaterModifyTime(mine, out);
  // Times only of what the account holds: those of options and formulas it no longer holds go.
  QSet<QString> keysHeld;
  for (const QString& k : out.Keys()) keysHeld.insert(k.toLower());
  // erase() returns the next entry, so the iterator must not be advanced again after it. The time
  // of a deletion recorded above is dropped here too, since its key is no longer held.
  for (auto it = r.optionTimes.begin(); it != r.optionTimes.end();)
    it = keysHeld.contains(it.key()) ? std::next(it) : r.optionTimes.erase(it);
  for (auto it = r.stormTimes.begin(); it != r.stormTimes.end();)
    it = held.contains(it.key()) ? std::next(it) : r.stormTimes.erase(it);
  r.text = out.Touched() ? out.Text() : Account;
  return r;
}
