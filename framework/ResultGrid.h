#pragma once
// A read-only grid of results whose columns have names (the data kGridColumnNameRole of their
// header items), so the form driver and the tests read a cell by column name. Whole rows are
// selected; the columns fit their texts after every fill.
//
//   TResultGrid* grid = AddResultGrid("StringGrid1", {{"StringColumn1", "管径"}, {"StringColumn2", "流速m/s"}});
//   grid->SetRows({{"DN25", "1.02"}, {"DN32", "0.61"}});

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <vector>

struct TGridColumn {
  QString name;    // e.g. "StringColumn1"
  QString header;  // the text shown
};

class TResultGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TResultGrid(QWidget* parent = nullptr);
  void SetColumns(const std::vector<TGridColumn>& columns);
  // Replaces the rows (cells past a row's texts stay empty) and fits the columns.
  void SetRows(const QList<QStringList>& rows);
  // The cells of these columns carry their text as a tool tip too, so a cut text shows whole.
  void SetTipColumns(const QList<int>& columns) { tipColumns_ = columns; }
  // Index of a named column, -1 when none.
  int ColumnOf(const QString& name) const;
  QString Cell(int row, const QString& column) const;

 private:
  // A cell as SetRows makes it.
  QTableWidgetItem* NewCell(int column, const QString& text) const;
  QList<int> tipColumns_;
};
