// Storm-intensity formulas without widgets: conditions, coefficients in P and t, interpolation,
// tabulated values, the display and calculation texts and the evaluation into q. Expected values
// are worked by hand (q = A(1+C lgP)/(t+b)^n with the evaluator's e = 2.71828 for ln).

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "Semantics.h"
#include "StormFormulaFixture.h"
#include "TestSupport.h"
#include "calculators/rain/StormFormula.h"

#include <cmath>

namespace stormformula_test {
using namespace StormFormula;

// Builds a record A(1+C lgP)/(t+b)^n in L/(s·ha) with the coefficients as text, the way the table
// stores them. The a1c coefficient belongs to style two, so it is "0" here.
TStormFObj StyleOne(const QString& a1, const QString& c, const QString& b, const QString& n, int log = kLogLg) {
  TStormFObj o;
  o.Formula_Type = kSymbolQ | kUnitLsha | kStyleOne | log;
  o.a1 = a1;
  o.c = c;
  o.a1c = QStringLiteral("0");
  o.b = b;
  o.n = n;
  return o;
}

// RenderFormula has to run before Evaluate, because it writes the calculation text that Evaluate
// reads. Worked for lg: 2011(1+0.811·0.4771) = 2789.2, divided by 18^0.711 = 7.807, gives 357.25.
TEST(StormFormulaText, StyleOneRendersAndEvaluates) {
  struct Case {
    int log;
    const char* display;
    const char* calc;
    double q;  // at P 3, t 10
  } cases[] = {
      {kLogLg, "q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)", "2011*(1+0.811*(10gP))/(t+8)^(0.711)", 357.250351},
      {kLogLn, "q=2011(1+0.811lnP)/(t+8)^0.711 (L/s.ha)", "2011*(1+0.811*(egP))/(t+8)^(0.711)", 487.078707},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TStormFObj o = StyleOne("2011", "0.811", "8", "0.711", c.log);
    const TFormulaLabels l = RenderFormula(o);
    EXPECT_EQ(o.A_显示公式, QString::fromUtf8(c.display));
    EXPECT_EQ(o.A_计算公式, QString::fromUtf8(c.calc));
    EXPECT_EQ(l.left, "q=");
    EXPECT_EQ(l.top, QString::fromUtf8(c.log == kLogLg ? "2011(1+0.811lgP)" : "2011(1+0.811lnP)"));
    EXPECT_EQ(l.bottom1, "(t+8)");
    EXPECT_EQ(l.bottom2, "0.711");
    EXPECT_EQ(l.right, "(L/s.ha)");
    // The arguments are t first and then P, the reverse of the order in the case tables.
    const TIntensity q = Evaluate(o.A_计算公式, o.Formula_Type, 10, 3);
    EXPECT_NEAR(q.lsha, c.q, 1e-4);
    // 1 L/(s·ha) is 0.0001 mm of rain per second, hence 0.006 mm/min and 0.36 mm/h.
    EXPECT_NEAR(q.mmmin, c.q * 0.006, 1e-6);
    EXPECT_NEAR(q.mmh, c.q * 0.36, 1e-4);
  }
}

TEST(StormFormulaText, SignsZeroLogarithmAndStyleTwo) {
  struct Case {
    TStormFObj o;
    const char* display;
    const char* top;
    const char* bottom1;
    double q;  // at P 5, t 12
  };
  // Style two adds a1c·lgP to A instead of multiplying A by (1+C lgP), so c stays unset here.
  TStormFObj two;
  two.Formula_Type = kSymbolQ | kUnitLsha | kStyleTwo | kLogLg;
  two.a1 = "1000";
  two.a1c = "800";
  two.b = "-2";
  two.n = "0.6";
  TStormFObj noUnit = StyleOne("1000", "0", "8", "0.5");
  noUnit.Formula_Type = kSymbolQ | kStyleOne | kLogLg;
  const Case cases[] = {
      // b = -2: (t-2); C = 0: A alone. 1000/10^0.5.
      {StyleOne("1000", "0", "-2", "0.5"), "q=1000/(t-2)^0.5 (L/s.ha)", "1000", "(t-2)", 316.227766},
      // Style two with a signed b takes style one's sign rule: (1000+800 lg5)/10^0.6.
      {two, "q=(1000+800lgP)/(t-2)^0.6 (L/s.ha)", "1000+800lgP", "(t-2)", 391.647305},
      // No unit bits: L/(s·ha). 1000/20^0.5.
      {noUnit, "q=1000/(t+8)^0.5 (L/s.ha)", "1000", "(t+8)", 223.606798},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // Works on a copy, since RenderFormula writes the display and calculation texts into the
    // record it is given.
    TStormFObj o = c.o;
    const TFormulaLabels l = RenderFormula(o);
    EXPECT_EQ(o.A_显示公式, QString::fromUtf8(c.display));
    EXPECT_EQ(l.top, QString::fromUtf8(c.top));
    EXPECT_EQ(l.bottom1, QString::fromUtf8(c.bottom1));
    EXPECT_NEAR(Evaluate(o.A_计算公式, o.Formula_Type, 12, 5).lsha, c.q, 1e-4);
  }
}

TEST(StormFormulaText, UserFormulaInMmPerHourIsEvaluatedInMmPerHour) {
  // i = 120(1+0.5 lgP)/(t+10)^0.5 mm/h at P 10, t 15: 180/5 = 36 mm/h = 36/60/0.006 L/(s·ha).
  TStormFObj o;
  QString label, display;
  // Eight fields parted by bars: label, type in decimal, A, C, an empty field, b, n and a closing
  // text. The rendering below builds its display from the coefficients, not from that closing
  // text.
  ASSERT_TRUE(ParseUserRecord(QStringLiteral("时雨|4402|120|0.5||10|0.5|i=..."), o, &label, &display));
  EXPECT_EQ(label, "时雨");
  EXPECT_EQ(o.Formula_Type, 0x1132);
  RenderFormula(o);
  EXPECT_EQ(o.A_显示公式, "i=120(1+0.5lgP)/(t+10)^0.5 (mm/h)");
  // The formula's own result is taken in the unit its type names and then converted, so 36 comes
  // back in mmh and 100 in lsha. Reading 36 as L/(s·ha) would give 12.96 mm/h.
  const TIntensity q = Evaluate(o.A_计算公式, o.Formula_Type, 15, 10);
  EXPECT_NEAR(q.mmh, 36, 1e-9);
  EXPECT_NEAR(q.lsha, 100, 1e-9);
}

// An empty field is accepted as long as all eight are present; a missing field or a type that is
// not a whole number refuses the record.
TEST(StormFormulaText, MalformedUserRecordsAreRefused) {
  TStormFObj o;
  EXPECT_FALSE(ParseUserRecord(QStringLiteral("a|4369|1|2|3|4|5"), o));   // seven fields
  EXPECT_FALSE(ParseUserRecord(QStringLiteral("a|q|1|2||4|5|d"), o));     // type not a number
  EXPECT_FALSE(ParseUserRecord(QStringLiteral("a|43.5|1|2||4|5|d"), o));  // nor a whole one
  EXPECT_TRUE(ParseUserRecord(QStringLiteral("a|4369|1|2||4|5|d"), o));
  TStormFormulas list;
  int def = -1;
  // LoadUser skips malformed records without dropping the rest of the list. The default index
  // counts the kept records only, so 甲, second in the input, is number 0.
  list.LoadUser({QStringLiteral("坏"), QStringLiteral("甲|4369|1|2||4|5|d"), QStringLiteral("乙|x|1|2||4|5|d")}, def);
  EXPECT_EQ(list.Items(), QStringList{QStringLiteral("甲")});
  EXPECT_EQ(def, 0);
}

// The bar means "and", not "or". The letters match in either case, an empty condition holds for
// any P and t, and a part whose number cannot be read counts as not met.
TEST(StormFormulaConditions, PartsMustAllHold) {
  struct Case {
    const char* condition;
    double P, t;
    bool holds;
  } cases[] = {
      {"P≥3|P<5", 3, 10, true},    {"P≥3|P<5", 4.9, 10, true}, {"P≥3|P<5", 5, 10, false}, {"p≥3|p<5", 4, 10, true},
      {"P≥3|p<5", 2.9, 10, false}, {"", 100, 1, true},         {"P=5", 5, 10, true},      {"P>5", 5, 10, false},
      {"P≤5|T≤10", 5, 10, true},   {"P≤5|T<10", 5, 10, false}, {"T=10", 1, 10, true},     {"P≥x", 5, 10, false},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // The function takes t before P. With the two swapped, "T=10" at P 1, t 10 would fail.
    EXPECT_EQ(ConditionsHold(QString::fromUtf8(c.condition), c.t, c.P), c.holds);
  }
}

// A coefficient written in P or t is worked out to a text with four decimals, which can go back
// into the record's text field in place of the expression.
TEST(StormFormulaIntervals, CoefficientsInPAndT) {
  struct Case {
    const char* text;
    double P, t;
    const char* value;
  } cases[] = {
      {"1+lgP", 10, 5, "2.0000"},        // "lg" after an operator is the operator itself
      {"2lgP", 100, 5, "4.0000"},        // after an operand it multiplies
      {"lnP", 2.71828, 5, "1.0000"},     // at the start
      {"12.8P^0.076", 1, 5, "12.8000"},  // a factor written before P multiplies it
      {"t/2+P", 3, 10, "8.0000"},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_TRUE(HasPTVariable(QString::fromUtf8(c.text)));
    EXPECT_EQ(CalcIntervalValue(QString::fromUtf8(c.text), c.t, c.P), QString::fromUtf8(c.value));
  }
  EXPECT_FALSE(HasPTVariable(QStringLiteral("0.811")));
  // An expression that cannot be worked out throws instead of returning an empty or zero text, so
  // a caller has to be ready for TCalcError.
  EXPECT_THROW(CalcIntervalValue(QStringLiteral("P+"), 1, 1), TCalcError);
}

// 150 mm/h is 2.5 mm/min, so the first two rows both give 416.67. A type without unit bits is
// taken as L/(s·ha) and passes through unchanged, which is why the last two compare exactly.
TEST(StormFormulaConversion, TableValuesInLsha) {
  EXPECT_NEAR(TableValueToLsha(2.5, kUnitMmMin), 2.5 / 0.006, 1e-9);
  EXPECT_NEAR(TableValueToLsha(150, kUnitMmH), 150 / 0.006 / 60, 1e-9);
  EXPECT_EQ(TableValueToLsha(300, kUnitLsha), 300);
  EXPECT_EQ(TableValueToLsha(300, 0), 300);
}

// Each test gets a freshly built database and an empty list. A test may switch to another database
// midway, as UseFixtureDb replaces the one in use. The default index starts at -1, which no loaded
// formula has.
class StormDb : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("storm-formulas", stormtest::kStormSql), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  TStormFormulas list;
  int def = -1;
};

TEST_F(StormDb, ProvincesSortedWithChongqingThirdAndCustomLast) {
  QStringList p;
  ASSERT_EQ(ProvinceList(p), "");
  // Pinyin order: bei, guang, shang, tian; 重庆 third; the hidden province is left out.
  EXPECT_EQ(p, (QStringList{"北京", "广东", "重庆", "上海", "天津", "自定义"}));
  QStringList cities;
  ASSERT_EQ(CityList("上海", cities), "");
  EXPECT_EQ(cities, QStringList{"条件市"});
}

// 重庆 goes to third place only when enough provinces are there; with two it ends second, still
// ahead of the custom entry. A hide value of NULL and an empty one both leave the province
// visible.
TEST_F(StormDb, ChongqingMovesOnlyAsFarAsTheListAllows) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("storm-two-provinces", R"sql(
CREATE TABLE RAIN_storm (province TEXT, city TEXT, hide TEXT);
INSERT INTO RAIN_storm VALUES ('重庆', '重庆', NULL);
INSERT INTO RAIN_storm VALUES ('北京', '北京', '');
)sql"),
            "");
  QStringList p;
  ASSERT_EQ(ProvinceList(p), "");
  EXPECT_EQ(p, (QStringList{"北京", "重庆", "自定义"}));
}

// LoadCity puts a numbered prefix before each title. The default is not simply the first formula
// but the one titled 总公式, which is index 0 for 北京 and index 2 for 条件市.
TEST_F(StormDb, CityFormulasListedWithTheGeneralOneAsDefault) {
  ASSERT_EQ(list.LoadCity("北京", "北京", def), "");
  EXPECT_EQ(list.Items(), (QStringList{"公式一 北京总公式", "公式二 北京备用公式"}));
  EXPECT_EQ(def, 0);
  ASSERT_EQ(list.LoadCity("上海", "条件市", def), "");
  EXPECT_EQ(def, 2);
}

// The formulas are tried in list order. P 5 fails "P≥3|p<5" and meets "P≥5", so it takes index 1;
// P 1 meets neither and falls to the last one, whose empty condition holds for any P. That one
// must stay last, or it would hide those after it.
TEST_F(StormDb, FirstMatchingConditionWinsAndResolvesItsCoefficients) {
  ASSERT_EQ(list.LoadCity("上海", "条件市", def), "");
  struct Case {
    double P;
    int index;
  } cases[] = {{3, 0}, {4.9, 0}, {5, 1}, {20, 1}, {1, 2}};
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(list.FindFormulaByPT(10, c.P), c.index);
  }
  // The last formula's b is written in P: resolved in the working record, the listed one unchanged.
  list.Book1.clear();
  // The index still names the listed formula, though the current one is now the working copy with
  // numbers in place of expressions.
  ASSERT_EQ(list.FindFormulaByPT(10, 1), 2);
  ASSERT_TRUE(list.CurrentIsWorking());
  EXPECT_EQ(list.Current()->b, "12.8000");
  // The listed text must keep its P, or a later choice at another P would reuse the value worked
  // out for P 1.
  EXPECT_EQ(list.At(2).b, "12.8P^0.076");
  EXPECT_EQ(list.Book1,
            "    区间变量计算：\n    167A1 = 1500 = 1500.0000\n    c = 0.6 = 0.6000\n"
            "    b = 12.8P^0.076 = 12.8000\n    n = 0.7 = 0.7000\n");
}

// Each coefficient moves linearly with P. At P 3 the share is (3-2)/(5-2) = 1/3, so A = 1000+600/3
// = 1200; at P 10 it is 8/3, so A = 1000+1600 = 2600. Outside the listed range the same line is
// simply carried on.
TEST_F(StormDb, InterpolationBetweenAndBeyondTheFormulas) {
  ASSERT_EQ(list.LoadCity("天津", "插值市", def), "");
  struct Case {
    double P;
    const char *a1, *c, *b, *n;
  } cases[] = {
      {3, "1200", "0.6", "6", "0.7"},    // a third of the way from P=2 to P=5
      {1, "800", "0.4", "4", "0.5"},     // extended from the first two
      {10, "2600", "1.3", "13", "1.4"},  // extended from the last two
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // An interpolated formula has no place in the list, so the result is -1 although a formula was
    // found. Callers must look at Current() to tell this from a failure.
    EXPECT_EQ(list.SelectOrInterpolateFormula(10, c.P), -1);
    ASSERT_TRUE(list.CurrentIsWorking());
    const TStormFObj& o = *list.Current();
    EXPECT_EQ(o.a1, c.a1);
    EXPECT_EQ(o.c, c.c);
    EXPECT_EQ(o.b, c.b);
    EXPECT_EQ(o.n, c.n);
    EXPECT_EQ(o.A_title, QStringLiteral("P=") + FormatG15(c.P));
    EXPECT_EQ(o.A_source, "插值出处");
  }
  // A P that a listed formula is written for takes that formula itself, with its index, and
  // nothing is interpolated.
  EXPECT_EQ(list.SelectOrInterpolateFormula(10, 5), 1);
  EXPECT_EQ(list.At(0).a1, "1000");
}

// The P of each record is read from its condition text. At a third of the way a1c is 300+300/3 =
// 400. A coefficient that is empty in both records stays empty and does not make the interpolation
// fail.
TEST_F(StormDb, InterpolationCarriesTheStyleTwoCoefficient) {
  TStormFObj lo, up;
  lo.Formula_Type = up.Formula_Type = kSymbolQ | kUnitLsha | kStyleTwo | kLogLg;
  lo.a1 = "1000", up.a1 = "1600";
  lo.c = up.c = "";
  lo.a1c = "300", up.a1c = "600";
  lo.b = "5", up.b = "8";
  lo.n = "0.6", up.n = "0.9";
  lo.A_condition = "P=2", up.A_condition = "P=5";
  ASSERT_TRUE(list.InterpolateFormula(lo, up, 3));
  EXPECT_EQ(list.Working().a1, "1200");
  EXPECT_EQ(list.Working().a1c, "400");
  EXPECT_EQ(list.Working().c, "");
}

// Two formulas with different, readable P values are needed. Equal P values leave a span of zero
// to divide by, and a text such as "a" or "P≥x" gives no number to work with.
TEST_F(StormDb, InterpolationThatCannotWorkGivesNoFormula) {
  struct Case {
    const char* name;
    const char* sql;
  } cases[] = {
      {"one record", "INSERT INTO RAIN_storm VALUES (1,'甲','甲',NULL,1,4369,'1','0','0','1','1','','','','P=2');"},
      {"same P",
       "INSERT INTO RAIN_storm VALUES (1,'甲','甲',NULL,1,4369,'1','0','0','1','1','','','','P=2');"
       "INSERT INTO RAIN_storm VALUES (2,'甲','甲',NULL,2,4369,'2','0','0','1','1','','','','P=2');"},
      {"condition no number",
       "INSERT INTO RAIN_storm VALUES (1,'甲','甲',NULL,1,4369,'1','0','0','1','1','','','','P=2');"
       "INSERT INTO RAIN_storm VALUES (2,'甲','甲',NULL,2,4369,'2','0','0','1','1','','','','P≥x');"},
      {"coefficient no number",
       "INSERT INTO RAIN_storm VALUES (1,'甲','甲',NULL,1,4369,'1','0','0','1','1','','','','P=2');"
       "INSERT INTO RAIN_storm VALUES (2,'甲','甲',NULL,2,4369,'a','0','0','1','1','','','','P=5');"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(mervoxtest::UseFixtureDb(
                  "storm-no-interpolation",
                  QStringLiteral("CREATE TABLE RAIN_storm (id INTEGER, province TEXT, city TEXT, "
                                 "hide TEXT, prior INTEGER, type INTEGER, a1 TEXT, c TEXT, a1c TEXT, "
                                 "b TEXT, n TEXT, area TEXT, source TEXT, title TEXT, condition TEXT);") +
                      QString::fromUtf8(c.sql)),
              "");
    list.Clear();
    // Loading succeeds for these rows too; the trouble shows only when a formula is chosen.
    ASSERT_EQ(list.LoadCity("甲", "甲", def), "");
    EXPECT_EQ(list.SelectOrInterpolateFormula(10, 3), -1);
    // The empty current formula is what marks the failure, as -1 is also returned after a
    // successful interpolation.
    EXPECT_EQ(list.Current(), nullptr);
  }
}

TEST_F(StormDb, TableValuesBecomeTheWorkingRecord) {
  ASSERT_EQ(list.LoadCity("重庆", "查表市", def), "");
  // The record read here carries the link to the city's tabulated values, so it must be filled
  // before LookupStormTable can use it.
  TAutoCity a;
  ASSERT_EQ(list.ReadAutoCity("重庆", "查表市", a), "");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(a.calcType, 3);
  struct Case {
    double P, t;
    double q;
    const char* display;
  } cases[] = {
      {5.7, 10.9, 2.5 / 0.006, "q = 416.666666666667 (L/s.ha)"},   // mm/min; P and t truncated
      {2, 10, 150 / 0.006 / 60, "q = 416.666666666667 (L/s.ha)"},  // mm/h
      {3, 10, 300, "q = 300 (L/s.ha)"},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    bool found = false;
    double v = 0;
    list.Book1.clear();
    ASSERT_EQ(list.LookupStormTable(a, "重庆", "查表市", c.t, c.P, found, v), "");
    ASSERT_TRUE(found);
    EXPECT_NEAR(v, c.q, 1e-9);
    ASSERT_TRUE(list.CurrentIsWorking());
    // Fills in the display and calculation texts of the current record, which the checks below
    // read.
    list.ShowCurrent();
    EXPECT_EQ(list.Current()->Formula_Type, kTableRecordType);
    EXPECT_EQ(list.Current()->A_显示公式, QString::fromUtf8(c.display));
    // The calculation text of a tabulated value is a bare number, so Evaluate returns it whatever
    // t and P are.
    EXPECT_NEAR(Evaluate(list.Current()->A_计算公式, kTableRecordType, c.t, c.P).lsha, c.q, 1e-9);
    EXPECT_EQ(list.At(0).Formula_Type, 4369);  // the listed formula is untouched
  }
  // Book1 is cleared in each round, so it holds the account of the last row only, P 3.
  EXPECT_TRUE(list.Book1.startsWith(
      "依据重现期P=3年，降雨历时t=10分钟进行数据库查询……\n在数据库中查询到重庆-查表市暴雨强度数值。\n"));
  // Not tabulated: the narrative says so and nothing is current.
  TStormFormulas other;
  // Starts as true so that the check below proves the lookup itself sets it to false.
  bool found = true;
  double v = 0;
  ASSERT_EQ(other.LookupStormTable(a, "重庆", "查表市", 10, 7, found, v), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(
      other.Book1,
      "依据重现期P=7年，降雨历时t=10分钟进行数据库查询……\n没有在数据库中查询到重庆-查表市对应暴雨强度,按公式计算。\n");
  // A city without formula rows still gets its tabulated value.
  ASSERT_EQ(other.LookupStormTable(a, "重庆", "查表市", 10, 3, found, v), "");
  ASSERT_TRUE(found);
  EXPECT_EQ(other.Current()->A_计算公式, "300");
}

TEST_F(StormDb, BookLinesOfAFormula) {
  ASSERT_EQ(list.LoadCity("北京", "北京", def), "");
  // Choosing comes first, as ShowCurrent writes the formula, source and area lines for whichever
  // record is current.
  list.SetCurrentIndex(0);
  list.ShowCurrent();
  EXPECT_EQ(list.Book2,
            "    公式：q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)\n    公式出处：测试出处\n    适用地区：北京市\n");
}

// Every city of the shipped data file: its general formula renders and gives a finite positive q
// at P 3, t 10.
TEST(StormFormulaData, EveryCityOfTheDataFileEvaluates) {
  // Closes the database in use, so that the next query opens the file named by the new path.
  FreeDB();
  GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  QStringList provinces;
  ASSERT_EQ(ProvinceList(provinces), "");
  EXPECT_GE(provinces.size(), 20);
  int cities = 0;
  for (const QString& p : provinces) {
    // ProvinceList adds this entry for the user's own formulas; it is not a province of the data
    // file.
    if (p == kCustomName) continue;
    QStringList cs;
    ASSERT_EQ(CityList(p, cs), "");
    for (const QString& c : cs) {
      SCOPED_TRACE((p + "/" + c).toStdString());
      TStormFormulas list;
      int def = -1;
      ASSERT_EQ(list.LoadCity(p, c, def), "");
      ASSERT_GT(list.Count(), 0);
      EXPECT_TRUE(list.At(def).A_title.contains("总公式"));
      EXPECT_FALSE(list.At(def).A_source.isEmpty());
      list.SetCurrentIndex(def);
      list.ShowCurrent();
      const TIntensity q = Evaluate(list.Current()->A_计算公式, list.Current()->Formula_Type, 10, 3);
      // The bounds are a plausibility check, not worked values: a misread coefficient or unit
      // tends to push q far out of this range.
      EXPECT_TRUE(std::isfinite(q.lsha) && q.lsha > 10 && q.lsha < 1000) << q.lsha;
      ++cities;
    }
  }
  // Without this count, and the one on provinces, a file with few or no cities would let the loops
  // pass with next to nothing checked.
  EXPECT_GE(cities, 20);
  // The path is global state, so the file is closed and the path emptied to keep later tests off
  // the shipped data.
  FreeDB();
  GetOptionFunc()->Path_DB.clear();
}

}  // namespace stormformula_test
