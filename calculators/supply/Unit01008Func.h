#pragma once
// Formula routine of the pipe test pressure: for one working pressure, the hydrostatic test
// pressure each code asks of its systems and pipe materials (ten rows).

#include "ParamDict.h"

#include <QString>

namespace Unit01008Func {
// Rows of the result: one per code rule.
constexpr int RowCount = 10;

// Reads the working pressure from the first of 工作压力_mpa, 工作压力_kpa, 工作压力_mh2o,
// 工作压力_Kgfcm2, 工作压力_bar and 工作压力_psi present; adds all six, then 总行数 (10) and, for
// i = 1 ... 10, 系统类型i, 管材i and 试验压力i (MPa). An exception comes back as its bare
// message. ErrMsg is empty on success.
void Calc(TParamDict& Dic, QString& ErrMsg);

// The test pressure of rule `row` (1 ... 10) for a working pressure P, both in MPa.
double TestPressure(int row, double P);
}  // namespace Unit01008Func
