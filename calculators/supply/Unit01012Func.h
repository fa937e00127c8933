#pragma once
// Formula routine of calculator 1012: outdoor transmission pipe hydraulics by Hazen-Williams
// (GB50013-2018 7.2).

#include "ParamDict.h"

#include <QString>

namespace Unit01012Func {
// Reads a flow key (the first present of 流量_ls / 流量_lm / 流量_m3h / 流量_m3s), 海澄威廉系数,
// 管径_mm, 管道计算内径_mm, 管长_m, 局部水损_百分之, 管径符号 and 按内径计算. Adds 实际计算管径_mm,
// the four flow keys, 平均流速_ms, the velocity pressure (MPa, kPa, mH2O), and the unit, friction,
// local and total losses in mH2O, kPa and MPa. The unit loss is the formula of the calculation
// book, i = 10.67 q^1.852 / (Ch^1.852 dj^4.87) in mH2O/m (q in m3/s, dj in m), converted to the
// other units with the pressure converter. ErrMsg is empty on success; on failure no result key
// is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01012Func
