#pragma once
// Formula routine of calculator 5009, the throttle pipe of the hydrant (消防节流管).

#include "ParamDict.h"

#include <QString>

namespace Unit05009Func {
// See throttle::CalcThrottlePipe (ThrottlePipeRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05009Func
