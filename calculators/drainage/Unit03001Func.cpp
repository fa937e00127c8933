#include "Unit03001Func.h"

#include "PartlyFullPipeRoutine.h"

namespace Unit03001Func {
void Calc(TParamDict& Dic, QString& ErrMsg) { drainage::CalcPartlyFullPipe(Dic, ErrMsg); }
}  // namespace Unit03001Func
