#include "calculators/supply/UnitDesignFlowForm.h"

#include "HydraulicKeys.h"
#include "calculators/common/PipeSectionRows.h"
#include "Semantics.h"
#include "UnitConst.h"

#include <QComboBox>

namespace supply {

QString FillSupplyMaterials(QComboBox* combo) {
  const QString err = TPipeSectionRows::FillPipeNames(combo, TPipeType::Pipe_Supply);
  if (combo->count() > 0) combo->setCurrentIndex(0);
  return err;
}

void AddSystemTypeKeys(TParamDict& dict, const QComboBox* systemType) {
  const QString entry = List_SupplySystemType().value(systemType->currentIndex());
  dict.Add(QStringLiteral("系统类型id"), EntryName(entry));
  dict.Add(QStringLiteral("系统类型"), EntryValue(entry));
}

QString GoodDiameterText(const TParamDict& dict) {
  const double size = dict.F(QStringLiteral("最优管径_mm"));
  if (size == 0) return QStringLiteral("无合适管径");
  return dict.S(QStringLiteral("管径符号")) + FloatToShortStr(size);
}

}  // namespace supply
