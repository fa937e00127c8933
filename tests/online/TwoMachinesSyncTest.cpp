// Two machines of one account synchronising their options through one service: two data folders,
// two sign-ins, the program's own synchronisation on each. Whatever either machine changes ends on
// both; an option changed on both ends with the later change; a failed upload goes again; a
// program follows the sync switch as saved; a first-sync mark that cannot be saved is said and
// still makes the first synchronisation take the account's copy.

#include "SignedInFixture.h"

#include "IniFile.h"
#include "OptionsMerge.h"
#include "TestSupport.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "WidgetByName.h"
#include "app/OptionsPage.h"
#include "app/UnitMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrlQuery>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace onlinetest;

namespace {

enum class TSyncBy { Countdown, Closing, NextStart };

class TwoMachines : public SignedInWindow {
 protected:
  void SetUp() override {
    SignedInWindow::SetUp();
    if (HasFatalFailure()) return;
    dirs_[0] = qEnvironmentVariable("XDG_DATA_HOME");
    dirs_[1] = mervoxtest::MakeTempDir(QStringLiteral("machine2"));
    lics_[0] = StoredLic();
    DirectClient c{live.core, {}};
    lics_[1] = c.Login(phone, QStringLiteral("password1")).value(QStringLiteral("lic")).toString();
    ASSERT_FALSE(lics_[1].isEmpty());
    // Both machines on defaults with sync on, each synchronised once: the first one's copy is the
    // account's, which the second one takes.
    const int sent = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
    for (int m : {0, 1}) {
      RemoveUserFiles(m);
      TOptionFunc* o = Use(m);
      o->ResetOptionDefaults();
      o->AutoSyncOptions = true;
      ASSERT_EQ(o->WriteOptions(), QString());
      Make();
      ASSERT_TRUE(WaitNetQuiet());
    }
    ASSERT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), sent + 2);
  }
  void TearDown() override {
    if (main) delete main.data();
    for (int m : {0, 1}) RemoveUserFiles(m);
    FreeOptionFunc();
    qputenv("XDG_DATA_HOME", dirs_[0].toUtf8());
    SignedInWindow::TearDown();
  }

  // The files this user leaves in a machine's data folder (the peer numbers its users afresh, so
  // a later test's user would start on them).
  void RemoveUserFiles(int m) const {
    const QDir dir(QDir(dirs_[m]).filePath(QStringLiteral("mervox")));
    for (const char* suffix : {"_options.ini", "_sync.ini"}) {
      const QString f = dir.filePath(QString::number(uid) + QLatin1String(suffix));
      QFile::remove(f);
      QDir(f).removeRecursively();
    }
  }

  // Machine m's program is the one running now (the other one's ends without closing).
  TOptionFunc* Use(int m) {
    if (main) delete main.data();
    FreeOptionFunc();
    qputenv("XDG_DATA_HOME", dirs_[m].toUtf8());
    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->WriteUserLic(lics_[m]), QString());
    o->ReadOptions();
    return o;
  }

  // A program that has run since before the other machine's last change: its window stands, but
  // its synchronisation at the start never reached the service.
  void MakeStale() {
    live.core.SetFault(QStringLiteral("SyncWebOptions"), {.closeUnanswered = true});
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    live.core.SetFault(QStringLiteral("SyncWebOptions"), {});
    main->Timer_DelaySyncOption->stop();
  }

  // Saves a change the way the options page or the formula editor does, dated At (the file's time
  // of change and the time of each change it dates).
  static void Save(TOptionFunc* o, const std::function<void(TOptionFunc*)>& change, const QDateTime& at) {
    change(o);
    TIniFile ini(o->Path_Options_ini);
    ini.WriteDateTime(QStringLiteral("Options"), QStringLiteral("ModifyTime"), at);
    for (const QString& key : ini.ReadSection(kChangeTimesSection))
      ini.WriteString(kChangeTimesSection, key, QString::number(at.toMSecsSinceEpoch()));
    ASSERT_EQ(ini.UpdateFile(), QString());
    o->ReadOptions();
  }

  void SyncBy(TSyncBy how) {
    const int before = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
    switch (how) {
      case TSyncBy::Countdown:
        ASSERT_TRUE(main->Timer_DelaySyncOption->isActive());
        for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
        break;
      case TSyncBy::Closing: main->close(); break;
      case TSyncBy::NextStart:
        delete main.data();
        Make();
        break;
    }
    ASSERT_TRUE(WaitNetQuiet());
    EXPECT_GT(live.core.RequestCount(QStringLiteral("SyncWebOptions")), before);
  }

  // What the options file of the running program holds.
  static QString FileValue(const QString& key) {
    TIniFile ini(GetOptionFunc()->Path_Options_ini);
    return ini.ReadString(QStringLiteral("Options"), key, QStringLiteral("(none)"));
  }
  static QStringList FileStorms() {
    QStringList l;
    GetOptionFunc()->ReadCustomStorm(l);
    return l;
  }

  QString dirs_[2];
  QString lics_[2];
};

// A change saved on one machine, dated so many seconds after the first, and how it is sent.
struct TMachineChange {
  int machine;
  int atSecs;
  std::function<void(TOptionFunc*)> change;
  TSyncBy by;
};

void SetG(TOptionFunc* o) {
  o->Const_g_ms2 = 9.81;
  o->WriteOptions();
}
void SetP0(TOptionFunc* o) {
  o->Const_P0_KPa = 100;
  o->WriteOptions();
}
void SetShuizhu(TOptionFunc* o) {
  o->Mpa2Shuizhu = 100;
  o->WriteOptions();
}
std::function<void(TOptionFunc*)> SetDigits(int d) {
  return [d](TOptionFunc* o) {
    o->DecimalDigits = d;
    o->WriteOptions();
  };
}
std::function<void(TOptionFunc*)> Storms(const QStringList& l) {
  return [l](TOptionFunc* o) {
    QStringList was;
    o->ReadCustomStorm(was);
    o->WriteCustomStorm(l);
  };
}
void Resize(TOptionFunc*) { FormKelCalculator()->resize(900, 700); }

// Each row: changes on the two machines, each program running since before the other's change;
// then both start again. Both machines and the account end with every change.
TEST_F(TwoMachines, EveryChangeOfEitherMachineEndsOnBoth) {
  const struct {
    const char* name;
    QList<TMachineChange> changes;
    QStringList expected;  // key=value of both options files
    QStringList storms;
  } rows[] = {
      {"two options, the second machine's 7 s later (countdowns)",
       {{0, 0, SetG, TSyncBy::Countdown}, {1, 7, SetP0, TSyncBy::Countdown}},
       {"Const_g=9.81", "Const_P0=100"},
       {}},
      {"two options, the later change sent first",
       {{1, 7, SetP0, TSyncBy::Countdown}, {0, 0, SetG, TSyncBy::Countdown}},
       {"Const_g=9.81", "Const_P0=100"},
       {}},
      {"a factor there, then g here (1 MPa = 100 mH2O stays)",
       {{1, 0, SetShuizhu, TSyncBy::Countdown}, {0, 20, SetG, TSyncBy::Countdown}},
       {"Mpa2Shuizhu=100", "Const_g=9.81"},
       {}},
      {"the same option on both: the later change",
       {{0, 0, SetDigits(3), TSyncBy::Countdown}, {1, 7, SetDigits(5), TSyncBy::Countdown}},
       {"DecimalDigits=5"},
       {}},
      {"the same option on both, the later change sent first",
       {{1, 7, SetDigits(5), TSyncBy::Countdown}, {0, 0, SetDigits(3), TSyncBy::Countdown}},
       {"DecimalDigits=5"},
       {}},
      {"a formula added here, the decimals changed there",
       {{0, 0, Storms({"X1"}), TSyncBy::Countdown}, {1, 5, SetDigits(4), TSyncBy::Countdown}},
       {"DecimalDigits=4"},
       {"X1"}},
      {"a formula deleted here, another added there",
       {{0, 0, Storms({"A1", "A2"}), TSyncBy::Closing},
        {1, 30, nullptr, TSyncBy::NextStart},
        {0, 60, Storms({"A2"}), TSyncBy::Countdown},
        {1, 65, Storms({"A1", "A2", "B1"}), TSyncBy::Countdown}},
       {},
       {"A2", "B1"}},
      {"a change sent at closing, then an unrelated one there minutes later",
       {{0, 0, SetG, TSyncBy::Closing}, {1, 300, SetP0, TSyncBy::Countdown}},
       {"Const_g=9.81", "Const_P0=100"},
       {}},
      {"closing with another window size only",
       {{1, 0, SetG, TSyncBy::Countdown}, {0, 60, Resize, TSyncBy::Closing}},
       {"Const_g=9.81"},
       {}},
  };
  const QDateTime t0 = QDateTime::currentDateTime().addSecs(-3600);
  bool first = true;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    StartRow(first);
    ASSERT_FALSE(HasFatalFailure());
    for (const TMachineChange& c : r.changes) {
      TOptionFunc* o = Use(c.machine);
      MakeStale();
      if (c.change) Save(o, c.change, t0.addSecs(c.atSecs));
      if (c.change && c.by == TSyncBy::Countdown) main->Second_DelaySyncOption = 15;
      SyncBy(c.by);
    }
    const std::optional<QString> account = live.core.ServerOptions(uid);
    for (int m : {0, 1}) {
      SCOPED_TRACE(m == 0 ? "machine 1" : "machine 2");
      Use(m);
      Make();
      ASSERT_TRUE(WaitNetQuiet());
      for (const QString& line : r.expected) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        EXPECT_EQ(FileValue(line.left(eq)), line.mid(eq + 1));
      }
      EXPECT_EQ(FileStorms(), r.storms);
      EXPECT_EQ(FileValue(QStringLiteral("AutoSyncOptions")), QStringLiteral("1"));
    }
    TIniFile server{QString()};
    server.SetText(account.value_or(QString()));
    for (const QString& line : r.expected) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      EXPECT_EQ(server.ReadString(QStringLiteral("Options"), line.left(eq), QString()), line.mid(eq + 1));
    }
  }
}

// The machine whose older copy the service changed is told so, even by a countdown.
TEST_F(TwoMachines, AnAnswerThatChangesThisMachinesOptionsSaysSo) {
  const QDateTime t0 = QDateTime::currentDateTime().addSecs(-60);
  Save(Use(1), SetShuizhu, t0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  TOptionFunc* o = Use(0);
  MakeStale();
  toasts.clear();
  Save(o, SetG, t0.addSecs(20));
  main->Second_DelaySyncOption = 15;
  SyncBy(TSyncBy::Countdown);
  EXPECT_TRUE(toasts.contains(QStringLiteral("已合并服务器上的配置"))) << toasts.join('|').toStdString();
  EXPECT_EQ(o->Mpa2Shuizhu, 100);
  EXPECT_EQ(o->Const_g_ms2, 9.81);
}

// A change saved while the answer is on its way stays, beside what the answer brought, and goes up
// with the next synchronisation.
TEST_F(TwoMachines, AChangeSavedWhileTheAnswerIsAwayStays) {
  const QDateTime t0 = QDateTime::currentDateTime().addSecs(-60);
  Save(Use(1), SetP0, t0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  TOptionFunc* o = Use(0);
  MakeStale();
  Save(o, SetG, t0.addSecs(10));
  live.core.SetFault(QStringLiteral("SyncWebOptions"), {.delayMs = 1000});
  const int before = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
  main->Second_DelaySyncOption = 0;
  main->DelaySyncOptionTick();
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) > before; }, 5000));
  SetDigits(6)(o);
  ASSERT_TRUE(WaitNetQuiet());
  live.core.SetFault(QStringLiteral("SyncWebOptions"), {});
  EXPECT_EQ(FileValue(QStringLiteral("Const_P0")), QStringLiteral("100"));
  EXPECT_EQ(FileValue(QStringLiteral("Const_g")), QStringLiteral("9.81"));
  EXPECT_EQ(FileValue(QStringLiteral("DecimalDigits")), QStringLiteral("6"));
  EXPECT_EQ(o->DecimalDigits, 6);
  SyncBy(TSyncBy::Countdown);
  EXPECT_TRUE(live.core.ServerOptions(uid).value_or(QString()).contains(QStringLiteral("DecimalDigits=6")));
}

// The options page stands open when a copy changing its options comes: the fields the user left
// alone show the new values, an edited one keeps the edit, and leaving the page writes back no old
// value.
TEST_F(TwoMachines, AnOpenOptionsPageFollowsACopyThatChangesIt) {
  const QDateTime t0 = QDateTime::currentDateTime().addSecs(-60);
  Save(
      Use(1),
      [](TOptionFunc* o) {
        SetShuizhu(o);
        SetP0(o);
      },
      t0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  TOptionFunc* o = Use(0);
  MakeStale();
  main->btn_LeftButtonUp(main->Button_Options);
  auto* shuizhu = Named<QLineEdit>(main->TabItem_Options, "edt_Mpa2Shuizhu");
  auto* p0 = Named<QLineEdit>(main->TabItem_Options, "edt_Const_P0");
  ASSERT_TRUE(shuizhu && p0);
  ASSERT_EQ(shuizhu->text(), QStringLiteral("101.972"));
  p0->setText(QStringLiteral("99"));
  main->Action_SyncWebOptions(true);
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(o->Mpa2Shuizhu, 100);
  EXPECT_EQ(shuizhu->text(), QStringLiteral("100"));
  EXPECT_EQ(p0->text(), QStringLiteral("99"));
  main->btn_LeftButtonUp(main->Button_invite);
  EXPECT_EQ(FileValue(QStringLiteral("Mpa2Shuizhu")), QStringLiteral("100"));
  EXPECT_EQ(FileValue(QStringLiteral("Const_P0")), QStringLiteral("99"));
}

// An upload the service never answered goes again at the next countdown, at closing, or at the
// next start, and the failure is said once however often it is tried.
TEST_F(TwoMachines, AFailedUploadIsSentAgain) {
  for (const TSyncBy by : {TSyncBy::Countdown, TSyncBy::Closing, TSyncBy::NextStart}) {
    SCOPED_TRACE(int(by));
    TOptionFunc* o = Use(0);
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    const int digits = 5 + int(by);
    live.core.SetFault(QStringLiteral("SyncWebOptions"), {.closeUnanswered = true});
    toasts.clear();
    o->DecimalDigits = digits;
    ASSERT_EQ(o->WriteOptions(), QString());
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
      ASSERT_TRUE(WaitNetQuiet());
      EXPECT_TRUE(main->Timer_DelaySyncOption->isActive());
    }
    EXPECT_EQ(toasts.size(), 1) << toasts.join('|').toStdString();
    EXPECT_FALSE(
        live.core.ServerOptions(uid).value_or(QString()).contains(QStringLiteral("DecimalDigits=%1").arg(digits)));
    live.core.SetFault(QStringLiteral("SyncWebOptions"), {});
    if (by == TSyncBy::NextStart) {
      delete main.data();  // ended without closing
      Make();
      ASSERT_TRUE(WaitNetQuiet());
    } else {
      SyncBy(by);
    }
    EXPECT_TRUE(
        live.core.ServerOptions(uid).value_or(QString()).contains(QStringLiteral("DecimalDigits=%1").arg(digits)));
  }
}

// Another program of the same user turned sync off: this one, which still shows it on, sends
// nothing at its countdown or at closing. And a copy from the service holding the switch off
// never turns a machine's sync off.
TEST_F(TwoMachines, AProgramFollowsTheSyncSwitchAsSaved) {
  TOptionFunc* o = Use(0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  ASSERT_TRUE(o->AutoSyncOptions);
  {
    TIniFile other(o->Path_Options_ini);
    other.WriteBool(QStringLiteral("Options"), QStringLiteral("AutoSyncOptions"), false);
    ASSERT_EQ(other.UpdateFile(), QString());
  }
  const int before = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
  o->Const_g_ms2 = 9.81;
  ASSERT_EQ(o->WriteOptions(), QString());
  for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
  main->close();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), before);
  EXPECT_EQ(FileValue(QStringLiteral("AutoSyncOptions")), QStringLiteral("0"));
  EXPECT_EQ(FileValue(QStringLiteral("Const_g")), QStringLiteral("9.81"));

  // Machine 2 gets a copy (made by some program that still sent with the switch off).
  QString account = live.core.ServerOptions(uid).value_or(QString());
  account.replace(QStringLiteral("AutoSyncOptions=1"), QStringLiteral("AutoSyncOptions=0"));
  account.replace(QStringLiteral("DecimalDigits=2"), QStringLiteral("DecimalDigits=4"));
  live.core.SetServerOptions(uid, QDateTime::currentSecsSinceEpoch(), account);
  TOptionFunc* o2 = Use(1);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(o2->DecimalDigits, 4);
  EXPECT_TRUE(o2->AutoSyncOptions);
  EXPECT_EQ(FileValue(QStringLiteral("AutoSyncOptions")), QStringLiteral("1"));
}

// The mark that the first synchronisation is to come cannot be saved (its file's place is taken):
// leaving the page says so instead of "保存成功", and the first synchronisation takes the account's
// copy all the same.
TEST_F(TwoMachines, AFirstSyncMarkThatCannotBeSavedIsSaidAndStillTakesTheAccountsCopy) {
  // The account: machine 1's copy, with 4 decimals and three formulas.
  TOptionFunc* o = Use(0);
  Save(o, Storms({"A1", "A2", "A3"}), QDateTime::currentDateTime().addSecs(-120));
  SetDigits(4)(o);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  // Machine 2: sync off, 8 decimals.
  o = Use(1);
  o->AutoSyncOptions = false;
  o->DecimalDigits = 8;
  ASSERT_EQ(o->WriteOptions(), QString());
  const QString mark =
      QDir(QDir(dirs_[1]).filePath(QStringLiteral("mervox"))).filePath(QStringLiteral("%1_sync.ini").arg(uid));
  ASSERT_TRUE(QDir().mkpath(mark));
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  toasts.clear();
  main->btn_LeftButtonUp(main->Button_Options);
  Named<QCheckBox>(main->TabItem_Options, "chk_AutoSyncOptions")->setChecked(true);
  main->btn_LeftButtonUp(main->Button_invite);
  EXPECT_FALSE(toasts.contains(QStringLiteral("保存成功")));
  bool named = false;
  for (const QString& t : toasts) named = named || t.contains(QStringLiteral("%1_sync.ini").arg(uid));
  EXPECT_TRUE(named) << toasts.join('|').toStdString();
  ASSERT_TRUE(o->AutoSyncOptions);
  SyncBy(TSyncBy::Countdown);
  const std::optional<peer::PeerRequest> r = live.core.LastRequest(QStringLiteral("SyncWebOptions"));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(QUrlQuery(QString::fromLatin1(r->body)).queryItemValue(QStringLiteral("modify")), QStringLiteral("0"));
  EXPECT_EQ(o->DecimalDigits, 4);
  EXPECT_EQ(FileStorms(), (QStringList{"A1", "A2", "A3"}));
  EXPECT_TRUE(toasts.contains(QStringLiteral("已开启自动同步，本机已改用账号在服务器上的配置")));
}

// The service kept this machine's change and ended before answering: the next synchronisation
// undoes nothing the other machine changed meanwhile.
TEST_F(TwoMachines, ALostAnswerUndoesNothing) {
  TOptionFunc* o = Use(1);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  SetDigits(4)(o);
  SyncBy(TSyncBy::Countdown);
  o = Use(0);
  MakeStale();
  o->ShowAllVariant = true;
  ASSERT_EQ(o->WriteOptions(), QString());
  live.core.SetFault(QStringLiteral("SyncWebOptions"), {.answerLost = true});
  SyncBy(TSyncBy::Countdown);
  live.core.SetFault(QStringLiteral("SyncWebOptions"), {});
  SyncBy(TSyncBy::NextStart);
  EXPECT_EQ(o->DecimalDigits, 4);
  EXPECT_TRUE(o->ShowAllVariant);
  o = Use(1);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(o->DecimalDigits, 4);
  EXPECT_TRUE(o->ShowAllVariant);
}

// Two machines' formulas together would pass the account's 64 KB: the second machine is told so in
// words, even by a countdown, and no formula of either is lost anywhere.
TEST_F(TwoMachines, AMergePastTheLimitIsSaidAndDeletesNothing) {
  const auto formulas = [](const char* who, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i)
      l << QStringLiteral("%1%2|17|1|2||3|4|").arg(QLatin1String(who)).arg(i) + QString(340, 'q');
    return l;
  };
  TOptionFunc* o = Use(0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  Storms(formulas("A", 100))(o);
  SyncBy(TSyncBy::Countdown);
  o = Use(1);
  MakeStale();
  toasts.clear();
  Storms(formulas("B", 100))(o);
  SyncBy(TSyncBy::Countdown);
  bool said = false;
  for (const QString& t : toasts) said = said || t.contains(QStringLiteral("超过64KB"));
  EXPECT_TRUE(said) << toasts.join('|').toStdString();
  EXPECT_FALSE(toasts.contains(QStringLiteral("同步：服务器返回不可识别数据")));
  Storms(formulas("B", 101))(o);
  SyncBy(TSyncBy::Countdown);
  EXPECT_EQ(FileStorms(), formulas("B", 101));
  o = Use(0);
  Make();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(FileStorms(), formulas("A", 100));
  TIniFile account{QString()};
  account.SetText(live.core.ServerOptions(uid).value_or(QString()));
  EXPECT_EQ(StormTextToList(account.ReadString(QStringLiteral("Options"), QStringLiteral("CustomStorm"), QString())),
            formulas("A", 100));
}

// A sign-in the service has dropped (revoked by a sign-out whose user file could not be written,
// or the account's oldest beyond its five) leads back to the login form with the reason, whether
// a synchronisation or 退出登录 meets it; this machine's options stay, and the change made
// meanwhile is merged at the next sign-in, not replaced by the account's copy.
TEST_F(TwoMachines, ADroppedSignInLeadsToTheLoginFormAndKeepsThisMachinesChanges) {
  const struct {
    const char* name;
    bool sixth;    // dropped as the oldest of six sign-ins; otherwise revoked
    bool signOut;  // met by 退出登录; otherwise by the countdown's synchronisation
  } rows[] = {{"revoked, met by a synchronisation", false, false},
              {"the oldest of six, met by a synchronisation", true, false},
              {"revoked, met by 退出登录", false, true}};
  bool firstRow = true;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    StartRow(firstRow);
    ASSERT_FALSE(HasFatalFailure());
    // The other machine changes the decimals meanwhile.
    TOptionFunc* o = Use(1);
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    SetDigits(5)(o);
    SyncBy(TSyncBy::Countdown);
    o = Use(0);
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    const QString token = o->token;
    DirectClient c{live.core, {}};
    if (r.sixth) {
      for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(c.Login(phone, QStringLiteral("password1")).value("lic").toString().isEmpty());
    } else {
      ASSERT_EQ(c.Post(Form({{"act", "LogOut"}, {"token", token}, {"ver", "15"}})).value("code").toInt(), 0);
    }
    o->Const_g_ms2 = 9.81;
    ASSERT_EQ(o->WriteOptions(), QString());
    toasts.clear();
    if (r.signOut) {
      main->Timer_DelaySyncOption->stop();
      main->Popup1->btn_LogoutMouseUp();
      Answer(1);
    } else {
      for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
    }
    ASSERT_TRUE(WaitFor([&] { return LoginForm() && LoginForm()->isVisible(); }, 8000));
    EXPECT_TRUE(WaitToast(QStringLiteral("登录已失效，请重新登录"))) << toasts.join('|').toStdString();
    EXPECT_TRUE(StoredLic().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return main.isNull(); }, 3000));
    EXPECT_EQ(FileValue(QStringLiteral("Const_g")), QStringLiteral("9.81"));
    // Signed in again: the change goes up beside the other machine's.
    lics_[0] = c.Login(phone, QStringLiteral("password1")).value(QStringLiteral("lic")).toString();
    o = Use(0);
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    EXPECT_EQ(o->Const_g_ms2, 9.81);
    EXPECT_EQ(o->DecimalDigits, 5);
    TIniFile account{QString()};
    account.SetText(live.core.ServerOptions(uid).value_or(QString()));
    EXPECT_EQ(account.ReadString(QStringLiteral("Options"), QStringLiteral("Const_g"), QString()),
              QStringLiteral("9.81"));
  }
}

// A change that waits for its save (another program held the lock) when a synchronisation's
// answer comes: it ends in the file beside the answer's copy, or keeps waiting, and goes up next;
// it is never replaced.
TEST_F(TwoMachines, AChangeWaitingForItsSaveSurvivesASyncAnswer) {
  for (const bool freedBeforeTheAnswer : {true, false}) {
    SCOPED_TRACE(freedBeforeTheAnswer ? "the lock freed before the answer" : "the lock held through the answer");
    TOptionFunc* o = Use(1);
    Make();
    ASSERT_TRUE(WaitNetQuiet());
    o->ShowAllVariant = !o->ShowAllVariant;
    ASSERT_EQ(o->WriteOptions(), QString());
    SyncBy(TSyncBy::Countdown);
    const bool other = o->ShowAllVariant;
    o = Use(0);
    MakeStale();
    SetG(o);
    const QString lock = o->Path_Options_ini + QStringLiteral(".lock");
    ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    const int digits = freedBeforeTheAnswer ? 6 : 7;
    o->DecimalDigits = digits;
    EXPECT_NE(o->WriteOptions(), QString());
    ASSERT_TRUE(o->OptionsChangeKept());
    if (freedBeforeTheAnswer) {
      ASSERT_TRUE(QFile::remove(lock));
    }
    main->Second_DelaySyncOption = 0;
    main->DelaySyncOptionTick();
    ASSERT_TRUE(WaitNetQuiet());
    EXPECT_EQ(o->DecimalDigits, digits);
    if (!freedBeforeTheAnswer) {
      EXPECT_TRUE(o->OptionsChangeKept());
      ASSERT_TRUE(QFile::remove(lock));
      ASSERT_EQ(o->WriteOptions(), QString());
    }
    EXPECT_FALSE(o->OptionsChangeKept());
    EXPECT_EQ(FileValue(QStringLiteral("DecimalDigits")), QString::number(digits));
    SyncBy(TSyncBy::Countdown);
    EXPECT_EQ(o->ShowAllVariant, other);
    EXPECT_EQ(o->Const_g_ms2, 9.81);
    TIniFile account{QString()};
    account.SetText(live.core.ServerOptions(uid).value_or(QString()));
    EXPECT_EQ(account.ReadString(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), QString()),
              QString::number(digits));
  }
}

}  // namespace
