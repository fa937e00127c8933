#include "UnitQKButtons.h"

#include <QPainter>

// Interim look; the preset colours and state images replace it.
TQKColorButton::TQKColorButton(QWidget* parent) : QAbstractButton(parent) {}
QSize TQKColorButton::sizeHint() const { return {100, 31}; }
void TQKColorButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xFF1E90FF));
  p.setPen(Qt::white);
  p.drawText(rect(), Qt::AlignCenter, text());
}

TQKImageButton::TQKImageButton(QWidget* parent) : QAbstractButton(parent) {}
QSize TQKImageButton::sizeHint() const { return {24, 24}; }
void TQKImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  icon().paint(&p, rect());
}
