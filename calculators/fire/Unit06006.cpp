#include "Unit06006.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit06006Func.h"

TForm06006::TForm06006()
    : TThrottlePipeForm({QStringLiteral(":/books/fire/Unit06006.txt"), Unit06006Func::Calc, TPipeType::Pipe_Sprinkler, 0,
                         10, false, QStringLiteral("35"), QStringLiteral("16"), QStringLiteral("edt_PressureLoss"),
                         QStringLiteral("1、直径宜按上游管段直径的1/2确定；")}) {
  setObjectName(QStringLiteral("Form06006"));
}

void RegisterUnit06006() {
  RegisterCalculator<TForm06006>(6006, QStringLiteral("喷淋节流管"), QStringLiteral("喷淋节流管计算"));
}
