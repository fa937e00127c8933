#pragma once
// The form of the three circular reducing orifice plate calculators (5008 hydrant, 6005 sprinkler,
// 7006 water spray). Mode 0 gives the drop of an entered bore, mode 1 the bore for a wanted drop;
// the twins differ only in the data of TOrificeTwin.

#include "calculators/fire/UnitPipeModeForm.h"

struct TOrificeTwin {
  QString book{};  // another calculator's book template (empty: the calculator's own)
  TFormulaRoutine routine;
  TPipeType pipes;       // the material list
  double boreAllowance;  // calculation bore = bore - allowance
  int speedCode;         // usage code of the velocity rule
  QString flow, bore;    // default flow (L/s) and bore (mm)
  QString dropResult;    // objectName of the mode-0 drop result
  QStringList notes;     // the three note lines under the results
};

class TOrificePlateForm : public TPipeModeForm {
  Q_OBJECT
 public:
  explicit TOrificePlateForm(TOrificeTwin twin);

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  TOrificeTwin twin_;

 private:
  // Controls read more than once, kept from where they are made.
  QLineEdit* edt_KB_InnerDiamter_Out = nullptr;
  QLineEdit* edt_PressureLoss_Real = nullptr;
};
