#pragma once
// Steps the design-flow routines of water supply share (dwellings 1004, public buildings 1005
// and 1006): the design flow in its four units through the flow converter, and the choice of
// the best pipe size for the usage and material the form stored.

#include "DictKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"

#include <QString>

namespace supply {

// Adds (add-if-absent) "<name>_m3s", "<name>_m3h", "<name>_ls" and "<name>_lm" of a flow given
// in L/s, in this order. Returns the flow in m3/s.
inline double AddDesignFlowKeys(TParamDict& Dic, const QString& name, double ls) {
  TConverter_Flow* flow = GetConverterFlow();
  flow->D_LS(CheckFinite(ls));
  const double m3s = flow->D_M3S(), m3h = flow->D_M3H(), lps = flow->D_LS(), lm = flow->D_LM();
  Dic.TryAdd(name + QStringLiteral("_m3s"), m3s);
  Dic.TryAdd(name + QStringLiteral("_m3h"), m3h);
  Dic.TryAdd(name + QStringLiteral("_ls"), lps);
  Dic.TryAdd(name + QStringLiteral("_lm"), lm);
  return m3s;
}

// The smallest size of the material 管材 whose velocity keeps the rule of the usage 系统类型id,
// by inner diameter. Returns the library's error text; on success adds 管径符号, 最优管径_mm (0
// when no size keeps the rule), 最优流速_ms and 按内径计算.
inline QString AddGoodSupplyPipe(TParamDict& Dic, double m3s) {
  QString prefix;
  double size = 0, velocity = 0;
  const QString err = GetSubFunc()->CalcGoodSupplyPipe(
      int(Dic.I(QStringLiteral("系统类型id"))), Dic.S(QStringLiteral("管材")), m3s, prefix, size, velocity, true);
  if (!err.isEmpty()) return err;
  Dic.TryAdd(DictKey::SizePrefix, prefix);
  Dic.TryAdd(QStringLiteral("最优管径_mm"), size);
  Dic.TryAdd(QStringLiteral("最优流速_ms"), velocity);
  Dic.TryAdd(DictKey::ByInnerDiameter, true);
  return QString();
}

}  // namespace supply
