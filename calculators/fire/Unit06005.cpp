#include "calculators/fire/Unit06005.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit06005Func.h"

TForm06005::TForm06005()
    : TOrificePlateForm({.routine = Unit06005Func::Calc,
                         .pipes = TPipeType::Pipe_Sprinkler,
                         .boreAllowance = 0,
                         .speedCode = 105,
                         .flow = QStringLiteral("35"),
                         .bore = QStringLiteral("47"),
                         .dropResult = QStringLiteral("edt_PressureLoss"),
                         .notes = {QStringLiteral("1、喷淋管道平均流速V≤5.0m/s(必要时可以超过"),
                                   QStringLiteral("5m/s,但不得大于10m/s)；2、孔口直径不应小于"),
                                   QStringLiteral("设置管段直径的30%，且不应小于20mm")}}) {}

void RegisterUnit06005() {
  RegisterCalculator<TForm06005>(6005, QStringLiteral("喷淋减压孔板"), QStringLiteral("喷淋减压孔板计算"));
}
