#pragma once
// 最高日最大时用水量: the highest-day, maximum-hour and average-hour water demand of a site from
// a list of users, each with the quota, hours and Kh of GB50015-2019 3.2.

#include "calculators/supply/UnitRowListForm.h"

class TForm01007 : public TRowListForm {
  Q_OBJECT
 public:
  TForm01007();

  // The building type's use types (and the captions of the make-up rows).
  void cbb_HouseTypeChange();
  // The use type's unit, quota, hours and Kh; the quantity goes back to 0.
  void cbb_UseWaterTypeChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
};
