#include "calculators/fire/Unit05008.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05008Func.h"

TForm05008::TForm05008()
    : TOrificePlateForm(
          {.routine = Unit05008Func::Calc,
           .pipes = TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty,
           .boreAllowance = 1,
           .speedCode = 104,
           .flow = QStringLiteral("5"),
           .bore = QStringLiteral("22"),
           .dropResult = QStringLiteral("edt_PressureLossMPa"),
           .notes = {QStringLiteral("1、消防管道平均流速V≤2.5m/s；"),
                     QStringLiteral("2、孔口直径不应小于设置管段直径的30%，"), QStringLiteral("且不应小于20mm")}}) {}

void RegisterUnit05008() {
  RegisterCalculator<TForm05008>(5008, QStringLiteral("消防减压孔板"), QStringLiteral("消防减压孔板计算"));
}
