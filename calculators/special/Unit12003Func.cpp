#include "calculators/special/Unit12003Func.h"

#include "DictKeys.h"
#include "Semantics.h"

namespace Unit12003Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double K = Dic.F(QStringLiteral("钢管单位长度理论质量系数"));
  const double t = Dic.F(QStringLiteral("管道壁厚_mm"));
  const double D = Dic.F(QStringLiteral("管道或设备外径_mm"));
  const double L = Dic.F(DictKey::PipeLength);
  // A wall thicker than half the outside diameter leaves no bore: the mass would be wrong or negative.
  if (!(D > 2 * t)) {
    ErrMsg = QStringLiteral("钢管外径D应大于2倍公称壁厚t！");
    return;
  }
  // 0.02466 = π × 7.85 kg/dm³ / 1000, the mass per metre of 1 mm² of steel wall.
  Dic.TryAdd(QStringLiteral("钢管理论质量_kg"), CheckFinite(K * 0.02466 * t * (D - t) * L));
}

}  // namespace Unit12003Func
