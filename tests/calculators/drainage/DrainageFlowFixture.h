#pragma once
// A small data file for the drainage design-flow and vent calculators (3002, 3003, 3008): two
// drainage materials, one sized by nominal size ("DN"), one by outside diameter ("dn"), with
// sizes whose half-full Manning capacities are worked by hand in the tests, and a few fixture
// rows of the two fixture tables.

#include <QString>

namespace drainagefixture {
// Pipe rows: the drainage selection reads ids 4-9 and 77-108.
// 钢排水管 (DN): 50|100|150, inner 50|100|150, n 0.012.
// 塑料排水管 (dn): 50|110|160, inner 50|100|150, n 0.012 (the same bores, other size names).
inline const QString kSql = QStringLiteral(R"sql(
CREATE TABLE pipe (id INTEGER PRIMARY KEY, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT,
  InnerDiamter TEXT, Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC,
  CrudeRadio_Supply NUMERIC, CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (4, '钢排水管', 1, 0, '50|100|150', '50|100|150', 'DN', NULL, NULL, NULL, 0.012, NULL, NULL, '钢管', NULL);
INSERT INTO pipe VALUES (77, '塑料排水管', 2, 0, '50|110|160', '50|100|150', 'dn', NULL, NULL, NULL, 0.012, NULL, NULL, '塑料管', NULL);
CREATE TABLE DrainageWaterFlowDL (id INTEGER PRIMARY KEY, name TEXT, dangliang REAL, flow REAL);
INSERT INTO DrainageWaterFlowDL VALUES (1, '洗脸盆', 0.75, 0.25);
INSERT INTO DrainageWaterFlowDL VALUES (2, '大便器：冲洗水箱', 4.5, 1.5);
INSERT INTO DrainageWaterFlowDL VALUES (3, '大便器：自闭式冲洗阀', 3.6, 1.2);
CREATE TABLE DrainageWaterPersent (id INTEGER PRIMARY KEY, name TEXT, flow TEXT, place1 TEXT, place2 TEXT,
  place3 TEXT, place4 TEXT, place5 TEXT, place6 TEXT, place7 TEXT, place8 TEXT, place9 TEXT, place10 TEXT);
INSERT INTO DrainageWaterPersent VALUES (1, '洗手盆', '0.10', '', '50', '50', '50', '50', '70', '50', '', '', '');
INSERT INTO DrainageWaterPersent VALUES (2, '大便器冲洗水箱', '1.50', '12', '12', '12', '12', '12', '12', '12', '', '', '');
INSERT INTO DrainageWaterPersent VALUES (3, '洗脸盆', '0.2~0.25', '5~100', '60~100', '60~100', '50', '50', '80', '80', '', '', '');
)sql");
}  // namespace drainagefixture
