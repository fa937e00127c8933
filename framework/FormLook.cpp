#include "FormLook.h"

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

QIcon FormImage(int index) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = index == 3   ? QColor(0xD9, 0x53, 0x4F)
             : index == 1 ? QColor(0x28, 0x60, 0x90)
             : index == 2 ? QColor(0x20, 0x4D, 0x74)
                          : QColor(0x66, 0x66, 0x66);
  p.setPen(QPen(c, 2));
  p.drawLine(4, 4, 12, 12);
  p.drawLine(12, 4, 4, 12);
  if (index == 3) p.drawEllipse(1, 1, 14, 14);
  return QIcon(pm);
}

void FillBackground(QWidget* w, QRgb argb) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor::fromRgba(argb));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}
