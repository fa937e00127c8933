#include "calculators/supply/Unit01016Func.h"

#include "HydraulicKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "calculators/supply/SupplyRoutine.h"

#include <QStringList>

namespace Unit01016Func {
namespace {
const QString kNoSeries = QStringLiteral("无合适系列");
}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace supply;
  ErrMsg.clear();
  const bool cold = Dic.I(QStringLiteral("系统类型id")) == 0;
  const QString system = Dic.S(QStringLiteral("系统类型"));
  const QString material = Dic.S(QStringLiteral("管材"));
  WaterTemperature t;
  double f = 1;
  if (cold) {
    t = ReadTemperature(Dic);
    f = Dic.F(QStringLiteral("压力折减系数"));
  }
  const double CA = Dic.F(QStringLiteral("安全系数"));
  const double Pm = ReadPressureKeys(Dic, QStringLiteral("工作压力"));

  const double R = CheckFinite(cold ? CA * Pm / f : CA * Pm);

  // The table's columns after the name are ratings in MPa, named by their value; cells name the
  // series (an empty cell: the material has no series of that rating).
  TDBTable row;
  const QString err = GetDB()->Query((cold ? QStringLiteral("SELECT * FROM PlasticPipePressureColdWater")
                                           : QStringLiteral("SELECT * FROM PlasticPipePressureHotWater")) +
                                         QStringLiteral(" WHERE name=? ORDER BY rowid LIMIT 1"),
                                     row, {material});
  if (!err.isEmpty()) {
    ErrMsg = err;
    return;
  }
  QString series = kNoSeries;
  QString list;
  if (!row.IsEmpty()) {
    QStringList items;
    for (int c = 1; c < int(row.Columns.size()); ++c) {
      const QString cell = TrimWs(row.Rows.at(0).at(c).toText());
      if (!cell.isEmpty()) items << QStringLiteral("%1(%2MPa)").arg(cell, row.Columns.at(c));
    }
    list = system + '-' + material + QStringLiteral("：\n") + items.join(QStringLiteral("、"));
    // A rating equal to R within rounding noise is enough: 1.5 × 0.40 / 1.0 is 0.6000000000000001
    // in binary, and 0.4 MPa typed in another unit reads a hair off 0.4.
    for (int c = 1; c < int(row.Columns.size()); ++c) {
      const QString cell = TrimWs(row.Rows.at(0).at(c).toText());
      double rating = 0;
      if (cell.isEmpty() || !TryParseStrictDouble(TrimWs(row.Columns.at(c)), rating)) continue;
      if (AtLeastWithinNoise(rating, R)) {
        series = cell;
        break;
      }
    }
  }

  if (cold) AddTemperatureKeys(Dic, t);
  AddPressureKeys(Dic, QStringLiteral("工作压力"), QString(), Pm, QString(), TPressureKeyOrder::MPa_KPa_MH2O);
  AddPressureKeys(Dic, cold ? QStringLiteral("管材公称压力") : QStringLiteral("管材设计压力"), QString(), R, QString(),
                  TPressureKeyOrder::MPa_KPa_MH2O);
  Dic.TryAdd(QStringLiteral("管材系列"), series);
  Dic.TryAdd(QStringLiteral("管材系列列表"), list);
}

}  // namespace Unit01016Func
