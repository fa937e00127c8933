#pragma once
// The form shared by the three outdoor transmission pipe calculators (1010 Darcy-Weisbach, 1011
// Chezy with Manning's coefficient for pipes and rectangular ducts, 1012 Hazen-Williams): one
// pipe of a usage, material and size; flow, size and length in; the flow in its other two units,
// velocity, unit loss and the friction, local and total losses out.

#include "calculators/common/PipeCalcForm.h"

class TOutdoorPipeForm : public TPipeCalcForm {
  Q_OBJECT
 public:
  enum class Method { Darcy, Chezy, HazenWilliams };
  explicit TOutdoorPipeForm(Method method);

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // The material's own choices (Cbb_PipeNameChange after the lists are loaded).
  void MaterialLoaded();
  // The roughness or coefficient edit takes the last number of the chosen reference item.
  void CoefficientChosen();
  // cbb_MiduChange: a user density shows its edit, the automatic one hides it.
  void DensityChosen();
  // The material is the rectangular concrete duct (1011).
  bool IsDuct() const;

  Method method_;
  QString coefEdit_;   // objectName of the roughness / coefficient edit
  QString coefCombo_;  // its reference combo ("" for 1010)
  TRowRef flow1_{nullptr, 0};
  TRowRef flow2_{nullptr, 0};

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_Midu = nullptr;
};
