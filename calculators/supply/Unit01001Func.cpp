#include "calculators/supply/Unit01001Func.h"

#include "calculators/common/LibraryPipeRoutine.h"

namespace Unit01001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { librarypipe::Losses(Dic, ErrMsg, &TSubFunc::CalcSupplyFlow); }

}  // namespace Unit01001Func
