#pragma once
// Formula routine of calculator 5008, the circular reducing orifice plate of the hydrant
// (消防减压孔板): the calculation bore is the plate's bore less 1 mm.

#include "ParamDict.h"

#include <QString>

namespace Unit05008Func {
// See orifice::CalcOrificePlate (OrificePlateRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05008Func
