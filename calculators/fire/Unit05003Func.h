#pragma once
// Formula routine of calculator 5003: hydrant pipe hydraulics by Hazen-Williams.

#include "ParamDict.h"

#include <QString>

namespace Unit05003Func {
// Adds velocity, the losses and the velocity pressure. ErrMsg is emptied first; on failure it
// holds the reason and no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05003Func
