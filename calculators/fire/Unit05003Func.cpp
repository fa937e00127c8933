#include "calculators/fire/Unit05003Func.h"

#include "calculators/common/HydrantPipeRoutine.h"

#include <cmath>

namespace Unit05003Func {

void Calc(TParamDict& F_Value, QString& S_Error) {
  S_Error.clear();
  const TFlowUnits q = ReadFlowKeys(F_Value);
  const double C = F_Value.F(QStringLiteral("海澄威廉系数"));
  const TPipeInputs pipe = ReadPipeInputs(F_Value, true);
  const double dj = pipe.d() / 1000;
  const double v = PipeVelocity(q.m3s, pipe.d());
  const double i = CheckFinite(2.966e-7 * std::pow(q.ls, 1.852) / (std::pow(C, 1.852) * std::pow(dj, 4.87)));
  hydrant::AddCommonResults(F_Value, q, pipe, v, i);
}

}  // namespace Unit05003Func
