#pragma once
// Formula routine of the heat pump for full-day central hot water (GB50015-2019 6.4.1, 6.4.2,
// 6.6.7): design hourly heat and hot water, the heat pump's hourly output, the storage volume
// and the circulation pump flow.

#include "ParamDict.h"

#include <QString>

namespace Unit02004Func {
// Reads 最高日热水用水定额 (qr), 数量 (m), 用水小时_h (T), 时变化系数kh, 冷水温度_C, 热水温度_C,
// 热损失系数 (Cγ), 热泵每天工作时间_hd (T5), 热泵用水均匀性的安全系数 (k1), 热泵高峰持续时间_h (T1),
// 热泵循环水进出水温差_c (Δt) and 热泵循环水温差附加系数 (k2). Adds 平均小时耗热量_kjh/_wh,
// 设计小时耗热量_kjh/_wh, 设计小时热水量_lh, 热水密度_kgl, 热泵设计小时供热量_kjh/_wh,
// 热泵储热水箱有效容积_l, kNoStorageKey and 热泵循环水流量_ls. A heat pump whose output Qg is at
// least the design-hour heat Qh needs no storage by the formula: volume 0 and kNoStorageKey true. A
// failed density lookup is the error text.
inline constexpr const char* kNoStorageKey = "热泵无需贮热容积";
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit02004Func
