#pragma once
// Calculator 3001: hydraulics of an indoor horizontal drainage pipe (GB 50015).

#include "calculators/drainage/UnitDrainagePipeForm.h"

class TForm03001 : public TDrainagePipeForm {
  Q_OBJECT
 public:
  TForm03001();
};
