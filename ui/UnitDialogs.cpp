#include "UnitDialogs.h"

#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitQKButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

// Everything here runs on the UI thread: the pop-in steps and the toast hold are timers, so no
// other thread ever touches a widget.

namespace {

std::function<void(const QString&)> g_observer;
bool g_animations = qEnvironmentVariableIntValue("MERVOX_NO_ANIMATIONS") == 0;
double g_offsetY = 0;

// The pending callbacks; kept until replaced.
std::function<void(int)> g_answerCallback;
std::function<void()> g_whatsNewCallback;
std::function<void()> g_maskCallback;

constexpr int kStepMs = 3;  // one pop-in step
constexpr int kSteps = 6;   // from scale 0.4 to 1 by 0.1

const QString kErrorPrefix = QStringLiteral("出错：");

// Widgets belong to the UI thread. A call from any other thread (a network reply handler, a
// worker) is handed over to the UI thread instead of touching a widget from where it is.
bool OffUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() != app->thread();
}
template <typename Fn>
void PostToUi(Fn&& fn) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Fn>(fn), Qt::QueuedConnection);
}

// Hidden on purpose (hide() on it or a hidden row): a toast over it would point at nothing. A
// widget whose window is not shown yet still counts as visible, so a message raised while a form
// is being built is not lost.
bool IsOwnVisible(const QWidget* w) { return !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)); }

}  // namespace

bool RunHandlerGuarded(QWidget* host, const std::function<void()>& fn) {
  QString err;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    err = QString::fromUtf8(e.what());
  } catch (...) {
    err = QStringLiteral("未知错误");
  }
  qWarning("handler failed: %s", qUtf8Printable(err));
  if (host) ShowToastMsg(host, kErrorPrefix + err, 2000);
  return false;
}

namespace {

QPointF CentredPos(const QSize& host, const QSizeF& own, double scale) {
  // The vertical offset never takes a card over the host's top or bottom edge: on a low window
  // its title or its buttons would be cut.
  const double h = scale * own.height();
  const double y = (host.height() - h) / 2.0 + g_offsetY;
  return {(host.width() - scale * own.width()) / 2.0, std::max(0.0, std::min(y, host.height() - h))};
}

// ------------------------------------------------------------------ toast

class TToast : public QWidget {
 public:
  TToast(QWidget* parent, const QString& text, int holdMs) : QWidget(parent), FText(text), FHoldMs(holdMs) {
    setObjectName(QStringLiteral("Rect_Toast"));
    setProperty("toastText", text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  // A settled toast of this text still shown holds on for holdMs from now instead: the same
  // message again is one toast, not a stack of them each painted over the page.
  bool Renew(const QString& text, int holdMs) {
    if (text != FText || !FHold || !FHold->isActive() || isHidden()) return false;
    FHoldMs = holdMs;
    FHold->start(std::max(0, holdMs));
    raise();
    return true;
  }

  void Start() {
    const QSize host = parentWidget()->size();
    QRectF measured;
    const QFontMetricsF fm(font());
    const double wrap = std::max(1.0, host.width() - 40.0);
    measured = fm.boundingRect(QRectF(0, 0, wrap, std::max(1, host.height())),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FText);
    FBox = QSizeF(std::max(160.0, measured.width() + 20), measured.height() + 20);
    const QPointF pos = CentredPos(host, FBox, 1.0);
    setGeometry(QRect(QPoint(std::lround(pos.x()), std::lround(pos.y())),
                      QSize(std::lround(std::ceil(FBox.width())), std::lround(std::ceil(FBox.height())))));
    show();
    raise();
    if (!g_animations) {
      Settle();
      return;
    }
    FScale = 0.4;
    FBoxOpacity = 0.1;
    FTextOpacity = 0.1;
    auto* steps = new QTimer(this);
    steps->setInterval(kStepMs);
    QObject::connect(steps, &QTimer::timeout, this, [this, steps] {
      ++FStep;
      FScale = 0.4 + 0.1 * FStep;
      FBoxOpacity += 1.0 / 12.0;
      FTextOpacity += 0.15;
      update();
      if (FStep >= kSteps) {
        steps->stop();
        steps->deleteLater();
        Settle();
      }
    });
    steps->start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    p.translate(c);
    p.scale(FScale, FScale);
    p.translate(-c);
    const QRectF box(0, 0, FBox.width(), FBox.height());
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    p.setOpacity(std::clamp(FBoxOpacity, 0.0, 1.0));
    p.fillPath(path, Qt::black);
    p.setOpacity(std::clamp(FTextOpacity, 0.0, 1.0));
    p.setPen(Qt::white);
    p.drawText(box.adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, FText);
  }

 private:
  void Settle() {
    FScale = 1;
    FBoxOpacity = 0.6;
    FTextOpacity = 1;
    update();
    FHold = new QTimer(this);
    FHold->setSingleShot(true);
    QObject::connect(FHold, &QTimer::timeout, this, [this] {
      hide();
      deleteLater();
    });
    FHold->start(std::max(0, FHoldMs));
  }

  QPointer<QTimer> FHold;  // the hold of a settled toast
  QString FText;
  int FHoldMs;
  QSizeF FBox;
  int FStep = 0;
  double FScale = 1, FBoxOpacity = 0.6, FTextOpacity = 1;
};

// ------------------------------------------------------------------ template parts

// The dark square with the spinner; takes no mouse input, so the controls under it stay usable.
class TLoadingRect : public QWidget {
 public:
  explicit TLoadingRect(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Rect_Loading"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(100, 100);
    auto* layout = new QWidget(this);
    layout->setObjectName(QStringLiteral("Layout_Loading"));
    layout->setGeometry(0, 0, 100, 100);
    layout->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(QStringLiteral("加载中"), layout);
    text->setObjectName(QStringLiteral("Text1"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    text->setGeometry(10, 70, 80, 20);
    // 55 frames per turn, 1.2 s a turn.
    FAni = new QVariantAnimation(this);
    FAni->setObjectName(QStringLiteral("BitmapListAni_Loading"));
    FAni->setStartValue(0);
    FAni->setEndValue(55);
    FAni->setDuration(1200);
    FAni->setLoopCount(-1);
    QObject::connect(FAni, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      const int f = std::clamp(v.toInt(), 0, 54);
      if (f != FFrame) {
        FFrame = f;
        update();
      }
    });
  }
  void SetSpinning(bool on) {
    if (on && g_animations) FAni->start();
    else FAni->stop();
  }
  bool Spinning() const { return FAni->state() == QAbstractAnimation::Running; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.setOpacity(0.65);
    p.fillPath(path, Qt::black);
    // The spinner: twelve dots fading behind the leading one, turned by the current frame.
    p.setOpacity(0.75);
    const QPointF c(50, 40);
    p.translate(c);
    p.rotate(FFrame * 360.0 / 55.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
      QColor dot(Qt::white);
      dot.setAlphaF(0.15 + 0.85 * (i + 1) / 12.0);
      p.setBrush(dot);
      p.drawEllipse(QPointF(0, -20), 3.2, 3.2);
      p.rotate(30);
    }
  }

 private:
  QVariantAnimation* FAni;
  int FFrame = 0;
};

// The translucent mask behind a card.
class TMask : public QWidget {
 public:
  explicit TMask(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Panel_info_back")); }
  bool ClickCloses = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setOpacity(0.65);
    p.fillRect(rect(), Qt::black);
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (ClickCloses) CloseDialogPanels();
  }
};

// White card with a light border on top, bottom and right.
class TCard : public QWidget {
 public:
  TCard(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 3, 3);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor::fromRgba(0xFFE0E0E0), 1));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
};

// The picture at the top of the what's-new card; a click opens the chat-group link. A build with
// no group address has nothing behind the picture: it is then drawn as a plain picture.
class TWhatsNewImage : public QWidget {
 public:
  explicit TWhatsNewImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    if (HasLink()) setCursor(Qt::PointingHandCursor);
  }
  static bool HasLink() { return !URL_ChatGroup().trimmed().isEmpty(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x33, 0x7A, 0xB7));
    g.setColorAt(1, QColor(0x5B, 0xC0, 0xDE));
    p.fillRect(rect(), g);
    // Two speech bubbles: the chat group.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(width() / 2.0 - 60, height() / 2.0 - 38, 80, 48), 12, 12);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(width() / 2.0 - 10, height() / 2.0 - 6, 70, 42), 12, 12);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (HasLink() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      tUrlOpen::Open(URL_ChatGroup());
  }
};

QGraphicsDropShadowEffect* MakeGlow(QWidget* owner, const QString& name) {
  auto* glow = new QGraphicsDropShadowEffect(owner);
  glow->setObjectName(name);
  glow->setOffset(0, 0);
  glow->setBlurRadius(16);
  QColor grey(Qt::gray);
  grey.setAlphaF(0.9);
  glow->setColor(grey);
  glow->setEnabled(false);
  owner->setGraphicsEffect(glow);
  return glow;
}

// The pop-in: a picture of the card grows from 0.4 to full size in six steps, then the card
// itself is shown. Only the picture is scaled, so the card's own layout never changes.
class TPopIn : public QWidget {
 public:
  TPopIn(QWidget* panel, QWidget* host, QGraphicsEffect* glow)
      : QWidget(host), FPanel(panel), FGlow(glow), FPicture(panel->grab()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(panel->geometry());
    auto* steps = new QTimer(this);
    steps->setInterval(kStepMs);
    QObject::connect(steps, &QTimer::timeout, this, [this, steps] {
      ++FStep;
      FScale = 0.4 + 0.1 * FStep;
      FOpacity += 1.0 / 12.0;
      update();
      if (FStep >= kSteps) {
        steps->stop();
        Finish();
      }
    });
    show();
    raise();
    steps->start();
  }
  QPointer<QWidget> FPanel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c(width() / 2.0, height() / 2.0);
    p.translate(c);
    p.scale(FScale, FScale);
    p.translate(-c);
    p.setOpacity(std::clamp(FOpacity, 0.0, 1.0));
    p.drawPixmap(0, 0, FPicture);
  }

 private:
  void Finish() {
    // The card may have been closed or moved while it popped in.
    if (FPanel && FPanel->parentWidget() == parentWidget()) {
      FPanel->show();
      FPanel->raise();
      if (FGlow) FGlow->setEnabled(true);
    }
    hide();
    deleteLater();
  }

  QPointer<QGraphicsEffect> FGlow;
  QPixmap FPicture;
  int FStep = 0;
  double FScale = 0.4, FOpacity = 0.1;
};

QList<QPointer<TPopIn>> g_popIns;

void StopPopIn(QWidget* panel) {
  for (auto& p : g_popIns)
    if (p && p->FPanel == panel) {
      p->hide();
      p->deleteLater();
      p = nullptr;
    }
  g_popIns.removeAll(QPointer<TPopIn>());
}

// Pops Panel in over Host; Glow is enabled when it has popped in.
void AniStart(QWidget* Panel, QWidget* Host, QGraphicsEffect* Glow) {
  StopPopIn(Panel);
  Panel->hide();
  const QPointF pos = CentredPos(Host->size(), Panel->size(), 1.0);
  Panel->move(std::lround(pos.x()), std::lround(pos.y()));
  if (!g_animations) {
    Panel->show();
    Panel->raise();
    if (Glow) Glow->setEnabled(true);
    return;
  }
  g_popIns.append(new TPopIn(Panel, Host, Glow));
}

// ------------------------------------------------------------------ the card's keyboard

// One watcher at the application: the keys of a window go to the widget with its focus, or to
// the window itself, and a card is a child widget, so only a look at every key event can keep
// them from what lies behind the mask.
class TCardKeys : public QObject {
 public:
  void Hold(QWidget* card, QAbstractButton* def, std::function<void()> escape) {
    if (!FCard) {
      QWidget* f = card->window()->focusWidget();
      FBefore = f && !card->isAncestorOf(f) ? f : nullptr;
    }
    FCard = card;
    FDefault = def;
    FEscape = std::move(escape);
    if (!FInstalled) {
      qApp->installEventFilter(this);
      FInstalled = true;
    }
    if (card->isVisible()) FocusDefault();
  }

  void Release(QWidget* card) {
    if (!FCard || FCard != card) return;
    QWidget* inside = card->window()->focusWidget();
    const bool hadFocus = inside && card->isAncestorOf(inside);
    FCard = nullptr;
    FDefault = nullptr;
    FEscape = nullptr;
    if (hadFocus) inside->clearFocus();
    if (FBefore && FBefore->isVisible() && FBefore->isEnabled()) FBefore->setFocus(Qt::OtherFocusReason);
    FBefore = nullptr;
  }

  QWidget* Card() const { return FCard; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    // Another key pressed first: the release waited for went elsewhere (another window).
    if (t == QEvent::KeyPress && FSwallowRelease && static_cast<QKeyEvent*>(e)->key() != FSwallowRelease)
      FSwallowRelease = 0;
    if (t == QEvent::KeyRelease && FSwallowRelease) {
      // The release of a key the card answered on its press: the window behind must not act on
      // it once the card has gone (a released Esc closes some forms).
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == FSwallowRelease && watched->isWidgetType()) {
        if (!k->isAutoRepeat()) FSwallowRelease = 0;
        return true;
      }
    }
    if (!FCard) return false;
    if (t == QEvent::Show && watched == FCard) {
      FocusDefault();
      return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride && t != QEvent::InputMethod)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != FCard->window()) return false;
    // A phone's back key is the window's own: it goes back and closes whatever covers the page.
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Back)
      return false;
    const bool inside = FCard == w || FCard->isAncestorOf(w);
    if (t == QEvent::ShortcutOverride) {
      // No shortcut of the window behind fires while the card is up.
      e->accept();
      return true;
    }
    if (t != QEvent::KeyPress) return !inside;
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    switch (k->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        Cycle(k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
        FSwallowRelease = k->key();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        if (mods != Qt::NoModifier) return true;
        FSwallowRelease = k->key();
        auto* focused = qobject_cast<QAbstractButton*>(FCard->window()->focusWidget());
        QPointer<QAbstractButton> press =
            focused && FCard->isAncestorOf(focused) && focused->isEnabled() ? focused : FDefault.data();
        if (press) press->click();
        return true;
      }
      case Qt::Key_Escape: {
        FSwallowRelease = k->key();
        const std::function<void()> escape = FEscape;
        if (escape) escape();
        return true;
      }
      default: return !inside;
    }
  }

 private:
  QList<QWidget*> Stops() const {
    QList<QWidget*> stops;
    for (QWidget* w = FCard->nextInFocusChain(); w && w != FCard; w = w->nextInFocusChain())
      if (FCard->isAncestorOf(w) && w->isVisibleTo(FCard) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
        stops << w;
    return stops;
  }

  void FocusDefault() {
    if (FDefault && FDefault->isVisibleTo(FCard) && FDefault->isEnabled()) {
      FDefault->setFocus(Qt::TabFocusReason);
    } else if (const QList<QWidget*> stops = Stops(); !stops.isEmpty()) {
      stops.first()->setFocus(Qt::TabFocusReason);
    }
  }

  void Cycle(bool back) {
    const QList<QWidget*> stops = Stops();
    if (stops.isEmpty()) return;
    const qsizetype at = stops.indexOf(FCard->window()->focusWidget());
    const qsizetype n = stops.size();
    const qsizetype next = at < 0 ? (back ? n - 1 : 0) : (at + (back ? n - 1 : 1)) % n;
    stops[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }

  QPointer<QWidget> FCard;
  QPointer<QAbstractButton> FDefault;
  std::function<void()> FEscape;
  QPointer<QWidget> FBefore;
  int FSwallowRelease = 0;
  bool FInstalled = false;
};

TCardKeys& CardKeys() {
  static auto* keys = new TCardKeys;  // lives as long as the application's filter list
  return *keys;
}

// ------------------------------------------------------------------ the template form

class TFormDialog : public QWidget {
 public:
  TFormDialog() {
    setObjectName(QStringLiteral("TFormDialog"));
    setWindowTitle(QStringLiteral("对话框"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(925, 775);
    EnsureParts();
  }

  // Parts shown over a caller's control die with it; they are rebuilt on the next use.
  void EnsureParts() {
    if (!Rect_Loading) {
      Rect_Loading = new TLoadingRect(this);
      Rect_Loading->hide();
    }
    if (!Panel_info_back) {
      Panel_info_back = new TMask(this);
      Panel_info_back->hide();
    }
    if (!Panel_info) BuildQueryCard();
    if (!Panel_WhatsNew) BuildWhatsNew();
  }

  void Rest(QWidget* w) {
    if (!w) return;
    ReleaseCardKeys(w);
    if (w->parentWidget() == this) return;
    StopPopIn(w);
    w->hide();
    w->setParent(this);
  }

  void BuildQueryCard() {
    Panel_info = new TCard(this, QStringLiteral("Panel_info"));
    Panel_info->resize(300, 151);
    Panel_info->hide();
    auto* caption = new QLabel(QStringLiteral("提示"), Panel_info);
    caption->setObjectName(QStringLiteral("Text_caption"));
    QFont f = caption->font();
    f.setPixelSize(14);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(1, 21, 298, 30);
    Layout_MsgParent = new QWidget(Panel_info);
    Layout_MsgParent->setObjectName(QStringLiteral("Layout_MsgParent"));
    Layout_MsgParent->setGeometry(1, 56, 298, 78);
    Text_msg1 = new QLabel(QStringLiteral("消息"), Layout_MsgParent);
    Text_msg1->setObjectName(QStringLiteral("Text_msg1"));
    Text_msg1->setGeometry(12, 0, 274, 28);
    Text_msg1->setWordWrap(true);
    Layout_Buttons = new QWidget(Layout_MsgParent);
    Layout_Buttons->setObjectName(QStringLiteral("Layout_Buttons"));
    Layout_Buttons->setGeometry(12, 48, 274, 30);
    btn_Cancel = new TQKColorButton(Layout_Buttons);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Cancel->setProperty("tag", 2);
    btn_Cancel->SetButtonType(TQKColorButton::TEnumButtonType::Warning);
    btn_Cancel->SetCornerRadius(4, 4);
    btn_Cancel->setText(QStringLiteral("取  消"));
    btn_Cancel->setGeometry(10, 0, 110, 30);
    btn_OK = new TQKColorButton(Layout_Buttons);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setProperty("tag", 1);
    btn_OK->SetCornerRadius(4, 4);
    btn_OK->setText(QStringLiteral("确  定"));
    QFont bf = btn_OK->font();
    bf.setPixelSize(14);
    btn_OK->setFont(bf);
    btn_OK->setGeometry(154, 0, 110, 30);
    QObject::connect(btn_OK, &QAbstractButton::clicked, this, [this] { btn_OKMouseUp(1); });
    QObject::connect(btn_Cancel, &QAbstractButton::clicked, this, [this] { btn_OKMouseUp(2); });
    GlowEffect_QueryDialog = MakeGlow(Panel_info, QStringLiteral("GlowEffect_QueryDialog"));
  }

  void BuildWhatsNew() {
    Panel_WhatsNew = new TCard(this, QStringLiteral("Panel_WhatsNew"));
    Panel_WhatsNew->resize(300, 326);
    Panel_WhatsNew->hide();
    auto* image = new TWhatsNewImage(Panel_WhatsNew);
    image->setGeometry(1, 1, 298, 148);
    auto* heading = new QLabel(QStringLiteral("更新内容"), Panel_WhatsNew);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(1, 149, 298, 28);
    auto* memo = new QPlainTextEdit(Panel_WhatsNew);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setPlainText(QStringList{
        QStringLiteral("2025-02-28 Ver1.3.1"), QStringLiteral("  +增加涵洞水文计算(暴雨推理法)；"),
        QStringLiteral("  +增加涵洞水文计算(径流形成法)；"), QStringLiteral("  +增加涵洞水文计算(形态调查法)；"),
        QStringLiteral("  +增加七氟丙烷气体灭火系统计算。")}
                           .join(QLatin1Char('\n')));
    memo->setGeometry(7, 177, 286, 102);
    btn_CloseWhatsNew = new TQKColorButton(Panel_WhatsNew);
    btn_CloseWhatsNew->setObjectName(QStringLiteral("btn_CloseWhatsNew"));
    btn_CloseWhatsNew->setProperty("tag", 1);
    btn_CloseWhatsNew->setText(QStringLiteral("关  闭"));
    btn_CloseWhatsNew->setGeometry((300 - 103) / 2, 326 - 1 - 8 - 30, 103, 30);
    QObject::connect(btn_CloseWhatsNew, &QAbstractButton::clicked, this, [this] { btn_CloseWhatsNewMouseUp(); });
    GlowEffect_WhatsNew = MakeGlow(Panel_WhatsNew, QStringLiteral("GlowEffect_WhatsNew"));
  }

  void btn_OKMouseUp(int tag) {
    // A second click while the answer runs must not answer twice.
    if (FAnswering) return;
    FAnswering = true;
    QPointer<QWidget> host = Panel_info ? Panel_info->parentWidget() : nullptr;
    if (host == this) host = nullptr;
    Rest(Panel_info);
    Rest(Panel_info_back);
    if (GlowEffect_QueryDialog) GlowEffect_QueryDialog->setEnabled(false);
    // A copy: the callback may show the next question and replace itself.
    const std::function<void(int)> cb = g_answerCallback;
    if (cb) RunHandlerGuarded(host, [&] { cb(tag); });
    FAnswering = false;
  }

  void btn_CloseWhatsNewMouseUp() {
    QPointer<QWidget> host = Panel_WhatsNew ? Panel_WhatsNew->parentWidget() : nullptr;
    if (host == this) host = nullptr;
    Rest(Panel_WhatsNew);
    Rest(Panel_info_back);
    if (GlowEffect_WhatsNew) GlowEffect_WhatsNew->setEnabled(false);
    const std::function<void()> cb = g_whatsNewCallback;
    if (cb) RunHandlerGuarded(host, cb);
  }

  // Lines of the question card, laid out below the caption; returns their total height.
  void SetQueryLines(const QStringList& lines, Qt::Alignment align) {
    for (QLabel* l : Layout_MsgParent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      if (l->property("TagString").toString() == QLatin1String("TEMP")) delete l;
    Text_msg1->hide();
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    const int rightMargin = (h & Qt::AlignRight) ? 50 : 0;
    const int innerW = 274;
    int y = 0;
    for (const QString& s : lines) {
      auto* l = new QLabel(s, Layout_MsgParent);
      l->setObjectName(QStringLiteral("Text_msg"));
      l->setProperty("TagString", QStringLiteral("TEMP"));
      l->setWordWrap(true);
      l->setAlignment((h ? h : Qt::AlignHCenter) | Qt::AlignVCenter);
      QRectF m;
      MeasureTextRect(l->font(), s, m, innerW);
      int height = 28;
      if (height < m.height()) height = static_cast<int>(std::ceil(m.height())) + 4;
      l->setGeometry(12, y, innerW - rightMargin, height);
      l->show();
      y += height;
    }
    Layout_Buttons->move(12, y + 20);
    Layout_MsgParent->resize(298, y + 50);
    Panel_info->resize(300, 123 + y);
  }

  QPointer<TLoadingRect> Rect_Loading;
  QPointer<TMask> Panel_info_back;
  QPointer<QWidget> Panel_info, Layout_MsgParent, Layout_Buttons;
  QPointer<QLabel> Text_msg1;
  QPointer<TQKColorButton> btn_Cancel, btn_OK;
  QPointer<QGraphicsDropShadowEffect> GlowEffect_QueryDialog;
  QPointer<QWidget> Panel_WhatsNew;
  QPointer<TQKColorButton> btn_CloseWhatsNew;
  QPointer<QGraphicsDropShadowEffect> GlowEffect_WhatsNew;
  bool FAnswering = false;
};

QPointer<TFormDialog> g_form;

void FreeForm() { delete g_form.data(); }

TFormDialog* Form() {
  if (!g_form) {
    g_form = new TFormDialog;
    qAddPostRoutine(FreeForm);
  }
  g_form->EnsureParts();
  return g_form;
}

}  // namespace

bool OpenLinkOrCopy(QWidget* ToastHost, const QString& Url) {
  if (tUrlOpen::Open(Url)) return true;
  if (Url.trimmed().isEmpty()) return false;  // a link this build has no address for
  // Long enough to read an address, or to see it went to the clipboard.
  constexpr int kAddressToastMs = 5000;
  QGuiApplication::clipboard()->setText(Url);
  ShowToastMsg(ToastHost, QStringLiteral("未能打开浏览器，网址已复制：\n%1").arg(Url), kAddressToastMs);
  return false;
}

void ShowToastMsg(QWidget* F_Parent, const QString& Text, int F_DelayTime) {
  if (OffUiThread()) {
    PostToUi([p = QPointer<QWidget>(F_Parent), Text, F_DelayTime] {
      if (p) ShowToastMsg(p, Text, F_DelayTime);
    });
    return;
  }
  if (!F_Parent || Text.isEmpty() || !IsOwnVisible(F_Parent)) return;
  HideLoading();
  Form();
  const QString text = Text.trimmed();
  bool renewed = false;
  for (QObject* child : F_Parent->children())
    if (auto* shown = dynamic_cast<TToast*>(child); shown && shown->Renew(text, F_DelayTime)) {
      renewed = true;
      break;
    }
  if (!renewed) (new TToast(F_Parent, text, F_DelayTime))->Start();
  if (g_observer) g_observer(Text);
}

void ShowLoading(QWidget* Parent) {
  if (OffUiThread()) {
    PostToUi([p = QPointer<QWidget>(Parent)] {
      if (p) ShowLoading(p);
    });
    return;
  }
  if (!Parent) return;
  TFormDialog* f = Form();
  TLoadingRect* r = f->Rect_Loading;
  r->setParent(Parent);
  const QPointF pos = CentredPos(Parent->size(), r->size(), 1.0);
  r->move(std::lround(pos.x()), std::lround(pos.y()));
  r->show();
  r->raise();
  r->SetSpinning(true);
}

void HideLoading() {
  if (OffUiThread()) {
    PostToUi([] { HideLoading(); });
    return;
  }
  if (!g_form || !g_form->Rect_Loading) return;
  g_form->Rect_Loading->SetSpinning(false);
  g_form->Rest(g_form->Rect_Loading);
}

void ShowMaskPanel(QWidget* Parent, bool ClickCloses, std::function<void()> OnClose) {
  if (OffUiThread()) {
    PostToUi([p = QPointer<QWidget>(Parent), ClickCloses, OnClose] {
      if (p) ShowMaskPanel(p, ClickCloses, OnClose);
    });
    return;
  }
  if (!Parent) return;
  g_maskCallback = std::move(OnClose);
  TFormDialog* f = Form();
  TMask* m = f->Panel_info_back;
  m->ClickCloses = ClickCloses;
  m->setParent(Parent);
  m->setGeometry(0, 0, Parent->width() + 2, Parent->height() + 2);
  m->show();
  m->raise();
}

void ShowQueryDialog(QWidget* Parent, const QString& Msg, std::function<void(int)> Callback, const QString& Buttons,
                     Qt::Alignment TextAlign) {
  if (OffUiThread()) {
    PostToUi([p = QPointer<QWidget>(Parent), Msg, Callback, Buttons, TextAlign] {
      if (p) ShowQueryDialog(p, Msg, Callback, Buttons, TextAlign);
    });
    return;
  }
  if (!Parent) return;
  TFormDialog* f = Form();
  const QStringList parts = Buttons.split(QLatin1Char('|'));
  if (parts.size() >= 2) {
    f->btn_Cancel->setText(parts[0]);
    f->btn_Cancel->show();
    f->btn_OK->setText(parts[1]);
    f->btn_OK->move(274 - 10 - 110, 0);
  } else {
    f->btn_Cancel->hide();
    f->btn_OK->setText(parts.value(0));
    f->btn_OK->move((274 - 110) / 2, 0);
  }
  g_answerCallback = std::move(Callback);
  ShowMaskPanel(Parent, true, nullptr);
  f->SetQueryLines(Msg.split(QLatin1Char('|')), TextAlign);
  f->Rest(f->Panel_info);
  f->Panel_info->setParent(Parent);
  // Esc cancels a question (the left-hand button); a notice with one button ends with that one.
  QPointer<TFormDialog> form(f);
  HoldCardKeys(f->Panel_info, f->btn_OK, [form] {
    if (form) form->btn_OKMouseUp(form->btn_Cancel->isHidden() ? 1 : 2);
  });
  AniStart(f->Panel_info, Parent, f->GlowEffect_QueryDialog);
}

void ShowWhatsNew(QWidget* Parent, std::function<void()> OnClose) {
  if (OffUiThread()) {
    PostToUi([p = QPointer<QWidget>(Parent), OnClose] {
      if (p) ShowWhatsNew(p, OnClose);
    });
    return;
  }
  if (!Parent) return;
  TFormDialog* f = Form();
  g_whatsNewCallback = std::move(OnClose);
  ShowMaskPanel(Parent, false, nullptr);
  f->Rest(f->Panel_WhatsNew);
  f->Panel_WhatsNew->setParent(Parent);
  QPointer<TFormDialog> form(f);
  HoldCardKeys(f->Panel_WhatsNew, f->btn_CloseWhatsNew, [form] {
    if (form) form->btn_CloseWhatsNewMouseUp();
  });
  AniStart(f->Panel_WhatsNew, Parent, f->GlowEffect_WhatsNew);
}

void CloseDialogPanels() {
  if (OffUiThread()) {
    PostToUi([] { CloseDialogPanels(); });
    return;
  }
  if (!g_form) return;
  TFormDialog* f = g_form;
  QPointer<QWidget> host = f->Panel_info_back ? f->Panel_info_back->parentWidget() : nullptr;
  if (host == f) host = nullptr;
  f->Rest(f->Panel_info_back);
  f->Rest(f->Panel_info);
  f->Rest(f->Panel_WhatsNew);
  if (f->GlowEffect_QueryDialog) f->GlowEffect_QueryDialog->setEnabled(false);
  if (f->GlowEffect_WhatsNew) f->GlowEffect_WhatsNew->setEnabled(false);
  if (g_maskCallback) {
    const std::function<void()> cb = std::move(g_maskCallback);
    g_maskCallback = nullptr;
    RunHandlerGuarded(host, cb);
  }
}

void HoldCardKeys(QWidget* Card, QAbstractButton* Default, std::function<void()> OnEscape) {
  if (Card) CardKeys().Hold(Card, Default, std::move(OnEscape));
}
void ReleaseCardKeys(QWidget* Card) { CardKeys().Release(Card); }
QWidget* CardHoldingKeys() { return CardKeys().Card(); }

void SetAnimationsEnabled(bool on) { g_animations = on; }
bool AnimationsEnabled() { return g_animations; }
void SetToastObserver(std::function<void(const QString&)> observer) { g_observer = std::move(observer); }
void SetDialogVerticalOffset(double offset) { g_offsetY = offset; }
double DialogVerticalOffset() { return g_offsetY; }
