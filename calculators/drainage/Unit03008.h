#pragma once
// Calculator 3008: 通气管汇合计算, the common vent pipe joining the vents of several stacks,
// from a list of branch vents collected with "添  加".

#include "calculators/common/UnitRowListForm.h"

class TPipeSectionRows;

class TForm03008 : public TRowListForm {
  Q_OBJECT
 public:
  TForm03008();
  void MyCalcNow() override;

  // The merged pipe's material: its size prefix.
  void cbb_PipeName_SumChange();

  // The size prefix of the branch material and of the merged pipe's material.
  QString S_PreFix;
  QString S_PreFixSum;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;

 private:
  TPipeSectionRows* pipe_ = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_Diamter = nullptr;
  QComboBox* cbb_PipeName = nullptr;
  QComboBox* cbb_PipeName_Sum = nullptr;
  QLineEdit* edt_BestDiameterSum = nullptr;
  QLineEdit* edt_InnerDiameter_Sum = nullptr;
  QLineEdit* edt_InnerDiamter = nullptr;
};
