#include "calculators/supply/Unit01007Func.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

namespace Unit01007Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  double Qd = 0, Qh = 0, Qp = 0;
  const long long n = Dic.I(DictKey::RowCount);
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    const double qL = Dic.F(QStringLiteral("最高日用水定额") + k);
    const double T = Dic.F(QStringLiteral("用水小时_h") + k);
    const double Kh = Dic.F(QStringLiteral("时变化系数kh") + k);
    const double count = Dic.F(QStringLiteral("数量") + k);
    // Make-up rows give a percentage of a volume; the others litres per unit.
    const double divisor = Dic.S(QStringLiteral("定额单位") + k).contains(u'%') ? 100 : 1000;
    const double day = qL / divisor * count;
    Qd += day;
    Qh += day / T * Kh;
    Qp += day / T;
  }
  // Zero hours of use: the error, and no infinite demand in the dictionary.
  if (const QString fault = FloatFaultText(); !fault.isEmpty()) {
    ErrMsg = fault;
    return;
  }
  const double p = GetSubFunc()->GetNumFromStr(Dic.S(QStringLiteral("未预见水量_百分之")), true);
  const double f = p / 100 + 1;
  Dic.TryAdd(QStringLiteral("不含未预见最高日用水量_m3d"), Qd);
  Dic.TryAdd(QStringLiteral("不含未预见最大时用水量_m3h"), Qh);
  Dic.TryAdd(QStringLiteral("不含未预见平均时用水量_m3h"), Qp);
  Dic.TryAdd(QStringLiteral("最高日用水量_m3d"), f * Qd);
  Dic.TryAdd(QStringLiteral("最大时用水量_m3h"), f * Qh);
  Dic.TryAdd(QStringLiteral("平均时用水量_m3h"), f * Qp);
}

}  // namespace Unit01007Func
