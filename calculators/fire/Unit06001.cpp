#include "calculators/fire/Unit06001.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "calculators/fire/Unit06001Func.h"

namespace {
// The sprinkler supply usage of the pressure-pipe system types.
const QString kSprinklerCode = QStringLiteral("105");
// The material chosen at creation when the list is long enough.
constexpr int kDefaultSprinklerMaterial = 6;
}  // namespace

TForm06001::TForm06001() {
  SetFormulaRoutine(Unit06001Func::Calc);
  // Results keep their values when a calculation fails.
  SetClearResultsOnCalc(false);

  // The one usage is fixed; its name is still looked up in the system types when calculating.
  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType());
  QComboBox* types = Combo(QStringLiteral("cbb_SystemType"));
  types->clear();
  types->addItem(ValueOfName(List_SupplySystemType(), kSprinklerCode));
  types->setCurrentIndex(0);
  types->setEnabled(false);
  AddUsageKeys();
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  AddInput(QStringLiteral("海姆威廉系数："), QStringLiteral("edt_HWCoefficient"), QString())
      .Key(QStringLiteral("海澄威廉系数"))
      .Message(QStringLiteral("海姆威廉系数输入有误！"))
      .Positive();
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"))
      .Message(QStringLiteral("流量输入有误！"));
  AddCalcInnerSizeRow();
  AddPipeLengthInput().Message(QStringLiteral("管长输入有误！"));
  AddLocalLossCombo();
  AddPipePrefixKey();

  BeginResults();
  AddFirePipeResults(false);

  pipe_->OnMaterialLoaded = [this] {
    pipe_->WriteDataValue(Edit(QStringLiteral("edt_HWCoefficient")), QStringLiteral("HW_Sprinkler"),
                          pipe_->PipeInfo(QStringLiteral("HW_Sprinkler")), TSign::Positive);
  };
}

void TForm06001::FormCreate() {
  TFormTemplate::FormCreate();
  // A data error is toasted once; nothing is calculated with what is not there.
  if (!pipe_->FillMaterials(TPipeType::Pipe_Sprinkler).isEmpty()) return;
  // A list too short for the default material starts at its first one.
  const int count = Combo(QStringLiteral("Cbb_PipeName"))->count();
  if (!pipe_->SelectMaterial(count > kDefaultSprinklerMaterial ? kDefaultSprinklerMaterial : 0) ||
      !pipe_->DataError().isEmpty())
    return;
  MyCalcNow();
}

void TForm06001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The rule judges the computed velocity, not its rounded text.
  JudgeSpeed(pipe_->SizeWhole(), int(dict.I(QStringLiteral("系统类型id"))), dict.F(DictKey::MeanVelocity));
}

void TForm06001::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList&) {
  List_special << QStringLiteral("单位长度水头损失=6");
}

void RegisterUnit06001() {
  RegisterCalculator<TForm06001>(6001, QStringLiteral("自喷给水管水力详算"),
                                 QStringLiteral("自动喷淋给水管水力详细计算"));
}
