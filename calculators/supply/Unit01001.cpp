#include "Unit01001.h"

#include "HydraulicKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "calculators/supply/Unit01001Func.h"

namespace {
const QString kUnknownSystemType = QStringLiteral("未知的系统类型");
}  // namespace

TForm01001::TForm01001() {
  SetBookResource(QStringLiteral(":/books/supply/Unit01001.txt"));
  SetFormulaRoutine(Unit01001Func::Calc);
  // Results keep their values when a calculation fails; only the book is emptied.
  SetClearResultsOnCalc(false);

  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType());
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  AddInput(QStringLiteral("海澄威廉系数："), QStringLiteral("edt_HWCoefficient"), QString())
      .Key(QStringLiteral("海澄威廉系数"))
      .Message(QStringLiteral("海姆威廉系数输入有误！"));
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"));
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                                     QStringLiteral("计算内径输入有误！"), QString());
  size.check.Tags(201, 203);
  size.inner.Tags(201, 302).Check(
      [this](double d) { return !(d < 0.001 && CheckBox(QStringLiteral("CheckBox_CalcByInnerDiamter"))->isChecked()); },
      QStringLiteral("计算内径不能等于0！"));
  AddInput(QStringLiteral("管长m："), QStringLiteral("edt_PipeLength"), QStringLiteral("100"))
      .Key(QStringLiteral("管长_m"));
  AddLocalLossCombo();

  BeginResults();
  AddFlowResults();
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(QStringLiteral("平均流速_ms"))
      .Unit(QStringLiteral("m/s"));
  AddLossResults();
  AddSpeedRuleRow();

  pipe_->OnMaterialLoaded = [this] {
    Edit(QStringLiteral("edt_HWCoefficient"))->setText(pipe_->PipeInfo(QStringLiteral("HW_Supply")));
  };
}

void TForm01001::FormCreate() {
  TFormTemplate::FormCreate();
  // The materials stay unselected until the plugin picks the first one.
  pipe_->FillMaterials(TPipeType::Pipe_Supply);
}

void TForm01001::PluginCreateStep() {
  QComboBox* types = Combo(QStringLiteral("cbb_SystemType"));
  const QStringList& list = List_SupplySystemType();
  // From the last item down, so the indexes below stay aligned with the usage list.
  for (int i = types->count() - 1; i >= 0; --i) {
    const QString code = i < list.size() ? EntryName(list.at(i)) : QString();
    if (code == QStringLiteral("104") || code == QStringLiteral("105")) types->removeItem(i);
  }
  if (types->count() > 0) types->setCurrentIndex(0);
  QComboBox* materials = Combo(QStringLiteral("Cbb_PipeName"));
  if (materials->count() > 0) materials->setCurrentIndex(0);
  MyCalcNow();
}

void TForm01001::MyCalcNow() {
  if (!Panel_Child) return;
  const QString name = Combo(QStringLiteral("cbb_SystemType"))->currentText();
  systemTypeId_ = 0;
  systemTypeName_.clear();
  for (const QString& e : List_SupplySystemType())
    if (EntryValue(e) == name) {
      systemTypeId_ = EntryName(e).toInt();
      systemTypeName_ = name;
      break;
    }
  if (systemTypeName_.isEmpty()) {
    Memo_CalcBook->clear();
    Toast(kUnknownSystemType);
    return;
  }
  TFormTemplate::MyCalcNow();
}

bool TForm01001::FillDictionary(TParamDict& dict) {
  // The keys in the order the calculation book and the list of all variables show them.
  const TParamDict typed = dict;
  dict.Clear();
  dict.Add(QStringLiteral("系统类型id"), systemTypeId_);
  dict.Add(QStringLiteral("系统类型"), systemTypeName_);
  dict.Add(QStringLiteral("管材"), typed.Items(QStringLiteral("管材")));
  dict.Add(QStringLiteral("海澄威廉系数"), typed.Items(QStringLiteral("海澄威廉系数")));
  CopyFlowKey(typed, dict);
  AddPipeRunKeys(typed, dict);
  return true;
}

void TForm01001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The rule judges the velocity as displayed (rounded).
  JudgeSpeed(pipe_->SizeNominal(), int(dict.I(QStringLiteral("系统类型id"))));
}

void TForm01001::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList&) {
  List_special << QStringLiteral("单位长度水头损失=6");
}

void RegisterUnit01001() {
  if (auto* plugin = RegisterCalculator<TForm01001>(1001, QStringLiteral("生活给水管水力详算"),
                                                    QStringLiteral("生活给水管水力详细计算")))
    plugin->OnFormCreated = [](TForm01001* form) { form->PluginCreateStep(); };
}
