// The sprinkler and water-spray pipe calculators (6001, 7001) and the fire pump head calculators
// (5005, 6003, 7003) end to end: through the form driver on the shipped data file, and in process
// over a small pipe table for what the driver does not report (shown rows, short or sizeless
// material lists). Expected numbers are the hand-worked cases of SprinklerPumpRoutineTest.cpp,
// rounded as shown.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormDriverClient.h"
#include "ShippedData.h"
#include "UnitDialogs.h"
#include "UnitFormula.h"
#include "UnitSubFunc.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "calculators/fire/Unit06001.h"
#include "calculators/fire/Unit07001.h"
#include "calculators/fire/Unit07003.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

using mervoxtest::ShippedPipeNames;

// The line under the first line that starts with `formula`, in a book.
QString LineAfter(const QString& book, const QString& formula) {
  // The book is split without trimming, so a formula matches only from the very start of its line.
  const QStringList lines = book.split(u'\n');
  // The loop stops one line short of the end so that lines[i + 1] always exists. A formula on the
  // last line therefore counts as not found and gives the empty string, which callers assert
  // against before they evaluate the line.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].startsWith(formula)) return lines[i + 1];
  return QString();
}

// A substituted book line evaluated as a reviewer would: "=" dropped, "×" as "*", "(-" as "(0-".
double EvaluateBookLine(QString line) {
  // Trimming comes first, because the "=" is looked for only at index 0 and an indented line would
  // keep it. The rewrite turns a bracketed negative exponent into a subtraction: "130^(-1.85)" is
  // evaluated as "130^(0-1.85)".
  line = line.trimmed();
  if (line.startsWith(u'=')) line.remove(0, 1);
  line.replace(u'×', u'*').replace(QStringLiteral("(-"), QStringLiteral("(0-"));
  TFormula f;
  return f.Calc(line);
}

// ---------------------------------------------------------------- at creation, real data file

TEST(SprinklerPumpForms, EachComputesAtCreationOnTheShippedData) {
  // The names come from the shipped data, so the expected materials follow that file when its
  // wording changes. What is pinned is the position: 6001 starts on the seventh sprinkler material
  // and 7001 on the fourth water-spray one.
  const QStringList sprinkler = ShippedPipeNames(TPipeType::Pipe_Sprinkler);
  const QStringList spray = ShippedPipeNames(TPipeType::Pipe_WaterSpray);
  // These two must be fatal: at(6) and at(3) below would read past the end of a shorter list.
  ASSERT_GT(sprinkler.size(), 6);
  ASSERT_GT(spray.size(), 3);
  // The heads are the hand-worked defaults rounded to two decimals: 0.956 MPa shows as 0.96, 0.706
  // as 0.71, and 0.68 stays. The pipe forms have no head, so they name the expected starting
  // material instead.
  const struct {
    const char* id;
    const char* headEdit;  // "" for the pipe forms
    const char* head;
    QString material;
  } cases[] = {{"6001", "", "", sprinkler.at(6)},
               {"7001", "", "", spray.at(3)},
               {"5005", "edt_PumpLift", "0.96", {}},
               {"6003", "edt_SpeedPressure_MPa", "0.71", {}},
               {"7003", "edt_SpeedPressure_MPa", "0.68", {}}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const bool pipe = QString::fromUtf8(c.headEdit).isEmpty();
    // No click is among the steps, so what is read back is what the form computed by itself at
    // creation.
    QStringList args{c.id, "get:Memo_CalcBook", "get:edt_PressureLossAll"};
    if (pipe) args << Gets({"Cbb_PipeName", "edt_FlowSpeed", "edt_HydraulicGradient", "cbb_PressureLossPersent"});
    else args << QStringLiteral("get:%1").arg(c.headEdit);
    const TDriven d = Drive(args);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.isEmpty());
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    if (pipe) {
      EXPECT_EQ(d.Get("Cbb_PipeName"), c.material);
      EXPECT_EQ(d.Get("cbb_PressureLossPersent"), "30%");
      // "0" is the text of a result that was never computed, so any other speed shows that the
      // calculation ran.
      EXPECT_NE(d.Get("edt_FlowSpeed"), "0");
    } else {
      EXPECT_EQ(d.Get(c.headEdit), c.head);
      // The defaults type the local loss: its section is dropped.
      EXPECT_FALSE(book.contains(QStringLiteral("∑Pf × "))) << book.toStdString();
      EXPECT_FALSE(book.contains(QStringLiteral("局部水头损失计算"))) << book.toStdString();
    }
  }
}

// ---------------------------------------------------------------- 6001

TEST(SprinklerPipeForm, HandWorkedPipeThroughTheForm) {
  // C 120, 100 mm bore, 10 L/s, 100 m, 30 %: i = 0.216197 kPa/m, 2.20461 mH2O over the run,
  // 2.86599 mH2O in all.
  const TDriven d = Drive({"--option",
                           "DecimalDigits=4",
                           "--option",
                           "PressureMainUnit=mH2O",
                           "6001",
                           "edt_HWCoefficient=120",
                           "edt_Flow=10",
                           "edt_InnerDiamter=100",
                           "edt_PipeLength=100",
                           "click:Btn_CalcNow",
                           "get:edt_FlowLS",
                           "get:edt_FlowM3h",
                           "get:edt_FlowM3s",
                           "get:edt_FlowSpeed",
                           "get:edt_HydraulicGradient",
                           "get:edt_PressureLossYC",
                           "get:edt_PressureLossJB",
                           "get:edt_PressureLossAll",
                           "get:cbb_SystemType",
                           "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("cbb_SystemType"), QStringLiteral("喷淋给水管道"));
  // 10 L/s × 3.6 = 36 m3/h; the speed is 0.01 / (π × 0.05²) = 1.2732 m/s.
  EXPECT_EQ(d.Get("edt_FlowLS"), "10.0000");
  EXPECT_EQ(d.Get("edt_FlowM3h"), "36.0000");
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "1.2732");
  // The gradient is shown with six decimals although the option asks for four. The losses below
  // follow the option: 2.20461 gives 2.2046, 30 % of it is 0.66138 and gives 0.6614, and the sum
  // 2.86599 gives 2.8660.
  EXPECT_EQ(d.Get("edt_HydraulicGradient"), "0.022046");
  EXPECT_EQ(d.Get("edt_PressureLossYC"), "2.2046");
  EXPECT_EQ(d.Get("edt_PressureLossJB"), "0.6614");
  EXPECT_EQ(d.Get("edt_PressureLossAll"), "2.8660");
  // The book's substituted gradient line gives its printed kPa/m value.
  const QString book = d.Get("Memo_CalcBook");
  // The book prints the formula in symbols and the same formula with numbers on the next line; the
  // second one is evaluated.
  const QString line = LineAfter(book, QStringLiteral("i=6.05×"));
  ASSERT_FALSE(line.isEmpty()) << book.toStdString();
  // The tolerance of a thousandth leaves room for the rounding of the printed factors at four
  // decimals. The 7001 test, which prints six, holds its lines to 1e-5.
  EXPECT_NEAR(EvaluateBookLine(line), 0.216197, 0.216197 * 1e-3) << line.toStdString();
}

// ---------------------------------------------------------------- 7001

TEST(WaterSprayPipeForm, TypedLocalLossDropsItsSection) {
  // "#0" picks the combo item by index, and index 0 is manual input. It has to be chosen before
  // the click, because with a percentage selected the typed loss is not read.
  const TDriven d = Drive({"7001", "cbb_PressureLossPersent=#0", "edt_PressureLossJB_input=0.03", "click:Btn_CalcNow",
                           "get:edt_PressureLossJB", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_PressureLossJB"), "0.03");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // Only the line deriving the local loss from the percentage goes; the sum of friction and local
  // loss stays, since it is still how the total is formed.
  EXPECT_FALSE(book.contains(QStringLiteral("Pp=Pf×m"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("P=Pf+Pp"))) << book.toStdString();

  // 0.03 typed in mH2O is 0.03 m of water; a percentage keeps the section.
  const TDriven m =
      Drive({"--option", "PressureMainUnit=mH2O", "7001", "cbb_PressureLossPersent=#0", "edt_PressureLossJB_input=0.03",
             "cbb_PressureLossJB_input_Unit=mH2O", "click:Btn_CalcNow", "get:edt_PressureLossJB"});
  // The unit is set after the number, and the number is not converted by that: 0.03 simply becomes
  // 0.03 mH2O.
  EXPECT_EQ(m.Get("edt_PressureLossJB"), "0.03");
  // Here the unit box is left alone. The entry stays in MPa although results are shown in mH2O, so
  // 0.03 × 101.972 = 3.05916 is displayed as 3.06.
  const TDriven mpa = Drive({"--option", "PressureMainUnit=mH2O", "7001", "cbb_PressureLossPersent=#0",
                             "edt_PressureLossJB_input=0.03", "click:Btn_CalcNow", "get:edt_PressureLossJB"});
  EXPECT_EQ(mpa.Get("edt_PressureLossJB"), "3.06");
  const TDriven pct = Drive({"7001", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_TRUE(pct.Get("Memo_CalcBook").contains(QStringLiteral("Pp=Pf×m")));
}

TEST(WaterSprayPipeForm, MaterialPicksTheFormulaAndItsBookSection) {
  // At 6 decimals the substituted gradient line evaluates to the routine's gradient: steel
  // 3.46102e-4 MPa/m, copper and stainless 0.190719 kPa/m (C fixed at 130).
  const QStringList spray = ShippedPipeNames(TPipeType::Pipe_WaterSpray);
  // The wanted values are in the unit of each printed formula, MPa/m for steel and kPa/m for the
  // other two, so they can't be compared with one another directly. nameHas is a fragment searched
  // for in the shipped names, not a full name.
  const struct {
    const char* nameHas;
    const char* formula;
    double want;
    const char* kept;
    const char* dropped;
  } cases[] = {{"镀锌", "i=0.0000107×", 3.46102e-4, "普通钢管或镀锌钢管", "普通不锈钢管或铜管"},
               {"铜管", "i=105×Ch", 0.190719, "普通不锈钢管或铜管", "普通钢管或镀锌钢管"},
               {"不锈钢管", "i=105×Ch", 0.190719, "普通不锈钢管或铜管", "普通钢管或镀锌钢管"}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QString material;
    // The loop runs to the end, so the last matching name wins. Any match will do, because the
    // formula depends on the kind of material and the bore is typed below.
    for (const QString& n : spray)
      if (n.contains(QString::fromUtf8(c.nameHas))) material = n;
    ASSERT_FALSE(material.isEmpty()) << c.nameHas;
    const TDriven d =
        Drive({"--option", "DecimalDigits=6", "7001", "Cbb_PipeName=" + material, "edt_Flow=10", "edt_InnerDiamter=100",
               "click:Btn_CalcNow", "get:Memo_CalcBook", "get:edt_SpeedPressure"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    const QString book = d.Get("Memo_CalcBook");
    // The two headings exclude each other: a book holds the section of the formula that was used
    // and not the other one.
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.kept))) << book.toStdString();
    EXPECT_FALSE(book.contains(QString::fromUtf8(c.dropped))) << book.toStdString();
    const QString line = LineAfter(book, QString::fromUtf8(c.formula));
    ASSERT_FALSE(line.isEmpty()) << book.toStdString();
    EXPECT_NEAR(EvaluateBookLine(line), c.want, c.want * 1e-5) << line.toStdString();
    // The velocity pressure has no material in it: 8.11e-10 × 10² / 0.1^4 = 0.000811 MPa in all
    // three cases.
    EXPECT_EQ(d.Get("edt_SpeedPressure"), "0.000811");
  }
}

// ---------------------------------------------------------------- 5005 / 6003 / 7003

TEST(PumpHeadForms, PercentKeepsTheSectionAndTheUnitFollowsTheOption) {
  // 30 % of the default friction loss 0.10 MPa is 0.03 MPa, the same as the typed default, so the
  // head stays at 0.96. What changes is the book, which now has the percentage line.
  const TDriven pct = Drive({"5005", "cbb_PressureLossPersent=30%", "click:Btn_CalcNow", "get:edt_PumpLift",
                             "get:edt_PressureLossJB", "get:Memo_CalcBook"});
  EXPECT_TRUE(pct.toasts.isEmpty()) << pct.toasts.join('|').toStdString();
  EXPECT_EQ(pct.Get("edt_PumpLift"), "0.96");
  const QString book = pct.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("局部水头损失 ∑Pp=∑Pf × 30"))) << book.toStdString();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();

  const TDriven m = Drive({"--option", "PressureMainUnit=mH2O", "5005", "get:edt_PumpLift"});
  // The conversion starts from the unrounded head: 0.956 × 101.972 = 97.485 gives 97.49, whereas
  // the displayed 0.96 would give 97.89.
  EXPECT_EQ(m.Get("edt_PumpLift"), "97.49");
  // 6003 with hc 0.2 MPa, 7003 with the friction loss typed as 10 mH2O (0.0980661 MPa).
  const TDriven city = Drive({"6003", "edt_CityWaterPressure=0.2", "click:Btn_CalcNow", "get:edt_SpeedPressure_MPa"});
  // The city pressure is subtracted in full from the default head: 0.706 − 0.2 = 0.506, shown as
  // 0.51.
  EXPECT_EQ(city.Get("edt_SpeedPressure_MPa"), "0.51");
  const TDriven mh2o =
      Drive({"--option", "DecimalDigits=4", "7003", "edt_PressureLossYC=10", "cbb_PressureLossYC_Unit=mH2O",
             "click:Btn_CalcNow", "get:edt_SpeedPressure_MPa", "get:edt_PressureLossAll"});
  // Friction 0.0980661 plus local 0.03 is 0.1280661 MPa. Adding 0.10 at the worst point and 0.45
  // of static difference gives the 0.6780661 MPa checked next.
  EXPECT_EQ(mh2o.Get("edt_PressureLossAll"), "0.1281");
  EXPECT_EQ(mh2o.Get("edt_SpeedPressure_MPa"), "0.6781");
}

// ---------------------------------------------------------------- input errors

TEST(SprinklerPumpForms, InputMessagesRefuseAndEmptyTheResults) {
  // Each row spoils one field of an otherwise valid form, with an empty text, a lone sign or
  // point, or a number with too many points. The message has to name that field in the wording of
  // its own calculator, which differs between forms for the same edit.
  const struct {
    const char* id;
    const char* step;
    const char* toast;
    const char* result;  // a result that must keep its creation-time text
  } cases[] = {
      {"6001", "edt_HWCoefficient=", "海姆威廉系数输入有误！", "edt_PressureLossAll"},
      {"6001", "edt_Flow=1.2.3", "流量输入有误！", "edt_PressureLossAll"},
      {"6001", "edt_InnerDiamter=", "计算内径输入有误！", "edt_PressureLossAll"},
      {"6001", "edt_PipeLength=-", "管长输入有误！", "edt_PressureLossAll"},
      {"7001", "edt_Flow=", "流量输入有误！", "edt_PressureLossAll"},
      {"7001", "edt_InnerDiamter=.", "计算内径输入有误！", "edt_PressureLossAll"},
      {"7001", "edt_PipeLength=", "管长输入有误！", "edt_PressureLossAll"},
      {"5005", "edt_SafeRateK2=", "安全系数K2输入有误！", "edt_PumpLift"},
      {"5005", "edt_Height=-", "几何高差输入有误！", "edt_PumpLift"},
      {"5005", "edt_PressureLossYC=", "沿程水头损失输入有误！", "edt_PumpLift"},
      {"5005", "edt_PressureLossJB=1..", "局部水头损失输入有误！", "edt_PumpLift"},
      {"5005", "edt_MostDisadvantageousPointPressure=", "最不利点设计压力输入有误！", "edt_PumpLift"},
      {"6003", "edt_SafeRateK2=", "安全系数输入有误！", "edt_SpeedPressure_MPa"},
      {"6003", "edt_Height=", "喷头高程差输入有误！", "edt_SpeedPressure_MPa"},
      {"6003", "edt_PressureLossYC=-", "沿程水头损失输入有误！", "edt_SpeedPressure_MPa"},
      {"6003", "edt_PressureLossJB=", "局部水头损失输入有误！", "edt_SpeedPressure_MPa"},
      {"6003", "edt_MostDisadvantageousPointPressure=.", "最不利点设计压力输入有误！", "edt_SpeedPressure_MPa"},
      {"6003", "edt_CityWaterPressure=", "城市管网最低水压输入有误！", "edt_SpeedPressure_MPa"},
      {"7003", "edt_Height=", "喷头静压差输入有误！", "edt_SpeedPressure_MPa"},
      {"7003", "edt_PressureLossYC=", "沿程水头损失输入有误！", "edt_SpeedPressure_MPa"},
      {"7003", "edt_PressureLossJB=-", "局部水头损失输入有误！", "edt_SpeedPressure_MPa"},
      {"7003", "edt_MostDisadvantageousPointPressure=", "最不利点设计压力输入有误！", "edt_SpeedPressure_MPa"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d =
        Drive({c.id, QString::fromUtf8(c.step), "click:Btn_CalcNow", QStringLiteral("get:%1").arg(c.result)});
    // Comparing the whole list also proves that creation raised no toast and that the refusal is
    // told once.
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.toast)});
    // Creation had filled this result, so an empty text shows that the refused click cleared it
    // and left no figure belonging to earlier inputs.
    EXPECT_EQ(d.Get(c.result), "");
  }
  // 7001's typed local loss is read only in "手动输入"; a bad one is refused there.
  const TDriven typed = Drive(
      {"7001", "edt_PressureLossJB_input=", "click:Btn_CalcNow", "cbb_PressureLossPersent=#0", "click:Btn_CalcNow"});
  // The first click runs with a percentage selected and must ignore the empty edit; the second,
  // after the switch to manual input, must refuse it. One toast for two clicks proves both.
  EXPECT_EQ(typed.toasts, QStringList{QStringLiteral("局部水头损失输入有误！")});
  // A zero bore would divide by zero: refused as its field.
  const TDriven zero = Drive({"7001", "edt_InnerDiamter=0", "click:Btn_CalcNow"});
  // Zero is a readable number, yet it gets the same message as an unreadable bore.
  EXPECT_EQ(zero.toasts, QStringList{QStringLiteral("计算内径输入有误！")});
}

// ---------------------------------------------------------------- in process, fixture data

// Sprinkler list: a material without sizes first, then one with sizes (fewer than seven in all).
// Water-spray list: steel and copper.
const char* const kPipeSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (2, '无规格管', 5, 0, '', '', 'DN', 140, 140, 140, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (7, '测试镀锌钢管', 10, 0, '50|100', '53|100', 'DN', 120, 120, 120, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (16, '测试铜管', 20, 0, '50|100', '51|100', 'DN', 130, 140, 140, NULL, NULL, NULL, NULL, NULL);
)sql";

// Runs the forms inside the test process over the small pipe table and collects their toasts. The
// database has to be in place before a form is created, because RunFormCreate already fills the
// material list and calculates.
class SprinklerPumpPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb(QStringLiteral("sprinklerpump"), QString::fromUtf8(kPipeSql)), "");
    SetToastObserver([this](const QString& t) { toasts << t; });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it must be removed before the fixture
    // object is destroyed; a later toast would otherwise write into freed memory.
    SetToastObserver(nullptr);
    mervoxtest::DropFixtureDb();
  }
  // GoogleTest builds a new fixture object for each test, so the list starts empty and the counts
  // below are per test.
  QStringList toasts;
};

TEST_F(SprinklerPumpPages, ShortListStartsAtTheFirstAndASizelessMaterialIsRefused) {
  TForm06001 form;
  form.RunFormCreate();
  QComboBox* material = form.Combo("Cbb_PipeName");
  ASSERT_EQ(material->count(), 3);  // the three sprinkler ids of the fixture
  // With three materials the usual seventh does not exist, and the form falls back to the first.
  EXPECT_EQ(material->currentIndex(), 0);
  EXPECT_EQ(material->currentText(), QStringLiteral("无规格管"));
  ASSERT_EQ(toasts.size(), 1);  // the data error, once; nothing computed
  // "0" is the text from before any calculation: the failed one at creation leaves it alone. The
  // refused click below clears it instead, so the two cases can be told apart.
  EXPECT_EQ(form.Edit("edt_PressureLossAll")->text(), "0");
  form.Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts.size(), 2);
  EXPECT_EQ(form.Edit("edt_PressureLossAll")->text(), "");
  // Selecting a material with sizes is enough to recover. The toast count stays at two through
  // both the change and the click.
  material->setCurrentIndex(1);
  form.Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts.size(), 2) << toasts.join('|').toStdString();
  // The coefficient follows the selected material: the fixture row of this pipe holds 120, while
  // the sizeless one before it holds 140.
  EXPECT_EQ(form.Edit("edt_HWCoefficient")->text(), "120");
  EXPECT_NE(form.Edit("edt_PressureLossAll")->text(), "0");
}

TEST_F(SprinklerPumpPages, ManualLossRowShowsItsEditOnlyForManualInput) {
  TForm07001 form;
  form.RunFormCreate();
  ASSERT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  // Two water-spray materials: the first is taken.
  EXPECT_EQ(form.Combo("Cbb_PipeName")->currentText(), QStringLiteral("测试镀锌钢管"));
  QComboBox* pct = form.Combo("cbb_PressureLossPersent");
  EXPECT_EQ(pct->currentText(), "30%");
  EXPECT_EQ(pct->count(), 22);
  QLineEdit* typed = form.Edit("edt_PressureLossJB_input");
  // isHidden is used because the form is never shown: isVisible would be false for every child,
  // while isHidden tells only whether the widget itself was hidden.
  EXPECT_TRUE(typed->isHidden());
  EXPECT_TRUE(form.Combo("cbb_PressureLossJB_input_Unit")->isHidden());
  EXPECT_FALSE(form.Control<QLabel>("lbl_PressureLossPersent")->isHidden());
  // Changing the index must swap the widgets at once, without a calculation: the typed edit and
  // its unit appear and the percentage label goes.
  pct->setCurrentIndex(0);
  EXPECT_FALSE(typed->isHidden());
  EXPECT_FALSE(form.Combo("cbb_PressureLossJB_input_Unit")->isHidden());
  EXPECT_TRUE(form.Control<QLabel>("lbl_PressureLossPersent")->isHidden());
  EXPECT_EQ(pct->width(), 80);
}

TEST_F(SprinklerPumpPages, LocalLossComboTellsTheUsualShareOfTheFrictionLoss) {
  // The text is compared whole, so a change of wording in the forms has to be repeated here. Its
  // 30 % for sprinkler branches agrees with the percentage the pipe forms start with.
  const QString hint = QStringLiteral(
      "无详细资料时，管道局部水头损失可按沿程水头损失的10%～30%估算，消防给水干管和室内消火栓可按10%～20%计，"
      "自动喷水等支管较多时可按30%计。");
  TForm07001 spray;
  spray.RunFormCreate();
  // A pipe form and a pump head form are both checked, since the same advice has to appear in
  // either kind.
  EXPECT_EQ(spray.Combo("cbb_PressureLossPersent")->toolTip(), hint);
  TForm07003 head;
  head.RunFormCreate();
  EXPECT_EQ(head.Combo("cbb_PressureLossPersent")->toolTip(), hint);
}

TEST_F(SprinklerPumpPages, WaterSprayHeadHidesItsSafetyFactor) {
  TForm07003 form;
  form.RunFormCreate();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  TCalcRow* row = form.RowByName("Layout7");
  // Fatal, because the row is dereferenced on the next line.
  ASSERT_NE(row, nullptr);
  // The row still exists but is collapsed to zero height, so its edit can be reached by name and
  // filled below.
  EXPECT_EQ(row->RowHeight(), 0);
  EXPECT_EQ(form.Edit("edt_SpeedPressure_MPa")->text(), "0.68");
  // Whatever it holds, the factor takes no part.
  form.Edit("edt_SafeRateK2")->setText("x");
  // "x" is no number, so reading it would bring a refusal and an empty result. The unchanged 0.68
  // = 0.13 + 0.10 + 0.45 shows that the sum has no factor.
  form.Btn_CalcNowMouseUp();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(form.Edit("edt_SpeedPressure_MPa")->text(), "0.68");
}

}  // namespace
