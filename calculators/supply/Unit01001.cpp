#include "calculators/supply/Unit01001.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "calculators/supply/Unit01001Func.h"

TForm01001::TForm01001() {
  SetFormulaRoutine(Unit01001Func::Calc);
  // Results keep their values when a calculation fails; only the book is emptied.
  SetClearResultsOnCalc(false);

  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType());
  AddUsageKeys();
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  AddInput(QStringLiteral("海澄威廉系数："), QStringLiteral("edt_HWCoefficient"), QString())
      .Key(QStringLiteral("海澄威廉系数"))
      .Message(QStringLiteral("海姆威廉系数输入有误！"))
      .Positive();
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"));
  AddCalcInnerSizeRow().inner.Check(
      [this](double d) { return !(d < 0.001 && CheckBox(QStringLiteral("CheckBox_CalcByInnerDiamter"))->isChecked()); },
      QStringLiteral("计算内径不能等于0！"));
  AddPipeLengthInput();
  AddLocalLossCombo();
  AddPipePrefixKey();

  BeginResults();
  AddFlowResults();
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  AddLossResults();
  AddSpeedRuleRow();

  pipe_->OnMaterialLoaded = [this] {
    pipe_->WriteDataValue(Edit(QStringLiteral("edt_HWCoefficient")), QStringLiteral("HW_Supply"),
                          pipe_->PipeInfo(QStringLiteral("HW_Supply")), TSign::Positive);
  };
}

void TForm01001::FormCreate() {
  TFormTemplate::FormCreate();
  QComboBox* types = Combo(QStringLiteral("cbb_SystemType"));
  const QStringList& list = List_SupplySystemType();
  // From the last item down, so the indexes below stay aligned with the usage list.
  for (int i = types->count() - 1; i >= 0; --i) {
    const QString code = i < list.size() ? EntryName(list.at(i)) : QString();
    if (code == QStringLiteral("104") || code == QStringLiteral("105")) types->removeItem(i);
  }
  if (types->count() > 0) types->setCurrentIndex(0);
  // A data error is toasted once; nothing is calculated with what is not there.
  if (!pipe_->FillMaterials(TPipeType::Pipe_Supply).isEmpty()) return;
  if (!pipe_->SelectMaterial(0) || !pipe_->DataError().isEmpty()) return;
  MyCalcNow();
}

void TForm01001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The rule judges the computed velocity, not its rounded text.
  JudgeSpeed(pipe_->SizeNominal(), int(dict.I(QStringLiteral("系统类型id"))), dict.F(DictKey::MeanVelocity));
}

void TForm01001::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList&) {
  List_special << QStringLiteral("单位长度水头损失=6");
}

void RegisterUnit01001() {
  RegisterCalculator<TForm01001>(1001, QStringLiteral("生活给水管水力详算"), QStringLiteral("生活给水管水力详细计算"));
}
