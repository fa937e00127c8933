#pragma once
// The form shared by the two hot-water list calculators (2001 full-day, 2002 scheduled supply):
// a building → type cascade from a quota table fills the row edits, "添  加" collects rows into
// the grid, and "计  算" sums them into the design hourly heat and hot water.

#include "ComboFill.h"
#include "calculators/common/UnitRowListForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace hotwater {
// The design hourly heat (kJ/h and W) and hot water (L/h) every hot-water form shows first,
// declared through the form's own result row.
void AddHeatResults(const std::function<TRowRef(const QString& caption, const QString& editName)>& addResult);
}  // namespace hotwater

class THotWaterListForm : public TRowListForm {
  Q_OBJECT
 protected:
  // How a grid column goes into the dictionary (its key with the row number).
  enum class TCell { Text, Number, Flag };
  struct TColumn {
    const char16_t* key;
    TCell kind;
  };
  // routineKeysPerRow: how many keys the routine adds to each row (its heat, hot water, density
  // and the figures the totals add), so that the dictionary is sized once for them all.
  THotWaterListForm(TFormulaRoutine routine, std::vector<TColumn> columns, int routineKeysPerRow);

  // The rows of both calculators after their quota edits: "冷水温度℃：" edt_ColdTemp "4", the
  // hot water's temperature edt_HotTemp (caption and default given), "热损失系数："
  // edt_HotLossRatio "1.15" with its range 1.10~1.15 as prompt and hint.
  void AddTemperatureRows(const QString& hotCaption, const QString& hotDefault);
  // The row's count edt_UserWaterQuantity "0", whole numbers only.
  TRowRef AddQuantityRow(const QString& caption);
  // The three results of both calculators.
  void AddHeatResults();
  // The cascade over `table` between the two combos; onRow fills the row edits.
  void SetCascade(const QString& table, const QString& namesCombo, const QString& typesCombo,
                  std::function<void(const TDBTable& row)> onRow);
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

  std::unique_ptr<TQuotaCascade> cascade_;

 private:
  std::vector<TColumn> columns_;
  int routineKeysPerRow_;
};
