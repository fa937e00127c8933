#pragma once
// Dictionary keys the pipe formula routines share: the flow in its four units, the pressure
// quantities written in mH2O, kPa and MPa, and the pipe-section inputs. Every routine reads and
// writes them through these, so a key, its unit conversion and its place in the dictionary are
// the same in every calculation book.

#include "ParamDict.h"

#include <QString>
#include <QStringList>

// One flow in the four units of the flow keys.
struct TFlowUnits {
  double ls = 0;   // L/s
  double lm = 0;   // L/min
  double m3h = 0;  // m3/h
  double m3s = 0;  // m3/s
};

// The flow of the first flow key present, in the order 流量_ls, 流量_lm, 流量_m3h, 流量_m3s, in
// all four units (as the shared flow converter gives them; the converter is left holding it).
// With none present the missing 流量_m3s raises "找不到参数：流量_m3s".
TFlowUnits ReadFlowKeys(const TParamDict& Dic);
// The same for a flow under its own name: "<name>_ls", "<name>_lm", "<name>_m3h", "<name>_m3s".
TFlowUnits ReadFlowKeys(const TParamDict& Dic, const QString& name);
// A flow given in m3/s, in all four units (through the flow converter).
TFlowUnits FlowFromM3s(double m3s);
// Adds, if absent, 流量_ls, 流量_lm, 流量_m3h and 流量_m3s in this order.
void AddFlowKeys(TParamDict& Dic, const TFlowUnits& q);

// The order in which AddPressureKeys writes the three units.
enum class TPressureKeyOrder { MH2O_KPa_MPa, MPa_KPa_MH2O };
// Adds, if absent, "<name>_mh2o<unitTail><suffix>", "<name>_kpa<unitTail><suffix>" and
// "<name>_mpa<unitTail><suffix>" of a pressure given in MPa, converted with the pressure converter
// (unitTail "m" for per-metre quantities, suffix the row number of a list).
void AddPressureKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double mpa,
                     const QString& suffix = QString(), TPressureKeyOrder order = TPressureKeyOrder::MH2O_KPa_MPa);

// An entered pressure "<name>_mpa", "<name>_kpa" or "<name>_mh2o" (the first present, in this
// order) in MPa, through the pressure converter. With none present the missing "<name>_mh2o"
// raises "找不到参数：<name>_mh2o".
double ReadPressureKeys(const TParamDict& Dic, const QString& name);
// A pressure typed under one of "<name>_mpa", "<name>_kpa", "<name>_mh2o", "<name>_Kgfcm2",
// "<name>_bar" and "<name>_psi" (the first present, in this order), in MPa through the pressure
// converter, which is left holding it in every unit. With none present the missing "<name>_psi"
// raises "找不到参数：<name>_psi".
double ReadPressureKeysMPa(const TParamDict& Dic, const QString& name);

// A head of a liquid of density rho (kg/m3) under gravity g (m/s2): metres of that liquid stand
// for the pressure p = ρ·g·H, whatever the liquid. The pressure converter's metres are water's;
// where the liquid's density is an input, its heads go through this instead, so a head typed as a
// pressure is the metres of the liquid pumped or carried, and a loss in metres of the liquid shows
// in MPa, kPa and Pa as the pressure it is.
struct TLiquidColumn {
  double rho = 0;  // kg/m3
  double g = 0;    // m/s2
  // p = ρ·g·H / 10^6 (MPa) of a head in metres of the liquid.
  double MPaOf(double metres) const;
  // H = p·10^6/(ρ·g) (m) of a pressure in MPa; a density or gravity of zero raises through
  // CheckFinite.
  double MetresOf(double mpa) const;
};
// Adds, if absent, "<name>_mh2o<unitTail><suffix>" (the metres of the liquid), "<name>_kpa..." and
// "<name>_mpa..." (ρ·g·H), in the order given.
void AddLiquidHeadKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double metres,
                       const TLiquidColumn& liquid, TPressureKeyOrder order = TPressureKeyOrder::MH2O_KPa_MPa);
// An entered head "<name>_mpa", "<name>_kpa" or "<name>_mh2o" (the first present, in this order)
// in metres of the liquid: a pressure is H = p/(ρ·g), metres stay metres. With none present the
// missing "<name>_mh2o" raises "找不到参数：<name>_mh2o".
double ReadLiquidHeadKeys(const TParamDict& Dic, const QString& name, const TLiquidColumn& liquid);

// The pipe-section inputs: 管径_mm, 管道计算内径_mm, then (withRun) 管长_m and 局部水损_百分之,
// then 管径符号 (required by the book, not used) and 按内径计算, read in this order so a missing
// key is reported as before.
struct TPipeInputs {
  double dNominal = 0;  // mm
  double dInner = 0;    // mm
  double length = 0;    // m (withRun only)
  double localPct = 0;  // local loss, % of the friction loss (withRun only)
  bool byInner = false;
  // The diameter the calculation uses, mm.
  double d() const { return byInner ? dInner : dNominal; }
};
TPipeInputs ReadPipeInputs(const TParamDict& Dic, bool withRun);

// Mean velocity (m/s) of a flow (m3/s) in a full pipe of inner diameter d (mm), v = q/[π×(d/2)^2];
// a zero diameter raises through CheckFinite.
double PipeVelocity(double q_m3s, double d_mm);

// "name=value" lists (the usage lists, a pipe's size and column lists).
// The name of an entry (the whole entry when it has no "=").
QString EntryName(const QString& entry);
// The value of an entry ("" when it has no "=").
QString EntryValue(const QString& entry);
// The value of the first entry whose name equals `name` (a-z case-insensitive); "" when none.
QString ValueOfName(const QStringList& list, const QString& name);
// The values of all entries, in order.
QStringList EntryValues(const QStringList& list);
