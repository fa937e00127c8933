#include "FormulaRoutine.h"

#include "Semantics.h"

QString RunFormulaRoutine(const TFormulaRoutine& routine, TParamDict& dict, const QString& exceptionPrefix) {
  if (!routine) return QString();
  return TrimWs(RunFloatGuarded(
      [&] {
        QString err;
        routine(dict, err);
        return err;
      },
      exceptionPrefix));
}
