#include "HydraulicKeys.h"
#include "DictKeys.h"

#include "Semantics.h"

#include <numbers>

#include "Semantics.h"
#include "UnitConverter.h"

namespace {
TFlowUnits FromConverter(const TConverter_Flow* flow) {
  return {flow->D_LS(), flow->D_LM(), flow->D_M3H(), flow->D_M3S()};
}
}  // namespace

TFlowUnits ReadFlowKeys(const TParamDict& Dic) { return ReadFlowKeys(Dic, QStringLiteral("流量")); }

TFlowUnits ReadFlowKeys(const TParamDict& Dic, const QString& name) {
  TConverter_Flow* flow = GetConverterFlow();
  TValue v;
  if (Dic.TryGetValue(name + QStringLiteral("_ls"), v)) flow->D_LS(v.toDouble());
  else if (Dic.TryGetValue(name + QStringLiteral("_lm"), v)) flow->D_LM(v.toDouble());
  else if (Dic.TryGetValue(name + QStringLiteral("_m3h"), v)) flow->D_M3H(v.toDouble());
  else flow->D_M3S(Dic.F(name + QStringLiteral("_m3s")));
  return FromConverter(flow);
}

TFlowUnits FlowFromM3s(double m3s) {
  TConverter_Flow* flow = GetConverterFlow();
  flow->D_M3S(m3s);
  return FromConverter(flow);
}

void AddFlowKeys(TParamDict& Dic, const TFlowUnits& q) {
  Dic.TryAdd(DictKey::FlowLs, q.ls);
  Dic.TryAdd(DictKey::FlowLm, q.lm);
  Dic.TryAdd(DictKey::FlowM3h, q.m3h);
  Dic.TryAdd(DictKey::FlowM3s, q.m3s);
}

void AddPressureKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double mpa, const QString& suffix,
                     TPressureKeyOrder order) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_MPa(mpa);
  const auto add = [&](const QString& unit, double value) { Dic.TryAdd(name + unit + unitTail + suffix, value); };
  if (order == TPressureKeyOrder::MPa_KPa_MH2O) {
    add(QStringLiteral("_mpa"), p->D_MPa());
    add(QStringLiteral("_kpa"), p->D_KPa());
    add(QStringLiteral("_mh2o"), p->D_mH2O());
  } else {
    add(QStringLiteral("_mh2o"), p->D_mH2O());
    add(QStringLiteral("_kpa"), p->D_KPa());
    add(QStringLiteral("_mpa"), p->D_MPa());
  }
}

namespace {
// An entered pressure in MPa: the first of "_mpa", "_kpa", "_mh2o" present, or with allUnits
// then "_Kgfcm2", "_bar", "_psi"; the last one asked for raises its missing-key error.
double ReadPressureInput(const TParamDict& Dic, const QString& name, bool allUnits) {
  TConverter_Pressure* p = GetConverterPressure();
  TValue v;
  const auto has = [&](const char* tail) { return Dic.TryGetValue(name + QLatin1String(tail), v); };
  if (has("_mpa")) p->D_MPa(v.toDouble());
  else if (has("_kpa")) p->D_KPa(v.toDouble());
  else if (!allUnits) p->D_mH2O(Dic.F(name + QStringLiteral("_mh2o")));
  else if (has("_mh2o")) p->D_mH2O(v.toDouble());
  else if (has("_Kgfcm2")) p->D_Kgfcm2(v.toDouble());
  else if (has("_bar")) p->D_bar(v.toDouble());
  else p->D_PSI(Dic.F(name + QStringLiteral("_psi")));
  return p->D_MPa();
}
}  // namespace

double ReadPressureKeys(const TParamDict& Dic, const QString& name) { return ReadPressureInput(Dic, name, false); }

double ReadPressureKeysMPa(const TParamDict& Dic, const QString& name) { return ReadPressureInput(Dic, name, true); }

double TLiquidColumn::MPaOf(double metres) const { return CheckFinite(rho * g * metres / 1e6); }

double TLiquidColumn::MetresOf(double mpa) const { return CheckFinite(mpa * 1e6 / CheckFinite(rho * g)); }

void AddLiquidHeadKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double metres,
                       const TLiquidColumn& liquid, TPressureKeyOrder order) {
  const double mpa = liquid.MPaOf(metres);
  const auto add = [&](const QString& unit, double value) { Dic.TryAdd(name + unit + unitTail, value); };
  if (order == TPressureKeyOrder::MPa_KPa_MH2O) {
    add(QStringLiteral("_mpa"), mpa);
    add(QStringLiteral("_kpa"), mpa * 1000);
    add(QStringLiteral("_mh2o"), metres);
  } else {
    add(QStringLiteral("_mh2o"), metres);
    add(QStringLiteral("_kpa"), mpa * 1000);
    add(QStringLiteral("_mpa"), mpa);
  }
}

double ReadLiquidHeadKeys(const TParamDict& Dic, const QString& name, const TLiquidColumn& liquid) {
  TValue v;
  if (Dic.TryGetValue(name + QStringLiteral("_mpa"), v)) return liquid.MetresOf(v.toDouble());
  if (Dic.TryGetValue(name + QStringLiteral("_kpa"), v)) return liquid.MetresOf(v.toDouble() / 1000);
  return Dic.F(name + QStringLiteral("_mh2o"));
}

TPipeInputs ReadPipeInputs(const TParamDict& Dic, bool withRun) {
  TPipeInputs in;
  in.dNominal = Dic.F(DictKey::NominalDiameter);
  in.dInner = Dic.F(DictKey::InnerDiameter);
  if (withRun) {
    in.length = Dic.F(DictKey::PipeLength);
    in.localPct = Dic.F(DictKey::LocalLossPercent);
  }
  Dic.Items(DictKey::SizePrefix);
  in.byInner = Dic.B(DictKey::ByInnerDiameter);
  return in;
}

QString EntryName(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.left(p) : entry;
}

QString EntryValue(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.mid(p + 1) : QString();
}

QString ValueOfName(const QStringList& list, const QString& name) {
  for (const QString& e : list)
    if (SameTextAZ(EntryName(e), name)) return EntryValue(e);
  return QString();
}

QStringList EntryValues(const QStringList& list) {
  QStringList values;
  for (const QString& e : list) values << EntryValue(e);
  return values;
}

double PipeVelocity(double q_m3s, double d_mm) {
  const double r = d_mm / 1000 / 2;
  return CheckFinite(q_m3s / (std::numbers::pi * r * r));
}
