#include "calculators/fire/Unit05011Func.h"

#include "Semantics.h"
#include "UnitSubFunc.h"

namespace Unit05011Func {

const QStringList& AtmosphereTable() {
  static const QStringList table{QStringLiteral("0=10.3"),   QStringLiteral("200=10.1"), QStringLiteral("300=10.0"),
                                 QStringLiteral("500=9.7"),  QStringLiteral("700=9.5"),  QStringLiteral("1000=9.2"),
                                 QStringLiteral("1500=8.6"), QStringLiteral("2000=8.4"), QStringLiteral("3000=7.3"),
                                 QStringLiteral("4000=6.3")};
  return table;
}

const QStringList& SuctionHeightTable() {
  static const QStringList table{QStringLiteral("0=6.0"),    QStringLiteral("200=6.0"),  QStringLiteral("300=6.0"),
                                 QStringLiteral("500=5.7"),  QStringLiteral("700=5.5"),  QStringLiteral("1000=5.2"),
                                 QStringLiteral("1500=4.6"), QStringLiteral("2000=4.4"), QStringLiteral("3000=3.3"),
                                 QStringLiteral("4000=2.3")};
  return table;
}

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  {
    const double H = Dic.F(QStringLiteral("当地海拔高度_m"));
    // The guide's table 4-2 is read, never extended: beyond its rows a straight line runs to a
    // lift below zero at 7000 m and to no air at all further up, and below sea level to more
    // air than there is. An altitude outside it is refused with its range.
    if (!(H >= kLowest_m && H <= kHighest_m)) {
      ErrMsg = QStringLiteral("海拔高度超出表4-2的范围(%1~%2m)！")
                   .arg(FloatToShortStr(kLowest_m), FloatToShortStr(kHighest_m));
      return;
    }
    double pressure = 0, lift = 0;
    QString err = GetSubFunc()->CalcXianXingChaZhiInList(AtmosphereTable(), H, pressure);
    if (!err.isEmpty()) {
      ErrMsg = err;
      return;
    }
    err = GetSubFunc()->CalcXianXingChaZhiInList(SuctionHeightTable(), H, lift);
    if (!err.isEmpty()) {
      ErrMsg = err;
      return;
    }
    Dic.TryAdd(QStringLiteral("当地大气压_mh2o"), CheckFinite(pressure));
    Dic.TryAdd(QStringLiteral("消防车吸水高度_m"), CheckFinite(lift));
  }
}

}  // namespace Unit05011Func
