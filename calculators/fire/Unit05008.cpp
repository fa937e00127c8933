#include "Unit05008.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05008Func.h"

TForm05008::TForm05008()
    : TOrificePlateForm({QStringLiteral(":/books/fire/Unit05008.txt"), Unit05008Func::Calc, TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty, 1, 104,
                         QStringLiteral("5"), QStringLiteral("22"), QStringLiteral("edt_PressureLossMPa"),
                         {QStringLiteral("1、消防管道平均流速V≤2.5m/s；"), QStringLiteral("2、孔口直径不应小于设置管段直径的30%，"), QStringLiteral("且不应小于20mm")}}) {
  setObjectName(QStringLiteral("Form05008"));
}

void RegisterUnit05008() {
  RegisterCalculator<TForm05008>(5008, QStringLiteral("消防减压孔板"), QStringLiteral("消防减压孔板计算"));
}
