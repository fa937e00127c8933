#pragma once
// Calculator 5010: 消防停泵压力水锤, the water hammer when a fire pump stops (Δp = ρ·c·v).

#include "calculators/common/PipeCalcForm.h"

class TForm05010 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm05010();

 protected:
  void FormCreate() override;

 private:
  // The wall thickness of the chosen size into edt_Thickness (empty beyond the thickness list).
  void TakeThickness();
  // The modulus item that the material's name calls for (steel, cast iron, steel-mesh PE).
  void ChooseModulus();
};
