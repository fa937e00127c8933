#pragma once
// Formula routine of the nozzle outflow: a short pipe stub of a chosen pipe size, φ = μ = 0.82.

#include "ParamDict.h"

#include <QString>

namespace Unit01013Func {
// The nozzle's velocity and discharge coefficient.
constexpr double Coefficient = 0.82;

// Reads 重力加速度_ms2, 压力_mpa / 压力_kpa / 压力_mh2o (the first present) and 管道计算内径_mm;
// adds the flow, velocity and head keys of outflow::CalcOutflow. ErrMsg is empty on success.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01013Func
