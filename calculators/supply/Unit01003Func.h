#pragma once
// Formula routine of the fitting equivalent lengths (GB50015-2019 附录D): the total
// equivalent pipe length of a list of fittings, L = Σ l × n.

#include "ParamDict.h"

#include <QString>

namespace Unit01003Func {
// Reads 总行数 (N) and, for i = 1 ... N, 单个管件折算管长_m i and 管件数量 i; adds
// 管件总折算管长_m. An exception gives "出错：" and its message.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01003Func
