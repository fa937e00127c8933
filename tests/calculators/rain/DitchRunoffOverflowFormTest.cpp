// The drainage ditch (3004), composite runoff coefficient (4002) and roof overflow (4003) forms
// end to end: through the form driver, and in process for what it cannot read (visibility,
// pictures, focus). Expected numbers are worked by hand as in DitchRunoffOverflowRoutineTest.cpp.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "TestSupport.h"
#include "calculators/drainage/Unit03004.h"
#include "calculators/rain/Unit04002.h"
#include "calculators/rain/Unit04003.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using mervoxtest::Drive;
using mervoxtest::TDriven;

// Drives the ditch, runoff and roof overflow calculators in two ways. The driver tests pass a form
// id and a list of steps (set a control, click, read a control), which run in order, and then
// check the values read, the colours and the toasts that came back. A control read twice in one
// run keeps the later reading, so the place of each read in the list matters. The page tests open
// the same forms inside the test process, where they can look at hidden edits, row heights and
// legend pictures directly.
QString Book(const TDriven& d) { return d.Get("Memo_CalcBook"); }

TEST(DitchRunoffOverflowDriver, Ditch_DefaultsGiveTheHandWorkedDepth) {
  // No click on the calculate button appears here: the results are read straight after opening, so
  // the form has to calculate its defaults by itself. The option asks for four decimals.
  const TDriven d = Drive({"--option", "DecimalDigits=4", "3004", "get:edt_WaterDepth_Out", "get:edt_FlowLS",
                           "get:edt_FlowSpeed", "get:edt_CrudeRadio", "get:Cbb_DitchMaterial", "get:Txt_SpeedRuleMax",
                           "get:Layout_GouKuan", "get:Layout_BianPoXiShu", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // The depth is found in whole millimetres. At 0.128 m and a width of 0.30 m, A = 0.0384 m2, X =
  // 0.556 m, R = 0.06906 m and v = 0.9156 m/s, which gives 35.16 L/s.
  EXPECT_EQ(d.Get("edt_WaterDepth_Out"), "0.1280");
  EXPECT_EQ(d.Get("edt_FlowLS"), "35.1596");
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "0.9156");
  EXPECT_EQ(d.Color("edt_FlowSpeed"), mervoxtest::kBlack);
  EXPECT_EQ(d.Get("edt_CrudeRadio"), "0.013");
  EXPECT_EQ(d.Get("Cbb_DitchMaterial"), "混凝土(最大流速4.0m/s)");
  // The lining allows 4.0 m/s. A depth of 0.128 m falls in the shallowest band, whose factor is
  // 0.85, so 4.0 × 0.85 = 3.40.
  EXPECT_EQ(d.Get("Txt_SpeedRuleMax"), "3、当沟渠有效水深≤0.40m时，最大设计流速为3.40m/s。");
  // Reading a layout row returns its height: 31 for a row that is shown and 0 for one that is
  // folded away. A rectangle needs the width row but not the slope row.
  EXPECT_EQ(d.Get("Layout_GouKuan"), "31");
  EXPECT_EQ(d.Get("Layout_BianPoXiShu"), "0");
  EXPECT_TRUE(Book(d).contains("迭代计算")) << Book(d).toStdString();
  EXPECT_TRUE(Book(d).contains("水力半径：R=0.06906 (m)"));
  EXPECT_TRUE(Book(d).contains("最大为3.4000m/s。"));
  EXPECT_FALSE(Book(d).contains("<--"));
}

TEST(DitchRunoffOverflowDriver, Ditch_TypeAndStyleSwitchRowsAndBook) {
  // The order of the steps decides what each check below sees. The book is read once, after the
  // first calculation, so it describes the rectangle at a given depth; edt_FlowLS and
  // lbl_BianPoXiShu1 are read again later and keep the values of style 3.
  const TDriven d = Drive({"3004",
                           "cbb_CalcType=#1",
                           "click:Btn_CalcNow",
                           "get:Layout_1_1",
                           "get:Layout_1_2",
                           "get:Layout_2_1",
                           "get:edt_FlowLS",
                           "get:Memo_CalcBook",
                           "cbb_DitchStyle=#2",
                           "get:lbl_BianPoXiShu1",
                           "cbb_DitchStyle=#5",
                           "get:Layout_GouKuan",
                           "get:Layout_BianPoXiShu",
                           "get:lbl_BianPoXiShu1",
                           "edt_BianPoXiShu1=1",
                           "click:Btn_CalcNow",
                           "get:edt_FlowM3s",
                           "cbb_DitchStyle=#3",
                           "get:lbl_BianPoXiShu1",
                           "edt_BianPoXiShu1=1.5",
                           "click:Btn_CalcNow",
                           "get:edt_FlowLS"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("Layout_1_1"), "0");
  EXPECT_EQ(d.Get("Layout_1_2"), "0");
  EXPECT_EQ(d.Get("Layout_2_1"), "31");
  // A = 0.20² × 1.5 / 2 = 0.03 m2 and X = 0.20 + 0.20 × √3.25 = 0.5606 m give v = 0.7725 m/s, and
  // so 23.17 L/s.
  EXPECT_EQ(d.Get("edt_FlowLS"), "23.17");  // last: right triangle m 1.5 at 0.20 m
  EXPECT_TRUE(Book(d).contains(" =0.06×1.057\n =0.06344 (m3/s)\n =63.44 (L/s)")) << Book(d).toStdString();
  // With the depth given there is nothing to search for, so the iteration text of the other
  // calculation type must be missing from the book.
  EXPECT_FALSE(Book(d).contains("迭代计算"));
  EXPECT_EQ(d.Get("Layout_GouKuan"), "0");
  EXPECT_EQ(d.Get("Layout_BianPoXiShu"), "31");
  EXPECT_EQ(d.Get("lbl_BianPoXiShu1"), "边坡系数：");  // style 3 read last
  EXPECT_EQ(d.Get("edt_FlowM3s"), "0.06");             // any triangle m1 1, m2 2 at 0.20 m: 0.0617 m3/s
}

// The corrected maximum by the depth shown, and the colour of a velocity at or above it.
TEST(DitchRunoffOverflowDriver, Ditch_DepthFactorAndVelocityColour) {
  // For the 4.0 m/s lining the four depth bands give 4.0 × 0.85 = 3.40, × 1.0 = 4.00, × 1.25 =
  // 5.00 and × 1.4 = 5.60. The rows at 0.40, 1.0 and 2.0 m pin the band each limit belongs to: the
  // first, the second and the last.
  const struct {
    const char* lining;
    const char* depth;
    const char* slope;
    const char* rule;
    const char* colour;
  } cases[] = {
      {"#7", "0.40", "5", "3、当沟渠有效水深≤0.40m时，最大设计流速为3.40m/s。", mervoxtest::kBlack},
      {"#7", "1.0", "5", "3、当沟渠有效水深为(0.4,1.0]m时，最大设计流速为4.00m/s。", mervoxtest::kBlack},
      {"#7", "1.5", "5", "3、当沟渠有效水深为(1.0,2.0)m时，最大设计流速为5.00m/s。", mervoxtest::kBlack},
      {"#7", "2.0", "5", "3、当沟渠有效水深≥2.0m时，最大设计流速为5.60m/s。", mervoxtest::kBlack},
      // 粗砂 0.8 m/s: at 0.20 m and 2.0675 ‰ v = 0.6800 = 0.8 × 0.85; at 2.0 m (R = 0.6/4.3) and
      // 2.929 ‰ v = 1.119966 ≤ 0.8 × 1.4, at 2.93 ‰ v = 1.120157, shown 1.12 but above it.
      {"#0", "0.20", "2.0675", "3、当沟渠有效水深≤0.40m时，最大设计流速为0.68m/s。", mervoxtest::kBlack},
      {"#0", "2.0", "2.929", "3、当沟渠有效水深≥2.0m时，最大设计流速为1.12m/s。", mervoxtest::kBlack},
      {"#0", "2.0", "2.93", "3、当沟渠有效水深≥2.0m时，最大设计流速为1.12m/s。", mervoxtest::kRed},
      {"#0", "0.20", "2.2", "3、当沟渠有效水深≤0.40m时，最大设计流速为0.68m/s。", mervoxtest::kRed},
      // The computed values are judged, not their two decimals: 0.404 m (shown 0.40) lies in
      // (0.4, 1.0]; at 2.07 ‰ v = 0.68 × √(2.07/2.0675) = 0.68041 m/s, shown 0.68, is above 0.68.
      {"#7", "0.404", "5", "3、当沟渠有效水深为(0.4,1.0]m时，最大设计流速为4.00m/s。", mervoxtest::kBlack},
      {"#0", "0.20", "2.07", "3、当沟渠有效水深≤0.40m时，最大设计流速为0.68m/s。", mervoxtest::kRed},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // Each row opens the form afresh, so no colour or text is carried over from the row before.
    // Calculation type 1 makes the depth an input, which lets a row place it exactly on a band
    // limit.
    const TDriven d = Drive({"3004", "cbb_CalcType=#1", QStringLiteral("Cbb_DitchMaterial=") + c.lining,
                             QStringLiteral("edt_WaterDepth_In=") + c.depth, QStringLiteral("edt_DitchPodu=") + c.slope,
                             "click:Btn_CalcNow", "get:edt_FlowSpeed", "get:Txt_SpeedRuleMax"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("Txt_SpeedRuleMax"), QString::fromUtf8(c.rule));
    EXPECT_EQ(d.Color("edt_FlowSpeed"), c.colour) << d.Get("edt_FlowSpeed").toStdString();
  }
}

TEST(DitchRunoffOverflowDriver, Ditch_RoadStandardListsAndRangeRoughness) {
  // Choosing the other reference replaces both the roughness and the lining lists. The roughness
  // controls are read before and after item 4 is picked, and the later reading is the one kept.
  const TDriven d = Drive({"3004", "Cbb_CalcReference=#1", "get:cbb_CrudeRadio", "get:Cbb_DitchMaterial",
                           "get:edt_CrudeRadio", "cbb_CrudeRadio=#4", "get:cbb_CrudeRadio", "get:edt_CrudeRadio",
                           "Cbb_DitchMaterial=#0", "get:Txt_SpeedRuleMax"});
  EXPECT_EQ(d.Get("cbb_CrudeRadio"), "植草皮明沟(0.6m/s) 0.050~0.09");  // last read
  // The item gives a range, 0.050~0.09, and the edit takes its lower end.
  EXPECT_EQ(d.Get("edt_CrudeRadio"), "0.05");
  EXPECT_EQ(d.Get("Cbb_DitchMaterial"), "水泥混凝土(最大流速4.0m/s)");
  // The rule is read with no click on the calculate button after the lining is chosen, so the
  // choice alone must rewrite this text. Its wording also differs from that of the first
  // reference.
  EXPECT_EQ(d.Get("Txt_SpeedRuleMax"), "3、当水深为(0.4m,1.0m]时,最大设计流速为0.8m/s。");
  // A second run is needed to see the item selected when the list is first filled, because the
  // later reading in the run above replaced it.
  const TDriven first = Drive({"3004", "Cbb_CalcReference=#1", "get:cbb_CrudeRadio", "get:edt_CrudeRadio"});
  EXPECT_EQ(first.Get("cbb_CrudeRadio"), "水泥混凝土明沟(慢抹面) 0.015");
  EXPECT_EQ(first.Get("edt_CrudeRadio"), "0.015");
}

TEST(DitchRunoffOverflowDriver, Runoff_TwoRowsAddedAndComputed) {
  const TDriven d =
      Drive({"--option", "DecimalDigits=4", "4002", "cbb_下垫面类型=水面", "edt_下垫面面积=100", "click:btn_Add",
             "cbb_下垫面类型=普通绿地", "edt_下垫面面积=300", "click:btn_Add", "click:Btn_CalcNow", "get:StringGrid1",
             "get:edt_综合雨量径流系数", "get:edt_综合流量径流系数", "get:edt_下垫面总面积", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Grid("StringGrid1"),
            (QList<QStringList>{{"水面", "1.00", "1.00", "100"}, {"普通绿地", "0.15", "0.15", "300"}}));
  // The mean is weighted by area: (1.00 × 100 + 0.15 × 300) / 400 = 145 / 400 = 0.3625. Both
  // coefficients agree because each row uses the same value for the two.
  EXPECT_EQ(d.Get("edt_综合雨量径流系数"), "0.3625");
  EXPECT_EQ(d.Get("edt_综合流量径流系数"), "0.3625");
  EXPECT_EQ(d.Get("edt_下垫面总面积"), "400.0000");
  EXPECT_TRUE(Book(d).startsWith("计算依据：\n"));
  // One tab between two cells (the view lines the columns up).
  EXPECT_TRUE(Book(d).contains("水面\t1.00\t1.00\t100\n普通绿地\t0.15\t0.15\t300\n")) << Book(d).toStdString();
  EXPECT_TRUE(Book(d).contains("ψ = 145.0000/400.0000\n  = 0.3625"));
  // Without rows this form has nothing to average, so unlike the ditch and overflow forms it opens
  // with blank results and an empty book.
  const TDriven empty = Drive({"4002", "get:edt_综合雨量径流系数", "get:Memo_CalcBook"});
  EXPECT_EQ(empty.Get("edt_综合雨量径流系数"), "");
  EXPECT_EQ(Book(empty), "");
}

TEST(DitchRunoffOverflowDriver, Overflow_StylesGiveTheirFlows) {
  // The first reads come before the style is changed and show the default style 2 as calculated on
  // opening. The later ones belong to style 3.
  const TDriven d = Drive({"--option", "DecimalDigits=4", "4003", "get:MyText_1", "get:edt_FlowLS", "get:Memo_CalcBook",
                           "cbb_YiLiuStyle=#3", "click:Btn_CalcNow", "get:MyText_2", "get:Txt_info",
                           "get:Layout_Legend", "get:Layout_GouW", "get:edt_FlowM3s"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("MyText_1"), "溢流孔宽度byL：");
  // The opening is 0.20 × 0.10 = 0.02 m2 and the gutter section 0.10 m2, so σ = 0.2 and the
  // coefficient is 320 + 65 × 0.2 = 333. Then 333 × 0.20 × 4.42869 × 0.10^1.5 = 9.3272 L/s.
  EXPECT_EQ(d.Get("edt_FlowLS"), "9.3272");
  EXPECT_TRUE(Book(d).contains("σ = 0.0200/0.1000\n  = 0.2000")) << Book(d).toStdString();
  // 562 is the factor of the pipe formula, so it must not turn up in a book written for a wall
  // opening.
  EXPECT_FALSE(Book(d).contains("562"));
  EXPECT_EQ(d.Get("MyText_2"), "溢流水位高度hy2：");
  EXPECT_EQ(d.Get("Txt_info"), "溢流水位高度等于天沟水位至管中心淹没高度\r\n计算公式只有在淹没流时才成立");
  EXPECT_EQ(d.Get("Layout_Legend"), "265");  // the picture at its own 220 px and the note's 45
  EXPECT_EQ(d.Get("Layout_GouW"), "0");
  EXPECT_EQ(d.Get("edt_FlowM3s"), "0.0315");  // 31.4827 L/s
  // edt_FlowLS was read under style 2 in the run above, so the flow of style 3 in L/s gets a run
  // of its own: 562 × 0.20² × √(2 × 9.80665 × 0.10) = 31.4827.
  const TDriven style3 =
      Drive({"--option", "DecimalDigits=4", "4003", "cbb_YiLiuStyle=#3", "click:Btn_CalcNow", "get:edt_FlowLS"});
  EXPECT_EQ(style3.Get("edt_FlowLS"), "31.4827");
}

// Every input message of the three forms: the toast, and nothing computed.
TEST(DitchRunoffOverflowDriver, InputMessages) {
  const QString slopeTail = QStringLiteral("边坡系数m=B/H,\r\n即边坡底宽“B”与深度“H”之比");
  // Each row spoils one input and leaves the others at their defaults, so the toast can be tied to
  // that input. The two limits on hy1 meet at 0.10 m: style 1 refuses 0.10 itself, and style 2
  // refuses 0.1000001.
  const struct {
    QStringList steps;
    QString toast;
  } cases[] = {
      {{"3004", "edt_CrudeRadio="}, "沟渠粗糙系数输入有误！"},
      {{"3004", "edt_DitchBottomWidth=."}, "沟底宽度输入有误！"},
      {{"3004", "edt_DitchPodu="}, "沟渠坡度输入有误！"},
      {{"3004", "edt_Flow=-"}, "流量输入有误！"},
      {{"3004", "edt_Flow=0"}, "流量输入有误！"},
      {{"3004", "cbb_CalcType=#1", "edt_WaterDepth_In="}, "有效水深输入有误！"},
      {{"3004", "cbb_DitchStyle=#2", "edt_BianPoXiShu1="}, "边坡系数1输入有误！" + slopeTail},
      {{"3004", "cbb_DitchStyle=#5", "edt_BianPoXiShu2=1..2"}, "边坡系数2输入有误！" + slopeTail},
      {{"3004", "cbb_DitchStyle=#4", "edt_BianPoXiShu1="}, "边坡系数输入有误！" + slopeTail},
      {{"4002", "cbb_下垫面类型=自定义名称", "edt_下垫面类型= ", "click:btn_Add"}, "下垫面类型不能为空！"},
      {{"4002", "edt_雨量径流系数=", "click:btn_Add"}, "雨量径流系数输入有误！"},
      {{"4002", "edt_流量径流系数=.", "click:btn_Add"}, "流量径流系数输入有误！"},
      {{"4002", "edt_下垫面面积=", "click:btn_Add"}, "面积输入有误！"},
      {{"4003", "cbb_YiLiuStyle=#0", "MyEdit_2="}, "溢流水位高度hy1输入有误"},
      {{"4003", "cbb_YiLiuStyle=#4", "MyEdit_1=-"}, "喇叭口直径DyL输入有误"},
      {{"4003", "cbb_YiLiuStyle=#1", "MyEdit_2=0.10"}, "溢流水位高度hy1不能小于或等于100mm"},
      {{"4003", "cbb_YiLiuStyle=#2", "MyEdit_2=0.1000001"}, "溢流水位高度hy1不能大于100mm"},
      {{"4003", "edt_GouW="}, "天沟断面宽度B输入有误"},
      {{"4003", "edt_GouH=."}, "天沟断面深度H输入有误"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // A row that already ends in a click tests the add button, where failure means that no row
    // reaches the grid. The others still need the calculate click, and there failure means an
    // empty book.
    const bool adds = c.steps.last().startsWith("click:");
    const TDriven d = Drive(c.steps + (adds ? QStringList{"get:StringGrid1"} : QStringList{"click:Btn_CalcNow"}) +
                            QStringList{"get:Memo_CalcBook"});
    // The whole list is compared, so a second message after the first one would fail the row as
    // well.
    EXPECT_EQ(d.toasts, QStringList{c.toast});
    if (adds) EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
    else EXPECT_EQ(Book(d), "");
  }
  // 0.1 typed as 100 mm is 100 mm for both wall-opening styles.
  const TDriven at100 = Drive({"4003", "cbb_YiLiuStyle=#2", "MyEdit_2=0.100", "click:Btn_CalcNow"});
  EXPECT_TRUE(at100.toasts.isEmpty()) << at100.toasts.join('|').toStdString();
  // The same 0.1000001 that style 2 refuses in the table is accepted by style 1, so the level is
  // compared unrounded.
  const TDriven above = Drive({"4003", "cbb_YiLiuStyle=#1", "MyEdit_2=0.1000001", "click:Btn_CalcNow"});
  EXPECT_TRUE(above.toasts.isEmpty()) << above.toasts.join('|').toStdString();
}

TEST(DitchRunoffOverflowDriver, Runoff_NoTotalAreaIsAnErrorToast) {
  // A row with area 0 may be added without a message. The failure comes only with the calculation,
  // where the weighted sum would be divided by a total area of 0.
  const TDriven d =
      Drive({"4002", "edt_下垫面面积=0", "click:btn_Add", "click:Btn_CalcNow", "get:edt_综合雨量径流系数"});
  // This has to be an ASSERT, because the next line indexes the first toast.
  ASSERT_EQ(d.toasts.size(), 1);
  EXPECT_FALSE(d.toasts[0].contains("inf", Qt::CaseInsensitive) || d.toasts[0].contains("nan", Qt::CaseInsensitive));
  EXPECT_EQ(d.Get("edt_综合雨量径流系数"), "");
}

class DitchRunoffOverflowPages : public mervoxtest::CalculatorPages {
 protected:
  // The three ids are the forms these tests work on. Each test opens its own with Open and checks
  // the pointer before using it.
  DitchRunoffOverflowPages() : CalculatorPages("ditch-runoff-overflow", QString(), {3004, 4002, 4003}) {}
};

TEST_F(DitchRunoffOverflowPages, Ditch_SlopeEditsAndLegendFollowTheStyle) {
  TFormTemplate* form = Open(3004);
  ASSERT_NE(form, nullptr);
  QComboBox* style = form->Combo("cbb_DitchStyle");
  QLineEdit* second = form->Edit("edt_BianPoXiShu2");
  QLabel* legend = form->Control<QLabel>("img_Legend");
  // The picture is kept as a QImage because images compare by their pixels, and the copy stays
  // unchanged when the label is given another picture.
  const QImage rectangle = legend->pixmap().toImage();
  EXPECT_EQ(rectangle.size(), QSize(150, 150));
  // isHidden asks about the edit's own state, so the answer does not depend on the page being on
  // screen, as isVisible would.
  EXPECT_TRUE(second->isHidden());
  style->setCurrentIndex(2);
  EXPECT_FALSE(second->isHidden());
  const QImage trapezoid = legend->pixmap().toImage();
  EXPECT_NE(trapezoid, rectangle);
  // Straight from the two-slope trapezoid to the two-slope triangle: the slope edits stay, the
  // width row goes and the legend changes.
  style->setCurrentIndex(5);
  EXPECT_FALSE(second->isHidden());
  EXPECT_EQ(form->Control<QLabel>("lbl_BianPoXiShu1")->text(), "边坡系数1：");
  EXPECT_EQ(form->RowByName("Layout_GouKuan")->RowHeight(), 0);
  EXPECT_NE(legend->pixmap().toImage(), trapezoid);
  // Style 4 has a single slope, so the second slope edit must go again after a style that used it.
  style->setCurrentIndex(4);
  EXPECT_TRUE(second->isHidden());
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(DitchRunoffOverflowPages, Runoff_CustomNameProposesTheFirstFreeNumber) {
  auto* form = dynamic_cast<TForm04002*>(Open(4002));
  ASSERT_NE(form, nullptr);
  QComboBox* kinds = form->Combo("cbb_下垫面类型");
  QLineEdit* name = form->Edit("edt_下垫面类型");
  auto* grid = form->Control<TDeleteGlyphGrid>("StringGrid1");
  QAbstractButton* add = form->Control<QAbstractButton>("btn_Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(form->RowByName("Layout_Custom")->RowHeight(), 0);
  // Item 20 is the custom entry: selecting it unfolds the name row and proposes a name.
  kinds->setCurrentIndex(20);
  EXPECT_EQ(form->RowByName("Layout_Custom")->RowHeight(), 31);
  EXPECT_EQ(name->text(), "自定义下垫面1");
  form->Edit("edt_雨量径流系数")->setText("0.5");
  form->Edit("edt_流量径流系数")->setText("0.6");
  add->click();
  // Setting the index a combo box already has emits no change signal. The test therefore goes to
  // item 0 and back so that the name is proposed anew.
  kinds->setCurrentIndex(0);
  kinds->setCurrentIndex(20);
  EXPECT_EQ(name->text(), "自定义下垫面2");
  // Item 0 wrote 0.35 over the 0.5 typed before, and returning to the custom item leaves that
  // value in place.
  EXPECT_EQ(form->Edit("edt_雨量径流系数")->text(), "0.35");  // the custom item keeps the texts
  add->click();
  kinds->setCurrentIndex(0);
  kinds->setCurrentIndex(20);
  EXPECT_EQ(name->text(), "自定义下垫面3");
  // Row 0 holds number 1, while number 2 stays in the grid. The next proposal must be 1; counting
  // the rows and adding one would give 2, a name already taken.
  grid->DeleteRow(0);
  kinds->setCurrentIndex(0);
  kinds->setCurrentIndex(20);
  EXPECT_EQ(name->text(), "自定义下垫面1");
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(DitchRunoffOverflowPages, Overflow_WallOpeningsShareOnePicture) {
  TFormTemplate* form = Open(4003);
  ASSERT_NE(form, nullptr);
  QComboBox* style = form->Combo("cbb_YiLiuStyle");
  QLabel* legend = form->Control<QLabel>("img_Legend");
  EXPECT_EQ(style->currentIndex(), 2);
  // Style 2 is the one selected on opening. Its picture is kept as the reference for style 1,
  // which must show the same, and for style 0, which must not.
  const QImage wall2 = legend->pixmap().toImage();
  style->setCurrentIndex(1);
  EXPECT_EQ(legend->pixmap().toImage(), wall2);
  // The gutter section enters only the formula of style 2, so leaving that style folds its row.
  EXPECT_EQ(form->RowByName("Layout_GouW")->RowHeight(), 0);
  style->setCurrentIndex(0);
  EXPECT_NE(legend->pixmap().toImage(), wall2);
  // The picture is shown at its own size (its marks read at the page's text size), the note
  // under it.
  EXPECT_EQ(form->RowByName("Layout_Legend")->RowHeight(), 220);
  EXPECT_EQ(legend->pixmap().size(), QSize(250, 220));
  style->setCurrentIndex(4);
  // The note of style 4 adds 22.5 to the picture's 220, half of the 45 that the two-line note of
  // style 3 takes.
  EXPECT_EQ(form->RowByName("Layout_Legend")->RowHeight(), 220 + 22.5);
  EXPECT_EQ(DrawOverflowLegend(3).size(), QSize(250, 220));
}

}  // namespace
