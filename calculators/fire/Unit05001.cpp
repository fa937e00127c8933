#include "Unit05001.h"

#include "UnitCalcPlugin.h"

TForm05001::TForm05001() : THydrantPipeForm(Method::Darcy) { setObjectName(QStringLiteral("Form05001")); }

void RegisterUnit05001() {
  RegisterCalculator<TForm05001>(5001, QStringLiteral("消防给水管水力详算(一)"), QStringLiteral("消防给水管道或室外塑料管水力计算"));
}
