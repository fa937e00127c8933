#pragma once
// Reading the data file shipped beside the programs (bin/data.dll) from a calculator test, which
// otherwise runs on fixture data files.

#include <gtest/gtest.h>

#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

#include <QStringList>

#include <functional>

namespace mervoxtest {

// Runs fn with the data-file access on the shipped data file, and points it back at none after.
inline void WithShippedData(const std::function<void()>& fn) {
  FreeDB();
  GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  fn();
  FreeDB();
  GetOptionFunc()->Path_DB.clear();
}

// Material names of a pipe selection in the shipped data file.
inline QStringList ShippedPipeNames(TPipeType type) {
  QStringList names;
  WithShippedData([&] { EXPECT_EQ(GetSubFunc()->GetPipeNameListByType(type, names), ""); });
  return names;
}

}  // namespace mervoxtest
