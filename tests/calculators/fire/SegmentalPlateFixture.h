#pragma once
// Plate tables of the segmental orifice tests: three rows of table 13 and of table 14 on which
// X = 1.25·α·m holds exactly, so the check flow equals the flow on a row.

namespace segmentaltest {
inline const char* const kPlateTablesSql = R"sql(
CREATE TABLE Table13_WaterSpray (n REAL NOT NULL PRIMARY KEY, a REAL NOT NULL, X REAL NOT NULL);
INSERT INTO Table13_WaterSpray VALUES (0.20, 0.6400, 0.12000);
INSERT INTO Table13_WaterSpray VALUES (0.30, 0.6600, 0.20625);
INSERT INTO Table13_WaterSpray VALUES (0.40, 0.7000, 0.35000);
CREATE TABLE Table14_WaterSpray (n REAL NOT NULL PRIMARY KEY, m REAL NOT NULL);
INSERT INTO Table14_WaterSpray VALUES (0.20, 0.15000);
INSERT INTO Table14_WaterSpray VALUES (0.30, 0.25000);
INSERT INTO Table14_WaterSpray VALUES (0.40, 0.40000);
)sql";
}  // namespace segmentaltest
