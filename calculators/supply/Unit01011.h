#pragma once
// Calculator 1011: 室外输配水管水力详算(二).

#include "calculators/supply/UnitOutdoorPipeForm.h"

class TForm01011 : public TOutdoorPipeForm {
  Q_OBJECT
 public:
  TForm01011();
};
