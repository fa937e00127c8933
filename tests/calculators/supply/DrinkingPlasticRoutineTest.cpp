// Formula routines of the direct drinking water calculator (1015) and the plastic pipe nominal
// pressure calculator (1016), over small fixture tables. Expected values are worked by hand from
// the formulas of CJJ/T 110-2017 / GB 50015-2019 6.9 and CJJ/T 98-2014.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"

#include "DBFixture.h"
#include "DrinkingPlasticFixture.h"
#include "ShippedData.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "calculators/supply/Unit01015Func.h"
#include "calculators/supply/Unit01016Func.h"

namespace {

// Plastic pipe series by rating (the faucet table comes with the fixture header).
const char* const kPlasticSql = R"sql(
CREATE TABLE PlasticPipePressureColdWater (name TEXT, "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT,
  "2.0" TEXT, "2.5" TEXT);
INSERT INTO PlasticPipePressureColdWater VALUES ('测试PVC-U', 'S16', 'S12.5', 'S10', 'S8', 'S6.3', 'S5', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('测试PP-R', '', '', NULL, 'S5', 'S4', 'S3.2', 'S2.5');
CREATE TABLE PlasticPipePressureHotWater (name TEXT, "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT,
  "2.0" TEXT, "2.5" TEXT);
INSERT INTO PlasticPipePressureHotWater VALUES ('测试PP-R热水管', '', '', '', '', 'S5', 'S4', 'S3.2');
)sql";

class DrinkingPlasticRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("drinking-plastic", QString(drinkingtest::kFaucetSql) + kPlasticSql), "");
    GetOptionFunc()->Mpa2Shuizhu = 101.972;
  }
  void TearDown() override {
    GetOptionFunc()->Mpa2Shuizhu = shuizhu_;
    mervoxtest::DropFixtureDb();
  }
  static TParamDict Drinking(double alpha, double qd, double N, double q0, double n, double V = 300, double T1 = 4,
                             double T2 = 4, double kj = 0.4) {
    TParamDict d;
    d.Add("直饮水用水场所", "住宅");
    d.Add("水嘴同时使用经验系数", alpha);
    d.Add("最高日直饮水定额_lpd", qd);
    d.Add("服务总人数", N);
    d.Add("水嘴额定流量_ls", q0);
    d.Add("水嘴数量", n);
    d.Add("供回水管网容积_l", V);
    d.Add("循环时间_h", T1);
    d.Add("净水设备工作时间_h", T2);
    d.Add("净水箱容积经验系数", kj);
    return d;
  }
  static TParamDict Plastic(bool cold, const QString& material, double CA, const QString& pKey, double P,
                            const QString& tKey = "水的温度_C", double T = 20, double f = 1.0) {
    TParamDict d;
    d.Add("系统类型id", cold ? 0 : 1);
    d.Add("系统类型", cold ? "冷水系统" : "热水系统");
    d.Add("管材", material);
    if (cold) {
      d.Add(tKey, T);
      d.Add("压力折减系数", f);
    }
    d.Add("安全系数", CA);
    d.Add(pKey, P);
    return d;
  }
  // Runs the drinking water routine (q0 0.5 L/s): p, the count m and the design flow m·q0.
  static void ExpectCount(TParamDict& d, double p, double m) {
    ASSERT_EQ(RunFormulaRoutine(Unit01015Func::Calc, d, QString()), "");
    EXPECT_NEAR(d.F("水嘴同时使用概率"), p, 1e-15);
    EXPECT_EQ(d.F("水嘴同时使用数量"), m);
    EXPECT_NEAR(d.F("设计秒流量_ls"), m * 0.5, 1e-12);
  }
  double shuizhu_ = GetOptionFunc()->Mpa2Shuizhu;
};

TEST_F(DrinkingPlasticRoutine, DrinkingWaterUpToTwelveFaucetsByTheFixedSteps) {
  // N 500, qd 2 L/(人·d), q0 0.05 L/s, n 12, T1 = T2 = 4 h, kj 0.4, V 300 L: Qd 1000 L/d,
  // p = 0.22 × 1000 / (1800 × 12 × 0.05) = 0.2037037, m 4, Q 0.2 L/s, Qj 300 L/h, Vj 400 L,
  // Vy 200 L, qx (400 + 300) / 4 = 175 L/h.
  TParamDict d = Drinking(0.22, 2, 500, 0.05, 12);
  QString err = "stale";
  err = RunFormulaRoutine(Unit01015Func::Calc, d, QString());
  ASSERT_EQ(err, "");
  EXPECT_DOUBLE_EQ(d.F("最高日直饮水量_ld"), 1000);
  EXPECT_NEAR(d.F("水嘴同时使用概率"), 0.2037037037, 1e-10);
  EXPECT_EQ(d.F("水嘴同时使用数量"), 4);
  EXPECT_NEAR(d.F("设计秒流量_ls"), 0.2, 1e-12);
  EXPECT_NEAR(d.F("净水设备产水量_lh"), 300, 1e-9);
  EXPECT_NEAR(d.F("净水箱有效容积_l"), 400, 1e-9);
  EXPECT_NEAR(d.F("原水调节水箱有效容积_l"), 200, 1e-9);
  EXPECT_NEAR(d.F("循环流量_lh"), 175, 1e-9);

  // 200 persons keep p = 0.22 × 400 / (1800 × n × 0.05) = 0.978 / n at most 1 from one faucet on.
  const struct { double n, m; } steps[] = {{1, 1}, {2, 2}, {3, 3}, {8, 3}, {9, 4}, {12, 4}};
  for (const auto& s : steps) {
    TParamDict e = Drinking(0.22, 2, 200, 0.05, s.n);
    err = RunFormulaRoutine(Unit01015Func::Calc, e, QString());
    ASSERT_EQ(err, "") << s.n;
    EXPECT_EQ(e.F("水嘴同时使用数量"), s.m) << s.n;
  }
}

TEST_F(DrinkingPlasticRoutine, DrinkingWaterAboveTwelveFaucetsByTheTable) {
  // alpha 0.5 and q0 0.5 keep p exact: p = 0.5 N qd / (1800 × n × 0.5). The interpolated count
  // is kept for the book beside the count it rounds up to.
  const struct {
    const char* path;
    double N, n;
    double p, interpolated, m;
  } cases[] = {
      // The row of 13 across the probabilities: 2.5 at p 0.015 -> 3.
      {"row of n", 351, 13, 0.015, 2.5, 3},
      // The row of int(13.6) = 13 is taken as it is: 2.5 again.
      {"row of the whole part", 367.2, 13.6, 0.015, 2.5, 3},
      // p = 0.03 is a column: down it at n 21, 5 + 0.1 = 5.1 -> 6.
      {"column of p", 1134, 21, 0.03, 5.1, 6},
      // Neither: every column at n 21 (3.1, 4.1, 5.1), then across at p 0.025: 4.6 -> 5.
      {"both ways", 945, 21, 0.025, 4.6, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TParamDict d = Drinking(0.5, 1, c.N, 0.5, c.n);
    ExpectCount(d, c.p, c.m);
    EXPECT_NEAR(d.F("附录J插值所得同时使用数"), c.interpolated, 1e-9);
  }
}

// A use probability above 1 asks more than every faucet open gives: refused at any count, the
// short rule for up to 12 faucets included; exactly 1 is every faucet open.
TEST_F(DrinkingPlasticRoutine, UseProbabilityAboveOneIsRefusedAtAnyCount) {
  const struct {
    double alpha, qd, N, q0, n;
    double m;  // -1: refused
  } cases[] = {
      {0.45, 2, 1800, 0.05, 12, -1},  // p = 0.45 × 3600 / (1800 × 12 × 0.05) = 1.5
      {0.22, 2, 500, 0.05, 1, -1},    // p = 220 / 90 = 2.444
      {0.22, 2, 500, 0.05, 2, -1},    // p = 1.222
      {0.5, 1, 3600, 0.5, 2, 2},      // p = 1800 / 1800 = 1: both faucets
      {0.5, 1, 23400, 0.5, 13, 13},   // p = 11700 / 11700 = 1: all 13
      {0.5, 1, 23401, 0.5, 13, -1},   // p = 1.0000855
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << " n " << c.n);
    TParamDict d = Drinking(c.alpha, c.qd, c.N, c.q0, c.n);
    const QString err = RunFormulaRoutine(Unit01015Func::Calc, d, QString());
    if (c.m < 0) {
      EXPECT_EQ(err, QStringLiteral("水嘴同时使用概率p大于1，水嘴总数不足！"));
      EXPECT_FALSE(d.ContainsKey("水嘴同时使用数量"));
    } else {
      ASSERT_EQ(err, "");
      EXPECT_EQ(d.F("水嘴同时使用数量"), c.m);
    }
  }
}

// Beyond the fixture table (n 13-30, p 0.010-0.030) the count comes from the rule the faucet
// table is built from: the smallest m whose binomial cumulative probability reaches 99 %. Each m
// is scipy.stats.binom.ppf(0.99, n, p), checked in exact rational arithmetic.
TEST_F(DrinkingPlasticRoutine, DrinkingWaterBeyondTheTableByTheBinomialRule) {
  // alpha 0.5 and q0 0.5: p = N / (1800 n).
  const struct {
    const char* what;
    double n, p, m;
  } cases[] = {
      {"p above the last column", 13, 0.3, 8},  // 650 persons in an office with 13 faucets
      {"n beyond the last row", 31, 0.02, 3},
      {"both beyond", 1000, 0.1, 123},  // the mean alone is n·p = 100
      {"a school's use", 40, 0.31, 19},
      {"p below the first column", 20, 0.005, 1},
      {"no one served", 13, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TParamDict d = Drinking(0.5, 1, c.p * 1800 * c.n, 0.5, c.n);
    ExpectCount(d, c.p, c.m);
    // The book names the table's range the count went beyond.
    EXPECT_EQ(d.S("附录J表的n的范围"), "13~30");
    EXPECT_EQ(d.S("附录J表的p的范围"), "0.010~0.030");
  }
  // Inside the table the count is looked up, and no range is added.
  TParamDict inside = Drinking(0.5, 1, 0.015 * 1800 * 13, 0.5, 13);
  ASSERT_EQ(RunFormulaRoutine(Unit01015Func::Calc, inside, QString()), "");
  EXPECT_EQ(inside.F("水嘴同时使用数量"), 3);
  EXPECT_FALSE(inside.ContainsKey("附录J表的n的范围"));

  // A p above 1 asks more than every faucet open gives.
  TParamDict over = Drinking(0.5, 1, 1.2 * 1800 * 13, 0.5, 13);
  const int before = over.Count();
  EXPECT_EQ(RunFormulaRoutine(Unit01015Func::Calc, over, QString()), "水嘴同时使用概率p大于1，水嘴总数不足！");
  EXPECT_EQ(over.Count(), before);
}

TEST(DrinkingWaterBinomialCount, LargeCountsAndTheEnds) {
  // scipy.stats.binom.ppf(0.99, n, p).
  const struct {
    double n, p, m;
  } cases[] = {
      {100000, 0.37, 37355}, {1e8, 1e-6, 124}, {1e7, 0.5, 5003678}, {10, 0, 0}, {10, 1, 10}, {201, 0.1, 31},
  };
  for (const auto& c : cases) EXPECT_EQ(Unit01015Func::BinomialCount(c.n, c.p), c.m) << c.n << " " << c.p;
}

// The shipped faucet table is written by the same rule: every cell is what the rule gives, so
// the count runs on without a step where the table ends.
TEST(DrinkingWaterBinomialCount, AgreesWithEveryCellOfTheShippedTable) {
  mervoxtest::WithShippedData([] {
    TDBTable t;
    ASSERT_EQ(GetDB()->Query("SELECT * FROM SameUseNumWaterFaucet ORDER BY rowid", t), "");
    ASSERT_GT(t.RowCount(), 100);
    for (int c = 1; c < int(t.Columns.size()); ++c) {
      const double p = t.Columns.at(c).toDouble();
      for (int r = 0; r < t.RowCount(); ++r) {
        const double n = t.Rows.at(r).at(0).toDouble();
        ASSERT_EQ(Unit01015Func::BinomialCount(n, p), t.Rows.at(r).at(c).toDouble()) << n << " " << p;
      }
    }
  });
}

TEST_F(DrinkingPlasticRoutine, DrinkingWaterFaultsAddNoResult) {
  const struct {
    const char* what;
    double q0, n;
    QString message;
  } cases[] = {
      {"no faucets", 0.05, 0, "除数为零"},
      {"no faucet flow", 0, 50, "除数为零"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TParamDict d = Drinking(0.22, 2, 500, c.q0, c.n);
    const int before = d.Count();
    QString err;
    err = RunFormulaRoutine(Unit01015Func::Calc, d, QString());
    EXPECT_EQ(err, c.message);
    EXPECT_EQ(d.Count(), before);
  }
  // Without the table, a count above 12 reports the data file's error.
  mervoxtest::DropFixtureDb();
  ASSERT_EQ(mervoxtest::UseFixtureDb("drinking-empty", "CREATE TABLE other (a INTEGER);"), "");
  TParamDict d = Drinking(0.22, 2, 500, 0.05, 50);
  const int before = d.Count();
  QString err;
  err = RunFormulaRoutine(Unit01015Func::Calc, d, QString());
  EXPECT_TRUE(err.startsWith("数据库错误：")) << err.toStdString();
  EXPECT_EQ(d.Count(), before);
}

TEST_F(DrinkingPlasticRoutine, PlasticPipeRatingTakesTheFirstSeriesRatedEnough) {
  const QString pvc =
      "冷水系统-测试PVC-U：\nS16(0.6MPa)、S12.5(0.8MPa)、S10(1.0MPa)、S8(1.25MPa)、S6.3(1.6MPa)、S5(2.0MPa)";
  const struct {
    const char* what;
    bool cold;
    const char* material;
    double CA;
    const char* pKey;
    double P;
    double f;
    double R;  // MPa
    const char* series;
    QString list;
  } cases[] = {
      {"cold 0.675", true, "测试PVC-U", 1.5, "工作压力_mpa", 0.45, 1.0, 0.675, "S12.5", pvc},
      // 1.5 × 0.40 / 1.0 is 0.6000000000000001 in binary: the 0.6 rating is enough.
      {"cold exactly 0.6", true, "测试PVC-U", 1.5, "工作压力_mpa", 0.40, 1.0, 0.6, "S16", pvc},
      {"cold reduced", true, "测试PVC-U", 1.5, "工作压力_kpa", 450, 0.92, 0.7336956522, "S12.5", pvc},
      {"cold in metres of water", true, "测试PVC-U", 1.2, "工作压力_mh2o", 50.986, 1.0, 0.6, "S16", pvc},
      // Empty and missing cells are no series.
      {"cold skips empty cells", true, "测试PP-R", 1.5, "工作压力_mpa", 0.45, 1.0, 0.675, "S5",
       "冷水系统-测试PP-R：\nS5(1.25MPa)、S4(1.6MPa)、S3.2(2.0MPa)、S2.5(2.5MPa)"},
      {"nothing rated enough", true, "测试PVC-U", 1.5, "工作压力_mpa", 1.5, 1.0, 2.25, "无合适系列", pvc},
      {"no row", true, "没有的管", 1.5, "工作压力_mpa", 0.45, 1.0, 0.675, "无合适系列", ""},
      {"hot PD = CA Pm", false, "测试PP-R热水管", 1.5, "工作压力_mpa", 0.45, 1.0, 0.675, "S5",
       "热水系统-测试PP-R热水管：\nS5(1.6MPa)、S4(2.0MPa)、S3.2(2.5MPa)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TParamDict d = Plastic(c.cold, c.material, c.CA, c.pKey, c.P, "水的温度_C", 25, c.f);
    QString err = "stale";
    err = RunFormulaRoutine(Unit01016Func::Calc, d);
    ASSERT_EQ(err, "");
    const QString key = c.cold ? "管材公称压力" : "管材设计压力";
    EXPECT_NEAR(d.F(key + "_mpa"), c.R, 1e-9);
    EXPECT_NEAR(d.F(key + "_kpa"), c.R * 1000, 1e-6);
    EXPECT_NEAR(d.F(key + "_mh2o"), c.R * 101.972, 1e-6);
    EXPECT_FALSE(d.ContainsKey(c.cold ? "管材设计压力_mpa" : "管材公称压力_mpa"));
    EXPECT_EQ(d.S("管材系列"), c.series);
    EXPECT_EQ(d.S("管材系列列表"), c.list);
    EXPECT_EQ(d.ContainsKey("水的温度_K"), c.cold);
  }
}

TEST_F(DrinkingPlasticRoutine, PlasticPipeTemperatureAndPressureInEveryUnit) {
  TParamDict d = Plastic(true, "测试PVC-U", 1.5, "工作压力_kpa", 450, "水的温度_F", 77, 0.92);
  QString err;
  err = RunFormulaRoutine(Unit01016Func::Calc, d);
  ASSERT_EQ(err, "");
  EXPECT_NEAR(d.F("水的温度_C"), 25, 1e-9);
  EXPECT_NEAR(d.F("水的温度_K"), 298.15, 1e-9);
  EXPECT_NEAR(d.F("工作压力_mpa"), 0.45, 1e-12);
  EXPECT_DOUBLE_EQ(d.F("工作压力_kpa"), 450);  // the entered key keeps its value
  EXPECT_NEAR(d.F("工作压力_mh2o"), 0.45 * 101.972, 1e-9);
  // f = 0 is a division by zero, an error text.
  TParamDict z = Plastic(true, "测试PVC-U", 1.5, "工作压力_mpa", 0.45, "水的温度_C", 25, 0);
  err = RunFormulaRoutine(Unit01016Func::Calc, z);
  EXPECT_EQ(err, "出错：除数为零");
}

}  // namespace
