#include "calculators/fire/Unit06002Func.h"

#include "calculators/common/FittingLengthRoutine.h"

namespace Unit06002Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  fittinglength::SumRows(Dic);
}

}  // namespace Unit06002Func
