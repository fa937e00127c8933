#pragma once
// 住宅给水设计秒流量: the design flow of a supply section of dwellings by the outflow-probability
// method of GB50015-2019 3.7, from a list of branches, and the best pipe size; a side panel
// sums the fixture equivalents of one dwelling.

#include "calculators/supply/UnitDesignFlowForm.h"
#include "calculators/common/UnitRowListForm.h"

#include <QMap>

class TFixturePanel;

class TForm01004 : public TDesignFlowForm<TRowListForm> {
  Q_OBJECT
 public:
  TForm01004();

  // A row of ResidentialWaterStandard.
  struct TStandard {
    QString FName, FDesc, FLargeDay, FAverageDay, FKh;
  };
  // House type id (the combo index + 1) -> its quotas, filled at creation.
  QMap<int, TStandard> Dic_Standard;

  // The house type's quota and Kh: the part before "~" as the text, the whole as prompt.
  void cbb_HouseTypeChange();

  TFixturePanel* Layout_CalcDLPerHouse = nullptr;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HouseType = nullptr;
  QComboBox* cbb_PipeName = nullptr;
  QComboBox* cbb_SystemType = nullptr;
  QLineEdit* edt_DLPerHouse = nullptr;
  QLineEdit* edt_SameHouseNum = nullptr;
};
