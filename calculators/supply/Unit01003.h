#pragma once
// 管件折算长度计算: the total equivalent pipe length of a list of fittings, each from its
// fitting, joint and size in the table of GB50015-2019 附录D.

#include "calculators/common/UnitRowListForm.h"

#include <QMap>

#include <array>

class TForm01003 : public TRowListForm {
  Q_OBJECT
 public:
  TForm01003();

  // One row of PipeLengthConvert: element 0 the inner diameter, 1...7 the unit lengths (m) of
  // the fittings in the fitting combo's order.
  using TDL = std::array<double, 8>;
  // Size text -> its row, filled at creation.
  QMap<QString, TDL> Dic_DL;

  // The change of fitting, joint or size: the unit length into edt_PipeL at once.
  void cbb_JoinTypeChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_Diameter = nullptr;
  QComboBox* cbb_GJName = nullptr;
  QComboBox* cbb_JoinType = nullptr;
};
