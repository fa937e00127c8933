#include "calculators/fire/Unit05007Func.h"

#include "Semantics.h"

namespace Unit05007Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  {
    const double Sk = Dic.F(QStringLiteral("水枪充实水柱长度_m"));
    const double k3 = Dic.F(QStringLiteral("消防水带弯曲折减系数"));
    const double Ld = Dic.F(QStringLiteral("消防水带长度_m"));
    // 0.71 = cos 45°, the projection of a jet at the usual upward angle.
    const double Ls = CheckFinite(0.71 * Sk);
    const double R0 = CheckFinite(k3 * Ld + Ls);
    Dic.TryAdd(QStringLiteral("水枪充实水柱投影长度_m"), Ls);
    Dic.TryAdd(QStringLiteral("消火栓保护半径_m"), R0);
  }
}

}  // namespace Unit05007Func
