#include "OptionsMerge.h"

#include "IniFile.h"
#include "UnitOptionFunc.h"

#include <optional>

namespace {
const QString kSection = QStringLiteral("Options");
const QString kStormKey = QStringLiteral("CustomStorm");
const QString kTimeKey = QStringLiteral("ModifyTime");
const QString kSyncKey = QStringLiteral("AutoSyncOptions");

// An options file text held in memory only (an ini without a file name is never saved).
struct TCopy {
  TIniFile ini{QString()};
  explicit TCopy(const QString& text) { ini.SetText(text); }
  std::optional<QString> Value(const QString& key) const {
    if (!ini.ValueExists(kSection, key)) return std::nullopt;
    return ini.ReadString(kSection, key, QString());
  }
  QStringList Storms() const { return StormTextToList(ini.ReadString(kSection, kStormKey, QString())); }
};

bool IsOwnKey(const QString& key) {
  return key.compare(kTimeKey, Qt::CaseInsensitive) == 0 || key.compare(kSyncKey, Qt::CaseInsensitive) == 0;
}

bool IsStormKey(const QString& key) { return key.compare(kStormKey, Qt::CaseInsensitive) == 0; }

// The keys of both copies' Options sections, in Mine's order then Base's, each once.
QStringList KeysOf(const TCopy& base, const TCopy& mine) {
  QStringList keys;
  for (const TCopy* c : {&mine, &base}) {
    for (const QString& k : c->ini.ReadSection(kSection)) {
      bool known = false;
      for (const QString& have : keys) known = known || have.compare(k, Qt::CaseInsensitive) == 0;
      if (!known) keys << k;
    }
  }
  return keys;
}

// The formulas Mine deleted and added against Base, each as often as it stands in the list (as a
// save of the formula list counts them).
void StormChanges(const TCopy& base, const TCopy& mine, QStringList& deleted, QStringList& added) {
  deleted = base.Storms();
  added.clear();
  for (const QString& item : mine.Storms())
    if (!deleted.removeOne(item)) added << item;
}
}  // namespace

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

QString MergeOptionsText(const QString& Base, const QString& Mine, const QString& Account,
                         const std::function<bool(const QString& Key)>& MineWins) {
  const TCopy base(Base), mine(Mine);
  TCopy out(Account);
  bool touched = false;
  bool mineChanged = false;
  for (const QString& k : ChangedOptionKeys(Base, Mine)) {
    mineChanged = true;
    if (IsStormKey(k)) {
      QStringList deleted, added;
      StormChanges(base, mine, deleted, added);
      const QStringList was = out.Storms();
      QStringList list = was;
      for (const QString& item : deleted) list.removeOne(item);
      for (const QString& item : added)
        if (!list.contains(item)) list << item;
      if (list != was) {
        out.ini.WriteString(kSection, kStormKey, StormListToText(list));
        touched = true;
      }
      continue;
    }
    const std::optional<QString> now = out.Value(k), mineValue = mine.Value(k);
    if (now == mineValue || (MineWins && !MineWins(k))) continue;
    if (mineValue) {
      out.ini.WriteString(kSection, k, *mineValue);
    } else {
      out.ini.DeleteKey(kSection, k);
    }
    touched = true;
  }
  if (mineChanged) {
    const QDateTime mineTime = mine.ini.ReadDateTime(kSection, kTimeKey, QDateTime());
    const QDateTime outTime = out.ini.ReadDateTime(kSection, kTimeKey, QDateTime());
    if (mineTime.isValid() && (!outTime.isValid() || mineTime > outTime)) {
      out.ini.WriteString(kSection, kTimeKey, *mine.Value(kTimeKey));
      touched = true;
    }
  }
  return touched ? out.ini.Text() : Account;
}

bool SameOptions(const QString& A, const QString& B) { return ChangedOptionKeys(A, B).isEmpty(); }

QString WithSyncSwitchOf(const QString& Copy, const QString& Mine) {
  const TCopy mine(Mine);
  TCopy out(Copy);
  const std::optional<QString> want = mine.Value(kSyncKey);
  if (out.Value(kSyncKey) == want) return Copy;
  if (want) {
    out.ini.WriteString(kSection, kSyncKey, *want);
  } else {
    out.ini.DeleteKey(kSection, kSyncKey);
  }
  return out.ini.Text();
}

bool SyncSwitchOn(const QString& OptionsText) { return TCopy(OptionsText).ini.ReadBool(kSection, kSyncKey, false); }

QDateTime OptionsModifyTime(const QString& OptionsText) {
  return TCopy(OptionsText).ini.ReadDateTime(kSection, kTimeKey, QDateTime());
}
