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
  QString t = QStringLiteral("[Options]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  if (!storms.isEmpty()) t += QStringLiteral("[options]\nCustomStorm=") + StormListToText(storms) + QLatin1Char('\n');
  return t;
}

QString ValueIn(const QString& text, const QString& key) {
  TIniFile ini{QString()};
  ini.SetText(text);
  return ini.ReadString(QStringLiteral("Options"), key, QStringLiteral("(none)"));
}

QStringList StormsIn(const QString& text) {
  TIniFile ini{QString()};
  ini.SetText(text);
  return StormTextToList(ini.ReadString(QStringLiteral("options"), QStringLiteral("CustomStorm"), QString()));
}

const QString kOld = QStringLiteral("ModifyTime=2026-03-01 08:00:00");
const QString kMid = QStringLiteral("ModifyTime=2026-03-01 09:00:00");
const QString kNew = QStringLiteral("ModifyTime=2026-03-01 10:00:00");

TEST(OptionsMerge, EachChangeOfOneMachineLandsOnTheAccountsCopy) {
  const struct {
    const char* name;
    QString base, mine, account;
    bool mineWins;
    QStringList expected;  // key=value that the result must hold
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
    const QString merged = MergeOptionsText(r.base, r.mine, r.account, [&](const QString&) { return r.mineWins; });
    for (const QString& line : r.expected) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      EXPECT_EQ(ValueIn(merged, line.left(eq)), line.mid(eq + 1)) << merged.toStdString();
    }
    EXPECT_EQ(StormsIn(merged), r.storms);
  }
}

TEST(OptionsMerge, NothingOfMineToMakeGivesTheAccountsCopyToTheCharacter) {
  const QString account = QStringLiteral("[Options]\r\nDecimalDigits=4\r\nAutoSyncOptions=1");
  const QString mine = Copy({"DecimalDigits=2", "AutoSyncOptions=1", kNew});
  EXPECT_EQ(MergeOptionsText(mine, mine, account, nullptr), account);
  EXPECT_TRUE(ChangedOptionKeys(mine, mine).isEmpty());
  EXPECT_EQ(ChangedOptionKeys(Copy({"DecimalDigits=2", kOld}, {"A"}), Copy({"DecimalDigits=3", kNew}, {"B"})),
            (QStringList{"DecimalDigits", "CustomStorm"}));
  EXPECT_TRUE(SameOptions(Copy({"DecimalDigits=2", "AutoSyncOptions=0", kOld}),
                          Copy({"DecimalDigits=2", "AutoSyncOptions=1", kNew})));
  EXPECT_FALSE(SameOptions(Copy({kOld}, {"A"}), Copy({kOld}, {"A", "A"})));
}

TEST(OptionsMerge, ACopyFromElsewhereKeepsThisMachinesSyncSwitch) {
  const struct {
    QString copy, mine;
    bool on;
  } rows[] = {
      {Copy({"AutoSyncOptions=0", "DecimalDigits=4"}), Copy({"AutoSyncOptions=1"}), true},
      {Copy({"DecimalDigits=4"}), Copy({"AutoSyncOptions=1"}), true},
      {Copy({"AutoSyncOptions=1"}), Copy({"AutoSyncOptions=0"}), false},
  };
  for (const auto& r : rows) {
    const QString out = WithSyncSwitchOf(r.copy, r.mine);
    EXPECT_EQ(SyncSwitchOn(out), r.on);
    EXPECT_EQ(ValueIn(out, QStringLiteral("DecimalDigits")), ValueIn(r.copy, QStringLiteral("DecimalDigits")));
  }
  const QString same = QStringLiteral("[Options]\nAutoSyncOptions=1");
  EXPECT_EQ(WithSyncSwitchOf(same, Copy({"AutoSyncOptions=1"})), same);
  EXPECT_EQ(OptionsModifyTime(Copy({kNew})), QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)));
  EXPECT_FALSE(OptionsModifyTime(Copy({"ModifyTime=0"})).isValid());
}

}  // namespace
