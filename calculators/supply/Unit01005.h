#pragma once
// 公建给水(当量法): the design flow of a supply section of public buildings by the
// fixture-equivalent method of GB50015-2019 3.7.6 and 3.7.7, from a list of sections of several
// building types, and the best pipe size; the fixture panel sums a section's equivalents.

#include "calculators/supply/UnitDesignFlowForm.h"
#include "calculators/common/UnitRowListForm.h"

class TFixturePanel;

class TForm01005 : public TDesignFlowForm<TRowListForm> {
  Q_OBJECT
 public:
  TForm01005();

  // The building type's coefficient α into edt_BuildRatio.
  void cbb_HouseTypeChange();

  TFixturePanel* Layout_CalcDL = nullptr;
  // The fixture row of the flush valve in the panel's list (table UseWaterFlowDL in id order).
  static constexpr int kFlushValveRow = 11;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HouseType = nullptr;
  QComboBox* cbb_PipeName = nullptr;
  QCheckBox* chk_YanShiZiBiFa = nullptr;
  QLineEdit* edt_DL = nullptr;
};
