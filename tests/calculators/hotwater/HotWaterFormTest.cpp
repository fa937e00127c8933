// The hot-water calculators 2001, 2002, 2004 and 2005 end to end through the form driver, with
// small fixture tables so the expected values do not move with the shipped data file.
// Densities: 999.10 kg/m3 at 15 ℃, 992.20 at 40 ℃, 983.20 at 60 ℃, 958.36 at 100 ℃.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::TDriven;

// These rows feed the expected numbers below, so changing one moves them. Ranges such as 40~80
// have two different ends, which lets a test tell which end a form took. The first row of a table
// is what its form shows at creation. The density rows at 15, 40, 60 and 100 ℃ are the points
// whose densities the tests expect, so those values need no interpolation. The quota of 3%~5% is
// there to be refused when a row is added.
const char* const kHotWaterSql = R"sql(
CREATE TABLE "ITS-90" (temperature REAL NOT NULL PRIMARY KEY, density REAL NOT NULL);
INSERT INTO "ITS-90" VALUES (0.0, 999.84);
INSERT INTO "ITS-90" VALUES (15.0, 999.10);
INSERT INTO "ITS-90" VALUES (40.0, 992.20);
INSERT INTO "ITS-90" VALUES (60.0, 983.20);
INSERT INTO "ITS-90" VALUES (100.0, 958.36);
CREATE TABLE "HotWaterHighDay" (id INTEGER PRIMARY KEY, name TEXT, type TEXT, unit TEXT, highday TEXT,
  usetime TEXT, kh TEXT);
INSERT INTO "HotWaterHighDay" VALUES (1, '住宅', '有热水器和沐浴设备', 'L/(人·d)', '40~80', '24', '4.80~2.75');
INSERT INTO "HotWaterHighDay" VALUES (2, '宾馆客房', '员工', 'L/(人·d)', '40~50', '8~10', '3.33~2.60');
INSERT INTO "HotWaterHighDay" VALUES (3, '住宅', '别墅', 'L/(床位·d)', '70~110', '24', '4.21~2.47');
INSERT INTO "HotWaterHighDay" VALUES (4, '补水', '按容积', '%', '3%~5%', '24', '1.0');
CREATE TABLE "HotWaterQuantityDegree" (id INTEGER PRIMARY KEY, name TEXT, type TEXT, onehourwater TEXT,
  degree TEXT, persent TEXT);
INSERT INTO "HotWaterQuantityDegree" VALUES (1, '公共浴室', '淋浴器', '200~300', '37~40', '100');
INSERT INTO "HotWaterQuantityDegree" VALUES (2, '公共浴室', '洗脸盆', '50~80', '35', '100');
INSERT INTO "HotWaterQuantityDegree" VALUES (3, '住宅', '浴盆', '250', '40', '70~100');
)sql";

// The tests share one database file and no form state: a Drive call starts again from the creation
// state, so a test that needs rows in the grid has to replay the steps that add them.
class HotWaterDriver : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tables are built a single time. ASSERT_EQ
  // needs a function returning void, which this one is.
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("hotwater-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, QString::fromUtf8(kHotWaterSql)), "");
  }
  // Inside the tests this hides the namespace function of the same name and puts the fixture
  // database in front of the arguments. Calling mervoxtest::Drive without a path would tie the
  // expected values to another data file.
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  // Static because SetUpTestSuite runs before a test object exists; inline lets it be defined here
  // without a second definition outside the class.
  static inline QString db_;
};

TEST_F(HotWaterDriver, FullDay_CascadeFillsLastNumbersAndNothingIsComputedAtCreation) {
  // Only the building type is chosen; the use type, hours and quota have to follow from it. The
  // hotel row differs from the creation row in all three, so values left over from creation would
  // show.
  const TDriven d = Drive(
      {"2001", "cbb_HouseType=宾馆客房", "get:cbb_UseWaterType", "get:edt_UseWaterTime", "get:edt_MaxDayStandard"});
  EXPECT_TRUE(d.toasts.isEmpty());
  EXPECT_EQ(d.Get("cbb_UseWaterType"), "员工");
  // A second run without edits reads the creation state, with no trace of the hotel chosen in the
  // run before.
  const TDriven start =
      Drive({"2001", "get:cbb_HouseType", "get:cbb_UseWaterType", "get:edt_MaxDayStandard", "get:txt_Unit",
             "get:edt_Kh", "get:edt_UserWaterQuantity", "get:StringGrid1", "get:edt_HotWaterPerHour"});
  EXPECT_EQ(start.Get("cbb_HouseType"), "住宅");
  EXPECT_EQ(start.Get("cbb_UseWaterType"), "有热水器和沐浴设备");
  EXPECT_EQ(start.Get("edt_MaxDayStandard"), "80");
  EXPECT_EQ(start.Get("txt_Unit"), "L/(人·d)");
  // The last number of a range is taken, not the largest: 4.80~2.75 gives 2.75, whereas 40~80
  // gives 80 for the quota.
  EXPECT_EQ(start.Get("edt_Kh"), "2.75");
  EXPECT_EQ(start.Get("edt_UserWaterQuantity"), "0");
  EXPECT_TRUE(start.Grid("StringGrid1").isEmpty());
  // The creation text is 0. It differs from the emptied field that adding or deleting rows leaves
  // behind, which later tests check.
  EXPECT_EQ(start.Get("edt_HotWaterPerHour"), "0");
  // "8~10" gives 10 and "40~50" gives 50.
  EXPECT_EQ(d.Get("edt_UseWaterTime"), "10");
  EXPECT_EQ(d.Get("edt_MaxDayStandard"), "50");

  // A quota given in per cent keeps its sign, which "添  加" then refuses.
  const TDriven percent =
      Drive({"2001", "cbb_HouseType=补水", "get:edt_MaxDayStandard", "click:btnAdd", "get:StringGrid1"});
  EXPECT_EQ(percent.Get("edt_MaxDayStandard"), "5%");
  EXPECT_EQ(percent.toasts, QStringList{"热水定额输入有误！"});
  EXPECT_TRUE(percent.Grid("StringGrid1").isEmpty());
}

TEST_F(HotWaterDriver, FullDay_TwoRowsSumByPeakFlagAndDeletingBothEmptiesResultsAndBook) {
  // Row 1 (same peak) adds Qh 265112.80 kJ/h and its water 1000 L/h, row 2 (other peak) Qp
  // 88370.93 kJ/h and its water 100·80/24 = 333.33 L/h.
  const QStringList rows{"edt_Kh=3", "edt_UserWaterQuantity=100", "click:btnAdd", "cbb_SameTimeWithHouse=与住宅不一致",
                         "edt_Kh=3", "edt_UserWaterQuantity=100", "click:btnAdd"};
  // The peak flag set between the two additions applies to the second row only, since a row keeps
  // the values the fields had when it was added. The quantity and Kh are typed again for each row.
  const TDriven d =
      Drive(QStringList{"2001"} + rows +
            QStringList{"click:Btn_CalcNow", "get:StringGrid1", "get:edt_HeatConsumptionPerHour_KJh",
                        "get:edt_HeatConsumptionPerHour_wh", "get:edt_HotWaterPerHour", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 2);
  // Eleven columns are compared, 0 to 10. Column 11 is left out: it is the cell clicked further
  // down to delete a row.
  EXPECT_EQ(grid[0].mid(0, 11),
            (QStringList{"住宅", "有热水器和沐浴设备", "80", "L/(人·d)", "24", "3", "4", "60", "1.15", "100", "是"}));
  EXPECT_EQ(grid[1].value(10), "否");
  // Row 1: 80 × 100 × 3 / 24 = 1000 L/h, and 1000 × 4.187 × (60 − 4) × 0.9832 × 1.15 = 265112.80
  // kJ/h. Row 2 has its peak at another time and counts at its average, without Kh, so it adds a
  // third of that, 88370.93 kJ/h.
  EXPECT_EQ(d.Get("edt_HeatConsumptionPerHour_KJh"), "353483.73");
  // The same heat in watts: 353483.73 / 3.6 = 98189.93.
  EXPECT_EQ(d.Get("edt_HeatConsumptionPerHour_wh"), "98189.93");
  EXPECT_EQ(d.Get("edt_HotWaterPerHour"), "1333.33");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("--------管段2--------"));
  EXPECT_TRUE(book.contains("设计小时耗热量 = 265112.80+88370.93 (kJ/h)\n               = 353483.73 KJ/h"))
      << book.toStdString();
  EXPECT_TRUE(book.contains("设计小时热水量 = 1000.00+333.33 (L/h)\n               = 1333.33 L/h"));

  // The first calculation puts results in place so that their removal can be seen. Both deletions
  // click row 0, because the second row moves up once the first is gone. The last click calculates
  // with no rows at all.
  const TDriven empty = Drive(QStringList{"2001"} + rows +
                              QStringList{"click:Btn_CalcNow", "click:StringGrid1[0,11]", "click:StringGrid1[0,11]",
                                          "click:Btn_CalcNow", "get:StringGrid1", "get:edt_HeatConsumptionPerHour_KJh",
                                          "get:edt_HotWaterPerHour", "get:Memo_CalcBook"});
  EXPECT_TRUE(empty.Grid("StringGrid1").isEmpty());
  EXPECT_EQ(empty.Get("edt_HeatConsumptionPerHour_KJh"), "");
  EXPECT_EQ(empty.Get("edt_HotWaterPerHour"), "");
  EXPECT_EQ(empty.Get("Memo_CalcBook"), "");
}

TEST_F(HotWaterDriver, FullDay_HotWaterAbove100IsTheLookupsMessage) {
  // The first row is calculated with valid input, so there is a result that could wrongly survive.
  // A hot temperature of 101 is a well-formed number, so the row goes in and the density lookup
  // refuses it only on calculation.
  const TDriven d = Drive({"2001", "edt_UserWaterQuantity=10", "click:btnAdd", "click:Btn_CalcNow", "edt_HotTemp=101",
                           "click:btnAdd", "click:Btn_CalcNow", "get:edt_HotWaterPerHour"});
  EXPECT_EQ(d.toasts, QStringList{"温度应在0~100℃之间"});
  // The added row emptied the first calculation's result (80 × 10 × 2.75 / 24 = 91.67); the
  // refused calculation fills nothing.
  EXPECT_EQ(d.Get("edt_HotWaterPerHour"), "");
}

TEST_F(HotWaterDriver, Scheduled_FixtureFillsAndWaterIsQhTimesCountTimesShare) {
  // The three fields read first come from the fixture by the last-number rule: 200~300 gives 300
  // and 37~40 gives 40. The share is then typed as 70, so that a calculation ignoring it would
  // give 3000 L/h and not 2100.
  const TDriven d =
      Drive({"2002", "get:edt_HourStandard", "get:edt_HotTemp", "get:edt_UsePercent", "edt_UserWaterQuantity=10",
             "edt_UsePercent=70", "click:btnAdd", "click:Btn_CalcNow", "get:StringGrid1",
             "get:edt_HeatConsumptionPerHour_KJh", "get:edt_HotWaterPerHour", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_HourStandard"), "300");
  EXPECT_EQ(d.Get("edt_HotTemp"), "40");
  EXPECT_EQ(d.Get("edt_UsePercent"), "100");
  EXPECT_EQ(d.Grid("StringGrid1").value(0).mid(0, 8),
            (QStringList{"公共浴室", "淋浴器", "300", "4", "40", "1.15", "70", "10"}));
  // 300 × 4.187 × 36 × 0.9922 × 10 × 0.70 × 1.15 = 361178.44 kJ/h; 300 × 10 × 0.70 = 2100 L/h.
  EXPECT_EQ(d.Get("edt_HeatConsumptionPerHour_KJh"), "361178.44");
  // The loss factor of 1.15 raises the heat only; the water is the plain product of quota, count
  // and share.
  EXPECT_EQ(d.Get("edt_HotWaterPerHour"), "2100.00");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("累计各管段结果得："));
}

TEST_F(HotWaterDriver, InputMessagesOfTheFourCalculators) {
  // One refused input per row. The third text is normally the button to click, but for some 2005
  // rows it is a second edit, typed after a density source has been chosen.
  struct Case {
    const char* id;
    const char* step;
    const char* click;
    const char* message;
  };
  const Case cases[] = {
      {"2001", "edt_MaxDayStandard=-", "click:btnAdd", "热水定额输入有误！"},
      {"2001", "edt_UseWaterTime=.", "click:btnAdd", "使用时数输入有误！"},
      {"2001", "edt_Kh=", "click:btnAdd", "Kh输入有误！"},
      {"2001", "edt_UserWaterQuantity=", "click:btnAdd", "数量输入有误！"},
      {"2001", "edt_ColdTemp=-", "click:btnAdd", "冷水温度输入有误！"},
      {"2001", "edt_HotTemp=", "click:btnAdd", "热水温度输入有误！"},
      {"2001", "edt_HotLossRatio=.", "click:btnAdd", "热损失系数输入有误！"},
      {"2002", "edt_HourStandard=-", "click:btnAdd", "热水小时定额输入有误！"},
      {"2002", "edt_UsePercent=", "click:btnAdd", "同时使用百分数输入有误！"},
      {"2002", "edt_UserWaterQuantity=", "click:btnAdd", "数量输入有误！"},
      {"2002", "edt_ColdTemp=.", "click:btnAdd", "冷水温度输入有误！"},
      {"2002", "edt_HotTemp=-", "click:btnAdd", "热水温度输入有误！"},
      {"2002", "edt_HotLossRatio=", "click:btnAdd", "热损失系数输入有误！"},
      {"2004", "edt_MaxDayStandard=-", "click:Btn_CalcNow", "热水定额输入有误！"},
      {"2004", "edt_UserWaterQuantity=", "click:Btn_CalcNow", "数量输入有误！"},
      {"2004", "edt_RunTime=.", "click:Btn_CalcNow", "热泵机组设计工作时间输入有误！"},
      {"2004", "edt_UseWaterTime=", "click:Btn_CalcNow", "使用时数输入有误！"},
      {"2004", "edt_Kh=-", "click:Btn_CalcNow", "Kh输入有误！"},
      {"2004", "edt_ColdTemp=", "click:Btn_CalcNow", "冷水温度输入有误！"},
      {"2004", "edt_HotTemp=.", "click:Btn_CalcNow", "热水温度输入有误！"},
      {"2004", "edt_JunYunSafeRate=", "click:Btn_CalcNow", "用水均匀性的安全系数输入有误！"},
      {"2004", "edt_HotLossRatio=-", "click:Btn_CalcNow", "热损失系数输入有误！"},
      {"2004", "edt_HighRunTime=", "click:Btn_CalcNow", "高峰持续时间(2~4h)输入有误！"},
      {"2004", "edt_LoopWaterTempCha=.", "click:Btn_CalcNow", "循环进出水温差(5~10℃)输入有误！"},
      {"2004", "edt_LoopWaterFuJiaXiShu=", "click:Btn_CalcNow", "循环水温差附加系数(1.2~1.5)输入有误！"},
      {"2005", "edt_ColdTemp=-", "click:Btn_CalcNow", "加热前水温输入有误！"},
      // Out of range: said once, though typing and "计  算" both find it.
      {"2005", "edt_ColdTemp=-1", "click:Btn_CalcNow", "水温应在0~100℃之间！"},
      {"2005", "cbb_FindMidu_Hot=自定义", "edt_Midu_hot=0", "加热后水的密度输入有误！"},
      {"2005", "cbb_FindMidu_Cold=自定义", "edt_Midu_Cold=.", "加热前水的密度输入有误！"},
      {"2005", "edt_HotTemp=", "click:Btn_CalcNow", "加热后水温输入有误！"},
      {"2005", "cbb_FindMidu_Hot=自定义", "edt_Midu_hot=", "加热后水的密度输入有误！"},
      {"2005", "edt_P1=-", "click:Btn_CalcNow", "膨胀罐管内水压输入有误！"},
      {"2005", "edt_P2=", "click:Btn_CalcNow", "膨胀罐管内最大允许压力输入有误！"},
      {"2005", "edt_TotalV=.", "click:Btn_CalcNow", "系统内热水总容积输入有误！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.step + " " + c.click);
    const bool add = QString::fromUtf8(c.click) == "click:btnAdd";
    QStringList args{c.id, c.step, c.click};
    // Rows whose third text is an edit still need a calculation to bring out the message, so the
    // click is added here.
    if (!QString::fromUtf8(c.click).startsWith("click:")) args << "click:Btn_CalcNow";
    args << (add ? "get:StringGrid1" : "get:Memo_CalcBook");
    const TDriven d = Drive(args);
    // Comparing the whole list also catches a second message, not just a wrong one.
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
    // The else below pairs with this if although EXPECT_TRUE expands to an if of its own:
    // GoogleTest wraps its macros against that.
    if (add) EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
    else EXPECT_EQ(d.Get("Memo_CalcBook"), "");
  }
}

TEST_F(HotWaterDriver, HeatPump_DesignPointAndAPumpCoveringThePeakInRed) {
  const QStringList design{
      "--option", "DecimalDigits=3", "2004", "edt_MaxDayStandard=100", "edt_Kh=3", "get:lbl_UserWaterQuantityUnit"};
  const QStringList results{"click:Btn_CalcNow",
                            "get:edt_HotWaterPerHour",
                            "get:edt_TankV",
                            "get:edt_PumpLoopFlow",
                            "get:edt_HeatConsumptionPerHour_KJh",
                            "get:edt_Pump_kJH",
                            "get:Memo_CalcBook"};
  // The results fit m = 84, T = 24 h and T5 = 10 h: 3 × 84 × 100 / 24 = 1050 L/h, and Qg/Qh =
  // T/(Kh·T5) = 24/30 = 0.8, as 222694.753 / 278368.441 shows.
  const TDriven d = Drive(design + results);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("lbl_UserWaterQuantityUnit"), "人");
  // qrh = Kh·m·qr/T, Vr = k1·T1·m·qr·Cγ·(Kh/T − 1/T5), qxh = k2·m·qr·Cγ·56/(3600·T5·Δt).
  EXPECT_EQ(d.Get("edt_HotWaterPerHour"), "1050.000");
  // Kh/T − 1/T5 = 0.125 − 0.1 = 0.025, times m·qr = 8400 L gives 210 L, and k1·T1·Cγ = 6.9 makes
  // it 1449 L.
  EXPECT_EQ(d.Get("edt_TankV"), "1449.000");
  EXPECT_EQ(d.Color("edt_TankV"), "#FF000000");
  EXPECT_EQ(d.Get("edt_PumpLoopFlow"), "4.508");
  EXPECT_EQ(d.Get("edt_HeatConsumptionPerHour_KJh"), "278368.441");
  EXPECT_EQ(d.Get("edt_Pump_kJH"), "222694.753");
  EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));

  // T5 6 h < T/Kh: Qg exceeds Qh, the pump covers the peak and the formula needs no storage: 0
  // in red, said in words; a peak of 6 h outside the prompted 2~4 h is taken as typed.
  const TDriven shortRun = Drive(design + QStringList{"edt_RunTime=6"} + results);
  // Here T/Kh is 8 h, so 0.125 − 1/6 is negative and the volume is held at 0 instead of being
  // shown below it.
  EXPECT_EQ(shortRun.Get("edt_TankV"), "0.000");
  EXPECT_EQ(shortRun.Color("edt_TankV"), "#FFFF0000");
  EXPECT_EQ(shortRun.toasts, QStringList{"热泵设计小时供热量已满足设计小时耗热量，按此公式无需贮热容积"});
  const TDriven longPeak = Drive(design + QStringList{"edt_HighRunTime=6"} + results);
  EXPECT_TRUE(longPeak.toasts.isEmpty());
  // The volume grows in proportion to T1: 6 h against the 4 h at creation gives 1449 × 1.5 =
  // 2173.5 L.
  EXPECT_EQ(longPeak.Get("edt_TankV"), "2173.500");

  const TDriven zero = Drive(design + QStringList{"edt_LoopWaterTempCha=0"} + results);
  // Δt is a divisor of the loop flow, so 0 is refused as a bad field, although it is a well-formed
  // number.
  EXPECT_EQ(zero.toasts, QStringList{"循环进出水温差(5~10℃)输入有误！"});
  EXPECT_EQ(zero.Get("edt_PumpLoopFlow"), "");
}

TEST_F(HotWaterDriver, HeatPump_OutputEqualToThePeakIsNoStorageEveryTime) {
  // Kh = T/T5 makes Qg = m·qr·C·Δt·ρ·cg/T5 and Qh = Kh·m·qr·C·Δt·ρ·cg/T the same heat: the pump
  // covers the peak exactly, so the tank is 0 with the words, never a noise of 1e-12 L.
  const struct {
    // Each row must keep Kh = T/T5, for example 16/5 = 3.2. Factors such as 3.2, 2.4 and 1.6 have
    // no exact binary form, so Kh/T − 1/T5 can leave a tiny remainder where the exact answer is 0.
    const char *T, *T5, *Kh, *qr, *m, *tl, *tr;
  } cases[] = {
      {"16", "5", "3.2", "80", "84", "4", "60"},   {"24", "4", "6.0", "60", "100", "4", "60"},
      {"24", "8", "3.0", "60", "100", "4", "60"},  {"12", "5", "2.4", "60", "100", "4", "60"},
      {"18", "4", "4.5", "120", "37", "10", "55"}, {"8", "5", "1.6", "80", "84", "15", "65"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d =
        Drive({"2004", QStringLiteral("edt_UseWaterTime=%1").arg(c.T), QStringLiteral("edt_RunTime=%1").arg(c.T5),
               QStringLiteral("edt_Kh=%1").arg(c.Kh), QStringLiteral("edt_MaxDayStandard=%1").arg(c.qr),
               QStringLiteral("edt_UserWaterQuantity=%1").arg(c.m), QStringLiteral("edt_ColdTemp=%1").arg(c.tl),
               QStringLiteral("edt_HotTemp=%1").arg(c.tr), "click:Btn_CalcNow", "get:edt_TankV", "get:Memo_CalcBook"});
    EXPECT_EQ(d.Get("edt_TankV"), "0.00");
    // A remainder of 1e-12 L would also be shown as 0.00, so the text alone proves little; the red
    // colour and the message are what tell a true zero from it.
    EXPECT_EQ(d.Color("edt_TankV"), "#FFFF0000");
    EXPECT_EQ(d.toasts, QStringList{"热泵设计小时供热量已满足设计小时耗热量，按此公式无需贮热容积"});
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

TEST_F(HotWaterDriver, ExpansionTank_TypedDensitiesAndTheTemperatureUnits) {
  // Unlike 2001, this form has a result at creation, with no click: cold water at 15 ℃ and hot at
  // 60 ℃ take their densities from the fixture.
  const TDriven start = Drive({"2005", "get:edt_Midu_Cold", "get:edt_Midu_hot", "get:edt_V"});
  EXPECT_TRUE(start.toasts.isEmpty()) << start.toasts.join('|').toStdString();
  EXPECT_EQ(start.Get("edt_Midu_Cold"), "999.100");
  EXPECT_EQ(start.Get("edt_Midu_hot"), "983.200");
  EXPECT_EQ(start.Get("edt_V"), "0.53");

  // The typed densities equal the looked-up ones, so the volume is the 0.53 from creation with
  // more digits. The temperature of 80 would change it if a lookup still ran for a typed density.
  const TDriven typed =
      Drive({"--option", "DecimalDigits=5", "2005", "cbb_FindMidu_Cold=自定义", "edt_Midu_Cold=999.100",
             "cbb_FindMidu_Hot=自定义", "edt_Midu_hot=983.200", "edt_HotTemp=80", "click:Btn_CalcNow",
             "get:edt_Midu_hot", "get:edt_V", "get:Memo_CalcBook"});
  EXPECT_TRUE(typed.toasts.isEmpty());
  EXPECT_EQ(typed.Get("edt_Midu_hot"), "983.200");  // "自定义" keeps what was typed
  EXPECT_EQ(typed.Get("edt_V"), "0.53367");
  EXPECT_FALSE(typed.Get("Memo_CalcBook").contains("<--"));

  struct Case {
    const char* unit;
    const char* temp;
    const char* density;  // the hot density after typing
    int toasts;           // range toasts while typing and calculating
  };
  // 140 ℉ = 60 ℃; 373.15 K = 100 ℃ is accepted, 373.16 K refused. Choosing the unit first
  // reads 60 ℉ or 60 K; 60 K is out of range. Typing says it for each temperature; "计  算" right
  // after refuses without saying it again.
  const Case cases[] = {
      {"℉", "140", "983.200", 0},
      {"K", "373.15", "958.360", 1},
      {"K", "373.16", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + c.temp);
    const TDriven d =
        Drive({"2005", QString("cbb_HotTempUnit=") + QString::fromUtf8(c.unit), QString("edt_HotTemp=") + c.temp,
               "get:edt_Midu_hot", "click:Btn_CalcNow", "get:edt_V", "get:Memo_CalcBook"});
    EXPECT_EQ(d.toasts.size(), c.toasts) << d.toasts.join('|').toStdString();
    for (const QString& t : d.toasts) EXPECT_EQ(t, "水温应在0~100℃之间！");
    if (*c.density) {
      EXPECT_EQ(d.Get("edt_Midu_hot"), c.density);
      EXPECT_NE(d.Get("edt_V"), "");
      // The book names the unit that was chosen, not a converted ℃ value.
      EXPECT_TRUE(d.Get("Memo_CalcBook").contains(QString::fromUtf8(c.unit) + "，得当前水的密度ρr"));
    } else {
      EXPECT_EQ(d.Get("edt_V"), "");
      EXPECT_EQ(d.Get("Memo_CalcBook"), "");
    }
  }

  // A second click says the range again.
  const TDriven twice = Drive({"2005", "edt_HotTemp=101", "click:Btn_CalcNow", "click:Btn_CalcNow"});
  // The range is found three times but said twice: on typing and on the second click. The first
  // click, right after typing, refuses silently.
  EXPECT_EQ(twice.toasts, QStringList(2, "水温应在0~100℃之间！"));

  // An intermediate "-" changes nothing and says nothing.
  const TDriven minus = Drive({"2005", "edt_ColdTemp=-", "get:edt_Midu_Cold"});
  // The same "-" is refused in InputMessagesOfTheFourCalculators, where a calculation follows it;
  // here it is only typed, so the density from before stays.
  EXPECT_TRUE(minus.toasts.isEmpty());
  EXPECT_EQ(minus.Get("edt_Midu_Cold"), "999.100");

  const TDriven same = Drive({"2005", "edt_P2=0.50", "click:Btn_CalcNow", "get:edt_V"});
  // Both pressures are valid numbers here; it is their relation that is refused, with a message
  // different from the one for a malformed field.
  EXPECT_EQ(same.toasts, QStringList{"管内最大允许压力应大于膨胀罐管内水压力！"});
  EXPECT_EQ(same.Get("edt_V"), "");
}

}  // namespace
