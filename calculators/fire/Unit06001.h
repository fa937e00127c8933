#pragma once
// 自喷给水管水力详算: one sprinkler supply pipe of a chosen material and size.

#include "calculators/common/PipeCalcForm.h"

class TForm06001 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm06001();

 protected:
  // Fills the sprinkler materials, selects the default one (which loads the sizes) and computes.
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};
