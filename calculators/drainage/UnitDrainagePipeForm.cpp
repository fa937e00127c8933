#include "calculators/drainage/UnitDrainagePipeForm.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"

#include <QComboBox>
#include <QLineEdit>

TDrainagePipeForm::TDrainagePipeForm(Setup setup) : setup_(std::move(setup)) {
  if (setup_.withSystemType) AddUsageCombo(QStringLiteral("管道类型："), List_DrainageSystemType());
  AddCombo(QStringLiteral("管材："), QStringLiteral("cbb_PipeName"), {}).Key(QStringLiteral("管材"));
  if (setup_.withSystemType) AddUsageKeys();
  // 0 keeps the library's own message ("粗糙系数n不能为0"); a negative n is no roughness.
  AddInput(QStringLiteral("管渠粗糙系数："), QStringLiteral("edt_CrudeRadio"), QStringLiteral("0.012"))
      .Key(QStringLiteral("管渠粗糙系数"))
      .Message(QStringLiteral("管渠粗糙系数输入有误！"))
      .NotNegative();
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("cbb_PipeName"), QStringLiteral("按内径："),
                                     QStringLiteral("管道计算内径输入有误！"), QStringLiteral("mm"));
  // The size and its prefix as the size combo shows them.
  size.size.Value([this] {
    return TValue(GetSubFunc()->GetNumFromStr(Combo(QStringLiteral("cbb_Diamter"))->currentText(), true));
  });
  size.check.StoreAfter(DictKey::InnerDiameter);
  AddKey(DictKey::SizePrefix, [this] {
    return TValue(GetSubFunc()->GetAlphaFromStr(Combo(QStringLiteral("cbb_Diamter"))->currentText(), true));
  }).StoreAfter(DictKey::NominalDiameter);
  // 0 and anything above 1 is no filling ratio; a negative one is refused the same way rather
  // than handed to the section geometry.
  auto fullness = AddInput(QStringLiteral("充满度(0~1)："), QStringLiteral("edt_Fullness"), QStringLiteral("0.5"))
                      .NotNegative()
                      .Key(QStringLiteral("充满度"))
                      .Message(QStringLiteral("充满度输入有误！"))
                      .Check([](double v) { return v > 0 && v <= 1; }, QStringLiteral("充满度输入有误！"));
  if (!setup_.fullnessHint.isEmpty()) fullness.Desc().control->setToolTip(setup_.fullnessHint);
  // A negative slope keeps the library's message ("坡度不能为负").
  AddInput(QStringLiteral("坡度(千分之)："), QStringLiteral("edt_Gradient"), QStringLiteral("10"))
      .AnySign()
      .Key(QStringLiteral("坡度_千分之"))
      .Message(QStringLiteral("坡度输入有误！"));
  BeginResults();
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowLS"))
      .Key(DictKey::FlowLs)
      .Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowM3h"))
      .Key(DictKey::FlowM3h)
      .Unit(QStringLiteral("m3/h"));
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowM3s"))
      .Key(DictKey::FlowM3s)
      .Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  AddResult(QStringLiteral("湿周："), QStringLiteral("edt_ShiZhou"))
      .Key(QStringLiteral("湿周_m"))
      .Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("水力半径："), QStringLiteral("edt_R"))
      .Key(QStringLiteral("水力半径_m"))
      .Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("过水断面面积："), QStringLiteral("edt_A"))
      .Key(QStringLiteral("过水断面面积_m2"))
      .Unit(QStringLiteral("m2"));
  AddSpeedRuleRow(setup_.fixedSpeedRule.isEmpty() ? 45 : 100, true);
  if (!setup_.fixedSpeedRule.isEmpty()) Txt_SpeedRule->setText(setup_.fixedSpeedRule);
  pipe_->OnMaterialLoaded = [this] {
    pipe_->WriteDataValue(Edit(QStringLiteral("edt_CrudeRadio")), QStringLiteral("CrudeRadio_Supply"),
                          pipe_->PipeInfo(QStringLiteral("CrudeRadio_Supply")), TSign::Positive);
    S_PipeType = pipe_->PipeInfo(QStringLiteral("PipeType"));
  };
  SetFormulaRoutine(setup_.routine);
  // These calculators' messages stand alone, without "出错：".
  SetErrorPrefix(QString());
  // A failed calculation leaves the earlier results standing.
  SetClearResultsOnCalc(false);
}

void TDrainagePipeForm::FormCreate() {
  TFormTemplate::FormCreate();
  if (!pipe_->FillMaterials(TPipeType::Pipe_Drainage).isEmpty()) return;  // toasted; nothing chosen
  // With a shorter material list than the default index, the last material is taken.
  if (!pipe_->SelectMaterial(setup_.defaultMaterialIndex) || !pipe_->DataError().isEmpty()) return;
  MyCalcNow();
}

void TDrainagePipeForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  CheckSpeed(dict);
}

void TDrainagePipeForm::CheckSpeed(const TParamDict& dict) {
  if (setup_.withSystemType) {
    JudgeSpeed(pipe_->SizeWhole(), int(dict.I(QStringLiteral("系统类型id"))), dict.F(DictKey::MeanVelocity));
    return;
  }
  // The rule judges the computed velocity, not its rounded text.
  QLineEdit* speedEdit = Edit(QStringLiteral("edt_FlowSpeed"));
  const double v = dict.F(DictKey::MeanVelocity);
  const bool metal = S_PipeType.contains(QStringLiteral("铁")) || S_PipeType.contains(QStringLiteral("钢")) ||
                     S_PipeType.contains(QStringLiteral("铜"));
  const bool good = !(v > (metal ? 10.0 : 5.0) || v < 0.6);
  SetEditFontColor(speedEdit, good ? 0xFF000000 : 0xFFFF0000);
}
