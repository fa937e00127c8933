#include "calculators/hotwater/Unit02001Func.h"

#include "calculators/hotwater/HotWaterRoutine.h"

namespace Unit02001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  hotwater::SumRows(Dic, ErrMsg, [&Dic](const QString& k, const hotwater::TRowWater& w) {
    const double Qp = hotwater::AverageHourHeat(Dic.RowF(u"数量", k), Dic.RowF(u"最高日热水用水定额", k), w.tr, w.tl,
                                                w.rho, w.cg, Dic.RowF(u"用水小时_h", k));
    const double Qh = Dic.RowF(u"时变化系数kh", k) * Qp;
    Dic.TryAdd(JoinedKey(u"平均小时耗热量_kjh", k), Qp);
    Dic.TryAdd(JoinedKey(u"平均小时耗热量_wh", k), Qp / 3.6);
    // Users whose peak hour is not the district's add only their average hour.
    return hotwater::TRowHeat{Qh, Dic.RowB(u"最大用水时段一致", k) ? Qh : Qp};
  });
}

}  // namespace Unit02001Func
