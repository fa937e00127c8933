#pragma once
// The form shared by the three hydrant pipe calculators (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): one fire water pipe section, its flow, size and
// length in; velocity, unit loss, friction, local and total loss and velocity pressure out.
#include "calculators/common/PipeCalcForm.h"

class THydrantPipeForm : public TPipeCalcForm {
  Q_OBJECT
 public:
  enum class Method { Darcy, Chezy, HazenWilliams };
  // What the three calculators differ in, given by each in its constructor with designated
  // initializers (the one way a family form is configured).
  struct Setup {
    TFormulaRoutine routine;  // UnitNNNNNFunc::Calc
    Method method = Method::Darcy;
    QString applies;      // "适用于：" text
    QString coefCaption;  // the coefficient row: caption, edit, key, input-error message,
    QString coefEdit;     // unit ("" none), the pipe column it comes from and its sign
    QString coefKey;
    QString coefMessage;
    QString coefUnit;
    QString coefColumn;
    TSign coefSign = TSign::Positive;
  };
  explicit THydrantPipeForm(Setup setup);

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Takes the material's coefficient column into the coefficient edit (text prompt and hint too).
  void TakeCoefficient();
  Setup setup_;
};
