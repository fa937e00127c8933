// The insulation calculators (10001 to 10004) through their forms: the results at creation, the
// input messages, a refused calculation, the city look-up panel and the form driver. Expected
// numbers are those of InsulationRoutineTest.cpp (worked by hand), rounded as shown.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "InsulationFixture.h"
#include "UnitOptionFunc.h"
#include "calculators/special/UnitInsulationForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

using mervoxtest::TDriven;

class InsulationPages : public mervoxtest::CalculatorPages {
 protected:
  InsulationPages() : CalculatorPages("insulation-pages", insulationfixture::kSql, {10001, 10002, 10003, 10004}) {}
  void SetUp() override {
    CalculatorPages::SetUp();
    GetOptionFunc()->DecimalDigits = 2;
  }
  TInsulationForm* OpenForm(int id) { return static_cast<TInsulationForm*>(Open(id)); }
  static QString Text(TInsulationForm* f, const char* name) { return f->Edit(QString::fromUtf8(name))->text(); }
  static void Click(TInsulationForm* f, const char* name) {
    f->Control<QAbstractButton>(QString::fromUtf8(name))->click();
  }
};

TEST_F(InsulationPages, EachComputesAtCreation) {
  const struct {
    int id;
    const char* edit;
    const char* want;
  } cases[] = {
      {10001, "edt_OuterDiamter", "60"},
      {10001, "edt_MaxHeatLoss", "58.40"},
      {10001, "edt_InsulationLayerSurfaceTemp", "17.32"},
      {10001, "edt_HeatConductivityCoefficient", "0.0400"},
      {10001, "edt_InsulationLayerOuterD", "110.00"},
      {10001, "edt_InsulationLayerThickness", "25.00"},
      {10001, "edt_BestInsulationLayerThickness", "25.00"},
      {10002, "edt_InnerDiamter", "40.8"},
      {10002, "edt_MaxHeatLoss", "52.37"},
      {10002, "edt_InsulationLayerOuterD", "93.00"},
      {10002, "edt_InsulationLayerThickness", "21.50"},
      {10002, "edt_BestInsulationLayerThickness", "25.00"},
      {10003, "edt_IFWillDew", "有结露可能"},
      {10003, "edt_InsulationLayerSurfaceTemp", "28.30"},
      {10003, "edt_HeatConductivityCoefficient", "0.0365"},
      {10003, "edt_InsulationLayerOuterD", "87.00"},
      {10003, "edt_InsulationLayerThickness", "18.90"},
      {10003, "edt_BestInsulationLayerThickness", "20.00"},
      {10004, "edt_InsulationLayerOuterD", "72.00"},
      {10004, "edt_InsulationLayerThickness", "15.40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.edit);
    TInsulationForm* f = OpenForm(c.id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Text(f, c.edit), QString::fromUtf8(c.want));
  }
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  for (int id : {10001, 10002, 10003, 10004}) {
    SCOPED_TRACE(id);
    const QString book = OpenForm(id)->Memo_CalcBook->toPlainText();
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("《管道和设备保温、防结露及电伴热》16S401")));
    EXPECT_TRUE(book.contains(QStringLiteral("绝热层厚度以5mm分档")));
  }
  const QString dewBook = OpenForm(10003)->Memo_CalcBook->toPlainText();
  EXPECT_TRUE(dewBook.contains(QStringLiteral("=2·0.03649/8.141·3.519"))) << dewBook.toStdString();
  EXPECT_TRUE(dewBook.contains(QStringLiteral(" =1.40/2·(87.00-60.00)"))) << dewBook.toStdString();
  const QString plasticBook = OpenForm(10002)->Memo_CalcBook->toPlainText();
  EXPECT_TRUE(plasticBook.contains(QStringLiteral("/(2·0.24)·ln(50.00/40.80)+1/11.63]}"))) << plasticBook.toStdString();
}

// The recommended thickness is the computed one rounded up to the 5 mm step: shown with the
// option's decimals like the other results, printed whole in the book.
TEST_F(InsulationPages, RecommendedThicknessTakesTheOptionsDecimals) {
  GetOptionFunc()->DecimalDigits = 3;
  const struct {
    int id;
    const char* shown;
    const char* book;
  } cases[] = {
      {10001, "25.000", "确定保温层厚度为25mm。"},        // 25.00 mm computed
      {10002, "25.000", "确定保温层厚度为25mm。"},        // 21.50 mm
      {10003, "20.000", "确定防结露绝热层厚度为20mm。"},  // 18.90 mm
      {10004, "20.000", "确定防结露绝热层厚度为20mm。"},  // 15.40 mm
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TInsulationForm* f = OpenForm(c.id);
    Click(f, "Btn_CalcNow");
    EXPECT_EQ(Text(f, "edt_BestInsulationLayerThickness"), QString::fromUtf8(c.shown));
    const QString book = f->Memo_CalcBook->toPlainText();
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.book))) << book.toStdString();
  }
}

TEST_F(InsulationPages, InputMessagesAndRefusedCalculation) {
  const struct {
    int id;
    const char* edit;
    const char* message;
  } cases[] = {
      {10001, "edt_LiquidTemp", "管内介质温度输入有误！"}, {10001, "edt_YearAverageTemp", "年平均环境温度输入有误！"},
      {10001, "edt_OuterDiamter", "管道外径输入有误！"},   {10002, "edt_InnerDiamter", "管道内径输入有误！"},
      {10003, "edt_AmbientTemp", "环境温度输入有误！"},    {10004, "edt_DewTemp", "露点温度输入有误！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    TInsulationForm* f = OpenForm(c.id);
    Click(f, "Btn_CalcNow");
    ASSERT_FALSE(Text(f, "edt_InsulationLayerOuterD").isEmpty());
    const QString typed = Text(f, c.edit);
    f->Edit(QString::fromUtf8(c.edit))->setText("1..5");
    toasts.clear();
    Click(f, "Btn_CalcNow");
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Text(f, "edt_InsulationLayerOuterD"), "");  // no result of the inputs before
    f->Edit(QString::fromUtf8(c.edit))->setText(typed);
  }
  // A medium hardly warmer than the air needs no insulation by this criterion (R < 0, see
  // InsulationRoutineTest): the form shows a thickness of 0, says so, and the book ends on it.
  for (int id : {10001, 10002}) {
    SCOPED_TRACE(id);
    TInsulationForm* f = OpenForm(id);
    f->Edit("edt_LiquidTemp")->setText("15");
    toasts.clear();
    Click(f, "Btn_CalcNow");
    EXPECT_EQ(toasts, QStringList{QStringLiteral("按最大允许热损失量计算，可不设置保温层")});
    EXPECT_EQ(Text(f, "edt_InsulationLayerThickness"), "0.00");
    EXPECT_EQ(Text(f, "edt_BestInsulationLayerThickness"), "0.00");
    const QString book = f->Memo_CalcBook->toPlainText();
    EXPECT_TRUE(book.contains(QStringLiteral("按最大允许热损失量计算可不设置保温层，绝热层厚度为0mm。")))
        << book.toStdString();
    EXPECT_FALSE(book.contains(QStringLiteral("经计算，得绝热层外径"))) << book.toStdString();
  }
}

TEST_F(InsulationPages, CityPanelFillsTheEditsWithoutRecalculating) {
  TInsulationForm* f = OpenForm(10003);
  f->Combo("cbb_AmbientTempType")->setCurrentIndex(1);
  f->Combo("cbb_DewTempType")->setCurrentIndex(2);
  // "取  消" and the close picture change nothing.
  for (const char* leave : {"btn_Cancle", "Image_CloseCalcDL"}) {
    SCOPED_TRACE(leave);
    Click(f, "QKBtn_GetDewTemp");
    ASSERT_TRUE(f->LookupPanel()->IsOpen());
    EXPECT_TRUE(f->vsBox_Calc->isHidden());
    f->cbb_Province->setCurrentIndex(1);
    Click(f, leave);
    EXPECT_FALSE(f->LookupPanel()->IsOpen());
    EXPECT_EQ(Text(f, "edt_AmbientTemp"), "33.5");
    EXPECT_EQ(Text(f, "edt_DewTemp"), "28.0");
    EXPECT_EQ(f->Combo("cbb_AmbientTempType")->currentText(), QStringLiteral("℉"));
  }
  Click(f, "QKBtn_GetAmbientTemp");
  f->cbb_Province->setCurrentIndex(0);
  EXPECT_EQ(f->cbb_City->count(), 2);
  f->cbb_City->setCurrentIndex(1);
  EXPECT_EQ(f->lbl_TemptureResult1->text(), "30.5");
  EXPECT_EQ(f->lbl_TemptureResult2->text(), "23.2");
  Click(f, "btn_OK");
  EXPECT_FALSE(f->LookupPanel()->IsOpen());
  EXPECT_FALSE(f->vsBox_Calc->isHidden());
  EXPECT_EQ(Text(f, "edt_AmbientTemp"), "30.5");
  EXPECT_EQ(Text(f, "edt_DewTemp"), "23.2");
  EXPECT_EQ(f->Combo("cbb_AmbientTempType")->currentText(), QStringLiteral("℃"));
  EXPECT_EQ(f->Combo("cbb_DewTempType")->currentText(), QStringLiteral("℃"));
  EXPECT_EQ(Text(f, "edt_InsulationLayerOuterD"), "87.00");  // not recalculated

  TInsulationForm* heat = OpenForm(10001);
  heat->Combo("cbb_YearAverageTempType")->setCurrentIndex(2);
  Click(heat, "QKBtn_GetAvarageTemp");
  heat->cbb_Province->setCurrentIndex(1);
  EXPECT_EQ(heat->Control<QLabel>("lbl_TemptureResult")->text(), "16.6");
  Click(heat, "btn_OK");
  EXPECT_EQ(Text(heat, "edt_YearAverageTemp"), "16.6");
  EXPECT_EQ(heat->Combo("cbb_YearAverageTempType")->currentText(), QStringLiteral("℃"));
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(InsulationPages, CityWithoutDewPointFillsOnlyTheAmbientTemperature) {
  // 四市 stores no dew point: "确  定" fills Ta in ℃, says why the dew point stays, and leaves the
  // dew-point edit and its unit exactly as the user had them.
  TInsulationForm* f = OpenForm(10003);
  f->Edit("edt_DewTemp")->setText("77.9");
  f->Combo("cbb_DewTempType")->setCurrentIndex(1);
  f->Combo("cbb_AmbientTempType")->setCurrentIndex(2);
  Click(f, "QKBtn_GetAmbientTemp");
  f->cbb_Province->setCurrentIndex(2);
  ASSERT_EQ(f->cbb_City->currentText(), QStringLiteral("四市"));
  EXPECT_EQ(f->lbl_TemptureResult1->text(), "26.2");
  EXPECT_EQ(f->lbl_TemptureResult2->text(), "");
  toasts.clear();
  Click(f, "btn_OK");
  EXPECT_EQ(toasts, QStringList{QStringLiteral("该城市无露点数据，请按最热月月平均相对湿度确定露点温度")});
  EXPECT_FALSE(f->LookupPanel()->IsOpen());
  EXPECT_EQ(Text(f, "edt_AmbientTemp"), "26.2");
  EXPECT_EQ(f->Combo("cbb_AmbientTempType")->currentText(), QStringLiteral("℃"));
  EXPECT_EQ(Text(f, "edt_DewTemp"), "77.9");
  EXPECT_EQ(f->Combo("cbb_DewTempType")->currentText(), QStringLiteral("℉"));

  // A city with a dew point afterwards fills both edits again, without a word.
  Click(f, "QKBtn_GetDewTemp");
  f->cbb_Province->setCurrentIndex(0);
  f->cbb_City->setCurrentIndex(1);
  toasts.clear();
  Click(f, "btn_OK");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(Text(f, "edt_AmbientTemp"), "30.5");
  EXPECT_EQ(Text(f, "edt_DewTemp"), "23.2");
  EXPECT_EQ(f->Combo("cbb_DewTempType")->currentText(), QStringLiteral("℃"));
}

TEST_F(InsulationPages, MissingTablesAreToastsNotCrashes) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("insulation-no-tables", "CREATE TABLE Other (id INTEGER);"), "");
  TInsulationForm* f = OpenForm(10004);
  ASSERT_NE(f, nullptr);
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("数据库错误："))) << toasts[0].toStdString();
  const QString dataError = toasts[0];
  // Nothing to look up, nothing to compute with: the panel opens empty, and a calculation says the
  // data error again, not the diameter that no size has filled.
  Click(f, "QKBtn_GetAmbientTemp");
  EXPECT_EQ(f->cbb_City->count(), 0);
  Click(f, "btn_OK");
  EXPECT_EQ(Text(f, "edt_AmbientTemp"), "33.5");
  toasts.clear();
  Click(f, "Btn_CalcNow");
  EXPECT_EQ(toasts, QStringList{dataError});
}

// ---- through the form driver ----

class InsulationDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("insulation-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, insulationfixture::kSql), "");
  }
  static inline QString db_;
};

TEST_F(InsulationDriver, CityLookUpThenCalculate) {
  // 一市: Ta 31.5, Td 20.8; Ts = 21.1, Tm = 15.55, λ = 0.034 + 0.00013×15.55 = 0.0360215,
  // A = 11.1/10.4 = 1.067308, R = 2λ/8.141·A = 0.0094451 m, which 0.069·ln(69/60) = 0.0096436
  // passes and 0.068·ln(68/60) = 0.0085111 does not: D1 = 69, δ = 0.7×9 = 6.3.
  const TDriven d = mervoxtest::Drive(
      db_, {"10003", "click:QKBtn_GetAmbientTemp", "cbb_City=#0", "click:btn_OK", "click:Btn_CalcNow",
            "get:edt_AmbientTemp", "get:edt_DewTemp", "get:edt_IFWillDew", "get:edt_InsulationLayerSurfaceTemp",
            "get:edt_InsulationLayerOuterD", "get:edt_InsulationLayerThickness", "get:Memo_CalcBook"});
  EXPECT_EQ(d.code, 0) << d.err.toStdString();
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_AmbientTemp"), "31.5");
  EXPECT_EQ(d.Get("edt_DewTemp"), "20.8");
  EXPECT_EQ(d.Get("edt_IFWillDew"), QStringLiteral("有结露可能"));
  EXPECT_EQ(d.Get("edt_InsulationLayerSurfaceTemp"), "21.10");
  EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"), "69.00");
  EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), "6.30");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("Td=20.80℃"))) << book.toStdString();
}

TEST_F(InsulationDriver, ColdAndWarmMediaInEveryUnit) {
  // Worked by hand on the fixture's materials: 10003/10004 柔性泡沫橡塑管壳 λ = 0.034 + 0.00013·Tm,
  // K 1.4, αs 8.141, Ts = Td + 0.3, A = (Ts − T0)/(Ta − Ts), D1·ln(D1/D0) = 2λ/αs·A; 10001/10002
  // 试验保温棉 λ = 0.033 + 0.00018·Tm, αs 11.63, [Q] = 52 + 0.64·(T0 − 50), Ts = [Q]/αs + Ta,
  // D1·ln(D1/D0) = 2λ·[(T0 − Ts)/(0.8·[Q]) − 1/αs]; Tm = (Ts + T0)/2 enters λ as computed, and the
  // book's λ line shows it to at least four significant digits (3.820, 1.410).
  // D1 is the first whole mm past the root (the rows below name both sides).
  //   10003 TL −40: Tm −5.85, λ 0.0332395, A 13.134615, R 0.1072566 (133: 0.1058686, 134: 0.1076684),
  //     δ 0.7·74 = 51.8. TL −20: Tm 4.15, λ 0.0345395, R 0.0788156 (117: 0.0781360, 118: 0.0798081),
  //     δ 40.6. TL −5: Tm 11.65, λ 0.0355145, R 0.0558726 (103: 0.0556596, 104: 0.0572048), δ 30.8.
  //     TL 0: Tm 14.15, λ 0.0358395, R 0.0479178 (97: 0.0465955, 98: 0.0480810), δ 26.6. TL 10: Tm
  //     19.15, λ 0.0364895, D1 87, δ 18.9. TL 60: Tm 44.15, λ 0.0397395, A −6.096154, R < 0: the
  //     bare pipe meets it, D1 = D0 = 60, δ 0 (no anti-condensation layer).
  //   10004 dn50 (D 40.8) TL −30: T0 = 33.5 − 63.5/(8.141·(ln(50/40.8)·0.05/0.48 + 1/8.141)) =
  //     −20.660677, Tm 3.819662, λ 0.0344966, R 0.0797943 (106: 0.0796501, 107: 0.0814062), δ 0.7·57 = 39.9.
  //   10001 DN50 in air of −20 ℃: TL −5: [Q] 16.8, Ts −18.555460, Tm −11.77773, λ 0.0308800, R
  //     0.0569802 (103: 0.0556596, 104: 0.0572048), δ 22. TL 20: [Q] 32.8, Tm 1.410146, λ 0.0332538, R
  //     0.0885167 (123: 0.0882943, 124: 0.0900162), δ 32. TL 60: [Q] 58.4, Tm 22.51075, λ 0.0370519, R
  //     0.1125537 (136: 0.1112902, 137: 0.1131122), δ 38.5.
  //   10002 dn50 (D 40.8) TL −5 in air of −20: T0 −7.964752, [Q] 14.902559, Ts −18.718611, Tm −13.34168,
  //     λ 0.0305985, R 0.0499386 (88: 0.0497476, 89: 0.0513186), δ 19.5.
  // −40 ℃ = 233.15 K = −40 ℉; −20 ℃ = −4 ℉ = 253.15 K; 33.5 ℃ = 92.3 ℉ = 306.65 K; 28 ℃ = 82.4 ℉.
  const struct {
    const char* id;
    QStringList steps;
    const char* lambda;
    const char* outer;
    const char* thickness;
    const char* substituted;  // the book's λ line
  } cases[] = {
      {"10003", {"edt_LiquidTemp=-40"}, "0.0332", "134.00", "51.80", " =0.034+0.00013×(-5.85)"},
      {"10003",
       {"cbb_LiquidTempType=K", "edt_LiquidTemp=233.15", QStringLiteral("cbb_AmbientTempType=℉"),
        "edt_AmbientTemp=92.3"},
       "0.0332",
       "134.00",
       "51.80",
       // 233.15 K is −39.99999999999997 ℃ in binary: a mean just short of −5.85, shown to four digits.
       " =0.034+0.00013×(-5.850)"},
      {"10003",
       {QStringLiteral("cbb_LiquidTempType=℉"), "edt_LiquidTemp=-4"},
       "0.0345",
       "118.00",
       "40.60",
       " =0.034+0.00013×4.15"},
      {"10003",
       {"cbb_LiquidTempType=K", "edt_LiquidTemp=268.15"},
       "0.0355",
       "104.00",
       "30.80",
       " =0.034+0.00013×11.65"},
      {"10003",
       {"edt_LiquidTemp=0", "cbb_AmbientTempType=K", "edt_AmbientTemp=306.65", QStringLiteral("cbb_DewTempType=℉"),
        "edt_DewTemp=82.4"},
       "0.0358",
       "98.00",
       "26.60",
       " =0.034+0.00013×14.15"},
      {"10003",
       {"cbb_LiquidTempType=K", "edt_LiquidTemp=283.15", "cbb_AmbientTempType=K", "edt_AmbientTemp=306.65",
        "cbb_DewTempType=K", "edt_DewTemp=301.15"},
       "0.0365",
       "87.00",
       "18.90",
       " =0.034+0.00013×19.15"},
      {"10003",
       {QStringLiteral("cbb_LiquidTempType=℉"), "edt_LiquidTemp=140"},
       "0.0397",
       "60.00",
       "0.00",
       " =0.034+0.00013×44.15"},
      {"10004",
       {QStringLiteral("cbb_LiquidTempType=℉"), "edt_LiquidTemp=-22"},
       "0.0345",
       "107.00",
       "39.90",
       " =0.034+0.00013×3.820"},
      {"10001",
       {"edt_LiquidTemp=-5", "edt_YearAverageTemp=-20"},
       "0.0309",
       "104.00",
       "22.00",
       " =0.033+0.00018×(-11.78)"},
      {"10001",
       {"cbb_LiquidTempType=K", "edt_LiquidTemp=293.15", "cbb_YearAverageTempType=K", "edt_YearAverageTemp=253.15"},
       "0.0333",
       "124.00",
       "32.00",
       " =0.033+0.00018×1.410"},
      {"10001",
       {QStringLiteral("cbb_LiquidTempType=℉"), "edt_LiquidTemp=140", QStringLiteral("cbb_YearAverageTempType=℉"),
        "edt_YearAverageTemp=-4"},
       "0.0371",
       "137.00",
       "38.50",
       " =0.033+0.00018×22.51"},
      {"10002",
       {"edt_LiquidTemp=-5", "edt_YearAverageTemp=-20"},
       "0.0306",
       "89.00",
       "19.50",
       " =0.033+0.00018×(-13.34)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.steps.join(' ').toStdString());
    const TDriven d = mervoxtest::Drive(
        db_, QStringList{c.id} + c.steps +
                 QStringList{"click:Btn_CalcNow", "get:edt_HeatConductivityCoefficient",
                             "get:edt_InsulationLayerOuterD", "get:edt_InsulationLayerThickness", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_HeatConductivityCoefficient"), c.lambda);
    EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"), c.outer);
    EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), c.thickness);
    const QStringList book = d.Get("Memo_CalcBook").split('\n');
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.substituted))) << d.Get("Memo_CalcBook").toStdString();
  }
}

TEST_F(InsulationDriver, ImpossibleTemperaturesAndSizesAreRefusedByName) {
  // Nothing at or below absolute zero; insulation by the allowed heat loss only for a medium warmer
  // than the air (a cold one is sized against condensation); the surface kept at Td + 0.3 ℃ must
  // stay below the air; a bore no wider than the nominal outer diameter (equal is a wall of no
  // resistance); the outer diameter below the 10000 mm the search reaches. Past the checks the
  // routine names what its tables and formulas do not hold (TL −40 over air of −45: [Q] = −5.6;
  // Tm −269.85: λ = 0.034 − 0.00013·269.85 < 0).
  const QString notWarmer = QStringLiteral("管内介质温度TL应高于年平均环境温度Ta！冷介质管道请按防结露厚度计算");
  const QString aboveAir = QStringLiteral("绝热层外表面温度Ts(露点温度Td+0.3℃)应低于环境温度Ta！");
  const struct {
    const char* id;
    QStringList steps;
    QString toast;  // empty: computed
  } cases[] = {
      {"10001", {"edt_LiquidTemp=2"}, notWarmer},
      {"10001", {"edt_LiquidTemp=12.3"}, notWarmer},
      {"10002", {"edt_LiquidTemp=-30"}, notWarmer},
      {"10001", {"cbb_LiquidTempType=K", "edt_LiquidTemp=285.45"}, notWarmer},
      {"10001",
       {"edt_LiquidTemp=-40", "edt_YearAverageTemp=-45"},
       QStringLiteral("出错：管道外表面温度T0=-40.00℃时最大允许热损失量不大于0，无法按最大允许热损失计算")},
      {"10001", {"cbb_YearAverageTempType=K", "edt_YearAverageTemp=0"}, QStringLiteral("年平均环境温度输入有误！")},
      {"10003", {"edt_LiquidTemp=-273.15"}, QStringLiteral("管内介质温度输入有误！")},
      {"10003", {"cbb_LiquidTempType=K", "edt_LiquidTemp=0.5"}, ""},
      {"10004",
       {QStringLiteral("cbb_AmbientTempType=℉"), "edt_AmbientTemp=-459.67"},
       QStringLiteral("环境温度输入有误！")},
      {"10003", {"cbb_DewTempType=K", "edt_DewTemp=-1"}, QStringLiteral("露点温度输入有误！")},
      {"10003", {"edt_DewTemp=33.2"}, aboveAir},
      {"10004", {"edt_DewTemp=40"}, aboveAir},
      {"10003", {"edt_DewTemp=33.1"}, ""},
      {"10003",
       {"edt_AmbientTemp=-260", "edt_DewTemp=-270", "edt_LiquidTemp=-270"},
       QStringLiteral("出错：平均温度Tm=-269.85℃超出柔性泡沫橡塑管壳导热系数公式的适用范围(导热系数不大于0)")},
      {"10004", {"edt_InnerDiamter=50.1"}, QStringLiteral("管道内径不应大于公称外径！")},
      {"10002", {"edt_InnerDiamter=50"}, ""},
      {"10003", {"edt_OuterDiamter=10000"}, QStringLiteral("管道外径输入有误！")},
      {"10001", {"edt_OuterDiamter=9999"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.steps.join(' ').toStdString());
    const TDriven d = mervoxtest::Drive(
        db_, QStringList{c.id} + c.steps +
                 QStringList{"click:Btn_CalcNow", "get:edt_InsulationLayerThickness", "get:Memo_CalcBook"});
    if (c.toast.isEmpty()) {
      EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
      EXPECT_FALSE(d.Get("Memo_CalcBook").isEmpty());
    } else {
      EXPECT_EQ(d.toasts, QStringList{c.toast});
      EXPECT_TRUE(d.Get("Memo_CalcBook").isEmpty());
    }
  }
}

TEST_F(InsulationDriver, ShippedCitiesSizeByTheirDewPoint) {
  // 10003 on the shipped data file, the climate taken from the city look-up, the first material
  // (柔性泡沫橡塑制品, λ = 0.034 + 0.00013·Tm, K = 1.4). Worked by hand: Ts = Td + 0.3,
  // Tm = (Ts + T0)/2, A = (Ts − T0)/(Ta − Ts), R = 2λ/8.141·A, D1 the first whole mm with
  // D1/1000·ln(D1/D0) > R, δ = 0.7·(D1 − D0).
  //   北京 Td 28.0, TL 10, DN50 (60): Tm 19.15, λ 0.0364895, A 3.519231, R 0.0315477;
  //     86 mm gives 0.0309602, 87 mm 0.0323260: D1 87, δ 18.9, δ5 20 (the 24.9 ℃ of the 14 h
  //     humidity gave 75 mm, 10.5 → 15).
  //   北京 Td 28.0, TL 5, DN25 (34): Tm 16.65, λ 0.0361645, A 4.480769, R 0.0398096;
  //     63 mm 0.0388568, 64 mm 0.0404814: D1 64, δ 21.0, δ5 25.
  //   北京 Td 28.0, TL 15, DN100 (114): Tm 21.65, λ 0.0368145, A 2.557692, R 0.0231323;
  //     135 mm 0.0228253, 136 mm 0.0239981: D1 136, δ 15.4, δ5 20.
  //   天津 has no dew point: Ta 33.9 comes in, the typed Td 27.5 stays. Ts 27.8, TL 10, DN50:
  //     Tm 18.9, λ 0.036457, A 2.918033, R 0.0261351; 82 mm 0.0256147, 83 mm 0.0269332:
  //     D1 83, δ 16.1, δ5 20.
  const struct {
    const char* province;
    const char* liquid;
    const char* size;
    const char* typedDew;
    const char* ambient;
    const char* dew;
    const char* outer;
    const char* thickness;
    const char* best;
    bool toast;
  } cases[] = {
      {"北京", "10", "DN50", "20.0", "33.5", "28.0", "87.00", "18.90", "20.00", false},
      {"北京", "5", "DN25", "20.0", "33.5", "28.0", "64.00", "21.00", "25.00", false},
      {"北京", "15", "DN100", "20.0", "33.5", "28.0", "136.00", "15.40", "20.00", false},
      {"天津", "10", "DN50", "27.5", "33.9", "27.5", "83.00", "16.10", "20.00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.province) + " TL " + c.liquid + " " + c.size);
    const TDriven d = mervoxtest::Drive(
        QStringLiteral(MERVOX_BIN_DIR "/data.dll"),
        {"10003", QStringLiteral("edt_LiquidTemp=") + c.liquid, QStringLiteral("cbb_Diamter=") + c.size,
         QStringLiteral("edt_DewTemp=") + c.typedDew, "click:QKBtn_GetDewTemp", "cbb_Province=#1",
         QStringLiteral("cbb_Province=") + QString::fromUtf8(c.province), "click:btn_OK", "click:Btn_CalcNow",
         "get:edt_AmbientTemp", "get:edt_DewTemp", "get:edt_InsulationLayerSurfaceTemp",
         "get:edt_InsulationLayerOuterD", "get:edt_InsulationLayerThickness", "get:edt_BestInsulationLayerThickness",
         "get:Memo_CalcBook"});
    EXPECT_EQ(d.code, 0) << d.err.toStdString();
    EXPECT_EQ(d.toasts.contains(QStringLiteral("该城市无露点数据，请按最热月月平均相对湿度确定露点温度")), c.toast)
        << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_AmbientTemp"), c.ambient);
    EXPECT_EQ(d.Get("edt_DewTemp"), c.dew);
    EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"), c.outer);
    EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), c.thickness);
    EXPECT_EQ(d.Get("edt_BestInsulationLayerThickness"), c.best);
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

TEST_F(InsulationDriver, ShippedDataComputesAtCreation) {
  for (const char* id : {"10001", "10002", "10003", "10004"}) {
    SCOPED_TRACE(id);
    const TDriven d = mervoxtest::Drive(QStringLiteral(MERVOX_BIN_DIR "/data.dll"),
                                        {id, "get:edt_InsulationLayerThickness", "get:Memo_CalcBook"});
    EXPECT_EQ(d.code, 0) << d.err.toStdString();
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_FALSE(d.Get("Memo_CalcBook").isEmpty());
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

}  // namespace
