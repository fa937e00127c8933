#pragma once
// Calculator 60002: 根据气压算海拔高度, the altitude of a site from the air pressure.

#include "UnitTemplate.h"

class TForm60002 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm60002();

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_CalcFormulaType = nullptr;
  QLineEdit* edt_StandardP0 = nullptr;
};
