#include "Unit07006.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit07006Func.h"

TForm07006::TForm07006()
    : TOrificePlateForm({QStringLiteral(":/books/fire/Unit06005.txt"), Unit07006Func::Calc, TPipeType::Pipe_WaterSpray, 0, 112,
                         QStringLiteral("35"), QStringLiteral("47"), QStringLiteral("edt_PressureLoss"),
                         {QStringLiteral("1、管道内水的平均流速不宜大于5m/s。"), QStringLiteral("2、孔口面积不应小于设置管段截面积的30％，"), QStringLiteral("且孔板的孔径不应小于20mm")}}) {
  setObjectName(QStringLiteral("Form07006"));
}

void RegisterUnit07006() {
  RegisterCalculator<TForm07006>(7006, QStringLiteral("水喷雾圆形减压孔板"), QStringLiteral("水喷雾圆形减压孔板计算"));
}
