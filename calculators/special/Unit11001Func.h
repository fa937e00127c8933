#pragma once
// Formula routine of calculator 11001 (泵电机功率估算): the shaft power of a liquid pump and the
// motor power to fit it.

#include "ParamDict.h"

#include <QString>

namespace Unit11001Func {
// Reads 重力加速度_ms2, the flow (first of 流量_ls, 流量_lm, 流量_m3h, 流量_m3s), the head (first
// of 泵扬程_mpa, 泵扬程_kpa, 泵扬程_mh2o), 液体密度_kgm3, 泵效率_百分之, 电机传动效率_百分之 and
// 安全系数; adds the flow in four units, the head in three, 泵轴功率_kw and 配用电机功率_kw. The head
// is metres of the liquid pumped: 泵扬程_mh2o holds them, and a head typed in MPa or kPa is
// H = p/(ρ·g); the pressure keys hold ρ·g·H.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit11001Func
