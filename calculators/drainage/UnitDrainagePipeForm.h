#pragma once
// The form shared by the two gravity drainage pipe calculators (3001 indoor horizontal pipes,
// 3007 outdoor pipes): material, roughness, size with its inner diameter, filling ratio and
// slope in; flow, velocity and section geometry out. 3001 adds the system-type combo and judges
// the velocity by the rules of that type; 3007 judges it by fixed limits of the material class.

#include "calculators/common/PipeCalcForm.h"

class TDrainagePipeForm : public TPipeCalcForm {
  Q_OBJECT
 public:
  // What the two calculators differ in, given by each in its constructor with designated
  // initializers (the one way a family form is configured).
  struct Setup {
    TFormulaRoutine routine;       // UnitNNNNNFunc::Calc
    bool withSystemType = false;   // 3001: "管道类型：" and the velocity rules of its code
    int defaultMaterialIndex = 0;  // material selected at creation
    QString fullnessHint{};        // tool tip of the filling-ratio edit ("" none)
    QString fixedSpeedRule{};      // 3007: the rule text shown below the results
  };
  explicit TDrainagePipeForm(Setup setup);

  QString S_PipeType;  // the material row's "PipeType" (used by the 3007 velocity limits)

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;

 private:
  void CheckSpeed(const TParamDict& dict);
  Setup setup_;
};
