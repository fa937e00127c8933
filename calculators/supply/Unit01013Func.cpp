#include "Unit01013Func.h"

#include "OutflowRoutine.h"

namespace Unit01013Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg = RunFloatGuarded([&]() -> QString {
    const double d = Dic.F(QStringLiteral("管道计算内径_mm"));
    return outflow::CalcOutflow(Dic, Coefficient, Coefficient, d);
  });
}

}  // namespace Unit01013Func
