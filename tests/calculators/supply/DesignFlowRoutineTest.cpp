// Formula routines of the design flows of water supply: dwellings by the outflow probability
// (1004), public buildings by the fixture equivalents (1005) and by the simultaneous-use
// percentages (1006). Expected values worked by hand from GB 50015-2019 3.7 over the fixture
// tables.

#include "FormulaRoutine.h"
#include <gtest/gtest.h>

#include <cmath>

#include "DesignFlowFixture.h"
#include "ShippedData.h"
#include "UnitDBFunc.h"
#include "Semantics.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01004Func.h"
#include "calculators/supply/Unit01005Func.h"
#include "calculators/supply/Unit01006Func.h"

#include <QFile>

namespace {

struct Branch {
  double qL, m, Kh, Ng, T, n;
};

TParamDict Branches(const QList<Branch>& rows, const QString& material = QStringLiteral("测试衬塑钢管")) {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("用水定额_lpd" + k, rows[i].qL);
    d.Add("时变化系数kh" + k, rows[i].Kh);
    d.Add("用水小时_h" + k, rows[i].T);
    d.Add("户均当量" + k, rows[i].Ng);
    d.Add("户均人数" + k, rows[i].m);
    d.Add("相同户数" + k, rows[i].n);
  }
  d.Add("总行数", int(rows.size()));
  d.Add("管材", material);
  d.Add("系统类型id", QStringLiteral("101"));
  d.Add("系统类型", QStringLiteral("生活冷水管道"));
  return d;
}

class Supply01004Routine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("supply01004", designflowtest::AllSql()), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  supplytest::OptionsGuard options;
};

const Branch kTypical{200, 3.5, 2.5, 4, 24, 10};

TEST_F(Supply01004Routine, OutflowProbabilityFlowAndPipe) {
  struct Case {
    const char* name;
    QList<Branch> rows;
    double U0, sumNg, ac, U, qg;
    const char* size;
  };
  // U0 = 100 qL m Kh / (0.2 Ng T 3600); αc along (2.5, 0.01512)-(3.0, 0.01939);
  // U = 100 (1 + αc (ΣNg − 1)^0.49) / √ΣNg; qg = 0.2 U ΣNg / 100.
  const Case cases[] = {
      {"one branch, interpolated", {kTypical}, 2.5318287, 40, 0.01539182, 17.2765365, 1.38212292, "DN40"},
      // Row 2: U0 1.9965278 %, weighted by Ng·n: (101.27315 + 59.89583) / 70; below the first
      // pair αc is that pair's 0.01512, never extrapolated.
      {"two branches weighted by Ng·n",
       {kTypical, {300, 3, 2.3, 6, 24, 5}},
       2.3024140,
       70,
       0.01512,
       13.3912133,
       1.87476986,
       "DN50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Branches(c.rows);
    ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("干管平均出流概率U0_百分之"), c.U0, 1e-6);
    EXPECT_NEAR(d.F("干管的Ng总和"), c.sumNg, 1e-12);
    EXPECT_NEAR(d.F("对应于Uo的系数ac"), c.ac, 1e-7);
    EXPECT_NEAR(d.F("同时出流概率U_百分之"), c.U, 1e-6);
    EXPECT_NEAR(d.F("流量_ls"), c.qg, 1e-7);
    EXPECT_NEAR(d.F("流量_m3s"), c.qg / 1000, 1e-10);
    EXPECT_NEAR(d.F("流量_m3h"), c.qg * 3.6, 1e-6);
    EXPECT_NEAR(d.F("流量_lm"), c.qg * 60, 1e-5);
    EXPECT_EQ(d.S("管径符号") + FloatToShortStr(d.F("最优管径_mm")), c.size);
    EXPECT_TRUE(d.B("按内径计算"));
  }
}

// Villas with many equivalents per home have a U0 below the table: αc stays at the first pair's
// value, so more homes always need more flow (extrapolated, αc turned negative and large counts
// gave a negative flow).
TEST_F(Supply01004Routine, BelowTheTableAlphaStaysAtTheFirstPairAndFlowGrowsWithHomes) {
  double last = 0;
  for (double homes : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
    SCOPED_TRACE(homes);
    // U0 = 100 × 200 × 3 × 2 / (0.2 × 15 × 24 × 3600) = 0.46296 %.
    TParamDict d = Branches({{200, 3, 2, 15, 24, homes}}, QStringLiteral("测试普通钢管"));
    ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("干管平均出流概率U0_百分之"), 0.46296296, 1e-7);
    EXPECT_EQ(d.F("对应于Uo的系数ac"), 0.01512);
    EXPECT_EQ(d.S("系数ac取值说明"), "（U0小于表中最小值2.5%，取该值对应的αc）");
    EXPECT_GT(d.F("流量_ls"), last);
    last = d.F("流量_ls");
  }
  // 10000 homes: ΣNg = 150000, U = 100 (1 + 0.01512 × 149999^0.49) / √150000.
  EXPECT_NEAR(last, 0.2 * (1 + 0.01512 * std::pow(149999.0, 0.49)) / std::sqrt(150000.0) * 150000, 1e-9);
}

TEST_F(Supply01004Routine, BranchProbabilitiesAreKeptPerRow) {
  TParamDict d = Branches({kTypical, {300, 3, 2.3, 6, 24, 5}});
  ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("支管平均出流概率U0_百分之1"), 2.5318287, 1e-6);
  EXPECT_NEAR(d.F("支管平均出流概率U0_百分之2"), 1.9965278, 1e-6);
  EXPECT_NEAR(d.F("干管的U0Ng总和"), 161.168981, 1e-5);
}

// Above the table αc follows the condition appendix B is built on: U = U0 at ΣNg = 20000/U0,
// αc = (U0/100·√Ng0 − 1)/(Ng0 − 1)^0.49 (worked with python3 math), and the book says so.
TEST_F(Supply01004Routine, AboveTheTableAlphaFollowsTheTablesOwnCondition) {
  // U0 = 100 × 400 × 4 × 2 / (0.2 × 2.5 × 24 × 3600) = 7.4074074 %: Ng0 2700, αc 0.05934762.
  TParamDict d = Branches({{400, 4, 2, 2.5, 24, 40}});
  ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("干管平均出流概率U0_百分之"), 7.4074074, 1e-6);
  EXPECT_NEAR(d.F("对应于Uo的系数ac"), 0.05934762, 1e-8);
  EXPECT_EQ(d.S("系数ac取值说明"),
            "（U0大于表中最大值3%，按附录B表的编制条件：ΣNg=20000/U0时U=U0，"
            "αc=(U0·√(20000/U0)/100-1)/(20000/U0-1)^0.49）");
}

// The condition gives every row of the shipped table to its printed five decimals (the last row,
// 0.064896, is printed 0.06489).
// The table's ends and beyond (fixture rows 2.5 % and 3.0 %), worked with python3 math. A U0
// that lands on a row through rounding noise is that row (no note, that row's αc). Where ΣNg
// passes 20000/U0 the formula's U falls below U0 and U = U0 (qg = 0.2·U0·Ng, the mean peak-hour
// flow); where it passes 100 % U = 100 (qg = 0.2·Ng, every fixture open).
TEST_F(Supply01004Routine, DesignFlowStaysBetweenTheMeanPeakHourAndEveryFixtureOpen) {
  const struct {
    const char* name;
    Branch row;
    double U0, ac, formulaU, U, qg;
    bool noted;
  } cases[] = {
      // 100 × 432 / (0.2 × 24 × 3600) = 2.4999999999999996.
      {"first row through noise", {432, 1, 1, 1, 24, 10}, 2.5, 0.01512, 33.0260123, 33.0260123, 0.66052025, false},
      {"last row through noise", {518.4, 1, 1, 1, 24, 10}, 3.0, 0.01939, 33.4222964, 33.4222964, 0.66844593, false},
      // U0 2.7 %, αc 0.016828 interpolated; at Ng 10000 the formula gives 2.5346566 %.
      {"beyond the far edge inside the table", {466.56, 1, 1, 1, 24, 10000}, 2.7, 0.016828, 2.5346566, 2.7, 54, true},
      // The 2,000 dwellings: U0 21.701389 %, αc by the table's condition 0.19718221.
      {"beyond the far edge above the table",
       {300, 5, 2.5, 1, 24, 2000},
       21.7013889,
       0.19718221,
       20.5065915,
       21.7013889,
       86.8055556,
       true},
      // Two dwellings at U0 50 %: αc 0.47837204, the formula 104.53669 %.
      {"above every fixture open", {320, 6, 3, 1, 16, 2}, 50, 0.47837204, 104.5366897, 100, 0.4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Branches({c.row}, QStringLiteral("测试普通钢管"));
    ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("干管平均出流概率U0_百分之"), c.U0, 1e-6);
    EXPECT_NEAR(d.F("对应于Uo的系数ac"), c.ac, 1e-8);
    EXPECT_EQ(d.S("系数ac取值说明").isEmpty(), c.U0 <= 3.0);
    EXPECT_NEAR(d.F("同时出流概率U公式值_百分之"), c.formulaU, 1e-6);
    EXPECT_NEAR(d.F("同时出流概率U_百分之"), c.U, 1e-6);
    EXPECT_NEAR(d.F("流量_ls"), c.qg, 1e-6);
    EXPECT_EQ(!d.S("U的取值说明").isEmpty(), c.noted);
  }
}

// A branch whose U0 passes 100 % (its homes would draw more than all their fixtures open) is
// refused in words, never as a floating-point fault: 0.002 h of use gives 30381.94 %.
TEST_F(Supply01004Routine, ABranchAboveOneHundredPercentIsRefusedInWords) {
  GetOptionFunc()->DecimalDigits = 2;
  TParamDict d = Branches({kTypical, {200, 3.5, 2.5, 4, 0.002, 1}});
  EXPECT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()),
            QStringLiteral("出错：管段2的平均出流概率U0=30381.94%大于100%，用水量超过全部卫生器具同时出流的流量，"
                           "请核对用水定额、户均人数、时变化系数、户均当量和用水小时！"));
  EXPECT_FALSE(d.ContainsKey("同时出流概率U_百分之"));
  // Exactly 100 % is every fixture open, and is taken: 100 × 720 / (0.2 × 1 × 1 × 3600) = 100.
  TParamDict full = Branches({{720, 1, 1, 1, 1, 1}});
  ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, full, QString()), "");
  EXPECT_NEAR(full.F("流量_ls"), 0.2, 1e-12);
}

TEST(Supply01004Shipped, EveryAppendixBRowMeetsTheConditionAboveTheTable) {
  mervoxtest::WithShippedData([] {
    TDBTable t;
    ASSERT_EQ(GetDB()->Query("SELECT U0, ac FROM U0_ac ORDER BY id", t), "");
    ASSERT_GE(t.RowCount(), 10);
    for (int r = 0; r < t.RowCount(); ++r) {
      const double U0 = t.AsFloat(r, "U0"), Ng0 = 20000 / U0;
      EXPECT_NEAR((U0 / 100 * std::sqrt(Ng0) - 1) / std::pow(Ng0 - 1, 0.49), t.AsFloat(r, "ac"), 1e-5) << U0;
    }
  });
}

TEST_F(Supply01004Routine, FewerThanOneEquivalentIsRefusedAfterTheCoefficient) {
  // U0 = 20.25463 %, far above the table: αc by the table's condition (Ng0 987.43), then refused.
  TParamDict d = Branches({{200, 3.5, 2.5, 0.5, 24, 1}});
  EXPECT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "出错：卫生器具当量总数应不小于1！");
  EXPECT_NEAR(d.F("对应于Uo的系数ac"), 0.18300053, 1e-7);
  EXPECT_FALSE(d.ContainsKey("同时出流概率U_百分之"));
}

TEST_F(Supply01004Routine, NoSizeWithinTheVelocityRuleGivesSizeZero) {
  // 1000 dwellings: qg = 23.98 L/s, beyond DN50 of the plain steel pipe at 1.5 m/s.
  TParamDict d = Branches({{200, 3.5, 2.5, 4, 24, 1000}}, QStringLiteral("测试普通钢管"));
  ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
  EXPECT_NEAR(d.F("流量_ls"), 23.9810978, 1e-6);
  EXPECT_EQ(d.F("最优管径_mm"), 0);
}

TEST_F(Supply01004Routine, ZeroHoursIsAnErrorNotAnInfiniteProbability) {
  TParamDict d = Branches({{200, 3.5, 2.5, 4, 0, 10}});
  const QString err = RunFormulaRoutine(Unit01004Func::Calc, d, QString());
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(err.contains("inf"));
  EXPECT_FALSE(d.ContainsKey("支管平均出流概率U0_百分之1"));
}

TEST_F(Supply01004Routine, MissingCoefficientTableIsTheDataError) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("supply01004-empty", supplytest::kPipeSql), "");
  TParamDict d = Branches({kTypical});
  EXPECT_TRUE(RunFormulaRoutine(Unit01004Func::Calc, d, QString()).startsWith("数据库错误："));
}

TEST_F(Supply01004Routine, BookShowsTheTrunkBlockOnlyForSeveralBranches) {
  QFile f(":/books/supply/Unit01004.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString tpl = QString::fromUtf8(f.readAll());
  GetOptionFunc()->DecimalDigits = 2;
  const QStringList special{"出流概率=6", "对应于Uo的系数ac=6"};
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    TParamDict d = Branches(n == 1 ? QList<Branch>{kTypical} : QList<Branch>{kTypical, {300, 3, 2.3, 6, 24, 5}});
    ASSERT_EQ(RunFormulaRoutine(Unit01004Func::Calc, d, QString()), "");
    const QStringList repeat{"管段列表=" + QString::number(n), "支管平均出流概率列表=" + QString::number(n),
                             n == 1 ? "多条支管计算=DeleteAll" : "多条支管计算=DeleteSignonly", "U取值=DeleteAll"};
    QString err;
    const QString book = GetSubFunc()->GetCalcBook(tpl, d, &special, &repeat, &err);
    EXPECT_EQ(err, "");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains("管段1  U0=(100×200.00×3.50×2.50)/(0.2×4.00×24.00×3600)\n  =2.531829%\n"));
    EXPECT_EQ(book.contains("U0=∑(U0i×NGi×ni)/∑(NGi×ni)"), n == 2);
    if (n == 1) {
      EXPECT_TRUE(book.contains("αc=0.015392\n"));
      EXPECT_TRUE(book.contains("=0.2×17.276537/100×40.00\n=1.382 L/s")) << book.toStdString();
    } else {
      EXPECT_TRUE(book.contains("  =1.996528%\n"));
      EXPECT_TRUE(book.contains("=161.17/70.00\n=2.302414%")) << book.toStdString();
    }
  }
}

// ---- 1005: qg = 0.2 α √ΣNg, +1.2 L/s with a flush valve, limited by qmax and Σq ----

struct Section {
  double alpha, Ng, qmax;
  const char* valve;  // "是" / "否", as the grid holds it
};

// The sections as the form stores them: every cell as its text; the last section's flag.
TParamDict Sections(const QList<Section>& rows) {
  TParamDict d;
  bool valve = false;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("建筑类型" + k, QStringLiteral("办公楼、商场"));
    d.Add("建筑系数" + k, FloatToShortStr(rows[i].alpha));
    d.Add("管段当量" + k, FloatToShortStr(rows[i].Ng));
    d.Add("最大卫生器具给水额定流量_ls" + k, FloatToShortStr(rows[i].qmax));
    valve = QString::fromUtf8(rows[i].valve) == "是";
  }
  d.Add("总行数", int(rows.size()));
  d.Add("管材", QStringLiteral("测试衬塑钢管"));
  d.Add("有大便器自闭阀", valve);
  d.Add("系统类型id", QStringLiteral("101"));
  d.Add("系统类型", QStringLiteral("生活冷水管道"));
  return d;
}

class Supply01005Routine : public Supply01004Routine {};

TEST_F(Supply01005Routine, EquivalentMethodWithItsFlushValveAndLimits) {
  struct Case {
    const char* name;
    QList<Section> rows;
    double alpha, sumQ, qg1, qg2, q;
  };
  const Case cases[] = {
      // 0.2 × 1.5 × √5.5 = 0.70356; Σq = 0.2 × 5.5 = 1.1.
      {"no flush valve", {{1.5, 5.5, 0.2, "否"}}, 1.5, 1.1, 0.70356236, 0.70356236, 0.70356236},
      // +1.2 L/s to the flow, +1.1 L/s to Σq: 1.90356 ≤ 2.2.
      {"flush valve", {{1.5, 5.5, 0.2, "是"}}, 1.5, 2.2, 0.70356236, 1.90356236, 1.90356236},
      // 0.42426 + 1.2 = 1.62426 above Σq = 0.4 + 1.1: Σq wins.
      {"small section takes the summed flows", {{1.5, 2, 0.2, "是"}}, 1.5, 1.5, 0.42426407, 1.62426407, 1.5},
      // The largest fixture flow 1.8 above qg2 wins even above Σq.
      {"largest fixture wins", {{1.5, 2, 1.8, "是"}}, 1.5, 1.5, 0.42426407, 1.62426407, 1.8},
      // α = (1.2 × 10 + 2.0 × 30) / 40 = 1.8; the last section's "否" counts.
      {"weighted α, last flag",
       {{1.2, 10, 0.2, "是"}, {2.0, 30, 0.2, "否"}},
       1.8,
       8,
       2.27683992,
       2.27683992,
       2.27683992},
      // The last section's "是" counts for all: 2.27684 + 1.2.
      {"last flag set", {{1.2, 10, 0.2, "否"}, {2.0, 30, 0.2, "是"}}, 1.8, 9.1, 2.27683992, 3.47683992, 3.47683992},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Sections(c.rows);
    ASSERT_EQ(RunFormulaRoutine(Unit01005Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("加权平均建筑系数"), c.alpha, 1e-12);
    EXPECT_NEAR(d.F("给水额定流量累计_ls"), c.sumQ, 1e-12);
    EXPECT_NEAR(d.F("设计秒流量初算1_ls"), c.qg1, 1e-7);
    EXPECT_NEAR(d.F("设计秒流量初算2_ls"), c.qg2, 1e-7);
    EXPECT_NEAR(d.F("设计秒流量_ls"), c.q, 1e-7);
    EXPECT_NEAR(d.F("设计秒流量_m3s"), c.q / 1000, 1e-10);
    EXPECT_NEAR(d.F("设计秒流量_lm"), c.q * 60, 1e-5);
  }
}

TEST_F(Supply01005Routine, PipeChoiceAndZeroEquivalents) {
  // 1.90356 L/s: DN40 (41.3 mm) runs at 1.42 m/s > 1.2; DN50 (52.7 mm) at 0.8727 m/s.
  TParamDict d = Sections({{1.5, 5.5, 0.2, "是"}});
  ASSERT_EQ(RunFormulaRoutine(Unit01005Func::Calc, d, QString()), "");
  EXPECT_EQ(d.S("管径符号") + FloatToShortStr(d.F("最优管径_mm")), "DN50");
  EXPECT_NEAR(d.F("最优流速_ms"), 0.872678, 1e-5);

  TParamDict zero = Sections({{1.5, 0, 0.2, "否"}});
  const QString err = RunFormulaRoutine(Unit01005Func::Calc, zero, QString());
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(zero.ContainsKey("加权平均建筑系数"));
}

// ---- 1006: qg = Σ qgo × no × bg × ns, the flush valve alone and at least 1.2 L/s ----

struct Fitting {
  const char* name;
  double q;
  int percent, count;
};

TParamDict Fittings(const QList<Fitting>& rows, int same = 1) {
  TParamDict d;
  d.Add("相同管段数", QString::number(same));
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("卫生器具名称" + k, QString::fromUtf8(rows[i].name));
    d.Add("卫生器具数量" + k, QString::number(rows[i].count));
    d.Add("卫生器具给水额定流量_ls" + k, FloatToShortStr(rows[i].q));
    d.Add("卫生器具同时给水百分数_百分之" + k, QString::number(rows[i].percent));
  }
  d.Add("总行数", int(rows.size()));
  d.Add("建筑类型", QStringLiteral("公共浴室"));
  d.Add("管材", QStringLiteral("测试衬塑钢管"));
  d.Add("系统类型id", QStringLiteral("101"));
  d.Add("系统类型", QStringLiteral("生活冷水管道"));
  return d;
}

class Supply01006Routine : public Supply01004Routine {};

TEST_F(Supply01006Routine, PercentageMethodWithTheFlushValveAlone) {
  struct Case {
    const char* name;
    QList<Fitting> rows;
    int same;
    double valveRaw, valve, others, q;
  };
  const Fitting washbasins{"洗手盆", 0.10, 50, 10};
  const Case cases[] = {
      // 1.2 × 2 % × 30 = 0.72 → 1.2; 0.1 × 50 % × 10 = 0.5.
      {"valve raised to 1.2", {{"大便器：自闭式冲洗阀", 1.2, 2, 30}, washbasins}, 1, 0.72, 1.2, 0.5, 1.7},
      // 1.2 × 2 % × 70 = 1.68 stays.
      {"valve above 1.2 stays", {{"大便器：自闭式冲洗阀", 1.2, 2, 70}, washbasins}, 1, 1.68, 1.68, 0.5, 2.18},
      {"no valve", {washbasins}, 1, 0, 0, 0.5, 0.5},
      // Two like sections double every flow: 1.44 stays, 1.0.
      {"two like sections", {{"大便器：自闭式冲洗阀", 1.2, 2, 30}, washbasins}, 2, 1.44, 1.44, 1.0, 2.44},
      // The largest fixture flow 0.3 above Σ = 0.3 × 10 % × 5 = 0.15.
      {"largest fixture wins", {{"浴盆", 0.3, 10, 5}}, 1, 0, 0, 0.15, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Fittings(c.rows, c.same);
    ASSERT_EQ(RunFormulaRoutine(Unit01006Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("大便器自闭阀流量初算_ls"), c.valveRaw, 1e-12);
    EXPECT_NEAR(d.F("大便器自闭阀流量_ls"), c.valve, 1e-12);
    EXPECT_NEAR(d.F("除大便器自闭阀外qnb"), c.others, 1e-12);
    EXPECT_NEAR(d.F("设计秒流量初算1_ls"), c.valve + c.others, 1e-12);
    EXPECT_NEAR(d.F("设计秒流量_ls"), c.q, 1e-12);
    EXPECT_NEAR(d.F("设计秒流量_m3h"), c.q * 3.6, 1e-9);
  }
}

TEST_F(Supply01006Routine, PipeChoiceOfTheDesignFlow) {
  // 1.7 L/s: DN40 (41.3 mm) runs at 1.269 m/s > 1.2; DN50 (52.7 mm) at 0.7794 m/s.
  TParamDict d = Fittings({{"大便器：自闭式冲洗阀", 1.2, 2, 30}, {"洗手盆", 0.10, 50, 10}});
  ASSERT_EQ(RunFormulaRoutine(Unit01006Func::Calc, d, QString()), "");
  EXPECT_EQ(d.S("管径符号") + FloatToShortStr(d.F("最优管径_mm")), "DN50");
  EXPECT_NEAR(d.F("最优流速_ms"), 0.779364, 1e-5);
}

}  // namespace
