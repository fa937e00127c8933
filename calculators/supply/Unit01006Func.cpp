#include "calculators/supply/Unit01006Func.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "calculators/supply/DesignFlowRoutine.h"

#include <algorithm>

namespace Unit01006Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  const double ns = Dic.F(QStringLiteral("相同管段数"));
  // One section's sums (as the listed rows give them), then times the ns like sections.
  double qnb1 = 0, qfv1 = 0, qmax = 0;
  const long long n = Dic.I(DictKey::RowCount);
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    const QString name = Dic.S(QStringLiteral("卫生器具名称") + k);
    const double count = Dic.F(QStringLiteral("卫生器具数量") + k);
    const double q = Dic.F(QStringLiteral("卫生器具给水额定流量_ls") + k);
    const double b = Dic.F(QStringLiteral("卫生器具同时给水百分数_百分之") + k) / 100;
    // The flush valves are computed alone (the last such row counts).
    if (name == kFlushValve) qfv1 = q * b * count;
    else qnb1 += q * b * count;
    qmax = std::max(qmax, q);
  }
  const double qfv = qfv1 * ns, qnb = qnb1 * ns;
  // Clause 3.7.9: flush valves below 1.2 L/s are taken as 1.2 L/s.
  const double qfvd = (qfv > 0 && qfv < 1.2) ? 1.2 : qfv;
  const double qg1 = qnb + qfvd;
  const double q = qmax > qg1 ? qmax : qg1;
  Dic.TryAdd(QStringLiteral("大便器自闭阀流量_ls"), qfvd);
  Dic.TryAdd(QStringLiteral("大便器自闭阀流量初算_ls"), qfv);
  Dic.TryAdd(QStringLiteral("除大便器自闭阀外qnb"), qnb);
  Dic.TryAdd(QStringLiteral("最大卫生器具给水额定流量_ls"), qmax);
  Dic.TryAdd(QStringLiteral("设计秒流量初算1_ls"), qg1);
  Dic.TryAdd(QStringLiteral("大便器自闭阀单管段流量_ls"), qfv1);
  Dic.TryAdd(QStringLiteral("除大便器自闭阀外单管段qnb"), qnb1);
  const double m3s = supply::AddDesignFlowKeys(Dic, QStringLiteral("设计秒流量"), q);
  ErrMsg = supply::AddGoodSupplyPipe(Dic, m3s);
}

}  // namespace Unit01006Func
