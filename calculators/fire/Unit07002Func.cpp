#include "calculators/fire/Unit07002Func.h"

#include "calculators/common/FittingLengthRoutine.h"

namespace Unit07002Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  fittinglength::SumRows(Dic);
}

}  // namespace Unit07002Func
