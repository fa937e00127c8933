#include "CalcRow.h"

#include "UnitCommonWidgets.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <cmath>

TCalcRow::TCalcRow(QWidget* parent) : QWidget(parent) { Apply(); }

void TCalcRow::Add(QWidget* w, int stretch) {
  auto* lay = qobject_cast<QBoxLayout*>(layout());
  if (!lay) return;
  w->setParent(this);
  lay->insertWidget(lay->count() - 1, w, stretch);
  // A control given a stretch (a grid, a picture, a drawn formula, a note) takes the whole room
  // of its row, not a share with the closing one: a picture would be drawn at half the width the
  // page has.
  if (stretch > 0) lay->setStretch(lay->count() - 1, 0);
}

void TCalcRow::SetFolded(bool on) {
  folded_ = on;
  Apply();
}

void TCalcRow::SetCollapsed(bool on) {
  collapsed_ = on;
  Apply();
}

void TCalcRow::SetRowHeight(double h) {
  if (h < 1) {
    collapsed_ = true;
  } else {
    collapsed_ = false;
    height_ = h;
  }
  Apply();
}

void TCalcRow::Apply() {
  setFixedHeight(ShownPixelHeight());
  setVisible(!folded_ && !collapsed_);
}

namespace {
bool IsNote(const QLabel* l) { return l->wordWrap() && !Qt::mightBeRichText(l->text()); }

QString NoteText(const QLabel* l) {
  QString t = l->text();
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return WithSeparatorBreaks(t);  // a velocity rule wraps between its rules
}

// Wraps at word boundaries, and inside a word only when the word alone is wider than the line.
QTextOption NoteOption(const QLabel* l) {
  QTextOption o(l->alignment());
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return o;
}

int NoteTextHeight(const QLabel* l, int width) {
  if (width <= 0) return 0;
  QString t = NoteText(l);
  t.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(t, l->font());
  layout.setTextOption(NoteOption(l));
  double h = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    h += line.height();
  }
  layout.endLayout();
  return int(std::ceil(h));
}
}  // namespace

bool TCalcRow::event(QEvent* e) {
  const bool done = QWidget::event(e);
  if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) FitNotes();
  return done;
}

bool TCalcRow::eventFilter(QObject* watched, QEvent* e) {
  auto* l = qobject_cast<QLabel*>(watched);
  if (!l || l->parentWidget() != this || !IsNote(l)) return QWidget::eventFilter(watched, e);
  // A note beside a caption is narrowed when the captions line up, while the row keeps its width:
  // its lines are counted again at the width it has now.
  if (e->type() == QEvent::Resize) {
    const auto* r = static_cast<QResizeEvent*>(e);
    if (r->size().width() != r->oldSize().width()) FitNotes();
    return false;
  }
  if (e->type() != QEvent::Paint) return QWidget::eventFilter(watched, e);
  QPainter p(l);
  p.setFont(l->font());
  p.setPen(l->palette().color(l->foregroundRole()));
  const int m = l->margin();
  p.drawText(QRectF(l->contentsRect().adjusted(m, m, -m, -m)), NoteText(l), NoteOption(l));
  return true;
}

void TCalcRow::FitNotes() {
  auto* box = qobject_cast<QBoxLayout*>(layout());
  if (!box || fitting_) return;
  fitting_ = true;
  int visibleWidgets = 0;
  for (int i = 0; i < box->count(); ++i)
    if (QWidget* w = box->itemAt(i)->widget();
        w && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden()))
      ++visibleWidgets;
  int need = 0;
  const int last = box->count() - 1;
  for (int i = 0; i < box->count(); ++i) {
    // A grid given a stretch takes the whole room of its row, not a share with the closing one.
    if (qobject_cast<QAbstractItemView*>(box->itemAt(i)->widget()) && box->stretch(i) > 0 && last != i &&
        box->itemAt(last)->spacerItem() && box->stretch(last) != 0)
      box->setStretch(last, 0);
    auto* l = qobject_cast<QLabel*>(box->itemAt(i)->widget());
    if (!l || !IsNote(l)) continue;
    if (!l->property("rowNote").toBool()) {
      l->setProperty("rowNote", true);
      l->installEventFilter(this);
      l->setMinimumWidth(1);  // its longest word no longer sets the page's width
      // The note takes the whole room the row has, not a share with the closing stretch.
      if (box->stretch(i) == 0) box->setStretch(i, 1);
      if (last != i && box->itemAt(last)->spacerItem()) box->setStretch(last, 0);
    }
    const QMargins lm = box->contentsMargins();
    const int textWidth = (visibleWidgets == 1 ? width() - lm.left() - lm.right() : l->width()) - 2 * l->margin();
    need = std::max(need, NoteTextHeight(l, textWidth) + 2 * l->margin() + lm.top() + lm.bottom());
  }
  if (need != fitHeight_) {
    const int before = ShownPixelHeight();
    fitHeight_ = need;
    if (ShownPixelHeight() != before) {
      Apply();
      emit heightFitted();
    }
  }
  fitting_ = false;
}
