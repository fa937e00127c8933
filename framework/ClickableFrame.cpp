#include "ClickableFrame.h"

#include <QMouseEvent>

TClickableFrame::TClickableFrame(QWidget* parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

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
