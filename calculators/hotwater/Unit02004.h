#pragma once
// 热泵(全日集中热水): a full-day central hot-water system heated by a heat pump running on a
// schedule (GB50015-2019 6.4.1, 6.4.2, 6.6.7): design hourly heat and hot water, the pump's
// hourly output, the storage tank volume and the circulation pump flow.

#include "UnitTemplate.h"
#include "ComboFill.h"

#include <memory>

class TForm02004 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm02004();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // The use type's unit (and the quantity's unit from it), quota, hours and Kh.
  void FillFromRow(const TDBTable& row);
  std::unique_ptr<TQuotaCascade> cascade_;

 private:
  // Controls read more than once, kept from where they are made.
  QLabel* lbl_UserWaterQuantityUnit = nullptr;
  QLabel* txt_Unit = nullptr;
};
