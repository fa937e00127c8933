#pragma once
// Rounding noise at a boundary. Two computed values that differ by at most
// max(1e-9, 1e-12 × the larger magnitude) are one value, so a judgment against a boundary
// (a ≤ b, a ≥ b, a = b) flips neither on the digits typed, nor on the unit a value was typed in,
// nor on the order of the arithmetic: 28 + 0.3 is 28.3, and 82.94 ℉ is 28.3 ℃. The absolute part
// lies far below any digit the program shows (a temperature to 1e-9 K); the relative part covers
// quantities of any size (heat in kJ/h, pressures in Pa). Judgments at a boundary of computed
// values use these rather than a tolerance of their own.

#include <algorithm>
#include <cmath>

// The noise band around a value of magnitude x.
inline double NoiseBand(double x) {
  constexpr double kAbsolute = 1e-9, kRelative = 1e-12;
  return std::max(kAbsolute, kRelative * std::fabs(x));
}
inline bool EqualWithinNoise(double a, double b) {
  // An infinity or a NaN is no number near another: only an identical infinity is equal.
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
  return std::fabs(a - b) <= NoiseBand(std::max(std::fabs(a), std::fabs(b)));
}
// a ≤ b, or a equal to b within rounding noise.
inline bool AtMostWithinNoise(double a, double b) { return a <= b || EqualWithinNoise(a, b); }
// a ≥ b, or a equal to b within rounding noise.
inline bool AtLeastWithinNoise(double a, double b) { return a >= b || EqualWithinNoise(a, b); }
