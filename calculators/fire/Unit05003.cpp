#include "calculators/fire/Unit05003.h"

#include "calculators/fire/Unit05003Func.h"
#include "UnitCalcPlugin.h"

TForm05003::TForm05003()
    : THydrantPipeForm({.routine = Unit05003Func::Calc,
                        .method = Method::HazenWilliams,
                        .applies = QStringLiteral("室内外输配水管道(海澄-威廉公式)"),
                        .coefCaption = QStringLiteral("海澄威廉系数："),
                        .coefEdit = QStringLiteral("edt_HWCoefficient"),
                        .coefKey = QStringLiteral("海澄威廉系数"),
                        .coefMessage = QStringLiteral("海姆威廉系数输入有误！"),
                        .coefUnit = QString(),
                        .coefColumn = QStringLiteral("HW_Hydrant"),
                        .coefSign = TSign::Positive}) {}

void RegisterUnit05003() {
  RegisterCalculator<TForm05003>(5003, QStringLiteral("消防给水管水力详算(三)"),
                                 QStringLiteral("消防室内外输配水管道水力详细计算"));
}
