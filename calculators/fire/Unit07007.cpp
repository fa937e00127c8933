#include "calculators/fire/Unit07007.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit07007Func.h"

TForm07007::TForm07007()
    : TThrottlePipeForm({.book = QStringLiteral(":/books/fire/Unit06006.txt"),  // the sprinkler throttle's book
                         .routine = Unit07007Func::Calc,
                         .pipes = TPipeType::Pipe_WaterSpray,
                         .sizeAfterMaterial = 0,
                         .sizeAtCreation = 10,
                         .oneSizeSmaller = true,
                         .flow = QStringLiteral("35"),
                         .length = QStringLiteral("16"),
                         .dropResult = QStringLiteral("edt_PressureLoss"),
                         .firstNote = QStringLiteral("1、节流管管径可比干管管径缩小1号～3号规格；")}) {}

void RegisterUnit07007() {
  RegisterCalculator<TForm07007>(7007, QStringLiteral("水喷雾节流管"), QStringLiteral("水喷雾节流管计算"));
}
