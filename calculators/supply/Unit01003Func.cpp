#include "calculators/supply/Unit01003Func.h"

#include "Semantics.h"

namespace Unit01003Func {

void Calc(TParamDict& Dic, QString& /*ErrMsg*/) {
  const long long n = Dic.I(QStringLiteral("总行数"));
  double L = 0;
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    L += Dic.F(QStringLiteral("单个管件折算管长_m") + k) * Dic.F(QStringLiteral("管件数量") + k);
  }
  Dic.TryAdd(QStringLiteral("管件总折算管长_m"), L);
}

}  // namespace Unit01003Func
