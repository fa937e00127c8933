-- Table SameUseNumWaterFaucet: the number m of drinking-water faucets in simultaneous use by the
-- faucet count n (first column, ascending from 13) and the use probability p (one column per
-- probability, named by its value, ascending; no other column).
-- Source: GB 50015-2019 appendix J (饮用水嘴同时使用数量计算), as the calculation book cites it;
-- the same table stands in CJJ/T 110-2017.
-- The table must be transcribed from the standard's printed text, never generated. That text was
-- not available when this file was written, so it holds NO rows yet: nothing is invented. Until
-- the rows are added, the direct drinking water calculator reports the look-up's error for more
-- than 12 faucets instead of showing a count.
-- UNCONFIRMED: the probability columns 0.010 ... 0.100 in steps of 0.005 (the upper end).
CREATE TABLE SameUseNumWaterFaucet (
  n INTEGER NOT NULL PRIMARY KEY,
  "0.010" REAL, "0.015" REAL, "0.020" REAL, "0.025" REAL, "0.030" REAL, "0.035" REAL, "0.040" REAL,
  "0.045" REAL, "0.050" REAL, "0.055" REAL, "0.060" REAL, "0.065" REAL, "0.070" REAL, "0.075" REAL,
  "0.080" REAL, "0.085" REAL, "0.090" REAL, "0.095" REAL, "0.100" REAL
);
