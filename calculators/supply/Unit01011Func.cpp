#include "Unit01011Func.h"

#include "SupplyRoutine.h"

#include <cmath>
#include <numbers>

namespace Unit01011Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace hydrant;
  using namespace supply;
  ErrMsg = RunFloatGuarded([&]() -> QString {
    const bool duct = Dic.S(QStringLiteral("管材")).contains(QString::fromUtf16(RectangularDuct));
    PipeInputs in;
    ReadFlow(Dic, in);
    const double n = Dic.F(QStringLiteral("管道粗糙系数"));

    double v = 0, A = 0, P = 0, B = 0, H = 0;
    if (duct) {
      B = Dic.F(QStringLiteral("矩形混凝土管道宽度B_m"));
      H = Dic.F(QStringLiteral("矩形混凝土管道高度H_m"));
      in.L = Dic.F(QStringLiteral("管长_m"));
      in.k = Dic.F(QStringLiteral("局部水损_百分之"));
      v = Finite(in.q.m3s / (B * H));
      A = Finite(B * H);
      P = Finite(2 * (B + H));
    } else {
      ReadPipe(Dic, in);
      v = MeanVelocity(in);
      A = Finite((in.dj / 2) * (in.dj / 2) * std::numbers::pi);
      P = Finite(std::numbers::pi * in.dj);
    }
    const double R = Finite(A / P);
    const double C = Finite(std::pow(R, 1.0 / 6.0) / n);
    const double i = Finite(v * v / (C * C * R));  // mH2O/m

    AddRunResults(Dic, in, v, MH2OToMPa(i), !duct);
    Dic.TryAdd(QStringLiteral("过水断面面积_m2"), A);
    Dic.TryAdd(QStringLiteral("湿周_m"), P);
    Dic.TryAdd(QStringLiteral("水力半径_m"), R);
    Dic.TryAdd(QStringLiteral("流速系数"), C);
    return QString();
  });
}

}  // namespace Unit01011Func
