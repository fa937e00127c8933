/*
 * Draws the calculator list's glyphs, folds and filters its category boxes, and opens and reruns
 * calculators. Integer tags tie the parts together: inside a box 100 is the header and 102 the
 * arrow, while a tag above 1000 marks a calculator button and is its key in List_Plugin. A box's
 * fold state lives in its header's TagString, and heights are worked out from that and the
 * unhidden buttons, so state and visibility must be settled before a height is asked for. The
 * selected button is shared through g_selectedButton, and a button and its page point to each
 * other through TagObject.
 */
#include "UnitMainFunc.h"

#include "UnitCommonWidgets.h"
#include "UnitDiagnostics.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitTemplate.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

// ---- TGlyph

TGlyph::TGlyph(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind), color_(0x5A, 0x6A, 0x7E) {
  // Clicks and hovering pass through the glyph to the widget beneath it, so a click on the arrow
  // still reaches the header.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGlyph::SetRotation(double deg) {
  rotation_ = deg;
  update();
}

void TGlyph::SetColor(const QColor& c) {
  color_ = c;
  update();
}

void TGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the centre before the rotation, so the glyph turns about its middle and
  // the shapes below use coordinates around (0, 0).
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(rotation_);
  QPen pen(color_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  switch (kind_) {
    case Kind::Arrow:  // a chevron pointing down; turned 180 degrees when the box is folded
      p.drawPolyline(QPolygonF({QPointF(-4, -2), QPointF(0, 2), QPointF(4, -2)}));
      break;
    case Kind::Pin:
      p.drawLine(QPointF(0, -6), QPointF(0, 6));
      p.drawLine(QPointF(-4, -1), QPointF(4, -1));
      p.drawRect(QRectF(-2.5, -6, 5, 5));
      break;
    case Kind::Minimise: p.drawLine(QPointF(-5, 0), QPointF(5, 0)); break;
    case Kind::Close:
      p.drawLine(QPointF(-5, -5), QPointF(5, 5));
      p.drawLine(QPointF(-5, 5), QPointF(5, -5));
      break;
    case Kind::Back: p.drawPolyline(QPolygonF({QPointF(3, -6), QPointF(-3, 0), QPointF(3, 6)})); break;
    case Kind::Refresh:
      // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
      // one starts at the top (90) and sweeps 270 degrees to the right-hand side. The two short
      // lines form the arrowhead at its start.
      p.drawArc(QRectF(-5, -5, 10, 10), 90 * 16, 270 * 16);
      p.drawLine(QPointF(0, -5), QPointF(3, -7));
      p.drawLine(QPointF(0, -5), QPointF(3, -2));
      break;
  }
}

// ---- TCategoryBox

TCategoryBox::TCategoryBox(QWidget* parent) : QWidget(parent) {}

// Looks only at direct children and returns null when none has tag 100 or that child is no
// TRectangle; callers must allow for that.
TRectangle* TCategoryBox::Header() const {
  for (QObject* c : children()) {
    if (WidgetTag(c) == 100) return qobject_cast<TRectangle*>(c);
  }
  return nullptr;
}

bool TCategoryBox::Folded() const {
  TRectangle* h = Header();
  // A box without a header, or whose TagString holds anything but the closed state, counts as
  // unfolded.
  return h && h->TagString == kStateCategoryClosed;
}

int TCategoryBox::VisibleButtonCount() const {
  int n = 0;
  for (QObject* c : children()) {
    auto* w = qobject_cast<QWidget*>(c);
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the box or its window is not on screen, and the count would drop to zero.
    if (w && WidgetTag(w) > 1000 && !w->isHidden()) ++n;
  }
  return n;
}

int TCategoryBox::StateHeight() const {
  if (Folded()) return kHeaderHeight;
  // With three unhidden buttons this gives 32 + 2 + 3 * 32 = 130; with none, 34.
  return kHeaderHeight + kHeaderBottomMargin + kButtonHeight * VisibleButtonCount();
}

void TCategoryBox::StopAnimations() {
  if (heightAni_) heightAni_->stop();
  if (arrowAni_) arrowAni_->stop();
}

void TCategoryBox::ApplyStateHeight() {
  // A fold animation still running would overwrite the height set here at its next step.
  StopAnimations();
  setFixedHeight(StateHeight());
  if (auto* arrow = qobject_cast<TGlyph*>(FindChildByTag(this, 102))) arrow->SetRotation(Folded() ? 180 : 0);
  Restack();
}

void TCategoryBox::AnimateTo(int Target, double ArrowDeg) {
  StopAnimations();
  auto* arrow = qobject_cast<TGlyph*>(FindChildByTag(this, 102));
  if (!AnimationsEnabled()) {
    setFixedHeight(Target);
    if (arrow) arrow->SetRotation(ArrowDeg);
    return;
  }
  auto* h = new QVariantAnimation(this);
  h->setDuration(200);
  h->setEasingCurve(QEasingCurve::Linear);
  // Starting from the present height and, below, the arrow's present angle lets a click during a
  // running animation turn it round without a jump.
  h->setStartValue(height());
  h->setEndValue(Target);
  connect(h, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFixedHeight(v.toInt()); });
  heightAni_ = h;
  h->start(QAbstractAnimation::DeleteWhenStopped);
  if (arrow) {
    auto* a = new QVariantAnimation(this);
    a->setDuration(200);
    a->setEasingCurve(QEasingCurve::Linear);
    a->setStartValue(arrow->Rotation());
    a->setEndValue(ArrowDeg);
    // The connection lives as long as the box, not the arrow, so the guarded pointer covers an
    // arrow deleted while the animation runs.
    QPointer<TGlyph> ga(arrow);
    connect(a, &QVariantAnimation::valueChanged, this, [ga](const QVariant& v) {
      if (ga) ga->SetRotation(v.toDouble());
    });
    arrowAni_ = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void TCategoryBox::Restack() {
  // Margins of the header: left 8, right 4, bottom 2; of the buttons: left 8, right 4.
  const int w = qMax(0, width() - 12);
  int y = 0;
  if (TRectangle* h = Header()) {
    h->setGeometry(8, 0, w, kHeaderHeight);
    y = kHeaderHeight + kHeaderBottomMargin;
  }
  // Buttons are stacked in the order of children(). Calling raise() on one moves it to the end of
  // that list, and so to the bottom of the box.
  for (QObject* c : children()) {
    auto* b = qobject_cast<QWidget*>(c);
    if (!b || WidgetTag(b) <= 1000 || b->isHidden()) continue;
    b->setGeometry(8, y, w, kButtonHeight);
    y += kButtonHeight;
  }
}

void TCategoryBox::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Restack();
}

bool TCategoryBox::event(QEvent* e) {
  // A button shown or hidden by a search moves the buttons below it.
  if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved || e->type() == QEvent::LayoutRequest) {
    Restack();
  }
  return QWidget::event(e);
}

// ---- routines

void ToggleCategoryBox(TRectangle* Header) {
  if (!Header) return;
  auto* box = qobject_cast<TCategoryBox*>(Header->parentWidget());
  if (!box) return;
  // The target comes from the box's state, never from its current height: a second click while
  // the animation runs, or a search while the box is folded, must not leave a wrong height.
  if (Header->TagString != kStateCategoryClosed) {
    // The new state is written first because StateHeight() reads it: here it now returns the
    // header's height alone.
    Header->TagString = kStateCategoryClosed;
    box->AnimateTo(box->StateHeight(), 180);
  } else {
    Header->TagString = kStateCategoryExpended;
    // Places the buttons before the box grows, so that they are uncovered at their final
    // positions.
    box->Restack();
    box->AnimateTo(box->StateHeight(), 0);
  }
}

namespace {
QPointer<TRectangle> g_selectedButton;

Tplugin_P* PluginOfButton(const QObject* Button) {
  const int id = WidgetTag(Button);
  if (id <= 1000) return nullptr;
  return GetHostFunc()->List_Plugin.value(id, nullptr);
}

bool ButtonMatches(const QObject* Button, const QString& Text) {
  // Blank text matches every button, even one without a plugin. Otherwise the text is compared
  // with its case and any surrounding spaces.
  if (Text.trimmed().isEmpty()) return true;
  Tplugin_P* p = PluginOfButton(Button);
  if (!p) return false;
  return p->FTitle.contains(Text, Qt::CaseSensitive) || p->FHint.contains(Text, Qt::CaseSensitive);
}

// Walks the whole widget tree below Parent, setting button visibility and collecting the boxes met
// on the way. Heights are left to the caller, since a box's count is right only once its buttons
// have been handled.
void FilterWalk(QWidget* Parent, const QString& Text, QList<TCategoryBox*>& boxes) {
  if (auto* box = qobject_cast<TCategoryBox*>(Parent)) boxes.append(box);
  for (QObject* c : Parent->children()) {
    auto* w = qobject_cast<QWidget*>(c);
    if (!w) continue;
    const int tag = WidgetTag(w);
    bool isMatchingButton = false;
    // A widget whose tag has no entry in List_Plugin keeps its visibility and is only searched for
    // children.
    if (tag > 1000 && GetHostFunc()->List_Plugin.contains(tag)) {
      if (ButtonMatches(w, Text)) {
        isMatchingButton = true;
        if (w->isHidden()) w->show();
      } else if (!w->isHidden()) {
        w->hide();
      }
    }
    // A matching button's own children are not visited.
    if (!isMatchingButton && !w->children().isEmpty()) FilterWalk(w, Text, boxes);
  }
}
}  // namespace

TRectangle* SelectedToolButton() { return g_selectedButton.data(); }

QColor ToolButtonNormalFill(TRectangle* Button) {
  Tplugin_P* p = PluginOfButton(Button);
  return p && p->FOntopLock ? kToolButtonPinned : kToolButtonNormal;
}

void DeselectToolButton() {
  if (g_selectedButton) {
    g_selectedButton->SetStroke(QColor());
    g_selectedButton->SetFill(kToolButtonNormal);
  }
  g_selectedButton = nullptr;
}

void SelectToolButton(TRectangle* Button) {
  // The button selected before keeps its look: the caller restores it first, as ShowPluginTab
  // does.
  g_selectedButton = Button;
  if (Button) {
    Button->SetFill(kToolButtonSelected);
    Button->SetStroke(kToolButtonSelectedStroke);
  }
}

void SlideToPage(QStackedWidget* Pages, QWidget* Target, bool Reverse, const std::function<void()>& Done) {
  // Read before the switch, as afterwards the current widget is already Target and the test for an
  // unchanged page would always hold.
  QWidget* from = Pages->currentWidget();
  Pages->setCurrentWidget(Target);
  if (!AnimationsEnabled() || from == Target || !Pages->isVisible()) {
    // Without a slide, Done runs before this function returns; with one, it runs later from the
    // event loop.
    if (Done) Done();
    return;
  }
  constexpr int kSlideMs = 200;
  const int w = Pages->width();
  auto* ani = new QPropertyAnimation(Target, "pos", Target);
  ani->setDuration(kSlideMs);
  // In a stack 400 wide, the page starts at x = 400, or at -400 when Reverse is set, and ends at
  // 0.
  ani->setStartValue(QPoint(Reverse ? -w : w, 0));
  ani->setEndValue(QPoint(0, 0));
  if (Done) QObject::connect(ani, &QAbstractAnimation::finished, Pages, [Done] { Done(); });
  ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShowPluginTab(TRectangle* Button, QStackedWidget* Pages, QLabel* TitleLabel) {
  if (!Button || !Pages) return;
  try {
    if (g_selectedButton) {
      g_selectedButton->SetStroke(QColor());
      g_selectedButton->SetFill(ToolButtonNormalFill(g_selectedButton));
    }
    SelectToolButton(Button);

    auto* page = qobject_cast<TTabItem*>(Button->TagObject.data());
    // The page made at the first opening is reused, but only while it still belongs to this stack;
    // otherwise a new one is built and linked.
    if (page && Pages->indexOf(page) >= 0) {
      Pages->setCurrentWidget(page);
    } else {
      page = new TTabItem();
      page->setObjectName(QStringLiteral("TabItem_Plugin_%1").arg(WidgetTag(Button)));
      page->TagObject = Button;
      Button->TagObject = page;
      auto* pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(4, 0, 4, 0);
      auto* host = new TRectangle(page);
      host->setObjectName(QStringLiteral("Rect_PluginHost"));
      host->SetStroke(QColor(0x80, 0x80, 0x80));
      auto* hostLayout = new QVBoxLayout(host);
      hostLayout->setContentsMargins(1, 1, 1, 1);
      pageLayout->addWidget(host);
      Pages->addWidget(page);
      GetHostFunc()->ShowPlugInterface(host, WidgetTag(Button));
      Pages->setCurrentWidget(page);
    }
    // Runs for reused pages too, not just for new ones.
    ReplacePressureUnitCaptions(page);
    AutoLayoutColumns(page);
    if (TitleLabel) {
      if (Tplugin_P* p = PluginOfButton(Button)) TitleLabel->setText(p->FTitle);
    }
    page->setVisible(true);
    page->updateGeometry();
  } catch (...) {
    // A calculator whose form cannot be shown leaves an empty page.
  }
}

void FilterToolButtons(QWidget* Parent, const QString& Text) {
  if (!Parent) return;
  QList<TCategoryBox*> boxes;
  FilterWalk(Parent, Text, boxes);
  // Every box takes the height its state calls for: a folded box stays folded and an unfolded
  // one shows exactly its matching buttons.
  for (TCategoryBox* box : boxes) box->ApplyStateHeight();
}

void FilterToolButtonList(QWidget* List, const QString& Text) {
  if (!List) return;
  // Holds back repainting, so the half-filtered list is not drawn.
  List->setUpdatesEnabled(false);
  FilterToolButtons(List, Text);
  List->setUpdatesEnabled(true);
}

void ReCalcAllPlugins() {
  for (Tplugin_P* p : GetHostFunc()->List_Plugin) {
    if (!p || !p->FForm) continue;
    // The try block sits inside the loop so that one calculator's exception does not keep the rest
    // from being rerun.
    try {
      if (p->FPanel_Child) {
        ReplacePressureUnitCaptions(p->FPanel_Child);
        AutoLayoutColumns(p->FPanel_Child);
      }
      if (p->FReCalcNowProc) p->FReCalcNowProc();
    } catch (const std::exception& e) {
      qCDebug(lcDiagnostics).noquote() << QStringLiteral("出错：") + QString::fromUtf8(e.what());
    } catch (...) {
    }
  }
}
