#pragma once
// Cell editor of the input grids: accepts digits only (and one decimal point in number
// columns), hands the navigation keys to the grid and sits at the grid's own text inset.

#include <QHash>
#include <QLineEdit>
#include <QStyledItemDelegate>

class QAbstractItemView;

enum class TGridColumnKind { Text, Float, Integer };

// The line edit living in a cell while it is edited.
class TStrGridLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  TStrGridLineEdit(QAbstractItemView* grid, TGridColumnKind kind, QWidget* parent);
  TGridColumnKind Kind() const { return FKind; }
  // Characters typed that are not in this set are dropped (empty: everything accepted).
  QString FilterChars;
  // At most one decimal point: a second one puts back the last accepted text.
  bool B_CheckFloat = false;
  QString Last_Text;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void OnTextChanged(const QString& text);
  QAbstractItemView* FStyledGrid;
  TGridColumnKind FKind;
  bool FInChange = false;
};

class TStrGridEditor : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TStrGridEditor(QAbstractItemView* grid);
  void SetColumnKind(int column, TGridColumnKind kind);
  TGridColumnKind ColumnKind(int column) const;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  QAbstractItemView* FStyledGrid;
  QHash<int, TGridColumnKind> FKinds;
};

// Installs the editor as the grid's item delegate and returns it (owned by the grid); the
// caller then names its number columns with SetColumnKind.
TStrGridEditor* CreateStrGridEditor(QAbstractItemView* grid);
