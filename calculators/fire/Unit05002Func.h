#pragma once
// Formula routine of calculator 5002: hydrant pipe hydraulics by the Chezy formula with
// Manning's velocity coefficient (cement-mortar lined ductile iron).

#include "ParamDict.h"

#include <QString>

namespace Unit05002Func {
// Adds velocity, section geometry, velocity coefficient, the losses and the velocity pressure.
// ErrMsg is emptied first; on failure it holds the reason and no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05002Func
