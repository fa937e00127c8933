#pragma once
// Calculator 6005: 喷淋减压孔板.

#include "calculators/fire/UnitOrificePlateForm.h"

class TForm06005 : public TOrificePlateForm {
  Q_OBJECT
 public:
  TForm06005();
};
