#pragma once
// Calculator 5001: 消防给水管水力详算(一).

#include "calculators/fire/UnitHydrantPipeForm.h"

class TForm05001 : public THydrantPipeForm {
  Q_OBJECT
 public:
  TForm05001();
};
