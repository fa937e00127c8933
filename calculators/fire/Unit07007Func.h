#pragma once
// Formula routine of calculator 7007, the throttle pipe of the water spray (水喷雾节流管).

#include "ParamDict.h"

#include <QString>

namespace Unit07007Func {
// See throttle::CalcThrottlePipe (ThrottlePipeRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit07007Func
