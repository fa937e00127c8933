// The direct drinking water (1015) and plastic pipe nominal pressure (1016) calculators end to
// end: through the form driver over a fixture data file, and in process for the input checks.
// Expected numbers are worked by hand (see DrinkingPlasticRoutineTest.cpp for the formulas).

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "DrinkingPlasticFixture.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "UnitTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

using mervoxtest::TDriven;

// Two places, ten cold-water materials so index 9 exists, and three hot-water ones (the faucet
// table comes with the fixture header).
const char* const kPlacesPipesSql = R"sql(
CREATE TABLE FineDrinkingWaterStandard (id INTEGER, name TEXT, highday TEXT, unit TEXT, JingYanCoefficient TEXT);
INSERT INTO FineDrinkingWaterStandard VALUES (1, '测试住宅', '2.0~2.5', 'L/(人·d)', '0.22');
INSERT INTO FineDrinkingWaterStandard VALUES (2, '测试医院', '2.0', 'L/(床·d)', '0.15');
CREATE TABLE PlasticPipePressureColdWater (name TEXT, "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT,
  "2.0" TEXT, "2.5" TEXT);
INSERT INTO PlasticPipePressureColdWater VALUES ('冷0', 'S16', 'S12.5', 'S10', 'S8', 'S6.3', 'S5', 'S4');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷1', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷2', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷3', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷4', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷5', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷6', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷7', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('冷8', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureColdWater VALUES ('测试PP-R冷水管', '', '', '', 'S5', 'S4', 'S3.2', 'S2.5');
CREATE TABLE PlasticPipePressureHotWater (name TEXT, "0.6" TEXT, "0.8" TEXT, "1.0" TEXT, "1.25" TEXT, "1.6" TEXT,
  "2.0" TEXT, "2.5" TEXT);
INSERT INTO PlasticPipePressureHotWater VALUES ('热0', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureHotWater VALUES ('热1', '', '', '', '', '', '', '');
INSERT INTO PlasticPipePressureHotWater VALUES ('测试PP-R热水管', '', '', '', '', 'S5', 'S4', 'S3.2');
)sql";

QString Sql() { return QString(drinkingtest::kFaucetSql) + kPlacesPipesSql; }

class DrinkingPlasticDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("drinking-plastic-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, Sql()), "");
  }
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_;
};

TEST_F(DrinkingPlasticDriver, Plastic_ColdWaterTakesTheFirstSeriesRatedEnough) {
  // Material index 9 at 25 ℃: f = 0.92; CA 1.5, Pm 0.45 MPa: PN = 0.733696 MPa -> S5 (1.25).
  const TDriven o = Drive({"1016", "get:cbb_SystemType", "get:cbb_PipeName", "get:edt_ReductionCoefficient",
                           "edt_Temperature=25", "click:Btn_CalcNow", "get:edt_ReductionCoefficient",
                           "get:edt_PipePressure", "get:edt_PipeTypeList", "get:lbl_List", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("cbb_SystemType"), "冷水系统");
  EXPECT_EQ(o.Get("cbb_PipeName"), "测试PP-R冷水管");
  EXPECT_EQ(o.Get("edt_PipePressure"), "0.73");
  EXPECT_EQ(o.Get("edt_PipeTypeList"), "S5");
  EXPECT_EQ(o.Get("lbl_List"), "冷水系统-测试PP-R冷水管：\nS5(1.25MPa)、S4(1.6MPa)、S3.2(2.0MPa)、S2.5(2.5MPa)");
  const QString book = o.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("PN = CA·Pm/f"));
  EXPECT_FALSE(book.contains("PD = CA·Pm"));
}

TEST_F(DrinkingPlasticDriver, Plastic_HotWaterDesignPressure) {
  const TDriven o = Drive({"1016", "cbb_SystemType=热水系统", "get:cbb_PipeName", "get:edt_SafeCoefficient",
                           "click:Btn_CalcNow", "get:edt_PipePressure", "get:edt_PipeTypeList", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("cbb_PipeName"), "测试PP-R热水管");
  EXPECT_EQ(o.Get("edt_SafeCoefficient"), "1.5");
  EXPECT_EQ(o.Get("edt_PipePressure"), "0.68");  // 0.675 MPa
  EXPECT_EQ(o.Get("edt_PipeTypeList"), "S5");
  const QString book = o.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("PD = CA·Pm\n   =1.50·0.45\n")) << book.toStdString();
  EXPECT_FALSE(book.contains("PN = CA·Pm/f"));
}

TEST_F(DrinkingPlasticDriver, Drinking_TwentyFaucetsByTheTableRow) {
  // N 45, qd 2, q0 0.05, n 20: Qd 90 L/d, p = 0.22 × 90 / (1800 × 20 × 0.05) = 0.011; the row of
  // 20 between 3 (0.010) and 4 (0.020) gives 3.1 -> m 4, Q 0.2 L/s; Qj 1.2 × 90 / 4 = 27 L/h,
  // Vj 36 L, Vy 18 L, qx (36 + 300) / 4 = 84 L/h.
  const TDriven o =
      Drive({"1015", "cbb_UseWaterArea=测试住宅", "edt_FineDrinkingWaterStandard=2", "edt_ServicePerson=45",
             "edt_NumPerWaterFaucet=20", "click:Btn_CalcNow", "get:edt_WaterFaucetUseNum", "get:edt_Flow",
             "get:edt_PureWaterSupplyFlow", "get:edt_PureWaterVolume", "get:edt_RawWaterVolume", "get:edt_LoopFlow",
             "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("edt_WaterFaucetUseNum"), "4");
  EXPECT_EQ(o.Get("edt_Flow"), "0.20");
  EXPECT_EQ(o.Get("edt_PureWaterSupplyFlow"), "27.00");
  EXPECT_EQ(o.Get("edt_PureWaterVolume"), "36.00");
  EXPECT_EQ(o.Get("edt_RawWaterVolume"), "18.00");
  EXPECT_EQ(o.Get("edt_LoopFlow"), "84.00");
  const QString book = o.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("p = α·Qd/(1800·n·q0)\n  =0.22·90.00/[1800·20·0.05]\n")) << book.toStdString();
  EXPECT_FALSE(book.contains("水嘴数量为1个时取1个"));
}

// The shipped data file's defaults, worked by hand: 1015 opens on 办公楼 (qd 2.0, α 0.27) with
// N 500, q0 0.05, n 50: p = 0.27 × 1000 / (1800 × 50 × 0.05) = 0.06, and the faucet table's row
// 50 at 0.060 holds 7 (the binomial 99 % count, checked with scipy.stats.binom.ppf), Q 0.35 L/s.
// 1016 opens on PP-R (place 9, f 1.0 at 20 ℃): PN 1.5 × 0.45 = 0.675 MPa takes S5 (PN 1.25);
// hot water PP-R (place 2), PD 0.675 MPa, takes S2.5 (class 2, PD 0.8).
TEST(DrinkingPlasticShipped, BothComputeFromTheShippedDataFile) {
  const QString shipped = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  if (!QFile::exists(shipped)) GTEST_SKIP() << "data.dll is not built";
  const struct {
    const char* what;
    QStringList args;
    QStringList expected;  // name=text pairs
  } cases[] = {
      {"1015",
       {"1015", "get:cbb_UseWaterArea", "get:edt_WaterFaucetUseNum", "get:edt_Flow", "get:Memo_CalcBook"},
       {"cbb_UseWaterArea=办公楼", "edt_WaterFaucetUseNum=7", "edt_Flow=0.35"}},
      {"1016 cold",
       {"1016", "get:cbb_PipeName", "get:edt_PipePressure", "get:edt_PipeTypeList", "get:Memo_CalcBook"},
       {"cbb_PipeName=PP-R给水管", "edt_PipePressure=0.68", "edt_PipeTypeList=S5"}},
      {"1016 hot",
       {"1016", "cbb_SystemType=热水系统", "click:Btn_CalcNow", "get:cbb_PipeName", "get:edt_PipeTypeList",
        "get:Memo_CalcBook"},
       {"cbb_PipeName=PP-R热水管", "edt_PipeTypeList=S2.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TDriven o = mervoxtest::Drive(shipped, c.args);
    EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
    for (const QString& nv : c.expected) EXPECT_EQ(o.Get(nv.section('=', 0, 0)), nv.section('=', 1));
    EXPECT_FALSE(o.Get("Memo_CalcBook").isEmpty());
    EXPECT_FALSE(o.Get("Memo_CalcBook").contains("<--"));
  }
}

// ---- in process: input checks and the temperature rule ----

class DrinkingPlasticPages : public mervoxtest::CalculatorPages {
 protected:
  DrinkingPlasticPages() : CalculatorPages("drinking-plastic-pages", Sql(), {1015, 1016}) {}
  // Sets edits by name, runs "计  算" and reads the results.
  static void Set(TFormTemplate* f, const QStringList& nameValues) {
    for (const QString& nv : nameValues) {
      const QString name = nv.section('=', 0, 0), value = nv.section('=', 1);
      if (QComboBox* c = f->Combo(name)) c->setCurrentText(value);
      else f->Edit(name)->setText(value);
    }
    f->Btn_CalcNowMouseUp();
  }
};

TEST_F(DrinkingPlasticPages, Drinking_TwelveFaucetsByTheFixedSteps) {
  // N 500, qd 2, q0 0.05, n 12, T1 = T2 = 4 h, kj 0.4, V 300: m 4, Q 0.2, Qj 300, Vj 400, Vy 200,
  // qx 175.
  TFormTemplate* f = Open(1015);
  ASSERT_NE(f, nullptr);
  // The second place at creation, its quota's last number and its units.
  EXPECT_EQ(f->Combo("cbb_UseWaterArea")->currentText(), "测试医院");
  EXPECT_EQ(f->Edit("edt_FineDrinkingWaterStandard")->text(), "2");
  EXPECT_EQ(f->Control<QLabel>("lbl_FineDrinkingWaterUnit")->text(), "L/(床·d)");
  EXPECT_EQ(f->Control<QLabel>("lbl_ServicePeopleUnit")->text(), "床");
  toasts.clear();
  Set(f, {"cbb_UseWaterArea=测试住宅", "edt_FineDrinkingWaterStandard=2", "edt_NumPerWaterFaucet=12"});
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(f->Edit("edt_WaterFaucetUseNum")->text(), "4");
  EXPECT_EQ(f->Edit("edt_Flow")->text(), "0.20");
  EXPECT_EQ(f->Edit("edt_LoopFlow")->text(), "175.00");
  EXPECT_EQ(f->Edit("edt_PureWaterSupplyFlow")->text(), "300.00");
  EXPECT_EQ(f->Edit("edt_PureWaterVolume")->text(), "400.00");
  EXPECT_EQ(f->Edit("edt_RawWaterVolume")->text(), "200.00");
  const QString book = f->Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("Q=m·q0\n =4·0.05\n =0.20 (L/s)")) << book.toStdString();
  EXPECT_FALSE(book.contains("p = α·Qd"));
}

TEST_F(DrinkingPlasticPages, Drinking_ThirteenFaucetsBeyondTheTableByTheBinomialRule) {
  // Qd 1000, p = 0.22 × 1000 / (1800 × 13 × 0.05) = 0.188034: beyond the fixture table's last
  // probability (0.030) the count is the binomial 99 % count, scipy.stats.binom.ppf(0.99, 13,
  // 0.188034) = 6, and the book says so with the table's range.
  TFormTemplate* f = Open(1015);
  ASSERT_NE(f, nullptr);
  toasts.clear();
  Set(f, {"cbb_UseWaterArea=测试住宅", "edt_FineDrinkingWaterStandard=2", "edt_NumPerWaterFaucet=13"});
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(f->Edit("edt_WaterFaucetUseNum")->text(), "6");
  EXPECT_EQ(f->Edit("edt_Flow")->text(), "0.30");
  const QString book = f->Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("p = α·Qd/(1800·n·q0)\n  =0.22·1000.00/[1800·13·0.05]\n")) << book.toStdString();
  EXPECT_TRUE(
      book.contains("n=13个、p=0.1880超出附录J表的范围(n为13~30个，p为0.010~0.030)，\n"
                    "按附录J表所依据的二项分布计算：m取累计概率不小于99%的最小值，\n"
                    "Σ(k=0~m) C(n,k)·p^k·(1-p)^(n-k) ≥ 0.99\n"
                    "得水嘴同时使用数量m=6个。"))
      << book.toStdString();
  EXPECT_FALSE(book.contains("查表(插值)"));
  EXPECT_FALSE(book.contains("水嘴数量为1个时取1个"));

  // Inside the table the book says the look-up: p = 0.22 × 117 / (1800 × 13 × 0.05) = 0.022.
  Set(f, {"edt_ServicePerson=58.5"});
  EXPECT_TRUE(f->Memo_CalcBook->toPlainText().contains("按附录J查表(插值)得m="));
  EXPECT_TRUE(f->Memo_CalcBook->toPlainText().contains("水嘴同时使用数量取不小于该值的整数，m="));
  EXPECT_FALSE(f->Memo_CalcBook->toPlainText().contains("二项分布"));
}

TEST_F(DrinkingPlasticPages, BadInputsAreRefusedWithTheirMessages) {
  const struct {
    int id;
    const char* edit;
    const char* message;
  } cases[] = {
      {1015, "edt_FineDrinkingWaterStandard", "最高日直饮水定额输入有误！"},
      {1015, "edt_ServicePerson", "服务人数(床位)输入有误！"},
      {1015, "edt_FlowPerWaterFaucet", "单水嘴额定流量输入有误！"},
      {1015, "edt_NumPerWaterFaucet", "水嘴总数输入有误！"},
      {1015, "edt_PipeVolume", "供回水管网容积输入有误！"},
      {1015, "edt_LoopTime", "循环时间输入有误！"},
      {1015, "edt_EquipmentWorkTime", "净水设备工作时间输入有误！"},
      {1015, "edt_JingYanCoefficient", "净水箱容积经验系数输入有误！"},
      {1016, "edt_Temperature", "水的温度输入有误！"},
      {1016, "edt_ReductionCoefficient", "折减系数ƒ输入有误！"},
      {1016, "edt_SafeCoefficient", "安全系数CA输入有误！"},
      {1016, "edt_Pressure", "系统工作压力输入有误！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    TFormTemplate* f = Open(c.id);
    ASSERT_NE(f, nullptr);
    toasts.clear();
    QLineEdit* edit = f->Edit(c.edit);
    const QString before = edit->text();
    edit->setText("");
    f->Btn_CalcNowMouseUp();
    EXPECT_EQ(toasts, QStringList{c.message});
    EXPECT_TRUE(f->Memo_CalcBook->toPlainText().isEmpty());
    edit->setText(before);
  }
}

TEST_F(DrinkingPlasticPages, TheWorkingTemperatureMustLieBetweenTwentyAndFortyDegrees) {
  TFormTemplate* f = Open(1016);
  ASSERT_NE(f, nullptr);
  const struct {
    const char* unit;
    const char* text;
    const char* f;  // "" refused
  } cases[] = {
      {"℃", "25", "0.92"}, {"℉", "77", "0.92"}, {"K", "313.15", "0.70"}, {"℉", "50", ""}, {"℃", "40.5", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The unit chosen first reads the text before in it (what it says is not this case's).
    f->Combo("cbb_TemperatureType")->setCurrentText(c.unit);
    toasts.clear();
    f->Edit("edt_ReductionCoefficient")->setText("1.0");
    QLineEdit* t = f->Edit("edt_Temperature");
    t->setText(c.text);
    emit t->textEdited(c.text);
    if (*c.f) {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
      EXPECT_EQ(f->Edit("edt_ReductionCoefficient")->text(), c.f);
    } else {
      EXPECT_EQ(toasts, QStringList{"工作温度输入有误(20~40℃)！"});
      EXPECT_EQ(f->Edit("edt_ReductionCoefficient")->text(), "1.0");
    }
  }
  // "计  算" refuses the temperature typing refused, in the same words, and computes nothing with
  // the f left from before: 45 ℃ after 20 ℃ (f 1.00), then 60 ℃ after 35 ℃ (f 0.77).
  for (const char* before : {"20", "35"}) {
    SCOPED_TRACE(before);
    f->Combo("cbb_TemperatureType")->setCurrentText("℃");
    QLineEdit* t = f->Edit("edt_Temperature");
    t->setText(before);
    emit t->textEdited(before);
    f->Btn_CalcNowMouseUp();
    ASSERT_FALSE(f->Memo_CalcBook->toPlainText().isEmpty());
    const QString refused = QByteArray(before) == "20" ? "45" : "60";
    t->setText(refused);
    emit t->textEdited(refused);
    toasts.clear();
    f->Memo_CalcBook->clear();
    f->Btn_CalcNowMouseUp();
    EXPECT_EQ(toasts, QStringList{"工作温度输入有误(20~40℃)！"});
    EXPECT_TRUE(f->Memo_CalcBook->toPlainText().isEmpty());
  }
  // Hot water collapses the temperature rows: they are neither checked nor read.
  f->Combo("cbb_SystemType")->setCurrentText("热水系统");
  EXPECT_TRUE(f->RowByName("Layout_Temperature")->Collapsed());
  EXPECT_TRUE(f->RowByName("Layout_ReductionCoefficient")->Collapsed());
  f->Edit("edt_Temperature")->setText("");
  toasts.clear();
  f->Btn_CalcNowMouseUp();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

}  // namespace
