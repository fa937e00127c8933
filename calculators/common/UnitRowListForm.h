#pragma once
// The form shared by the list calculators (1003 supply fittings, 1007 users, 5004/6002/7002 fire
// fittings, 60004 energy): rows are collected with "添  加" into a grid whose glyph deletes a
// row, and "计  算" sums them. With no row in the list "计  算" empties the results and the book.
// Any change of the list (a row added or deleted, the list emptied, a cell changed) empties the
// results and the book of the calculation before: they no longer describe the rows shown.

#include "UnitTemplate.h"

#include <initializer_list>
#include <utility>

class TRowListForm : public TFormTemplate {
  Q_OBJECT
 public:
  // What a calculation does with an empty list: ClearAlways empties the results and the book on
  // every road; ComputeOnRerun empties them only for "计  算", while the rerun after an options
  // change computes (a total of 0 and a book without rows).
  enum class EmptyList { ClearAlways, ComputeOnRerun };
  ~TRowListForm() override;
  void MyCalcNow() override;

 protected:
  // bookSection: the template's section repeated once per row.
  explicit TRowListForm(const QString& bookSection, EmptyList emptyList = EmptyList::ClearAlways);

  // AddRowList whose columns fit the rows after each "添  加"; the grid is StringGrid1.
  TDeleteGlyphGrid* AddFittedRowList(const QString& addButtonName, const QStringList& headers,
                                     std::function<bool(QStringList& cells)> makeRow);
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

  TDeleteGlyphGrid* StringGrid1 = nullptr;
  // A row edit: checked by "添  加", never by "计  算" (NotNegative NumericText, not stored).
  TRowRef AddRowEdit(const QString& caption, const QString& editName, const QString& defaultText);
  // "添  加"'s check of the row edits, in this order: each (edit name, message) must hold a
  // number; the first that does not is focused with its message toasted, and false returned.
  bool ReadRowNumbers(std::initializer_list<std::pair<const char*, const char16_t*>> edits);
  // A row edit's number as "添  加" read it (trimmed, ASCII digits), for its cell.
  QString RowEditText(const char* editName);

 private:
  // Empties the results and the book when the list is empty; true when it did.
  bool ClearWhenEmpty();
  // The list changed outside a calculation: results and book go.
  void RowListChanged();
  bool calculating_ = false;
  QString bookSection_;
  EmptyList emptyList_;
};
