#include "calculators/drainage/Unit03008Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Unit03008Func {
void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const int rows = int(Dic.I(DictKey::RowCount));
  QList<double> d, c;
  for (int i = 1; i <= rows; ++i) {
    d << Dic.F(QStringLiteral("通气管内径_mm") + QString::number(i));
    c << Dic.F(QStringLiteral("通气管数量") + QString::number(i));
  }
  // The largest vent: the first of equal largest diameters.
  double Da = 0;
  int a = -1;
  for (int i = 0; i < rows; ++i)
    if (d[i] > Da) {
      Da = d[i];
      a = i;
    }
  QString text = QStringLiteral("√[") + FloatToShortStr(Da) + QStringLiteral("^2 + (");
  double sum = 0;
  for (int i = 0; i < rows; ++i) {
    // The largest vent's row adds only its other vents of the same size.
    if (i == a && c[i] <= 1) continue;
    const double n = i == a ? c[i] - 1 : c[i];
    sum += d[i] * d[i] * n;
    text += FloatToShortStr(d[i]) + QStringLiteral("^2×") + FloatToShortStr(n) + QStringLiteral(" + ");
  }
  if (text.endsWith(QStringLiteral(" + "))) text.chop(3);
  text += QStringLiteral(") / 4]");
  const double D = CheckFinite(std::sqrt(sum / 4 + Da * Da));

  QStringList sizes;
  ErrMsg = GetSubFunc()->GetPipeInfoByName(Dic.S(QStringLiteral("汇合通气管管材")), &sizes, nullptr);
  if (!ErrMsg.isEmpty()) return;
  double chosen = 0;
  for (const QString& entry : sizes) {
    double inner = 0;
    if (!TryParseStrictDouble(TrimWs(EntryValue(entry)), inner)) continue;
    // Equal within the usual floating tolerance counts as large enough.
    if (inner > D || std::fabs(inner - D) <= 1e-12 * std::max(1.0, std::fabs(D))) {
      const QString name = TrimWs(EntryName(entry));
      int whole = 0;
      chosen = TryParseStrictInt(name, whole) ? whole : std::trunc(GetSubFunc()->GetNumFromStr(name, true));
      break;
    }
  }
  Dic.TryAdd(QStringLiteral("汇合通气管管径_mm"), chosen);
  Dic.TryAdd(QStringLiteral("汇合通气管最小内径_mm"), D);
  Dic.TryAdd(QStringLiteral("汇合通气管计算式"), text);
}
}  // namespace Unit03008Func
