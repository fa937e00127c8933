#pragma once
// Calculator 11001: 泵电机功率估算, the shaft power of a liquid pump and the motor to fit it.

#include "UnitTemplate.h"

class TForm11001 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm11001();

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};
