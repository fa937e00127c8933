#include "calculators/supply/Unit01013Func.h"
#include "DictKeys.h"

#include "calculators/supply/OutflowRoutine.h"

namespace Unit01013Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  const double d = Dic.F(DictKey::InnerDiameter);
  ErrMsg = outflow::CalcOutflow(Dic, Coefficient, Coefficient, d);
}

}  // namespace Unit01013Func
