#pragma once
// Calculator 3007: hydraulics of an outdoor drainage pipe (GB 50014).

#include "calculators/drainage/UnitDrainagePipeForm.h"

class TForm03007 : public TDrainagePipeForm {
  Q_OBJECT
 public:
  TForm03007();
};
