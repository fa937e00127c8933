// Formula routines and calculation-book templates of the two supply-pipe hydraulics calculators.
// Expected values are worked by hand from GB50015-2019 formula 3.7.14 with Debian's python3:
//   v = q / (pi (dj/2)^2),  i[kPa/m] = 105 C^-1.85 dj^-4.87 q^1.85 (dj in m, q in m3/s),
//   hy = i L,  hj = hy m/100,  hz = hy + hj,  1 MPa = Mpa2Shuizhu mH2O = 1000 kPa.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"

#include "SupplyFixture.h"
#include "calculators/supply/Unit01001Func.h"
#include "calculators/supply/Unit01002Func.h"
#include "UnitSubFunc.h"

#include <QFile>

namespace {

// The inputs of the detailed calculator's case A (10 L/s, DN50, C 140, 100 m, 30 %) with the
// given inner diameter, in the order the form writes them.
TParamDict CaseAInputs(double inner) {
  TParamDict d;
  d.Add("系统类型id", 101);
  d.Add("海澄威廉系数", 140.0);
  d.Add("流量_ls", 10.0);
  d.Add("管径_mm", 50.0);
  d.Add("管道计算内径_mm", inner);
  d.Add("管长_m", 100.0);
  d.Add("局部水损_百分之", 30.0);
  d.Add("管径符号", "DN");
  d.Add("按内径计算", true);
  return d;
}

QString Book(const QString& resource, const TParamDict& d, int repeat = -1) {
  QFile f(resource);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << resource.toStdString();
  const QString tpl = QString::fromUtf8(f.readAll());
  const QStringList special{QStringLiteral("单位长度水头损失=6")};
  QStringList rep;
  if (repeat >= 0) rep << QStringLiteral("水力计算=%1").arg(repeat);
  QString err;
  const QString book = GetSubFunc()->GetCalcBook(tpl, d, &special, repeat >= 0 ? &rep : nullptr, &err);
  EXPECT_EQ(err, "");
  return book;
}

struct Case01001 {
  const char* name;
  const char* flowKey;
  double flow, C, dn, inner, L, pct;
  bool byInner;
  double shuizhu;
  // expected
  double dj, v, i_mh2o, i_kpa, hy_mh2o, hy_kpa, hj_mh2o, hz_mh2o, hz_kpa, hz_mpa, q_ls;
};

const Case01001 k01001Cases[] = {
    {"ls_dj50_C140",
     "流量_ls",
     10,
     140,
     50,
     50,
     100,
     30,
     true,
     101.972,
     50,
     5.092958179,
     0.495849009,
     4.862599622,
     49.584900861,
     486.259962157,
     14.875470258,
     64.460371119,
     632.137950804,
     0.632137951,
     10},
    {"m3h_by_nominal_ignores_inner_zero",
     "流量_m3h",
     7.2,
     100,
     40,
     0,
     50,
     10,
     false,
     101.972,
     40,
     1.591549431,
     0.139490159,
     1.367926092,
     6.97450797,
     68.396304578,
     0.697450797,
     7.671958767,
     75.235935036,
     0.075235935,
     2},
    {"m3s_inner_20_5_no_local",
     "流量_m3s",
     0.0005,
     130,
     20,
     20.5,
     12.5,
     0,
     true,
     101.972,
     20.5,
     1.514859661,
     0.171288513,
     1.679760258,
     2.141106413,
     20.997003228,
     0,
     2.141106413,
     20.997003228,
     0.020997003,
     0.5},
    {"lm_with_custom_water_column",
     "流量_lm",
     120,
     140,
     32,
     32.4,
     30,
     25,
     true,
     102,
     32.4,
     2.425772643,
     0.208931488,
     2.048347921,
     6.267944637,
     61.450437619,
     1.566986159,
     7.834930796,
     76.813047023,
     0.076813047,
     2},
};

void PrintTo(const Case01001& c, std::ostream* os) { *os << c.name; }

class Supply01001Routine : public ::testing::TestWithParam<Case01001> {
 protected:
  supplytest::OptionsGuard guard;
};

TEST_P(Supply01001Routine, MatchesTheHandWorkedValues) {
  const Case01001& c = GetParam();
  GetOptionFunc()->Mpa2Shuizhu = c.shuizhu;
  TParamDict d;
  d.Add("系统类型id", 101);
  d.Add("系统类型", "生活冷水管道");
  d.Add("管材", "测试衬塑钢管");
  d.Add("海澄威廉系数", c.C);
  d.Add(QString::fromUtf8(c.flowKey), c.flow);
  d.Add("管径_mm", c.dn);
  d.Add("管道计算内径_mm", c.inner);
  d.Add("管长_m", c.L);
  d.Add("局部水损_百分之", c.pct);
  d.Add("管径符号", "DN");
  d.Add("按内径计算", c.byInner);
  QString err = "old";
  err = RunFormulaRoutine(Unit01001Func::Calc, d);
  ASSERT_EQ(err, "");
  const double rel = 1e-8;
  auto near = [&](const char* key, double want) {
    EXPECT_NEAR(d.F(QString::fromUtf8(key)), want, std::max(1e-9, std::abs(want) * rel)) << key;
  };
  near("实际计算管径_mm", c.dj);
  near("平均流速_ms", c.v);
  near("单位长度水头损失_mh2om", c.i_mh2o);
  near("单位长度水头损失_kpam", c.i_kpa);
  near("单位长度水头损失_mpam", c.i_kpa / 1000);
  near("沿程水头损失_mh2o", c.hy_mh2o);
  near("沿程水头损失_kpa", c.hy_kpa);
  near("沿程水头损失_mpa", c.hy_kpa / 1000);
  near("局部水头损失_mh2o", c.hj_mh2o);
  near("全部水头损失_mh2o", c.hz_mh2o);
  near("全部水头损失_kpa", c.hz_kpa);
  near("全部水头损失_mpa", c.hz_mpa);
  near("流量_ls", c.q_ls);
  near("流量_lm", c.q_ls * 60);
  near("流量_m3h", c.q_ls * 3.6);
  near("流量_m3s", c.q_ls / 1000);
  // The typed flow keeps its key and value (add-if-absent).
  EXPECT_EQ(d.F(QString::fromUtf8(c.flowKey)), c.flow);
}

INSTANTIATE_TEST_SUITE_P(Cases, Supply01001Routine, ::testing::ValuesIn(k01001Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Supply01001RoutineErrors, ZeroDiameterAndMissingKeysAreErrorsWithoutResults) {
  TParamDict d = CaseAInputs(0.0);
  QString err;
  err = RunFormulaRoutine(Unit01001Func::Calc, d);
  EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
  EXPECT_FALSE(d.ContainsKey("平均流速_ms"));
  EXPECT_FALSE(d.ContainsKey("全部水头损失_mpa"));

  TParamDict noLength;
  noLength.Add("系统类型id", 101);
  noLength.Add("海澄威廉系数", 140.0);
  noLength.Add("流量_ls", 10.0);
  err = RunFormulaRoutine(Unit01001Func::Calc, noLength);
  EXPECT_TRUE(err.startsWith("出错：找不到参数：")) << err.toStdString();

  TParamDict noFlow;
  err = RunFormulaRoutine(Unit01001Func::Calc, noFlow);
  EXPECT_EQ(err, "出错：找不到参数：流量_m3s");
}

TEST(Supply01001Book, CaseAPrintsEveryFormulaWithTheValuesInTheMainUnit) {
  supplytest::OptionsGuard guard;
  GetOptionFunc()->DecimalDigits = 2;
  for (const QString& unit : {QStringLiteral("MPa"), QStringLiteral("KPa"), QStringLiteral("mH2O")}) {
    GetOptionFunc()->PressureMainUnit = unit;
    TParamDict d = CaseAInputs(50.0);
    QString err;
    err = RunFormulaRoutine(Unit01001Func::Calc, d);
    ASSERT_EQ(err, "");
    const QString book = Book(":/books/supply/Unit01001.txt", d);
    SCOPED_TRACE(unit.toStdString() + "\n" + book.toStdString());
    EXPECT_FALSE(book.contains("<--"));
    EXPECT_TRUE(book.startsWith("计算依据：\n《建筑给水排水设计标准》GB50015-2019第3.7.14条\n"));
    EXPECT_TRUE(book.contains("q=10.00 (L/s)\n =36.00 (m3/h)\n =0.01 (m3/s)\n"));
    EXPECT_TRUE(book.contains(" =0.01/[π×(50/1000/2)^2]\n =5.093(m/s)\n"));
    EXPECT_TRUE(book.contains(" =105×140.00^(-1.85)×(50/1000)^(-4.87)×0.01^(1.85)\n =4.862600 (kPa/m)\n"));
    if (unit == "MPa") {
      EXPECT_TRUE(book.contains(" =0.004863 (MPa/m)\n"));
      // Values below 1 keep four significant digits in the book (0.48626, 0.14588, 0.63214).
      EXPECT_TRUE(book.contains("hi=i×L\n  =0.004863×100.00\n  =0.4863 (MPa)\n"));
      EXPECT_TRUE(book.contains("hf=hi×m\n  =0.4863×30.00%\n  =0.1459 (MPa)\n"));
      EXPECT_TRUE(book.contains("hz=hi+hf\n  =0.4863+0.1459\n  =0.6321 (MPa)\n"));
    } else if (unit == "KPa") {
      // The repeated KPa/m line collapses into the one above it.
      EXPECT_TRUE(book.contains(" =4.862600 (kPa/m)\n式中："));
      EXPECT_TRUE(book.contains("  =4.862600×100.00\n  =486.26 (kPa)\n"));
      EXPECT_TRUE(book.contains("  =486.26×30.00%\n  =145.88 (kPa)\n"));
      EXPECT_TRUE(book.contains("  =486.26+145.88\n  =632.14 (kPa)\n"));
    } else {
      EXPECT_TRUE(book.contains(" =0.495849 (mH2O/m)\n"));
      EXPECT_TRUE(book.contains("  =0.495849×100.00\n  =49.58 (mH2O)\n"));
      EXPECT_TRUE(book.contains("  =49.58×30.00%\n  =14.88 (mH2O)\n"));
      EXPECT_TRUE(book.contains("  =49.58+14.88\n  =64.46 (mH2O)\n"));
    }
    EXPECT_TRUE(book.contains("各种塑料管、内衬(涂)塑管 Ch=140；"));
  }
}

// ---- batch ----

class Supply01002Routine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("supply01002", supplytest::kPipeSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  supplytest::OptionsGuard guard;

  TParamDict Dict(const QString& pipe, double ls, int code, bool byInner, double L, double pct) {
    TParamDict d;
    d.Add("系统类型id", code);
    d.Add("系统类型", "x");
    d.Add("流量_ls", ls);
    d.Add("管长_m", L);
    d.Add("管材", pipe);
    d.Add("局部水损_百分之", pct);
    d.Add("按内径计算", byInner);
    return d;
  }
};

struct BatchRow {
  double dn, dj, v, hz_mh2o;
};

struct BatchCase {
  const char* name;
  const char* pipe;
  double ls;
  int code;
  bool byInner;
  double L, pct;
  const char* prefix;
  double C;
  std::vector<BatchRow> rows;
};

TEST_F(Supply01002Routine, TheFirstPassingSizeSitsInTheMiddleOfUpToNineRows) {
  const BatchCase cases[] = {
      {"5 L/s: DN65 first, four either side",
       "测试衬塑钢管",
       5,
       101,
       true,
       100,
       30,
       "DN",
       140,
       {{25, 27.3, 8.541907, 340.611369},
        {32, 35.4, 5.080116, 96.100433},
        {40, 41.3, 3.73233, 45.362239},
        {50, 52.7, 2.292234, 13.840556},
        {65, 68.1, 1.372732, 3.971411},
        {80, 80.9, 0.972709, 1.716572},
        {100, 106.3, 0.563396, 0.454103},
        {125, 131.7, 0.367036, 0.159952},
        {150, 159.3, 0.25087, 0.063326}}},
      {"0.05 L/s: the smallest size passes, no smaller rows",
       "测试衬塑钢管",
       0.05,
       101,
       true,
       100,
       30,
       "DN",
       140,
       {{15, 15.7, 0.258274, 1.005402},
        {20, 21.3, 0.14032, 0.227595},
        {25, 27.3, 0.085419, 0.067961},
        {32, 35.4, 0.050801, 0.019175},
        {40, 41.3, 0.037323, 0.009051}}},
      {"500 L/s under 103: none passes, the four largest",
       "测试衬塑钢管",
       500,
       103,
       true,
       100,
       30,
       "DN",
       140,
       {{100, 106.3, 56.339579, 2275.905537},
        {125, 131.7, 36.703592, 801.656848},
        {150, 159.3, 25.086991, 317.380619},
        {200, 207.1, 14.84294, 88.424813}}},
      {"outside diameters by nominal size: dn50 judged as DN40",
       "测试PPR管",
       2,
       101,
       false,
       50,
       20,
       "dn",
       140,
       {{20, 20, 6.366198, 131.333051},
        {25, 25, 4.074367, 44.301892},
        {32, 32, 2.486796, 13.314036},
        {40, 40, 1.591549, 4.491154},
        {50, 50, 1.018592, 1.514978},
        {63, 63, 0.641592, 0.491588},
        {75, 75, 0.452707, 0.210301},
        {90, 90, 0.31438, 0.086542},
        {110, 110, 0.210453, 0.032569}}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Dict(QString::fromUtf8(c.pipe), c.ls, c.code, c.byInner, c.L, c.pct);
    QString err;
    err = RunFormulaRoutine(Unit01002Func::Calc, d);
    ASSERT_EQ(err, "");
    ASSERT_EQ(d.I("总行数"), qsizetype(c.rows.size()));
    EXPECT_TRUE(d.Items("总行数").isInt());
    EXPECT_EQ(d.S("管径符号"), QString::fromUtf8(c.prefix));
    EXPECT_EQ(d.F("海澄威廉系数"), c.C);
    EXPECT_NEAR(d.F("流量_m3s"), c.ls / 1000, 1e-15);
    EXPECT_NEAR(d.F("流量_m3h"), c.ls * 3.6, 1e-9);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      const QString n = QString::number(k + 1);
      const BatchRow& r = c.rows[k];
      EXPECT_EQ(d.F("管径_mm" + n), r.dn) << k;
      EXPECT_EQ(d.F("实际计算管径_mm" + n), r.dj) << k;
      EXPECT_NEAR(d.F("平均流速_ms" + n), r.v, 1e-6) << k;
      EXPECT_NEAR(d.F("全部水头损失_mh2o" + n), r.hz_mh2o, 1e-6) << k;
      EXPECT_NEAR(d.F("全部水头损失_kpa" + n), r.hz_mh2o / 101.972 * 1000, 1e-5) << k;
      EXPECT_NEAR(d.F("全部水头损失_mpa" + n) * 101.972, r.hz_mh2o, 1e-6) << k;
    }
    EXPECT_FALSE(d.ContainsKey("管径_mm" + QString::number(c.rows.size() + 1)));
  }
}

TEST_F(Supply01002Routine, RowKeysCarryEveryLossOfTheRow) {
  // Row 5 of the 5 L/s case is DN65 with 68.1 mm: worked with the same formulas as above.
  TParamDict d = Dict("测试衬塑钢管", 5, 101, true, 100, 30);
  QString err;
  err = RunFormulaRoutine(Unit01002Func::Calc, d);
  ASSERT_EQ(err, "");
  const double i_kpa = 105 * std::pow(140.0, -1.85) * std::pow(0.0681, -4.87) * std::pow(0.005, 1.85);
  EXPECT_NEAR(d.F("单位长度水头损失_kpam5"), i_kpa, 1e-12);
  EXPECT_NEAR(d.F("单位长度水头损失_mpam5"), i_kpa / 1000, 1e-15);
  EXPECT_NEAR(d.F("单位长度水头损失_mh2om5"), i_kpa / 1000 * 101.972, 1e-12);
  EXPECT_NEAR(d.F("沿程水头损失_kpa5"), i_kpa * 100, 1e-9);
  EXPECT_NEAR(d.F("局部水头损失_kpa5"), i_kpa * 30, 1e-9);
  EXPECT_NEAR(d.F("局部水头损失_mpa5"), i_kpa * 30 / 1000, 1e-12);
  EXPECT_EQ(d.F("管道计算内径_mm5"), 68.1);
  // The hand-worked total of that row (python3): 3.971411 mH2O.
  EXPECT_NEAR(d.F("全部水头损失_mh2o5"), 3.971411, 1e-6);
}

TEST_F(Supply01002Routine, DataErrorsComeBackAsTheRoutinesErrorText) {
  QString err;
  TParamDict noCoefficient = Dict("无系数管", 1, 101, true, 100, 30);
  err = RunFormulaRoutine(Unit01002Func::Calc, noCoefficient);
  EXPECT_EQ(err, "数据库错误：表pipe，列HW_Supply，管材“无系数管”：“”不是有效的数值");
  EXPECT_FALSE(noCoefficient.ContainsKey("总行数"));

  // A material without a row has no coefficient either.
  TParamDict unknown = Dict("没有这种管", 1, 101, true, 100, 30);
  err = RunFormulaRoutine(Unit01002Func::Calc, unknown);
  EXPECT_TRUE(err.startsWith("数据库错误：")) << err.toStdString();

  // The data file's own error passes through unchanged.
  mervoxtest::DropFixtureDb();
  GetOptionFunc()->Path_DB = mervoxtest::MakeTempDir("supply-nodb") + "/missing/data.dll";
  TParamDict noDb = Dict("测试衬塑钢管", 1, 101, true, 100, 30);
  err = RunFormulaRoutine(Unit01002Func::Calc, noDb);
  EXPECT_TRUE(err.startsWith("数据库错误：")) << err.toStdString();
  mervoxtest::DropFixtureDb();  // the forms that follow read no data file
}

TEST_F(Supply01002Routine, BookRepeatsTheHydraulicsOncePerRow) {
  GetOptionFunc()->DecimalDigits = 2;
  GetOptionFunc()->PressureMainUnit = "mH2O";
  TParamDict d = Dict("测试衬塑钢管", 0.05, 101, true, 100, 30);
  QString err;
  err = RunFormulaRoutine(Unit01002Func::Calc, d);
  ASSERT_EQ(err, "");
  const QString book = Book(":/books/supply/Unit01002.txt", d, int(d.I("总行数")));
  SCOPED_TRACE(book.toStdString());
  EXPECT_FALSE(book.contains("<--"));
  EXPECT_TRUE(book.startsWith("计算依据：\n《建筑给水排水设计标准》GB50015-2019第3.7.14条\n"));
  EXPECT_TRUE(book.contains("q=0.05 (L/s)\n"));
  EXPECT_EQ(book.count("========计算过程 "), 5);
  EXPECT_TRUE(book.contains("========计算过程 DN15========"));
  EXPECT_TRUE(book.contains("========计算过程 DN40========"));
  EXPECT_FALSE(book.contains("DN50"));
  // Row 1: DN15 with 15.7 mm, 0.258274 m/s; 1.005402 mH2O in all (hand-worked above).
  EXPECT_TRUE(book.contains(" =0.00005/[π×(15.7/1000/2)^2]\n =0.2583(m/s)\n"));
  EXPECT_TRUE(book.contains("  =1.005 (mH2O)\n"));
  // Two legends a row: the gradient's and the local loss's.
  EXPECT_EQ(book.count("式中："), 10);
}

}  // namespace
