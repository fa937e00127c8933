#pragma once
// Calculator 3002: 生活排水(当量法), the design flow of a sanitary drainage section by its
// fixture units, with a counter of fixture units beside the inputs.

#include "calculators/drainage/UnitDrainageFlowForm.h"

class QRadioButton;
class TFixturePanel;

class TForm03002 : public TDrainageFlowForm {
  Q_OBJECT
 public:
  TForm03002();

  // The click of both option areas, told apart by their Tag (1, 2): selects the radio button
  // and sets the building's α.
  void Layout_OP1Click(QObject* Sender);

 protected:
  void FormCreate() override;

 private:
  QRadioButton* rb_[2] = {};
  // The counter; its "确  定" puts Np and the largest flow of the counted rows into the inputs.
  TFixturePanel* Layout_CalcDL = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QLineEdit* edt_BuildRatio = nullptr;
};
