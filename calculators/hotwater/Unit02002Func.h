#pragma once
// Formula routine of the scheduled hot-water supply (GB50015-2019 6.4.1 item 3, 6.4.2): design
// hourly heat and hot-water quantity summed over a list of fixtures.

#include "ParamDict.h"

#include <QString>

namespace Unit02002Func {
// Reads 总行数 (N), for i = 1 ... N 小时热水用水定额 i, 冷水温度_C i, 热水温度_C i (the use
// temperature), 热损失系数 i, 卫生器具同时给水百分数_百分之 i and 数量 i. Adds per row
// 设计小时耗热量_kjh/_wh i, 设计小时热水量_lh i and 热水密度_kgl i, then the totals 设计小时耗热量_kjh,
// 设计小时耗热量_wh and 设计小时热水量_lh. The first row whose density lookup fails ends the routine
// with the lookup's message and no totals.
void Calc(TParamDict& Dic, QString& ErrMsg);
// How many keys Calc adds to each row, so that a long list's dictionary is sized once.
inline constexpr int kKeysPerRow = 4;
}  // namespace Unit02002Func
