// Formula routines of the extinguisher configuration (9001) and the steel pipe tools (12001,
// 12002, 12003). Expected values are worked by hand (python3): Q = f·K·S/U, Qc = Q/N,
// n = ⌈Qc/R⌉ with the GB 50140-2005 rating table; t = P·D/(1.75·S) + 2.54, Sch = ⌈P/S·1000⌉;
// t = Sch·D/1.75/1000 + 2.54; M = K·0.02466·t·(D − t)·L.

#include <gtest/gtest.h>

#include <limits>

#include "CalcExpect.h"
#include "FormulaRoutine.h"
#include "Semantics.h"
#include "TestSupport.h"

#include "calculators/special/Unit09001Func.h"
#include "calculators/special/Unit12001Func.h"
#include "calculators/special/Unit12002Func.h"
#include "calculators/special/Unit12003Func.h"

namespace {

using mervoxtest::ExpectRel;

// Checks the formula routines of the extinguisher and steel pipe units, and the rounding they
// need, without opening a form. A test fills a TParamDict with named inputs, passes it with a
// unit's Calc to RunFormulaRoutine, and reads the results back from the same dictionary. An empty
// return string means success; otherwise it holds the error text. Results are appended after the
// inputs, so the number of inputs a test adds decides where it starts reading the new keys. The
// last test calls CeilWhole directly, on quotients that miss a whole number by a rounding error.
const char* const kClassA = "A类火灾：固体物质火灾";
const char* const kClassB = "B类火灾：液体火灾或可熔化固体物质火灾";
const char* const kOrdinary = "普通建筑";
const char* const kEntertainment = "歌舞娱乐放映游艺场所、网吧、商场、寺庙以及地下场所等";

// Adds exactly ten entries, and the tests rely on that count to tell inputs from results. Adding
// or removing an input here means changing the offset in the ratings test.
TParamDict ExtinguisherInputs(const char* fireClass, const char* hazard, const char* correction, const char* building,
                              const char* extinguisher, double S, int N, double R) {
  TParamDict d;
  d.Add("灭火器火灾种类", fireClass);
  d.Add("灭火器危险等级", hazard);
  d.Add("灭火器修正系数说明", correction);
  d.Add("灭火器建筑类型", building);
  d.Add("灭火器规格", extinguisher);
  d.Add("灭火器型号", "MF/ABC4");
  // Taking one byte of a UTF-8 string works only because both class texts begin with an ASCII
  // letter, giving "A" or "B". A text starting with a Chinese character would yield a broken unit.
  d.Add("灭火器灭火级别单位", QString(QChar(fireClass[0])));
  d.Add("灭火器计算单元保护面积_m2", S);
  d.Add("灭火器配置点数", N);
  d.Add("单具已选灭火器配置级别", R);
  return d;
}

// Each row follows one chain. In the second, 0.9 × 1000 / 75 gives Q = 12, over 10 points Qc =
// 1.2, and with 1 A per extinguisher that rounds up to 2 per point, so 2 A actually provided and
// 20 in total.
TEST(ExtinguisherRoutine, RatingsCountsAndDistances) {
  const struct {
    const char *fireClass, *hazard, *correction, *building, *extinguisher;
    double S;
    int N;
    double R;
    // A string, unlike the other expected results, because the routine stores the distance as
    // text.
    const char* distance;
    double minRating, U, Q, Qc, actual;
    long long perPoint, total;
  } cases[] = {
      // Defaults: 0.9 × 1000 / 75 = 12 A, 1.2 A per point.
      {kClassA, "中危险级", "设有室内消火栓系统 K=0.9", kOrdinary, "手提4kg干粉(磷酸铵盐)(2A|55B)", 1000, 10, 2, "20",
       2, 75, 12, 1.2, 2, 1, 10},
      {kClassA, "中危险级", "设有室内消火栓系统 K=0.9", kOrdinary, "手提2kg干粉(磷酸铵盐)(1A|21B)", 1000, 10, 1, "20",
       2, 75, 12, 1.2, 2, 2, 20},
      // The second building type: exactly 1.3 × Q.
      {kClassA, "中危险级", "设有室内消火栓系统 K=0.9", kEntertainment, "手提4kg干粉(磷酸铵盐)(2A|55B)", 1000, 10, 2,
       "20", 2, 75, 15.6, 1.56, 2, 1, 10},
      // Qc/R is 1.0000000000000002 in binary: one per point, not two.
      {kClassA, "中危险级", "设有室内消火栓系统 K=0.9", kEntertainment, "手提5kg干粉(磷酸铵盐)(3A|89B)", 2500, 13, 3,
       "20", 2, 75, 39, 3, 3, 1, 13},
      {kClassA, "严重危险级", "未设室内消火栓系统和灭火系统 K=1.0", kOrdinary, "推车20kg干粉(磷酸铵盐)(6A|183B)", 600,
       2, 6, "30", 3, 50, 12, 6, 6, 1, 2},
      {kClassA, "轻危险级", "设有灭火系统 K=0.7", kOrdinary, "手提3L水型(1A)", 1000, 4, 1, "25", 1, 100, 7, 1.75, 2, 2,
       8},
      // Class B: 0.5 × 200 / 1.0 = 100 B over 2 points, 55 B each: 2 per point.
      {kClassB, "中危险级", "设有室内消火栓系统和灭火系统 K=0.5", kOrdinary, "手提4kg干粉(磷酸铵盐)(2A|55B)", 200, 2,
       55, "12", 55, 1.0, 100, 50, 55, 1, 2},
      {kClassB, "严重危险级", "可燃物露天堆场 K=0.3", kOrdinary, "推车50kg干粉(碳酸氢钠)(297B)", 300, 1, 297, "18", 89,
       0.5, 180, 180, 297, 1, 1},
      {kClassB, "轻危险级", "甲、乙、丙类液体储罐区 K=0.3", kOrdinary, "手提7kg二氧化碳(55B)", 300, 2, 55, "15", 21,
       1.5, 60, 30, 55, 1, 2},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = ExtinguisherInputs(c.fireClass, c.hazard, c.correction, c.building, c.extinguisher, c.S, c.N, c.R);
    // ASSERT rather than EXPECT: the lookups below need the results, so a failed run ends the
    // whole test, later rows included.
    ASSERT_EQ(RunFormulaRoutine(Unit09001Func::Calc, d), "");
    // Skips the ten inputs. The list comparison below is sensitive to order, so it pins the
    // sequence in which the routine adds its results as well as their names.
    const QStringList added = d.Keys().mid(10);
    EXPECT_EQ(added,
              (QStringList{"灭火器修正系数", "灭火器最大保护距离_m", "单具灭火器最小配置级别", "灭火器单元最小灭火级别",
                           "灭火器设置点最小灭火级别", "灭火器设置点实际灭火级别", "灭火器设置点灭火器数量_具",
                           "灭火器单元灭火器总数_具", "灭火器单位灭火级别最大保护面积_m2"}));
    EXPECT_EQ(d.Items("灭火器最大保护距离_m").kind(), TValue::Kind::Text);
    EXPECT_EQ(d.S("灭火器最大保护距离_m"), c.distance);
    ExpectRel(d, "单具灭火器最小配置级别", c.minRating);
    ExpectRel(d, "灭火器单位灭火级别最大保护面积_m2", c.U);
    ExpectRel(d, "灭火器单元最小灭火级别", c.Q);
    ExpectRel(d, "灭火器设置点最小灭火级别", c.Qc);
    // The rating really provided at a point is the count per point times R, so it is at least Qc:
    // 2 × 1 A covers 1.75 A in the light hazard row.
    ExpectRel(d, "灭火器设置点实际灭火级别", c.actual);
    EXPECT_EQ(d.Items("灭火器设置点灭火器数量_具").kind(), TValue::Kind::Int);
    EXPECT_EQ(d.I("灭火器设置点灭火器数量_具"), c.perPoint);
    EXPECT_EQ(d.I("灭火器单元灭火器总数_具"), c.total);
  }
}

// No numeric factor is passed in; 0.5 can only come from the description text.
TEST(ExtinguisherRoutine, CorrectionFactorIsTheTextsLastNumber) {
  TParamDict d = ExtinguisherInputs(kClassA, "中危险级", "设有室内消火栓系统和灭火系统 K=0.5", kOrdinary,
                                    "手提4kg干粉(磷酸铵盐)(2A|55B)", 1500, 5, 2);
  ASSERT_EQ(RunFormulaRoutine(Unit09001Func::Calc, d), "");
  ExpectRel(d, "灭火器修正系数", 0.5);
  ExpectRel(d, "灭火器单元最小灭火级别", 10);  // 0.5 × 1500 / 75
}

// N divides Q and R divides Qc, so a zero in either leaves no count to give. The last row makes
// the quotient 0/0 instead of a nonzero number over zero, and must fail as well.
TEST(ExtinguisherRoutine, NoPointsOrNoRatingIsAnErrorAndAddsNothing) {
  const struct {
    const char* name;
    double S;
    int N;
    double R;
  } cases[] = {{"no points", 1000, 0, 2}, {"rating 0", 1000, 10, 0}, {"no points, no area", 0, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = ExtinguisherInputs(kClassA, "中危险级", "设有室内消火栓系统 K=0.9", kOrdinary,
                                      "手提4kg干粉(磷酸铵盐)(2A|55B)", c.S, c.N, c.R);
    const int before = d.Count();
    const QString err = RunFormulaRoutine(Unit09001Func::Calc, d);
    EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
    // Q does not depend on N or R, yet not even it may remain after a failure: the dictionary must
    // keep its size.
    EXPECT_EQ(d.Count(), before);
  }
}

// The two 40.5 rows have the same P/S at different scales, so both thickness and schedule must
// agree.
TEST(SteelPipeRoutine, WallThicknessAndEstimatedSchedule) {
  const struct {
    double P, D, S, t, sch;
    const char* text;
  } cases[] = {
      {1.00, 114.3, 113, 3.1180025284450066, 8.849557522123893, "Sch9"},
      // P/S × 1000 is 11.000000000000002 in binary: a whole value keeps its number.
      {1.1, 114.3, 100, 3.258457142857143, 11.000000000000002, "Sch11"},
      {4.05, 114.3, 100, 4.05 * 114.3 / 175 + 2.54, 40.5, "Sch41"},
      {0.405, 114.3, 10, 0.405 * 114.3 / 17.5 + 2.54, 40.5, "Sch41"},
      {4, 60.3, 100, 4 * 60.3 / 175 + 2.54, 40, "Sch40"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("管材设计压力_mpa", c.P);
    d.Add("管道或设备外径_mm", c.D);
    d.Add("材料许用应力_mpa", c.S);
    ASSERT_EQ(RunFormulaRoutine(Unit12001Func::Calc, d), "");
    EXPECT_EQ(d.Keys().mid(3), (QStringList{"管道壁厚_mm", "管表号数值", "管表号完整"}));
    ExpectRel(d, "管道壁厚_mm", c.t);
    // The numeric schedule stays unrounded, 8.8496 in the first row, while only the text is
    // rounded up, to Sch9.
    ExpectRel(d, "管表号数值", c.sch);
    EXPECT_EQ(d.S("管表号完整"), c.text);
  }
}

// Schedule 0 removes the pressure term and leaves the constant 2.54 mm, showing that zero is
// accepted as an input.
TEST(SteelPipeRoutine, ThicknessOfASchedule) {
  const struct {
    double sch, D, t;
  } cases[] = {{40, 114.3, 5.152571428571429}, {80, 60.3, 80 * 60.3 / 1750 + 2.54}, {0, 60.3, 2.54}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("管表号数值", c.sch);
    d.Add("管道或设备外径_mm", c.D);
    ASSERT_EQ(RunFormulaRoutine(Unit12002Func::Calc, d), "");
    ExpectRel(d, "管道壁厚_mm", c.t);
    // The cast loses nothing as long as the rows hold whole schedules.
    EXPECT_EQ(d.S("管表号完整"), QStringLiteral("Sch%1").arg(int(c.sch)));
  }
}

// With t and D in mm and L in m the mass is in kg: 0.02466 × 5 × 95 × 2.5 = 29.28375. The first
// three rows differ only in K, which scales the result directly.
TEST(SteelPipeRoutine, TheoreticalMass) {
  const struct {
    double K, t, D, L, M;
  } cases[] = {
      {1.0, 3.18, 60.3, 1.0, 4.479281856},
      {1.015, 3.18, 60.3, 1.0, 4.546471083839999},
      {0.985, 3.18, 60.3, 1.0, 4.412092628160001},
      {1.0, 5, 100, 2.5, 29.28375},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d;
    d.Add("钢管单位长度理论质量系数", c.K);
    d.Add("管材", "其他钢管");
    d.Add("管道壁厚_mm", c.t);
    d.Add("管道或设备外径_mm", c.D);
    d.Add("管长_m", c.L);
    ASSERT_EQ(RunFormulaRoutine(Unit12003Func::Calc, d), "");
    ExpectRel(d, "钢管理论质量_kg", c.M);
  }
}

// Here the full message is compared, and the count of 3 shows that only the inputs remain.
TEST(SteelPipeRoutine, ZeroStressIsAnError) {
  TParamDict d;
  d.Add("管材设计压力_mpa", 1.0);
  d.Add("管道或设备外径_mm", 114.3);
  d.Add("材料许用应力_mpa", 0.0);
  EXPECT_EQ(RunFormulaRoutine(Unit12001Func::Calc, d), QStringLiteral("出错：除数为零"));
  EXPECT_EQ(d.Count(), 3);
}

// A plain ceiling would turn 11.000000000000002 into 12. The excess forgiven must stay tiny, since
// 1.0000001 still goes up to 2. Negative values round towards zero, -2.5 to -2.
TEST(CeilWhole, QuotientsThatAreWholeNumbersStayWhole) {
  const struct {
    double x, want;
  } cases[] = {{11.000000000000002, 11},
               {1.0000000000000002, 1},
               {8.849557522123893, 9},
               {40.5, 41},
               {3, 3},
               {0, 0},
               {1.0000001, 2},
               {-2.5, -2},
               {2.9999999999999996, 3}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(CeilWhole(c.x), c.want);
  }
  // Infinity and NaN are what floating-point division by zero produces, and neither has a whole
  // number to round to, so both must throw instead of returning a value.
  EXPECT_THROW(CeilWhole(std::numeric_limits<double>::infinity()), TCalcError);
  EXPECT_THROW(CeilWhole(std::numeric_limits<double>::quiet_NaN()), TCalcError);
}

}  // namespace
