#pragma once
// Calculator 15003: 涵洞水文计算(形态调查法), the design flood at a road culvert from a surveyed
// historical flood level, with the panel that interpolates the modulus coefficient K of table
// B-15 of JTG/T 3365-02—2020 from Cv and the return period.

#include "UnitTemplate.h"

#include <utility>
#include <vector>

class QLabel;

class TForm15003 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm15003();

  TLookupPanel* Layout_QueryA = nullptr;
  QLineEdit* edt_Query_Cv = nullptr;
  QLineEdit* edt_Query_P = nullptr;
  // The Cv and P texts K was last looked up for ("Cv|P"): an entry the edit refuses gives the
  // edit its text back, and that is no new question (nor a second message).
  QString lastQuery_;
  QLabel* lbl_MoBiXiShuResult = nullptr;
  // Why the panel's Cv or P has no K (beyond the table), and its edit: the label says it, and
  // "确  定" refuses it with focus on that edit. Empty while K is shown.
  QString rangeRefusal_;
  QLineEdit* rangeEdit_ = nullptr;
  // The edit "确  定" fills: edt_Kp or edt_Kn.
  QLineEdit* Edit_Result = nullptr;

  // Either method combo: rows of the chosen methods, results cleared, hints set.
  void cbb_CalcType_DuanMianChange();
  // Opens the K panel for edt_Kp (tag 1) or edt_Kn (tag 2).
  void QKBtn_ShowParameterMouseUp(int tag);
  // K at the panel's Cv and return period, into the K label (cleared first).
  void LookupModulusK();

  // Linear interpolation over (x, y) pairs taken in ascending x, whatever order they come in.
  static QString InterpolateSorted(std::vector<std::pair<double, double>> pairs, double x, double& y);

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};
