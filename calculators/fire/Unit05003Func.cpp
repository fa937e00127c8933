#include "Unit05003Func.h"

#include "HydrantPipeRoutine.h"

#include <cmath>

void Calc05003(TParamDict& F_Value, QString& S_Error) {
  using namespace hydrant;
  S_Error.clear();
  S_Error = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(F_Value, in);
    const double C = F_Value.F(QStringLiteral("海澄威廉系数"));
    ReadPipe(F_Value, in);

    const double v = MeanVelocity(in);
    const double i = Finite(2.966e-7 * std::pow(in.q.ls, 1.852) / (std::pow(C, 1.852) * std::pow(in.dj, 4.87)));

    AddCommonResults(F_Value, in, v, i);
    return QString();
  });
}
