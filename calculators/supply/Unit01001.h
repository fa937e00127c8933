#pragma once
// 生活给水管水力详算: one supply pipe of a chosen material and size.

#include "calculators/common/PipeCalcForm.h"

class TForm01001 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm01001();

 protected:
  // Drops the fire-fighting usages 104 and 105 from the system types, selects the first system
  // type and material (which loads the sizes) and computes.
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};
