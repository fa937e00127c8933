#include "calculators/fire/Unit07005.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "UnitSubFunc.h"
#include "calculators/fire/Unit07005Func.h"

namespace {

const QString kHeightKey = QStringLiteral("圆缺型减压孔板圆缺高度_mm");
const QString kHeightMessage = QStringLiteral("圆缺高度输入有误！\r\n注意:圆缺高度应不大于管段计算内径！");
const QString kMassFlowUnit = QStringLiteral("kg/h");
// The range of the density table, in its own words.
const QString kDensityRange = QStringLiteral("温度应在0~100℃之间");

}  // namespace

TForm07005::TForm07005() {
  SetFormulaRoutine(Unit07005Func::Calc);
  SetClearResultsOnCalc(false);
  SetPassEmptySpecialList(true);

  AddModeCombo(QStringLiteral("根据圆缺高度计算减压值"), QStringLiteral("根据减压值计算圆缺高度"));
  AddMaterialFlowAndSize(QStringLiteral("5"), QStringLiteral("计算内径输入有误！"), QStringLiteral("管内径(mm)："),
                         true);
  AddInput(QStringLiteral("水的温度(℃)："), QStringLiteral("edt_Temperature"), QStringLiteral("20"))
      .AnySign()
      .Key(QStringLiteral("水的温度_C"))
      .Message(QStringLiteral("水的温度输入有误！"))
      // The density follows the temperature while typing; typing and "计  算" refuse a
      // temperature without one alike, so no density is left from the temperature before.
      .Check([](double t) { return t <= 100; }, QStringLiteral("水的温度输入有误！"))
      .Check([](double t) { return t >= 0; }, kDensityRange);
  Edit(QStringLiteral("edt_Temperature"))->setPlaceholderText(QStringLiteral("0~100"));
  // The density is an input of its own; the drop and the flow coefficient divide by it.
  AddInput(QStringLiteral("密度(kg/m3)："), QStringLiteral("edt_Density_Kgm3"), QStringLiteral("998.203"))
      .Positive()
      .SameRow()
      .Key(QStringLiteral("水的密度_kgm3"))
      .Message(QStringLiteral("水的密度输入有误！"))
      .Tags(RowTag::Caption, RowTag::Control2);
  // Mode 0: the segment must stay below the pipe's calculation inner diameter.
  AddInput(QStringLiteral("圆缺高度："), QStringLiteral("edt_KB_InnerDiamter"), QStringLiteral("100"))
      .NotNegative()
      .Key(kHeightKey)
      .Message(kHeightMessage)
      .Check(
          [this](double h) {
            double D = 0;
            ReadTypedNumber(Edit(QStringLiteral("edt_InnerDiamter"))->text(), {}, D);
            return h < D;
          },
          kHeightMessage)
      .Unit(QStringLiteral("mm"))
      .SkipWhenCollapsed();
  // No segment gives no drop at all: the height for a drop of 0 divides by zero.
  AddWantedDrop(QStringLiteral("孔板减压值："), QStringLiteral("减压孔板水头损失"),
                QStringLiteral("减压孔板减压值输入有误！"))
      .Positive();

  BeginResults();
  AddFlowResults(false);
  AddResult(QStringLiteral("质量流量："), QStringLiteral("edt_FlowKgh"))
      .Key(QStringLiteral("流量_kgh"))
      .Unit(kMassFlowUnit);
  AddResult(QStringLiteral("验算质量流量："), QStringLiteral("edt_FlowKgh_YanSuan"))
      .Key(QStringLiteral("验算流量_kgh"))
      .Unit(kMassFlowUnit);
  AddResult(QStringLiteral("X："), QStringLiteral("edt_X")).Key(QStringLiteral("圆缺型减压孔板X"));
  // The results that depend on the mode are written by ShowResults.
  AddResult(QStringLiteral("圆缺高度："), QStringLiteral("edt_KB_InnerDiamter_Out")).Unit(QStringLiteral("mm"));
  AddResult(QStringLiteral("孔板减压值："), QStringLiteral("edt_PressureLoss")).Unit(QStringLiteral("MPa"));
  AddNotes({QStringLiteral("Label10"), QStringLiteral("Label11")},
           {QStringLiteral("圆缺型孔板的孔应位于管道底部，孔板前水平"),
            QStringLiteral("直管段的长度不应小于该段管道公称直径的2倍")});
  SetModeRows({QStringLiteral("Layout_KB_InnerDiamter"), QStringLiteral("Layout_PressureLoss")},
              {QStringLiteral("Layout_PressureLoss_IN"), QStringLiteral("Layout_KB_InnerDiamter_Out")});

  QLineEdit* temperature = Edit(QStringLiteral("edt_Temperature"));
  OnSignal(temperature, &QLineEdit::textChanged, [this] { edt_TemperatureChangeTracking(); });
}

void TForm07005::edt_TemperatureChangeTracking() {
  QLineEdit* temperature = Edit(QStringLiteral("edt_Temperature"));
  // A field emptied to be typed anew is no mistake yet: "计  算" says it, once, if it stays empty.
  if (TrimWs(temperature->text()).isEmpty()) return;
  double t = 0;
  if (!ReadNumber(temperature, QStringLiteral("水的温度输入有误！"), t)) return;
  double density = 0;
  const QString e = GetSubFunc()->GetDensityByTemperature(t, density);
  if (!e.isEmpty()) {
    Toast(e);
    return;
  }
  Edit(QStringLiteral("edt_Density_Kgm3"))->setText(FloatToShortStr(density));
}

void TForm07005::FormCreate() {
  TPipeModeForm::FormCreate();
  edt_TemperatureChangeTracking();
  CreateWithDefaults(TPipeType::Pipe_WaterSpray, 10);
}

bool TForm07005::FillDictionary(TParamDict& dict) {
  TParamDict typed;
  if (!RebuildPipeKeys(dict, typed, QStringLiteral("减压孔板计算类型ID"), QStringLiteral("减压孔板计算类型")))
    return false;
  dict.Add(QStringLiteral("水的温度_C"), typed.Items(QStringLiteral("水的温度_C")));
  dict.Add(QStringLiteral("水的密度_kgm3"), typed.Items(QStringLiteral("水的密度_kgm3")));
  if (Mode() == 0) dict.Add(kHeightKey, typed.Items(kHeightKey));
  else CopyWantedDrop(typed, dict, QStringLiteral("减压孔板水头损失"));
  return true;
}

void TForm07005::ShowResults(const TParamDict& dict) {
  TPipeModeForm::ShowResults(dict);
  if (Mode() == 0) {
    Edit(QStringLiteral("edt_PressureLoss"))->setText(MainPressureText(dict, QStringLiteral("减压孔板水头损失_%s")));
    return;
  }
  Edit(QStringLiteral("edt_KB_InnerDiamter_Out"))->setText(GetSubFunc()->GetRoundFloatStr(dict.F(kHeightKey), -1));
}

void TForm07005::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool mass = Combo(QStringLiteral("cbb_FlowType"))->currentText() == kMassFlowUnit;
  List_Repeat << BookSection(QStringLiteral("直接质量流量"), mass)
              << BookSection(QStringLiteral("转换到质量流量"), !mass);
  ModeSections(List_Repeat, QStringLiteral("减压值计算"), QStringLiteral("减压孔板孔径计算"));
}

void RegisterUnit07005() {
  RegisterCalculator<TForm07005>(7005, QStringLiteral("水喷雾圆缺型减压孔板"),
                                 QStringLiteral("水喷雾圆缺型减压孔板计算"));
}
