#include "ClickableFrame.h"

#include "PageWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

TClickableFrame::TClickableFrame(QWidget* parent) : QFrame(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  InstallFocusMark(this);
}

void TClickableFrame::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  QFrame::mousePressEvent(e);
}

void TClickableFrame::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  QFrame::mouseReleaseEvent(e);
  if (click) emit clicked();
}

void TClickableFrame::keyPressEvent(QKeyEvent* e) {
  if (IsActivationKey(e)) {
    e->accept();
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(e);
}
