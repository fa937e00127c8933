#pragma once
// Steps shared by the three hydrant-pipe formula routines (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): the flow in every unit, the pipe inputs, the mean
// velocity, and the losses and velocity pressure converted to every pressure unit.

#include "ParamDict.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace hydrant {

// A floating-point fault stops the routine at the step that made it, with the fault's own name
// ("除数为零" for a zero diameter), rather than computing on with an infinity.
inline double Finite(double x) {
  if (std::isfinite(x)) return x;
  const QString fault = FloatFaultText();
  throw TCalcError(fault.isEmpty() ? QStringLiteral("无效的浮点运算") : fault);
}

struct PipeInputs {
  double q_ls = 0, q_lm = 0, q_m3h = 0, q_m3s = 0;
  double d_mm = 0;  // diameter used
  double dj = 0;    // the same in m
  double L = 0;     // length, m
  double k = 0;     // local loss, % of the friction loss
};

// Flow: the first flow key present, in the order L/s, L/min, m3/h, m3/s, read back in all four.
inline void ReadFlow(const TParamDict& F_Value, PipeInputs& in) {
  TConverter_Flow* flow = GetConverterFlow();
  if (F_Value.ContainsKey(QStringLiteral("流量_ls")))
    flow->D_LS(F_Value.F(QStringLiteral("流量_ls")));
  else if (F_Value.ContainsKey(QStringLiteral("流量_lm")))
    flow->D_LM(F_Value.F(QStringLiteral("流量_lm")));
  else if (F_Value.ContainsKey(QStringLiteral("流量_m3h")))
    flow->D_M3H(F_Value.F(QStringLiteral("流量_m3h")));
  else
    flow->D_M3S(F_Value.F(QStringLiteral("流量_m3s")));  // absent: "找不到参数" reaches the caller
  in.q_ls = flow->D_LS();
  in.q_lm = flow->D_LM();
  in.q_m3h = flow->D_M3H();
  in.q_m3s = flow->D_M3S();
}

// The pipe keys after the calculator's own coefficient (read by the caller).
inline void ReadPipe(const TParamDict& F_Value, PipeInputs& in) {
  const double dNominal = F_Value.F(QStringLiteral("管径_mm"));
  const double dInner = F_Value.F(QStringLiteral("管道计算内径_mm"));
  in.L = F_Value.F(QStringLiteral("管长_m"));
  in.k = F_Value.F(QStringLiteral("局部水损_百分之"));
  F_Value.Items(QStringLiteral("管径符号"));
  in.d_mm = F_Value.B(QStringLiteral("按内径计算")) ? dInner : dNominal;
  in.dj = in.d_mm / 1000;
}

// Mean velocity, m/s.
inline double MeanVelocity(const PipeInputs& in) {
  const double r = in.d_mm / 1000 / 2;
  return Finite(in.q_m3s / (std::numbers::pi * r * r));
}

// Friction, local and total loss and the velocity pressure from the unit loss i (MPa/m), added
// (add-if-absent) with the flow and velocity keys in the order the calculation book lists them.
inline void AddCommonResults(TParamDict& F_Value, const PipeInputs& in, double v, double i) {
  const double Pf = Finite(i * in.L);
  const double Pp = Finite(Pf * in.k / 100);
  const double P = Finite(Pf + Pp);
  const double Pv = Finite(8.11e-10 * in.q_ls * in.q_ls / std::pow(in.dj, 4));

  F_Value.TryAdd(QStringLiteral("实际计算管径_mm"), in.d_mm);
  F_Value.TryAdd(QStringLiteral("流量_ls"), in.q_ls);
  F_Value.TryAdd(QStringLiteral("流量_lm"), in.q_lm);
  F_Value.TryAdd(QStringLiteral("流量_m3h"), in.q_m3h);
  F_Value.TryAdd(QStringLiteral("流量_m3s"), in.q_m3s);
  F_Value.TryAdd(QStringLiteral("平均流速_ms"), v);

  TConverter_Pressure* pc = GetConverterPressure();
  pc->D_MPa(Pv);
  F_Value.TryAdd(QStringLiteral("速度压力_mpa"), pc->D_MPa());
  F_Value.TryAdd(QStringLiteral("速度压力_kpa"), pc->D_KPa());
  F_Value.TryAdd(QStringLiteral("速度压力_mh2o"), pc->D_mH2O());
  pc->D_MPa(i);
  F_Value.TryAdd(QStringLiteral("单位长度水头损失_mh2om"), pc->D_mH2O());
  F_Value.TryAdd(QStringLiteral("单位长度水头损失_kpam"), pc->D_KPa());
  F_Value.TryAdd(QStringLiteral("单位长度水头损失_mpam"), pc->D_MPa());
  const struct {
    const char16_t* name;
    double mpa;
  } losses[] = {{u"沿程水头损失", Pf}, {u"局部水头损失", Pp}, {u"全部水头损失", P}};
  for (const auto& l : losses) {
    pc->D_MPa(l.mpa);
    const QString name = QString::fromUtf16(l.name);
    F_Value.TryAdd(name + QStringLiteral("_mh2o"), pc->D_mH2O());
    F_Value.TryAdd(name + QStringLiteral("_kpa"), pc->D_KPa());
    F_Value.TryAdd(name + QStringLiteral("_mpa"), pc->D_MPa());
  }
}

}  // namespace hydrant
