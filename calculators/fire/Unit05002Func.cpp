#include "Unit05002Func.h"

#include "HydrantPipeRoutine.h"

#include <cmath>
#include <numbers>

void Calc05002(TParamDict& F_Value, QString& S_Error) {
  using namespace hydrant;
  S_Error.clear();
  S_Error = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(F_Value, in);
    const double n = F_Value.F(QStringLiteral("管道粗糙系数"));
    ReadPipe(F_Value, in);

    const double v = MeanVelocity(in);
    const double A = Finite((in.d_mm / 1000 / 2) * (in.d_mm / 1000 / 2) * std::numbers::pi);
    const double P = Finite(in.d_mm * std::numbers::pi / 1000);
    const double R = Finite(A / P);
    const double Cv = Finite(std::pow(R, 1.0 / 6.0) / n);
    const double i = Finite(1e-2 * v * v / (Cv * Cv * R));

    AddCommonResults(F_Value, in, v, i);
    F_Value.TryAdd(QStringLiteral("过水断面面积_m2"), A);
    F_Value.TryAdd(QStringLiteral("湿周_m"), P);
    F_Value.TryAdd(QStringLiteral("水力半径_m"), R);
    F_Value.TryAdd(QStringLiteral("流速系数"), Cv);
    return QString();
  });
}
