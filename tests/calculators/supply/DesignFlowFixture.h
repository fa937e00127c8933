#pragma once
// Small tables for the design-flow calculators' tests (dwellings 1004, public buildings 1005 and
// 1006), so their expected values do not move with the shipped data file's rows.

#include "SupplyFixture.h"

namespace designflowtest {

// Two rows of GB 50015-2019 附录B, enough to interpolate and to extrapolate on either side.
inline const char* const kU0Sql = R"sql(
CREATE TABLE U0_ac (id INTEGER PRIMARY KEY, U0 REAL, ac REAL);
INSERT INTO U0_ac VALUES (1, 2.5, 0.01512);
INSERT INTO U0_ac VALUES (2, 3.0, 0.01939);
)sql";

// GB 50015-2019 Table 3.2.1.
inline const char* const kStandardSql = R"sql(
CREATE TABLE ResidentialWaterStandard (id INTEGER PRIMARY KEY, name TEXT, description TEXT, largeday TEXT,
  averageday TEXT, kh TEXT);
INSERT INTO ResidentialWaterStandard VALUES (1, '普通住宅', '热水器', '130~300', '50~200', '2.8~2.3');
INSERT INTO ResidentialWaterStandard VALUES (2, '普通住宅', '集中热水', '180~320', '60~230', '2.5~2.0');
INSERT INTO ResidentialWaterStandard VALUES (3, '别墅', '家用热水机组', '200', '70~250', '2.3~1.8');
)sql";

// The first twelve fitting lines of GB 50015-2019 Table 3.2.12 (row 12 the flush valve).
inline const char* const kFixtureSql = R"sql(
CREATE TABLE UseWaterFlowDL (id INTEGER PRIMARY KEY, name TEXT, dangliang1 TEXT, dangliang2 TEXT);
INSERT INTO UseWaterFlowDL VALUES (1, '洗涤盆 单阀水嘴', '0.75~1.00', '0.75~1.00');
INSERT INTO UseWaterFlowDL VALUES (2, '洗涤盆 单阀水嘴DN20', '1.50~2.00', '1.50~2.00');
INSERT INTO UseWaterFlowDL VALUES (3, '洗涤盆 混合水嘴', '0.75~1.00', '0.70');
INSERT INTO UseWaterFlowDL VALUES (4, '洗脸盆 单阀水嘴', '0.75', '0.75');
INSERT INTO UseWaterFlowDL VALUES (5, '洗脸盆 混合水嘴', '0.75', '0.50');
INSERT INTO UseWaterFlowDL VALUES (6, '洗手盆 感应水嘴', '0.50', '0.50');
INSERT INTO UseWaterFlowDL VALUES (7, '洗手盆 混合水嘴', '0.75', '0.50');
INSERT INTO UseWaterFlowDL VALUES (8, '浴盆 单阀水嘴', '1.00', '1.00');
INSERT INTO UseWaterFlowDL VALUES (9, '浴盆 混合水嘴', '1.20', '1.00');
INSERT INTO UseWaterFlowDL VALUES (10, '淋浴器 混合阀', '0.75', '0.50');
INSERT INTO UseWaterFlowDL VALUES (11, '大便器 冲洗水箱浮球阀', '0.50', '0.50');
INSERT INTO UseWaterFlowDL VALUES (12, '大便器 延时自闭式冲洗阀', '6.00', '6.00');
)sql";

// Rows of GB 50015-2019 Tables 3.7.8-1 and -2: place1 宿舍, place3 公共浴室, place8 厨房. The
// valve's percentage is a range in the dormitory column.
inline const char* const kPercentSql = R"sql(
CREATE TABLE UseWaterPersent (id INTEGER PRIMARY KEY, name TEXT, dangliang1 TEXT, dangliang2 TEXT, place1 TEXT,
  place2 TEXT, place3 TEXT, place4 TEXT, place5 TEXT, place6 TEXT, place7 TEXT, place8 TEXT, place9 TEXT,
  place10 TEXT);
INSERT INTO UseWaterPersent VALUES (1, '洗涤盆(池)', '0.75~1.00', '0.75~1.00', '', '33', '15', '15', '15', '15',
  '15', '70', '', '');
INSERT INTO UseWaterPersent VALUES (2, '洗手盆', '0.75', '0.50', '', '50', '50', '50', '50', '70', '50', '', '', '');
INSERT INTO UseWaterPersent VALUES (3, '大便器：自闭式冲洗阀', '6.00', '6.00', '1~2', '2', '2', '10', '2', '5', '2',
  '', '', '');
INSERT INTO UseWaterPersent VALUES (4, '煮锅', '', '', '', '', '', '', '', '', '', '60', '', '');
)sql";

inline QString AllSql() {
  return QString::fromUtf8(supplytest::kPipeSql) + QString::fromUtf8(kU0Sql) + QString::fromUtf8(kStandardSql) +
         QString::fromUtf8(kFixtureSql) + QString::fromUtf8(kPercentSql);
}

}  // namespace designflowtest
