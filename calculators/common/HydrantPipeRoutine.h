#pragma once
// The step the three hydrant-pipe formula routines share (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): the losses and velocity pressure converted to every
// pressure unit. The flow (ReadFlowKeys), the pipe inputs (ReadPipeInputs), the mean velocity
// (PipeVelocity) and the finite check (CheckFinite) are the ones every pipe routine uses.

#include "HydraulicKeys.h"
#include "DictKeys.h"
#include "ParamDict.h"
#include "Semantics.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace hydrant {

// Friction, local and total loss and the velocity pressure from the unit loss i (MPa/m), added
// (add-if-absent) with the flow and velocity keys in the order the calculation book lists them.
inline void AddCommonResults(TParamDict& F_Value, const TFlowUnits& q, const TPipeInputs& pipe, double v, double i) {
  const double dj = pipe.d() / 1000;
  const double Pf = CheckFinite(i * pipe.length);
  const double Pp = CheckFinite(Pf * pipe.localPct / 100);
  const double P = CheckFinite(Pf + Pp);
  const double Pv = CheckFinite(8.11e-10 * q.ls * q.ls / std::pow(dj, 4));

  F_Value.TryAdd(QStringLiteral("实际计算管径_mm"), pipe.d());
  AddFlowKeys(F_Value, q);
  F_Value.TryAdd(DictKey::MeanVelocity, v);
  AddPressureKeys(F_Value, QStringLiteral("速度压力"), QString(), Pv, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
  AddPressureKeys(F_Value, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  AddPressureKeys(F_Value, QStringLiteral("沿程水头损失"), QString(), Pf);
  AddPressureKeys(F_Value, QStringLiteral("局部水头损失"), QString(), Pp);
  AddPressureKeys(F_Value, QStringLiteral("全部水头损失"), QString(), P);
}

}  // namespace hydrant
