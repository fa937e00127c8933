#pragma once
// Formula routine of calculator 5002: hydrant pipe hydraulics by the Chezy formula with
// Manning's velocity coefficient (cement-mortar lined ductile iron).

#include "ParamDict.h"

#include <QString>

// Adds velocity, section geometry, velocity coefficient, the losses and the velocity pressure.
// S_Error is emptied first; on failure it holds the reason and no result key is added.
void Calc05002(TParamDict& F_Value, QString& S_Error);
