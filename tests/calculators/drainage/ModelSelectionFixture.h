/*
 * Holds one SQL script as an inline string, from which the form tests build a temporary data file;
 * the script both creates and fills the four tables, so it needs an empty database.
 */
#pragma once
// A small data file for the structure-choosing calculators (3005 septic tank, 3006 grease trap,
// 3009 blow-down pool): a few water uses, and models whose capacities make each choice easy to
// work by hand.

#include <QString>

namespace modelfixture {
// Expected results hang on these rows. A volume of 60.19 m3 passes S50 and takes S75; 150.48 m3
// must find no tank, although X200 of type 2 would hold it. A flow of 4.50 L/s exceeds G2's 4.0,
// giving two in parallel. With groundwater ticked, 1.49 m3 takes three P3, 3 × 0.65 = 1.95. The
// form tests also edit this text with QString::replace, which changes nothing when the wording or
// spacing no longer matches, so keep the table names and the S75 row in step.
inline const QString kSql = QStringLiteral(R"sql(
CREATE TABLE WaterHighDay (id INTEGER PRIMARY KEY, name TEXT, type TEXT, unit TEXT, highday TEXT, usetime TEXT,
  kh TEXT, real_use_persent TEXT);
INSERT INTO WaterHighDay VALUES (1, '宿舍', '居室内设卫生间', 'L/(人·d)', '150~200', '24', '3.0~2.5', '70');
INSERT INTO WaterHighDay VALUES (2, '宿舍', '设公用盥洗室', 'L/(人·d)', '100~150', '12', '3.0~2.5', '70');
INSERT INTO WaterHighDay VALUES (3, '办公', '坐班制办公', 'L/(人·班)', '30~50', '8~10', '1.5~1.2', '40');
INSERT INTO WaterHighDay VALUES (4, '泳池补水', '室内泳池', '%', '5~10%', '24', '1.0', '');
INSERT INTO WaterHighDay VALUES (5, '商场', '员工及顾客', 'L/(m2·d)', '5~8', '12', '1.5~1.2', '5~10%');
CREATE TABLE Septic_tank (id INTEGER PRIMARY KEY, type INTEGER, name TEXT, volume REAL, size TEXT, page TEXT,
  di_xia_shui INTEGER, fu_tu INTEGER, guo_che INTEGER);
INSERT INTO Septic_tank VALUES (1, 1, 'S50', 50, '5000×2000', 'P10', 0, 1, 0);
INSERT INTO Septic_tank VALUES (2, 1, 'S75', 75, '7000×2500', 'P11', 0, 1, 0);
INSERT INTO Septic_tank VALUES (3, 1, 'S100', 100, '9000×3000', 'P12', 0, 1, 0);
INSERT INTO Septic_tank VALUES (4, 2, 'X200', 200, '', '', 0, 1, 0);
INSERT INTO Septic_tank VALUES (5, 1, 'W100', 100, '9000×3000', 'P20', 1, 1, 1);
CREATE TABLE Oil_Separator (id INTEGER PRIMARY KEY, type INTEGER, name TEXT, flow REAL, volume REAL, size TEXT,
  page TEXT, di_xia_shui INTEGER, fu_tu INTEGER);
INSERT INTO Oil_Separator VALUES (1, 2, 'G1', 2.0, 3.0, '2000×1000', 'P30', 0, 0);
INSERT INTO Oil_Separator VALUES (2, 2, 'G2', 4.0, 6.0, '3000×1500', 'P31', 0, 0);
INSERT INTO Oil_Separator VALUES (3, 2, 'G3', 3.0, 4.0, '2500×1500', 'P32', 0, 0);
CREATE TABLE Boiler_Cooling_Pool (id INTEGER PRIMARY KEY, name TEXT, volume REAL, flow REAL, size TEXT, page TEXT,
  di_xia_shui INTEGER, guo_che INTEGER);
INSERT INTO Boiler_Cooling_Pool VALUES (1, 'P1', 1.0, 0.5, '1000×1000', 'P40', 0, 0);
INSERT INTO Boiler_Cooling_Pool VALUES (2, 'P2', 2.0, 1.0, '1500×1000', 'P41', 0, 0);
INSERT INTO Boiler_Cooling_Pool VALUES (3, 'P3', 0.65, 0.35, '800×800', 'P42', 1, 0);
)sql");
}  // namespace modelfixture
