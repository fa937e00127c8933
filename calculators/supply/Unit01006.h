#pragma once
// 公建给水(同时给水百分数): the design flow of a supply section of public buildings by the
// simultaneous-use percentage method of GB50015-2019 3.7.8 and 3.7.9; the fitting grid, with
// the building type's percentages, is the input.

#include "calculators/supply/UnitDesignFlowForm.h"

class TForm01006 : public TDesignFlowForm<TFormTemplate> {
  Q_OBJECT
 public:
  TForm01006();

  // Grid columns.
  enum { ColName = 0, ColNum = 1, ColFlow = 2, ColUsePersent = 3 };
  QTableWidget* StrGrid_CalcDL = nullptr;

  // Refills the grid from UseWaterPersent with the building type's percentage column (run by
  // the building type and both check boxes); typed counts are lost.
  void chk_OnlySingleWaterChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HouseType = nullptr;
  QComboBox* cbb_PipeName = nullptr;
  QCheckBox* chk_OnlySingleWater = nullptr;
  QCheckBox* chk_ShowAllFittings = nullptr;
};
