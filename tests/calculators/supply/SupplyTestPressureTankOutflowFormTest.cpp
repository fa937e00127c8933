// The test-pressure (1008), pneumatic supply set (1009), nozzle (1013) and orifice (1014)
// calculators end to end: through the form driver, and in process for what it cannot read
// (enabled state, column width). Expected numbers are worked by hand (python3) from the
// formulas in SupplyTestPressureTankOutflowRoutineTest.cpp.

#include <gtest/gtest.h>

#include "FormDriverClient.h"
#include "SupplyFixture.h"
#include "TestSupport.h"
#include "calculators/supply/Unit01008.h"
#include "calculators/supply/Unit01009.h"

#include <QDir>
#include <QTableWidget>

namespace {

using TDriverRun = mervoxtest::TDriven;

class SupplySmallDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("supply-small-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, supplytest::kPipeSql), "");
  }
  static TDriverRun Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_;
};

// ---- 1008 ----

TEST_F(SupplySmallDriver, TestPressure_KpaTypedKeepsTheConversionAndTheGridReadsMpa) {
  const TDriverRun d = Drive({"1008", "edt_WorkPressure=500", "cbb_PressureUnit=#1", "click:Btn_CalcNow",
                              "get:StringGrid1", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 10);
  // 500 kPa = 0.5 MPa.
  const QStringList want[10] = {
      {"消防给水(除自喷)", "钢管", "1.40 MPa"},
      {"消防给水(除自喷)", "球墨铸铁管", "1.00 MPa"},
      {"消防给水(除自喷)", "钢丝网骨架塑料管", "0.80 MPa"},
      {"自喷", "所有", "1.40 MPa"},
      {"室内、室外给水", "所有", "0.75 MPa"},
      {"公共设施、工业企业室外给水", "钢管", "1.00 MPa"},
      {"公共设施、工业企业室外给水", "球墨铸铁管", "1.00 MPa"},
      {"公共设施、工业企业室外给水", "预(自)应力混凝土管、预应力钢筒混凝土管", "0.75 MPa"},
      {"公共设施、工业企业室外给水", "现浇钢筋混凝土管渠 ", "0.75 MPa"},
      {"公共设施、工业企业室外给水", "化学建材管 ", "0.80 MPa"},
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(grid[i], want[i]) << "row " << i + 1;
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("工作压力转换：\n工作压力=500.00 (kPa)\n转换为兆帕（MPa）：\n工作压力=0.50 (MPa)\n"))
      << book.toStdString();
}

TEST_F(SupplySmallDriver, TestPressure_TypedInTheMainUnitDropsTheConversion) {
  const TDriverRun d = Drive({"1008", "get:StringGrid1", "get:Memo_CalcBook"});  // as created: 0.5 MPa
  EXPECT_EQ(d.Grid("StringGrid1").value(0).value(2), "1.40 MPa");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("工作压力转换"));
  EXPECT_FALSE(book.contains("<--"));
  EXPECT_TRUE(book.contains("《大空间智能型主动喷水灭火系统技术规程》CECS 263: 2009"));
}

TEST_F(SupplySmallDriver, TestPressure_GridFollowsTheMainUnitWithItsNumbers) {
  struct Case {
    const char* unit;
    const char* row1;  // 1 MPa: 1.5 MPa
    const char* row9;  // 1.5 MPa
  };
  for (const Case& c : {Case{"KPa", "1500.00 kPa", "1500.00 kPa"}, Case{"mH2O", "152.96 mH2O", "152.96 mH2O"}}) {
    SCOPED_TRACE(c.unit);
    const TDriverRun d = Drive({"--option", QStringLiteral("PressureMainUnit=") + c.unit, "1008", "edt_WorkPressure=1",
                                "click:Btn_CalcNow", "get:StringGrid1", "get:Memo_CalcBook"});
    const QList<QStringList> grid = d.Grid("StringGrid1");
    ASSERT_EQ(grid.size(), 10);
    EXPECT_EQ(grid[0][2], c.row1);
    EXPECT_EQ(grid[8][2], c.row9);
    // Typed in MPa, which is not the main unit: the book converts.
    EXPECT_TRUE(d.Get("Memo_CalcBook").contains("工作压力=1.00 (MPa)\n转换为兆帕（MPa）："));
  }
}

// The rules' boundaries reached through every unit: the typed number is the boundary times the
// option's factor to the digits a user would copy (0.1 MPa = 1.01971621 kgf/cm² = 14.50377439
// psi), which reads a hair off it. The rule still takes the boundary's own branch: at 0.1 MPa the
// concrete rows are 1.5 × 0.1 = 0.15 and 0.8 MPa, not 0; at 1.0 MPa the steel row is
// 1.5 × 1.0 = 1.5 MPa, not 1.0 + 0.4.
TEST_F(SupplySmallDriver, TestPressure_BoundariesReachedThroughEveryUnit) {
  const struct {
    const char* unit;  // item of cbb_PressureUnit
    const char *tenth, *one;
  } cases[] = {{"#0", "0.1", "1"},
               {"#1", "100", "1000"},
               {"#2", "10.1972", "101.972"},
               {"#3", "1.01971621", "10.1971621"},
               {"#4", "1", "10"},
               {"#5", "14.50377439", "145.0377439"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const TDriverRun tenth =
        Drive({"1008", QStringLiteral("cbb_PressureUnit=") + c.unit, QStringLiteral("edt_WorkPressure=") + c.tenth,
               "click:Btn_CalcNow", "get:StringGrid1"});
    const QList<QStringList> low = tenth.Grid("StringGrid1");
    ASSERT_EQ(low.size(), 10);
    EXPECT_EQ(low[8][2], "0.15 MPa");
    EXPECT_EQ(low[9][2], "0.80 MPa");
    const TDriverRun one = Drive({"1008", QStringLiteral("cbb_PressureUnit=") + c.unit,
                                  QStringLiteral("edt_WorkPressure=") + c.one, "click:Btn_CalcNow", "get:StringGrid1"});
    const QList<QStringList> high = one.Grid("StringGrid1");
    ASSERT_EQ(high.size(), 10);
    EXPECT_EQ(high[0][2], "1.50 MPa");
    EXPECT_EQ(high[3][2], "1.50 MPa");
  }
}

TEST(SupplySmallForms, TestPressure_ThirdColumnIsEightyWideAfterEachCalculation) {
  TForm01008 form;
  form.RunFormCreate();
  auto* grid = form.Control<QTableWidget>(QStringLiteral("StringGrid1"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rowCount(), 10);
  EXPECT_EQ(grid->columnWidth(2), 80);
}

// ---- 1009 ----

TEST_F(SupplySmallDriver, Tank_DefaultsGiveTheHandWorkedResults) {
  const TDriverRun d = Drive({"--option", "DecimalDigits=5", "1009", "get:edt_RongJiXiSHu", "get:edt_WaterSupply",
                              "get:edt_P1", "get:edt_P2", "get:edt_P0", "get:edt_PumpLift",
                              "get:edt_RegulatingCapacity", "get:edt_TotalCapacity", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_RongJiXiSHu"), "1.05");
  EXPECT_EQ(d.Get("edt_WaterSupply"), "34.22400");
  EXPECT_EQ(d.Get("edt_P1"), "0.46893");
  EXPECT_EQ(d.Get("edt_P2"), "0.61066");
  EXPECT_EQ(d.Get("edt_PumpLift"), "0.53980");
  EXPECT_EQ(d.Get("edt_P0"), "0.44193");
  EXPECT_EQ(d.Get("edt_RegulatingCapacity"), "1.71120");
  EXPECT_EQ(d.Get("edt_TotalCapacity"), "8.98380");
  EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
}

TEST_F(SupplySmallDriver, Tank_CustomKeepsTheTypedBetaAndATankKindOverwritesIt) {
  // β 1.3: Vq = 1.3 × 1.7112 / 0.2 = 11.1228, P0 = 0.56693 / 1.3 - 0.098 = 0.3381.
  const TDriverRun custom = Drive({"1009", "cbb_RongJiXiSHu=自定义", "get:edt_RongJiXiSHu", "edt_RongJiXiSHu=1.3",
                                   "click:Btn_CalcNow", "get:edt_TotalCapacity", "get:edt_P0", "get:Memo_CalcBook"});
  EXPECT_EQ(custom.Get("edt_RongJiXiSHu"), "1.05");  // read before typing: 自定义 kept the text
  EXPECT_EQ(custom.Get("edt_TotalCapacity"), "11.12");
  EXPECT_EQ(custom.Get("edt_P0"), "0.34");
  EXPECT_TRUE(custom.Get("Memo_CalcBook").contains("/1.30 - 0.098")) << custom.Get("Memo_CalcBook").toStdString();

  const TDriverRun kind =
      Drive({"1009", "cbb_RongJiXiSHu=自定义", "edt_RongJiXiSHu=1.3", "cbb_RongJiXiSHu=补气式气压罐（卧式）",
             "get:edt_RongJiXiSHu", "cbb_RongJiXiSHu=#2", "click:Btn_CalcNow", "get:edt_TotalCapacity"});
  EXPECT_EQ(kind.Get("edt_RongJiXiSHu"), "1.25");
  EXPECT_EQ(kind.Get("edt_TotalCapacity"), "9.41");  // β 1.10: 1.1 × 1.7112 / 0.2 = 9.4116
}

TEST_F(SupplySmallDriver, Tank_RatiosThatWouldDivideByZeroAreRefusedAndShowNoResult) {
  for (const char* step : {"edt_GongZuoYaLiBi=1", "edt_GongZuoYaLiBi=0"}) {
    SCOPED_TRACE(step);
    const TDriverRun d = Drive({"1009", step, "click:Btn_CalcNow", "get:edt_TotalCapacity", "get:edt_P2"});
    EXPECT_EQ(d.toasts, QStringList{"工作压力比αb输入有误！"});
    EXPECT_EQ(d.Get("edt_TotalCapacity"), "");
    EXPECT_EQ(d.Get("edt_P2"), "");
  }
  const TDriverRun beta =
      Drive({"1009", "cbb_RongJiXiSHu=自定义", "edt_RongJiXiSHu=0", "click:Btn_CalcNow", "get:edt_P0"});
  EXPECT_EQ(beta.toasts, QStringList{"气压罐容积系数β输入有误！"});
  EXPECT_EQ(beta.Get("edt_P0"), "");
}

TEST_F(SupplySmallDriver, Tank_PressuresFollowTheMainUnit) {
  // P1 0.46893 MPa = 468.93 kPa = 47.818 mH2O (the book keeps four significant digits of the MPa
  // value); pressures typed in kPa enter through the converter.
  const TDriverRun d = Drive({"--option", "PressureMainUnit=KPa", "1009", "get:edt_P1", "get:lbl_UnitP1",
                              "get:lbl_UnitPumpLift", "get:Memo_CalcBook"});
  EXPECT_EQ(d.Get("edt_P1"), "468.93");
  EXPECT_EQ(d.Get("lbl_UnitP1"), "kPa");
  EXPECT_EQ(d.Get("lbl_UnitPumpLift"), "kPa");
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains("  =0.4689 (MPa)\n  =468.93 (kPa)\n"));

  // 49.0332 kPa = 5.0000 mH2O at 101.972 mH2O per MPa: the same P1 as the defaults.
  const TDriverRun kpa = Drive({"--option", "DecimalDigits=5", "1009", "cbb_PressureLossZ_Unit=kPa",
                                "edt_PressureLossZ=49.0332", "click:Btn_CalcNow", "get:edt_P1"});
  EXPECT_EQ(kpa.Get("edt_P1"), "0.46893");
}

TEST(SupplySmallForms, Tank_OnlyCustomEnablesTheBetaEdit) {
  TForm01009 form;
  form.RunFormCreate();
  QComboBox* kind = form.Combo(QStringLiteral("cbb_RongJiXiSHu"));
  QLineEdit* beta = form.Edit(QStringLiteral("edt_RongJiXiSHu"));
  EXPECT_EQ(kind->currentIndex(), 1);
  EXPECT_FALSE(beta->isEnabled());
  EXPECT_EQ(beta->text(), "1.05");
  kind->setCurrentIndex(0);
  EXPECT_TRUE(beta->isEnabled());
  EXPECT_EQ(beta->text(), "1.05");
  const char* want[] = {"1.05", "1.10", "1.10", "1.25"};
  for (int i = 1; i <= 4; ++i) {
    kind->setCurrentIndex(i);
    EXPECT_FALSE(beta->isEnabled()) << i;
    EXPECT_EQ(beta->text(), want[i - 1]) << i;
  }
}

// ---- 1013 / 1014 ----

TEST_F(SupplySmallDriver, Nozzle_FromThePipeTableAndAfterAMaterialChange) {
  const QStringList results{"get:edt_FlowLS", "get:edt_FlowM3h", "get:edt_FlowSpeed", "get:Memo_CalcBook"};
  // First material, first size: DN15, inner 15.7 mm: Q = 0.82 π 0.00785² √490.3325 = 3.5152 L/s.
  const TDriverRun first =
      Drive(QStringList{"1013", "get:Cbb_PipeName", "get:cbb_Diamter", "get:edt_InnerDiamter"} + results);
  EXPECT_TRUE(first.toasts.isEmpty()) << first.toasts.join('|').toStdString();
  EXPECT_EQ(first.Get("Cbb_PipeName"), "测试衬塑钢管");
  EXPECT_EQ(first.Get("cbb_Diamter"), "DN15");
  EXPECT_EQ(first.Get("edt_InnerDiamter"), "15.7");
  EXPECT_EQ(first.Get("edt_FlowLS"), "3.52");
  EXPECT_EQ(first.Get("edt_FlowSpeed"), "18.16");

  // PPR dn20, inner 14.4 mm: 2.9572 L/s = 10.6458 m3/h.
  const TDriverRun ppr = Drive(
      QStringList{"1013", "Cbb_PipeName=测试PPR管", "get:cbb_Diamter", "get:edt_InnerDiamter", "click:Btn_CalcNow"} +
      results);
  EXPECT_EQ(ppr.Get("cbb_Diamter"), "dn20");
  EXPECT_EQ(ppr.Get("edt_InnerDiamter"), "14.4");
  EXPECT_EQ(ppr.Get("edt_FlowLS"), "2.96");
  EXPECT_EQ(ppr.Get("edt_FlowM3h"), "10.65");
  const QString book = ppr.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("Q=0.82×π×(14.40/1000/2)^2×√(2×9.807×25.00)")) << book.toStdString();

  // d 25 mm: u 18.158 m/s, Q 8.913 L/s.
  const TDriverRun d25 =
      Drive(QStringList{"--option", "DecimalDigits=3", "1013", "edt_InnerDiamter=25", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(d25.Get("edt_FlowSpeed"), "18.158");
  EXPECT_EQ(d25.Get("edt_FlowLS"), "8.913");
}

TEST_F(SupplySmallDriver, Orifice_HandWorkedValuesAndAClosedOrifice) {
  const QStringList results{"get:edt_FlowLS", "get:edt_FlowM3s", "get:edt_FlowSpeed"};
  const TDriverRun d = Drive(QStringList{"--option", "DecimalDigits=3", "1014"} + results);
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "21.479");
  EXPECT_EQ(d.Get("edt_FlowLS"), "6.522");
  // 300 kPa = 30.5916 mH2O, φ 0.98, μ 0.62, d 10 mm: u 24.005 m/s, Q 1.193 L/s.
  const TDriverRun kpa = Drive(QStringList{"--option", "DecimalDigits=3", "1014", "cbb_PressureType=kPa",
                                           "edt_Pressure=300", "edt_SpeedCoefficient=0.98", "edt_FlowCoefficient=0.62",
                                           "edt_InnerDiamter=10", "click:Btn_CalcNow"} +
                               results);
  EXPECT_EQ(kpa.Get("edt_FlowSpeed"), "24.005");
  EXPECT_EQ(kpa.Get("edt_FlowLS"), "1.193");
  // A closed orifice has no flow to compute: refused, and no result of the inputs before stays.
  const TDriverRun closed = Drive(QStringList{"1014", "edt_InnerDiamter=0", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(closed.toasts, QStringList{"孔口内径取值有误！"});
  EXPECT_EQ(closed.Get("edt_FlowLS"), "");
  EXPECT_EQ(closed.Get("edt_FlowSpeed"), "");
}

TEST_F(SupplySmallDriver, Nozzle_HeadInMpaEntersThroughTheConverter) {
  // 0.25 MPa = 25.493 mH2O: u = 0.82 √(2 × 9.80665 × 25.493) = 18.336 m/s.
  const TDriverRun d = Drive({"--option", "DecimalDigits=3", "1013", "cbb_PressureType=MPa", "edt_Pressure=0.25",
                              "click:Btn_CalcNow", "get:edt_FlowSpeed", "get:Memo_CalcBook"});
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "18.336");
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains("H=25.493 (mH2O)\n =0.250 (MPa)\n =250.000 (kPa)\n"))
      << d.Get("Memo_CalcBook").toStdString();
}

struct MessageCase {
  const char* id;
  QStringList steps;
  const char* message;
};

TEST_F(SupplySmallDriver, EveryInputMessage) {
  const MessageCase cases[] = {
      {"1008", {"edt_WorkPressure=-"}, "工作压力输入有误！"},
      {"1009", {"edt_RongJiXiSHu=."}, "气压罐容积系数β输入有误！"},
      {"1009", {"edt_Flow=-"}, "系统最大时用水量输入有误！"},
      {"1009", {"edt_Height=1-2"}, "几何高差输入有误！"},
      {"1009", {"edt_PressureLossZ=-"}, "总水头损失输入有误！"},
      {"1009", {"edt_MostDisadvantageousPointPressure=-"}, "最不利点设计压力输入有误！"},
      {"1009", {"edt_GongZuoYaLiBi=-"}, "工作压力比αb输入有误！"},
      {"1009", {"edt_SafeRate=-"}, "安全系数输入有误！"},
      {"1013", {"edt_InnerDiamter=-"}, "计算内径输入有误！"},
      {"1013", {"edt_InnerDiamter=0"}, "计算内径不能小于或等于0！"},
      {"1013", {"edt_InnerDiamter=-3"}, "计算内径不能小于或等于0！"},
      {"1013", {"edt_Pressure=-"}, "压力输入有误！"},
      {"1014", {"edt_InnerDiamter=-"}, "孔口内径取值有误！"},
      {"1014", {"edt_SpeedCoefficient=-"}, "流速系数φ取值有误！"},
      {"1014", {"edt_FlowCoefficient=-"}, "流量系数μ取值有误！"},
      {"1014", {"edt_Pressure=-"}, "压力输入有误！"},
      // The coefficients are checked before the head, though the head row stands above them.
      {"1014", {"edt_Pressure=-", "edt_FlowCoefficient=-"}, "流量系数μ取值有误！"},
      // Two bad inputs: the first in form order is the one shown.
      {"1009", {"edt_SafeRate=-", "edt_Height=-"}, "几何高差输入有误！"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.steps.join(' ').toStdString());
    const TDriverRun d = Drive(QStringList{c.id} + c.steps + QStringList{"click:Btn_CalcNow", "get:Memo_CalcBook"});
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(d.Get("Memo_CalcBook"), "");
  }
}

}  // namespace
