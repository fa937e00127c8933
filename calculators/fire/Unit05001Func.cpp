#include "Unit05001Func.h"

#include "HydrantPipeRoutine.h"
#include "UnitSubFunc.h"

#include <cmath>

void Calc05001(TParamDict& F_Value, QString& S_Error) {
  using namespace hydrant;
  S_Error.clear();
  S_Error = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(F_Value, in);
    const double eps = F_Value.F(QStringLiteral("当量粗糙度_m"));
    ReadPipe(F_Value, in);

    const WaterTemperature t = ReadTemperature(F_Value);
    const double T = t.C;

    const double vv = KinematicViscosity(T);
    double rho = 0;
    const QString densityError = GetSubFunc()->GetDensityByTemperature(T, rho);
    if (!densityError.isEmpty()) return densityError;
    const double mu = Finite(rho * vv);

    const double v = MeanVelocity(in);
    const double Re = Finite(v * in.d_mm / 1000 * rho / mu);
    double lambda = 0;
    if (!SteppedFrictionFactor(Re, eps, in.dj, lambda)) return QStringLiteral("计算沿程损失阻力系数出错");
    const double i = Finite(1e-6 * lambda * rho * v * v / (in.d_mm / 1000 * 2));

    AddCommonResults(F_Value, in, v, i);
    AddTemperatureKeys(F_Value, t);
    F_Value.TryAdd(QStringLiteral("运动黏滞系数_m2s"), vv);
    F_Value.TryAdd(QStringLiteral("动力黏滞系数_Pas"), mu);
    F_Value.TryAdd(QStringLiteral("水的密度_kgm3"), rho);
    F_Value.TryAdd(QStringLiteral("雷诺数"), Re);
    F_Value.TryAdd(QStringLiteral("沿程损失阻力系数"), lambda);
    return QString();
  });
}
