#include "calculators/supply/Unit01014Func.h"

#include "calculators/supply/OutflowRoutine.h"

namespace Unit01014Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  const double d = Dic.F(QStringLiteral("孔口内径_mm"));
  const double phi = Dic.F(QStringLiteral("流速系数"));
  const double mu = Dic.F(QStringLiteral("流量系数"));
  ErrMsg = outflow::CalcOutflow(Dic, phi, mu, d);
}

}  // namespace Unit01014Func
