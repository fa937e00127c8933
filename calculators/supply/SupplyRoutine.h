#pragma once
// Steps the supply formula routines share beyond the pipe steps of HydrantPipeRoutine.h: the
// water temperature and viscosity, the Darcy-Weisbach water keys, a unit loss in metres of water
// taken to MPa, and the results of a pipe or duct without a velocity pressure (outdoor
// transmission pipes 1010 and 1011; the temperature also in the plastic pipe calculator 1016).

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "calculators/common/HydrantPipeRoutine.h"

#include <QString>

namespace supply {

// The water temperature of the first temperature key present (水的温度_C, _F, _K), in all three
// units through the temperature converter.
struct WaterTemperature {
  double C = 0, F = 0, K = 0;
};
inline WaterTemperature ReadTemperature(const TParamDict& Dic) {
  TConverter_Temperater* tc = GetConverterTemperater();
  if (Dic.ContainsKey(QStringLiteral("水的温度_C"))) tc->D_C(Dic.F(QStringLiteral("水的温度_C")));
  else if (Dic.ContainsKey(QStringLiteral("水的温度_F"))) tc->D_F(Dic.F(QStringLiteral("水的温度_F")));
  else tc->D_K(Dic.F(QStringLiteral("水的温度_K")));
  return {tc->D_C(), tc->D_F(), tc->D_K()};
}
// Adds (add-if-absent) the temperature in ℃, ℉ and K.
inline void AddTemperatureKeys(TParamDict& Dic, const WaterTemperature& t) {
  Dic.TryAdd(QStringLiteral("水的温度_C"), t.C);
  Dic.TryAdd(QStringLiteral("水的温度_F"), t.F);
  Dic.TryAdd(QStringLiteral("水的温度_K"), t.K);
}

// Kinematic viscosity of water at T ℃, m2/s: vv = 1.775e-6 / (1 + 0.0337 T + 0.000221 T²).
inline double KinematicViscosity(double T) { return CheckFinite(1.775e-6 / (1 + 0.0337 * T + 0.000221 * T * T)); }

// The water and friction quantities of a Darcy-Weisbach routine.
struct DarcyWater {
  WaterTemperature t;
  double vv = 0;      // kinematic viscosity, m2/s
  double mu = 0;      // dynamic viscosity, Pa·s
  double rho = 0;     // density, kg/m3
  double Re = 0;      // Reynolds number
  double lambda = 0;  // friction factor
};
// Adds them (add-if-absent) after the common results, in the order the calculation books list
// them: the temperature in ℃, ℉ and K, the viscosities, density, Reynolds number and factor.
inline void AddDarcyKeys(TParamDict& Dic, const DarcyWater& w) {
  AddTemperatureKeys(Dic, w.t);
  Dic.TryAdd(QStringLiteral("运动黏滞系数_m2s"), w.vv);
  Dic.TryAdd(QStringLiteral("动力黏滞系数_Pas"), w.mu);
  Dic.TryAdd(QStringLiteral("水的密度_kgm3"), w.rho);
  Dic.TryAdd(QStringLiteral("雷诺数"), w.Re);
  Dic.TryAdd(QStringLiteral("沿程损失阻力系数"), w.lambda);
}

// A unit loss in metres of water per metre, in MPa/m through the pressure converter (so every
// unit of it follows the option's metres of water per MPa).
inline double MH2OToMPa(double mh2o) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_mH2O(mh2o);
  return p->D_MPa();
}

// The results of a pipe (withDiameter: 实际计算管径_mm first) or a duct without a velocity
// pressure: the flow keys, 平均流速_ms and the unit, friction, local and total losses from the
// unit loss i, all computed before the first key is added so a fault adds none. `addLoss(name,
// unitTail, value)` writes one loss in its three units.
template <class AddLoss>
void AddRunResultsWith(TParamDict& Dic, const TFlowUnits& q, const TPipeInputs& pipe, double v, double i,
                       bool withDiameter, const AddLoss& addLoss) {
  const double Pf = CheckFinite(i * pipe.length);
  const double Pp = CheckFinite(Pf * pipe.localPct / 100);
  const double P = CheckFinite(Pf + Pp);
  if (withDiameter) Dic.TryAdd(QStringLiteral("实际计算管径_mm"), pipe.d());
  AddFlowKeys(Dic, q);
  Dic.TryAdd(DictKey::MeanVelocity, v);
  addLoss(QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  addLoss(QStringLiteral("沿程水头损失"), QString(), Pf);
  addLoss(QStringLiteral("局部水头损失"), QString(), Pp);
  addLoss(QStringLiteral("全部水头损失"), QString(), P);
}
// Losses of water, i in MPa/m: each unit through the pressure converter.
inline void AddRunResults(TParamDict& Dic, const TFlowUnits& q, const TPipeInputs& pipe, double v, double i,
                          bool withDiameter) {
  AddRunResultsWith(Dic, q, pipe, v, i, withDiameter, [&](const QString& name, const QString& tail, double mpa) {
    AddPressureKeys(Dic, name, tail, mpa);
  });
}
// Losses of a liquid of its own density, i in metres of that liquid per metre: the metres stay
// metres, and MPa and kPa are ρ·g times them.
inline void AddRunResults(TParamDict& Dic, const TFlowUnits& q, const TPipeInputs& pipe, double v, double i,
                          const TLiquidColumn& liquid, bool withDiameter) {
  AddRunResultsWith(Dic, q, pipe, v, i, withDiameter, [&](const QString& name, const QString& tail, double m) {
    AddLiquidHeadKeys(Dic, name, tail, m, liquid);
  });
}

}  // namespace supply
