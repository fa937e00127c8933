// The two supply-pipe hydraulics calculators end to end: through the form driver (a separate
// process, as a user would drive the page) and in process for what the driver cannot reach.
// Expected numbers are worked by hand (python3) from GB50015-2019 formula 3.7.14 for the
// fixture's pipe sizes; see SupplyRoutineTest.cpp for the formulas.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "SupplyFixture.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using mervoxtest::TDriven;

// The tests share one data file, but each Drive call is a fresh run that starts from the page's
// opening state.
class SupplyDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // MakeTempDir supplies the folder and db_ keeps the full path. MakeFixtureDb reports by text,
    // where an empty text means success.
    db_ = QDir(mervoxtest::MakeTempDir("supply-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, supplytest::kPipeSql), "");
  }

  // Runs the driver with the fixture data file; fails the test on a bad run.
  static TDriven Drive(const QStringList& args, const QString& dataFile = db_) {
    // A default argument is evaluated at each call, so db_ here is the path that SetUpTestSuite
    // has stored by then.
    return mervoxtest::Drive(dataFile, args);
  }
  static inline QString db_;
};

// Compared as a whole, including the line break \r\n in the middle. Its bands decide the colours
// and marks expected below, for example DN65 falls under v≤1.5.
const QString kRule101 = QStringLiteral("DN=15~20,v≤1.0;DN=25~40,v≤1.2;DN=50~70,v≤1.5;\r\nDN≥80,v≤1.8m/s");

// There is no click among the steps, so the results read here come from the calculation the page
// runs when it opens.
TEST_F(SupplyDriver, Detailed_OpensWithTheFirstMaterialAndSizeComputed) {
  const TDriven o = Drive({"1001", "get:cbb_SystemType", "get:Cbb_PipeName", "get:edt_HWCoefficient", "get:cbb_Diamter",
                           "get:edt_InnerDiamter", "get:CheckBox_CalcByInnerDiamter", "get:edt_Flow",
                           "get:cbb_FlowType", "get:edt_PipeLength", "get:cbb_PressureLossPersent", "get:edt_FlowSpeed",
                           "get:edt_HydraulicGradient", "get:Txt_SpeedRule"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("cbb_SystemType"), "生活冷水管道");
  EXPECT_EQ(o.Get("Cbb_PipeName"), "测试衬塑钢管");
  EXPECT_EQ(o.Get("edt_HWCoefficient"), "140");
  EXPECT_EQ(o.Get("cbb_Diamter"), "DN15");
  EXPECT_EQ(o.Get("edt_InnerDiamter"), "15.7");
  EXPECT_EQ(o.Get("CheckBox_CalcByInnerDiamter"), "1");
  EXPECT_EQ(o.Get("edt_Flow"), "10");
  EXPECT_EQ(o.Get("cbb_FlowType"), "L/s");
  EXPECT_EQ(o.Get("edt_PipeLength"), "100");
  EXPECT_EQ(o.Get("cbb_PressureLossPersent"), "30%");
  // 10 L/s in 15.7 mm: v = 51.654815 m/s, i = 1.370317 MPa/m.
  EXPECT_EQ(o.Get("edt_FlowSpeed"), "51.65");
  // The colour is alpha, red, green, blue, so this is opaque red: 51.65 m/s is far above the 1.0
  // m/s allowed for DN15.
  EXPECT_EQ(o.Color("edt_FlowSpeed"), "#FFFF0000");
  EXPECT_EQ(o.Get("edt_HydraulicGradient"), "1.370317");
  EXPECT_EQ(o.Get("Txt_SpeedRule"), kRule101);
}

// One main unit and the texts expected for it. The unit is spelt as the options file spells it,
// the gradient has six decimals and the three losses have two.
struct MainUnitCase {
  const char* unit;
  const char* gradient;
  const char* yc;
  const char* jb;
  const char* all;
  const char* bookAll;  // the book keeps four significant digits where the field shows fewer
};

// The losses follow from the gradient: 4.8626 kPa/m over 100 m is 486.26 kPa, 30 % of that is
// 145.88, and together they make 632.14. The three cases differ in the unit alone, so they must
// describe the same loss.
TEST_F(SupplyDriver, Detailed_TenLitresThroughFiftyMillimetresInEveryMainUnit) {
  // 10 L/s, dj 50 mm, C 140, 100 m, 30 %: v 5.092958, i 4.8626 kPa/m = 0.495849 mH2O/m,
  // friction 49.584901 mH2O, local 14.87547, total 64.460371.
  const MainUnitCase cases[] = {
      {"MPa", "0.004863", "0.49", "0.15", "0.63", "0.6321"},
      {"KPa", "4.862600", "486.26", "145.88", "632.14", "632.14"},
      {"mH2O", "0.495849", "49.58", "14.88", "64.46", "64.46"},
  };
  for (const MainUnitCase& c : cases) {
    SCOPED_TRACE(c.unit);
    const QString unit = QString::fromUtf8(c.unit);
    // The order of the steps matters. Choosing DN50 fills in the inner diameter listed for it,
    // 52.7, so the 50 has to be typed afterwards or it would be overwritten.
    const TDriven o = Drive(
        {"--option", "PressureMainUnit=" + unit, "1001", "cbb_Diamter=DN50", "edt_InnerDiamter=50", "click:Btn_CalcNow",
         "get:edt_FlowM3h", "get:edt_FlowLS", "get:edt_FlowM3s", "get:edt_FlowSpeed", "get:edt_HydraulicGradient",
         "get:edt_PressureLossYC", "get:edt_PressureLossJB", "get:edt_PressureLossAll", "get:Txt_SpeedRule",
         "get:lbl_UnitHydraulicGradient", "get:lbl_UnitPressureLossAll", "get:lbl_UnitFlowSpeed", "get:Memo_CalcBook"});
    EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
    // The same flow in three units: 10 × 3.6 = 36 m3/h, and 10 / 1000 = 0.01 m3/s.
    EXPECT_EQ(o.Get("edt_FlowM3h"), "36.00");
    EXPECT_EQ(o.Get("edt_FlowLS"), "10.00");
    EXPECT_EQ(o.Get("edt_FlowM3s"), "0.01");
    EXPECT_EQ(o.Get("edt_FlowSpeed"), "5.09");
    EXPECT_EQ(o.Color("edt_FlowSpeed"), "#FFFF0000");  // DN50 allows 1.5 m/s under usage 101
    EXPECT_EQ(o.Get("Txt_SpeedRule"), kRule101);
    EXPECT_EQ(o.Get("edt_HydraulicGradient"), c.gradient);
    EXPECT_EQ(o.Get("edt_PressureLossYC"), c.yc);
    EXPECT_EQ(o.Get("edt_PressureLossJB"), c.jb);
    // The total is rounded from the unrounded sum, not added up from the two fields above: in MPa
    // 0.63214 shows as 0.63, although 0.49 + 0.15 would give 0.64.
    EXPECT_EQ(o.Get("edt_PressureLossAll"), c.all);
    // The options file's "KPa" is written "kPa".
    const QString shown = unit == QLatin1String("KPa") ? QStringLiteral("kPa") : unit;
    EXPECT_EQ(o.Get("lbl_UnitHydraulicGradient"), shown + "/m");
    EXPECT_EQ(o.Get("lbl_UnitPressureLossAll"), shown);
    EXPECT_EQ(o.Get("lbl_UnitFlowSpeed"), "m/s");
    const QString book = o.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains("《建筑给水排水设计标准》GB50015-2019第3.7.14条"));
    // The book puts the numbers into the formula, flow in m3/s over the area of a 25 mm radius,
    // and shows three decimals where the field shows two.
    EXPECT_TRUE(book.contains(" =0.01/[π×(50/1000/2)^2]\n =5.093(m/s)"));
    // This line is expected in kPa/m for all three cases. The total below it is what follows the
    // main unit.
    EXPECT_TRUE(book.contains(" =4.862600 (kPa/m)"));
    EXPECT_TRUE(book.contains(QStringLiteral("  =%1 (%2)\n").arg(QString::fromUtf8(c.bookAll), shown)))
        << book.toStdString();
  }
}

TEST_F(SupplyDriver, Detailed_VelocityWithinTheRuleIsBlack) {
  // DN100, 106.3 mm: v = 1.126792 m/s <= 1.8.
  const TDriven o = Drive({"1001", "cbb_Diamter=DN100", "click:Btn_CalcNow", "get:edt_InnerDiamter",
                           "get:edt_FlowSpeed", "get:edt_PressureLossAll"});
  // Nobody typed this value: choosing DN100 took it from the material's list. The velocity below
  // depends on it, since the nominal 100 mm would give 1.27 m/s.
  EXPECT_EQ(o.Get("edt_InnerDiamter"), "106.3");
  EXPECT_EQ(o.Get("edt_FlowSpeed"), "1.13");
  EXPECT_EQ(o.Color("edt_FlowSpeed"), "#FF000000");
  EXPECT_EQ(o.Get("edt_PressureLossAll"), "0.02");  // 0.016054 MPa
}

// An inner diameter of 0 is refused while the box is ticked, so the missing toast shows that the
// field is not checked once the box is cleared. The size stays at the opening DN15.
TEST_F(SupplyDriver, Detailed_UncheckedInnerDiameterComputesWithTheNominalSize) {
  // 10 L/s through DN15 taken as 15 mm: v = 56.588424 m/s, i = 1.711150 MPa/m.
  const TDriven o = Drive({"1001", "CheckBox_CalcByInnerDiamter=0", "edt_InnerDiamter=0", "click:Btn_CalcNow",
                           "get:edt_FlowSpeed", "get:edt_HydraulicGradient", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("edt_FlowSpeed"), "56.59");
  EXPECT_EQ(o.Get("edt_HydraulicGradient"), "1.711150");
  EXPECT_TRUE(o.Get("Memo_CalcBook").contains("(15/1000/2)^2"));
}

// Each run opens with a valid calculation already shown, so the empty fields at the end prove that
// a refusal clears old results. Rows with two bad fields pin the order of the checks: with the
// length empty as well, the coefficient or the flow is the one reported.
TEST_F(SupplyDriver, Detailed_BadInputsAreRefusedInFormOrderAndNothingIsComputed) {
  // The steps are applied in order before the click. A diameter of 0.0009 gets the same message as
  // 0, so the check is not an exact comparison with zero.
  const struct {
    QStringList steps;
    const char* message;
  } cases[] = {
      {{"edt_HWCoefficient=-"}, "海姆威廉系数输入有误！"},
      {{"edt_Flow=."}, "流量输入有误！"},
      {{"edt_Flow="}, "流量输入有误！"},
      {{"edt_InnerDiamter=1.2.3"}, "计算内径输入有误！"},
      {{"edt_InnerDiamter=0"}, "计算内径不能等于0！"},
      {{"edt_InnerDiamter=0.0009"}, "计算内径不能等于0！"},
      {{"edt_PipeLength="}, "管长输入有误！"},
      {{"edt_PipeLength=", "edt_PipeLength=abc"}, "管长输入有误！"},  // refused whole: stays empty
      {{"edt_PipeLength=", "edt_HWCoefficient=1-"}, "海姆威廉系数输入有误！"},
      {{"edt_PipeLength=", "edt_Flow=-"}, "流量输入有误！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.join(' ').toStdString());
    const TDriven o = Drive(QStringList{"1001"} + c.steps +
                            QStringList{"click:Btn_CalcNow", "get:edt_FlowSpeed", "get:Memo_CalcBook"});
    // Comparing the whole list also proves that a single message appears, even when two fields are
    // wrong.
    EXPECT_EQ(o.toasts, QStringList{QString::fromUtf8(c.message)});
    // No result of the opening calculation stays, and the book is emptied.
    EXPECT_EQ(o.Get("edt_FlowSpeed"), "");
    EXPECT_EQ(o.Get("Memo_CalcBook"), "");
  }
}

// The grid shows up to four sizes on either side of the first passing one. DN65 is the seventh of
// twelve sizes, so the window runs from the third, DN25, to the eleventh, DN150, and leaves out
// DN15, DN20 and DN200.
TEST_F(SupplyDriver, Batch_TheFirstPassingSizeSitsInTheMiddle) {
  // 5 L/s, usage 101, inner diameters: DN65 (68.1 mm, 1.372732 m/s <= 1.5) passes first.
  const TDriven o =
      Drive({"--option", "PressureMainUnit=mH2O", "1002", "get:cbb_SystemType", "get:Cbb_PipeName",
             "get:CheckBox_CalcByInnerDiamter", "get:Edit_Flow", "get:ComboBox_FlowType", "get:edt_PipeLength",
             "get:cbb_PressureLossPersent", "get:StringGrid1", "get:Txt_SpeedRule", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  EXPECT_EQ(o.Get("cbb_SystemType"), "生活冷水管道");
  EXPECT_EQ(o.Get("Cbb_PipeName"), "测试衬塑钢管");
  EXPECT_EQ(o.Get("CheckBox_CalcByInnerDiamter"), "1");
  EXPECT_EQ(o.Get("Edit_Flow"), "5");
  EXPECT_EQ(o.Get("ComboBox_FlowType"), "L/s");
  EXPECT_EQ(o.Get("edt_PipeLength"), "100");
  EXPECT_EQ(o.Get("cbb_PressureLossPersent"), "30%");
  // The columns are the mark with the size, the total loss in the main unit and the velocity. The
  // marks turn at DN65 because DN50 still has 2.29 m/s against a limit of 1.5.
  const QList<QStringList> want = {
      {"× DN25", "340.61", "8.54"}, {"× DN32", "96.10", "5.08"}, {"× DN40", "45.36", "3.73"},
      {"× DN50", "13.84", "2.29"},  {"√ DN65", "3.97", "1.37"},  {"√ DN80", "1.72", "0.97"},
      {"√ DN100", "0.45", "0.56"},  {"√ DN125", "0.16", "0.37"}, {"√ DN150", "0.06", "0.25"},
  };
  EXPECT_EQ(o.Grid("StringGrid1"), want);
  EXPECT_EQ(o.Get("Txt_SpeedRule"), kRule101);
  const QString book = o.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // The book has one section for each of the nine grid rows.
  EXPECT_EQ(book.count("========计算过程 "), 9);
  EXPECT_TRUE(book.contains("========计算过程 DN65========"));
  EXPECT_TRUE(book.contains("q=5.00 (L/s)\n =18.00 (m3/h)\n"));
}

// With no passing size there is no middle row, so the list falls back to the last four sizes of
// the material. Velocity drops as the pipe widens, so DN200 comes closest to the limit.
TEST_F(SupplyDriver, Batch_NoPassingSizeListsTheFourLargestAllRefused) {
  // Usage 103 wants 0.7 ... 2.0 m/s; 500 L/s is 14.84 m/s even in DN200.
  const TDriven o = Drive({"--option", "PressureMainUnit=KPa", "1002", "cbb_SystemType=压力排水管道", "Edit_Flow=500",
                           "click:Btn_CalcNow", "get:StringGrid1", "get:Txt_SpeedRule", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  const QList<QStringList> want = {
      {"× DN100", "22318.93", "56.34"},
      {"× DN125", "7861.54", "36.70"},
      {"× DN150", "3112.43", "25.09"},
      {"× DN200", "867.15", "14.84"},
  };
  EXPECT_EQ(o.Grid("StringGrid1"), want);
  EXPECT_EQ(o.Get("Txt_SpeedRule"), "0.7m/s≤v≤2.0m/s");
  // The book follows the shorter list, with four sections instead of nine.
  EXPECT_EQ(o.Get("Memo_CalcBook").count("========计算过程 "), 4);
  EXPECT_TRUE(o.Get("Memo_CalcBook").contains("  =867.15 (kPa)\n"));
}

// The two runs are independent: the second opens with a valid flow again, so its message can come
// from the empty length alone.
TEST_F(SupplyDriver, Batch_BadInputsAreRefused) {
  const TDriven flow = Drive({"1002", "Edit_Flow=-", "click:Btn_CalcNow", "get:StringGrid1"});
  EXPECT_EQ(flow.toasts, QStringList{"流量输入有误！"});
  EXPECT_EQ(flow.Grid("StringGrid1").size(), 0);  // no row of the opening results stays
  const TDriven length = Drive({"1002", "edt_PipeLength=", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_EQ(length.toasts, QStringList{"管长输入有误！"});
  EXPECT_EQ(length.Get("Memo_CalcBook"), "");
}

// The rows of the shipped file may be revised, so this checks that both pages open without a
// message and show something, not particular numbers.
TEST_F(SupplyDriver, BothOpenOnTheShippedDataFile) {
  const QString shipped = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  // A build without the data file skips the test instead of failing it.
  if (!QFile::exists(shipped)) GTEST_SKIP() << "data.dll is not built";
  const TDriven a = Drive({"1001", "get:Cbb_PipeName", "get:edt_FlowSpeed", "get:Memo_CalcBook"}, shipped);
  EXPECT_TRUE(a.toasts.isEmpty()) << a.toasts.join('|').toStdString();
  EXPECT_FALSE(a.Get("Cbb_PipeName").isEmpty());
  EXPECT_NE(a.Get("edt_FlowSpeed"), "0");
  EXPECT_FALSE(a.Get("Memo_CalcBook").contains("<--"));
  const TDriven b = Drive({"1002", "get:StringGrid1", "get:Memo_CalcBook"}, shipped);
  EXPECT_TRUE(b.toasts.isEmpty()) << b.toasts.join('|').toStdString();
  EXPECT_FALSE(b.Grid("StringGrid1").isEmpty());
  EXPECT_FALSE(b.Get("Memo_CalcBook").contains("<--"));
}

// ---- in process: the plugin's own creation step, registration, captions of the grid ----

class SupplyInProcess : public mervoxtest::CalculatorPages {
 protected:
  // The base class gets a name, the SQL for the data file and the numbers of the two pages under
  // test.
  SupplyInProcess() : CalculatorPages("supply-inprocess", supplytest::kPipeSql, {1001, 1002}) {}
  // As a member it is built before the test body runs and destroyed after it, so a test may set
  // options freely and even a failed ASSERT leaves them restored.
  supplytest::OptionsGuard guard;
};

TEST_F(SupplyInProcess, BothAreRegisteredWithTheirTitles) {
  // The two ASSERT lines come first because the results of FindPlugin are dereferenced below.
  ASSERT_NE(GetHostFunc()->FindPlugin(1001), nullptr);
  ASSERT_NE(GetHostFunc()->FindPlugin(1002), nullptr);
  EXPECT_EQ(GetHostFunc()->FindPlugin(1001)->FTitle, "生活给水管水力详算");
  EXPECT_EQ(GetHostFunc()->FindPlugin(1001)->FHint, "生活给水管水力详细计算");
  EXPECT_EQ(GetHostFunc()->FindPlugin(1002)->FTitle, "生活给水管批量速算");
  EXPECT_EQ(GetHostFunc()->FindPlugin(1002)->FHint, "生活给水管流速、水损批量计算，显示多个计算结果");
  EXPECT_EQ(GetHostFunc()->CategoryName(1001), "给水");
}

// The detailed page offers 13 usages, the batch page 15. Removing entries moves the later ones up,
// so the second half checks that an entry is still judged by its own rule and not by its new
// position.
TEST_F(SupplyInProcess, DetailedDropsTheFireUsagesBatchKeepsAllFifteen) {
  TFormTemplate* a = Open(1001);
  ASSERT_NE(a, nullptr);
  QComboBox* types = a->Control<QComboBox>("cbb_SystemType");
  ASSERT_EQ(types->count(), 13);
  EXPECT_EQ(types->findText("消防给水管道"), -1);
  EXPECT_EQ(types->findText("喷淋给水管道"), -1);
  EXPECT_EQ(types->itemText(3), "消防水泵吸水管");
  EXPECT_EQ(types->itemText(12), "室外长距离管道");
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_EQ(a->Control<QComboBox>("cbb_PressureLossPersent")->count(), 21);
  EXPECT_EQ(a->Control<QComboBox>("cbb_PressureLossPersent")->itemText(20), "100%");
  // The usage after the removed ones keeps its own code: 106 judges DN <= 250 by 1.0 ... 1.2 m/s.
  types->setCurrentText("消防水泵吸水管");
  // DN100 selects the first half of the rule, and 10 L/s through 106.3 mm gives 1.126792 m/s,
  // which lies between 1.0 and 1.2 and therefore shows black.
  a->Control<QComboBox>("cbb_Diamter")->setCurrentText("DN100");
  // Calls the button's handler directly instead of sending a click.
  a->Btn_CalcNowMouseUp();
  EXPECT_EQ(a->Control<QLabel>("Txt_SpeedRule")->text(), "DN≤250, 1.0m/s≤v≤1.2m/s;DN>250, 1.2m/s≤v≤1.6m/s");
  EXPECT_EQ(TFormTemplate::EditFontColor(a->Control<QLineEdit>("edt_FlowSpeed")), 0xFF000000u);  // 1.13

  TFormTemplate* b = Open(1002);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Control<QComboBox>("cbb_SystemType")->count(), 15);
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

// Dropping the two fire usages happens when the form is made, so a second form must go through it
// again. Without that step the list would hold 15 entries.
TEST_F(SupplyInProcess, AFormMadeAfreshAfterSignOutRunsThePluginStepAgain) {
  TFormTemplate* first = Open(1001);
  ASSERT_NE(first, nullptr);
  // The pointer first is not used after this call. The plugin's FForm is null again, so the next
  // Open has to make a new form.
  GetHostFunc()->DestoryAllPluginForm();
  EXPECT_EQ(GetHostFunc()->FindPlugin(1001)->FForm, nullptr);
  TFormTemplate* again = Open(1001);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Control<QComboBox>("cbb_SystemType")->count(), 13);
  EXPECT_EQ(again->Control<QComboBox>("Cbb_PipeName")->currentText(), "测试衬塑钢管");
  // The opening calculation has run on the new form too: this is the velocity of 10 L/s in 15.7
  // mm.
  EXPECT_EQ(again->Control<QLineEdit>("edt_FlowSpeed")->text(), "51.65");
  EXPECT_FALSE(again->Memo_CalcBook->toPlainText().isEmpty());
}

TEST_F(SupplyInProcess, NoSystemTypeIsAnUnknownSystemType) {
  TFormTemplate* a = Open(1001);
  ASSERT_NE(a, nullptr);
  // Index -1 means no selection in a QComboBox. The book was filled when the page opened, so
  // finding it empty below shows that the refusal cleared it.
  a->Control<QComboBox>("cbb_SystemType")->setCurrentIndex(-1);
  a->Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts, QStringList{"未知的系统类型"});
  EXPECT_TRUE(a->Memo_CalcBook->toPlainText().isEmpty());
}

// Captions and values change by separate routes: ReplacePressureUnitCaptions rewrites the wording
// under the panel it is given, and a calculation fills the cells. A change of unit therefore needs
// both.
TEST_F(SupplyInProcess, ThePressureWordsOfLabelsAndTheGridFollowTheMainUnit) {
  // Set before the page opens, so that the opening calculation already works in kPa.
  GetOptionFunc()->PressureMainUnit = "KPa";
  TFormTemplate* b = Open(1002);
  ASSERT_NE(b, nullptr);
  ReplacePressureUnitCaptions(b->Panel_Child);
  auto* grid = b->Control<QTableWidget>("StringGrid1");
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "管径");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "全部水损kPa");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "流速m/s");
  EXPECT_EQ(grid->item(4, 1)->text(), "38.95");  // DN65: 3.971411 mH2O = 38.95 kPa

  // An options change: captions re-worded, the rerun shows the new unit.
  GetOptionFunc()->PressureMainUnit = "MPa";
  ReplacePressureUnitCaptions(b->Panel_Child);
  // Runs the calculation through the callback registered with the plugin, without touching the
  // form's button. The grid pointer stays valid because the form is the same.
  GetHostFunc()->FindPlugin(1002)->FReCalcNowProc();
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "全部水损MPa");
  // The same DN65 loss in the new unit: 38.95 kPa is 0.03895 MPa, shown with two decimals.
  EXPECT_EQ(grid->item(4, 1)->text(), "0.04");

  TFormTemplate* a = Open(1001);
  ReplacePressureUnitCaptions(a->Panel_Child);
  EXPECT_EQ(a->Control<QLabel>("lbl_UnitHydraulicGradient")->text(), "MPa/m");
  EXPECT_EQ(a->Control<QLabel>("lbl_UnitPressureLossYC")->text(), "MPa");
}

// The batch form keeps the pipe rows it read, but a data file replaced meanwhile is read afresh.
TEST_F(SupplyInProcess, TheBatchFormReadsAReplacedDataFileAgain) {
  GetOptionFunc()->PressureMainUnit = "mH2O";
  TFormTemplate* b = Open(1002);
  ASSERT_NE(b, nullptr);
  auto* grid = b->Control<QTableWidget>("StringGrid1");
  // Row 4 is the middle of the nine rows. The check is an ASSERT because the later comparisons
  // mean nothing if another size sits there.
  ASSERT_TRUE(grid->item(4, 0)->text().endsWith("DN65"));
  EXPECT_EQ(grid->item(4, 1)->text(), "3.97");  // 3.971411 mH2O with C = 140
  // A second calculation on an unchanged file must give the same figure.
  b->Control<QAbstractButton>("Btn_CalcNow")->click();
  EXPECT_EQ(grid->item(4, 1)->text(), "3.97");

  QString sql = supplytest::kPipeSql;
  // The first of the three 140s is HW_Supply, the coefficient these pages use. The next line makes
  // sure the text does not occur twice, so that the replacement cannot alter a second material.
  const QString before = "'DN', 140, 140, 140, 0.009";
  ASSERT_EQ(sql.indexOf(before), sql.lastIndexOf(before));
  sql.replace(before, "'DN', 100, 140, 140, 0.009");
  // The new file is written to the same path, so the path itself gives the form no hint that the
  // content has changed.
  FreeDB();
  ASSERT_EQ(mervoxtest::MakeFixtureDb(GetOptionFunc()->Path_DB, sql), "");
  b->Control<QAbstractButton>("Btn_CalcNow")->click();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  // The velocity does not depend on the coefficient, so DN65 is still the first passing size and
  // keeps its row. The loss alone changes.
  ASSERT_TRUE(grid->item(4, 0)->text().endsWith("DN65"));
  EXPECT_EQ(grid->item(4, 1)->text(), "7.40");  // the loss goes with C^-1.85: 3.971411 × 1.4^1.85 = 7.401
}

// Choosing a material reads its sizes from the data file. When that read fails, the user gets one
// message and the form keeps the lists it already had.
TEST_F(SupplyInProcess, ALostDataFileOnAMaterialChangeKeepsTheSizes) {
  TFormTemplate* a = Open(1001);
  ASSERT_NE(a, nullptr);
  mervoxtest::DropFixtureDb();
  // The subfolder gone is not created here, so there is no data file to open at this path.
  GetOptionFunc()->Path_DB = mervoxtest::MakeTempDir("supply-lost") + "/gone/data.dll";
  a->Control<QComboBox>("Cbb_PipeName")->setCurrentIndex(1);
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].startsWith("数据库错误：")) << toasts[0].toStdString();
  // In Sortid order the next two materials start at sizes 50 and 20, so DN15 in first place shows
  // that the old list is still there.
  EXPECT_EQ(a->Control<QComboBox>("cbb_Diamter")->itemText(0), "DN15");
  EXPECT_EQ(a->Control<QLineEdit>("edt_HWCoefficient")->text(), "140");
}

}  // namespace
