#pragma once
// Formula routine of calculator 3007: gravity outdoor drainage pipe flowing partly full (Manning).

#include "ParamDict.h"

#include <QString>

namespace Unit03007Func {
// Reads the form's keys and adds flow, velocity and section geometry. ErrMsg is emptied first
// and holds the reason when nothing could be computed (then no result key is added).
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit03007Func
