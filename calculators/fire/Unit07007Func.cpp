#include "calculators/fire/Unit07007Func.h"

#include "calculators/fire/ThrottlePipeRoutine.h"

namespace Unit07007Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { throttle::CalcThrottlePipe(Dic, ErrMsg); }

}  // namespace Unit07007Func
