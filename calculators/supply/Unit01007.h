#pragma once
// 最高日最大时用水量: the highest-day, maximum-hour and average-hour water demand of a site from
// a list of users, each with the quota, hours and Kh of GB50015-2019 3.2.

#include "ComboFill.h"
#include "calculators/common/UnitRowListForm.h"

#include <memory>

class TForm01007 : public TRowListForm {
  Q_OBJECT
 public:
  TForm01007();
  ~TForm01007() override;

  // The captions of the make-up rows, once the building type's use types are in.
  void cbb_HouseTypeChange();
  // The use type's unit, quota, hours and Kh from its row; the quantity goes back to 0.
  void cbb_UseWaterTypeChange(const TDBTable& rows);

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

 private:
  std::unique_ptr<TQuotaCascade> cascade_;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HouseType = nullptr;
  QComboBox* cbb_UseWaterType = nullptr;
};
