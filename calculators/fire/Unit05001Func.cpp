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

    DarcyWater w;
    w.t = ReadTemperature(F_Value);
    w.vv = KinematicViscosity(w.t.C);
    const QString densityError = GetSubFunc()->GetDensityByTemperature(w.t.C, w.rho);
    if (!densityError.isEmpty()) return densityError;
    w.mu = Finite(w.rho * w.vv);

    const double v = MeanVelocity(in);
    w.Re = Finite(v * in.d_mm / 1000 * w.rho / w.mu);
    if (!SteppedFrictionFactor(w.Re, eps, in.dj, w.lambda)) return QStringLiteral("计算沿程损失阻力系数出错");
    const double i = Finite(1e-6 * w.lambda * w.rho * v * v / (in.d_mm / 1000 * 2));

    AddCommonResults(F_Value, in, v, i);
    AddDarcyKeys(F_Value, w);
    return QString();
  });
}
