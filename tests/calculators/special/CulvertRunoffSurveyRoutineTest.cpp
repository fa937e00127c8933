// Formula routines of 15002 (runoff formation: Qp = ψ·(h−z)^1.5·F^0.8·β·γ·δ) and 15003
// (morphological survey: Manning velocities Vc = Rc^(2/3)·I^(1/2)/nc, Vt likewise, Q = Ac·Vc + At·Vt;
// Qp by Kp/Kn, by Kp·Q_avg or by M·Q; Qs carried to the culvert site). Expected values worked by
// hand (python3).

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormulaRoutine.h"

#include "calculators/special/Unit15002Func.h"
#include "calculators/special/Unit15003Func.h"

#include <cmath>
#include <map>
#include <string>

namespace {

using mervoxtest::ExpectRel;

TParamDict Runoff(double psi, double h, double z, double F, double beta, double gamma, double delta) {
  TParamDict d;
  d.Add("地貌系数ψ", psi);
  d.Add("径流厚度h_mm", h);
  d.Add("滞留的径流厚度z_mm", z);
  d.Add("汇水面积F_km2", F);
  d.Add("折减系数β", beta);
  d.Add("折减系数γ", gamma);
  d.Add("折减系数δ", delta);
  return d;
}

TEST(CulvertRunoffRoutine, FloodOfTheSimplifiedRunoffFormula) {
  const struct {
    const char* name;
    double psi, h, z, F, beta, gamma, delta, Qp;
  } cases[] = {
      {"β 1", 0.05, 41, 20, 3.18, 1, 1, 0.99, 12.019207613680196},
      {"β 0.85", 0.05, 41, 20, 3.18, 0.85, 1.0, 0.99, 10.216326471628166},
      {"h equal to z: no runoff", 0.05, 20, 20, 3.18, 1, 1, 0.99, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Runoff(c.psi, c.h, c.z, c.F, c.beta, c.gamma, c.delta);
    ASSERT_EQ(RunFormulaRoutine(Unit15002Func::Calc, d), "");
    if (c.Qp == 0) EXPECT_EQ(d.F("设计流量Qp_m3s"), 0);
    else ExpectRel(d, "设计流量Qp_m3s", c.Qp);
  }
}

TEST(CulvertRunoffRoutine, RunoffBelowTheRetainedDepthIsAnError) {
  TParamDict d = Runoff(0.05, 19, 20, 3.18, 1, 1, 0.99);
  EXPECT_EQ(RunFormulaRoutine(Unit15002Func::Calc, d), QStringLiteral("径流厚度h不应小于滞留的径流厚度z！"));
}

// The form's defaults; a case changes what it names.
TParamDict Survey(int section, int site, const std::map<std::string, double>& changes = {}) {
  std::map<std::string, double> v{{"河槽过水面积Ac_m2", 50},
                                  {"河滩过水面积At_m2", 30},
                                  {"河槽糙率nc", 0.025},
                                  {"河滩糙率nt", 0.035},
                                  {"河槽水力半径Rc_m", 2.5},
                                  {"河滩水力半径Rt_m", 1.2},
                                  {"水面比降I", 0.002},
                                  {"模比系数Kp", 2.48},
                                  {"模比系数Kn", 1.61},
                                  {"平均洪峰流量Q_m3s", 200},
                                  {"周期换算系数M", 0.8},
                                  {"形态断面汇水面积F1_kms", 50},
                                  {"拟建涵洞汇水面积F2_kms", 30},
                                  {"形态断面平均宽度B1_km", 5},
                                  {"拟建涵洞平均宽度B2_km", 4},
                                  {"形态断面平均坡度I1", 0.005},
                                  {"拟建涵洞平均坡度I2", 0.006},
                                  {"汇水面积指数参数n", 0.8},
                                  {"流域形状指数参数m", 0.3333333},
                                  {"形态断面河沟长度L1_km", 10},
                                  {"拟建涵洞河沟长度L2_km", 8}};
  for (const auto& [k, x] : changes) v[k] = x;
  TParamDict d;
  d.Add("形态断面处流量算法", section);
  d.Add("拟建涵洞处流量算法", site);
  for (const auto& [k, x] : v) d.Add(QString::fromStdString(k), x);
  return d;
}

TEST(CulvertSurveyRoutine, FloodOfEachSectionAndSiteMethod) {
  const double Vc = 3.295097944884131, Vt = 1.4428940776144694, Q = 208.04171957264063;
  const double QpModulus = 320.4617792174837;
  const struct {
    const char* name;
    int section, site;
    std::map<std::string, double> changes;
    double Qp, Qs;
  } cases[] = {
      {"defaults", 0, 0, {}, QpModulus, QpModulus},
      {"site 1: area, width and slope", 0, 1, {}, QpModulus, 206.9136857990675},
      {"site 2: area", 0, 2, {}, QpModulus, 212.95960857524958},
      {"site 3: channel length", 0, 3, {}, QpModulus, 224.2436835486598},
      {"site 1 with equal sites",
       0,
       1,
       {{"拟建涵洞汇水面积F2_kms", 50}, {"拟建涵洞平均宽度B2_km", 5}, {"拟建涵洞平均坡度I2", 0.005}},
       QpModulus,
       QpModulus},
      {"site 2 with equal areas", 0, 2, {{"拟建涵洞汇水面积F2_kms", 50}}, QpModulus, QpModulus},
      {"section 1: long-term mean", 1, 0, {}, 496.0, 496.0},
      {"section 2: period conversion", 2, 0, {}, 166.4333756581125, 166.4333756581125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Survey(c.section, c.site, c.changes);
    ASSERT_EQ(RunFormulaRoutine(Unit15003Func::Calc, d), "");
    if (c.section == 1) {
      EXPECT_FALSE(d.ContainsKey("洪峰流量Q_m3s"));
      EXPECT_FALSE(d.ContainsKey("河槽平均流速Vc_ms"));
    } else {
      ExpectRel(d, "河槽平均流速Vc_ms", Vc);
      ExpectRel(d, "河滩平均流速Vt_ms", Vt);
      ExpectRel(d, "洪峰流量Q_m3s", Q);
    }
    ExpectRel(d, "形态断面设计流量Qp_m3s", c.Qp);
    ExpectRel(d, "拟建涵洞设计流量Qs_m3s", c.Qs);
  }
}

TEST(CulvertSurveyRoutine, ZeroDivisorsAreErrors) {
  const struct {
    const char* name;
    int section, site;
    std::map<std::string, double> changes;
  } cases[] = {
      {"Kn 0", 0, 0, {{"模比系数Kn", 0}}},
      {"F1 0 by area", 0, 2, {{"形态断面汇水面积F1_kms", 0}}},
      {"F1 0 by area, width and slope", 0, 1, {{"形态断面汇水面积F1_kms", 0}}},
      {"n far beyond any catchment", 0, 1, {{"汇水面积指数参数n", 5000}}},
      {"L1 0", 0, 3, {{"形态断面河沟长度L1_km", 0}}},
      {"channel roughness 0", 2, 0, {{"河槽糙率nc", 0}}},
      {"negative slope under a root", 0, 0, {{"水面比降I", -0.002}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Survey(c.section, c.site, c.changes);
    const QString err = RunFormulaRoutine(Unit15003Func::Calc, d);
    // The conversion by area, width and slope names its inputs; the others are the guard's.
    if (c.site == 1) EXPECT_EQ(err, QStringLiteral("流量换算超出计算范围，请检查F1、B1、I1及指数参数n、m！"));
    else EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
  }
}

}  // namespace
