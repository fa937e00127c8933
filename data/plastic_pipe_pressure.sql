-- Tables PlasticPipePressureColdWater and PlasticPipePressureHotWater: the pipe series of each
-- plastic supply material by nominal pressure. name first, then one column per nominal pressure
-- in MPa named by its value, ascending; a cell names the series ("S5", "SDR11") or is empty.
-- Sources: CJJ/T 98-2014 《建筑给水塑料管道工程技术规程》 and the pipes' product standards
-- (GB/T 10002.1, GB/T 13663.2, GB/T 18742.2 ...).
-- Row order carries meaning: the plastic-pipe calculator picks its temperature reduction
-- coefficients by a material's place in the cold-water list (places 0-3, 4-5, 6-7, 8 and 9, 9
-- being the default) and selects place 2 of the hot-water list (PP-R) by default. Which
-- material each place stands for, with its reduction values, must come from CJJ/T 98-2014
-- itself; that text was not available when this file was written, so both tables hold NO rows
-- yet: nothing is invented. Until the rows are added, the calculator lists no material and
-- answers "无合适系列".
CREATE TABLE PlasticPipePressureColdWater (
  name TEXT NOT NULL,
  "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT, "2.0" TEXT, "2.5" TEXT
);
CREATE TABLE PlasticPipePressureHotWater (
  name TEXT NOT NULL,
  "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT, "2.0" TEXT, "2.5" TEXT
);
