#include "calculators/fire/Unit05008Func.h"

#include "calculators/fire/OrificePlateRoutine.h"

namespace Unit05008Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { orifice::CalcOrificePlate(Dic, ErrMsg, 1); }

}  // namespace Unit05008Func
