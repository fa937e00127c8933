#pragma once
// The faucet table of the direct drinking water tests, made for the three look-up paths (not the
// standard's values): rows n = 13, 20, 30 across the probabilities 0.010, 0.020, 0.030.

namespace drinkingtest {

inline const char* const kFaucetSql = R"sql(
CREATE TABLE SameUseNumWaterFaucet (n INTEGER, "0.010" REAL, "0.020" REAL, "0.030" REAL);
INSERT INTO SameUseNumWaterFaucet VALUES (13, 2, 3, 4);
INSERT INTO SameUseNumWaterFaucet VALUES (20, 3, 4, 5);
INSERT INTO SameUseNumWaterFaucet VALUES (30, 4, 5, 6);
)sql";

}  // namespace drinkingtest
