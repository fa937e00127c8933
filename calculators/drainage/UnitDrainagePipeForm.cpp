#include "UnitDrainagePipeForm.h"

#include "Semantics.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {
QString NamePart(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.left(p) : entry;
}
QString ValuePart(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.mid(p + 1) : QString();
}
}  // namespace

TDrainagePipeForm::TDrainagePipeForm(Setup setup) : setup_(std::move(setup)) {
  if (setup_.withSystemType) {
    QStringList names;
    for (const QString& e : List_DrainageSystemType()) names << ValuePart(e);
    AddCombo(QStringLiteral("管道类型："), QStringLiteral("cbb_SystemType"), names, 0).Key(QString());
  }
  AddCombo(QStringLiteral("管材："), QStringLiteral("cbb_PipeName"), {}).Key(QStringLiteral("管材"));
  AddInput(QStringLiteral("管渠粗糙系数："), QStringLiteral("edt_CrudeRadio"), QStringLiteral("0.012"))
      .Key(QStringLiteral("管渠粗糙系数"))
      .Message(QStringLiteral("管渠粗糙系数输入有误！"));
  auto size = AddCombo(QStringLiteral("管径："), QStringLiteral("cbb_Diamter"), {}).Key(QString());
  auto check = AddCheck(QStringLiteral("按内径："), QStringLiteral("CheckBox_CalcByInnerDiamter"), true)
                   .Key(QStringLiteral("按内径计算"));
  auto inner = AddInput(QString(), QStringLiteral("edt_InnerDiamter"), QString())
                   .Key(QStringLiteral("管道计算内径_mm"))
                   .Message(QStringLiteral("管道计算内径输入有误！"))
                   .Unit(QStringLiteral("mm"));
  JoinRowInto(check.Row(), size.Row());
  JoinRowInto(inner.Row(), size.Row());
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
  TCalcRow* ruleRow = AddCustomRow(QStringLiteral("Layout_SpeedRule"), setup_.fixedSpeedRule.isEmpty() ? 45 : 100);
  Txt_SpeedRule = new QLabel(ruleRow);
  Txt_SpeedRule->setObjectName(QStringLiteral("Txt_SpeedRule"));
  Txt_SpeedRule->setWordWrap(true);
  ruleRow->layout()->addWidget(Txt_SpeedRule);
  if (!setup_.fixedSpeedRule.isEmpty()) Txt_SpeedRule->setText(setup_.fixedSpeedRule);

  pipe_ = new TPipeSectionRows(this, {Combo(QStringLiteral("cbb_PipeName")), Combo(QStringLiteral("cbb_Diamter")),
                                      CheckBox(QStringLiteral("CheckBox_CalcByInnerDiamter")),
                                      Edit(QStringLiteral("edt_InnerDiamter"))});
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
  QComboBox* material = Combo(QStringLiteral("cbb_PipeName"));
  if (material->count() == 0) return;
  // With a shorter material list than the default index, the last material is taken.
  material->setCurrentIndex(qMin(setup_.defaultMaterialIndex, material->count() - 1));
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
    TryParseStrictInt(NamePart(entry), code);
    out.Add(QStringLiteral("系统类型id"), code);
    out.Add(QStringLiteral("系统类型"), ValuePart(entry));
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
  // The velocity is judged as the user sees it: the rounded text read back.
  QLineEdit* speedEdit = Edit(QStringLiteral("edt_FlowSpeed"));
  double v = 0;
  TryParseStrictDouble(TrimWs(speedEdit->text()), v);
  bool good = false;
  if (setup_.withSystemType) {
    int D = 0;
    TryParseStrictInt(TrimWs(pipe_->SizeName()), D);
    QString rule = Txt_SpeedRule->text();
    good = GetSubFunc()->IsGoodSpeed(pipe_->S_PreFix, D, int(dict.I(QStringLiteral("系统类型id"))), v, rule);
    Txt_SpeedRule->setText(rule);
  } else {
    const bool metal = S_PipeType.contains(QStringLiteral("铁")) || S_PipeType.contains(QStringLiteral("钢")) ||
                       S_PipeType.contains(QStringLiteral("铜"));
    good = !(v > (metal ? 10.0 : 5.0) || v < 0.6);
  }
  SetEditFontColor(speedEdit, good ? 0xFF000000 : 0xFFFF0000);
}
