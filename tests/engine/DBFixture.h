#pragma once
// Small data files built from SQL text for the tests of the data-file layer and its users.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlcipher/sqlite3.h>

namespace mervoxtest {
// Creates `path` afresh from `sql`, encrypted with `key` when it is not empty.
// Returns an error text, empty on success.
inline QString MakeFixtureDb(const QString& path, const QString& sql, const QByteArray& key = {}) {
  QFile::remove(path);
  sqlite3* db = nullptr;
  const QByteArray file = path.toUtf8();
  if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const QString e = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    return e;
  }
  if (!key.isEmpty()) sqlite3_key(db, key.constData(), int(key.size()));
  char* msg = nullptr;
  QString err;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
    err = QString::fromUtf8(msg ? msg : "error");
    sqlite3_free(msg);
  }
  sqlite3_close_v2(db);
  return err;
}
}  // namespace mervoxtest
