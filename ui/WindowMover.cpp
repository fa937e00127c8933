#include "WindowMover.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

TWindowMover::TWindowMover(QObject* parent) : QObject(parent) {}

std::function<void(QWidget*)>& TWindowMover::MoveHook() {
  static std::function<void(QWidget*)> hook;
  return hook;
}

void TWindowMover::Press(QWidget* Window, Qt::MouseButton Button, QPointF Global) {
  Disarm();
  moved_ = false;
  if (Button != Qt::LeftButton || !Window) return;
  window_ = Window;
  from_ = Global;
  // The moves and the release go to whichever widget took the press (a child may take it and
  // never pass its moves on), so they are watched at the application while armed.
  qApp->installEventFilter(this);
}

void TWindowMover::Disarm() {
  if (window_.isNull()) return;
  window_.clear();
  qApp->removeEventFilter(this);
}

bool TWindowMover::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseMove: {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (!(m->buttons() & Qt::LeftButton)) {
        Disarm();  // the release went elsewhere (another window, a grab)
        break;
      }
      if ((m->globalPosition() - from_).manhattanLength() < QApplication::startDragDistance()) break;
      QPointer<QWidget> w = window_;
      Disarm();
      if (!w) break;
      moved_ = true;
      if (MoveHook()) MoveHook()(w);
      else if (QWindow* h = w->window()->windowHandle()) h->startSystemMove();
      break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::WindowDeactivate: Disarm(); break;
    default: break;
  }
  return false;
}
