#include "DeleteGlyphGrid.h"

#include "FormLook.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr int kGlyphColumnWidth = 28;
// Narrower, a column would not even show its "…".
constexpr int kNarrowestColumn = 16;
// What a cell's text needs besides its own width (the item's margins on both sides).
constexpr int kCellTextPadding = 8;

// Lines Text takes when wrapped at Width in the metrics' font.
int WrappedLines(const QFontMetrics& fm, const QString& text, int width) {
  const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text);
  return std::max(1, (r.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
}

// The narrowest width at which Text wraps to at most two lines (its whole width when a word
// cannot be broken).
int TwoLineWidth(const QFontMetrics& fm, const QString& text) {
  const int whole = fm.horizontalAdvance(text) + 1;
  int lo = whole / 2, hi = whole;  // at lo two lines cannot hold it; at hi one does
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (WrappedLines(fm, text, mid) <= 2) hi = mid;
    else lo = mid;
  }
  return hi;
}
}  // namespace

TDeleteGlyphGrid::TDeleteGlyphGrid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  setColumnCount(1);
  setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
  horizontalHeader()->setMinimumSectionSize(kNarrowestColumn);
  // A heading never ends in "…": a column narrower than its heading shows it on two lines.
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::AlignmentFlag(Qt::TextWordWrap));
  // Scrolled sideways by pixels, the last column ends exactly under the fixed glyph column.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Tab passes through the list as through one control; the arrows move inside it.
  setTabKeyNavigation(false);

  // The glyph column again, for when the others scroll sideways: a view of the same rows with
  // only that column, laid over the right edge of the grid's view.
  glyphView_ = new QTableView(this);
  glyphView_->setObjectName(QStringLiteral("FixedGlyphColumn"));
  glyphView_->setModel(model());
  glyphView_->setSelectionModel(selectionModel());
  glyphView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  glyphView_->setSelectionMode(QAbstractItemView::SingleSelection);
  glyphView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  glyphView_->setFocusPolicy(Qt::NoFocus);
  glyphView_->verticalHeader()->hide();
  glyphView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  glyphView_->horizontalHeader()->setMinimumSectionSize(kNarrowestColumn);
  glyphView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  glyphView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  glyphView_->setFrameShape(QFrame::NoFrame);
  glyphView_->viewport()->installEventFilter(this);
  glyphView_->hide();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, glyphView_->verticalScrollBar(), &QScrollBar::setValue);
  connect(glyphView_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
  connect(verticalHeader(), &QHeaderView::sectionResized, glyphView_,
          [this](int row, int, int size) { glyphView_->setRowHeight(row, size); });
}

void TDeleteGlyphGrid::SetDataColumns(const QStringList& headers) {
  setRowCount(0);
  setColumnCount(int(headers.size()) + 1);
  setHorizontalHeaderLabels(headers + QStringList{QString()});
  for (int c = 0; c < int(headers.size()); ++c) horizontalHeaderItem(c)->setToolTip(headers[c]);
  setColumnWidth(int(headers.size()), kGlyphColumnWidth);
}

void TDeleteGlyphGrid::AppendRow(const QStringList& cells) {
  const int r = rowCount();
  insertRow(r);
  for (int c = 0; c < DataColumnCount(); ++c)
    setItem(r, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
  auto* glyph = new QTableWidgetItem(FormImage(3), QString());
  glyph->setFlags(Qt::ItemIsEnabled);
  setItem(r, DataColumnCount(), glyph);
}

QList<QStringList> TDeleteGlyphGrid::RowTexts() const {
  QList<QStringList> rows;
  for (int r = 0; r < rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < DataColumnCount(); ++c) cells << (item(r, c) ? item(r, c)->text() : QString());
    rows << cells;
  }
  return rows;
}

void TDeleteGlyphGrid::DeleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  removeRow(row);
  emit rowDeleted(row);
}

void TDeleteGlyphGrid::GlyphMouse(QEvent::Type type, Qt::MouseButton button, const QModelIndex& idx) {
  const bool onGlyph = button == Qt::LeftButton && idx.isValid() && idx.column() == DataColumnCount();
  if (type == QEvent::MouseButtonPress) {
    pressedRow_ = onGlyph ? idx.row() : -1;
    return;
  }
  const int pressed = std::exchange(pressedRow_, -1);
  // Only a press and release on the same glyph deletes: a drag or a keyboard move never does.
  if (onGlyph && idx.row() == pressed) DeleteRow(idx.row());
}

void TDeleteGlyphGrid::mousePressEvent(QMouseEvent* e) {
  GlyphMouse(e->type(), e->button(), indexAt(e->position().toPoint()));
  QTableWidget::mousePressEvent(e);
}

void TDeleteGlyphGrid::mouseReleaseEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  QTableWidget::mouseReleaseEvent(e);
  GlyphMouse(e->type(), e->button(), idx);
}

bool TDeleteGlyphGrid::eventFilter(QObject* watched, QEvent* e) {
  if (glyphView_ && watched == glyphView_->viewport() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
    auto* m = static_cast<QMouseEvent*>(e);
    GlyphMouse(e->type(), m->button(), glyphView_->indexAt(m->position().toPoint()));
  }
  return QTableWidget::eventFilter(watched, e);
}

void TDeleteGlyphGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  if (!glyphView_ || !glyphView_->isVisible() || !index.isValid() || index.column() >= DataColumnCount()) return;
  const int covered = visualRect(index).right() + 1 - (viewport()->width() - glyphView_->width());
  if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + covered);
}

void TDeleteGlyphGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  PlaceFixedGlyphColumn();
}

void TDeleteGlyphGrid::PlaceFixedGlyphColumn() {
  if (!glyphView_) return;
  const int glyph = DataColumnCount();
  const bool scrolls = glyph >= 0 && horizontalHeader()->length() > viewport()->width();
  if (!scrolls) {
    glyphView_->hide();
    return;
  }
  for (int c = 0; c < columnCount(); ++c) glyphView_->setColumnHidden(c, c != glyph);
  const int w = columnWidth(glyph);
  glyphView_->setColumnWidth(glyph, w);
  for (int r = 0; r < rowCount(); ++r)
    if (glyphView_->rowHeight(r) != rowHeight(r)) glyphView_->setRowHeight(r, rowHeight(r));
  glyphView_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  const QPoint at = viewport()->geometry().topLeft();
  glyphView_->setGeometry(at.x() + viewport()->width() - w, frameWidth(), w,
                          viewport()->height() + (viewport()->y() - frameWidth()));
  glyphView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  glyphView_->show();
  glyphView_->raise();
}

int TDeleteGlyphGrid::ColumnRoom() const {
  const QScrollBar* bar = verticalScrollBar();
  const int barWidth = bar->isVisible() ? bar->width() : bar->sizeHint().width();
  return width() - 2 * frameWidth() - barWidth;
}

int TDeleteGlyphGrid::WholeColumnWidth(int column) const {
  if (column < 0 || column >= DataColumnCount()) return 0;
  int need = kNarrowestColumn;
  for (int r = 0; r < rowCount(); ++r) {
    const QTableWidgetItem* it = item(r, column);
    if (it && !it->text().isEmpty())
      need = std::max(need, QFontMetrics(it->font()).horizontalAdvance(it->text()) + kCellTextPadding);
  }
  if (const QTableWidgetItem* head = horizontalHeaderItem(column); head && !head->text().isEmpty()) {
    const QHeaderView* h = horizontalHeader();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    need = std::max(need, TwoLineWidth(h->fontMetrics(), head->text()) + 2 * margin + 2);
  }
  return need;
}

bool TDeleteGlyphGrid::HeadingWraps(int column) const {
  const QTableWidgetItem* head = column >= 0 && column < DataColumnCount() ? horizontalHeaderItem(column) : nullptr;
  if (!head || head->text().isEmpty() || isColumnHidden(column)) return false;
  const QHeaderView* h = horizontalHeader();
  const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  return h->fontMetrics().horizontalAdvance(head->text()) + 2 * margin + 2 > columnWidth(column);
}

void TDeleteGlyphGrid::ColumnsFitted() {
  const int glyph = DataColumnCount();
  if (glyph < 0) return;
  if (columnWidth(glyph) < kGlyphColumnWidth) setColumnWidth(glyph, kGlyphColumnWidth);
  std::vector<int> columns;
  std::vector<int> widths;
  std::vector<int> floors;  // below these a cell or the heading would be cut
  int total = 0;
  for (int c = 0; c < glyph; ++c) {
    if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
    columns.push_back(c);
    widths.push_back(columnWidth(c));
    floors.push_back(std::min(columnWidth(c), WholeColumnWidth(c)));
    total += columnWidth(c);
  }
  const int room = ColumnRoom() - columnWidth(glyph);
  if (!columns.empty() && total > room) {
    // One cap for the widest columns: those narrower keep their width, the others take the cap,
    // and together they fill the room. So a column is cut only as far as the room demands, and
    // the short ones (a count, a coefficient) stay whole while a long name gives way. A column
    // whose whole width is above the cap keeps that width, and the others share what is left;
    // when that is not enough, the columns scroll sideways.
    std::vector<bool> held(columns.size(), false);
    int cap = 0;
    for (;;) {
      int rest = room;
      std::vector<int> sorted;
      for (size_t i = 0; i < columns.size(); ++i) {
        if (held[i]) rest -= floors[i];
        else sorted.push_back(widths[i]);
      }
      if (sorted.empty()) break;
      std::sort(sorted.begin(), sorted.end());
      cap = sorted.back();
      for (size_t i = 0; i < sorted.size(); ++i) {
        const int left = int(sorted.size() - i);
        if (sorted[i] * left > rest) {
          cap = std::max(0, rest) / left;
          break;
        }
        rest -= sorted[i];
      }
      bool more = false;
      for (size_t i = 0; i < columns.size(); ++i)
        if (!held[i] && floors[i] > cap) held[i] = more = true;
      if (!more) break;
    }
    cap = std::max(cap, kNarrowestColumn);
    for (size_t i = 0; i < columns.size(); ++i) {
      const int w = held[i] ? floors[i] : std::min(widths[i], std::max(cap, floors[i]));
      if (w != widths[i]) setColumnWidth(columns[i], w);
    }
  }
  // A heading that wraps needs the header two lines high.
  bool wraps = false;
  for (int c : columns) wraps |= HeadingWraps(c);
  QHeaderView* h = horizontalHeader();
  const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  h->setMinimumHeight(wraps ? 2 * h->fontMetrics().lineSpacing() + 2 * margin + 2 : 0);
  PlaceFixedGlyphColumn();
}

QString TDeleteGlyphGrid::CellToolTip(int row, int column) const {
  if (column < 0 || column >= DataColumnCount()) return QString();
  const QTableWidgetItem* it = item(row, column);
  if (!it || it->text().isEmpty()) return QString();
  const int need = QFontMetrics(it->font()).horizontalAdvance(it->text()) + kCellTextPadding;
  return need > columnWidth(column) ? it->text() : QString();
}

bool TDeleteGlyphGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex idx = indexAt(help->pos());
    const QString tip = idx.isValid() ? CellToolTip(idx.row(), idx.column()) : QString();
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(idx));
    return true;
  }
  return QTableWidget::viewportEvent(e);
}
