#include "calculators/supply/Unit01008Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <cmath>

namespace Unit01008Func {
namespace {

// "At least": a value below the minimum, or no number at all, becomes the minimum.
double AtLeast(double v, double minimum) { return (std::isnan(v) || v < minimum) ? minimum : v; }

struct TRule {
  const char16_t* system;
  const char16_t* material;
};

// GB50974-2014 12.4.2 (rows 1-3), GB50261-2017 6.2.1 (4), GB50242-2002 4.2.1 (5),
// GB50268-2008 9.2.10 (6-10). The trailing blanks of rows 9 and 10 are the system's own texts.
constexpr TRule kRules[RowCount] = {
    {u"消防给水(除自喷)", u"钢管"},
    {u"消防给水(除自喷)", u"球墨铸铁管"},
    {u"消防给水(除自喷)", u"钢丝网骨架塑料管"},
    {u"自喷", u"所有"},
    {u"室内、室外给水", u"所有"},
    {u"公共设施、工业企业室外给水", u"钢管"},
    {u"公共设施、工业企业室外给水", u"球墨铸铁管"},
    {u"公共设施、工业企业室外给水", u"预(自)应力混凝土管、预应力钢筒混凝土管"},
    {u"公共设施、工业企业室外给水", u"现浇钢筋混凝土管渠 "},
    {u"公共设施、工业企业室外给水", u"化学建材管 "},
};

}  // namespace

double TestPressure(int row, double P) {
  // The boundaries of the rules are met within rounding noise: 0.1 MPa typed as 1.01971621
  // kgf/cm² reads 0.0999999997 MPa and is the 0.1 MPa of the rule, not a pressure below it.
  const auto atMost = [P](double b) { return AtMostWithinNoise(P, b); };
  const auto atLeast = [P](double b) { return AtLeastWithinNoise(P, b); };
  switch (row) {
    case 1:
    case 4:  // steel fire mains and sprinkler systems share one rule
      return atMost(1.0) ? AtLeast(1.5 * P, 1.4) : P + 0.4;
    case 2:
    case 7:  // ductile iron
      return atMost(0.5) ? 2 * P : P + 0.5;
    case 3: return AtLeast(1.5 * P, 0.8);
    case 5: return AtLeast(1.5 * P, 0.6);
    case 6: return AtLeast(P + 0.5, 0.9);
    case 8: return atMost(0.6) ? 1.5 * P : P + 0.3;
    case 9: return atLeast(0.1) ? 1.5 * P : 0;
    case 10: return atLeast(0.1) ? AtLeast(1.5 * P, 0.8) : 0;
    default: throw TCalcError(QStringLiteral("试验压力规则%1不存在").arg(row));
  }
}

void Calc(TParamDict& Dic, QString& /*ErrMsg*/) {
  const double P = ReadPressureKeysMPa(Dic, QStringLiteral("工作压力"));
  const TConverter_Pressure* conv = GetConverterPressure();
  Dic.TryAdd(QStringLiteral("工作压力_mpa"), conv->D_MPa());
  Dic.TryAdd(QStringLiteral("工作压力_kpa"), conv->D_KPa());
  Dic.TryAdd(QStringLiteral("工作压力_mh2o"), conv->D_mH2O());
  Dic.TryAdd(QStringLiteral("工作压力_Kgfcm2"), conv->D_Kgfcm2());
  Dic.TryAdd(QStringLiteral("工作压力_bar"), conv->D_bar());
  Dic.TryAdd(QStringLiteral("工作压力_psi"), conv->D_PSI());

  Dic.TryAdd(DictKey::RowCount, RowCount);
  for (int i = 1; i <= RowCount; ++i) {
    const QString n = QString::number(i);
    Dic.TryAdd(QStringLiteral("系统类型") + n, QString::fromUtf16(kRules[i - 1].system));
    Dic.TryAdd(QStringLiteral("管材") + n, QString::fromUtf16(kRules[i - 1].material));
    Dic.TryAdd(QStringLiteral("试验压力") + n, TestPressure(i, P));
  }
}

}  // namespace Unit01008Func
