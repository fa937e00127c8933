#include "calculators/fire/Unit05002Func.h"

#include "calculators/common/HydrantPipeRoutine.h"

#include <cmath>
#include <numbers>

namespace Unit05002Func {

void Calc(TParamDict& F_Value, QString& S_Error) {
  S_Error.clear();
  const TFlowUnits q = ReadFlowKeys(F_Value);
  const double n = F_Value.F(QStringLiteral("管道粗糙系数"));
  const TPipeInputs pipe = ReadPipeInputs(F_Value, true);
  const double v = PipeVelocity(q.m3s, pipe.d());
  const double A = CheckFinite((pipe.d() / 1000 / 2) * (pipe.d() / 1000 / 2) * std::numbers::pi);
  const double P = CheckFinite(pipe.d() * std::numbers::pi / 1000);
  const double R = CheckFinite(A / P);
  const double Cv = CheckFinite(std::pow(R, 1.0 / 6.0) / n);
  const double i = CheckFinite(1e-2 * v * v / (Cv * Cv * R));
  hydrant::AddCommonResults(F_Value, q, pipe, v, i);
  F_Value.TryAdd(QStringLiteral("过水断面面积_m2"), A);
  F_Value.TryAdd(QStringLiteral("湿周_m"), P);
  F_Value.TryAdd(QStringLiteral("水力半径_m"), R);
  F_Value.TryAdd(QStringLiteral("流速系数"), Cv);
}

}  // namespace Unit05002Func
