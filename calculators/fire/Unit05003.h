#pragma once
// Calculator 5003: 消防给水管水力详算(三).

#include "calculators/fire/UnitHydrantPipeForm.h"

class TForm05003 : public THydrantPipeForm {
  Q_OBJECT
 public:
  TForm05003();
};
