#include "calculators/hotwater/Unit02004.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "UnitCommonWidgets.h"
#include "ComboFill.h"
#include "calculators/hotwater/HotWaterListForm.h"
#include "calculators/hotwater/Unit02004Func.h"

namespace {
const QString kQuotaTable = QStringLiteral("HotWaterHighDay");
const QString kNoStorageText = QStringLiteral("热泵设计小时供热量已满足设计小时耗热量，按此公式无需贮热容积");
}  // namespace

TForm02004::TForm02004() {
  SetFormulaRoutine(Unit02004Func::Calc);

  AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"), {}).Key(QStringLiteral("建筑类型"));
  AddCombo(QStringLiteral("用水类型："), QStringLiteral("cbb_UseWaterType"), {}).Key(QStringLiteral("用水类型"));
  txt_Unit = AddInput(QStringLiteral("热水定额："), QStringLiteral("edt_MaxDayStandard"), QStringLiteral("0"))
                 .NotNegative()
                 .Key(QStringLiteral("最高日热水用水定额"))
                 .Message(QStringLiteral("热水定额输入有误！"))
                 .Unit(QStringLiteral("L/(人▪天)"), QStringLiteral("txt_Unit"))
                 .UnitLabel();
  AddKey(QStringLiteral("定额单位"), [this] {
    return TValue(TrimWs(txt_Unit->text()));
  }).StoreAfter(QStringLiteral("最高日热水用水定额"));
  AddKey(QStringLiteral("数量单位"), [this] {
    return TValue(lbl_UserWaterQuantityUnit->text());
  }).StoreAfter(QStringLiteral("定额单位"));
  lbl_UserWaterQuantityUnit =
      AddInput(QStringLiteral("用水数量："), QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("84"))
          .NotNegative()
          .Key(QStringLiteral("数量"))
          .Message(QStringLiteral("数量输入有误！"))
          .Unit(QStringLiteral("人"), QStringLiteral("lbl_UserWaterQuantityUnit"))
          .UnitLabel();
  // The two times, Cγ and the circulation's temperature difference divide: none may be 0.
  AddInput(QStringLiteral("热泵运行时间："), QStringLiteral("edt_RunTime"), QStringLiteral("10.0"))
      .Positive()
      .Key(QStringLiteral("热泵每天工作时间_hd"))
      .Message(QStringLiteral("热泵机组设计工作时间输入有误！"))
      .Unit(QStringLiteral("h/d"));
  AddInput(QStringLiteral("使用时数："), QStringLiteral("edt_UseWaterTime"), QStringLiteral("24"))
      .Positive()
      .Key(QStringLiteral("用水小时_h"))
      .Message(QStringLiteral("使用时数输入有误！"));
  AddInput(QStringLiteral("Kh："), QStringLiteral("edt_Kh"), QStringLiteral("24"))
      .NotNegative()
      .Key(QStringLiteral("时变化系数kh"))
      .Message(QStringLiteral("Kh输入有误！"));
  AddInput(QStringLiteral("冷水温度℃："), QStringLiteral("edt_ColdTemp"), QStringLiteral("4"))
      .AnySign()
      .Key(QStringLiteral("冷水温度_C"))
      .Message(QStringLiteral("冷水温度输入有误！"));
  AddInput(QStringLiteral("热水温度℃："), QStringLiteral("edt_HotTemp"), QStringLiteral("60"))
      .AnySign()
      .Key(QStringLiteral("热水温度_C"))
      .Message(QStringLiteral("热水温度输入有误！"));
  AddInput(QStringLiteral("均匀安全系数："), QStringLiteral("edt_JunYunSafeRate"), QStringLiteral("1.50"))
      .NotNegative()
      .Key(QStringLiteral("热泵用水均匀性的安全系数"))
      .Message(QStringLiteral("用水均匀性的安全系数输入有误！"));
  AddInput(QStringLiteral("热损失系数："), QStringLiteral("edt_HotLossRatio"), QStringLiteral("1.15"))
      .Positive()
      .Key(QStringLiteral("热损失系数"))
      .Message(QStringLiteral("热损失系数输入有误！"));
  AddInput(QStringLiteral("高峰持续时间："), QStringLiteral("edt_HighRunTime"), QStringLiteral("4"))
      .NotNegative()
      .Key(QStringLiteral("热泵高峰持续时间_h"))
      .Message(QStringLiteral("高峰持续时间(2~4h)输入有误！"))
      .Unit(QStringLiteral("h"));
  AddInput(QStringLiteral("循环进出水温差："), QStringLiteral("edt_LoopWaterTempCha"), QStringLiteral("5"))
      .Positive()
      .Key(QStringLiteral("热泵循环水进出水温差_c"))
      .Message(QStringLiteral("循环进出水温差(5~10℃)输入有误！"))
      .Unit(QStringLiteral("℃"));
  AddInput(QStringLiteral("水温差附加系数："), QStringLiteral("edt_LoopWaterFuJiaXiShu"), QStringLiteral("1.5"))
      .NotNegative()
      .Key(QStringLiteral("热泵循环水温差附加系数"))
      .Message(QStringLiteral("循环水温差附加系数(1.2~1.5)输入有误！"));
  ShowQuotaRange(Edit(QStringLiteral("edt_RunTime")), QStringLiteral("8~16h"));
  ShowQuotaRange(Edit(QStringLiteral("edt_JunYunSafeRate")), QStringLiteral("1.25~1.50"));
  ShowQuotaRange(Edit(QStringLiteral("edt_HotLossRatio")), QStringLiteral("1.10~1.15"));
  ShowQuotaRange(Edit(QStringLiteral("edt_HighRunTime")), QStringLiteral("2~4"));
  ShowQuotaRange(Edit(QStringLiteral("edt_LoopWaterTempCha")), QStringLiteral("5℃~10℃"));
  ShowQuotaRange(Edit(QStringLiteral("edt_LoopWaterFuJiaXiShu")), QStringLiteral("1.2~1.5"));
  // The edits are read in the order of the formula, not the order of the form: the first of
  // several bad edits named is the first the formula needs.
  SetReadOrder({QStringLiteral("edt_MaxDayStandard"), QStringLiteral("edt_UseWaterTime"), QStringLiteral("edt_Kh"),
                QStringLiteral("edt_ColdTemp"), QStringLiteral("edt_HotTemp"), QStringLiteral("edt_HotLossRatio"),
                QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("edt_RunTime"),
                QStringLiteral("edt_JunYunSafeRate"), QStringLiteral("edt_HighRunTime"),
                QStringLiteral("edt_LoopWaterTempCha"), QStringLiteral("edt_LoopWaterFuJiaXiShu")});

  BeginResults();
  hotwater::AddHeatResults(
      [this](const QString& caption, const QString& editName) { return AddResult(caption, editName); });
  AddResult(QStringLiteral("热泵设计供热量："), QStringLiteral("edt_Pump_WH"))
      .Key(QStringLiteral("热泵设计小时供热量_wh"))
      .Unit(QStringLiteral("W"));
  AddResult(QStringLiteral("热泵设计供热量："), QStringLiteral("edt_Pump_kJH"))
      .Key(QStringLiteral("热泵设计小时供热量_kjh"))
      .Unit(QStringLiteral("kJ/h"));
  AddResult(QStringLiteral("贮热水箱总容积："), QStringLiteral("edt_TankV"))
      .Key(QStringLiteral("热泵储热水箱有效容积_l"))
      .Unit(QStringLiteral("L"));
  AddResult(QStringLiteral("循环水泵流量："), QStringLiteral("edt_PumpLoopFlow"))
      .Key(QStringLiteral("热泵循环水流量_ls"))
      .Unit(QStringLiteral("L/s"));

  cascade_ = std::make_unique<TQuotaCascade>(this, kQuotaTable, Combo(QStringLiteral("cbb_HouseType")),
                                             Combo(QStringLiteral("cbb_UseWaterType")),
                                             [this](const TDBTable& row) { FillFromRow(row); });
}

void TForm02004::FormCreate() {
  TFormTemplate::FormCreate();
  if (!cascade_->Fill()) return;
  MyCalcNow();
}

void TForm02004::FillFromRow(const TDBTable& row) {
  const QString unit = row.AsString(0, QStringLiteral("unit"));
  txt_Unit->setText(unit);
  // "L/(人·d)": the quantity counts persons.
  lbl_UserWaterQuantityUnit->setText(GetTextBetween(unit, QStringLiteral("("), QStringLiteral("·")));
  SetFromDataText(Edit(QStringLiteral("edt_MaxDayStandard")), row.AsString(0, QStringLiteral("highday")), true);
  SetFromDataText(Edit(QStringLiteral("edt_UseWaterTime")), row.AsString(0, QStringLiteral("usetime")));
  SetFromDataText(Edit(QStringLiteral("edt_Kh")), row.AsString(0, QStringLiteral("kh")));
  if (Panel_Child) AutoLayoutColumns(Panel_Child);
}

void TForm02004::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // A pump that covers the peak needs no storage by the formula: its 0 is shown in red and said.
  const bool none = dict.B(QString::fromUtf8(Unit02004Func::kNoStorageKey));
  SetEditFontColor(Edit(QStringLiteral("edt_TankV")), none ? 0xFFFF0000u : 0xFF000000u);
  if (none) Toast(kNoStorageText);
}

void TForm02004::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const bool none = dict.B(QString::fromUtf8(Unit02004Func::kNoStorageKey));
  List_Repeat << BookSection(QStringLiteral("贮热容积计算"), !none)
              << BookSection(QStringLiteral("无需贮热容积"), none);
}

void RegisterUnit02004() {
  RegisterCalculator<TForm02004>(2004, QStringLiteral("热泵(全日集中热水)"), QStringLiteral("全日集中热水热泵系统"),
                                 false);
}
