// The main window's account side against the local peer: sign-out and back to the login form,
// the avatar download, the pop-up, the links, the options synchronisation and the invitations.

#include "SignedInFixture.h"

#include "FakeCalculator.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitQKButtons.h"
#include "app/OptionsPage.h"
#include "app/UnitMain.h"
#include "WidgetByName.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

using namespace onlinetest;

namespace {

// Receives the addresses the program asks the desktop to open.
class UrlSink : public QObject {
  Q_OBJECT
 public:
  QStringList urls;
 public slots:
  void open(const QUrl& u) { urls << u.toString(); }
};

using MainOnline = SignedInWindow;

// ---------------------------------------------------------------- sign-out

TEST_F(MainOnline, SignOutClearsTheCredentialBeforeTheToastAndReturnsToTheLoginForm) {
  Make();
  const QString token = GetOptionFunc()->token;
  QString licAtToast = QStringLiteral("not shown");
  onToast = [&](const QString& t) {
    if (t == QStringLiteral("退出登录成功")) licAtToast = StoredLic();
  };
  main->Popup1->btn_LogoutMouseUp();
  Answer(1);
  EXPECT_EQ(licAtToast, QString());
  EXPECT_TRUE(GetOptionFunc()->token.isEmpty());
  // The server no longer knows the token.
  DirectClient c{live.core, {}};
  EXPECT_NE(c.Post(Form({{"act", "GetYaoQingInfo"}, {"token", token}, {"ver", "15"}})).value("code").toInt(), 0);
  ASSERT_TRUE(WaitFor([&] { return LoginForm() && LoginForm()->isVisible(); }, 3000));
  EXPECT_FALSE(main.isNull());
  // In the middle of the screen the window was on, as at the start.
  const QRect room = main->screen()->availableGeometry();
  const QRect login = LoginForm()->geometry();
  EXPECT_LE(std::abs(login.center().x() - room.center().x()), 1);
  EXPECT_LE(std::abs(login.top() - (room.center().y() - login.height() / 2)), login.height() / 2);
  EXPECT_TRUE(WaitFor([&] { return main.isNull(); }, 3000));
}

// With no mouse: Tab reaches the avatar, Enter opens the pop-up with the focus on 退出登录, Enter
// there asks the question, whose 确 定 has the focus, and Enter signs out.
TEST_F(MainOnline, SignOutByKeyboardAlone) {
  Make();
  QApplication::setActiveWindow(main);
  const auto key = [](int k) {
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    QWidget* now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(now ? now : at, &release);
    QCoreApplication::processEvents();
  };
  main->Edit_search->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 4 && QApplication::focusWidget() != main->Img_UserFace; ++i) {
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &back);
  }
  ASSERT_EQ(QApplication::focusWidget(), main->Img_UserFace);
  key(Qt::Key_Return);
  ASSERT_TRUE(main->Popup1->isVisible());
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btn_Logout"));
  key(Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btn_OK"));
  key(Qt::Key_Return);
  EXPECT_TRUE(GetOptionFunc()->token.isEmpty());
  ASSERT_TRUE(WaitFor([&] { return LoginForm() && LoginForm()->isVisible(); }, 3000));
}

// A change of the options that waits after a failed save (another program held the options
// file's lock, or the disk was full) is not dropped by signing out. Signing out saves it; while it
// still cannot be saved, the user is asked first: 返 回 stays signed in with the change still
// waiting (saved by the next sign-out once the file takes it), 退出登录 signs out without it and
// the window then closes without asking again.
TEST_F(MainOnline, SigningOutWithAWaitingChangeSavesItOrAsks) {
  enum class Then { RoomAgain, StayThenRoom, SignOutWithout };
  const struct {
    const char* what;
    bool fullDisk;
    Then then;
    int stored;  // DecimalDigits in the file once signed out
  } rows[] = {
      {"the lock let go before signing out", false, Then::RoomAgain, 4},
      {"room on the disk again", true, Then::RoomAgain, 4},
      {"the lock still held: 返 回, then let go", false, Then::StayThenRoom, 4},
      {"the lock still held: 退出登录", false, Then::SignOutWithout, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    if (&r != rows) SignInAnew();
    Make();
    TOptionFunc* o = GetOptionFunc();
    const QString file = o->Path_Options_ini;
    const QString lock = file + QStringLiteral(".lock");
    const auto stored = [&file] {
      TIniFile disk(file);
      return disk.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), -1);
    };
    const auto card = [this] {
      QStringList lines;
      if (QWidget* c = main->findChild<QWidget*>(QStringLiteral("Panel_info")); c && c->isVisible())
        for (QLabel* l : c->findChildren<QLabel*>()) lines << l->text();
      return lines.join(QLatin1Char('|'));
    };
    std::unique_ptr<mervoxtest::FileSizeLimit> full;
    if (r.fullDisk) {
      full = std::make_unique<mervoxtest::FileSizeLimit>(16);
    } else {
      ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    }
    o->DecimalDigits = 4;
    const QString failure = o->WriteOptions();
    ASSERT_NE(failure, QString());
    ASSERT_TRUE(o->OptionsChangeKept());
    const auto letGo = [&] {
      full.reset();
      QFile::remove(lock);
    };
    if (r.then == Then::RoomAgain) letGo();
    toasts.clear();
    main->Popup1->btn_LogoutMouseUp();
    Answer(1);
    if (r.then != Then::RoomAgain) {
      // Under the card's caption: why, and the question.
      EXPECT_TRUE(card().endsWith(QLatin1Char('|') + failure + QStringLiteral("|设置未保存，仍要退出登录吗？")))
          << card().toStdString();
      EXPECT_FALSE(o->token.isEmpty());
      EXPECT_FALSE(StoredLic().isEmpty());
      EXPECT_EQ(stored(), 2);
      Answer(r.then == Then::StayThenRoom ? 2 : 1);
    }
    if (r.then == Then::StayThenRoom) {
      EXPECT_FALSE(o->token.isEmpty());
      EXPECT_TRUE(o->OptionsChangeKept());
      letGo();
      main->Popup1->btn_LogoutMouseUp();
      Answer(1);
    }
    EXPECT_TRUE(toasts.contains(QStringLiteral("退出登录成功"))) << toasts.join('|').toStdString();
    EXPECT_TRUE(o->token.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return LoginForm() && LoginForm()->isVisible(); }, 3000));
    EXPECT_TRUE(WaitFor([&] { return main.isNull(); }, 3000));
    letGo();
    EXPECT_EQ(stored(), r.stored);
    delete LoginForm();
  }
}

// An options file damaged since the last start: the main window opens on defaults and says,
// once, where the damaged file went.
TEST_F(MainOnline, ADamagedOptionsFileIsSaidOnceWhenTheMainWindowOpens) {
  TOptionFunc* o = GetOptionFunc();
  const QString path = o->Path_Options_ini;
  mervoxtest::WriteBytes(path, QByteArray("[Options]\nDecimalDigits=5\n\0", 27));
  ASSERT_EQ(o->ReadUser(), QString());
  Make();
  ASSERT_EQ(toasts.size(), 1) << toasts.join('|').toStdString();
  EXPECT_TRUE(
      toasts.first().startsWith(QStringLiteral("配置文件已损坏，已改名保存为") + QDir::toNativeSeparators(path)))
      << toasts.first().toStdString();
  EXPECT_EQ(o->DecimalDigits, 2);
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(MainOnline, SignOutFailuresChangeNothing) {
  const struct {
    const char* name;
    bool stopPeer;
    QString toast;
  } rows[] = {{"refused with code 1", false, QStringLiteral("不能退出")},
              {"peer stopped", true, QStringLiteral("网络错误：无法与服务器建立连接")}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    toasts.clear();
    Make();
    const QString lic = StoredLic();
    if (r.stopPeer) {
      live.thread.Stop();
    } else {
      live.core.SetFixedCode(QStringLiteral("LogOut"), 1, r.toast);
    }
    main->Popup1->btn_LogoutMouseUp();
    Answer(1);
    EXPECT_TRUE(toasts.contains(r.toast)) << toasts.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(StoredLic(), lic);
    EXPECT_FALSE(GetOptionFunc()->token.isEmpty());
    // What must not happen has no event to wait for: a successful sign-out closes the window when
    // its 1.2 s toast ends, so the check is that it is still there after that time.
    Pause(1500);
    EXPECT_FALSE(main.isNull());
    EXPECT_EQ(LoginForm(), nullptr);
    delete main.data();
  }
}

TEST_F(MainOnline, CancelAsksAndDoesNothingWithoutATokenNothingIsAsked) {
  Make();
  main->Popup1->btn_LogoutMouseUp();
  Answer(2);
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("LogOut")), 0);
  EXPECT_FALSE(StoredLic().isEmpty());
  GetOptionFunc()->token.clear();
  main->Popup1->btn_LogoutMouseUp();
  QCoreApplication::processEvents();
  auto* ok = main->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  EXPECT_TRUE(!ok || !ok->isVisible());
}

TEST_F(MainOnline, SignOutThenInAgainGivesFreshCalculatorForms) {
  fakecalc::RegisterFakePlugins();
  Make();
  main->OpenCalculator(fakecalc::kId);
  QPointer<TFormTemplate> first = GetHostFunc()->List_Plugin.value(fakecalc::kId)->FForm;
  ASSERT_FALSE(first.isNull());
  main->Popup1->btn_LogoutMouseUp();
  Answer(1);
  ASSERT_TRUE(WaitFor([&] { return main.isNull(); }, 4000));
  EXPECT_TRUE(first.isNull());
  // Sign in again (a new account: the form's own sign-in is the login form's test) and reopen.
  DirectClient c{live.core, {}};
  const QString lic =
      c.Register(QStringLiteral("13900139000"), QStringLiteral("password2")).value(QStringLiteral("lic")).toString();
  ASSERT_EQ(GetOptionFunc()->WriteUserLic(lic), QString());
  Make();
  main->OpenCalculator(fakecalc::kId);
  QPointer<TFormTemplate> second = GetHostFunc()->List_Plugin.value(fakecalc::kId)->FForm;
  EXPECT_FALSE(second.isNull());
}

TEST_F(MainOnline, ClosingTheWindowDuringTheToastLeavesNoCredential) {
  Make();
  main->Popup1->btn_LogoutMouseUp();
  Answer(1);
  delete main.data();
  // Past the end of the 1.2 s sign-out toast, when a live window would have shown the login
  // form: nothing may appear for a window already closed.
  Pause(1600);
  EXPECT_EQ(LoginForm(), nullptr);
  EXPECT_EQ(StoredLic(), QString());
  EXPECT_FALSE(GetOptionFunc()->ReadUser().isEmpty());  // the next start finds nobody signed in
}

// ---------------------------------------------------------------- avatar

TEST_F(MainOnline, AvatarDownloadsThenRevalidates) {
  Make();
  TOptionFunc* o = GetOptionFunc();
  main->DownLoadAvatar();
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(o->Path_Avatar).isFile() && o->UserAvatarFile == o->Path_Avatar; }, 5000));
  EXPECT_TRUE(QFileInfo::exists(SideCar()));
  EXPECT_FALSE(main->Img_UserFace->pixmap().isNull());
  const QByteArray first = o->UserAvatarBitmap;
  main->DownLoadAvatar();
  const QString path = QStringLiteral("/avatar/%1.png").arg(uid);
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(path) == 2; }, 5000));
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_FALSE(live.core.LastRequest(path)->Header("If-None-Match").isEmpty());
  EXPECT_EQ(o->UserAvatarBitmap, first);
}

TEST_F(MainOnline, AvatarFailuresFallBackOrOnlyToast) {
  TOptionFunc* o = GetOptionFunc();
  const QString path = QStringLiteral("/avatar/%1.png").arg(uid);
  const struct {
    const char* name;
    peer::PeerFault fault;
    bool folderAtFile;
    QString toast;  // empty: none expected
  } rows[] = {{"empty body", {.empty = true}, false, QString()},
              {"save fails", {}, true, QString()},
              {"404", {.status = 404}, false, QStringLiteral("网络错误,所请求的资源不存在(404)")}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    toasts.clear();
    QFile::remove(o->Path_Avatar);
    QDir(o->Path_Avatar).removeRecursively();
    QFile::remove(SideCar());
    if (r.folderAtFile) QDir().mkpath(o->Path_Avatar);
    live.core.SetFault(path, r.fault);
    Make();
    const int before = live.core.RequestCount(path);
    main->DownLoadAvatar();
    ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(path) > before; }, 5000));
    ASSERT_TRUE(WaitNetQuiet());
    EXPECT_FALSE(QFileInfo(SideCar()).exists());
    if (!r.toast.isEmpty()) {
      EXPECT_TRUE(toasts.contains(r.toast)) << toasts.join(QLatin1Char('/')).toStdString();
    } else {
      EXPECT_NE(o->UserAvatarFile, o->Path_Avatar);
    }
    delete main.data();
    live.core.SetFault(path, {});
  }
  QDir(o->Path_Avatar).removeRecursively();
}

// The default picture ships beside the program: a user without a picture of their own, or whose
// picture cannot be fetched, sees it in the avatar circle.
TEST_F(MainOnline, TheShippedDefaultAvatarFillsTheCircle) {
  TOptionFunc* o = GetOptionFunc();
  ASSERT_TRUE(QFileInfo(o->Path_DefaultAvatar).isFile()) << o->Path_DefaultAvatar.toStdString();
  const QString path = QStringLiteral("/avatar/%1.png").arg(uid);
  live.core.SetFault(path, {.status = 404});
  Make();
  const int before = live.core.RequestCount(path);
  main->DownLoadAvatar();
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(path) > before; }, 5000));
  auto* face = main->findChild<QLabel*>(QStringLiteral("Img_UserFace"));
  ASSERT_NE(face, nullptr);
  // The failed answer is handled after the request is counted: wait until the fallback is shown.
  EXPECT_TRUE(WaitFor([&] { return o->UserAvatarFile == o->Path_DefaultAvatar && !face->pixmap().isNull(); }, 5000));
  const QImage shown = face->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  // The middle of the circle is painted, not left transparent.
  EXPECT_GT(qAlpha(shown.pixel(shown.width() / 2, shown.height() / 2)), 200);
  EXPECT_EQ(o->UserAvatarFile, o->Path_DefaultAvatar);
  delete main.data();
  live.core.SetFault(path, {});
}

TEST_F(MainOnline, AvatarAddressOtherThanTheWebIsNeverFetched) {
  TOptionFunc* o = GetOptionFunc();
  const QString secret = mervoxtest::MakeTempDir(QStringLiteral("avatar-file")) + QStringLiteral("/x.png");
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  Make();
  o->UserAvatarURL = QUrl::fromLocalFile(secret).toString();
  main->DownLoadAvatar();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_FALSE(QFileInfo::exists(o->Path_Avatar));
  EXPECT_FALSE(QFileInfo::exists(SideCar()));
}

// ---------------------------------------------------------------- pop-up and links

TEST_F(MainOnline, PopupShowsNamesAsTypedAndLinksOpenByTag) {
  Make();
  TOptionFunc* o = GetOptionFunc();
  o->UserName = QStringLiteral("<b>x</b>");
  o->UserNickName = QStringLiteral("<i>n</i>");
  main->Img_UserFaceClick();
  EXPECT_TRUE(main->Popup1->isVisible());
  EXPECT_EQ(Named<QLabel>(main->Popup1, "txt_Name")->text(), QStringLiteral("<b>x</b>"));
  EXPECT_EQ(Named<QLabel>(main->Popup1, "txt_Name")->textFormat(), Qt::PlainText);
  EXPECT_EQ(Named<QLabel>(main->Popup1, "txt_NickName")->textFormat(), Qt::PlainText);

  main->TabItem_Options->Load();  // the options page is built on first use
  UrlSink sink;
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
  // No login form exists: the window's own links still work.
  ASSERT_EQ(LoginForm(), nullptr);
  TOptionsPage* options = main->TabItem_Options;
  options->btn_CheckUpdateMouseUp(Named(options, "btn_CheckUpdate"));
  options->btn_CheckUpdateMouseUp(Named(options, "btn_VisitWeb"));
  options->Label_XieYiClick(Named(options, "Label_XieYi"));
  options->Label_XieYiClick(Named(options, "Label_YinSi"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  EXPECT_EQ(sink.urls, QStringList({live.Url(QStringLiteral("/download.html")), live.base,
                                    live.Url(QStringLiteral("/user-agreement.html")),
                                    live.Url(QStringLiteral("/privacy-policy.html"))}));
}

// ---------------------------------------------------------------- options synchronisation

TEST_F(MainOnline, SyncOffSendsNothing) {
  Make();
  main->Second_DelaySyncOption = 0;
  main->DelaySyncOptionTick();
  main->Action_SyncWebOptions(true);
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), 0);
}

TEST_F(MainOnline, CountdownStartsOnTheSixteenthTickAfterTheLastChange) {
  TOptionFunc* o = GetOptionFunc();
  o->AutoSyncOptions = true;
  o->WriteOptions();
  Make();
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 1; }, 5000));
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) main->DelaySyncOptionTick();
  };
  main->Second_DelaySyncOption = 15;
  tick(15);
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), 1);
  tick(1);
  EXPECT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 2; }, 5000));
  // A second change after 10 ticks postpones the request to 16 ticks after it.
  main->Second_DelaySyncOption = 15;
  tick(10);
  main->Second_DelaySyncOption = 15;
  tick(15);
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), 2);
  tick(1);
  EXPECT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 3; }, 5000));
}

TEST_F(MainOnline, ServerCopiesReplaceTheFileOnlyWhenUsable) {
  TOptionFunc* o = GetOptionFunc();
  o->AutoSyncOptions = true;
  o->WriteOptions();
  const QString good = QStringLiteral("[Options]\nDecimalDigits=4\nAutoSyncOptions=1\n");
  const QString large =
      QStringLiteral("[Options]\nDecimalDigits=4\n;") + QString(kMaxOptionsFileBytes, QLatin1Char('x'));
  const struct {
    const char* name;
    QString server;
    int digits;
    QString said;
  } rows[] = {{"an options file", good, 4, QStringLiteral("已从服务器同步配置")},
              {"over 64 KB", large, 2, QStringLiteral("同步：服务器上的配置超过64KB，本机未采用，本机的配置未更改")},
              {"not an options file", QStringLiteral("hello"), 2, QStringLiteral("同步：服务器返回不可识别数据")}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    toasts.clear();
    // This machine changed nothing the account has not taken: the account's copy is all there is.
    ASSERT_EQ(o->WriteOptionsFile(QStringLiteral("[Options]\nDecimalDigits=2\nAutoSyncOptions=1\n")), QString());
    QString before;
    o->ReadOptionsFile(before);
    live.core.SetServerOptions(uid, QDateTime::currentSecsSinceEpoch() + 100000, r.server);
    // A sign-in the service has exchanged no copy with is answered with the account's copy.
    DirectClient c{live.core, {}};
    ASSERT_EQ(o->WriteUserLic(c.Login(phone, QStringLiteral("password1")).value(QStringLiteral("lic")).toString()),
              QString());
    Make();  // synchronises at creation, with messages
    ASSERT_TRUE(WaitFor([&] { return !toasts.isEmpty(); }, 5000));
    QString after;
    o->ReadOptionsFile(after);
    EXPECT_EQ(o->DecimalDigits, r.digits);
    if (r.digits == 2) {
      EXPECT_EQ(after, before);
      EXPECT_TRUE(toasts.contains(r.said)) << toasts.join('|').toStdString();
    } else {
      EXPECT_EQ(after, r.server);
      EXPECT_TRUE(toasts.contains(QStringLiteral("已从服务器同步配置")));
    }
    delete main.data();
  }
}

// A server copy holding a value no option may hold is used with the default in its place and
// kept aside, and the user is told as of a damaged file.
TEST_F(MainOnline, AServerCopyWithAValueOutOfRangeIsSetAsideWithANotice) {
  TOptionFunc* o = GetOptionFunc();
  o->AutoSyncOptions = true;
  o->WriteOptions();
  const QString server = QStringLiteral("[Options]\nDecimalDigits=4\nConst_P0=99999999\nAutoSyncOptions=1\n");
  live.core.SetServerOptions(uid, QDateTime::currentSecsSinceEpoch() + 100000, server);
  Make();
  ASSERT_TRUE(WaitFor([&] { return toasts.contains(QStringLiteral("已从服务器同步配置")); }, 5000));
  EXPECT_EQ(o->DecimalDigits, 4);
  EXPECT_EQ(o->Const_P0_KPa, 101.325);
  static const QRegularExpression notice(QStringLiteral("^配置文件已损坏，已改名保存为(.+)，现使用默认设置$"));
  QString aside;
  for (const QString& t : toasts)
    if (const QRegularExpressionMatch m = notice.match(t); m.hasMatch()) aside = m.captured(1);
  ASSERT_FALSE(aside.isEmpty()) << toasts.join('|').toStdString();
  QFile copy(aside);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(copy.readAll()), server);
  TIniFile file(o->Path_Options_ini);
  EXPECT_EQ(file.ReadFloat(QStringLiteral("Options"), QStringLiteral("Const_P0"), 0), 101.325);
  EXPECT_EQ(file.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), 0), 4);
}

TEST_F(MainOnline, LocalFileLimitAndSilentMessages) {
  TOptionFunc* o = GetOptionFunc();
  o->AutoSyncOptions = true;
  o->WriteOptions();
  QString text;
  o->ReadOptionsFile(text);
  Make();
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 1; }, 5000));
  const auto writeSized = [&](int bytes) {
    QByteArray b = text.toUtf8();
    b.append(';');
    b.append(QByteArray(bytes - b.size(), 'x'));
    QFile f(o->Path_Options_ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  };
  writeSized(int(kMaxOptionsFileBytes));
  main->Action_SyncWebOptions(true);
  EXPECT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 2; }, 5000));
  toasts.clear();
  writeSized(int(kMaxOptionsFileBytes) + 1);
  main->Action_SyncWebOptions(true);
  EXPECT_TRUE(toasts.contains(QStringLiteral("配置文件太大")));
  // The file as it was: a save writes only this program's change onto what stands on disk.
  mervoxtest::WriteBytes(o->Path_Options_ini, text.toUtf8());
  // Answer texts show only when not silent; a transport error shows always.
  const struct {
    const char* name;
    peer::PeerFault fault;
    QString text;
  } rows[] = {{"status", {.status = 500}, QStringLiteral("网络错误,服务器内部错误(500)")},
              {"empty", {.empty = true}, QStringLiteral("同步：服务器返回空数据")},
              {"not JSON", {.nonJson = true}, QStringLiteral("同步：服务器返回不可识别数据")}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    live.core.SetFault(QStringLiteral("SyncWebOptions"), r.fault);
    for (bool silent : {true, false}) {
      toasts.clear();
      const int n = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
      main->Action_SyncWebOptions(silent);
      ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) > n; }, 5000));
      ASSERT_TRUE(WaitNetQuiet());
      EXPECT_EQ(toasts.contains(r.text), !silent);
    }
  }
  live.core.SetFault(QStringLiteral("SyncWebOptions"), {});
  live.thread.Stop();
  toasts.clear();
  main->Action_SyncWebOptions(true);
  EXPECT_TRUE(WaitFor([&] { return !toasts.isEmpty(); }, 8000));
}

// The options files these tests change go at the end, so that no later test of the same user
// id (the peer numbers its users afresh) starts on them.
struct OptionFilesGone {
  QStringList files;
  void Add() {
    const QString options = GetOptionFunc()->Path_Options_ini;
    files << options << QFileInfo(options).dir().filePath(QStringLiteral("%1_sync.ini").arg(GetOptionFunc()->UserID));
  }
  // The signed-in user's options: the defaults with sync on, saved.
  TOptionFunc* DefaultsWithSyncOn() {
    Add();
    TOptionFunc* o = GetOptionFunc();
    o->ResetOptionDefaults();
    o->AutoSyncOptions = true;
    o->WriteOptions();
    return o;
  }
  ~OptionFilesGone() {
    for (const QString& f : files) QFile::remove(f);
  }
};

// The "modify" the last synchronisation sent.
qint64 SentModify(LivePeer& live) {
  const std::optional<peer::PeerRequest> r = live.core.LastRequest(QStringLiteral("SyncWebOptions"));
  if (!r) return -1;
  return QUrlQuery(QString::fromLatin1(r->body)).queryItemValue(QStringLiteral("modify")).toLongLong();
}

// Another machine of the account synchronised decimals 4, kPa and one storm formula on
// 2026-01-01 10:00:00; this machine, on its defaults, ticks 自动同步设置 now, which makes its
// own options the newer by their time of change. Its first synchronisation is sent as older
// than any change (modify 0), so the account's copy wins, and the user is told. With no copy on
// the server, this machine's copy goes up with its own time, for the next machine to take.
TEST_F(MainOnline, TheFirstSyncAfterTurningSyncOnTakesTheAccountsCopy) {
  OptionFilesGone gone;
  const QDateTime otherChange(QDate(2026, 1, 1), QTime(10, 0, 0));
  const QString account = QStringLiteral(
      "[Options]\nDecimalDigits=4\nPressureMainUnit=KPa\nAutoSyncOptions=1\nModifyTime=2026-01-01 10:00:00\n"
      "[options]\nCustomStorm=A1\n");
  for (const bool serverHasCopy : {true, false}) {
    SCOPED_TRACE(serverHasCopy ? "the server holds the account's copy" : "the server holds none");
    toasts.clear();
    if (serverHasCopy) live.core.SetServerOptions(uid, otherChange.toSecsSinceEpoch(), account);
    TOptionFunc* o = GetOptionFunc();
    gone.Add();
    // This machine: the defaults, sync off.
    o->ResetOptionDefaults();
    ASSERT_EQ(o->WriteOptions(), QString());
    const int before = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
    Make();
    main->btn_LeftButtonUp(main->Button_Options);
    Named<QCheckBox>(main->TabItem_Options, "chk_AutoSyncOptions")->setChecked(true);
    main->btn_LeftButtonUp(main->Button_invite);
    ASSERT_TRUE(toasts.contains(QStringLiteral("保存成功")));
    ASSERT_TRUE(o->AutoSyncOptions);
    ASSERT_TRUE(main->Timer_DelaySyncOption->isActive());
    const QDateTime ticked = o->ModifyTime;
    ASSERT_GT(ticked, otherChange);
    for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
    ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) > before; }, 5000));
    ASSERT_TRUE(WaitNetQuiet());
    QStringList storms;
    o->ReadCustomStorm(storms);
    if (serverHasCopy) {
      EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), before + 1);
      EXPECT_EQ(SentModify(live), 0);
      EXPECT_EQ(o->DecimalDigits, 4);
      EXPECT_EQ(o->PressureMainUnit, QStringLiteral("KPa"));
      EXPECT_EQ(storms, QStringList{QStringLiteral("A1")});
      EXPECT_EQ(live.core.ServerOptions(uid), account);
      EXPECT_TRUE(toasts.contains(QStringLiteral("已开启自动同步，本机已改用账号在服务器上的配置")))
          << toasts.join('|').toStdString();
      // From now on it synchronises as any machine: its time is the copy's, so nothing moves.
      main->Action_SyncWebOptions(true);
      ASSERT_TRUE(
          WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == before + 2; }, 5000));
      ASSERT_TRUE(WaitNetQuiet());
      EXPECT_EQ(SentModify(live), otherChange.toSecsSinceEpoch());
      EXPECT_EQ(live.core.ServerOptions(uid), account);
      EXPECT_EQ(o->DecimalDigits, 4);
    } else {
      // modify 0 first, then this machine's own time of change.
      EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), before + 2);
      EXPECT_EQ(SentModify(live), ticked.toSecsSinceEpoch());
      QString local;
      ASSERT_EQ(o->ReadOptionsFile(local), QString());
      EXPECT_EQ(live.core.ServerOptions(uid), TrimWs(local));
      EXPECT_EQ(o->DecimalDigits, 2);
      EXPECT_FALSE(toasts.contains(QStringLiteral("已开启自动同步，本机已改用账号在服务器上的配置")));
    }
    delete main.data();
    // The next account: a new user of the peer, on defaults with sync off.
    if (serverHasCopy) {
      DirectClient c{live.core, {}};
      const QString lic = c.Register(QStringLiteral("13700137001"), QStringLiteral("password1"))
                              .value(QStringLiteral("lic"))
                              .toString();
      ASSERT_EQ(o->WriteUserLic(lic), QString());
      uid = live.core.UserIdOf(QStringLiteral("13700137001")).value_or(-1);
    }
  }
}

// Every change saved to the options file starts the countdown, a storm formula added or deleted
// in 4001 as much as a change on the options page, and the formula reaches the server 16 s on.
TEST_F(MainOnline, AStormFormulaSavedWithSyncOnStartsTheCountdown) {
  OptionFilesGone gone;
  TOptionFunc* o = gone.DefaultsWithSyncOn();
  Make();
  ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == 1; }, 5000));
  ASSERT_TRUE(WaitNetQuiet());
  const struct {
    const char* name;
    QStringList formulas;
  } rows[] = {{"added", {QStringLiteral("A1")}}, {"deleted", {}}};
  int sent = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    main->Timer_DelaySyncOption->stop();
    // Changes are timed to the second: the server's copy is made older than this one.
    live.core.SetServerOptions(uid, 1000, QStringLiteral("[Options]\n"));
    ASSERT_EQ(o->WriteCustomStorm(r.formulas), QString());
    EXPECT_TRUE(main->Timer_DelaySyncOption->isActive());
    EXPECT_EQ(main->Second_DelaySyncOption, 15);
    for (int i = 0; i < 16; ++i) main->DelaySyncOptionTick();
    ++sent;
    ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == sent; }, 5000));
    ASSERT_TRUE(WaitNetQuiet());
    TIniFile server{QString()};
    server.SetText(live.core.ServerOptions(uid).value_or(QString()));
    EXPECT_EQ(StormTextToList(server.ReadString(QStringLiteral("options"), QStringLiteral("CustomStorm"), QString())),
              r.formulas);
  }
}

// A change still waiting for its countdown is sent before signing out (while the credential is
// still good) and before the window closes; neither waits for the 16 s.
TEST_F(MainOnline, SigningOutOrClosingWithAChangePendingUploadsItFirst) {
  OptionFilesGone gone;
  TOptionFunc* o = gone.DefaultsWithSyncOn();
  for (const bool signOut : {false, true}) {
    SCOPED_TRACE(signOut ? "signing out" : "closing");
    Make();
    const int before = live.core.RequestCount(QStringLiteral("SyncWebOptions"));
    ASSERT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("SyncWebOptions")) == before + 1; }, 5000));
    ASSERT_TRUE(WaitNetQuiet());
    // Changes are timed to the second: the server's copy is made older than this one.
    live.core.SetServerOptions(uid, 1000, QStringLiteral("[Options]\n"));
    o->DecimalDigits = signOut ? 5 : 6;
    ASSERT_EQ(o->WriteOptions(), QString());
    ASSERT_TRUE(main->Timer_DelaySyncOption->isActive());
    const QString expected = QStringLiteral("DecimalDigits=%1").arg(o->DecimalDigits);
    if (signOut) {
      main->Popup1->btn_LogoutMouseUp();
      Answer(1);
      // Sent before LogOut answered: the server took it with the token still good.
      EXPECT_EQ(live.core.RequestCount(QStringLiteral("LogOut")), 1);
    } else {
      main->close();
    }
    EXPECT_EQ(live.core.RequestCount(QStringLiteral("SyncWebOptions")), before + 2);
    EXPECT_TRUE(live.core.ServerOptions(uid).value_or(QString()).contains(expected))
        << live.core.ServerOptions(uid).value_or(QString()).toStdString();
    // Closed: the next round opens a new window; signed out: the window goes by itself.
    if (signOut) {
      EXPECT_TRUE(WaitFor([&] { return main.isNull(); }, 4000));
    }
    delete main.data();
  }
}

// ---------------------------------------------------------------- invitations

TEST_F(MainOnline, InvitationPageStatesReloadRuleAndCopy) {
  live.core.AddInvitation(uid, QStringLiteral("<b>甲</b>"), QStringLiteral("2026-01-02"), 1);
  live.core.AddInvitation(uid, QStringLiteral("乙"), QStringLiteral("2026-01-03"), 0);
  Make();
  qint64 now = 1000000;
  TInvitePage* page = main->TabItem_Invite;
  auto* list = Named<QTableWidget>(page, "StringGrid_YQList");
  page->Clock = [&] { return now; };
  main->Action_ShowTabItem_Invite();
  ASSERT_TRUE(WaitFor([&] { return list->rowCount() == 2; }, 5000));
  EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("<b>甲</b>"));
  EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("成功"));
  EXPECT_EQ(list->item(1, 2)->text(), QStringLiteral("待确认"));
  EXPECT_EQ(Named<QLabel>(page, "lbl_InviteSuccess")->text(), QStringLiteral("已成功：1"));
  EXPECT_EQ(Named<QLabel>(page, "lbl_InviteConfirm")->text(), QStringLiteral("待确认：1"));
  EXPECT_EQ(Named<QLabel>(page, "lbl_YQCode")->text(), QStringLiteral("YQ%1").arg(uid));
  EXPECT_EQ(page->TagFloat, 1000000.0);

  now += 179;
  main->Action_ShowTabItem_Invite();
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("GetYaoQingInfo")), 1);
  main->Button_RightTabRefreshClick();
  EXPECT_TRUE(WaitFor([&] { return live.core.RequestCount(QStringLiteral("GetYaoQingInfo")) == 2; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return page->TagFloat != 0; }, 5000));

  // A state that is no integer keeps the rows before it and the load time.
  live.core.AddInvitation(uid, QStringLiteral("丙"), QStringLiteral("x|y"), 0);
  now += 1000;
  toasts.clear();
  main->Action_ShowTabItem_Invite();
  ASSERT_TRUE(WaitFor([&] { return !toasts.isEmpty(); }, 5000));
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_EQ(page->TagFloat, 1000179.0);

  Named<QLineEdit>(page, "edt_YQURL")->clear();
  toasts.clear();
  page->btn_CopyYQURLMouseUp();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("好用的Mervox APP\r\n"));
  EXPECT_TRUE(toasts.contains(QStringLiteral("复制成功")));
}

TEST_F(MainOnline, InvitationEmptyList) {
  Make();
  TInvitePage* page = main->TabItem_Invite;
  main->Action_ShowTabItem_Invite();
  ASSERT_TRUE(WaitFor([&] { return page->TagFloat != 0; }, 5000));
  EXPECT_EQ(Named<QTableWidget>(page, "StringGrid_YQList")->rowCount(), 0);
  EXPECT_EQ(Named<QLabel>(page, "lbl_InviteSuccess")->text(), QStringLiteral("已成功：0"));
}

}  // namespace

#include "MainOnlineTest.moc"
