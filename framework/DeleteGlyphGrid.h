#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// A grid whose last column is a delete glyph: a mouse click in that column deletes the row at
// once, without a question. Keyboard navigation never deletes.
class TDeleteGlyphGrid : public QTableWidget {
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
 signals:
  void rowDeleted(int row);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int pressedRow_ = -1;
};
