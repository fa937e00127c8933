#pragma once
#include <QString>

namespace mervoxtest {
// Points the per-user data folder (XDG_DATA_HOME) at a fresh temporary folder, so no test
// reads or writes the real user's files. Called once by the test mains.
void IsolateUserData();
// The temporary folder chosen by IsolateUserData().
QString UserDataRoot();
// A fresh empty folder below the temporary root, for one test's own files.
QString MakeTempDir(const QString& name);
}  // namespace mervoxtest
