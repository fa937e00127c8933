#include "DeleteGlyphGrid.h"

#include "FormLook.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <utility>

TDeleteGlyphGrid::TDeleteGlyphGrid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  setColumnCount(1);
  setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
}

void TDeleteGlyphGrid::SetDataColumns(const QStringList& headers) {
  setRowCount(0);
  setColumnCount(int(headers.size()) + 1);
  setHorizontalHeaderLabels(headers + QStringList{QString()});
  setColumnWidth(int(headers.size()), 28);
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
