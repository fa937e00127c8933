#include "Unit07006Func.h"

#include "OrificePlateRoutine.h"

namespace Unit07006Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { orifice::CalcOrificePlate(Dic, ErrMsg, 0); }

}  // namespace Unit07006Func
