#pragma once
// 生活气压给水设备: a domestic pneumatic (pressure-tank) supply set: supply flow, the tank's
// start, stop, mean and pre-charge pressures, its regulating and total volumes.

#include "UnitTemplate.h"

class TForm01009 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm01009();

  // "自定义" lets the user type β and keeps the text; a tank kind writes its own β.
  void cbb_RongJiXiSHuChange();

 protected:
  void FormCreate() override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_RongJiXiSHu = nullptr;
};
