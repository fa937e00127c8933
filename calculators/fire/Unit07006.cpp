#include "calculators/fire/Unit07006.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit07006Func.h"

TForm07006::TForm07006()
    : TOrificePlateForm({.book = QStringLiteral(":/books/fire/Unit06005.txt"),  // the sprinkler plate's book
                         .routine = Unit07006Func::Calc,
                         .pipes = TPipeType::Pipe_WaterSpray,
                         .boreAllowance = 0,
                         .speedCode = 112,
                         .flow = QStringLiteral("35"),
                         .bore = QStringLiteral("47"),
                         .dropResult = QStringLiteral("edt_PressureLoss"),
                         .notes = {QStringLiteral("1、管道内水的平均流速不宜大于5m/s。"),
                                   QStringLiteral("2、孔口面积不应小于设置管段截面积的30％，"),
                                   QStringLiteral("且孔板的孔径不应小于20mm")}}) {}

void RegisterUnit07006() {
  RegisterCalculator<TForm07006>(7006, QStringLiteral("水喷雾圆形减压孔板"), QStringLiteral("水喷雾圆形减压孔板计算"));
}
