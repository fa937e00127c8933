#pragma once
// A main window signed in to the local peer: a fresh account registered for each test, its
// credential stored, the toasts collected.

#include "PeerFixture.h"

#include "FakeCalculator.h"
#include "IniFile.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "app/UnitMain.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

namespace onlinetest {

// Runs the event loop for ms milliseconds.
inline void Pause(int ms) {
  WaitFor([] { return false; }, ms);
}

class SignedInWindow : public testing::Test {
 protected:
  void SetUp() override {
    fakecalc::ResetAppState();
    SetToastObserver([this](const QString& t) {
      toasts << t;
      if (onToast) onToast(t);
    });
    TFormLogin::MainFormFactory() = [] { return new TFormKelCalculator(); };
    SignInAnew();
  }
  // A fresh account registered and signed in, its options read (as at the start of each test).
  void SignInAnew() {
    phone = QStringLiteral("13800138%1").arg(++serial_ % 1000, 3, 10, QLatin1Char('0'));
    DirectClient c{live.core, {}};
    const QString lic = c.Register(phone, QStringLiteral("password1")).value(QStringLiteral("lic")).toString();
    ASSERT_FALSE(lic.isEmpty());
    uid = live.core.UserIdOf(phone).value_or(-1);
    TOptionFunc* o = GetOptionFunc();
    ASSERT_EQ(o->WriteUserLic(lic), QString());
    o->UserAvatarURL = live.Url(QStringLiteral("/avatar/%1.png").arg(uid));
    QFile::remove(o->Path_Avatar);
    QFile::remove(SideCar());
    o->ReadOptions();
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<TFormLogin*>(w) || qobject_cast<TFormKelCalculator*>(w)) windows << w;
    }
    for (const QPointer<QWidget>& w : windows) delete w.data();
    GetHostFunc()->DestoryAllPluginForm();
    TFormLogin::MainFormFactory() = nullptr;
    SetToastObserver(nullptr);
    GetOptionFunc()->WriteUserLic(QString());
    FreeHostFunc();
    FreeOptionFunc();
  }

  // A row of a table after the first starts from a fixture laid anew, as a test of its own would.
  void StartRow(bool& first) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
  }

  TFormKelCalculator* Make() {
    main = new TFormKelCalculator();
    main->show();
    return main;
  }
  QString SideCar() const {
    const QString p = GetOptionFunc()->Path_Avatar;
    return p.left(p.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".txt");
  }
  QString StoredLic() const {
    TIniFile ini(GetOptionFunc()->Path_User_ini);
    return ini.ReadString(QStringLiteral("user"), QStringLiteral("lic"), QString());
  }
  // Answers the question card on the main window: 1 the right-hand button, 2 the left-hand.
  void Answer(int button) {
    QCoreApplication::processEvents();
    auto* b = main->findChild<TQKColorButton*>(button == 1 ? QStringLiteral("btn_OK") : QStringLiteral("btn_Cancel"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    b->click();
  }
  TFormLogin* LoginForm() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* l = qobject_cast<TFormLogin*>(w)) return l;
    }
    return nullptr;
  }
  bool WaitToast(const QString& t, int ms = 8000) {
    return WaitFor([&] { return toasts.contains(t); }, ms);
  }

  static inline int serial_ = 0;
  LivePeer live;
  QPointer<TFormKelCalculator> main;
  QStringList toasts;
  std::function<void(const QString&)> onToast;
  int uid = -1;
  QString phone;  // the account's
};

}  // namespace onlinetest
