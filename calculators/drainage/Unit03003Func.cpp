#include "calculators/drainage/Unit03003Func.h"
#include "DictKeys.h"

#include "calculators/drainage/DrainageFlowRoutine.h"

namespace Unit03003Func {
void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double s = Dic.F(QStringLiteral("相同管段数"));
  const int rows = int(Dic.I(DictKey::RowCount));
  double sum1 = 0;  // one section, as the listed rows give it; times the s like sections below
  double toilet = 0;
  for (int i = 1; i <= rows; ++i) {
    const QString k = QString::number(i);
    const double flow = Dic.F(QStringLiteral("卫生器具排水额定流量_ls") + k);
    const double pct = Dic.F(QStringLiteral("卫生器具同时排水百分数_百分之") + k);
    const double count = Dic.F(QStringLiteral("卫生器具数量") + k);
    sum1 += flow * (pct / 100) * count;
    if (Dic.S(QStringLiteral("卫生器具名称") + k).contains(QStringLiteral("大便器")) && flow > toilet) toilet = flow;
  }
  const double sum = sum1 * s;
  // Never less than one water closet discharging.
  const double qp = sum >= toilet ? sum : toilet;
  drainage::TDrainagePipes pipes;
  ErrMsg = drainage::ChooseDrainagePipes(Dic, qp, pipes);
  if (!ErrMsg.isEmpty()) return;
  Dic.TryAdd(QStringLiteral("设计秒流量初算1_ls"), sum);
  Dic.TryAdd(QStringLiteral("单管段排水流量_ls"), sum1);
  drainage::AddDesignFlowKeys(Dic, qp);
  Dic.TryAdd(QStringLiteral("大便器流量_ls"), toilet);
  drainage::AddDrainagePipeKeys(Dic, pipes, false);
}
}  // namespace Unit03003Func
