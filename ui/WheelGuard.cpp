#include "WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

// The controls whose value the wheel steps. A scroll bar is a slider too, but scrolling is all
// it does: it keeps the wheel, focus or not.
bool StepsOnWheel(const QObject* o) {
  return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
         (qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o));
}

// Qt gives the keyboard focus to a control with Qt::WheelFocus before the control sees the wheel
// (the default of lists and spin boxes), and that focus would let the very same turn change
// the value. Such a control keeps the click and Tab focus only.
void NoFocusByWheel(QWidget* w) {
  if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
}

class TWheelGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Polish comes once, before a widget is first shown; the wheel case covers a control shown
    // before the rule was in force.
    if ((e->type() != QEvent::Polish && e->type() != QEvent::Wheel) || !StepsOnWheel(watched))
      return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    NoFocusByWheel(w);
    if (e->type() == QEvent::Wheel && !w->hasFocus()) {
      // Not taken: Qt hands the turn on to the parent widgets, up to the scroll area.
      e->ignore();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }
};

QPointer<TWheelGuard> g_guard;

}  // namespace

void InstallWheelGuard() {
  if (g_guard || !qApp) return;
  g_guard = new TWheelGuard(qApp);
  qApp->installEventFilter(g_guard);
}
