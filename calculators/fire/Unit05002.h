#pragma once
// Calculator 5002: 消防给水管水力详算(二).

#include "calculators/fire/UnitHydrantPipeForm.h"

class TForm05002 : public THydrantPipeForm {
  Q_OBJECT
 public:
  TForm05002();
};
