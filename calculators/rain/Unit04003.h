#pragma once
// 屋面溢流设施泄流量: the discharge of a roof overflow device of six styles (GB 50015-2019
// appendix F).

#include "UnitTemplate.h"

#include <QPixmap>

class TForm04003 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm04003();

  // Captions, note, legend and the gutter rows of the chosen style.
  void cbb_YiLiuStyleChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_YiLiuStyle = nullptr;
};

// The overflow device pictures, 250 × 220, in the order 金属天沟溢流孔, 墙体方孔, 墙体圆管,
// 漏斗形管式, 直管式.
QPixmap DrawOverflowLegend(int picture);
