#pragma once
// Whether a user can reach every control of a page, panel or form: each button, field and list
// shown can be scrolled into view whole (through every scroll area around it) and is not squeezed
// below a line of text; a list shows at least three rows at a time; a label shows its whole text;
// every control that takes a click is reached by Tab.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace reachable {

constexpr int kListRows = 3;

// The height of one row of a list (its first row, or a new row's when it has none).
inline int ListRowHeight(const QAbstractItemView* list) {
  if (const auto* table = qobject_cast<const QTableView*>(list)) {
    const int rows = table->model() ? table->model()->rowCount() : 0;
    return rows > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize();
  }
  const int h = list->sizeHintForRow(0);
  return h > 0 ? h : list->fontMetrics().height();
}

// Scrolls `area` as little as needed for the whole of `w` to be in its view (as far as it fits).
// Not QScrollArea::ensureWidgetVisible: for a text field that shows only the text cursor.
inline void ScrollToWhole(QScrollArea* area, QWidget* w) {
  const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
  const auto follow = [](QScrollBar* bar, int from, int to, int view) {
    if (to > bar->value() + view) bar->setValue(to - view);
    if (from < bar->value()) bar->setValue(from);
  };
  follow(area->verticalScrollBar(), r.top(), r.bottom() + 1, area->viewport()->height());
  follow(area->horizontalScrollBar(), r.left(), r.right() + 1, area->viewport()->width());
}

// A control the user works with itself (not the inner part of a combo box, spin box or list).
inline bool IsOwnControl(QWidget* w, QWidget* root) {
  if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
      !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QAbstractItemView*>(w))
    return false;
  for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
      return false;
  return true;
}

// A control that takes a click: one the user works with itself, or a link, picture or header with
// a hand cursor of its own. A part that lets the mouse through to its parent is none.
inline bool TakesClick(QWidget* w, QWidget* root) {
  if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  if (IsOwnControl(w, root)) return true;
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// Every control of `root` shown and enabled in `window` that takes a click is among `stops` (the
// controls Tab reaches; a control with a focus proxy through its proxy). A row list's delete
// glyphs lie inside their list and stay the mouse's.
inline void ExpectEveryClickableAmongTabStops(QWidget* root, QWidget* window, const QSet<QWidget*>& stops,
                                              const std::string& what) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(window) || !w->isEnabled() || !TakesClick(w, root)) continue;
    QWidget* stop = w->focusProxy() ? w->focusProxy() : w;
    // Tab reaches one radio button of a group, the arrows the others.
    bool inGroup = false;
    if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive())
      for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        inGroup |= stops.contains(other);
    EXPECT_TRUE(inGroup || stops.contains(stop)) << what << " " << w->metaObject()->className() << " "
                                                 << w->objectName().toStdString() << " is out of the Tab order";
  }
}

// Scrolls every area around `w` (the innermost first) to show it whole, then checks that no
// parent up to `window` cuts it (sideways only, unless `bothWays`).
inline void ExpectWhollyInView(QWidget* w, QWidget* window, const std::string& name, bool bothWays) {
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w))
      ScrollToWhole(area, w);
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
    const bool whole = bothWays ? p->rect().contains(r) : r.left() >= 0 && r.right() < p->width();
    EXPECT_TRUE(whole) << name << " cut by " << p->metaObject()->className() << " " << p->objectName().toStdString()
                       << ": " << r.y() << "+" << r.height() << " in " << p->height() << ", " << r.x() << "+"
                       << r.width() << " in " << p->width();
    if (p == window) break;
  }
}

// Checks every control of `root` shown in `window`; `what` names the page or panel in messages.
inline void ExpectEveryControlReachable(QWidget* root, QWidget* window, const std::string& what) {
  int checked = 0;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(window) || !IsOwnControl(w, root)) continue;
    ++checked;
    const std::string name = what + " " + w->metaObject()->className() + " " + w->objectName().toStdString();
    ExpectWhollyInView(w, window, name, true);
    EXPECT_GE(w->height(), std::min(w->sizeHint().height(), w->fontMetrics().height())) << name << " squeezed";
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
      EXPECT_GE(list->viewport()->height(), kListRows * ListRowHeight(list))
          << name << ": room for " << list->viewport()->height() << " / " << ListRowHeight(list) << " rows";
    }
  }
  EXPECT_GT(checked, 0) << what << " shows no control";
}

// Every label of `root` shown in `window` shows its whole text: as wide as its text needs (or
// wrapping it) and as high as its wrapped lines, and no wider than what shows of it.
inline void ExpectEveryLabelWhole(QWidget* root, QWidget* window, const std::string& what) {
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window) || l->text().isEmpty()) continue;
    const std::string name =
        what + " " + l->objectName().toStdString() + " \"" + l->text().left(30).toStdString() + "\"";
    EXPECT_GE(l->width(), l->minimumSizeHint().width()) << name;
    ExpectWhollyInView(l, window, name, false);
    if (l->wordWrap()) {
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << name;
    }
  }
}

}  // namespace reachable
