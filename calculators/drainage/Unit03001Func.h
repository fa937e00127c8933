#pragma once
// Formula routine of calculator 3001: gravity indoor horizontal drainage pipe flowing partly full (Manning).

#include "ParamDict.h"

#include <QString>

namespace Unit03001Func {
// Reads the form's keys and adds flow, velocity and section geometry. ErrMsg is emptied first
// and holds the reason when nothing could be computed (then no result key is added).
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit03001Func
