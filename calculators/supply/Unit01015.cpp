#include "calculators/supply/Unit01015.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01015Func.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

TForm01015::TForm01015() {
  SetFormulaRoutine(Unit01015Func::Calc);
  // Its faults stand alone, without a prefix.
  SetErrorPrefix(QString());
  // Data-file and interpolation errors leave the results standing.
  SetClearResultsOnCalc(false);

  cbb_UseWaterArea =
      AddCombo(QStringLiteral("用水场所："), QStringLiteral("cbb_UseWaterArea"), {}).Key(QString()).ComboBox();
  // The place and its coefficient come before the inputs in the key order.
  AddPreInputCheck([this] { return PlaceCoefficient(alpha_); }, QStringLiteral("水嘴同时使用经验系数有误！"));
  AddKey(QStringLiteral("直饮水用水场所"), [this] { return TValue(ChosenPlace()->FName); });
  AddKey(QStringLiteral("水嘴同时使用经验系数"), [this] { return TValue(alpha_); });
  AddInput(QStringLiteral("直饮水定额："), QStringLiteral("edt_FineDrinkingWaterStandard"), QString())
      .Key(QStringLiteral("最高日直饮水定额_lpd"))
      .NotNegative()
      .Message(QStringLiteral("最高日直饮水定额输入有误！"))
      .Unit(QStringLiteral("L/(人▪天)"), QStringLiteral("lbl_FineDrinkingWaterUnit"));
  AddInput(QStringLiteral("服务人数(床位)："), QStringLiteral("edt_ServicePerson"), QStringLiteral("500"))
      .Key(QStringLiteral("服务总人数"))
      .NotNegative()
      .Message(QStringLiteral("服务人数(床位)输入有误！"))
      .Unit(QStringLiteral("人 "), QStringLiteral("lbl_ServicePeopleUnit"));
  // The faucets' flow and count divide the use probability, the two times their flows: none of
  // them may be 0.
  AddInput(QStringLiteral("单水嘴流量："), QStringLiteral("edt_FlowPerWaterFaucet"), QStringLiteral("0.05"))
      .Key(QStringLiteral("水嘴额定流量_ls"))
      .Positive()
      .Message(QStringLiteral("单水嘴额定流量输入有误！"))
      .Unit(QStringLiteral("L/s"));
  AddInput(QStringLiteral("水嘴总数："), QStringLiteral("edt_NumPerWaterFaucet"), QStringLiteral("50"))
      .Key(QStringLiteral("水嘴数量"))
      .Positive()
      .Message(QStringLiteral("水嘴总数输入有误！"))
      .Filter(QStringLiteral("1234567890"))
      .Unit(QStringLiteral("个"));
  AddInput(QStringLiteral("供回水管网容积："), QStringLiteral("edt_PipeVolume"), QStringLiteral("300"))
      .Key(QStringLiteral("供回水管网容积_l"))
      .NotNegative()
      .Message(QStringLiteral("供回水管网容积输入有误！"))
      .Unit(QStringLiteral("L"));
  AddInput(QStringLiteral("循环时间："), QStringLiteral("edt_LoopTime"), QStringLiteral("4.0"))
      .Key(QStringLiteral("循环时间_h"))
      .Positive()
      .Message(QStringLiteral("循环时间输入有误！"))
      .Unit(QStringLiteral("小时"));
  AddInput(QStringLiteral("净水设备工作时间："), QStringLiteral("edt_EquipmentWorkTime"), QStringLiteral("4.0"))
      .Key(QStringLiteral("净水设备工作时间_h"))
      .Positive()
      .Message(QStringLiteral("净水设备工作时间输入有误！"))
      .Unit(QStringLiteral("小时"));
  AddInput(QStringLiteral("净水箱经验系数："), QStringLiteral("edt_JingYanCoefficient"), QStringLiteral("0.40"))
      .Key(QStringLiteral("净水箱容积经验系数"))
      .NotNegative()
      .Message(QStringLiteral("净水箱容积经验系数输入有误！"));

  BeginResults();
  AddResult(QStringLiteral("水嘴同时使用个数："), QStringLiteral("edt_WaterFaucetUseNum"))
      .Key(QStringLiteral("水嘴同时使用数量"))
      .Digits(0)
      .Unit(QStringLiteral("个"));
  AddResult(QStringLiteral("设计秒流量："), QStringLiteral("edt_Flow"))
      .Key(QStringLiteral("设计秒流量_ls"))
      .Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("循环流量："), QStringLiteral("edt_LoopFlow"))
      .Key(QStringLiteral("循环流量_lh"))
      .Unit(QStringLiteral("L/h"));
  AddResult(QStringLiteral("净水设备产水量："), QStringLiteral("edt_PureWaterSupplyFlow"))
      .Key(QStringLiteral("净水设备产水量_lh"))
      .Unit(QStringLiteral("L/h"));
  AddResult(QStringLiteral("净水箱容积："), QStringLiteral("edt_PureWaterVolume"))
      .Key(QStringLiteral("净水箱有效容积_l"))
      .Unit(QStringLiteral("L"));
  AddResult(QStringLiteral("原水调节水箱容积："), QStringLiteral("edt_RawWaterVolume"))
      .Key(QStringLiteral("原水调节水箱有效容积_l"))
      .Unit(QStringLiteral("L"));

  OnSignal(cbb_UseWaterArea, &QComboBox::currentIndexChanged, [this] { UseWaterAreaChanged(); });
}

const THighDayStandard* TForm01015::ChosenPlace() const {
  const int index = cbb_UseWaterArea->currentIndex();
  return index >= 0 && index < int(Dic_HighDayStandard.size()) ? &Dic_HighDayStandard[size_t(index)] : nullptr;
}

void TForm01015::UseWaterAreaChanged() {
  const THighDayStandard* place = ChosenPlace();
  if (!place) return;
  QLineEdit* quota = Edit(QStringLiteral("edt_FineDrinkingWaterStandard"));
  quota->setPlaceholderText(place->FHighDay);
  quota->setToolTip(place->FHighDay);
  // A quota written as a range takes its upper number.
  quota->setText(FloatToShortStr(GetSubFunc()->GetNumFromStr(place->FHighDay, false)));
  Control<QLabel>(QStringLiteral("lbl_FineDrinkingWaterUnit"))->setText(place->Funit);
  // The person unit of a unit such as "L/(人·d)".
  Control<QLabel>(QStringLiteral("lbl_ServicePeopleUnit"))
      ->setText(GetTextBetween(place->Funit, QStringLiteral("("), QStringLiteral("·")));
}

void TForm01015::FormCreate() {
  TFormTemplate::FormCreate();
  TDBTable t;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"FineDrinkingWaterStandard\" ORDER BY id"), t);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  QComboBox* places = cbb_UseWaterArea;
  {
    const QSignalBlocker quiet(places);
    places->clear();
    Dic_HighDayStandard.clear();
    for (int r = 0; r < t.RowCount(); ++r) {
      Dic_HighDayStandard.push_back({t.AsString(r, "name"), t.AsString(r, "unit"), t.AsString(r, "highday"),
                                     t.AsString(r, "JingYanCoefficient")});
      places->addItem(Dic_HighDayStandard.back().FName);
    }
    places->setCurrentIndex(-1);
  }
  if (places->count() > 1) places->setCurrentIndex(1);
  MyCalcNow();
}

bool TForm01015::PlaceCoefficient(double& alpha) const {
  const THighDayStandard* place = ChosenPlace();
  return place && TryParseStrictDouble(TrimWs(place->FJingYanCoefficient), alpha);
}

void TForm01015::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("水嘴同时使用数量=0") << QStringLiteral("水嘴数量=0");
  const bool many = dict.F(QStringLiteral("水嘴数量")) > 12;
  List_Repeat << BookSection(QStringLiteral("水嘴大于"), many) << BookSection(QStringLiteral("水嘴不大于"), !many);
  // Beyond the faucet table the count comes from the rule the table is built from.
  const bool rule = dict.ContainsKey(QStringLiteral("附录J表的n的范围"));
  List_Repeat << BookSection(QStringLiteral("附录J查表"), !rule) << BookSection(QStringLiteral("二项分布"), rule);
}

void RegisterUnit01015() {
  RegisterCalculator<TForm01015>(1015, QStringLiteral("直饮水计算"),
                                 QStringLiteral("计算直饮水秒流量、机组产水量、净水箱、调节水箱容积等"));
}
