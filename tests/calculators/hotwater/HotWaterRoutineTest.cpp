// Formula routines of the hot-water calculators: full-day (2001) and scheduled (2002) heat
// demand, the heat pump (2004) and the expansion tank (2005). Expected values worked by hand:
// with C = 4.187 and the fixture densities (983.20 kg/m3 at 60 ℃, 992.20 at 40 ℃).

#include "FormulaRoutine.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "calculators/hotwater/Unit02001Func.h"
#include "calculators/hotwater/Unit02002Func.h"
#include "calculators/hotwater/Unit02004Func.h"
#include "calculators/hotwater/Unit02005Func.h"

namespace {

// Runs four hot-water formula routines without a form and checks what they write back. Builders
// such as FullDay and HeatPump fill a TParamDict, RunFormulaRoutine passes it to a Calc function
// and returns an error text that is empty on success, and the results are read from the same
// dictionary. List routines number their keys by row and add unnumbered totals. The fixture
// installs this small density table before each test, so the expected heats rest on these four
// points.
const char* const kHotWaterDensitySql = R"sql(
CREATE TABLE "ITS-90" (temperature REAL NOT NULL PRIMARY KEY, density REAL NOT NULL);
INSERT INTO "ITS-90" VALUES (0.0, 999.84);
INSERT INTO "ITS-90" VALUES (40.0, 992.20);
INSERT INTO "ITS-90" VALUES (60.0, 983.20);
INSERT INTO "ITS-90" VALUES (100.0, 958.36);
)sql";

class HotWaterRoutine : public ::testing::Test {
 protected:
  // UseFixtureDb returns an error text, empty on success. A fatal failure here makes GoogleTest
  // skip the test body, so no routine runs without its density table; TearDown still runs.
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("hotwater-its90", kHotWaterDensitySql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
};

// One input row, filled by position, so reordering the fields changes the meaning of the braces
// below. {100, 80, 24, 3, 4, 60, 1.15, true} is 100 users at 80 L a day over 24 h, peak factor 3,
// heated from 4 to 60 ℃, loss factor 1.15, at the district's peak.
struct FullDayRow {
  double m, qr, T, Kh, tl, tr, cg;
  bool samePeak;
};

// Row i gets keys ending in i + 1, so the first row writes 数量1. An empty list leaves 总行数 = 0
// alone, which is the "no rows" case.
TParamDict FullDay(const QList<FullDayRow>& rows) {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    const FullDayRow& r = rows[i];
    d.Add("建筑类型" + k, "住宅");
    d.Add("用水类型" + k, "有热水器和沐浴设备");
    d.Add("最高日热水用水定额" + k, r.qr);
    d.Add("定额单位" + k, "L/(人·d)");
    d.Add("用水小时_h" + k, r.T);
    d.Add("时变化系数kh" + k, r.Kh);
    d.Add("冷水温度_C" + k, r.tl);
    d.Add("热水温度_C" + k, r.tr);
    d.Add("热损失系数" + k, r.cg);
    d.Add("数量" + k, r.m);
    d.Add("最大用水时段一致" + k, r.samePeak);
  }
  d.Add("总行数", int(rows.size()));
  return d;
}

TEST_F(HotWaterRoutine, FullDay_PeakFlagChoosesQhOrQpForTheHeatAndItsWater) {
  // 100 × 80 × 4.187 × 56 × 0.9832 × 1.15 / 24 = 88370.93 kJ/h; × 3 = 265112.80 kJ/h;
  // qrh = Kh·m·qr/T = 1000 L/h whatever the density. A row off the district's peak adds its
  // average hour to both totals: heat Qp, water m·qr/T = 333.33 L/h.
  const FullDayRow row{100, 80, 24, 3, 4, 60, 1.15, true};
  FullDayRow other = row;
  other.samePeak = false;
  FullDayRow at40 = row;  // another density, the same water
  at40.tr = 40;
  struct Case {
    const char* name;
    QList<FullDayRow> rows;
    double heat, water;
  };
  // The 40 ℃ row heats by 40 − 4 = 36 degrees at 0.9922 kg/L, about 171989.7 kJ/h, while its water
  // stays 1000 L/h. In "both", the two rows add up to 1333.33 L/h.
  const Case cases[] = {
      {"same peak", {row}, 265112.80096, 1000},
      {"other peak", {other}, 88370.93365, 100.0 * 80 / 24},
      {"both", {row, other}, 265112.80096 + 88370.93365, 1000 + 100.0 * 80 / 24},
      {"40 ℃", {at40}, 3 * 100 * 80 * 4.187 * 36 * 0.9922 * 1.15 / 24, 1000},
      {"no rows", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = FullDay(c.rows);
    ASSERT_EQ(RunFormulaRoutine(Unit02001Func::Calc, d), "");
    EXPECT_NEAR(d.F("设计小时耗热量_kjh"), c.heat, 1e-4);
    EXPECT_NEAR(d.F("设计小时耗热量_wh"), c.heat / 3.6, 1e-4);
    EXPECT_NEAR(d.F("设计小时热水量_lh"), c.water, 1e-9);
  }
  TParamDict d = FullDay({row});
  ASSERT_EQ(RunFormulaRoutine(Unit02001Func::Calc, d), "");
  EXPECT_NEAR(d.F("平均小时耗热量_kjh1"), 88370.93365, 1e-4);
  EXPECT_NEAR(d.F("平均小时耗热量_wh1"), 24547.48157, 1e-4);
  EXPECT_NEAR(d.F("设计小时耗热量_wh1"), 73642.44471, 1e-4);
  EXPECT_NEAR(d.F("热水密度_kgl1"), 0.9832, 1e-12);
  // The row keys in the order the book lists them.
  EXPECT_LT(d.Keys().indexOf("平均小时耗热量_kjh1"), d.Keys().indexOf("设计小时耗热量_kjh1"));
  EXPECT_LT(d.Keys().indexOf("设计小时热水量_lh1"), d.Keys().indexOf("热水密度_kgl1"));
}

// A good row comes before the bad one, so totals written halfway would be noticed: the heat key
// must be absent, not hold the first row's 265112.80.
TEST_F(HotWaterRoutine, FullDay_FailuresWriteNoTotals) {
  const FullDayRow row{100, 80, 24, 3, 4, 60, 1.15, true};
  struct Case {
    const char* name;
    FullDayRow second;
    const char* message;  // "" = any error text
  };
  // Zero hours is a divisor in m·qr/T. A zero loss factor or equal temperatures divide nothing and
  // would merely give zero heat, so refusing them takes a check of the input itself.
  const Case cases[] = {
      {"hot 101 ℃", {100, 80, 24, 3, 4, 101, 1.15, true}, "温度应在0~100℃之间"},
      {"zero hours", {100, 80, 0, 3, 4, 60, 1.15, true}, ""},
      {"hot = cold", {100, 80, 24, 3, 60, 60, 1.15, true}, "热水温度应高于冷水温度！"},
      {"zero loss factor", {100, 80, 24, 3, 4, 60, 0, true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = FullDay({row, c.second});
    const QString err = RunFormulaRoutine(Unit02001Func::Calc, d);
    EXPECT_FALSE(err.isEmpty());
    if (*c.message) {
      EXPECT_EQ(err, QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(d.ContainsKey("设计小时耗热量_kjh"));
    // Floating-point division by zero yields inf or nan without stopping the program; neither may
    // show up in the message.
    EXPECT_FALSE(err.contains("inf") || err.contains("nan")) << err.toStdString();
  }
}

// Builds a single row, numbered 1. bg is a percentage: 70 enters the formula as 0.70.
TParamDict Scheduled(double qh, double no, double bg, double tl, double tr, double cg) {
  TParamDict d;
  d.Add("建筑类型1", "公共浴室");
  d.Add("卫生器具名称1", "淋浴器");
  d.Add("小时热水用水定额1", qh);
  d.Add("冷水温度_C1", tl);
  d.Add("热水温度_C1", tr);
  d.Add("热损失系数1", cg);
  d.Add("卫生器具同时给水百分数_百分之1", bg);
  d.Add("数量1", no);
  d.Add("总行数", 1);
  return d;
}

TEST_F(HotWaterRoutine, Scheduled_WaterIsQhTimesCountTimesShare) {
  // 300 × 4.187 × 36 × 0.9922 × 10 × 0.70 × 1.15 = 361178.44 kJ/h; qrh = 300 × 10 × 0.70.
  TParamDict d = Scheduled(300, 10, 70, 4, 40, 1.15);
  ASSERT_EQ(RunFormulaRoutine(Unit02002Func::Calc, d), "");
  const double Qh = 300 * 4.187 * 36 * 0.9922 * 10 * 0.70 * 1.15;
  EXPECT_NEAR(d.F("设计小时耗热量_kjh1"), Qh, 1e-6);
  EXPECT_NEAR(d.F("设计小时耗热量_kjh"), Qh, 1e-6);
  EXPECT_NEAR(d.F("设计小时耗热量_wh"), Qh / 3.6, 1e-6);
  EXPECT_NEAR(d.F("设计小时热水量_lh"), 2100, 1e-9);
  EXPECT_NEAR(d.F("热水密度_kgl1"), 0.9922, 1e-12);

  TParamDict hot = Scheduled(300, 10, 70, 4, 120, 1.15);
  EXPECT_EQ(RunFormulaRoutine(Unit02002Func::Calc, hot), "温度应在0~100℃之间");
  EXPECT_FALSE(hot.ContainsKey("设计小时耗热量_kjh"));
  TParamDict same = Scheduled(300, 10, 70, 40, 40, 1.15);
  EXPECT_FALSE(RunFormulaRoutine(Unit02002Func::Calc, same).isEmpty());
}

// Compares key counts before and after the run. Three equal rows add 3 × kKeysPerRow + 3, since
// the row number keeps their keys apart. A result key added to Calc needs a matching change of
// kKeysPerRow.
TEST_F(HotWaterRoutine, ListRoutinesAddTheKeysPerRowTheFormSizesItsDictionaryFor) {
  // Each row's keys, and the three totals.
  const FullDayRow row{100, 80, 24, 3, 4, 60, 1.15, true};
  TParamDict full = FullDay({row, row, row});
  const int fullBefore = full.Count();
  ASSERT_EQ(RunFormulaRoutine(Unit02001Func::Calc, full), "");
  EXPECT_EQ(full.Count() - fullBefore, 3 * Unit02001Func::kKeysPerRow + 3);
  TParamDict scheduled = Scheduled(300, 10, 70, 4, 40, 1.15);
  const int scheduledBefore = scheduled.Count();
  ASSERT_EQ(RunFormulaRoutine(Unit02002Func::Calc, scheduled), "");
  EXPECT_EQ(scheduled.Count() - scheduledBefore, Unit02002Func::kKeysPerRow + 3);
}

// One set of inputs, so the keys carry no row number. The defaults describe 84 users at 100 L,
// 8400 L a day; the parameters are three divisors of the formulas, so a test can set one to zero.
TParamDict HeatPump(double T5 = 10, double dt = 5, double T = 24) {
  TParamDict d;
  d.Add("建筑类型", "住宅");
  d.Add("用水类型", "有热水器和沐浴设备");
  d.Add("最高日热水用水定额", 100.0);
  d.Add("定额单位", "L/(人·d)");
  d.Add("数量单位", "人");
  d.Add("用水小时_h", T);
  d.Add("时变化系数kh", 3.0);
  d.Add("冷水温度_C", 4.0);
  d.Add("热水温度_C", 60.0);
  d.Add("热损失系数", 1.15);
  d.Add("数量", 84.0);
  d.Add("热泵每天工作时间_hd", T5);
  d.Add("热泵用水均匀性的安全系数", 1.5);
  d.Add("热泵高峰持续时间_h", 4.0);
  d.Add("热泵循环水进出水温差_c", dt);
  d.Add("热泵循环水温差附加系数", 1.5);
  return d;
}

TEST_F(HotWaterRoutine, HeatPump_TankAndCirculationAtTheDesignPoint) {
  // ρ-free forms: qrh = Kh·m·qr/T = 1050 L/h; Vr = k1·T1·m·qr·Cγ·(Kh/T − 1/T5) = 1449 L;
  // qxh = k2·m·qr·Cγ·(tr − tl)/(3600·T5·Δt) = 4.508 L/s. Qh = 3 × 84 × 100 × 4.187 × 56 ×
  // 0.9832 × 1.15 / 24 = 278368.44 kJ/h, Qg = Qh × 24 / (3 × 10) = 222694.75 kJ/h.
  TParamDict d = HeatPump();
  // k1·T1 = 1.5 × 4 = 6 and Kh/T − 1/T5 = 0.125 − 0.1 = 0.025, so Vr = 6 × 8400 × 1.15 × 0.025 =
  // 1449 L. qxh = 1.5 × 8400 × 1.15 × 56 / (3600 × 10 × 5) = 4.508 L/s.
  ASSERT_EQ(RunFormulaRoutine(Unit02004Func::Calc, d), "");
  EXPECT_NEAR(d.F("设计小时热水量_lh"), 1050, 1e-9);
  EXPECT_NEAR(d.F("热泵储热水箱有效容积_l"), 1449, 1e-9);
  EXPECT_NEAR(d.F("热泵循环水流量_ls"), 4.508, 1e-12);
  EXPECT_NEAR(d.F("设计小时耗热量_kjh"), 278368.441008, 1e-5);
  EXPECT_NEAR(d.F("设计小时耗热量_wh"), 278368.441008 / 3.6, 1e-5);
  EXPECT_NEAR(d.F("平均小时耗热量_kjh"), 278368.441008 / 3, 1e-5);
  EXPECT_NEAR(d.F("热泵设计小时供热量_kjh"), 222694.7528064, 1e-5);
  EXPECT_NEAR(d.F("热泵设计小时供热量_wh"), 222694.7528064 / 3.6, 1e-5);
  EXPECT_NEAR(d.F("热水密度_kgl"), 0.9832, 1e-12);

  EXPECT_FALSE(d.B("热泵无需贮热容积"));

  // A short run (T5 6 h < T/Kh = 8 h) makes Qg exceed Qh: the pump covers the peak, and the
  // formula's −2415 L is no volume; the tank needs none by it.
  TParamDict shortRun = HeatPump(6);
  ASSERT_EQ(RunFormulaRoutine(Unit02004Func::Calc, shortRun), "");
  EXPECT_GT(shortRun.F("热泵设计小时供热量_kjh"), shortRun.F("设计小时耗热量_kjh"));
  // With T5 = 6 the bracket is 0.125 − 0.16667, hence the negative volume. The result is exactly 0
  // and the flag is raised, which tells a tank that isn't needed from one that was sized.
  EXPECT_EQ(shortRun.F("热泵储热水箱有效容积_l"), 0);
  EXPECT_TRUE(shortRun.B("热泵无需贮热容积"));

  // Zero goes in turn to T5, Δt and T. The list's elements are const, so bad is a copy the routine
  // can write to.
  for (TParamDict bad : {HeatPump(0), HeatPump(10, 0), HeatPump(10, 5, 0)}) {
    const QString err = RunFormulaRoutine(Unit02004Func::Calc, bad);
    EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
  }
}

// rf and rr are the densities before and after heating, in kg/m3. The temperatures are fixed
// because the worked formula uses densities and pressures alone.
TParamDict Tank(double rf, double rr, double P1, double P2, double Vs) {
  TParamDict d;
  d.Add("加热前水温_c", 15.0);
  d.Add("加热前水的密度_kgm3", rf);
  d.Add("加热后水温_c", 60.0);
  d.Add("加热后水的密度_kgm3", rr);
  d.Add("膨胀罐管内水压_mpa", P1);
  d.Add("膨胀罐管内最大允许压力_mpa", P2);
  d.Add("系统内热水总容积_m3", Vs);
  return d;
}

TEST_F(HotWaterRoutine, ExpansionTank_VolumeAndZeroDivisors) {
  // (999.1 − 983.2) × 0.55 × 3 / (0.05 × 983.2) = 0.533666 m3.
  TParamDict d = Tank(999.1, 983.2, 0.50, 0.55, 3);
  ASSERT_EQ(RunFormulaRoutine(Unit02005Func::Calc, d), "");
  EXPECT_NEAR(d.F("膨胀罐总容积_m3"), 0.5336655818, 1e-9);
  TParamDict same = Tank(999.1, 983.2, 0.55, 0.55, 3);
  EXPECT_EQ(RunFormulaRoutine(Unit02005Func::Calc, same), "管内最大允许压力应大于膨胀罐管内水压力！");
  // The form refuses a density of 0; the routine's guard still names the division.
  TParamDict noDensity = Tank(999.1, 0, 0.50, 0.55, 3);
  const QString err = RunFormulaRoutine(Unit02005Func::Calc, noDensity);
  EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
}

}  // namespace
