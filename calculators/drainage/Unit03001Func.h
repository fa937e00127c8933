#pragma once
// Formula routine of calculator 3001: gravity drainage pipe flowing partly full (Manning).

#include "ParamDict.h"

#include <QString>

// Reads the form's keys and adds flow, velocity and section geometry. S_Error is emptied first
// and holds the reason when nothing could be computed (then no result key is added).
void Calc03001(TParamDict& F_Value, QString& S_Error);
