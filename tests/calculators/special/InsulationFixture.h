#pragma once
// A small data file for the insulation calculators (10001 to 10004): two rows of the heat-loss
// table, a material of each kind the forms filter on, and three provinces of the climate table (the
// last city without a dew point).

namespace insulationfixture {

inline const char* const kSql = R"sql(
CREATE TABLE MaxHeatLoss (surface_temp REAL, max_heat_loss REAL);
INSERT INTO MaxHeatLoss VALUES (50, 52);
INSERT INTO MaxHeatLoss VALUES (100, 84);
CREATE TABLE "Heat-insulatingMaterial" (name TEXT, material TEXT, keep_warm_type TEXT, formula TEXT);
INSERT INTO "Heat-insulatingMaterial" VALUES ('试验保温棉', '金属,塑料', '保温', '0.033+0.00018×T');
INSERT INTO "Heat-insulatingMaterial" VALUES ('柔性泡沫橡塑管壳', '金属,塑料', '防结露', '0.034+0.00013×T');
INSERT INTO "Heat-insulatingMaterial" VALUES ('泡沫玻璃管壳', '金属', '防结露', '0.034+0.00013×T');
INSERT INTO "Heat-insulatingMaterial" VALUES ('负温棉', '金属', '保温', '0.05+0.0002×(-t)');
CREATE TABLE CountryWeatherParameter (province TEXT, city TEXT, year_temperature TEXT,
  summer_drybulb_temperature TEXT, dew_point TEXT);
INSERT INTO CountryWeatherParameter VALUES ('甲省', '一市', '10.0', '31.5', '20.8');
INSERT INTO CountryWeatherParameter VALUES ('甲省', '二市', '8.4', '30.5', '23.2');
INSERT INTO CountryWeatherParameter VALUES ('乙省', '三市', '16.6', '35.2', '28.1');
INSERT INTO CountryWeatherParameter VALUES ('丙省', '四市', '14.9', '26.2', NULL);
)sql";

}  // namespace insulationfixture
