#pragma once
// Calculator 15002: 涵洞水文计算(径流形成法), the design flood of a small catchment (at most 30 km²)
// at a road culvert by the simplified runoff formula, each coefficient picked from a panel over
// its table of JTG/T 3365-02—2020 appendix B (B-5, B-9, B-10, B-11, B-12, B-13).

#include "UnitTemplate.h"

class QLabel;

class TForm15002 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm15002();

  // The six panels by the number of their table.
  TLookupPanel* Layout_QueryB5 = nullptr;
  TLookupPanel* Layout_QueryB9 = nullptr;
  TLookupPanel* Layout_QueryB10 = nullptr;
  TLookupPanel* Layout_QueryB11 = nullptr;
  TLookupPanel* Layout_QueryB12 = nullptr;
  TLookupPanel* Layout_QueryB13 = nullptr;
  QComboBox* cbb_B5_DiXing = nullptr;
  QComboBox* cbb_B5_HuiShuiMianJi = nullptr;
  QLabel* lbl_B5_JieGuo = nullptr;
  QComboBox* cbb_B9_fenqu_leibie = nullptr;
  QComboBox* cbb_B9_PinLvP = nullptr;
  QComboBox* cbb_HuiLiuShiJian_min = nullptr;
  QLabel* lbl_B9_JieGuo = nullptr;
  QComboBox* cbb_B10_DiMianTeZheng = nullptr;
  QLabel* lbl_B10_JieGuo = nullptr;
  QLabel* lbl_B10_Note = nullptr;
  QComboBox* cbb_B11_dixing = nullptr;
  QComboBox* cbb_B11_L0 = nullptr;
  QLabel* lbl_B11_JieGuo = nullptr;
  QComboBox* cbb_B12_diqu = nullptr;
  QComboBox* cbb_B12_LW = nullptr;
  QComboBox* cbb_B12_τ = nullptr;
  QLabel* lbl_B12_JieGuo = nullptr;
  QComboBox* cbb_B13_fF = nullptr;
  QLabel* lbl_B13_JieGuo = nullptr;

  // Opens the panel of table `tag` (5, 9, 10, 11, 12 or 13), filling it the first time.
  void QKBtn_ShowParameterMouseUp(int tag);
  void cbb_B5_DiXingChange();
  void cbb_B5_HuiShuiMianJiChange();
  void cbb_B9_fenqu_leibieChange();
  void cbb_B10_DiMianTeZhengChange();
  void cbb_B11_dixingChange();
  void cbb_B12_diquChange();
  void cbb_B12_LWChange();
  void cbb_B12_τChange();
  void cbb_B13_fFChange();

 protected:
  void FormCreate() override;

 private:
  TLookupPanel* PanelOf(int tag) const;
  // Fills the panel from its table the first time it opens; false after a data-file error.
  bool FillPanel(int tag);
  // Whether the panel's table holds a value to offer (a failed query counts as one).
  bool TableHasValues(int tag) const;
  // The text a panel's "确  定" hands over ("" when it has none).
  QString PanelValue(int tag) const;
  // The row of a positional table (ids follow the stored order) at a combo's position.
  static long long RowIdAt(const QComboBox* combo) { return combo->currentIndex() + 1; }
  // One value of a table's row, trimmed, into a result label ("" on a data-file error).
  void ShowValue(QLabel* label, const QString& table, const QString& column, long long id);
  // B-11's lists come from the form: its value is first read when the panel first opens.
  bool b11Read_ = false;
};
