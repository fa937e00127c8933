#pragma once
// Formula routine of the design flow of dwellings by the outflow-probability method
// (GB50015-2019 3.7 and 附录B): the branches' average outflow probabilities U0 combine into the
// trunk's, αc follows from U0, then the simultaneous outflow probability U, the design flow and
// the best pipe size.

#include "ParamDict.h"

#include <QString>

namespace Unit01004Func {
// Reads 总行数 (N); for i = 1 ... N 用水定额_lpd i, 时变化系数kh i, 用水小时_h i, 户均当量 i, 户均人数 i
// and 相同户数 i; 管材 and 系统类型id. Adds 支管平均出流概率U0_百分之 i, 干管的U0Ng总和, 干管的Ng总和,
// 干管平均出流概率U0_百分之, 对应于Uo的系数ac, 同时出流概率U_百分之, 流量_m3s/_m3h/_ls/_lm and the pipe
// choice (管径符号, 最优管径_mm, 最优流速_ms, 按内径计算). The αc list is table U0_ac (below it its first αc; above
// it αc from the table's own condition, U = U0 at ΣNg = 20000/U0; 系数ac取值说明 says which). Summed
// equivalents below 1 end with "出错：卫生器具当量总数应不小于1！" once αc is stored; other
// failures come back as their bare message.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01004Func
