// Look-up tables, interpolation, ditch flow, atmosphere, the saturation line of water and the text
// scanners. Expected values are worked by hand, with python3-fluids or with python3-iapws.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <cmath>

namespace {
const char* kTablesSql = R"sql(
CREATE TABLE Table13_WaterSpray (n REAL, a REAL, X REAL);
INSERT INTO Table13_WaterSpray VALUES (0.30, 0.2500, 0.10000);
INSERT INTO Table13_WaterSpray VALUES (0.35, 0.3000, 0.12000);
INSERT INTO Table13_WaterSpray VALUES (0.40, 0.3500, 0.14000);
INSERT INTO Table13_WaterSpray VALUES (0.45, 0.4000, 0.16000);
CREATE TABLE Table14_WaterSpray (n REAL, m REAL);
INSERT INTO Table14_WaterSpray VALUES (0.30, 0.60);
INSERT INTO Table14_WaterSpray VALUES (0.35, 0.65);
INSERT INTO Table14_WaterSpray VALUES (0.40, 0.70);
CREATE TABLE "ITS-90" (temperature REAL, density REAL);
INSERT INTO "ITS-90" VALUES (0, 999.8428);
INSERT INTO "ITS-90" VALUES (10, 999.7026);
INSERT INTO "ITS-90" VALUES (20, 998.2067);
INSERT INTO "ITS-90" VALUES (20.5, 998.1030);
INSERT INTO "ITS-90" VALUES (100, 958.3665);
)sql";

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("lookup", kTablesSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  TSubFunc* f = GetSubFunc();
};

TEST(InterpolationTest, TwoPoints) {
  TSubFunc* f = GetSubFunc();
  double Y = 42;
  EXPECT_EQ(f->CalcXianXingChaZhi(0, 1, 10, 2, 5, Y), "");
  EXPECT_DOUBLE_EQ(Y, 1.5);
  EXPECT_EQ(f->CalcXianXingChaZhi(0, 1, 10, 2, -10, Y), "");
  EXPECT_DOUBLE_EQ(Y, 0);
  EXPECT_EQ(f->CalcXianXingChaZhi(3, 1, 3, 2, 5, Y), "X0不能等于X1！");
  EXPECT_DOUBLE_EQ(Y, 0);                                                    // unchanged
  EXPECT_FALSE(f->CalcXianXingChaZhi(0, 0, 1e-300, 1e300, 1, Y).isEmpty());  // overflow is an error
  EXPECT_DOUBLE_EQ(Y, 0);
}

TEST(InterpolationTest, AlongAList) {
  TSubFunc* f = GetSubFunc();
  const QStringList L = {"0=1", "10=2"};
  const struct { double X, Y; } cases[] = {{5, 1.5}, {-10, 0}, {20, 3}, {10, 2}, {0, 1}, {10 + 1e-12, 2}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double Y = -99;
    EXPECT_EQ(f->CalcXianXingChaZhiInList(L, c.X, Y), "") << c.X;
    EXPECT_DOUBLE_EQ(Y, c.Y) << c.X;
  }
  // Inner segments and end segments of a longer list.
  const QStringList M = {"1=10", "2=30", "4=50", "8=20"};
  const struct { double X, Y; } more[] = {{1.5, 20}, {3, 40}, {6, 35}, {0, -10}, {10, 5}, {4, 50}};
  for (const auto& c : more) {
    MERVOX_TRACE_ROW(more, c);
    double Y = -99;
    EXPECT_EQ(f->CalcXianXingChaZhiInList(M, c.X, Y), "") << c.X;
    EXPECT_DOUBLE_EQ(Y, c.Y) << c.X;
  }
  // Errors leave Y unchanged.
  const QList<QStringList> bad = {{}, {"5=1"}, {"0=1", "x=2"}, {"0=1", "1=abc"}, {"0=1", "0=3"}};
  for (const QStringList& l : bad) {
    MERVOX_TRACE_ROW(bad, l);
    double Y = -99;
    EXPECT_FALSE(f->CalcXianXingChaZhiInList(l, 7, Y).isEmpty()) << l.join(';').toStdString();
    EXPECT_EQ(Y, -99);
  }
  double Y = -99;
  EXPECT_EQ(f->CalcXianXingChaZhiInList({"5=1"}, 5, Y), "");  // one row that matches needs no line
  EXPECT_EQ(Y, 1);
}

TEST_F(LookupTest, SegmentalOrificeRatios) {
  const struct {
    double n, a, X;
    double en, ea, eX, em;
  } cases[] = {
      {0.35, 0, 0, 0.35, 0.30, 0.12, 0.65},                   // n in the table
      {0.349, 0, 0, 0.349, 0.299, 0.1196, 0.649},             // read at n as given, between the rows
      {0.325, 0, 0, 0.325, 0.275, 0.11, 0.625},               // between rows
      {0, 0.325, 0, 0.375, 0.325, 0.13, 0.675},               // a given
      {0, 0, 0.13, 0.375, 0.325, 0.13, 0.675},                // X given
      {0, 0, 0.120004, 0.35001, 0.30001, 0.120004, 0.65001},  // X as given, m at the n it gives
      {0.35 + 4e-15, 0, 0, 0.35, 0.30, 0.12, 0.65},           // a row within rounding noise is that row
      {0.35, 0.9, 0.9, 0.35, 0.30, 0.12, 0.65},               // n before a before X
      {1e-13, 0.35, 0, 0.40, 0.35, 0.14, 0.70},               // below 1E-12 counts as not given
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double n = c.n, a = c.a, X = c.X, m = -1;
    ASSERT_EQ(f->GetYuanQueParameter(n, a, X, m), "") << c.n << " " << c.a << " " << c.X;
    EXPECT_NEAR(n, c.en, 1e-12);
    EXPECT_NEAR(a, c.ea, 1e-12);
    EXPECT_NEAR(X, c.eX, 1e-12);
    EXPECT_NEAR(m, c.em, 1e-12);
  }
}

TEST_F(LookupTest, SegmentalOrificeRatioErrorsKeepTheInputs) {
  const struct {
    double n, a, X;
    const char* err;
  } cases[] = {
      {0, 0, 0, "出错：n、a、X不能全为0"},
      {0.25, 0, 0, "出错：表格13未发现参数！请调整管径"},
      {0.5, 0, 0, "出错：表格13未发现参数！请调整管径"},
      {0.42, 0, 0, "出错：表格14未发现参数！请调整管径"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double n = c.n, a = c.a, X = c.X, m = 7;
    EXPECT_EQ(f->GetYuanQueParameter(n, a, X, m), QString::fromUtf8(c.err)) << c.n;
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(X, c.X);
    EXPECT_EQ(m, 7);
  }
  ASSERT_EQ(mervoxtest::UseFixtureDb("lookup_none", "CREATE TABLE other (x);"), "");
  double n = 0.35, a = 0, X = 0, m = 0;
  EXPECT_TRUE(f->GetYuanQueParameter(n, a, X, m).startsWith("数据库错误："));
}

TEST_F(LookupTest, WaterDensity) {
  const struct {
    double C, rho;
  } cases[] = {
      {20, 998.2067},  {20.5, 998.1030}, {20.004, 998.2067},  // written with 2 decimals: 20.00
      {15, 998.95465}, {0, 999.8428},    {100, 958.3665},    {60, 978.3597075471698},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double rho = -1;
    ASSERT_EQ(f->GetDensityByTemperature(c.C, rho), "") << c.C;
    EXPECT_NEAR(rho, c.rho, 1e-9) << c.C;
  }
  for (double C : {100.5, -0.1, std::nan("")}) {
    double rho = -1;
    EXPECT_EQ(f->GetDensityByTemperature(C, rho), "温度应在0~100℃之间");
    EXPECT_EQ(rho, 0);
  }
  ASSERT_EQ(mervoxtest::UseFixtureDb("lookup_gap", R"sql(CREATE TABLE "ITS-90" (temperature REAL, density REAL);
    INSERT INTO "ITS-90" VALUES (10, 999.7026);)sql"),
            "");
  double rho = -1;
  EXPECT_EQ(f->GetDensityByTemperature(50, rho), "出错：水密度查询出错！");
  EXPECT_EQ(rho, 0);
  EXPECT_EQ(f->GetDensityByTemperature(10, rho), "");
  EXPECT_EQ(rho, 999.7026);
}

TEST(DitchTest, ByWaterDepth) {
  // python3-fluids: area (bottom + top) / 2 h, sides by hypot, V_Manning(R, i, n).
  const struct {
    double W, H, n, i, m1, m2;
    bool full;
    double A, X, R, V, Q;
  } cases[] = {
      {0.4, 0.3, 0.014, 0.002, 1, 1, false, 0.21, 1.248528137423857, 0.16819805153394637, 0.9733467933829232,
       0.20440282661041387},
      {0.4, 0.3, 0.014, 0.002, 1, 1, true, 0.21, 2.248528137423857, 0.09339442833950808, 0.6575583155375568,
       0.13808724626288693},
      {0, 0.2, 0.02, 0.005, 2, 2, false, 0.08, 0.894427190999916, 0.0894427190999916, 0.7071067811865476,
       0.05656854249492382},
      {0.5, 0.25, 0.015, 0.001, 0.5, 1.5, false, 0.1875, 1.2302024066204724, 0.1524139434217879, 0.6015317300776006,
       0.11278719938955012},
  };
  TSubFunc* f = GetSubFunc();
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double A = 0, X = 0, R = 0, V = 0, Q = 0;
    ASSERT_EQ(f->CalcDitchByWaterDepth(c.W, c.H, c.n, c.i, c.m1, c.m2, A, X, R, V, Q, c.full), "");
    EXPECT_NEAR(A, c.A, 1e-12);
    EXPECT_NEAR(X, c.X, 1e-12);
    EXPECT_NEAR(R, c.R, 1e-12);
    EXPECT_NEAR(V, c.V, 1e-12);
    EXPECT_NEAR(Q, c.Q, 1e-12);
  }
  // A triangular ditch without water, or no roughness: errors, never inf or nan.
  double A = 3, X = 3, R = 3, V = 3, Q = 3;
  EXPECT_FALSE(f->CalcDitchByWaterDepth(0, 0, 0.02, 0.005, 2, 2, A, X, R, V, Q, false).isEmpty());
  EXPECT_FALSE(f->CalcDitchByWaterDepth(0.4, 0.3, 0, 0.002, 1, 1, A, X, R, V, Q, false).isEmpty());
  EXPECT_FALSE(f->CalcDitchByWaterDepth(0.4, 0.3, 0.014, -0.002, 1, 1, A, X, R, V, Q, false).isEmpty());
  EXPECT_EQ(A + X + R + V + Q, 15);
}

TEST(DitchTest, ByFlowFindsTheFirstWholeMillimetre) {
  TSubFunc* f = GetSubFunc();
  const struct {
    double Q, W, n, i, m1, m2;
    int mm;
  } cases[] = {{0.05, 0.4, 0.014, 0.002, 1, 1, 140}, {0.3, 0, 0.02, 0.005, 2, 2, 374}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double H = 0, A = 0, X = 0, R = 0, V = 0, Q = 0;
    ASSERT_EQ(f->CalcDitchByFlow(c.Q, c.W, c.n, c.i, c.m1, c.m2, H, A, X, R, V, Q, false), "");
    EXPECT_EQ(H, c.mm / 1000.0);  // exactly k/1000, no drift from repeated steps
    EXPECT_GE(Q, c.Q);
    double a, x, r, v, qBelow = 0;
    ASSERT_EQ(f->CalcDitchByWaterDepth(c.W, (c.mm - 1) / 1000.0, c.n, c.i, c.m1, c.m2, a, x, r, v, qBelow, false), "");
    EXPECT_LT(qBelow, c.Q);
  }
  // Depth 0.3 m of the first ditch carries 0.20440282661041387 m3/s: that flow stops at 300 mm.
  double H = 0, A = 0, X = 0, R = 0, V = 0, Q = 0;
  ASSERT_EQ(f->CalcDitchByFlow(0.20440282661041387, 0.4, 0.014, 0.002, 1, 1, H, A, X, R, V, Q, false), "");
  EXPECT_EQ(H, 0.3);
  EXPECT_NEAR(A, 0.21, 1e-12);

  for (double q : {0.0, -1.0}) {
    H = 5;
    EXPECT_EQ(f->CalcDitchByFlow(q, 0.4, 0.014, 0.002, 1, 1, H, A, X, R, V, Q, false), "未知错误");
    EXPECT_EQ(H, 0);
  }
  EXPECT_FALSE(f->CalcDitchByFlow(0.05, 0.4, 0, 0.002, 1, 1, H, A, X, R, V, Q, false).isEmpty());
  // A slope of 0 carries nothing at any depth.
  EXPECT_EQ(f->CalcDitchByFlow(0.05, 0.4, 0.014, 0, 1, 1, H, A, X, R, V, Q, false), "出错：计算水深超过1000m！");
}

TEST(AtmosphereTest, PressureAndAltitude) {
  TSubFunc* f = GetSubFunc();
  const double P0 = 101325;
  double P = 0, H = 0;
  ASSERT_EQ(f->GetAtmospherePressure_Pa_3(1000, P, P0), "");
  EXPECT_NEAR(P, 89406.4366875553, 1e-8);
  ASSERT_EQ(f->GetAtmospherePressure_Pa_3(0, P, P0), "");
  EXPECT_NEAR(P, P0, 1e-8);
  ASSERT_EQ(f->GetAltitude_m_1(90000, 288.15, H, P0), "");
  EXPECT_NEAR(H, 1010.8267632445263, 1e-9);
  ASSERT_EQ(f->GetAltitude_m_2(90000, H, P0), "");
  EXPECT_NEAR(H, 988.6465627490882, 1e-9);
  ASSERT_EQ(f->GetAltitude_m_3(90000, H, P0), "");
  EXPECT_NEAR(H, 947.1234947290646, 1e-9);
  ASSERT_EQ(f->GetAltitude_m_3(P0, H, P0), "");
  EXPECT_NEAR(H, 0, 1e-9);

  // Pressures of 0 or below: "出错：" and an output of 0.
  P = H = 5;
  EXPECT_TRUE(f->GetAtmospherePressure_Pa_3(1000, P, 0).startsWith("出错："));
  EXPECT_EQ(P, 0);
  H = 5;
  EXPECT_TRUE(f->GetAltitude_m_1(0, 288.15, H, P0).startsWith("出错："));
  EXPECT_EQ(H, 0);
  H = 5;
  EXPECT_TRUE(f->GetAltitude_m_2(90000, H, 0).startsWith("出错："));
  EXPECT_EQ(H, 0);
  H = 5;
  EXPECT_TRUE(f->GetAltitude_m_2(-1, H, P0).startsWith("出错："));
  EXPECT_EQ(H, 0);
  H = 5;
  EXPECT_TRUE(f->GetAltitude_m_3(-1, H, P0).startsWith("出错："));
  EXPECT_EQ(H, 0);
}

TEST(SaturationTest, OfficialVerificationValues) {
  TSubFunc* f = GetSubFunc();
  const struct { double T, p_MPa; } forward[] = {{300, 3.53658941e-3}, {500, 2.63889776}, {600, 12.3443146}};
  for (const auto& c : forward) {
    MERVOX_TRACE_ROW(forward, c);
    double P = 0;
    ASSERT_EQ(f->GetSaturatedVaporPressure_PaFromTemepture_K(c.T, P), "");
    EXPECT_NEAR(P / 1e6, c.p_MPa, c.p_MPa * 5e-9) << c.T;
  }
  const struct { double p_MPa, T; } backward[] = {{0.1, 372.755919}, {1, 453.035632}, {10, 584.149488}};
  for (const auto& c : backward) {
    MERVOX_TRACE_ROW(backward, c);
    double T = 0;
    ASSERT_EQ(f->GetTemepture_KFromSaturatedVaporPressure_Pa(c.p_MPa * 1e6, T), "");
    EXPECT_NEAR(T, c.T, 1e-6) << c.p_MPa;
  }
}

TEST(SaturationTest, RangeEdgesAndRoundTrip) {
  TSubFunc* f = GetSubFunc();
  const QString tMsg = "温度值超出计算范围[273.15K,647.096K]";
  const QString pMsg = "压力值超出计算范围[611.213Pa,22.064E6Pa]";
  double P = 0, T = 0;
  // python3-iapws: psat(273.15 K) 611.212677 Pa, psat(647.096 K) 22.0640000003 MPa.
  ASSERT_EQ(f->GetSaturatedVaporPressure_PaFromTemepture_K(273.15, P), "");
  EXPECT_NEAR(P, 611.212677444345, 1e-6);
  ASSERT_EQ(f->GetSaturatedVaporPressure_PaFromTemepture_K(647.096, P), "");
  EXPECT_NEAR(P, 22.064000000320625e6, 1e-2);
  for (double t : {273.15 - 1e-9, 647.096 + 1e-9, 0.0, std::nan("")}) {
    P = 5;
    EXPECT_EQ(f->GetSaturatedVaporPressure_PaFromTemepture_K(t, P), tMsg) << t;
    EXPECT_EQ(P, 0);
  }
  ASSERT_EQ(f->GetTemepture_KFromSaturatedVaporPressure_Pa(611.213, T), "");
  EXPECT_NEAR(T, 273.15000726182984, 1e-8);
  ASSERT_EQ(f->GetTemepture_KFromSaturatedVaporPressure_Pa(22.064e6, T), "");
  EXPECT_NEAR(T, 647.0959999988119, 1e-8);
  for (double p : {611.213 - 1e-6, 22.064e6 + 1e-3, -1.0, std::nan("")}) {
    T = 5;
    EXPECT_EQ(f->GetTemepture_KFromSaturatedVaporPressure_Pa(p, T), pMsg) << p;
    EXPECT_EQ(T, 0);
  }
  for (double t : {280.0, 373.15, 450.0, 550.0, 640.0}) {
    ASSERT_EQ(f->GetSaturatedVaporPressure_PaFromTemepture_K(t, P), "");
    ASSERT_EQ(f->GetTemepture_KFromSaturatedVaporPressure_Pa(P, T), "");
    EXPECT_NEAR(T, t, 1e-5) << t;
  }
}

TEST(TextScanTest, NumberFromText) {
  TSubFunc* f = GetSubFunc();
  const struct {
    const char* s;
    bool left;
    double v;
  } cases[] = {
      {"30%", true, 30},        {"DN25", true, 25},        {"PN1.6MPa", true, 1.6},   {"PN1.6MPa", false, 1.6},
      {"5", true, 5},           {"a1b22c333", true, 1},    {"a1b22c333", false, 333}, {"De110x5.3", false, 5.3},
      {"De110x5.3", true, 110}, {"1:2.5", false, 2.5},     {".5m", false, 0.5},       {".5m", true, 5},
      {"25.", true, 25},        {"流量 12 L/s", true, 12},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QString err = "stale";
    EXPECT_DOUBLE_EQ(f->GetNumFromStr(c.s, c.left, &err), c.v) << c.s;
    EXPECT_EQ(err, "") << c.s;
  }
  // No number, one non-digit character or two decimal points: 0 and an error text, never a throw.
  for (const char* s : {"abc", "", "a", ".", "1.2.3", "v1..2"}) {
    for (bool left : {true, false}) {
      QString err;
      double v = -1;
      EXPECT_NO_THROW(v = f->GetNumFromStr(s, left, &err)) << s;
      EXPECT_EQ(v, 0) << s;
      EXPECT_FALSE(err.isEmpty()) << s;
    }
  }
  EXPECT_EQ(f->GetNumFromStr("abc", true), 0);  // the error text is optional
}

TEST(TextScanTest, WordFromText) {
  TSubFunc* f = GetSubFunc();
  const struct {
    const char* s;
    bool left;
    const char* word;
  } cases[] = {
      {"DN25", true, "DN"},       {"25DN", true, "DN"}, {"DN25", false, "DN"}, {"PN1.6MPa", true, "PN"},
      {"PN1.6MPa", false, "MPa"}, {"De", true, "De"},   {"De", false, "De"},   {"2550", true, ""},
      {"2550", false, ""},        {"", true, ""},       {"a1b2", false, "b"},  {"管径DN", true, "管径DN"},
  };
  for (const auto& c : cases) EXPECT_EQ(f->GetAlphaFromStr(c.s, c.left), QString::fromUtf8(c.word)) << c.s << c.left;
}
}  // namespace

namespace {
// A formula routine runs under its own floating-point guard and may call the library inside it:
// the library reports its own faults and neither hides nor adds to the caller's.
TEST(FloatGuardTest, LibraryKeepsTheCallersFlags) {
  TSubFunc* f = GetSubFunc();
  ClearFloatFaults();
  double Y = 0;
  EXPECT_FALSE(f->CalcXianXingChaZhi(0, 0, 1e-300, 1e300, 1, Y).isEmpty());
  EXPECT_EQ(FloatFaultText(), "");  // the library's overflow stays inside

  volatile double zero = 0;
  volatile double inf = 1 / zero;  // the caller's own fault
  (void)inf;
  ASSERT_NE(FloatFaultText(), "");
  EXPECT_EQ(f->CalcXianXingChaZhi(0, 1, 10, 2, 5, Y), "");
  EXPECT_NE(FloatFaultText(), "");  // still visible to the caller's guard
  ClearFloatFaults();
}
}  // namespace
