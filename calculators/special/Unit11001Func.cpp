#include "calculators/special/Unit11001Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConverter.h"

namespace Unit11001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double g = Dic.F(DictKey::Gravity);
  const double rho = Dic.F(QStringLiteral("液体密度_kgm3"));
  const double eta = Dic.F(QStringLiteral("泵效率_百分之"));
  const double eta1 = Dic.F(QStringLiteral("电机传动效率_百分之"));
  const double sigma = Dic.F(QStringLiteral("安全系数"));
  const TFlowUnits q = ReadFlowKeys(Dic);
  const double headMPa = ReadPressureKeys(Dic, QStringLiteral("泵扬程"));
  const double H = GetConverterPressure()->D_mH2O();

  const double N = CheckFinite(g * rho * q.m3s * H / (eta / 100) / 1000);
  // The drive's losses come on top of the shaft power: a belt at 96 % needs the larger motor.
  const double P = CheckFinite(sigma * N / (eta1 / 100));

  AddFlowKeys(Dic, q);
  AddPressureKeys(Dic, QStringLiteral("泵扬程"), QString(), headMPa, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
  Dic.TryAdd(QStringLiteral("泵轴功率_kw"), N);
  Dic.TryAdd(QStringLiteral("配用电机功率_kw"), P);
}

}  // namespace Unit11001Func
