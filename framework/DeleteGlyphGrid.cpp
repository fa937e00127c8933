#include "DeleteGlyphGrid.h"

#include "FormLook.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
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
}  // namespace

TDeleteGlyphGrid::TDeleteGlyphGrid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  setColumnCount(1);
  setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
  horizontalHeader()->setMinimumSectionSize(kNarrowestColumn);
  // A column that gives way ends its heading in "…" too (the heading's tooltip holds it whole).
  horizontalHeader()->setTextElideMode(Qt::ElideRight);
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

void TDeleteGlyphGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  pressedRow_ = (e->button() == Qt::LeftButton && idx.isValid() && idx.column() == DataColumnCount()) ? idx.row() : -1;
  QTableWidget::mousePressEvent(e);
}

void TDeleteGlyphGrid::mouseReleaseEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  const int pressed = std::exchange(pressedRow_, -1);
  QTableWidget::mouseReleaseEvent(e);
  // Only a press and release on the same glyph deletes: a drag or a keyboard move never does.
  if (e->button() == Qt::LeftButton && idx.isValid() && idx.column() == DataColumnCount() && idx.row() == pressed)
    DeleteRow(idx.row());
}

int TDeleteGlyphGrid::ColumnRoom() const {
  const QScrollBar* bar = verticalScrollBar();
  const int barWidth = bar->isVisible() ? bar->width() : bar->sizeHint().width();
  return width() - 2 * frameWidth() - barWidth;
}

void TDeleteGlyphGrid::ColumnsFitted() {
  const int glyph = DataColumnCount();
  if (glyph < 0) return;
  if (columnWidth(glyph) < kGlyphColumnWidth) setColumnWidth(glyph, kGlyphColumnWidth);
  std::vector<int> columns;
  std::vector<int> widths;
  int total = 0;
  for (int c = 0; c < glyph; ++c) {
    if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
    columns.push_back(c);
    widths.push_back(columnWidth(c));
    total += columnWidth(c);
  }
  const int room = ColumnRoom() - columnWidth(glyph);
  if (columns.empty() || total <= room) return;
  // One cap for the widest columns: those narrower keep their width, the others take the cap,
  // and together they fill the room. So a column is cut only as far as the room demands, and the
  // short ones (a count, a coefficient) stay whole while a long name gives way.
  std::vector<int> sorted = widths;
  std::sort(sorted.begin(), sorted.end());
  int rest = room;
  int cap = sorted.back();
  for (size_t i = 0; i < sorted.size(); ++i) {
    const int left = int(sorted.size() - i);
    if (sorted[i] * left > rest) {
      cap = rest / left;
      break;
    }
    rest -= sorted[i];
  }
  cap = std::max(cap, kNarrowestColumn);
  for (size_t i = 0; i < columns.size(); ++i)
    if (widths[i] > cap) setColumnWidth(columns[i], cap);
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
