// The solar hot-water calculator (2003) end to end through the form driver: the cascade, the
// system type, the city look-up with its proposal of f, the K calculator and the input checks,
// with small fixture tables.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::TDriven;

// Drives the solar calculator's form by text steps and checks what a user would see: field=value
// sets a control, click: presses a button and get: records a value at that point in the sequence.
// TDriven hands back the recorded values and the toasts. The tests share two databases, one of
// them without the city table. Results appear at creation, and later input changes reach them
// through Btn_CalcNow, so the place of a get: relative to that click decides which state is
// tested.
const char* const kSolarQuotaSql = R"sql(
CREATE TABLE "HotWaterHighDay_2" (id INTEGER PRIMARY KEY, name TEXT, type TEXT, unit TEXT, averageday TEXT, b1 TEXT);
INSERT INTO "HotWaterHighDay_2" VALUES (1, '住宅', '有热水器和沐浴设备', 'L/(人·d)', '20~40', '0.5~0.9');
INSERT INTO "HotWaterHighDay_2" VALUES (2, '宾馆客房', '旅客', 'L/(床位·d)', '110~140', '0.3~0.7');
INSERT INTO "HotWaterHighDay_2" VALUES (3, '公共浴室', '淋浴', 'L/(顾客·次)', '35~40', '');
)sql";
// 城C's horizontal total is no number.
const char* const kSunSql = R"sql(
CREATE TABLE "SunResource" (id INTEGER PRIMARY KEY, city TEXT, latitude REAL, average_temp REAL,
  shuiping_yearsun, shuiping_daysun REAL, xiemian_yearsun REAL, xiemian_daysun REAL, xiemian_fix REAL);
INSERT INTO "SunResource" VALUES (1, '城A', 40, 12, 6000, 16438, 6600, 18082, 1.1);
INSERT INTO "SunResource" VALUES (2, '城B', 30, 16, 4200, 11507, 4300, 11781, 1.02);
INSERT INTO "SunResource" VALUES (3, '城C', 35, 14, '约5000', 13699, 5500, 15068, 1.1);
)sql";

class SolarDriver : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. Both databases hold the same quota table, so
  // with noSun_ the form still gets its defaults and the city look-up alone lacks its table.
  static void SetUpTestSuite() {
    const QString dir = mervoxtest::MakeTempDir("solar-driver");
    db_ = QDir(dir).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, QString::fromUtf8(kSolarQuotaSql) + QString::fromUtf8(kSunSql)), "");
    noSun_ = QDir(dir).filePath("nosun.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(noSun_, QString::fromUtf8(kSolarQuotaSql)), "");
  }
  // Hides mervoxtest::Drive inside the tests and fixes the database to db_; a test that needs
  // noSun_ has to call the namespace function by its qualified name.
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_, noSun_;
};

// Steps run in list order, so these reads show the state where the list is appended: old results
// before the click, new ones after it.
const QStringList kSolarResults{"get:edt_CollectorArea", "get:edt_TankV", "get:edt_LoopFlow", "get:lbl_CollectorArea"};

TEST_F(SolarDriver, DefaultsComputeAtCreationAndTheSystemTypeWaitsForCalculate) {
  const TDriven d = Drive(QStringList{"--option", "DecimalDigits=3", "2003", "get:edt_AverageDayStandard", "get:edt_b1",
                                      "get:lbl_UserWaterQuantityUnit", "get:Memo_CalcBook"} +
                          kSolarResults);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // Both defaults are the upper ends of the fixture's ranges, 20~40 and 0.5~0.9. The unit 人 is the
  // part of L/(人·d) between the bracket and the dot.
  EXPECT_EQ(d.Get("edt_AverageDayStandard"), "40");
  EXPECT_EQ(d.Get("edt_b1"), "0.9");
  EXPECT_EQ(d.Get("lbl_UserWaterQuantityUnit"), "人");
  // Ac = 7776 × 0.983191 × 4.187 × 50 × 0.51 / (18035.01 × 0.45 × 0.8) = 125.724 m².
  EXPECT_EQ(d.Get("edt_CollectorArea"), "125.724");
  // 70 × 125.72406 = 8800.684 L, and the loop flow is 0.072 × 125.72406 = 9.052 m³/h.
  EXPECT_EQ(d.Get("edt_TankV"), "8800.684");
  EXPECT_EQ(d.Get("edt_LoopFlow"), "9.052");
  EXPECT_EQ(d.Get("lbl_CollectorArea"), "直接集热器总面积：");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("4、集热器安装角度补偿后的集热器总面积AB"));
  EXPECT_FALSE(book.contains("AIN"));

  // The indirect system shows its caption at once and its area only after "计  算".
  const TDriven switched = Drive(QStringList{"--option", "DecimalDigits=3", "2003", "cbb_SystemType=间接系统的集热器"} +
                                 kSolarResults + QStringList{"click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_EQ(switched.Get("lbl_CollectorArea"), "间接集热器总面积：");
  EXPECT_EQ(switched.Get("edt_CollectorArea"), "125.724");
  const TDriven indirect = Drive(QStringList{"--option", "DecimalDigits=3", "2003", "cbb_SystemType=间接系统的集热器",
                                             "click:Btn_CalcNow", "get:Memo_CalcBook"} +
                                 kSolarResults);
  // 125.724 × (1 + 0.000368 × 125.724) = 131.541, about 4.6 % more than the direct area.
  EXPECT_EQ(indirect.Get("edt_CollectorArea"), "131.541");
  EXPECT_TRUE(indirect.Get("Memo_CalcBook").contains("4、间接系统的集热器总面积AIN"));
  EXPECT_FALSE(indirect.Get("Memo_CalcBook").contains("<--"));

  // A building without a recommended b1 offers the whole range.
  const TDriven bath = Drive({"2003", "cbb_HouseType=公共浴室", "get:edt_b1", "get:lbl_UserWaterQuantityUnit"});
  EXPECT_EQ(bath.Get("edt_b1"), "1");
  EXPECT_EQ(bath.Get("lbl_UserWaterQuantityUnit"), "顾客");
}

TEST_F(SolarDriver, CityLookUpSetsJTAndProposesFOnlyOnOK) {
  // cbb_City is read before it is set, to catch the choice made on opening. The labels are read
  // while the panel is open and compared with what OK copied. JT takes 城B's daily total, 11781,
  // although the control is named YearSun.
  const TDriven d = Drive(QStringList{"2003", "get:edt_TankV", "click:btn_XieMian_YearSunBrowser", "get:cbb_City",
                                      "cbb_City=城B", "get:lbl_xiemian_daysun", "get:lbl_shuiping_yearsun",
                                      "click:btn_OK", "get:edt_XieMian_YearSun", "get:edt_f"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("cbb_City"), "城A");  // the first city is chosen on opening
  EXPECT_EQ(d.Get("edt_XieMian_YearSun"), d.Get("lbl_xiemian_daysun"));
  EXPECT_TRUE(d.Get("edt_XieMian_YearSun").startsWith("11781")) << d.Get("edt_XieMian_YearSun").toStdString();
  EXPECT_EQ(d.Get("edt_f"), "40");  // H = 4200: 40

  // The results wait for "计  算".
  const QStringList look{"2003", "click:btn_XieMian_YearSunBrowser", "click:btn_OK", "get:edt_f", "get:edt_TankV"};
  const TDriven before = Drive(look);
  // 6000 lies 600/1300 of the way through the 50%~60% band: 50 + 4.6, with the fraction dropped.
  EXPECT_EQ(before.Get("edt_f"), "54");  // 城A: H = 6000
  EXPECT_EQ(before.Get("edt_TankV"), "8800.68");
  // The loop flow changes by the same two ratios: 9.0521 × 54/51 × 18035.01/18082 = 9.5597, shown
  // with two decimals because DecimalDigits isn't passed here.
  const TDriven after = Drive(look + QStringList{"click:Btn_CalcNow", "get:edt_LoopFlow"});
  // 54 / 51 and JT 18035.01 / 18082 on the tank: 8800.684 × 54/51 × 18035.01/18082.
  EXPECT_EQ(after.Get("edt_LoopFlow"), "9.56");

  // A radiation that is no number sets JT, proposes nothing and closes the panel.
  const TDriven odd = Drive({"2003", "click:btn_XieMian_YearSunBrowser", "cbb_City=城C", "click:btn_OK",
                             "get:edt_XieMian_YearSun", "get:edt_f", "click:Btn_CalcNow", "get:edt_CollectorArea"});
  EXPECT_TRUE(odd.toasts.isEmpty()) << odd.toasts.join('|').toStdString();
  EXPECT_TRUE(odd.Get("edt_XieMian_YearSun").startsWith("15068"));
  EXPECT_EQ(odd.Get("edt_f"), "51");
  EXPECT_NE(odd.Get("edt_CollectorArea"), "");
}

TEST_F(SolarDriver, MissingCityTableIsToastedAndTheInputsStay) {
  const TDriven d = mervoxtest::Drive(noSun_, {"2003", "click:btn_XieMian_YearSunBrowser", "edt_UserWaterQuantity=108",
                                               "click:Btn_CalcNow", "get:edt_TankV"});
  ASSERT_EQ(d.toasts.size(), 1);
  EXPECT_TRUE(d.toasts[0].startsWith("数据库错误：")) << d.toasts[0].toStdString();
  EXPECT_EQ(d.Get("edt_TankV"), "4400.34");  // half the users, half the tank
}

TEST_F(SolarDriver, FactorKPage) {
  const QStringList open{"2003", "click:btn_JianJieXiShuKBrowser", "get:edt_U"};
  const TDriven d = Drive(open + QStringList{"get:lbl_K"});
  EXPECT_EQ(d.Get("edt_U"), "4");         // the flat-plate item on opening
  EXPECT_EQ(d.Get("lbl_K"), "0.000368");  // 4 / (2800 × 3.884)
  // K = U / (Uhx × Ahx). The tube item names a range, 1~2, and its lower end becomes U.
  const TDriven tube = Drive(open + QStringList{"cbb_U=真空管：U=(1~2) W/(m2·℃)", "get:lbl_K"});
  EXPECT_EQ(tube.Get("lbl_K"), "0.000092");  // 1 / (2800 × 3.884) = 0.00009195
  // A lone minus, a zero divisor and an empty field each blank the K label. OK then leaves the
  // main form's coefficient as it was.
  for (const char* bad : {"edt_U=-", "edt_Uhx=0", "edt_Ahx="}) {
    SCOPED_TRACE(bad);
    const TDriven b = Drive(open + QStringList{bad, "get:lbl_K", "click:btn_OK", "get:edt_JianJieXiShuK"});
    EXPECT_EQ(b.Get("lbl_K"), "");
    EXPECT_EQ(b.Get("edt_JianJieXiShuK"), "0.000368");  // an empty K is not taken
  }
  const TDriven taken = Drive(open + QStringList{"edt_Uhx=1000", "click:btn_OK", "get:edt_JianJieXiShuK"});
  EXPECT_EQ(taken.Get("edt_JianJieXiShuK"), "0.001030");  // 4 / 3884 = 0.0010299 to 6 decimals
}

TEST_F(SolarDriver, InputMessagesAndRangeEdges) {
  struct Case {
    const char* step;
    const char* message;  // "" = accepted
  };
  // Each step changes one field. The edges show which ends count: b1 and f refuse 0 but accept 1
  // and 100, and the loss rate accepts 0.3 but refuses 0.19. "-" and "." stand for half-typed
  // numbers.
  const Case cases[] = {
      {"edt_AverageDayStandard=-", "平均日热水用水定额输入有误！"},
      {"edt_XieMian_YearSun=", "年均日太阳辐射量输入有误！"},
      {"edt_Cw=.", "水的定压比热容输入有误！"},
      {"edt_UserWaterQuantity=0", "用水数量输入有误！"},
      {"edt_UserWaterQuantity=-1", "用水数量输入有误！"},
      {"edt_b1=0", "同日使用率(0,1]输入有误！"},
      {"edt_b1=1", ""},
      {"edt_b1=1.01", "同日使用率(0,1]输入有误！"},
      {"edt_f=100", ""},
      {"edt_f=0", "太阳能保证率(0,100]输入有误！"},
      {"edt_ColdTemp=", "年均冷水温度输入有误！"},
      {"edt_HotTemp=-", "热水温度输入有误！"},
      {"edt_JiReXiaoLv=100.5", "集热效率(0,100]输入有误！"},
      {"edt_ShuiMiDu=", "水的密度输入有误！"},
      {"edt_ReSunShiLv=0.19", "系统热损失率[0.2,0.3]输入有误！"},
      {"edt_ReSunShiLv=0.3", ""},
      {"edt_qrjd=.", "单位面积产热水量输入有误！"},
      {"edt_qgz=", "单位面积工质流量输入有误！"},
      {"edt_Rs=0", "面积补偿比(0,100]输入有误！"},
      {"edt_XieMian_YearSun=0", "年均日太阳辐射量输入有误！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const TDriven d = Drive({"2003", c.step, "click:Btn_CalcNow", "get:edt_TankV"});
    if (*c.message) {
      // List equality demands exactly one toast. The empty tank field shows that the result from
      // creation was cleared, so it can't be taken for the answer to the refused input.
      EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(d.Get("edt_TankV"), "");
    } else {
      EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
      EXPECT_NE(d.Get("edt_TankV"), "");
    }
  }
  // The indirect system checks K before everything else.
  const TDriven k =
      Drive({"2003", "cbb_SystemType=间接系统的集热器", "edt_JianJieXiShuK=", "edt_Cw=", "click:Btn_CalcNow"});
  // K and Cw are both empty, yet K's message alone appears; swapping the two checks would change
  // it.
  EXPECT_EQ(k.toasts, QStringList{"间接系统折算系数输入有误！"});
}

}  // namespace
