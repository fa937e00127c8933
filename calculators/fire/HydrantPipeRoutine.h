#pragma once
// Steps shared by the three hydrant-pipe formula routines (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): the flow in every unit, the pipe inputs, the mean
// velocity, and the losses and velocity pressure converted to every pressure unit.

#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "Semantics.h"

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

// The flow in every unit and the pipe inputs.
struct PipeInputs {
  TFlowUnits q;
  double d_mm = 0;  // diameter used
  double dj = 0;    // the same in m
  double L = 0;     // length, m
  double k = 0;     // local loss, % of the friction loss
};

// Flow: the first flow key present, in the order L/s, L/min, m3/h, m3/s, read back in all four.
inline void ReadFlow(const TParamDict& F_Value, PipeInputs& in) { in.q = ReadFlowKeys(F_Value); }

// The pipe keys after the calculator's own coefficient (read by the caller).
inline void ReadPipe(const TParamDict& F_Value, PipeInputs& in) {
  const TPipeInputs pipe = ReadPipeInputs(F_Value, true);
  in.L = pipe.length;
  in.k = pipe.localPct;
  in.d_mm = pipe.d();
  in.dj = in.d_mm / 1000;
}

// Mean velocity, m/s.
inline double MeanVelocity(const PipeInputs& in) {
  const double r = in.d_mm / 1000 / 2;
  return Finite(in.q.m3s / (std::numbers::pi * r * r));
}

// Friction, local and total loss and the velocity pressure from the unit loss i (MPa/m), added
// (add-if-absent) with the flow and velocity keys in the order the calculation book lists them.
inline void AddCommonResults(TParamDict& F_Value, const PipeInputs& in, double v, double i) {
  const double Pf = Finite(i * in.L);
  const double Pp = Finite(Pf * in.k / 100);
  const double P = Finite(Pf + Pp);
  const double Pv = Finite(8.11e-10 * in.q.ls * in.q.ls / std::pow(in.dj, 4));

  F_Value.TryAdd(QStringLiteral("实际计算管径_mm"), in.d_mm);
  AddFlowKeys(F_Value, in.q);
  F_Value.TryAdd(QStringLiteral("平均流速_ms"), v);
  AddPressureKeys(F_Value, QStringLiteral("速度压力"), QString(), Pv, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
  AddPressureKeys(F_Value, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  AddPressureKeys(F_Value, QStringLiteral("沿程水头损失"), QString(), Pf);
  AddPressureKeys(F_Value, QStringLiteral("局部水头损失"), QString(), Pp);
  AddPressureKeys(F_Value, QStringLiteral("全部水头损失"), QString(), P);
}

}  // namespace hydrant
