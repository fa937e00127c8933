// The login form against the local peer: checks, captcha, SMS countdown, sign-in, registration
// and the hand-over to the main window.

#include "PeerFixture.h"
#include "Reachable.h"

#include "UnitDialogs.h"
#include "UnitLogin.h"
#include "UnitNetFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitQKButtons.h"
#include "UnitidenFunc.h"
#include "WidgetByName.h"
#include "WindowMover.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace onlinetest;

namespace {

const char kCaptchaPath[] = "/zb_users/plugin/tarvo_us/function/yanzhengcode.php";

class LoginForm : public testing::Test {
 protected:
  void SetUp() override {
    SetAnimationsEnabled(false);
    SetToastObserver([this](const QString& t) { toasts << t; });
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       mervoxtest::MakeTempDir(QStringLiteral("login-settings")));
    SetDmiFolderForTesting(mervoxtest::MakeTempDir(QStringLiteral("login-dmi")));
    TOptionFunc* opt = GetOptionFunc();
    opt->WriteUserLic(QString());
    opt->WriteShowVfCode(QString(), QDate(), false);
    WriteRunOnce(QStringLiteral("Permission_Agreed"), false);
    GetNetFunc()->Client()->CookieJar()->SetAllCookies({});
    TFormLogin::MainFormFactory() = [] {
      auto* w = new QWidget;
      w->setWindowTitle(QStringLiteral("Mervox"));
      return w;
    };
  }
  void TearDown() override {
    delete form.data();
    delete TFormLogin::MainFormCreated();
    TFormLogin::MainFormFactory() = nullptr;
    SetToastObserver(nullptr);
    SetDmiFolderForTesting(QString());
    GetOptionFunc()->WriteUserLic(QString());
  }

  void Open() { form = new TFormLogin(); }
  template <class T = QWidget>
  T* W(const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* E(const char* name) { return W<QLineEdit>(name); }
  bool CaptchaShown() { return !W("Layout_VerifyCode")->isHidden(); }
  // The digits of the picture the form holds now.
  QString CaptchaDigits() {
    for (const QNetworkCookie& c : GetNetFunc()->Client()->CookieJar()->AllCookies()) {
      const QString d = live.core.CaptchaOf(QString::fromLatin1(c.value()));
      if (!d.isEmpty()) return d;
    }
    return QString();
  }
  void Fill(const QString& phone, const QString& pass, bool agree = true) {
    E("edt_Phone")->setText(phone);
    E("edt_pass")->setText(pass);
    W<QCheckBox>("chk_Agree")->setChecked(agree);
  }
  bool WaitMain(int ms = 5000) {
    return WaitFor([] { return TFormLogin::MainFormCreated() != nullptr; }, ms);
  }
  void WaitButton() {
    WaitFor([this] { return !form || W<QAbstractButton>("btn_login")->isEnabled(); }, 8000);
  }
  QString Registered(const QString& phone, const QString& pass) {
    return DirectClient{live.core, {}}.Register(phone, pass).value(QStringLiteral("lic")).toString();
  }

  LivePeer live;
  QPointer<TFormLogin> form;
  QStringList toasts;
};

TEST_F(LoginForm, FreshStartHidesTheCaptchaAndFetchesNothing) {
  Open();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(CaptchaShown());
  EXPECT_EQ(E("edt_VerifyCode")->text(), QStringLiteral("123456789"));
  EXPECT_EQ(live.core.RequestCount(QString::fromLatin1(kCaptchaPath)), 0);
  EXPECT_EQ(TFormLogin::MainFormCreated(), nullptr);
  EXPECT_FALSE(ReadStoredDeviceID().isEmpty());
}

TEST_F(LoginForm, CheckInputInOrder) {
  Open();
  form->SetRegisterMode(true);
  ASSERT_TRUE(CaptchaShown());
  QObject* smsButton = W("QKBtn_GetPhoneCode");
  const struct {
    const char* name;
    QString phone, pass, captcha, sms;
    bool agree;
    bool fromSmsButton;
    QString toast;  // empty: passes
  } rows[] = {
      {"phone of 10 digits", "1380013800", "12345678", "1234", "1234", true, false, "手机号码不正确"},
      {"password of 7", "13800138000", "1234567", "1234", "1234", true, false, "密码不能小于8位"},
      {"password of 7 after trimming", "13800138000", " 1234567 ", "1234", "1234", true, false, "密码不能小于8位"},
      {"captcha of 3", "13800138000", "12345678", "123", "1234", true, false, "图形验证码不正确"},
      {"SMS code of 3", "13800138000", "12345678", "1234", "123", true, false, "手机验证码不正确"},
      {"SMS button with no code yet", "13800138000", "12345678", "1234", "", false, true, "请勾选是否同意协议和政策"},
      {"agreement unchecked", "13800138000", "12345678", "1234", "1234", false, false, "请勾选是否同意协议和政策"},
      {"all good", "13800138000", "12345678", "1234", "1234", true, false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Fill(r.phone, r.pass, r.agree);
    E("edt_VerifyCode")->setText(r.captcha);
    E("edt_PhoneCode")->setText(r.sms);
    toasts.clear();
    EXPECT_EQ(form->CheckInput(r.fromSmsButton ? smsButton : nullptr), r.toast.isEmpty());
    EXPECT_EQ(toasts.value(0), r.toast);
  }
}

TEST_F(LoginForm, RegistrationModeOnAndOff) {
  Open();
  auto* btn = W<QAbstractButton>("btn_login");
  form->SetRegisterMode(true);
  EXPECT_EQ(btn->text(), QStringLiteral("注册&登录"));
  EXPECT_EQ(btn->property("Tag").toInt(), 2);
  EXPECT_FALSE(W("Layout_PhoneCode")->isHidden());
  EXPECT_EQ(live.core.RequestCount(QString::fromLatin1(kCaptchaPath)), 1);
  form->SetRegisterMode(false);
  EXPECT_EQ(btn->text(), QStringLiteral("登 录"));
  EXPECT_EQ(btn->property("Tag").toInt(), 1);
  EXPECT_TRUE(W("Layout_PhoneCode")->isHidden());
  EXPECT_FALSE(CaptchaShown());
}

// A tap (press and release back to back) on a link or a control never starts a window move; on
// the form's bare background a press and release without a move does not either, and a drag
// past the platform's drag distance does.
TEST_F(LoginForm, OnlyADragOnTheBackgroundMovesTheWindow) {
  int moves = 0;
  TWindowMover::MoveHook() = [&moves](QWidget*) { ++moves; };
  Open();
  form->show();
  const auto send = SendLeftMouse;
  const auto tap = [&send](QWidget* w, bool release) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    if (release) send(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
  };
  const struct {
    const char* name;
    bool release;  // the agreement and password links would open a browser
  } presses[] = {{"lbl_Register", true}, {"lbl_ForgetPass", false}, {"Label1", false},   {"Label2", false},
                 {"edt_Phone", true},    {"chk_Agree", true},       {"btn_login", false}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    tap(W(p.name), p.release);
    EXPECT_EQ(moves, 0);
  }
  EXPECT_EQ(W<QAbstractButton>("btn_login")->text(), QStringLiteral("注册&登录"));  // the tap on 注册 worked
  // A corner of the form's background: no control there.
  QWidget* area = W("Layout_PhoneLogin");
  const QPointF bare(1, 1);
  ASSERT_EQ(area->childAt(bare.toPoint()), nullptr);
  const double far = QApplication::startDragDistance() + 2;
  tap(area, true);
  send(area, QEvent::MouseMove, bare + QPointF(far, 0), Qt::NoButton);
  EXPECT_EQ(moves, 0);
  send(area, QEvent::MouseButtonPress, bare, Qt::LeftButton);
  send(area, QEvent::MouseMove, bare + QPointF(1, 0), Qt::LeftButton);  // within the drag distance
  EXPECT_EQ(moves, 0);
  send(area, QEvent::MouseMove, bare + QPointF(far, 0), Qt::LeftButton);
  EXPECT_EQ(moves, 1);
  send(area, QEvent::MouseMove, bare + QPointF(2 * far, 0), Qt::LeftButton);  // one move per drag
  send(area, QEvent::MouseButtonRelease, bare + QPointF(2 * far, 0), Qt::NoButton);
  EXPECT_EQ(moves, 1);
  TWindowMover::MoveHook() = nullptr;
}

TEST_F(LoginForm, RegistrationEndToEnd) {
  Open();
  form->SetRegisterMode(true);
  const QString phone = QStringLiteral("13722223333");
  Fill(phone, QStringLiteral("pass word&1"));
  E("edt_VerifyCode")->setText(CaptchaDigits());
  W<QAbstractButton>("QKBtn_GetPhoneCode")->click();
  EXPECT_TRUE(toasts.contains(QStringLiteral("已向您的手机发送验证码"))) << toasts.join(';').toStdString();
  const QString sms = live.core.LastSmsCode(phone);
  ASSERT_EQ(sms.size(), 6);
  // A second press within the countdown sends nothing.
  W<QAbstractButton>("QKBtn_GetPhoneCode")->click();
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SendPhoneVFCode")), 1);

  E("edt_PhoneCode")->setText(sms);
  W<QAbstractButton>("btn_login")->click();
  ASSERT_TRUE(WaitMain()) << toasts.join(';').toStdString();
  EXPECT_EQ(GetOptionFunc()->UserName, phone);
  EXPECT_FALSE(GetOptionFunc()->lic.isEmpty());
  EXPECT_TRUE(ReadRunOnce(QStringLiteral("Permission_Agreed")));
  // The peer got the device identifier exactly as stored.
  EXPECT_EQ(peer::ParseFormBody(live.core.LastRequest(QStringLiteral("RegNewUser"))->body).value(QStringLiteral("hid")),
            ReadStoredDeviceID());
  // The login form goes a second after the hand-over.
  EXPECT_TRUE(WaitFor([this] { return form.isNull(); }, 3000));
}

TEST_F(LoginForm, SmsButtonLockedFor61Ticks) {
  Open();
  form->SetRegisterMode(true);
  Fill(QStringLiteral("13722224444"), QStringLiteral("12345678"));
  E("edt_VerifyCode")->setText(CaptchaDigits());
  auto* sms = W<QAbstractButton>("QKBtn_GetPhoneCode");
  sms->click();
  ASSERT_EQ(form->Num_Countdown, 60);
  for (int tick = 1; tick <= 60; ++tick) {
    form->Timer_CountdownTimer();
    ASSERT_EQ(sms->text(), QStringLiteral("重新获取(%1)").arg(61 - tick));
    sms->click();
  }
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SendPhoneVFCode")), 1);
  form->Timer_CountdownTimer();  // the 61st
  EXPECT_EQ(sms->text(), QStringLiteral("获取手机验证码"));
  sms->click();
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("SendPhoneVFCode")), 2);
}

// Tab runs through the fields, each followed by its picture button, the agreement, the button and
// the links; a picture button acts on Space and Enter and shows a ring while it has the focus;
// Enter in the password field signs in.
TEST_F(LoginForm, KeyboardRunsTheFieldsAndEnterSignsIn) {
  const QString phone = QStringLiteral("13755556666");
  ASSERT_FALSE(Registered(phone, QStringLiteral("password1")).isEmpty());
  Open();
  QApplication::setActiveWindow(form);
  const auto key = [](int k) {
    QWidget* at = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(at, &release);
  };
  const auto stops = [&] {
    QStringList names;
    E("edt_Phone")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && QApplication::focusWidget(); ++i) {
      key(Qt::Key_Tab);
      QWidget* at = QApplication::focusWidget();
      names << (at ? at->objectName() : QStringLiteral("(none)"));
      if (at == E("edt_Phone")) break;
    }
    return names;
  };
  form->SetRegisterMode(true);
  EXPECT_EQ(stops(), QStringList({"Img_Clear", "edt_pass", "img_ShowPass", "edt_VerifyCode", "img_VerifyCode",
                                  "edt_PhoneCode", "QKBtn_GetPhoneCode", "chk_Agree", "btn_login", "lbl_Register",
                                  "lbl_ForgetPass", "Label2", "Label1", "edt_Phone"}));
  const struct {
    const char* button;
    int key;
    std::function<bool()> acted;
  } pictures[] = {
      {"img_ShowPass", Qt::Key_Space, [&] { return E("edt_pass")->echoMode() == QLineEdit::Normal; }},
      {"img_ShowPass", Qt::Key_Return, [&] { return E("edt_pass")->echoMode() == QLineEdit::Password; }},
      // A new picture empties the code typed for the old one.
      {"img_VerifyCode", Qt::Key_Enter, [&] { return E("edt_VerifyCode")->text().isEmpty(); }},
      {"Img_Clear", Qt::Key_Space, [&] { return E("edt_Phone")->text().isEmpty(); }},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.button);
    E("edt_Phone")->setText(QStringLiteral("138"));
    E("edt_VerifyCode")->setText(QStringLiteral("12"));
    W(p.button)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), W(p.button));
    QWidget* ring = W(p.button)->findChild<QWidget*>(QStringLiteral("FocusRing"));
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisibleTo(form));
    key(p.key);
    EXPECT_TRUE(p.acted());
    E("edt_Phone")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ring->isVisibleTo(form));
  }
  form->SetRegisterMode(false);
  ASSERT_FALSE(CaptchaShown());
  EXPECT_EQ(stops(), QStringList({"Img_Clear", "edt_pass", "img_ShowPass", "chk_Agree", "btn_login", "lbl_Register",
                                  "lbl_ForgetPass", "Label2", "Label1", "edt_Phone"}));

  Fill(phone, QStringLiteral("password1"));
  E("edt_pass")->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  ASSERT_TRUE(WaitMain()) << toasts.join(';').toStdString();
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("Login")), 1);
}

// The first Esc in a text field leaves the field, whether or not its release comes back as the
// press did; the form stays, and what is typed next goes into no field.
TEST_F(LoginForm, TheFirstEscInATextFieldLeavesItAndTheFormStays) {
  Open();
  form->SetRegisterMode(true);  // all four fields shown
  form->show();
  QApplication::setActiveWindow(form);
  const struct {
    const char* field;
    bool releaseArrives;
  } rows[] = {{"edt_Phone", true},
              {"edt_Phone", false},
              {"edt_pass", true},
              {"edt_VerifyCode", true},
              {"edt_PhoneCode", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    QLineEdit* e = E(r.field);
    e->clear();
    e->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), e);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(e, &press);
    if (r.releaseArrives) {
      // The release goes where the focus is by then.
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(to, &release);
    }
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), e) << r.releaseArrives;
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible()) << r.releaseArrives;
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(to, &digit);
    EXPECT_EQ(e->text(), QString()) << r.releaseArrives;
  }
}

// A link reached by the keyboard acts on Enter or Space as on a click: 注册 switches to
// registration and, then reading 登录, back; each address link shows (and copies) its own address.
TEST_F(LoginForm, LinksActOnEnterAndSpace) {
  Open();
  QApplication::setActiveWindow(form);
  const auto press = [this](const char* link, int k) {
    W(link)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), W(link));
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(W(link), &down);
    QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(W(link), &up);
  };
  press("lbl_Register", Qt::Key_Space);
  EXPECT_EQ(W<QAbstractButton>("btn_login")->text(), QStringLiteral("注册&登录"));
  EXPECT_EQ(W<QLabel>("lbl_Register")->text(), QStringLiteral("登录"));
  press("lbl_Register", Qt::Key_Return);
  EXPECT_EQ(W<QAbstractButton>("btn_login")->text(), QStringLiteral("登 录"));

  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", mervoxtest::MakeTempDir(QStringLiteral("no-browser-keys")).toLocal8Bit());
  const struct {
    const char* link;
    int key;
  } cases[] = {{"lbl_ForgetPass", Qt::Key_Return}, {"Label2", Qt::Key_Space}, {"Label1", Qt::Key_Enter}};
  QStringList addresses;
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->clear();
    toasts.clear();
    press(c.link, c.key);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(live.base)) << c.link << " " << copied.toStdString();
    EXPECT_EQ(toasts.size(), 1) << c.link;
    addresses << copied;
  }
  qputenv("PATH", path);
  addresses.removeDuplicates();
  EXPECT_EQ(addresses.size(), 3) << addresses.join(' ').toStdString();
}

// With no browser to open it, 忘记密码 puts its address on the clipboard and shows it.
TEST_F(LoginForm, ALinkNoBrowserOpensIsShownAndCopied) {
  Open();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", mervoxtest::MakeTempDir(QStringLiteral("no-browser")).toLocal8Bit());  // no program to start
  QGuiApplication::clipboard()->clear();
  toasts.clear();
  form->lbl_RegisterClick(2);
  qputenv("PATH", path);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(live.base)) << copied.toStdString();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].contains(copied)) << toasts[0].toStdString();
}

// The sign-up form (with its picture and SMS rows) is taller than a screen of 683 x 384 logical
// pixels (1366 x 768 at 200 %) or 563 x 400: it stays inside the screen and its rows scroll, so
// that the agreement row and the button stay within reach; a screen with room shows it whole.
TEST_F(LoginForm, TheSignUpFormFitsOrScrollsOnASmallScreen) {
  Open();
  form->SetRegisterMode(true);
  const QRect rooms[] = {{0, 0, 683, 384}, {0, 0, 563, 400}, {0, 0, 1920, 1040}};
  for (const QRect& room : rooms) {
    SCOPED_TRACE(room.height());
    form->PlaceInside(room);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(room.contains(form->geometry())) << form->y() << "+" << form->height();
    reachable::ExpectEveryControlReachable(form, form, "sign-up");
    auto* rows = W<QScrollArea>("vsBox_Login");
    if (room.height() > 1000) {
      EXPECT_EQ(rows->verticalScrollBar()->maximum(), 0);
      EXPECT_GT(form->height(), 400);
    }
  }
}

TEST_F(LoginForm, SignInAskedForTheCaptchaThatDay) {
  const QString phone = QStringLiteral("13733334444");
  ASSERT_FALSE(Registered(phone, QStringLiteral("password1")).isEmpty());
  Open();
  Fill(phone, QStringLiteral("password2"));
  W<QAbstractButton>("btn_login")->click();
  WaitButton();
  EXPECT_TRUE(toasts.contains(QStringLiteral("用户名或密码错误"))) << toasts.join(';').toStdString();
  EXPECT_FALSE(CaptchaShown());

  // The server now asks for the picture: the row shows and a picture is fetched.
  const int pictures = live.core.RequestCount(QString::fromLatin1(kCaptchaPath));
  E("edt_pass")->setText(QStringLiteral("password1"));
  W<QAbstractButton>("btn_login")->click();
  WaitButton();
  EXPECT_TRUE(CaptchaShown());
  EXPECT_EQ(live.core.RequestCount(QString::fromLatin1(kCaptchaPath)), pictures + 1);
  EXPECT_FALSE(CaptchaDigits().isEmpty());
  EXPECT_TRUE(GetOptionFunc()->UserLastShowVfcode);
  EXPECT_EQ(TFormLogin::MainFormCreated(), nullptr);

  // Another start the same day shows the row at once; the next day it is gone.
  delete form.data();
  Open();
  EXPECT_TRUE(CaptchaShown());
  delete form.data();
  GetOptionFunc()->WriteShowVfCode(phone, QDate::currentDate().addDays(-1), true);
  Open();
  EXPECT_FALSE(CaptchaShown());
  delete form.data();
  GetOptionFunc()->WriteShowVfCode(phone, QDate::currentDate(), true);
  Open();

  // With the picture's digits (the session cookie travels with the worker) the sign-in passes.
  E("edt_pass")->setText(QStringLiteral("password1"));
  W<QCheckBox>("chk_Agree")->setChecked(true);
  E("edt_VerifyCode")->setText(CaptchaDigits());
  W<QAbstractButton>("btn_login")->click();
  ASSERT_TRUE(WaitMain()) << toasts.join(';').toStdString();
  EXPECT_EQ(GetOptionFunc()->UserName, phone);
}

TEST_F(LoginForm, DoubleClickSendsOneLogin) {
  const QString phone = QStringLiteral("13744445555");
  Registered(phone, QStringLiteral("password1"));
  Open();
  Fill(phone, QStringLiteral("password1"));
  auto* btn = W<QAbstractButton>("btn_login");
  btn->click();
  btn->click();
  ASSERT_TRUE(WaitMain());
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("Login")), 1);
}

TEST_F(LoginForm, UrlAnswerDropsAnOlderCredential) {
  const QString phone = QStringLiteral("13755556666");
  const QString older = Registered(phone, QStringLiteral("password1"));
  ASSERT_EQ(GetOptionFunc()->WriteUserLic(older), QString());
  Open();  // stored credential, agreement not given: the form stays
  ASSERT_TRUE(form->isVisible());
  ASSERT_EQ(TFormLogin::MainFormCreated(), nullptr);
  live.core.SetNextUrl(QStringLiteral("Login"), QStringLiteral("http://127.0.0.1/notice"));
  Fill(phone, QStringLiteral("password1"));
  W<QAbstractButton>("btn_login")->click();
  WaitButton();
  WaitFor([] { return false; }, 1500);
  EXPECT_EQ(TFormLogin::MainFormCreated(), nullptr);
  EXPECT_TRUE(GetOptionFunc()->lic.isEmpty());
  ASSERT_FALSE(form.isNull());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(LoginForm, StoredCredentialWithAgreementOpensTheMainWindowAtOnce) {
  ASSERT_EQ(GetOptionFunc()->WriteUserLic(Registered(QStringLiteral("13766667777"), QStringLiteral("password1"))),
            QString());
  WriteRunOnce(QStringLiteral("Permission_Agreed"), true);
  const int posts = live.core.RequestCount(QStringLiteral("/app_login.php"));
  const int pictures = live.core.RequestCount(QString::fromLatin1(kCaptchaPath));
  Open();
  ASSERT_NE(TFormLogin::MainFormCreated(), nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(live.core.RequestCount(QStringLiteral("/app_login.php")), posts);
  EXPECT_EQ(live.core.RequestCount(QString::fromLatin1(kCaptchaPath)), pictures);
}

// The agreement ticked is kept for the next start. A save of it that fails (a FIFO where its
// lock belongs, a full disk) is said: on this form as the box is ticked and, when the user signs
// in all the same, by the window the user then works in (this form goes).
TEST_F(LoginForm, AnAgreementThatCannotBeSavedIsSaid) {
  const QString runOnce = GetOptionFunc()->Path_RunOnceFile;
  const QString lock = runOnce + QStringLiteral(".lock");
  const struct {
    const char* what;
    bool fullDisk;
    QString said;
  } rows[] = {
      {"a FIFO at the lock", false, QStringLiteral("无法使用锁文件“%1”：不是普通文件，设置未保存。").arg(lock)},
      {"a full disk", true, QStringLiteral("无法保存文件“%1”：%2，设置未保存。").arg(runOnce, qt_error_string(EFBIG))},
  };
  int serial = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const QString phone = QStringLiteral("1377777000%1").arg(++serial);
    ASSERT_FALSE(Registered(phone, QStringLiteral("password1")).isEmpty());
    toasts.clear();
    Open();
    Fill(phone, QStringLiteral("password1"), false);
    std::unique_ptr<mervoxtest::FileSizeLimit> full;
    if (r.fullDisk) {
      full = std::make_unique<mervoxtest::FileSizeLimit>(16);
    } else {
      ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    }
    W<QCheckBox>("chk_Agree")->setChecked(true);
    EXPECT_EQ(toasts, QStringList{r.said});
    if (!r.fullDisk) {  // signing in writes user.ini too, which a full disk refuses first
      W<QAbstractButton>("btn_login")->click();
      ASSERT_TRUE(WaitMain()) << toasts.join(';').toStdString();
      EXPECT_EQ(GetOptionFunc()->TakeSetAsideNotices(), QStringList{r.said});
    }
    full.reset();
    QFile::remove(lock);
    EXPECT_FALSE(ReadRunOnce(QStringLiteral("Permission_Agreed")));
    delete form.data();
    delete TFormLogin::MainFormCreated();
    GetOptionFunc()->WriteUserLic(QString());
  }
}

// A damaged settings file never keeps a user out: set aside, the start goes on, and the
// message is said once, on the window the user sees next.
TEST_F(LoginForm, ADamagedSettingsFileIsSetAsideAndTheStartGoesOn) {
  const QString setAside = QStringLiteral("^配置文件已损坏，已改名保存为.+，现使用默认设置$");
  // The options file: the stored sign-in still hands over; the main window says it.
  ASSERT_EQ(GetOptionFunc()->WriteUserLic(Registered(QStringLiteral("13766668888"), QStringLiteral("password1"))),
            QString());
  WriteRunOnce(QStringLiteral("Permission_Agreed"), true);
  mervoxtest::WriteBytes(GetOptionFunc()->Path_Options_ini, QByteArray("[Options]\nDecimalDigits=\0\xff\n", 27));
  FreeOptionFunc();
  Open();
  ASSERT_NE(TFormLogin::MainFormCreated(), nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  const QStringList forMain = GetOptionFunc()->TakeSetAsideNotices();
  ASSERT_EQ(forMain.size(), 1);
  EXPECT_TRUE(QRegularExpression(setAside).match(forMain.first()).hasMatch()) << forMain.first().toStdString();
  delete form.data();
  delete TFormLogin::MainFormCreated();

  // user.ini: its sign-in is gone with it; the login form stays and says it.
  mervoxtest::WriteBytes(GetOptionFunc()->Path_User_ini, QByteArray("[user]\nlic=\xc0\xaf\n"));
  FreeOptionFunc();
  Open();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(TFormLogin::MainFormCreated(), nullptr);
  ASSERT_EQ(toasts.size(), 1) << toasts.join('|').toStdString();
  EXPECT_TRUE(QRegularExpression(setAside).match(toasts.first()).hasMatch()) << toasts.first().toStdString();
  EXPECT_TRUE(GetOptionFunc()->TakeSetAsideNotices().isEmpty());
}

// A data folder that cannot be made (XDG_DATA_HOME names a file) is said as the program starts,
// on the login form, with the folder and the system's reason.
TEST_F(LoginForm, ADataFolderThatCannotBeMadeIsSaidOnTheLoginForm) {
  const QString aFile = QDir(mervoxtest::MakeTempDir(QStringLiteral("login-no-data"))).filePath("a-file");
  mervoxtest::WriteBytes(aFile, "x");
  const QByteArray wasHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(aFile));
  FreeOptionFunc();
  Open();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(toasts,
            QStringList{
                QStringLiteral("无法创建文件夹“%1/mervox”：%2").arg(aFile, QString::fromLocal8Bit(strerror(ENOTDIR)))});
  delete form.data();
  qputenv("XDG_DATA_HOME", wasHome);
  FreeOptionFunc();
}

// The window system appends the display name to a title that does not end with it, when the
// window is shown. A sign-out leaves the login form's name; the next sign-in must not show the
// main window as "Mervox — 登录", however often it happens.
TEST_F(LoginForm, TheMainWindowIsShownUnderItsOwnNameAfterSignOut) {
  struct TShowWatch : QObject {
    QString nameAtShow;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) nameAtShow = QApplication::applicationDisplayName();
      return false;
    }
  } watch;
  TFormLogin::MainFormFactory() = [&watch] {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Mervox"));
    w->installEventFilter(&watch);
    return w;
  };
  for (int signIn = 0; signIn < 2; ++signIn) {
    SCOPED_TRACE(signIn);
    QApplication::setApplicationDisplayName(QStringLiteral("登录"));  // as the sign-out leaves it
    watch.nameAtShow.clear();
    const QString phone = QStringLiteral("1376666800%1").arg(signIn);
    ASSERT_EQ(GetOptionFunc()->WriteUserLic(Registered(phone, QStringLiteral("password1"))), QString());
    WriteRunOnce(QStringLiteral("Permission_Agreed"), true);
    Open();
    ASSERT_NE(TFormLogin::MainFormCreated(), nullptr);
    EXPECT_EQ(watch.nameAtShow, QStringLiteral("Mervox"));
    delete form.data();
    delete TFormLogin::MainFormCreated();
  }
  QApplication::setApplicationDisplayName(QStringLiteral("Mervox"));
}

TEST_F(LoginForm, ClosingDuringTheWaitBeforeTheHandOver) {
  const QString phone = QStringLiteral("13777778888");
  Registered(phone, QStringLiteral("password1"));
  Open();
  Fill(phone, QStringLiteral("password1"));
  W<QAbstractButton>("btn_login")->click();
  // The answer's message holds the hand-over back a second; the form goes meanwhile.
  ASSERT_TRUE(WaitFor([this] { return toasts.contains(QStringLiteral("登录成功")); }, 5000));
  form->close();
  WaitFor([] { return false; }, 1500);
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(TFormLogin::MainFormCreated(), nullptr);
}

}  // namespace
