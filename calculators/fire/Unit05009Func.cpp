#include "Unit05009Func.h"

#include "ThrottlePipeRoutine.h"

namespace Unit05009Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { throttle::CalcThrottlePipe(Dic, ErrMsg); }

}  // namespace Unit05009Func
