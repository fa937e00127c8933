// Checks the data file that the build produces (bin/data.dll) against what the calculators
// select from it, and the builder's encryption and failure behaviour. The file is opened with
// the SQLCipher C API directly, independent of the program's own database layer.
#include "Semantics.h"
#include "TestSupport.h"
#include "UnitSubFunc.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kDataFile = MERVOX_BIN_DIR "/data.dll";
const char* const kBuilder = MERVOX_BIN_DIR "/mervox-databuilder";

// The build's key reaches the tests through the same environment variable the builder reads;
// unset or empty means the plain file of an ordinary build.
sqlite3* OpenReadOnly(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  if (key && *key) sqlite3_key(db, key, static_cast<int>(std::strlen(key)));
  return db;
}

// All rows of a query, each column as text (NULL as an empty optional marker "\x01NULL").
using Row = std::map<std::string, std::string>;
const std::string kNull = "\x01NULL";

std::vector<Row> Select(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind = {}) {
  std::vector<Row> rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    return rows;
  }
  if (bind) bind(st);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Row r;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      r[sqlite3_column_name(st, c)] =
          sqlite3_column_type(st, c) == SQLITE_NULL ? kNull : reinterpret_cast<const char*>(t);
    }
    rows.push_back(std::move(r));
  }
  EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rows;
}

bool IsNumber(const std::string& s, double* out = nullptr) {
  if (s.empty() || s == kNull) return false;
  double v = 0;
  if (!TryParseStrictDouble(QString::fromStdString(s), v) || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

double Num(const std::string& s) {
  double v = NAN;
  EXPECT_TRUE(IsNumber(s, &v)) << s;
  return v;
}

int Int(const std::string& s) {
  int v = 0;
  EXPECT_TRUE(TryParseStrictInt(QString::fromStdString(s), v)) << s;
  return v;
}

std::vector<std::string> SplitBar(const std::string& s) {
  std::vector<std::string> parts;
  for (const QString& p : QString::fromStdString(s).split('|')) parts.push_back(p.toStdString());
  return parts;
}

// The id sets of the pipe selections.
using IdSet = std::set<int>;
IdSet Range(std::initializer_list<std::pair<int, int>> spans) {
  IdSet s;
  for (auto [a, b] : spans)
    for (int i = a; i <= b; ++i) s.insert(i);
  return s;
}
const IdSet kSupply = Range({{1, 76}});
const IdSet kDrainage = Range({{4, 9}, {77, 108}, {117, 118}});
const IdSet kSprinkler = Range({{1, 9}, {15, 20}, {31, 33}});
const IdSet kHydrant = Range({{1, 9}, {15, 20}, {23, 29}, {31, 33}});
const IdSet kWaterSpray = Range({{4, 9}, {15, 20}});
const IdSet kOutdoorPlastic = Range({{1, 2}, {10, 14}, {21, 29}, {31, 76}});
const IdSet kConcrete = Range({{3, 3}, {109, 116}});
const IdSet kOutdoorAll = Range({{1, 76}, {109, 116}});
const IdSet kStopPump = Range({{3, 9}, {23, 29}});

class DataFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(QFile::exists(kDataFile)) << kDataFile;
    db_ = OpenReadOnly(kDataFile, std::getenv("MERVOX_DB_KEY"));
    ASSERT_NE(db_, nullptr);
  }
  static void TearDownTestSuite() {
    sqlite3_close(db_);
    db_ = nullptr;
  }

  // The material list as the combo boxes fill it: live rows in Sortid order, filtered by id.
  static std::vector<Row> PipeList(const IdSet& ids) {
    std::vector<Row> out;
    for (Row& r : Select(db_, "SELECT * FROM pipe WHERE deleted IS NULL OR deleted=0 ORDER BY Sortid"))
      if (ids.count(Int(r["id"]))) out.push_back(r);
    return out;
  }
  static Row PipeByName(const std::string& name) {
    auto rows = Select(db_,
                       "SELECT * FROM pipe WHERE PipeName=?1 AND (deleted IS NULL OR deleted=0) "
                       "ORDER BY Sortid LIMIT 1",
                       [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT); });
    return rows.empty() ? Row{} : rows.front();
  }
  static std::size_t SizeCount(const Row& r) { return SplitBar(r.at("Diamter")).size(); }

  static sqlite3* db_;
};
sqlite3* DataFile::db_ = nullptr;

TEST_F(DataFile, EveryPipeRowHasMatchingNumericSizeLists) {
  auto rows = Select(db_, "SELECT * FROM pipe");
  ASSERT_GE(rows.size(), 30u);
  std::set<std::string> names;
  for (Row& r : rows) {
    SCOPED_TRACE(r["PipeName"]);
    EXPECT_TRUE(names.insert(r["PipeName"]).second) << "duplicate name";
    auto sizes = SplitBar(r["Diamter"]);
    auto inner = SplitBar(r["InnerDiamter"]);
    ASSERT_EQ(sizes.size(), inner.size());
    EXPECT_TRUE(r["Prefix"] == "DN" || r["Prefix"] == "dn") << r["Prefix"];
    double prev = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      double d = 0, di = 0;
      ASSERT_TRUE(IsNumber(sizes[i], &d)) << sizes[i];
      ASSERT_TRUE(IsNumber(inner[i], &di)) << inner[i];
      EXPECT_GT(d, prev) << "sizes must ascend";
      EXPECT_GT(di, 0.0);
      // An outside-diameter size always exceeds its bore.
      if (r["Prefix"] == "dn") {
        EXPECT_LT(di, d);
      }
      prev = d;
    }
    if (r["Thickness"] != kNull) {
      auto t = SplitBar(r["Thickness"]);
      ASSERT_EQ(t.size(), sizes.size());
      for (auto& x : t) EXPECT_TRUE(IsNumber(x)) << x;
    }
  }
}

TEST_F(DataFile, CoefficientColumnsHoldNumbersForEveryUse) {
  auto numeric = [](const std::string& table_col_type) {
    return table_col_type == "integer" || table_col_type == "real";
  };
  for (Row& r : Select(db_,
                       "SELECT id, PipeName, typeof(HW_Supply) ts, typeof(HW_Sprinkler) tk, "
                       "typeof(HW_Hydrant) th, typeof(CrudeRadio_Supply) tn, "
                       "DangLiangCuCaoDu_Hydrant, HW_Hydrant FROM pipe")) {
    SCOPED_TRACE(r["PipeName"]);
    int id = Int(r["id"]);
    if (kSupply.count(id)) {
      EXPECT_TRUE(numeric(r["ts"]));
    }
    if (kSprinkler.count(id)) {
      EXPECT_TRUE(numeric(r["tk"]));
    }
    if (kHydrant.count(id)) {
      EXPECT_TRUE(numeric(r["th"]));
      // The roughness edit takes the last number of the text ("a~b").
      std::string eps = r["DangLiangCuCaoDu_Hydrant"];
      ASSERT_NE(eps, kNull);
      EXPECT_TRUE(IsNumber(eps.substr(eps.find('~') == std::string::npos ? 0 : eps.find('~') + 1)));
    } else {
      // The orifice-plate list is "HW_Hydrant not empty": only hydrant pipes may carry it.
      EXPECT_EQ(r["HW_Hydrant"], kNull);
    }
    if (kDrainage.count(id)) {
      EXPECT_TRUE(numeric(r["tn"]));
    }
  }
}

TEST_F(DataFile, DefaultIndexesOfEveryPipeListExist) {
  struct Case {
    const char* list;
    IdSet ids;
    std::size_t index;     // material index the form selects
    std::size_t minSizes;  // sizes that material needs (largest size index + 1)
  };
  const Case cases[] = {
      {"supply", kSupply, 0, 1},
      {"drainage indoor", kDrainage, 6, 1},
      {"drainage outdoor", kDrainage, 17, 1},
      {"sprinkler", kSprinkler, 6, 11},
      {"hydrant", kHydrant, 6, 11},
      {"water spray", kWaterSpray, 3, 1},
      {"water spray orifice/throttle", kWaterSpray, 6, 11},
      {"outdoor plastic", kOutdoorPlastic, 0, 1},
      {"concrete", kConcrete, 0, 1},
      {"outdoor all", kOutdoorAll, 3, 1},
      {"stop-pump", kStopPump, 4, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    auto list = PipeList(c.ids);
    ASSERT_GT(list.size(), c.index);
    EXPECT_GE(SizeCount(list[c.index]), c.minSizes) << list[c.index]["PipeName"];
  }
  // The orifice-plate list of the hydrant system: names with HW_Hydrant, index 6, size 6.
  auto hw = Select(db_,
                   "SELECT PipeName, Diamter FROM pipe WHERE (deleted IS NULL OR deleted=0) "
                   "AND HW_Hydrant IS NOT NULL AND HW_Hydrant<>'' ORDER BY Sortid");
  ASSERT_GE(hw.size(), 7u);
  EXPECT_GE(SizeCount(hw[6]), 7u);
  // Drainage defaults: an indoor plastic pipe for the building forms, an outdoor one for 3007.
  EXPECT_EQ(PipeList(kDrainage)[6]["PipeName"], "建筑PVC-U平壁排水管");
  EXPECT_EQ(PipeList(kDrainage)[17]["PipeName"], "钢筋混凝土管");
}

TEST_F(DataFile, NamesTheCodeMatchesArePresent) {
  // The storm-water sizing maps its three materials onto these rows and sizes by Manning n.
  for (const char* name : {"建筑PVC-U平壁排水管", "球磨铸铁排水管", "普通钢管"}) {
    Row r = PipeByName(name);
    ASSERT_FALSE(r.empty()) << name;
    double n = 0;
    EXPECT_TRUE(IsNumber(r["CrudeRadio_Supply"], &n) && n > 0) << name;
  }
  // The Chezy hydrant calculator takes the first (only) pipe of id 3.
  auto id3 = Select(db_, "SELECT PipeName, CrudeRadio_Hydrant FROM pipe WHERE id=3");
  ASSERT_EQ(id3.size(), 1u);
  EXPECT_NE(id3[0]["PipeName"].find("内衬水泥"), std::string::npos);
  EXPECT_NE(id3[0]["PipeName"].find("铸铁管"), std::string::npos);
  EXPECT_NE(id3[0]["CrudeRadio_Hydrant"], kNull);
  // Every stop-pump pipe gets an elastic modulus by name and a wall per size.
  for (Row& r : PipeList(kStopPump)) {
    SCOPED_TRACE(r["PipeName"]);
    const std::string& n = r["PipeName"];
    EXPECT_TRUE(n.find("钢管") != std::string::npos || n.find("铸铁管") != std::string::npos ||
                n.find("PE") != std::string::npos);
    ASSERT_NE(r["Thickness"], kNull);
    EXPECT_EQ(SplitBar(r["Thickness"]).size(), SizeCount(r));
  }
}

TEST_F(DataFile, OutdoorBandsHoldWhatTheOutdoorFormsRelyOn) {
  // The Darcy form lists plastic and plastic-lined pipes; the Hazen-Williams form picks its
  // reference coefficient by PipeType, so the plastic ones must say so.
  auto plastic = PipeList(kOutdoorPlastic);
  ASSERT_GE(plastic.size(), 4u);
  for (Row& r : plastic) {
    SCOPED_TRACE(r["PipeName"]);
    const int id = Int(r["id"]);
    EXPECT_EQ(r["PipeType"], id <= 2 ? "钢塑复合管" : "塑料管");
  }
  // The Chezy form tells its roughness by these names, tested in this order.
  auto concrete = PipeList(kConcrete);
  ASSERT_GE(concrete.size(), 3u);
  EXPECT_EQ(Int(concrete[0]["id"]), 3);
  EXPECT_NE(concrete[0]["PipeName"].find("内衬水泥"), std::string::npos);
  int cylinder = 0, prestressed = 0;
  for (Row& r : concrete) {
    if (r["PipeName"].find("预应力钢筒混凝土") != std::string::npos) ++cylinder;
    else if (r["PipeName"].find("预应力混凝土") != std::string::npos) ++prestressed;
  }
  EXPECT_GE(cylinder, 1);
  EXPECT_GE(prestressed, 1);
  // Every outdoor supply material carries its own Hazen-Williams coefficient, shown when
  // neither its type nor its name gives a reference item.
  auto all = PipeList(kOutdoorAll);
  ASSERT_GE(all.size(), 4u);
  for (Row& r : all) {
    double c = 0;
    EXPECT_TRUE(IsNumber(r["HW_Supply"], &c) && c > 0) << r["PipeName"];
  }
}

TEST_F(DataFile, DrinkingWaterAndPlasticPipeTablesHaveTheirShapes) {
  // The places: at least two (the form opens on the second), a quota whose last number is read,
  // a person unit between "(" and the middle dot, a numeric coefficient.
  auto places = Select(db_, "SELECT * FROM FineDrinkingWaterStandard ORDER BY id");
  ASSERT_GE(places.size(), 2u);
  for (Row& r : places) {
    SCOPED_TRACE(r["name"]);
    const std::string& q = r["highday"];
    EXPECT_TRUE(IsNumber(q.substr(q.find('~') == std::string::npos ? 0 : q.find('~') + 1)));
    EXPECT_NE(r["unit"].find("("), std::string::npos);
    EXPECT_NE(r["unit"].find("\u00b7"), std::string::npos);
    EXPECT_TRUE(IsNumber(r["JingYanCoefficient"]));
  }
  // Every column after the first is a number, ascending: the faucet table's probabilities and
  // the plastic tables' ratings.
  const struct {
    const char* table;
    const char* first;
  } tables[] = {{"SameUseNumWaterFaucet", "n"},
                {"PlasticPipePressureColdWater", "name"},
                {"PlasticPipePressureHotWater", "name"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    auto cols = Select(db_, std::string("PRAGMA table_info(\"") + t.table + "\")");
    ASSERT_GE(cols.size(), 3u);
    EXPECT_EQ(cols[0]["name"], t.first);
    double prev = 0;
    for (std::size_t c = 1; c < cols.size(); ++c) {
      double v = 0;
      ASSERT_TRUE(IsNumber(cols[c]["name"], &v)) << cols[c]["name"];
      EXPECT_GT(v, prev);
      prev = v;
    }
  }
  // The faucet counts ascend.
  double prevN = 0;
  for (Row& r : Select(db_, "SELECT n FROM SameUseNumWaterFaucet ORDER BY rowid")) {
    double n = 0;
    ASSERT_TRUE(IsNumber(r["n"], &n));
    EXPECT_GT(n, prevN);
    prevN = n;
  }
}

// The faucet table starts where the fixed counts end (13), grows with both the count and the
// probability, and holds the binomial counts at 99 % (cells checked with scipy.stats.binom.ppf).
TEST_F(DataFile, FaucetCountsStartAtThirteenAndGrowBothWays) {
  auto rows = Select(db_, "SELECT * FROM SameUseNumWaterFaucet ORDER BY rowid");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.front()["n"], "13");
  auto cols = Select(db_, "PRAGMA table_info(SameUseNumWaterFaucet)");
  std::map<std::string, double> previousRow;
  for (Row& r : rows) {
    SCOPED_TRACE(r["n"]);
    double left = 0;
    for (std::size_t c = 1; c < cols.size(); ++c) {
      const std::string& name = cols[c]["name"];
      double m = 0;
      ASSERT_TRUE(IsNumber(r[name], &m)) << name;
      EXPECT_EQ(m, std::floor(m)) << name;
      EXPECT_GE(m, 1) << name;
      EXPECT_GE(m, left) << name;
      if (previousRow.count(name)) {
        EXPECT_GE(m, previousRow[name]) << name;
      }
      previousRow[name] = m;
      left = m;
    }
  }
  const struct {
    int n;
    const char* p;
    const char* m;
  } cells[] = {{13, "0.010", "1"}, {13, "0.100", "4"}, {50, "0.060", "7"}, {100, "0.050", "11"}, {200, "0.100", "30"}};
  for (const auto& c : cells) {
    auto r = Select(db_, std::string("SELECT \"") + c.p + "\" AS m FROM SameUseNumWaterFaucet WHERE n=?",
                    [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, c.n); });
    ASSERT_EQ(r.size(), 1u) << c.n;
    EXPECT_EQ(Num(r[0]["m"]), Num(c.m)) << c.n << " " << c.p;
  }
}

// The plastic pipe lists: ten cold materials (the reduction pairs go by place, 9 = PP-R the
// default), at least three hot ones (place 2 = PP-R), every cell a series "S<n>" or "SDR<n>" or
// empty, and along a row the pipe gets thicker (a smaller S) as the rating rises.
TEST_F(DataFile, PlasticPipeListsHoldSeriesInTheirPlaces) {
  const QRegularExpression seriesText("^(S|SDR)([0-9]+(\\.[0-9]+)?)$");
  const struct {
    const char* table;
    std::size_t minRows;
    std::size_t place;
    const char* name;
  } tables[] = {{"PlasticPipePressureColdWater", 10, 9, "PP-R给水管"},
                {"PlasticPipePressureHotWater", 3, 2, "PP-R热水管"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    auto rows = Select(db_, std::string("SELECT * FROM ") + t.table + " ORDER BY rowid");
    ASSERT_GE(rows.size(), t.minRows);
    EXPECT_EQ(rows[t.place]["name"], t.name);
    auto cols = Select(db_, std::string("PRAGMA table_info(") + t.table + ")");
    for (Row& r : rows) {
      SCOPED_TRACE(r["name"]);
      double previousS = 1e9;
      for (std::size_t c = 1; c < cols.size(); ++c) {
        const std::string& cell = r[cols[c]["name"]];
        if (cell.empty() || cell == kNull) continue;
        const auto m = seriesText.match(QString::fromStdString(cell));
        ASSERT_TRUE(m.hasMatch()) << cell;
        const double sdr = m.captured(2).toDouble();
        const double S = m.captured(1) == "SDR" ? (sdr - 1) / 2 : sdr;
        EXPECT_LT(S, previousS) << cell;
        previousS = S;
      }
    }
  }
}

// Inner diameters worked out by hand from the product standards' outside diameter and wall.
TEST_F(DataFile, InnerDiametersFollowTheProductStandards) {
  struct Case {
    const char* pipe;
    const char* size;
    double inner;
    const char* wall;  // "" when the table carries no wall
  };
  const Case cases[] = {
      {"普通钢管", "100", 106.3, "4"},                  // GB/T 3091: 114.3 - 2 x 4.0
      {"热浸镀锌钢管", "150", 159.3, "4.5"},            // GB/T 3091: 168.3 - 2 x 4.5
      {"内衬水泥砂浆球墨铸铁管", "200", 203.4, "6.3"},  // 222 - 2 x 6.3 (K9) - 2 x 3 lining
      {"PE给水管(PE100 SDR11)", "110", 90.0, ""},       // 110 - 2 x 10.0
      {"建筑PVC-U平壁排水管", "110", 103.6, ""},        // 110 - 2 x 3.2
      {"不锈钢管", "50", 54.76, "2.77"},                // 60.3 - 2 x 2.77 (Sch10S)
      {"钢筋混凝土管", "1000", 1000.0, ""},             // nominal size is the bore
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe);
    Row r = PipeByName(c.pipe);
    ASSERT_FALSE(r.empty());
    auto sizes = SplitBar(r["Diamter"]);
    auto inner = SplitBar(r["InnerDiamter"]);
    std::size_t i = 0;
    while (i < sizes.size() && sizes[i] != c.size) ++i;
    ASSERT_LT(i, sizes.size()) << c.size;
    double v = 0;
    ASSERT_TRUE(IsNumber(inner[i], &v));
    EXPECT_NEAR(v, c.inner, 1e-9);
    if (*c.wall) {
      EXPECT_EQ(SplitBar(r["Thickness"])[i], c.wall);
    }
  }
}

TEST_F(DataFile, WaterDensityCoversZeroToHundredFinely) {
  auto rows = Select(db_,
                     "SELECT temperature, density, typeof(temperature) tt, typeof(density) td "
                     "FROM \"ITS-90\" ORDER BY temperature");
  ASSERT_EQ(rows.size(), 1001u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i]["tt"], "real");
    ASSERT_EQ(rows[i]["td"], "real");
    double t = 0;
    ASSERT_TRUE(IsNumber(rows[i]["temperature"], &t));
    EXPECT_NEAR(t, i / 10.0, 1e-9);
  }
  // Exact rows are found by a bound number; reference densities from IAPWS-95 at 101.325 kPa
  // (python3-iapws). Kell's equation lies within 0.006 kg/m3 of it over the whole range.
  struct Ref {
    double t, rho;
  };
  const Ref refs[] = {{0.1, 999.8498}, {4, 999.9749},  {10, 999.7025}, {20, 998.2072},
                      {40, 992.2164},  {60, 983.1958}, {80, 971.7904}, {99.9, 958.4209}};
  for (const Ref& ref : refs) {
    MERVOX_TRACE_ROW(refs, ref);
    auto r = Select(db_, "SELECT density FROM \"ITS-90\" WHERE temperature=?1",
                    [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 1, ref.t); });
    ASSERT_EQ(r.size(), 1u) << ref.t;
    double rho = 0;
    ASSERT_TRUE(IsNumber(r[0]["density"], &rho));
    EXPECT_NEAR(rho, ref.rho, 0.01) << ref.t;
  }
  auto r20 = Select(db_, "SELECT density FROM \"ITS-90\" WHERE temperature=20");
  ASSERT_EQ(r20.size(), 1u);
  EXPECT_NEAR(Num(r20[0]["density"]), 998.21, 0.01);
}

TEST_F(DataFile, SegmentTablesHoldNumbers) {
  auto m = Select(db_, "SELECT n, m, typeof(n) tn, typeof(m) tm FROM Table14_WaterSpray ORDER BY n");
  ASSERT_EQ(m.size(), 101u);
  double prev = -1;
  for (Row& r : m) {
    MERVOX_TRACE_ROW(m, r);
    EXPECT_EQ(r["tn"], "real");
    EXPECT_EQ(r["tm"], "real");
    double v = Num(r["m"]);
    EXPECT_GT(v, prev);
    prev = v;
  }
  // Hand values: n = 0.25 gives c = 0.5, m = (pi/3 - 0.5 x sqrt(0.75)) / pi = 0.195501.
  auto at = [&](double n) {
    auto r = Select(db_, "SELECT m FROM Table14_WaterSpray WHERE n=?1",
                    [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 1, n); });
    return r.size() == 1 ? Num(r[0]["m"]) : -1.0;
  };
  EXPECT_NEAR(at(0.25), 0.19550, 1e-9);
  EXPECT_NEAR(at(0.5), 0.5, 1e-9);
  EXPECT_NEAR(at(0.1), 0.05204, 1e-9);
  // Table 13 is read by n, a and X as numbers. Its rows stand in for the standard's: Miller's
  // segmental-orifice coefficient (flange taps, D > 10 cm), a = C/sqrt(1 - m^2), X = 1.25·a·m.
  // Three rows worked by hand (python3-fluids C_Miller_1996 as the reference for C):
  // n 0.02: m 0.00477, C 0.627863 -> a 0.6279, X 0.00374; n 0.25: m 0.19550, C 0.629422 ->
  // a 0.6418, X 0.15684; n 0.50: m 0.5, C 0.613553 -> a 0.7085, X 0.44281.
  auto row13 = [&](double n, double& a, double& X) {
    auto r = Select(db_, "SELECT a, X FROM Table13_WaterSpray WHERE n=?1",
                    [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 1, n); });
    if (r.size() != 1) return false;
    a = Num(r[0]["a"]);
    X = Num(r[0]["X"]);
    return true;
  };
  const struct {
    double n, a, X;
  } rows13[] = {{0.02, 0.6279, 0.00374}, {0.25, 0.6418, 0.15684}, {0.50, 0.7085, 0.44281}};
  for (const auto& w : rows13) {
    SCOPED_TRACE(w.n);
    double a = 0, X = 0;
    ASSERT_TRUE(row13(w.n, a, X));
    EXPECT_NEAR(a, w.a, 1e-9);
    EXPECT_NEAR(X, w.X, 1e-9);
  }
  // X rises with n (the lookup interpolates by X as well as by n).
  prev = -1;
  for (Row& r : Select(db_, "SELECT X FROM Table13_WaterSpray ORDER BY n")) {
    EXPECT_GT(Num(r["X"]), prev);
    prev = Num(r["X"]);
  }
  auto cols = Select(db_, "PRAGMA table_info(Table13_WaterSpray)");
  std::set<std::string> names;
  for (Row& c : cols) {
    MERVOX_TRACE_ROW(cols, c);
    names.insert(c["name"]);
    EXPECT_EQ(c["type"], "REAL");
  }
  EXPECT_EQ(names, (std::set<std::string>{"n", "a", "X"}));
  for (Row& r : Select(db_, "SELECT typeof(n) tn, typeof(a) ta, typeof(X) tx FROM Table13_WaterSpray")) {
    EXPECT_EQ(r["tn"], "real");
    EXPECT_EQ(r["ta"], "real");
    EXPECT_EQ(r["tx"], "real");
  }
}

// ---- the builder ---------------------------------------------------------------------------

struct BuildResult {
  int exitCode;
  QString stderrText;
};

BuildResult RunBuilder(const QString& out, const QStringList& sources, const QString& key) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MERVOX_DB_KEY", key);
  p.setProcessEnvironment(env);
  p.start(kBuilder, QStringList{out} + sources);
  if (!p.waitForFinished(60000)) return {-1, "builder did not finish"};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

QString WriteFile(const QString& dir, const QString& name, const QByteArray& text) {
  QString path = dir + "/" + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return path;
}

bool CanRead(const QString& path, const char* key) {
  sqlite3* db = OpenReadOnly(path.toStdString(), key);
  if (!db) return false;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 42;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ok;
}

// 1003 reads the fittings table by id and picks the second size at creation.
TEST_F(DataFile, FittingLengthsHaveTwelveAscendingSizesWithEveryLength) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"PipeLengthConvert\" ORDER BY id");
  ASSERT_EQ(rows.size(), 12u);
  double last = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row r = rows[i];
    SCOPED_TRACE(r["D"]);
    EXPECT_EQ(Int(r["id"]), int(i) + 1);
    EXPECT_EQ(r["D"].rfind("DN", 0), 0u);
    const double d = Num(r["inner_D"]);
    EXPECT_GT(d, last);
    last = d;
    for (int k = 1; k <= 7; ++k) EXPECT_GT(Num(r["L" + std::to_string(k)]), 0) << k;
  }
  EXPECT_EQ(Num(rows.front().at("inner_D")), 9.5);
  EXPECT_EQ(Num(rows.back().at("inner_D")), 152.4);
}

// A larger fitting never loses less head than a smaller one of the same kind: down each column
// of the equivalent-length tables (rows in id order, smallest size first) a length may stay or
// grow, never fall. The one fall the standards print themselves is the butterfly valve from
// DN100 to DN125 (its disc takes less of the larger bore; NFPA 13's table, from which these
// tables descend, has the same step, 12 ft at 4" and 9 ft at 5").
TEST_F(DataFile, FittingLengthsNeverFallWithSize) {
  const struct {
    const char* table;
    int columns;
    const char* butterflyColumn;  // "" where the table has no butterfly valve
  } tables[] = {
      {"PipeLengthConvert", 7, ""},
      {"PipeLengthConvert_Hydrant", 9, "L4"},
      {"PipeLengthConvert_Sprinkler", 8, "L5"},
      {"PipeLengthConvert_WaterSpray", 9, "L5"},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    const std::vector<Row> rows = Select(db_, std::string("SELECT * FROM \"") + t.table + "\" ORDER BY id");
    ASSERT_GE(rows.size(), 9u);
    for (int k = 1; k <= t.columns; ++k) {
      const std::string column = "L" + std::to_string(k);
      SCOPED_TRACE(column);
      double last = 0;
      std::string lastSize;
      for (const Row& r : rows) {
        const std::string& cell = r.at(column);
        if (cell == kNull || cell.empty()) continue;
        const double v = Num(cell);
        const bool printedFall = column == t.butterflyColumn && lastSize == "DN100" && r.at("D") == "DN125";
        if (!printedFall) {
          EXPECT_GE(v, last) << lastSize << " -> " << r.at("D");
        }
        last = v;
        lastSize = r.at("D");
      }
    }
  }
}

// 1007 takes the last number of the quota, hours and Kh texts; 3108 the septic share.
TEST_F(DataFile, QuotaRowsHoldNumbersAndTheMakeUpNamesExist) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"WaterHighDay\" ORDER BY rowid");
  ASSERT_GE(rows.size(), 50u);
  std::set<std::string> names;
  for (Row r : rows) {
    SCOPED_TRACE(r["name"] + " / " + r["type"]);
    names.insert(r["name"]);
    for (const char* column : {"highday", "usetime", "kh"}) {
      QString err;
      const double v = GetSubFunc()->GetNumFromStr(QString::fromStdString(r[column]), false, &err);
      EXPECT_TRUE(err.isEmpty() && v > 0) << column << " " << r[column];
    }
    EXPECT_NE(r["unit"], kNull);
    // "L/(人·d)": a unit per person and day is written with the middle dot.
    if (r["unit"].find('(') != std::string::npos) {
      EXPECT_NE(r["unit"].find("\u00b7"), std::string::npos) << r["unit"];
    }
    EXPECT_NE(r["real_use_persent"], kNull);
  }
  EXPECT_TRUE(names.count("泳池补水"));
  EXPECT_TRUE(names.count("空调补水"));
  EXPECT_TRUE(names.count("住宅"));
}

// 1004 takes the quota and Kh before "~" of the standard chosen by its combo index + 1.
TEST_F(DataFile, ResidentialStandardsAreTheThreeDwellingKindsInComboOrder) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"ResidentialWaterStandard\" ORDER BY id");
  ASSERT_EQ(rows.size(), 3u);
  const char* const names[] = {"普通住宅", "普通住宅", "别墅"};
  for (size_t i = 0; i < rows.size(); ++i) {
    Row r = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Int(r["id"]), int(i) + 1);
    EXPECT_EQ(r["name"], names[i]);
    for (const char* column : {"largeday", "averageday", "kh"}) {
      const QStringList parts = QString::fromStdString(r[column]).split(u'~');
      ASSERT_EQ(parts.size(), 2) << column;
      for (const QString& p : parts) EXPECT_GT(Num(p.toStdString()), 0) << column;
    }
  }
  EXPECT_NE(rows[0].at("description").find("热水器"), std::string::npos);
}

// αc is interpolated along U0 in id order, so U0 must ascend.
TEST_F(DataFile, OutflowCoefficientsAscendWithTheirProbability) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"U0_ac\" ORDER BY id");
  ASSERT_EQ(rows.size(), 12u);
  double lastU0 = 0, lastAc = 0;
  for (Row r : rows) {
    SCOPED_TRACE(r["U0"]);
    EXPECT_GT(Num(r["U0"]), lastU0);
    EXPECT_GT(Num(r["ac"]), lastAc);
    lastU0 = Num(r["U0"]);
    lastAc = Num(r["ac"]);
  }
  EXPECT_EQ(Num(rows.front().at("U0")), 1.0);
  EXPECT_EQ(Num(rows.back().at("U0")), 8.0);
}

// The fixture panel shows a range by its three characters from the sixth on, and the
// equivalent-method panel takes row 12 as the flush valve.
TEST_F(DataFile, FixtureEquivalentsKeepTheRangeFormatAndTheFlushValveRow) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"UseWaterFlowDL\" ORDER BY id");
  ASSERT_GE(rows.size(), 12u);
  const QRegularExpression range(QStringLiteral("^\\d\\.\\d\\d~\\d\\.\\d\\d$"));
  for (size_t i = 0; i < rows.size(); ++i) {
    Row r = rows[i];
    SCOPED_TRACE(r["name"]);
    EXPECT_EQ(Int(r["id"]), int(i) + 1);
    for (const char* column : {"dangliang1", "dangliang2"}) {
      const QString t = QString::fromStdString(r[column]);
      if (t.contains(u'~')) EXPECT_TRUE(range.match(t).hasMatch()) << column << " " << r[column];
      else EXPECT_GT(Num(r[column]), 0) << column;
    }
  }
  EXPECT_NE(rows[11].at("name").find("大便器"), std::string::npos);
  EXPECT_NE(rows[11].at("name").find("自闭式冲洗阀"), std::string::npos);
  EXPECT_EQ(rows[11].at("dangliang1"), "6.00");
}

// 9001 maps its list items to ids by stored position and filters the list by the letter A or B
// anywhere in the shown text, so only the ratings may hold those letters.
TEST_F(DataFile, ExtinguishersAreNumberedInOrderAndShowNoStrayClassLetter) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM FireExtinguisher ORDER BY rowid");
  ASSERT_FALSE(rows.empty());
  int position = 0, rated = 0, portable = 0;
  for (Row r : rows) {
    ++position;
    SCOPED_TRACE(r["id"] + " " + r["XingHao"]);
    EXPECT_EQ(Int(r["id"]), position);
    EXPECT_TRUE(r["IsShouTi"] == "0" || r["IsShouTi"] == "1") << r["IsShouTi"];
    portable += r["IsShouTi"] == "1";
    for (const char* column : {"GuiGe", "GuiGeDanWei", "LeiXing"}) {
      EXPECT_EQ(r[column].find_first_of("AaBb"), std::string::npos) << column << " " << r[column];
      EXPECT_NE(r[column], kNull) << column;
    }
    EXPECT_TRUE(IsNumber(r["GuiGe"])) << r["GuiGe"];
    for (const char* column : {"JiBie_A", "JiBie_B"})
      EXPECT_TRUE(r[column].empty() || IsNumber(r[column])) << column << " " << r[column];
    EXPECT_FALSE(r["JiBie_A"].empty() && r["JiBie_B"].empty());
    rated += !r["JiBie_A"].empty();
  }
  // GB 50140-2005 附录A: 35 portable and 24 wheeled extinguishers; creation selects A item 13.
  EXPECT_EQ(portable, 35);
  EXPECT_EQ(rows.size(), 59u);
  EXPECT_GE(rated, 14);
}

// The coefficient panel of 15001 hands a value to the edit named like its column, so the value
// columns must carry the edits' symbols in this order; every value is a number or a range "a~b".
// (The rows of appendix B are still to be transcribed: the province count is not asserted.)
TEST_F(DataFile, CulvertCoefficientTablesHaveTheirColumnsAndReadableValues) {
  const struct {
    const char* table;
    std::vector<std::string> columns;
  } tables[] = {
      {"RoadCulvert_B1", {"id", "province", "fen_qu_1", "fen_qu_2", "k3", "α1", "k4", "α2", "β3"}},
      {"RoadCulvert_B2", {"id", "province", "fen_qu", "n1", "n2", "n3"}},
      {"RoadCulvert_B3", {"id", "province", "fen_qu_1", "fen_qu_2", "k1", "β1", "k2", "β2", "λ1"}},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, (std::string("SELECT * FROM ") + t.table).c_str(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    std::vector<std::string> names;
    for (int c = 0; c < sqlite3_column_count(st); ++c) names.push_back(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    EXPECT_EQ(names, t.columns);
    const size_t firstValue = t.columns.size() == 6 ? 3 : 4;
    for (Row r : Select(db_, std::string("SELECT * FROM ") + t.table + " ORDER BY rowid")) {
      SCOPED_TRACE(r["province"]);
      EXPECT_FALSE(QString::fromStdString(r["province"]).trimmed().isEmpty());
      for (size_t c = firstValue; c < t.columns.size(); ++c) {
        const std::string v = r[t.columns[c]];
        if (v == kNull || QString::fromStdString(v).trimmed().isEmpty()) continue;
        const QStringList parts = QString::fromStdString(v).split(QStringLiteral("~"));
        EXPECT_LE(parts.size(), 2) << v;
        for (const QString& p : parts) EXPECT_TRUE(IsNumber(p.toStdString())) << t.columns[c] << " " << v;
      }
    }
  }
}

// 1006 selects the column "place" + (building index + 1) and computes the flush valve alone.
TEST_F(DataFile, PublicBuildingPercentagesAreWholeNumbersAndNameTheFlushValve) {
  const std::vector<Row> rows = Select(db_, "SELECT * FROM \"UseWaterPersent\" ORDER BY id");
  ASSERT_GE(rows.size(), 14u);
  const QRegularExpression whole(QStringLiteral("^\\d+(~\\d+)?$"));
  bool valve = false;
  std::set<int> listed;
  for (Row r : rows) {
    SCOPED_TRACE(r["name"]);
    valve = valve || r["name"] == "大便器：自闭式冲洗阀";
    for (int k = 1; k <= 10; ++k) {
      const QString t = QString::fromStdString(r.at("place" + std::to_string(k)));
      if (t.isEmpty()) continue;
      EXPECT_TRUE(whole.match(t).hasMatch()) << k << " " << t.toStdString();
      listed.insert(k);
    }
    for (const char* column : {"dangliang1", "dangliang2"})
      if (!r[column].empty()) {
        EXPECT_GT(GetSubFunc()->GetNumFromStr(QString::fromStdString(r[column]), false), 0);
      }
  }
  EXPECT_TRUE(valve);
  EXPECT_EQ(listed.size(), 10u);  // every building lists some fitting
}

// 2001, 2002 and 2004 take the last number of every quota text; each building lists its types.
TEST_F(DataFile, HotWaterQuotaTablesHoldNumbersAndEveryNameHasTypes) {
  struct Table {
    const char* name;
    std::vector<const char*> numbers;
  };
  for (const Table& t : {Table{"HotWaterHighDay", {"highday", "usetime", "kh"}},
                         Table{"HotWaterQuantityDegree", {"onehourwater", "degree", "persent"}}}) {
    SCOPED_TRACE(t.name);
    const std::vector<Row> rows = Select(db_, std::string("SELECT * FROM \"") + t.name + "\" ORDER BY rowid");
    ASSERT_GE(rows.size(), 30u);
    std::map<std::string, int> types;
    for (Row r : rows) {
      SCOPED_TRACE(r["name"] + " / " + r["type"]);
      EXPECT_FALSE(r["type"].empty());
      ++types[r["name"]];
      for (const char* column : t.numbers) {
        QString err;
        const double v = GetSubFunc()->GetNumFromStr(QString::fromStdString(r[column]), false, &err);
        EXPECT_TRUE(err.isEmpty() && v >= 0) << column << " " << r[column];
      }
      if (r.count("unit") && r["unit"].find('(') != std::string::npos) {
        EXPECT_NE(r["unit"].find("\u00b7"), std::string::npos) << r["unit"];
      }
    }
    for (const auto& [name, n] : types) EXPECT_GE(n, 1) << name;
    EXPECT_GE(types.size(), 10u);
  }
}

// 2003 reads the average-day quota and b1 by their last number, and every radiation value as a
// plain number (the proposal of f reads the horizontal annual total).
TEST_F(DataFile, SolarTablesHoldNumbers) {
  const std::vector<Row> quotas = Select(db_, "SELECT * FROM \"HotWaterHighDay_2\" ORDER BY rowid");
  ASSERT_GE(quotas.size(), 30u);
  for (Row r : quotas) {
    SCOPED_TRACE(r["name"] + " / " + r["type"]);
    for (const char* column : {"averageday", "b1"}) {
      if (r[column].empty() && std::string(column) == "b1") continue;  // no recommended rate
      QString err;
      const double v = GetSubFunc()->GetNumFromStr(QString::fromStdString(r[column]), false, &err);
      EXPECT_TRUE(err.isEmpty() && v > 0) << column << " " << r[column];
    }
    if (r["unit"].find('(') != std::string::npos) {
      EXPECT_NE(r["unit"].find("\u00b7"), std::string::npos);
    }
  }
  const std::vector<Row> cities = Select(db_, "SELECT * FROM \"SunResource\" ORDER BY rowid");
  ASSERT_GE(cities.size(), 10u);
  EXPECT_EQ(cities.front().at("city"), "北京");
  for (Row r : cities) {
    SCOPED_TRACE(r["city"]);
    for (const char* column : {"latitude", "average_temp", "shuiping_yearsun", "shuiping_daysun", "xiemian_yearsun",
                               "xiemian_daysun", "xiemian_fix"}) {
      double v = 0;
      EXPECT_TRUE(TryParseStrictDouble(QString::fromStdString(r[column]), v)) << column << " " << r[column];
    }
    // The daily values are the annual totals spread over the year.
    EXPECT_NEAR(Num(r["shuiping_daysun"]), Num(r["shuiping_yearsun"]) * 1000 / 365, 0.01);
    EXPECT_NEAR(Num(r["xiemian_daysun"]), Num(r["xiemian_yearsun"]) * 1000 / 365, 0.01);
  }
}

// The positional tables of 15002 are read by position + 1, so their ids follow the stored order;
// B-11 holds the two terrains of the form, B-12 only the two region texts the form offers, and
// B-15's value columns are P_<N> with a last column that holds no value. Once B-15 has rows, its
// K at Cv 0.45 and N 100 is the K panel's default text, 2.48.
TEST_F(DataFile, CulvertRunoffAndSurveyTablesKeepTheirShapes) {
  for (const char* table : {"RoadCulvert_B9", "RoadCulvert_B10", "RoadCulvert_B11", "RoadCulvert_B13"}) {
    SCOPED_TRACE(table);
    int position = 0;
    for (Row r : Select(db_, std::string("SELECT id FROM ") + table + " ORDER BY rowid"))
      EXPECT_EQ(Int(r["id"]), ++position);
  }
  const std::vector<Row> b11 = Select(db_, "SELECT id, dixing FROM RoadCulvert_B11 ORDER BY rowid");
  ASSERT_EQ(b11.size(), 2u);
  EXPECT_EQ(b11[0].at("dixing"), "平原及丘陵");
  EXPECT_EQ(b11[1].at("dixing"), "山地及山岭");
  for (Row r : Select(db_, "SELECT diqu FROM RoadCulvert_B12"))
    EXPECT_TRUE(r["diqu"] == "季候风气候地区" || r["diqu"] == "西北和内蒙地区") << r["diqu"];

  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT * FROM RoadCulvert_B15", -1, &st, nullptr), SQLITE_OK);
  std::vector<std::string> names;
  for (int c = 0; c < sqlite3_column_count(st); ++c) names.push_back(sqlite3_column_name(st, c));
  sqlite3_finalize(st);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "Cv");
  int previous = 0;
  for (size_t c = 1; c + 1 < names.size(); ++c) {
    SCOPED_TRACE(names[c]);
    ASSERT_EQ(names[c].rfind("P_", 0), 0u);
    const int n = Int(names[c].substr(2));
    if (previous) {
      EXPECT_LT(n, previous);
    }  // descending N: ascending 1/N
    previous = n;
  }
  const std::vector<Row> k = Select(db_, "SELECT P_100 FROM RoadCulvert_B15 WHERE Cv=0.45");
  if (!Select(db_, "SELECT Cv FROM RoadCulvert_B15").empty()) {
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NEAR(Num(k[0].at("P_100")), 2.48, 0.005);
  }
}

TEST(DataBuilder, EncryptedFileOpensOnlyWithItsKey) {
  QString dir = mervoxtest::MakeTempDir("databuilder-key");
  QString sql = WriteFile(dir, "t.sql", "CREATE TABLE t(v INTEGER);\nINSERT INTO t VALUES (42);\n");
  QString out = dir + "/fixture.dll";
  BuildResult r = RunBuilder(out, {sql}, "test-key-7f3a");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
  EXPECT_FALSE(r.stderrText.contains("test-key-7f3a"));
  EXPECT_FALSE(QFile::exists(out + ".tmp"));
  EXPECT_TRUE(CanRead(out, "test-key-7f3a"));
  EXPECT_FALSE(CanRead(out, "another-key"));
  EXPECT_FALSE(CanRead(out, nullptr));
  // Without a key the same sources give a plain file.
  BuildResult plain = RunBuilder(out, {sql}, "");
  ASSERT_EQ(plain.exitCode, 0) << plain.stderrText.toStdString();
  EXPECT_TRUE(CanRead(out, nullptr));
}

TEST(DataBuilder, SqlErrorFailsLoudlyAndLeavesNoFile) {
  QString dir = mervoxtest::MakeTempDir("databuilder-error");
  QString good = WriteFile(dir, "a.sql", "CREATE TABLE t(v INTEGER);\nINSERT INTO t VALUES (42);\n");
  QString bad = WriteFile(dir, "b.sql", "INSERT INTO t VALUES (1);\n\nINSERT INTO missing VALUES (2);\n");
  QString out = dir + "/data.dll";
  ASSERT_EQ(RunBuilder(out, {good}, "").exitCode, 0);
  ASSERT_TRUE(QFile::exists(out));

  BuildResult r = RunBuilder(out, {good, bad}, "");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.stderrText.contains(bad + ":3:")) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.contains("missing")) << r.stderrText.toStdString();
  // The stale file from the earlier build is gone too, so nothing half-right is shipped.
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_FALSE(QFile::exists(out + ".tmp"));

  BuildResult unreadable = RunBuilder(out, {dir + "/nope.sql"}, "");
  EXPECT_NE(unreadable.exitCode, 0);
  EXPECT_TRUE(unreadable.stderrText.contains("nope.sql"));
}

}  // namespace

namespace {

// Every numeric column of every table holds finite numbers or nothing: a text, an infinity or a
// NaN there would reach a calculator as a number it is not.
TEST(DataFileNumbers, EveryNumericColumnHoldsFiniteNumbersOrNothing) {
  sqlite3* db = OpenReadOnly(kDataFile, std::getenv("MERVOX_DB_KEY"));
  ASSERT_NE(db, nullptr);
  std::vector<std::string> tables;
  for (Row& r : Select(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
    tables.push_back(r["name"]);
  ASSERT_FALSE(tables.empty());
  int checked = 0;
  for (const std::string& table : tables) {
    for (Row& col : Select(db, "PRAGMA table_info(\"" + table + "\")")) {
      const QString type = QString::fromStdString(col["type"]).toUpper();
      const bool numeric = type.contains("INT") || type.contains("REAL") || type.contains("FLOA") ||
                           type.contains("DOUB") || type.contains("NUM") || type.contains("DEC");
      if (!numeric) continue;
      const std::string name = col["name"];
      SCOPED_TRACE(table + "." + name);
      const std::string sql = "SELECT typeof(\"" + name + "\") AS t, \"" + name + "\" AS v FROM \"" + table + "\"";
      for (Row& v : Select(db, sql)) {
        const std::string t = v["t"];
        EXPECT_TRUE(t == "null" || t == "integer" || t == "real") << t << " '" << v["v"] << "'";
        if (t == "real") {
          EXPECT_TRUE(std::isfinite(QByteArray(v["v"].c_str()).toDouble())) << v["v"];
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
  sqlite3_close(db);
}

// The drainage fixture tables of 3002 and 3003: one drainage unit is 0.33 L/s, so every unit and
// flow agree within the table's rounding; percentages are whole numbers or "a~b" of them, and
// every flush-tank water closet counts 12 % wherever it is listed.
TEST_F(DataFile, DrainageFixtureTablesHaveTheirShapes) {
  auto units = Select(db_, "SELECT name, dangliang, flow FROM DrainageWaterFlowDL ORDER BY id");
  ASSERT_GE(units.size(), 10u);
  for (Row& r : units) {
    SCOPED_TRACE(r["name"]);
    double e = 0, q = 0;
    ASSERT_TRUE(IsNumber(r["dangliang"], &e) && IsNumber(r["flow"], &q));
    EXPECT_GT(q, 0);
    EXPECT_NEAR(e * 0.33, q, 0.006 + 0.01 * q);  // flows printed to 0.01 L/s
  }
  auto shares = Select(db_, "SELECT * FROM DrainageWaterPersent ORDER BY id");
  ASSERT_GE(shares.size(), 10u);
  bool closet = false;
  for (Row& r : shares) {
    SCOPED_TRACE(r["name"]);
    double q = 0;
    EXPECT_TRUE(IsNumber(r["flow"], &q) && q > 0);
    const bool flushTank =
        r["name"].find("大便器") != std::string::npos && r["name"].find("冲洗水箱") != std::string::npos;
    closet = closet || r["name"].find("大便器") != std::string::npos;
    for (int k = 1; k <= 10; ++k) {
      const std::string p = r["place" + std::to_string(k)];
      if (p.empty()) continue;
      const std::size_t tilde = p.find('~');
      for (const std::string& part : {p.substr(0, tilde), tilde == std::string::npos ? p : p.substr(tilde + 1)}) {
        double v = 0;
        EXPECT_TRUE(IsNumber(part, &v) && v == std::floor(v) && v > 0 && v <= 100) << k << ": " << p;
      }
      if (flushTank) {
        EXPECT_EQ(p, "12") << k;
      }
    }
  }
  EXPECT_TRUE(closet);
}

// The structures 3005, 3006 and 3009 choose from: flags are 0 or 1, and within each combination
// of flags the capacity ascends in stored order, so the first row that is large enough is the
// smallest; the septic tank's list of uses is not empty.
TEST_F(DataFile, StructureTablesAscendPerSite) {
  const struct {
    const char* sql;
    const char* capacity;
    std::vector<const char*> flags;
  } tables[] = {
      {"SELECT * FROM Septic_tank WHERE type=1 ORDER BY rowid", "volume", {"di_xia_shui", "fu_tu", "guo_che"}},
      {"SELECT * FROM Oil_Separator WHERE type=2 ORDER BY rowid", "flow", {"di_xia_shui", "fu_tu"}},
      {"SELECT * FROM Boiler_Cooling_Pool ORDER BY rowid", "volume", {"di_xia_shui", "guo_che"}},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.sql);
    std::map<std::string, double> last;
    for (Row& r : Select(db_, t.sql)) {
      std::string site;
      for (const char* f : t.flags) {
        EXPECT_TRUE(r[f] == "0" || r[f] == "1") << f << "=" << r[f];
        site += r[f];
      }
      double cap = 0;
      ASSERT_TRUE(IsNumber(r[t.capacity], &cap)) << r["name"];
      if (last.count(site)) {
        EXPECT_GE(cap, last[site]) << r["name"];
      }
      last[site] = cap;
    }
  }
  EXPECT_FALSE(Select(db_,
                      "SELECT DISTINCT name FROM WaterHighDay WHERE NOT (real_use_persent IS NULL OR "
                      "real_use_persent='')")
                   .empty());
}

}  // namespace
