#include "calculators/fire/Unit05001Func.h"

#include "calculators/common/HydrantPipeRoutine.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

#include <cmath>

bool Unit05001Func::SteppedFrictionFactor(double Re, double eps_m, double dj_m, double& lambda) {
  static constexpr double kSteps[] = {0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
  constexpr int kStepCap = 9999;
  double l = 0;
  int n = 0;
  for (const double s : kSteps) {
    for (;;) {
      ++n;
      l += s;
      // Every intermediate is tested: a zero flow makes 2.51/(Re*sqrt(l)) infinite, and the
      // residual would then stay +inf and run the search on to its step cap as if it had found
      // something. The search fails instead, and the caller says the friction factor was not found.
      const double sq = std::sqrt(l);
      const double t = 2.51 / (Re * sq);
      const double arg = t + eps_m / (3.71 * dj_m);
      const double lg = std::log10(arg);
      const double r = 1 / sq - (-2.0 * lg);
      if (!std::isfinite(sq) || !std::isfinite(t) || !std::isfinite(arg) || !std::isfinite(lg) || !std::isfinite(r))
        return false;
      if (n > kStepCap || !(r >= 0)) break;
    }
    l -= s;
  }
  lambda = l;
  return true;
}

namespace Unit05001Func {

void Calc(TParamDict& F_Value, QString& S_Error) {
  S_Error.clear();
  const TFlowUnits q = ReadFlowKeys(F_Value);
  const double eps = F_Value.F(QStringLiteral("当量粗糙度_m"));
  const TPipeInputs pipe = ReadPipeInputs(F_Value, true);
  const double dj = pipe.d() / 1000;

  TConverter_Temperater* tc = GetConverterTemperater();
  if (F_Value.ContainsKey(QStringLiteral("水的温度_C"))) tc->D_C(F_Value.F(QStringLiteral("水的温度_C")));
  else if (F_Value.ContainsKey(QStringLiteral("水的温度_F"))) tc->D_F(F_Value.F(QStringLiteral("水的温度_F")));
  else tc->D_K(F_Value.F(QStringLiteral("水的温度_K")));
  const double T = tc->D_C(), T_F = tc->D_F(), T_K = tc->D_K();

  const double vv = CheckFinite(1.775e-6 / (1 + 0.0337 * T + 0.000221 * T * T));
  double rho = 0;
  S_Error = GetSubFunc()->GetDensityByTemperature(T, rho);
  if (!S_Error.isEmpty()) return;
  const double mu = CheckFinite(rho * vv);

  const double v = PipeVelocity(q.m3s, pipe.d());
  const double Re = CheckFinite(v * pipe.d() / 1000 * rho / mu);
  double lambda = 0;
  if (!SteppedFrictionFactor(Re, eps, dj, lambda)) {
    S_Error = QStringLiteral("计算沿程损失阻力系数出错");
    return;
  }
  const double i = CheckFinite(1e-6 * lambda * rho * v * v / (dj * 2));

  hydrant::AddCommonResults(F_Value, q, pipe, v, i);
  F_Value.TryAdd(QStringLiteral("水的温度_C"), T);
  F_Value.TryAdd(QStringLiteral("水的温度_F"), T_F);
  F_Value.TryAdd(QStringLiteral("水的温度_K"), T_K);
  F_Value.TryAdd(QStringLiteral("运动黏滞系数_m2s"), vv);
  F_Value.TryAdd(QStringLiteral("动力黏滞系数_Pas"), mu);
  F_Value.TryAdd(QStringLiteral("水的密度_kgm3"), rho);
  F_Value.TryAdd(QStringLiteral("雷诺数"), Re);
  F_Value.TryAdd(QStringLiteral("沿程损失阻力系数"), lambda);
}

}  // namespace Unit05001Func
