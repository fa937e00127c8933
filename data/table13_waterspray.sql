-- Table Table13_WaterSpray: flow coefficient a and function X against the relative segment
-- height n = h/D of a segmental reducing orifice plate.
-- Source: GB 50219-2014, explanation of 7.3.1, table 13 (流量系数及函数X与圆缺孔板相对高度的关系).
-- The coefficient a is empirical and must be transcribed from the standard itself. The text of
-- that table was not available when this file was written, so it holds NO rows yet: nothing is
-- invented. Until the rows are added, the segmental orifice calculation reports that table 13
-- has no matching row instead of showing a value.
-- Columns: n (2 decimals), a (4 decimals), X (5 decimals), each stored as a number.
CREATE TABLE Table13_WaterSpray (
  n REAL NOT NULL PRIMARY KEY,
  a REAL NOT NULL,
  X REAL NOT NULL
);
