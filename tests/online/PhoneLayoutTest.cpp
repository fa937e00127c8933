// The phone layout of the main window, with the platform flag set: the hand-over opening the
// phone window, its two tabs, swipes, the back key, where messages show, the options page, and
// closing and signing out with the desktop window's parts lent to the phone window.

#include "PeerFixture.h"

#include "FakeCalculator.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitPlatform.h"
#include "UnitQKButtons.h"
#include "app/OptionsPage.h"
#include "app/UnitMain.h"
#include "app/UnitMain_Phone.h"
#include "WidgetByName.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace onlinetest;

namespace {

using TPhone = TFormKelCalculator_Phone;

class PhoneLayout : public testing::Test {
 protected:
  void SetUp() override {
    fakecalc::ResetAppState();
    SetPhonePlatform(true);
    SetToastObserver([this](const QString& t) { toasts << t; });
    EndProgramHandler() = [this] { ++ends; };
    TFormLogin::MainFormFactory() = [] { return CreateMainWindow(TStartMode::Immediate); };
    const QString phoneNo = QStringLiteral("13600136%1").arg(++serial_ % 1000, 3, 10, QLatin1Char('0'));
    DirectClient c{live.core, {}};
    const QString lic = c.Register(phoneNo, QStringLiteral("password1")).value(QStringLiteral("lic")).toString();
    ASSERT_FALSE(lic.isEmpty());
    TOptionFunc* o = GetOptionFunc();
    ASSERT_EQ(o->WriteUserLic(lic), QString());
    o->ReadOptions();
    // No synchronisation answers arrive among the messages these tests read.
    o->AutoSyncOptions = false;
    WriteRunOnce(QStringLiteral("Permission_Agreed"), true);
  }
  void TearDown() override {
    CloseAll();
    TFormLogin::MainFormFactory() = nullptr;
    EndProgramHandler() = nullptr;
    SetToastObserver(nullptr);
    SetPhonePlatform(false);
    SetAnimationsEnabled(false);
    SetDialogVerticalOffset(0);
    GetOptionFunc()->WriteUserLic(QString());
    WriteRunOnce(QStringLiteral("Permission_Agreed"), false);
    FreeHostFunc();
    FreeOptionFunc();
  }

  static void CloseAll() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<TFormLogin*>(w) || qobject_cast<TPhone*>(w) || qobject_cast<TFormKelCalculator*>(w)) {
        windows << w;
      }
    }
    // The phone window first: it frees the desktop window it made.
    std::stable_sort(windows.begin(), windows.end(), [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
      return qobject_cast<TPhone*>(a.data()) && !qobject_cast<TPhone*>(b.data());
    });
    for (const QPointer<QWidget>& w : windows) delete w.data();
    GetHostFunc()->DestoryAllPluginForm();
  }

  // A start with a stored sign-in: the login form hands over at once.
  QWidget* StartSignedIn() {
    new TFormLogin();
    return TFormLogin::MainFormCreated();
  }
  TPhone* StartPhone() {
    phone = qobject_cast<TPhone*>(StartSignedIn());
    EXPECT_NE(phone, nullptr);
    desktop = phone ? phone->Desktop() : nullptr;
    return phone;
  }
  bool OnOthers() const { return phone->TabControl_Phone->currentWidget() == phone->TabItem_Others; }
  // A finger (or mouse) pressed over w and lifted dx, dy further on.
  static void Swipe(QWidget* w, int dx, int dy) {
    const QPointF local(5, 5);
    const QPointF start(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, local, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(dx, dy), start + QPointF(dx, dy), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  // Releases a key over the phone window; true when the window consumed it.
  bool Key(int key) {
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(phone, &e);
    return e.isAccepted();
  }
  Tplugin_P* Plugin(int id) { return GetHostFunc()->List_Plugin.value(id); }

  static inline int serial_ = 0;
  LivePeer live;
  QPointer<TPhone> phone;
  QPointer<TFormKelCalculator> desktop;
  QStringList toasts;
  int ends = 0;
};

// ---------------------------------------------------------------- hand-over and creation

TEST_F(PhoneLayout, HandOverOpensThePhoneWindowOnlyOnThePhoneLayout) {
  fakecalc::RegisterFakePlugins();
  for (const bool onPhone : {true, false}) {
    SCOPED_TRACE(onPhone ? "phone layout" : "desktop layout");
    SetPhonePlatform(onPhone);
    QWidget* main = StartSignedIn();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    auto* p = qobject_cast<TPhone*>(main);
    EXPECT_EQ(p != nullptr, onPhone);
    EXPECT_EQ(FormKelCalculator_Phone() != nullptr, onPhone);
    if (p) {
      TFormKelCalculator* d = p->Desktop();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(DesktopMainWindowOf(main), d);
      EXPECT_EQ(p->windowTitle(), QStringLiteral("Pravex Mervox"));
      EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Pravex Mervox"));
      EXPECT_FALSE(d->isVisible());
      EXPECT_TRUE(p->TabItem_Home->isAncestorOf(d->Rect_Title));
      EXPECT_TRUE(p->TabItem_Home->isAncestorOf(d->Layout_Left));
      EXPECT_TRUE(p->TabItem_Others->isAncestorOf(d->Rect_RightTabTitle));
      EXPECT_TRUE(p->TabItem_Others->isAncestorOf(d->TabControl_Page));
      EXPECT_TRUE(d->Layout_Left->isVisibleTo(p));
      EXPECT_EQ(d->Rect_RightTabTitle->maximumHeight(), 40);
      EXPECT_EQ(d->Button_RightTabBack->width(), 48);
      EXPECT_EQ(d->Button_RightTabRefresh->width(), 48);
      // The first calculator opened at creation; the list stays in view.
      EXPECT_NE(d->CalculatorPage(fakecalc::kId), nullptr);
      EXPECT_EQ(p->TabControl_Phone->currentWidget(), p->TabItem_Home);
    } else {
      EXPECT_NE(qobject_cast<TFormKelCalculator*>(main), nullptr);
      for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TPhone*>(w), nullptr);
    }
    CloseAll();
  }
}

TEST_F(PhoneLayout, TheFirstPaintOfThePhoneWindowCompletesTheDeferredStart) {
  fakecalc::RegisterFakePlugins();
  phone = new TPhone(TStartMode::AfterFirstPaint);
  desktop = phone->Desktop();
  EXPECT_FALSE(desktop->StartupComplete());
  phone->show();
  EXPECT_TRUE(WaitFor([this] { return desktop->StartupComplete(); }, 3000));
  EXPECT_NE(desktop->CalculatorPage(fakecalc::kId), nullptr);
  EXPECT_FALSE(OnOthers());
}

// ---------------------------------------------------------------- tabs

TEST_F(PhoneLayout, SwipesMoveBetweenTheTabs) {
  fakecalc::RegisterFakePlugins();
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  QWidget* listButton = Plugin(fakecalc::kOtherId)->FTool_Button;
  QWidget* titleBar = desktop->Rect_RightTabTitle;
  QWidget* grid = Named<QTableWidget>(desktop->TabItem_Invite, "StringGrid_YQList")->viewport();
  const struct {
    const char* name;
    bool startOnOthers;
    QWidget* over;
    int dx, dy;
    bool endOnOthers;
  } rows[] = {
      {"left on home", false, listButton, -120, 10, true},
      {"right on home", false, listButton, 120, 0, false},
      {"left on home, too short", false, listButton, -60, 0, false},
      {"left on home, too steep", false, listButton, -120, 80, false},
      {"right on the other tab", true, titleBar, 120, -10, false},
      {"right on the other tab over a grid", true, grid, 120, 0, true},
      {"left on the other tab", true, titleBar, -120, 0, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    phone->TabControl_Phone->setCurrentWidget(r.startOnOthers ? phone->TabItem_Others : phone->TabItem_Home);
    Swipe(r.over, r.dx, r.dy);
    EXPECT_EQ(OnOthers(), r.endOnOthers);
  }
  // A swipe over a list button is no click: the button's calculator never opened.
  EXPECT_EQ(desktop->CalculatorPage(fakecalc::kOtherId), nullptr);
  EXPECT_TRUE(phone->TabControl_PhoneGesture(TPhone::TSwipe::Right, nullptr));
}

TEST_F(PhoneLayout, OpeningACalculatorOrALeftBarPageShowsTheOtherTab) {
  fakecalc::RegisterFakePlugins();
  ASSERT_NE(StartPhone(), nullptr);
  desktop->OpenCalculator(fakecalc::kOtherId);
  EXPECT_TRUE(OnOthers());
  EXPECT_EQ(desktop->ActivePage(), desktop->CalculatorPage(fakecalc::kOtherId));
  for (TQKImageButton* b : {desktop->Button_invite, desktop->Button_Options}) {
    SCOPED_TRACE(qPrintable(b->objectName()));
    phone->ShowHomeTab(true);
    desktop->btn_LeftButtonUp(b);
    EXPECT_TRUE(OnOthers());
  }
}

TEST_F(PhoneLayout, BackButtonSavesTheOptionsPageOnceTheListIsInView) {
  fakecalc::RegisterFakePlugins();
  ASSERT_NE(StartPhone(), nullptr);
  ASSERT_NE(GetOptionFunc()->Fini_Options, nullptr);
  desktop->OpenCalculator(fakecalc::kId);
  // From a calculator page the back button only goes home: nothing is saved or said.
  toasts.clear();
  desktop->Button_RightTabBackClick();
  EXPECT_FALSE(OnOthers());
  EXPECT_TRUE(toasts.isEmpty());

  desktop->btn_LeftButtonUp(desktop->Button_Options);
  ASSERT_TRUE(OnOthers());
  EXPECT_TRUE(Named<QWidget>(desktop->TabItem_Options, "Layout_AutoRestoreFormSize")->isHidden());
  ASSERT_EQ(Named<QSpinBox>(desktop->TabItem_Options, "SpinBox_JingDu")->value(), 2);
  Named<QSpinBox>(desktop->TabItem_Options, "SpinBox_JingDu")->setValue(3);
  const int runs = fakecalc::CalcCount()[fakecalc::kId];
  toasts.clear();
  desktop->Button_RightTabBackClick();
  EXPECT_FALSE(OnOthers());
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 3);
  EXPECT_EQ(fakecalc::CalcCount()[fakecalc::kId], runs + 1);
  EXPECT_TRUE(desktop->Timer_DelaySyncOption->isActive());
  EXPECT_EQ(desktop->Second_DelaySyncOption, 15);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("保存成功")});
}

TEST_F(PhoneLayout, WithAnimationsTheOptionsPageIsSavedWhenTheSlideHasFinished) {
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  desktop->btn_LeftButtonUp(desktop->Button_Options);
  Named<QLineEdit>(desktop->TabItem_Options, "edt_Const_g")->setText(QStringLiteral("9.8"));
  SetAnimationsEnabled(true);
  toasts.clear();
  desktop->Button_RightTabBackClick();
  EXPECT_FALSE(OnOthers());
  EXPECT_EQ(GetOptionFunc()->Const_g_ms2, 9.80665);  // not yet: the list is still sliding in
  EXPECT_TRUE(toasts.isEmpty());
  // The options sync of the sign-in may toast first; what counts is the save's own toast.
  EXPECT_TRUE(WaitFor([this] { return toasts.contains(QStringLiteral("保存成功")); }, 8000));
  EXPECT_EQ(GetOptionFunc()->Const_g_ms2, 9.8);
  EXPECT_EQ(toasts.count(QStringLiteral("保存成功")), 1);
}

TEST_F(PhoneLayout, TheWindowSizeRowShowsOnlyOnTheDesktop) {
  for (const bool onPhone : {true, false}) {
    SCOPED_TRACE(onPhone ? "phone layout" : "desktop layout");
    SetPhonePlatform(onPhone);
    TFormKelCalculator* d = DesktopMainWindowOf(StartSignedIn());
    ASSERT_NE(d, nullptr);
    d->btn_LeftButtonUp(d->Button_Options);
    EXPECT_EQ(Named<QWidget>(d->TabItem_Options, "Layout_AutoRestoreFormSize")->isHidden(), onPhone);
    CloseAll();
  }
}

TEST_F(PhoneLayout, MessagesShowOverThePhoneContentButThoseOfTheAccountPopup) {
  ASSERT_NE(StartPhone(), nullptr);
  QWidget fallback;
  const struct {
    int kind;
    QWidget* host;
  } rows[] = {{0, phone->Rect_Content},
              {2, phone->Rect_Content},
              {3, phone->Rect_Content},
              {1, desktop->Popup1->MessageArea()},
              {7, &fallback}};
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    EXPECT_EQ(desktop->GetDialogHost(r.kind, &fallback), r.host);
    EXPECT_EQ(DialogVerticalOffset(), r.kind == 1 ? 0 : -50);
  }
}

// ---------------------------------------------------------------- back key and home buttons

TEST_F(PhoneLayout, BackKeyOnTheOtherTabGoesBackAndClosesWhatCoversIt) {
  fakecalc::RegisterFakePlugins();
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  desktop->OpenCalculator(fakecalc::kId);
  ASSERT_TRUE(OnOthers());
  ShowQueryDialog(
      desktop->GetDialogHost(0, nullptr), QStringLiteral("继续吗？"), [](int) {}, QStringLiteral("取 消|确 定"));
  auto* ok = phone->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ok->isVisible());
  ShowLoading(desktop->GetDialogHost(3, nullptr));
  ASSERT_NE(phone->findChild<QWidget*>(QStringLiteral("Rect_Loading")), nullptr);

  EXPECT_TRUE(Key(Qt::Key_Back));
  EXPECT_FALSE(OnOthers());
  EXPECT_FALSE(ok && ok->isVisible());
  EXPECT_EQ(phone->findChild<QWidget*>(QStringLiteral("Rect_Loading")), nullptr);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(toasts.contains(QStringLiteral("再按一次返回桌面")));
}

TEST_F(PhoneLayout, BackKeyTwiceOnTheHomeTabEndsTheProgram) {
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  // Other keys are left to the window's other handlers.
  EXPECT_FALSE(Key(Qt::Key_Escape));
  EXPECT_TRUE(toasts.isEmpty());

  EXPECT_TRUE(Key(Qt::Key_Back));
  EXPECT_EQ(toasts, QStringList{QStringLiteral("再按一次返回桌面")});
  EXPECT_TRUE(phone->Bool_OnceExitPressed);
  EXPECT_TRUE(phone->Timer1->isActive());
  EXPECT_EQ(phone->Timer1->interval(), 2100);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(Key(Qt::Key_Back));
  EXPECT_EQ(ends, 1);

  // Once the timer has run out, a press only warns again. (A coarse timer may run out up to 5 %
  // early, so the wait is not measured; its interval is checked above.)
  phone->Timer1->start();
  ASSERT_TRUE(WaitFor([this] { return !phone->Bool_OnceExitPressed; }, 4000));
  EXPECT_FALSE(phone->Timer1->isActive());
  EXPECT_TRUE(Key(Qt::Key_Back));
  EXPECT_EQ(toasts.count(QStringLiteral("再按一次返回桌面")), 2);
  EXPECT_EQ(ends, 1);
}

TEST_F(PhoneLayout, HomeButtonsDropTheEditFocusAndDimWhilePressed) {
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  QApplication::setActiveWindow(phone);
  phone->TabControl_Phone->setCurrentWidget(phone->TabItem_Others);
  desktop->btn_LeftButtonUp(desktop->Button_Options);
  Named<QLineEdit>(desktop->TabItem_Options, "edt_Const_g")->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(Named<QLineEdit>(desktop->TabItem_Options, "edt_Const_g")->hasFocus());
  phone->Button_ToolsGoHomeClick();
  EXPECT_FALSE(Named<QLineEdit>(desktop->TabItem_Options, "edt_Const_g")->hasFocus());
  EXPECT_TRUE(OnOthers());
  phone->Button_OptionsGoHomeClick();
  EXPECT_FALSE(OnOthers());

  QLabel button(QStringLiteral("返回"), phone->Rect_Content);
  phone->Button_ToolsGoHomeMouseDown(&button);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(button.graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_DOUBLE_EQ(effect->opacity(), 0.6);
  phone->Button_ToolsGoHomeMouseUp(&button);
  EXPECT_DOUBLE_EQ(effect->opacity(), 1.0);
}

// ---------------------------------------------------------------- closing and signing out

// The desktop window's parts stand in the phone window; whichever way the phone window goes, they
// are back in the desktop window before either is freed (AddressSanitizer watches), and the
// calculator panels return to their forms.
TEST_F(PhoneLayout, ThePhoneWindowGoesWithTheDesktopWindowAndFreesNoPartTwice) {
  fakecalc::RegisterFakePlugins();
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "closed" : "deleted");
    ASSERT_NE(StartPhone(), nullptr);
    phone->show();
    desktop->OpenCalculator(fakecalc::kId);
    QPointer<QWidget> panel = Plugin(fakecalc::kId)->FPanel_Child;
    ASSERT_FALSE(panel.isNull());
    desktop->btn_LeftButtonUp(desktop->Button_Options);
    Named<QSpinBox>(desktop->TabItem_Options, "SpinBox_JingDu")->setValue(byClose ? 4 : 5);
    if (byClose) {
      phone->close();
      EXPECT_EQ(FormKelCalculator_Phone(), nullptr);
      EXPECT_FALSE(desktop->isVisible());
      // The desktop window's closing saved the options page it was showing.
      EXPECT_EQ(GetOptionFunc()->DecimalDigits, 4);
      EXPECT_TRUE(desktop->isAncestorOf(desktop->TabControl_Page));
      EXPECT_TRUE(desktop->Rect_BackGround->isAncestorOf(desktop->Popup1));
      EXPECT_TRUE(WaitFor([this] { return phone.isNull() && desktop.isNull(); }, 3000));
    } else {
      delete phone.data();
      EXPECT_TRUE(desktop.isNull());
    }
    ASSERT_FALSE(panel.isNull());
    EXPECT_EQ(panel->window(), Plugin(fakecalc::kId)->FForm.data());
    CloseAll();
  }
}

TEST_F(PhoneLayout, ClosingTheDesktopWindowClosesThePhoneWindow) {
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  desktop->close();
  EXPECT_FALSE(phone->isVisible());
  EXPECT_TRUE(WaitFor([this] { return phone.isNull() && desktop.isNull(); }, 3000));
}

TEST_F(PhoneLayout, SignOutClosesBothWindows) {
  fakecalc::RegisterFakePlugins();
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  desktop->OpenCalculator(fakecalc::kId);
  QPointer<TFormTemplate> form = Plugin(fakecalc::kId)->FForm;
  QPointer<QWidget> panel = Plugin(fakecalc::kId)->FPanel_Child;
  // The account pop-up opens under the avatar, in the phone window.
  desktop->Img_UserFaceClick();
  ASSERT_TRUE(desktop->Popup1->isVisible());
  EXPECT_TRUE(phone->Rect_Content->isAncestorOf(desktop->Popup1));
  const QPoint face = desktop->Img_UserFace->mapTo(phone->Rect_Content, QPoint(0, 0));
  EXPECT_EQ(desktop->Popup1->pos(), face + QPoint(17, 17));
  Named<TQKColorButton>(desktop->Popup1, "btn_Logout")->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(desktop->Popup1->isVisible());
  auto* ok = phone->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ok->isVisible());
  ok->click();
  ASSERT_TRUE(WaitFor(
      [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (qobject_cast<TFormLogin*>(w) && w->isVisible()) return true;
        }
        return false;
      },
      4000));
  EXPECT_FALSE(phone->isVisible());
  // The panel went back to its form from the phone window's page, and died with the form.
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(panel.isNull());
  EXPECT_TRUE(WaitFor([this] { return phone.isNull() && desktop.isNull(); }, 3000));
  EXPECT_EQ(FormKelCalculator_Phone(), nullptr);
}

// The window system appends the application's display name to a title that does not end with
// it, formatting the title when the native window is made and whenever the title is set. This
// records the display name at each of those moments for the phone windows.
class TitleSpy : public QObject {
 public:
  QString displayNameApplied;
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = qobject_cast<TFormKelCalculator_Phone*>(watched);
    if (w && (e->type() == QEvent::WinIdChange ||
              (e->type() == QEvent::WindowTitleChange && w->testAttribute(Qt::WA_WState_Created))))
      displayNameApplied = QApplication::applicationDisplayName();
    return false;
  }
};

// Signed out, the display name is the login form's ("登录"); signed in again, the new phone
// window's title must reach the window system as "Pravex Mervox" alone.
TEST_F(PhoneLayout, AfterSignOutAndInTheTitleIsNotTheLogins) {
  ASSERT_NE(StartPhone(), nullptr);
  phone->show();
  desktop->Img_UserFaceClick();
  Named<TQKColorButton>(desktop->Popup1, "btn_Logout")->click();
  QCoreApplication::processEvents();
  auto* ok = phone->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  ASSERT_NE(ok, nullptr);
  ok->click();
  QPointer<TFormLogin> login;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* l = qobject_cast<TFormLogin*>(w); l && l->isVisible()) login = l;
        return !login.isNull();
      },
      4000));
  EXPECT_EQ(QApplication::applicationDisplayName(), login->windowTitle());
  ASSERT_TRUE(WaitFor([&] { return phone.isNull(); }, 3000));
  DirectClient c{live.core, {}};
  const QString lic =
      c.Register(QStringLiteral("13911139111"), QStringLiteral("password1")).value(QStringLiteral("lic")).toString();
  ASSERT_EQ(GetOptionFunc()->WriteUserLic(lic), QString());
  TitleSpy spy;
  qApp->installEventFilter(&spy);
  login->initStartMainForm(0);  // what a successful sign-in on the form does
  qApp->removeEventFilter(&spy);
  auto* again = qobject_cast<TPhone*>(TFormLogin::MainFormCreated());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->windowTitle(), QStringLiteral("Pravex Mervox"));
  EXPECT_EQ(spy.displayNameApplied, QStringLiteral("Pravex Mervox"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Pravex Mervox"));
}

// ---------------------------------------------------------------- login form

TEST_F(PhoneLayout, LoginFormCentresItsMessagesAndFitsTheAgreementRowOnThePhone) {
  GetOptionFunc()->WriteUserLic(QString());
  for (const bool onPhone : {true, false}) {
    SCOPED_TRACE(onPhone ? "phone layout" : "desktop layout");
    SetPhonePlatform(onPhone);
    QPointer<TFormLogin> login = new TFormLogin();
    QCoreApplication::processEvents();  // shown without a stored sign-in: laid out for the screen
    auto* chk = login->findChild<QCheckBox*>(QStringLiteral("chk_Agree"));
    auto* title = login->findChild<QLabel*>(QStringLiteral("Text1"));
    ASSERT_TRUE(chk && title);
    if (onPhone) {
      // At creation: content 400 - 2 x 4 high; the login rows start 1 in from its side and fill
      // it below its 1-unit border, the 40-unit title bar and the title.
      const double content = 392;
      const double rows = content - 2 - 40 - title->height();
      EXPECT_DOUBLE_EQ(DialogVerticalOffset(), -(content - 1 - rows) / 2);
      EXPECT_EQ(chk->minimumWidth(), chk->maximumWidth());
      EXPECT_NEAR(chk->width() - chk->fontMetrics().horizontalAdvance(chk->text()), 25, 1);
      for (const char* name : {"Label1", "Label2"}) {
        auto* l = login->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->width() - l->fontMetrics().horizontalAdvance(l->text()), 2, 1) << name;
      }
    } else {
      EXPECT_EQ(DialogVerticalOffset(), 0);
      EXPECT_EQ(chk->maximumWidth(), QWIDGETSIZE_MAX);
    }
    delete login.data();
  }
}

}  // namespace
