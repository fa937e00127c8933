#include "calculators/supply/Unit01010Func.h"

#include "DictKeys.h"
#include "FrictionFactor.h"
#include "UnitSubFunc.h"
#include "calculators/supply/SupplyRoutine.h"

namespace Unit01010Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace supply;
  ErrMsg.clear();
  const TFlowUnits q = ReadFlowKeys(Dic);
  const double g = Dic.F(DictKey::Gravity);
  const double eps = Dic.F(QStringLiteral("当量粗糙度_m"));
  DarcyWater w;
  w.t = ReadTemperature(Dic);
  const TPipeInputs pipe = ReadPipeInputs(Dic, true);
  const double dj = pipe.d() / 1000;

  // The viscosity formula is liquid water's, whether the density is looked up or typed: below
  // 0 ℃ it soon turns negative or divides by zero.
  if (!(w.t.C >= 0 && w.t.C <= 100)) {
    ErrMsg = QStringLiteral("温度应在0~100℃之间");
    return;
  }
  w.vv = KinematicViscosity(w.t.C);
  if (Dic.ContainsKey(QStringLiteral("水的密度_kgm3"))) {
    w.rho = Dic.F(QStringLiteral("水的密度_kgm3"));
  } else {
    ErrMsg = GetSubFunc()->GetDensityByTemperature(w.t.C, w.rho);
    if (!ErrMsg.isEmpty()) return;
  }
  w.mu = CheckFinite(w.rho * w.vv);

  const double v = PipeVelocity(q.m3s, pipe.d());
  w.Re = CheckFinite(v * dj * w.rho / w.mu);
  if (!SteppedFrictionFactor(w.Re, eps, dj, w.lambda)) {
    ErrMsg = QStringLiteral("计算沿程损失阻力系数出错");
    return;
  }
  // Darcy-Weisbach gives metres of the liquid flowing; its density turns them into pressure.
  const double i = CheckFinite(w.lambda / dj * v * v / (2 * g));  // m/m of the liquid

  AddRunResults(Dic, q, pipe, v, i, TLiquidColumn{w.rho, g}, true);
  AddDarcyKeys(Dic, w);
}

}  // namespace Unit01010Func
