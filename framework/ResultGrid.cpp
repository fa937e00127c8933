#include "ResultGrid.h"

#include "UnitCommonWidgets.h"

#include <QDataStream>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <memory>

TResultGrid::TResultGrid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
}

void TResultGrid::SetColumns(const std::vector<TGridColumn>& columns) {
  setRowCount(0);
  setColumnCount(int(columns.size()));
  for (int c = 0; c < int(columns.size()); ++c) {
    auto* head = new QTableWidgetItem(columns[size_t(c)].header);
    head->setData(kGridColumnNameRole, columns[size_t(c)].name);
    setHorizontalHeaderItem(c, head);
  }
}

namespace {

// The item is what a new cell would be: the same text and nothing else set on it (a colour or
// tip a calculator added afterwards would otherwise outlive the next fill).
bool SameAsNew(const QTableWidgetItem& item, const QTableWidgetItem& fresh) {
  if (item.text() != fresh.text()) return false;
  if (item.flags() != fresh.flags() || item.type() != fresh.type()) return false;
  QByteArray was, now;
  {
    QDataStream out(&was, QIODevice::WriteOnly);
    item.write(out);
  }
  {
    QDataStream out(&now, QIODevice::WriteOnly);
    fresh.write(out);
  }
  return was == now;
}

}  // namespace

void TResultGrid::SetRows(const QList<QStringList>& rows) {
  // Cells whose text stays are left alone, so a recalculation repaints only what changed; the
  // grid ends as refilled (no row selected, scrolled to the top).
  const int n = int(rows.size()), columns = columnCount();
  bool changed = rowCount() != n;
  if (changed) setRowCount(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < columns; ++c) {
      const QString text = c < rows[r].size() ? rows[r][c] : QString();
      const QTableWidgetItem* it = item(r, c);
      std::unique_ptr<QTableWidgetItem> fresh(NewCell(c, text));
      if (it && SameAsNew(*it, *fresh)) continue;
      setItem(r, c, fresh.release());
      changed = true;
    }
  if (selectionModel() && (selectionModel()->hasSelection() || currentIndex().isValid())) {
    clearSelection();
    setCurrentIndex(QModelIndex());
  }
  verticalScrollBar()->setValue(0);
  if (changed) AutoFitGridColumns(this);
}

QTableWidgetItem* TResultGrid::NewCell(int column, const QString& text) const {
  auto* cell = new QTableWidgetItem(text);
  if (tipColumns_.contains(column)) cell->setToolTip(text);
  return cell;
}

int TResultGrid::ColumnOf(const QString& name) const {
  for (int c = 0; c < columnCount(); ++c)
    if (horizontalHeaderItem(c) && horizontalHeaderItem(c)->data(kGridColumnNameRole).toString() == name) return c;
  return -1;
}

QString TResultGrid::Cell(int row, const QString& column) const {
  const int c = ColumnOf(column);
  const QTableWidgetItem* it = c >= 0 ? item(row, c) : nullptr;
  return it ? it->text() : QString();
}
