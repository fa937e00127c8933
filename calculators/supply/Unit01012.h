#pragma once
// Calculator 1012: 室外输配水管水力详算(三).

#include "calculators/supply/UnitOutdoorPipeForm.h"

class TForm01012 : public TOutdoorPipeForm {
  Q_OBJECT
 public:
  TForm01012();
};
