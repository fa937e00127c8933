#pragma once
// Calculator 5007: 室内消火栓保护半径, the protection radius of an indoor hydrant.

#include "UnitTemplate.h"

class QRadioButton;

class TForm05007 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm05007();

  // The click handler of the four option rows, told apart by their Tag (1-4).
  void Layout_OP1Click(QObject* Sender);

 protected:
  void FormCreate() override;

 private:
  QRadioButton* rb_[4] = {};

 private:
  // Controls read more than once, kept from where they are made.
  QLineEdit* edt_FullWaterColumnLength = nullptr;
};
