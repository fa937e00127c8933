#pragma once
// Formula routine of calculator 1016: the pressure rating a plastic water supply pipe needs and
// the first series of its material rated for it (CJJ/T 98-2014): cold water PN = CA·Pm/f, hot
// water PD = CA·Pm.

#include "ParamDict.h"

#include <QString>

namespace Unit01016Func {
// Reads 系统类型id (0 cold, 1 hot), 系统类型, 管材, for cold water a temperature key (水的温度_C,
// _F or _K, the first present) and 压力折减系数 (f), then 安全系数 (CA) and a working-pressure key
// (工作压力_mpa, _kpa or _mh2o, the first present). Adds, for cold water, the temperature in ℃, ℉
// and K; the working pressure in MPa, kPa and mH2O; the rating in the three units (管材公称压力_*
// for cold water, 管材设计压力_* for hot); 管材系列 (the first series of the material's row of
// PlasticPipePressureColdWater or PlasticPipePressureHotWater rated at least that much, or
// "无合适系列") and 管材系列列表 (every series with its rating). ErrMsg is empty on success.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01016Func
