#pragma once
// The pipe-section rows many calculators share: a material combo whose change loads the pipe's
// size table, a size combo showing prefix + size ("DN25", "dn32"), a "by inner diameter" check
// box and an edit holding the chosen size's inner diameter (mm).
//
// A pipe calculator's form derives from TPipeCalcForm (PipeCalcForm.h), whose AddPipeSizeRow
// declares the "管径：" row in form order (size combo, check box and inner-diameter edit joined,
// each keeping its key and input-error message) and makes these rows for it:
//
//   AddCombo("管材：", "Cbb_PipeName", {}).Key("管材");
//   TPipeSizeRow size = AddPipeSizeRow("Cbb_PipeName", "计算内径：", "计算内径输入有误！", "mm");
//   pipe_->OnMaterialLoaded = [this] { Edit("edt_HWCoefficient")->setText(pipe_->PipeInfo("HW_Supply")); };
//
// and in FormCreate: `pipe_->FillMaterials(TPipeType::Pipe_Supply)` (its error is toasted), then
// `pipe_->SelectMaterial(index)`, which loads the sizes; a form whose one material has no combo
// calls `pipe_->LoadFirstOfType(type)` instead. In MyCalcNow: `pipe_->S_PreFix`,
// `pipe_->SizeNominal()` (管径_mm), `pipe_->SizeIndex()`.
// The size and inner-diameter controls are optional: pass null for a form that has only a
// material combo (the lists and the prefix are still loaded on a material change); a combo that
// only names the pipe is filled with the static FillPipeNames. Give joined controls their own
// column tags (check box .Tags(RowTag::Caption, RowTag::Caption3), edit .Tags(RowTag::Caption, RowTag::Control2)); a
// form declaring these rows itself puts them into the size's row with SameRow(). Worked example:
// calculators/supply/Unit01001.cpp.

#include "UnitConst.h"
#include "UnitTemplate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCalcRow;
class TFormTemplate;

class TPipeSectionRows : public QObject {
  Q_OBJECT
 public:
  struct Controls {
    QComboBox* material = nullptr;   // Cbb_PipeName
    QComboBox* size = nullptr;       // cbb_Diamter (optional)
    QCheckBox* byInner = nullptr;    // CheckBox_CalcByInnerDiamter (optional)
    QLineEdit* innerEdit = nullptr;  // edt_InnerDiamter (optional)
  };

  // Connects the material and size handlers; both run guarded by the form (an exception becomes
  // a toast, never reaches the event loop).
  TPipeSectionRows(TFormTemplate* form, Controls controls);

  // The form's lists: "size=inner diameter" per size, "column=value" per column of the pipe's row.
  QStringList List_Diamter;
  QStringList List_PipeInfo;
  // The material's size prefix ("DN", "dn", "De" ...).
  QString S_PreFix;

  // Runs after a material's lists and prefix are loaded, before the sizes are refilled (the
  // calculator takes its coefficient columns here).
  std::function<void()> OnMaterialLoaded;
  // A material the calculator itself offers that has no sizes (a rectangular duct sized by its
  // own edits): loaded with empty lists rather than refused.
  std::function<bool(const QString& name)> IsSizeless;
  // The size to select after a material change (default 0); out of range selects nothing.
  std::function<int()> DefaultSizeIndex;
  // Runs after a size change has written the inner diameter.
  std::function<void()> OnSizeChanged;

  // Fills the material combo with the pipe names of a selection, leaving no item selected and
  // firing no change. Returns the error text of the pipe list, already toasted over the form.
  QString FillMaterials(TPipeType type);
  // The same for a material combo without the rest of the rows: fills it, selects nothing,
  // fires no change and returns the error text (not toasted).
  static QString FillPipeNames(QComboBox* combo, TPipeType type);
  // The name a pipe of the data file is shown under. A stored name misspelt keeps its spelling
  // in the data file (matched by name there, and in files built elsewhere); the user reads it
  // spelled right.
  static QString ShownPipeName(const QString& stored);
  // Appends pipe names to a combo, each shown by ShownPipeName and keeping its stored name as
  // item data: what the form stores and looks up (ComboStoredText).
  static void AddPipeNames(QComboBox* combo, const QStringList& stored);

  // Selects material `index` (the last one when the list is shorter), which loads it; false
  // when there is no material to select.
  bool SelectMaterial(int index);
  // The material change (Cbb_PipeNameChange): loads the chosen material; a data error is toasted
  // and nothing else changes.
  void MaterialChanged();
  // Loads a material by name: its lists, OnMaterialLoaded, its prefix, then the sizes refilled
  // with the default one selected. On a data error nothing changes and the error is returned
  // (not toasted).
  QString LoadMaterial(const QString& name);
  // For a form without a material combo: loads the first pipe of a selection the same way.
  QString LoadFirstOfType(TPipeType type);
  // The size change (cbb_DiamterChange): the inner diameter of the chosen size into the edit.
  void SizeChanged();

  // Value of a column of the material's row ("" when absent).
  QString PipeInfo(const QString& column) const;
  // "" when `text`, read from `column` of the material's row, is a finite number of the sign the
  // field takes; else the data error "数据库错误：表pipe，列…，管材“…”：“…”不是有效的数值".
  QString DataValueError(const QString& column, const QString& text, TSign sign) const;
  // Writes a value of the material's row into an edit as it is written (never filtered into
  // another number); a value that is no finite number of the field's sign is marked on the
  // edit, so a calculation reading it unchanged reports the data error, not the field's message.
  void WriteDataValue(QLineEdit* edit, const QString& column, const QString& text, TSign sign);
  // The data error that leaves nothing to calculate with: no material of the kind, or a
  // material without sizes or whose row could not be read ("" when the rows are usable).
  QString DataError() const { return dataError_; }
  // Chosen size: its index in List_Diamter (-1 none), its name ("25"), its inner diameter text.
  int SizeIndex() const;
  QString SizeName() const;
  QString SizeInnerText() const;
  // The chosen size name read as a number; throws TCalcError when there is none.
  double SizeNominal() const;
  // The chosen size name read as a whole number; 0 when there is none or it is not whole.
  int SizeWhole() const;
  bool ByInner() const;

 private:
  QPointer<TFormTemplate> form_;
  Controls c_;
  QString dataError_;
  QString material_;
};
