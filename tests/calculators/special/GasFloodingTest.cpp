// The HFC-227ea flooding system (8001): the formula routine over a fixture altitude table, worked
// by hand after GB 50370-2005 3.3 (S = 0.1269 + 0.000513·T, W = K·(V/S)·C1/(100 − C1),
// Qx = W/t, Fx = K1·Qx/√Pf), and the form through the form driver on the shipped data file.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"
#include "DBFixture.h"
#include "ShippedData.h"
#include "UnitDBFunc.h"
#include "calculators/special/Unit08001Func.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using mervoxtest::Drive;
using mervoxtest::ExpectRel;
using mervoxtest::TDriven;

const char* const kGasAltitudeSql = R"sql(
CREATE TABLE GasFire_B_AltitudeFix (altitude REAL, correction REAL);
INSERT INTO GasFire_B_AltitudeFix VALUES (0, 1.000);
INSERT INTO GasFire_B_AltitudeFix VALUES (1000, 0.900);
INSERT INTO GasFire_B_AltitudeFix VALUES (2000, 0.800);
)sql";

class GasFlooding : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("gas-flooding", kGasAltitudeSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  static TParamDict Zone(double h, double C1 = 8, double t = 10, double Pf = 1200, bool manual = false) {
    TParamDict d;
    d.Add("防护区是否爆炸类型", "无爆炸危险的气体、液体类火灾和固体类火灾的防护区，应采用灭火设计浓度");
    d.Add("可燃物或场所", "通讯机房和电子计算机房");
    d.Add("防护区净容积V_m3", 1000.0);
    d.Add("设计浓度C1_百分之", C1);
    d.Add("喷放时间t_s", t);
    d.Add("海拔高度h_m", h);
    d.Add("最低环境温度T_C", 20.0);
    d.Add("围护结构承压Pf_Pa", Pf);
    d.Add(manual ? "灭火剂剩余量_kg" : "灭火剂剩余量百分比_百分之", 2.0);
    d.Add("泄压口系数K1", 0.15);
    return d;
  }
};

TEST_F(GasFlooding, DesignQuantityStoredQuantityAndVentArea) {
  // K 1 at 0 m, V 1000, C1 8, T 20, t 10: S 0.13716, W = 1000/0.13716 × 8/92 = 633.9787 kg,
  // Qx 63.39787 kg/s, W0 = 1.02 W = 646.6583 kg, Fx = 0.15 × 63.39787/√1200 = 0.2745208 m².
  TParamDict d = Zone(0);
  QString err = "stale";
  err = RunFormulaRoutine(Unit08001Func::Calc, d);
  ASSERT_EQ(err, "");
  ExpectRel(d, "泄压口海拔高度修正系数K", 1);
  ExpectRel(d, "灭火剂比容S_m3kg", 0.13716);
  ExpectRel(d, "灭火剂设计用量W_kg", 633.9787236740335);
  ExpectRel(d, "灭火剂平均喷放速率Qx_kgs", 63.39787236740335);
  ExpectRel(d, "灭火剂剩余量_kg", 633.9787236740335 * 0.02);
  ExpectRel(d, "灭火剂总量W0_kg", 646.6582981475142);
  ExpectRel(d, "泄压口面积Fx_m2", 0.27452084008027394);
  EXPECT_EQ(d.Keys().mid(10),
            (QStringList{"泄压口海拔高度修正系数K", "灭火剂比容S_m3kg", "灭火剂设计用量W_kg",
                         "灭火剂平均喷放速率Qx_kgs", "灭火剂剩余量_kg", "灭火剂总量W0_kg", "泄压口面积Fx_m2"}));

  // A residue typed in kg is added as it is.
  TParamDict manual = Zone(0, 8, 10, 1200, true);
  ASSERT_EQ(RunFormulaRoutine(Unit08001Func::Calc, manual), "");
  ExpectRel(manual, "灭火剂总量W0_kg", 635.9787236740335);
}

TEST_F(GasFlooding, AltitudeFactorInterpolatedInsideTheTable) {
  const struct { double h, K; } cases[] = {{1000, 0.9}, {1500, 0.85}, {0, 1.0}, {2000, 0.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    TParamDict d = Zone(c.h);
    ASSERT_EQ(RunFormulaRoutine(Unit08001Func::Calc, d), "");
    ExpectRel(d, "泄压口海拔高度修正系数K", c.K);
    ExpectRel(d, "灭火剂设计用量W_kg", 633.9787236740335 * c.K);
    EXPECT_FALSE(d.ContainsKey("附录B表的海拔高度范围"));
  }
}

// Beyond the rows K follows the standard atmosphere's pressure ratio from the end row:
// K = K0·p(h)/p(h0), the reference values p from fluids.atmosphere.ATMOSPHERE_1976 (python3-fluids),
// whose geometric altitudes differ from the formula's geopotential ones by under 0.1 %.
TEST_F(GasFlooding, AltitudeFactorBeyondTheTableFollowsTheStandardAtmosphere) {
  const struct {
    double h, K, h0, K0;
  } cases[] = {
      {2500, 0.7516017, 2000, 0.8},   // 0.8 · p(2500)/p(2000)
      {11000, 0.2284232, 2000, 0.8},  // the troposphere's top
      {-500, 1.0607254, 0, 1.0},      // below the first row
      {-2000, 1.2611185, 0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    TParamDict d = Zone(c.h);
    ASSERT_EQ(RunFormulaRoutine(Unit08001Func::Calc, d), "");
    EXPECT_NEAR(d.F("泄压口海拔高度修正系数K"), c.K, 1e-3);
    ExpectRel(d, "灭火剂设计用量W_kg", 633.9787236740335 * d.F("泄压口海拔高度修正系数K"));
    // The book names the table's range and the end row it starts from.
    EXPECT_EQ(d.S("附录B表的海拔高度范围"), "0~2000");
    EXPECT_EQ(d.F("附录B表端行海拔高度h0_m"), c.h0);
    EXPECT_EQ(d.F("附录B表端行修正系数K0"), c.K0);
  }
  // Above the troposphere and below the standard atmosphere's table the altitude is refused.
  for (double h : {11000.5, 99999999.0, -2000.5}) {
    SCOPED_TRACE(h);
    TParamDict d = Zone(h);
    EXPECT_EQ(RunFormulaRoutine(Unit08001Func::Calc, d), "海拔高度h超出适用范围(-2000~11000m)！");
    EXPECT_FALSE(d.ContainsKey("泄压口海拔高度修正系数K"));
  }
}

// The shipped table (GB 50370-2005 appendix B) ends at 4500 m with K 0.565: beyond it the pressure
// ratio of ATMOSPHERE_1976 carries K on, where a straight line gave 0.25 at 8000 m.
TEST(GasFloodingShipped, AltitudeFactorAtAndBeyondTheLastRow) {
  const struct { double h, K; } cases[] = {{4500, 0.565}, {6000, 0.4619355}, {8000, 0.3487839}};
  mervoxtest::WithShippedData([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.h);
      TParamDict d;
      d.Add("防护区净容积V_m3", 1000.0);
      d.Add("设计浓度C1_百分之", 8.0);
      d.Add("喷放时间t_s", 10.0);
      d.Add("海拔高度h_m", c.h);
      d.Add("最低环境温度T_C", 20.0);
      d.Add("围护结构承压Pf_Pa", 1200.0);
      d.Add("灭火剂剩余量百分比_百分之", 2.0);
      d.Add("泄压口系数K1", 0.15);
      ASSERT_EQ(RunFormulaRoutine(Unit08001Func::Calc, d), "");
      EXPECT_NEAR(d.F("泄压口海拔高度修正系数K"), c.K, 1e-3);
    }
  });
}

TEST_F(GasFlooding, ArithmeticFaultsAreErrors) {
  const struct {
    const char* name;
    double C1, t, Pf;
  } cases[] = {{"C1 100", 100, 10, 1200}, {"t 0", 8, 0, 1200}, {"Pf 0", 8, 10, 0}, {"Pf negative", 8, 10, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Zone(0, c.C1, c.t, c.Pf);
    const QString err = RunFormulaRoutine(Unit08001Func::Calc, d);
    EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
    EXPECT_FALSE(d.ContainsKey("泄压口面积Fx_m2"));
  }
}

TEST(GasFloodingForm, DefaultsOnTheShippedDataFile) {
  // The first zone type's first entry (the archives, 10 %, 10 s) at 0 m: K 1,
  // W = 1000/0.13716 × 10/90 = 810.0839 kg, Fx = 0.15 × 81.00839/√1200 = 0.3507766 m².
  const TDriven d = Drive({"8001", "get:cbb_KeRanWu_Type", "get:edt_C1", "get:ComboEdt_t", "get:edt_W", "get:edt_Fx",
                           "get:Memo_CalcBook", "cbb_FangHuQu_type=#1", "get:edt_C1", "cbb_YuLiang_CalcType=#1",
                           "get:lbl_YuLiang_Unit", "get:edt_YuLiang"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("cbb_KeRanWu_Type"), QStringLiteral("图书、档案、票据和文物资料库"));
  EXPECT_EQ(d.Get("ComboEdt_t"), "10");
  EXPECT_EQ(d.Get("edt_W"), "810.08");
  EXPECT_EQ(d.Get("edt_Fx"), "0.3508");
  EXPECT_EQ(d.Get("lbl_YuLiang_Unit"), "kg");
  EXPECT_EQ(d.Get("edt_YuLiang"), "2");
  EXPECT_NE(d.Get("edt_C1"), "10");  // the inerting list's first entry
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral(" =0.3508 (m2)"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("△W1+△W2=16.20 (kg)")));
}

// Beyond the shipped table the book substitutes the end row and the altitude into K's formula:
// 0.565·[(1 − 2.25577e-5·5000)/(1 − 2.25577e-5·4500)]^5.25588 = 0.528705 (python3), at either
// decimals.
TEST(GasFloodingForm, BookSubstitutesTheAltitudeBeyondTheTable) {
  for (const char* digits : {"2", "6"}) {
    SCOPED_TRACE(digits);
    const TDriven d = Drive({"--option", QStringLiteral("DecimalDigits=") + digits, "8001", "edt_h=5000",
                             "click:Btn_CalcNow", "get:Memo_CalcBook"});
    const QString book = d.Get("Memo_CalcBook");
    const QString h = QString::fromUtf8(*digits == '2' ? "5000.00" : "5000.000000");
    EXPECT_TRUE(
        book.contains(QStringLiteral(" =0.565·[(1-2.25577×10^-5·%1)/(1-2.25577×10^-5·4500)]^5.25588\n =0.5287").arg(h)))
        << book.toStdString();
  }
}

TEST(GasFloodingForm, EveryZoneTypeListsItsEntries) {
  for (const char* type : {"#0", "#1"}) {
    SCOPED_TRACE(type);
    const TDriven d = Drive({"8001", QStringLiteral("cbb_FangHuQu_type=") + type, "get:cbb_KeRanWu_Type", "get:edt_C1",
                             "click:Btn_CalcNow", "get:edt_W"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_FALSE(d.Get("cbb_KeRanWu_Type").isEmpty());
    EXPECT_FALSE(d.Get("edt_W").isEmpty());
  }
}

TEST(GasFloodingForm, ManualResidueAndMessages) {
  const TDriven d = Drive({"8001",
                           "cbb_YuLiang_CalcType=#1",
                           "click:Btn_CalcNow",
                           "get:edt_W0",
                           "get:Memo_CalcBook",
                           "edt_V=-",
                           "click:Btn_CalcNow",
                           "get:edt_W",
                           "edt_V=1000",
                           "edt_C1=-",
                           "click:Btn_CalcNow",
                           "edt_C1=100",
                           "click:Btn_CalcNow",
                           "edt_C1=10",
                           "ComboEdt_t=x",
                           "click:Btn_CalcNow",
                           "ComboEdt_t=10",
                           "edt_h=-",
                           "click:Btn_CalcNow",
                           "edt_h=0",
                           "edt_T=-",
                           "click:Btn_CalcNow",
                           "edt_T=20",
                           "edt_pf=-",
                           "click:Btn_CalcNow",
                           "edt_pf=1200",
                           "edt_YuLiang=-",
                           "click:Btn_CalcNow"});
  // W0 = 810.0839 + 2 kg.
  EXPECT_EQ(d.Get("edt_W0"), "812.08");
  EXPECT_EQ(d.Get("edt_W"), "");  // a refused run leaves the results empty
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("△W1+△W2=2.00 (kg)"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("/100=")));
  ASSERT_EQ(d.toasts.size(), 8) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.toasts[0], QStringLiteral("防护区净容积V输入有误！"));
  EXPECT_EQ(d.toasts[1], QStringLiteral("设计浓度C1输入有误！"));
  EXPECT_EQ(d.toasts[2], QStringLiteral("设计浓度C1输入有误！"));  // 100 % is no design
  EXPECT_EQ(d.toasts[3], QStringLiteral("喷放时间t输入有误！"));
  EXPECT_EQ(d.toasts[4], QStringLiteral("海拔高度h输入有误！"));
  EXPECT_EQ(d.toasts[5], QStringLiteral("最低环境温度T输入有误！"));
  EXPECT_EQ(d.toasts[6], QStringLiteral("围护结构承压Pf输入有误！"));
  EXPECT_EQ(d.toasts[7], QStringLiteral("灭火剂剩余量输入有误！"));
}

// A data file without the concentration table: the failed query is a toast, the list stays empty,
// and "计  算" reads no item that is not there but the concentration and time as typed.
class GasFloodingWithoutConcentrations : public mervoxtest::CalculatorPages {
 protected:
  GasFloodingWithoutConcentrations() : CalculatorPages("gas-flooding-no-fm200", kGasAltitudeSql, {8001}) {}
};

TEST_F(GasFloodingWithoutConcentrations, EmptyCombustibleListStillCalculates) {
  GetOptionFunc()->DecimalDigits = 2;
  TFormTemplate* f = Open(8001);
  ASSERT_NE(f, nullptr);
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_TRUE(toasts[0].contains(QStringLiteral("FM200_NongDu"))) << toasts.join('|').toStdString();
  QComboBox* fuels = f->Combo(QStringLiteral("cbb_KeRanWu_Type"));
  EXPECT_EQ(fuels->count(), 0);
  // Another zone type queries again and fails the same way, keeping the edits' texts.
  toasts.clear();
  f->Combo(QStringLiteral("cbb_FangHuQu_type"))->setCurrentIndex(1);
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_EQ(f->Edit(QStringLiteral("edt_C1"))->text(), "10");
  toasts.clear();
  f->Control<QAbstractButton>(QStringLiteral("Btn_CalcNow"))->click();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  // C1 10 %, t 10 s, K 1: W = 1000/0.13716·10/90 = 810.08 kg.
  EXPECT_EQ(f->Edit(QStringLiteral("edt_W"))->text(), "810.08");
  EXPECT_EQ(f->Edit(QStringLiteral("edt_Qx"))->text(), "81.01");
  const QString book = f->Memo_CalcBook->toPlainText();
  EXPECT_TRUE(book.contains(QStringLiteral("可燃物或场所：\n"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("喷放时间：10.00s"))) << book.toStdString();
}

}  // namespace
