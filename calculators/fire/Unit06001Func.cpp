#include "calculators/fire/Unit06001Func.h"

#include "calculators/common/LibraryPipeRoutine.h"

namespace Unit06001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { librarypipe::Losses(Dic, ErrMsg, &TSubFunc::CalcSprinklerFlow); }

}  // namespace Unit06001Func
