#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cmath>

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

unsigned FileMode(const QString& path) {
  struct stat st {};
  return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

FileSizeLimit::FileSizeLimit(long long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  was_ = limit.rlim_cur;
  wasHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(was_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, wasHandler_);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}
QString WaterDensitySql(std::initializer_list<int> celsius) {
  QString sql =
      QStringLiteral("CREATE TABLE \"ITS-90\" (temperature REAL NOT NULL PRIMARY KEY, density REAL NOT NULL);\n");
  for (const int t : celsius) {
    const char* density = t == 0     ? "999.8395"
                          : t == 10  ? "999.7026"
                          : t == 20  ? "998.2031"
                          : t == 100 ? "958.3637"
                                     : nullptr;
    if (!density) {
      ADD_FAILURE() << "no fixture density at " << t << " degC";
      continue;
    }
    sql += QStringLiteral("INSERT INTO \"ITS-90\" VALUES (%1.0, %2);\n").arg(t).arg(QLatin1String(density));
  }
  return sql;
}
}  // namespace mervoxtest
