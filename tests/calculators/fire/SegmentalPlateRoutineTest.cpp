// Formula routine of the segmental reducing orifice plate (7005) over small fixture tables.
// Expected values are worked by hand from G = 0.0125·α·m·D²·√(ΔP·r) and
// X = G/(0.01·D²·√(ΔP·r)) (G kg/h, D mm, ΔP mmH2O, 1 MPa = 101.972 mH2O). On every fixture row
// X = 1.25·α·m, so the check flow equals the flow on a row.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"

#include "DBFixture.h"
#include "SegmentalPlateFixture.h"
#include "UnitOptionFunc.h"
#include "calculators/fire/Unit07005Func.h"

namespace {

using mervoxtest::ExpectRel;

constexpr double kR = 998.203;
constexpr double kG = 4991.015;  // 5 m3/h at 998.203 kg/m3

class SegmentalPlateRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("segmental-plate", segmentaltest::kPlateTablesSql), "");
    GetOptionFunc()->Mpa2Shuizhu = 101.972;
  }
  void TearDown() override {
    GetOptionFunc()->Mpa2Shuizhu = shuizhu_;
    mervoxtest::DropFixtureDb();
  }
  // Mode 0 with a height, or mode 1 with a wanted drop under dropKey.
  static TParamDict Plate(int mode, double D, const char* flowKey = "流量_m3h", double flow = 5, double r = kR) {
    TParamDict d;
    d.Add("减压孔板计算类型ID", mode);
    d.Add("减压孔板计算类型", mode == 0 ? "根据圆缺高度计算减压值" : "根据减压值计算圆缺高度");
    d.Add("重力加速度_ms2", 9.80665);
    d.Add("管材", "不锈钢管");
    d.Add(QString::fromUtf8(flowKey), flow);
    d.Add("管径_mm", 100.0);
    d.Add("管道计算内径_mm", D);
    d.Add("管径符号", "DN");
    d.Add("水的温度_C", 20.0);
    d.Add("水的密度_kgm3", r);
    return d;
  }
  double shuizhu_ = GetOptionFunc()->Mpa2Shuizhu;
};

TEST_F(SegmentalPlateRoutine, DropFromTheHeightOnARowAndBetweenRows) {
  const struct {
    const char* name;
    double h;
    double n, a, X, m, dP, Gc;
  } cases[] = {
      // n 0.30 is a row: ΔP = (4991.015/0.20625/0.01/100^2)^2/998.203, G' = G.
      {"on a row", 30, 0.30, 0.66, 0.20625, 0.25, 58.663904499540834, kG},
      // n 0.25 between rows: α 0.65, X 0.163125, m 0.2 (table 14 interpolated).
      {"between rows", 25, 0.25, 0.65, 0.163125, 0.2, 93.78164149087654, 4971.892337164751},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Plate(0, 100);
    d.Add("圆缺型减压孔板圆缺高度_mm", c.h);
    QString err = "stale";
    err = RunFormulaRoutine(Unit07005Func::Calc, d);
    ASSERT_EQ(err, "");
    ExpectRel(d, "流量_kgh", kG);
    ExpectRel(d, "流量_ls", 5 / 3.6);
    ExpectRel(d, "圆缺型减压孔板n", c.n);
    ExpectRel(d, "圆缺型减压孔板a", c.a);
    ExpectRel(d, "圆缺型减压孔板X", c.X);
    ExpectRel(d, "圆缺型减压孔板m", c.m);
    ExpectRel(d, "减压孔板水头损失_mmh2o", c.dP);
    ExpectRel(d, "减压孔板水头损失_mh2o", c.dP / 1000);
    ExpectRel(d, "减压孔板水头损失_mpa", c.dP / 1000 / 101.972);
    ExpectRel(d, "减压孔板水头损失_kpa", c.dP / 101.972);
    ExpectRel(d, "圆缺型减压孔板圆缺高度_mm", c.h);
    ExpectRel(d, "验算流量_kgh", c.Gc);
    ExpectRel(d, "验算流量_m3h", c.Gc / kR);
    ExpectRel(d, "验算流量_ls", c.Gc / kR / 3.6);
  }
}

TEST_F(SegmentalPlateRoutine, HeightForAWantedDrop) {
  // The drop of the row n 0.30 gives back h 30 mm.
  TParamDict back = Plate(1, 100);
  back.Add("减压孔板水头损失_mh2o", 0.058663904499540834);
  ASSERT_EQ(RunFormulaRoutine(Unit07005Func::Calc, back), "");
  EXPECT_NEAR(back.F("圆缺型减压孔板X"), 0.20625, 1e-12);
  EXPECT_NEAR(back.F("圆缺型减压孔板圆缺高度_mm"), 30, 1e-9);
  ExpectRel(back, "验算流量_kgh", kG);

  // 0.25 MPa = 25493 mmH2O in D 22 mm: X = 4991.015/(0.01×22²×√(25493×998.203)) = 0.2044201,
  // between the rows n 0.20 and 0.30: n 0.2978784, α 0.6595757, h 6.553324 mm. Table 14 is read
  // at that n too: m 0.2478784, and the check 4989.75 kg/h returns the design's 4991.02 within
  // the tables' step.
  TParamDict d = Plate(1, 22);
  d.Add("减压孔板水头损失_mpa", 0.25);
  ASSERT_EQ(RunFormulaRoutine(Unit07005Func::Calc, d), "");
  ExpectRel(d, "减压孔板水头损失_mmh2o", 25493);
  ExpectRel(d, "减压孔板水头损失_mpa", 0.25);
  ExpectRel(d, "圆缺型减压孔板X", 0.20442010408623218);
  ExpectRel(d, "圆缺型减压孔板n", 0.2978783815492547);
  ExpectRel(d, "圆缺型减压孔板a", 0.6595756763098509);
  ExpectRel(d, "圆缺型减压孔板m", 0.2478783815492547);
  ExpectRel(d, "圆缺型减压孔板圆缺高度_mm", 6.553324394083604);
  ExpectRel(d, "验算流量_kgh", 4989.74746680477);
}

TEST_F(SegmentalPlateRoutine, DropIsContinuousAcrossATableRow) {
  // D 100 mm around the row n 0.30: both tables are read at h/D as computed, between the rows
  // (X 0.12 + (n − 0.2)·0.8625 below it, 0.20625 + (n − 0.3)·1.4375 above), so 0.01 mm of height
  // moves the drop by a hundredth, never by a row's step; the book prints that n.
  const struct {
    double h, n, a, X, m, dP, Gc;
  } cases[] = {
      {29.6, 0.296, 0.6592, 0.2028, 0.246, 60.67684322833391, 4988.652389349113},
      {29.99, 0.2999, 0.65998, 0.20616375, 0.2499, 58.71299964993345, 4990.954538061554},
      {30, 0.3, 0.66, 0.20625, 0.25, 58.66390449954088, kG},
      {30.01, 0.3001, 0.66004, 0.20639375, 0.25015, 58.582215983603874, 4990.833816316448},
      {30.4, 0.304, 0.6616, 0.212, 0.256, 55.524819775720914, 4984.234753207549},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Plate(0, 100);
    d.Add("圆缺型减压孔板圆缺高度_mm", c.h);
    ASSERT_EQ(RunFormulaRoutine(Unit07005Func::Calc, d), "");
    ExpectRel(d, "圆缺型减压孔板n", c.n);
    ExpectRel(d, "圆缺型减压孔板a", c.a);
    ExpectRel(d, "圆缺型减压孔板X", c.X);
    ExpectRel(d, "圆缺型减压孔板m", c.m);
    ExpectRel(d, "减压孔板水头损失_mmh2o", c.dP);
    ExpectRel(d, "验算流量_kgh", c.Gc);
  }
}

TEST_F(SegmentalPlateRoutine, MassFlowIsTakenAtTheDensity) {
  TParamDict d = Plate(0, 100, "流量_kgh", kG);
  d.Add("圆缺型减压孔板圆缺高度_mm", 30.0);
  ASSERT_EQ(RunFormulaRoutine(Unit07005Func::Calc, d), "");
  ExpectRel(d, "流量_m3h", 5);
  ExpectRel(d, "流量_kgh", kG);
  ExpectRel(d, "减压孔板水头损失_mmh2o", 58.663904499540834);
}

TEST_F(SegmentalPlateRoutine, FailuresWriteNoResults) {
  const struct {
    const char* name;
    int mode;
    double D, r, height, dropMh2o;
    const char* error;  // exact text, or "" for any "出错：" text
  } cases[] = {
      {"n beyond table 13", 0, 100, kR, 50, 0, "出错：表格13未发现参数！请调整管径"},
      {"X beyond table 13", 1, 100, kR, 0, 25.493, "出错：表格13未发现参数！请调整管径"},
      {"zero inner diameter, mode 0", 0, 0, kR, -1, 0, ""},
      {"zero inner diameter, mode 1", 1, 0, kR, 0, 25.493, ""},
      {"zero density, mode 0", 0, 100, 0, 30, 0, ""},
      {"zero density, mode 1", 1, 100, 0, 0, 0.0587, ""},
      {"negative drop times density", 1, 100, -kR, 0, 0.0587, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Plate(c.mode, c.D, "流量_m3h", 5, c.r);
    if (c.mode == 0) d.Add("圆缺型减压孔板圆缺高度_mm", c.height);
    else d.Add("减压孔板水头损失_mh2o", c.dropMh2o);
    const QString err = RunFormulaRoutine(Unit07005Func::Calc, d);
    if (*c.error) EXPECT_EQ(err, QString::fromUtf8(c.error));
    else EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
    EXPECT_FALSE(d.ContainsKey("圆缺型减压孔板X"));
    EXPECT_FALSE(d.ContainsKey("验算流量_kgh"));
  }
}

}  // namespace
