#pragma once
// Calculator 7007: 水喷雾节流管.

#include "calculators/fire/UnitThrottlePipeForm.h"

class TForm07007 : public TThrottlePipeForm {
  Q_OBJECT
 public:
  TForm07007();
};
