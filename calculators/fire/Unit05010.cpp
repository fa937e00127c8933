#include "calculators/fire/Unit05010.h"

#include "DictKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"
#include "calculators/fire/Unit05010Func.h"

namespace {

const QString kModulusCombo = QStringLiteral("ComboEdt_TanXingMoLiang");
const QString kModulusKey = QStringLiteral("管道材料弹性模量_pa");

}  // namespace

TForm05010::TForm05010() {
  SetFormulaRoutine(Unit05010Func::Calc);
  SetClearResultsOnCalc(false);
  SetPassEmptySpecialList(true);

  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), QStringLiteral("内径："),
                                     QStringLiteral("计算内径输入有误！"), QStringLiteral("mm"));
  size.check.Tags(RowTag::Caption, RowTag::Caption3);
  size.inner.Positive().Tags(RowTag::Caption, RowTag::Control2);  // the velocity divides by the bore
  AddPipePrefixKey().StoreAfter(DictKey::NominalDiameter);
  // The wave speed divides by the wall.
  AddInput(QStringLiteral("管道壁厚："), QStringLiteral("edt_Thickness"), QString())
      .Positive()
      .Key(QStringLiteral("管道壁厚_mm"))
      .Message(QStringLiteral("管道壁厚输入有误！"))
      .Unit(QStringLiteral("mm"));
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("30"))
      .Message(QStringLiteral("流量输入有误！"))
      .StoreAfter(QStringLiteral("管材"));
  AddCombo(QStringLiteral("管道材料弹性模量："), kModulusCombo,
           {QStringLiteral("钢管 E＝20.6"), QStringLiteral("铸铁管 E＝9.8"), QStringLiteral("钢丝网骨架PE管 E＝6.5")},
           0)
      // An item carries E after its material's name; a typed text is E itself. The wave speed
      // divides by it.
      .TypedNumber([](const QString& item) { return GetSubFunc()->GetNumFromStr(item, false); })
      .Positive()
      .Key(kModulusKey)
      .StoreAfter(QStringLiteral("水的密度_kgm3"))
      .Message(QStringLiteral("管道材料弹性模量输入有误！"))
      .Unit(QStringLiteral("×10^10 Pa"));
  AddInput(QStringLiteral("水的密度："), QStringLiteral("edt_MiDu"), QStringLiteral("1000"))
      .NotNegative()
      .Key(QStringLiteral("水的密度_kgm3"))
      .Message(QStringLiteral("水的密度输入有误！"))
      .Unit(QStringLiteral("kg/m3"));

  BeginResults();
  AddResult(QStringLiteral("水流速度："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  AddResult(QStringLiteral("水击波的传播速度："), QStringLiteral("edt_ShuiJiBoSpeed"))
      .Key(QStringLiteral("水击波的传播速度_ms"))
      .Unit(QStringLiteral("m/s"));
  AddResult(QStringLiteral("水锤最大压力："), QStringLiteral("edt_ShuiChuiPressure_Pa"))
      .Key(QStringLiteral("水锤最大压力_pa"))
      .Unit(QStringLiteral("Pa"));
  AddResult(QStringLiteral("水锤最大压力："), QStringLiteral("edt_ShuiChuiPressure_Kgfcm2"))
      .Key(QStringLiteral("水锤最大压力_Kgfcm2"))
      .Unit(QStringLiteral("kgf/cm2"));
  AddResult(QStringLiteral("水锤最大压力："), QStringLiteral("edt_ShuiChuiPressure"))
      .PressureKey(QStringLiteral("水锤最大压力_%s"))
      .Unit(QStringLiteral("mH2O"));
  AddSpeedRuleRow(60)->setText(QStringLiteral(
      "注：1、当计算所得的水锤压力值超过管道试验压力值时，应采取消除停泵水锤的技术措施；2、消防水泵停泵时，"
      "水锤消除设施后的压力不应超过水泵出口设计工作压力的1.4倍。"));

  pipe_->OnSizeChanged = [this] { TakeThickness(); };
  pipe_->OnMaterialLoaded = [this] { ChooseModulus(); };
}

void TForm05010::TakeThickness() {
  const QStringList walls = pipe_->PipeInfo(QStringLiteral("Thickness")).split(u'|');
  const int k = pipe_->SizeIndex();
  Edit(QStringLiteral("edt_Thickness"))->setText(k >= 0 && k < walls.size() ? walls.at(k).trimmed() : QString());
}

void TForm05010::ChooseModulus() {
  QComboBox* modulus = Combo(kModulusCombo);
  const QString name = ComboStoredText(Combo(QStringLiteral("Cbb_PipeName")));
  int item = -1;
  if (name.contains(QStringLiteral("钢管"))) item = 0;
  else if (name.contains(QStringLiteral("铸铁管"))) item = 1;
  else if (name.contains(QStringLiteral("PE"))) item = 2;
  if (item >= 0) {
    modulus->setCurrentIndex(item);
    return;
  }
  // No item fits: none is selected, and the text typed there stays.
  const QString typed = modulus->currentText();
  modulus->setCurrentIndex(-1);
  modulus->setEditText(typed);
}

void TForm05010::FormCreate() {
  TPipeCalcForm::FormCreate();
  if (!pipe_->FillMaterials(TPipeType::Pipe_Hydrant_OnlyForStopPumpPress).isEmpty()) return;
  // The fifth material and the eleventh size where the data file has them, else the first.
  QComboBox* materials = Combo(QStringLiteral("Cbb_PipeName"));
  if (materials->count() > 0) materials->setCurrentIndex(materials->count() > 4 ? 4 : 0);
  QComboBox* sizes = Combo(QStringLiteral("cbb_Diamter"));
  if (sizes->count() > 0) sizes->setCurrentIndex(sizes->count() > 10 ? 10 : 0);
  MyCalcNow();
}

void RegisterUnit05010() {
  RegisterCalculator<TForm05010>(5010, QStringLiteral("消防停泵压力水锤"), QStringLiteral("消防停泵压力水锤计算"));
}
