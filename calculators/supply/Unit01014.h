#pragma once
// 孔口出流: outflow through an orifice in a vessel wall, with typed coefficients.

#include "calculators/supply/UnitOutflowForm.h"

class TForm01014 : public TOutflowForm {
  Q_OBJECT
 public:
  TForm01014();

 protected:
  void FormCreate() override;
  void AddOpeningKeys(const TParamDict& typed, TParamDict& out) override;
};
