#pragma once

#include "UnitCommonWidgets.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>

// A grid whose last column is a delete glyph: a mouse click in that column deletes the row at
// once, without a question. Keyboard navigation never deletes.
// The glyph column always stands whole inside the grid's view, whatever the window's width: when
// the fitted columns are wider together than the view, the text columns give way (the widest
// first, none below a readable width), their texts end in "…", and a cell that does not show
// its whole text has it as its tooltip.
class TDeleteGlyphGrid : public QTableWidget, public TGridFitHook {
  Q_OBJECT
 public:
  explicit TDeleteGlyphGrid(QWidget* parent = nullptr);
  // Headers of the data columns; the glyph column is added after them.
  void SetDataColumns(const QStringList& headers);
  int DataColumnCount() const { return columnCount() - 1; }
  void AppendRow(const QStringList& cells);
  // Rows as texts of the data columns.
  QList<QStringList> RowTexts() const;
  // Deletes `row` as the glyph click does (emits rowDeleted).
  void DeleteRow(int row);
  // The width the columns may take together without a sideways scroll: the grid's inside less
  // a vertical scroll bar's width (kept free, so rows added later cannot push the glyph out).
  int ColumnRoom() const;
  // The full text of a cell whose column is too narrow for it; empty when it shows whole.
  QString CellToolTip(int row, int column) const;
  void ColumnsFitted() override;
 signals:
  void rowDeleted(int row);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  int pressedRow_ = -1;
};
