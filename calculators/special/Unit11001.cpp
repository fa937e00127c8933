#include "calculators/special/Unit11001.h"

#include "DictKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/special/Unit11001Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// 0 to 100 %, both ends included; a value a rounding step beyond an end counts as that end.
bool IsPercent(double x) { return x >= -1e-15 && x <= 100 + 1e-15; }
}  // namespace

TForm11001::TForm11001() {
  SetFormulaRoutine(Unit11001Func::Calc);
  // A refused calculation leaves the earlier results in place.
  SetClearResultsOnCalc(false);
  AddKey(DictKey::Gravity, [] { return TValue(GetOptionFunc()->Const_g_ms2); });
  AddInput(QStringLiteral("流量："), QStringLiteral("edt_Flow"), QStringLiteral("40"))
      .NotNegative()
      .Message(QStringLiteral("流量输入有误！"))
      .UnitCombo(QStringLiteral("cbb_FlowType"), {{QStringLiteral("L/s"), DictKey::FlowLs},
                                                  {QStringLiteral("m3/h"), DictKey::FlowM3h},
                                                  {QStringLiteral("m3/s"), DictKey::FlowM3s}});
  AddInput(QStringLiteral("泵的扬程："), QStringLiteral("edt_PumpYangCheng"), QStringLiteral("150"))
      .NotNegative()
      .Message(QStringLiteral("泵的扬程输入有误！"))
      .UnitCombo(QStringLiteral("cbb_PressureLossYC_Unit"),
                 {{QStringLiteral("MPa"), QStringLiteral("泵扬程_mpa")},
                  {QStringLiteral("kPa"), QStringLiteral("泵扬程_kpa")},
                  {QStringLiteral("mH2O"), QStringLiteral("泵扬程_mh2o")}},
                 2);
  // A head typed as a pressure is metres of this liquid only at a density above zero.
  AddInput(QStringLiteral("液体密度："), QStringLiteral("edt_MiDu"), QStringLiteral("1000"))
      .Positive()
      .Key(QStringLiteral("液体密度_kgm3"))
      .Message(QStringLiteral("液体的密度输入有误！"))
      .Unit(QStringLiteral("kg/m3"));
  const QString pumpMessage = QStringLiteral("泵的效率(0~100%)输入有误！");
  // The powers divide by both efficiencies: 0 % is no pump and no drive.
  AddInput(QStringLiteral("泵的效率："), QStringLiteral("edt_PumpXiaoLv"), QStringLiteral("70"))
      .Positive()
      .Key(QStringLiteral("泵效率_百分之"))
      .Message(pumpMessage)
      .Check(IsPercent, pumpMessage)
      .Unit(QStringLiteral("%"));
  const QString driveMessage = QStringLiteral("电机传动效率(0~100%)输入有误！");
  auto drive =
      AddInput(QStringLiteral("电机传动效率："), QStringLiteral("edt_DianJiChuanDongXiaoLv"), QStringLiteral("100"))
          .Positive()
          .Key(QStringLiteral("电机传动效率_百分之"))
          .Message(driveMessage)
          .Check(IsPercent, driveMessage)
          .Unit(QStringLiteral("%"));
  if (auto* e = qobject_cast<QLineEdit*>(drive.Desc().control.data())) {
    e->setToolTip(QStringLiteral("直连=1.0，皮带传动=0.96"));
    e->setPlaceholderText(QStringLiteral("直连=1.0，皮带传动=0.96"));
  }
  AddInput(QStringLiteral("安全系数："), QStringLiteral("edt_SafeCoefficient"), QStringLiteral("1.20"))
      .NotNegative()
      .Key(QStringLiteral("安全系数"))
      .Message(QStringLiteral("安全系数输入有误！"));

  BeginResults();
  AddResult(QStringLiteral("泵的轴功率："), QStringLiteral("edt_PumpZhouPower"))
      .Key(QStringLiteral("泵轴功率_kw"))
      .Unit(QStringLiteral("kW"));
  AddResult(QStringLiteral("配用电机功率："), QStringLiteral("edt_UsePumpPower"))
      .Key(QStringLiteral("配用电机功率_kw"))
      .Unit(QStringLiteral("kW"));
  TCalcRow* noteRow = AddCustomRow(QStringLiteral("Layout_SpeedRule"));
  auto* note = new QLabel(
      QStringLiteral("注：1、可以计算所有液体泵，不限于水泵；2、常见的电机功率：0.18kW、0.37kW、0.55kW、0.75kW、1.1kW、"
                     "1.5kW、2.2kW、3kW、3.7kW、4kW、5.5kW、7.5kW、11kW、15kW、18.5kW、22kW、30kW、37kW、45kW、55kW、"
                     "75kW、90kW、110kW、132kW、155kW、160kW、180kW、200kW、250kW"),
      noteRow);
  note->setObjectName(QStringLiteral("Txt_SpeedRule"));
  note->setWordWrap(true);
  noteRow->Add(note, 1);
}

void TForm11001::FormCreate() {
  TFormTemplate::FormCreate();
  MyCalcNow();
}

void TForm11001::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  // A head typed as a pressure is turned into metres of the liquid; metres are turned into the
  // pressure they stand for.
  const bool pressure = Combo(QStringLiteral("cbb_PressureLossYC_Unit"))->currentIndex() < 2;
  List_Repeat << BookSection(QStringLiteral("扬程以压力给出"), pressure)
              << BookSection(QStringLiteral("扬程以液柱高度给出"), !pressure);
}

void RegisterUnit11001() {
  // This calculator's plugin leaves the form's caption alone.
  RegisterCalculator<TForm11001>(11001, QStringLiteral("泵电机功率估算"), QStringLiteral("泵电机功率、轴功率估算"),
                                 false);
}
