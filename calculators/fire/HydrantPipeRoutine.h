#pragma once
// Steps shared by the pipe formula routines of one section (hydrant pipes 5001 Darcy-Weisbach,
// 5002 Chezy with Manning's coefficient, 5003 Hazen-Williams; outdoor transmission pipes 1010,
// 1011, 1012 by the same three formulas): the flow in every unit, the pipe inputs, the water
// temperature and viscosity, the mean velocity, and the losses and velocity pressure converted to
// every pressure unit.

#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <QString>

#include <cmath>
#include <numbers>

// The friction factor by stepping: six passes with steps 0.1 ... 0.000001 (one step counter for
// all of them, passes end when it exceeds 9999), each ending one step back from the first
// lambda whose Colebrook residual is negative. False when a step meets a floating-point fault
// (zero or negative Reynolds number, a logarithm of zero or less): no lambda then.
inline bool SteppedFrictionFactor(double Re, double eps_m, double dj_m, double& lambda) {
  static constexpr double kSteps[] = {0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
  constexpr int kStepCap = 9999;
  double l = 0;
  int n = 0;
  for (const double s : kSteps) {
    for (;;) {
      ++n;
      l += s;
      // Every intermediate is tested: a zero flow makes 2.51/(Re*sqrt(l)) infinite, and the
      // residual would then stay +inf and run the search on to its step cap as if it had found
      // something. The original platform raised here; so do we.
      const double sq = std::sqrt(l);
      const double t = 2.51 / (Re * sq);
      const double arg = t + eps_m / (3.71 * dj_m);
      const double lg = std::log10(arg);
      const double r = 1 / sq - (-2.0 * lg);
      if (!std::isfinite(sq) || !std::isfinite(t) || !std::isfinite(arg) || !std::isfinite(lg) || !std::isfinite(r))
        return false;
      if (n > kStepCap || !(r >= 0)) break;
    }
    l -= s;
  }
  lambda = l;
  return true;
}

namespace hydrant {

// A floating-point fault stops the routine at the step that made it, with the fault's own name
// ("除数为零" for a zero diameter), rather than computing on with an infinity.
inline double Finite(double x) {
  if (std::isfinite(x)) return x;
  const QString fault = FloatFaultText();
  throw TCalcError(fault.isEmpty() ? QStringLiteral("无效的浮点运算") : fault);
}

// The flow in every unit and the pipe inputs.
struct PipeInputs {
  TFlowUnits q;
  double d_mm = 0;  // diameter used
  double dj = 0;    // the same in m
  double L = 0;     // length, m
  double k = 0;     // local loss, % of the friction loss
};

// Flow: the first flow key present, in the order L/s, L/min, m3/h, m3/s, read back in all four.
inline void ReadFlow(const TParamDict& F_Value, PipeInputs& in) { in.q = ReadFlowKeys(F_Value); }

// The pipe keys after the calculator's own coefficient (read by the caller).
inline void ReadPipe(const TParamDict& F_Value, PipeInputs& in) {
  const TPipeInputs pipe = ReadPipeInputs(F_Value, true);
  in.L = pipe.length;
  in.k = pipe.localPct;
  in.d_mm = pipe.d();
  in.dj = in.d_mm / 1000;
}

// The water temperature of the first temperature key present (水的温度_C, _F, _K), in all three
// units through the temperature converter.
struct WaterTemperature {
  double C = 0, F = 0, K = 0;
};
inline WaterTemperature ReadTemperature(const TParamDict& F_Value) {
  TConverter_Temperater* tc = GetConverterTemperater();
  if (F_Value.ContainsKey(QStringLiteral("水的温度_C")))
    tc->D_C(F_Value.F(QStringLiteral("水的温度_C")));
  else if (F_Value.ContainsKey(QStringLiteral("水的温度_F")))
    tc->D_F(F_Value.F(QStringLiteral("水的温度_F")));
  else
    tc->D_K(F_Value.F(QStringLiteral("水的温度_K")));
  return {tc->D_C(), tc->D_F(), tc->D_K()};
}
// Adds (add-if-absent) the temperature in ℃, ℉ and K.
inline void AddTemperatureKeys(TParamDict& F_Value, const WaterTemperature& t) {
  F_Value.TryAdd(QStringLiteral("水的温度_C"), t.C);
  F_Value.TryAdd(QStringLiteral("水的温度_F"), t.F);
  F_Value.TryAdd(QStringLiteral("水的温度_K"), t.K);
}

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
inline void AddDarcyKeys(TParamDict& F_Value, const DarcyWater& w) {
  AddTemperatureKeys(F_Value, w.t);
  F_Value.TryAdd(QStringLiteral("运动黏滞系数_m2s"), w.vv);
  F_Value.TryAdd(QStringLiteral("动力黏滞系数_Pas"), w.mu);
  F_Value.TryAdd(QStringLiteral("水的密度_kgm3"), w.rho);
  F_Value.TryAdd(QStringLiteral("雷诺数"), w.Re);
  F_Value.TryAdd(QStringLiteral("沿程损失阻力系数"), w.lambda);
}

// Kinematic viscosity of water at T ℃, m2/s: vv = 1.775e-6 / (1 + 0.0337 T + 0.000221 T²).
inline double KinematicViscosity(double T) { return Finite(1.775e-6 / (1 + 0.0337 * T + 0.000221 * T * T)); }

// A unit loss in metres of water per metre, in MPa/m through the pressure converter (so every
// unit of it follows the option's metres of water per MPa).
inline double MH2OToMPa(double mh2o) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_mH2O(mh2o);
  return p->D_MPa();
}

// Mean velocity, m/s.
inline double MeanVelocity(const PipeInputs& in) {
  const double r = in.d_mm / 1000 / 2;
  return Finite(in.q.m3s / (std::numbers::pi * r * r));
}

// What AddCommonResults writes besides the flow, velocity and losses.
enum ResultPart : unsigned { kDiameterKey = 1, kVelocityPressure = 2, kAllParts = 3 };

// Friction, local and total loss and the velocity pressure from the unit loss i (MPa/m), added
// (add-if-absent) with the flow and velocity keys in the order the calculation book lists them.
// Everything is computed before the first key is added, so a fault adds none.
inline void AddCommonResults(TParamDict& F_Value, const PipeInputs& in, double v, double i, unsigned parts = kAllParts) {
  const double Pf = Finite(i * in.L);
  const double Pp = Finite(Pf * in.k / 100);
  const double P = Finite(Pf + Pp);
  const bool withPv = parts & kVelocityPressure;
  const double Pv = withPv ? Finite(8.11e-10 * in.q.ls * in.q.ls / std::pow(in.dj, 4)) : 0;

  if (parts & kDiameterKey) F_Value.TryAdd(QStringLiteral("实际计算管径_mm"), in.d_mm);
  AddFlowKeys(F_Value, in.q);
  F_Value.TryAdd(QStringLiteral("平均流速_ms"), v);
  if (withPv)
    AddPressureKeys(F_Value, QStringLiteral("速度压力"), QString(), Pv, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
  AddPressureKeys(F_Value, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  AddPressureKeys(F_Value, QStringLiteral("沿程水头损失"), QString(), Pf);
  AddPressureKeys(F_Value, QStringLiteral("局部水头损失"), QString(), Pp);
  AddPressureKeys(F_Value, QStringLiteral("全部水头损失"), QString(), P);
}

}  // namespace hydrant
