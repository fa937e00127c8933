// Formula routines of the pump calculators (11001, 11002) and the general tools (60002, 60003).
// Expected values are worked by hand (python3; g = 9.80665, 1 MPa = 101.972 mH2O of water) and, for the
// saturation line, taken from python3-iapws (iapws.iapws97._PSat_T / _TSat_P):
// N = g·ρ·Q·H/η/1000, P = σ·N/η1; Hs' = Hs − (h0 − ha) − (hva − hv0), Hss = Hs' − ∑h − v²/2g,
// Hss = ha − hva − NPSHr − ∑h; h = ((P0/P)^(1/5.257) − 1)·T/0.0065, 44330·(1 − (P/P0)^(1/5.255)),
// 18400·(lg P0 − lg P).

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"
#include "UnitOptionFunc.h"

#include "calculators/special/Unit11001Func.h"
#include "calculators/special/Unit11002Func.h"
#include "calculators/special/Unit60002Func.h"
#include "calculators/special/Unit60003Func.h"

namespace {

using mervoxtest::ExpectRel;

// Runs four calculation routines directly, without a form. A dictionary is filled with inputs,
// RunFormulaRoutine executes one routine on it, and the results are read back from that same
// dictionary. The returned string is empty on success and holds the message otherwise. Keys of
// measured quantities end in their unit, so the tables can type one quantity in different units
// and expect the others to be filled in. Failing runs are also checked for results that must not
// appear.
class PumpRoutines : public ::testing::Test {
 protected:
  // Options are reached through a global accessor, so a value changed by an earlier test could
  // otherwise carry over.
  void SetUp() override { GetOptionFunc()->ResetOptionDefaults(); }
};

// Fills exactly seven keys, and tests depend on that number: one skips the first seven keys to see
// the added results, another expects a count of seven after a failure. The caller chooses the
// units of flow and head through the keys.
TParamDict MotorInputs(const char* flowKey, double flow, const char* headKey, double head, double eta, double eta1) {
  TParamDict d;
  d.Add("重力加速度_ms2", 9.80665);
  d.Add(flowKey, flow);
  d.Add(headKey, head);
  d.Add("液体密度_kgm3", 1000.0);
  d.Add("泵效率_百分之", eta);
  d.Add("电机传动效率_百分之", eta1);
  d.Add("安全系数", 1.2);
  return d;
}

// First row by hand: 1000 × 9.80665 × 0.04 × 150 / 0.7 / 1000 = 84.057 kW at the shaft, and times
// 1.2 gives 100.868 kW; dividing that by 0.96 gives the belt row's 105.071 kW.
TEST_F(PumpRoutines, ShaftAndMotorPower) {
  const struct {
    const char* flowKey;
    double flow;
    const char* headKey;
    double head, eta, eta1, N, P;
  } cases[] = {
      {"流量_ls", 40, "泵扬程_mh2o", 150, 70, 100, 84.05700000000002, 100.86840000000002},
      // A belt drive at 96 % needs a larger motor than a direct drive.
      {"流量_ls", 40, "泵扬程_mh2o", 150, 70, 96, 84.05700000000002, 105.07125000000002},
      // A head typed as a pressure: N = Q·p/η (0.04 × 1 471 000 / 0.7 / 1000).
      {"流量_m3h", 144, "泵扬程_mpa", 1.471, 70, 100, 84.05714285714286, 1.2 * 84.05714285714286},
      {"流量_m3s", 0.04, "泵扬程_kpa", 1471, 100, 100, 58.84, 1.2 * 58.84},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = MotorInputs(c.flowKey, c.flow, c.headKey, c.head, c.eta, c.eta1);
    ASSERT_EQ(RunFormulaRoutine(Unit11001Func::Calc, d), "");
    ExpectRel(d, "泵轴功率_kw", c.N);
    ExpectRel(d, "配用电机功率_kw", c.P);
    // Every row types the same flow in its own unit (144 m3/h / 3600 = 0.04 m3/s), so these two
    // values hold for the whole table.
    ExpectRel(d, "流量_m3s", 0.04);
    ExpectRel(d, "流量_ls", 40);
  }
  TParamDict d = MotorInputs("流量_ls", 40, "泵扬程_mh2o", 150, 70, 100);
  ASSERT_EQ(RunFormulaRoutine(Unit11001Func::Calc, d), "");
  // Skipping the seven inputs leaves what the routine added, so this pins both the set of results
  // and their order. The units typed as inputs are not added a second time.
  EXPECT_EQ(d.Keys().mid(7), (QStringList{"流量_lm", "流量_m3h", "流量_m3s", "泵扬程_mpa", "泵扬程_kpa", "泵轴功率_kw",
                                          "配用电机功率_kw"}));
  ExpectRel(d, "泵扬程_mpa", 1.4709975);  // ρ·g·H = 1000 × 9.80665 × 150 / 10^6
}

TEST_F(PumpRoutines, HeadTypedAsPressureIsMetresOfTheLiquidPumped) {
  // 20 L/s, η 70 %, direct drive, σ 1.2. A pressure p is H = p/(ρ·g) metres of the liquid, so
  // N = ρ·g·Q·H/η = Q·p/η = 0.02 × 500 000 / 0.7 / 1000 = 14.2857 kW whatever the liquid; metres
  // typed stay metres of the liquid, and its pressure is ρ·g·H (50 m of 800 kg/m3: 0.392266 MPa).
  const struct {
    const char* headKey;
    double head, rho, H, mpa, N;
  } cases[] = {
      {"泵扬程_mpa", 0.5, 800, 63.73226331112052, 0.5, 14.285714285714286},
      {"泵扬程_kpa", 500, 800, 63.73226331112052, 0.5, 14.285714285714286},
      {"泵扬程_mh2o", 50, 800, 50, 0.392266, 11.2076},
      {"泵扬程_mpa", 0.5, 1000, 50.98581064889641, 0.5, 14.285714285714286},
      {"泵扬程_kpa", 500, 1000, 50.98581064889641, 0.5, 14.285714285714286},
      {"泵扬程_mh2o", 50, 1000, 50, 0.4903325, 14.0095},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = MotorInputs("流量_ls", 20, c.headKey, c.head, 70, 100);
    // Replaces the builder's 1000 kg/m3 before the run, because the head follows from it: 500 000
    // / (800 × 9.80665) = 63.73 m, against 50.99 m for water.
    d.AddOrSetValue("液体密度_kgm3", c.rho);
    ASSERT_EQ(RunFormulaRoutine(Unit11001Func::Calc, d), "");
    ExpectRel(d, "泵扬程_mh2o", c.H);
    ExpectRel(d, "泵扬程_mpa", c.mpa);
    ExpectRel(d, "泵扬程_kpa", c.mpa * 1000);
    ExpectRel(d, "泵轴功率_kw", c.N);
    ExpectRel(d, "配用电机功率_kw", 1.2 * c.N);
  }
}

TEST_F(PumpRoutines, ZeroEfficiencyIsAnError) {
  for (auto [eta, eta1] : {std::pair{0.0, 100.0}, std::pair{70.0, 0.0}}) {
    SCOPED_TRACE(eta);
    TParamDict d = MotorInputs("流量_ls", 40, "泵扬程_mh2o", 150, eta, eta1);
    EXPECT_EQ(RunFormulaRoutine(Unit11001Func::Calc, d), QStringLiteral("出错：除数为零"));
    // Still the seven inputs: a failed run adds no partial results.
    EXPECT_EQ(d.Count(), 7);
  }
}

// Type 0 is given Hs and the inlet velocity. The other type is given NPSHr and no velocity, since
// its formula has no v²/2g term.
TParamDict SuctionInputs(int type, const char* haKey, double ha, const char* hvaKey, double hva) {
  TParamDict d;
  d.Add("重力加速度_ms2", 9.80665);
  d.Add("水泵标准大气压_kpa", 101.325);
  d.Add("水泵吸上高度计算类型", type == 0 ? "允许吸上真空高度(Hs)" : "必需汽蚀余量(NPSHr)");
  d.Add("水泵吸上高度计算类型ID", type);
  if (type == 0) d.Add("水泵允许吸上真空高度_mh2o", 7.0);
  else d.Add("水泵必需汽蚀余量_mh2o", 3.21);
  d.Add(haKey, ha);
  d.Add(hvaKey, hva);
  if (type == 0) d.Add("水泵吸水口流速_ms", 1.5);
  d.Add("水泵吸水管水头损失_mh2o", 1.0);
  return d;
}

// The defaults by hand: Hs' = 7 − (10.3323129 − 10.3323) − (0.2388 − 0.2384921) = 6.9996792, then
// less 1 m of loss and 1.5²/2g = 0.114718 gives 5.884961 m. The NPSHr row is 10.3323 − 0.2388 −
// 3.21 − 1 = 5.8835 m; its fixedHs of 0 is not compared.
TEST_F(PumpRoutines, InstallationHeight) {
  const struct {
    const char* name;
    int type;
    const char* haKey;
    double ha;
    const char* hvaKey;
    double hva, fixedHs, Hss;
  } cases[] = {
      // h0 = 101.325 kPa = 10.3323129 mH2O, hv0 = 2.3388 kPa = 0.2384921136 mH2O.
      {"defaults", 0, "水泵安装地大气压_mh2o", 10.3323, "水泵饱和蒸汽压力_mh2o", 0.2388, 6.9996792136,
       5.884961139639984},
      {"ha in Pa", 0, "水泵安装地大气压_pa", 101325, "水泵饱和蒸汽压力_mh2o", 0.2388, 6.9996921136,
       6.9996921136 - 1 - 1.5 * 1.5 / 2 / 9.80665},
      // ha = h0 and hva = hv0: Hs' = Hs.
      {"standard site", 0, "水泵安装地大气压_kpa", 101.325, "水泵饱和蒸汽压力_kpa", 2.3388, 7, 5.885281926039983},
      {"NPSHr", 1, "水泵安装地大气压_mh2o", 10.3323, "水泵饱和蒸汽压力_mh2o", 0.2388, 0, 5.883500000000001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = SuctionInputs(c.type, c.haKey, c.ha, c.hvaKey, c.hva);
    ASSERT_EQ(RunFormulaRoutine(Unit11002Func::Calc, d), "");
    ExpectRel(d, "水泵最大安装高度_m", c.Hss);
    if (c.type == 0) ExpectRel(d, "水泵修正允许吸上真空高度_mh2o", c.fixedHs);
    EXPECT_EQ(d.ContainsKey("水泵修正允许吸上真空高度_mh2o"), c.type == 0);
    // Every pressure in the four units; the standard ones as given in kPa.
    for (const char* name :
         {"水泵安装地大气压", "水泵饱和蒸汽压力", "水泵吸水管水头损失", "水泵标准大气压", "水泵标准饱和蒸汽压力"})
      for (const char* tail : {"_mpa", "_kpa", "_pa", "_mh2o"})
        EXPECT_TRUE(d.ContainsKey(QString::fromUtf8(name) + tail)) << name << tail;
    EXPECT_EQ(d.F("水泵标准大气压_kpa"), 101.325);
    // No input carries the standard vapour pressure, so this value is supplied by the routine
    // itself.
    EXPECT_EQ(d.F("水泵标准饱和蒸汽压力_kpa"), 2.3388);
    ExpectRel(d, "水泵吸水管水头损失_pa", 1e6 / 101.972);
  }
}

TEST_F(PumpRoutines, NoGravityIsAnError) {
  TParamDict d = SuctionInputs(0, "水泵安装地大气压_mh2o", 10.3323, "水泵饱和蒸汽压力_mh2o", 0.2388);
  // Type 0 is used because its formula divides by 2g.
  d.AddOrSetValue("重力加速度_ms2", 0.0);
  EXPECT_EQ(RunFormulaRoutine(Unit11002Func::Calc, d), QStringLiteral("出错：除数为零"));
}

TParamDict AltitudeInputs(int formula, const char* pKey, double p) {
  TParamDict d;
  d.Add("气压海拔计算公式ID", formula);
  if (formula == 0) d.Add("当地温度_C", 20.0);
  d.Add("标准大气压_kpa", 101.325);
  d.Add(pKey, p);
  return d;
}

// For the same 90.25 kPa the three formulas differ by tens of metres (about 1004, 966 and 925 m),
// so running the wrong one cannot pass.
TEST_F(PumpRoutines, AltitudeByEachFormula) {
  const struct {
    int formula;
    const char* pKey;
    double p, h;
  } cases[] = {
      {0, "当地大气压_kpa", 90.25, 1004.0328699879262},  {1, "当地大气压_kpa", 90.25, 965.7621702739891},
      {2, "当地大气压_kpa", 90.25, 924.9569937830441},   {0, "当地大气压_pa", 90250, 1004.0328699879262},
      {2, "当地大气压_mpa", 0.09025, 924.9569937830441},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = AltitudeInputs(c.formula, c.pKey, c.p);
    ASSERT_EQ(RunFormulaRoutine(Unit60002Func::Calc, d), "");
    ExpectRel(d, "当地海拔高度_m", c.h);
    ExpectRel(d, "当地大气压_kpa", 90.25);
    ExpectRel(d, "标准大气压_pa", 101325);
    // Only formula 0 uses the temperature, so only it may add the kelvin value.
    EXPECT_EQ(d.ContainsKey("当地温度_K"), c.formula == 0);
    if (c.formula == 0) ExpectRel(d, "当地温度_K", 293.15);
  }
}

// Formula ids run from 0 to 2, so 3 is refused. A zero local pressure would divide by zero in
// formula 0 and take the logarithm of zero in formula 2.
TEST_F(PumpRoutines, AltitudeErrors) {
  const struct {
    int formula;
    double p;
    const char* err;
  } cases[] = {
      {3, 90.25, "出错：计算公式出错！"}, {0, 0, "出错：当地大气压应大于0"}, {2, 0, "出错：当地大气压应大于0"}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = AltitudeInputs(c.formula, "当地大气压_kpa", c.p);
    EXPECT_EQ(RunFormulaRoutine(Unit60002Func::Calc, d), QString::fromUtf8(c.err));
    EXPECT_FALSE(d.ContainsKey("当地海拔高度_m"));
  }
}

// Type 0 goes from temperature to pressure and type 1 back; the first and last rows are the same
// point, 300 K, taken in both directions.
TEST_F(PumpRoutines, SaturationLineBothWays) {
  const struct {
    int type;
    const char* key;
    double value, Pa, K;
  } cases[] = {
      {0, "饱和温度_K", 300, 3536.5894130130105, 300},
      {0, "饱和温度_C", 40, 7384.42748706953, 313.15},
      {1, "饱和压力_KPa", 100, 100000, 372.7559186113376},
      {1, "饱和压力_Pa", 3536.5894130130105, 3536.5894130130105, 300},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("饱和压力计算类型ID", c.type);
    d.Add(c.key, c.value);
    ASSERT_EQ(RunFormulaRoutine(Unit60003Func::Calc, d), "");
    // Pressure gets a relative tolerance because its size varies from row to row; the temperatures
    // get an absolute one.
    EXPECT_NEAR(d.F("饱和压力_Pa"), c.Pa, c.Pa * 1e-9);
    EXPECT_NEAR(d.F("饱和温度_K"), c.K, 1e-8);
    EXPECT_NEAR(d.F("饱和温度_C"), c.K - 273.15, 1e-8);
    ExpectRel(d, "饱和压力_KPa", c.Pa / 1000);
  }
}

TEST_F(PumpRoutines, SaturationLineOutsideItsRange) {
  const struct {
    int type;
    const char* key;
    double value;
    const char* err;
  } cases[] = {{0, "饱和温度_K", 200, "温度值超出计算范围[273.15K,647.096K]"},
               {0, "饱和温度_C", 400, "温度值超出计算范围[273.15K,647.096K]"},
               // The lowest pressure the inverse takes lies just above the one at 273.15 K.
               {1, "饱和压力_Pa", 611.2127, "压力值超出计算范围[611.213Pa,22.064E6Pa]"},
               {1, "饱和压力_MPa", 23, "压力值超出计算范围[611.213Pa,22.064E6Pa]"}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("饱和压力计算类型ID", c.type);
    d.Add(c.key, c.value);
    EXPECT_EQ(RunFormulaRoutine(Unit60003Func::Calc, d), QString::fromUtf8(c.err));
    // Only the type and the typed value remain: an out-of-range input adds neither a result nor a
    // converted unit, even when 400 °C has to be compared with a limit in kelvin.
    EXPECT_EQ(d.Count(), 2);
  }
}

}  // namespace
