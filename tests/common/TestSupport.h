#pragma once
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>

// Names the row of a table-driven loop in every failure inside it ("cases row 2", counted from
// 0). `table` is an array or a contiguous container, `row` the loop's reference to its element.
#define MERVOX_TRACE_ROW(table, row) \
  SCOPED_TRACE(::testing::Message() << #table << " row " << (&(row) - &*std::begin(table)))

namespace mervoxtest {
// Points the per-user data folder (XDG_DATA_HOME) at a fresh temporary folder, so no test
// reads or writes the real user's files. Called once by the test mains.
void IsolateUserData();
// The temporary folder chosen by IsolateUserData().
QString UserDataRoot();
// A fresh empty folder below the temporary root, for one test's own files.
QString MakeTempDir(const QString& name);

// The permission bits of a file or folder (0 when it does not exist).
unsigned FileMode(const QString& path);
// A file's whole content written or read as bytes (an empty array when it cannot be read).
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// While it lives, no file of this process may grow past `bytes`: a write past it fails short
// with "File too large", as on a full disk (the signal such a write raises is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long was_;
  void (*wasHandler_)(int);
};
// Equal to within 1e-12 of the larger of 1 and |expected|: conversions exact up to rounding.
void ExpectClose(double actual, double expected, const char* what);

// The water-density table "ITS-90" of a fixture data file, with the rows of the given
// temperatures, each one of 0, 10, 20 and 100 degC, at the densities (kg/m3) the hand
// calculations of the pipe tests take.
QString WaterDensitySql(std::initializer_list<int> celsius);
}  // namespace mervoxtest
