#include "calculators/supply/Unit01004Func.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/DesignFlowRoutine.h"

#include <algorithm>
#include <cmath>

namespace Unit01004Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  TDBTable table;
  ErrMsg = GetDB()->Query(QStringLiteral("SELECT * FROM \"U0_ac\" ORDER BY id"), table);
  if (!ErrMsg.isEmpty()) return;
  QStringList U0List;
  for (int r = 0; r < table.RowCount(); ++r)
    U0List << table.AsString(r, QStringLiteral("U0")) + u'=' + table.AsString(r, QStringLiteral("ac"));

  double sumU0Ng = 0, sumNg = 0;
  const long long n = Dic.I(DictKey::RowCount);
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    const double qL = Dic.RowF(u"用水定额_lpd", k);
    const double Kh = Dic.RowF(u"时变化系数kh", k);
    const double T = Dic.RowF(u"用水小时_h", k);
    const double Ng = Dic.RowF(u"户均当量", k);
    const double m = Dic.RowF(u"户均人数", k);
    const double houses = Dic.RowF(u"相同户数", k);
    // A use time of 0 stops here with the fault's name, never an infinite probability.
    const double U0i = CheckFinite(100 * qL * m * Kh / (0.2 * Ng * T * 3600));
    // Above 100 % the homes would draw more in their mean peak hour than all their fixtures give
    // wide open: the inputs describe no real branch, and the formula below has no αc for it.
    if (!AtMostWithinNoise(U0i, 100)) {
      ErrMsg = QStringLiteral(
                   "出错：管段%1的平均出流概率U0=%2%大于100%，用水量超过全部卫生器具同时出流的流量，"
                   "请核对用水定额、户均人数、时变化系数、户均当量和用水小时！")
                   .arg(k, GetSubFunc()->GetRoundFloatStr(U0i, -1));
      return;
    }
    sumU0Ng += U0i * Ng * houses;
    sumNg += Ng * houses;
    Dic.TryAdd(JoinedKey(u"支管平均出流概率U0_百分之", k), U0i);
  }
  const double U0 = CheckFinite(sumU0Ng / sumNg);
  Dic.TryAdd(QStringLiteral("干管的U0Ng总和"), sumU0Ng);
  Dic.TryAdd(QStringLiteral("干管的Ng总和"), sumNg);
  Dic.TryAdd(QStringLiteral("干管平均出流概率U0_百分之"), U0);

  // Below the table's smallest U0 the coefficient would be extrapolated towards negative values
  // (more homes, less flow); it takes that row's αc instead, and the book says so.
  int lowest = -1, highest = -1;
  for (int r = 0; r < table.RowCount(); ++r) {
    const double u = table.AsFloat(r, QStringLiteral("U0"));
    if (lowest < 0 || u < table.AsFloat(lowest, QStringLiteral("U0"))) lowest = r;
    if (highest < 0 || u > table.AsFloat(highest, QStringLiteral("U0"))) highest = r;
  }
  double ac = 0;
  QString acNote;
  // A U0 on a row of the table is that row, whatever digits of the inputs led to it.
  if (lowest >= 0 && !AtLeastWithinNoise(U0, table.AsFloat(lowest, QStringLiteral("U0")))) {
    ac = table.AsFloat(lowest, QStringLiteral("ac"));
    acNote =
        QStringLiteral("（U0小于表中最小值%1%，取该值对应的αc）").arg(table.AsString(lowest, QStringLiteral("U0")));
  } else if (highest >= 0 && !AtMostWithinNoise(U0, table.AsFloat(highest, QStringLiteral("U0")))) {
    // Above the table αc comes from the condition every row of appendix B satisfies: U reaches U0
    // when ΣNg = 20000/U0 (U0 in %), i.e. αc = (U0/100·√Ng0 − 1)/(Ng0 − 1)^0.49 with Ng0 =
    // 20000/U0. Each row 1.0 % ... 8.0 % is that value to its printed five decimals.
    const double Ng0 = 20000 / U0;
    ac = CheckFinite((U0 / 100 * std::sqrt(Ng0) - 1) / std::pow(Ng0 - 1, 0.49));
    acNote = QStringLiteral(
                 "（U0大于表中最大值%1%，按附录B表的编制条件：ΣNg=20000/U0时U=U0，"
                 "αc=(U0·√(20000/U0)/100-1)/(20000/U0-1)^0.49）")
                 .arg(table.AsString(highest, QStringLiteral("U0")));
  } else {
    const double onTable = lowest >= 0 ? std::clamp(U0, table.AsFloat(lowest, QStringLiteral("U0")),
                                                    table.AsFloat(highest, QStringLiteral("U0")))
                                       : U0;
    ErrMsg = GetSubFunc()->CalcXianXingChaZhiInList(U0List, onTable, ac);
    if (!TrimWs(ErrMsg).isEmpty()) return;
  }
  Dic.TryAdd(QStringLiteral("对应于Uo的系数ac"), ac);
  Dic.TryAdd(QStringLiteral("系数ac取值说明"), acNote);
  if (!(sumNg - 1 >= 0)) {
    ErrMsg = QStringLiteral("出错：卫生器具当量总数应不小于1！");
    return;
  }
  const double formulaU = CheckFinite(100 * (1 + ac * std::pow(sumNg - 1, 0.49)) / std::sqrt(sumNg));
  // The formula holds between two ends. Appendix C ends each U0 where U falls to U0: beyond it
  // (ΣNg above 20000/U0) the design flow is the mean peak-hour flow 0.2·U0·Ng, never less. And no
  // section draws more than all its fixtures open, 0.2·Ng (U = 100 %), which the formula passes
  // for a few equivalents at a large U0.
  double U = formulaU;
  QString UNote;
  if (formulaU < U0) {
    U = U0;
    UNote =
        QStringLiteral("因U<U0，Ng已超出附录C表中该U0的范围，取U=U0（设计秒流量取最大用水时平均秒流量0.2×U0×Ng）：");
  } else if (formulaU > 100) {
    U = 100;
    UNote = QStringLiteral("因U>100%，大于全部卫生器具同时出流，取U=100%（设计秒流量取0.2×Ng）：");
  }
  Dic.TryAdd(QStringLiteral("同时出流概率U公式值_百分之"), formulaU);
  Dic.TryAdd(QStringLiteral("U的取值说明"), UNote);
  Dic.TryAdd(QStringLiteral("同时出流概率U_百分之"), U);
  const double qg = 0.2 * U / 100 * sumNg;
  const double m3s = supply::AddDesignFlowKeys(Dic, QStringLiteral("流量"), qg);
  ErrMsg = supply::AddGoodSupplyPipe(Dic, m3s);
}

}  // namespace Unit01004Func
