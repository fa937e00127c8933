#include "Unit03007Func.h"

#include "PartlyFullPipeRoutine.h"

namespace Unit03007Func {
void Calc(TParamDict& Dic, QString& ErrMsg) { drainage::CalcPartlyFullPipe(Dic, ErrMsg); }
}  // namespace Unit03007Func
