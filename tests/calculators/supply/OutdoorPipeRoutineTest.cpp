// Formula routines of the three outdoor transmission pipe calculators: 1010 Darcy-Weisbach with
// the stepped Colebrook-White factor, 1011 Chezy with Manning's coefficient (pipes and
// rectangular ducts), 1012 Hazen-Williams. Expected values are worked by hand with Debian's
// python3 from the formulas of GB50013-2018 7.2 (the friction factor by a bisection of the
// routine's own equation, with 3.71), and the pressure factor 101.972 m of water per MPa.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"

#include "DBFixture.h"
#include "TestSupport.h"
#include "ColebrookReference.h"
#include "UnitOptionFunc.h"
#include "calculators/supply/Unit01010Func.h"
#include "calculators/supply/Unit01011Func.h"
#include "calculators/supply/Unit01012Func.h"

#include <cmath>

namespace {

class OutdoorRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("outdoor-its90", mervoxtest::WaterDensitySql({10, 20, 100})), "");
    GetOptionFunc()->Mpa2Shuizhu = 101.972;
  }
  void TearDown() override {
    GetOptionFunc()->Mpa2Shuizhu = shuizhu_;
    mervoxtest::DropFixtureDb();
  }

  // The keys a form stores, in its order: system type, material, the coefficient, the flow,
  // the calculator's own rows, the pipe section, length and local loss.
  static TParamDict Head(const QString& material, const QString& coefKey, double coef, double qls) {
    TParamDict d;
    d.Add("系统类型id", 101);
    d.Add("系统类型", "生活冷水管道");
    d.Add("管材", material);
    d.Add(coefKey, coef);
    d.Add("流量_ls", qls);
    return d;
  }
  static void AddPipe(TParamDict& d, double dn, double dj, bool byInner = true, double L = 100, double k = 10) {
    d.Add("管径_mm", dn);
    d.Add("管道计算内径_mm", dj);
    d.Add("管长_m", L);
    d.Add("局部水损_百分之", k);
    d.Add("管径符号", "DN");
    d.Add("按内径计算", byInner);
  }
  static TParamDict Inputs1010(double eps, double qls, double T, double d, double userRho = 0) {
    TParamDict dict;
    dict.Add("重力加速度_ms2", 9.80665);
    dict.Add("系统类型id", 101);
    dict.Add("系统类型", "生活冷水管道");
    dict.Add("管材", "PE给水管(PE100 SDR11)");
    dict.Add("当量粗糙度_m", eps);
    dict.Add("流量_ls", qls);
    dict.Add("水的温度_C", T);
    if (userRho > 0) dict.Add("水的密度_kgm3", userRho);
    AddPipe(dict, d, d);
    return dict;
  }
  static TParamDict Inputs1011Duct(double n, double qls, double B, double H) {
    TParamDict d = Head("矩形混凝土管道", "管道粗糙系数", n, qls);
    d.Add("矩形混凝土管道宽度B_m", B);
    d.Add("矩形混凝土管道高度H_m", H);
    d.Add("管长_m", 100);
    d.Add("局部水损_百分之", 10);
    return d;
  }
  static TParamDict Inputs1011Pipe(double n, double qls, double d) {
    TParamDict dict = Head("预应力混凝土管", "管道粗糙系数", n, qls);
    AddPipe(dict, d, d);
    return dict;
  }
  static TParamDict Inputs1012(double Ch, double qls, double d) {
    TParamDict dict = Head("普通钢管", "海澄威廉系数", Ch, qls);
    AddPipe(dict, d, d);
    return dict;
  }

  // The unit loss (mH2O/m) in all three units and the losses of 100 m with 10 % local loss. MPa
  // per metre of water is 1/101.972 (the option); of a liquid of density rho, ρ·g/10^6.
  static void ExpectLosses(const TParamDict& d, double i_mh2om, double rho = 0) {
    const double perMetre = rho > 0 ? rho * 9.80665 / 1e6 : 1 / 101.972;
    const double i = i_mh2om * perMetre, hy = i * 100, hj = hy * 0.1, hz = hy + hj;
    const double rel = 1e-6;
    EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), i_mh2om, i_mh2om * rel);
    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), i, i * rel);
    EXPECT_NEAR(d.F("单位长度水头损失_kpam"), i * 1000, i * 1000 * rel);
    EXPECT_NEAR(d.F("沿程水头损失_mpa"), hy, hy * rel);
    EXPECT_NEAR(d.F("沿程水头损失_mh2o"), hy / perMetre, hy / perMetre * rel);
    EXPECT_NEAR(d.F("局部水头损失_kpa"), hj * 1000, hj * 1000 * rel);
    EXPECT_NEAR(d.F("全部水头损失_mpa"), hz, hz * rel);
    EXPECT_NEAR(d.F("全部水头损失_mh2o"), hz / perMetre, hz / perMetre * rel);
  }

  double shuizhu_ = GetOptionFunc()->Mpa2Shuizhu;
};

using colebrook::BisectColebrook;
using colebrook::Residual;

TEST_F(OutdoorRoutine, DarcyWeisbachTable) {
  // eps m, q L/s, T degC, d mm, user density (0: by temperature) -> nu, v, Re, the exact root
  // of the 3.71 equation, i (mH2O/m) with the stepped factor and g = 9.80665.
  const struct {
    double eps, q, T, d, rho;
    double nu, v, Re, root, i;
  } cases[] = {
      {0.0002, 10, 10, 100, 1000, 1.3060113310e-06, 1.2732395447, 97490.696634, 0.0251317252, 0.0207720489},
      {0.0002, 10, 10, 100, 0, 1.3060113310e-06, 1.2732395447, 97490.696634, 0.0251317252, 0.0207720489},
      {0.00001, 2, 20, 50, 0, 1.0071493418e-06, 1.0185916358, 50568.053491, 0.0215424045, 0.0227911142},
      {0.0001, 50, 60, 200, 983.2, 4.6495180218e-07, 1.5915494309, 684608.350138, 0.0174136766, 0.0112443200},
      {0.00003, 0.5, 5, 20, 999.9, 1.5118928473e-06, 1.5915494309, 21053.733190, 0.0286283052, 0.1848632589},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "q " << c.q << " d " << c.d << " rho " << c.rho);
    TParamDict d = Inputs1010(c.eps, c.q, c.T, c.d, c.rho);
    QString err = "stale";
    err = RunFormulaRoutine(Unit01010Func::Calc, d);
    ASSERT_EQ(err, "");
    const double rho = c.rho > 0 ? c.rho : (c.T == 10 ? 999.7026 : 998.2031);
    EXPECT_NEAR(d.F("运动黏滞系数_m2s"), c.nu, c.nu * 1e-9);
    EXPECT_NEAR(d.F("水的密度_kgm3"), rho, 1e-9);
    EXPECT_NEAR(d.F("动力黏滞系数_Pas"), rho * c.nu, rho * c.nu * 1e-9);
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * 1e-9);
    // The density cancels out of the Reynolds number.
    EXPECT_NEAR(d.F("雷诺数"), c.Re, c.Re * 1e-9);
    const double lambda = d.F("沿程损失阻力系数");
    EXPECT_NEAR(lambda, std::floor(c.root / 1e-6) * 1e-6, 1e-12);
    EXPECT_NEAR(BisectColebrook(c.Re, c.eps, c.d / 1000), c.root, 1e-9);
    EXPECT_GE(Residual(lambda, c.Re, c.eps, c.d / 1000), 0);
    EXPECT_LT(Residual(lambda + 1e-6, c.Re, c.eps, c.d / 1000), 0);
    // Metres of the water flowing, and in MPa and kPa ρ·g times them.
    ExpectLosses(d, c.i, rho);
    EXPECT_DOUBLE_EQ(d.F("实际计算管径_mm"), c.d);
    EXPECT_DOUBLE_EQ(d.F("水的温度_C"), c.T);
    EXPECT_NEAR(d.F("水的温度_K"), c.T + 273.15, 1e-9);
    EXPECT_FALSE(d.ContainsKey("速度压力_mpa"));
  }
}

TEST_F(OutdoorRoutine, DarcyDefaultsAsWorkedByHand) {
  TParamDict d = Inputs1010(0.0002, 10, 10, 100, 1000);
  QString err;
  err = RunFormulaRoutine(Unit01010Func::Calc, d);
  ASSERT_EQ(err, "");
  EXPECT_NEAR(d.F("运动黏滞系数_m2s"), 1.306011e-6, 5e-13);
  EXPECT_NEAR(d.F("平均流速_ms"), 1.273240, 5e-7);
  EXPECT_NEAR(d.F("雷诺数"), 97490.7, 0.05);
  EXPECT_NEAR(d.F("沿程损失阻力系数"), 0.025131, 1e-12);
  EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), 0.020772, 5e-7);
}

TEST_F(OutdoorRoutine, DarcyLossInPressureIsTheDensityTimesGravityTimesTheMetresOfTheLiquid) {
  // DN65 (dj 64.1 mm), 10 L/s, 0.2 mm: v = 3.098865 m/s. At 10 ℃ Re = 152091.6 whatever the
  // density typed, the 3.71 root λ 0.027294219, i = λ/dj·v²/2g = 0.2084731 m/m of the liquid;
  // at 80 ℃ (971.8 kg/m3 looked up) Re = 571884.9, λ 0.026672258, i 0.2037226 m/m. In MPa/m
  // ρ·g·i/10^6 = λ·ρ·v²/(2·dj)/10^6: 0.0020444 at 1000, 0.0016355 at 800, 0.0019415 at 971.8
  // (python3, bisection of the routine's equation; the stepped λ lies within 1e-6 below the root).
  ASSERT_EQ(mervoxtest::UseFixtureDb("outdoor-its90-80",
                                     "CREATE TABLE \"ITS-90\" (temperature REAL, density REAL);\n"
                                     "INSERT INTO \"ITS-90\" VALUES (10, 999.7026);\n"
                                     "INSERT INTO \"ITS-90\" VALUES (80, 971.8);\n"),
            "");
  const struct {
    double T, rho;  // rho 0: by temperature
    double density, i, mpam;
  } cases[] = {
      {10, 1000, 1000, 0.20847313241, 0.0020444230440},
      {10, 800, 800, 0.20847313241, 0.0016355384352},
      {80, 0, 971.8, 0.20372259546, 0.0019414972102},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs1010(0.0002, 10, c.T, 64.1, c.rho);
    ASSERT_EQ(RunFormulaRoutine(Unit01010Func::Calc, d), "");
    EXPECT_DOUBLE_EQ(d.F("水的密度_kgm3"), c.density);
    // The stepped factor lies up to 1e-6 below the root: 4e-5 of λ.
    EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), c.i, c.i * 4e-5);
    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), c.mpam, c.mpam * 4e-5);
    const double rho = c.density, i = d.F("单位长度水头损失_mh2om");
    const double mpam = rho * 9.80665 * i / 1e6;
    EXPECT_NEAR(d.F("单位长度水头损失_mpam"), mpam, mpam * 1e-12);
    EXPECT_NEAR(d.F("单位长度水头损失_kpam"), mpam * 1000, mpam * 1e-9);
    EXPECT_NEAR(d.F("全部水头损失_mpa"), mpam * 110, mpam * 110 * 1e-12);
    EXPECT_NEAR(d.F("全部水头损失_mh2o"), i * 110, i * 110 * 1e-12);
  }
}

TEST_F(OutdoorRoutine, ChezyTable) {
  // Rectangular ducts B x H m and circular pipes d mm, n, q L/s -> A, P, R, C, v, i (mH2O/m).
  const struct {
    double B, H, d, n, q;
    double A, P, R, C, v, i;
  } cases[] = {
      {0.1, 0.1, 0, 0.013, 10, 0.01, 0.4, 0.025, 41.5955287354, 1.0, 0.0231188748},
      {0.3, 0.2, 0, 0.014, 50, 0.06, 1.0, 0.06, 44.6920736773, 0.8333333333, 0.0057946238},
      {0, 0, 100, 0.012, 10, 7.8539816340e-03, 0.3141592654, 0.025, 45.0618227967, 1.2732395447, 0.0319346910},
      {0, 0, 400, 0.013, 100, 1.2566370614e-01, 1.2566370614, 0.1, 52.4070822352, 0.7957747155, 0.0023056868},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "B " << c.B << " d " << c.d);
    TParamDict d = c.d > 0 ? Inputs1011Pipe(c.n, c.q, c.d) : Inputs1011Duct(c.n, c.q, c.B, c.H);
    QString err = "stale";
    err = RunFormulaRoutine(Unit01011Func::Calc, d);
    ASSERT_EQ(err, "");
    const double rel = 1e-9;
    EXPECT_NEAR(d.F("过水断面面积_m2"), c.A, c.A * rel);
    EXPECT_NEAR(d.F("湿周_m"), c.P, c.P * rel);
    EXPECT_NEAR(d.F("水力半径_m"), c.R, c.R * rel);
    EXPECT_NEAR(d.F("流速系数"), c.C, c.C * rel);
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * rel);
    ExpectLosses(d, c.i);
    // A duct has no diameter to report.
    EXPECT_EQ(d.ContainsKey("实际计算管径_mm"), c.d > 0);
    EXPECT_FALSE(d.ContainsKey("速度压力_mpa"));
  }
}

TEST_F(OutdoorRoutine, HazenWilliamsFollowsThePrintedFormula) {
  // Ch, d mm, q L/s -> i = 10.67 q^1.852/(Ch^1.852 dj^4.87) mH2O/m, v, velocity pressure MPa.
  const struct {
    double Ch, d, q;
    double i, v, pv;
  } cases[] = {
      {130, 100, 10, 0.0190169704, 1.2732395447, 8.11e-4},
      {100, 50, 2, 0.0458868294, 1.0185916358, 5.1904e-4},
      {140, 300, 80, 0.0037023497, 1.1317684842, 6.4079012346e-04},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Ch " << c.Ch << " d " << c.d);
    TParamDict d = Inputs1012(c.Ch, c.q, c.d);
    QString err = "stale";
    err = RunFormulaRoutine(Unit01012Func::Calc, d);
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("平均流速_ms"), c.v, c.v * 1e-9);
    ExpectLosses(d, c.i);
    EXPECT_NEAR(d.F("速度压力_mpa"), c.pv, c.pv * 1e-9);
    EXPECT_NEAR(d.F("速度压力_kpa"), c.pv * 1000, c.pv * 1000 * 1e-9);
    EXPECT_NEAR(d.F("速度压力_mh2o"), c.pv * 101.972, c.pv * 101.972 * 1e-9);
  }
  // The worked case of the book: 0.019017 mH2O/m, 1.86492e-4 MPa/m.
  TParamDict d = Inputs1012(130, 10, 100);
  QString err;
  err = RunFormulaRoutine(Unit01012Func::Calc, d);
  EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), 0.019017, 5e-7);
  EXPECT_NEAR(d.F("单位长度水头损失_mpam"), 1.86492e-4, 5e-10);
}

TEST_F(OutdoorRoutine, UncheckedInnerDiameterTakesTheNominalSize) {
  TParamDict d = Head("普通钢管", "海澄威廉系数", 130, 10);
  AddPipe(d, 100, 106.3, false);
  QString err;
  err = RunFormulaRoutine(Unit01012Func::Calc, d);
  ASSERT_EQ(err, "");
  EXPECT_DOUBLE_EQ(d.F("实际计算管径_mm"), 100);
  EXPECT_NEAR(d.F("单位长度水头损失_mh2om"), 0.0190169704, 1e-9);
}

TEST_F(OutdoorRoutine, FaultsAreErrorTextsAndAddNoResult) {
  const struct {
    const char* what;
    TParamDict dict;
    void (*routine)(TParamDict&, QString&);
    QString message;
  } cases[] = {
      // 2.51/(Re*sqrt(lambda)) divides by zero at the first step of the search.
      {"1010 zero flow", Inputs1010(0.0002, 0, 10, 100, 1000), Unit01010Func::Calc, "计算沿程损失阻力系数出错"},
      {"1010 zero diameter", Inputs1010(0.0002, 10, 10, 0, 1000), Unit01010Func::Calc, "出错：除数为零"},
      {"1010 density by 100.5 degC", Inputs1010(0.0002, 10, 100.5, 100), Unit01010Func::Calc, "温度应在0~100℃之间"},
      {"1011 n = 0", Inputs1011Pipe(0, 10, 100), Unit01011Func::Calc, "出错：除数为零"},
      {"1011 duct n = 0", Inputs1011Duct(0, 10, 0.1, 0.1), Unit01011Func::Calc, "出错：除数为零"},
      {"1011 duct B = 0", Inputs1011Duct(0.013, 10, 0, 0.1), Unit01011Func::Calc, "出错：除数为零"},
      {"1011 zero diameter", Inputs1011Pipe(0.013, 10, 0), Unit01011Func::Calc, "出错：除数为零"},
      {"1012 Ch = 0", Inputs1012(0, 10, 100), Unit01012Func::Calc, "出错：除数为零"},
      {"1012 zero diameter", Inputs1012(130, 10, 0), Unit01012Func::Calc, "出错：除数为零"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TParamDict d = c.dict;
    const int before = d.Count();
    QString err;
    err = RunFormulaRoutine(c.routine, d);
    EXPECT_EQ(err, c.message);
    EXPECT_EQ(d.Count(), before);
  }
}

}  // namespace
