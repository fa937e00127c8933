// Formula routine of the solar hot-water system (2003) and its proposal of the solar fraction.
// Expected values worked by hand from the formulas of GB50364-2018.

#include "FormulaRoutine.h"
#include <gtest/gtest.h>

#include "calculators/hotwater/Unit02003Func.h"

namespace {

// Checks the solar routine and its proposal of the solar fraction without a form or a database.
// Solar builds a full input set whose parameters are the values the tests vary; Calc reads it and
// adds areas, tank volume and pump flow to the same dictionary, with area keys that depend on the
// system type. ProposeSolarFraction stands apart and maps a radiation total to a band and a whole
// percentage.
TParamDict Solar(int id, double qr = 40, double JT = 18035.01, double Rs = 100) {
  TParamDict d;
  d.Add("系统类型", id == 1 ? "直接太阳能热水系统" : "间接太阳能热水系统");
  d.Add("系统类型id", id);
  // Added for the indirect system alone, so the direct runs also show that Calc manages without
  // it.
  if (id != 1) d.Add("间接太阳能系统折算系数", 0.000368);
  d.Add("建筑类型", "住宅");
  d.Add("用水类型", "有热水器和沐浴设备");
  d.Add("平均日热水用水定额", qr);
  d.Add("定额单位", "L/(人·d)");
  d.Add("年均日太阳辐射量_kjm2", JT);
  d.Add("水的定压比热容_kjkgc", 4.187);
  d.Add("数量", 216.0);
  d.Add("数量单位", "人");
  d.Add("同日使用率", 0.9);
  d.Add("太阳能保证率_百分之", 51.0);
  d.Add("冷水温度_C", 10.0);
  d.Add("热水温度_C", 60.0);
  d.Add("年均集热效率_百分之", 45.0);
  d.Add("水的密度_kgl", 0.983191);
  d.Add("太阳能系统热损失率", 0.20);
  d.Add("单位面积产热水量_ldm2", 70.0);
  d.Add("单位面积工质流量_m3hm2", 0.072);
  d.Add("面积补偿比_百分之", Rs);
  return d;
}

TEST(Solar02003Routine, DirectAndIndirectAtTheDefaults) {
  // Qw = 40 × 216 × 0.9 = 7776 L/d; Ac = 7776 × 0.983191 × 4.187 × 50 × 0.51 / (18035.01 × 0.45 ×
  // 0.8) = 125.72406 m²; Vrx = 70 × Ac, qx = 0.072 × Ac; AIN = Ac × (1 + 0.000368 × Ac).
  const double Ac = 125.72406064;
  TParamDict direct = Solar(1);
  ASSERT_EQ(RunFormulaRoutine(Unit02003Func::Calc, direct), "");
  EXPECT_NEAR(direct.F("日均用水量_l"), 7776, 1e-9);
  EXPECT_NEAR(direct.F("直接集热器总面积_未补偿_m2"), Ac, 1e-6);
  EXPECT_NEAR(direct.F("直接集热器总面积_m2"), Ac, 1e-6);
  EXPECT_NEAR(direct.F("储热水箱有效容积_l"), 8800.68424, 1e-4);
  EXPECT_NEAR(direct.F("强制循环泵流量_m3h"), 9.0521324, 1e-6);
  EXPECT_FALSE(direct.ContainsKey("间接集热器总面积_m2"));

  TParamDict indirect = Solar(2);
  ASSERT_EQ(RunFormulaRoutine(Unit02003Func::Calc, indirect), "");
  EXPECT_NEAR(indirect.F("间接集热器总面积_未补偿_m2"), 131.540867, 1e-5);
  EXPECT_NEAR(indirect.F("间接集热器总面积_m2"), 131.540867, 1e-5);
  // The tank follows the chosen system's own area: 70 × 131.540867 = 9207.86 L, not the direct
  // 8800.68.
  EXPECT_NEAR(indirect.F("储热水箱有效容积_l"), 70 * 131.540867, 1e-3);
  EXPECT_FALSE(indirect.ContainsKey("直接集热器总面积_m2"));

  // Rs 80 %: the area grows by 1/0.8, the tank and the pump stay on the uncompensated area.
  TParamDict compensated = Solar(1, 40, 18035.01, 80);
  ASSERT_EQ(RunFormulaRoutine(Unit02003Func::Calc, compensated), "");
  EXPECT_NEAR(compensated.F("直接集热器总面积_m2"), Ac / 0.8, 1e-6);
  EXPECT_NEAR(compensated.F("储热水箱有效容积_l"), 8800.68424, 1e-4);
}

// JT is a divisor in the area formula, so 0 has to end in an error text and not in an infinite
// area.
TEST(Solar02003Routine, ZeroRadiationIsAnError) {
  TParamDict d = Solar(1, 40, 0);
  const QString err = RunFormulaRoutine(Unit02003Func::Calc, d);
  EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
}

TEST(Solar02003Routine, SolarFractionProposalAtEveryBandEdge) {
  struct Case {
    double H;
    const char* band;
    int f;
  };
  // Within a band the value is interpolated and its fraction dropped: 6699 gives 50 + 10 ×
  // 1299/1300 = 59.99, so 59. Outside the bands it is held at 80 above 7900 and at 30 below 3000.
  // The shared edges differ: 6700 belongs to the upper band, 5400 and 4200 to the lower.
  const Case cases[] = {
      {7901, "60%~80%", 80}, {7900, "60%~80%", 80}, {7899, "60%~80%", 79}, {6701, "60%~80%", 60}, {6700, "60%~80%", 60},
      {6699, "50%~60%", 59}, {6000, "50%~60%", 54}, {5401, "50%~60%", 50}, {5400, "40%~50%", 50}, {5399, "40%~50%", 49},
      {4201, "40%~50%", 40}, {4200, "30%~40%", 40}, {4199, "30%~40%", 39}, {3600, "30%~40%", 35}, {3001, "30%~40%", 30},
      {3000, "30%~40%", 30}, {2999, "30%~40%", 30}, {2900, "30%~40%", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.H);
    const Unit02003Func::TSolarFraction p = Unit02003Func::ProposeSolarFraction(c.H);
    EXPECT_EQ(p.band, QString::fromUtf8(c.band));
    EXPECT_EQ(p.value, c.f);
  }
}

}  // namespace
