#pragma once
// Small checks the calculator tests share: a dictionary value within a relative tolerance, and
// the font colours the form driver reports.

#include "ParamDict.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mervoxtest {

// The colours a result edit shows: black when a rule holds, red when it is broken.
inline const char* const kRed = "#FFFF0000";
inline const char* const kBlack = "#FF000000";

// dict[key] within 1e-9 of want, relative.
inline void ExpectRel(const TParamDict& dict, const char* key, double want) {
  EXPECT_NEAR(dict.F(QString::fromUtf8(key)), want, std::fabs(want) * 1e-9) << key;
}

}  // namespace mervoxtest
