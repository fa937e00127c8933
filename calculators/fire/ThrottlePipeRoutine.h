#pragma once
// The formula routine shared by the three throttle pipe calculators (5009 hydrant, 6006
// sprinkler, 7007 water spray): the drop of a throttle pipe of a given length (mode 0), or the
// length a wanted drop needs (mode 1). The drop is the local loss of the reducer and expander
// pair plus the friction loss along the throttle pipe.

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "NoiseCompare.h"
#include "calculators/common/HydrantPipeRoutine.h"
#include "ParamDict.h"
#include "Semantics.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace throttle {

// True when the wanted drop is below the local loss of the reducer and expander pair (mode 1):
// no length of this size gives it.
inline constexpr const char* kThrottleTooNarrowKey = "节流管管径偏小";

// Reads 节流管计算类型ID (0 or 1), 重力加速度_ms2 (g, as the book prints it), the flow key, 节流管局部阻力系数 (ζ),
// 节流管计算内径_mm (dg) and, in mode 0, 节流管长度_m, in mode 1 the wanted drop 节流管水头损失_mpa/_kpa/_mh2o. Adds
// the flow in four units and 节流管平均流速_ms; mode 0 the drop in MPa, kPa and mH2O; mode 1 the length (none when
// kThrottleTooNarrowKey is true), the drop in the three units, 节流管局部水头损失_mpa and kThrottleTooNarrowKey.
inline void CalcThrottlePipe(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  {
    const long long mode = Dic.I(QStringLiteral("节流管计算类型ID"));
    const TFlowUnits q = ReadFlowKeys(Dic);
    const double zeta = Dic.F(QStringLiteral("节流管局部阻力系数"));
    const double dg = Dic.F(QStringLiteral("节流管计算内径_mm"));
    const double g = Dic.F(DictKey::Gravity);
    const double Vg = CheckFinite(q.m3s / (std::numbers::pi * std::pow(dg / 1000 / 2, 2)));
    const double Hj = CheckFinite(0.01 * zeta * Vg * Vg / (2 * g));
    // Friction per metre; the exponent applies to dg in metres.
    const double k = CheckFinite(1.07e-5 * Vg * Vg / std::pow(dg / 1000, 1.3));

    if (mode == 0) {
      const double L = Dic.F(QStringLiteral("节流管长度_m"));
      const double Hg = CheckFinite(Hj + k * L);
      AddFlowKeys(Dic, q);
      Dic.TryAdd(QStringLiteral("节流管平均流速_ms"), Vg);
      AddPressureKeys(Dic, QStringLiteral("节流管水头损失"), QString(), Hg, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
      return;
    }

    const double Hg = CheckFinite(ReadPressureKeys(Dic, QStringLiteral("节流管水头损失")));
    // A zero flow has no friction to take the drop.
    if (k == 0) throw TCalcError(QStringLiteral("除数为零"));
    // The reducer and expander alone already take more than the wanted drop: no length of this
    // size gives it, and a negative length is none. A wider throttle pipe is needed. A drop equal
    // to the pair's within rounding noise (typed in another unit, say) needs no length at all.
    const bool exact = EqualWithinNoise(Hg, Hj);
    const bool tooNarrow = !exact && Hg < Hj;
    AddFlowKeys(Dic, q);
    Dic.TryAdd(QStringLiteral("节流管平均流速_ms"), Vg);
    if (!tooNarrow) Dic.TryAdd(QStringLiteral("节流管长度_m"), exact ? 0.0 : CheckFinite((Hg - Hj) / k));
    AddPressureKeys(Dic, QStringLiteral("节流管水头损失"), QString(), Hg, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
    Dic.TryAdd(QStringLiteral("节流管局部水头损失_mpa"), Hj);
    Dic.TryAdd(QString::fromUtf8(kThrottleTooNarrowKey), tooNarrow);
  }
}

}  // namespace throttle
