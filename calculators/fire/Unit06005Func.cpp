#include "calculators/fire/Unit06005Func.h"

#include "calculators/fire/OrificePlateRoutine.h"

namespace Unit06005Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { orifice::CalcOrificePlate(Dic, ErrMsg, 0); }

}  // namespace Unit06005Func
