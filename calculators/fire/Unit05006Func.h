#pragma once
// Formula routine of calculator 5006 (消火栓栓口压力): dense water column, nozzle pressure, jet
// flow, hose loss, outlet pressure and nozzle reaction force of an indoor hydrant.

#include "ParamDict.h"

#include <QString>

namespace Unit05006Func {
// Reads 最高着火点离地面高度_m, 水枪上倾角_度, 消防水带长度_m, 水枪喷嘴直径_mm (mm),
// 消防水带阻力系数, 消防水带直径_mm (mm) and 充实水柱长度最小值_m. On success adds the column
// lengths, the coefficients, the nozzle pressure, the hose loss and the outlet pressure (each in
// mH2O, MPa and kPa), the jet flow, the nozzle area and the reaction force in kg and N; on failure
// ErrMsg holds the reason and no key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05006Func
