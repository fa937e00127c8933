#include "calculators/supply/Unit01010.h"

#include "UnitCalcPlugin.h"

TForm01010::TForm01010() : TOutdoorPipeForm(Method::Darcy) { setObjectName(QStringLiteral("Form01010")); }

void RegisterUnit01010() {
  RegisterCalculator<TForm01010>(1010, QStringLiteral("室外输配水管水力详算(一)"),
                                 QStringLiteral("塑料管及采用塑料内衬的管道水力计算"));
}
