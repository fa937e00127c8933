#include "UnitDiagnostics.h"

Q_LOGGING_CATEGORY(lcDiagnostics, "mervox.diagnostics", QtWarningMsg)
