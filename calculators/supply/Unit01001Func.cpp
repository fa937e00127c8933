#include "calculators/supply/Unit01001Func.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

namespace Unit01001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const TFlowUnits q = ReadFlowKeys(Dic);
  const int code = int(Dic.I(QStringLiteral("系统类型id")));
  const double C = Dic.F(QStringLiteral("海澄威廉系数"));
  const TPipeInputs pipe = ReadPipeInputs(Dic, true);

  double dj = 0, v = 0, i = 0, hy = 0, hj = 0, hz = 0;
  const QString err = GetSubFunc()->CalcSupplyFlow(code, C, q.m3s, pipe.dNominal, pipe.dInner, pipe.length,
                                                   pipe.localPct, pipe.byInner, dj, v, i, hy, hj, hz);
  if (!err.isEmpty()) {
    ErrMsg = err;
    return;
  }

  Dic.TryAdd(QStringLiteral("实际计算管径_mm"), dj);
  AddFlowKeys(Dic, q);
  Dic.TryAdd(QStringLiteral("平均流速_ms"), v);
  AddPressureKeys(Dic, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  AddPressureKeys(Dic, QStringLiteral("沿程水头损失"), QString(), hy);
  AddPressureKeys(Dic, QStringLiteral("局部水头损失"), QString(), hj);
  AddPressureKeys(Dic, QStringLiteral("全部水头损失"), QString(), hz);
}

}  // namespace Unit01001Func
