#include "calculators/fire/Unit05001.h"

#include "calculators/fire/Unit05001Func.h"
#include "UnitCalcPlugin.h"

TForm05001::TForm05001()
    : THydrantPipeForm({.routine = Unit05001Func::Calc,
                        .method = Method::Darcy,
                        .applies = QStringLiteral("消防给水管道或室外塑料管(达西公式)"),
                        .coefCaption = QStringLiteral("当量粗糙度："),
                        .coefEdit = QStringLiteral("edt_DangLiangCuCaoDu"),
                        .coefKey = QStringLiteral("当量粗糙度_m"),
                        .coefMessage = QStringLiteral("当量粗糙度输入有误！"),
                        .coefUnit = QStringLiteral("m"),
                        .coefColumn = QStringLiteral("DangLiangCuCaoDu_Hydrant"),
                        .coefSign = TSign::NotNegative}) {}  // 0: a smooth wall

void RegisterUnit05001() {
  RegisterCalculator<TForm05001>(5001, QStringLiteral("消防给水管水力详算(一)"),
                                 QStringLiteral("消防给水管道或室外塑料管水力计算"));
}
