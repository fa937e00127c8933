#include "calculators/fire/Unit07001.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"
#include "calculators/fire/LocalLossHint.h"
#include "calculators/fire/Unit07001Func.h"

namespace {
// The water-spray usage of the velocity rules.
constexpr int kWaterSprayUsage = 112;
// The material chosen at creation when the list is long enough.
constexpr int kDefaultSprayMaterial = 3;
}  // namespace

TForm07001::TForm07001() {
  SetFormulaRoutine(Unit07001Func::Calc);
  // Results keep their values when a calculation fails.
  SetClearResultsOnCalc(false);

  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"))
      .Message(QStringLiteral("流量输入有误！"));
  AddCalcInnerSizeRow().inner.Positive();  // no bore: the velocity divides by zero
  AddPipeLengthInput().Message(QStringLiteral("管长输入有误！")).Unit(QStringLiteral("m"));
  AddLocalLossRow({.editName = QStringLiteral("edt_PressureLossJB_input"),
                   .unitName = QStringLiteral("cbb_PressureLossJB_input_Unit"),
                   .captionOnlyForPercent = true,
                   .percentIndex = 7,
                   .toMH2O = true,
                   .comboHint = FireLocalLossHint()});
  AddPipePrefixKey();

  BeginResults();
  AddFirePipeResults(true);
}

void TForm07001::FormCreate() {
  TFormTemplate::FormCreate();
  // A data error is toasted once; nothing is calculated with what is not there.
  if (!pipe_->FillMaterials(TPipeType::Pipe_WaterSpray).isEmpty()) return;
  // A list too short for the default material starts at its first one.
  const int count = Combo(QStringLiteral("Cbb_PipeName"))->count();
  if (!pipe_->SelectMaterial(count > kDefaultSprayMaterial ? kDefaultSprayMaterial : 0) ||
      !pipe_->DataError().isEmpty())
    return;
  Combo(QStringLiteral("cbb_PressureLossPersent"))->setCurrentIndex(7);
  MyCalcNow();
}

void TForm07001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The rule judges the computed velocity, not its rounded text.
  JudgeSpeed(pipe_->SizeWhole(), kWaterSprayUsage, dict.F(DictKey::MeanVelocity));
}

void TForm07001::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("单位长度水头损失=6") << QStringLiteral("沿程损失阻力系数=6");
  List_Repeat << LocalLossSectionSwitch(dict);
  const bool hw = Unit07001Func::IsStainlessOrCopper(dict.S(QStringLiteral("管材")));
  List_Repeat << BookSection(QStringLiteral("普通不锈钢管或铜管"), hw)
              << BookSection(QStringLiteral("普通钢管或镀锌钢管"), !hw);
}

void RegisterUnit07001() {
  RegisterCalculator<TForm07001>(7001, QStringLiteral("水喷雾给水管水力详算"),
                                 QStringLiteral("水喷雾给水管水力详细计算"));
}
