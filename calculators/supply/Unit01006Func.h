#pragma once
// Formula routine of the design flow of public buildings by the simultaneous-use percentage
// method (GB50015-2019 3.7.8 and 3.7.9): qg = Σ qgo × no × bg, the flush valves computed alone
// (at least 1.2 L/s), the limit by the largest fixture flow, then the best pipe size.

#include "ParamDict.h"

#include <QString>

namespace Unit01006Func {
// The fitting the routine computes alone.
inline const QString kFlushValve = QStringLiteral("大便器：自闭式冲洗阀");
// Reads 相同管段数 (ns) and 总行数 (N); for i = 1 ... N 卫生器具名称 i, 卫生器具数量 i,
// 卫生器具给水额定流量_ls i and 卫生器具同时给水百分数_百分之 i; 管材 and 系统类型id. Adds
// 大便器自闭阀流量_ls, 大便器自闭阀流量初算_ls, 除大便器自闭阀外qnb, 最大卫生器具给水额定流量_ls,
// 设计秒流量初算1_ls, one section's sums before the ns like sections 大便器自闭阀单管段流量_ls and
// 除大便器自闭阀外单管段qnb, 设计秒流量_m3s/_m3h/_ls/_lm and the pipe choice. Failures come back as
// their bare message.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit01006Func
