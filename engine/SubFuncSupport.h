#pragma once
// Internal helpers shared by the engineering library's source files.

#include "Semantics.h"

#include <QString>

#include <cfenv>
#include <functional>

namespace subfunc {
// RunFloatGuarded for a library operation that a formula routine may call inside its own guard:
// the caller's floating-point flags are put back afterwards, so neither side hides the other's
// faults.
inline QString Guarded(const std::function<QString()>& routine, const QString& exceptionPrefix) {
  constexpr int kFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
  std::fexcept_t saved;
  std::fegetexceptflag(&saved, kFlags);
  const QString err = RunFloatGuarded(routine, exceptionPrefix);
  std::fesetexceptflag(&saved, kFlags);
  return err;
}
}  // namespace subfunc
