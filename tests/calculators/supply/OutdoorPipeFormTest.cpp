// The three outdoor transmission pipe calculators end to end: through the form driver (a
// separate process, as a user drives the page) and in process for the input checks and row
// collapsing. Expected numbers are worked by hand with python3 from the formulas of
// GB50013-2018 7.2 (see OutdoorPipeRoutineTest.cpp).

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

using mervoxtest::TDriven;

// Pipes of the three selections (outdoor plastic 1, 2, 10-14, 21-29, 31-76; concrete 3, 109-116;
// outdoor all 1-76, 109-116) and one outside every band; water densities for the automatic
// density.
const char* const kOutdoorPipeSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (1, '测试衬塑钢管', 10, 0, '80|100|150', '80.9|100|154.3', 'DN', 140, 140, 140, 0.009, NULL, NULL, '钢塑复合管', NULL);
INSERT INTO pipe VALUES (3, '内衬水泥砂浆球墨铸铁管', 30, 0, '100|200', '100|203.4', 'DN', 130, 130, 130, 0.013, '0.011~0.012', '0.0001', '铸铁管', NULL);
INSERT INTO pipe VALUES (4, '测试普通钢管', 40, 0, '50|100', '52.7|100', 'DN', 100, 100, 100, 0.012, NULL, NULL, '钢管', NULL);
INSERT INTO pipe VALUES (11, '测试PE给水管', 110, 0, '110|160', '90|130.8', 'dn', 140, NULL, NULL, 0.009, NULL, NULL, '塑料管', NULL);
INSERT INTO pipe VALUES (77, '测试排水管', 770, 0, '50|75', '46|71', 'dn', NULL, NULL, NULL, 0.009, NULL, NULL, '塑料管', NULL);
INSERT INTO pipe VALUES (109, '预应力混凝土管', 1090, 0, '400|500', '400|500', 'DN', 120, NULL, NULL, 0.013, NULL, NULL, '混凝土管', NULL);
INSERT INTO pipe VALUES (110, '预应力钢筒混凝土管', 1100, 0, '600|700', '600|700', 'DN', 130, NULL, NULL, 0.0125, NULL, NULL, '混凝土管', NULL);
)sql";

QString OutdoorSql() { return QString::fromUtf8(kOutdoorPipeSql) + mervoxtest::WaterDensitySql({10, 20}); }

class OutdoorDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("outdoor-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, OutdoorSql()), "");
  }
  // Runs the driver with the fixture data file and metres of water as the main unit.
  // Runs the driver with the fixture data file and metres of water as the main unit.
  static TDriven Drive(const QStringList& args, const QString& dataFile = db_) {
    return mervoxtest::Drive(dataFile, QStringList{"--option", "PressureMainUnit=mH2O"} + args);
  }
  static QString Get(const TDriven& o, const char* name) { return o.Get(name); }
  static QString Color(const TDriven& o, const char* name) { return o.Color(name); }
  static QStringList Toasts(const TDriven& o) { return o.toasts; }
  static inline QString db_;
};

const QStringList kOutdoorResults = {"get:edt_Flow1",          "get:lbl_Flow1",          "get:edt_Flow2",
                                     "get:lbl_Flow2",          "get:edt_FlowSpeed",      "get:edt_HydraulicGradient",
                                     "get:edt_PressureLossYC", "get:edt_PressureLossJB", "get:edt_PressureLossAll",
                                     "get:Txt_SpeedRule",      "get:Memo_CalcBook"};

TEST_F(OutdoorDriver, Darcy_PlasticPipeOfOneHundredMillimetres) {
  // 10 L/s, dj 100 mm, 0.2 mm, 10 degC, 1000 kg/m3: v 1.273240, lambda 0.025131,
  // i 0.020772 mH2O/m, 100 m: 2.077205 + 10 % = 2.284925.
  const TDriven o = Drive(QStringList{"1010", "get:Label1", "get:Cbb_PipeName", "get:cbb_Midu", "get:edt_Midu",
                                      "get:lbl_Midu", "get:cbb_PressureLossPersent", "get:edt_DangLiangCuCaoDu",
                                      "cbb_Diamter=DN100", "click:Btn_CalcNow"} +
                          kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "Label1"), "塑料管及采用塑料内衬的管道(达西公式)");
  EXPECT_EQ(Get(o, "Cbb_PipeName"), "测试衬塑钢管");
  EXPECT_EQ(Get(o, "cbb_Midu"), "自定义");
  EXPECT_EQ(Get(o, "edt_Midu"), "1000");
  EXPECT_EQ(Get(o, "lbl_Midu"), "kg/m3");
  EXPECT_EQ(Get(o, "cbb_PressureLossPersent"), "10%");
  EXPECT_EQ(Get(o, "edt_DangLiangCuCaoDu"), "0.00020");
  EXPECT_EQ(Get(o, "lbl_Flow1"), "m3/s");
  EXPECT_EQ(Get(o, "edt_Flow1"), "0.01");
  EXPECT_EQ(Get(o, "lbl_Flow2"), "m3/h");
  EXPECT_EQ(Get(o, "edt_Flow2"), "36.00");
  EXPECT_EQ(Get(o, "edt_FlowSpeed"), "1.27");
  EXPECT_EQ(Color(o, "edt_FlowSpeed"), "#FF000000");
  EXPECT_EQ(Get(o, "edt_HydraulicGradient"), "0.020772");
  EXPECT_EQ(Get(o, "edt_PressureLossYC"), "2.08");
  EXPECT_EQ(Get(o, "edt_PressureLossJB"), "0.21");
  EXPECT_EQ(Get(o, "edt_PressureLossAll"), "2.28");
  const QString book = Get(o, "Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("《室外给水设计标准》GB50013-2018 7.2"));
  EXPECT_TRUE(book.contains("λ=0.025131\n"));
  EXPECT_TRUE(book.contains("  =0.025131/(100/1000)×1.273^2/(2×9.807)\n  =0.020772 (mH2O/m)\n")) << book.toStdString();
  // A user density: no density section.
  EXPECT_FALSE(book.contains("水的密度为"));
}

TEST_F(OutdoorDriver, Darcy_FlowInCubicMetresPerSecondShowsCubicMetresPerHourAndLitres) {
  const TDriven o =
      Drive(QStringList{"1010", "cbb_FlowType=m3/s", "edt_Flow=0.01", "click:Btn_CalcNow"} + kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "lbl_Flow1"), "m3/h");
  EXPECT_EQ(Get(o, "edt_Flow1"), "36.00");
  EXPECT_EQ(Get(o, "lbl_Flow2"), "L/s");
  EXPECT_EQ(Get(o, "edt_Flow2"), "10.00");
}

TEST_F(OutdoorDriver, Darcy_DensityByTemperatureHasItsBookSection) {
  const TDriven o =
      Drive(QStringList{"1010", "cbb_Diamter=DN100", "cbb_Midu=随温度自动", "click:Btn_CalcNow", "get:lbl_Midu"} +
            kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "lbl_Midu"), "");
  EXPECT_EQ(Get(o, "edt_HydraulicGradient"), "0.020772");  // the density cancels out of Re
  EXPECT_TRUE(Get(o, "Memo_CalcBook").contains("在水的温度为10.00℃时，水的密度为999.70 kg/m3\n"))
      << Get(o, "Memo_CalcBook").toStdString();
  const TDriven hot =
      Drive({"1010", "cbb_Midu=随温度自动", "edt_Temperature=100.5", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_EQ(Toasts(hot), QStringList{"温度应在0~100℃之间"});
  EXPECT_EQ(Get(hot, "Memo_CalcBook"), "");
}

TEST_F(OutdoorDriver, Darcy_ZeroFlowIsTheFlowsOwnMistake) {
  const TDriven o = Drive({"1010", "edt_Flow=0", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_EQ(Toasts(o), QStringList{"流量输入有误！"});
  EXPECT_EQ(Get(o, "Memo_CalcBook"), "");
}

TEST_F(OutdoorDriver, Chezy_RectangularDuct) {
  // 0.1 x 0.1 m, n 0.013, 10 L/s: v 1.0, C 41.596, i 0.023119 mH2O/m; 2.311887 + 10 % = 2.543076.
  const TDriven o = Drive(QStringList{"1011", "Cbb_PipeName=矩形混凝土管道", "get:cbb_CuCaoXiShu", "get:edt_CuCaoXiShu",
                                      "edt_CuCaoXiShu=0.013", "click:Btn_CalcNow"} +
                          kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "cbb_CuCaoXiShu"), "矩形混凝土(0.012~0.014)");
  EXPECT_EQ(Get(o, "edt_CuCaoXiShu"), "0.014");
  EXPECT_EQ(Get(o, "edt_FlowSpeed"), "1.00");
  EXPECT_EQ(Color(o, "edt_FlowSpeed"), "#FF000000");
  EXPECT_EQ(Get(o, "Txt_SpeedRule"), "");
  EXPECT_EQ(Get(o, "edt_HydraulicGradient"), "0.023119");
  EXPECT_EQ(Get(o, "edt_PressureLossAll"), "2.54");
  const QString book = Get(o, "Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("v=q/(B×H)\n  =0.01/(0.10×0.10)\n  =1.00 (m/s)\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("P=2×(B+H)"));
  EXPECT_FALSE(book.contains("P=π×dj"));
}

TEST_F(OutdoorDriver, Chezy_CircularPipeOpensWithTheLiningRoughness) {
  // dj 100 mm, n 0.012, 10 L/s: R 0.025, C 45.062, i 0.031935 mH2O/m.
  const TDriven o =
      Drive(QStringList{"1011", "get:Label1", "get:Cbb_PipeName", "get:cbb_CuCaoXiShu", "get:edt_CuCaoXiShu"} +
            kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "Label1"), "砼管(渠)及采用水泥沙浆内衬管(谢才公式)");
  EXPECT_EQ(Get(o, "Cbb_PipeName"), "内衬水泥砂浆球墨铸铁管");
  EXPECT_EQ(Get(o, "cbb_CuCaoXiShu"), "水泥砂浆内衬(0.011~0.012)");
  EXPECT_EQ(Get(o, "edt_CuCaoXiShu"), "0.012");
  EXPECT_EQ(Get(o, "edt_HydraulicGradient"), "0.031935");
  const QString book = Get(o, "Memo_CalcBook");
  EXPECT_TRUE(book.contains("P=π×dj\n  =π×100/1000\n")) << book.toStdString();
  EXPECT_FALSE(book.contains("B×H"));
}

TEST_F(OutdoorDriver, HazenWilliams_TheBookLineGivesTheGradient) {
  // Ch 130, dj 100 mm, 10 L/s: i 0.019017 mH2O/m; 1.901697 + 10 % = 2.091867.
  const TDriven o =
      Drive(QStringList{"1012", "get:Label1", "get:Cbb_PipeName", "get:cbb_HWCoefficient", "get:edt_HWCoefficient",
                        "Cbb_PipeName=内衬水泥砂浆球墨铸铁管", "get:edt_HWCoefficient", "click:Btn_CalcNow"} +
            kOutdoorResults);
  EXPECT_TRUE(Toasts(o).isEmpty()) << Toasts(o).join('|').toStdString();
  EXPECT_EQ(Get(o, "Label1"), "室外输配水管道(海澄-威廉公式)");
  EXPECT_EQ(Get(o, "edt_HWCoefficient"), "130");
  EXPECT_EQ(Get(o, "edt_HydraulicGradient"), "0.019017");
  EXPECT_EQ(Get(o, "edt_PressureLossYC"), "1.90");
  EXPECT_EQ(Get(o, "edt_PressureLossAll"), "2.09");
  const QString book = Get(o, "Memo_CalcBook");
  EXPECT_TRUE(book.contains("  =10.67×0.01^1.852/(130.00^1.852×(100/1000)^4.87)\n  =0.019017 (mH2O/m)\n"))
      << book.toStdString();
}

// ---- in process: creation choices, row collapsing, input checks ----

class OutdoorInProcess : public mervoxtest::CalculatorPages {
 protected:
  OutdoorInProcess() : CalculatorPages("outdoor-inprocess", OutdoorSql(), {1010, 1011, 1012}) {}
  static bool Shown(TFormTemplate* f, const char* row) { return !f->RowByName(row)->Collapsed(); }
};

TEST_F(OutdoorInProcess, RegisteredWithTheirTitlesUnderSupply) {
  const struct {
    int id;
    const char* title;
    const char* hint;
  } cases[] = {
      {1010, "室外输配水管水力详算(一)", "塑料管及采用塑料内衬的管道水力计算"},
      {1011, "室外输配水管水力详算(二)", "混凝土管(渠)及采用水泥沙浆内衬管道水力详细计算"},
      {1012, "室外输配水管水力详算(三)", "室外输配水管水力详细计算"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Tplugin_P* p = GetHostFunc()->FindPlugin(c.id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->FTitle, c.title);
    EXPECT_EQ(p->FHint, c.hint);
    EXPECT_EQ(GetHostFunc()->CategoryName(c.id), "给水");
  }
}

TEST_F(OutdoorInProcess, MaterialListsFollowTheirBands) {
  const struct {
    int id;
    QStringList names;
    int index;
  } cases[] = {
      {1010, {"测试衬塑钢管", "测试PE给水管"}, 0},
      {1011, {"内衬水泥砂浆球墨铸铁管", "预应力混凝土管", "预应力钢筒混凝土管", "矩形混凝土管道"}, 0},
      {1012,
       {"测试衬塑钢管", "内衬水泥砂浆球墨铸铁管", "测试普通钢管", "测试PE给水管", "预应力混凝土管",
        "预应力钢筒混凝土管"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TFormTemplate* f = Open(c.id);
    ASSERT_NE(f, nullptr);
    QComboBox* m = f->Combo("Cbb_PipeName");
    QStringList names;
    for (int i = 0; i < m->count(); ++i) names << m->itemText(i);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(m->currentIndex(), c.index);
    EXPECT_EQ(f->Combo("cbb_SystemType")->count(), 15);
    EXPECT_EQ(f->Combo("cbb_PressureLossPersent")->currentText(), "10%");
    EXPECT_FALSE(f->Memo_CalcBook->toPlainText().isEmpty());  // computed at creation
  }
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(OutdoorInProcess, ChezyRoughnessAndRowsByMaterial) {
  TFormTemplate* f = Open(1011);
  ASSERT_NE(f, nullptr);
  const struct {
    const char* material;
    int index;
    const char* n;
    bool duct;
  } cases[] = {
      {"预应力钢筒混凝土管", 2, "0.0125", false},
      {"预应力混凝土管", 1, "0.013", false},
      {"矩形混凝土管道", 3, "0.014", true},
      {"内衬水泥砂浆球墨铸铁管", 0, "0.012", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    f->Combo("Cbb_PipeName")->setCurrentText(c.material);
    EXPECT_EQ(f->Combo("cbb_CuCaoXiShu")->currentIndex(), c.index);
    EXPECT_EQ(f->Edit("edt_CuCaoXiShu")->text(), c.n);
    EXPECT_EQ(Shown(f, "Layout_Pipe"), !c.duct);
    EXPECT_EQ(Shown(f, "Layout_Rectangle"), c.duct);
  }
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(OutdoorInProcess, HazenWilliamsCoefficientByTypeThenName) {
  TFormTemplate* f = Open(1012);
  ASSERT_NE(f, nullptr);
  const struct {
    const char* material;
    int index;
    const char* C;
    const char* hint;
  } cases[] = {
      {"测试PE给水管", 5, "150", "140~150"},
      {"测试普通钢管", 2, "100", "90~100"},
      {"预应力钢筒混凝土管", 4, "140", "120~140"},
      {"预应力混凝土管", 3, "130", "110~130"},
      {"内衬水泥砂浆球墨铸铁管", 0, "130", "120~130"},
      // Neither type nor name tells: the material's own supply coefficient, no item chosen.
      {"测试衬塑钢管", -1, "140", "140"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    f->Combo("Cbb_PipeName")->setCurrentText(c.material);
    EXPECT_EQ(f->Combo("cbb_HWCoefficient")->currentIndex(), c.index);
    EXPECT_EQ(f->Edit("edt_HWCoefficient")->text(), c.C);
    EXPECT_EQ(f->Edit("edt_HWCoefficient")->placeholderText(), c.hint);
  }
  f->Combo("cbb_HWCoefficient")->setCurrentIndex(1);
  EXPECT_EQ(f->Combo("cbb_HWCoefficient")->toolTip(), "参考值：钢管铸铁管-涂料内衬(130~140)");
  EXPECT_EQ(f->Edit("edt_HWCoefficient")->text(), "140");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(OutdoorInProcess, BadInputsAreRefusedWithTheirMessagesAndNothingIsComputed) {
  const struct {
    int id;
    const char* material;  // "" keeps the one chosen at creation
    const char* edit;
    const char* text;
    const char* message;  // "" none: the input is not read
  } cases[] = {
      {1010, "", "edt_DangLiangCuCaoDu", "", "当量粗糙度输入有误！"},
      {1010, "", "edt_Flow", "1.2.3", "流量输入有误！"},
      {1010, "", "edt_Temperature", "-", "水的温度输入有误！"},
      {1010, "", "edt_Midu", "", "水的密度输入有误！"},
      {1010, "", "edt_InnerDiamter", "", "计算内径输入有误！"},
      {1010, "", "edt_PipeLength", "", "管长输入有误！"},
      {1011, "", "edt_CuCaoXiShu", "", "管道粗糙系数输入有误！"},
      {1011, "矩形混凝土管道", "edt_B", "", "矩形混凝土管道宽度输入有误！"},
      {1011, "矩形混凝土管道", "edt_H", ".", "矩形混凝土管道高度输入有误！"},
      {1011, "矩形混凝土管道", "edt_InnerDiamter", "", ""},
      {1011, "内衬水泥砂浆球墨铸铁管", "edt_B", "", ""},
      {1012, "", "edt_HWCoefficient", "", "海姆威廉系数输入有误！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.edit);
    TFormTemplate* f = Open(c.id);
    ASSERT_NE(f, nullptr);
    if (*c.material) f->Combo("Cbb_PipeName")->setCurrentText(c.material);
    f->Btn_CalcNowMouseUp();
    ASSERT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    QLineEdit* edit = f->Edit(c.edit);
    const QString before = edit->text();
    edit->setText(c.text);
    f->Btn_CalcNowMouseUp();
    if (*c.message) {
      EXPECT_EQ(toasts, QStringList{c.message});
      EXPECT_TRUE(f->Memo_CalcBook->toPlainText().isEmpty());
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
      EXPECT_FALSE(f->Memo_CalcBook->toPlainText().isEmpty());
    }
    edit->setText(before);
    toasts.clear();
  }
}

TEST_F(OutdoorInProcess, TheAutomaticDensityHidesItsEditAndIsNotRead) {
  TFormTemplate* f = Open(1010);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(Shown(f, "Layout_MiduValue"));
  f->Combo("cbb_Midu")->setCurrentText("随温度自动");
  EXPECT_FALSE(Shown(f, "Layout_MiduValue"));
  EXPECT_TRUE(f->Combo("cbb_Midu")->isVisibleTo(f->Panel_Child));
  EXPECT_EQ(f->Control<QLabel>("lbl_Midu")->text(), "");
  f->Edit("edt_Midu")->setText("");
  f->Btn_CalcNowMouseUp();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_TRUE(f->Memo_CalcBook->toPlainText().contains("水的密度为999.70 kg/m3"));
}

TEST_F(OutdoorInProcess, NoSystemTypeIsAnUnknownSystemType) {
  for (int id : {1010, 1011, 1012}) {
    SCOPED_TRACE(id);
    TFormTemplate* f = Open(id);
    ASSERT_NE(f, nullptr);
    f->Combo("cbb_SystemType")->setCurrentIndex(-1);
    f->Btn_CalcNowMouseUp();
    EXPECT_EQ(toasts, QStringList{"未知的系统类型"});
    EXPECT_TRUE(f->Memo_CalcBook->toPlainText().isEmpty());
    toasts.clear();
  }
}

TEST(OutdoorShipped, AllThreeComputeUnderSupplyFromTheShippedDataFile) {
  const QString shipped = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  if (!QFile::exists(shipped)) GTEST_SKIP() << "data.dll is not built";
  for (const char* id : {"1010", "1011", "1012"}) {
    SCOPED_TRACE(id);
    const TDriven o = mervoxtest::Drive(shipped, {id, "get:Cbb_PipeName", "get:edt_FlowSpeed", "get:Memo_CalcBook"});
    EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
    EXPECT_FALSE(o.Get("Cbb_PipeName").isEmpty());
    EXPECT_NE(o.Get("edt_FlowSpeed"), "0");
    const QString book = o.Get("Memo_CalcBook");
    EXPECT_FALSE(book.isEmpty());
    EXPECT_FALSE(book.contains("<--"));
  }
}

}  // namespace
