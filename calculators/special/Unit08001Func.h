#pragma once
// Formula routine of calculator 8001, the HFC-227ea total-flooding system (七氟丙烷灭火系统).

#include "ParamDict.h"

#include <QString>

namespace Unit08001Func {
// Reads 防护区净容积V_m3 (V), 设计浓度C1_百分之 (C1), 喷放时间t_s (t), 海拔高度h_m (h),
// 最低环境温度T_C (T), 围护结构承压Pf_Pa (Pf), 泄压口系数K1 and either
// 灭火剂剩余量百分比_百分之 or 灭火剂剩余量_kg. K is interpolated at h in GasFire_B_AltitudeFix;
// beyond its rows K follows the standard atmosphere's pressure ratio from the end row (then
// 附录B表的海拔高度范围, 附录B表端行海拔高度h0_m and 附录B表端行修正系数K0 are added for the
// book), and beyond kRuleLowest_m ~ kRuleHighest_m the altitude is refused;
// S = 0.1269 + 0.000513·T, W = K·(V/S)·C1/(100 − C1), Qx = W/t, W0 = W + residue,
// Fx = K1·Qx/√Pf. A data-file or interpolation error text is returned as it is.
void Calc(TParamDict& Dic, QString& ErrMsg);

// Where the standard atmosphere's troposphere formula holds (ISO 2533 from −2000 m, the
// troposphere up to 11000 m).
inline constexpr double kRuleLowest_m = -2000;
inline constexpr double kRuleHighest_m = 11000;
}  // namespace Unit08001Func
