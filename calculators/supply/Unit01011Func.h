#pragma once
// Formula routine of calculator 1011: outdoor transmission pipe hydraulics by the Chezy formula
// with Manning's velocity coefficient, for circular pipes and rectangular concrete ducts
// (GB50013-2018 7.2).

#include "ParamDict.h"

#include <QString>

namespace Unit01011Func {
// The material name that makes the section a rectangular duct (B × H) instead of a pipe.
inline constexpr char16_t RectangularDuct[] = u"矩形混凝土管道";

// Reads 管材, a flow key (the first present of 流量_ls / 流量_lm / 流量_m3h / 流量_m3s),
// 管道粗糙系数 (n), then for a rectangular duct 矩形混凝土管道宽度B_m and 矩形混凝土管道高度H_m,
// otherwise 管径_mm, 管道计算内径_mm, 管径符号 and 按内径计算; and 管长_m, 局部水损_百分之. Adds
// 实际计算管径_mm (pipes only), the four flow keys, 平均流速_ms, the unit, friction, local and total
// losses in mH2O, kPa and MPa, 过水断面面积_m2, 湿周_m, 水力半径_m and 流速系数. ErrMsg is empty on
// success; on failure no result key is added.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01011Func
