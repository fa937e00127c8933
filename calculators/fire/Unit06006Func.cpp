#include "calculators/fire/Unit06006Func.h"

#include "calculators/fire/ThrottlePipeRoutine.h"

namespace Unit06006Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { throttle::CalcThrottlePipe(Dic, ErrMsg); }

}  // namespace Unit06006Func
