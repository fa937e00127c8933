#include "Unit01010Func.h"

#include "UnitSubFunc.h"
#include "SupplyRoutine.h"
#include "calculators/fire/Unit05001Func.h"

namespace Unit01010Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace hydrant;
  using namespace supply;
  ErrMsg = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(Dic, in);
    const double g = Dic.F(QStringLiteral("重力加速度_ms2"));
    const double eps = Dic.F(QStringLiteral("当量粗糙度_m"));
    DarcyWater w;
    w.t = ReadTemperature(Dic);
    ReadPipe(Dic, in);

    w.vv = KinematicViscosity(w.t.C);
    if (Dic.ContainsKey(QStringLiteral("水的密度_kgm3"))) {
      w.rho = Dic.F(QStringLiteral("水的密度_kgm3"));
    } else {
      const QString densityError = GetSubFunc()->GetDensityByTemperature(w.t.C, w.rho);
      if (!densityError.isEmpty()) return densityError;
    }
    w.mu = Finite(w.rho * w.vv);

    const double v = MeanVelocity(in);
    w.Re = Finite(v * in.dj * w.rho / w.mu);
    if (!SteppedFrictionFactor(w.Re, eps, in.dj, w.lambda)) return QStringLiteral("计算沿程损失阻力系数出错");
    const double i = Finite(w.lambda / in.dj * v * v / (2 * g));  // mH2O/m

    AddRunResults(Dic, in, v, MH2OToMPa(i), true);
    AddDarcyKeys(Dic, w);
    return QString();
  });
}

}  // namespace Unit01010Func
