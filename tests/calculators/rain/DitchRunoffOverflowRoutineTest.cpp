// Formula routines of the drainage ditch (3004), the composite runoff coefficients (4002) and the
// roof overflow devices (4003). Expected values are worked by hand (python3, g = 9.80665):
// ditch A = H·(2W + H(m1+m2))/2 (W = 0: H²(m1+m2)/2), X = W + H(√(1+m1²) + √(1+m2²)),
// v = R^(2/3)·i^(1/2)/n, Q = A·v, the depth searched in whole millimetres; ψ = Σψi·Si/ΣSi;
// q = 400 / 320 / (320+65σ) · b·√(2g)·h^1.5, 562·d²·√(2gh), 1130·D·√(2g)·h^1.5.

#include <gtest/gtest.h>

#include <array>

#include "CalcExpect.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"
#include "UnitOptionFunc.h"

#include "calculators/drainage/Unit03004Func.h"
#include "calculators/rain/Unit04002Func.h"
#include "calculators/rain/Unit04003Func.h"

namespace {

using mervoxtest::ExpectRel;

// Checks the three formula routines without a form. A test fills a dictionary with named inputs
// and passes it to RunFormulaRoutine, which returns an error text, empty on success, and leaves
// the results in the same dictionary. The failure tests also check that no result key was written,
// so that a caller cannot pick up half a calculation. The options are shared by the whole process,
// so they are reset before each test.
class DitchRunoffOverflowRoutines : public ::testing::Test {
 protected:
  void SetUp() override { GetOptionFunc()->ResetOptionDefaults(); }
};

// Builds the inputs both calculation types share. The caller adds the one that differs: a flow for
// type 0, which searches for the depth, or 沟渠有效水深_m for type 1, which works out the flow.
TParamDict DitchInputs(int type, int style, double W, double m1, double m2, double slopePermille = 5,
                       double n = 0.013) {
  TParamDict d;
  d.Add("沟渠计算类型ID", type);
  d.Add("沟渠样式ID", style);
  d.Add("沟渠最大流速_ms", 4.0);
  d.Add("沟渠粗糙系数", n);
  d.Add("沟渠沟底宽度_m", W);
  d.Add("沟渠坡度_千分之", slopePermille);
  d.Add("边坡系数1", m1);
  d.Add("边坡系数2", m2);
  return d;
}

TEST_F(DitchRunoffOverflowRoutines, Ditch_DefaultRectangleFindsTheFirstMillimetreCarryingTheFlow) {
  TParamDict d = DitchInputs(0, 0, 0.30, 0, 0);
  d.Add("流量_ls", 35.0);
  ASSERT_EQ(RunFormulaRoutine(Unit03004Func::Calc, d), "");
  // 0.127 m carries 34.786 L/s, 0.128 m 35.160 L/s.
  ExpectRel(d, "沟渠有效水深_m", 0.128);
  // A = 0.30 × 0.128 = 0.0384 and X = 0.30 + 2 × 0.128 = 0.556, so R = 0.0384 / 0.556 = 0.06906.
  ExpectRel(d, "过水断面面积A_m2", 0.0384);
  ExpectRel(d, "过水断面湿周X_m", 0.556);
  ExpectRel(d, "水力半径R_m", 0.06906474820143883);
  ExpectRel(d, "沟渠平均流速_ms", 0.9156143805683795);
  ExpectRel(d, "沟渠排水能力_m3s", 0.03515959221382577);
  ExpectRel(d, "沟渠排水能力_ls", 35.15959221382577);
  ExpectRel(d, "沟渠排水能力_m3h", 126.57453196977277);
  ExpectRel(d, "沟渠排水能力_lm", 2109.575532829546);
  // The flow asked for is also written in the other units: 35 × 3.6 = 126 m3/h and 35 × 60 = 2100
  // L/min. It stays apart from the capacity of the depth found, which is slightly larger.
  ExpectRel(d, "流量_m3h", 126.0);
  ExpectRel(d, "流量_m3s", 0.035);
  ExpectRel(d, "流量_lm", 2100.0);
}

TEST_F(DitchRunoffOverflowRoutines, Ditch_FlowAtADepthForEachKindOfSection) {
  // The rows cover a rectangle, a trapezoid and two triangles. For the trapezoid A = 0.2 × (0.6 +
  // 0.2 × 4) / 2 = 0.14 and X = 0.3 + 0.4 × √5 = 1.1944. The last row has m2 = 0, a vertical side:
  // X = 0.2 × √3.25 + 0.2 = 0.5606.
  const struct {
    int style;
    double W, m1, m2;
    double A, X, V, Q;
  } cases[] = {
      {0, 0.30, 0, 0, 0.06, 0.7, 1.057410917584297, 0.06344465505505781},
      {1, 0.30, 2, 2, 0.14, 1.194427190999916, 1.3027284148249572, 0.18238197807549397},
      {5, 0, 1, 2, 0.06, 0.730056307974577, 1.0281857446223743, 0.06169114467734247},
      {3, 0, 1.5, 0, 0.03, 0.560555127546399, 0.7724616604584307, 0.023173849813752926},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = DitchInputs(1, c.style, c.W, c.m1, c.m2);
    d.Add("沟渠有效水深_m", 0.20);
    ASSERT_EQ(RunFormulaRoutine(Unit03004Func::Calc, d), "");
    ExpectRel(d, "过水断面面积A_m2", c.A);
    ExpectRel(d, "过水断面湿周X_m", c.X);
    ExpectRel(d, "沟渠平均流速_ms", c.V);
    ExpectRel(d, "沟渠排水能力_m3s", c.Q);
    ExpectRel(d, "沟渠排水能力_ls", c.Q * 1000);
    // 流量_ls is the flow asked for. With the depth given nobody asked for one, so the routine must
    // not make the key up from the capacity.
    EXPECT_FALSE(d.ContainsKey("流量_ls"));
  }
}

TEST_F(DitchRunoffOverflowRoutines, Ditch_TwoSlopesByFlowAndTheFlowKeyInAnotherUnit) {
  TParamDict d = DitchInputs(0, 2, 0.30, 1, 2);
  // Only the m3/h key is given, so the routine has to derive the L/s value before it searches: 180
  // / 3.6 = 50.
  d.Add("流量_m3h", 180.0);  // 50 L/s: 0.112 m carries 50.229 L/s
  ASSERT_EQ(RunFormulaRoutine(Unit03004Func::Calc, d), "");
  ExpectRel(d, "沟渠有效水深_m", 0.112);
  ExpectRel(d, "沟渠排水能力_ls", 50.228794691664636);
  ExpectRel(d, "流量_ls", 50.0);
}

TEST_F(DitchRunoffOverflowRoutines, Ditch_ErrorsOfTheSearchAreTextsNeverInfinities) {
  // A slope of 0 gives a velocity of 0 at any depth, so the flow is never reached and the search
  // ends at its limit of 1000 m. A roughness of 0 would divide by zero in v.
  const struct {
    double flow, slope, n;
    const char* error;
  } cases[] = {
      {0, 5, 0.013, "未知错误"},
      {35, 5, 0, "粗糙系数n不能为0"},
      {35, 0, 0.013, "出错：计算水深超过1000m！"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = DitchInputs(0, 0, 0.30, 0, 0, c.slope, c.n);
    d.Add("流量_ls", c.flow);
    EXPECT_EQ(RunFormulaRoutine(Unit03004Func::Calc, d), QString::fromUtf8(c.error));
    EXPECT_FALSE(d.ContainsKey("沟渠有效水深_m"));
  }
  // A negative slope has no real velocity: an error on the first step, not a million steps.
  TParamDict d = DitchInputs(0, 0, 0.30, 0, 0, -5);
  d.Add("流量_ls", 35.0);
  const QString err = RunFormulaRoutine(Unit03004Func::Calc, d);
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(err.contains("nan", Qt::CaseInsensitive));
  // The text of the depth limit would mean that the search had run through its whole range. The
  // root of a negative slope is not a number and compares false with any flow, so it has to be
  // caught by itself.
  EXPECT_FALSE(err.contains("1000m"));
}

// Each row gives the rain coefficient, the flow coefficient and the area. They stay texts, so that
// a test can put in something that is no number. The keys are numbered from 1, and after the loop
// i is the number of rows.
TParamDict RunoffRows(std::initializer_list<std::array<const char*, 3>> rows) {
  TParamDict d;
  int i = 0;
  for (const auto& r : rows) {
    const QString k = QString::number(++i);
    d.Add("下垫面类型" + k, QStringLiteral("面") + k);
    d.Add("雨量径流系数" + k, QString::fromUtf8(r[0]));
    d.Add("流量径流系数" + k, QString::fromUtf8(r[1]));
    d.Add("下垫面面积" + k, QString::fromUtf8(r[2]));
  }
  d.Add("总行数", i);
  return d;
}

TEST_F(DitchRunoffOverflowRoutines, Runoff_AreaWeightedMeans) {
  TParamDict d = RunoffRows({{{"1.00", "1.00", "100"}}, {{"0.15", "0.15", "300"}}});
  ASSERT_EQ(RunFormulaRoutine(Unit04002Func::Calc, d, QString()), "");
  ExpectRel(d, "雨量径流系数与面积之乘积", 145.0);
  ExpectRel(d, "综合雨量径流系数", 0.3625);
  ExpectRel(d, "综合流量径流系数", 0.3625);
  ExpectRel(d, "下垫面总面积_m2", 400.0);

  // The two coefficients differ in these rows, so mixing them up would show, which the first set
  // cannot reveal.
  TParamDict e = RunoffRows({{{"0.85", "0.90", "1000"}}, {{"0.15", "0.25", "500"}}});
  ASSERT_EQ(RunFormulaRoutine(Unit04002Func::Calc, e, QString()), "");
  ExpectRel(e, "综合雨量径流系数", 925.0 / 1500);   // (850 + 75) / 1500
  ExpectRel(e, "综合流量径流系数", 1025.0 / 1500);  // (900 + 125) / 1500
}

TEST_F(DitchRunoffOverflowRoutines, Runoff_NoAreaOrANonNumberIsAnErrorText) {
  TParamDict zero = RunoffRows({{{"1.00", "1.00", "0"}}});
  const QString err = RunFormulaRoutine(Unit04002Func::Calc, zero, QString());
  EXPECT_EQ(err, QStringLiteral("下垫面总面积应大于0！"));
  EXPECT_FALSE(err.contains("inf", Qt::CaseInsensitive) || err.contains("nan", Qt::CaseInsensitive))
      << err.toStdString();
  EXPECT_FALSE(zero.ContainsKey("综合雨量径流系数"));
  // The message quotes the text that could not be read, so the user can find the cell.
  TParamDict text = RunoffRows({{{"1.00", "x", "10"}}});
  EXPECT_EQ(RunFormulaRoutine(Unit04002Func::Calc, text, QString()), "“x”不是有效的浮点数");
}

TEST_F(DitchRunoffOverflowRoutines, Overflow_TheFiveFormulas) {
  // b is the width, the pipe diameter or the funnel diameter, depending on the style. Styles 4 and
  // 5 share one formula and differ here only in diameter.
  const struct {
    int style;
    double b, h;
    double q_ls;
  } cases[] = {
      {0, 0.20, 0.10, 11.203799355575768},
      {1, 0.20, 0.15, 320 * 0.20 * 4.428690551393267 * 0.05809475019311125},
      {2, 0.20, 0.10, 9.327162963516828},
      {3, 0.20, 0.10, 31.482676189167908},
      {4, 0.30, 0.05, 1130 * 0.30 * 4.428690551393267 * 0.01118033988749895},
      {5, 0.10, 0.05, 1130 * 0.10 * 4.428690551393267 * 0.01118033988749895},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("屋面溢流设施样式ID", c.style);
    d.Add("重力加速度_ms2", 9.80665);
    d.Add("溢流口宽管径喇叭口径_m", c.b);
    d.Add("溢流口溢流水位高度_m", c.h);
    // Only style 2 is given the gutter section. The other styles must calculate without these
    // keys.
    if (c.style == 2) {
      d.Add("天沟断面宽度_m", 0.40);
      d.Add("天沟断面深度_m", 0.25);
    }
    ASSERT_EQ(RunFormulaRoutine(Unit04003Func::Calc, d), "");
    ExpectRel(d, "溢流量_ls", c.q_ls);
    ExpectRel(d, "溢流量_m3s", c.q_ls / 1000);
    ExpectRel(d, "溢流量_m3h", c.q_ls * 3.6);
    ExpectRel(d, "溢流量_lm", c.q_ls * 60);
    if (c.style == 2) {
      ExpectRel(d, "溢流水流断面面积_m2", 0.02);
      ExpectRel(d, "天沟断面面积_m2", 0.10);
      ExpectRel(d, "断面面积比", 0.2);
    }
  }
}

TEST_F(DitchRunoffOverflowRoutines, Overflow_ANegativeLevelIsAnErrorText) {
  // One style for each kind of formula: wall opening, pipe and funnel. The level stands under a
  // root or a power of 1.5 in them, so -0.10 has no real result.
  for (int style : {0, 3, 4}) {
    SCOPED_TRACE(style);
    TParamDict d;
    d.Add("屋面溢流设施样式ID", style);
    d.Add("重力加速度_ms2", 9.80665);
    d.Add("溢流口宽管径喇叭口径_m", 0.20);
    d.Add("溢流口溢流水位高度_m", -0.10);
    const QString err = RunFormulaRoutine(Unit04003Func::Calc, d);
    EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
    EXPECT_FALSE(err.contains("nan", Qt::CaseInsensitive)) << err.toStdString();
    EXPECT_FALSE(d.ContainsKey("溢流量_ls"));
  }
}

}  // namespace
