#include "calculators/fire/Unit05001Func.h"

#include "calculators/common/HydrantPipeRoutine.h"
#include "FrictionFactor.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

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
