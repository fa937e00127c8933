#include "Unit03007Func.h"

#include "PartlyFullPipeRoutine.h"

void Calc03007(TParamDict& F_Value, QString& S_Error) { drainage::CalcPartlyFullPipe(F_Value, S_Error); }
