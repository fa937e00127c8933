#pragma once
// Calculator 3005: 化粪池选型, septic tank volume summed over the building uses the user lists,
// and the reinforced-concrete model that holds it. The rows' inputs live in one dictionary for
// the form's whole life, under numbered keys.

#include "ComboFill.h"
#include "calculators/drainage/UnitModelSelectForm.h"

#include <array>
#include <memory>
#include <vector>

class QLabel;
class TDeleteGlyphGrid;

class TForm03005 : public TModelSelectForm {
  Q_OBJECT
 public:
  TForm03005();
  ~TForm03005() override;
  void MyCalcNow() override;

  // The use type's unit, quota, sewage, sludge and counted share from its row.
  void cbb_UseWaterTypeChange(const TDBTable& rows);
  void cbb_DrainageStyleChange();
  // "添  加": the row's inputs into F_Value under the next row number.
  void btn_AddMouseUp();
  // A row deleted from the grid: the later rows' inputs move down one number.
  void RowDeleted(int row);
  // A row added or deleted: the results and the book of the list before are emptied.
  void ListChanged();

  // The form-life dictionary (exposed for tests).
  std::unique_ptr<TParamDict> F_Value;

 protected:
  void FormCreate() override;

 private:
  TDeleteGlyphGrid* StringGrid1 = nullptr;
  std::unique_ptr<TQuotaCascade> cascade_;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_DrainageStyle = nullptr;
  QComboBox* cbb_HouseType = nullptr;
  QComboBox* cbb_UseWaterType = nullptr;
  QComboBox* cbb_WuNi_L = nullptr;
  QLineEdit* edt_DrainageStayTime = nullptr;
  QLineEdit* edt_MaxDayStandard = nullptr;
  QLineEdit* edt_WuShuiL = nullptr;
  QLabel* sewageRule = nullptr;  // lbl_WuShuiL, on its own row under edt_WuShuiL

  // The volumes each grid row shows (污水, 污泥, 有效) and the decimals they were shown with.
  using TShownVolumes = std::array<double, 3>;
  std::vector<TShownVolumes> shownVolumes_{};
  int shownDigits_ = -1;
};
