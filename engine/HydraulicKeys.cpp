#include "HydraulicKeys.h"

#include "Semantics.h"

#include <numbers>

#include "Semantics.h"
#include "UnitConverter.h"

namespace {
TFlowUnits FromConverter(const TConverter_Flow* flow) {
  return {flow->D_LS(), flow->D_LM(), flow->D_M3H(), flow->D_M3S()};
}
}  // namespace

TFlowUnits ReadFlowKeys(const TParamDict& Dic) {
  TConverter_Flow* flow = GetConverterFlow();
  TValue v;
  if (Dic.TryGetValue(QStringLiteral("流量_ls"), v))
    flow->D_LS(v.toDouble());
  else if (Dic.TryGetValue(QStringLiteral("流量_lm"), v))
    flow->D_LM(v.toDouble());
  else if (Dic.TryGetValue(QStringLiteral("流量_m3h"), v))
    flow->D_M3H(v.toDouble());
  else
    flow->D_M3S(Dic.F(QStringLiteral("流量_m3s")));
  return FromConverter(flow);
}

TFlowUnits FlowFromM3s(double m3s) {
  TConverter_Flow* flow = GetConverterFlow();
  flow->D_M3S(m3s);
  return FromConverter(flow);
}

void AddFlowKeys(TParamDict& Dic, const TFlowUnits& q) {
  Dic.TryAdd(QStringLiteral("流量_ls"), q.ls);
  Dic.TryAdd(QStringLiteral("流量_lm"), q.lm);
  Dic.TryAdd(QStringLiteral("流量_m3h"), q.m3h);
  Dic.TryAdd(QStringLiteral("流量_m3s"), q.m3s);
}

void AddPressureKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double mpa,
                     const QString& suffix, TPressureKeyOrder order) {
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

double ReadPressureKeysMPa(const TParamDict& Dic, const QString& name) {
  TConverter_Pressure* p = GetConverterPressure();
  if (Dic.ContainsKey(name + QStringLiteral("_mpa")))
    p->D_MPa(Dic.F(name + QStringLiteral("_mpa")));
  else if (Dic.ContainsKey(name + QStringLiteral("_kpa")))
    p->D_KPa(Dic.F(name + QStringLiteral("_kpa")));
  else
    p->D_mH2O(Dic.F(name + QStringLiteral("_mh2o")));
  return p->D_MPa();
}

TPipeInputs ReadPipeInputs(const TParamDict& Dic, bool withRun) {
  TPipeInputs in;
  in.dNominal = Dic.F(QStringLiteral("管径_mm"));
  in.dInner = Dic.F(QStringLiteral("管道计算内径_mm"));
  if (withRun) {
    in.length = Dic.F(QStringLiteral("管长_m"));
    in.localPct = Dic.F(QStringLiteral("局部水损_百分之"));
  }
  Dic.Items(QStringLiteral("管径符号"));
  in.byInner = Dic.B(QStringLiteral("按内径计算"));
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
