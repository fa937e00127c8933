// The storm calculator's rows of the shipped data file against their cited sources: intensities
// worked by hand from the published formulas (q = A(1+C lgP)/(t+b)^n), and the riser capacities
// of the edition the calculation book names.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "calculators/rain/StormFormula.h"

#include <cmath>

namespace raindata_test {
using namespace StormFormula;

class ShippedRainData : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeDB();
    GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  }
  void TearDown() override {
    FreeDB();
    GetOptionFunc()->Path_DB.clear();
  }
};

// 重庆's 2017 district formulas (重庆市暴雨强度修订公式与设计暴雨雨型): each row's q at three (P, t)
// pairs, worked by hand from the published coefficients; the city keeps its general formula as
// the default.
TEST_F(ShippedRainData, ChongqingDistrictFormulasGiveTheirPublishedIntensities) {
  TStormFormulas list;
  int def = -1;
  ASSERT_EQ(list.LoadCity(QStringLiteral("重庆"), QStringLiteral("重庆"), def), "");
  ASSERT_GE(def, 0);
  EXPECT_EQ(list.At(def).A_title, QStringLiteral("重庆总公式"));

  struct Case {
    const char* title;
    double P, t;
    double q;  // L/(s·ha)
  } cases[] = {
      // 1132(1+0.958 lgP)/(t+5.408)^0.595
      {"主城区沙坪坝公式(2017)", 2, 10, 286.5389},
      {"主城区沙坪坝公式(2017)", 5, 5, 468.9524},
      {"主城区沙坪坝公式(2017)", 50, 20, 433.9607},
      // 1898(1+0.867 lgP)/(t+9.480)^0.709
      {"主城区巴南公式(2017)", 2, 10, 291.5347},
      {"主城区巴南公式(2017)", 5, 5, 458.2038},
      {"主城区巴南公式(2017)", 50, 20, 426.2129},
      // 1111(1+0.945 lgP)/(t+9.713)^0.561
      {"主城区渝北公式(2017)", 2, 10, 267.9680},
      {"主城区渝北公式(2017)", 5, 5, 408.2061},
      {"主城区渝北公式(2017)", 50, 20, 431.8039},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    int index = -1;
    for (int i = 0; i < list.Count(); ++i)
      if (list.At(i).A_title == QString::fromUtf8(c.title)) index = i;
    ASSERT_GE(index, 0) << c.title;
    EXPECT_TRUE(list.At(index).A_source.contains(QStringLiteral("2017")));
    EXPECT_FALSE(list.At(index).A_Area.isEmpty());
    list.SetCurrentIndex(index);
    list.ShowCurrent();
    const TIntensity q = Evaluate(list.Current()->A_计算公式, list.Current()->Formula_Type, c.t, c.P);
    EXPECT_NEAR(q.lsha, c.q, 5e-4);
  }
}

// The riser capacities are those of GB 50015-2003 (2009年版), the edition the book names; the
// first issue of GB 50015-2003 (表4.9.22) printed 1.25 times these flows for the plastic sizes
// (9.22, 15.98 and 80.78 L/s), and the data file must not carry those larger, unsafe values.
TEST_F(ShippedRainData, RiserCapacitiesFollowTheTwoThousandNineEdition) {
  struct Case {
    const char* material;
    const char* diameter;
    double flow;        // L/s, 2009 edition
    double firstIssue;  // L/s, 2003 first issue; 0 where not checked
  } cases[] = {
      {"塑料管", "90×3.2", 7.40, 9.22}, {"塑料管", "110×3.2", 12.80, 15.98}, {"塑料管", "200×4.9", 64.60, 80.78},
      {"铸铁管", "100", 9.50, 0},       {"钢管", "108×4", 9.40, 0},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TDBTable t;
    ASSERT_EQ(GetDB()->Query("SELECT flow FROM Table_G WHERE pipename=?1 AND diameter=?2", t,
                             {QString::fromUtf8(c.material), QString::fromUtf8(c.diameter)}),
              "");
    ASSERT_EQ(t.RowCount(), 1);
    EXPECT_DOUBLE_EQ(t.AsFloat(0, "flow"), c.flow);
    if (c.firstIssue > 0) {
      EXPECT_NEAR(t.AsFloat(0, "flow") * 1.25, c.firstIssue, 0.05);
    }
  }
}

}  // namespace raindata_test
