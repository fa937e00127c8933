#pragma once
// Bringing one machine's changes of the options file into the account's copy, so that a change
// made on one machine is never undone by another machine's older copy. A change is what a
// machine's copy holds against the copy it last exchanged (its base): an option set to another
// value, a storm formula added or deleted. The options file texts are read as the options store
// reads them; texts that are no options file merge as empty ones.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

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
