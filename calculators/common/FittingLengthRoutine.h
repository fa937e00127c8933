#pragma once
// The keys and the sum the fitting-list calculators share (1003 supply fittings; 5004, 6002, 7002
// fire fittings): per row i "管件名称i", "单个管件折算管长_mi" and "管件数量i", then "总行数";
// the total L = Σ l × n under "管件总折算管长_m".

#include "ParamDict.h"
#include "Semantics.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fittinglength {

// The grid's rows (name, unit length, count) as the row keys and "总行数".
inline void AddRowKeys(TParamDict& Dic, const QList<QStringList>& rows) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    Dic.Add(QStringLiteral("管件名称") + k, TrimWs(rows[i].value(0)));
    Dic.Add(QStringLiteral("单个管件折算管长_m") + k, TValue(rows[i].value(1)).toDouble());
    Dic.Add(QStringLiteral("管件数量") + k, TValue(rows[i].value(2)).toDouble());
  }
  Dic.Add(QStringLiteral("总行数"), int(rows.size()));
}

// Adds 管件总折算管长_m, the sum over the rows of unit length × count.
inline void SumRows(TParamDict& Dic) {
  const long long n = Dic.I(QStringLiteral("总行数"));
  double L = 0;
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    L += Dic.F(QStringLiteral("单个管件折算管长_m") + k) * Dic.F(QStringLiteral("管件数量") + k);
  }
  Dic.TryAdd(QStringLiteral("管件总折算管长_m"), L);
}

}  // namespace fittinglength
