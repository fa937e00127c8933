#pragma once
// 水喷雾给水管水力详算: one water-spray supply pipe of a chosen material and size, with its
// velocity pressure; the local loss as a percentage of the friction loss or typed.

#include "calculators/common/PipeCalcForm.h"

class TForm07001 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm07001();

 protected:
  // Fills the water-spray materials, selects the default one (which loads the sizes) and computes.
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};
