#pragma once
// Formula routine of calculator 5003: hydrant pipe hydraulics by Hazen-Williams.

#include "ParamDict.h"

#include <QString>

// Adds velocity, the losses and the velocity pressure. S_Error is emptied first; on failure it
// holds the reason and no result key is added.
void Calc05003(TParamDict& F_Value, QString& S_Error);
