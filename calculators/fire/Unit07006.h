#pragma once
// Calculator 7006: 水喷雾圆形减压孔板.

#include "calculators/fire/UnitOrificePlateForm.h"

class TForm07006 : public TOrificePlateForm {
  Q_OBJECT
 public:
  TForm07006();
};
