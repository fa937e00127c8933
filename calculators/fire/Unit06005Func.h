#pragma once
// Formula routine of calculator 6005, the circular reducing orifice plate of the sprinkler (喷淋减压孔板).

#include "ParamDict.h"

#include <QString>

namespace Unit06005Func {
// See orifice::CalcOrificePlate (OrificePlateRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit06005Func
