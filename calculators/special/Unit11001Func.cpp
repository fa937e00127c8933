#include "calculators/special/Unit11001Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"

namespace Unit11001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double g = Dic.F(DictKey::Gravity);
  const double rho = Dic.F(QStringLiteral("液体密度_kgm3"));
  const double eta = Dic.F(QStringLiteral("泵效率_百分之"));
  const double eta1 = Dic.F(QStringLiteral("电机传动效率_百分之"));
  const double sigma = Dic.F(QStringLiteral("安全系数"));
  const TFlowUnits q = ReadFlowKeys(Dic);
  // The formula takes the head in metres of the liquid pumped: a head typed as a pressure is
  // H = p/(ρ·g) of that liquid (0.5 MPa is 63.7 m of a liquid of 800 kg/m3, not water's 51 m), so
  // the power a pressure rise asks for, Q·p/η, is the same whatever the liquid.
  const TLiquidColumn liquid{rho, g};
  const double H = ReadLiquidHeadKeys(Dic, QStringLiteral("泵扬程"), liquid);

  const double N = CheckFinite(g * rho * q.m3s * H / (eta / 100) / 1000);
  // The drive's losses come on top of the shaft power: a belt at 96 % needs the larger motor.
  const double P = CheckFinite(sigma * N / (eta1 / 100));

  AddFlowKeys(Dic, q);
  AddLiquidHeadKeys(Dic, QStringLiteral("泵扬程"), QString(), H, liquid, TPressureKeyOrder::MPa_KPa_MH2O);
  Dic.TryAdd(QStringLiteral("泵轴功率_kw"), N);
  Dic.TryAdd(QStringLiteral("配用电机功率_kw"), P);
}

}  // namespace Unit11001Func
