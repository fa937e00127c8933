#pragma once
// Calculator 6006: 喷淋节流管.

#include "calculators/fire/UnitThrottlePipeForm.h"

class TForm06006 : public TThrottlePipeForm {
  Q_OBJECT
 public:
  TForm06006();
};
