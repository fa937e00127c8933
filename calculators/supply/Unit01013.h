#pragma once
// 管嘴出流: outflow through a short nozzle of a pipe size chosen from the pipe table.

#include "calculators/supply/UnitOutflowForm.h"

class TForm01013 : public TOutflowForm {
  Q_OBJECT
 public:
  TForm01013();

 protected:
  void FormCreate() override;
  void AddOpeningKeys(const TParamDict& typed, TParamDict& out) override;
};
