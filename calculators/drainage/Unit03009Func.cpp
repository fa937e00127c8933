#include "calculators/drainage/Unit03009Func.h"

#include "Semantics.h"
#include "calculators/drainage/ModelSelection.h"

namespace Unit03009Func {
void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double E = Dic.F(QStringLiteral("锅炉蒸发量_th"));
  const double tw = Dic.F(QStringLiteral("锅炉排污水温度_C"));
  const double ty = Dic.F(QStringLiteral("降温池排水温度_C"));
  const double tL = Dic.F(QStringLiteral("冷却水的温度_C"));
  const double p = Dic.F(QStringLiteral("排污量占蒸发量比例_百分之"));
  const double K = Dic.F(QStringLiteral("混合不均匀系数"));
  const double qw = E * p / 100;
  // The pool cools the blow-down with colder water: otherwise the volume would come out negative
  // (or divide by no difference at all).
  if (ty > tw) {
    ErrMsg = QStringLiteral("降温池排水温度不应高于锅炉排污水温度！");
    return;
  }
  if (!(tL < tw)) {
    ErrMsg = QStringLiteral("冷却水的温度应低于锅炉排污水温度！");
    return;
  }
  // Mixing never brings water below its colder part: cooling water no colder than ty cannot bring
  // the blow-down down to ty, however much of it the pool holds.
  if (!(tL < ty)) {
    ErrMsg = QStringLiteral("冷却水的温度应低于降温池排水温度！");
    return;
  }
  // Cooling water mixed in to bring the blow-down from tw to ty, with K for uneven mixing.
  const double V = CheckFinite(((tw - ty) / (tw - tL) * K + 1) * qw);
  drainage::TModelPick pick;
  const QString err = drainage::PickModel(
      QStringLiteral("Boiler_Cooling_Pool"), QStringLiteral("di_xia_shui=?1 AND guo_che=?2"),
      {int(Dic.B(QStringLiteral("锅炉排污降温池特性_有地下水"))), int(Dic.B(QStringLiteral("锅炉排污降温池_可过车")))},
      QStringLiteral("volume"), true, V, 5000, pick);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池定期排污量_m3班"), qw);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池有效容积_m3"), V);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池型号"),
             pick.n > 1 ? QString::number(pick.n) + QStringLiteral("座：") + pick.name : pick.name);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池单座有效容积_m3"), pick.volume);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池单座排污量_m3班"), pick.flow);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池总有效容积_m3"), pick.volume * pick.n);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池总排污量_m3班"), pick.flow * pick.n);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池平面尺寸"), pick.size);
  Dic.TryAdd(QStringLiteral("锅炉排污降温池所在页码"), pick.page);
  Dic.TryAdd(QStringLiteral("型号查询错误"), err);
}
}  // namespace Unit03009Func
