#pragma once
// Calculator 1010: 室外输配水管水力详算(一).

#include "calculators/supply/UnitOutdoorPipeForm.h"

class TForm01010 : public TOutdoorPipeForm {
  Q_OBJECT
 public:
  TForm01010();
};
