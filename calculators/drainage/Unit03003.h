#pragma once
// Calculator 3003: 生活排水(同时排水百分数), the design flow of a sanitary drainage section of
// buildings whose fixtures discharge together, from a grid of fixtures with their counts.

#include "calculators/drainage/UnitDrainageFlowForm.h"

class QTableWidget;

class TForm03003 : public TDrainageFlowForm {
  Q_OBJECT
 public:
  TForm03003();
  void MyCalcNow() override;

  // The fixtures of the chosen building (all of them when "显示全部给水配件" is ticked), each
  // with count 0. No recalculation.
  void FillGrid();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  QTableWidget* StrGrid_CalcDL = nullptr;
  // The rows the calculation counts: name, count, flow, percentage as the cells hold them.
  QList<QStringList> included_;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HouseType = nullptr;
  QCheckBox* chk_ShowAllFittings = nullptr;
};
