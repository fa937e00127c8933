#include "calculators/drainage/Unit03001Func.h"

#include "calculators/drainage/PartlyFullPipeRoutine.h"

namespace Unit03001Func {
void Calc(TParamDict& Dic, QString& ErrMsg) { drainage::CalcPartlyFullPipe(Dic, ErrMsg); }
}  // namespace Unit03001Func
