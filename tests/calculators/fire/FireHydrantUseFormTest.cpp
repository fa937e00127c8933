// The hydrant-use calculators end to end: outlet pressure (5006), protection radius (5007) and
// fire-engine suction lift (5011) through the form driver, and in process for what the driver
// does not report (enabled states, pictures). Expected numbers are the hand-worked cases of
// FireHydrantUseRoutineTest.cpp, rounded as shown.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "UnitFitPicture.h"
#include "calculators/fire/Unit05006.h"
#include "calculators/fire/Unit05007.h"
#include "calculators/fire/Unit05011.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

using mervoxtest::kBlack;
using mervoxtest::kRed;

// These reads are appended after the last click of a step list, so the boxes are read as the final
// calculation left them, whether filled or emptied.
const QStringList kOutletResults = Gets({"edt_FullWaterColumnLength", "edt_WaterGunFlow", "edt_WaterGunPressure",
                                         "edt_FireHoseLoss", "edt_HydrantPressure", "edt_Reaction"});

// ---------------------------------------------------------------- 5006

TEST(HydrantOutletForm, DefaultsWithTheColumnCorrectedToTenMetres) {
  // No input is set, so the form's own defaults are worked: height 4.50 m and angle 45° give a
  // 4.95 m column, which the default limit raises to 10 m. Every later figure of this test follows
  // from the raised column, not from 4.95.
  const TDriven d = Drive(QStringList{"5006", "click:Btn_CalcNow", "get:Memo_CalcBook"} + kOutletResults);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_FullWaterColumnLength"), "10.00");
  // Black because the colour is judged after the correction: 10 m is not below 10 m. The same 4.95
  // m column left uncorrected is red in the next test.
  EXPECT_EQ(d.Color("edt_FullWaterColumnLength"), kBlack);
  EXPECT_EQ(d.Get("edt_WaterGunFlow"), "4.62");
  EXPECT_EQ(d.Get("edt_WaterGunPressure"), "0.13");
  // The boxes are in MPa here while the book works in metres of water: 0.9179 mH2O / 101.972 =
  // 0.0090 MPa, shown as 0.01, and 13.55 mH2O at the nozzle becomes 0.13.
  EXPECT_EQ(d.Get("edt_FireHoseLoss"), "0.01");
  EXPECT_EQ(d.Get("edt_HydrantPressure"), "0.16");
  // 0.1615 MPa is under the outlet's 0.25 MPa minimum, so this box is red although the column
  // passes. The two colours are independent of each other.
  EXPECT_EQ(d.Color("edt_HydrantPressure"), kRed);
  EXPECT_EQ(d.Get("edt_Reaction"), "8.03");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // (4.50 - 1) / 0.7071 = 4.950. The book keeps the computed column even though 10 m replaces it,
  // and the correction paragraph checked next explains the change.
  EXPECT_TRUE(book.contains(QStringLiteral("Sk = (4.50 - 1) / sin45.00°\n= 4.950 (m)\n"))) << book.toStdString();
  EXPECT_TRUE(
      book.contains(QStringLiteral("\n水枪充实水柱长度校正：\n由于计算所得充实水柱长度小于 10 m，"
                                   "所以取计算水枪充实水柱长度为 10 m。\n")))
      << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("消防水带类型：长25米口径65mm衬胶水带\n")));
  // The sum is 16.4679 mH2O, and 16.4679 / 101.972 = 0.1615 MPa. Nozzle pressure, hose loss and
  // the fixed 2 m must all be in metres of water before they are added; the conversion comes last.
  EXPECT_TRUE(book.contains(QStringLiteral("Hxh=13.55+0.9179+2\n=16.47 (mH2O)\n=0.1615 (MPa)\n")))
      << book.toStdString();
  // The same force in both units: 8.027 kgf × 9.80665 = 78.72 N. The book keeps four significant
  // digits where the result box shows 8.03.
  EXPECT_TRUE(book.contains(QStringLiteral("=8.027 (kgf)\n=78.72 (N)\n")));
}

TEST(HydrantOutletForm, ColoursJudgeTheComputedValues) {
  // Steps for each row start from the defaults, and #0 in the limit box turns the correction off.
  // In metres of water the outlet minimum of 0.25 MPa is 0.25 × 101.972 = 25.49, so 8.67, 16.46
  // and 16.43 are red and 68.13 is black. The columns come from (height - 1) / sin(angle), for
  // example (5.99 - 1) / 0.5 = 9.98 and (20 - 1) / 0.8660 = 21.94.
  const struct {
    const char* name;
    QStringList steps;
    const char *column, *columnColor, *outlet, *outletColor;
  } cases[] = {
      // No correction: the column stays 4.95 m (red); the pressures in metres of water.
      {"uncorrected", {"cbb_FullWaterColumnLengthLimit=#0"}, "4.95", kRed, "8.67", kRed},
      // 9.996 m shows as 10.00 but is judged as computed: below 10.
      {"rounds up to 10",
       {"edt_FirePointHeight=5.998", "edt_WaterGunAngle=30", "cbb_FullWaterColumnLengthLimit=#0"},
       "10.00",
       kRed,
       "16.46",
       kRed},
      {"just below 10",
       {"edt_FirePointHeight=5.99", "edt_WaterGunAngle=30", "cbb_FullWaterColumnLengthLimit=#0"},
       "9.98",
       kRed,
       "16.43",
       kRed},
      // 20 m at 60°, 13 mm nozzle, 20 m of 50 mm linen hose: 21.94 m and 68.13 mH2O (0.67 MPa).
      {"tall",
       {"edt_FirePointHeight=20", "edt_WaterGunAngle=60", "cbb_WaterGunDiameter=13", "cbb_FireHoseType=#0",
        "edt_FireHoseLength=20", "cbb_FullWaterColumnLengthLimit=#2"},
       "21.94",
       kBlack,
       "68.13",
       kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Options go before the form number and input steps after it. The row's inputs must precede
    // the click, and the reads must follow it.
    const TDriven d = Drive(QStringList{"--option", "PressureMainUnit=mH2O", "5006"} + c.steps +
                            QStringList{"click:Btn_CalcNow", "get:Memo_CalcBook"} + kOutletResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_FullWaterColumnLength"), c.column);
    EXPECT_EQ(d.Color("edt_FullWaterColumnLength"), c.columnColor);
    EXPECT_EQ(d.Get("edt_HydrantPressure"), c.outlet);
    EXPECT_EQ(d.Color("edt_HydrantPressure"), c.outletColor);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--"));
    // The correction paragraph only where the minimum replaced the column.
    EXPECT_EQ(book.contains(QStringLiteral("水枪充实水柱长度校正")), false) << book.toStdString();
  }
  const TDriven uncorrected = Drive({"--option", "PressureMainUnit=mH2O", "5006", "cbb_FullWaterColumnLengthLimit=#0",
                                     "click:Btn_CalcNow", "get:edt_WaterGunPressure"});
  // This is the nozzle's share of the 8.67 mH2O outlet pressure in the first row: 6.25, about 0.42
  // of hose loss and the fixed 2 m. The loss follows the square of the flow, and so the nozzle
  // pressure: 0.9179 × 6.25 / 13.55 = 0.42.
  EXPECT_EQ(uncorrected.Get("edt_WaterGunPressure"), "6.25");
}

// The outlet's 0.25 MPa minimum judged on the computed pressure in every main unit, at two
// decimals: 11.30 m without correction gives Hxh = 25.0478 mH2O = 0.245634 MPa (factor 101.972,
// worked with python3), below the minimum though MPa at two decimals shows 0.25; 11.50 m gives
// 0.251620 MPa, above it.
TEST(HydrantOutletForm, OutletMinimumJudgedInEveryUnitAtTwoDecimals) {
  // The limit is 0.25 MPa, 250 kPa or 25.49 mH2O. The two MPa rows show the same text and differ
  // only in colour, so a judgement made on the displayed text would fail one of them.
  const struct {
    const char *unit, *height, *shown, *color;
  } cases[] = {
      {"MPa", "11.30", "0.25", kRed},   {"KPa", "11.30", "245.63", kRed},   {"mH2O", "11.30", "25.05", kRed},
      {"MPa", "11.50", "0.25", kBlack}, {"KPa", "11.50", "251.62", kBlack}, {"mH2O", "11.50", "25.66", kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.height);
    // The number of decimals is set explicitly because the expected texts depend on it. The
    // correction is off so that the column, and with it the pressure, comes from the height alone.
    const TDriven d =
        Drive({"--option", QStringLiteral("PressureMainUnit=") + c.unit, "--option", "DecimalDigits=2", "5006",
               "cbb_FullWaterColumnLengthLimit=#0", QStringLiteral("edt_FirePointHeight=") + c.height,
               "click:Btn_CalcNow", "get:edt_HydrantPressure"});
    EXPECT_EQ(d.Get("edt_HydrantPressure"), c.shown);
    EXPECT_EQ(d.Color("edt_HydrantPressure"), c.color);
  }
}

TEST(HydrantOutletForm, RefusedInputsAndRoutineErrorsEmptyTheResults) {
  // Expected twice, for an empty height and for 0.99, which is a valid number just under the 1 m
  // limit. A height of exactly 1 passes this check, as the fifth click shows.
  const QString height = QStringLiteral("着火点离地高度输入有误！\r\n注意：高度不宜小于1m");
  // One page: each bad input is refused on its own "计  算", then mended before the next.
  const TDriven d =
      Drive(QStringList{"5006", "edt_FirePointHeight=", "click:Btn_CalcNow", "edt_FirePointHeight=0.99",
                        "click:Btn_CalcNow", "edt_FirePointHeight=4.5", "edt_WaterGunAngle=-", "click:Btn_CalcNow",
                        "edt_WaterGunAngle=45", "edt_FireHoseLength=1.2.3", "click:Btn_CalcNow",
                        "edt_FireHoseLength=25", "edt_FirePointHeight=1", "cbb_FullWaterColumnLengthLimit=#0",
                        "click:Btn_CalcNow", "edt_FirePointHeight=4.5", "edt_WaterGunAngle=0", "click:Btn_CalcNow"} +
            kOutletResults);
  // One message for each of the six clicks, so a mended input leaves no message behind. Height 1
  // gives a column of (1 - 1) / sin45° = 0, which with the correction off fails inside the
  // routine, hence the "出错：" prefix. Angle 0 would make the sine divisor zero and is already
  // refused as input, with the same message as the unreadable "-".
  EXPECT_EQ(d.toasts,
            (QStringList{height, height, QStringLiteral("水枪倾角输入有误！"), QStringLiteral("消防水带长度输入有误！"),
                         QStringLiteral("出错：着火点高度过高，无法计算水枪喷嘴压力！"),
                         QStringLiteral("水枪倾角输入有误！")}));
  // No result of the creation-time calculation stays beside the refused angle.
  for (const char* r : {"edt_FullWaterColumnLength", "edt_WaterGunFlow", "edt_HydrantPressure", "edt_Reaction"})
    EXPECT_EQ(d.Get(r), "") << r;
}

TEST(HydrantOutletForm, HoseTextAndPicture) {
  const TDriven d =
      Drive({"5006", "edt_FireHoseLength=30", "cbb_FireHoseType=#1", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  // The line is put together from the typed length and the chosen hose type, so both must differ
  // from the default 25 m and 65 mm for the check to prove anything.
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains(QStringLiteral("消防水带类型：长30米口径50mm衬胶水带\n")));

  // The form is only constructed and RunFormCreate is not called, so the picture has to be in
  // place by the end of the constructor.
  TForm05006 form;
  auto* image = form.Control<TFitPicture>("Image1");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixmap().size(), QSize(347, 312));
}

// ---------------------------------------------------------------- 5007

TEST(HydrantRadiusForm, OptionsSetTheColumn) {
  // The second option puts 10 m in the column box. The projection is 0.71 of the column, 10 × 0.71
  // = 7.10, where an unrounded cos 45° would give 7.07. The radius adds the reduced hose length:
  // 0.80 × 25 + 7.10 = 27.10.
  const TDriven d = Drive({"5007", "click:Layout_OP2", "click:Btn_CalcNow", "get:edt_FullWaterColumnLength",
                           "get:edt_FullWaterColumnLength_Projection", "get:edt_HydrantProtectionRadius", "get:rb_1",
                           "get:rb_2", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty());
  EXPECT_EQ(d.Get("edt_FullWaterColumnLength"), "10");
  EXPECT_EQ(d.Get("edt_FullWaterColumnLength_Projection"), "7.10");
  EXPECT_EQ(d.Get("edt_HydrantProtectionRadius"), "27.10");
  EXPECT_EQ(d.Get("rb_1"), "0");
  EXPECT_EQ(d.Get("rb_2"), "1");
  EXPECT_TRUE(d.Get("Memo_CalcBook").endsWith(QStringLiteral("R0 = 0.80 × 25.00 + 7.10\n= 27.10 (m)\n")))
      << d.Get("Memo_CalcBook").toStdString();

  // Nothing is clicked, so these values come from the calculation made when the form is created,
  // with the first option's 13 m: 13 × 0.71 = 9.23 and 20 + 9.23 = 29.23.
  const TDriven defaults =
      Drive({"5007", "get:edt_FullWaterColumnLength_Projection", "get:edt_HydrantProtectionRadius"});
  EXPECT_EQ(defaults.Get("edt_FullWaterColumnLength_Projection"), "9.23");
  EXPECT_EQ(defaults.Get("edt_HydrantProtectionRadius"), "29.23");
}

TEST(HydrantRadiusForm, OwnColumnOnlyWithTheFourthOption) {
  TForm05007 form;
  // Creation has to run first: the checks below rely on the starting state, with the first option
  // chosen and the column and angle boxes locked.
  form.RunFormCreate();
  QLineEdit* column = form.Edit("edt_FullWaterColumnLength");
  ASSERT_NE(column, nullptr);
  EXPECT_FALSE(column->isEnabled());
  EXPECT_FALSE(form.Edit("edt_WaterGunAngle")->isEnabled());
  // The radio buttons take no clicks of their own: the whole row does.
  EXPECT_TRUE(form.Control<QRadioButton>("rb_1")->isChecked());
  // With this attribute Qt passes the mouse event through to the widget beneath, so a click on the
  // button itself also reaches the row.
  EXPECT_TRUE(form.Control<QRadioButton>("rb_3")->testAttribute(Qt::WA_TransparentForMouseEvents));

  form.Control<TClickableFrame>("Layout_OP3")->Click();
  EXPECT_EQ(column->text(), "13");
  form.Control<TClickableFrame>("Layout_OP2")->Click();
  EXPECT_EQ(column->text(), "10");
  form.Control<TClickableFrame>("Layout_OP4")->Click();
  EXPECT_TRUE(column->isEnabled());
  EXPECT_EQ(column->text(), "10");  // kept
  EXPECT_TRUE(form.Control<QRadioButton>("rb_4")->isChecked());
  column->setText("12");
  // 12 × 0.71 = 8.52 and 20 + 8.52 = 28.52: the typed column is used, not the 10 m left by the
  // second option.
  form.Btn_CalcNowMouseUp();
  EXPECT_EQ(form.Edit("edt_FullWaterColumnLength_Projection")->text(), "8.52");
  EXPECT_EQ(form.Edit("edt_HydrantProtectionRadius")->text(), "28.52");
  // Going back to a fixed option overwrites the typed 12 and locks the box again, so an own value
  // does not survive the change.
  form.Control<TClickableFrame>("Layout_OP1")->Click();
  EXPECT_EQ(column->text(), "13");
  EXPECT_FALSE(column->isEnabled());
  EXPECT_FALSE(form.Control<QRadioButton>("rb_4")->isChecked());
}

TEST(HydrantRadiusForm, InputMessagesInFormOrder) {
  // The fourth option comes first because only it opens the column box for input. Each field is
  // mended before the next is spoilt, so every click meets exactly one bad value and gives one
  // message. A lone "." is not empty but is still no number.
  const TDriven d =
      Drive(QStringList{"5007", "click:Layout_OP4", "edt_FullWaterColumnLength=", "click:Btn_CalcNow",
                        "edt_FullWaterColumnLength=13", "edt_CurvedReductionFactors=.", "click:Btn_CalcNow",
                        "edt_CurvedReductionFactors=0.8", "edt_FireHoseLength=", "click:Btn_CalcNow",
                        "edt_FireHoseLength=25", "edt_WaterGunAngle=", "click:Btn_CalcNow"} +
            Gets({"edt_HydrantProtectionRadius"}));
  EXPECT_EQ(d.toasts,
            (QStringList{QStringLiteral("水枪充实水柱长度输入有误！"), QStringLiteral("消防水带弯曲折减系数输入有误！"),
                         QStringLiteral("消防水带长度输入有误！"), QStringLiteral("水枪倾角输入有误！")}));
  // The 29.23 m worked at creation must not remain beside a refused input.
  EXPECT_EQ(d.Get("edt_HydrantProtectionRadius"), "");
}

// ---------------------------------------------------------------- 5011

TEST(FireEngineSuctionForm, ResultsAndTheFixedNote) {
  const QStringList results = Gets({"edt_AtmosphericP_mH2O", "edt_FireEngineH", "lbl_1NoChange", "Memo_CalcBook"});
  // Again no click: these are creation-time results. The lift is 4.00 m less than the atmospheric
  // pressure, 10.00 - 4.00 = 6.00 here and 6.80 - 4.00 = 2.80 at 3500 m.
  const TDriven defaults = Drive(QStringList{"5011"} + results);
  EXPECT_TRUE(defaults.toasts.isEmpty());
  EXPECT_EQ(defaults.Get("edt_AtmosphericP_mH2O"), "10.00");
  EXPECT_EQ(defaults.Get("edt_FireEngineH"), "6.00");
  EXPECT_EQ(defaults.Get("Memo_CalcBook"), FireEngineSuctionNote());
  // Part of the note's text is checked as well, since the comparison above would also hold if both
  // sides were empty.
  EXPECT_TRUE(
      FireEngineSuctionNote().contains(QStringLiteral("1消防水池应设置取水口(井)，且吸水高度不应大于6.0m；\n")));

  // 3500 m lies halfway between the last two rows; 7000 m, beyond the table, and an empty altitude
  // are then refused: no result of 3500 m stays, and the note does (also with every variable
  // listed: no book is rendered at all).
  const QStringList options{"--option", "ShowAllVariant=1", "--option", "PressureMainUnit=MPa", "5011"};
  // The table ends at 4000 m, so 3500 m is interpolated between the rows for 3000 m and 4000 m.
  // The results stay in metres of water although the main unit is set to MPa.
  const TDriven halfway = Drive(options + QStringList{"edt_Altitude=3500", "click:Btn_CalcNow"} + results);
  EXPECT_EQ(halfway.Get("edt_AtmosphericP_mH2O"), "6.80");
  EXPECT_EQ(halfway.Get("edt_FireEngineH"), "2.80");
  // Each Drive starts from a new form, so 3500 m is calculated again here to give the refused
  // altitudes a result to clear.
  const TDriven d = Drive(options +
                          QStringList{"edt_Altitude=3500", "click:Btn_CalcNow", "edt_Altitude=7000",
                                      "click:Btn_CalcNow", "edt_Altitude=", "click:Btn_CalcNow"} +
                          results);
  EXPECT_EQ(d.toasts,
            (QStringList{QStringLiteral("海拔高度超出表4-2的范围(0~4000m)！"), QStringLiteral("海拔高度输入有误！")}));
  EXPECT_EQ(d.Get("edt_AtmosphericP_mH2O"), "");
  EXPECT_EQ(d.Get("edt_FireEngineH"), "");
  // The unit label must not follow the MPa option, because the values beside it are not converted.
  EXPECT_EQ(d.Get("lbl_1NoChange"), "mH2O");
  EXPECT_EQ(d.Get("Memo_CalcBook"), FireEngineSuctionNote());
}

TEST(FireEngineSuctionForm, TablePicture) {
  TForm05011 form;
  auto* viewer = form.Control<QScrollArea>("ImageViewer1");
  ASSERT_NE(viewer, nullptr);
  // The cast gives null both when the scroll area holds no widget and when it holds another type,
  // so the assertion below covers both before the picture is used.
  auto* picture = qobject_cast<TFitPicture*>(viewer->widget());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(723, 129));
}

}  // namespace
