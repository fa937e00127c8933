#include "calculators/supply/Unit01009.h"

#include "UnitCalcPlugin.h"
#include "calculators/supply/Unit01009Func.h"

namespace {

std::vector<TUnitChoice> PressureChoices(const QString& name) {
  return {{QStringLiteral("MPa"), name + QStringLiteral("_mpa")},
          {QStringLiteral("kPa"), name + QStringLiteral("_kpa")},
          {QStringLiteral("mH2O"), name + QStringLiteral("_mh2o")}};
}

}  // namespace

TForm01009::TForm01009() {
  SetFormulaRoutine(Unit01009Func::Calc);
  // A calculation writes the results it computes and leaves the others; a refused one empties them all.
  SetClearResultsOnCalc(false);

  cbb_RongJiXiSHu = AddCombo(QStringLiteral("容积系数β："), QStringLiteral("cbb_RongJiXiSHu"),
                             {QStringLiteral("自定义"), QStringLiteral("隔膜式气压罐（立式）"),
                              QStringLiteral("隔膜式气压罐（卧式）"), QStringLiteral("补气式气压罐（立式）"),
                              QStringLiteral("补气式气压罐（卧式）")},
                             1)
                        .Tags(RowTag::Caption, RowTag::Control3)
                        .ComboBox();  // a column of its own: the kinds are wider than the number fields
  // On a row of its own under the tank kinds: beside them the kind's name would not show whole.
  // β divides the start pressure: 0 has no pre-charge at all.
  AddInput(QString(), QStringLiteral("edt_RongJiXiSHu"), QStringLiteral("1.10"))
      .Positive()
      .Key(QStringLiteral("气压水罐容积系数"))
      .Message(QStringLiteral("气压罐容积系数β输入有误！"));
  AddInput(QStringLiteral("系统最大时用水量："), QStringLiteral("edt_Flow"), QStringLiteral("28.52"))
      .Message(QStringLiteral("系统最大时用水量输入有误！"))
      .NotNegative()
      .UnitCombo(QStringLiteral("cbb_FlowType"),
                 {{QStringLiteral("L/s"), QStringLiteral("最大时用水量_ls")},
                  {QStringLiteral("m3/h"), QStringLiteral("最大时用水量_m3h")},
                  {QStringLiteral("m3/s"), QStringLiteral("最大时用水量_m3s")}},
                 1);
  AddInput(QStringLiteral("几何高差："), QStringLiteral("edt_Height"), QStringLiteral("37.85"))
      .AnySign()
      .Key(QStringLiteral("高差_m"))
      .Message(QStringLiteral("几何高差输入有误！"))
      .Unit(QStringLiteral("m"));
  AddInput(QStringLiteral("总水头损失："), QStringLiteral("edt_PressureLossZ"), QStringLiteral("5"))
      .Message(QStringLiteral("总水头损失输入有误！"))
      .NotNegative()
      .UnitCombo(QStringLiteral("cbb_PressureLossZ_Unit"), PressureChoices(QStringLiteral("全部水头损失")), 2);
  AddInput(QStringLiteral("最不利点设计压力："), QStringLiteral("edt_MostDisadvantageousPointPressure"),
           QStringLiteral("5"))
      .Message(QStringLiteral("最不利点设计压力输入有误！"))
      .NotNegative()
      .UnitCombo(QStringLiteral("cbb_MostDisadvantageousPointPressure_Unit"),
                 PressureChoices(QStringLiteral("最不利点设计压力")), 2);
  AddCombo(QStringLiteral("水泵启动次数："), QStringLiteral("cbb_PumpRunPerHour"),
           {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, 0)
      .Key(QStringLiteral("水泵1h启动次数"))
      .Unit(QStringLiteral("次/时"));
  AddInput(QStringLiteral("工作压力比αb："), QStringLiteral("edt_GongZuoYaLiBi"), QStringLiteral("0.80"))
      .Positive()  // P2 divides by αb
      .Key(QStringLiteral("气压水罐工作压力比"))
      .Message(QStringLiteral("工作压力比αb输入有误！"))
      // The tank's volume divides by 1 − αb: from 1 up it has no volume or a negative one.
      .Check([](double x) { return x < 1; }, QStringLiteral("工作压力比αb输入有误！"));
  AddInput(QStringLiteral("容积安全系数："), QStringLiteral("edt_SafeRate"), QStringLiteral("1.20"))
      .Key(QStringLiteral("安全系数"))
      .Message(QStringLiteral("安全系数输入有误！"))
      .Positive();

  BeginResults();
  AddResult(QStringLiteral("给水设备供水量："), QStringLiteral("edt_WaterSupply"))
      .Key(QStringLiteral("气压设备最大时供水量_m3h"))
      .Unit(QStringLiteral("m3/h"));
  // Pressures in the main pressure unit; their labels take its name when the page is shown.
  AddResult(QStringLiteral("气压罐启泵压力P1："), QStringLiteral("edt_P1"))
      .PressureKey(QStringLiteral("气压水罐最低工作压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("气压罐停泵压力P2："), QStringLiteral("edt_P2"))
      .PressureKey(QStringLiteral("气压水罐最高工作压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("气压罐充气压力P0："), QStringLiteral("edt_P0"))
      .PressureKey(QStringLiteral("气压水罐起始压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("水泵设计扬程："), QStringLiteral("edt_PumpLift"))
      .PressureKey(QStringLiteral("气压水罐平均工作压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("气压罐调节容积："), QStringLiteral("edt_RegulatingCapacity"))
      .Key(QStringLiteral("气压水罐调节容积_m3"))
      .Unit(QStringLiteral("m3"));
  AddResult(QStringLiteral("气压罐总容积："), QStringLiteral("edt_TotalCapacity"))
      .Key(QStringLiteral("气压水罐总容积_m3"))
      .Unit(QStringLiteral("m3"));

  OnSignal(cbb_RongJiXiSHu, &QComboBox::currentIndexChanged, [this] { cbb_RongJiXiSHuChange(); });
}

void TForm01009::FormCreate() {
  TFormTemplate::FormCreate();
  QComboBox* kind = cbb_RongJiXiSHu;
  const QSignalBlocker quiet(kind);
  kind->setCurrentIndex(1);
  cbb_RongJiXiSHuChange();
  MyCalcNow();
}

void TForm01009::cbb_RongJiXiSHuChange() {
  QLineEdit* beta = Edit(QStringLiteral("edt_RongJiXiSHu"));
  const int index = cbb_RongJiXiSHu->currentIndex();
  beta->setEnabled(index == 0);
  switch (index) {
    case 1: beta->setText(QStringLiteral("1.05")); break;
    case 2:
    case 3: beta->setText(QStringLiteral("1.10")); break;
    case 4: beta->setText(QStringLiteral("1.25")); break;
    default:  // 自定义: the text stays for the user to edit
      break;
  }
}

void RegisterUnit01009() {
  RegisterCalculator<TForm01009>(1009, QStringLiteral("生活气压给水设备"),
                                 QStringLiteral("计算生活气压给水设备扬程、启停压力和气压罐容积等"));
}
