#include "calculators/supply/Unit01012.h"

#include "UnitCalcPlugin.h"

TForm01012::TForm01012() : TOutdoorPipeForm(Method::HazenWilliams) { setObjectName(QStringLiteral("Form01012")); }

void RegisterUnit01012() {
  RegisterCalculator<TForm01012>(1012, QStringLiteral("室外输配水管水力详算(三)"),
                                 QStringLiteral("室外输配水管水力详细计算"));
}
