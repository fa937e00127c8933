#include "Unit07007.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit07007Func.h"

TForm07007::TForm07007()
    : TThrottlePipeForm({QStringLiteral(":/books/fire/Unit06006.txt"), Unit07007Func::Calc, TPipeType::Pipe_WaterSpray, 0,
                         10, true, QStringLiteral("35"), QStringLiteral("16"), QStringLiteral("edt_PressureLoss"),
                         QStringLiteral("1、节流管管径可比干管管径缩小1号～3号规格；")}) {
  setObjectName(QStringLiteral("Form07007"));
}

void RegisterUnit07007() {
  RegisterCalculator<TForm07007>(7007, QStringLiteral("水喷雾节流管"), QStringLiteral("水喷雾节流管计算"));
}
