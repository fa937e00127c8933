#include "calculators/common/UnitRowListForm.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"

#include <QAbstractItemModel>
#include <QScopeGuard>

TRowListForm::TRowListForm(const QString& bookSection, EmptyList emptyList)
    : bookSection_(bookSection), emptyList_(emptyList) {
  // A calculation writes the results it computes and leaves the others; a refused one empties them all.
  SetClearResultsOnCalc(false);
  if (emptyList_ == EmptyList::ComputeOnRerun) {
    // Only the button looks at the list first; the rerun computes whatever it holds.
    disconnect(Btn_CalcNow, &QAbstractButton::clicked, this, nullptr);
    connect(Btn_CalcNow, &QAbstractButton::clicked, this, [this] {
      Guarded([this] {
        SwitchToCalcBook(false);
        if (!RefuseOnDamagedDataFile() && !ClearWhenEmpty()) MyCalcNow();
      });
    });
  }
}

// The grid empties itself while the base form is being destroyed: this form must not hear of it.
TRowListForm::~TRowListForm() {
  if (StringGrid1) disconnect(StringGrid1->model(), nullptr, this, nullptr);
}

TDeleteGlyphGrid* TRowListForm::AddFittedRowList(const QString& addButtonName, const QStringList& headers,
                                                 std::function<bool(QStringList& cells)> makeRow) {
  StringGrid1 = AddRowList(addButtonName, QStringLiteral("StringGrid1"), headers, [this, makeRow](QStringList& cells) {
    if (!makeRow(cells)) return false;
    // The columns fit the new row once it is in.
    QMetaObject::invokeMethod(
        this, [this] { AutoFitGridColumns(StringGrid1); }, Qt::QueuedConnection);
    return true;
  });
  QAbstractItemModel* m = StringGrid1->model();
  connect(m, &QAbstractItemModel::rowsInserted, this, [this] { RowListChanged(); });
  connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { RowListChanged(); });
  connect(m, &QAbstractItemModel::modelReset, this, [this] { RowListChanged(); });
  connect(m, &QAbstractItemModel::dataChanged, this, [this] { RowListChanged(); });
  return StringGrid1;
}

TRowRef TRowListForm::AddRowEdit(const QString& caption, const QString& editName, const QString& defaultText) {
  return AddInput(caption, editName, defaultText).NotNegative().NumericText();
}

bool TRowListForm::ReadRowNumbers(std::initializer_list<std::pair<const char*, const char16_t*>> edits) {
  double v = 0;
  for (const auto& [name, message] : edits)
    if (!ReadNumber(Edit(QString::fromLatin1(name)), QString::fromUtf16(message), v)) return false;
  return true;
}

QString TRowListForm::RowEditText(const char* editName) {
  return TypedNumberText(Edit(QString::fromLatin1(editName))->text());
}

bool TRowListForm::ClearWhenEmpty() {
  if (!StringGrid1 || StringGrid1->rowCount() != 0) return false;
  ClearResults();
  Memo_CalcBook->clear();
  return true;
}

void TRowListForm::RowListChanged() {
  if (calculating_ || !Panel_Child) return;
  ClearResults();
  Memo_CalcBook->clear();
}

void TRowListForm::MyCalcNow() {
  if (!Panel_Child) return;
  if (emptyList_ == EmptyList::ClearAlways && ClearWhenEmpty()) return;
  // A calculation that writes into the list's cells keeps what it computes.
  calculating_ = true;
  const auto done = qScopeGuard([this] { calculating_ = false; });
  TFormTemplate::MyCalcNow();
}

void TRowListForm::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  List_Repeat << bookSection_ + QStringLiteral("=") + QString::number(dict.I(DictKey::RowCount));
}
