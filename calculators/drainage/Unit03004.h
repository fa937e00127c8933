#pragma once
// 排水明沟(渠)计算: an open drainage ditch of six cross-sections after one of two standards, the
// depth for a design flow or the flow at a depth, and the velocity against the lining's maximum
// corrected for the depth.

#include "UnitTemplate.h"

#include <QPixmap>
#include <QStringList>

class TForm03004 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm03004();

  void Cbb_CalcReferenceChange();
  void cbb_CrudeRadioChange();
  void Cbb_DitchMaterialChange();
  void cbb_DitchStyleChange();

  // The chosen standard's tables, "name=value" (roughness as a text, maximum velocity in m/s).
  QStringList List_CrudeRadio;
  QStringList List_MaxSpeedLimit;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* Cbb_CalcReference = nullptr;
  QComboBox* Cbb_DitchMaterial = nullptr;
  QComboBox* cbb_CalcType = nullptr;
  QComboBox* cbb_CrudeRadio = nullptr;
  QComboBox* cbb_DitchStyle = nullptr;
  QLineEdit* edt_BianPoXiShu1 = nullptr;
  QLineEdit* edt_BianPoXiShu2 = nullptr;
  QLineEdit* edt_FlowSpeed = nullptr;
};

// The depth band of the maximum velocity: its factor and the rule text of a corrected maximum.
struct TDitchDepthBand {
  double factor;
  QString ruleFormat;  // %1 the band, %2 the corrected maximum
  QString band;
};
TDitchDepthBand DitchDepthBandOf(double H_m);

// The legend picture of a ditch style (0 rectangle ... 5 any triangle), 150 × 150.
QPixmap DrawDitchLegend(int style);
