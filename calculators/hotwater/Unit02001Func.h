#pragma once
// Formula routine of the full-day hot-water supply (GB50015-2019 6.4.1, 6.4.2): design hourly
// heat and hot-water quantity summed over a list of users.

#include "ParamDict.h"

#include <QString>

namespace Unit02001Func {
// Reads 总行数 (N), for i = 1 ... N 最高日热水用水定额 i, 用水小时_h i, 时变化系数kh i, 冷水温度_C i,
// 热水温度_C i, 热损失系数 i, 数量 i and 最大用水时段一致 i. Adds per row 平均小时耗热量_kjh/_wh i,
// 计入耗热量说明 i, 计入耗热量_kjh i, 计入热水量_lh i, 计入连接符 i ("+" but in row 1),
// 设计小时耗热量_kjh/_wh i, 设计小时热水量_lh i and 热水密度_kgl i, then the totals
// 设计小时耗热量_kjh, 设计小时耗热量_wh and 设计小时热水量_lh. A row whose peak hour coincides with the
// district's adds its Qh, else its Qp; the water total adds the water of the heat each row adds. The
// first row whose density lookup fails ends the routine with the lookup's message and no totals.
void Calc(TParamDict& Dic, QString& ErrMsg);
// How many keys Calc adds to each row, so that a long list's dictionary is sized once.
inline constexpr int kKeysPerRow = 10;
}  // namespace Unit02001Func
