// Formula routine of the throttle pipes (5009, 6006, 7007 share it). Expected values are worked
// by hand (python3; g = 9.80665, 1 MPa = 101.972 mH2O): Vg = Q/(π·dg²/4), Hj = 0.01·ζ·Vg²/(2g),
// k = 1.07e-5·Vg²/dg^1.3 (dg in m), Hg = Hj + k·L.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"
#include "CalcExpect.h"

#include "calculators/fire/Unit05009Func.h"
#include "calculators/fire/Unit06006Func.h"
#include "calculators/fire/Unit07007Func.h"

#include <cmath>
#include <functional>

namespace {

using mervoxtest::ExpectRel;

using Routine = std::function<void(TParamDict&, QString&)>;
const Routine kRoutines[] = {Unit05009Func::Calc, Unit06006Func::Calc, Unit07007Func::Calc};

TParamDict ThrottleInputs(int mode, double qls, double dg) {
  TParamDict d;
  d.Add("节流管计算类型ID", mode);
  d.Add("节流管计算类型", mode == 0 ? "根据节流管长度计算减压值" : "根据减压值计算节流管长度");
  d.Add("重力加速度_ms2", 9.80665);
  d.Add("管材", "热浸镀锌钢管");
  d.Add("节流管局部阻力系数", 0.7);
  d.Add("流量_ls", qls);
  d.Add("管径_mm", 80.0);
  d.Add("管道计算内径_mm", 80.9);
  d.Add("节流管管径_mm", 40.0);
  d.Add("节流管内径_mm", dg + 1);
  d.Add("节流管计算内径_mm", dg);
  d.Add("管径符号", "DN");
  return d;
}

TEST(ThrottlePipeRoutine, DropOfALength) {
  const struct {
    double qls, dg, L, Vg, Hg;
  } cases[] = {
      {5, 39, 8, 4.185534335092579, 0.10801583142797606},
      {5, 39, 1, 4.185534335092579, 0.01897285956715614},  // Hj 0.00625244 + k 0.0127204
      {35, 66.9, 16, 9.956940856270027, 0.6064695676287907},
  };
  for (const Routine& routine : kRoutines) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.dg);
      TParamDict d = ThrottleInputs(0, c.qls, c.dg);
      d.Add("节流管长度_m", c.L);
      QString err = "stale";
      err = RunFormulaRoutine(routine, d);
      ASSERT_EQ(err, "");
      ExpectRel(d, "节流管平均流速_ms", c.Vg);
      ExpectRel(d, "节流管水头损失_mpa", c.Hg);
      ExpectRel(d, "节流管水头损失_kpa", c.Hg * 1000);
      ExpectRel(d, "节流管水头损失_mh2o", c.Hg * 101.972);
      ExpectRel(d, "流量_m3s", c.qls / 1000);
    }
  }
}

TEST(ThrottlePipeRoutine, LengthForADrop) {
  const struct {
    double qls, dg;
    const char* key;
    double drop, L;
  } cases[] = {
      {5, 39, "节流管水头损失_mpa", 0.25, 19.1619048559799},
      {5, 39, "节流管水头损失_kpa", 250, 19.1619048559799},
      {35, 66.9, "节流管水头损失_mpa", 0.25, 6.012868232459577},
  };
  for (const Routine& routine : kRoutines) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.L);
      TParamDict d = ThrottleInputs(1, c.qls, c.dg);
      d.Add(c.key, c.drop);
      QString err = "stale";
      err = RunFormulaRoutine(routine, d);
      ASSERT_EQ(err, "");
      ExpectRel(d, "节流管长度_m", c.L);
      EXPECT_NEAR(d.F("节流管水头损失_mpa"), 0.25, 1e-12);
      EXPECT_FALSE(d.B("节流管管径偏小"));
    }
  }
}

// A drop below the local part of the reducer and expander (5 L/s, dg 39 mm: Vg 4.18553 m/s,
// Hj = 0.007·Vg²/(2g) = 0.00625244 MPa) has no length, only a wider throttle: no length key
// (the formula's −0.4915 m is none), the local part and the flag instead, and no error.
TEST(ThrottlePipeRoutine, ADropBelowTheLocalLossHasNoLength) {
  for (const Routine& routine : kRoutines) {
    for (double drop : {0.0, 0.006}) {
      SCOPED_TRACE(drop);
      TParamDict d = ThrottleInputs(1, 5, 39);
      d.Add("节流管水头损失_mpa", drop);
      ASSERT_EQ(RunFormulaRoutine(routine, d), "");
      EXPECT_FALSE(d.ContainsKey("节流管长度_m"));
      EXPECT_TRUE(d.B("节流管管径偏小"));
      ExpectRel(d, "节流管局部水头损失_mpa", 0.006252435015610436);
      EXPECT_NEAR(d.F("节流管水头损失_mpa"), drop, 1e-15);
    }
  }
}

// The drop of the pair alone (the length-0 drop of mode 0, 0.00625244 MPa at 5 L/s in 39 mm) typed
// back in mode 1 in any unit needs a throttle of no length: 0 m, not "too narrow" and not 1e-14 m.
TEST(ThrottlePipeRoutine, TheDropOfThePairAloneInAnyUnitNeedsNoLength) {
  for (const Routine& routine : kRoutines) {
    TParamDict zero = ThrottleInputs(0, 5, 39);
    zero.Add("节流管长度_m", 0.0);
    ASSERT_EQ(RunFormulaRoutine(routine, zero), "");
    ExpectRel(zero, "节流管水头损失_mpa", 0.006252435015610436);
    for (const char* key : {"节流管水头损失_mpa", "节流管水头损失_kpa", "节流管水头损失_mh2o"}) {
      SCOPED_TRACE(key);
      TParamDict d = ThrottleInputs(1, 5, 39);
      d.Add(key, zero.F(key));
      ASSERT_EQ(RunFormulaRoutine(routine, d), "");
      EXPECT_FALSE(d.B("节流管管径偏小"));
      EXPECT_EQ(d.F("节流管长度_m"), 0);
    }
  }
}

TEST(ThrottlePipeRoutine, ArithmeticFaultsAreErrors) {
  const struct {
    const char* name;
    int mode;
    double qls, dg;
  } cases[] = {
      {"zero diameter, mode 0", 0, 5, 0},
      {"zero diameter, mode 1", 1, 5, 0},
      {"zero flow, mode 1", 1, 0, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = ThrottleInputs(c.mode, c.qls, c.dg);
    d.Add("节流管长度_m", 8.0);
    d.Add("节流管水头损失_mpa", 0.25);
    const int before = d.Count();
    QString err;
    err = RunFormulaRoutine(Unit05009Func::Calc, d);
    EXPECT_EQ(err, QStringLiteral("出错：除数为零"));
    EXPECT_EQ(d.Count(), before);
  }
}

}  // namespace
