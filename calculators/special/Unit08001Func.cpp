#include "calculators/special/Unit08001Func.h"

#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Unit08001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double V = Dic.F(QStringLiteral("防护区净容积V_m3"));
  const double C1 = Dic.F(QStringLiteral("设计浓度C1_百分之"));
  const double t = Dic.F(QStringLiteral("喷放时间t_s"));
  const double h = Dic.F(QStringLiteral("海拔高度h_m"));
  const double T = Dic.F(QStringLiteral("最低环境温度T_C"));
  const double Pf = Dic.F(QStringLiteral("围护结构承压Pf_Pa"));
  const double K1 = Dic.F(QStringLiteral("泄压口系数K1"));

  TDBTable rows;
  QString e =
      GetDB()->Query(QStringLiteral("SELECT altitude,correction FROM GasFire_B_AltitudeFix ORDER BY rowid"), rows);
  if (!e.isEmpty()) {
    ErrMsg = e;
    return;
  }
  QStringList pairs;
  for (int i = 0; i < rows.RowCount(); ++i)
    pairs << rows.AsString(i, QStringLiteral("altitude")) + u'=' + rows.AsString(i, QStringLiteral("correction"));
  double K = 0;
  std::vector<std::pair<QString, TValue>> ruleNote;  // the end row and the table's range, beyond it
  const int last = rows.RowCount() - 1;
  const bool below = last >= 0 && h < rows.AsFloat(0, QStringLiteral("altitude"));
  const bool above = last >= 0 && h > rows.AsFloat(last, QStringLiteral("altitude"));
  if (below || above) {
    // The factor scales the agent with the density of the air, and the rows follow the pressure
    // ratio of the standard atmosphere. Beyond them K follows that ratio from the end row (h0, K0):
    //   K = K0 · [(1 − 2.25577e-5·h) / (1 − 2.25577e-5·h0)]^5.25588,
    // the troposphere's p/p0 = (1 − L·h/T0)^(g0·M/(R·L)) of ISO 2533:1975 (T0 288.15 K,
    // L 0.0065 K/m), the correction NFPA 2001 makes for altitude. The troposphere ends at 11000 m,
    // and the standard's table begins at −2000 m: beyond them the altitude is refused.
    if (h < kRuleLowest_m || h > kRuleHighest_m) {
      ErrMsg = QStringLiteral("海拔高度h超出适用范围(%1~%2m)！")
                   .arg(FloatToShortStr(kRuleLowest_m), FloatToShortStr(kRuleHighest_m));
      return;
    }
    const int end = below ? 0 : last;
    const double h0 = rows.AsFloat(end, QStringLiteral("altitude"));
    const double K0 = rows.AsFloat(end, QStringLiteral("correction"));
    K = CheckFinite(K0 * std::pow((1 - 2.25577e-5 * h) / (1 - 2.25577e-5 * h0), 5.25588));
    ruleNote = {
        {QStringLiteral("附录B表的海拔高度范围"), rows.AsString(0, QStringLiteral("altitude")) + QStringLiteral("~") +
                                                      rows.AsString(last, QStringLiteral("altitude"))},
        {QStringLiteral("附录B表端行海拔高度h0_m"), h0},
        {QStringLiteral("附录B表端行修正系数K0"), K0}};
  } else {
    e = GetSubFunc()->CalcXianXingChaZhiInList(pairs, h, K);
    if (!e.isEmpty()) {
      ErrMsg = e;
      return;
    }
  }
  // A table holding a factor of 0 or below, or a temperature far below absolute zero, would
  // turn the agent's amount negative.
  if (!(K > 0)) {
    ErrMsg = QStringLiteral("海拔高度修正系数K应大于0，海拔高度h超出适用范围！");
    return;
  }
  Dic.TryAdd(QStringLiteral("泄压口海拔高度修正系数K"), K);
  for (const auto& [key, value] : ruleNote) Dic.TryAdd(key, value);

  const double S = 0.1269 + 0.000513 * T;
  if (!(S > 0)) {
    ErrMsg = QStringLiteral("灭火剂过热蒸汽比容应大于0，最低环境温度T过低！");
    return;
  }
  const double W = CheckFinite(CheckFinite(V / S) * K * CheckFinite(C1 / (100 - C1)));
  const double Qx = CheckFinite(W / t);
  double residue = 0;
  if (Dic.ContainsKey(QStringLiteral("灭火剂剩余量百分比_百分之"))) {
    residue = W * Dic.F(QStringLiteral("灭火剂剩余量百分比_百分之")) / 100;
  } else {
    residue = Dic.F(QStringLiteral("灭火剂剩余量_kg"));
  }
  const double W0 = W + residue;
  // A zero wall pressure divides by zero; a negative one has no square root.
  const double Fx = CheckFinite(K1 * Qx / CheckFinite(std::sqrt(Pf)));

  Dic.TryAdd(QStringLiteral("灭火剂比容S_m3kg"), S);
  Dic.TryAdd(QStringLiteral("灭火剂设计用量W_kg"), W);
  Dic.TryAdd(QStringLiteral("灭火剂平均喷放速率Qx_kgs"), Qx);
  if (Dic.ContainsKey(QStringLiteral("灭火剂剩余量百分比_百分之")))
    Dic.TryAdd(QStringLiteral("灭火剂剩余量_kg"), residue);
  Dic.TryAdd(QStringLiteral("灭火剂总量W0_kg"), W0);
  Dic.TryAdd(QStringLiteral("泄压口面积Fx_m2"), Fx);
}

}  // namespace Unit08001Func
