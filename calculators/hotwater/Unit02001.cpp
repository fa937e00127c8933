#include "calculators/hotwater/Unit02001.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "calculators/hotwater/Unit02001Func.h"

TForm02001::TForm02001()
    : THotWaterListForm(Unit02001Func::Calc,
                        {{u"建筑类型", TCell::Text},
                         {u"用水类型", TCell::Text},
                         {u"最高日热水用水定额", TCell::Number},
                         {u"定额单位", TCell::Text},
                         {u"用水小时_h", TCell::Number},
                         {u"时变化系数kh", TCell::Number},
                         {u"冷水温度_C", TCell::Number},
                         {u"热水温度_C", TCell::Number},
                         {u"热损失系数", TCell::Number},
                         {u"数量", TCell::Number},
                         {u"最大用水时段一致", TCell::Flag}},
                        Unit02001Func::kKeysPerRow) {
  AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"), {});
  AddCombo(QStringLiteral("用水类型："), QStringLiteral("cbb_UseWaterType"), {});
  // The row edits are checked by "添  加", never by "计  算": read as text, not stored. The quota
  // keeps a "%" the table may carry, so that "添  加" refuses it visibly.
  txt_Unit = AddInput(QStringLiteral("热水定额："), QStringLiteral("edt_MaxDayStandard"), QString())
                 .AsText()
                 .NotNegative()
                 .Unit(QStringLiteral("L/(人▪天)"), QStringLiteral("txt_Unit"))
                 .UnitLabel();
  AddRowEdit(QStringLiteral("使用时数："), QStringLiteral("edt_UseWaterTime"), QStringLiteral("24"))
      .Positive();  // the hours divide the day's heat
  AddRowEdit(QStringLiteral("Kh："), QStringLiteral("edt_Kh"), QStringLiteral("24"));
  AddTemperatureRows(QStringLiteral("热水温度℃："), QStringLiteral("60"));
  cbb_SameTimeWithHouse = AddCombo(QStringLiteral("最大用水时："), QStringLiteral("cbb_SameTimeWithHouse"),
                                   {QStringLiteral("与住宅一致"), QStringLiteral("与住宅不一致")})
                              .ComboBox();
  AddQuantityRow(QStringLiteral("用水数量："));
  AddFittedRowList(
      QStringLiteral("btnAdd"),
      {QStringLiteral("建筑类型"), QStringLiteral("用水类型"), QStringLiteral("热水定额"), QStringLiteral("单位"),
       QStringLiteral("时数"), QStringLiteral("Kh"), QStringLiteral("冷水温度"), QStringLiteral("热水温度"),
       QStringLiteral("热损失系数"), QStringLiteral("用水数量"), QStringLiteral("时段一致")},
      [this](QStringList& cells) {
        if (!ReadRowNumbers({{"edt_MaxDayStandard", u"热水定额输入有误！"},
                             {"edt_UseWaterTime", u"使用时数输入有误！"},
                             {"edt_Kh", u"Kh输入有误！"},
                             {"edt_UserWaterQuantity", u"数量输入有误！"},
                             {"edt_ColdTemp", u"冷水温度输入有误！"},
                             {"edt_HotTemp", u"热水温度输入有误！"},
                             {"edt_HotLossRatio", u"热损失系数输入有误！"}}))
          return false;
        cells << Combo(QStringLiteral("cbb_HouseType"))->currentText()
              << Combo(QStringLiteral("cbb_UseWaterType"))->currentText() << RowEditText("edt_MaxDayStandard")
              << TrimWs(txt_Unit->text()) << RowEditText("edt_UseWaterTime") << RowEditText("edt_Kh")
              << RowEditText("edt_ColdTemp") << RowEditText("edt_HotTemp") << RowEditText("edt_HotLossRatio")
              << RowEditText("edt_UserWaterQuantity") << BoolToYesNo(cbb_SameTimeWithHouse->currentIndex() == 0);
        return true;
      });
  AddHeatResults();

  SetCascade(QStringLiteral("HotWaterHighDay"), QStringLiteral("cbb_HouseType"), QStringLiteral("cbb_UseWaterType"),
             [this](const TDBTable& row) { FillFromRow(row); });
  // Choosing the peak hour reloads the use type's defaults, as choosing the use type does.
  OnSignal(cbb_SameTimeWithHouse, &QComboBox::currentIndexChanged, [this] { cascade_->TypeChanged(); });
}

void TForm02001::FillFromRow(const TDBTable& row) {
  txt_Unit->setText(row.AsString(0, QStringLiteral("unit")));
  SetFromDataText(Edit(QStringLiteral("edt_MaxDayStandard")), row.AsString(0, QStringLiteral("highday")), true);
  SetFromDataText(Edit(QStringLiteral("edt_UseWaterTime")), row.AsString(0, QStringLiteral("usetime")));
  SetFromDataText(Edit(QStringLiteral("edt_Kh")), row.AsString(0, QStringLiteral("kh")));
  Edit(QStringLiteral("edt_UserWaterQuantity"))->setText(QStringLiteral("0"));
}

void TForm02001::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  THotWaterListForm::BuildBookLists(dict, List_special, List_Repeat);
  // The total lines add the figure each row adds.
  const QString rows = QString::number(dict.I(DictKey::RowCount));
  List_Repeat << QStringLiteral("耗热量合计=") + rows << QStringLiteral("热水量合计=") + rows;
}

void RegisterUnit02001() {
  RegisterCalculator<TForm02001>(2001, QStringLiteral("全日供应热水耗热量计算"),
                                 QStringLiteral("计算全日热水供应系统的设计小时耗热量"), false);
}
