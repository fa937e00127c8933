// Pipe tables, velocity rules, pipe selection and the pipe hydraulics of the engineering library.
// Expected values are worked by hand or with python3-fluids (segment geometry, V_Manning).

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "UnitSubFunc.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>

namespace {
const char* kPipeSql = R"sql(
CREATE TABLE pipe (id, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply REAL, HW_Hydrant, HW_Sprinkler REAL, CrudeRadio_Supply REAL, CrudeRadio_Hydrant REAL,
  DangLiangCuCaoDu_Hydrant REAL, PipeType INTEGER, Thickness TEXT);
INSERT INTO pipe VALUES (1, '钢管', 3, NULL, '15|20|25|32|40|50', '15.8|21.3|27|35.7|41|53', 'DN', 120, 100, 120, 0.012, 0.012, 0.2, 1, NULL);
INSERT INTO pipe VALUES (3, '球墨铸铁管', 1, NULL, '100|150', '100|150', 'DN', 130, NULL, NULL, 0.013, NULL, NULL, 1, NULL);
INSERT INTO pipe VALUES (4, '不锈钢管', 2, 0, '15|20', '14|19', 'DN', 130, 130, 130, 0.01, NULL, NULL, 1, NULL);
INSERT INTO pipe VALUES (22, 'PE管', 4, NULL, '20|25|32', '16|20.4|26', 'De', 140, NULL, NULL, 0.009, NULL, NULL, 2, NULL);
INSERT INTO pipe VALUES (77, 'PVC-U排水管', 5, NULL, '50|75|110|160', '46|71|103.6|153.6', 'De', NULL, NULL, NULL, 0.009, NULL, NULL, 3, NULL);
INSERT INTO pipe VALUES (80, '无粗糙度管', 6, NULL, '100', '100', 'DN', NULL, NULL, NULL, NULL, NULL, NULL, 3, NULL);
INSERT INTO pipe VALUES (90, '已删除管', 0, 1, '15', '15', 'DN', 120, 120, 120, 0.012, NULL, NULL, 1, NULL);
INSERT INTO pipe VALUES (90, '钢管', 0, 1, '999', '999', 'XX', 120, 120, 120, 0.012, NULL, NULL, 1, NULL);
INSERT INTO pipe VALUES (110, '混凝土管', 7, NULL, '300', '300', 'DN', 120, '', NULL, 0.013, NULL, NULL, 4, NULL);
INSERT INTO pipe VALUES (118, '内径缺失管', 8, NULL, '50|75', '46', 'De', NULL, NULL, NULL, 0.009, NULL, NULL, 3, NULL);
)sql";

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("pipe", kPipeSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  TSubFunc* f = GetSubFunc();
};

TEST_F(PipeTest, NameListsBySelectionFollowTheIdSetsAndTableOrder) {
  const struct {
    TPipeType type;
    QStringList names;
  } cases[] = {
      {TPipeType::Pipe_All,
       {"球墨铸铁管", "不锈钢管", "钢管", "PE管", "PVC-U排水管", "无粗糙度管", "混凝土管", "内径缺失管"}},
      {TPipeType::Pipe_Supply, {"球墨铸铁管", "不锈钢管", "钢管", "PE管"}},
      {TPipeType::Pipe_Drainage, {"不锈钢管", "PVC-U排水管", "无粗糙度管", "内径缺失管"}},
      {TPipeType::Pipe_Sprinkler, {"球墨铸铁管", "不锈钢管", "钢管"}},
      {TPipeType::Pipe_Hydrant, {}},
      {TPipeType::Pipe_Hydrant_DangLiangCuCaoDuNotEmpty, {"球墨铸铁管", "不锈钢管", "钢管"}},
      {TPipeType::Pipe_Hydrant_NeiChenShuiNiZhuTieGuan, {"球墨铸铁管"}},
      {TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty, {"球墨铸铁管", "不锈钢管", "钢管"}},
      {TPipeType::Pipe_WaterSpray, {"不锈钢管"}},
      {TPipeType::Pipe_OutsideSupply_SuLiaoGuan, {"钢管", "PE管"}},
      {TPipeType::Pipe_OutsideSupply_HunNingTuGuan, {"球墨铸铁管", "混凝土管"}},
      {TPipeType::Pipe_OutsideSupply, {"球墨铸铁管", "不锈钢管", "钢管", "PE管", "混凝土管"}},
      {TPipeType::Pipe_Hydrant_OnlyForStopPumpPress, {"球墨铸铁管", "不锈钢管"}},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QStringList list{"stale"};
    EXPECT_EQ(f->GetPipeNameListByType(c.type, list), "") << int(c.type);
    EXPECT_EQ(list, c.names) << int(c.type);
  }
}

TEST_F(PipeTest, NameListsByColumnAndByCondition) {
  QStringList list{"stale"};
  EXPECT_EQ(f->GetPipeNameListByFieldNameNotEmpty("HW_Hydrant", list), "");
  EXPECT_EQ(list, (QStringList{"不锈钢管", "钢管"}));  // NULL and '' are both empty
  EXPECT_EQ(f->GetPipeNameListByWhere("Prefix=De", list), "");
  EXPECT_EQ(list, (QStringList{"PE管", "PVC-U排水管", "内径缺失管"}));
  EXPECT_EQ(f->GetPipeNameListByWhere("Prefix=De' OR '1'='1", list), "");
  EXPECT_TRUE(list.isEmpty());

  // Only the pipe table's own columns can reach a statement.
  list = QStringList{"keep"};
  for (const QString& bad : {QStringLiteral("HW_Hydrant\" OR 1=1 --"), QStringLiteral("nosuch")})
    EXPECT_TRUE(f->GetPipeNameListByFieldNameNotEmpty(bad, list).startsWith("管材数据出错：")) << bad.toStdString();
  EXPECT_TRUE(f->GetPipeNameListByWhere("1=1", list).startsWith("管材数据出错："));
  EXPECT_TRUE(f->GetPipeNameListByWhere("Prefix", list).startsWith("管材数据出错："));
  EXPECT_EQ(list, QStringList{"keep"});
}

TEST_F(PipeTest, NameListErrors) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("pipe_bad", R"sql(
    CREATE TABLE pipe (id, PipeName TEXT, Sortid INTEGER, deleted INTEGER);
    INSERT INTO pipe VALUES (1, '甲', 1, NULL);
    INSERT INTO pipe VALUES ('abc', '乙', 2, NULL);
    INSERT INTO pipe VALUES (2, '丙', 3, NULL);)sql"),
            "");
  QStringList list{"stale"};
  EXPECT_TRUE(f->GetPipeNameListByType(TPipeType::Pipe_Supply, list).startsWith("管材数据出错："));
  EXPECT_EQ(list, QStringList{"甲"});  // names read before the bad row stay

  ASSERT_EQ(mervoxtest::UseFixtureDb("pipe_none", "CREATE TABLE other (x);"), "");
  list = QStringList{"keep"};
  EXPECT_TRUE(f->GetPipeNameListByType(TPipeType::Pipe_All, list).startsWith("数据库错误："));
  EXPECT_EQ(list, QStringList{"keep"});
}

TEST_F(PipeTest, PipeInfoByNameAndById) {
  QStringList sizes{"stale"}, info{"stale"};
  ASSERT_EQ(f->GetPipeInfoByName("钢管", &sizes, &info), "");  // the deleted twin is ignored
  EXPECT_EQ(sizes, (QStringList{"15=15.8", "20=21.3", "25=27", "32=35.7", "40=41", "50=53"}));
  ASSERT_EQ(info.size(), 15);
  EXPECT_EQ(info.at(0), "id=1");
  EXPECT_EQ(info.at(1), "PipeName=钢管");
  EXPECT_EQ(info.at(6), "Prefix=DN");
  EXPECT_EQ(info.at(7), "HW_Supply=120");
  EXPECT_EQ(info.at(10), "CrudeRadio_Supply=0.012");
  EXPECT_EQ(info.at(14), "Thickness=");

  ASSERT_EQ(f->GetPipeInfoByID(22, &sizes, nullptr), "");
  EXPECT_EQ(sizes, (QStringList{"20=16", "25=20.4", "32=26"}));
  ASSERT_EQ(f->GetPipeInfoByID(3, nullptr, &info), "");
  EXPECT_EQ(info.at(1), "PipeName=球墨铸铁管");

  // No row: empty lists, no error; a deleted row counts as no row.
  EXPECT_EQ(f->GetPipeInfoByName("没有这种管", &sizes, &info), "");
  EXPECT_TRUE(sizes.isEmpty());
  EXPECT_TRUE(info.isEmpty());
  EXPECT_EQ(f->GetPipeInfoByID(90, &sizes, &info), "");
  EXPECT_TRUE(sizes.isEmpty());

  // Fewer inner diameters than sizes is a data error.
  EXPECT_TRUE(f->GetPipeInfoByName("内径缺失管", &sizes, &info).startsWith("管材数据出错："));
}

// One velocity band of a rule: lo/hi bounds (NaN when absent) and whether each is inclusive.
struct Band {
  int code;
  double D;
  double lo;
  bool loIn;
  double hi;
  bool hiIn;
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(SpeedRuleTest, EveryCodeAtEachBound) {
  const Band bands[] = {
      {101, 15, kNone, false, 1.0, true},  {101, 20, kNone, false, 1.0, true},  {101, 25, kNone, false, 1.2, true},
      {101, 40, kNone, false, 1.2, true},  {101, 50, kNone, false, 1.5, true},  {101, 70, kNone, false, 1.5, true},
      {101, 80, kNone, false, 1.8, true},  {101, 22, kNone, false, 1.8, true},  {101, 10, kNone, false, 1.8, true},
      {102, 15, kNone, false, 0.8, true},  {102, 20, kNone, false, 0.8, true},  {102, 25, kNone, false, 1.0, true},
      {102, 40, kNone, false, 1.0, true},  {102, 50, kNone, false, 1.2, true},  {102, 22, kNone, false, 1.2, true},
      {103, 50, 0.7, true, 2.0, true},     {104, 50, kNone, false, 2.5, true},  {105, 50, kNone, false, 10, true},
      {106, 250, 1.0, true, 1.2, true},    {106, 251, 1.2, true, 1.6, true},    {107, 250, 1.5, true, 2.0, true},
      {107, 251, 2.0, true, 2.5, true},    {108, 50, kNone, false, 1.2, true},  {109, 50, 1.0, true, 1.2, true},
      {110, 50, 0.7, true, 1.5, true},     {111, 50, 0.8, true, 2.5, true},     {112, 50, kNone, false, 5, true},
      {113, 249, 1.0, false, 1.2, false},  {113, 250, 1.2, false, 1.6, false},  {113, 999, 1.2, false, 1.6, false},
      {113, 1000, 1.5, false, 2.0, false}, {114, 249, 1.5, false, 2.0, false},  {114, 250, 2.0, false, 2.5, false},
      {114, 999, 2.0, false, 2.5, false},  {114, 1000, 2.0, false, 3.0, false}, {115, 500, 0.5, false, 1.0, true},
      {115, 501, 1.0, false, 1.5, false},  {201, 50, 0.6, true, 5.0, true},     {202, 50, 0.6, true, 10, true},
      {203, 50, 0.75, true, 5.0, true},    {204, 50, 0.75, true, 10, true},
  };
  TSubFunc* f = GetSubFunc();
  for (const Band& b : bands) {
    MERVOX_TRACE_ROW(bands, b);
    const auto check = [&](double v, bool expected) {
      QString rule;
      EXPECT_EQ(f->IsGoodSpeed("DN", b.D, b.code, v, rule), expected)
          << "code " << b.code << " D " << b.D << " v " << std::setprecision(17) << v;
      EXPECT_FALSE(rule.isEmpty());
    };
    if (!std::isnan(b.lo)) {
      check(b.lo - 1e-9, false);
      check(b.lo, b.loIn);
      check(b.lo + 1e-9, true);
    }
    check(b.hi - 1e-9, true);
    check(b.hi, b.hiIn);
    check(b.hi + 1e-9, false);
  }
}

TEST(SpeedRuleTest, RuleTextsAndUnknownCodes) {
  TSubFunc* f = GetSubFunc();
  const struct {
    int code;
    const char* text;
  } texts[] = {
      {101, "DN=15~20,v≤1.0;DN=25~40,v≤1.2;DN=50~70,v≤1.5;\r\nDN≥80,v≤1.8m/s"},
      {102, "DN=15~20,v≤0.8;DN=25~40,v≤1.0;DN≥50,v≤1.2m/s"},
      {103, "0.7m/s≤v≤2.0m/s"},
      {104, "v≤2.5m/s"},
      {105, "v≤5.0m/s(必要时可以超过5m/s,但不得大于10m/s)"},
      {106, "DN≤250, 1.0m/s≤v≤1.2m/s;DN>250, 1.2m/s≤v≤1.6m/s"},
      {107, "DN≤250, 1.5m/s≤v≤2.0m/s;DN>250, 2.0m/s≤v≤2.5m/s"},
      {108, "v≤1.2m/s"},
      {109, "1.0m/s≤v≤1.2m/s"},
      {110, "0.7m/s≤v≤1.5m/s"},
      {111, "0.8m/s≤v≤2.5m/s"},
      {112, "v≤5m/s"},
      {113, "D<250mm,1.0~1.2m/s;250≤D<1000mm,1.2~1.6m/s;D≥1000mm,1.5~2.0m/s"},
      {114, "D<250mm,1.5~2.0m/s;250≤D<1000mm,2.0~2.5m/s;D≥1000mm,2.0~3.0m/s"},
      {115, "DN≤500,0.5~1.0m/s;DN>500,1.0~1.5m/s"},
      {201, "0.6m/s≤v≤5.0m/s"},
      {202, "0.6m/s≤v≤10m/s"},
      {203, "0.75m/s≤v≤5.0m/s"},
      {204, "0.75m/s≤v≤10m/s"},
  };
  for (const auto& t : texts) {
    MERVOX_TRACE_ROW(texts, t);
    QString rule = "old";
    f->IsGoodSpeed("DN", 100, t.code, 1.0, rule);
    EXPECT_EQ(rule, QString::fromUtf8(t.text)) << t.code;
  }
  for (int code : {0, 100, 116, 200, 205, 301}) {
    QString rule = "old";
    EXPECT_FALSE(f->IsGoodSpeed("DN", 100, code, 1.0, rule)) << code;
    EXPECT_EQ(rule, "old");
  }
}

TEST(SpeedRuleTest, OutsideDiameterMapsToNominalSize) {
  TSubFunc* f = GetSubFunc();
  const struct {
    const char* prefix;
    double D;
    int code;
    double v;
    bool expected;
  } cases[] = {
      {"De", 20, 101, 1.1, false},                                  // -> 15: limit 1.0 (20 - 10 would give 1.8)
      {"De", 25, 101, 1.1, false},                                  // -> 20: limit 1.0
      {"DN", 25, 101, 1.1, true},                                   // nominal 25: limit 1.2
      {"De", 32, 101, 1.3, false},                                  // -> 25: limit 1.2 (22 would give 1.8)
      {"DN", 32, 101, 1.3, false},                                  // nominal 32: limit 1.2
      {"De", 40, 102, 1.1, false},                                  // -> 32: limit 1.0
      {"De", 63, 102, 1.1, true},                                   // -> 50: limit 1.2
      {"De", 63, 101, 1.6, false},                                  // -> 50: limit 1.5
      {"De", 50, 101, 1.3, false},                                  // other: -> 40, limit 1.2
      {"DN", 50, 101, 1.3, true},                                   // nominal 50: limit 1.5
      {"De", 260, 106, 1.1, true},                                  // -> 250: 1.0...1.2
      {"DN", 260, 106, 1.1, false},                                 // nominal 260: 1.2...1.6
      {"De", 510, 115, 1.0, true},                                  // -> 500: 0.5 < v <= 1.0
      {"dn", 510, 115, 1.0, true},                                  // only "DN" exactly is a nominal size
      {"DN(mm)", 510, 115, 1.0, true}, {"", 510, 115, 1.0, false},  // no prefix: the size as given
      {"DN", 32.9, 101, 1.3, false},                                // the integer part of the size
      {"DN", 25.9, 101, 1.1, true},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QString rule;
    EXPECT_EQ(f->IsGoodSpeed(c.prefix, c.D, c.code, c.v, rule), c.expected) << c.prefix << " " << c.D;
  }
}

TEST_F(PipeTest, GoodSupplyPipeIsTheFirstSizeWithinTheRule) {
  // 1 L/s in 钢管 under rule 101. Nominal: DN32 gives 1.2434 > 1.2, DN40 gives 0.795775 <= 1.2.
  // Inner: DN32 (35.7 mm) gives 0.999019 <= 1.2.
  const struct {
    bool byInner;
    double size, v;
  } cases[] = {{false, 40, 0.7957747154594768}, {true, 32, 0.9990188583160031}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QString pre = "old";
    double size = -1, v = -1;
    ASSERT_EQ(f->CalcGoodSupplyPipe(101, "钢管", 0.001, pre, size, v, c.byInner), "");
    EXPECT_EQ(pre, "DN");
    EXPECT_EQ(size, c.size);
    EXPECT_NEAR(v, c.v, 1e-6);
  }
  // An outside-diameter pipe: De32 maps to 25 (limit 1.2); 0.3 L/s in 26 mm gives 0.565 m/s, but
  // De20 (16 mm) gives 1.492 > 1.0 and De25 (20.4 mm) 0.918 <= 1.0 (20 -> limit 1.0).
  QString pre;
  double size = 0, v = 0;
  ASSERT_EQ(f->CalcGoodSupplyPipe(101, "PE管", 0.0003, pre, size, v, true), "");
  EXPECT_EQ(pre, "De");
  EXPECT_EQ(size, 25);
  EXPECT_NEAR(v, 0.0003 / (std::numbers::pi * 0.0102 * 0.0102), 1e-12);

  // No size fits: size and velocity 0, the symbol stays, no error.
  ASSERT_EQ(f->CalcGoodSupplyPipe(101, "钢管", 1.0, pre, size, v, false), "");
  EXPECT_EQ(pre, "DN");
  EXPECT_EQ(size, 0);
  EXPECT_EQ(v, 0);
  // An unknown pipe is no error either.
  ASSERT_EQ(f->CalcGoodSupplyPipe(101, "没有这种管", 0.001, pre, size, v, false), "");
  EXPECT_EQ(size, 0);
  EXPECT_FALSE(f->CalcGoodSupplyPipe(101, "内径缺失管", 0.001, pre, size, v, true).isEmpty());
}

TEST(DrainageFlowTest, ManningPartlyFullAndFull) {
  // python3-fluids: segment area r^2 (t - sin t) / 2, perimeter r t, V_Manning(R, I, n).
  const struct {
    double d, h_d, I, n, a, P, R, v, q;
  } cases[] = {
      {100, 0.5, 10, 0.012, 0.003926990816987242, 0.15707963267948966, 0.025, 0.7124899777819572, 0.00279794159994519},
      {100, 1, 10, 0.012, 0.007853981633974483, 0.3141592653589793, 0.025, 0.7124899777819572, 0.00559588319989038},
      {150, 0.7, 5, 0.013, 0.013212670660081041, 0.29734697592935766, 0.044435194334110355, 0.6823801302672846,
       0.009016063926204831},
      {200, 0.3, 3, 0.014, 0.007926734251309414, 0.23185589614548172, 0.034188193542145924, 0.4121133604133709,
       0.003266713089410888},
  };
  TSubFunc* f = GetSubFunc();
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double a = 0, P = 0, R = 0, v = 0, q = 0;
    ASSERT_EQ(f->CalcDraingeFlow(c.d, c.h_d, c.I, c.n, a, P, R, v, q), "");
    EXPECT_NEAR(a, c.a, 1e-12 * c.a + 1e-15);
    EXPECT_NEAR(P, c.P, 1e-12);
    EXPECT_NEAR(R, c.R, 1e-12);
    EXPECT_NEAR(v, c.v, 1e-10);
    EXPECT_NEAR(q, c.q, 1e-12);
  }
}

TEST(DrainageFlowTest, InputsItCannotComputeAreErrorsAndLeaveOutputs) {
  TSubFunc* f = GetSubFunc();
  const struct {
    double d, h_d, I, n;
  } bad[] = {{100, 0, 10, 0.012}, {100, -0.1, 10, 0.012}, {100, 1.0000001, 10, 0.012},
             {100, 0.5, 10, 0},   {0, 0.5, 10, 0.012},    {100, 0.5, -1, 0.012}};
  for (const auto& c : bad) {
    MERVOX_TRACE_ROW(bad, c);
    double a = 7, P = 7, R = 7, v = 7, q = 7;
    EXPECT_FALSE(f->CalcDraingeFlow(c.d, c.h_d, c.I, c.n, a, P, R, v, q).isEmpty())
        << c.d << " " << c.h_d << " " << c.n;
    EXPECT_EQ(a + P + R + v + q, 35);
  }
}

TEST_F(PipeTest, GoodDrainagePipeIsTheFirstSizeThatCarriesTheFlow) {
  // PVC-U, n 0.009, slope 10 per mille, half full, 4 L/s: q(De75) 1.732, q(De110) 4.810 L/s by
  // nominal size; q(71 mm) 1.497, q(103.6 mm) 4.0996 L/s by inner diameter.
  const struct {
    bool byInner;
    double q, v, design, calc;
  } cases[] = {{false, 0.004810141761286896, 1.0123078853309952, 110, 110},
               {true, 0.004099555117812711, 0.9726516621361794, 110, 103.6}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double q = 0, v = 0, design = 0, calc = 0;
    QString pre;
    ASSERT_EQ(f->CalcGoodDrainagePipe("PVC-U排水管", 10, 0.5, 0.004, c.byInner, q, v, design, calc, pre), "");
    EXPECT_NEAR(q, c.q, 1e-12);
    EXPECT_NEAR(v, c.v, 1e-10);
    EXPECT_EQ(design, c.design);
    EXPECT_EQ(calc, c.calc);
    EXPECT_EQ(pre, "De");
  }
  // Nothing carries 1 m3/s, and an unknown pipe has no sizes: zeros and no error.
  for (const QString& name : {QStringLiteral("PVC-U排水管"), QStringLiteral("没有这种管")}) {
    double q = 9, v = 9, design = 9, calc = 9;
    QString pre = "old";
    ASSERT_EQ(f->CalcGoodDrainagePipe(name, 10, 0.5, 1.0, false, q, v, design, calc, pre), "");
    EXPECT_EQ(q + v + design + calc, 0);
    EXPECT_EQ(pre, "");
  }
}

TEST_F(PipeTest, GoodDrainagePipeReportsWhatTheManningRoutineCannotCompute) {
  // These inputs make every size fail; that is an error, never "no pipe fits".
  const struct {
    const char* pipe;
    double slope, h_d;
  } cases[] = {{"PVC-U排水管", 10, 0}, {"PVC-U排水管", 10, 1.2}, {"PVC-U排水管", 10, -0.5}, {"无粗糙度管", 10, 0.5}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    double q = 9, v = 9, design = 9, calc = 9;
    QString pre = "old";
    const QString err = f->CalcGoodDrainagePipe(c.pipe, c.slope, c.h_d, 0.001, false, q, v, design, calc, pre);
    EXPECT_FALSE(err.isEmpty()) << c.pipe << " " << c.h_d;
    EXPECT_EQ(q + v + design + calc, 0);
    EXPECT_EQ(pre, "");
  }
}

TEST(SupplyFlowTest, HazenWilliamsSupplyAndSprinkler) {
  TSubFunc* f = GetSubFunc();
  double d = 0, v = 0, i = 0, hf = 0, hl = 0, h = 0;
  // C 130, 2 L/s, inner 50 mm (nominal 65 not used), 100 m, 20 %: i = 105 C^-1.85 dj^-4.87 q^1.85 / 1000.
  ASSERT_EQ(f->CalcSupplyFlow(101, 130, 0.002, 65, 50, 100, 20, true, d, v, i, hf, hl, h), "");
  EXPECT_EQ(d, 50);
  EXPECT_NEAR(v, 1.0185916357881302, 1e-12);
  EXPECT_NEAR(i, 0.00028399825276992683, 1e-15);
  EXPECT_NEAR(hf, 0.028399825276992682, 1e-14);
  EXPECT_NEAR(hl, 0.005679965055398537, 1e-14);
  EXPECT_NEAR(h, 0.03407979033239122, 1e-14);
  // The nominal size when not by inner diameter.
  ASSERT_EQ(f->CalcSupplyFlow(101, 130, 0.002, 50, 44, 100, 20, false, d, v, i, hf, hl, h), "");
  EXPECT_EQ(d, 50);
  EXPECT_NEAR(i, 0.00028399825276992683, 1e-15);

  // Sprinkler: q_L = 120 L/min, C 120, 53 mm, 50 m, 10 %: i = 6.05 q^1.85 / (C^1.85 d^4.87) 10^7 / 1000.
  ASSERT_EQ(f->CalcSprinklerFlow(105, 120, 0.002, 50, 53, 50, 10, true, d, v, i, hf, hl, h), "");
  EXPECT_EQ(d, 53);
  EXPECT_NEAR(v, 0.9065429296797173, 1e-12);
  EXPECT_NEAR(i, 0.00024239959489884394, 1e-15);
  EXPECT_NEAR(hf, 0.012119979744942198, 1e-14);
  EXPECT_NEAR(hl, 0.0012119979744942197, 1e-15);
  EXPECT_NEAR(h, 0.013331977719436418, 1e-14);
}

TEST(SupplyFlowTest, FloatingFaultsAreErrorTexts) {
  TSubFunc* f = GetSubFunc();
  const struct {
    double C, q, dn, dj;
    bool byInner;
  } bad[] = {
      {130, 0.002, 50, 0, true}, {130, 0.002, 0, 50, false}, {0, 0.002, 50, 50, true}, {130, -0.002, 50, 50, true}};
  for (const auto& c : bad) {
    MERVOX_TRACE_ROW(bad, c);
    for (bool sprinkler : {false, true}) {
      double d = 5, v = 5, i = 5, hf = 5, hl = 5, h = 5;
      const QString err = sprinkler
                              ? f->CalcSprinklerFlow(0, c.C, c.q, c.dn, c.dj, 10, 10, c.byInner, d, v, i, hf, hl, h)
                              : f->CalcSupplyFlow(0, c.C, c.q, c.dn, c.dj, 10, 10, c.byInner, d, v, i, hf, hl, h);
      EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
      for (double x : {d, v, i, hf, hl, h}) EXPECT_EQ(x, 0);
    }
  }
}
}  // namespace
