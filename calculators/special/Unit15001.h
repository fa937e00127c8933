#pragma once
// Calculator 15001: 涵洞水文计算(暴雨推理法), the design flood of a small catchment at a road
// culvert by the rainstorm reasoning method, with its coefficient panel over the tables B-1, B-2
// and B-3 of JTG/T 3365-02—2020.

#include "UnitTemplate.h"

#include <array>

class QLabel;
class QTableWidget;

class TForm15001 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm15001();

  // ---- the coefficient panel ----
  TLookupPanel* Layout_QueryA = nullptr;
  QComboBox* cbb_Province = nullptr;
  QComboBox* cbb_FenQu = nullptr;
  QTableWidget* strGrid_Query = nullptr;
  QLabel* Txt_info = nullptr;

  // Which table the panel shows (1 to 3; -1 before the first look-up) and the symbol looked up.
  int Query_tag = -1;
  QString query_parameter;
  // True while the panel fills itself: its combo changes are then not remembered.
  bool query_isIniting = false;
  // Per table 1 to 3, the last chosen province index and region index.
  std::array<std::array<int, 2>, 3> query_combobox_idx{};

  // Opens the panel for the table `tag` (1 to 3) and the symbol of the edit to fill.
  void QKBtn_ShowParameterMouseUp(int tag, const QString& symbol);
  void cbb_ProvinceChange();
  void cbb_FenQuChange();
  void btn_OKAMouseUp();
  void btn_CloseAMouseUp();

  // The text "确  定" writes for a looked-up value: a range "a~b" becomes its last number with the
  // option's decimals, never fewer than the table gives it; a single value is taken as written.
  static QString LookedUpText(const QString& value, int optionDigits);

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
  void ShowResults(const TParamDict& dict) override;

 private:
  // Adds a coefficient row with its "..." button (the symbol is the edit's and the button's hint).
  void AddCoefficient(const QString& caption, const QString& symbol, const QString& defaultText, const QString& key,
                      const QString& message, int table);
  // The value "确  定" would hand over, or "" when the grid offers none.
  QString ChosenValue() const;
  int previousProvince_ = -1;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_NS = nullptr;
};
