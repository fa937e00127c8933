#include "UnitDBFunc.h"

#include "DataFileSeal.h"
#include "EngineOptions.h"
#include "Semantics.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <memory>

#ifndef MERVOX_DB_KEY
#define MERVOX_DB_KEY ""
#endif

namespace {
const QString kDbErrorPrefix = QStringLiteral("数据库错误：");

QString DbError(const QString& message) { return kDbErrorPrefix + message; }

QString SqliteMessage(sqlite3* db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("无法分配数据库连接");
}

// Owns a prepared statement for the length of one query.
struct StmtGuard {
  sqlite3_stmt* stmt = nullptr;
  ~StmtGuard() { sqlite3_finalize(stmt); }
};

// Prepares `sql` and binds `params` in order; returns an error text or empty.
QString PrepareAndBind(sqlite3* db, const QString& sql, const QList<TValue>& params, StmtGuard& g) {
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &g.stmt, &tail) != SQLITE_OK)
    return DbError(SqliteMessage(db));
  if (!g.stmt) return DbError(QStringLiteral("语句为空"));
  // A second statement after the first would silently be skipped; refuse it instead.
  if (tail) {
    const QString rest = TrimWs(QString::fromUtf8(tail));
    if (!rest.isEmpty() && rest != QStringLiteral(";")) return DbError(QStringLiteral("一次只能执行一条语句"));
  }
  const int expected = sqlite3_bind_parameter_count(g.stmt);
  if (expected != int(params.size()))
    return DbError(QStringLiteral("参数个数不符（需要%1个，给出%2个）").arg(expected).arg(params.size()));
  for (int i = 0; i < int(params.size()); ++i) {
    const TValue& v = params.at(i);
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case TValue::Kind::Empty: rc = sqlite3_bind_null(g.stmt, i + 1); break;
      case TValue::Kind::Float: rc = sqlite3_bind_double(g.stmt, i + 1, v.toDouble()); break;
      case TValue::Kind::Int: rc = sqlite3_bind_int64(g.stmt, i + 1, v.toInt()); break;
      case TValue::Kind::Bool: rc = sqlite3_bind_int(g.stmt, i + 1, v.toBool() ? 1 : 0); break;
      case TValue::Kind::Text: {
        const QByteArray s = v.toText().toUtf8();
        rc = sqlite3_bind_text(g.stmt, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) return DbError(SqliteMessage(db));
  }
  return QString();
}

TValue ColumnValue(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return TValue(static_cast<long long>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT: return TValue(sqlite3_column_double(stmt, col));
    case SQLITE_NULL: return TValue();
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      const int n = sqlite3_column_bytes(stmt, col);
      return TValue(QString::fromUtf8(p, n));
    }
  }
}
}  // namespace

// ---- TDBTable

int TDBTable::ColumnIndex(const QString& name) const {
  for (int i = 0; i < int(Columns.size()); ++i)
    if (SameTextAZ(Columns.at(i), name)) return i;
  return -1;
}

const TValue& TDBTable::Value(int row, const QString& column) const {
  const int c = ColumnIndex(column);
  if (c < 0) throw TCalcError(QStringLiteral("找不到字段：") + column);
  if (row < 0 || row >= RowCount()) throw TCalcError(QStringLiteral("记录行超出范围：%1").arg(row));
  return Rows.at(row).at(c);
}

// ---- TDB

TDB::TDB(const QString& path, const QByteArray& key) {
  // A damaged or incomplete file must never give a number: its seal is checked before anything
  // is read from it (SQLite would read a flipped bit as another value without a word). A file
  // that is not there or not a file at all is refused the same way.
  if (const QString problem = DataFileProblem(path); !problem.isEmpty()) {
    openError_ = problem;
    return;
  }
  sqlite3* db = nullptr;
  const QByteArray file = path.toUtf8();
  int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  auto fail = [&](const QString& message) {
    openError_ = DbError(message);
    sqlite3_close_v2(db);
  };
  if (rc != SQLITE_OK) {
    fail(SqliteMessage(db));
    return;
  }
  if (!key.isEmpty()) {
    rc = sqlite3_key(db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
      fail(SqliteMessage(db));
      return;
    }
  }
  // Nothing is read until the first statement: a wrong key or a damaged file shows only here.
  const char* setup =
      "PRAGMA cache_size=100000;"
      "PRAGMA temp_store=MEMORY;"
      "SELECT count(*) FROM sqlite_master;";
  rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    fail(SqliteMessage(db));
    return;
  }
  db_ = db;
}

TDB::~TDB() {
  if (db_) sqlite3_close_v2(db_);
}

QString TDB::Query(const QString& sql, TDBTable& out, const QList<TValue>& params) {
  if (!db_) return openError_.isEmpty() ? DbError(QStringLiteral("数据库未打开")) : openError_;
  StmtGuard g;
  const QString err = PrepareAndBind(db_, sql, params, g);
  if (!err.isEmpty()) return err;
  TDBTable result;
  const int cols = sqlite3_column_count(g.stmt);
  for (int c = 0; c < cols; ++c) result.Columns.append(QString::fromUtf8(sqlite3_column_name(g.stmt, c)));
  for (;;) {
    const int rc = sqlite3_step(g.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return DbError(SqliteMessage(db_));
    QList<TValue> row;
    row.reserve(cols);
    for (int c = 0; c < cols; ++c) row.append(ColumnValue(g.stmt, c));
    result.Rows.append(std::move(row));
  }
  out = std::move(result);
  return QString();
}

QString TDB::ExecSQL(const QString& sql, int& RowsAffected, const QList<TValue>& params) {
  RowsAffected = 0;
  if (!db_) return openError_.isEmpty() ? DbError(QStringLiteral("数据库未打开")) : openError_;
  StmtGuard g;
  const QString err = PrepareAndBind(db_, sql, params, g);
  if (!err.isEmpty()) return err;
  for (;;) {
    const int rc = sqlite3_step(g.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return DbError(SqliteMessage(db_));
  }
  RowsAffected = sqlite3_changes(db_);
  return QString();
}

// ---- the single instance

namespace {
std::unique_ptr<TDB> g_db;
}

TDB* GetDB() {
  // An open that failed on an existing file is not kept: the next call tries again.
  if (g_db && !g_db->IsOpen() && QFileInfo(EngineOptions().Path_DB).isFile()) g_db.reset();
  if (!g_db) g_db = std::make_unique<TDB>(EngineOptions().Path_DB, QByteArray(MERVOX_DB_KEY));
  return g_db.get();
}

void FreeDB() { g_db.reset(); }

QString DataFileDamage() {
  const TDB* db = GetDB();
  // A path left empty points at no data file at all (forms that read none are run so): each
  // query says so itself.
  return db->IsOpen() || EngineOptions().Path_DB.isEmpty() ? QString() : db->OpenError();
}
