// Every calculator is registered here, explicitly: static self-registration would be dropped by
// the linker, since the calculators live in a static library. One line per calculator, in
// ascending id order; each unit defines `void RegisterUnitNNNNN()`.

#include "UnitHostFunc.h"

#define MERVOX_PLUGIN(unit) \
  do {                      \
    void Register##unit();  \
    Register##unit();       \
  } while (false)

void RegisterAllPlugins() {
  // Ascending id order.
}
