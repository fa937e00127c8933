#include "calculators/fire/Unit05004Func.h"

#include "calculators/common/FittingLengthRoutine.h"

namespace Unit05004Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  fittinglength::SumRows(Dic);
}

}  // namespace Unit05004Func
