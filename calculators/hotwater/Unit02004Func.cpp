#include "calculators/hotwater/Unit02004Func.h"

#include "NoiseCompare.h"
#include "calculators/hotwater/HotWaterRoutine.h"

namespace Unit02004Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  const double tr = Dic.F(QStringLiteral("热水温度_C"));
  const double tl = Dic.F(QStringLiteral("冷水温度_C"));
  if (!hotwater::HotAboveCold(tr, tl, ErrMsg)) return;
  const double cg = Dic.F(QStringLiteral("热损失系数"));
  const double qr = Dic.F(QStringLiteral("最高日热水用水定额"));
  const double m = Dic.F(QStringLiteral("数量"));
  double rho = 0;
  if (const QString err = hotwater::DensityKgL(tr, rho); !err.isEmpty()) {
    ErrMsg = err;
    return;
  }
  const double Qp = hotwater::AverageHourHeat(m, qr, tr, tl, rho, cg, Dic.F(QStringLiteral("用水小时_h")));
  const double Qh = Dic.F(QStringLiteral("时变化系数kh")) * Qp;
  const double qrh = hotwater::HotWaterOfHeat(Qh, tr, tl, rho, cg);
  const double Qg = hotwater::AverageHourHeat(m, qr, tr, tl, rho, cg, Dic.F(QStringLiteral("热泵每天工作时间_hd")));
  // A heat pump whose output covers the design hour leaves the formula no peak to store: its
  // difference at or below 0 is no volume, and the tank needs none by it. Qg equal to Qh within
  // rounding noise (a working time that divides the day's heat as Kh does) is covered too: a
  // tank of 1e-12 L is no result.
  const bool noStorage = AtLeastWithinNoise(Qg, Qh);
  const double Vr = noStorage ? 0
                              : (Qh - Qg) * Dic.F(QStringLiteral("热泵用水均匀性的安全系数")) *
                                    Dic.F(QStringLiteral("热泵高峰持续时间_h")) / ((tr - tl) * hotwater::kC * rho);
  // 15073.2 = 3600 s/h × C.
  const double qxh = Dic.F(QStringLiteral("热泵循环水温差附加系数")) * Qg /
                     (rho * 15073.2 * Dic.F(QStringLiteral("热泵循环水进出水温差_c")));
  Dic.TryAdd(QStringLiteral("平均小时耗热量_kjh"), Qp);
  Dic.TryAdd(QStringLiteral("平均小时耗热量_wh"), Qp / 3.6);
  hotwater::AddRowDesignHour(Dic, QString(), Qh, qrh, rho);
  Dic.TryAdd(QStringLiteral("热泵设计小时供热量_kjh"), Qg);
  Dic.TryAdd(QStringLiteral("热泵设计小时供热量_wh"), Qg / 3.6);
  Dic.TryAdd(QStringLiteral("热泵储热水箱有效容积_l"), Vr);
  Dic.TryAdd(QString::fromUtf8(kNoStorageKey), noStorage);
  Dic.TryAdd(QStringLiteral("热泵循环水流量_ls"), qxh);
}

}  // namespace Unit02004Func
