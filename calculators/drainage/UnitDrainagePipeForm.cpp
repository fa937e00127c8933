#include "UnitDrainagePipeForm.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"

#include <QComboBox>
#include <QLineEdit>

TDrainagePipeForm::TDrainagePipeForm(Setup setup) : setup_(std::move(setup)) {
  if (setup_.withSystemType) AddUsageCombo(QStringLiteral("管道类型："), List_DrainageSystemType()).Key(QString());
  AddCombo(QStringLiteral("管材："), QStringLiteral("cbb_PipeName"), {}).Key(QStringLiteral("管材"));
  AddInput(QStringLiteral("管渠粗糙系数："), QStringLiteral("edt_CrudeRadio"), QStringLiteral("0.012"))
      .Key(QStringLiteral("管渠粗糙系数"))
      .Message(QStringLiteral("管渠粗糙系数输入有误！"));
  AddPipeSizeRow(QStringLiteral("cbb_PipeName"), QStringLiteral("按内径："), QStringLiteral("管道计算内径输入有误！"),
                 QStringLiteral("mm"));
  // 0 and anything above 1 is no filling ratio; a negative one is refused the same way rather
  // than handed to the section geometry.
  auto fullness = AddInput(QStringLiteral("充满度(0~1)："), QStringLiteral("edt_Fullness"), QStringLiteral("0.5"))
                      .Key(QStringLiteral("充满度"))
                      .Message(QStringLiteral("充满度输入有误！"))
                      .Check([](double v) { return v > 0 && v <= 1; }, QStringLiteral("充满度输入有误！"));
  if (!setup_.fullnessHint.isEmpty()) fullness.Desc().control->setToolTip(setup_.fullnessHint);
  AddInput(QStringLiteral("坡度(千分之)："), QStringLiteral("edt_Gradient"), QStringLiteral("10"))
      .Key(QStringLiteral("坡度_千分之"))
      .Message(QStringLiteral("坡度输入有误！"));

  BeginResults();
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowLS")).Key(QStringLiteral("流量_ls")).Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowM3h")).Key(QStringLiteral("流量_m3h")).Unit(QStringLiteral("m3/h"));
  AddResult(QStringLiteral("最大流量："), QStringLiteral("edt_FlowM3s")).Key(QStringLiteral("流量_m3s")).Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed")).Key(QStringLiteral("平均流速_ms")).Unit(QStringLiteral("m/s"));
  AddResult(QStringLiteral("湿周："), QStringLiteral("edt_ShiZhou")).Key(QStringLiteral("湿周_m")).Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("水力半径："), QStringLiteral("edt_R")).Key(QStringLiteral("水力半径_m")).Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("过水断面面积："), QStringLiteral("edt_A")).Key(QStringLiteral("过水断面面积_m2")).Unit(QStringLiteral("m2"));
  AddSpeedRuleRow(setup_.fixedSpeedRule.isEmpty() ? 45 : 100, true);
  if (!setup_.fixedSpeedRule.isEmpty()) Txt_SpeedRule->setText(setup_.fixedSpeedRule);

  pipe_->OnMaterialLoaded = [this] {
    Edit(QStringLiteral("edt_CrudeRadio"))->setText(pipe_->PipeInfo(QStringLiteral("CrudeRadio_Supply")));
    S_PipeType = pipe_->PipeInfo(QStringLiteral("PipeType"));
  };

  SetBookResource(setup_.bookResource);
  SetFormulaRoutine(setup_.routine);
  // A failed calculation leaves the earlier results standing.
  SetClearResultsOnCalc(false);
}

void TDrainagePipeForm::FormCreate() {
  TFormTemplate::FormCreate();
  if (!pipe_->FillMaterials(TPipeType::Pipe_Drainage).isEmpty()) return;  // toasted; nothing chosen
  // With a shorter material list than the default index, the last material is taken.
  if (!pipe_->SelectMaterial(setup_.defaultMaterialIndex)) return;
  MyCalcNow();
}

bool TDrainagePipeForm::FillDictionary(TParamDict& dict) {
  // The declared rows have been read and checked in form order; the dictionary is rebuilt in the
  // calculator's own key order, which the all-variables listing of the book follows.
  const QString item = Combo(QStringLiteral("cbb_Diamter"))->currentText();
  TParamDict out;
  out.Add(QStringLiteral("管材"), dict.Items(QStringLiteral("管材")));
  if (setup_.withSystemType) {
    const int idx = Combo(QStringLiteral("cbb_SystemType"))->currentIndex();
    const QStringList& types = List_DrainageSystemType();
    const QString entry = types.at(qBound(0, idx, int(types.size()) - 1));
    int code = 0;
    TryParseStrictInt(EntryName(entry), code);
    out.Add(QStringLiteral("系统类型id"), code);
    out.Add(QStringLiteral("系统类型"), EntryValue(entry));
  }
  out.Add(QStringLiteral("管渠粗糙系数"), dict.Items(QStringLiteral("管渠粗糙系数")));
  out.Add(QStringLiteral("管径_mm"), GetSubFunc()->GetNumFromStr(item, true));
  out.Add(QStringLiteral("管径符号"), GetSubFunc()->GetAlphaFromStr(item, true));
  out.Add(QStringLiteral("管道计算内径_mm"), dict.Items(QStringLiteral("管道计算内径_mm")));
  out.Add(QStringLiteral("按内径计算"), dict.Items(QStringLiteral("按内径计算")));
  out.Add(QStringLiteral("充满度"), dict.Items(QStringLiteral("充满度")));
  out.Add(QStringLiteral("坡度_千分之"), dict.Items(QStringLiteral("坡度_千分之")));
  dict = out;
  return true;
}

void TDrainagePipeForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  CheckSpeed(dict);
}

void TDrainagePipeForm::CheckSpeed(const TParamDict& dict) {
  if (setup_.withSystemType) {
    JudgeSpeed(pipe_->SizeWhole(), int(dict.I(QStringLiteral("系统类型id"))));
    return;
  }
  // The velocity is judged as the user sees it: the rounded text read back.
  QLineEdit* speedEdit = Edit(QStringLiteral("edt_FlowSpeed"));
  double v = 0;
  TryParseStrictDouble(TrimWs(speedEdit->text()), v);
  const bool metal = S_PipeType.contains(QStringLiteral("铁")) || S_PipeType.contains(QStringLiteral("钢")) ||
                     S_PipeType.contains(QStringLiteral("铜"));
  const bool good = !(v > (metal ? 10.0 : 5.0) || v < 0.6);
  SetEditFontColor(speedEdit, good ? 0xFF000000 : 0xFFFF0000);
}
