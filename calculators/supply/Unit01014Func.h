#pragma once
// Formula routine of the orifice outflow: an opening in a vessel wall, φ and μ as typed.

#include "ParamDict.h"

#include <QString>

namespace Unit01014Func {
// Reads 重力加速度_ms2, 压力_mpa / 压力_kpa / 压力_mh2o (the first present), 孔口内径_mm, 流速系数
// (φ) and 流量系数 (μ); adds the flow, velocity and head keys of outflow::CalcOutflow. ErrMsg is
// empty on success.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01014Func
