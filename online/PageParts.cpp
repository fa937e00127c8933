#include "PageParts.h"

#include "Semantics.h"
#include "UnitLoginFunc.h"
#include "UnitNetAsyncFunc.h"

#include <QColor>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kFaceRing(0xFF, 0xC1, 0x07);
}  // namespace

// The picture a thumbnail shows: the file's when it is a readable picture, else the default.
QPixmap AvatarPicture(const QByteArray& bytes) {
  QPixmap pm;
  if (!bytes.isEmpty()) pm.loadFromData(bytes);
  return pm;
}

QPixmap CircleThumbnail(const QPixmap& source, QSize size) {
  QPixmap out(size);
  out.fill(Qt::transparent);
  if (source.isNull() || size.isEmpty()) return out;
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addEllipse(QRectF(0, 0, size.width(), size.height()));
  p.setClipPath(clip);
  p.drawPixmap(QRect(QPoint(0, 0), size), source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.setClipping(false);
  p.setPen(QPen(kFaceRing, 1.5));
  p.drawEllipse(QRectF(0.75, 0.75, size.width() - 1.5, size.height() - 1.5));
  return out;
}

QString ReadPageAnswer(const TNetResponse& Response, QJsonObject& Answer) {
  int code = 0;
  QString msg;
  const QString problem = CheckAsyncAnswer(Response, false, Answer, code, msg);
  if (!problem.isEmpty()) return problem;
  return code == 0 ? QString() : msg;
}

// A JSON value as the text a field shows: strings as they are, whole numbers without decimals.
QString JsonFieldText(const QJsonValue& v) {
  if (v.isString()) return v.toString();
  if (v.isDouble()) return FloatToShortStr(v.toDouble());
  if (v.isBool()) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return QString();
}
