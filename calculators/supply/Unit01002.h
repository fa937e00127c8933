#pragma once
// 生活给水管批量速算: for one material and one flow, the sizes around the first one whose
// velocity meets the usage's rule, with velocity and total loss.

#include "PipeCalcForm.h"

class TForm01002 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm01002();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  TResultGrid* StringGrid1 = nullptr;
};
