#include "calculators/hotwater/Unit02003Func.h"

#include "calculators/hotwater/HotWaterRoutine.h"

namespace Unit02003Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  if (!hotwater::HotAboveCold(Dic.F(QStringLiteral("热水温度_C")), Dic.F(QStringLiteral("冷水温度_C")), ErrMsg)) return;
  const bool direct = Dic.I(QStringLiteral("系统类型id")) == 1;
  const double Qw =
      Dic.F(QStringLiteral("平均日热水用水定额")) * Dic.F(QStringLiteral("数量")) * Dic.F(QStringLiteral("同日使用率"));
  const double Ac =
      Qw * Dic.F(QStringLiteral("水的密度_kgl")) * Dic.F(QStringLiteral("水的定压比热容_kjkgc")) *
      (Dic.F(QStringLiteral("热水温度_C")) - Dic.F(QStringLiteral("冷水温度_C"))) *
      (Dic.F(QStringLiteral("太阳能保证率_百分之")) / 100) / Dic.F(QStringLiteral("年均日太阳辐射量_kjm2")) /
      (Dic.F(QStringLiteral("年均集热效率_百分之")) / 100) / (1 - Dic.F(QStringLiteral("太阳能系统热损失率")));
  // The indirect system's heat exchanger asks for more collector: AIN = Ac × (1 + K × Ac).
  const double A = direct ? Ac : Ac * (Dic.F(QStringLiteral("间接太阳能系统折算系数")) * Ac + 1);
  const double AB = A / (Dic.F(QStringLiteral("面积补偿比_百分之")) / 100);
  Dic.TryAdd(QStringLiteral("日均用水量_l"), Qw);
  Dic.TryAdd(QStringLiteral("直接集热器总面积_未补偿_m2"), Ac);
  if (direct) {
    Dic.TryAdd(QStringLiteral("直接集热器总面积_m2"), AB);
  } else {
    Dic.TryAdd(QStringLiteral("间接集热器总面积_未补偿_m2"), A);
    Dic.TryAdd(QStringLiteral("间接集热器总面积_m2"), AB);
  }
  Dic.TryAdd(QStringLiteral("储热水箱有效容积_l"), Dic.F(QStringLiteral("单位面积产热水量_ldm2")) * A);
  Dic.TryAdd(QStringLiteral("强制循环泵流量_m3h"), Dic.F(QStringLiteral("单位面积工质流量_m3hm2")) * A);
}

}  // namespace Unit02003Func

namespace Unit02003Func {

TSolarFraction ProposeSolarFraction(double H) {
  double f = 0;
  QString band;
  if (H >= 6700) {
    band = QStringLiteral("60%~80%");
    f = H == 6700 ? 60 : (H - 6700 < 1200 ? 60 + (H - 6700) * 20 / 1200 : 80);
  } else if (H > 5400) {
    band = QStringLiteral("50%~60%");
    f = 50 + (H - 5400) * 10 / 1300;
  } else if (H > 4200) {
    band = QStringLiteral("40%~50%");
    f = H == 5400 ? 50 : 40 + (H - 4200) * 10 / 1200;
  } else {
    band = QStringLiteral("30%~40%");
    f = H == 4200 ? 40 : (4200 - H < 1200 ? 30 + (H - 3000) * 10 / 1200 : 30);
  }
  return {band, int(f)};
}

}  // namespace Unit02003Func
