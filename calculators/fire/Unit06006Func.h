#pragma once
// Formula routine of calculator 6006, the throttle pipe of the sprinkler (喷淋节流管).

#include "ParamDict.h"

#include <QString>

namespace Unit06006Func {
// See throttle::CalcThrottlePipe (ThrottlePipeRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit06006Func
