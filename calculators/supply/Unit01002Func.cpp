#include "calculators/supply/Unit01002Func.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace Unit01002Func {
namespace {

// A number of the material's row: a finite positive one, else the data error naming the table,
// the column and the material (never a field message, never a changed number).
bool ReadDataNumber(const QString& text, const QString& column, const QString& material, double& v, QString& err) {
  if (TryParseStrictDouble(TrimWs(text), v) && v > 0) return true;
  err = QStringLiteral("数据库错误：表pipe，列%1，管材“%2”：“%3”不是有效的数值").arg(column, material, text);
  return false;
}

}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  CalcWith(Dic, ErrMsg, [](const QString& PipeName, QStringList* Sizes, QStringList* Info) {
    return GetSubFunc()->GetPipeInfoByName(PipeName, Sizes, Info);
  });
}

void CalcWith(TParamDict& Dic, QString& ErrMsg, const TPipeRowReader& read) {
  ErrMsg.clear();
  const TFlowUnits flow = ReadFlowKeys(Dic);
  const double q = flow.m3s;
  const int code = int(Dic.I(QStringLiteral("系统类型id")));
  const QString pipeName = Dic.S(QStringLiteral("管材"));
  const double L = Dic.F(DictKey::PipeLength);
  const double pct = Dic.F(DictKey::LocalLossPercent);
  const bool byInner = Dic.B(DictKey::ByInnerDiameter);

  QStringList sizes, info;
  const QString err = read(pipeName, &sizes, &info);
  if (!err.isEmpty()) {
    ErrMsg = err;
    return;
  }
  double C = 0;
  if (!ReadDataNumber(ValueOfName(info, QStringLiteral("HW_Supply")), QStringLiteral("HW_Supply"), pipeName, C, ErrMsg))
    return;
  const QString prefix = ValueOfName(info, QStringLiteral("Prefix"));

  // Nominal size and inner diameter of every size, in table order.
  const int n = int(sizes.size());
  std::vector<double> nominal(n), inner(n);
  if (n == 0) {
    ErrMsg = QStringLiteral("数据库错误：表pipe中管材“%1”没有管径").arg(pipeName);
    return;
  }
  for (int k = 0; k < n; ++k)
    if (!ReadDataNumber(EntryName(sizes.at(k)), QStringLiteral("Diamter"), pipeName, nominal[k], ErrMsg) ||
        !ReadDataNumber(EntryValue(sizes.at(k)), QStringLiteral("InnerDiamter"), pipeName, inner[k], ErrMsg))
      return;

  int first = n;  // no size meets the rule: the window ends with the four largest
  for (int k = 0; k < n; ++k) {
    const double d = byInner ? inner[k] : nominal[k];
    const double v = PipeVelocity(q, d);
    QString rule;
    if (GetSubFunc()->IsGoodSpeed(prefix, nominal[k], code, v, rule)) {
      first = k;
      break;
    }
  }

  int row = 0;
  for (int j = first - 4; j <= first + 4; ++j) {
    if (j < 0 || j >= n) continue;
    ++row;
    double dj = 0, v = 0, i = 0, hy = 0, hj = 0, hz = 0;
    const QString e =
        GetSubFunc()->CalcSupplyFlow(code, C, q, nominal[j], inner[j], L, pct, byInner, dj, v, i, hy, hj, hz);
    if (!e.isEmpty()) {
      ErrMsg = e;
      return;
    }
    const QString k = QString::number(row);
    Dic.TryAdd(DictKey::NominalDiameter + k, nominal[j]);
    Dic.TryAdd(DictKey::InnerDiameter + k, inner[j]);
    Dic.TryAdd(QStringLiteral("实际计算管径_mm") + k, dj);
    Dic.TryAdd(DictKey::MeanVelocity + k, v);
    AddPressureKeys(Dic, QStringLiteral("单位长度水头损失"), QStringLiteral("m"), i, k);
    AddPressureKeys(Dic, QStringLiteral("沿程水头损失"), QString(), hy, k);
    AddPressureKeys(Dic, QStringLiteral("局部水头损失"), QString(), hj, k);
    AddPressureKeys(Dic, QStringLiteral("全部水头损失"), QString(), hz, k);
  }

  Dic.TryAdd(DictKey::RowCount, row);
  AddFlowKeys(Dic, flow);
  Dic.TryAdd(DictKey::SizePrefix, prefix);
  Dic.TryAdd(QStringLiteral("海澄威廉系数"), C);
}

}  // namespace Unit01002Func
