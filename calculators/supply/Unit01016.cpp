#include "calculators/supply/Unit01016.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitConverter.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01016Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const QString kCold = QStringLiteral("冷水系统");
const QString kHot = QStringLiteral("热水系统");
const QString kTemperatureRange = QStringLiteral("工作温度输入有误(20~40℃)！");

// Temperature reduction coefficients of cold-water pipes (temperature ℃ = f), by the material's
// index in the cold-water list; an index without a list has none.
QStringList ReductionPairs(int index) {
  if (index >= 0 && index <= 3) return {"20=1.0", "30=0.8", "40=0.63"};
  if (index == 4 || index == 5) return {"20=1.0", "30=0.85", "40=0.74"};
  if (index == 6 || index == 7) return {"20=1.0", "30=0.90", "40=0.85"};
  if (index == 8) return {"20=1.0", "30=0.90", "40=0.80"};
  if (index == 9) return {"20=1.0", "30=0.84", "40=0.70"};
  return {};
}
}  // namespace

TForm01016::TForm01016() {
  SetFormulaRoutine(Unit01016Func::Calc);
  SetClearResultsOnCalc(false);

  // System type and material come before the inputs in the key order.
  cbb_SystemType = AddCombo(QStringLiteral("系统类型："), QStringLiteral("cbb_SystemType"), {kCold, kHot}, 0)
                       .Key(QString())
                       .ComboBox();
  AddKey(QStringLiteral("系统类型id"), [this] { return TValue(cbb_SystemType->currentIndex()); });
  AddKey(QStringLiteral("系统类型"), [this] { return TValue(cbb_SystemType->currentText()); });
  cbb_PipeName =
      AddCombo(QStringLiteral("管材种类："), QStringLiteral("cbb_PipeName"), {}).Key(QStringLiteral("管材")).ComboBox();
  edt_Temperature = AddInput(QStringLiteral("工作温度："), QStringLiteral("edt_Temperature"), QStringLiteral("20.0"))
                        .AnySign()
                        .Message(QStringLiteral("水的温度输入有误！"))
                        .UnitCombo(QStringLiteral("cbb_TemperatureType"),
                                   {{QStringLiteral("℃"), QStringLiteral("水的温度_C")},
                                    {QStringLiteral("℉"), QStringLiteral("水的温度_F")},
                                    {QStringLiteral("K"), QStringLiteral("水的温度_K")}},
                                   0)
                        .SkipWhenCollapsed()
                        // The reduction coefficients hold from 20 to 40 ℃: typing and "计  算"
                        // refuse a temperature beyond them alike, so f is never one left from before.
                        .Check([this](double t) { return WorkingRangeHolds(t); }, kTemperatureRange)
                        .LineEdit();
  AddInput(QStringLiteral("折减系数ƒ："), QStringLiteral("edt_ReductionCoefficient"), QStringLiteral("1.0"))
      .Key(QStringLiteral("压力折减系数"))
      .Message(QStringLiteral("折减系数ƒ输入有误！"))
      .Positive()  // PN = CA·Pm/f
      .SkipWhenCollapsed();
  edt_SafeCoefficient =
      AddInput(QStringLiteral("安全系数CA："), QStringLiteral("edt_SafeCoefficient"), QStringLiteral("1.5"))
          .Key(QStringLiteral("安全系数"))
          .Message(QStringLiteral("安全系数CA输入有误！"))
          .NotNegative()
          .LineEdit();
  AddInput(QStringLiteral("系统工作压力："), QStringLiteral("edt_Pressure"), QStringLiteral("0.45"))
      .Message(QStringLiteral("系统工作压力输入有误！"))
      .NotNegative()
      .UnitCombo(QStringLiteral("cbb_Pressure_Unit"),
                 {{QStringLiteral("MPa"), QStringLiteral("工作压力_mpa")},
                  {QStringLiteral("kPa"), QStringLiteral("工作压力_kpa")},
                  {QStringLiteral("mH2O"), QStringLiteral("工作压力_mh2o")}},
                 0);

  BeginResults();
  rating_ = AddResult(QStringLiteral("管材公称压力："), QStringLiteral("edt_PipePressure"))
                .PressureKey(QStringLiteral("管材公称压力_%s"))
                .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("管材系列："), QStringLiteral("edt_PipeTypeList")).Key(QStringLiteral("管材系列")).AsText();
  Edit(QStringLiteral("edt_PipeTypeList"))->setText(QStringLiteral("无合适系列"));
  TCalcRow* listRow = AddCustomRow(QStringLiteral("Layout_List"), 45);
  lbl_List = new QLabel(listRow);
  lbl_List->setObjectName(QStringLiteral("lbl_List"));
  lbl_List->setWordWrap(true);
  listRow->Add(lbl_List, 1);

  OnSignal(cbb_SystemType, &QComboBox::currentIndexChanged, [this] { SystemTypeChanged(); });
  OnSignal(cbb_PipeName, &QComboBox::currentIndexChanged, [this] { PipeNameChanged(); });
  OnTyped(edt_Temperature, &QLineEdit::textEdited, [this] { PipeNameChanged(); });
}

bool TForm01016::Cold() const { return cbb_SystemType->currentIndex() == 0; }

void TForm01016::SystemTypeChanged() {
  const bool cold = Cold();
  TDBTable t;
  const QString err =
      GetDB()->Query(cold ? QStringLiteral("SELECT name FROM PlasticPipePressureColdWater ORDER BY rowid")
                          : QStringLiteral("SELECT name FROM PlasticPipePressureHotWater ORDER BY rowid"),
                     t);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  QComboBox* materials = cbb_PipeName;
  {
    const QSignalBlocker quiet(materials);
    materials->clear();
    for (int r = 0; r < t.RowCount(); ++r) materials->addItem(t.AsString(r, "name"));
    materials->setCurrentIndex(-1);
  }
  materials->setCurrentIndex(cold ? 9 : 2);
  edt_SafeCoefficient->setText(QStringLiteral("1.5"));
  SetRowHeight(QStringLiteral("Layout_Temperature"), cold ? 31 : 0.1);
  SetRowHeight(QStringLiteral("Layout_ReductionCoefficient"), cold ? 31 : 0.1);
}

void TForm01016::PipeNameChanged() {
  const int index = cbb_PipeName->currentIndex();
  if (!Cold()) {
    edt_SafeCoefficient->setText(index == 2 ? QStringLiteral("1.5") : QStringLiteral("1.2"));
    return;
  }
  // The row's own check refuses a temperature outside 20~40 ℃ with the same words as "计  算".
  double T = 0;
  if (!ReadNumber(edt_Temperature, kTemperatureRange, T)) return;
  T = Celsius(T);
  double f = 0;
  const QString err = GetSubFunc()->CalcXianXingChaZhiInList(ReductionPairs(index), T, f);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  Edit(QStringLiteral("edt_ReductionCoefficient"))->setText(GetSubFunc()->GetRoundFloatStr(f, 2));
}

double TForm01016::Celsius(double t) const {
  TConverter_Temperater* tc = GetConverterTemperater();
  const int unit = Combo(QStringLiteral("cbb_TemperatureType"))->currentIndex();
  if (unit == 1) tc->D_F(t);
  else if (unit == 2) tc->D_K(t);
  else tc->D_C(t);
  return tc->D_C();
}

bool TForm01016::WorkingRangeHolds(double t) const {
  const double c = Celsius(t);
  return c >= 20 && c <= 40;
}

void TForm01016::FormCreate() {
  TFormTemplate::FormCreate();
  SystemTypeChanged();
  MyCalcNow();
}

void TForm01016::ShowResults(const TParamDict& dict) {
  rating_.PressureKey(Cold() ? QStringLiteral("管材公称压力_%s") : QStringLiteral("管材设计压力_%s"));
  TFormTemplate::ShowResults(dict);
  lbl_List->setText(dict.S(QStringLiteral("管材系列列表")));
}

void TForm01016::ClearResults() {
  TFormTemplate::ClearResults();
  lbl_List->clear();
}

void TForm01016::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool cold = Cold();
  List_Repeat << BookSection(QStringLiteral("冷水"), cold) << BookSection(QStringLiteral("热水"), !cold);
}

void RegisterUnit01016() {
  RegisterCalculator<TForm01016>(1016, QStringLiteral("给水塑料管公称压力"),
                                 QStringLiteral("计算建筑给水塑料管材的公称压力"));
}
