// Formula routines of the drainage design flows (3002 fixture units, 3003 simultaneous
// discharge) and of the vent merging (3008), on a small fixture data file. Pipe capacities are
// worked by hand: half full, A = πd²/8, R = d/4, v = R^(2/3)·I^(1/2)/n; at I = 26 ‰ and
// n = 0.012 the 50 mm bore carries 0.7105 L/s, the 100 mm bore 4.5115 L/s (v 1.1489 m/s) and the
// 150 mm bore 13.3015 L/s.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "DrainageFlowFixture.h"
#include "FormulaRoutine.h"
#include "calculators/drainage/DrainageFlowRoutine.h"
#include "calculators/drainage/Unit03002Func.h"
#include "calculators/drainage/Unit03003Func.h"
#include "calculators/drainage/Unit03008Func.h"

#include <cmath>

namespace {

class DrainageFlowRoutine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("drainage-flow", drainagefixture::kSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
};

void AddPipeKeys(TParamDict& d, const QString& material, double slope = 26, int stackForm = 1) {
  d.Add("管材", material);
  d.Add("充满度", 0.5);
  d.Add("坡度_千分之", slope);
  d.Add("立管形式", "");
  d.Add("立管形式ID", stackForm);
}

TParamDict Inputs03002(double alpha, double Np, double qmax, const QString& material = "钢排水管", double slope = 26,
                       int stackForm = 1) {
  TParamDict d;
  d.Add("建筑α值", alpha);
  d.Add("管段当量", Np);
  d.Add("最大卫生器具排水额定流量_ls", qmax);
  AddPipeKeys(d, material, slope, stackForm);
  return d;
}

TEST(DrainageStackTable, BoundsOfEachForm) {
  // Form 0 has strict bounds, form 1 inclusive ones, forms 2-18 one size up to their capacity.
  const struct {
    int form;
    double qp;
    bool dn;
    double size, capacity;
  } cases[] = {
      {0, 0.99, true, 50, 1.0},  {0, 1.0, true, 100, 4.0},  {0, 1.0, false, 110, 4.0}, {0, 3.99, true, 100, 4.0},
      {0, 4.0, false, 160, 6.4}, {0, 6.4, true, 0, 0},      {1, 2.0, true, 75, 2.0},   {1, 2.01, false, 110, 4.0},
      {1, 4.0, true, 100, 4.0},  {1, 6.4, false, 160, 6.4}, {1, 6.41, true, 0, 0},     {2, 6.3, true, 100, 6.3},
      {2, 6.31, true, 0, 0},     {3, 5.2, false, 110, 5.2}, {4, 10, false, 110, 10},   {6, 8, true, 100, 8},
      {7, 4.4, true, 100, 4.4},  {11, 5.5, true, 100, 5.5}, {16, 9, true, 100, 9},     {18, 6, true, 100, 6},
      {18, 6.01, true, 0, 0},    {19, 1, true, 0, 0},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const drainage::TStackChoice s = drainage::ChooseStack(c.form, c.qp, c.dn);
    EXPECT_EQ(s.size, c.size);
    EXPECT_DOUBLE_EQ(s.capacity, c.capacity);
  }
}

TEST_F(DrainageFlowRoutine, FixtureUnitsLimitedByTheSumOfFlows) {
  // qp1 = 0.12×1.5×√5.5 + 1.5 = 1.92214 > 5.5×0.33 = 1.815: the sum counts.
  TParamDict d = Inputs03002(1.5, 5.5, 1.5);
  ASSERT_EQ(RunFormulaRoutine(Unit03002Func::Calc, d), "");
  EXPECT_NEAR(d.F("设计秒流量初算1_ls"), 1.9221374, 1e-6);
  EXPECT_NEAR(d.F("排水额定流量累计_ls"), 1.815, 1e-12);
  EXPECT_NEAR(d.F("设计秒流量_ls"), 1.815, 1e-12);
  EXPECT_NEAR(d.F("设计秒流量_m3s"), 0.001815, 1e-12);
  EXPECT_NEAR(d.F("设计秒流量_m3h"), 6.534, 1e-9);
  EXPECT_NEAR(d.F("设计秒流量_lm"), 108.9, 1e-9);
  EXPECT_TRUE(d.B("按内径计算"));
  EXPECT_EQ(d.S("管径符号"), "DN");
  EXPECT_EQ(d.F("管径_mm"), 100);
  EXPECT_NEAR(d.F("平均流速_ms"), 1.1488556, 1e-6);
  EXPECT_NEAR(d.F("排水能力_ls"), 4.5115453, 1e-6);
  EXPECT_EQ(d.F("立管管径_mm"), 75);
  EXPECT_NEAR(d.F("立管排水能力_ls"), 2.0, 1e-12);
  EXPECT_NEAR(d.F("立管排水能力_m3h"), 7.2, 1e-9);
  // The keys in the order the book's variable list shows them.
  const QStringList keys = d.Keys();
  EXPECT_LT(keys.indexOf("排水额定流量累计_ls"), keys.indexOf("设计秒流量_m3s"));
  EXPECT_LT(keys.indexOf("设计秒流量_lm"), keys.indexOf("按内径计算"));
  EXPECT_LT(keys.indexOf("排水能力_lm"), keys.indexOf("立管管径_mm"));
}

TEST_F(DrainageFlowRoutine, FixtureUnitsBelowTheSumAndStacksByPrefix) {
  // qp = 0.12×2.5×√30 + 1.5 = 3.14317 < 9.9; stack form 1 gives 100 (DN) or 110 (dn) with 4.0.
  const struct {
    const char* material;
    double stack;
  } cases[] = {{"钢排水管", 100}, {"塑料排水管", 110}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs03002(2.5, 30, 1.5, c.material);
    ASSERT_EQ(RunFormulaRoutine(Unit03002Func::Calc, d), "");
    EXPECT_NEAR(d.F("设计秒流量_ls"), 3.1431677, 1e-6);
    EXPECT_EQ(d.F("立管管径_mm"), c.stack);
    EXPECT_NEAR(d.F("立管排水能力_ls"), 4.0, 1e-12);
  }
}

TEST_F(DrainageFlowRoutine, NoHorizontalSizeKeepsTheMaterialsOwnPrefixForTheStack) {
  // qp = 0.12×1.5×√100 + 3 = 4.8 L/s (below 100×0.33); at 2 ‰ even the 150 mm bore carries only
  // 13.3015×√(2/26) = 3.689 L/s, so no size fits. Stack form 1: 150 (DN) or 160 (dn), 6.4 L/s.
  for (const char* material : {"钢排水管", "塑料排水管"}) {
    SCOPED_TRACE(material);
    TParamDict d = Inputs03002(1.5, 100, 3, material, 2);
    ASSERT_EQ(RunFormulaRoutine(Unit03002Func::Calc, d), "");
    EXPECT_NEAR(d.F("设计秒流量_ls"), 4.8, 1e-12);
    EXPECT_EQ(d.F("管径_mm"), 0);
    EXPECT_EQ(d.F("排水能力_ls"), 0);
    const bool dn = QString(material) == "钢排水管";
    EXPECT_EQ(d.S("管径符号"), dn ? "DN" : "dn");
    EXPECT_EQ(d.F("立管管径_mm"), dn ? 150 : 160);
  }
}

TEST_F(DrainageFlowRoutine, LibraryErrorsAreTheErrorText) {
  // A negative slope: the library's reason, and no result.
  TParamDict d = Inputs03002(1.5, 5.5, 1.5, "钢排水管", -5);
  EXPECT_NE(RunFormulaRoutine(Unit03002Func::Calc, d), "");
  EXPECT_FALSE(d.ContainsKey("设计秒流量_ls"));
  // A data file without the pipe table.
  ASSERT_EQ(mervoxtest::UseFixtureDb("drainage-flow-nopipe", "CREATE TABLE x (a);"), "");
  TParamDict e = Inputs03002(1.5, 5.5, 1.5);
  EXPECT_TRUE(RunFormulaRoutine(Unit03002Func::Calc, e).startsWith("数据库错误："));
  EXPECT_FALSE(e.ContainsKey("设计秒流量_ls"));
}

TParamDict Inputs03003(const QList<QStringList>& rows, int same) {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("卫生器具名称" + k, rows[i][0]);
    d.Add("卫生器具数量" + k, rows[i][1]);
    d.Add("卫生器具排水额定流量_ls" + k, rows[i][2]);
    d.Add("卫生器具同时排水百分数_百分之" + k, rows[i][3]);
  }
  d.Add("总行数", int(rows.size()));
  d.Add("相同管段数", same);
  d.Add("建筑类型", "工业企业生活间");
  AddPipeKeys(d, "钢排水管");
  return d;
}

TEST_F(DrainageFlowRoutine, SimultaneousDischargeRaisedToOneWaterCloset) {
  // 洗手盆 0.10 L/s × 50 % × 10 + 大便器 1.5 L/s × 12 % × 5 = 0.5 + 0.9 = 1.4 L/s, per section.
  const QList<QStringList> rows = {{"洗手盆", "10", "0.10", "50"}, {"大便器冲洗水箱", "5", "1.5", "12"}};
  const struct {
    int same;
    double sum, qp;
  } cases[] = {{1, 1.4, 1.5}, {2, 2.8, 2.8}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs03003(rows, c.same);
    ASSERT_EQ(RunFormulaRoutine(Unit03003Func::Calc, d), "");
    EXPECT_NEAR(d.F("设计秒流量初算1_ls"), c.sum, 1e-12);
    EXPECT_NEAR(d.F("设计秒流量_ls"), c.qp, 1e-12);
    EXPECT_NEAR(d.F("大便器流量_ls"), 1.5, 1e-12);
    EXPECT_FALSE(d.ContainsKey("按内径计算"));
    EXPECT_EQ(d.F("管径_mm"), 100);
    EXPECT_EQ(d.F("立管管径_mm"), c.qp <= 2 ? 75 : 100);
  }
  // Without a water closet the sum stands, however small.
  TParamDict d = Inputs03003({{"洗手盆", "1", "0.10", "50"}}, 1);
  ASSERT_EQ(RunFormulaRoutine(Unit03003Func::Calc, d), "");
  EXPECT_NEAR(d.F("设计秒流量_ls"), 0.05, 1e-12);
  EXPECT_EQ(d.F("大便器流量_ls"), 0);
}

TParamDict Inputs03008(const QList<std::pair<double, int>>& rows, const QString& material = "钢排水管") {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("通气管内径_mm" + k, rows[i].first);
    d.Add("通气管数量" + k, rows[i].second);
  }
  d.Add("总行数", int(rows.size()));
  d.Add("汇合通气管管材", material);
  return d;
}

TEST_F(DrainageFlowRoutine, VentMerging) {
  const struct {
    QList<std::pair<double, int>> rows;
    double D;
    const char* text;
    double size;  // merged size of 钢排水管 (inner 50|100|150)
  } cases[] = {
      // √(100² + 75²×2/4) = 113.192
      {{{100, 1}, {75, 2}}, 113.19231422671771, "√[100^2 + (75^2×2) / 4]", 150},
      // Two equal largest: the first is Da, the second counts among the others.
      {{{100, 1}, {100, 1}}, 111.80339887498948, "√[100^2 + (100^2×1) / 4]", 150},
      // The largest row's other vents count: √(100² + (100²×2 + 50²)/4) = 125.
      {{{100, 3}, {50, 1}}, 125, "√[100^2 + (100^2×2 + 50^2×1) / 4]", 150},
      // Exactly an inner diameter: √(80² + 60²×4/4) = 100 takes that size.
      {{{80, 1}, {60, 4}}, 100, "√[80^2 + (60^2×4) / 4]", 100},
      // √(150² + 100²/4) = 158.11: no size is large enough.
      {{{150, 1}, {100, 1}}, 158.11388300841898, "√[150^2 + (100^2×1) / 4]", 0},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Inputs03008(c.rows);
    ASSERT_EQ(RunFormulaRoutine(Unit03008Func::Calc, d), "");
    EXPECT_NEAR(d.F("汇合通气管最小内径_mm"), c.D, 1e-9);
    EXPECT_EQ(d.S("汇合通气管计算式"), QString::fromUtf8(c.text));
    EXPECT_EQ(d.F("汇合通气管管径_mm"), c.size);
  }
  // The outside-diameter material names its size as its table does.
  TParamDict d = Inputs03008({{100, 1}, {75, 2}}, "塑料排水管");
  ASSERT_EQ(RunFormulaRoutine(Unit03008Func::Calc, d), "");
  EXPECT_EQ(d.F("汇合通气管管径_mm"), 160);
}

TEST_F(DrainageFlowRoutine, VentMergingDataErrorIsTheErrorText) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("vent-nopipe", "CREATE TABLE x (a);"), "");
  TParamDict d = Inputs03008({{100, 1}, {75, 2}});
  EXPECT_TRUE(RunFormulaRoutine(Unit03008Func::Calc, d).startsWith("数据库错误："));
  EXPECT_FALSE(d.ContainsKey("汇合通气管最小内径_mm"));
}

}  // namespace
