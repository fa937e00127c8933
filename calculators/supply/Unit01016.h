#pragma once
// Calculator 1016: 给水塑料管公称压力, the pressure rating and series of a plastic supply pipe.

#include "UnitTemplate.h"

class QLabel;

class TForm01016 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm01016();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  // The series list goes with the rating it belongs to.
  void ClearResults() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  bool Cold() const;
  // cbb_SystemTypeChange: the materials of the system's table, the default one and CA.
  void SystemTypeChanged();
  // cbb_PipeNameChange (also on typing a temperature or choosing its unit): CA for hot water; for cold water the
  // reduction coefficient of the material at the temperature.
  void PipeNameChanged();
  // A typed temperature in ℃, from the unit chosen beside it.
  double Celsius(double t) const;
  // Whether a typed temperature lies in 20~40 ℃, where the reduction coefficients hold.
  bool WorkingRangeHolds(double t) const;

  TRowRef rating_{nullptr, 0};
  QLabel* lbl_List = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_PipeName = nullptr;
  QComboBox* cbb_SystemType = nullptr;
  QLineEdit* edt_SafeCoefficient = nullptr;
  QLineEdit* edt_Temperature = nullptr;
};
