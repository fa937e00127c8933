#include "calculators/fire/Unit05002.h"

#include "calculators/fire/Unit05002Func.h"
#include "UnitCalcPlugin.h"

TForm05002::TForm05002()
    : THydrantPipeForm({.routine = Unit05002Func::Calc,
                        .method = Method::Chezy,
                        .applies = QStringLiteral("内衬水泥砂浆球墨铸铁管(谢才公式)"),
                        .coefCaption = QStringLiteral("管道粗糙系数："),
                        .coefEdit = QStringLiteral("edt_CuCaoXiShu"),
                        .coefKey = QStringLiteral("管道粗糙系数"),
                        .coefMessage = QStringLiteral("管道粗糙系数输入有误！"),
                        .coefUnit = QString(),
                        .coefColumn = QStringLiteral("CrudeRadio_Hydrant"),
                        .coefSign = TSign::Positive}) {}

void RegisterUnit05002() {
  RegisterCalculator<TForm05002>(5002, QStringLiteral("消防给水管水力详算(二)"),
                                 QStringLiteral("消防内衬水泥砂浆球墨铸铁管水力详细计算"));
}
