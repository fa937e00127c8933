#include "calculators/fire/Unit07005Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

#include <cmath>

namespace Unit07005Func {

namespace {

const QString kDrop = QStringLiteral("减压孔板水头损失");

// The flow of the first flow key present; a mass flow is turned into volume at the density r.
TFlowUnits ReadFlow(const TParamDict& Dic, double r) {
  for (const char* unit : {"_ls", "_lm", "_m3h", "_m3s"})
    if (Dic.ContainsKey(QStringLiteral("流量") + QLatin1String(unit))) return ReadFlowKeys(Dic);
  const double kgh = Dic.F(QStringLiteral("流量_kgh"));
  TConverter_Flow* flow = GetConverterFlow();
  flow->D_M3H(CheckFinite(kgh / r));
  return {flow->D_LS(), flow->D_LM(), flow->D_M3H(), flow->D_M3S()};
}

void AddFlowWithMass(TParamDict& Dic, const QString& name, const TFlowUnits& q, double kgh) {
  Dic.TryAdd(name + QStringLiteral("_ls"), q.ls);
  Dic.TryAdd(name + QStringLiteral("_lm"), q.lm);
  Dic.TryAdd(name + QStringLiteral("_m3h"), q.m3h);
  Dic.TryAdd(name + QStringLiteral("_m3s"), q.m3s);
  Dic.TryAdd(name + QStringLiteral("_kgh"), kgh);
}

}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const long long mode = Dic.I(QStringLiteral("减压孔板计算类型ID"));
  const double r = Dic.F(QStringLiteral("水的密度_kgm3"));
  // The temperature is only required: the density stands for it.
  if (!Dic.ContainsKey(QStringLiteral("水的温度_C")) && !Dic.ContainsKey(QStringLiteral("水的温度_F")))
    Dic.F(QStringLiteral("水的温度_K"));
  const TFlowUnits q = ReadFlow(Dic, r);
  const double G = CheckFinite(q.m3h * r);
  const double D = Dic.F(DictKey::InnerDiameter);
  const double D2 = D * D;
  TSubFunc* sub = GetSubFunc();
  TConverter_Pressure* p = GetConverterPressure();

  // The tables are read at n (or X) as computed, interpolated between their rows.
  double n = 0, a = 0, X = 0, m = 0, dP = 0, h = 0;
  if (mode == 0) {
    h = Dic.F(QStringLiteral("圆缺型减压孔板圆缺高度_mm"));
    n = CheckFinite(h / D);
    const QString e = sub->GetYuanQueParameter(n, a, X, m);
    if (!e.isEmpty()) {
      ErrMsg = e;
      return;
    }
    dP = CheckFinite(std::pow(CheckFinite(G / X / 0.01 / D2), 2) / r);
    p->D_mmH2O(dP);
  } else {
    p->D_MPa(ReadPressureKeys(Dic, kDrop));
    dP = p->D_mmH2O();
    X = CheckFinite(G / (CheckFinite(std::sqrt(CheckFinite(dP * r))) * (D2 * 0.01)));
    const QString e = sub->GetYuanQueParameter(n, a, X, m);
    if (!e.isEmpty()) {
      ErrMsg = e;
      return;
    }
    h = D * n;
  }
  const double mh2o = p->D_mH2O(), mpa = p->D_MPa(), kpa = p->D_KPa();

  // The flow the plate passes at this drop (ε = 1).
  const double Gc = CheckFinite(std::sqrt(CheckFinite(dP * r)) * (a * 0.0125 * 1 * m * D2));
  TConverter_Flow* flow = GetConverterFlow();
  flow->D_M3H(CheckFinite(Gc / r));
  const TFlowUnits qc{flow->D_LS(), flow->D_LM(), flow->D_M3H(), flow->D_M3S()};

  AddFlowWithMass(Dic, QStringLiteral("流量"), q, G);
  Dic.TryAdd(QStringLiteral("圆缺型减压孔板n"), n);
  Dic.TryAdd(QStringLiteral("圆缺型减压孔板a"), a);
  Dic.TryAdd(QStringLiteral("圆缺型减压孔板X"), X);
  Dic.TryAdd(QStringLiteral("圆缺型减压孔板m"), m);
  Dic.TryAdd(kDrop + QStringLiteral("_mmh2o"), dP);
  Dic.TryAdd(kDrop + QStringLiteral("_mh2o"), mh2o);
  Dic.TryAdd(kDrop + QStringLiteral("_mpa"), mpa);
  Dic.TryAdd(kDrop + QStringLiteral("_kpa"), kpa);
  Dic.TryAdd(QStringLiteral("圆缺型减压孔板圆缺高度_mm"), h);
  AddFlowWithMass(Dic, QStringLiteral("验算流量"), qc, Gc);
}

}  // namespace Unit07005Func
