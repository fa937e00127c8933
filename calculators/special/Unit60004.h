#pragma once
// 综合能耗计算: the energy sources and working media used, each with its coefficient to standard
// coal (proposed from GB/T 2589-2020 附录A and 附录B) and its quantity, summed in kgce.

#include "calculators/common/UnitRowListForm.h"

#include <QString>

#include <vector>

class TForm60004 : public TRowListForm {
  Q_OBJECT
 public:
  TForm60004();

  // One row of the two tables, as text.
  struct Tenergy {
    QString E_name, E_unit, E_kj, E_mj, E_kcal, E_kgce;
  };
  // The rows of table A then table B, in the order of cbb_Name.
  std::vector<Tenergy> energy_List;

  // The chosen row's unit labels, reference and proposed coefficient.
  void cbb_NameChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

 private:
  bool MakeRow(QStringList& cells);
  // Appends the rows of one table; false after a data-file error (toasted).
  bool LoadTable(const QString& table, const QString& energyColumn, bool megajoules);

 private:
  // Controls read more than once, kept from where they are made.
  QLineEdit* edt_ZheSuanXiShu = nullptr;
};
