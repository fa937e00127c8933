#pragma once
// Formula routine of calculator 7006, the circular reducing orifice plate of the water spray (水喷雾圆形减压孔板).

#include "ParamDict.h"

#include <QString>

namespace Unit07006Func {
// See orifice::CalcOrificePlate (OrificePlateRoutine.h) for the keys read and added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit07006Func
