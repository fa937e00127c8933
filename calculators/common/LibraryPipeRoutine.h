#pragma once
// A Hazen-Williams pipe whose losses the library computes (TSubFunc::CalcSupplyFlow for the
// supply pipes, TSubFunc::CalcSprinklerFlow for the sprinkler pipes): the supply and the sprinkler
// calculators read the same keys and write the same results, so their books agree.

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "ParamDict.h"
#include "UnitSubFunc.h"

#include <QString>

namespace librarypipe {

// Reads 系统类型id, 海澄威廉系数, the flow and pipe keys; adds 实际计算管径_mm, the four flow keys,
// 平均流速_ms and the unit, friction, local and total losses. The library's error text ends it with
// nothing added.
using TLosses = QString (TSubFunc::*)(int, double, double, double, double, double, double, bool, double&, double&,
                                      double&, double&, double&, double&) const;
inline void Losses(TParamDict& Dic, QString& ErrMsg, TLosses losses) {
  ErrMsg.clear();
  const TFlowUnits q = ReadFlowKeys(Dic);
  const int code = int(Dic.I(QStringLiteral("系统类型id")));
  const double C = Dic.F(QStringLiteral("海澄威廉系数"));
  const TPipeInputs pipe = ReadPipeInputs(Dic, true);

  double dj = 0, v = 0, i = 0, hy = 0, hj = 0, hz = 0;
  const QString err = (GetSubFunc()->*losses)(code, C, q.m3s, pipe.dNominal, pipe.dInner, pipe.length, pipe.localPct,
                                              pipe.byInner, dj, v, i, hy, hj, hz);
  if (!err.isEmpty()) {
    ErrMsg = err;
    return;
  }
  Dic.TryAdd(QStringLiteral("实际计算管径_mm"), dj);
  AddFlowKeys(Dic, q);
  Dic.TryAdd(DictKey::MeanVelocity, v);
  AddPressureKeys(Dic, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i);
  AddPressureKeys(Dic, QStringLiteral("沿程水头损失"), QString(), hy);
  AddPressureKeys(Dic, QStringLiteral("局部水头损失"), QString(), hj);
  AddPressureKeys(Dic, QStringLiteral("全部水头损失"), QString(), hz);
}

}  // namespace librarypipe
