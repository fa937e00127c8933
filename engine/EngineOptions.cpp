#include "EngineOptions.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const TEngineOptions* g_current = nullptr;
}

QString DefaultDataFilePath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dll"));
}

const TEngineOptions& EngineOptions() {
  if (g_current) return *g_current;
  static const TEngineOptions defaults;
  return defaults;
}

void SetEngineOptions(const TEngineOptions* value) { g_current = value; }
