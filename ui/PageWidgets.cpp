#include "PageWidgets.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

int WidgetTag(const QObject* o) { return o ? o->property("tag").toInt() : 0; }
void SetWidgetTag(QObject* o, int tag) {
  if (o) o->setProperty("tag", tag);
}

// ---- TRectangle

TRectangle::TRectangle(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_Hover, false); }

void TRectangle::SetFill(const QColor& c) {
  fill_ = c;
  update();
}
void TRectangle::SetStroke(const QColor& c) {
  stroke_ = c;
  update();
}
void TRectangle::SetRadius(double r) {
  radius_ = r;
  update();
}
void TRectangle::SetRightCornersOnly(bool on) {
  rightOnly_ = on;
  update();
}

void TRectangle::SetFocusMark(bool on) {
  if (focusMark_ == on) return;
  focusMark_ = on;
  update();
}

void PaintFocusMark(QPainter& p, const QRectF& Rect, double Radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kFocusMarkColor, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(Rect.adjusted(1, 1, -1, -1), Radius, Radius);
  p.restore();
}

namespace {
// The ring of InstallFocusMark: a child over the whole target, shown while it has the focus.
class TFocusRing : public QWidget {
 public:
  explicit TFocusRing(QWidget* target) : QWidget(target) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* target = static_cast<QWidget*>(watched);
    switch (e->type()) {
      case QEvent::FocusIn:
        setGeometry(target->rect());
        show();
        raise();
        break;
      case QEvent::FocusOut: hide(); break;
      case QEvent::Resize: setGeometry(target->rect()); break;
      default: break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintFocusMark(p, QRectF(rect()), 3);
  }
};
}  // namespace

void InstallFocusMark(QWidget* Target) {
  if (Target && !Target->findChild<QWidget*>(QStringLiteral("FocusRing"), Qt::FindDirectChildrenOnly))
    new TFocusRing(Target);
}

bool IsActivationKey(const QKeyEvent* e) {
  const bool key = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
  return key && !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

namespace {
// Enter clicks a button as Space does (a tool button takes Space only).
class TEnterClicks : public QObject {
 public:
  explicit TEnterClicks(QAbstractButton* b) : QObject(b) { b->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && IsActivationKey(k)) {
        static_cast<QAbstractButton*>(watched)->click();
        return true;
      }
    }
    return false;
  }
};

// The mouse and the keys of a label link.
class TLabelLink : public QObject {
 public:
  TLabelLink(QLabel* label, std::function<void()> onActivate) : QObject(label), onActivate_(std::move(onActivate)) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* label = static_cast<QLabel*>(watched);
    switch (e->type()) {
      case QEvent::Enter:
      case QEvent::Leave: {
        QFont f = label->font();
        f.setUnderline(e->type() == QEvent::Enter);
        label->setFont(f);
        return false;
      }
      case QEvent::MouseButtonPress: return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        if (label->rect().contains(m->position().toPoint()) && onActivate_) onActivate_();
        return true;
      }
      case QEvent::KeyPress:
        if (IsActivationKey(static_cast<QKeyEvent*>(e))) {
          if (onActivate_) onActivate_();
          return true;
        }
        return false;
      default: return false;
    }
  }

 private:
  std::function<void()> onActivate_;
};
}  // namespace

void MakeKeyboardButton(QAbstractButton* Button) {
  if (!Button) return;
  Button->setFocusPolicy(Qt::TabFocus);
  InstallFocusMark(Button);
  new TEnterClicks(Button);
}

void MakeLabelLink(QLabel* Label, std::function<void()> OnActivate) {
  if (!Label) return;
  Label->setCursor(Qt::PointingHandCursor);
  Label->setFocusPolicy(Qt::TabFocus);
  InstallFocusMark(Label);
  new TLabelLink(Label, std::move(OnActivate));
}

void TRectangle::keyPressEvent(QKeyEvent* e) {
  if (IsActivationKey(e) && focusPolicy() != Qt::NoFocus && OnClick) {
    OnClick(this);
    e->accept();
    return;
  }
  QFrame::keyPressEvent(e);
}

void TRectangle::focusInEvent(QFocusEvent* e) {
  QFrame::focusInEvent(e);
  SetFocusMark(true);
}

void TRectangle::focusOutEvent(QFocusEvent* e) {
  QFrame::focusOutEvent(e);
  SetFocusMark(false);
}

void TRectangle::paintEvent(QPaintEvent*) {
  if (!fill_.isValid() && !stroke_.isValid() && !focusMark_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
  QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  if (radius_ > 0 && rightOnly_) {
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - radius_, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius_));
    path.lineTo(r.right(), r.bottom() - radius_);
    path.quadTo(r.bottomRight(), QPointF(r.right() - radius_, r.bottom()));
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
  } else if (radius_ > 0) {
    path.addRoundedRect(r, radius_, radius_);
  } else {
    path.addRect(r);
  }
  if (fill_.isValid()) p.fillPath(path, fill_);
  if (stroke_.isValid()) {
    p.setPen(QPen(stroke_, 1));
    p.drawPath(path);
  }
  if (focusMark_) {
    PaintFocusMark(p, QRectF(rect()), std::max(2.0, radius_));
    // On a dark fill (a chosen switch) a white line inside the mark sets it off.
    if (fill_.isValid() && fill_.lightness() < 160) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(Qt::white, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), radius_, radius_);
    }
  }
}

void TRectangle::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  if (OnMouseDown) OnMouseDown(this, e->button(), e->position());
  e->accept();
}

void TRectangle::mouseReleaseEvent(QMouseEvent* e) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  // The handlers may rebuild or re-parent this rectangle; keep a guard.
  QPointer<TRectangle> self(this);
  if (OnMouseUp) OnMouseUp(this, e->button(), e->position());
  if (self && wasPressed && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
  e->accept();
}

void TRectangle::enterEvent(QEnterEvent* e) {
  if (OnMouseEnter) OnMouseEnter(this);
  QFrame::enterEvent(e);
}

void TRectangle::leaveEvent(QEvent* e) {
  if (OnMouseLeave) OnMouseLeave(this);
  QFrame::leaveEvent(e);
}

// ---- TTabItem

TTabItem::TTabItem(QWidget* parent) : QWidget(parent) {}

QObject* FindChildByTag(QObject* Parent, int Tag) {
  if (!Parent) return nullptr;
  try {
    for (QObject* c : Parent->children()) {
      if (WidgetTag(c) == Tag) return c;
      if (QObject* found = FindChildByTag(c, Tag)) return found;
    }
  } catch (...) {
  }
  return nullptr;
}

// ---- TElidedLabel

QSize TElidedLabel::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  const QSize full = QLabel::minimumSizeHint();
  return {m.left() + m.right() + fontMetrics().horizontalAdvance(QStringLiteral("…")), full.height()};
}

QString TElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  p.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, ShownText());
}

bool TElidedLabel::event(QEvent* e) {
  // Asked when the tooltip is due, so it follows the room and the font the label has then.
  if (e->type() == QEvent::ToolTip) setToolTip(ShownText() == text() ? QString() : text());
  return QLabel::event(e);
}

QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}
