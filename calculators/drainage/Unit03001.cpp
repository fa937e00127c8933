#include "calculators/drainage/Unit03001.h"

#include "calculators/drainage/Unit03001Func.h"
#include "UnitCalcPlugin.h"

TForm03001::TForm03001()
    : TDrainagePipeForm({.routine = Unit03001Func::Calc, .withSystemType = true, .defaultMaterialIndex = 6}) {}

void RegisterUnit03001() {
  RegisterCalculator<TForm03001>(3001, QStringLiteral("生活排水横管水力计算"), QStringLiteral("生活排水横管水力计算"));
}
