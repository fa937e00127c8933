#include "Unit07007Func.h"

#include "ThrottlePipeRoutine.h"

namespace Unit07007Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { throttle::CalcThrottlePipe(Dic, ErrMsg); }

}  // namespace Unit07007Func
