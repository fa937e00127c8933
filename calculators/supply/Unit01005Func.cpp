#include "calculators/supply/Unit01005Func.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "calculators/supply/DesignFlowRoutine.h"

#include <algorithm>
#include <cmath>

namespace Unit01005Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  double qmax = 0, sumNg = 0, sumAlphaNg = 0;
  const long long n = Dic.I(DictKey::RowCount);
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    qmax = std::max(qmax, Dic.F(QStringLiteral("最大卫生器具给水额定流量_ls") + k));
    const double Ng = Dic.F(QStringLiteral("管段当量") + k);
    sumNg += Ng;
    sumAlphaNg += Ng * Dic.F(QStringLiteral("建筑系数") + k);
  }
  // No equivalents at all: the fault's name, never an infinite coefficient.
  const double alpha = CheckFinite(sumAlphaNg / sumNg);
  double sumQ = 0.2 * sumNg;
  const double qg1 = CheckFinite(0.2 * alpha * std::sqrt(sumNg));
  double qg2 = qg1;
  // Clause 3.7.7: a flush valve adds 1.2 L/s to the computed flow, and its 1.2 L/s (less the
  // 0.1 L/s of the 0.5 equivalent already counted) to the summed rated flows.
  if (Dic.B(QStringLiteral("有大便器自闭阀"))) {
    qg2 = qg1 + 1.2;
    sumQ += 1.1;
  }
  const double q = qmax > qg2 ? qmax : (qg2 <= sumQ ? qg2 : sumQ);
  Dic.TryAdd(QStringLiteral("最大卫生器具给水额定流量_ls"), qmax);
  Dic.TryAdd(QStringLiteral("最大卫生器具给水当量"), qmax);
  Dic.TryAdd(QStringLiteral("给水额定流量累计_ls"), sumQ);
  Dic.TryAdd(QStringLiteral("建筑系数和当量乘积累计"), sumAlphaNg);
  Dic.TryAdd(QStringLiteral("全部给水当量累计"), sumNg);
  Dic.TryAdd(QStringLiteral("加权平均建筑系数"), alpha);
  Dic.TryAdd(QStringLiteral("设计秒流量初算1_ls"), qg1);
  Dic.TryAdd(QStringLiteral("设计秒流量初算2_ls"), qg2);
  const double m3s = supply::AddDesignFlowKeys(Dic, QStringLiteral("设计秒流量"), q);
  ErrMsg = supply::AddGoodSupplyPipe(Dic, m3s);
}

}  // namespace Unit01005Func
