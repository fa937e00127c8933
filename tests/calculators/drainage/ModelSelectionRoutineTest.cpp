// Formula routines of the structure-choosing calculators (3005 septic tank, 3006 grease trap,
// 3009 blow-down pool) on a small fixture data file. Volumes and flows are worked by hand; the
// choice of n units is checked against one query per n, as the data file would answer it.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormulaRoutine.h"
#include "ModelSelectionFixture.h"
#include "UnitDBFunc.h"
#include "calculators/drainage/ModelSelection.h"
#include "calculators/drainage/Unit03005Func.h"
#include "calculators/drainage/Unit03006Func.h"
#include "calculators/drainage/Unit03009Func.h"

namespace {

class ModelSelectionRoutine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("model-selection", modelfixture::kSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
};

void AddSepticRow(TParamDict& d, int i, double people, double bf = 100, double qw = 90, double tw = 24,
                  double qn = 0.70, double tn = 180) {
  const QString k = QString::number(i);
  d.AddOrSetValue("服务总人数" + k, people);
  d.AddOrSetValue("实际使用系数bf_百分之" + k, bf);
  d.AddOrSetValue("每日污水量_lpd" + k, qw);
  d.AddOrSetValue("污水停留时间_h" + k, tw);
  d.AddOrSetValue("每日污泥量_lpd" + k, qn);
  d.AddOrSetValue("清掏周期_d" + k, tn);
}

void SepticFlags(TParamDict& d, bool water, bool car, bool cover) {
  d.AddOrSetValue("化粪池特性_有地下水", water);
  d.AddOrSetValue("化粪池特性_可过汽车", car);
  d.AddOrSetValue("化粪池特性_有覆土", cover);
}

TEST_F(ModelSelectionRoutine, SepticTankVolumesAndTheFirstModelOfTheSite) {
  // 400 people, 100 %, 90 L, 24 h: Vw = 400×90×24/24000 = 36; Vn = 400×0.70×180×0.05×0.8×1.2/100
  // = 24.192; V = 60.192 m3: S50 is too small, S75 is the first of the site (no groundwater, cover).
  TParamDict d;
  AddSepticRow(d, 1, 400);
  SepticFlags(d, false, false, true);
  d.AddOrSetValue("总行数", 1);
  ASSERT_EQ(RunFormulaRoutine(Unit03005Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("实际使用人数1"), 400, 1e-12);
  EXPECT_NEAR(d.F("污水容积_m31"), 36, 1e-12);
  EXPECT_NEAR(d.F("污泥容积_m31"), 24.192, 1e-12);
  EXPECT_NEAR(d.F("有效容积_m31"), 60.192, 1e-12);
  EXPECT_NEAR(d.F("总有效容积_m3"), 60.192, 1e-12);
  EXPECT_EQ(d.S("钢筋砼化粪池型号"), "S75");
  EXPECT_EQ(d.F("钢筋砼化粪池有效容积_m3"), 75);
  EXPECT_EQ(d.S("钢筋砼化粪池平面尺寸"), "7000×2500");
  EXPECT_EQ(d.S("钢筋砼化粪池所在页码"), "P11");
  EXPECT_EQ(d.S("型号查询错误"), "");
  // A second calculation replaces the results: 70 % of 1000 people need 105.336 m3, which only
  // a type-2 row would hold (not a septic tank of this table): no model, one unit only.
  AddSepticRow(d, 1, 1000, 70);
  ASSERT_EQ(RunFormulaRoutine(Unit03005Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("总有效容积_m3"), 105.336, 1e-9);
  EXPECT_EQ(d.S("钢筋砼化粪池型号"), "");
  EXPECT_EQ(d.F("钢筋砼化粪池有效容积_m3"), 0);
  // The site decides: with groundwater, vehicles and cover only W100 fits.
  AddSepticRow(d, 1, 400);
  SepticFlags(d, true, true, true);
  ASSERT_EQ(RunFormulaRoutine(Unit03005Func::Calc, d, QString()), "");
  EXPECT_EQ(d.S("钢筋砼化粪池型号"), "W100");
}

TEST_F(ModelSelectionRoutine, GreaseTrapFlowsAndUnitsSideBySide) {
  const struct {
    int type;
    double persons, area, flow_ls;
    double N, qls;
    const char* model;
    double volume, flow;
  } cases[] = {
      // 400 × 60 × 1.5 × 1.5 × 1.2 / (4 × 1000) = 16.2 m3/h = 4.5 L/s: G2 (4.0) is too small;
      // two units of 2.25 each: G2 is the first row that takes 2.25 (G3 comes later).
      {0, 400, 0, 0, 400, 4.5, "2座并联：G2", 12, 8},
      // 450 m2 / 1.30 = 346.2, rounded up to 347 diners: 14.0535 m3/h = 3.90375 L/s, one G2.
      {1, 0, 450, 0, 347, 3.90375, "G2", 6, 4},
      // A given 8 L/s, twice the largest model: two G2.
      {2, 0, 0, 8, 0, 8, "2座并联：G2", 12, 8},
      // 1.5 L/s: the first row, G1.
      {2, 0, 0, 1.5, 0, 1.5, "G1", 3, 2},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("隔油池选型计算类型ID", c.type);
    if (c.type == 0) d.Add("餐厅用餐人数_p", c.persons);
    if (c.type == 1) {
      d.Add("餐厅使用面积_m2", c.area);
      d.Add("餐厅座位最小使用面积_m2p", 1.30);
    }
    if (c.type != 2) {
      d.Add("用水定额_lpd", 60.0);
      d.Add("用餐历时_h", 4.0);
      d.Add("时变化系数kh", 1.5);
      d.Add("秒时变化系数Ks", 1.5);
      d.Add("用水量南北地区差异系数", 1.2);
    } else {
      d.Add("处理水量_ls", c.flow_ls);
    }
    d.Add("隔油池特性_有地下水", false);
    d.Add("隔油池特性_有覆土", false);
    ASSERT_EQ(RunFormulaRoutine(Unit03006Func::Calc, d, QString()), "");
    if (c.type != 2) {
      EXPECT_EQ(d.F("餐厅用餐人数_p"), c.N);
    }
    EXPECT_NEAR(d.F("处理水量_ls"), c.qls, 1e-9);
    EXPECT_NEAR(d.F("处理水量_m3h"), c.qls * 3.6, 1e-9);
    EXPECT_EQ(d.S("钢筋砼隔油池型号"), QString::fromUtf8(c.model));
    EXPECT_NEAR(d.F("钢筋砼隔油池有效容积_m3"), c.volume, 1e-12);
    EXPECT_NEAR(d.F("钢筋砼隔油池最大设计秒流量_ls"), c.flow, 1e-12);
  }
}

TParamDict PoolInputs(double E, double tw, double ty, double tL, bool water = false) {
  TParamDict d;
  d.Add("锅炉蒸发量_th", E);
  d.Add("锅炉排污水温度_C", tw);
  d.Add("降温池排水温度_C", ty);
  d.Add("冷却水的温度_C", tL);
  d.Add("排污量占蒸发量比例_百分之", 6.5);
  d.Add("混合不均匀系数", 1.5);
  d.Add("锅炉排污降温池特性_有地下水", water);
  d.Add("锅炉排污降温池_可过车", false);
  return d;
}

TEST_F(ModelSelectionRoutine, BlowDownPool) {
  // qw = 10 × 6.5 / 100 = 0.65 m3; V = ((100 − 40)/(100 − 30) × 1.5 + 1) × 0.65 = 1.485714 m3: P2.
  TParamDict d = PoolInputs(10, 100, 40, 30);
  ASSERT_EQ(RunFormulaRoutine(Unit03009Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("锅炉排污降温池定期排污量_m3班"), 0.65, 1e-12);
  EXPECT_NEAR(d.F("锅炉排污降温池有效容积_m3"), 1.4857142857142858, 1e-12);
  EXPECT_EQ(d.S("锅炉排污降温池型号"), "P2");
  EXPECT_EQ(d.F("锅炉排污降温池总有效容积_m3"), 2);
  // No cooling (tw = ty): V = qw = 40 × 6.5 % = 2.6 m3, above P2's 2.0: two P2.
  TParamDict e = PoolInputs(40, 100, 100, 30);
  ASSERT_EQ(RunFormulaRoutine(Unit03009Func::Calc, e, QString()), "");
  EXPECT_NEAR(e.F("锅炉排污降温池有效容积_m3"), 2.6, 1e-12);
  EXPECT_EQ(e.S("锅炉排污降温池型号"), "2座：P2");
  EXPECT_EQ(e.F("锅炉排污降温池总有效容积_m3"), 4);
  EXPECT_EQ(e.F("锅炉排污降温池总排污量_m3班"), 2);
  // With groundwater only P3 (0.65 m3) is left: three of them for 1.4857 m3.
  TParamDict f = PoolInputs(10, 100, 40, 30, true);
  ASSERT_EQ(RunFormulaRoutine(Unit03009Func::Calc, f, QString()), "");
  EXPECT_EQ(f.S("锅炉排污降温池型号"), "3座：P3");
  EXPECT_NEAR(f.F("锅炉排污降温池总有效容积_m3"), 1.95, 1e-12);
}

TEST_F(ModelSelectionRoutine, BlowDownPoolRefusesCoolingWaterNotColderThanTheOutlet) {
  // Mixing never brings the blow-down below its colder part: cooling water at or above ty = 40 ℃
  // is refused; just below it, V = ((100 − 40)/(100 − 39.9) × 1.5 + 1) × 0.65 = 1.623378 m3.
  const struct {
    double tL;
    const char* err;
    double V;
  } cases[] = {
      {40, "冷却水的温度应低于降温池排水温度！", 0},
      {45, "冷却水的温度应低于降温池排水温度！", 0},
      {39.9, "", 1.6233777038269552},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = PoolInputs(10, 100, 40, c.tL);
    EXPECT_EQ(RunFormulaRoutine(Unit03009Func::Calc, d, QString()), QString::fromUtf8(c.err));
    EXPECT_EQ(d.ContainsKey("锅炉排污降温池有效容积_m3"), *c.err == '\0');
    if (*c.err == '\0') {
      EXPECT_NEAR(d.F("锅炉排污降温池有效容积_m3"), c.V, 1e-12);
    }
  }
}

TEST_F(ModelSelectionRoutine, ZeroDivisorsAreErrors) {
  TParamDict pool = PoolInputs(10, 30, 40, 30);
  EXPECT_NE(RunFormulaRoutine(Unit03009Func::Calc, pool, QString()), "");
  EXPECT_FALSE(pool.ContainsKey("锅炉排污降温池有效容积_m3"));
  TParamDict trap;
  trap.Add("隔油池选型计算类型ID", 0);
  trap.Add("餐厅用餐人数_p", 400.0);
  trap.Add("用水定额_lpd", 60.0);
  trap.Add("用餐历时_h", 0.0);
  trap.Add("时变化系数kh", 1.5);
  trap.Add("秒时变化系数Ks", 1.5);
  trap.Add("用水量南北地区差异系数", 1.2);
  trap.Add("隔油池特性_有地下水", false);
  trap.Add("隔油池特性_有覆土", false);
  EXPECT_NE(RunFormulaRoutine(Unit03006Func::Calc, trap, QString()), "");
  EXPECT_FALSE(trap.ContainsKey("处理水量_ls"));
}

TEST_F(ModelSelectionRoutine, DataFileErrorOfTheModelQueryIsKeptApartFromTheVolume) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("model-selection-empty", "CREATE TABLE x (a);"), "");
  TParamDict d = PoolInputs(10, 100, 40, 30);
  ASSERT_EQ(RunFormulaRoutine(Unit03009Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("锅炉排污降温池有效容积_m3"), 1.4857142857142858, 1e-12);
  EXPECT_EQ(d.S("锅炉排污降温池型号"), "");
  EXPECT_TRUE(d.S("型号查询错误").startsWith("数据库错误：")) << d.S("型号查询错误").toStdString();
}

TEST_F(ModelSelectionRoutine, ChoiceEqualsOneQueryPerUnitCount) {
  // The loop as a data file would run it: for n = 1 ... 5000 the first stored row with
  // capacity >= need / n.
  auto perQuery = [](double need, drainage::TModelPick& out) {
    out = {};
    for (int n = 1; n <= 5000; ++n) {
      TDBTable rows;
      EXPECT_EQ(GetDB()->Query("SELECT * FROM \"Oil_Separator\" WHERE type=2 AND flow>=?1 AND di_xia_shui=?2 AND "
                               "fu_tu=?3 ORDER BY rowid",
                               rows, {need / n, 0, 0}),
                "");
      if (rows.IsEmpty()) continue;
      out.found = true;
      out.n = n;
      out.name = rows.AsString(0, "name");
      return;
    }
  };
  for (double need :
       {0.0, 1.99, 2.0, 2.0000001, 3.0, 4.0, 4.5, 7.99, 8.0, 12.0, 12.01, 1000.0, 19999.9, 20000.0, 20000.1}) {
    SCOPED_TRACE(need);
    drainage::TModelPick fast, slow;
    ASSERT_EQ(drainage::PickModel("Oil_Separator", "type=2 AND di_xia_shui=?1 AND fu_tu=?2", {0, 0}, "flow", true, need,
                                  5000, fast),
              "");
    perQuery(need, slow);
    EXPECT_EQ(fast.found, slow.found);
    EXPECT_EQ(fast.n, slow.n);
    EXPECT_EQ(fast.name, slow.name);
  }
}

}  // namespace
