// Formula routines of the insulation calculators (10001/10002 by the maximum allowed heat loss,
// 10003/10004 against condensation) and their shared pieces, on a small fixture data file.
// Expected values are worked by hand (the outer diameter by stepping D1·ln(D1/D0) in metres in
// 1 mm steps, as a reviewer would in a spreadsheet).

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormulaRoutine.h"
#include "Semantics.h"
#include "InsulationFixture.h"
#include "ShippedData.h"
#include "UnitDBFunc.h"
#include "UnitFormula.h"
#include "UnitOptionFunc.h"
#include "calculators/special/InsulationRoutine.h"
#include "calculators/special/Unit10001Func.h"
#include "calculators/special/Unit10002Func.h"
#include "calculators/special/Unit10003Func.h"
#include "calculators/special/Unit10004Func.h"

#include <QRegularExpression>

#include <cmath>

namespace {

class InsulationRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("insulation-routine", insulationfixture::kSql), "");
    GetOptionFunc()->DecimalDigits = 2;
  }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
};

// The inputs of 10001 as its form writes them (temperatures in ℃ unless a key says otherwise).
TParamDict HeatLossInputs(double TL, double Ta, double D0, const QString& tlKey = "管内介质温度_C") {
  TParamDict d;
  d.Add("换热系数_wm2c", 11.63);
  d.Add("保温材料", QStringLiteral("试验保温棉"));
  d.Add(tlKey, TL);
  d.Add(QString(tlKey).replace("管内介质温度", "管道或设备外表面温度"), TL);
  d.Add("环境温度_C", Ta);
  d.Add("公称直径_mm", 50.0);
  d.Add("管道或设备外径_mm", D0);
  d.Add("管径符号", "DN");
  return d;
}

TParamDict DewInputs(double TL, double Ta, double Td, double D0, const QString& material = "柔性泡沫橡塑管壳",
                     double K = 1.4) {
  TParamDict d;
  d.Add("换热系数_wm2c", 8.141);
  d.Add("保温材料", material);
  d.Add("防结露厚度修正系数K", K);
  d.Add("管内介质温度_C", TL);
  d.Add("管道或设备外表面温度_C", TL);
  d.Add("环境温度_C", Ta);
  d.Add("露点温度_C", Td);
  d.Add("公称直径_mm", 50.0);
  d.Add("管道或设备外径_mm", D0);
  d.Add("管径符号", "DN");
  return d;
}

// The inputs of 10002 (dew = false) or 10004 (dew = true) for a dn50 pipe of inner diameter D.
TParamDict PlasticInputs(bool dew, double D) {
  TParamDict d;
  d.Add("换热系数_wm2c", dew ? 8.141 : 11.63);
  d.Add("保温材料", dew ? QStringLiteral("柔性泡沫橡塑管壳") : QStringLiteral("试验保温棉"));
  if (dew) d.Add("防结露厚度修正系数K", 1.4);
  d.Add("塑料材料导热系数_wmc", 0.24);
  d.Add("管内介质温度_C", dew ? 10.0 : 60.0);
  d.Add("环境温度_C", dew ? 33.5 : 12.3);
  if (dew) d.Add("露点温度_C", 28.0);
  d.Add("公称外径_mm", 50.0);
  d.Add("管道或设备内径_mm", D);
  d.Add("管径符号", "dn");
  return d;
}

TEST_F(InsulationRoutine, MetalPipeByTheMaximumHeatLoss) {
  // [Q] at 60 ℃ between 50/52 and 100/84: 52 + 32×10/50 = 58.4; Ts = 58.4/11.63 + 12.3 = 17.32150;
  // Tm = (17.32150 + 60)/2 = 38.6607481; λ = 0.033 + 0.00018×38.6607481 = 0.0399589 (the book's
  // line shows Tm as 38.66); R = 2λ[(60 − 17.3215)/(0.8×58.4) − 1/11.63] = 0.0661329 m; D1·ln(D1/0.06) passes R between
  // 109 and 110 mm (root 109.66), so D1 = 110, δ = 25, δ5 = 25. 140 ℉ is 60 ℃.
  for (const char* key : {"管内介质温度_C", "管内介质温度_F"}) {
    SCOPED_TRACE(key);
    const bool fahrenheit = QString(key).endsWith("_F");
    TParamDict d = HeatLossInputs(fahrenheit ? 140 : 60, 12.3, 60, key);
    ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
    EXPECT_NEAR(d.F("最大允许热损失量_wm2"), 58.4, 1e-12);
    EXPECT_NEAR(d.F("绝热层外表面温度_C"), 17.3214961, 1e-6);
    EXPECT_NEAR(d.F("平均温度_C"), 38.6607481, 1e-6);
    EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0399589347, 1e-10);
    EXPECT_EQ(d.F("绝热层外径_mm"), 110);
    EXPECT_EQ(d.F("绝热层厚度_mm"), 25);
    EXPECT_EQ(d.I("绝热层厚度5_mm"), 25);
    EXPECT_TRUE(d.Items("绝热层厚度5_mm").isInt());
    EXPECT_NEAR(d.F("管道或设备外表面温度_C"), 60, 1e-9);
    EXPECT_NEAR(d.F("管道或设备外表面温度_F"), 140, 1e-9);
    EXPECT_NEAR(d.F("管道或设备外表面温度_K"), 333.15, 1e-9);
    EXPECT_NEAR(d.F("环境温度_K"), 285.45, 1e-9);
    EXPECT_EQ(d.S("显示用导热系数方程"), QStringLiteral("0.033+0.00018×Tm"));
    EXPECT_EQ(d.S("代入参数显示用导热系数方程"), QStringLiteral("0.033+0.00018×38.66"));
    EXPECT_EQ(d.S("计算用导热系数方程"), QStringLiteral("0.033+0.00018*Tm"));
    // The evaluator's text holds every digit of the mean it was given.
    EXPECT_TRUE(d.S("代入参数计算用导热系数方程").startsWith(QStringLiteral("0.033+0.00018*38.66074806")))
        << d.S("代入参数计算用导热系数方程").toStdString();
  }
}

TEST_F(InsulationRoutine, ConductivityTakesTheMeanTemperatureAsComputedWhateverTheDecimals) {
  // Tm = 38.6607481 whatever the decimals shown: λ = 0.0399589 (not 0.033 + 0.00018×39 = 0.04002
  // at no decimals). The book's line shows Tm to four significant digits at least, enough to
  // reproduce λ: 38.66 at 0 and 2 decimals, 38.6607 at 4.
  const struct {
    int decimals;
    const char* shown;
  } cases[] = {{0, "0.033+0.00018×38.66"}, {2, "0.033+0.00018×38.66"}, {4, "0.033+0.00018×38.6607"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimals);
    GetOptionFunc()->DecimalDigits = c.decimals;
    TParamDict d = HeatLossInputs(60, 12.3, 60);
    ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
    EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0399589347, 1e-10);
    EXPECT_EQ(d.S("代入参数显示用导热系数方程"), QString::fromUtf8(c.shown));
  }
}

TEST_F(InsulationRoutine, NoInsulationWhereTheBarePipeMeetsTheAllowedLoss) {
  // D1·ln(D1/D0) is 0 for the bare pipe; the right side R = 2λ[(T0−Ts)/(0.8[Q]) − 1/αs] with
  // Ts = [Q]/αs + Ta is 0 or below exactly when αs(T0−Ta) ≤ 1.8[Q]. [Q] by the table's line
  // 52 + 0.64(T0−50), λ = 0.033 + 0.00018·Tm, D0 = 60 mm:
  //   TL 35, Ta 30:   [Q] 42.4, Ts 33.6457, Tm 34.32287, λ 0.0391781, R = −0.00360905 (αs·ΔT 58.15 ≤ 76.32)
  //   TL 36.7, Ta 30: [Q] 43.488, Ts 33.7393, Tm 35.21965, λ 0.0393395, R = −0.0000695 (77.92 ≤ 78.28)
  //   TL 36.8, Ta 30: [Q] 43.552, Ts 33.7448, Tm 35.27240, λ 0.0393490, R = +0.0001341 (79.08 > 78.39):
  //                   61·ln(61/60)/1000 = 0.0010083 > R, so D1 = 61, δ = 0.5, δ5 = 5
  //   TL 15, Ta 12.3: [Q] 29.6, Ts 14.8451, Tm 14.92257, λ 0.0356861, R = −0.00567015
  const struct {
    double TL, Ta, R, D1, delta;
    int delta5;
    bool none;
  } cases[] = {{35, 30, -0.00360905, 60, 0, 0, true},
               {36.7, 30, -0.0000695, 60, 0, 0, true},
               {36.8, 30, 0.0001341, 61, 0.5, 5, false},
               {15, 12.3, -0.00567015, 60, 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TL);
    TParamDict d = HeatLossInputs(c.TL, c.Ta, 60);
    ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
    EXPECT_NEAR(d.F("绝热层外径方程右端_m"), c.R, 5e-8);
    EXPECT_EQ(d.B("可不设置保温层"), c.none);
    EXPECT_EQ(d.F("绝热层外径_mm"), c.D1);
    EXPECT_EQ(d.F("绝热层厚度_mm"), c.delta);
    EXPECT_EQ(d.I("绝热层厚度5_mm"), c.delta5);
  }
}

TEST_F(InsulationRoutine, BarePipeExactlyAtTheAllowedLossNeedsNoLayer) {
  // T0 50 ℃ ([Q] 52 W/m2 on the table's row): the bare pipe meets the loss exactly where
  // αs·(T0 − Ta) = 1.8·[Q] = 93.6, i.e. (T0 − Ts)/(0.8·[Q]) = 1/αs and R = 0: αs 7.8 with Ta 38,
  // αs 11.7 with Ta 42, αs 9.36 with Ta 40. No millimetre is laid, whichever way the arithmetic
  // rounds the two sides.
  const struct { double alphaS, Ta; } cases[] = {{7.8, 38}, {11.7, 42}, {9.36, 40}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = HeatLossInputs(50, c.Ta, 60);
    d.AddOrSetValue("换热系数_wm2c", c.alphaS);
    ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
    EXPECT_EQ(d.F("绝热层外径方程右端_m"), 0);
    EXPECT_TRUE(d.B("可不设置保温层"));
    EXPECT_EQ(d.F("绝热层外径_mm"), 60);
    EXPECT_EQ(d.F("绝热层厚度_mm"), 0);
    EXPECT_EQ(d.I("绝热层厚度5_mm"), 0);
  }
}

TEST_F(InsulationRoutine, AntiCondensationBoundaryFollowsNeitherTheDigitsNorTheUnit) {
  // Ts = Td + 0.3. A surface typed at exactly Ts needs no layer (A = 0, D1 = D0, δ = 0) and does
  // not condense; a surface typed at exactly Td may condense. Td from −20.0 to 32.9 ℃ in steps
  // of 0.1 and from −1.00 to 1.99 in steps of 0.01, typed in ℃, ℉ or K (the decimal texts a user
  // would type: one decimal of ℃ is two of ℉ and of K), Ta 40 ℃; the steel pipe (10003) and the
  // plastic pipe of no wall (10004, D = D0 = 50 mm, where T0 comes through the wall formula).
  const auto typed = [](double v, int decimals) {
    double out = 0;
    EXPECT_TRUE(TryParseStrictDouble(FormatFixed(v, decimals), out));
    return out;
  };
  struct TTyped {
    QString unit;
    double value;
  };
  const auto inUnits = [&](double c, int decimals) {
    return QList<TTyped>{{"C", typed(c, decimals)},
                         {"F", typed(c * 1.8 + 32, decimals + 1)},
                         {"K", typed(c + 273.15, std::max(decimals, 2))}};
  };
  const auto run = [](bool plastic, const TTyped& tl, const TTyped& td) {
    TParamDict d = plastic ? PlasticInputs(true, 50) : DewInputs(0, 40, 0, 60);
    d.Remove("管内介质温度_C");
    d.Remove("管道或设备外表面温度_C");
    d.Remove("露点温度_C");
    d.AddOrSetValue("环境温度_C", 40.0);
    d.Add("管内介质温度_" + tl.unit, tl.value);
    if (!plastic) d.Add("管道或设备外表面温度_" + tl.unit, tl.value);
    d.Add("露点温度_" + td.unit, td.value);
    EXPECT_EQ(RunFormulaRoutine(plastic ? Unit10004Func::Calc : Unit10003Func::Calc, d), "");
    return d;
  };
  int checked = 0;
  for (const int decimals : {1, 2}) {
    const int from = decimals == 1 ? -200 : -100, to = decimals == 1 ? 329 : 199;
    const double step = decimals == 1 ? 0.1 : 0.01;
    for (int k = from; k <= to; ++k) {
      const double tdC = k * step;
      const QList<TTyped> tds = inUnits(tdC, decimals), atTs = inUnits(tdC + 0.3, decimals),
                          atTd = inUnits(tdC, decimals);
      for (const bool plastic : {false, true}) {
        // Td in ℃ with the pipe in each unit, and Td in ℉ and K with the pipe in ℃.
        const QList<std::pair<TTyped, TTyped>> pairsAtTs = {
            {atTs[0], tds[0]}, {atTs[1], tds[0]}, {atTs[2], tds[0]}, {atTs[0], tds[1]}, {atTs[0], tds[2]}};
        for (const auto& [tl, td] : pairsAtTs) {
          SCOPED_TRACE(QStringLiteral("%1 TL %2 %3, Td %4 %5")
                           .arg(plastic ? "10004" : "10003")
                           .arg(FormatG15(tl.value), tl.unit, FormatG15(td.value), td.unit)
                           .toStdString());
          const TParamDict d = run(plastic, tl, td);
          EXPECT_FALSE(d.B("是否会结露"));
          EXPECT_TRUE(d.B("可不设置保温层"));
          EXPECT_EQ(d.F("设计准数"), 0);
          EXPECT_EQ(d.F("绝热层厚度_mm"), 0);
          EXPECT_EQ(d.I("绝热层厚度5_mm"), 0);
          ++checked;
        }
        for (const TTyped& tl : {atTd[1], atTd[2]}) {
          SCOPED_TRACE(QStringLiteral("%1 TL %2 %3 at Td %4 ℃")
                           .arg(plastic ? "10004" : "10003")
                           .arg(FormatG15(tl.value), tl.unit, FormatG15(tds[0].value))
                           .toStdString());
          const TParamDict d = run(plastic, tl, tds[0]);
          EXPECT_TRUE(d.B("是否会结露"));
          EXPECT_FALSE(d.B("可不设置保温层"));
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, (530 + 300) * 2 * 7);
}

TEST_F(InsulationRoutine, RefusedOuterDiameters) {
  // A pipe diameter of 0 or below has no logarithm.
  const struct {
    const char* name;
    double TL, D0;
  } cases[] = {{"zero diameter", 60, 0}, {"negative diameter", 60, -60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = HeatLossInputs(c.TL, 12.3, c.D0);
    EXPECT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), QStringLiteral("出错：计算绝热层外径出错"));
    EXPECT_EQ(d.F("绝热层外径_mm"), 1);
  }
}

TEST_F(InsulationRoutine, DataErrors) {
  {
    TParamDict d = HeatLossInputs(60, 12.3, 60);
    d.AddOrSetValue("保温材料", QStringLiteral("无此材料"));
    EXPECT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), QStringLiteral("出错：无此材料没有查询到数据"));
  }
  {
    // An empty material list hands over an empty name.
    TParamDict d = DewInputs(10, 33.5, 28, 60, "");
    EXPECT_EQ(RunFormulaRoutine(Unit10003Func::Calc, d), QStringLiteral("出错：没有查询到数据"));
  }
}

TEST_F(InsulationRoutine, MeanTemperatureBelowZeroEntersAsAValue) {
  // TL −5 ℃ in air of −20 ℃: [Q] = 52 + 32×(−55)/50 = 16.8, Ts = 16.8/11.63 − 20 = −18.5554600,
  // Tm = −11.7777300, printed −11.78; λ = 0.033 − 0.00018×11.77773 = 0.0308800. The book shows the
  // mean in brackets; the evaluator's own text takes it as "(0-11.77773...)".
  TParamDict d = HeatLossInputs(-5, -20, 60);
  ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
  EXPECT_NEAR(d.F("平均温度_C"), -11.7777300, 1e-6);
  EXPECT_EQ(d.S("代入参数显示用导热系数方程"), QStringLiteral("0.033+0.00018×(-11.78)"));
  EXPECT_TRUE(d.S("代入参数计算用导热系数方程").startsWith(QStringLiteral("0.033+0.00018*(0-11.7777300")))
      << d.S("代入参数计算用导热系数方程").toStdString();
  EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0308800086, 1e-10);
  // "(-t)" of a mean below zero: 0.05 + 0.0002×11.77773 = 0.0523555.
  d = HeatLossInputs(-5, -20, 60);
  d.AddOrSetValue("保温材料", QStringLiteral("负温棉"));
  ASSERT_EQ(RunFormulaRoutine(Unit10001Func::Calc, d), "");
  EXPECT_EQ(d.S("代入参数显示用导热系数方程"), QStringLiteral("0.05+0.0002×(-(-11.78))"));
  EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0523555460, 1e-10);
}

TEST_F(InsulationRoutine, OutsideWhatTheTablesAndFormulasHold) {
  // TL −40 ℃ over air of −45 ℃: [Q] = 52 + 32×(−90)/50 = −5.6, no allowed loss to size by.
  TParamDict cold = HeatLossInputs(-40, -45, 60);
  EXPECT_EQ(RunFormulaRoutine(Unit10001Func::Calc, cold),
            QStringLiteral("出错：管道外表面温度T0=-40.00℃时最大允许热损失量不大于0，无法按最大允许热损失计算"));
  EXPECT_FALSE(cold.ContainsKey("绝热层外径_mm"));
  // Td −270, TL −270: Tm = (−269.7 − 270)/2 = −269.85, λ = 0.034 − 0.00013×269.85 = −0.0010805.
  TParamDict deep = DewInputs(-270, -260, -270, 60);
  EXPECT_EQ(RunFormulaRoutine(Unit10003Func::Calc, deep),
            QStringLiteral("出错：平均温度Tm=-269.85℃超出柔性泡沫橡塑管壳导热系数公式的适用范围(导热系数不大于0)"));
  EXPECT_FALSE(deep.ContainsKey("绝热层外径_mm"));
}

TEST_F(InsulationRoutine, OpeningBracketMinusIsZeroMinus) {
  // "0.05+0.0002×(-t)": every T or t becomes Tm, "(-" becomes "(0-": λ = 0.05 − 0.0002×38.6607481.
  TParamDict d = HeatLossInputs(60, 12.3, 60);
  d.AddOrSetValue("保温材料", QStringLiteral("负温棉"));
  RunFormulaRoutine(Unit10001Func::Calc, d);
  EXPECT_EQ(d.S("显示用导热系数方程"), QStringLiteral("0.05+0.0002×(-Tm)"));
  EXPECT_TRUE(d.S("代入参数计算用导热系数方程").startsWith(QStringLiteral("0.05+0.0002*(0-38.66074806")))
      << d.S("代入参数计算用导热系数方程").toStdString();
  EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0422678504, 1e-10);
}

TEST_F(InsulationRoutine, PlasticPipeSurfaceThroughTheWall) {
  // dn50 with D = 40.8: T0 = 12.3 + 47.7/(11.63×(ln(50/40.8)×0.05/0.48 + 1/11.63)) = 50.57209 ℃;
  // [Q] = 52 + 32×(50.57209 − 50)/50 = 52.36614; D1 = 93 mm, δ = 21.5, δ5 = 25. With D = D0 the wall
  // has no resistance and T0 = TL (then D1 = 99 over D0 = 50: δ = 24.5).
  TParamDict d = PlasticInputs(false, 40.8);
  TParamDict same = d;
  ASSERT_EQ(RunFormulaRoutine(Unit10002Func::Calc, d), "");
  EXPECT_NEAR(d.F("管道或设备外表面温度_C"), 50.5720896, 1e-6);
  EXPECT_NEAR(d.F("最大允许热损失量_wm2"), 52.3661373, 1e-6);
  EXPECT_EQ(d.F("绝热层外径_mm"), 93);
  EXPECT_EQ(d.F("绝热层厚度_mm"), 21.5);
  EXPECT_EQ(d.I("绝热层厚度5_mm"), 25);

  same.AddOrSetValue("管道或设备内径_mm", 50.0);
  ASSERT_EQ(RunFormulaRoutine(Unit10002Func::Calc, same), "");
  EXPECT_EQ(same.F("管道或设备外表面温度_C"), 60);
  EXPECT_EQ(same.F("绝热层外径_mm"), 99);
  EXPECT_EQ(same.F("绝热层厚度_mm"), 24.5);

  // No inner diameter: no wall to compute through.
  TParamDict none = same;
  none.AddOrSetValue("管道或设备内径_mm", 0.0);
  EXPECT_EQ(RunFormulaRoutine(Unit10002Func::Calc, none), QStringLiteral("出错：管道内径必须大于0"));
  TParamDict dew = PlasticInputs(true, 0);
  EXPECT_EQ(RunFormulaRoutine(Unit10004Func::Calc, dew), QStringLiteral("出错：管道内径必须大于0"));
}

TEST_F(InsulationRoutine, MetalPipeAgainstCondensation) {
  // Ts = 28.0 + 0.3 = 28.3; Tm = (28.3 + 10)/2 = 19.15; λ = 0.034 + 0.00013×19.15 = 0.0364895;
  // A = (28.3 − 10)/(33.5 − 28.3) = 3.519231; R = 2λ/8.141·A = 0.0315477 m; D1 = 87 mm;
  // δ = 1.4/2×27 = 18.9 (1.2/2×27 = 16.2 for foam glass); δ5 = 20.
  const struct {
    const char* material;
    double K, delta;
  } cases[] = {{"柔性泡沫橡塑管壳", 1.4, 18.9}, {"泡沫玻璃管壳", 1.2, 16.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    TParamDict d = DewInputs(10, 33.5, 28, 60, c.material, c.K);
    ASSERT_EQ(RunFormulaRoutine(Unit10003Func::Calc, d), "");
    EXPECT_TRUE(d.B("是否会结露"));
    EXPECT_EQ(d.S("是否会结露结论"), QStringLiteral("T0≤Td，所以有结露可能，需要设置防结露绝热层。"));
    EXPECT_NEAR(d.F("绝热层外表面温度_C"), 28.3, 1e-12);
    EXPECT_NEAR(d.F("平均温度_C"), 19.15, 1e-12);
    EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0364895, 1e-12);
    EXPECT_NEAR(d.F("设计准数"), 3.5192308, 1e-6);
    EXPECT_EQ(d.F("绝热层外径_mm"), 87);
    EXPECT_NEAR(d.F("绝热层厚度_mm"), c.delta, 1e-12);
    EXPECT_EQ(d.I("绝热层厚度5_mm"), 20);
    EXPECT_NEAR(d.F("露点温度_F"), 82.4, 1e-9);
  }
}

TEST_F(InsulationRoutine, PipeSurfaceAboveTsNeedsNoAntiCondensationLayer) {
  // TL 30 above Ts = 28.3: Tm 29.15, λ 0.0377895, A = (28.3 − 30)/(33.5 − 28.3) = −0.326923,
  // R = 2λ/8.141·A = −0.0030351 ≤ 0: the bare pipe already meets it (the stepped search would stop
  // at 57 mm, below D0 = 60, a thickness of −2.1). D1 = D0, δ = δ5 = 0, and the no-layer flag is set.
  // TL equal to Td counts as condensation and computes a layer.
  TParamDict d = DewInputs(30, 33.5, 28, 60);
  ASSERT_EQ(RunFormulaRoutine(Unit10003Func::Calc, d), "");
  EXPECT_FALSE(d.B("是否会结露"));
  EXPECT_TRUE(d.S("是否会结露结论").startsWith(QStringLiteral("T0≥Ts=Td+0.30=28.3")));
  EXPECT_TRUE(d.S("是否会结露结论").endsWith(QStringLiteral("℃，所以可不设置防结露绝热层。")));
  EXPECT_NEAR(d.F("绝热层外径方程右端_m"), -0.0030351, 5e-8);
  EXPECT_TRUE(d.B("可不设置保温层"));
  EXPECT_EQ(d.F("绝热层外径_mm"), 60);
  EXPECT_EQ(d.F("绝热层厚度_mm"), 0);
  EXPECT_EQ(d.I("绝热层厚度5_mm"), 0);
  TParamDict equal = DewInputs(28, 33.5, 28, 60);
  ASSERT_EQ(RunFormulaRoutine(Unit10003Func::Calc, equal), "");
  EXPECT_TRUE(equal.B("是否会结露"));
  EXPECT_FALSE(equal.B("可不设置保温层"));
  EXPECT_GT(equal.F("绝热层厚度_mm"), 0);
}

// Between Td and Ts the surface is above the dew point but has not reached Ts = Td + 0.3: the
// judgment asks for a layer, as A > 0 computes one. D1 is the smallest whole millimetre meeting
// the equation, its root kept for the book (roots by bisection in python3):
//   TL 28.1: Tm 28.2, λ 0.037666, A 0.2/5.2, R 0.00035590 m, root 60.354853 → D1 61, δ 0.7, δ5 5;
//   TL 8.4: Tm 18.35, λ 0.0363855, A 19.9/5.2, R 0.0342082 m, root 88.364525 → D1 89, δ 20.3, δ5 25.
TEST_F(InsulationRoutine, SurfaceBetweenDewPointAndTsGetsTheLayerItsJudgmentAsksFor) {
  const struct {
    double TL, rhs, root, D1, delta;
    int delta5;
    bool belowDew;
  } cases[] = {{28.1, 0.00035590033, 60.354853, 61, 0.7, 5, false}, {8.4, 0.0342082077, 88.364525, 89, 20.3, 25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TL);
    TParamDict d = DewInputs(c.TL, 33.5, 28, 60);
    ASSERT_EQ(RunFormulaRoutine(Unit10003Func::Calc, d), "");
    EXPECT_TRUE(d.B("是否会结露"));
    EXPECT_FALSE(d.B("可不设置保温层"));
    const QString conclusion = d.S("是否会结露结论");
    EXPECT_TRUE(conclusion.startsWith(c.belowDew ? QStringLiteral("T0≤Td") : QStringLiteral("T0>Td，但T0<Ts=Td+0.30=")))
        << conclusion.toStdString();
    EXPECT_TRUE(conclusion.endsWith(QStringLiteral("需要设置防结露绝热层。"))) << conclusion.toStdString();
    EXPECT_NEAR(d.F("绝热层外径方程右端_m"), c.rhs, 1e-10);
    EXPECT_NEAR(d.F("绝热层外径方程根_mm"), c.root, 1e-6);
    EXPECT_EQ(d.F("绝热层外径_mm"), c.D1);
    EXPECT_NEAR(d.F("绝热层厚度_mm"), c.delta, 1e-12);
    EXPECT_EQ(d.I("绝热层厚度5_mm"), c.delta5);
  }
}

TEST_F(InsulationRoutine, CondensationRefusals) {
  // Ambient air at the surface temperature (Ta = Td + 0.3) leaves A without a value; no diameter.
  TParamDict d = DewInputs(10, 28.3, 28, 60);
  EXPECT_EQ(RunFormulaRoutine(Unit10003Func::Calc, d),
            QStringLiteral("出错：环境温度Ta等于绝热层外表面温度Ts，无法计算设计准数A"));
  EXPECT_FALSE(d.ContainsKey("绝热层外径_mm"));
  TParamDict zero = DewInputs(10, 33.5, 28, 0);
  EXPECT_EQ(RunFormulaRoutine(Unit10003Func::Calc, zero), QStringLiteral("出错：计算绝热层外径出错"));
}

TEST_F(InsulationRoutine, PlasticPipeAgainstCondensation) {
  // T0 = 33.5 − 23.5/(8.141×(ln(50/40.8)×0.05/0.48 + 1/8.141)) = 13.45628 ℃; Tm = 20.878142;
  // λ = 0.0367142; A = 2.854561; D1 = 72 over D0 = 50; δ = 0.7×22 = 15.4; δ5 = 20.
  TParamDict d = PlasticInputs(true, 40.8);
  ASSERT_EQ(RunFormulaRoutine(Unit10004Func::Calc, d), "");
  EXPECT_NEAR(d.F("管道或设备外表面温度_C"), 13.4562849, 1e-6);
  EXPECT_NEAR(d.F("绝热材料导热系数_wmc"), 0.0367141585, 1e-10);
  EXPECT_NEAR(d.F("设计准数"), 2.8545606, 1e-6);
  EXPECT_EQ(d.F("绝热层外径_mm"), 72);
  EXPECT_NEAR(d.F("绝热层厚度_mm"), 15.4, 1e-12);
  EXPECT_EQ(d.I("绝热层厚度5_mm"), 20);
}

TEST(InsulationPieces, ThicknessInFiveMillimetreSteps) {
  const struct {
    double delta;
    int want;
  } cases[] = {{45, 45}, {45.2, 50}, {40.1, 45}, {41, 45}, {46, 50}, {50, 50}, {0.3, 5}, {0, 0}, {-29.5, -29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(insulation::RoundUpTo5mm(c.delta), c.want);
  }
  // A diameter typed beyond sense: refused rather than overflowing the whole number.
  EXPECT_THROW(insulation::RoundUpTo5mm(-5e29), TCalcError);
}

TEST(InsulationPieces, OuterDiameterSearchIsCappedAt10000mm) {
  QString err;
  EXPECT_EQ(insulation::SearchOuterDiameter(1e6, 60, err), insulation::kMaxOuterDiameterSteps);
  EXPECT_EQ(err, "");
  // 0.11·ln(0.11/0.06) = 0.066674 > 0.066133 > 0.109·ln(0.109/0.06) = 0.065055.
  EXPECT_EQ(insulation::SearchOuterDiameter(0.06613268, 60, err), 110);
}

TEST(InsulationShippedData, TablesTheFourCalculatorsNeed) {
  mervoxtest::WithShippedData([] {
    GetOptionFunc()->DecimalDigits = 2;
    // Every filter of the four forms offers a material, and every formula is an expression in T
    // alone that the evaluator takes and that gives a plausible conductivity at 20 and 200 ℃.
    TDBTable rows;
    for (const char* pipe : {"%金属%", "%塑料%"})
      for (const char* purpose : {"%保温%", "%防结露%"}) {
        SCOPED_TRACE(std::string(pipe) + purpose);
        ASSERT_EQ(GetDB()->Query(
                      "SELECT name FROM \"Heat-insulatingMaterial\" WHERE material LIKE ? AND keep_warm_type LIKE ?",
                      rows, {TValue(pipe), TValue(purpose)}),
                  "");
        EXPECT_GT(rows.RowCount(), 0);
      }
    ASSERT_EQ(GetDB()->Query("SELECT name, formula FROM \"Heat-insulatingMaterial\" ORDER BY rowid", rows), "");
    static const QRegularExpression onlyT(QStringLiteral("^[0-9.T×+*/()^-]+$"));
    bool rubber = false, glass = false;
    for (int r = 0; r < rows.RowCount(); ++r) {
      const QString name = rows.AsString(r, "name");
      SCOPED_TRACE(name.toStdString());
      const QString formula = rows.AsString(r, "formula");
      EXPECT_TRUE(onlyT.match(formula).hasMatch()) << formula.toStdString();
      EXPECT_FALSE(formula.startsWith('-'));
      rubber = rubber || name.contains(QStringLiteral("柔性泡沫橡塑"));
      glass = glass || name.contains(QStringLiteral("泡沫玻璃"));
      for (double Tm : {-40.0, 20.0, 200.0}) {
        insulation::TConductivity c;
        ASSERT_EQ(insulation::Conductivity(name, Tm, c), "");
        EXPECT_GT(c.lambda, 0.02);
        EXPECT_LT(c.lambda, 0.12);
        // The printed line reproduces the value: a mean below zero stands in brackets.
        const QString tm = Tm < 0 ? QStringLiteral("(-40.00)") : QString::number(Tm, 'f', 2);
        EXPECT_EQ(c.displaySubstituted, QString(formula).replace('T', QStringLiteral("Tm")).replace("Tm", tm));
        TFormula reviewer;
        EXPECT_NEAR(reviewer.Calc(QString(c.displaySubstituted).replace("(-", "(0-").replace(QStringLiteral("×"), "*")),
                    c.lambda, 1e-15);
      }
    }
    EXPECT_TRUE(rubber);
    EXPECT_TRUE(glass);

    ASSERT_EQ(GetDB()->Query("SELECT surface_temp FROM MaxHeatLoss ORDER BY rowid", rows), "");
    ASSERT_GE(rows.RowCount(), 2);
    for (int r = 1; r < rows.RowCount(); ++r)
      EXPECT_LT(rows.Value(r - 1, "surface_temp").toDouble(), rows.Value(r, "surface_temp").toDouble());

    // 北京 first, with the forms' defaults (its dew point 28.0 ℃ within half a degree).
    ASSERT_EQ(GetDB()->Query("SELECT * FROM CountryWeatherParameter ORDER BY rowid", rows), "");
    ASSERT_GE(rows.RowCount(), 31);
    EXPECT_EQ(rows.AsString(0, "city"), QStringLiteral("北京"));
    EXPECT_EQ(rows.AsString(0, "year_temperature"), "12.3");
    EXPECT_EQ(rows.AsString(0, "summer_drybulb_temperature"), "33.5");
    EXPECT_NEAR(rows.AsFloat(0, "dew_point"), 28.0, 0.5);
    // A dew point is stored only beside the hottest month's mean humidity it comes from, and is never
    // below what the Magnus formula (WMO-No. 8 Annex 4.B constants) gives for that humidity and the
    // summer design dry bulb: at most its rounding to 0.1 ℃ apart. A row without the humidity has
    // no dew point at all.
    for (int r = 0; r < rows.RowCount(); ++r) {
      SCOPED_TRACE(rows.AsString(r, "city").toStdString());
      const TValue& phiValue = rows.Value(r, "rh_hottest_month_mean");
      const TValue& dewValue = rows.Value(r, "dew_point");
      EXPECT_EQ(phiValue.isEmpty(), dewValue.isEmpty());
      if (phiValue.isEmpty() || dewValue.isEmpty()) continue;
      const double t = rows.Value(r, "summer_drybulb_temperature").toDouble();
      const double phi = phiValue.toDouble();
      ASSERT_GT(phi, 0);
      ASSERT_LE(phi, 100);
      const double g = std::log(phi / 100) + 17.62 * t / (243.12 + t);
      const double magnus = 243.12 * g / (17.62 - g);
      const double dew = dewValue.toDouble();
      EXPECT_GE(dew, magnus - 0.05 - 1e-9);
      EXPECT_NEAR(dew, magnus, 0.05 + 1e-9);
      EXPECT_LE(dew, t);
    }
  });
}

}  // namespace
