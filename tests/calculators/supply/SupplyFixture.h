/*
 * Gives the supply tests a fixed set of pipe rows as one SQL script, and a guard that puts changed
 * program options back. A test hands the script to a helper that builds a data file from it, then
 * works out its expected numbers from these rows. The guard saves on construction and restores on
 * destruction, so it has to exist before the test changes an option.
 */
#pragma once
// A small pipe table for the supply-pipe calculators' tests, so their expected values do not
// move when the shipped data file's rows are revised.

#include "DBFixture.h"
#include "UnitOptionFunc.h"

namespace supplytest {

// Diamter and InnerDiamter pair by position, so both lists need the same length: in row 1, 50 goes
// with 52.7. Row 11 has the lowest Sortid but is marked deleted.
inline const char* const kPipeSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (1, '测试衬塑钢管', 10, 0, '15|20|25|32|40|50|65|80|100|125|150|200',
  '15.7|21.3|27.3|35.4|41.3|52.7|68.1|80.9|106.3|131.7|159.3|207.1', 'DN', 140, 140, 140, 0.009, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (10, '测试PPR管', 20, NULL, '20|25|32|40|50|63|75|90|110',
  '14.4|18|23|28.8|36.2|45.6|54.4|65.4|79.8', 'dn', 140, NULL, NULL, 0.009, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (11, '已删除管', 5, 1, '15', '15', 'DN', 140, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (12, '测试普通钢管', 30, 0, '15|20|25|32|40|50', '15.7|21.3|27.3|35.4|41.3|52.7', 'DN', 100,
  100, 100, 0.012, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (13, '无系数管', 40, 0, '15|20', '15|20', 'DN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (77, '测试排水管', 15, 0, '50|75', '46|71', 'De', NULL, NULL, NULL, 0.009, NULL, NULL, NULL, NULL);
)sql";

// Options the supply tests change, restored afterwards.
struct OptionsGuard {
  // These initialisers take the values at the moment the guard is built.
  int digits = GetOptionFunc()->DecimalDigits;
  double shuizhu = GetOptionFunc()->Mpa2Shuizhu;
  QString unit = GetOptionFunc()->PressureMainUnit;
  bool all = GetOptionFunc()->ShowAllVariant;
  ~OptionsGuard() {
    GetOptionFunc()->DecimalDigits = digits;
    GetOptionFunc()->Mpa2Shuizhu = shuizhu;
    GetOptionFunc()->PressureMainUnit = unit;
    GetOptionFunc()->ShowAllVariant = all;
  }
};

}  // namespace supplytest
