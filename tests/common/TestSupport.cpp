#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace mervoxtest {
namespace {
QTemporaryDir* g_root = nullptr;
}

void IsolateUserData() {
  if (g_root) return;
  g_root = new QTemporaryDir();
  qputenv("XDG_DATA_HOME", g_root->path().toUtf8());
}

QString UserDataRoot() {
  IsolateUserData();
  return g_root->path();
}

QString MakeTempDir(const QString& name) {
  QDir root(UserDataRoot());
  const QString path = root.filePath("t_" + name);
  QDir(path).removeRecursively();
  root.mkpath(path);
  return path;
}
}  // namespace mervoxtest
