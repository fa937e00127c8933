// Formula routine of 15001, the road culvert design flood by the rainstorm reasoning method.
// Expected values worked by hand (python3): north τ = k3·(L/√IZ)^α1, μ = k1·Sp^β1; south
// τ = k4·(L/√IZ)^α2·Sp^(−β3), μ = k2·Sp^β2·F^(−λ1); Qp = 0.278·(Sp/τ^n − μ)·F.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormulaRoutine.h"

#include "calculators/special/Unit15001Func.h"

namespace {

using mervoxtest::ExpectRel;

struct TRegion {
  double k1, k3, a1, b1;          // north
  double k2, k4, a2, b2, b3, l1;  // south
};
const TRegion kDefaults{1.23, 0.70, 0.41, 0.61, 0.742, 3.67, 0.620, 0.542, 0.203, 0.222};

TParamDict Inputs(const char* region, const TRegion& c, double n, double L, double IZ, double Sp, double F) {
  TParamDict d;
  d.Add("项目位置_北方南方", region);
  if (QString::fromUtf8(region) == QStringLiteral("北方")) {
    d.Add("损失参数系数k1", c.k1);
    d.Add("汇流时间系数k3", c.k3);
    d.Add("汇流时间指数α1", c.a1);
    d.Add("损失参数指数β1", c.b1);
  } else {
    d.Add("损失参数系数k2", c.k2);
    d.Add("汇流时间系数k4", c.k4);
    d.Add("汇流时间指数α2", c.a2);
    d.Add("损失参数指数β2", c.b2);
    d.Add("汇流时间指数β3", c.b3);
    d.Add("损失参数指数λ1", c.l1);
  }
  d.Add("暴雨递减指数n", n);
  d.Add("主河沟长度L_km", L);
  d.Add("主河沟平均坡度IZ_千分之", IZ);
  d.Add("设计雨力Sp_mmh", Sp);
  d.Add("汇水面积F_km2", F);
  return d;
}

TEST(CulvertRainstormRoutine, FloodOfEachRegion) {
  const struct {
    const char* name;
    const char* region;
    TRegion c;
    double n, L, IZ, Sp, F;
    double tau, mu, Qp;
  } cases[] = {
      {"north defaults", "北方", kDefaults, 0.45, 2.0, 1.0, 95, 3.18, 0.9300800698675581, 19.784109663837782,
       69.2784116992782},
      {"south defaults", "南方", kDefaults, 0.45, 2.0, 1.0, 95, 3.18, 2.2378283410823276, 6.7731591234268125,
       52.460770507107114},
      {"north, steeper and larger", "北方", kDefaults, 0.45, 5.0, 4.0, 60, 10, 1.0191859863958939, 14.94780329632553,
       123.82472950105216},
      {"south, long channel", "南方", kDefaults, 0.6, 12, 2.5, 40, 50, 6.0978797504724795, 2.2990535106038865,
       155.96076523246194},
      // Losses above the rain (μ 75.97 > Sp/τ^n = 30/2.65737^0.45 = 19.32 mm/h): no runoff
      // forms, Qp 0 (the formula's −50.08 is no flood).
      {"north, losses above the rain",
       "北方",
       {5, 2, 0.41, 0.8, 0, 0, 0, 0, 0, 0},
       0.45,
       2.0,
       1.0,
       30,
       3.18,
       2.6573716281930233,
       75.97435261681774,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Inputs(c.region, c.c, c.n, c.L, c.IZ, c.Sp, c.F);
    ASSERT_EQ(RunFormulaRoutine(Unit15001Func::Calc, d), "");
    ExpectRel(d, "汇流时间τ_h", c.tau);
    ExpectRel(d, "损失参数μ_mmh", c.mu);
    if (c.Qp == 0) EXPECT_EQ(d.F("设计流量Qp_m3s"), 0);
    else ExpectRel(d, "设计流量Qp_m3s", c.Qp);
    EXPECT_EQ(d.B("不产生径流"), c.Qp == 0);
  }
}

TEST(CulvertRainstormRoutine, LossEqualToTheRainWithinRoundingIsNoRunoff) {
  // North, k3 0.2, α1 1, L 1.4 km, IZ 1 ‰: τ = 0.28 h, n 1: Sp/τ^n = 70/0.28 = 250 mm/h; k1 250,
  // β1 0: μ = 250 mm/h, the rain exactly. In doubles 0.2 × 1.4 is 0.27999999999999997 and the
  // rain 250.00000000000003: still no runoff, Qp 0, not a flood of 1e-14 m3/s.
  TParamDict d = Inputs("北方", {250, 0.2, 1, 0, 0, 0, 0, 0, 0, 0}, 1, 1.4, 1, 70, 3.18);
  ASSERT_EQ(RunFormulaRoutine(Unit15001Func::Calc, d), "");
  ExpectRel(d, "汇流时间τ_h", 0.28);
  ExpectRel(d, "损失参数μ_mmh", 250);
  ExpectRel(d, "平均雨强_mmh", 250);
  EXPECT_EQ(d.F("设计流量Qp_m3s"), 0);
  EXPECT_TRUE(d.B("不产生径流"));
}

// Values the form refuses, and exponents far beyond the tables: the routine names the quantity
// that left the numbers rather than the bare floating fault.
TEST(CulvertRainstormRoutine, QuantitiesOutOfTheNumbersAreNamed) {
  const QString tau = QStringLiteral("汇流时间τ超出计算范围，请检查L、IZ及汇流时间的系数和指数！");
  const QString mu = QStringLiteral("损失参数μ超出计算范围，请检查Sp、F及损失参数的系数和指数！");
  const QString rain = QStringLiteral("Sp/τ^n超出计算范围，请检查暴雨递减指数n！");
  const struct {
    const char* name;
    const char* region;
    double n, L, IZ, Sp, F;
    const QString& err;
  } cases[] = {
      {"no slope: division by zero", "北方", 0.45, 2.0, 0, 95, 3.18, tau},
      {"no slope, south", "南方", 0.45, 2.0, 0, 95, 3.18, tau},
      {"negative slope: root of a negative number", "北方", 0.45, 2.0, -1, 95, 3.18, tau},
      {"negative length under a fractional power", "北方", 0.45, -2.0, 1, 95, 3.18, tau},
      {"negative rain under a fractional power", "南方", 0.45, 2.0, 1, -95, 3.18, tau},
      {"no length: no concentration time", "北方", 0.45, 0, 1, 95, 3.18, tau},
      {"no area under a negative power", "南方", 0.45, 2.0, 1, 95, 0, mu},
      // τ = 0.7 x 2^0.41 = 0.9301 h: its millionth power is 0.
      {"n far beyond the tables", "北方", 1e6, 2.0, 1, 95, 3.18, rain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Inputs(c.region, kDefaults, c.n, c.L, c.IZ, c.Sp, c.F);
    EXPECT_EQ(RunFormulaRoutine(Unit15001Func::Calc, d), c.err);
  }
}

}  // namespace
