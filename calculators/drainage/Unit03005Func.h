#pragma once
// Formula routine of calculator 3005: septic tank volume per building use (GB 50015-2019
// 4.10.15~16) and the reinforced-concrete model of atlas 22S702 that holds their sum.

#include "ParamDict.h"

#include <QString>

namespace Unit03005Func {
// Reads 总行数, the rows' inputs (服务总人数i, 实际使用系数bf_百分之i, 每日污水量_lpdi,
// 污水停留时间_hi, 每日污泥量_lpdi, 清掏周期_di) and the three 化粪池特性_ flags; writes, replacing
// earlier values, each row's 实际使用人数, 污水容积_m3, 污泥容积_m3, 有效容积_m3, the total and the
// model keys. A data-file error of the model query leaves the model empty and is kept under
// 型号查询错误 (empty when the query ran).
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit03005Func
