#pragma once
// Formula routine of calculator 3003: design flow of a sanitary drainage section by the
// simultaneous discharge percentages (GB 50015-2019 4.5.3), then its horizontal pipe and stack.

#include "ParamDict.h"

#include <QString>

namespace Unit03003Func {
// Reads 相同管段数, 总行数 and per row i 卫生器具名称i, 卫生器具数量i, 卫生器具排水额定流量_lsi,
// 卫生器具同时排水百分数_百分之i, then the pipe keys (管材, 充满度, 坡度_千分之, 立管形式ID). Adds
// the sum 设计秒流量初算1_ls, one section's share of it 单管段排水流量_ls (the sum over the rows
// before the 相同管段数 factor), the design flow, 大便器流量_ls and the pipe keys.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit03003Func
