#pragma once
// Formula routine of calculator 5001: hydrant pipe hydraulics by Darcy-Weisbach with the
// Colebrook-White friction factor.

#include "ParamDict.h"

#include <QString>

namespace Unit05001Func {
// Adds velocity, viscosity, Reynolds number, friction factor, the losses and the velocity
// pressure. ErrMsg is emptied first; on failure it holds the reason and no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);

// The friction factor by stepping: six passes with steps 0.1 ... 0.000001 (one step counter for
// all of them, passes end when it exceeds 9999), each ending one step back from the first
// lambda whose Colebrook residual is negative. False when a step meets a floating-point fault
// (zero or negative Reynolds number, a logarithm of zero or less): no lambda then.
bool SteppedFrictionFactor(double Re, double eps_m, double dj_m, double& lambda);
}  // namespace Unit05001Func
