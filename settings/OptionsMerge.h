#pragma once
// Bringing one machine's changes of the options file into the account's copy, so that a change
// made on one machine is never undone by another machine's older copy. The options file texts are
// read as the options store reads them; texts that are no options file merge as empty ones. Every
// function here takes time in proportion to the copies it is given.
//
// Each change a machine makes carries the time it was made: the options file keeps, in a section
// of its own (kChangeTimesSection), a line per option changed and per storm formula added or
// deleted that the account has not yet taken, with the machine's clock in milliseconds. The
// section never travels inside a copy: it goes beside it, and the service brings its times onto
// its own clock.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TIniFile;

// The options Mine changed against Base, by key (the time of change and the sync switch are no
// change of an option: the one is the machine's own clock, the other stays each machine's own),
// and "CustomStorm" when it added or deleted a formula.
QStringList ChangedOptionKeys(const QString& Base, const QString& Mine);

// Account with Mine's changes (against Base) made on it: each option Mine changed takes Mine's
// value where MineWins(key) (always, when empty) says that change is the later one; the storm
// formulas Mine deleted go and those it added come at the end, unless Account holds them
// already. The time of change becomes Mine's when Mine changed something and its time is later.
// With nothing of Mine's to make, Account comes back as it was, to the character.
QString MergeOptionsText(const QString& Base, const QString& Mine, const QString& Account,
                         const std::function<bool(const QString& Key)>& MineWins);

// Whether two copies hold the same options and storm formulas (the time of change and the sync
// switch left out).
bool SameOptions(const QString& A, const QString& B);

// Copy with its sync switch set as Mine has it: a copy from elsewhere never turns this machine's
// synchronisation off (or on). Unchanged, to the character, when the two agree.
QString WithSyncSwitchOf(const QString& Copy, const QString& Mine);

// The sync switch as the options file text holds it (off when absent or unreadable).
bool SyncSwitchOn(const QString& OptionsText);
// The time of change as the options file text holds it (invalid when absent or unreadable).
QDateTime OptionsModifyTime(const QString& OptionsText);

// ---------------------------------------------------------------- the time of each change

extern const QString kChangeTimesSection;

// A storm formula's name in the change times: a digest of its text, short and of one kind of
// character whatever the formula holds.
QString StormFormulaId(const QString& Formula);
// Dates this machine's changes in ini (as changes of its own, so that they wait with the change
// they date when a save fails): options by key, storm formulas added and deleted. A formula
// added and then deleted before the account took it is dated as deleted, and the other way.
void StampOptionChanges(TIniFile& Ini, const QStringList& Keys, qint64 Ms);
void StampStormChanges(TIniFile& Ini, const QStringList& Added, const QStringList& Deleted, qint64 Ms);

// The change times an options file text holds, as "name=ms" lines (empty when none); the text
// without them; and a copy with Times as its change times in place of any it held.
QString ChangeTimesOf(const QString& OptionsText);
QString WithoutChangeTimes(const QString& OptionsText);
QString WithChangeTimes(const QString& Copy, const QString& Times);
// The lines of Times that Sent does not hold as they are: changes made (or made again) after
// Sent left.
QString ChangeTimesLeft(const QString& Times, const QString& Sent);
// Takes from ini's change times the lines Sent holds that still stand as sent: the account has
// taken those changes.
void DropChangeTimes(TIniFile& Ini, const QString& Sent);

// The change times a machine sent, on the service's clock: each moved by Shift (the service's
// time less the machine's, both as the request left) and none later than Latest (the service's
// time now). Options by key in lower case, storm formulas by StormFormulaId. Lines that are no
// change time are left out.
struct TChangeTimes {
  QHash<QString, qint64> options;
  QHash<QString, qint64> added, deleted;
  bool IsEmpty() const { return options.isEmpty() && added.isEmpty() && deleted.isEmpty(); }
};
TChangeTimes ReadChangeTimes(const QString& Lines, qint64 Shift, qint64 Latest);

// Account with the changes of Mine that Changes dates made on it, each one only where it is later
// than the change behind the account's value (OptionTimes by key in lower case, StormTimes by
// formula): a change the account has already taken, sent again, changes nothing. The times come
// back for what the result holds, and only for that. Text is Account, to the character, when
// nothing changed.
struct TTimedMerge {
  QString text;
  QHash<QString, qint64> optionTimes, stormTimes;
};
TTimedMerge MergeTimedChanges(const QString& Mine, const TChangeTimes& Changes, const QString& Account,
                              const QHash<QString, qint64>& OptionTimes, const QHash<QString, qint64>& StormTimes);
