#include "calculators/fire/Unit06006.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit06006Func.h"

TForm06006::TForm06006()
    : TThrottlePipeForm({.routine = Unit06006Func::Calc,
                         .pipes = TPipeType::Pipe_Sprinkler,
                         .sizeAfterMaterial = 0,
                         .sizeAtCreation = 10,
                         .oneSizeSmaller = false,
                         .flow = QStringLiteral("35"),
                         .length = QStringLiteral("16"),
                         .dropResult = QStringLiteral("edt_PressureLoss"),
                         .firstNote = QStringLiteral("1、直径宜按上游管段直径的1/2确定；")}) {}

void RegisterUnit06006() {
  RegisterCalculator<TForm06006>(6006, QStringLiteral("喷淋节流管"), QStringLiteral("喷淋节流管计算"));
}
