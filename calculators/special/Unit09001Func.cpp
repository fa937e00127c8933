#include "calculators/special/Unit09001Func.h"

#include "Semantics.h"
#include "UnitSubFunc.h"

#include <cmath>

namespace Unit09001Func {
namespace {
// GB 50140-2005 tables 6.2.1/6.2.2 (minimum rating per extinguisher, U), 5.2.1/5.2.2 (maximum
// protection distance, portable / wheeled).
struct TRule {
  QChar fireClass;
  const char16_t* hazard;
  double minRating;
  double U;
  const char16_t* distancePortable;
  const char16_t* distanceWheeled;
};
constexpr TRule kRules[] = {
    {u'A', u"严重", 3, 50, u"15", u"30"},  {u'A', u"中", 2, 75, u"20", u"40"},   {u'A', u"轻", 1, 100, u"25", u"50"},
    {u'B', u"严重", 89, 0.5, u"9", u"18"}, {u'B', u"中", 55, 1.0, u"12", u"24"}, {u'B', u"轻", 21, 1.5, u"15", u"30"},
};

// Counts of extinguishers are whole numbers far below this; anything above is no answer.
constexpr double kMaxCount = 1e9;
}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const QString fireClassText = Dic.S(QStringLiteral("灭火器火灾种类"));
  const QString hazard = Dic.S(QStringLiteral("灭火器危险等级"));
  const QString correction = Dic.S(QStringLiteral("灭火器修正系数说明"));
  const QString building = Dic.S(QStringLiteral("灭火器建筑类型"));
  const QString extinguisher = Dic.S(QStringLiteral("灭火器规格"));
  const double S = Dic.F(QStringLiteral("灭火器计算单元保护面积_m2"));
  const long long N = Dic.I(QStringLiteral("灭火器配置点数"));
  const double R = Dic.F(QStringLiteral("单具已选灭火器配置级别"));

  const double f = building == QStringLiteral("普通建筑") ? 1.0 : 1.3;
  QString numberError;
  const double K = GetSubFunc()->GetNumFromStr(correction, false, &numberError);
  if (!numberError.isEmpty()) throw TCalcError(numberError);

  const QChar fireClass = fireClassText.isEmpty() ? QChar() : fireClassText.at(0);
  const TRule* rule = nullptr;
  for (const TRule& r : kRules)
    if (r.fireClass == fireClass && hazard.startsWith(QString::fromUtf16(r.hazard))) rule = &r;
  if (!rule) throw TCalcError(QStringLiteral("未知的火灾种类或危险等级：") + fireClassText + ' ' + hazard);
  const bool portable = extinguisher.startsWith(QStringLiteral("手提"));
  const QString distance = QString::fromUtf16(portable ? rule->distancePortable : rule->distanceWheeled);

  const double Q = CheckFinite(f * K * S / rule->U);
  const double Qc = CheckFinite(Q / double(N));
  const double n = CeilWhole(Qc / R);
  if (std::fabs(n) > kMaxCount || std::fabs(n * double(N)) > kMaxCount)
    throw TCalcError(QStringLiteral("灭火器数量超出范围"));
  const long long perPoint = static_cast<long long>(n);

  Dic.TryAdd(QStringLiteral("灭火器修正系数"), K);
  Dic.TryAdd(QStringLiteral("灭火器最大保护距离_m"), distance);
  Dic.TryAdd(QStringLiteral("单具灭火器最小配置级别"), rule->minRating);
  Dic.TryAdd(QStringLiteral("灭火器单元最小灭火级别"), Q);
  Dic.TryAdd(QStringLiteral("灭火器设置点最小灭火级别"), Qc);
  Dic.TryAdd(QStringLiteral("灭火器设置点实际灭火级别"), CheckFinite(double(perPoint) * R));
  Dic.TryAdd(QStringLiteral("灭火器设置点灭火器数量_具"), perPoint);
  Dic.TryAdd(QStringLiteral("灭火器单元灭火器总数_具"), N * perPoint);
  Dic.TryAdd(QStringLiteral("灭火器单位灭火级别最大保护面积_m2"), rule->U);
}

}  // namespace Unit09001Func
