#pragma once
// Formula routine of the highest-day and maximum-hour water demand of a site (GB50015-2019 3.2):
// the sums over a list of users, with and without the allowance for unforeseen water.

#include "ParamDict.h"

#include <QString>

namespace Unit01007Func {
// Reads 总行数 (N), for i = 1 ... N 最高日用水定额 i, 定额单位 i, 用水小时_h i, 时变化系数kh i and
// 数量 i, and 未预见水量_百分之 ("10%"). A unit holding "%" counts quota/100 × quantity (m3/d),
// any other quota/1000 × quantity. Adds 不含未预见最高日用水量_m3d, 不含未预见最大时用水量_m3h,
// 不含未预见平均时用水量_m3h, 最高日用水量_m3d, 最大时用水量_m3h and 平均时用水量_m3h. An exception
// or a division by zero (0 hours) comes back as its bare message.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01007Func
