#include "calculators/hotwater/Unit02002.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "calculators/hotwater/Unit02002Func.h"

TForm02002::TForm02002()
    : THotWaterListForm(Unit02002Func::Calc,
                        {{u"建筑类型", TCell::Text},
                         {u"卫生器具名称", TCell::Text},
                         {u"小时热水用水定额", TCell::Number},
                         {u"冷水温度_C", TCell::Number},
                         {u"热水温度_C", TCell::Number},
                         {u"热损失系数", TCell::Number},
                         {u"卫生器具同时给水百分数_百分之", TCell::Number},
                         {u"数量", TCell::Number}},
                        Unit02002Func::kKeysPerRow) {
  AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"), {});
  AddCombo(QStringLiteral("卫生器具名称："), QStringLiteral("cbb_SanitaryWareName"), {});
  AddRowEdit(QStringLiteral("热水小时定额："), QStringLiteral("edt_HourStandard"), QString())
      .Unit(QStringLiteral("L/h"), QStringLiteral("txt_Unit"));
  AddTemperatureRows(QStringLiteral("使用水温℃："), QStringLiteral("24"));
  AddRowEdit(QStringLiteral("使用百分数："), QStringLiteral("edt_UsePercent"), QStringLiteral("60"))
      .Check([](double p) { return p <= 100; }, QStringLiteral("同时使用百分数输入有误！"));
  AddQuantityRow(QStringLiteral("卫生器具数："));
  AddFittedRowList(QStringLiteral("btnAdd"),
                   {QStringLiteral("建筑类型"), QStringLiteral("卫生洁具名称"), QStringLiteral("热水定额"),
                    QStringLiteral("冷水温度"), QStringLiteral("使用水温"), QStringLiteral("热损失系数"),
                    QStringLiteral("使用百分数"), QStringLiteral("卫生器具数")},
                   [this](QStringList& cells) {
                     if (!ReadRowNumbers({{"edt_HourStandard", u"热水小时定额输入有误！"},
                                          {"edt_UsePercent", u"同时使用百分数输入有误！"},
                                          {"edt_UserWaterQuantity", u"数量输入有误！"},
                                          {"edt_ColdTemp", u"冷水温度输入有误！"},
                                          {"edt_HotTemp", u"热水温度输入有误！"},
                                          {"edt_HotLossRatio", u"热损失系数输入有误！"}}))
                       return false;
                     cells << Combo(QStringLiteral("cbb_HouseType"))->currentText()
                           << Combo(QStringLiteral("cbb_SanitaryWareName"))->currentText()
                           << RowEditText("edt_HourStandard") << RowEditText("edt_ColdTemp")
                           << RowEditText("edt_HotTemp") << RowEditText("edt_HotLossRatio")
                           << RowEditText("edt_UsePercent") << RowEditText("edt_UserWaterQuantity");
                     return true;
                   });
  AddHeatResults();

  SetCascade(QStringLiteral("HotWaterQuantityDegree"), QStringLiteral("cbb_HouseType"),
             QStringLiteral("cbb_SanitaryWareName"), [this](const TDBTable& row) { FillFromRow(row); });
}

void TForm02002::FillFromRow(const TDBTable& row) {
  SetFromDataText(Edit(QStringLiteral("edt_HourStandard")), row.AsString(0, QStringLiteral("onehourwater")));
  SetFromDataText(Edit(QStringLiteral("edt_HotTemp")), row.AsString(0, QStringLiteral("degree")));
  SetFromDataText(Edit(QStringLiteral("edt_UsePercent")), row.AsString(0, QStringLiteral("persent")));
  Edit(QStringLiteral("edt_UserWaterQuantity"))->setText(QStringLiteral("0"));
}

void RegisterUnit02002() {
  RegisterCalculator<TForm02002>(2002, QStringLiteral("定时供应热水耗热量计算"),
                                 QStringLiteral("计算定时热水供应系统的设计小时耗热量"), false);
}
