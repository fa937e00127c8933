#pragma once
// Formula routine of calculator 5001: hydrant pipe hydraulics by Darcy-Weisbach with the
// Colebrook-White friction factor.

#include "ParamDict.h"

#include <QString>

namespace Unit05001Func {
// Adds velocity, viscosity, Reynolds number, friction factor, the losses and the velocity
// pressure. ErrMsg is emptied first; on failure it holds the reason and no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05001Func
