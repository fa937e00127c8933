#include "Unit06005Func.h"

#include "OrificePlateRoutine.h"

namespace Unit06005Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { orifice::CalcOrificePlate(Dic, ErrMsg, 0); }

}  // namespace Unit06005Func
