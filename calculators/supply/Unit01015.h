#pragma once
// Calculator 1015: 直饮水计算, a pipe-borne direct drinking water system.

#include "UnitTemplate.h"

#include <QString>
#include <vector>

// A row of FineDrinkingWaterStandard, as the data file writes it.
struct THighDayStandard {
  QString FName;
  QString Funit;
  QString FHighDay;
  QString FJingYanCoefficient;
};

class TForm01015 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm01015();

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // cbb_UseWaterAreaChange: the place's quota and units.
  void UseWaterAreaChanged();
  // The record of the chosen place (null when the combo index has none).
  const THighDayStandard* ChosenPlace() const;
  // The chosen place's coefficient of simultaneous use; false when there is no place or no number.
  bool PlaceCoefficient(double& alpha) const;
  double alpha_ = 0;  // the coefficient the pre-input check read, stored under its key
  // Dic_HighDayStandard: the places by their combo index.
  std::vector<THighDayStandard> Dic_HighDayStandard;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_UseWaterArea = nullptr;
};
