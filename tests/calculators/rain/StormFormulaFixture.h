/*
 * Holds the SQL scripts that the storm tests run to build a database of known contents. In the
 * storm script a city's formulas sit in RAIN_storm, RAIN_autocity ties a city to its way of
 * choosing through calc_type, and its autocityid leads on to the tabulated values in
 * RAIN_substorm. The formula tests load that script alone, while the form tests append the pipe
 * script to it, so the two must not create the same table. Expected values in both test files are
 * worked from these rows, so changing a row means reworking them.
 */
#pragma once
// A small storm-formula database: one city for each way of choosing (conditions, interpolation,
// tabulated values, return-period list), a city without automatic choice, and a hidden province.

namespace stormtest {

// Row ids matter outside this script: a form test deletes RAIN_storm row 5 to leave 条件市 without
// its general formula. Only autocityid 30 has tabulated values: 2.5 of type 32 is in mm/min and
// 150 of type 48 in mm/h, both coming to 416.67 L/(s·ha), while 300 of type 16 is already in that
// unit. P 7 has no row, so a lookup there misses. The two 插值市 rows differ by amounts that divide
// by three, so P 3 gives short values such as 1200.
inline const char* const kStormSql = R"sql(
CREATE TABLE RAIN_storm (id INTEGER PRIMARY KEY, province TEXT, city TEXT, hide TEXT, prior INTEGER, type INTEGER,
  a1 TEXT, c TEXT, a1c TEXT, b TEXT, n TEXT, area TEXT, source TEXT, title TEXT, condition TEXT);
CREATE TABLE RAIN_autocity (id INTEGER PRIMARY KEY, province TEXT, city TEXT, autocityid INTEGER, calc_type INTEGER);
CREATE TABLE RAIN_substorm (id INTEGER PRIMARY KEY, autocityid INTEGER, repeatyear INTEGER, stormtime INTEGER,
  type INTEGER, storm REAL);
INSERT INTO RAIN_storm VALUES (1, '北京', '北京', NULL, 1, 4369, '2011', '0.811', '0', '8', '0.711', '北京市', '测试出处', '北京总公式', '');
INSERT INTO RAIN_storm VALUES (2, '北京', '北京', NULL, 2, 4369, '1000', '0', '0', '-2', '0.5', '', '', '北京备用公式', '');
INSERT INTO RAIN_storm VALUES (3, '上海', '条件市', NULL, 1, 4369, '2011', '0.811', '0', '8', '0.711', '', '', '中等重现期', 'P≥3|p<5');
INSERT INTO RAIN_storm VALUES (4, '上海', '条件市', NULL, 2, 4369, '3000', '0.5', '0', '10', '0.8', '', '', '高重现期', 'P≥5');
INSERT INTO RAIN_storm VALUES (5, '上海', '条件市', NULL, 3, 4369, '1500', '0.6', '0', '12.8P^0.076', '0.7', '', '', '其余总公式', '');
INSERT INTO RAIN_storm VALUES (6, '天津', '插值市', NULL, 1, 4369, '1000', '0.5', '0', '5', '0.6', '', '插值出处', 'P=2', 'P=2');
INSERT INTO RAIN_storm VALUES (7, '天津', '插值市', NULL, 2, 4369, '1600', '0.8', '0', '8', '0.9', '', '插值出处', 'P=5', 'P=5');
INSERT INTO RAIN_storm VALUES (8, '重庆', '查表市', NULL, 1, 4369, '2011', '0.811', '0', '8', '0.711', '', '', '查表总公式', '');
INSERT INTO RAIN_storm VALUES (9, '广东', '年份市', NULL, 1, 4369, '1000', '0.5', '0', '5', '0.6', '', '', '两年', 'P=2');
INSERT INTO RAIN_storm VALUES (10, '广东', '年份市', NULL, 2, 4369, '1600', '0.8', '0', '8', '0.9', '', '', '五年', 'P=5');
INSERT INTO RAIN_storm VALUES (11, '隐藏省', '隐藏市', '1', 1, 4369, '1', '0', '0', '0', '1', '', '', '', '');
INSERT INTO RAIN_autocity VALUES (1, '上海', '条件市', 20, 2);
INSERT INTO RAIN_autocity VALUES (2, '天津', '插值市', 10, 1);
INSERT INTO RAIN_autocity VALUES (3, '重庆', '查表市', 30, 3);
INSERT INTO RAIN_autocity VALUES (4, '广东', '年份市', 40, 4);
INSERT INTO RAIN_substorm VALUES (1, 30, 5, 10, 32, 2.5);
INSERT INTO RAIN_substorm VALUES (2, 30, 2, 10, 48, 150);
INSERT INTO RAIN_substorm VALUES (3, 30, 3, 10, 16, 300);
)sql";

// The drainage pipes and risers the storm calculator sizes with.
inline const char* const kPipesSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (4, '普通钢管', 40, 0, '100|150', '106.3|159.3', 'DN', 100, 100, 100, 0.012, NULL, NULL, '钢管', NULL);
INSERT INTO pipe VALUES (77, '建筑PVC-U平壁排水管', 770, 0, '75|110|160|200', '70.4|103.6|152|190.2', 'De', NULL, NULL,
  NULL, 0.009, NULL, NULL, '塑料管', NULL);
INSERT INTO pipe VALUES (78, '球磨铸铁排水管', 780, 0, '100|150', '103|152', 'DN', NULL, NULL, NULL, 0.013, NULL, NULL,
  '铸铁管', NULL);
CREATE TABLE Table_G (id INTEGER PRIMARY KEY, pipename TEXT, pre TEXT, diameter TEXT, flow REAL);
INSERT INTO Table_G VALUES (1, '塑料管', 'De', '75×2.3', 4.5);
INSERT INTO Table_G VALUES (2, '塑料管', 'De', '110×3.2', 12.8);
INSERT INTO Table_G VALUES (3, '塑料管', 'De', '160×4.0', 35.5);
)sql";

}  // namespace stormtest
