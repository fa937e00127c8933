#pragma once
// The formula routine shared by the indoor horizontal (3001) and outdoor (3007) drainage pipe
// calculators: both compute one gravity pipe flowing partly full with the same keys.

#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <QString>

namespace drainage {

// The shared body of Unit03001Func::Calc and Unit03007Func::Calc. Runs under the framework's
// floating guard; these calculators' exceptions come back as their bare message (no "出错：").
inline void CalcPartlyFullPipe(TParamDict& F_Value, QString& S_Error) {
  S_Error.clear();
  const double n = F_Value.F(QStringLiteral("管渠粗糙系数"));
  const double d = ReadPipeInputs(F_Value, false).d();
  const double I = F_Value.F(QStringLiteral("坡度_千分之"));
  const double h_d = F_Value.F(QStringLiteral("充满度"));
  double a = 0, P = 0, R = 0, v = 0, q = 0;
  // The library refuses what it cannot compute (zero roughness or diameter, negative slope, a
  // filling ratio outside (0, 1]); its reason is the calculator's error, so a value that was
  // never computed is never shown.
  S_Error = GetSubFunc()->CalcDraingeFlow(d, h_d, I, n, a, P, R, v, q);
  if (!S_Error.isEmpty()) return;
  AddFlowKeys(F_Value, FlowFromM3s(q));
  F_Value.TryAdd(QStringLiteral("实际计算管径_mm"), d);
  F_Value.TryAdd(QStringLiteral("平均流速_ms"), v);
  F_Value.TryAdd(QStringLiteral("过水断面面积_m2"), a);
  F_Value.TryAdd(QStringLiteral("湿周_m"), P);
  F_Value.TryAdd(QStringLiteral("水力半径_m"), R);
}
}  // namespace drainage
