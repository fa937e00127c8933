#pragma once
// Calculator 5009: 消防节流管.

#include "calculators/fire/UnitThrottlePipeForm.h"

class TForm05009 : public TThrottlePipeForm {
  Q_OBJECT
 public:
  TForm05009();
};
