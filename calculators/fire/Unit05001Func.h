#pragma once
// Formula routine of calculator 5001: hydrant pipe hydraulics by Darcy-Weisbach with the
// Colebrook-White friction factor.

#include "ParamDict.h"

#include <QString>

// Adds velocity, viscosity, Reynolds number, friction factor, the losses and the velocity
// pressure. S_Error is emptied first; on failure it holds the reason and no result key is added.
void Calc05001(TParamDict& F_Value, QString& S_Error);
