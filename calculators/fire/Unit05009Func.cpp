#include "calculators/fire/Unit05009Func.h"

#include "calculators/fire/ThrottlePipeRoutine.h"

namespace Unit05009Func {

void Calc(TParamDict& Dic, QString& ErrMsg) { throttle::CalcThrottlePipe(Dic, ErrMsg); }

}  // namespace Unit05009Func
