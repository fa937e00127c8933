// End-to-end runs of the structure-choosing calculators (3005 septic tank, 3006 grease trap,
// 3009 blow-down pool) through mervox-formdriver on a small fixture data file, and in process
// where the septic tank's form-life dictionary matters. Expected values are the hand-worked
// cases of ModelSelectionRoutineTest, rounded as shown.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "ModelSelectionFixture.h"
#include "UnitOptionFunc.h"
#include "calculators/drainage/Unit03005.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

QString ModelFixturePath() {
  static const QString path = mervoxtest::FixtureFile("model-selection-form", modelfixture::kSql);
  return path;
}

TDriven DriveModelFixture(const QStringList& args) { return Drive(ModelFixturePath(), args); }

// One septic row of people at 100 %, 90 L per day, 24 h (the edits after the first use's defaults).
QStringList SepticRow(const char* people) {
  return {"edt_RealUsePersent=100", "edt_WuShuiL=90", QStringLiteral("edt_UserWaterQuantity=") + people,
          "click:btn_Add"};
}

TEST(ModelSelectionForms, SepticTankEndToEnd) {
  const TDriven d = DriveModelFixture(
      QStringList{"3005", "get:cbb_HouseType", "get:cbb_UseWaterType", "get:edt_MaxDayStandard", "get:edt_WuShuiL",
                  "get:edt_RealUsePersent", "get:cbb_WuNi_L", "get:cbb_ClearPeriod", "get:edt_TotalVolumn"} +
      SepticRow("400") + QStringList{"click:Btn_CalcNow", "get:StringGrid1", "get:Memo_CalcBook"} +
      Gets({"edt_TotalVolumn", "edt_GJHNT"}));
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // Uses without a septic share (泳池补水) are not offered.
  EXPECT_EQ(d.Get("cbb_HouseType"), "宿舍");
  EXPECT_EQ(d.Get("cbb_UseWaterType"), "居室内设卫生间");
  EXPECT_EQ(d.Get("edt_MaxDayStandard"), "200");
  EXPECT_EQ(d.Get("edt_WuShuiL"), "180.0");
  EXPECT_EQ(d.Get("edt_RealUsePersent"), "70");
  EXPECT_EQ(d.Get("cbb_WuNi_L"), "0.70(有住宿)");
  EXPECT_EQ(d.Get("cbb_ClearPeriod"), "180天");
  EXPECT_EQ(d.Get("edt_TotalVolumn"), "60.19");
  EXPECT_EQ(d.Get("edt_GJHNT"), "S75(7000×2500)");
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 1);
  EXPECT_EQ(grid[0].mid(0, 5), (QStringList{"宿舍", "居室内设卫生间", "36.00", "24.19", "60.19"}));
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains("========计算过程(1)========")) << book.toStdString();
  EXPECT_TRUE(book.contains("   = 400.00·100.00%·90.00·24.00/(24×1000)\n   = 36.00 (m3)")) << book.toStdString();
  EXPECT_TRUE(book.contains("总有效容积：60.19 (m3)"));
  EXPECT_FALSE(book.contains("<--"));
}

TEST(ModelSelectionForms, SepticTankRowsKeepTheirOwnInputsAfterADeletion) {
  // 100, 200 and 300 people: V = m × (0.09 + 0.06048); delete the first: 30.10 and 45.14 remain.
  const TDriven d = DriveModelFixture(
      QStringList{"3005"} + SepticRow("100") + SepticRow("200") + SepticRow("300") +
      QStringList{"click:StringGrid1[0,5]", "click:Btn_CalcNow", "get:StringGrid1", "get:edt_TotalVolumn"});
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid[0].value(4), "30.10");
  EXPECT_EQ(grid[1].value(4), "45.14");
  EXPECT_EQ(d.Get("edt_TotalVolumn"), "75.24");
}

// The results and the book describe the list they were computed for: a row deleted or added
// empties them, as on every form with a row list, until "计  算" runs again.
TEST(ModelSelectionForms, SepticTankResultsAndBookGoWhenTheListChanges) {
  // 100, 200 and 300 people: V = m × (0.09 + 0.06048) = 15.05 + 30.10 + 45.14 = 90.29 m3.
  const QStringList results = Gets({"edt_TotalVolumn", "edt_GJHNT", "Memo_CalcBook"});
  const QStringList three =
      QStringList{"3005"} + SepticRow("100") + SepticRow("200") + SepticRow("300") + QStringList{"click:Btn_CalcNow"};
  const TDriven computed = DriveModelFixture(three + results);
  EXPECT_EQ(computed.Get("edt_TotalVolumn"), "90.29");
  EXPECT_TRUE(computed.Get("Memo_CalcBook").contains("========计算过程(3)========"));
  for (const QStringList& change : {QStringList{"click:StringGrid1[0,5]"}, SepticRow("400")}) {
    SCOPED_TRACE(change.join(' ').toStdString());
    const TDriven d = DriveModelFixture(three + change + results);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_TotalVolumn"), "");
    EXPECT_EQ(d.Get("edt_GJHNT"), "");
    EXPECT_EQ(d.Get("Memo_CalcBook"), "");
  }
}

TEST(ModelSelectionForms, SepticTankSludgeItemsAndSewageRules) {
  const struct {
    QStringList steps;
    const char* sludge;
    const char* sewage;
  } cases[] = {
      // Twelve hours of use keep the lodging item; eight to ten hours take the second.
      {{"cbb_UseWaterType=设公用盥洗室"}, "0.70(有住宿)", "135.0"},
      {{"cbb_HouseType=办公"}, "0.30(4h<t≤10h)", "45.0"},
      // Separate sewers: 20 L per person; back to combined: 0.9 × the quota.
      {{"cbb_DrainageStyle=污、废分流"}, "0.40(有住宿)", "20.0"},
      {{"cbb_DrainageStyle=污、废分流", "cbb_DrainageStyle=污、废合流"}, "0.70(有住宿)", "180.0"},
      // A quota that is no number leaves the sewage as it was, without an error.
      {{"cbb_DrainageStyle=污、废分流", "edt_MaxDayStandard=", "cbb_DrainageStyle=污、废合流"}, "0.70(有住宿)", "20.0"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d =
        DriveModelFixture(QStringList{"3005"} + c.steps + QStringList{"get:cbb_WuNi_L", "get:edt_WuShuiL"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("cbb_WuNi_L"), QString::fromUtf8(c.sludge));
    EXPECT_EQ(d.Get("edt_WuShuiL"), QString::fromUtf8(c.sewage));
  }
}

TEST(ModelSelectionForms, SepticTankWithoutRowsOrModel) {
  const TDriven empty =
      DriveModelFixture({"3005", "click:Btn_CalcNow", "get:edt_TotalVolumn", "get:edt_GJHNT", "get:Memo_CalcBook"});
  EXPECT_TRUE(empty.toasts.isEmpty());
  EXPECT_EQ(empty.Get("edt_TotalVolumn"), "");
  EXPECT_EQ(empty.Get("edt_GJHNT"), "");
  EXPECT_EQ(empty.Get("Memo_CalcBook"), "");
  // 1000 people need more than the largest tank of the site: said, the volume still shown.
  const TDriven big = DriveModelFixture(QStringList{"3005"} + SepticRow("1000") +
                                        QStringList{"click:Btn_CalcNow", "get:edt_TotalVolumn", "get:edt_GJHNT"});
  EXPECT_EQ(big.toasts, QStringList{"有效容积太大，没有合适化粪池型号"});
  EXPECT_EQ(big.Get("edt_TotalVolumn"), "150.48");
  EXPECT_EQ(big.Get("edt_GJHNT"), "");
}

TEST(ModelSelectionForms, GreaseTrapEndToEnd) {
  const QStringList results = Gets({"edt_Flow_Out", "edt_GJ1", "edt_GJ2", "edt_GJ3", "Memo_CalcBook"});
  const TDriven d = DriveModelFixture(QStringList{"3006"} + results);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_Flow_Out"), "4.50");
  EXPECT_EQ(d.Get("edt_GJ1"), "2座并联：G2(3000×1500)");
  EXPECT_EQ(d.Get("edt_GJ2"), "总容积12(m3)；总流量8(L/s)");
  EXPECT_EQ(d.Get("edt_GJ3"), "P31");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains("  =400.00×60.00×1.50×1.50×1.20/(1000×4.00)\n  =16.20 (m3/h)\n  =4.50 (L/s)"))
      << book.toStdString();
  EXPECT_FALSE(book.contains("N=S/SS"));
  EXPECT_FALSE(book.contains("砖砌隔油池："));
  // By dining area: 347 diners, 3.90 L/s, one G2; the diners' section is shown.
  const TDriven e = DriveModelFixture(QStringList{"3006", "cbb_CalcType=#1", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(e.Get("edt_Flow_Out"), "3.90");
  EXPECT_EQ(e.Get("edt_GJ1"), "G2(3000×1500)");
  EXPECT_TRUE(e.Get("Memo_CalcBook").contains("  =450.00/1.30\n"));
  // A given flow in m3/h: 3.6 m3/h = 1 L/s, one G1; no estimate in the book.
  const TDriven f = DriveModelFixture(
      QStringList{"3006", "cbb_CalcType=#2", "edt_Flow_In=3.6", "cbb_FlowType=m3/h", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(f.Get("edt_Flow_Out"), "1.00");
  EXPECT_EQ(f.Get("edt_GJ1"), "G1(2000×1000)");
  EXPECT_FALSE(f.Get("Memo_CalcBook").contains("Qh = "));
}

TEST(ModelSelectionForms, BlowDownPoolEndToEnd) {
  const QStringList results = Gets({"edt_YouXiaoV", "edt_JWC1", "edt_JWC2", "edt_JWC3", "edt_JWC4", "Memo_CalcBook"});
  const TDriven d = DriveModelFixture(QStringList{"3009"} + results);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_YouXiaoV"), "1.49");
  EXPECT_EQ(d.Get("edt_JWC1"), "P2(1500×1000)");
  EXPECT_EQ(d.Get("edt_JWC2"), "总容积2(m3)，总排污量1(m3/班)");
  EXPECT_EQ(d.Get("edt_JWC3"), "单座容积2(m3)，排污量1(m3/班)");
  EXPECT_EQ(d.Get("edt_JWC4"), "P41");
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains("  =10.00×6.50%\n  =0.65 (m3/班)"));
  // With groundwater: three P3 of 0.65 m3; "%g" keeps fifteen digits (1.95, not 1.9500000000000002).
  const TDriven e = DriveModelFixture(QStringList{"3009", "chk_TX1=1", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(e.Get("edt_JWC1"), "3座：P3(800×800)");
  EXPECT_EQ(e.Get("edt_JWC2"), "总容积1.95(m3)，总排污量1.05(m3/班)");
  EXPECT_EQ(e.Get("edt_JWC3"), "单座容积0.65(m3)，排污量0.35(m3/班)");
}

TEST(ModelSelectionForms, InputMessagesAndErrors) {
  const struct {
    const char* id;
    QStringList steps;
    const char* toast;  // "*" any non-empty text
  } cases[] = {
      {"3005", {"edt_MaxDayStandard=", "click:btn_Add"}, "用水定额输入有误！"},
      {"3005", {"edt_RealUsePersent=", "click:btn_Add"}, "实际使用系数输入有误！"},
      {"3005", {"edt_DrainageStayTime=", "click:btn_Add"}, "污水停留时间输入有误！"},
      {"3005", {"edt_UserWaterQuantity=", "click:btn_Add"}, "服务总人数输入有误！"},
      {"3005", {"edt_WuShuiL=", "click:btn_Add"}, "每日污水量输入有误！"},
      {"3006", {"edt_Person=", "click:Btn_CalcNow"}, "餐厅用餐人数输入有误！"},
      {"3006", {"cbb_CalcType=#1", "edt_DiningRoomArea=", "click:Btn_CalcNow"}, "餐厅使用面积输入有误！"},
      {"3006", {"edt_UnitFlow=", "click:Btn_CalcNow"}, "用水定额输入有误！"},
      {"3006", {"edt_DiningTime=", "click:Btn_CalcNow"}, "用水历时输入有误！"},
      {"3006", {"edt_KH=", "click:Btn_CalcNow"}, "小时变化系数输入有误！"},
      {"3006", {"edt_KS=", "click:Btn_CalcNow"}, "秒时变化系数输入有误！"},
      {"3006", {"edt_NorthSouthRate=", "click:Btn_CalcNow"}, "南北差异系数输入有误！"},
      {"3006", {"cbb_CalcType=#2", "edt_Flow_In=", "click:Btn_CalcNow"}, "设计秒流量输入有误！"},
      {"3006", {"edt_DiningTime=0", "click:Btn_CalcNow"}, "用水历时输入有误！"},
      {"3009", {"edt_ZhengFaLiang=", "click:Btn_CalcNow"}, "锅炉蒸发量输入有误！"},
      {"3009", {"edt_GuoLuPaiWuC=", "click:Btn_CalcNow"}, "锅炉排污水温度输入有误！"},
      {"3009", {"edt_JiangWenChiPaiShiC=", "click:Btn_CalcNow"}, "降温池排水温度输入有误！"},
      {"3009", {"edt_LengQueShuiC=", "click:Btn_CalcNow"}, "冷却水的温度输入有误！"},
      {"3009", {"edt_LengQueShuiC=100", "click:Btn_CalcNow"}, "冷却水的温度应低于锅炉排污水温度！"},
      // Cooling water at or above the outlet's 40 ℃ cannot bring the blow-down down to it.
      {"3009", {"edt_LengQueShuiC=40", "click:Btn_CalcNow"}, "冷却水的温度应低于降温池排水温度！"},
      {"3009", {"edt_LengQueShuiC=45", "click:Btn_CalcNow"}, "冷却水的温度应低于降温池排水温度！"},
      {"3009", {"edt_JiangWenChiPaiShiC=25", "click:Btn_CalcNow"}, "冷却水的温度应低于降温池排水温度！"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = DriveModelFixture(QStringList{c.id} + c.steps);
    ASSERT_EQ(d.toasts.size(), 1) << d.toasts.join('|').toStdString();
    if (QString(c.toast) == "*") EXPECT_FALSE(d.toasts[0].isEmpty());
    else EXPECT_EQ(d.toasts[0], QString::fromUtf8(c.toast));
  }
}

TEST(ModelSelectionForms, ADataFileErrorOfTheModelQueryIsSaidAsSuch) {
  // Without the model tables the volume or flow still shows, and the toast names the data file.
  const QString path = QDir(mervoxtest::MakeTempDir("model-selection-nomodels")).filePath("data.dll");
  QString sql = modelfixture::kSql;
  sql.replace("CREATE TABLE Oil_Separator", "CREATE TABLE Oil_Separator_gone")
      .replace("INSERT INTO Oil_Separator ", "INSERT INTO Oil_Separator_gone ")
      .replace("CREATE TABLE Boiler_Cooling_Pool", "CREATE TABLE Boiler_Cooling_Pool_gone")
      .replace("INSERT INTO Boiler_Cooling_Pool ", "INSERT INTO Boiler_Cooling_Pool_gone ");
  ASSERT_EQ(mervoxtest::MakeFixtureDb(path, sql), "");
  const TDriven trap = Drive(path, {"3006", "get:edt_Flow_Out", "get:edt_GJ1"});
  ASSERT_EQ(trap.toasts.size(), 1);
  EXPECT_TRUE(trap.toasts[0].startsWith("数据库错误：")) << trap.toasts[0].toStdString();
  EXPECT_EQ(trap.Get("edt_Flow_Out"), "4.50");
  EXPECT_EQ(trap.Get("edt_GJ1"), "");
  const TDriven pool = Drive(path, {"3009", "get:edt_YouXiaoV"});
  ASSERT_EQ(pool.toasts.size(), 1);
  EXPECT_TRUE(pool.toasts[0].startsWith("数据库错误："));
  EXPECT_EQ(pool.Get("edt_YouXiaoV"), "1.49");
}

// 105.4 m2 at 0.85 m2 a seat is exactly 124 seats, though the binary quotient lies an ulp above
// 124; the count prints as the whole number it is. 124 × 60 × 1.5 × 1.5 × 1.2 / (4 × 1000) =
// 5.022 m3/h = 1.395 L/s.
TEST(ModelSelectionForms, DinersCountedFromTheAreaAreAWholeNumber) {
  const TDriven d = DriveModelFixture({"3006", "cbb_CalcType=#1", "edt_DiningRoomArea=105.4", "cbb_AreaPerPerson=#6",
                                       "click:Btn_CalcNow", "get:edt_Flow_Out", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains("  =105.40/0.85\n  =124 (人)\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("  =124×60.00×")) << book.toStdString();
  EXPECT_EQ(d.Get("edt_Flow_Out"), "1.40");
}

// A model the data file gives no plan size shows its name alone, never "()".
TEST(ModelSelectionForms, AModelWithoutAPlanSizeShowsItsNameAlone) {
  const QString path = QDir(mervoxtest::MakeTempDir("model-selection-nosize")).filePath("data.dll");
  QString sql = modelfixture::kSql;
  sql.replace("'S75', 75, '7000×2500'", "'S75', 75, ''");
  ASSERT_EQ(mervoxtest::MakeFixtureDb(path, sql), "");
  const TDriven d =
      Drive(path, QStringList{"3005"} + SepticRow("400") + QStringList{"click:Btn_CalcNow", "get:edt_GJHNT"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_GJHNT"), "S75");
}

class SepticTankInProcess : public mervoxtest::CalculatorPages {
 protected:
  SepticTankInProcess() : CalculatorPages("septic-pages", modelfixture::kSql, {3005}) {}
};

TEST_F(SepticTankInProcess, DeletingARowMovesTheLaterKeysAndDropsTheLast) {
  auto* f = dynamic_cast<TForm03005*>(Open(3005));
  ASSERT_TRUE(f);
  for (const char* people : {"100", "200", "300"}) {
    f->Edit("edt_UserWaterQuantity")->setText(people);
    f->btn_AddMouseUp();
  }
  f->Btn_CalcNowMouseUp();
  ASSERT_TRUE(f->F_Value->ContainsKey("有效容积_m33"));
  f->Control<TDeleteGlyphGrid>("StringGrid1")->DeleteRow(0);
  EXPECT_EQ(f->F_Value->F("服务总人数1"), 200);
  EXPECT_EQ(f->F_Value->F("服务总人数2"), 300);
  for (const char* stem : {"服务总人数", "建筑类型", "每日污水量_lpd", "实际使用人数", "有效容积_m3"})
    EXPECT_FALSE(f->F_Value->ContainsKey(QString::fromUtf8(stem) + "3")) << stem;
  // A rerun after an options change with no rows leaves everything empty.
  f->Control<TDeleteGlyphGrid>("StringGrid1")->DeleteRow(0);
  f->Control<TDeleteGlyphGrid>("StringGrid1")->DeleteRow(0);
  toasts.clear();
  f->ReCalcNow();
  EXPECT_EQ(f->Edit("edt_TotalVolumn")->text(), "");
  EXPECT_EQ(f->Memo_CalcBook->toPlainText(), "");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

// The grid's volume cells follow their rows through a deletion, a new row in a deleted row's
// place and a change of decimals. 100 people at 90 L/d, 24 h, 0.70 L/d sludge, 180 d:
// Vw = 9, Vn = 100 × 0.70 × 180 × 0.05 × 0.8 × 1.2 / 100 = 6.048, V = 15.048; 200 people twice that.
TEST_F(SepticTankInProcess, GridVolumesFollowTheirRowsAndTheDecimals) {
  auto* f = dynamic_cast<TForm03005*>(Open(3005));
  ASSERT_TRUE(f);
  GetOptionFunc()->DecimalDigits = 2;
  auto* grid = f->Control<TDeleteGlyphGrid>("StringGrid1");
  auto add = [&](const char* people) {
    f->Edit("edt_RealUsePersent")->setText("100");
    f->Edit("edt_WuShuiL")->setText("90");
    f->Edit("edt_UserWaterQuantity")->setText(people);
    f->btn_AddMouseUp();
  };
  auto volumes = [&](int row) {
    QStringList cells;
    for (int c = 2; c < 5; ++c) cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
  };
  add("100");
  add("200");
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(volumes(0), (QStringList{"9.00", "6.05", "15.05"}));
  EXPECT_EQ(volumes(1), (QStringList{"18.00", "12.10", "30.10"}));
  grid->DeleteRow(0);
  f->Btn_CalcNowMouseUp();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(volumes(0), (QStringList{"18.00", "12.10", "30.10"}));
  add("100");
  f->Btn_CalcNowMouseUp();
  // A row deleted and a new one of the same volumes added in the last place before calculating:
  // the new row's cells start empty and are filled.
  grid->DeleteRow(0);
  add("100");
  f->Btn_CalcNowMouseUp();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(volumes(0), (QStringList{"9.00", "6.05", "15.05"}));
  EXPECT_EQ(volumes(1), (QStringList{"9.00", "6.05", "15.05"}));
  // A rerun after the decimals change shows the same volumes with the new decimals.
  GetOptionFunc()->DecimalDigits = 3;
  f->ReCalcNow();
  GetOptionFunc()->DecimalDigits = 2;
  EXPECT_EQ(volumes(0), (QStringList{"9.000", "6.048", "15.048"}));
  EXPECT_EQ(volumes(1), (QStringList{"9.000", "6.048", "15.048"}));
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

// The sewage rule is the one label named lbl_WuShuiL: a change of drainage system or use writes
// it under the field, and the row keeps its caption. Shown on its own row, the rule never takes
// room from the form's shared column of edits and combos.
TEST_F(SepticTankInProcess, TheSewageRuleShowsUnderItsFieldAndTheCaptionStays) {
  TFormTemplate* f = Open(3005);
  ASSERT_TRUE(f);
  QWidget* panel = f->Panel_Child;
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->findChildren<QLabel*>("lbl_WuShuiL").size(), 1);
  auto* rule = f->Control<QLabel>("lbl_WuShuiL");
  auto* caption = f->Control<QLabel>("lbl_WuShuiLCaption");
  QLineEdit* edit = f->Edit("edt_WuShuiL");
  QComboBox* system = f->Combo("cbb_DrainageStyle");
  QComboBox* use = f->Combo("cbb_UseWaterType");
  ASSERT_TRUE(rule && caption && edit && system && use);
  EXPECT_FALSE(rule->isEnabled());
  auto settled = [&] {  // the rule laid out at its text's width, within a deadline
    QElapsedTimer t;
    t.start();
    do QApplication::processEvents();
    while (rule->width() < rule->sizeHint().width() && t.elapsed() < 5000);
  };
  settled();
  const int fieldWidth = edit->width();
  const struct {
    const char* step;
    std::function<void()> act;
    const char* rule;
  } cases[] = {
      {"at creation", [] {}, "(0.85~0.95)×用水定额="},
      {"separate sewers", [&] { system->setCurrentIndex(1); }, "15~20L/(人.d)="},
      {"another use, separate", [&] { use->setCurrentText("设公用盥洗室"); }, "15~20L/(人.d) ="},
      {"combined sewers", [&] { system->setCurrentIndex(0); }, "(0.85~0.95)×用水定额="},
      {"another use, combined", [&] { use->setCurrentText("居室内设卫生间"); }, "(0.85~0.95)×用水定额 ="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    settled();
    EXPECT_EQ(caption->text(), "每日污水量：");
    EXPECT_EQ(rule->text(), QString::fromUtf8(c.rule));
    ASSERT_TRUE(rule->isVisible());
    EXPECT_GE(rule->width(), rule->fontMetrics().horizontalAdvance(rule->text()));
    // Under the field, from its left edge; the field keeps its width.
    const QPoint ruleAt = rule->mapTo(panel, QPoint(0, 0)), fieldAt = edit->mapTo(panel, QPoint(0, 0));
    EXPECT_EQ(ruleAt.x(), fieldAt.x());
    EXPECT_GE(ruleAt.y(), fieldAt.y() + edit->height());
    EXPECT_EQ(edit->width(), fieldWidth);
  }
}

}  // namespace
