#include "Unit01010Func.h"

#include "UnitSubFunc.h"
#include "calculators/fire/HydrantPipeRoutine.h"

namespace Unit01010Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace hydrant;
  ErrMsg = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(Dic, in);
    const double g = Dic.F(QStringLiteral("重力加速度_ms2"));
    const double eps = Dic.F(QStringLiteral("当量粗糙度_m"));
    const WaterTemperature t = ReadTemperature(Dic);
    ReadPipe(Dic, in);

    const double vv = KinematicViscosity(t.C);
    double rho = 0;
    if (Dic.ContainsKey(QStringLiteral("水的密度_kgm3"))) {
      rho = Dic.F(QStringLiteral("水的密度_kgm3"));
    } else {
      const QString densityError = GetSubFunc()->GetDensityByTemperature(t.C, rho);
      if (!densityError.isEmpty()) return densityError;
    }
    const double mu = Finite(rho * vv);

    const double v = MeanVelocity(in);
    const double Re = Finite(v * in.dj * rho / mu);
    double lambda = 0;
    if (!SteppedFrictionFactor(Re, eps, in.dj, lambda)) return QStringLiteral("计算沿程损失阻力系数出错");
    const double i = Finite(lambda / in.dj * v * v / (2 * g));  // mH2O/m

    AddCommonResults(Dic, in, v, MH2OToMPa(i), kDiameterKey);
    AddTemperatureKeys(Dic, t);
    Dic.TryAdd(QStringLiteral("运动黏滞系数_m2s"), vv);
    Dic.TryAdd(QStringLiteral("动力黏滞系数_Pas"), mu);
    Dic.TryAdd(QStringLiteral("水的密度_kgm3"), rho);
    Dic.TryAdd(QStringLiteral("雷诺数"), Re);
    Dic.TryAdd(QStringLiteral("沿程损失阻力系数"), lambda);
    return QString();
  });
}

}  // namespace Unit01010Func
