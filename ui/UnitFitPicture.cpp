#include "UnitFitPicture.h"

#include <QPainter>

TFitPicture::TFitPicture(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QRect TFitPicture::PictureRect() const {
  const QSize natural = sizeHint();
  if (natural.isEmpty()) return {};
  const QSize shown = natural.scaled(natural.boundedTo(size()), Qt::KeepAspectRatio);
  return {QPoint(0, 0), shown};
}

void TFitPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(PictureRect(), picture_);
}
