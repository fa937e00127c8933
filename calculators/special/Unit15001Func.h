#pragma once
// Formula routine of the road culvert design flood by the rainstorm reasoning method
// (JTG/T 3365-02—2020 6.2): concentration time τ, loss parameter μ and Qp = 0.278·(Sp/τ^n − μ)·F,
// with the formulas of the sites north or south of the Qinling–Huaihe line.

#include "ParamDict.h"

#include <QString>

namespace Unit15001Func {
// Reads 项目位置_北方南方 ("北方" or anything else for the south), the region's coefficients
// (north 汇流时间系数k3, 汇流时间指数α1, 损失参数系数k1, 损失参数指数β1; south 汇流时间系数k4,
// 汇流时间指数α2, 汇流时间指数β3, 损失参数系数k2, 损失参数指数β2, 损失参数指数λ1), 暴雨递减指数n,
// 主河沟长度L_km, 主河沟平均坡度IZ_千分之, 设计雨力Sp_mmh and 汇水面积F_km2; adds 汇流时间τ_h,
// 损失参数μ_mmh, 平均雨强_mmh (Sp/τ^n), 设计流量Qp_m3s and kNoRunoffKey. A loss at least the mean
// rain intensity forms no runoff: Qp 0 and kNoRunoffKey true.
inline constexpr const char* kNoRunoffKey = "不产生径流";
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit15001Func
