#include "calculators/drainage/Unit03005Func.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "calculators/drainage/ModelSelection.h"

namespace Unit03005Func {
void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const int rows = int(Dic.I(DictKey::RowCount));
  double total = 0;
  for (int i = 1; i <= rows; ++i) {
    const QString k = QString::number(i);
    const double mf = Dic.RowF(u"服务总人数", k);
    const double bf = Dic.RowF(u"实际使用系数bf_百分之", k);
    const double qw = Dic.RowF(u"每日污水量_lpd", k);
    const double tw = Dic.RowF(u"污水停留时间_h", k);
    const double qn = Dic.RowF(u"每日污泥量_lpd", k);
    const double tn = Dic.RowF(u"清掏周期_d", k);
    const double m = mf * bf / 100;
    const double Vw = m * qw * tw / 24000;
    // Fresh sludge of 95 % water, 0.8 of it left after digestion, 1.2 for what stays behind at
    // cleaning, thickened to 90 % water: (1 - 0.95) · 0.8 · 1.2 / [(1 - 0.9) · 1000].
    const double Vn = m * qn * tn * 0.05 * 0.8 * 1.2 / 100;
    const double V = CheckFinite(Vw + Vn);
    total += V;
    Dic.AddOrSetValue(JoinedKey(u"实际使用人数", k), m);
    Dic.AddOrSetValue(JoinedKey(u"污水容积_m3", k), Vw);
    Dic.AddOrSetValue(JoinedKey(u"污泥容积_m3", k), Vn);
    Dic.AddOrSetValue(JoinedKey(u"有效容积_m3", k), V);
  }
  Dic.AddOrSetValue(QStringLiteral("总有效容积_m3"), total);
  drainage::TModelPick pick;
  const QString err = drainage::PickModel(
      QStringLiteral("Septic_tank"), QStringLiteral("type=1 AND di_xia_shui=?1 AND fu_tu=?2 AND guo_che=?3"),
      {int(Dic.B(QStringLiteral("化粪池特性_有地下水"))), int(Dic.B(QStringLiteral("化粪池特性_有覆土"))),
       int(Dic.B(QStringLiteral("化粪池特性_可过汽车")))},
      QStringLiteral("volume"), false, total, 1, pick);
  Dic.AddOrSetValue(QStringLiteral("钢筋砼化粪池型号"), pick.name);
  Dic.AddOrSetValue(QStringLiteral("钢筋砼化粪池有效容积_m3"), pick.volume);
  Dic.AddOrSetValue(QStringLiteral("钢筋砼化粪池平面尺寸"), pick.size);
  Dic.AddOrSetValue(QStringLiteral("钢筋砼化粪池所在页码"), pick.page);
  Dic.AddOrSetValue(QStringLiteral("型号查询错误"), err);
}
}  // namespace Unit03005Func
