// Formula routines of the hydrant-use calculators: outlet pressure (5006), protection radius
// (5007) and fire-engine suction lift (5011). Expected values are worked by hand from the
// formulas (5006 cross-checked step by step with a plain python3 evaluation; 1 MPa = 101.972 mH2O,
// g = 9.80665 m/s2); 5011's from the table rows by hand.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"
#include "CalcExpect.h"

#include "calculators/fire/Unit05006Func.h"
#include "calculators/fire/Unit05007Func.h"
#include "calculators/fire/Unit05011Func.h"

#include <cmath>

namespace {

using mervoxtest::ExpectRel;

// ---------------------------------------------------------------- 5006

TParamDict OutletInputs(double H1, double alpha, int d, double Ad, int D, double Ld, int Smin) {
  TParamDict dict;
  dict.Add("最高着火点离地面高度_m", H1);
  dict.Add("水枪上倾角_度", alpha);
  dict.Add("消防水带长度_m", Ld);
  dict.Add("水枪喷嘴直径_mm", d);
  dict.Add("消防水带类型", "长25米口径65mm衬胶水带");
  dict.Add("消防水带阻力系数", Ad);
  dict.Add("消防水带直径_mm", D);
  dict.Add("充实水柱长度最小值_m", Smin);
  dict.Add("重力加速度_ms2", 9.80665);
  return dict;
}

TEST(HydrantOutletRoutine, HandWorkedCases) {
  const struct {
    const char* name;
    double H1, alpha;
    int d;
    double Ad;
    int D;
    double Ld;
    int Smin;
    double Sk, Hm, af, phi, Hq, B, q, hd, Hxh, A, F;
  } cases[] = {
      // The defaults: Sk 3.5/sin45° is below 10 m, so the column is taken as 10 m.
      {"defaults", 4.5, 45, 19, 0.00172, 65, 25, 10, 4.949747468305833, 10, 1.198, 0.009667813913917784,
       13.549283589923023, 1.5755195088089997, 4.620298759421231, 0.9179279069313027, 16.467211496854326,
       0.0002835287369864788, 8.026738897741128},
      // No correction: the column stays Sk.
      {"uncorrected", 4.5, 45, 19, 0.00172, 65, 25, 0, 4.949747468305833, 4.949747468305833, 1.1904801999999999,
       0.009667813913917784, 6.248545572746111, 1.5755195088089997, 3.1376273602108333, 0.42332233441637485,
       8.671867907162486, 0.0002835287369864788, 4.240532825143463},
      // A column above the 13 m minimum is kept; 13 mm nozzle, 50 mm linen hose.
      {"tall", 20, 60, 13, 0.01501, 50, 20, 13, 21.93931022920578, 21.93931022920578, 1.3753454222222221,
       0.016450615253010465, 59.91483602749886, 0.34528903776899994, 4.5483992876640125, 6.210518411222753,
       68.12535443872162, 0.00013273228961416876, 15.830070704249966},
      // 30°: Sk = 7/0.5 = 14 m; 25 mm nozzle, 80 mm lined hose.
      {"thirty degrees", 8, 30, 25, 0.00075, 80, 15, 0, 14.000000000000002, 14.000000000000002, 1.2207328,
       0.006153846153846154, 19.098907024528582, 4.722472265625001, 9.497055266085733, 1.0146831606797257,
       22.11359018520831, 0.0004908738521234052, 17.919223347126657},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = OutletInputs(c.H1, c.alpha, c.d, c.Ad, c.D, c.Ld, c.Smin);
    QString err = "stale";
    err = RunFormulaRoutine(Unit05006Func::Calc, d);
    ASSERT_EQ(err, "");
    ExpectRel(d, "水枪充实水柱长度_m", c.Sk);
    ExpectRel(d, "实际计算水枪充实水柱长度_m", c.Hm);
    ExpectRel(d, "水枪实验系数", c.af);
    ExpectRel(d, "水枪喷嘴阻力系数", c.phi);
    ExpectRel(d, "水枪喷嘴处的压力_mh2o", c.Hq);
    ExpectRel(d, "水枪喷嘴处的压力_mpa", c.Hq / 101.972);
    ExpectRel(d, "水枪喷嘴处的压力_kpa", c.Hq / 101.972 * 1000);
    ExpectRel(d, "水枪流量特征系数", c.B);
    ExpectRel(d, "水枪的射流量_ls", c.q);
    ExpectRel(d, "消防水带水头损失_mh2o", c.hd);
    ExpectRel(d, "消防水带水头损失_mpa", c.hd / 101.972);
    ExpectRel(d, "消防水带水头损失_kpa", c.hd / 101.972 * 1000);
    ExpectRel(d, "消火栓栓口水压_mh2o", c.Hxh);
    ExpectRel(d, "消火栓栓口水压_mpa", c.Hxh / 101.972);
    ExpectRel(d, "消火栓栓口水压_kpa", c.Hxh / 101.972 * 1000);
    ExpectRel(d, "水枪喷嘴断面面积_m2", c.A);
    ExpectRel(d, "水枪的反作用力_kg", c.F);
    ExpectRel(d, "水枪的反作用力_n", c.F * 9.80665);
  }
}

TEST(HydrantOutletRoutine, ResultKeysInTheirOrderAfterTheInputs) {
  TParamDict d = OutletInputs(4.5, 45, 19, 0.00172, 65, 25, 10);
  QString err;
  err = RunFormulaRoutine(Unit05006Func::Calc, d);
  ASSERT_EQ(err, "");
  const QStringList keys = d.Keys();
  const QStringList want{"最高着火点离地面高度_m",
                         "水枪上倾角_度",
                         "消防水带长度_m",
                         "水枪喷嘴直径_mm",
                         "消防水带类型",
                         "消防水带阻力系数",
                         "消防水带直径_mm",
                         "充实水柱长度最小值_m",
                         "重力加速度_ms2",
                         "水枪充实水柱长度_m",
                         "实际计算水枪充实水柱长度_m",
                         "水枪实验系数",
                         "水枪喷嘴阻力系数",
                         "水枪喷嘴处的压力_mh2o",
                         "水枪喷嘴处的压力_mpa",
                         "水枪喷嘴处的压力_kpa",
                         "水枪流量特征系数",
                         "水枪的射流量_ls",
                         "消防水带水头损失_mh2o",
                         "消防水带水头损失_mpa",
                         "消防水带水头损失_kpa",
                         "消火栓栓口水压_mh2o",
                         "消火栓栓口水压_mpa",
                         "消火栓栓口水压_kpa",
                         "水枪喷嘴断面面积_m2",
                         "水枪的反作用力_kg",
                         "水枪的反作用力_n"};
  EXPECT_EQ(keys, want);
}

TEST(HydrantOutletRoutine, RefusedCasesAddNothing) {
  const QString tooHigh = QStringLiteral("出错：着火点高度过高，无法计算水枪喷嘴压力！");
  const struct {
    const char* name;
    double H1, alpha;
    int d, Smin;
    QString err;
  } cases[] = {
      // A fire point at nozzle height without correction: column 0, nozzle pressure 0.
      {"column zero", 1, 45, 19, 0, tooHigh},
      // Below the nozzle: a negative column.
      {"negative column", 0.5, 45, 19, 0, tooHigh},
      // A 40 m column for a 13 mm nozzle: 1 - φ·af·Hm falls below 0.
      {"column too long", 30, 45, 13, 0, tooHigh},
      // sin 0° = 0: the column is a division by zero and must not run on as an infinity or NaN.
      {"angle zero", 4.5, 0, 19, 10, QStringLiteral("出错：除数为零")},
      {"angle zero, column zero", 1, 0, 19, 0, QStringLiteral("出错：除数为零")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = OutletInputs(c.H1, c.alpha, c.d, 0.00172, 65, 25, c.Smin);
    const int before = int(d.Count());
    QString err;
    err = RunFormulaRoutine(Unit05006Func::Calc, d);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(int(d.Count()), before);
  }
}

// ---------------------------------------------------------------- 5007

TEST(HydrantRadiusRoutine, HandWorkedCases) {
  const struct {
    double Sk, k3, Ld, Ls, R0;
  } cases[] = {
      {13, 0.8, 25, 9.23, 29.23},  // the defaults
      {10, 0.8, 25, 7.1, 27.1},    // option 2
      {12, 0.9, 20, 8.52, 26.52},
      {0, 0.85, 30, 0, 25.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sk);
    TParamDict d;
    d.Add("水枪充实水柱长度_m", c.Sk);
    d.Add("消防水带弯曲折减系数", c.k3);
    d.Add("消防水带长度_m", c.Ld);
    d.Add("水枪上倾角_度", 45.0);
    QString err = "stale";
    err = RunFormulaRoutine(Unit05007Func::Calc, d);
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("水枪充实水柱投影长度_m"), c.Ls, 1e-12);
    EXPECT_NEAR(d.F("消火栓保护半径_m"), c.R0, 1e-12);
  }
}

// ---------------------------------------------------------------- 5011

TEST(FireEngineSuctionRoutine, TableRowsAndBetween) {
  const struct {
    double H, p, lift;
  } cases[] = {
      {300, 10.0, 6.0},   {0, 10.3, 6.0},
      {4000, 6.3, 2.3},   {1250, 8.9, 4.9},  // halfway between 1000 and 1500: the mean of both rows
      {2500, 7.85, 3.85}, {600, 9.6, 5.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.H);
    TParamDict d;
    d.Add("当地海拔高度_m", c.H);
    QString err = "stale";
    err = RunFormulaRoutine(Unit05011Func::Calc, d);
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("当地大气压_mh2o"), c.p, 1e-12);
    EXPECT_NEAR(d.F("消防车吸水高度_m"), c.lift, 1e-12);
  }
}

// The table is never extended: at 7000 m a straight line through its last rows gave a lift of
// −0.70 m and further up no air at all. An altitude outside 0~4000 m is refused with that range.
TEST(FireEngineSuctionRoutine, AnAltitudeBeyondTheTableIsRefusedWithItsRange) {
  for (double H : {4000.1, 5000.0, 7000.0, 100000.0, -0.1, -200.0}) {
    SCOPED_TRACE(H);
    TParamDict d;
    d.Add("当地海拔高度_m", H);
    EXPECT_EQ(RunFormulaRoutine(Unit05011Func::Calc, d), "海拔高度超出表4-2的范围(0~4000m)！");
    EXPECT_EQ(d.Count(), 1);
  }
}

TEST(FireEngineSuctionRoutine, MissingAltitudeIsAnError) {
  TParamDict d;
  QString err;
  err = RunFormulaRoutine(Unit05011Func::Calc, d);
  EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
  EXPECT_EQ(d.Count(), 0);
}

}  // namespace
