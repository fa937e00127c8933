#include "calculators/fire/Unit07006Func.h"

#include "calculators/fire/OrificePlateRoutine.h"

namespace Unit07006Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { orifice::CalcOrificePlate(Dic, ErrMsg, 0); }

}  // namespace Unit07006Func
