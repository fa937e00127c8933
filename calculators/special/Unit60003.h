#pragma once
// Calculator 60003: 饱和蒸汽压力计算, the saturation line of water either way.

#include "UnitTemplate.h"

class TForm60003 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm60003();

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_CalcType = nullptr;
};
