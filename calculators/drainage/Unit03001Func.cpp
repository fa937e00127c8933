#include "Unit03001Func.h"

#include "PartlyFullPipeRoutine.h"

void Calc03001(TParamDict& F_Value, QString& S_Error) { drainage::CalcPartlyFullPipe(F_Value, S_Error); }
