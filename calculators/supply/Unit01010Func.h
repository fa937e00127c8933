#pragma once
// Formula routine of calculator 1010: outdoor transmission pipe hydraulics by Darcy-Weisbach, the
// friction factor from Colebrook-White by stepping (GB50013-2018 7.2).

#include "ParamDict.h"

#include <QString>

namespace Unit01010Func {
// Reads a flow key (流量_ls / 流量_lm / 流量_m3h / 流量_m3s, the first present), 重力加速度_ms2,
// 当量粗糙度_m, a temperature key (水的温度_C / _F / _K, the first present), 水的密度_kgm3 (a
// user density; without it the density follows the temperature), 管径_mm, 管道计算内径_mm,
// 管长_m, 局部水损_百分之, 管径符号 and 按内径计算. Adds 实际计算管径_mm, the four flow keys,
// 平均流速_ms, the unit, friction, local and total losses in mH2O, kPa and MPa, the temperature
// in ℃, ℉ and K, the kinematic and dynamic viscosity, the density, the Reynolds number and the
// friction factor. ErrMsg is empty on success; on failure no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01010Func
