// Formula routines of the sprinkler and water-spray pipe calculators (6001, 7001) and of the three
// fire pump head calculators (5005, 6003, 7003). Expected values are worked by hand (checked once
// with Debian's python3): 10 L/s = 600 L/min = 0.01 m3/s in a 100 mm bore, 1 MPa = 101.972 mH2O
// (the options' default).

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "FormulaRoutine.h"
#include "calculators/fire/Unit05005Func.h"
#include "calculators/fire/Unit06001Func.h"
#include "calculators/fire/Unit06003Func.h"
#include "calculators/fire/Unit07001Func.h"
#include "calculators/fire/Unit07003Func.h"

#include <cmath>
#include <functional>

namespace {

using Routine = std::function<void(TParamDict&, QString&)>;
// Each routine as the form runs it: once, under the floating guard, "出错：" before a fault.
Routine AsRun(TFormulaRoutine routine) {
  // The routine is captured by value, so the wrapper stays valid after AsRun returns. err is
  // assigned on every run, not appended to, which lets a test reuse one variable for several
  // calls.
  return [routine](TParamDict& d, QString& err) { err = RunFormulaRoutine(routine, d, QStringLiteral("出错：")); };
}

void ExpectRel(double got, double want, double rel = 1e-5) {
  // The tolerance is relative, and 1e-5 fits expected values written with six digits. The tiny
  // absolute term keeps the bound above zero when the wanted value is 0.
  EXPECT_NEAR(got, want, std::fabs(want) * rel + 1e-15) << "want " << want;
}

// ---------------------------------------------------------------- 6001

TParamDict SprinklerPipe(double flowLs, double C, double inner, double length, double pct) {
  TParamDict d;
  d.Add("系统类型id", 105);
  d.Add("系统类型", "喷淋给水管道");
  d.Add("管材", "热浸镀锌钢管");
  d.Add("海澄威廉系数", C);
  d.Add("流量_ls", flowLs);
  d.Add("管径_mm", 100.0);
  // The bore is given apart from the nominal 100 mm, so a test can spoil it alone: with 0 here the
  // routine fails although the nominal size is still valid.
  d.Add("管道计算内径_mm", inner);
  d.Add("管长_m", length);
  d.Add("局部水损_百分之", pct);
  d.Add("管径符号", "DN");
  d.Add("按内径计算", true);
  return d;
}

// Checks one worked pipe in every unit the routine writes, so a wrong conversion shows up even
// when the formula is right.
TEST(SprinklerPipeRoutine, HazenWilliamsInTheSprinklerForm) {
  // i = 6.05 × 600^1.85 / (120^1.85 × 100^4.87) × 10^7 = 0.216197 kPa/m = 0.0220461 mH2O/m;
  // over 100 m 2.20461 mH2O, with 30 % local loss 2.86599 mH2O.
  TParamDict d = SprinklerPipe(10, 120, 100, 100, 30);
  QString err;
  AsRun(Unit06001Func::Calc)(d, err);
  ASSERT_EQ(err, "");
  // The three gradients are one value: 0.216197 kPa/m / 1000 = 0.000216197 MPa/m, and × 101.972 =
  // 0.0220461 mH2O/m.
  ExpectRel(d.F("单位长度水头损失_kpam"), 0.216197);
  ExpectRel(d.F("单位长度水头损失_mpam"), 0.000216197);
  ExpectRel(d.F("单位长度水头损失_mh2om"), 0.0220461);
  ExpectRel(d.F("沿程水头损失_mh2o"), 2.20461);
  ExpectRel(d.F("局部水头损失_mh2o"), 2.20461 * 0.3);
  ExpectRel(d.F("全部水头损失_mh2o"), 2.86599);
  ExpectRel(d.F("平均流速_ms"), 1.273240);
  ExpectRel(d.F("流量_lm"), 600);
  ExpectRel(d.F("流量_m3h"), 36);
  EXPECT_EQ(d.F("实际计算管径_mm"), 100);
  // The entered flow keeps its key and value; the routine adds the other units.
  EXPECT_EQ(d.F("流量_ls"), 10);
}

TEST(SprinklerPipeRoutine, ZeroFlowAndZeroDiameter) {
  // No flow is a valid input: the flow stands in the numerator, so speed and losses come out as
  // exactly 0 without an error.
  TParamDict none = SprinklerPipe(0, 120, 100, 100, 30);
  QString err;
  AsRun(Unit06001Func::Calc)(none, err);
  EXPECT_EQ(err, "");
  EXPECT_EQ(none.F("平均流速_ms"), 0);
  EXPECT_EQ(none.F("全部水头损失_mpa"), 0);

  TParamDict bad = SprinklerPipe(10, 120, 0, 100, 30);
  AsRun(Unit06001Func::Calc)(bad, err);
  EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
  // The bore stands in the denominator, so 0 ends in an error. The total must then be absent, not
  // zero or infinite, or a caller could take it for a result.
  EXPECT_FALSE(bad.ContainsKey("全部水头损失_mpa"));
}

// ---------------------------------------------------------------- 7001

TParamDict SprayPipe(const QString& material, double inner, bool percent) {
  // Builds the input of a 10 L/s pipe, 100 m long. Exactly one of the two local loss keys is
  // added, and which one is present tells the routine whether to derive the loss or to take it as
  // typed.
  TParamDict d;
  d.Add("管材", material);
  d.Add("流量_ls", 10.0);
  d.Add("管径_mm", 100.0);
  d.Add("管道计算内径_mm", inner);
  d.Add("管长_m", 100.0);
  if (percent) d.Add("局部水损_百分之", 30.0);
  else d.Add("局部水头损失_mh2o", 3.05916);  // 0.03 MPa typed
  d.Add("管径符号", "DN");
  d.Add("按内径计算", true);
  return d;
}

TEST(WaterSprayPipeRoutine, SteelAndCopperGradients) {
  // v = 0.01 / (π × 0.05²) = 1.273240 m/s. Steel: i = 0.0000107 × v² / 0.1^1.3 = 3.46102e-4
  // MPa/m. Copper or stainless, C fixed at 130: i = 105 × 130^-1.85 × 0.1^-4.87 × 0.01^1.85 / 1000
  // = 1.90719e-4 MPa/m. Pv = 8.11e-10 × 10² / 0.1^4 = 8.11e-4 MPa for every material.
  const struct {
    // The names vary on purpose: the formula is chosen from the material text, so a longer name
    // such as the thin-walled copper one must still land on the copper formula.
    const char* material;
    double i;
  } cases[] = {{"热浸镀锌钢管", 3.46102e-4},
               {"普通钢管", 3.46102e-4},
               {"铜管", 1.90719e-4},
               {"不锈钢管", 1.90719e-4},
               {"薄壁紫铜管", 1.90719e-4}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = SprayPipe(QString::fromUtf8(c.material), 100, true);
    QString err;
    AsRun(Unit07001Func::Calc)(d, err);
    ASSERT_EQ(err, "");
    ExpectRel(d.F("平均流速_ms"), 1.273240);
    ExpectRel(d.F("单位长度水头损失_mpam"), c.i);
    ExpectRel(d.F("单位长度水头损失_kpam"), c.i * 1000);
    ExpectRel(d.F("沿程水头损失_mpa"), c.i * 100);
    // Over 100 m the friction loss is i × 100, 30 % of that is i × 30, and together they make i ×
    // 130; for steel 3.46102e-4 × 130 = 0.0449933 MPa.
    ExpectRel(d.F("局部水头损失_mpa"), c.i * 30);
    ExpectRel(d.F("全部水头损失_mpa"), c.i * 130);
    ExpectRel(d.F("速度压力_mpa"), 8.11e-4);
    ExpectRel(d.F("速度压力_kpa"), 0.811);
    ExpectRel(d.F("速度压力_mh2o"), 8.11e-4 * 101.972);
  }
}

TEST(WaterSprayPipeRoutine, TypedLocalLossInMetresOfWater) {
  // 0.03 MPa typed = 3.05916 mH2O; it is the local loss whatever the friction loss.
  TParamDict d = SprayPipe(QStringLiteral("热浸镀锌钢管"), 100, false);
  QString err;
  AsRun(Unit07001Func::Calc)(d, err);
  ASSERT_EQ(err, "");
  EXPECT_EQ(d.F("局部水头损失_mh2o"), 3.05916);
  ExpectRel(d.F("局部水头损失_mpa"), 0.03);
  // 0.0346102 is the steel gradient 3.46102e-4 over 100 m; the typed 0.03 is added unchanged.
  ExpectRel(d.F("全部水头损失_mpa"), 0.0346102 + 0.03);
  // The routine does not work a percentage back from a typed loss, so the input key that was left
  // out stays out.
  EXPECT_FALSE(d.ContainsKey("局部水损_百分之"));
}

TEST(WaterSprayPipeRoutine, ZeroDiameterIsAnErrorZeroFlowIsNot) {
  // Both formulas are tried, because each divides by its own power of the bore.
  for (const char* material : {"热浸镀锌钢管", "铜管"}) {
    SCOPED_TRACE(material);
    TParamDict bad = SprayPipe(QString::fromUtf8(material), 0, true);
    QString err;
    AsRun(Unit07001Func::Calc)(bad, err);
    EXPECT_TRUE(err.startsWith("出错：")) << err.toStdString();
    EXPECT_FALSE(bad.ContainsKey("全部水头损失_mpa"));

    TParamDict none = SprayPipe(QString::fromUtf8(material), 100, true);
    // Replaces the 10 L/s that SprayPipe has already stored under this key.
    none.AddOrSetValue("流量_ls", 0.0);
    AsRun(Unit07001Func::Calc)(none, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(none.F("全部水头损失_mpa"), 0);
    EXPECT_EQ(none.F("速度压力_mpa"), 0);
  }
}

// ---------------------------------------------------------------- 5005 / 6003 / 7003

struct THeadCase {
  const char* name;
  Routine routine;
  // Only the keys listed here reach the routine. Each quantity comes in a single unit, given by
  // the key's suffix, and the local loss either as a pressure or as a percentage.
  std::vector<std::pair<const char*, double>> inputs;
  double headMPa;
  // Friction plus local loss before any safety factor: 0.13 in the 5005 defaults, although 1.2 ×
  // 0.13 = 0.156 goes into the head.
  double totalMPa;
};

TEST(PumpHeadRoutine, HeadsWorkedByHand) {
  const Routine c5005 = AsRun(Unit05005Func::Calc), c6003 = AsRun(Unit06003Func::Calc),
                c7003 = AsRun(Unit07003Func::Calc);
  const double mh2o = 101.972;
  const THeadCase cases[] = {
      // 1.20 × (0.10 + 0.03) + 0.01 × 45 + 0.35 = 0.956
      {"5005 typed",
       c5005,
       {{"安全系数K2", 1.2},
        {"高差_m", 45},
        {"沿程水头损失_mpa", 0.10},
        {"局部水头损失_mpa", 0.03},
        {"最不利点设计压力_mpa", 0.35}},
       0.956,
       0.13},
      // 30 % of 0.10 is the same 0.03
      {"5005 percent",
       c5005,
       {{"安全系数K2", 1.2},
        {"高差_m", 45},
        {"沿程水头损失_mpa", 0.10},
        {"局部水损_百分之", 30},
        {"最不利点设计压力_mpa", 0.35}},
       0.956,
       0.13},
      // 10 mH2O friction = 0.0980661 MPa: 1.2 × (0.0980661 + 0.03) + 0.45 + 0.35
      {"5005 friction in mH2O",
       c5005,
       {{"安全系数K2", 1.2},
        {"高差_m", 45},
        {"沿程水头损失_mh2o", 10},
        {"局部水头损失_kpa", 30},
        {"最不利点设计压力_mpa", 0.35}},
       1.2 * (10 / mh2o + 0.03) + 0.8,
       10 / mh2o + 0.03},
      // 1.20 × 0.13 + 0.10 + 0.45 − 0 = 0.706
      {"6003 defaults",
       c6003,
       {{"安全系数", 1.2},
        {"高程差_mpa", 0.45},
        {"沿程水头损失_mpa", 0.10},
        {"局部水头损失_mpa", 0.03},
        {"最不利点设计压力_mpa", 0.10},
        {"城市管网最低水压_mpa", 0}},
       0.706,
       0.13},
      {"6003 city 0.2",
       c6003,
       {{"安全系数", 1.2},
        {"高程差_mpa", 0.45},
        {"沿程水头损失_mpa", 0.10},
        {"局部水头损失_mpa", 0.03},
        {"最不利点设计压力_mpa", 0.10},
        {"城市管网最低水压_mpa", 0.2}},
       0.506,
       0.13},
      // Z below the inlet: −0.15 MPa typed as −15.2958 mH2O (a Z that leaves no head at all is
      // refused: BadInput)
      {"6003 negative Z",
       c6003,
       {{"安全系数", 1.2},
        {"高程差_mh2o", -0.15 * mh2o},
        {"沿程水头损失_mpa", 0.10},
        {"局部水头损失_mpa", 0.03},
        {"最不利点设计压力_mpa", 0.10},
        {"城市管网最低水压_mH2o", 0}},
       1.2 * 0.13 + 0.10 - 0.15,
       0.13},
      // 0.13 + 0.10 + 0.45 = 0.68, no safety factor
      {"7003 defaults",
       c7003,
       {{"静压差_mpa", 0.45}, {"沿程水头损失_mpa", 0.10}, {"局部水头损失_mpa", 0.03}, {"最不利点设计压力_mpa", 0.10}},
       0.68,
       0.13},
      {"7003 kPa",
       c7003,
       {{"静压差_kpa", 450}, {"沿程水头损失_kpa", 100}, {"局部水损_百分之", 30}, {"最不利点设计压力_kpa", 100}},
       0.68,
       0.13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d;
    for (const auto& [k, v] : c.inputs) d.Add(QString::fromUtf8(k), v);
    QString err;
    c.routine(d, err);
    ASSERT_EQ(err, "");
    // The head is checked in three units whatever units were typed, so the mH2O and kPa cases also
    // test the conversion of the inputs.
    ExpectRel(d.F("设计扬程_mpa"), c.headMPa);
    ExpectRel(d.F("设计扬程_kpa"), c.headMPa * 1000);
    ExpectRel(d.F("设计扬程_mh2o"), c.headMPa * mh2o);
    ExpectRel(d.F("全部水头损失_mpa"), c.totalMPa);
    ExpectRel(d.F("全部水头损失_mh2o"), c.totalMPa * mh2o);
    // No case types this pressure in mH2O, so the key can only come from the routine.
    EXPECT_TRUE(d.ContainsKey("最不利点设计压力_mh2o"));
  }
}

// Mixes the units of the inputs and checks that each typed entry survives while its missing units
// are filled in.
TEST(PumpHeadRoutine, TypedKeysKeepTheirValuesAndTheOthersAreAdded) {
  TParamDict d;
  d.Add("安全系数", 1.2);
  d.Add("高程差_kpa", 450.0);
  d.Add("沿程水头损失_mpa", 0.10);
  d.Add("局部水头损失_mh2o", 3.0);
  d.Add("最不利点设计压力_mpa", 0.10);
  // This key is spelled with a capital H, unlike the other mH2O keys.
  d.Add("城市管网最低水压_mH2o", 0.0);
  QString err;
  AsRun(Unit06003Func::Calc)(d, err);
  ASSERT_EQ(err, "");
  EXPECT_EQ(d.F("高程差_kpa"), 450);
  ExpectRel(d.F("高程差_mpa"), 0.45);
  EXPECT_EQ(d.F("局部水头损失_mh2o"), 3);
  // 3 mH2O / 101.972 = 0.0294198 MPa.
  ExpectRel(d.F("局部水头损失_mpa"), 3 / 101.972);
  // A typed zero is converted like any other value: its MPa and kPa keys must exist too.
  EXPECT_EQ(d.F("城市管网最低水压_mpa"), 0);
  EXPECT_TRUE(d.ContainsKey("城市管网最低水压_kpa"));
}

}  // namespace
