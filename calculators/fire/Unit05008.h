#pragma once
// Calculator 5008: 消防减压孔板.

#include "calculators/fire/UnitOrificePlateForm.h"

class TForm05008 : public TOrificePlateForm {
  Q_OBJECT
 public:
  TForm05008();
};
