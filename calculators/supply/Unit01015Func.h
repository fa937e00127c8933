#pragma once
// Formula routine of calculator 1015: pipe-borne direct drinking water (CJJ/T 110-2017,
// GB 50015-2019 6.9 and appendix J): highest-day demand, faucets in simultaneous use, design
// flow, purification unit output, tank volumes and circulation flow.

#include "ParamDict.h"

#include <QString>

namespace Unit01015Func {
// Reads 水嘴同时使用经验系数 (α), 最高日直饮水定额_lpd (qd), 服务总人数 (N), 水嘴额定流量_ls
// (q0), 水嘴数量 (n), 供回水管网容积_l (V), 循环时间_h (T1), 净水设备工作时间_h (T2) and
// 净水箱容积经验系数 (kj). Adds 最高日直饮水量_ld, 水嘴同时使用概率, 水嘴同时使用数量 (fixed
// steps up to 12 faucets, otherwise table SameUseNumWaterFaucet interpolated over the faucet
// count and the use probability, rounded up; beyond the table's counts or probabilities
// BinomialCount, with 附录J表的n的范围 and 附录J表的p的范围 added for the book), 设计秒流量_ls,
// 净水设备产水量_lh, 净水箱有效容积_l, 原水调节水箱有效容积_l and 循环流量_lh. ErrMsg is empty on success; an error
// text of the data file or the interpolation, or a fault's own message, on failure (then no result key is added).
void Calc(TParamDict& Dic, QString& ErrMsg);

// The reliability of the count the faucet table is built from.
inline constexpr double kReliability = 0.99;
// The smallest m with sum_{k<=m} C(n,k) p^k (1-p)^(n-k) >= kReliability: the faucets in
// simultaneous use out of n (its whole part) each open with probability p (0 <= p <= 1; else
// TCalcError).
double BinomialCount(double n, double p);
}  // namespace Unit01015Func
