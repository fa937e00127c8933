#include "calculators/supply/Unit01013.h"

#include "DictKeys.h"
#include "calculators/common/PipeSectionRows.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "calculators/supply/Unit01013Func.h"

TForm01013::TForm01013() : TOutflowForm(Opening::Nozzle) {
  SetFormulaRoutine(Unit01013Func::Calc);

  AddCombo(QStringLiteral("管嘴管材："), QStringLiteral("Cbb_PipeName"), {});
  AddCombo(QStringLiteral("管嘴管径："), QStringLiteral("cbb_Diamter"), {});
  AddInput(QStringLiteral("计算内径："), QStringLiteral("edt_InnerDiamter"), QString())
      .AnySign()
      .PipeDiameterMM()
      .SameRow()
      .Key(DictKey::InnerDiameter)
      .Message(QStringLiteral("计算内径输入有误！"))
      .Check([](double d) { return d > 0; }, QStringLiteral("计算内径不能小于或等于0！"))
      .Unit(QStringLiteral("mm"))
      .Tags(RowTag::Caption, RowTag::Control2);
  AddHeadRow(QStringLiteral("25"));
  AddOutflowResults();

  // The nozzle has no "by inner diameter" choice: its inner diameter is always the one used.
  pipe_ = new TPipeSectionRows(this, {Combo(QStringLiteral("Cbb_PipeName")), Combo(QStringLiteral("cbb_Diamter")),
                                      nullptr, Edit(QStringLiteral("edt_InnerDiamter"))});
}

void TForm01013::FormCreate() {
  TFormTemplate::FormCreate();
  // Without a material there is nothing to compute: the error is toasted and creation stops.
  if (!pipe_->FillMaterials(TPipeType::Pipe_All).isEmpty()) return;
  if (pipe_->SelectMaterial(0)) MyCalcNow();
}

void TForm01013::AddOpeningKeys(const TParamDict& typed, TParamDict& out) {
  out.Add(QStringLiteral("管材"), TrimWs(ComboStoredText(Combo(QStringLiteral("Cbb_PipeName")))));
  out.Add(DictKey::SizePrefix, pipe_->S_PreFix);
  out.Add(DictKey::NominalDiameter, pipe_->SizeNominal());
  out.Add(DictKey::InnerDiameter, typed.Items(DictKey::InnerDiameter));
}

void RegisterUnit01013() {
  RegisterCalculator<TForm01013>(1013, QStringLiteral("管嘴出流"), QStringLiteral("管嘴出流"));
}
