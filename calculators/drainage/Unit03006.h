#pragma once
// Calculator 3006: 隔油池选型, the grease trap a kitchen's waste water runs through, sized from
// the diners, the dining area or a given flow.

#include "calculators/drainage/UnitModelSelectForm.h"

class TForm03006 : public TModelSelectForm {
  Q_OBJECT
 public:
  TForm03006();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_CalcType = nullptr;
};
