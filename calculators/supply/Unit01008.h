#pragma once
// 管道试验压力计算: for one working pressure, the hydrostatic test pressure of each code's
// systems and pipe materials, as ten grid rows.

#include "UnitTemplate.h"

class TForm01008 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm01008();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  TResultGrid* StringGrid1 = nullptr;
};
