#include "FrictionFactor.h"

#include <cmath>

bool SteppedFrictionFactor(double Re, double eps_m, double dj_m, double& lambda) {
  static constexpr double kSteps[] = {0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
  constexpr int kStepCap = 9999;
  double l = 0;
  int n = 0;
  for (const double s : kSteps) {
    for (;;) {
      ++n;
      l += s;
      // Every intermediate is tested: a zero flow makes 2.51/(Re*sqrt(l)) infinite, and the
      // residual would then stay +inf and run the search on to its step cap as if it had found
      // something. The search fails instead, and the caller says the friction factor was not found.
      const double sq = std::sqrt(l);
      const double t = 2.51 / (Re * sq);
      const double arg = t + eps_m / (3.71 * dj_m);
      const double lg = std::log10(arg);
      const double r = 1 / sq - (-2.0 * lg);
      if (!std::isfinite(sq) || !std::isfinite(t) || !std::isfinite(arg) || !std::isfinite(lg) || !std::isfinite(r))
        return false;
      if (n > kStepCap || !(r >= 0)) break;
    }
    l -= s;
  }
  lambda = l;
  return true;
}
