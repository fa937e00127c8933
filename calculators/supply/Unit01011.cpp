#include "calculators/supply/Unit01011.h"

#include "UnitCalcPlugin.h"

TForm01011::TForm01011() : TOutdoorPipeForm(Method::Chezy) { setObjectName(QStringLiteral("Form01011")); }

void RegisterUnit01011() {
  RegisterCalculator<TForm01011>(1011, QStringLiteral("室外输配水管水力详算(二)"),
                                 QStringLiteral("混凝土管(渠)及采用水泥沙浆内衬管道水力详细计算"));
}
