#include "calculators/rain/Unit04003Func.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"

#include <cmath>

namespace Unit04003Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const long long style = Dic.I(QStringLiteral("屋面溢流设施样式ID"));
  const double g = Dic.F(DictKey::Gravity);
  const double b = Dic.F(QStringLiteral("溢流口宽管径喇叭口径_m"));
  const double h = Dic.F(QStringLiteral("溢流口溢流水位高度_m"));
  double q = 0;  // L/s
  switch (style) {
    case 0: q = 400 * b * std::sqrt(2 * g) * std::pow(h, 1.5); break;
    case 1: q = 320 * b * std::sqrt(2 * g) * std::pow(h, 1.5); break;
    case 2: {
      const double omega = b * h;
      const double Omega = Dic.F(QStringLiteral("天沟断面宽度_m")) * Dic.F(QStringLiteral("天沟断面深度_m"));
      const double sigma = CheckFinite(omega / Omega);
      Dic.TryAdd(QStringLiteral("溢流水流断面面积_m2"), omega);
      Dic.TryAdd(QStringLiteral("天沟断面面积_m2"), Omega);
      Dic.TryAdd(QStringLiteral("断面面积比"), sigma);
      q = (320 + 65 * sigma) * b * std::sqrt(2 * g) * std::pow(h, 1.5);
      break;
    }
    case 3: q = 562 * b * b * std::sqrt(2 * g * h); break;
    case 4:
    case 5: q = 1130 * b * std::sqrt(2 * g) * std::pow(h, 1.5); break;
    default: throw TCalcError(QStringLiteral("未知的溢流设施样式"));
  }
  const TFlowUnits flow = FlowFromM3s(CheckFinite(q) / 1000);
  Dic.TryAdd(QStringLiteral("溢流量_ls"), flow.ls);
  Dic.TryAdd(QStringLiteral("溢流量_m3s"), flow.m3s);
  Dic.TryAdd(QStringLiteral("溢流量_m3h"), flow.m3h);
  Dic.TryAdd(QStringLiteral("溢流量_lm"), flow.lm);
}

}  // namespace Unit04003Func
