#include "calculators/fire/Unit05009.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05009Func.h"

TForm05009::TForm05009()
    : TThrottlePipeForm({.routine = Unit05009Func::Calc,
                         .pipes = TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty,
                         .sizeAfterMaterial = 3,
                         .sizeAtCreation = 6,
                         .oneSizeSmaller = false,
                         .flow = QStringLiteral("5"),
                         .length = QStringLiteral("8"),
                         .dropResult = QStringLiteral("edt_PressureLossMPa"),
                         .firstNote = QStringLiteral("1、直径宜按上游管段直径的1/2确定；")}) {}

void RegisterUnit05009() {
  RegisterCalculator<TForm05009>(5009, QStringLiteral("消防节流管"), QStringLiteral("消防节流管计算"));
}
