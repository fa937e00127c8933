#include "UnitQKButtons.h"

#include "PageWidgets.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QStyleOption>
#include <QUrl>

#include <algorithm>

namespace {
struct TPreset {
  QRgb fill[3];
  QRgb side[2];
  QRgb font;
};

const TPreset& PresetOf(TQKColorButton::TEnumButtonType t) {
  static const TPreset presets[] = {
      {{0xFFFFFFFF, 0xFFE6E6E6, 0xFFD4D4D4}, {0xFFCCCCCC, 0xFFADADAD}, 0xFF000000},  // default
      {{0xFF337AB7, 0xFF286090, 0xFF204D74}, {0xFF2E6DA4, 0xFF204D74}, 0xFFFFFFFF},  // primary
      {{0xFF5CB85C, 0xFF449D44, 0xFF398439}, {0xFF4CAE4C, 0xFF398439}, 0xFFFFFFFF},  // success
      {{0xFF5BC0DE, 0xFF31B0D5, 0xFF269ABC}, {0xFF46B8DA, 0xFF269ABC}, 0xFFFFFFFF},  // info
      {{0xFFF0AD4E, 0xFFEC971F, 0xFFD58512}, {0xFFEEA236, 0xFFD58512}, 0xFFFFFFFF},  // warning
      {{0xFFD9534F, 0xFFC9302C, 0xFFAC2925}, {0xFFD43F3A, 0xFFAC2925}, 0xFFFFFFFF},  // danger
  };
  return presets[static_cast<int>(t)];
}
}  // namespace

// ---------------------------------------------------------------- TQKColorButton

TQKColorButton::TQKColorButton(QWidget* parent) : QAbstractButton(parent) {
  setText(QStringLiteral("颜色按钮"));
  resize(100, 30);
  setCursor(Qt::PointingHandCursor);
  // The constructor's type is primary; load its colours directly (the setter skips equal types).
  FButtonType = TEnumButtonType::Default;
  SetButtonType(TEnumButtonType::Primary);
}

QSize TQKColorButton::sizeHint() const { return {100, 30}; }

void TQKColorButton::SetButtonType(TEnumButtonType t) {
  if (t == FButtonType) return;
  FButtonType = t;
  const TPreset& p = PresetOf(t);
  FColor_Normal = QColor::fromRgba(p.fill[0]);
  FColor_Enter = QColor::fromRgba(p.fill[1]);
  FColor_Press = QColor::fromRgba(p.fill[2]);
  FColor_SideNormal = QColor::fromRgba(p.side[0]);
  FColor_SideEnter = QColor::fromRgba(p.side[1]);
  FColor_SidePress = QColor::fromRgba(p.side[1]);
  FColor_FontNormal = FColor_FontEnter = FColor_FontPress = QColor::fromRgba(p.font);
  SetState(TColorState::Normal);
}

#define MERVOX_COLOR_SETTER(Name)                   \
  void TQKColorButton::Set##Name(const QColor& c) { \
    F##Name = c;                                    \
    update();                                       \
  }
MERVOX_COLOR_SETTER(Color_Normal)
MERVOX_COLOR_SETTER(Color_Enter)
MERVOX_COLOR_SETTER(Color_Press)
MERVOX_COLOR_SETTER(Color_SideNormal)
MERVOX_COLOR_SETTER(Color_SideEnter)
MERVOX_COLOR_SETTER(Color_SidePress)
MERVOX_COLOR_SETTER(Color_FontNormal)
MERVOX_COLOR_SETTER(Color_FontEnter)
MERVOX_COLOR_SETTER(Color_FontPress)
#undef MERVOX_COLOR_SETTER

void TQKColorButton::SetTextPadding(const QMargins& m) {
  FTextPadding = m;
  update();
}
void TQKColorButton::SetTextAlign(Qt::Alignment a) {
  FTextAlign = a;
  update();
}
void TQKColorButton::SetCornerRadius(double xr, double yr) {
  FXRadius = xr;
  FYRadius = yr;
  update();
}
void TQKColorButton::SetStrokeThickness(double t) {
  FStroke = t;
  update();
}

QColor TQKColorButton::CurrentFill() const {
  switch (FState) {
    case TColorState::Press: return FColor_Press;
    case TColorState::Enter: return FColor_Enter;
    default: return FColor_Normal;
  }
}
QColor TQKColorButton::CurrentSide() const {
  switch (FState) {
    case TColorState::Press: return FColor_SidePress;
    case TColorState::Enter: return FColor_SideEnter;
    default: return FColor_SideNormal;
  }
}
QColor TQKColorButton::CurrentFont() const {
  switch (FState) {
    case TColorState::Press: return FColor_FontPress;
    case TColorState::Enter: return FColor_FontEnter;
    default: return FColor_FontNormal;
  }
}

void TQKColorButton::SetState(TColorState s) {
  FState = s;
  update();
}

void TQKColorButton::paintEvent(QPaintEvent*) {
  // The whole face is repainted every time, so a shorter caption never leaves the longer one behind.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A button that cannot be pressed is seen to be so.
  if (!isEnabled()) p.setOpacity(0.45);
  const double half = FStroke / 2.0;
  const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
  QPainterPath path;
  path.addRoundedRect(r, FXRadius, FYRadius);
  p.fillPath(path, CurrentFill());
  if (FStroke > 0) {
    p.setPen(QPen(CurrentSide(), FStroke));
    p.drawPath(path);
  }
  const QRectF textRect =
      QRectF(rect()).adjusted(FXRadius + FTextPadding.left(), FYRadius + FTextPadding.top(),
                              -(FXRadius + FTextPadding.right()), -(FYRadius + FTextPadding.bottom()));
  p.setFont(font());
  p.setPen(CurrentFont());
  p.drawText(textRect, static_cast<int>(FTextAlign) | Qt::TextSingleLine, text());
  // Reached by the keyboard, the button shows it with a ring inside its border (a click gives
  // focus too, and leaves the face as it was).
  QStyleOption o;
  o.initFrom(this);
  if ((o.state & QStyle::State_HasFocus) && (o.state & QStyle::State_KeyboardFocusChange)) {
    const double inset = FStroke + 1.5;
    p.setPen(QPen(CurrentFont(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), std::max(0.0, FXRadius - 1),
                      std::max(0.0, FYRadius - 1));
  }
}

void TQKColorButton::keyPressEvent(QKeyEvent* e) {
  // Enter presses a focused button as Space does.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    click();
    e->accept();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void TQKColorButton::mousePressEvent(QMouseEvent* e) {
  QAbstractButton::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) SetState(TColorState::Press);
}
void TQKColorButton::mouseReleaseEvent(QMouseEvent* e) {
  // The click handler may delete or move this button; keep it alive until the state is set.
  QPointer<TQKColorButton> self(this);
  QAbstractButton::mouseReleaseEvent(e);
  if (self) SetState(rect().contains(e->position().toPoint()) ? TColorState::Enter : TColorState::Normal);
}
void TQKColorButton::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  SetState(TColorState::Enter);
}
void TQKColorButton::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  SetState(TColorState::Normal);
}

// ---------------------------------------------------------------- TQKImageButton

TQKImageButton::TQKImageButton(QWidget* parent) : QAbstractButton(parent) {
  resize(24, 24);
  RefreshAll();
}

QSize TQKImageButton::sizeHint() const { return {24, 24}; }

void TQKImageButton::SetImgList(const QList<QIcon>& list) {
  FImgList = list;
  FHasList = true;
  RefreshAll();
}

void TQKImageButton::ClearImgList() {
  FImgList.clear();
  FHasList = false;
  FPicture = QPixmap();
  FCurrentId = -1;
  update();
}

void TQKImageButton::RefreshAll() { ShowImage(imgIdLeave); }

void TQKImageButton::ShowImage(int id) {
  if (!FHasList) return;
  if (id >= 0 && id < FImgList.size()) {
    FPicture = FImgList[id].pixmap(QSize(imgSizeW, imgSizeH));
    FCurrentId = id;
  } else {
    FPicture = QPixmap();
    FCurrentId = -1;
  }
  update();
}

void TQKImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!FPicture.isNull()) {
    const QSizeF s = FPicture.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), FPicture);
  }
  // Reached by the keyboard, the button shows it with a ring (a click leaves the face as it was).
  QStyleOption o;
  o.initFrom(this);
  if ((o.state & QStyle::State_HasFocus) && (o.state & QStyle::State_KeyboardFocusChange))
    PaintFocusMark(p, QRectF(rect()), 3);
}

void TQKImageButton::keyPressEvent(QKeyEvent* e) {
  // Enter presses a focused picture button as Space does.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    e->accept();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void TQKImageButton::mousePressEvent(QMouseEvent* e) {
  QAbstractButton::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) ShowImage(imgIdPress);
}
void TQKImageButton::mouseReleaseEvent(QMouseEvent* e) {
  QPointer<TQKImageButton> self(this);
  QAbstractButton::mouseReleaseEvent(e);
  if (self) ShowImage(imgIdEnter);
}
void TQKImageButton::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  ShowImage(imgIdEnter);
}
void TQKImageButton::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  ShowImage(imgIdLeave);
}

// ---------------------------------------------------------------- tUrlOpen

bool tUrlOpen::IsOpenableUrl(const QString& url) {
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  if (!u.isValid() || u.host().isEmpty()) return false;
  const QString scheme = u.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool tUrlOpen::Open(const QString& url) {
  // Anything but a web page (files, programs, custom handlers) must never be started from an
  // address that may come from a server or a text field.
  if (!IsOpenableUrl(url)) return false;
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  if (QDesktopServices::openUrl(u)) return true;
  // The address goes as one argument, never through a shell.
  const QString encoded = QString::fromUtf8(u.toEncoded());
#ifdef Q_OS_WIN
  const QStringList browsers{QStringLiteral("msedge.exe"), QStringLiteral("iexplore.exe")};
#else
  const QStringList browsers{QStringLiteral("x-www-browser"), QStringLiteral("firefox"), QStringLiteral("chromium"),
                             QStringLiteral("google-chrome")};
#endif
  for (const QString& b : browsers)
    if (QProcess::startDetached(b, {encoded})) return true;
  return false;
}

QIcon CrossIcon(const QColor& c, int size, double inset, double penWidth) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, penWidth));
  const double far = size - inset;
  p.drawLine(QPointF(inset, inset), QPointF(far, far));
  p.drawLine(QPointF(far, inset), QPointF(inset, far));
  return QIcon(pm);
}
