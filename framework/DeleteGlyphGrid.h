#pragma once

#include "UnitCommonWidgets.h"

#include <QEvent>
#include <QList>
#include <QStringList>
#include <QTableWidget>

class QTableView;

// A grid whose last column is a delete glyph: a mouse click in that column deletes the row at
// once, without a question. Keyboard navigation never deletes; Tab enters the grid and leaves it
// at the next press, the arrow keys move inside it.
// The glyph column always stands whole inside the grid's view, whatever the window's width: when
// the fitted columns are wider together than the view, the text columns give way (the widest
// first), but never below the width that shows every cell whole and the heading whole on at most
// two lines. Columns that still do not fit scroll sideways, and the glyph column is then shown
// again, fixed at the view's right edge, over the scrolling columns.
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
  // The narrowest width of a data column that shows every cell whole and its heading whole on
  // at most two lines.
  int WholeColumnWidth(int column) const;
  // Whether the heading of a data column needs its second line at the column's width now.
  bool HeadingWraps(int column) const;
  void ColumnsFitted() override;
  // A cell scrolled to by the keyboard comes out from under the fixed glyph column too.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // The glyph column fixed at the right edge while the columns scroll sideways (hidden while
  // they fit).
  QTableView* FixedGlyphColumn() const { return glyphView_; }
 signals:
  void rowDeleted(int row);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void updateGeometries() override;

 private:
  void PlaceFixedGlyphColumn();
  // Deletes the row when a left press and release fell on the same glyph.
  void GlyphMouse(QEvent::Type type, Qt::MouseButton button, const QModelIndex& idx);

  int pressedRow_ = -1;
  QTableView* glyphView_ = nullptr;
};
