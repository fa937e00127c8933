#include "UnitSubFunc.h"

TSubFunc* GetSubFunc() {
  static TSubFunc instance;
  return &instance;
}
