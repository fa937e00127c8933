#pragma once
// The form shared by the three hydrant pipe calculators (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): one fire water pipe section, its flow, size and
// length in; velocity, unit loss, friction, local and total loss and velocity pressure out.

#include "PipeCalcForm.h"

class THydrantPipeForm : public TPipeCalcForm {
  Q_OBJECT
 public:
  enum class Method { Darcy, Chezy, HazenWilliams };
  explicit THydrantPipeForm(Method method);

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Takes the material's coefficient column into the coefficient edit (text prompt and hint too).
  void TakeCoefficient();
  Method method_;
  QString coefEdit_;    // objectName of the coefficient edit
  QString coefKey_;     // its dictionary key
  QString coefColumn_;  // the pipe column it comes from
};
