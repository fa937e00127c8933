#pragma once
// 全日供应热水耗热量计算: design hourly heat and hot water of a full-day supply from a list of
// users, each with the hot-water quota, hours and Kh of GB50015-2019 6.2.1 and 6.4.1.

#include "calculators/hotwater/HotWaterListForm.h"

class TForm02001 : public THotWaterListForm {
  Q_OBJECT
 public:
  TForm02001();

 protected:
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // The use type's unit, quota, hours and Kh; the quantity goes back to 0.
  void FillFromRow(const TDBTable& row);

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_SameTimeWithHouse = nullptr;
  QLabel* txt_Unit = nullptr;
};
