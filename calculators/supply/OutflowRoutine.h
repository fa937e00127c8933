#pragma once
// The formula routine shared by the nozzle (1013) and orifice (1014) outflow calculators: water
// leaving a vessel under a head H through an opening of diameter d,
//   u = φ √(2 g H),   Q = μ π (d/2)² √(2 g H).
// They differ only in where φ, μ and d come from.

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace outflow {

// Reads 重力加速度_ms2 and the head from the first of 压力_mpa, 压力_kpa and 压力_mh2o present;
// adds 流量_ls, 流量_lm, 流量_m3h, 流量_m3s, 流速_ms and the head as 压力_mh2o, 压力_mpa, 压力_kpa
// and 压力_Kgfcm2. φ, μ and d (mm) are the caller's. An exception or a floating fault (a
// negative head) gives "出错：" and its reason.
inline QString CalcOutflow(TParamDict& Dic, double phi, double mu, double d_mm) {
  const double g = Dic.F(DictKey::Gravity);
  ReadPressureKeysMPa(Dic, QStringLiteral("压力"));
  const TConverter_Pressure* p = GetConverterPressure();
  const double H = p->D_mH2O();
  const double mpa = p->D_MPa(), kpa = p->D_KPa(), kgf = p->D_Kgfcm2();

  const double root = std::sqrt(2 * g * H);
  const double u = phi * root;
  const double r = d_mm / 1000 / 2;
  const double Q = mu * std::numbers::pi * r * r * root;

  AddFlowKeys(Dic, FlowFromM3s(Q));
  Dic.TryAdd(QStringLiteral("流速_ms"), u);
  Dic.TryAdd(QStringLiteral("压力_mh2o"), H);
  Dic.TryAdd(QStringLiteral("压力_mpa"), mpa);
  Dic.TryAdd(QStringLiteral("压力_kpa"), kpa);
  Dic.TryAdd(QStringLiteral("压力_Kgfcm2"), kgf);
  return QString();
}

}  // namespace outflow
