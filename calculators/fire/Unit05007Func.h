#pragma once
// Formula routine of calculator 5007 (室内消火栓保护半径): protection radius of an indoor
// hydrant, R0 = k3·Ld + Ls with the plan projection Ls = 0.71·Sk of a jet at 45°.

#include "ParamDict.h"

#include <QString>

namespace Unit05007Func {
// Reads 水枪充实水柱长度_m (Sk), 消防水带弯曲折减系数 (k3) and 消防水带长度_m (Ld); adds
// 水枪充实水柱投影长度_m (Ls) and 消火栓保护半径_m (R0). On failure ErrMsg holds the reason.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05007Func
