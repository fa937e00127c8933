#include "calculators/rain/Unit04001Func.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/rain/StormFormula.h"

#include <cmath>

namespace Unit04001Func {
namespace {

// A flow in L/s under the four keys of prefix + "_ls", "_lm", "_m3s", "_m3h".
void AddFlow(TParamDict& Dic, const QString& prefix, double ls) {
  TConverter_Flow* f = GetConverterFlow();
  f->D_LS(ls);
  Dic.TryAdd(prefix + QStringLiteral("_ls"), f->D_LS());
  Dic.TryAdd(prefix + QStringLiteral("_lm"), f->D_LM());
  Dic.TryAdd(prefix + QStringLiteral("_m3s"), f->D_M3S());
  Dic.TryAdd(prefix + QStringLiteral("_m3h"), f->D_M3H());
}

// The smallest riser of the material that carries the flow of one pipe (Table_G). The computed
// flow is compared, not its two decimals (4.504 L/s is more than a riser of 4.50 carries); a flow
// equal to a capacity within rounding noise is carried.
QString RiserLookup(TParamDict& Dic, double q1_ls) {
  TDBTable t;
  const QString err =
      GetDB()->Query(QStringLiteral("SELECT * FROM Table_G WHERE pipename=?1 AND flow>=?2 ORDER BY flow, rowid"), t,
                     {Dic.S(QStringLiteral("管材")), q1_ls - NoiseBand(q1_ls)});
  if (!err.isEmpty()) return err;
  if (t.IsEmpty()) {
    Dic.TryAdd(QStringLiteral("立管管径符号"), QString());
    Dic.TryAdd(QStringLiteral("立管管径"), QString());
    Dic.TryAdd(QStringLiteral("立管排水能力_ls"), 0.0);
    return QString();
  }
  Dic.TryAdd(QStringLiteral("立管管径符号"), t.AsString(0, QStringLiteral("pre")));
  Dic.TryAdd(QStringLiteral("立管管径"), t.AsString(0, QStringLiteral("diameter")));
  AddFlow(Dic, QStringLiteral("立管排水能力"), t.AsFloat(0, QStringLiteral("flow")));
  return QString();
}

// A gravity pipe at the given fullness and slope key, sized for the flow of one pipe; its keys
// start with `prefix` ("" for the discharge or outdoor pipe, "悬吊管" for the suspended one).
QString SizeDrainagePipe(TParamDict& Dic, const QString& prefix, const QString& slopeKey, double fullness,
                         double q1_m3s) {
  TValue mapped;
  const QString material =
      Dic.TryGetValue(QStringLiteral("管材临时"), mapped) ? mapped.toText() : Dic.S(QStringLiteral("管材"));
  double qMax = 0, v = 0, dDesign = 0, dCalc = 0;
  QString pre;
  const QString err = GetSubFunc()->CalcGoodDrainagePipe(material, Dic.F(slopeKey), fullness, q1_m3s, true, qMax, v,
                                                         dDesign, dCalc, pre);
  if (!err.isEmpty()) return err;
  Dic.TryAdd(prefix + DictKey::SizePrefix, pre);
  // A whole design size reads as the size it is ("200", not "200.00") in the book.
  Dic.TryAdd(prefix + DictKey::NominalDiameter, dDesign == std::trunc(dDesign) && std::abs(dDesign) < 1e9
                                                    ? TValue(static_cast<long long>(dDesign))
                                                    : TValue(dDesign));
  Dic.TryAdd(prefix + QStringLiteral("实际计算管径_mm"), dCalc);
  TConverter_Flow* f = GetConverterFlow();
  f->D_M3S(qMax);
  AddFlow(Dic, prefix + QStringLiteral("排水能力"), f->D_LS());
  Dic.TryAdd(prefix + DictKey::MeanVelocity, v);
  return QString();
}

}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const QString calcText = Dic.S(QStringLiteral("暴雨_计算公式"));
  const int type = int(Dic.I(QStringLiteral("暴雨_公式类型")));
  const double P = Dic.F(QStringLiteral("重现期_年"));
  const double t = Dic.F(QStringLiteral("降雨历时_分"));
  const double F = Dic.F(QStringLiteral("汇水面积_m2"));
  const double K = Dic.F(QStringLiteral("校正系数"));
  const double psi = Dic.F(QStringLiteral("径流系数"));
  // Rounded to the nearest whole pipe, halves to even (2.5 -> 2).
  const double count = std::nearbyint(Dic.F(QStringLiteral("管道数量")));

  const StormFormula::TIntensity q = StormFormula::Evaluate(calcText, type, t, P);
  // The formulas' lg P term turns the intensity negative for return periods far below a year.
  if (!(q.lsha > 0)) {
    ErrMsg = QStringLiteral("暴雨强度应大于0，重现期P过小！");
    return;
  }
  Dic.TryAdd(QStringLiteral("暴雨强度_lsha"), q.lsha);
  Dic.TryAdd(QStringLiteral("暴雨强度_mmmin"), q.mmmin);
  Dic.TryAdd(QStringLiteral("暴雨强度_mmH"), q.mmh);

  const double Q = CheckFinite(K * psi * q.lsha * F / 10000);
  AddFlow(Dic, QStringLiteral("雨水流量"), Q);
  if (count == 0) throw TCalcError(QStringLiteral("除数为零"));
  const double q1 = CheckFinite(Q / count);
  AddFlow(Dic, QStringLiteral("单根雨水流量"), q1);
  const double q1_m3s = Dic.F(QStringLiteral("单根雨水流量_m3s"));

  const QString material = Dic.S(QStringLiteral("管材"));
  if (material == QStringLiteral("塑料管"))
    Dic.TryAdd(QStringLiteral("管材临时"), QStringLiteral("建筑PVC-U平壁排水管"));
  else if (material == QStringLiteral("铸铁管"))
    Dic.TryAdd(QStringLiteral("管材临时"), QStringLiteral("球磨铸铁排水管"));
  else if (material == QStringLiteral("钢管")) Dic.TryAdd(QStringLiteral("管材临时"), QStringLiteral("普通钢管"));

  const long long system = Dic.I(QStringLiteral("系统类型id"));
  const QString discharge = QStringLiteral("坡度_千分之");
  if (system == 1) {
    ErrMsg = RiserLookup(Dic, q1);
    if (ErrMsg.isEmpty()) ErrMsg = SizeDrainagePipe(Dic, QString(), discharge, 1.0, q1_m3s);
  } else if (system == 2) {
    ErrMsg = RiserLookup(Dic, q1);
    if (ErrMsg.isEmpty()) ErrMsg = SizeDrainagePipe(Dic, QString(), discharge, 1.0, q1_m3s);
    if (ErrMsg.isEmpty())
      ErrMsg = SizeDrainagePipe(Dic, QStringLiteral("悬吊管"), QStringLiteral("悬吊管坡度_千分之"), 0.8, q1_m3s);
  } else if (system == 3) {
    ErrMsg = SizeDrainagePipe(Dic, QString(), discharge, 1.0, q1_m3s);
  }
}

}  // namespace Unit04001Func
