#pragma once
// Formula routine of calculator 7005, the segmental reducing orifice plate of the water spray
// (水喷雾圆缺型减压孔板).

#include "ParamDict.h"

#include <QString>

namespace Unit07005Func {
// Reads 减压孔板计算类型ID (0: drop from the segment height, 1: height for a wanted drop), the
// water temperature (水的温度_C, _F or _K, only required), the flow (流量_ls, _lm, _m3h, _m3s or
// the mass flow 流量_kgh), 管道计算内径_mm (D, mm), 水的密度_kgm3 (r) and, in mode 0,
// 圆缺型减压孔板圆缺高度_mm (h), in mode 1 the wanted drop 减压孔板水头损失_mpa/_kpa/_mh2o.
// The plate passes G = 0.0125·α·m·D²·√(ΔP·r) kg/h (D mm, ΔP mmH2O); its function is
// X = G/(0.01·D²·√(ΔP·r)). Adds the flow in five units, n, α, X, m, ΔP (mmH2O, mH2O, MPa, kPa),
// h and the check flow in five units. Both tables are read at n (mode 0: h/D as computed; mode 1:
// interpolated at X) between their rows, so the check flow returns G within the tables' step. A
// failed table lookup is returned as its error text.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit07005Func
