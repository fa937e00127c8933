#include "calculators/fire/Unit05010Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <cmath>

namespace Unit05010Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const TFlowUnits q = ReadFlowKeys(Dic);
  const double dj = Dic.B(DictKey::ByInnerDiameter) ? Dic.F(DictKey::InnerDiameter) : Dic.F(DictKey::NominalDiameter);
  const double v = PipeVelocity(q.m3s, dj);
  // The wave speed takes the nominal size, whatever diameter the velocity uses. Each division is
  // checked on its own, so a zero modulus or wall names the fault rather than giving c = 0.
  const double di = Dic.F(DictKey::NominalDiameter);
  const double delta = Dic.F(QStringLiteral("管道壁厚_mm"));
  const double E = Dic.F(QStringLiteral("管道材料弹性模量_pa"));
  const double perModulus = CheckFinite(2.1e9 * di / E) / 1e10;
  const double ratio = CheckFinite(perModulus / delta);
  const double c = CheckFinite(1435 / CheckFinite(std::sqrt(1 + ratio)));
  const double rho = Dic.F(QStringLiteral("水的密度_kgm3"));
  const double dp = CheckFinite(rho * c * v);
  TConverter_Pressure* p = GetConverterPressure();
  p->D_MPa(dp / 1000 / 1000);

  Dic.TryAdd(QStringLiteral("实际计算管径_mm"), dj);
  AddFlowKeys(Dic, q);
  Dic.TryAdd(DictKey::MeanVelocity, v);
  Dic.TryAdd(QStringLiteral("水击波的传播速度_ms"), c);
  Dic.TryAdd(QStringLiteral("水锤最大压力_pa"), dp);
  Dic.TryAdd(QStringLiteral("水锤最大压力_mpa"), p->D_MPa());
  Dic.TryAdd(QStringLiteral("水锤最大压力_kpa"), p->D_KPa());
  Dic.TryAdd(QStringLiteral("水锤最大压力_mh2o"), p->D_mH2O());
  Dic.TryAdd(QStringLiteral("水锤最大压力_Kgfcm2"), p->D_Kgfcm2());
}

}  // namespace Unit05010Func
