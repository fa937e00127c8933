#include "calculators/supply/Unit01011Func.h"
#include "DictKeys.h"

#include "calculators/supply/SupplyRoutine.h"

#include <cmath>
#include <numbers>

namespace Unit01011Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace supply;
  ErrMsg.clear();
  const bool duct = Dic.S(QStringLiteral("管材")).contains(QString::fromUtf16(RectangularDuct));
  const TFlowUnits q = ReadFlowKeys(Dic);
  const double n = Dic.F(QStringLiteral("管道粗糙系数"));

  TPipeInputs pipe;
  double v = 0, A = 0, P = 0;
  if (duct) {
    const double B = Dic.F(QStringLiteral("矩形混凝土管道宽度B_m"));
    const double H = Dic.F(QStringLiteral("矩形混凝土管道高度H_m"));
    pipe.length = Dic.F(DictKey::PipeLength);
    pipe.localPct = Dic.F(DictKey::LocalLossPercent);
    v = CheckFinite(q.m3s / (B * H));
    A = CheckFinite(B * H);
    P = CheckFinite(2 * (B + H));
  } else {
    pipe = ReadPipeInputs(Dic, true);
    const double dj = pipe.d() / 1000;
    v = PipeVelocity(q.m3s, pipe.d());
    A = CheckFinite((dj / 2) * (dj / 2) * std::numbers::pi);
    P = CheckFinite(std::numbers::pi * dj);
  }
  const double R = CheckFinite(A / P);
  const double C = CheckFinite(std::pow(R, 1.0 / 6.0) / n);
  const double i = CheckFinite(v * v / (C * C * R));  // mH2O/m

  AddRunResults(Dic, q, pipe, v, MH2OToMPa(i), !duct);
  Dic.TryAdd(QStringLiteral("过水断面面积_m2"), A);
  Dic.TryAdd(QStringLiteral("湿周_m"), P);
  Dic.TryAdd(QStringLiteral("水力半径_m"), R);
  Dic.TryAdd(QStringLiteral("流速系数"), C);
}

}  // namespace Unit01011Func
