// One machine's changes of the options file made on the account's copy: options one by one, storm
// formulas one by one, the later change of an option both changed, and what stays each machine's
// own (the sync switch, the time of change).

#include "IniFile.h"
#include "OptionsMerge.h"
#include "UnitOptionFunc.h"

#include <gtest/gtest.h>

namespace {

// An options file text: "key=value" lines of the Options section, then the storm formulas.
QString Copy(const QStringList& lines, const QStringList& storms = {}) {
  // The section header and a closing line break are written even for an empty list, so Copy({}) is
  // still an options text with an Options section that holds no keys.
  QString t = QStringLiteral("[Options]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  // The formulas go under a second header spelled in lower case, the spelling StormsIn reads them
  // by. An empty list writes no CustomStorm key, so a copy without formulas lacks the key instead
  // of holding an empty one.
  if (!storms.isEmpty()) t += QStringLiteral("[options]\nCustomStorm=") + StormListToText(storms) + QLatin1Char('\n');
  return t;
}

// Parses the text in a TIniFile with no file name, filled by SetText alone. An absent key reads as
// "(none)", so a row can expect an option to be gone by writing "Key1=(none)" like any other
// value.
QString ValueIn(const QString& text, const QString& key) {
  TIniFile ini{QString()};
  ini.SetText(text);
  return ini.ReadString(QStringLiteral("Options"), key, QStringLiteral("(none)"));
}

// A missing CustomStorm reads as an empty string, which has to turn into an empty list for the
// rows that expect no formulas. The order is kept, and the tests compare it.
QStringList StormsIn(const QString& text) {
  TIniFile ini{QString()};
  ini.SetText(text);
  return StormTextToList(ini.ReadString(QStringLiteral("options"), QStringLiteral("CustomStorm"), QString()));
}

// Whole "key=value" lines, an hour apart, so the same constant serves as input to Copy and as an
// expected line.
const QString kOld = QStringLiteral("ModifyTime=2026-03-01 08:00:00");
const QString kMid = QStringLiteral("ModifyTime=2026-03-01 09:00:00");
const QString kNew = QStringLiteral("ModifyTime=2026-03-01 10:00:00");

// Each row is a three-way merge: what differs between base and mine is made on account. In the
// first row mine moved Const_g to 9.81 and the account moved Const_P0 to 100, and the result holds
// both. When a change is made, the result carries the later ModifyTime of the two sides; when
// there is none, the account's time stays, as in the sync switch row, which ends with kMid
// although mine has kNew.
TEST(OptionsMerge, EachChangeOfOneMachineLandsOnTheAccountsCopy) {
  const struct {
    const char* name;
    QString base, mine, account;
    // The answer given when an option was changed on both sides. It does not touch the rest:
    // Mpa2Shuizhu keeps the account's 100 with true here, and formula X4 is added with false.
    bool mineWins;
    QStringList expected;  // key=value that the result must hold
    // Compared as a whole list, unlike the expected options, so an extra, missing or reordered
    // formula fails the row.
    QStringList storms;
  } rows[] = {
      {"an option changed here, another there: both",
       Copy({"Const_g=9.80665", "Const_P0=101.325", kOld}),
       Copy({"Const_g=9.81", "Const_P0=101.325", kMid}),
       Copy({"Const_g=9.80665", "Const_P0=100", kNew}),
       true,
       {"Const_g=9.81", "Const_P0=100", kNew},
       {}},
      {"an option left alone here keeps the account's newer value",
       Copy({"Mpa2Shuizhu=101.972", "Const_g=9.80665", kOld}),
       Copy({"Mpa2Shuizhu=101.972", "Const_g=9.81", kNew}),
       Copy({"Mpa2Shuizhu=100", "Const_g=9.80665", kMid}),
       true,
       {"Mpa2Shuizhu=100", "Const_g=9.81", kNew},
       {}},
      {"the same option changed on both, this change the later",
       Copy({"DecimalDigits=2", kOld}),
       Copy({"DecimalDigits=5", kNew}),
       Copy({"DecimalDigits=3", kMid}),
       true,
       {"DecimalDigits=5", kNew},
       {}},
      {"the same option changed on both, the account's the later",
       Copy({"DecimalDigits=2", kOld}),
       Copy({"DecimalDigits=5", kMid}),
       Copy({"DecimalDigits=3", kNew}),
       false,
       {"DecimalDigits=3", kNew},
       {}},
      {"a formula deleted here, another added there",
       Copy({kOld}, {"X1", "X2"}),
       Copy({kMid}, {"X2"}),
       Copy({kNew}, {"X1", "X2", "X3"}),
       false,
       {kNew},
       {"X2", "X3"}},
      {"a formula added here, one deleted there",
       Copy({kOld}, {"X1", "X2"}),
       Copy({kNew}, {"X1", "X2", "X4"}),
       Copy({kMid}, {"X2"}),
       false,
       {kNew},
       {"X2", "X4"}},
      {"a formula added on both is there once",
       Copy({kOld}),
       Copy({kNew}, {"X5"}),
       Copy({kMid}, {"X5"}),
       false,
       {kNew},
       {"X5"}},
      {"the sync switch and the time alone are no change",
       Copy({"AutoSyncOptions=1", "DecimalDigits=2", kOld}),
       Copy({"AutoSyncOptions=0", "DecimalDigits=2", kNew}),
       Copy({"AutoSyncOptions=1", "DecimalDigits=4", kMid}),
       true,
       {"AutoSyncOptions=1", "DecimalDigits=4", kMid},
       {}},
      {"the window's size alone changes the size alone",
       Copy({"Form_Width=618", "Const_g=9.80665", kOld}),
       Copy({"Form_Width=900", "Const_g=9.80665", kNew}),
       Copy({"Form_Width=618", "Const_g=9.81", kMid}),
       true,
       {"Form_Width=900", "Const_g=9.81", kNew},
       {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The callback ignores the key it is asked about, so one row cannot give different answers for
    // two options.
    const QString merged = MergeOptionsText(r.base, r.mine, r.account, [&](const QString&) { return r.mineWins; });
    for (const QString& line : r.expected) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      EXPECT_EQ(ValueIn(merged, line.left(eq)), line.mid(eq + 1)) << merged.toStdString();
    }
    EXPECT_EQ(StormsIn(merged), r.storms);
  }
}

// The account's text here has CRLF line ends and no final line break, so a merge that parsed and
// rewrote it without need would show.
TEST(OptionsMerge, NothingOfMineToMakeGivesTheAccountsCopyToTheCharacter) {
  const QString account = QStringLiteral("[Options]\r\nDecimalDigits=4\r\nAutoSyncOptions=1");
  const QString mine = Copy({"DecimalDigits=2", "AutoSyncOptions=1", kNew});
  // Base and mine are the same text, so there is no conflict to decide and the null callback must
  // not be needed.
  EXPECT_EQ(MergeOptionsText(mine, mine, account, nullptr), account);
  EXPECT_TRUE(ChangedOptionKeys(mine, mine).isEmpty());
  // Changed formulas are reported together under the single key CustomStorm, after the options.
  // ModifyTime differs too but is not listed.
  EXPECT_EQ(ChangedOptionKeys(Copy({"DecimalDigits=2", kOld}, {"A"}), Copy({"DecimalDigits=3", kNew}, {"B"})),
            (QStringList{"DecimalDigits", "CustomStorm"}));
  EXPECT_TRUE(SameOptions(Copy({"DecimalDigits=2", "AutoSyncOptions=0", kOld}),
                          Copy({"DecimalDigits=2", "AutoSyncOptions=1", kNew})));
  // A repeated formula counts: one "A" and two are different options, so comparing them as sets
  // would not do.
  EXPECT_FALSE(SameOptions(Copy({kOld}, {"A"}), Copy({kOld}, {"A", "A"})));
}

TEST(OptionsMerge, ACopyFromElsewhereKeepsThisMachinesSyncSwitch) {
  const struct {
    QString copy, mine;
    // The switch expected afterwards, which follows mine and not the copy. In the second row the
    // copy has no switch at all and gains one.
    bool on;
  } rows[] = {
      {Copy({"AutoSyncOptions=0", "DecimalDigits=4"}), Copy({"AutoSyncOptions=1"}), true},
      {Copy({"DecimalDigits=4"}), Copy({"AutoSyncOptions=1"}), true},
      {Copy({"AutoSyncOptions=1"}), Copy({"AutoSyncOptions=0"}), false},
  };
  for (const auto& r : rows) {
    const QString out = WithSyncSwitchOf(r.copy, r.mine);
    EXPECT_EQ(SyncSwitchOn(out), r.on);
    // In the last row neither text has DecimalDigits, so both sides read "(none)".
    EXPECT_EQ(ValueIn(out, QStringLiteral("DecimalDigits")), ValueIn(r.copy, QStringLiteral("DecimalDigits")));
  }
  // When the switch already agrees, the text comes back as it was, without even a line break added
  // at its end.
  const QString same = QStringLiteral("[Options]\nAutoSyncOptions=1");
  EXPECT_EQ(WithSyncSwitchOf(same, Copy({"AutoSyncOptions=1"})), same);
  EXPECT_EQ(OptionsModifyTime(Copy({kNew})), QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)));
  // A value that is no date gives an invalid time, not the start of some epoch.
  EXPECT_FALSE(OptionsModifyTime(Copy({"ModifyTime=0"})).isValid());
}

// A dated change is made on the account's copy only when it is later than the change behind the
// account's value; sent again it changes nothing; the times that come back are those of what the
// account holds.
TEST(OptionsMerge, ADatedChangeIsTakenOnlyWhenLaterThanTheAccountsValue) {
  // Change times name a formula by its id, not its text, so the ids are computed here for use in
  // the rows.
  const QString x = StormFormulaId(QStringLiteral("X")), y = StormFormulaId(QStringLiteral("Y"));
  const struct {
    const char* name;
    QString mine, changes, account;
    // What the account knows before the merge. Option keys are in lower case, while the texts and
    // the changes may spell them otherwise: "key1=5" dates the option written as Key1.
    QHash<QString, qint64> optionTimes, stormTimes;
    QStringList expected;  // key=value the result holds ("key=(none)": absent)
    QStringList storms;
    // Listed in alphabetical order, because the keys are sorted before they are compared.
    QStringList timedKeys;  // options with a time afterwards
  } rows[] = {
      {"a change later than the account's value is taken",
       Copy({"DecimalDigits=4", "Const_g=9.80665"}),
       "DecimalDigits=200\n",
       Copy({"DecimalDigits=2", "Const_g=9.81"}),
       {{"decimaldigits", 100}, {"const_g", 150}},
       {},
       {"DecimalDigits=4", "Const_g=9.81"},
       {},
       {"const_g", "decimaldigits"}},
      {"an earlier one is not",
       Copy({"DecimalDigits=4"}),
       "DecimalDigits=99\n",
       Copy({"DecimalDigits=2"}),
       {{"decimaldigits", 100}},
       {},
       {"DecimalDigits=2"},
       {},
       {"decimaldigits"}},
      {"the same change sent again changes nothing",
       Copy({"DecimalDigits=4"}),
       "DecimalDigits=100\n",
       Copy({"DecimalDigits=2"}),
       {{"decimaldigits", 100}},
       {},
       {"DecimalDigits=2"},
       {},
       {"decimaldigits"}},
      {"an undated option of the account takes any dated change",
       Copy({"Key1=b"}),
       "key1=5\n",
       Copy({"Key1=a"}),
       {},
       {},
       {"Key1=b"},
       {},
       {"key1"}},
      {"an option deleted later goes, and its time with it",
       Copy({"DecimalDigits=2"}),
       "Key1=300\n",
       Copy({"DecimalDigits=2", "Key1=a"}),
       {{"key1", 100}},
       {},
       {"Key1=(none)"},
       {},
       {}},
      {"a formula added and one deleted after it was added",
       Copy({}, {"Y"}),
       QStringLiteral("+%1=200\n-%2=200\n").arg(y, x),
       Copy({}, {"X"}),
       {},
       {{x, 100}},
       {},
       {"Y"},
       {}},
      {"a deletion older than the formula's addition keeps it",
       Copy({}),
       QStringLiteral("-%1=50\n").arg(x),
       Copy({}, {"X"}),
       {},
       {{x, 100}},
       {},
       {"X"},
       {}},
      {"a formula added that the account holds is held once",
       Copy({}, {"X"}),
       QStringLiteral("+%1=200\n").arg(x),
       Copy({}, {"X"}),
       {},
       {{x, 100}},
       {},
       {"X"},
       {}},
      {"the sync switch and the time of change are never taken",
       Copy({"AutoSyncOptions=0", kNew}),
       "AutoSyncOptions=900\nModifyTime=900\n",
       Copy({"AutoSyncOptions=1", kOld}),
       {},
       {},
       {"AutoSyncOptions=1", kOld},
       {},
       {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // With a shift of 0 and a limit of 1000, the rows' times, 5 to 900, are used as written. In
    // the first row 200 is later than 100, so DecimalDigits becomes 4; Const_g has no dated
    // change, so the account's 9.81 stays although mine differs.
    const TTimedMerge m =
        MergeTimedChanges(r.mine, ReadChangeTimes(r.changes, 0, 1000), r.account, r.optionTimes, r.stormTimes);
    for (const QString& line : r.expected) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      EXPECT_EQ(ValueIn(m.text, line.left(eq)), line.mid(eq + 1)) << line.toStdString();
    }
    EXPECT_EQ(StormsIn(m.text), r.storms);
    // A QHash gives its keys in no fixed order.
    QStringList keys = m.optionTimes.keys();
    keys.sort();
    EXPECT_EQ(keys, r.timedKeys);
    // Checks one direction: a time may come back only for a formula still held, so deleting X must
    // drop its time too. A held formula without a time would pass.
    for (const QString& id : m.stormTimes.keys()) {
      bool held = false;
      for (const QString& f : r.storms) held = held || StormFormulaId(f) == id;
      EXPECT_TRUE(held);
    }
    // A second arrival of the same request changes nothing, to the character.
    const TTimedMerge again =
        MergeTimedChanges(r.mine, ReadChangeTimes(r.changes, 0, 1000), m.text, m.optionTimes, m.stormTimes);
    // The first result now plays the account, so a taken change meets its own time, 200 against
    // 200, and equal is not later. A deleted option has left no time behind, but there is nothing
    // left to delete either.
    EXPECT_EQ(again.text, m.text);
  }
}

// Times come onto the service's clock by the difference of the two clocks, and none is later than
// the service's time now, whatever a machine's clock or its arithmetic says.
TEST(OptionsMerge, ChangeTimesComeOnTheServicesClockAndNeverLaterThanIt) {
  // Times are in milliseconds: the clock 10 minutes ahead is corrected by 600000.
  const qint64 kLatest = 1'766'000'000'000;
  const struct {
    const char* name;
    QString line;
    // Added to the machine's time: 1766000600000 - 600000 = 1766000000000. The sum must not wrap
    // at the ends of 64 bits, or the largest time plus 5 would turn negative and miss the upper
    // limit.
    qint64 shift;
    qint64 at;  // -1: no change read
  } rows[] = {
      {"a clock 10 minutes ahead", "Const_g=1766000600000", -600000, 1766000000000},
      {"a clock an hour behind", "Const_g=1765996300000", 3600000, 1765999900000},
      {"later than the service now", "Const_g=1766000000001", 0, kLatest},
      {"2^31-1 seconds", "Const_g=2147483647000", 0, kLatest},
      {"2^63-1, moved on past 64 bits", "Const_g=9223372036854775807", 5, kLatest},
      {"-2^63, moved back past 64 bits", "Const_g=-9223372036854775808", -5, 0},
      {"not a number", "Const_g=soon", 0, -1},
      {"a decimal number", "Const_g=1.5e12", 0, -1},
      {"no name", "=100", 0, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const TChangeTimes t = ReadChangeTimes(r.line, r.shift, kLatest);
    if (r.at < 0) {
      EXPECT_TRUE(t.IsEmpty());
    } else {
      // The default of -2 matches no row, so a change that was not read cannot pass as the time 0.
      EXPECT_EQ(t.options.value(QStringLiteral("const_g"), -2), r.at);
    }
  }
}

// The change times live in the options file beside the options, never inside a copy sent or taken,
// and go once the account has taken them: a change dated anew since stays.
TEST(OptionsMerge, ChangeTimesTravelBesideTheCopyAndGoOnceTaken) {
  TIniFile file{QString()};
  file.SetText(Copy({"DecimalDigits=4", "Const_g=9.81"}, {"X"}));
  // The sync switch is stamped along with a real option, yet the text sent below has no entry for
  // it.
  StampOptionChanges(file, {"DecimalDigits", "AutoSyncOptions"}, 100);
  StampStormChanges(file, {"X"}, {}, 110);
  StampStormChanges(file, {}, {"X"}, 120);  // added, then deleted: dated as deleted only
  const QString text = file.Text();
  const QString sent = ChangeTimesOf(text);
  // Options come first in their own spelling, then formulas by id, with "-" for a deletion.
  // Const_g was never stamped, so it is absent.
  EXPECT_EQ(sent, QStringLiteral("DecimalDigits=100\n-%1=120\n").arg(StormFormulaId(QStringLiteral("X"))));
  const QString plain = WithoutChangeTimes(text);
  EXPECT_TRUE(ChangeTimesOf(plain).isEmpty());
  EXPECT_TRUE(SameOptions(plain, text));
  StampOptionChanges(file, {"Const_g", "DecimalDigits"}, 130);  // made while the request was away
  // An entry goes only if it was sent with the same time. The deletion of X at 120 matches and
  // goes; DecimalDigits was sent as 100 and is now 130, so it stays, as does Const_g, which was
  // not sent.
  const QString left = ChangeTimesLeft(ChangeTimesOf(file.Text()), sent);
  EXPECT_EQ(left, QStringLiteral("DecimalDigits=130\nConst_g=130\n"));
  EXPECT_EQ(ChangeTimesOf(WithChangeTimes(plain, left)), left);
  // Does to the file what ChangeTimesLeft did to the text, so the two must agree on what remains.
  DropChangeTimes(file, sent);
  EXPECT_EQ(ChangeTimesOf(file.Text()), left);
  DropChangeTimes(file, left);
  // Dropping the last entry takes the section away as well, leaving no empty header in the file.
  EXPECT_FALSE(file.SectionExists(kChangeTimesSection));
}

}  // namespace
