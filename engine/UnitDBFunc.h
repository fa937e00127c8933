#pragma once
// Read-only access to the data file of engineering tables (data.dll beside the program).

#include "ParamDict.h"

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// A query's result, read fully before the next query runs, so a nested query can never swap
// the rows under a caller. Columns are found by name without regard to the case of a-z.
class TDBTable {
 public:
  QStringList Columns;
  QList<QList<TValue>> Rows;

  int RowCount() const { return int(Rows.size()); }
  bool IsEmpty() const { return Rows.isEmpty(); }
  int ColumnIndex(const QString& name) const;  // -1 when absent
  // Throw TCalcError for an unknown column or a row out of range.
  const TValue& Value(int row, const QString& column) const;
  QString AsString(int row, const QString& column) const { return Value(row, column).toText(); }
  double AsFloat(int row, const QString& column) const { return Value(row, column).toDouble(); }
  long long AsInteger(int row, const QString& column) const { return Value(row, column).toInt(); }
};

class TDB {
 public:
  // Opens `path` read-only with `key` (empty: plain file). A file that cannot serve (not there,
  // not a file, not readable, its seal missing or not matching its bytes: DataFileProblem in
  // DataFileSeal.h) leaves the object closed, and every query then answers that message.
  TDB(const QString& path, const QByteArray& key);
  ~TDB();
  TDB(const TDB&) = delete;
  TDB& operator=(const TDB&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  // Error of the open, or empty.
  QString OpenError() const { return openError_; }

  // Runs a statement with bound parameters (?1, ?2, ... or ?) and reads all rows into `out`.
  // Returns empty on success, or "数据库错误：" + message (then `out` is left unchanged).
  QString Query(const QString& sql, TDBTable& out, const QList<TValue>& params = {});
  QString ExecSQL(const QString& sql, int& RowsAffected, const QList<TValue>& params = {});

 private:
  sqlite3* db_ = nullptr;
  QString openError_;
};

// The single data-file object for Path_DB with the build's key, created on first use.
TDB* GetDB();
// Frees the single instance; the next GetDB() opens again (tests point Path_DB elsewhere).
void FreeDB();
// Why the data file cannot serve, empty while it is open: damaged (its seal missing or not
// matching its bytes), not there, not a file, or not readable by this user (DataFileProblem), or
// refused by SQLite. Every calculator says this one message and computes nothing. Empty while
// the path is empty (no data file at all: each query says so). Asks the single instance, opening
// it first when it is not open yet.
QString DataFileDamage();
