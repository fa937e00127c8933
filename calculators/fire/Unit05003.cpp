#include "Unit05003.h"

#include "UnitCalcPlugin.h"

TForm05003::TForm05003() : THydrantPipeForm(Method::HazenWilliams) { setObjectName(QStringLiteral("Form05003")); }

void RegisterUnit05003() {
  RegisterCalculator<TForm05003>(5003, QStringLiteral("消防给水管水力详算(三)"), QStringLiteral("消防室内外输配水管道水力详细计算"));
}
