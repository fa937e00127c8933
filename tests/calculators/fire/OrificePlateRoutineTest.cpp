// Formula routine of the circular reducing orifice plates (5008 hydrant with its 1 mm bore
// allowance, 6005 sprinkler, 7006 water spray). Expected values are worked by hand (python3 with a
// full scan over every whole millimetre for mode 1, g = 9.80665, 1 MPa = 101.972 mH2O); the
// bisection of the bore search is checked against a full scan done here.

#include <gtest/gtest.h>

#include "FormulaRoutine.h"
#include "CalcExpect.h"

#include "calculators/fire/OrificePlateRoutine.h"
#include "calculators/fire/Unit05008Func.h"
#include "calculators/fire/Unit06005Func.h"
#include "calculators/fire/Unit07006Func.h"

#include <cmath>
#include <functional>

namespace {

using mervoxtest::ExpectRel;

using Routine = std::function<void(TParamDict&, QString&)>;

// Holds what both modes need; the bore of mode 0 and the wanted drop of mode 1 are added by the
// tests. The expected figures follow di, while 管径_mm stays at 50 even in the row with di 300.
TParamDict PlateInputs(int mode, double qls, double di) {
  TParamDict d;
  d.Add("减压孔板计算类型ID", mode);
  d.Add("减压孔板计算类型", mode == 0 ? "根据减压孔板孔径计算减压值" : "根据减压值计算减压孔板孔径");
  d.Add("重力加速度_ms2", 9.80665);
  d.Add("管材", "热浸镀锌钢管");
  d.Add("流量_ls", qls);
  d.Add("管径_mm", 50.0);
  d.Add("管道计算内径_mm", di);
  d.Add("管径符号", "DN");
  return d;
}

// The bore is the first argument and the pipe's inner diameter the second. One millimetre of bore
// moves the coefficient from 66.84 to 54.00, so a 1 mm allowance shows clearly in the drop.
TEST(OrificePlateRoutine, CoefficientOfABore) {
  EXPECT_NEAR(orifice::Zeta(21, 50), 66.83952254990025, 1e-9);
  EXPECT_NEAR(orifice::Zeta(22, 50), 53.99991190645485, 1e-9);
}

// The drop in MPa is 0.01 × ζ × V² / (2g): 0.01 × 66.84 × 2.5465² / 19.6133 = 0.2210. The head in
// mH2O is converted from that figure, 0.2210 × 101.972 = 22.53.
TEST(OrificePlateRoutine, DropFromTheBore) {
  // 5 L/s in di 50: V 2.546479 m/s. The hydrant plate's entered bore 22 computes with dk 21.
  const struct {
    const char* name;
    Routine routine;
    double dk, zeta, Hk;
  } cases[] = {
      {"5008", Unit05008Func::Calc, 21, 66.83952254990025, 0.22098505120813713},
      {"6005", Unit06005Func::Calc, 22, 53.99991190645485, 0.17853468790076849},
      {"7006", Unit07006Func::Calc, 22, 53.99991190645485, 0.17853468790076849},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = PlateInputs(0, 5, 50);
    d.Add("减压孔板内径_mm", 22.0);
    // The entered bore is 22 in every row, but the coefficient follows this key, from which the
    // caller has already taken the allowance.
    d.Add("减压孔板计算内径_mm", c.dk);
    QString err = "stale";
    err = RunFormulaRoutine(c.routine, d);
    ASSERT_EQ(err, "");
    ExpectRel(d, "平均流速_ms", 2.546479089470325);
    ExpectRel(d, "流量_m3h", 18);
    ExpectRel(d, "流量_lm", 300);
    ExpectRel(d, "减压孔板局部阻力系数", c.zeta);
    ExpectRel(d, "减压孔板水头损失_mpa", c.Hk);
    ExpectRel(d, "减压孔板水头损失_kpa", c.Hk * 1000);
    ExpectRel(d, "减压孔板水头损失_mh2o", c.Hk * 101.972);
  }
}

// The wanted drop becomes a required coefficient, the whole-millimetre bore with the nearest
// coefficient is taken, and the real drop is worked back from that bore. In di 53, 0.25 MPa asks
// for 95.46; bore 20 gives about 108.1 and bore 21 gives 86.97, so 21 wins and yields 0.2278 MPa.
// The nearest bore can also overshoot: the 7006 row ends at 0.2589.
TEST(OrificePlateRoutine, BoreFromTheDrop) {
  const struct {
    const char* name;
    Routine routine;
    double allowance;
    double qls, di;
    // The drop may come under its MPa or its kPa key; 250 kPa must give the same bore as 0.25 MPa.
    const char* dropKey;
    double drop;
    double V, zetaReq, dk, zetaAct, Hact;
  } cases[] = {
      {"5008 defaults", Unit05008Func::Calc, 1, 5, 53, "减压孔板水头损失_mpa", 0.25, 2.266357324199293,
       95.46274371877321, 21, 86.9668034478791, 0.22775063878343318},
      {"6005 same pipe", Unit06005Func::Calc, 0, 5, 53, "减压孔板水头损失_mpa", 0.25, 2.266357324199293,
       95.46274371877321, 21, 86.9668034478791, 0.22775063878343318},
      {"kPa", Unit06005Func::Calc, 0, 5, 53, "减压孔板水头损失_kpa", 250, 2.266357324199293, 95.46274371877321, 21,
       86.9668034478791, 0.22775063878343318},
      {"7006 35 L/s", Unit07006Func::Calc, 0, 35, 105.7, "减压孔板水头损失_mpa", 0.25, 3.988670749826645,
       30.82011842720141, 52, 31.916340296338145, 0.2588920965028579},
      {"small drop", Unit06005Func::Calc, 0, 20, 80, "减压孔板水头损失_mpa", 0.01, 3.978873577297384,
       1.2388832767992697, 67, 1.2097196593806847, 0.00976459753743766},
      // One candidate only below 1.5 mm.
      {"di 1.5", Unit06005Func::Calc, 0, 5, 1.5, "减压孔板水头损失_mpa", 0.25, 2829.421210522584, 6.12485018437139e-05,
       1, 6.417456700255894, 26194.34152296141},
      // A negative drop is nearest the largest bore.
      {"negative drop", Unit05008Func::Calc, 1, 5, 300, "减压孔板水头损失_mpa", -0.1, 0.07073553026306459,
       -39199.0411799769, 299, 0.0011808161348909076, 3.012359739794032e-09},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = PlateInputs(1, c.qls, c.di);
    d.Add(c.dropKey, c.drop);
    QString err = "stale";
    err = RunFormulaRoutine(c.routine, d);
    ASSERT_EQ(err, "");
    ExpectRel(d, "平均流速_ms", c.V);
    ExpectRel(d, "减压孔板局部阻力系数", c.zetaReq);
    EXPECT_EQ(d.F("减压孔板计算内径_mm"), c.dk);
    // The allowance is added after the search and touches the reported bore alone; the actual
    // coefficient and drop stay those of dk.
    EXPECT_EQ(d.F("减压孔板内径_mm"), c.dk + c.allowance);
    ExpectRel(d, "减压孔板实际局部阻力系数", c.zetaAct);
    ExpectRel(d, "减压孔板实际水头损失_mpa", c.Hact);
    ExpectRel(d, "减压孔板实际水头损失_kpa", c.Hact * 1000);
    ExpectRel(d, "减压孔板实际水头损失_mh2o", c.Hact * 101.972);
  }
}

// Bisection relies on the coefficient falling as the bore grows; the scan does not, so it can
// serve as the reference.
TEST(OrificePlateRoutine, BisectionFindsTheBoreOfAFullScan) {
  for (double di : {20.0, 33.3, 50.0, 80.9, 154.3, 309.9, 1009.0}) {
    for (double zetaReq : {0.05, 1.0, 7.5, 31.9, 95.46, 600.0, 1e5}) {
      double best = 0, bestE = INFINITY;
      for (double dk = 1; dk < di; ++dk) {
        const double e = orifice::AsPrinted(std::fabs(orifice::Zeta(dk, di) - zetaReq));
        // The strict comparison keeps the smaller bore when two errors are equal after AsPrinted,
        // so NearestBore has to settle ties the same way.
        if (e < bestE) bestE = e, best = dk;
      }
      EXPECT_EQ(orifice::NearestBore(di, zetaReq), best) << di << " " << zetaReq;
    }
  }
}

TEST(OrificePlateRoutine, ArithmeticFaultsAreErrors) {
  const struct {
    const char* name;
    int mode;
    double qls, di;
    const char* err;
  } cases[] = {
      {"no candidate below 1 mm", 1, 5, 1, "出错：计算内径不大于1mm，没有可选的孔口直径"},
      {"zero flow needs an infinite coefficient", 1, 0, 53, "出错：除数为零"},
      {"zero inner diameter, mode 1", 1, 5, 0, "出错：除数为零"},
      {"zero inner diameter, mode 0", 0, 5, 0, "出错：除数为零"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = PlateInputs(c.mode, c.qls, c.di);
    // The inputs of both modes are present, so an error comes from the arithmetic and not from an
    // absent key.
    d.Add("减压孔板内径_mm", 22.0);
    d.Add("减压孔板计算内径_mm", 21.0);
    d.Add("减压孔板水头损失_mpa", 0.25);
    const int before = d.Count();
    QString err;
    err = RunFormulaRoutine(Unit05008Func::Calc, d);
    EXPECT_EQ(err, QString::fromUtf8(c.err));
    // An unchanged count shows that a failed run adds no partial results to the caller's
    // parameters.
    EXPECT_EQ(d.Count(), before);
  }
}

}  // namespace
