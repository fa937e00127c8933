#include "calculators/rain/Unit04002Func.h"

#include "DictKeys.h"
#include "Semantics.h"

namespace Unit04002Func {

namespace {
double RunoffRowNumber(const TParamDict& Dic, const QString& key) {
  const QString text = Dic.S(key);
  double v = 0;
  if (!TryParseStrictDouble(TrimWs(text), v)) throw TCalcError(QStringLiteral("“%1”不是有效的浮点数").arg(text));
  return v;
}
}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const long long n = Dic.I(DictKey::RowCount);
  double sumPsi = 0, sumPhi = 0, sumS = 0;
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    const double psi = RunoffRowNumber(Dic, QStringLiteral("雨量径流系数") + k);
    const double phi = RunoffRowNumber(Dic, QStringLiteral("流量径流系数") + k);
    const double S = RunoffRowNumber(Dic, QStringLiteral("下垫面面积") + k);
    sumPsi += psi * S;
    sumPhi += phi * S;
    sumS += S;
  }
  // The form lets only surfaces of some area into its list; a total of none weights nothing.
  if (!(sumS > 0)) throw TCalcError(QStringLiteral("下垫面总面积应大于0！"));
  const double psi = CheckFinite(sumPsi / sumS);
  const double phi = CheckFinite(sumPhi / sumS);
  Dic.TryAdd(QStringLiteral("雨量径流系数与面积之乘积"), sumPsi);
  Dic.TryAdd(QStringLiteral("流量径流系数与面积之乘积"), sumPhi);
  Dic.TryAdd(QStringLiteral("综合雨量径流系数"), psi);
  Dic.TryAdd(QStringLiteral("综合流量径流系数"), phi);
  Dic.TryAdd(QStringLiteral("下垫面总面积_m2"), sumS);
}

}  // namespace Unit04002Func
