#pragma once
// The form of the three throttle pipe calculators (5009 hydrant, 6006 sprinkler, 7007 water
// spray). Mode 0 gives the drop of a throttle pipe of a given length, mode 1 the length for a
// wanted drop; the twins differ only in the data of TThrottleTwin.

#include "calculators/fire/UnitPipeModeForm.h"

struct TThrottleTwin {
  QString book{};  // another calculator's book template (empty: the calculator's own)
  TFormulaRoutine routine;
  TPipeType pipes;        // the material list
  int sizeAfterMaterial;  // upstream size selected after a material change
  int sizeAtCreation;     // upstream size selected at creation
  bool oneSizeSmaller;    // default throttle size: one size smaller (else nearest half the diameter)
  QString flow, length;   // default flow (L/s) and length (m)
  QString dropResult;     // objectName of the mode-0 drop result
  QString firstNote;      // the first note line under the results
};

class TThrottlePipeForm : public TPipeModeForm {
  Q_OBJECT
 public:
  explicit TThrottlePipeForm(TThrottleTwin twin);

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // The throttle size proposed for the chosen upstream size.
  int DefaultThrottleIndex() const;
  // The upstream size's change: the throttle list follows a new material, then the default
  // throttle size is chosen.
  void UpstreamSizeChanged();
  void ThrottleSizeChanged();
  TThrottleTwin twin_;
  bool throttleListStale_ = true;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_ThrottlePipeDiameter = nullptr;
};
