#include "Unit05009.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05009Func.h"

TForm05009::TForm05009()
    : TThrottlePipeForm({QStringLiteral(":/books/fire/Unit05009.txt"), Unit05009Func::Calc, TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty, 3,
                         6, false, QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("edt_PressureLossMPa"),
                         QStringLiteral("1、直径宜按上游管段直径的1/2确定；")}) {
  setObjectName(QStringLiteral("Form05009"));
}

void RegisterUnit05009() {
  RegisterCalculator<TForm05009>(5009, QStringLiteral("消防节流管"), QStringLiteral("消防节流管计算"));
}
