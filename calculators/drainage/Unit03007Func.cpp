#include "calculators/drainage/Unit03007Func.h"

#include "calculators/drainage/PartlyFullPipeRoutine.h"

namespace Unit03007Func {
void Calc(TParamDict& Dic, QString& ErrMsg) { drainage::CalcPartlyFullPipe(Dic, ErrMsg); }
}  // namespace Unit03007Func
