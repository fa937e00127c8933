#include "ResultGrid.h"

#include "UnitCommonWidgets.h"

#include <QHeaderView>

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

void TResultGrid::SetRows(const QList<QStringList>& rows) {
  setRowCount(0);
  setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < columnCount(); ++c)
      setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
  AutoFitGridColumns(this);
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
