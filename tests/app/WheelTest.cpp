// The mouse wheel over a list or spin box the user has not chosen scrolls the page and leaves the
// input as it was; once the user has tabbed into the control, the wheel steps it. Real
// calculators and the options page in the main window at its default size.

#include "MainWindowFixture.h"
#include "app/OptionsPage.h"
#include "TestSupport.h"
#include "WidgetByName.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

class WheelOverPages : public TMainWindowTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // One notch of the wheel with the pointer on the middle of `over`, delivered as the window
  // system delivers it: to the innermost widget under the pointer, which hands it on to its
  // parents while none takes it (Qt does that only for an event from outside the program, hence
  // notify rather than sendEvent). A toast or card the window may show over the page is no
  // part of this.
  static void TurnWheel(QWidget* over, bool down) {
    const QPoint centre = over->rect().center();
    QWidget* target = over->childAt(centre);
    if (!target) target = over;
    const QPointF local = target->mapFrom(over, centre);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
    Settle();
  }
  // Whether a turn down (toward the user) would step the control: a list not at its last item,
  // a spin box above its least value. The turns below go where the control has room, so a turn
  // the control wrongly took would show.
  static bool RoomBelow(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex() < c->count() - 1;
    auto* s = qobject_cast<QSpinBox*>(w);
    return s && s->value() > s->minimum();
  }
  static std::string Shown(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
    return static_cast<QAbstractSpinBox*>(w)->text().toStdString();
  }
};

TEST_F(WheelOverPages, OnlyAChosenListOrSpinBoxTakesTheWheel) {
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight));
  const struct {
    int calculator;  // 0: the options page
    const char* control;
    bool scrolls;  // the page is longer than its view at this size
  } cases[] = {
      {1010, "cbb_PressureLossPersent", true},
      {1001, "cbb_PressureLossPersent", false},
      {8001, "ComboEdt_t", false},  // a list one may also type into
      {0, "SpinBox_JingDu", false},
      {0, "cbb_PressureMainUnit", false},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QWidget* page = nullptr;
    if (c.calculator) {
      TFormTemplate* f = OpenForm(c.calculator);
      ASSERT_NE(f, nullptr);
      page = f->Panel_Child;
    } else {
      form->btn_LeftButtonUp(form->Button_Options);
      Settle();
      page = form->TabItem_Options;
    }
    auto* control = Named<QWidget>(page, c.control);
    ASSERT_NE(control, nullptr);
    QScrollArea* box = nullptr;
    for (QWidget* p = control->parentWidget(); p && !box; p = p->parentWidget()) box = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(box, nullptr);
    QScrollBar* bar = box->verticalScrollBar();
    box->ensureWidgetVisible(control);
    Settle();
    const std::string before = Shown(control);
    // Where the page is longer than its view, the turn scrolls it.
    const int at = bar->value();
    const bool down = c.scrolls ? at < bar->maximum() : RoomBelow(control);
    if (c.scrolls) {
      ASSERT_GT(bar->maximum(), 0);
    }
    TurnWheel(control, down);
    EXPECT_EQ(Shown(control), before);
    EXPECT_FALSE(control->hasFocus());
    if (c.scrolls) {
      EXPECT_TRUE(down ? bar->value() > at : bar->value() < at) << at << " -> " << bar->value();
    }

    // Tabbed into, the control is the user's choice: the wheel steps it.
    QApplication::setActiveWindow(form.get());
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    box->ensureWidgetVisible(control);
    Settle();
    TurnWheel(control, RoomBelow(control));
    EXPECT_NE(Shown(control), before);
    control->clearFocus();
  }
}

}  // namespace
