#pragma once
// The form shared by the nozzle (1013) and orifice (1014) outflow calculators: each declares
// its own opening rows, then the head row, the four results and the schematic picture.

#include "calculators/common/PipeCalcForm.h"

class TOutflowForm : public TPipeCalcForm {
  Q_OBJECT
 public:
  enum class Opening { Nozzle, Orifice };

 protected:
  explicit TOutflowForm(Opening opening);

  // "压力H：" edt_Pressure with cbb_PressureType (MPa, KPa, mH2O; mH2O chosen). The head is
  // checked after the opening's own inputs, so FillDictionary reads it.
  void AddHeadRow(const QString& defaultText);
  // The flow and velocity results, the picture img_Legend and the note Txt_info.
  void AddOutflowResults();

  // Rebuilds the dictionary as 重力加速度_ms2, the opening's keys, then the head under the key of
  // its unit. False (after the toast) when the head is not a number.
  bool FillDictionary(TParamDict& dict) override;
  // The opening's keys, in the book's order, from the typed inputs.
  virtual void AddOpeningKeys(const TParamDict& typed, TParamDict& out) = 0;

 private:
  Opening opening_;
};

// The schematic picture of the outflow (250 × 220): a tank under the head H, the nozzle or the
// orifice in its wall and the jet leaving it.
QPixmap DrawOutflowLegend(TOutflowForm::Opening opening);
