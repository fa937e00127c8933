#include "Unit03001.h"

#include "Unit03001Func.h"
#include "UnitCalcPlugin.h"

TForm03001::TForm03001()
    : TDrainagePipeForm({.withSystemType = true,
                         .defaultMaterialIndex = 6,
                         .bookResource = QStringLiteral(":/books/drainage/Unit03001.txt"),
                         .routine = Calc03001,
                         .fullnessHint = QString(),
                         .fixedSpeedRule = QString()}) {
  setObjectName(QStringLiteral("Form03001"));
}

void RegisterUnit03001() {
  RegisterCalculator<TForm03001>(3001, QStringLiteral("生活排水横管水力计算"), QStringLiteral("生活排水横管水力计算"));
}
