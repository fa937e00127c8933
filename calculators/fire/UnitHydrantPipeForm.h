#pragma once
// The form shared by the three hydrant pipe calculators (5001 Darcy-Weisbach, 5002 Chezy with
// Manning's coefficient, 5003 Hazen-Williams): one fire water pipe section, its flow, size and
// length in; velocity, unit loss, friction, local and total loss and velocity pressure out.

#include "PipeSectionRows.h"
#include "UnitTemplate.h"

#include <QLabel>

class THydrantPipeForm : public TFormTemplate {
  Q_OBJECT
 public:
  enum class Method { Darcy, Chezy, HazenWilliams };
  explicit THydrantPipeForm(Method method);

  QStringList& List_Diamter() { return pipe_->List_Diamter; }
  QStringList& List_PipeInfo() { return pipe_->List_PipeInfo; }
  QString S_PreFix() const { return pipe_->S_PreFix; }

  QLabel* Txt_SpeedRule = nullptr;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Takes the material's coefficient column into the coefficient edit (text prompt and hint too).
  void TakeCoefficient();
  // 5002: the one material is loaded without a material combo.
  void LoadFixedMaterial();
  Method method_;
  QString coefEdit_;    // objectName of the coefficient edit
  QString coefKey_;     // its dictionary key
  QString coefColumn_;  // the pipe column it comes from
  TPipeSectionRows* pipe_ = nullptr;
};
