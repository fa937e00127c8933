#include "Unit01001Func.h"

#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

namespace SupplyHydraulics {

double ReadFlowM3s(const TParamDict& Dic) {
  TConverter_Flow* flow = GetConverterFlow();
  TValue v;
  if (Dic.TryGetValue(QStringLiteral("流量_ls"), v))
    flow->D_LS(v.toDouble());
  else if (Dic.TryGetValue(QStringLiteral("流量_lm"), v))
    flow->D_LM(v.toDouble());
  else if (Dic.TryGetValue(QStringLiteral("流量_m3h"), v))
    flow->D_M3H(v.toDouble());
  else
    flow->D_M3S(Dic.F(QStringLiteral("流量_m3s")));  // missing: "找不到参数" error
  return flow->D_M3S();
}

void AddPressureKeys(TParamDict& Dic, const QString& name, const QString& unitTail, double mpa,
                     const QString& suffix) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_MPa(mpa);
  Dic.TryAdd(name + QStringLiteral("_mh2o") + unitTail + suffix, p->D_mH2O());
  Dic.TryAdd(name + QStringLiteral("_kpa") + unitTail + suffix, p->D_KPa());
  Dic.TryAdd(name + QStringLiteral("_mpa") + unitTail + suffix, p->D_MPa());
}

}  // namespace SupplyHydraulics

namespace Unit01001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace SupplyHydraulics;
  ErrMsg = RunFloatGuarded([&]() -> QString {
    const double q = ReadFlowM3s(Dic);
    // The converter is shared; keep this calculation's flows before anything else uses it.
    const double ls = GetConverterFlow()->D_LS(), lm = GetConverterFlow()->D_LM(),
                 m3h = GetConverterFlow()->D_M3H();

    const int code = int(Dic.I(QStringLiteral("系统类型id")));
    const double C = Dic.F(QStringLiteral("海澄威廉系数"));
    const double dn = Dic.F(QStringLiteral("管径_mm"));
    const double dInner = Dic.F(QStringLiteral("管道计算内径_mm"));
    const double L = Dic.F(QStringLiteral("管长_m"));
    const double pct = Dic.F(QStringLiteral("局部水损_百分之"));
    Dic.S(QStringLiteral("管径符号"));  // required by the book
    const bool byInner = Dic.B(QStringLiteral("按内径计算"));

    double dj = 0, v = 0, i = 0, hy = 0, hj = 0, hz = 0;
    const QString err =
        GetSubFunc()->CalcSupplyFlow(code, C, q, dn, dInner, L, pct, byInner, dj, v, i, hy, hj, hz);
    if (!err.isEmpty()) return err;

    Dic.TryAdd(QStringLiteral("实际计算管径_mm"), dj);
    Dic.TryAdd(QStringLiteral("流量_ls"), ls);
    Dic.TryAdd(QStringLiteral("流量_lm"), lm);
    Dic.TryAdd(QStringLiteral("流量_m3h"), m3h);
    Dic.TryAdd(QStringLiteral("流量_m3s"), q);
    Dic.TryAdd(QStringLiteral("平均流速_ms"), v);
    AddPressureKeys(Dic, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
    AddPressureKeys(Dic, QStringLiteral("沿程水头损失"), QString(), hy);
    AddPressureKeys(Dic, QStringLiteral("局部水头损失"), QString(), hj);
    AddPressureKeys(Dic, QStringLiteral("全部水头损失"), QString(), hz);
    return QString();
  });
}

}  // namespace Unit01001Func
