#include "UnitOrificePlateForm.h"

#include "Semantics.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

const QString kBoreMessage =
    QStringLiteral("减压孔板孔口直径输入有误！\r\n注意:孔口直径不应小于设置管段直径的30%，\r\n且不应小于20mm");

// The plate rule: the bore at least 30 % of the pipe's calculation inner diameter and 20 mm.
bool BoreKeepsTheRule(double bore, double di) { return !(0.3 * di > bore || bore < 20); }

}  // namespace

TOrificePlateForm::TOrificePlateForm(TOrificeTwin twin) : twin_(std::move(twin)) {
  SetBookResource(twin_.book);
  SetFormulaRoutine(twin_.routine);
  SetClearResultsOnCalc(false);

  AddCombo(QStringLiteral("计算方式："), QStringLiteral("cbb_CalcType"),
           {QStringLiteral("根据减压孔板孔径计算减压值"), QStringLiteral("根据减压值计算减压孔板孔径")}, 1)
      .Key(QString());
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), twin_.flow)
      .Message(QStringLiteral("流量输入有误！"));
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                                     QStringLiteral("计算内径输入有误！"), QString(), false);
  size.inner.Tags(201, 302);
  // Mode 0: the entered bore, refused outside the plate rule and when its calculation bore is no
  // smaller than the pipe (no plate at all; the coefficient would be meaningless or infinite).
  AddInput(QStringLiteral("孔口直径："), QStringLiteral("edt_KB_InnerDiamter"), twin_.bore)
      .Key(QStringLiteral("减压孔板内径_mm"))
      .Message(kBoreMessage)
      .Check(
          [this](double d) {
            double di = 0;
            TryParseStrictDouble(TrimWs(Edit(QStringLiteral("edt_InnerDiamter"))->text()), di);
            return BoreKeepsTheRule(d, di) && d - twin_.boreAllowance < di;
          },
          kBoreMessage)
      .Unit(QStringLiteral("mm"))
      .SkipWhenCollapsed();
  AddInput(QStringLiteral("孔板减压值："), QStringLiteral("edt_PressureLoss_IN"), QStringLiteral("0.25"))
      .UnitCombo(QStringLiteral("cbb_PressureLossType"),
                 {{QStringLiteral("MPa"), QStringLiteral("减压孔板水头损失_mpa")},
                  {QStringLiteral("KPa"), QStringLiteral("减压孔板水头损失_kpa")},
                  {QStringLiteral("mH2O"), QStringLiteral("减压孔板水头损失_mh2o")}})
      .Message(QStringLiteral("减压孔板减压值输入有误！"))
      .SkipWhenCollapsed();

  BeginResults();
  TRowRef ls = AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowLS"))
                   .Key(QStringLiteral("流量_ls"))
                   .Unit(QStringLiteral("L/s"));
  TRowRef m3h = AddResult(QString(), QStringLiteral("edt_FlowM3h"))
                    .Key(QStringLiteral("流量_m3h"))
                    .Unit(QStringLiteral("m3/h"))
                    .Tags(201, 302, 204);
  JoinRowInto(m3h.Row(), ls.Row());
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3s"))
      .Key(QStringLiteral("流量_m3s"))
      .Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(QStringLiteral("平均流速_ms"))
      .Unit(QStringLiteral("m/s"));
  // The results that depend on the mode are written by ShowResults.
  AddResult(QStringLiteral("局部阻力系数："), QStringLiteral("edt_ResistantCoefficient"));
  AddResult(QStringLiteral("孔口直径："), QStringLiteral("edt_KB_InnerDiamter_Out")).Unit(QStringLiteral("mm"));
  Edit(QStringLiteral("edt_KB_InnerDiamter_Out"))
      ->setToolTip(QStringLiteral("孔口直径不应小于设置管段直径的30%\r\n且不应小于20mm"));
  AddResult(QStringLiteral("孔板减压值："), twin_.dropResult).Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("实际减压值："), QStringLiteral("edt_PressureLoss_Real")).Unit(QStringLiteral("MPa"));
  Edit(QStringLiteral("edt_PressureLoss_Real"))->setReadOnly(false);

  const QStringList noteNames{QStringLiteral("Txt_SpeedRule"), QStringLiteral("Label11"), QStringLiteral("Label10")};
  for (int k = 0; k < 3; ++k) {
    auto* note = new QLabel(twin_.notes.value(k));
    note->setObjectName(noteNames[k]);
    AddCustomRow(QStringLiteral("Layout_") + noteNames[k], 20)->Add(note, 1);
  }

  QComboBox* mode = Combo(QStringLiteral("cbb_CalcType"));
  CollapseRowsBy(mode, {{QStringLiteral("Layout_KB_InnerDiamter"), {0}},
                        {QStringLiteral("Layout_") + twin_.dropResult.mid(4), {0}},
                        {QStringLiteral("Layout_PressureLoss_IN"), {1}},
                        {QStringLiteral("Layout_KB_InnerDiamter_Out"), {1}},
                        {QStringLiteral("Layout_PressureLoss_Real"), {1}}});
  // Changing the mode recalculates; changing the material or the size does not.
  connect(mode, &QComboBox::currentIndexChanged, this, [this] { MyCalcNow(); });
}

void TOrificePlateForm::FormCreate() {
  TPipeCalcForm::FormCreate();
  if (!pipe_->FillMaterials(twin_.pipes).isEmpty()) return;
  QComboBox* materials = Combo(QStringLiteral("Cbb_PipeName"));
  // The seventh material and size where the data file has them, else the first.
  if (materials->count() > 0) materials->setCurrentIndex(materials->count() > 6 ? 6 : 0);
  QComboBox* sizes = Combo(QStringLiteral("cbb_Diamter"));
  if (sizes->count() > 6) sizes->setCurrentIndex(6);
  Combo(QStringLiteral("cbb_CalcType"))->setCurrentIndex(1);
  MyCalcNow();
}

int TOrificePlateForm::Mode() const { return Combo(QStringLiteral("cbb_CalcType"))->currentIndex() == 0 ? 0 : 1; }

bool TOrificePlateForm::FillDictionary(TParamDict& dict) {
  if (pipe_->SizeIndex() < 0) {
    Toast(QStringLiteral("没有可选的管径，无法计算！"));
    return false;
  }
  const TParamDict typed = dict;
  const int mode = Mode();
  dict.Clear();
  dict.Add(QStringLiteral("减压孔板计算类型ID"), mode);
  dict.Add(QStringLiteral("减压孔板计算类型"), Combo(QStringLiteral("cbb_CalcType"))->currentText());
  dict.Add(QStringLiteral("重力加速度_ms2"), GetOptionFunc()->Const_g_ms2);
  dict.Add(QStringLiteral("管材"), typed.Items(QStringLiteral("管材")));
  CopyFlowKey(typed, dict);
  dict.Add(QStringLiteral("管径_mm"), pipe_->SizeNominal());
  dict.Add(QStringLiteral("管道计算内径_mm"), typed.Items(QStringLiteral("管道计算内径_mm")));
  dict.Add(QStringLiteral("管径符号"), pipe_->S_PreFix);
  if (mode == 0) {
    const double d = typed.F(QStringLiteral("减压孔板内径_mm"));
    dict.Add(QStringLiteral("减压孔板内径_mm"), d);
    dict.Add(QStringLiteral("减压孔板计算内径_mm"), d - twin_.boreAllowance);
  } else {
    for (const char* unit : {"_mpa", "_kpa", "_mh2o"}) {
      const QString key = QStringLiteral("减压孔板水头损失") + QLatin1String(unit);
      TValue v;
      if (typed.TryGetValue(key, v)) dict.Add(key, v);
    }
  }
  return true;
}

void TOrificePlateForm::ShowResults(const TParamDict& dict) {
  TPipeCalcForm::ShowResults(dict);
  TSubFunc* sub = GetSubFunc();
  // The velocity is judged as shown, by the rule of the calculator's usage.
  QLineEdit* speed = Edit(QStringLiteral("edt_FlowSpeed"));
  QString rule;
  const bool good = sub->IsGoodSpeed(pipe_->S_PreFix, pipe_->SizeWhole(), twin_.speedCode,
                                     sub->GetRoundFloat(dict.F(QStringLiteral("平均流速_ms")), -1), rule);
  SetEditFontColor(speed, good ? kBlack : kRed);
  speed->setToolTip(rule);

  QLineEdit* coefficient = Edit(QStringLiteral("edt_ResistantCoefficient"));
  if (Mode() == 0) {
    Edit(twin_.dropResult)
        ->setText(sub->GetRoundFloatStr(dict.F(sub->GetPressureDicName(QStringLiteral("减压孔板水头损失_%s"))), -1));
    coefficient->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板局部阻力系数")), -1));
    return;
  }
  QLineEdit* bore = Edit(QStringLiteral("edt_KB_InnerDiamter_Out"));
  bore->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板内径_mm")), 0));
  double shown = 0;
  TryParseStrictDouble(bore->text(), shown);
  SetEditFontColor(bore, BoreKeepsTheRule(shown, dict.F(QStringLiteral("管道计算内径_mm"))) ? kBlack : kRed);
  Edit(QStringLiteral("edt_PressureLoss_Real"))
      ->setText(sub->GetRoundFloatStr(dict.F(sub->GetPressureDicName(QStringLiteral("减压孔板实际水头损失_%s"))), -1));
  coefficient->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板实际局部阻力系数")), -1));
}

void TOrificePlateForm::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool byBore = Mode() == 0;
  List_Repeat << QStringLiteral("减压值计算=") + (byBore ? QStringLiteral("DeleteSignonly") : QStringLiteral("DeleteAll"))
              << QStringLiteral("减压孔板孔径计算=") +
                     (byBore ? QStringLiteral("DeleteAll") : QStringLiteral("DeleteSignonly"));
}
