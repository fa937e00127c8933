#include "calculators/special/Unit60004Func.h"

#include "DictKeys.h"
#include "Semantics.h"

namespace Unit60004Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const long long n = Dic.I(DictKey::RowCount);
  double E = 0;
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    const QString text = Dic.S(QStringLiteral("折标准煤系数") + k);
    double coefficient = 0;
    if (!TryParseStrictDouble(TrimWs(text), coefficient))
      throw TCalcError(QStringLiteral("“%1”不是有效的浮点数").arg(text));
    E += coefficient * Dic.F(QStringLiteral("能源工质数量") + k);
  }
  Dic.TryAdd(QStringLiteral("数量综合能耗_kgce"), CheckFinite(E));
}

}  // namespace Unit60004Func
