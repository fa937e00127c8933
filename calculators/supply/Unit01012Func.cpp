#include "Unit01012Func.h"

#include "SupplyRoutine.h"

#include <cmath>

namespace Unit01012Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  using namespace hydrant;
  ErrMsg = RunFloatGuarded([&]() -> QString {
    PipeInputs in;
    ReadFlow(Dic, in);
    const double Ch = Dic.F(QStringLiteral("海澄威廉系数"));
    ReadPipe(Dic, in);

    const double v = MeanVelocity(in);
    // The book prints this formula with these values; 2.966e-7 MPa/m (10.67 taken with 1 m of
    // water as 0.01 MPa) and then 101.972 m of water per MPa would put every loss 1.97 % above it.
    const double i = Finite(10.67 * std::pow(in.q.m3s, 1.852) / (std::pow(Ch, 1.852) * std::pow(in.dj, 4.87)));

    AddCommonResults(Dic, in, v, supply::MH2OToMPa(i));
    return QString();
  });
}

}  // namespace Unit01012Func
