#include "IniFile.h"
#include "UnitCommonFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {
using mervoxtest::FileMode;
using mervoxtest::ReadBytes;
using mervoxtest::WriteBytes;
const QString kNotSignedIn = QStringLiteral("未登录，请登录后重试");
const QString kReadError = QStringLiteral("读取配置文件出错！");
constexpr auto kDir0700 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kFile0600 = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Thirty characters the program skips, then the scrambled payload, a ".", and the token.
const QString kLicPrefix = QStringLiteral("0123456789abcdefghijABCDEFGHIJ");

QString Payload(int uid, const QString& avatar = QString()) {
  return ScrambleToken(
      QStringLiteral("{\"uid\":%1,\"name\":\"13800138000\",\"nick\":\"张工\",\"avatar\":\"%2\"}").arg(uid).arg(avatar),
      QStringLiteral("AbCdEfGh"));
}

QString MakeLic(int uid, const QString& token = QStringLiteral("tok.en-1"), const QString& avatar = QString()) {
  return kLicPrefix + Payload(uid, avatar) + QLatin1Char('.') + token;
}

// The key names of the options file, in the order they stand in the file.
QStringList KeysInFile(const QString& path) {
  TIniFile ini(path);
  return ini.ReadSection(QStringLiteral("Options"));
}

class OptionStore : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
  }
  void TearDown() override {
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
  }
  static QString DataDir() { return QDir(mervoxtest::UserDataRoot()).filePath(QStringLiteral("mervox")); }
  static QString DataFile(const QString& name) { return QDir(DataDir()).filePath(name); }
  // A user.ini that exists before the store is created.
  static void PutUserIni(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(DataDir()));
    WriteBytes(DataFile(QStringLiteral("user.ini")), text);
  }
  static TOptionFunc* SignIn(int uid = 1234) {
    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->WriteUserLic(MakeLic(uid)), QString());
    return o;
  }
  // A fresh store that reads the signed-in user and the user's options from disk.
  static TOptionFunc* Reopen() {
    FreeOptionFunc();
    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->ReadUser(), QString());
    EXPECT_EQ(o->ReadOptions(), QString());
    return o;
  }
  static void ExpectDefaults(const TOptionFunc* o) {
    EXPECT_EQ(o->DecimalDigits, 2);
    EXPECT_EQ(o->Mpa2Shuizhu, 101.972);
    EXPECT_EQ(o->Mpa2PSI, 145.0377439);
    EXPECT_EQ(o->Mpa2Kgfcm2, 10.1971621);
    EXPECT_EQ(o->Const_g_ms2, 9.80665);
    EXPECT_EQ(o->Const_P0_KPa, 101.325);
    EXPECT_EQ(o->PressureMainUnit, QStringLiteral("MPa"));
    EXPECT_FALSE(o->ShowAllVariant);
    EXPECT_TRUE(o->AutoRestoreFormSize);
    EXPECT_EQ(o->Form_Height, 650);
    EXPECT_EQ(o->Form_Width, 618);
    EXPECT_FALSE(o->AutoSyncOptions);
  }
};
TEST_F(OptionStore, EveryOptionHasItsDefaultBeforeAnyFileIsRead) {
  TOptionFunc* o = GetOptionFunc();
  ExpectDefaults(o);
  EXPECT_FALSE(o->ModifyTime.isValid());
  EXPECT_EQ(o->UserID, -1);
  // Without a signed-in user the options file does not exist and nothing is written.
  EXPECT_EQ(o->ReadOptions(), QString());
  EXPECT_EQ(o->WriteOptions(), QString());
  EXPECT_EQ(o->WriteCustomStorm({QStringLiteral("a")}), QString());
  QStringList list{QStringLiteral("stale")};
  EXPECT_EQ(o->ReadCustomStorm(list), QString());
  EXPECT_TRUE(list.isEmpty());
  QString text;
  EXPECT_EQ(o->ReadOptionsFile(text), kNotSignedIn);
  EXPECT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\n")), kNotSignedIn);
  EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList());
}

TEST_F(OptionStore, PathsAndPrivateFolders) {
  // An older, wider-open folder is brought to owner-only as well.
  ASSERT_TRUE(QDir().mkpath(DataDir()));
  QFile::setPermissions(DataDir(), kDir0700 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther);
  TOptionFunc* o = GetOptionFunc();
  EXPECT_EQ(o->CreateError, QString());
  EXPECT_EQ(o->Path_UserDir, DataDir());
  EXPECT_EQ(FileMode(DataDir()), 0700);
  EXPECT_EQ(o->Path_AvatarDir, DataFile(QStringLiteral("avatar")));
  EXPECT_TRUE(QFileInfo(o->Path_AvatarDir).isDir());
  EXPECT_EQ(o->Path_User_ini, DataFile(QStringLiteral("user.ini")));
  EXPECT_EQ(o->Path_RunOnceFile, DataFile(QStringLiteral("15_RunOnce.ini")));
  const QString exe = QCoreApplication::applicationDirPath();
  EXPECT_EQ(o->Path_EXE, exe);
  EXPECT_EQ(o->Path_DB, exe + QStringLiteral("/data.dll"));
  EXPECT_EQ(o->Path_DefaultAvatar, exe + QStringLiteral("/avatar/0.png"));
  EXPECT_EQ(o->Path_Options_ini, QString());
  EXPECT_EQ(o->ReadUser(), kNotSignedIn);
}

TEST_F(OptionStore, FirstSignInCreatesTheOptionsFileWithDefaultsAndTheTime) {
  TOptionFunc* o = GetOptionFunc();
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  ASSERT_EQ(o->WriteUserLic(MakeLic(1234)), QString());
  EXPECT_EQ(o->UserID, 1234);
  EXPECT_EQ(o->UserName, QStringLiteral("13800138000"));
  EXPECT_EQ(o->UserNickName, QStringLiteral("张工"));
  EXPECT_EQ(o->token, QStringLiteral("tok.en-1"));  // after the first "." only
  EXPECT_EQ(o->Path_Options_ini, DataFile(QStringLiteral("1234_options.ini")));
  EXPECT_EQ(o->Path_Avatar, DataFile(QStringLiteral("avatar/1234.png")));
  EXPECT_FALSE(QFileInfo::exists(o->Path_Options_ini));

  ASSERT_EQ(o->ReadOptions(), QString());
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  ASSERT_TRUE(QFileInfo::exists(o->Path_Options_ini));
  ExpectDefaults(o);
  EXPECT_TRUE(o->ModifyTime >= before && o->ModifyTime <= after);
  EXPECT_EQ(KeysInFile(o->Path_Options_ini),
            QStringList({"DecimalDigits", "Mpa2Shuizhu", "Mpa2PSI", "Mpa2Kgfcm2", "Const_g", "Const_P0",
                         "PressureMainUnit", "ShowAllVariant", "AutoRestoreFormSize", "Form_Height", "Form_Width",
                         "AutoSyncOptions", "ModifyTime"}));
  const QString text = QString::fromUtf8(ReadBytes(o->Path_Options_ini));
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "[Options]\nDecimalDigits=2\nMpa2Shuizhu=101.972\nMpa2PSI=145.0377439\nMpa2Kgfcm2=10.1971621\nConst_g=9.80665\n"
      "Const_P0=101.325\nPressureMainUnit=MPa\nShowAllVariant=0\nAutoRestoreFormSize=1\nForm_Height=650\n"
      "Form_Width=618\nAutoSyncOptions=0\nModifyTime=")))
      << text.toStdString();
  EXPECT_EQ(FileMode(o->Path_Options_ini), 0600);

  const QDateTime stamp = o->ModifyTime;
  o = Reopen();
  ExpectDefaults(o);
  EXPECT_EQ(o->ModifyTime, stamp);
}

TEST_F(OptionStore, TheCredentialIsKeptPrivate) {
  PutUserIni("[user]\nphone=1\n");
  QFile::setPermissions(DataFile(QStringLiteral("user.ini")),
                        kFile0600 | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  TOptionFunc* o = GetOptionFunc();
  EXPECT_EQ(FileMode(o->Path_User_ini), 0600);  // an older open copy is closed at once
  const QString lic = MakeLic(42);
  ASSERT_EQ(o->WriteUserLic(lic), QString());
  EXPECT_EQ(FileMode(o->Path_User_ini), 0600);
  EXPECT_EQ(FileMode(DataDir()), 0700);
  EXPECT_EQ(QString::fromUtf8(ReadBytes(o->Path_User_ini)), QStringLiteral("[user]\nphone=1\nlic=") + lic + "\n\n");
  // No temporary copy is left beside it.
  EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList({"user.ini"}));
}

TEST_F(OptionStore, ACaptchaDemandLastsOnlyForItsDay) {
  struct Case {
    int daysAgo;
    const char* flag;
    bool expected;
  };
  const Case cases[] = {{0, "1", true}, {1, "1", false}, {0, "0", false}, {0, nullptr, false}, {-1, "1", false}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    FreeOptionFunc();
    QByteArray text = "[user]\nphone=13800138000\nlogin_date=" +
                      QDate::currentDate().addDays(-c.daysAgo).toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "\n";
    if (c.flag) text += QByteArray("show_vfcode=") + c.flag + "\n";
    PutUserIni(text);
    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->ReadUser(), kNotSignedIn);
    EXPECT_EQ(o->UserLastShowVfcode, c.expected) << c.daysAgo << " " << (c.flag ? c.flag : "-");
    EXPECT_EQ(o->UserLastLoginPhone, QStringLiteral("13800138000"));
    EXPECT_EQ(o->UserLastloginDate, QDate::currentDate().addDays(-c.daysAgo));
  }
}

TEST_F(OptionStore, WriteShowVfCodeStoresTheThreeValues) {
  TOptionFunc* o = GetOptionFunc();
  const QDate today = QDate::currentDate();
  ASSERT_EQ(o->WriteShowVfCode(QStringLiteral("13900000000"), today, true), QString());
  EXPECT_TRUE(o->UserLastShowVfcode);
  FreeOptionFunc();
  o = GetOptionFunc();
  EXPECT_EQ(o->ReadUser(), kNotSignedIn);
  EXPECT_EQ(o->UserLastLoginPhone, QStringLiteral("13900000000"));
  EXPECT_EQ(o->UserLastloginDate, today);
  EXPECT_TRUE(o->UserLastShowVfcode);
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(o->Path_User_ini)).contains(QStringLiteral("show_vfcode=1\n")));
}

TEST_F(OptionStore, ACredentialWithoutADotHasNoTokenAndStillReads) {
  TOptionFunc* o = GetOptionFunc();
  ASSERT_EQ(o->WriteUserLic(kLicPrefix + Payload(77)), QString());
  EXPECT_EQ(o->UserID, 77);
  EXPECT_EQ(o->token, QString());
  EXPECT_EQ(o->lic, kLicPrefix + Payload(77));
}

TEST_F(OptionStore, ACredentialThatCannotBeReadIsReported) {
  const QString key = QStringLiteral("AbCdEfGh");
  const QString cases[] = {
      QStringLiteral("x"),
      kLicPrefix + QStringLiteral(".token"),
      kLicPrefix + QStringLiteral("AbCdEfGh!!!!.token"),                            // outside the alphabet
      QStringLiteral("012345678901234567890123456789") + Payload(1).mid(1) + ".t",  // payload out of step by one
      kLicPrefix + ScrambleToken(QStringLiteral("not json"), key) + ".t",
      kLicPrefix + ScrambleToken(QStringLiteral("[1,2]"), key) + ".t",
      kLicPrefix + ScrambleToken(QStringLiteral("{\"name\":\"a\",\"nick\":\"b\",\"avatar\":\"\"}"), key) + ".t",
      kLicPrefix + ScrambleToken(QStringLiteral("{\"uid\":1.5,\"name\":\"a\",\"nick\":\"b\",\"avatar\":\"\"}"), key) +
          ".t",
      kLicPrefix + ScrambleToken(QStringLiteral("{\"uid\":3,\"nick\":\"b\",\"avatar\":\"\"}"), key) + ".t",
  };
  for (const QString& lic : cases) {
    MERVOX_TRACE_ROW(cases, lic);
    FreeOptionFunc();
    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->WriteUserLic(lic), kReadError) << lic.toStdString();
    EXPECT_EQ(o->UserID, -1);
    EXPECT_EQ(o->Path_Options_ini, QString());
  }
}

// A settings file or folder the program cannot use never locks the user out: it is set aside
// under its name and the date (kept, never deleted), the user signs in on defaults, and one
// message names where it went.
TEST_F(OptionStore, ADamagedSettingsFileIsSetAsideAndTheUserSignsInOnDefaults) {
  enum Where { Options, User, Avatar, DataFolder };
  // Something in a file's place that is no regular file: never opened (a FIFO would hold the
  // sign-in for ever), set aside like any damaged file.
  enum Odd { NoOdd, Fifo, LinkToNowhere };
  const struct {
    const char* what;
    Where where;
    QByteArray bytes;  // the damaged file's bytes; empty: a folder in the file's place (or, for
                       // a folder, a file in its place holding "x")
    Odd odd = NoOdd;
  } cases[] = {
      {"a NUL in the options file", Options, QByteArray("[Options]\nDecimalDigits=3\0\n", 27)},
      {"invalid UTF-8 in the options file", Options, "[Options]\nPressureMainUnit=\xff\xfeKPa\n"},
      {"garbage for the options file", Options, QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x80\xc3\x28\xa0\xa1", 15)},
      {"a folder in place of the options file", Options, {}},
      {"a NUL in user.ini", User, QByteArray("[user]\nlic=\0\n", 13)},
      {"invalid UTF-8 in user.ini", User, "[user]\nphone=\xc0\xaf\n"},
      {"a folder in place of user.ini", User, {}},
      {"a file in place of the avatar folder", Avatar, {}},
      {"a file in place of the data folder", DataFolder, {}},
      {"a FIFO in place of the options file", Options, {}, Fifo},
      {"a link to nowhere in place of the options file", Options, {}, LinkToNowhere},
      {"a FIFO in place of user.ini", User, {}, Fifo},
      {"a link to nowhere in place of user.ini", User, {}, LinkToNowhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
    QFile::remove(DataDir());
    QString damaged;
    if (c.where == Options || c.where == Avatar) {
      SignIn(1234);
      ASSERT_EQ(GetOptionFunc()->ReadOptions(), QString());
      FreeOptionFunc();
      damaged = c.where == Options ? DataFile(QStringLiteral("1234_options.ini")) : DataFile(QStringLiteral("avatar"));
      if (c.where == Avatar) QDir(damaged).removeRecursively();
      else QFile::remove(damaged);
    } else {
      damaged = c.where == User ? DataFile(QStringLiteral("user.ini")) : DataDir();
      ASSERT_TRUE(QDir().mkpath(QFileInfo(damaged).absolutePath()));
    }
    const bool folder = c.odd == NoOdd && c.bytes.isEmpty() && c.where != Avatar && c.where != DataFolder;
    if (c.odd == Fifo) ASSERT_EQ(mkfifo(QFile::encodeName(damaged).constData(), 0600), 0);
    else if (c.odd == LinkToNowhere) ASSERT_TRUE(QFile::link(DataFile(QStringLiteral("gone/x.ini")), damaged));
    else if (folder) ASSERT_TRUE(QDir().mkpath(damaged));
    else WriteBytes(damaged, c.bytes.isEmpty() ? QByteArray("x") : c.bytes);

    TOptionFunc* o = GetOptionFunc();
    EXPECT_EQ(o->CreateError, QString());
    const QString read = o->ReadUser();
    if (c.where == User || c.where == DataFolder) {
      EXPECT_EQ(read, kNotSignedIn);  // the stored sign-in went with the file: sign in again
      EXPECT_EQ(o->WriteUserLic(MakeLic(1234)), QString());
    } else {
      EXPECT_EQ(read, QString());
    }
    EXPECT_EQ(o->UserID, 1234);
    ASSERT_EQ(o->ReadOptions(), QString());
    ExpectDefaults(o);
    EXPECT_TRUE(QFileInfo(o->Path_Options_ini).isFile());
    EXPECT_TRUE(QFileInfo(o->Path_AvatarDir).isDir());
    EXPECT_EQ(o->WriteCustomStorm({QStringLiteral("公式1")}), QString());

    const QStringList notices = o->TakeSetAsideNotices();
    ASSERT_EQ(notices.size(), 1) << notices.join('|').toStdString();
    static const QRegularExpression re(QStringLiteral("^配置文件已损坏，已改名保存为(.+)，现使用默认设置$"));
    const QRegularExpressionMatch m = re.match(notices.first());
    ASSERT_TRUE(m.hasMatch()) << notices.first().toStdString();
    const QString aside = m.captured(1);
    EXPECT_TRUE(aside.startsWith(damaged + QLatin1Char('.'))) << aside.toStdString();
    struct stat st {};
    if (c.odd == Fifo) EXPECT_TRUE(lstat(QFile::encodeName(aside).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    else if (c.odd == LinkToNowhere) EXPECT_TRUE(QFileInfo(aside).isSymLink());
    else if (folder) EXPECT_TRUE(QFileInfo(aside).isDir());
    else EXPECT_EQ(ReadBytes(aside), c.bytes.isEmpty() ? QByteArray("x") : c.bytes);  // kept as it was
    EXPECT_TRUE(o->TakeSetAsideNotices().isEmpty());                                  // said once
    if (c.where == DataFolder) QFile::remove(aside);

    // The next start reads what this one wrote, without a word.
    FreeOptionFunc();
    o = Reopen();
    EXPECT_TRUE(o->TakeSetAsideNotices().isEmpty());
    QStringList storms;
    ASSERT_EQ(o->ReadCustomStorm(storms), QString());
    EXPECT_EQ(storms, QStringList{QStringLiteral("公式1")});
  }
  FreeOptionFunc();
  QFile::remove(DataDir());
}

// The program never writes what it could not read back: no control character reaches a settings
// file, whatever the text came from.
TEST_F(OptionStore, NoControlCharacterIsEverWrittenIntoASettingsFile) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  ASSERT_EQ(o->WriteCustomStorm({QStringLiteral("公式1|17|1|2||3|4|q")}), QString());
  const QByteArray before = ReadBytes(o->Path_Options_ini);
  for (const QString& label :
       {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a\tb"), QStringLiteral("\x1b[31m")}) {
    EXPECT_NE(o->WriteCustomStorm({label + QStringLiteral("|17|1|2||3|4|q")}), QString());
    EXPECT_NE(o->WriteOptionsFile(QStringLiteral("[Options]\nCustomStorm=") + label + QStringLiteral("\n")), QString());
    EXPECT_FALSE(TOptionFunc::IsOptionsFileText(QStringLiteral("[Options]\nCustomStorm=") + label));
    EXPECT_NE(o->WriteUserLic(MakeLic(7) + label), QString());
  }
  EXPECT_EQ(ReadBytes(o->Path_Options_ini), before);
  EXPECT_EQ(o->Fini_User->ReadString(QStringLiteral("user"), QStringLiteral("lic"), QString()), MakeLic(1234));
}

TEST_F(OptionStore, SignOutKeepsTheOpenOptionsFile) {
  TOptionFunc* o = SignIn(5);
  ASSERT_EQ(o->ReadOptions(), QString());
  EXPECT_EQ(o->WriteUserLic(QString()), kNotSignedIn);
  EXPECT_EQ(o->UserID, -1);
  EXPECT_EQ(o->token, QString());
  EXPECT_NE(o->Fini_Options, nullptr);
  FreeOptionFunc();
  EXPECT_EQ(GetOptionFunc()->ReadUser(), kNotSignedIn);
}

TEST_F(OptionStore, StoredValuesThatMakeNoSenseReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* text;
    double expected;
  };
  const Case numbers[] = {
      {"DecimalDigits", "16", 2},      {"DecimalDigits", "-1", 2},      {"DecimalDigits", "2.5", 2},
      {"DecimalDigits", "15", 15},     {"DecimalDigits", "0", 0},       {"DecimalDigits", " 4 ", 4},
      {"Mpa2Shuizhu", "0", 101.972},   {"Mpa2Shuizhu", "-1", 101.972},  {"Mpa2Shuizhu", "1e999", 101.972},
      {"Mpa2Shuizhu", "inf", 101.972}, {"Mpa2Shuizhu", "nan", 101.972}, {"Mpa2Shuizhu", "1,5", 101.972},
      {"Mpa2Shuizhu", "102", 102},     {"Mpa2PSI", "0", 145.0377439},   {"Mpa2Kgfcm2", "-10", 10.1971621},
      {"Const_g", "0", 9.80665},       {"Const_g", "9.8", 9.8},         {"Const_P0", "-101.325", 101.325},
      {"Form_Height", "abc", 650},     {"Form_Width", "700", 700},
  };
  auto field = [](const TOptionFunc* o, const QString& key) -> double {
    if (key == "DecimalDigits") return o->DecimalDigits;
    if (key == "Mpa2Shuizhu") return o->Mpa2Shuizhu;
    if (key == "Mpa2PSI") return o->Mpa2PSI;
    if (key == "Mpa2Kgfcm2") return o->Mpa2Kgfcm2;
    if (key == "Const_g") return o->Const_g_ms2;
    if (key == "Const_P0") return o->Const_P0_KPa;
    if (key == "Form_Height") return o->Form_Height;
    return o->Form_Width;
  };
  TOptionFunc* o = SignIn();
  for (const auto& c : numbers) {
    MERVOX_TRACE_ROW(numbers, c);
    o->DecimalDigits = 99;
    o->Mpa2Shuizhu = o->Mpa2PSI = o->Mpa2Kgfcm2 = o->Const_g_ms2 = o->Const_P0_KPa = -99;
    o->Form_Height = o->Form_Width = -99;
    const QString key = QString::fromLatin1(c.key);
    ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\n%1=%2\n").arg(key, QString::fromLatin1(c.text))),
              QString());
    EXPECT_EQ(field(o, key), c.expected) << c.key << "=" << c.text;
  }
  struct Unit {
    const char* text;
    const char* expected;
  };
  const Unit units[] = {{"MPa", "MPa"},   {"kpa", "KPa"}, {"KPA", "KPa"}, {"MH2O", "mH2O"},
                        {"mh2o", "mH2O"}, {"psi", "MPa"}, {"", "MPa"},    {"M Pa", "MPa"}};
  for (const auto& u : units) {
    MERVOX_TRACE_ROW(units, u);
    o->PressureMainUnit = QStringLiteral("x");
    ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\nPressureMainUnit=%1\n").arg(QString::fromLatin1(u.text))),
              QString());
    EXPECT_EQ(o->PressureMainUnit, QString::fromLatin1(u.expected)) << u.text;
  }
  ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\nModifyTime=yesterday\nShowAllVariant=maybe\n")), QString());
  EXPECT_FALSE(o->ModifyTime.isValid());
  EXPECT_FALSE(o->ShowAllVariant);
}

// A value outside what the option can physically have (as an earlier version saved it, or a
// hand edit left it) reads as the default with the notice of a damaged file; the file as it was
// is kept aside and the one in its place keeps everything else. A value at the edge of its range
// is read without a word.
TEST_F(OptionStore, AValueOutOfItsRangeIsSetAsideWithTheDamagedFileNotice) {
  const struct {
    const char* key;
    const char* text;
    double read;  // the value the option then holds
    bool refused;
  } cases[] = {
      {"Const_P0", "99999999", 101.325, true}, {"Const_P0", "49.9", 101.325, true},
      {"Const_P0", "50", 50, false},           {"Const_P0", "110.5", 101.325, true},
      {"Const_P0", "110", 110, false},         {"Const_g", "9.85", 9.80665, true},
      {"Const_g", "9.84", 9.84, false},        {"Const_g", "9.7", 9.80665, true},
      {"Const_g", "9.76", 9.76, false},        {"Mpa2Shuizhu", "1000", 101.972, true},
      {"Mpa2Shuizhu", "97", 97, false},        {"Mpa2Shuizhu", "107.5", 101.972, true},
      {"Mpa2PSI", "152.1", 145.0377439, true}, {"Mpa2PSI", "150", 150, false},
      {"Mpa2PSI", "137.9", 145.0377439, true}, {"Mpa2Kgfcm2", "9.69", 10.1971621, true},
      {"Mpa2Kgfcm2", "10", 10, false},         {"Mpa2Kgfcm2", "10.71", 10.1971621, true},
  };
  static const QRegularExpression notice(QStringLiteral("^配置文件已损坏，已改名保存为(.+)，现使用默认设置$"));
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
    TOptionFunc* o = SignIn();
    const QByteArray file = QByteArray("[Options]\nDecimalDigits=4\n") + c.key + "=" + c.text +
                            "\nModifyTime=2026-01-02 03:04:05\nCustomStorm=公式1\n";
    WriteBytes(o->Path_Options_ini, file);
    o = Reopen();
    const TOptionDescriptor* d = FindOptionDescriptor(QString::fromLatin1(c.key));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::get<double>(OptionValue(*o, *d)), c.read);
    EXPECT_EQ(o->DecimalDigits, 4);  // the rest of the file is the user's still
    EXPECT_EQ(o->ModifyTime, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QStringList notices = o->TakeSetAsideNotices();
    if (!c.refused) {
      EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
      EXPECT_EQ(ReadBytes(o->Path_Options_ini), file);
      continue;
    }
    ASSERT_EQ(notices.size(), 1) << notices.join('|').toStdString();
    const QRegularExpressionMatch m = notice.match(notices.first());
    ASSERT_TRUE(m.hasMatch()) << notices.first().toStdString();
    EXPECT_EQ(ReadBytes(m.captured(1)), file);  // kept as it was
    // The file in its place holds the default: the next start reads it without a word.
    o = Reopen();
    EXPECT_TRUE(o->TakeSetAsideNotices().isEmpty());
    EXPECT_EQ(std::get<double>(OptionValue(*o, *d)), c.read);
    EXPECT_EQ(o->DecimalDigits, 4);
    EXPECT_EQ(o->ModifyTime, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    QStringList storms;
    ASSERT_EQ(o->ReadCustomStorm(storms), QString());
    EXPECT_EQ(storms, QStringList{QStringLiteral("公式1")});
  }
}

TEST_F(OptionStore, OptionsWrittenAndReadBack) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  o->DecimalDigits = 3;
  o->Mpa2Shuizhu = 101.1 + 0.1;  // 101.19999999999999: read back to the same double
  o->Const_g_ms2 = 9.81;
  o->PressureMainUnit = QStringLiteral("kPa");  // stored in its canonical spelling
  o->ShowAllVariant = true;
  o->AutoSyncOptions = true;
  ASSERT_EQ(o->WriteOptions(), QString());
  o = Reopen();
  EXPECT_EQ(o->DecimalDigits, 3);
  EXPECT_EQ(o->Mpa2Shuizhu, 101.1 + 0.1);
  EXPECT_EQ(o->Const_g_ms2, 9.81);
  EXPECT_EQ(o->PressureMainUnit, QStringLiteral("KPa"));
  EXPECT_TRUE(o->ShowAllVariant);
  EXPECT_TRUE(o->AutoSyncOptions);
}

// The engine works with the store's options while a store lives, and with the defaults otherwise.
TEST_F(OptionStore, TheEngineSeesEveryChangeOfTheStore) {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/data.dll");
  EXPECT_EQ(EngineOptions().DecimalDigits, 2);
  EXPECT_EQ(EngineOptions().Path_DB, beside);
  TOptionFunc* o = GetOptionFunc();
  o->DecimalDigits = 6;
  o->PressureMainUnit = QStringLiteral("KPa");
  o->Mpa2Kgfcm2 = 10;
  o->Path_DB = QStringLiteral("elsewhere.db");
  EXPECT_EQ(EngineOptions().DecimalDigits, 6);
  EXPECT_EQ(EngineOptions().PressureMainUnit, QStringLiteral("KPa"));
  EXPECT_EQ(EngineOptions().Mpa2Kgfcm2, 10);
  EXPECT_EQ(EngineOptions().Path_DB, QStringLiteral("elsewhere.db"));
  o->ResetOptionDefaults();
  EXPECT_EQ(EngineOptions().DecimalDigits, 2);
  EXPECT_EQ(EngineOptions().Mpa2Kgfcm2, 10.1971621);
  o->DecimalDigits = 7;
  FreeOptionFunc();
  EXPECT_EQ(EngineOptions().DecimalDigits, 2);
  EXPECT_EQ(EngineOptions().PressureMainUnit, QStringLiteral("MPa"));
  EXPECT_EQ(EngineOptions().Path_DB, beside);
}

// The options file as the program writes it, key for key and digit for digit: files already on
// users' disks and on the server are read by this same layout.
TEST_F(OptionStore, TheOptionsFileIsWrittenInItsFixedLayout) {
  const struct {
    const char* what;
    int uid;
    void (*set)(TOptionFunc*);
    const char* text;  // "<time>" stands for the moment of writing
  } cases[] = {
      {"defaults", 11, [](TOptionFunc*) {},
       "[Options]\n"
       "DecimalDigits=2\n"
       "Mpa2Shuizhu=101.972\n"
       "Mpa2PSI=145.0377439\n"
       "Mpa2Kgfcm2=10.1971621\n"
       "Const_g=9.80665\n"
       "Const_P0=101.325\n"
       "PressureMainUnit=MPa\n"
       "ShowAllVariant=0\n"
       "AutoRestoreFormSize=1\n"
       "Form_Height=650\n"
       "Form_Width=618\n"
       "AutoSyncOptions=0\n"
       "ModifyTime=<time>\n"
       "\n"},
      {"every option changed", 12,
       [](TOptionFunc* o) {
         o->DecimalDigits = 4;
         o->Mpa2Shuizhu = 0.1 + 0.2;  // the shortest text that reads back to the same double
         o->Mpa2PSI = 145;
         o->Mpa2Kgfcm2 = 1e-7;
         o->Const_g_ms2 = 9.81;
         o->Const_P0_KPa = 1e21;
         o->PressureMainUnit = QStringLiteral("mh2o");  // written in its canonical spelling
         o->ShowAllVariant = true;
         o->Form_Height = 700;
         o->Form_Width = 1024;
         o->AutoSyncOptions = true;
       },
       "[Options]\n"
       "DecimalDigits=4\n"
       "Mpa2Shuizhu=0.30000000000000004\n"
       "Mpa2PSI=145\n"
       "Mpa2Kgfcm2=1e-07\n"
       "Const_g=9.81\n"
       "Const_P0=1e+21\n"
       "PressureMainUnit=mH2O\n"
       "ShowAllVariant=1\n"
       "AutoRestoreFormSize=1\n"
       "Form_Height=700\n"
       "Form_Width=1024\n"
       "AutoSyncOptions=1\n"
       "ModifyTime=<time>\n"
       "\n"
       // With sync on, each change is dated, to the millisecond, for the account (a store that never
       // read its file counts every value as its own change).
       "[SyncChanges]\n"
       "DecimalDigits=<ms>\n"
       "Mpa2Shuizhu=<ms>\n"
       "Mpa2PSI=<ms>\n"
       "Mpa2Kgfcm2=<ms>\n"
       "Const_g=<ms>\n"
       "Const_P0=<ms>\n"
       "PressureMainUnit=<ms>\n"
       "ShowAllVariant=<ms>\n"
       "AutoRestoreFormSize=<ms>\n"
       "Form_Height=<ms>\n"
       "Form_Width=<ms>\n"
       "\n"},
      // A new file of a user who does not restore the window size holds no size at all.
      {"no window size", 13,
       [](TOptionFunc* o) {
         o->AutoRestoreFormSize = false;
         o->Form_Height = 1;
         o->PressureMainUnit = QStringLiteral("KPa");
       },
       "[Options]\n"
       "DecimalDigits=2\n"
       "Mpa2Shuizhu=101.972\n"
       "Mpa2PSI=145.0377439\n"
       "Mpa2Kgfcm2=10.1971621\n"
       "Const_g=9.80665\n"
       "Const_P0=101.325\n"
       "PressureMainUnit=KPa\n"
       "ShowAllVariant=0\n"
       "AutoRestoreFormSize=0\n"
       "AutoSyncOptions=0\n"
       "ModifyTime=<time>\n"
       "\n"},
  };
  static const QRegularExpression stamp(QStringLiteral("^ModifyTime=(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)$"),
                                        QRegularExpression::MultilineOption);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeOptionFunc();
    TOptionFunc* o = SignIn(c.uid);
    c.set(o);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(o->WriteOptions(), QString());
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QString text = QString::fromUtf8(ReadBytes(o->Path_Options_ini));
    const QRegularExpressionMatch m = stamp.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    const QDateTime written = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    EXPECT_TRUE(written >= before && written <= after) << m.captured(1).toStdString();
    text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("<time>"));
    // Milliseconds since 1970 have 13 digits (until 2286); no option here is written so long.
    text.replace(QRegularExpression(QStringLiteral("=\\d{13}$"), QRegularExpression::MultilineOption),
                 QStringLiteral("=<ms>"));
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << text.toStdString();
  }
}

// A file in that layout, as earlier versions wrote it, reads into every option.
TEST_F(OptionStore, AFileInTheFixedLayoutReadsIntoEveryOption) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\n"
                                               "DecimalDigits=5\n"
                                               "Mpa2Shuizhu=102\n"
                                               "Mpa2PSI=145.04\n"
                                               "Mpa2Kgfcm2=10.2\n"
                                               "Const_g=9.8\n"
                                               "Const_P0=100.5\n"
                                               "PressureMainUnit=KPa\n"
                                               "ShowAllVariant=1\n"
                                               "AutoRestoreFormSize=1\n"
                                               "Form_Height=480\n"
                                               "Form_Width=640\n"
                                               "AutoSyncOptions=1\n"
                                               "ModifyTime=2026-01-02 03:04:05\n"
                                               "CustomStorm=公式1\n"
                                               "\n")),
            QString());
  EXPECT_EQ(o->DecimalDigits, 5);
  EXPECT_EQ(o->Mpa2Shuizhu, 102);
  EXPECT_EQ(o->Mpa2PSI, 145.04);
  EXPECT_EQ(o->Mpa2Kgfcm2, 10.2);
  EXPECT_EQ(o->Const_g_ms2, 9.8);
  EXPECT_EQ(o->Const_P0_KPa, 100.5);
  EXPECT_EQ(o->PressureMainUnit, QStringLiteral("KPa"));
  EXPECT_TRUE(o->ShowAllVariant);
  EXPECT_TRUE(o->AutoRestoreFormSize);
  EXPECT_EQ(o->Form_Height, 480);
  EXPECT_EQ(o->Form_Width, 640);
  EXPECT_TRUE(o->AutoSyncOptions);
  EXPECT_EQ(o->ModifyTime, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
  // The engine works with the options just read.
  EXPECT_EQ(EngineOptions().DecimalDigits, 5);
  EXPECT_EQ(EngineOptions().PressureMainUnit, QStringLiteral("KPa"));
  EXPECT_TRUE(EngineOptions().ShowAllVariant);
  EXPECT_EQ(EngineOptions().Mpa2Shuizhu, 102);
  EXPECT_EQ(EngineOptions().Mpa2PSI, 145.04);
  EXPECT_EQ(EngineOptions().Mpa2Kgfcm2, 10.2);
}

TEST_F(OptionStore, WindowSizeIsNeitherReadNorWrittenWhileRestoreIsOff) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  o->Form_Height = 700;
  o->Form_Width = 800;
  ASSERT_EQ(o->WriteOptions(), QString());
  o->AutoRestoreFormSize = false;
  o->Form_Height = 1;
  o->Form_Width = 2;
  ASSERT_EQ(o->WriteOptions(), QString());
  TIniFile ini(o->Path_Options_ini);
  EXPECT_EQ(ini.ReadInteger("Options", "Form_Height", 0), 700);
  EXPECT_EQ(ini.ReadInteger("Options", "Form_Width", 0), 800);
  o = Reopen();
  EXPECT_FALSE(o->AutoRestoreFormSize);
  EXPECT_EQ(o->Form_Height, 650);  // the fresh store's value: the stored one is not read
  EXPECT_EQ(o->Form_Width, 618);
  o->AutoRestoreFormSize = true;
  ASSERT_EQ(o->WriteOptions(), QString());
  o = Reopen();
  EXPECT_EQ(o->Form_Height, 650);
}

TEST_F(OptionStore, OptionsFileTextUpTo64KiB) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QByteArray head = "[Options]\nDecimalDigits=3\n;";
  for (int size : {65536, 65537}) {
    const QByteArray text = head + QByteArray(size - head.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), size);
    WriteBytes(o->Path_Options_ini, text);
    QString got = QStringLiteral("unchanged");
    const QString err = o->ReadOptionsFile(got);
    if (size == 65536) {
      EXPECT_EQ(err, QString());
      EXPECT_EQ(got, QString::fromUtf8(text));
    } else {
      EXPECT_EQ(err, QStringLiteral("配置文件太大"));
      EXPECT_EQ(got, QStringLiteral("unchanged"));
    }
  }
  // What the server sends becomes the file, byte for byte, and is read at once.
  const QString fromServer = QStringLiteral("[Options]\r\nDecimalDigits=4\r\nPressureMainUnit=mH2O\r\n");
  ASSERT_EQ(o->WriteOptionsFile(fromServer), QString());
  EXPECT_EQ(o->DecimalDigits, 4);
  EXPECT_EQ(o->PressureMainUnit, QStringLiteral("mH2O"));
  QString back;
  ASSERT_EQ(o->ReadOptionsFile(back), QString());
  EXPECT_EQ(back, fromServer);
  EXPECT_EQ(FileMode(o->Path_Options_ini), 0600);
}

TEST_F(OptionStore, AFileErrorIsReturnedAndTheFieldsKeepTheirValues) {
  TOptionFunc* o = SignIn();
  ASSERT_TRUE(QDir().mkpath(o->Path_Options_ini));  // a folder where the file should go
  o->DecimalDigits = 5;
  EXPECT_NE(o->WriteOptions(), QString());
  EXPECT_EQ(o->DecimalDigits, 5);
  EXPECT_FALSE(o->ModifyTime.isValid());
  QString text;
  EXPECT_NE(o->ReadOptionsFile(text), QString());
}

TEST(CustomStormText, RoundTripsKeepEveryList) {
  struct Case {
    QStringList list;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a$b"}, "\"a$b\""},
      {{"x\"y"}, "\"x\"\"y\""},
      {{"a", ""}, "a$"},
      {{"", "a"}, "$a"},
      {{"", ""}, "$"},
      {{"公式1|48|1558|0.955||5.551|0.835|q=…", "b"}, "公式1|48|1558|0.955||5.551|0.835|q=…$b"},
      {{" a ", "\"", "$"}, " a $\"\"\"\"$\"$\""},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(StormListToText(c.list), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(StormTextToList(QString::fromUtf8(c.text)), c.list) << c.text;
  }
}

TEST_F(OptionStore, CustomStormIsStoredInTheOneOptionsSection) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QStringList lists[] = {{}, {""}, {"a$b"}, {"x\"y"}, {"a", ""}, {"", "a"}, {"公式1|48|1558", "公式2|48|1"}};
  for (const QStringList& list : lists) {
    MERVOX_TRACE_ROW(lists, list);
    ASSERT_EQ(o->WriteCustomStorm(list), QString());
    FreeOptionFunc();
    o = GetOptionFunc();
    ASSERT_EQ(o->ReadUser(), QString());
    QStringList got{"stale"};
    ASSERT_EQ(o->ReadCustomStorm(got), QString());
    EXPECT_EQ(got, list) << StormListToText(list).toStdString();
  }
  const QString text = QString::fromUtf8(ReadBytes(o->Path_Options_ini));
  EXPECT_EQ(text.count(QLatin1Char('[')), 1) << text.toStdString();  // "options" is the same section as "Options"
  EXPECT_EQ(KeysInFile(o->Path_Options_ini).last(), QStringLiteral("CustomStorm"));

  // A file whose sections are spelled both ways reads as one section.
  ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[options]\nDecimalDigits=4\n[Options]\nCustomStorm=a$b\n")), QString());
  EXPECT_EQ(o->DecimalDigits, 4);
  QStringList got;
  ASSERT_EQ(o->ReadCustomStorm(got), QString());
  EXPECT_EQ(got, QStringList({"a", "b"}));
  // A line break cannot be stored on one line: refused, nothing lost.
  EXPECT_NE(o->WriteCustomStorm({QStringLiteral("a\nb")}), QString());
  ASSERT_EQ(o->ReadCustomStorm(got), QString());
  EXPECT_EQ(got, QStringList({"a", "b"}));
}

// Custom storm formulas fill the options file; it is sent for synchronisation as long as it is
// written, and a list that would make it too large to read back is not written at all.
TEST_F(OptionStore, TheOptionsFileNeverGrowsPastWhatIsReadBack) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QString record = QStringLiteral("暴雨公式%1|17|2001|0.811||8|0.711|q=2001(1+0.811lgP)/(t+8)^0.711 (L/s·ha)");
  QStringList list;
  for (int i = 0; i < 20; ++i) list << record.arg(i);  // some 2 KB: over the old 1 KB limit
  ASSERT_EQ(o->WriteCustomStorm(list), QString());
  QString sent;
  ASSERT_EQ(o->ReadOptionsFile(sent), QString());
  EXPECT_TRUE(TOptionFunc::IsOptionsFileText(sent));
  EXPECT_EQ(o->WriteOptionsFile(sent), QString());  // what comes back from the server is taken
  QStringList got;
  ASSERT_EQ(o->ReadCustomStorm(got), QString());
  EXPECT_EQ(got, list);

  // Grown close to the limit; a list that would pass it is refused and the file stays.
  while (ReadBytes(o->Path_Options_ini).size() + 4000 < kMaxOptionsFileBytes) {
    for (int i = 0; i < 20; ++i) list << record.arg(list.size());
    ASSERT_EQ(o->WriteCustomStorm(list), QString());
  }
  const QByteArray full = ReadBytes(o->Path_Options_ini);
  ASSERT_EQ(o->ReadOptionsFile(sent), QString());
  QStringList tooMany = list;
  for (int i = 0; i < 60; ++i) tooMany << record.arg(tooMany.size());
  EXPECT_EQ(o->WriteCustomStorm(tooMany), QStringLiteral("配置文件太大"));
  EXPECT_EQ(ReadBytes(o->Path_Options_ini), full);
  ASSERT_EQ(o->ReadCustomStorm(got), QString());
  EXPECT_EQ(got, list);
  EXPECT_EQ(o->WriteOptions(), QString());  // the other options are still saved
  EXPECT_FALSE(TOptionFunc::IsOptionsFileText(QStringLiteral("[Options]\n") + QString(kMaxOptionsFileBytes, u'x')));
}

// A change that waits after a failed save (another program held the lock) is saved by the next
// save even when that save refuses a formula that would make the file too large: only the formula
// is refused, and said; "saved" afterwards means the file holds what the user last set.
TEST_F(OptionStore, AFormulaRefusedAsTooLargeDropsNoWaitingChange) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QString file = o->Path_Options_ini;
  const QString record = QStringLiteral("暴雨公式%1|17|2001|0.811||8|0.711|q=2001(1+0.811lgP)/(t+8)^0.711 (L/s·ha)");
  QStringList list;
  while (StormListToText(list).toUtf8().size() + 1000 < kMaxOptionsFileBytes) list << record.arg(list.size());
  ASSERT_EQ(o->WriteCustomStorm(list), QString());
  // As full as one more formula allows.
  const qint64 oneMore = record.arg(list.size()).toUtf8().size() + 1;
  while (ReadBytes(file).size() + oneMore <= kMaxOptionsFileBytes) {
    list << record.arg(list.size());
    ASSERT_EQ(o->WriteCustomStorm(list), QString());
  }

  const QString lock = file + QStringLiteral(".lock");
  ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
  o->DecimalDigits = 3;
  EXPECT_NE(o->WriteOptions(), QString());
  ASSERT_TRUE(o->OptionsChangeKept());
  ASSERT_TRUE(QFile::remove(lock));
  EXPECT_EQ(o->WriteCustomStorm(QStringList(list) << QStringLiteral("NEW2|17|1|2||3|4|q")),
            QStringLiteral("配置文件太大"));
  EXPECT_FALSE(o->OptionsChangeKept());
  {
    TIniFile disk(file);
    EXPECT_EQ(disk.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), -1), 3);
  }
  o->ShowAllVariant = true;
  EXPECT_EQ(o->WriteOptions(), QString());
  TOptionFunc* fresh = Reopen();
  EXPECT_EQ(fresh->DecimalDigits, 3);
  EXPECT_TRUE(fresh->ShowAllVariant);
  QStringList stored;
  ASSERT_EQ(fresh->ReadCustomStorm(stored), QString());
  EXPECT_EQ(stored, list);
}

// An option whose own save is refused as too large (its file was already full, and the option
// grows it) is not counted as saved: the next save tries it again and says the refusal again,
// until the file has room for it.
TEST_F(OptionStore, AnOptionRefusedAsTooLargeIsTriedAgainByTheNextSave) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QString file = o->Path_Options_ini;
  // Filled by hand (or by another program) to the last byte.
  QByteArray bytes = ReadBytes(file);
  bytes += "; " + QByteArray(kMaxOptionsFileBytes - bytes.size() - 3, 'x') + "\n";
  ASSERT_EQ(bytes.size(), kMaxOptionsFileBytes);
  WriteBytes(file, bytes);
  o = Reopen();
  const auto stored = [&file] {
    TIniFile disk(file);
    return disk.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), -1);
  };
  o->DecimalDigits = 10;  // one byte more than 2
  EXPECT_EQ(o->WriteOptions(), QStringLiteral("配置文件太大"));
  EXPECT_FALSE(o->OptionsChangeKept());
  EXPECT_EQ(o->WriteOptions(), QStringLiteral("配置文件太大"));
  EXPECT_EQ(stored(), 2);
  bytes.chop(200);
  WriteBytes(file, bytes + "\n");
  EXPECT_EQ(o->WriteOptions(), QString());
  EXPECT_EQ(stored(), 10);
}

TEST_F(OptionStore, WriteCustomStormStampsTheChangeTime) {
  TOptionFunc* o = SignIn();
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  ASSERT_EQ(o->WriteCustomStorm({QStringLiteral("a")}), QString());
  EXPECT_TRUE(o->ModifyTime.isValid() && o->ModifyTime >= before);
  TIniFile ini(o->Path_Options_ini);
  EXPECT_EQ(ini.ReadDateTime("Options", "ModifyTime", QDateTime()), o->ModifyTime);
}

// Two programs of one user, each with its own store over the same folder, save different changes
// in turn (a storm formula added or deleted, an option ticked, the window's size, the sign-in):
// what either saved stays, in the options file and in user.ini.
TEST_F(OptionStore, TwoProgramsOfOneUserKeepEachOthersSavedChanges) {
  SignIn();
  ASSERT_EQ(GetOptionFunc()->ReadOptions(), QString());  // the file with the defaults
  FreeOptionFunc();
  TOptionFunc a, b;
  for (TOptionFunc* o : {&a, &b}) {
    ASSERT_EQ(o->ReadUser(), QString());
    ASSERT_EQ(o->ReadOptions(), QString());
  }
  // Each program's storm editor reads its list as it opens: empty.
  QStringList listA, listB;
  ASSERT_EQ(a.ReadCustomStorm(listA), QString());
  ASSERT_EQ(b.ReadCustomStorm(listB), QString());
  const QString formulaA = QStringLiteral("甲|17|1|2||3|4|q"), formulaB = QStringLiteral("乙|17|5|6||7|8|q");

  // A adds a formula, then B ticks an option: the formula stays.
  ASSERT_EQ(a.WriteCustomStorm(listA << formulaA), QString());
  b.ShowAllVariant = true;
  ASSERT_EQ(b.WriteOptions(), QString());
  // B adds one from its own list, which never held A's: both stand.
  ASSERT_EQ(b.WriteCustomStorm(listB << formulaB), QString());
  ASSERT_EQ(b.ReadCustomStorm(listB), QString());
  EXPECT_EQ(listB, QStringList({formulaA, formulaB}));
  // A deletes its formula from its list and sets decimals; B then stores its window's size.
  ASSERT_EQ(a.ReadCustomStorm(listA), QString());
  listA.removeOne(formulaA);
  ASSERT_EQ(a.WriteCustomStorm(listA), QString());
  a.DecimalDigits = 4;
  ASSERT_EQ(a.WriteOptions(), QString());
  b.Form_Width = 900;
  b.Form_Height = 700;
  ASSERT_EQ(b.WriteOptions(), QString());

  TOptionFunc* fresh = Reopen();
  EXPECT_TRUE(fresh->ShowAllVariant);
  EXPECT_EQ(fresh->DecimalDigits, 4);
  EXPECT_EQ(fresh->Form_Width, 900);
  EXPECT_EQ(fresh->Form_Height, 700);
  QStringList stored;
  ASSERT_EQ(fresh->ReadCustomStorm(stored), QString());
  EXPECT_EQ(stored, QStringList{formulaB});

  // user.ini: A keeps the captcha demand of a phone, then B signs in again with a new token.
  ASSERT_EQ(a.WriteShowVfCode(QStringLiteral("13900000000"), QDate::currentDate(), true), QString());
  ASSERT_EQ(b.WriteUserLic(MakeLic(1234, QStringLiteral("tok-b"))), QString());
  TIniFile user(DataFile(QStringLiteral("user.ini")));
  EXPECT_EQ(user.ReadString("user", "phone", ""), QStringLiteral("13900000000"));
  EXPECT_TRUE(user.ReadBool("user", "show_vfcode", false));
  EXPECT_EQ(user.ReadString("user", "lic", ""), MakeLic(1234, QStringLiteral("tok-b")));
}

TEST_F(OptionStore, AvatarPictureComesFromTheUserOrTheDefault) {
  const QString defaultPicture = DataFile(QStringLiteral("default.png"));
  struct Case {
    bool withUrl;
    bool userFile;
    bool defaultFile;
    const char* expected;
  };
  const Case cases[] = {{true, true, true, "user"},
                        {true, false, true, "default"},
                        {false, true, true, "default"},
                        {true, false, false, ""},
                        {false, false, false, ""}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
    TOptionFunc* o = GetOptionFunc();
    o->Path_DefaultAvatar = defaultPicture;
    if (c.defaultFile) WriteBytes(defaultPicture, "default");
    if (c.userFile) WriteBytes(DataFile(QStringLiteral("avatar/9.png")), "user");
    ASSERT_EQ(o->WriteUserLic(MakeLic(9, "t", c.withUrl ? "https://a.example/9.png" : "")), QString());
    EXPECT_EQ(o->UserAvatarBitmap, QByteArray(c.expected)) << c.withUrl << c.userFile << c.defaultFile;
  }
}

TEST_F(OptionStore, RunOnceFlagsAreCreatedAppendedAndReplaced) {
  const QString file = GetOptionFunc()->Path_RunOnceFile;
  EXPECT_FALSE(ReadRunOnce(QStringLiteral("Permission_Agreed")));  // no file yet
  WriteRunOnce(QStringLiteral("Permission_Agreed"), true);
  EXPECT_EQ(ReadBytes(file), QByteArray("Permission_Agreed=-1\n"));
  WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), false);
  EXPECT_EQ(ReadBytes(file), QByteArray("Permission_Agreed=-1\nDontShow_WhatsNew=0\n"));
  WriteRunOnce(QStringLiteral("permission_agreed"), false);
  WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
  EXPECT_EQ(ReadBytes(file), QByteArray("Permission_Agreed=0\nDontShow_WhatsNew=-1\n"));
  EXPECT_FALSE(ReadRunOnce(QStringLiteral("Permission_Agreed")));
  EXPECT_TRUE(ReadRunOnce(QStringLiteral("DontShow_WhatsNew")));
  EXPECT_EQ(FileMode(file), 0600);

  // Reading accepts any Boolean text; anything else, or a missing name, is false.
  WriteBytes(file, "A=True\r\nB=0\r\nC=-1\r\nD=junk\r\nE=1\r\n");
  struct Case {
    const char* name;
    bool value;
  };
  const Case cases[] = {{"A", true}, {"B", false}, {"C", true}, {"D", false}, {"e", true}, {"F", false}};
  for (const auto& c : cases) EXPECT_EQ(ReadRunOnce(QString::fromLatin1(c.name)), c.value) << c.name;

  // An unreadable file, or anything in the file's place that is no regular file (never opened:
  // a FIFO would hold the reader for ever), reads false and is never replaced; the write says
  // nothing was stored.
  const struct {
    const char* what;
    std::function<bool()> make;
    std::function<bool()> stillThere;
  } unreadable[] = {
      {"a folder", [&] { return QDir().mkpath(file); }, [&] { return QFileInfo(file).isDir(); }},
      {"a FIFO", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
       [&] {
         struct stat st {};
         return lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
       }},
      {"a link to nowhere", [&] { return QFile::link(DataFile(QStringLiteral("gone/x.ini")), file); },
       [&] { return QFileInfo(file).isSymLink() && !QFileInfo::exists(file); }},
  };
  for (const auto& c : unreadable) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    QDir(file).removeRecursively();
    ASSERT_TRUE(c.make());
    EXPECT_FALSE(ReadRunOnce(QStringLiteral("A")));
    EXPECT_TRUE(WriteRunOnce(QStringLiteral("A"), true).endsWith(QStringLiteral("设置未保存。")));
    EXPECT_TRUE(c.stillThere());
  }
  QFile::remove(file);
}

TEST_F(OptionStore, ARunOnceFileThatIsNotCleanUtf8TextStaysByteForByte) {
  const QString file = GetOptionFunc()->Path_RunOnceFile;
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"invalid bytes after a flag", QByteArray("DontShow_WhatsNew=0\n\xFF\xFE\x80"
                                                "junk\n")},
      {"a flag set in a damaged line", QByteArray("DontShow_WhatsNew=-1\xC3\n")},
      {"a NUL", QByteArray("A=-1\n\0\0\0\n", 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    EXPECT_FALSE(ReadRunOnce(QStringLiteral("DontShow_WhatsNew")));  // the default
    const QString err = WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
    EXPECT_TRUE(err.contains(QStringLiteral("不是有效的UTF-8文本"))) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QStringLiteral("设置未保存。"))) << err.toStdString();
    EXPECT_EQ(ReadBytes(file), c.bytes);
  }
  // A clean file is written as before, and says nothing.
  WriteBytes(file, "A=0\n");
  EXPECT_EQ(WriteRunOnce(QStringLiteral("A"), true), QString());
  EXPECT_EQ(ReadBytes(file), QByteArray("A=-1\n"));
}

// A change whose save failed (a lock that cannot be taken, a full disk) is kept for the next
// save; a later change of the same option or formula list is made after it, so a change undone
// leaves the file as the user last set it, for whatever stopped the first save.
TEST_F(OptionStore, AFailedChangeThenUndoneLeavesTheFileAsTheUserLastSetIt) {
  const QString formulaA = QStringLiteral("甲|17|1|2||3|4|q"), formulaX = QStringLiteral("乙|17|5|6||7|8|q");
  struct Failure {
    const char* what;
    std::function<std::function<void()>(const QString& file)> hold;  // gives what lets go again
  };
  const Failure failures[] = {
      {"a FIFO at the lock path",
       [](const QString& file) -> std::function<void()> {
         const QString lock = file + QStringLiteral(".lock");
         EXPECT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
         return [lock] { QFile::remove(lock); };
       }},
      {"a full disk",
       [](const QString&) -> std::function<void()> {
         auto full = std::make_shared<mervoxtest::FileSizeLimit>(16);
         return [full]() mutable { full.reset(); };
       }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    FreeOptionFunc();
    QDir(DataDir()).removeRecursively();
    TOptionFunc* o = SignIn();
    ASSERT_EQ(o->ReadOptions(), QString());
    const QString file = o->Path_Options_ini;
    QStringList list;
    ASSERT_EQ(o->ReadCustomStorm(list), QString());
    ASSERT_EQ(o->WriteCustomStorm(list << formulaA), QString());

    // An option: 2 to 3 fails, then back to 2.
    std::function<void()> letGo = f.hold(file);
    o->DecimalDigits = 3;
    EXPECT_NE(o->WriteOptions(), QString());
    EXPECT_TRUE(o->OptionsChangeKept());
    // A formula added meanwhile fails too; the editor's list keeps it.
    EXPECT_NE(o->WriteCustomStorm(list << formulaX), QString());
    letGo();
    o->DecimalDigits = 2;
    ASSERT_EQ(o->WriteOptions(), QString());
    EXPECT_FALSE(o->OptionsChangeKept());
    // The added formula deleted again.
    list.removeOne(formulaX);
    ASSERT_EQ(o->WriteCustomStorm(list), QString());

    TIniFile disk(file);
    EXPECT_EQ(disk.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), -1), 2);
    EXPECT_EQ(disk.ReadString(QStringLiteral("Options"), QStringLiteral("CustomStorm"), QString()), formulaA);
    TOptionFunc* fresh = Reopen();
    EXPECT_EQ(fresh->DecimalDigits, 2);
    QStringList stored;
    ASSERT_EQ(fresh->ReadCustomStorm(stored), QString());
    EXPECT_EQ(stored, QStringList{formulaA});
  }
}

// A kept change left alone is written by the next save of the options file, whichever it is.
TEST_F(OptionStore, AKeptChangeIsWrittenByTheNextSave) {
  TOptionFunc* o = SignIn();
  ASSERT_EQ(o->ReadOptions(), QString());
  const QString lock = o->Path_Options_ini + QStringLiteral(".lock");
  ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
  o->DecimalDigits = 3;
  EXPECT_EQ(o->WriteOptions(), QStringLiteral("无法使用锁文件“%1”：不是普通文件").arg(lock));
  ASSERT_TRUE(QFile::remove(lock));
  ASSERT_EQ(o->WriteCustomStorm({QStringLiteral("甲|17|1|2||3|4|q")}), QString());
  EXPECT_EQ(Reopen()->DecimalDigits, 3);
}

// A data folder that cannot be made (its place names a file, or the folder above may not be
// written) is said from the start, with the folder and the system's reason, in the messages the
// first window shows. An all-powerful user writes any folder, so the second case takes the
// file-access rights of an ordinary user (nobody) when it runs as one.
TEST_F(OptionStore, ADataFolderThatCannotBeMadeIsSaidAtStartWithTheFolderAndTheReason) {
  QTemporaryDir tmp(QDir::temp().filePath(QStringLiteral("mervox-data-XXXXXX")));
  ASSERT_TRUE(tmp.isValid());
  ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777)));
  const QString aFile = QDir(tmp.path()).filePath(QStringLiteral("a-file"));
  WriteBytes(aFile, "x");
  const QString closed = QDir(tmp.path()).filePath(QStringLiteral("closed"));
  ASSERT_TRUE(QDir().mkdir(closed));
  ASSERT_TRUE(QFile::setPermissions(
      closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
  const struct {
    QString home;
    int reason;
    bool asNobody;
  } cases[] = {{aFile, ENOTDIR, false}, {closed, EACCES, true}};
  const QByteArray wasHome = qgetenv("XDG_DATA_HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home.toStdString());
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.home));
    const bool root = geteuid() == 0;
    if (c.asNobody && root) setfsuid(65534);
    auto o = std::make_unique<TOptionFunc>();
    if (c.asNobody && root) setfsuid(0);
    const QString expected =
        QStringLiteral("无法创建文件夹“%1/mervox”：%2").arg(c.home, QString::fromLocal8Bit(strerror(c.reason)));
    EXPECT_EQ(o->CreateError, expected);
    EXPECT_EQ(o->TakeSetAsideNotices(), QStringList{expected});
    EXPECT_FALSE(QFileInfo::exists(c.home + QStringLiteral("/mervox")));
  }
  qputenv("XDG_DATA_HOME", wasHome);
}

}  // namespace
