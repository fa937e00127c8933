#pragma once
// The program's diagnostic lines (the start-up time, the self-test's progress and faults). They
// are for developers, so they stay silent unless enabled, e.g. with
// QT_LOGGING_RULES="mervox.diagnostics.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDiagnostics)
