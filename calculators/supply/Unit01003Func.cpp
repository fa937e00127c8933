#include "calculators/supply/Unit01003Func.h"

#include "calculators/common/FittingLengthRoutine.h"

namespace Unit01003Func {

void Calc(TParamDict& Dic, QString& /*ErrMsg*/) { fittinglength::SumRows(Dic); }

}  // namespace Unit01003Func
