#pragma once
// An independent reference for the stepped friction factor of the Darcy-Weisbach routines: the
// Colebrook-White equation as the search writes it (3.71) and a plain bisection root of it.

#include <cmath>

namespace colebrook {

// The residual 1/sqrt(lambda) + 2 lg(2.51/(Re sqrt(lambda)) + eps/(3.71 dj)); falls as lambda grows.
inline double Residual(double lambda, double Re, double eps, double dj) {
  return 1 / std::sqrt(lambda) + 2.0 * std::log10(2.51 / (Re * std::sqrt(lambda)) + eps / (3.71 * dj));
}

// The root by bisection on [1e-4, 1].
inline double BisectColebrook(double Re, double eps, double dj) {
  double lo = 1e-4, hi = 1;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (Residual(mid, Re, eps, dj) >= 0 ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace colebrook
