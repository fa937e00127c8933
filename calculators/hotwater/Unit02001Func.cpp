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
    // Users whose peak hour is not the district's add only their average hour, to the heat and
    // to the hot water alike; the book's total lines add each row's 计入 figures.
    const bool inStep = Dic.RowB(u"最大用水时段一致", k);
    const double added = inStep ? Qh : Qp;
    const QString why = inStep ? QStringLiteral("最大用水时段与住宅一致，取设计小时耗热量Qh")
                               : QStringLiteral("最大用水时段与住宅不一致，取平均小时耗热量Qp");
    Dic.TryAdd(JoinedKey(u"计入耗热量说明", k), why);
    Dic.TryAdd(JoinedKey(u"计入耗热量_kjh", k), added);
    Dic.TryAdd(JoinedKey(u"计入热水量_lh", k), hotwater::HotWaterOfHeat(added, w.tr, w.tl, w.rho, w.cg));
    Dic.TryAdd(JoinedKey(u"计入连接符", k), k == QStringLiteral("1") ? QString() : QStringLiteral("+"));
    return hotwater::TRowHeat{Qh, added};
  });
}

}  // namespace Unit02001Func
