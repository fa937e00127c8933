// Formula routines of the drainage pipe calculators (3001 indoor horizontal, 3007 outdoor) and of
// the three hydrant pipe calculators (5001 Darcy-Weisbach, 5002 Chezy-Manning, 5003
// Hazen-Williams). Expected values are worked by hand or with Debian's python3 (python3-fluids
// Colebrook with the roughness scaled to the 3.71 form, cross-checked with an mpmath root), and
// the stepped friction factor is checked against a bisection root found here.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "ColebrookReference.h"
#include "FormulaRoutine.h"
#include "FrictionFactor.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03001Func.h"
#include "calculators/drainage/Unit03007Func.h"
#include "calculators/fire/Unit05001Func.h"
#include "calculators/fire/Unit05002Func.h"
#include "calculators/fire/Unit05003Func.h"

#include <cmath>
#include <functional>

namespace {

using Routine = std::function<void(TParamDict&, QString&)>;

// Each routine as the form runs it: once, under the floating guard (the drainage calculators'
// messages stand alone, the hydrant ones carry "出错：").
Routine AsRun(TFormulaRoutine routine, const QString& prefix) {
  return [routine, prefix](TParamDict& d, QString& err) { err = RunFormulaRoutine(routine, d, prefix); };
}
const Routine Calc03001 = AsRun(Unit03001Func::Calc, QString());
const Routine Calc03007 = AsRun(Unit03007Func::Calc, QString());
const Routine Calc05001 = AsRun(Unit05001Func::Calc, QStringLiteral("出错："));
const Routine Calc05002 = AsRun(Unit05002Func::Calc, QStringLiteral("出错："));
const Routine Calc05003 = AsRun(Unit05003Func::Calc, QStringLiteral("出错："));

// ---------------------------------------------------------------- drainage (3001 / 3007)

TParamDict DrainageInputs(double n, double dn, double inner, bool byInner, double hd, double slope) {
  TParamDict d;
  d.Add("管材", "PVC-U排水管");
  d.Add("管渠粗糙系数", n);
  d.Add("管径_mm", dn);
  d.Add("管径符号", "De");
  d.Add("管道计算内径_mm", inner);
  d.Add("按内径计算", byInner);
  d.Add("充满度", hd);
  d.Add("坡度_千分之", slope);
  return d;
}

const Routine kDrainageRoutines[] = {Calc03001, Calc03007};

TEST(DrainageRoutine, PartlyFullManningTable) {
  // d mm, h/d, slope per mille, n -> A m2, P m, R m, v m/s, q L/s, m3/h, L/min.
  // The first two rows are worked by hand: h/d 0.5 is the half circle (A = pi d^2/8, P = pi d/2,
  // R = d/4), h/d 1 the full circle with the same R and twice the flow.
  const struct {
    double d, hd, I, n;
    double A, P, R, v, qls, qm3h, qlm;
  } cases[] = {
      {100, 0.5, 10, 0.012, 0.00392699081699, 0.157079632679, 0.025, 0.712489977782, 2.79794159995, 10.0725897598,
       167.876495997},
      {100, 1.0, 10, 0.012, 0.00785398163397, 0.314159265359, 0.025, 0.712489977782, 5.59588319989, 20.1451795196,
       335.752991993},
      {150, 0.3, 5, 0.009, 0.00445878801636, 0.173891922109, 0.0256411451566, 0.68317836444, 3.0461475044,
       10.9661310159, 182.768850264},
      {200, 0.55, 3, 0.013, 0.0177046249167, 0.334192749591, 0.052977286127, 0.594306407987, 10.521972039,
       37.8790993403, 631.318322339},
  };
  for (const Routine& routine : kDrainageRoutines) {
    MERVOX_TRACE_ROW(kDrainageRoutines, routine);
    for (const auto& c : cases) {
      MERVOX_TRACE_ROW(cases, c);
      TParamDict d = DrainageInputs(c.n, 999, c.d, true, c.hd, c.I);
      QString err = "stale";
      routine(d, err);
      ASSERT_EQ(err, "") << c.d << " " << c.hd;
      const double rel = 1e-10;
      EXPECT_NEAR(d.F("过水断面面积_m2"), c.A, c.A * rel);
      EXPECT_NEAR(d.F("湿周_m"), c.P, c.P * rel);
      EXPECT_NEAR(d.F("水力半径_m"), c.R, c.R * rel);
      EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * rel);
      EXPECT_NEAR(d.F("流量_ls"), c.qls, c.qls * rel);
      EXPECT_NEAR(d.F("流量_m3s"), c.qls / 1000, c.qls / 1000 * rel);
      EXPECT_NEAR(d.F("流量_m3h"), c.qm3h, c.qm3h * rel);
      EXPECT_NEAR(d.F("流量_lm"), c.qlm, c.qlm * rel);
      EXPECT_DOUBLE_EQ(d.F("实际计算管径_mm"), c.d);
    }
  }
}

TEST(DrainageRoutine, ResultKeysFollowTheInputsInTheirOrder) {
  TParamDict d = DrainageInputs(0.012, 100, 103.6, true, 0.5, 10);
  QString err;
  Calc03001(d, err);
  ASSERT_EQ(err, "");
  const QStringList keys = d.Keys().mid(8);
  EXPECT_EQ(keys, (QStringList{"流量_ls", "流量_lm", "流量_m3h", "流量_m3s", "实际计算管径_mm", "平均流速_ms",
                               "过水断面面积_m2", "湿周_m", "水力半径_m"}));
}

TEST(DrainageRoutine, NominalSizeUnlessByInnerDiameter) {
  for (const Routine& routine : kDrainageRoutines) {
    MERVOX_TRACE_ROW(kDrainageRoutines, routine);
    TParamDict byNominal = DrainageInputs(0.012, 100, 93.2, false, 0.5, 10);
    QString err;
    routine(byNominal, err);
    ASSERT_EQ(err, "");
    EXPECT_DOUBLE_EQ(byNominal.F("实际计算管径_mm"), 100);
    EXPECT_NEAR(byNominal.F("流量_ls"), 2.79794159995, 1e-9);

    TParamDict byInner = DrainageInputs(0.012, 100, 93.2, true, 0.5, 10);
    routine(byInner, err);
    ASSERT_EQ(err, "");
    EXPECT_DOUBLE_EQ(byInner.F("实际计算管径_mm"), 93.2);
  }
}

TEST(DrainageRoutine, WhatTheManningRoutineRefusesIsTheErrorAndNothingIsAdded) {
  // The partly-full flow routine's own reason becomes the calculator's error, so no result that
  // was never computed can be shown; the library's texts are passed on unchanged.
  const struct {
    double n, d, hd, I;
  } cases[] = {
      {0, 100, 0.5, 10},       // zero roughness
      {0.012, 0, 0.5, 10},     // zero diameter
      {0.012, 100, -0.2, 10},  // negative filling ratio
      {0.012, 100, 0, 10},     // zero filling ratio
      {0.012, 100, 1.2, 10},   // above full
      {0.012, 100, 0.5, -3},   // negative slope
  };
  for (const Routine& routine : kDrainageRoutines) {
    MERVOX_TRACE_ROW(kDrainageRoutines, routine);
    for (const auto& c : cases) {
      MERVOX_TRACE_ROW(cases, c);
      TParamDict d = DrainageInputs(c.n, c.d, c.d, true, c.hd, c.I);
      const int before = d.Count();
      double a = 0, P = 0, R = 0, v = 0, q = 0;
      const QString libraryError = GetSubFunc()->CalcDraingeFlow(c.d, c.hd, c.I, c.n, a, P, R, v, q);
      ASSERT_NE(libraryError, "");
      QString err;
      routine(d, err);
      EXPECT_EQ(err, libraryError) << c.n << " " << c.d << " " << c.hd << " " << c.I;
      EXPECT_EQ(d.Count(), before);
    }
  }
}

TEST(DrainageRoutine, MissingKeyIsTheBareMessage) {
  TParamDict d = DrainageInputs(0.012, 100, 100, true, 0.5, 10);
  d.Remove("坡度_千分之");
  QString err;
  Calc03007(d, err);
  EXPECT_TRUE(err.contains("坡度_千分之")) << err.toStdString();
  EXPECT_FALSE(err.startsWith("出错：")) << err.toStdString();
}

// ---------------------------------------------------------------- hydrant pipes (5001-5003)

// The density look-up: 10 and 20 degC hit a row exactly, 15 degC interpolates.
class HydrantRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("its90", mervoxtest::WaterDensitySql({0, 10, 20, 100})), "");
    GetOptionFunc()->Mpa2Shuizhu = 101.972;
  }
  void TearDown() override { mervoxtest::DropFixtureDb(); }

  static TParamDict Inputs(const QString& coefKey, double coef, const QString& flowKey, double flow, double d,
                           double L = 100, double k = 30) {
    TParamDict dict;
    dict.Add("系统类型id", 104);
    dict.Add("系统类型", "消防给水管道");
    dict.Add("管材", "热浸镀锌钢管");
    dict.Add(coefKey, coef);
    dict.Add(flowKey, flow);
    dict.Add("管径_mm", d);
    dict.Add("管道计算内径_mm", d);
    dict.Add("管长_m", L);
    dict.Add("局部水损_百分之", k);
    dict.Add("管径符号", "DN");
    dict.Add("按内径计算", true);
    return dict;
  }
  static TParamDict Inputs5001(double eps, double qls, double T, double d, const QString& tKey = "水的温度_C") {
    TParamDict dict = Inputs("当量粗糙度_m", eps, "流量_ls", qls, d);
    dict.Add(tKey, T);
    return dict;
  }
};

using colebrook::BisectColebrook;
using colebrook::Residual;

TEST_F(HydrantRoutine, DarcyWeisbachTable) {
  // eps m, d mm, q L/s, T degC -> nu, v, Re, the exact root, the losses (MPa) at 100 m and 30 %.
  const struct {
    double eps, d, q, T, rho;
    double nu, v, Re, root;
    double i, Pf, Pp, P, Pv;
  } cases[] = {
      {0.0001, 100, 10, 10, 999.7026, 1.30601133103e-06, 1.27323954474, 97490.6966338, 0.022219337777359863,
       0.00018004686848, 0.018004686848, 0.0054014060544, 0.0234060929024, 0.000811},
      {0.00015, 100, 10, 10, 999.7026, 1.30601133103e-06, 1.27323954474, 97490.6966338, 0.023769027614698837,
       0.00019260695877, 0.019260695877, 0.00577820876309, 0.02503890464, 0.000811},
      {0.0005, 50, 3, 20, 998.2031, 1.00714934181e-06, 1.52788745368, 75852.0802358, 0.038656600581802789,
       0.000900779629259, 0.0900779629259, 0.0270233888778, 0.117101351804, 0.00116784},
      {0.00001, 150, 25, 15, 998.95285, 1.14131395779e-06, 1.41471060526, 185931.828259, 0.016366300588509618,
       0.000109069042555, 0.0109069042555, 0.00327207127666, 0.0141789755322, 0.0010012345679},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs5001(c.eps, c.q, c.T, c.d);
    QString err = "stale";
    Calc05001(d, err);
    ASSERT_EQ(err, "") << c.eps;
    const double rel = 1e-9;
    EXPECT_NEAR(d.F("运动黏滞系数_m2s"), c.nu, c.nu * rel);
    EXPECT_NEAR(d.F("水的密度_kgm3"), c.rho, 1e-9);
    EXPECT_NEAR(d.F("动力黏滞系数_Pas"), c.rho * c.nu, c.rho * c.nu * rel);
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * rel);
    EXPECT_NEAR(d.F("雷诺数"), c.Re, c.Re * rel);

    // The stepped factor: the largest multiple of 1e-6 not above the root, by the table's
    // reference root and by a bisection of our own; and the residual is still >= 0 there.
    const double lambda = d.F("沿程损失阻力系数");
    const double grid = std::floor(c.root / 1e-6) * 1e-6;
    EXPECT_NEAR(lambda, grid, 1e-12);
    const double bisected = BisectColebrook(d.F("雷诺数"), c.eps, c.d / 1000);
    EXPECT_NEAR(bisected, c.root, 1e-12);
    EXPECT_NEAR(lambda, std::floor(bisected / 1e-6) * 1e-6, 1e-12);
    EXPECT_GE(Residual(lambda, d.F("雷诺数"), c.eps, c.d / 1000), 0);
    EXPECT_LT(Residual(lambda + 1e-6, d.F("雷诺数"), c.eps, c.d / 1000), 0);

    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), c.i, c.i * 1e-6);
    EXPECT_NEAR(d.F("沿程水头损失_mpa"), c.Pf, c.Pf * 1e-6);
    EXPECT_NEAR(d.F("局部水头损失_mpa"), c.Pp, c.Pp * 1e-6);
    EXPECT_NEAR(d.F("全部水头损失_mpa"), c.P, c.P * 1e-6);
    EXPECT_NEAR(d.F("速度压力_mpa"), c.Pv, c.Pv * rel);
    // Every pressure also in kPa and in m of water (factor 101.972).
    EXPECT_NEAR(d.F("单位长度水头损失_kpam"), c.i * 1000, c.i * 1000 * 1e-6);
    EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), c.i * 101.972, c.i * 101.972 * 1e-6);
    EXPECT_NEAR(d.F("全部水头损失_kpa"), c.P * 1000, c.P * 1000 * 1e-6);
    EXPECT_NEAR(d.F("全部水头损失_mh2o"), c.P * 101.972, c.P * 101.972 * 1e-6);
    EXPECT_NEAR(d.F("速度压力_mh2o"), c.Pv * 101.972, c.Pv * 101.972 * rel);
  }
}

TEST_F(HydrantRoutine, DefaultsCaseAsWorkedByHand) {
  // eps 0.1 mm, dj 100 mm, 10 L/s, 10 degC.
  TParamDict d = Inputs5001(0.0001, 10, 10, 100);
  QString err;
  Calc05001(d, err);
  ASSERT_EQ(err, "");
  EXPECT_NEAR(d.F("运动黏滞系数_m2s"), 1.306011e-6, 5e-13);
  EXPECT_NEAR(d.F("平均流速_ms"), 1.273240, 5e-7);
  EXPECT_NEAR(d.F("雷诺数"), 97490.7, 0.05);
  EXPECT_NEAR(d.F("沿程损失阻力系数"), 0.022219, 1e-12);
}

TEST_F(HydrantRoutine, TemperatureInAnyUnitGivesTheSameResults) {
  TParamDict c = Inputs5001(0.0001, 10, 15, 100, "水的温度_C");
  TParamDict f = Inputs5001(0.0001, 10, 59, 100, "水的温度_F");
  TParamDict k = Inputs5001(0.0001, 10, 288.15, 100, "水的温度_K");
  for (TParamDict* d : {&c, &f, &k}) {
    QString err;
    Calc05001(*d, err);
    ASSERT_EQ(err, "");
  }
  for (const char* key : {"水的温度_C", "水的密度_kgm3", "雷诺数", "沿程损失阻力系数", "全部水头损失_mpa"}) {
    EXPECT_NEAR(f.F(key), c.F(key), std::abs(c.F(key)) * 1e-9) << key;
    EXPECT_NEAR(k.F(key), c.F(key), std::abs(c.F(key)) * 1e-9) << key;
  }
  // The entered key keeps its entered value; the others are added.
  EXPECT_DOUBLE_EQ(f.F("水的温度_F"), 59);
  EXPECT_NEAR(f.F("水的温度_K"), 288.15, 1e-9);
  EXPECT_DOUBLE_EQ(k.F("水的温度_K"), 288.15);
}

TEST_F(HydrantRoutine, DensityLookupMessagesEndTheRoutine) {
  // Outside 0...100 degC: the look-up's range message; inside but without neighbour rows: its
  // query message. Neither adds a result.
  const struct {
    double T;
    const char* key;
    QString message;
  } cases[] = {
      {150, "水的温度_C", "温度应在0~100℃之间"},
      {-0.5, "水的温度_C", "温度应在0~100℃之间"},
      {100.5, "水的温度_C", "温度应在0~100℃之间"},
      {423.15, "水的温度_K", "温度应在0~100℃之间"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs5001(0.0001, 10, c.T, 100, c.key);
    const int before = d.Count();
    QString err;
    Calc05001(d, err);
    EXPECT_EQ(err, c.message) << c.T;
    EXPECT_EQ(d.Count(), before);
  }
  // Inside the range but without a row above: the look-up's query message.
  ASSERT_EQ(mervoxtest::UseFixtureDb("its90gap", mervoxtest::WaterDensitySql({10})), "");
  TParamDict d = Inputs5001(0.0001, 10, 50, 100);
  QString err;
  Calc05001(d, err);
  EXPECT_EQ(err, "出错：水密度查询出错！");
}

TEST_F(HydrantRoutine, ZeroFlowEndsTheFrictionSearchWithItsMessage) {
  // 2.51/(Re*sqrt(lambda)) divides by zero at the first step; the search must stop there, not
  // walk on with an infinite residual to its step cap.
  TParamDict d = Inputs5001(0.0001, 0, 10, 100);
  const int before = d.Count();
  QString err;
  Calc05001(d, err);
  EXPECT_EQ(err, "计算沿程损失阻力系数出错");
  EXPECT_EQ(d.Count(), before);

  double lambda = -1;
  EXPECT_FALSE(SteppedFrictionFactor(0, 0.0001, 0.1, lambda));
  EXPECT_EQ(lambda, -1);
  // A negative Reynolds number in a smooth pipe makes the logarithm's argument negative.
  EXPECT_FALSE(SteppedFrictionFactor(-97490.7, 0, 0.1, lambda));
  // Negative flow does the same through the whole routine.
  TParamDict neg = Inputs5001(0, -10, 10, 100);
  Calc05001(neg, err);
  EXPECT_EQ(err, "计算沿程损失阻力系数出错");
}

TEST_F(HydrantRoutine, StepCapEndsTheSearchSilently) {
  // eps/(3.71 dj) so large that the residual never turns negative: the first pass runs until the
  // shared counter passes 9999 (lambda 1000, one step back 999.9); every later pass makes one
  // step and takes it back. No error.
  double lambda = 0;
  ASSERT_TRUE(SteppedFrictionFactor(97490.7, 1.0, 0.1, lambda));
  EXPECT_NEAR(lambda, 999.9, 1e-9);

  TParamDict d = Inputs5001(1.0, 10, 10, 100);
  QString err;
  Calc05001(d, err);
  EXPECT_EQ(err, "");
  EXPECT_NEAR(d.F("沿程损失阻力系数"), 999.9, 1e-9);
}

TEST_F(HydrantRoutine, FirstPassThatFailsAtOnceContinuesFromZero) {
  // With a smooth pipe at high Re the residual is negative already at 0.1; the finer passes then
  // start from 0 and land on the grid below the root.
  double lambda = 0;
  ASSERT_TRUE(SteppedFrictionFactor(1e6, 0, 0.1, lambda));
  const double root = BisectColebrook(1e6, 0, 0.1);
  EXPECT_LT(root, 0.1);
  EXPECT_NEAR(lambda, std::floor(root / 1e-6) * 1e-6, 1e-12);
}

TEST_F(HydrantRoutine, ChezyManningTable) {
  const struct {
    double n, d, q;
    double v, A, P, R, Cv, i, Pf, Pp, Ptot, Pv;
  } cases[] = {
      {0.012, 100, 10, 1.27323954474, 0.00785398163397, 0.314159265359, 0.025, 45.0618227967, 0.000319346909646,
       0.0319346909646, 0.00958040728937, 0.041515098254, 0.000811},
      {0.011, 200, 40, 1.27323954474, 0.0314159265359, 0.628318530718, 0.05, 55.1783846366, 0.000106490843851,
       0.0106490843851, 0.00319472531552, 0.0138438097006, 0.000811},
      {0.013, 80, 5, 0.994718394324, 0.00502654824574, 0.251327412287, 0.02, 40.0769793045, 0.000308021010796,
       0.0308021010796, 0.00924063032388, 0.0400427314035, 0.000494995117188},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs("管道粗糙系数", c.n, "流量_ls", c.q, c.d);
    QString err;
    Calc05002(d, err);
    ASSERT_EQ(err, "");
    const double rel = 1e-9;
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * rel);
    EXPECT_NEAR(d.F("过水断面面积_m2"), c.A, c.A * rel);
    EXPECT_NEAR(d.F("湿周_m"), c.P, c.P * rel);
    EXPECT_NEAR(d.F("水力半径_m"), c.R, c.R * rel);
    EXPECT_NEAR(d.F("流速系数"), c.Cv, c.Cv * rel);
    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), c.i, c.i * rel);
    EXPECT_NEAR(d.F("沿程水头损失_mpa"), c.Pf, c.Pf * rel);
    EXPECT_NEAR(d.F("局部水头损失_mpa"), c.Pp, c.Pp * rel);
    EXPECT_NEAR(d.F("全部水头损失_mpa"), c.Ptot, c.Ptot * rel);
    EXPECT_NEAR(d.F("速度压力_mpa"), c.Pv, c.Pv * rel);
    EXPECT_NEAR(d.F("全部水头损失_kpa"), c.Ptot * 1000, c.Ptot * 1000 * rel);
  }
}

TEST_F(HydrantRoutine, HazenWilliamsTable) {
  const struct {
    double C, d, q;
    double v, i, Pf, Pp, Ptot, Pv;
  } cases[] = {
      {120, 100, 10, 1.27323954474, 0.000220560368662, 0.0220560368662, 0.00661681105986, 0.028672847926, 0.000811},
      {130, 150, 30, 1.69765272631, 0.00020193527509, 0.020193527509, 0.00605805825271, 0.0262515857617,
       0.00144177777778},
      {100, 50, 2.5, 1.27323954474, 0.000693700682268, 0.0693700682268, 0.020811020468, 0.0901810886948, 0.000811},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs("海澄威廉系数", c.C, "流量_ls", c.q, c.d);
    QString err;
    Calc05003(d, err);
    ASSERT_EQ(err, "");
    const double rel = 1e-9;
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * rel);
    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), c.i, c.i * rel);
    EXPECT_NEAR(d.F("沿程水头损失_mpa"), c.Pf, c.Pf * rel);
    EXPECT_NEAR(d.F("局部水头损失_mpa"), c.Pp, c.Pp * rel);
    EXPECT_NEAR(d.F("全部水头损失_mpa"), c.Ptot, c.Ptot * rel);
    EXPECT_NEAR(d.F("速度压力_mpa"), c.Pv, c.Pv * rel);
    EXPECT_NEAR(d.F("全部水头损失_mh2o"), c.Ptot * 101.972, c.Ptot * 101.972 * rel);
  }
}

TEST_F(HydrantRoutine, ZeroFlowGivesZeroVelocityAndLossesInChezyAndHazenWilliams) {
  const struct {
    Routine routine;
    const char* coefKey;
    double coef;
  } cases[] = {{Calc05002, "管道粗糙系数", 0.012}, {Calc05003, "海澄威廉系数", 120}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs(c.coefKey, c.coef, "流量_ls", 0, 100);
    QString err;
    c.routine(d, err);
    ASSERT_EQ(err, "") << c.coefKey;
    for (const char* key : {"平均流速_ms", "单位长度水头损失_mpam", "沿程水头损失_mpa", "局部水头损失_mpa",
                            "全部水头损失_mpa", "速度压力_mpa", "全部水头损失_mh2o"})
      EXPECT_EQ(d.F(key), 0) << c.coefKey << " " << key;
  }
}

TEST_F(HydrantRoutine, FlowUnitKeyStaysAsEnteredAndConvertsTheRest) {
  // 36 m3/h is 10 L/s: the same results as 10 L/s, and "流量_m3h" keeps 36.
  TParamDict m3h = Inputs("海澄威廉系数", 120, "流量_m3h", 36, 100);
  TParamDict ls = Inputs("海澄威廉系数", 120, "流量_ls", 10, 100);
  QString err;
  Calc05003(m3h, err);
  ASSERT_EQ(err, "");
  Calc05003(ls, err);
  ASSERT_EQ(err, "");
  EXPECT_DOUBLE_EQ(m3h.F("流量_m3h"), 36);
  EXPECT_NEAR(m3h.F("流量_ls"), 10, 1e-12);
  EXPECT_NEAR(m3h.F("流量_m3s"), 0.01, 1e-15);
  EXPECT_NEAR(m3h.F("流量_lm"), 600, 1e-9);
  EXPECT_NEAR(m3h.F("全部水头损失_mpa"), ls.F("全部水头损失_mpa"), 1e-15);
}

TEST_F(HydrantRoutine, ArithmeticFaultsArePrefixedErrorsWithoutResults) {
  // A zero diameter divides by zero in the velocity; a zero roughness or coefficient divides by
  // zero in the loss. Each is "出错：" and the fault, and nothing is added.
  const struct {
    Routine routine;
    const char* coefKey;
    double coef, d;
    bool temperature;
  } cases[] = {
      {Calc05001, "当量粗糙度_m", 0.0001, 0, true}, {Calc05002, "管道粗糙系数", 0.012, 0, false},
      {Calc05002, "管道粗糙系数", 0, 100, false},   {Calc05003, "海澄威廉系数", 120, 0, false},
      {Calc05003, "海澄威廉系数", 0, 100, false},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs(c.coefKey, c.coef, "流量_ls", 10, c.d);
    if (c.temperature) d.Add("水的温度_C", 10.0);
    const int before = d.Count();
    QString err;
    c.routine(d, err);
    EXPECT_EQ(err, "出错：除数为零") << c.coefKey << " " << c.coef << " " << c.d;
    EXPECT_EQ(d.Count(), before);
  }
}

TEST_F(HydrantRoutine, ResultKeysOfTheChezyRoutineInOrder) {
  TParamDict d = Inputs("管道粗糙系数", 0.012, "流量_ls", 10, 100);
  const int inputs = d.Count();
  QString err;
  Calc05002(d, err);
  ASSERT_EQ(err, "");
  EXPECT_EQ(d.Keys().mid(inputs), (QStringList{"实际计算管径_mm",
                                               "流量_lm",
                                               "流量_m3h",
                                               "流量_m3s",
                                               "平均流速_ms",
                                               "速度压力_mpa",
                                               "速度压力_kpa",
                                               "速度压力_mh2o",
                                               "单位长度水头损失_mh2om",
                                               "单位长度水头损失_kpam",
                                               "单位长度水头损失_mpam",
                                               "沿程水头损失_mh2o",
                                               "沿程水头损失_kpa",
                                               "沿程水头损失_mpa",
                                               "局部水头损失_mh2o",
                                               "局部水头损失_kpa",
                                               "局部水头损失_mpa",
                                               "全部水头损失_mh2o",
                                               "全部水头损失_kpa",
                                               "全部水头损失_mpa",
                                               "过水断面面积_m2",
                                               "湿周_m",
                                               "水力半径_m",
                                               "流速系数"}));
}

}  // namespace
