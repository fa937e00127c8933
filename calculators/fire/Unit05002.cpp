#include "Unit05002.h"

#include "UnitCalcPlugin.h"

TForm05002::TForm05002() : THydrantPipeForm(Method::Chezy) { setObjectName(QStringLiteral("Form05002")); }

void RegisterUnit05002() {
  RegisterCalculator<TForm05002>(5002, QStringLiteral("消防给水管水力详算(二)"), QStringLiteral("消防内衬水泥砂浆球墨铸铁管水力详细计算"));
}
