#pragma once
// Formula routine of the domestic pneumatic supply set (GB50015-2019 3.9.4): supply flow, the
// tank's start, stop, mean and pre-charge pressures, its regulating and total volumes.

#include "ParamDict.h"

#include <QString>

namespace Unit01009Func {
// Reads 气压水罐容积系数 (β), a flow key (最大时用水量_ls / _m3h / _m3s, the first present), 高差_m,
// 全部水头损失_mpa / _kpa / _mh2o and 最不利点设计压力_mpa / _kpa / _mh2o (the first present of each),
// 水泵1h启动次数, 气压水罐工作压力比 (αb) and 安全系数 (αa). Adds the flow in three units, both
// pressures in three units, 气压设备最大时供水量 (m3h, m3s, ls), the tank pressures
// 气压水罐最低 / 最高 / 平均工作压力 and 气压水罐起始压力 (mh2o, kpa, mpa), 气压水罐调节容积_m3 and
// 气压水罐总容积_m3. An exception or a division by zero gives "出错：" and its reason.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01009Func
