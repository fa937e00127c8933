#include "calculators/supply/Unit01012Func.h"

#include "calculators/supply/SupplyRoutine.h"

#include <cmath>

namespace Unit01012Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const TFlowUnits q = ReadFlowKeys(Dic);
  const double Ch = Dic.F(QStringLiteral("海澄威廉系数"));
  const TPipeInputs pipe = ReadPipeInputs(Dic, true);
  const double dj = pipe.d() / 1000;

  const double v = PipeVelocity(q.m3s, pipe.d());
  // The book prints this formula with these values; 2.966e-7 MPa/m (10.67 taken with 1 m of
  // water as 0.01 MPa) and then 101.972 m of water per MPa would put every loss 1.97 % above it.
  const double i = CheckFinite(10.67 * std::pow(q.m3s, 1.852) / (std::pow(Ch, 1.852) * std::pow(dj, 4.87)));

  hydrant::AddCommonResults(Dic, q, pipe, v, supply::MH2OToMPa(i));
}

}  // namespace Unit01012Func
