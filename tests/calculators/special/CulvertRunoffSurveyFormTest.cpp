// Calculators 15002 and 15003 through their forms: the table panels of 15002 over fixture tables,
// the K panel of 15003 over a 3 × 3 fixture of table B-15, rows by method, and the form driver.
// Expected numbers are those of CulvertRunoffSurveyRoutineTest.cpp (worked by hand); K values are
// worked by hand from the fixture by linear interpolation.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "PanelHosts.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"
#include "calculators/special/Unit15002.h"
#include "calculators/special/Unit15003.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

using mervoxtest::TDriven;

// The values are chosen so that a wrong cell shows. In B-9 the tens digit tells the row and
// frequency and the units digit the duration: 54 can only be row 2, p2, 80 min. B-5 has an area
// with blanks around it to be trimmed, B-10 a range, and B-12 both empty texts and a NULL, which
// must alike count as no value.
const char* const kRunoffSql = R"sql(
CREATE TABLE RoadCulvert_B5 (id INTEGER PRIMARY KEY, di_xing TEXT, F TEXT, psi TEXT);
INSERT INTO RoadCulvert_B5 VALUES (1, '平原', ' F<10 ', '0.04');
INSERT INTO RoadCulvert_B5 VALUES (2, '平原', 'F≥10', '0.03');
INSERT INTO RoadCulvert_B5 VALUES (3, '山岭', 'F<10', '0.15');
CREATE TABLE RoadCulvert_B9 (id INTEGER PRIMARY KEY, baoyu_fenqu TEXT, tudi_leibie TEXT,
  p4_t30 TEXT, p4_t45 TEXT, p4_t60 TEXT, p4_t80 TEXT, p2_t30 TEXT, p2_t45 TEXT, p2_t60 TEXT, p2_t80 TEXT,
  p1_t30 TEXT, p1_t45 TEXT, p1_t60 TEXT, p1_t80 TEXT);
INSERT INTO RoadCulvert_B9 VALUES (1, '甲区', 'Ⅰ类', '11', '12', '13', '14', '21', '22', '23', '24', '31', '32', '33', '34');
INSERT INTO RoadCulvert_B9 VALUES (2, '乙区', 'Ⅱ类', '41', '42', '43', '44', '51', '52', '53', '54', '61', '62', '63', '64');
CREATE TABLE RoadCulvert_B10 (id INTEGER PRIMARY KEY, dimian_tezheng TEXT, z_mm TEXT);
INSERT INTO RoadCulvert_B10 VALUES (1, '草地', '5');
INSERT INTO RoadCulvert_B10 VALUES (2, '树林', '15.6~20');
CREATE TABLE RoadCulvert_B11 (id INTEGER PRIMARY KEY, dixing TEXT, L0_1 TEXT, L0_2 TEXT, L0_3 TEXT, L0_4 TEXT,
  L0_5 TEXT, L0_6 TEXT, L0_7 TEXT, L0_10 TEXT);
INSERT INTO RoadCulvert_B11 VALUES (1, '平原及丘陵', '1.0', '0.95', '0.9', '0.85', '0.8', '0.75', '0.7', '0.6');
INSERT INTO RoadCulvert_B11 VALUES (2, '山地及山岭', '1.0', '0.98', '0.96', '0.94', '0.92', '0.9', '0.88', '0.8');
CREATE TABLE RoadCulvert_B12 (id INTEGER PRIMARY KEY, diqu TEXT, L_W_KM TEXT, t_30 TEXT, t_45 TEXT, t_60 TEXT,
  t_80 TEXT, t_100 TEXT, t_150 TEXT, t_200 TEXT);
INSERT INTO RoadCulvert_B12 VALUES (1, '季候风气候地区', '5', '0.99', '0.98', '', NULL, '', '', '');
INSERT INTO RoadCulvert_B12 VALUES (2, '季候风气候地区', '10', '0.95', '0.94', '0.93', '', '', '', '');
INSERT INTO RoadCulvert_B12 VALUES (3, '西北和内蒙地区', '5', '0.90', '', '', '', '', '', '0.70');
CREATE TABLE RoadCulvert_B13 (id INTEGER PRIMARY KEY, f_F TEXT, "δ" TEXT);
INSERT INTO RoadCulvert_B13 VALUES (1, '<10', '0.99');
INSERT INTO RoadCulvert_B13 VALUES (2, '10~20', '0.90');
)sql";

// Rows Cv 0.3, 0.4, 0.5; columns N = 100, 50, 20 (1/N ascending), then the id.
const char* const kB15Sql = R"sql(
CREATE TABLE RoadCulvert_B15 (Cv REAL, P_100 REAL, P_50 REAL, P_20 REAL, id INTEGER PRIMARY KEY);
INSERT INTO RoadCulvert_B15 VALUES (0.3, 1.90, 1.70, 1.45, 1);
INSERT INTO RoadCulvert_B15 VALUES (0.4, 2.20, 1.95, 1.60, 2);
INSERT INTO RoadCulvert_B15 VALUES (0.5, 2.55, 2.20, 1.75, 3);
)sql";
// The same table with its columns and rows the other way round.
const char* const kB15ReversedSql = R"sql(
CREATE TABLE RoadCulvert_B15 (Cv REAL, P_20 REAL, P_50 REAL, P_100 REAL, id INTEGER PRIMARY KEY);
INSERT INTO RoadCulvert_B15 VALUES (0.5, 1.75, 2.20, 2.55, 1);
INSERT INTO RoadCulvert_B15 VALUES (0.4, 1.60, 1.95, 2.20, 2);
INSERT INTO RoadCulvert_B15 VALUES (0.3, 1.45, 1.70, 1.90, 3);
)sql";

// Both calculators work over one database, so the tables of 15002 and table B-15 of 15003 are
// created together.
QString FixtureSql() { return QString::fromUtf8(kRunoffSql) + QString::fromUtf8(kB15Sql); }

// Serves two calculators, so no form is opened in SetUp: each test opens the one it needs, and the
// helpers take the form as an argument.
class CulvertPages : public mervoxtest::CalculatorPages {
 protected:
  CulvertPages() : CalculatorPages("culvert-runoff-survey-pages", FixtureSql(), {15002, 15003}) {}
  void SetUp() override {
    CalculatorPages::SetUp();
    // Has to precede Open, because the forms show results as soon as they open. A test that wants
    // other decimals sets them again before opening its form.
    GetOptionFunc()->DecimalDigits = 2;
  }
  // The button is fetched as QAbstractButton, the common base of Qt's button classes, so the
  // helper need not know which kind the form uses.
  static void Click(TFormTemplate* f, const char* name) {
    f->Control<QAbstractButton>(QString::fromUtf8(name))->click();
  }
  static QString Text(TFormTemplate* f, const char* name) { return f->Edit(QString::fromUtf8(name))->text(); }
};

// Goes through the six panels in turn without recalculating, then calculates once. The last result
// therefore depends on every value handed over, with only F left at its default.
TEST_F(CulvertPages, RunoffPanelsHandTheirValuesOver) {
  auto* f = static_cast<TForm15002*>(Open(15002));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Text(f, "edt_Qp"), "12.02");
  toasts.clear();

  // B-5: the terrain's rows by their trimmed F, the first chosen; another terrain.
  Click(f, "QKBtn_B5");
  ASSERT_TRUE(f->Layout_QueryB5->IsOpen());
  // Three rows but two entries: the terrain list holds distinct names, and the area list holds the
  // rows of the terrain chosen.
  EXPECT_EQ(f->cbb_B5_DiXing->count(), 2);
  EXPECT_EQ(f->cbb_B5_HuiShuiMianJi->itemText(0), "F<10");
  EXPECT_EQ(f->lbl_B5_JieGuo->text(), "0.04");
  f->cbb_B5_HuiShuiMianJi->setCurrentIndex(1);
  EXPECT_EQ(f->lbl_B5_JieGuo->text(), "0.03");
  // A new terrain refills the area list. The second area was selected before, but 山岭 has a single
  // row, so the choice must fall back to it and the result follow at once.
  f->cbb_B5_DiXing->setCurrentIndex(1);
  EXPECT_EQ(f->cbb_B5_HuiShuiMianJi->count(), 1);
  EXPECT_EQ(f->lbl_B5_JieGuo->text(), "0.15");
  Click(f, "btn_OKB5");
  EXPECT_FALSE(f->Layout_QueryB5->IsOpen());
  EXPECT_EQ(Text(f, "edt_ψ"), "0.15");
  EXPECT_EQ(Text(f, "edt_Qp"), "12.02");  // nothing recalculated

  // B-9: 1/100 and 80 min read p1_t80 of the chosen row.
  Click(f, "QKBtn_B9");
  EXPECT_EQ(f->cbb_B9_fenqu_leibie->itemText(1), QStringLiteral("乙区-Ⅱ类"));
  EXPECT_EQ(f->lbl_B9_JieGuo->text(), "11");  // row 1, 1/25, 30 min
  f->cbb_B9_fenqu_leibie->setCurrentIndex(1);
  f->cbb_B9_PinLvP->setCurrentIndex(2);
  // Row 2, the third frequency and the fourth duration lead to column p1_t80, which holds 64.
  // Moving the frequency back by one gives p2_t80, which holds 54.
  f->cbb_HuiLiuShiJian_min->setCurrentIndex(3);
  EXPECT_EQ(f->lbl_B9_JieGuo->text(), "64");
  f->cbb_B9_PinLvP->setCurrentIndex(1);
  EXPECT_EQ(f->lbl_B9_JieGuo->text(), "54");
  Click(f, "btn_OKB9");
  EXPECT_EQ(Text(f, "edt_h"), "54");

  // B-10: a range gives its first number as whole millimetres.
  Click(f, "QKBtn_B10");
  EXPECT_EQ(f->lbl_B10_Note->text(), QStringLiteral("地面特征：草地"));
  f->cbb_B10_DiMianTeZheng->setCurrentIndex(1);
  // The label shows the text as the table has it. Only the hand-over turns it into a number: 15.6,
  // the first of the range, is rounded to 16.
  EXPECT_EQ(f->lbl_B10_JieGuo->text(), "15.6~20");
  EXPECT_EQ(f->lbl_B10_Note->text(), QStringLiteral("地面特征：树林"));
  Click(f, "btn_OKB10");
  EXPECT_EQ(Text(f, "edt_z"), "16");

  // B-11: by terrain and distance.
  Click(f, "QKBtn_B11");
  EXPECT_EQ(f->lbl_B11_JieGuo->text(), "1.0");
  f->cbb_B11_dixing->setCurrentIndex(1);
  // Index 7 is the last distance column, L0_10, as the table goes from 7 straight to 10.
  f->cbb_B11_L0->setCurrentIndex(7);
  EXPECT_EQ(f->lbl_B11_JieGuo->text(), "0.8");
  Click(f, "btn_OKB11");
  EXPECT_EQ(Text(f, "edt_β"), "0.8");

  // B-12: region -> rows -> the minutes the row has a value for.
  Click(f, "QKBtn_B12");
  EXPECT_EQ(f->cbb_B12_LW->count(), 2);
  // The first row has an empty text for 60 minutes and NULL for 80; both are left out of the list
  // along with the remaining empty columns.
  EXPECT_EQ(f->cbb_B12_τ->count(), 2);  // 30 and 45 only
  EXPECT_EQ(f->lbl_B12_JieGuo->text(), "0.99");
  f->cbb_B12_LW->setCurrentIndex(1);
  EXPECT_EQ(f->cbb_B12_τ->count(), 3);
  // The list now holds 30, 45 and 60, so index 2 is 60 minutes with 0.93.
  f->cbb_B12_τ->setCurrentIndex(2);
  EXPECT_EQ(f->lbl_B12_JieGuo->text(), "0.93");
  f->cbb_B12_diqu->setCurrentIndex(1);
  // This row has values for 30 and 200 minutes only, so the second entry is 200. An index in this
  // list is not a column number, and the panel must look the column up by the entry chosen.
  EXPECT_EQ(f->cbb_B12_τ->itemText(1), "200");
  f->cbb_B12_τ->setCurrentIndex(1);
  Click(f, "btn_OKB12");
  EXPECT_EQ(Text(f, "edt_γ"), "0.70");

  // B-13.
  Click(f, "QKBtn_B13");
  f->cbb_B13_fF->setCurrentIndex(1);
  Click(f, "btn_OKB13");
  EXPECT_EQ(Text(f, "edt_δ"), "0.90");
  // Covers all the panels above: a successful look-up or hand-over raises no message.
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();

  // Qp = 0.15·(54−16)^1.5·3.18^0.8·0.8·0.70·0.90 = 44.6826 m3/s.
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(Text(f, "edt_Qp"), "44.68");
}

// The choices belong to the panel and outlive it, whichever button closes it; the edit changes
// through the OK button alone.
TEST_F(CulvertPages, RunoffPanelsKeepTheirChoicesAndCancelHandsNothingOver) {
  auto* f = static_cast<TForm15002*>(Open(15002));
  Click(f, "QKBtn_B9");
  f->cbb_B9_fenqu_leibie->setCurrentIndex(1);
  f->cbb_HuiLiuShiJian_min->setCurrentIndex(2);
  Click(f, "btn_CancleB9");
  EXPECT_FALSE(f->Layout_QueryB9->IsOpen());
  // The second row at 60 minutes holds 43, so a cancel that handed its value over would show here.
  EXPECT_EQ(Text(f, "edt_h"), "41");
  Click(f, "QKBtn_B9");
  EXPECT_EQ(f->cbb_B9_fenqu_leibie->currentIndex(), 1);
  EXPECT_EQ(f->cbb_HuiLiuShiJian_min->currentIndex(), 2);
  // The label has to match the restored choices, not the first entries: row 2, first frequency, 60
  // minutes is p4_t60 = 43.
  EXPECT_EQ(f->lbl_B9_JieGuo->text(), "43");
  Click(f, "btn_CloseB9");
  EXPECT_FALSE(f->Layout_QueryB9->IsOpen());
  EXPECT_FALSE(f->vsBox_Calc->isHidden());
  EXPECT_EQ(Text(f, "edt_h"), "41");
}

// Table B-11 as the shipped data file holds it: its two terrains, no β. The panel says what the
// other empty look-ups say, and "确  定" closes it saying why β is not filled, with the focus on
// 折减系数β for the user to type it.
class CulvertShippedB11 : public mervoxtest::ShippedCalculatorPages {};

TEST_F(CulvertShippedB11, TheLookUpWithoutBetaSaysSoAndOkSaysWhy) {
  auto* f = static_cast<TForm15002*>(Open(15002));
  ASSERT_NE(f, nullptr);
  // Taken from the form before the look-up, so that the test does not depend on what the default
  // of β is.
  const QString before = f->Edit(QStringLiteral("edt_β"))->text();
  toasts.clear();
  f->Control<QAbstractButton>(QStringLiteral("QKBtn_B11"))->click();
  ASSERT_TRUE(f->Layout_QueryB11->IsOpen());
  // Looked up by object name inside the panel, as the note is not reached through a member of the
  // form here. findChild gives null when there is no such label, hence the assertion before it is
  // used.
  auto* note = f->Layout_QueryB11->findChild<QLabel*>(QStringLiteral("lbl_EmptyTable"));
  ASSERT_NE(note, nullptr);
  // isVisibleTo asks whether the note would show if the panel did, so the answer does not depend
  // on a window being on screen.
  EXPECT_TRUE(note->isVisibleTo(f->Layout_QueryB11));
  EXPECT_EQ(note->text(), EmptyTableText());
  // With no value in the table there is nothing to choose, so the note stands in place of the
  // terrain list.
  EXPECT_FALSE(f->cbb_B11_dixing->isVisibleTo(f->Layout_QueryB11));
  f->Control<QAbstractButton>(QStringLiteral("btn_OKB11"))->click();
  // Closing is right here because no other choice could help. With a value for at least one
  // terrain the panel stays open instead, as the blank β test below checks.
  EXPECT_FALSE(f->Layout_QueryB11->IsOpen());
  EXPECT_EQ(f->Edit(QStringLiteral("edt_β"))->text(), before);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("数据文件中没有此表的数据，无法填入折减系数β，请手动输入")});
  // focusWidget gives the child of the page that last received the focus, and does so even when
  // the page is not the active window.
  EXPECT_EQ(page.focusWidget(), f->Edit(QStringLiteral("edt_β")));
}

// A table with a value for one terrain only: the other's blank β is no value to hand over, and
// "确  定" says so and leaves the panel open for another choice.
const char* const kB11OneTerrainSql = R"sql(
CREATE TABLE RoadCulvert_B11 (id INTEGER PRIMARY KEY, dixing TEXT, L0_1 TEXT, L0_2 TEXT, L0_3 TEXT, L0_4 TEXT,
  L0_5 TEXT, L0_6 TEXT, L0_7 TEXT, L0_10 TEXT);
INSERT INTO RoadCulvert_B11 VALUES (1, '平原及丘陵', '1.0', '0.95', '0.9', '0.85', '0.8', '0.75', '0.7', '0.6');
INSERT INTO RoadCulvert_B11 (id, dixing) VALUES (2, '山地及山岭');
)sql";

// A database with table B-11 alone is enough, since the one test here opens no other panel.
class CulvertBlankBeta : public mervoxtest::CalculatorPages {
 protected:
  CulvertBlankBeta() : CalculatorPages("culvert-blank-beta", QString::fromUtf8(kB11OneTerrainSql), {15002}) {}
};

TEST_F(CulvertBlankBeta, ABlankBetaIsNotHandedOverAndOkSaysWhy) {
  auto* f = static_cast<TForm15002*>(Open(15002));
  ASSERT_NE(f, nullptr);
  toasts.clear();
  f->Control<QAbstractButton>(QStringLiteral("QKBtn_B11"))->click();
  ASSERT_TRUE(f->Layout_QueryB11->IsOpen());
  // One terrain with values is enough for the panel to offer its choices instead of the note for
  // an empty table.
  EXPECT_TRUE(f->cbb_B11_dixing->isVisibleTo(f->Layout_QueryB11));
  EXPECT_EQ(f->lbl_B11_JieGuo->text(), "1.0");
  f->cbb_B11_dixing->setCurrentIndex(1);
  // The second terrain was inserted without its distance columns, so they are NULL and the result
  // label must go blank rather than keep the 1.0 of the first.
  EXPECT_EQ(f->lbl_B11_JieGuo->text(), "");
  f->Control<QAbstractButton>(QStringLiteral("btn_OKB11"))->click();
  EXPECT_TRUE(f->Layout_QueryB11->IsOpen());
  EXPECT_EQ(toasts, QStringList{QStringLiteral("数据文件中没有所选项的折减系数β，请另选或手动输入")});
  // Handing the blank over would have emptied the edit.
  EXPECT_EQ(f->Edit(QStringLiteral("edt_β"))->text(), "1.0");
}

// The edits are all emptied first and mended one by one, so the messages must come in the order of
// the cases, which is the order in which the form reads them.
TEST_F(CulvertPages, RunoffInputMessagesAndNegativeRunoff) {
  auto* f = static_cast<TForm15002*>(Open(15002));
  const struct {
    const char* edit;
    const char* message;
  } cases[] = {
      {"edt_ψ", "地貌系数ψ输入有误！"}, {"edt_h", "径流厚度h输入有误！"}, {"edt_z", "滞留的径流厚度z输入有误！"},
      {"edt_F", "汇水面积F输入有误！"}, {"edt_β", "折减系数β输入有误！"}, {"edt_γ", "折减系数γ输入有误！"},
      {"edt_δ", "折减系数δ输入有误！"},
  };
  QMap<QString, QString> kept;
  for (const auto& c : cases) {
    kept[c.edit] = Text(f, c.edit);
    f->Edit(QString::fromUtf8(c.edit))->setText("");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    toasts.clear();
    f->Btn_CalcNowMouseUp();
    // Comparing the whole list also shows that a run stops at the first bad edit, although the
    // ones after it are still empty.
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.message)});
    f->Edit(QString::fromUtf8(c.edit))->setText(kept[c.edit]);
  }
  toasts.clear();
  // A valid number, but smaller than z. The formula raises h − z to the power 1.5, which has no
  // real value for a negative difference, so the two inputs are checked against each other and not
  // only one by one.
  f->Edit("edt_h")->setText("19");
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("径流厚度h不应小于滞留的径流厚度z！")});
  EXPECT_EQ(Text(f, "edt_Qp"), "");  // no result of the inputs before
}

// Two choices govern the rows independently: the section method decides how Qp is found and the
// site method how Qs is derived from it. Changing either must show just the rows that method
// reads.
TEST_F(CulvertPages, SurveyRowsFollowTheMethods) {
  auto* f = static_cast<TForm15003*>(Open(15003));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Text(f, "edt_Q"), "208.04");
  EXPECT_EQ(Text(f, "edt_Qp"), "320.46");
  // Under the first site method Qs is Qp unchanged.
  EXPECT_EQ(Text(f, "edt_Qs"), "320.46");
  auto shown = [f](const char* row) { return !f->RowByName(QString::fromUtf8(row))->Collapsed(); };
  f->Combo("cbb_CalcType_DuanMian")->setCurrentIndex(1);
  EXPECT_EQ(Text(f, "edt_Qs"), "");  // the results are cleared
  // These rows serve the flow worked out from the section, or the conversion by M. Starting from
  // the average flow needs only Kp and Q_avg.
  for (const char* row : {"Layout_Ac", "Layout_At", "Layout_nc", "Layout_nt", "Layout_Rc", "Layout_Rt", "Layout_I",
                          "Layout_Kn", "Layout_M", "Layout_Q"})
    EXPECT_FALSE(shown(row)) << row;
  EXPECT_TRUE(shown("Layout_Kp"));
  EXPECT_TRUE(shown("Layout_Q_Avg"));
  EXPECT_EQ(f->Combo("cbb_CalcType_DuanMian")->toolTip(), QStringLiteral("按多年平均流量推算"));
  // A bad entry in a hidden edit does not stop the calculation.
  f->Edit("edt_Ac")->setText("");
  toasts.clear();
  f->Btn_CalcNowMouseUp();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(Text(f, "edt_Qp"), "496.00");
  // This method has no section flow to report, so Q stays empty while Qp is filled.
  EXPECT_EQ(Text(f, "edt_Q"), "");
  const QString book = f->Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // The calculation book must follow the method as well: no section flow in it, and the formula
  // for Qp from the average flow.
  EXPECT_FALSE(book.contains(QStringLiteral("计算洪峰流量")));
  EXPECT_TRUE(book.contains(QStringLiteral("Qp=(1+Cv·φp)Q_avg =Kp·Q_avg")));

  // Index 3 carries the flow over by channel length, so it shows L1 and not the areas; index 1
  // does the opposite and adds widths, slopes and the two exponents.
  f->Combo("cbb_CalcType_NiJian")->setCurrentIndex(3);
  EXPECT_TRUE(shown("Layout_L1"));
  EXPECT_FALSE(shown("Layout_F1"));
  f->Combo("cbb_CalcType_NiJian")->setCurrentIndex(1);
  for (const char* row :
       {"Layout_F1", "Layout_F2", "Layout_B1", "Layout_B2", "Layout_I1", "Layout_I2", "Layout_n", "Layout_LYXZZS_m"})
    EXPECT_TRUE(shown(row)) << row;
  EXPECT_FALSE(shown("Layout_L1"));
}

TEST_F(CulvertPages, SurveyInputMessagesInOrder) {
  auto* f = static_cast<TForm15003*>(Open(15003));
  // Section method 0 and site method 1 show every edit but Q_avg, M, L1 and L2.
  f->Combo("cbb_CalcType_NiJian")->setCurrentIndex(1);
  // The edits stand in reading order and are paired with the messages below by index, so the two
  // lists must keep the same length and order.
  const char* const edits[] = {"edt_Ac", "edt_At", "edt_nc", "edt_nt", "edt_Rc",      "edt_Rt",
                               "edt_I",  "edt_Kp", "edt_Kn", "edt_F1", "edt_F2",      "edt_B1",
                               "edt_B2", "edt_I1", "edt_I2", "edt_n",  "edt_LYXZZS_m"};
  const char* const messages[] = {
      "河槽过水面积Ac输入有误！",     "河滩过水面积At输入有误！",     "河槽糙率nc输入有误！",
      "河滩糙率nt输入有误！",         "河槽水力半径Rc输入有误！",     "河滩水力半径Rt输入有误！",
      "水面比降I输入有误！",          "模比系数Kp输入有误！",         "模比系数Kn输入有误！",
      "形态断面汇水面积F1输入有误！", "拟建涵洞汇水面积F2输入有误！", "形态断面平均宽度B1输入有误！",
      "拟建涵洞平均宽度B2输入有误！", "形态断面平均坡度I1输入有误！", "拟建涵洞平均坡度I2输入有误！",
      "汇水面积指数参数n输入有误！",  "流域形状指数参数m输入有误！"};
  QMap<QString, QString> kept;
  for (const char* e : edits) {
    kept[e] = Text(f, e);
    f->Edit(QString::fromUtf8(e))->setText("1..2");
  }
  // Each run meets the first edit still spoiled and then mends it, so run k must give message k
  // and no other.
  for (size_t k = 0; k < std::size(edits); ++k) {
    SCOPED_TRACE(edits[k]);
    toasts.clear();
    f->Btn_CalcNowMouseUp();
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(messages[k])});
    EXPECT_EQ(Text(f, "edt_Qs"), "");  // a failed calculation leaves the results empty
    f->Edit(QString::fromUtf8(edits[k]))->setText(kept[edits[k]]);
  }
  // The four edits that the first part could not reach, each with a pair of methods under which it
  // is read. Here they are emptied instead of malformed.
  const struct {
    int section, site;
    const char* edit;
    const char* message;
  } others[] = {{1, 0, "edt_Q_Avg", "平均洪峰流量Q输入有误！"},
                {2, 0, "edt_M", "周期换算系数M输入有误！"},
                {0, 3, "edt_L1", "形态断面河沟长度L1输入有误！"},
                {0, 3, "edt_L2", "拟建涵洞河沟长度L2输入有误！"}};
  for (const auto& o : others) {
    SCOPED_TRACE(o.edit);
    f->Combo("cbb_CalcType_DuanMian")->setCurrentIndex(o.section);
    f->Combo("cbb_CalcType_NiJian")->setCurrentIndex(o.site);
    // Put back at the end of the round, because the L1 and L2 cases share the same methods and a
    // blank L1 would be reported again in place of L2.
    const QString was = Text(f, o.edit);
    f->Edit(QString::fromUtf8(o.edit))->setText("");
    toasts.clear();
    f->Btn_CalcNowMouseUp();
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(o.message)});
    f->Edit(QString::fromUtf8(o.edit))->setText(was);
  }
  // Kn 0 would divide by zero: refused as its field.
  f->Combo("cbb_CalcType_DuanMian")->setCurrentIndex(0);
  f->Edit("edt_Kn")->setText("0");
  toasts.clear();
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("模比系数Kn输入有误！")});
}

// The table may be read between its rows and columns, never beyond them (the fixture: Cv
// 0.3~0.5, P 1/100~1/20): the label says the range while typing, and "确  定" refuses it.
TEST_F(CulvertPages, ModulusPanelRefusesACvOrPeriodBeyondTheTable) {
  // The panel takes the period N, while the table and the messages speak of P = 1/N. N 200 is
  // therefore below the lowest P, 1/100, and N 10 above the highest, 1/20.
  auto* f = static_cast<TForm15003*>(Open(15003));
  Click(f, "QKBtn_Kn");
  ASSERT_TRUE(f->Layout_QueryA->IsOpen());
  const struct {
    const char *cv, *n, *message;
  } cases[] = {
      {"0.6", "50", "变差系数Cv超出表B-15的范围(0.3~0.5)！"},
      {"0.2", "50", "变差系数Cv超出表B-15的范围(0.3~0.5)！"},
      {"0.4", "200", "频率P超出表B-15的范围(1/100~1/20)！"},
      {"0.4", "10", "频率P超出表B-15的范围(1/100~1/20)！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cv, c.n).toStdString());
    toasts.clear();
    // Setting the text stands for typing: the label is worked out anew on the change, without a
    // click.
    f->edt_Query_Cv->setText(c.cv);
    f->edt_Query_P->setText(c.n);
    EXPECT_EQ(f->lbl_MoBiXiShuResult->text(), c.message);
    // While typing, a value out of range is told by the label alone, since a user on the way to a
    // longer number may pass through such values. The toast comes with the OK button.
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    Click(f, "btn_OKA");
    EXPECT_EQ(toasts, QStringList{c.message});
    EXPECT_TRUE(f->Layout_QueryA->IsOpen());
    // The edit still has its default, so the refused value was not handed over.
    EXPECT_EQ(Text(f, "edt_Kn"), "1.61");
  }
  // Back inside, K is handed over.
  f->edt_Query_Cv->setText("0.4");
  f->edt_Query_P->setText("100");
  // Both inputs are now on the table, 0.4 and 1/100, so the label gives the tabulated 2.20 and the
  // earlier refusals leave no trace.
  EXPECT_EQ(f->lbl_MoBiXiShuResult->text(), "2.20");
  Click(f, "btn_OKA");
  EXPECT_EQ(Text(f, "edt_Kn"), "2.20");
}

TEST_F(CulvertPages, ModulusPanelInterpolatesInBothDirections) {
  // Four decimals tell the methods of interpolation apart more clearly. For Cv 0.40 and N 25,
  // going by 1/N gives 1.7167, whereas going by N itself would give 1.6583.
  GetOptionFunc()->DecimalDigits = 4;
  auto* f = static_cast<TForm15003*>(Open(15003));
  const struct {
    const char* name;
    // The texts typed for Cv and N, and the label expected for them.
    const char *cv, *n, *k;
  } cases[] = {
      // Tabulated Cv, N between the columns 50 and 20: linear in 1/N,
      // 1.95 + (1/25 − 1/50)/(1/20 − 1/50)·(1.60 − 1.95).
      {"tabulated Cv", "0.40", "25", "1.7167"},
      // Tabulated N, Cv between the rows: (1.95 + 2.20)/2.
      {"tabulated N", "0.45", "50", "2.0750"},
      // Both between: K at Cv 0.35 per column (2.05, 1.825, 1.525), then in 1/N at 1/25.
      {"both between", "0.35", "25", "1.6250"},
      {"a table point", "0.5", "100", "2.5500"},
  };
  // The same cases run over both layouts of the table, so the result must not depend on the order
  // in which rows and columns are stored.
  for (const char* fixture : {"straight", "reversed"}) {
    SCOPED_TRACE(fixture);
    // Compared as QByteArray, by content; comparing two char pointers would compare addresses.
    if (QByteArray(fixture) == "reversed") {
      ASSERT_EQ(mervoxtest::UseFixtureDb("culvert-b15-reversed", QString::fromUtf8(kB15ReversedSql)), "");
    }
    // The panel is opened after the database has been exchanged, and closed at the end of the
    // round, so no exchange happens while it is open.
    Click(f, "QKBtn_Kn");
    ASSERT_TRUE(f->Layout_QueryA->IsOpen());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      f->edt_Query_Cv->setText(c.cv);
      f->edt_Query_P->setText(c.n);
      EXPECT_EQ(f->lbl_MoBiXiShuResult->text(), c.k);
    }
    Click(f, "btn_CloseA");
  }
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();

  // "确  定" fills the edit of the button that opened the panel; the panel keeps its Cv and N.
  Click(f, "QKBtn_Kp");
  // Left over from the last case, a table point at Cv 0.5 and N 100, although the panel was then
  // open for Kn. The two buttons share one set of inputs.
  EXPECT_EQ(f->edt_Query_Cv->text(), "0.5");
  // N is still 100, so K lies midway between 2.20 and 2.55 in that column.
  f->edt_Query_Cv->setText("0.45");
  Click(f, "btn_OKA");
  EXPECT_FALSE(f->Layout_QueryA->IsOpen());
  EXPECT_EQ(Text(f, "edt_Kp"), "2.3750");  // (2.20 + 2.55)/2
  // Kn was the target of the earlier openings, which were closed without a hand-over, so it must
  // still have its default.
  EXPECT_EQ(Text(f, "edt_Kn"), "1.61");

  // A blank Cv clears the label without a word; a bad one is refused.
  Click(f, "QKBtn_Kn");
  f->edt_Query_Cv->setText("");
  EXPECT_EQ(f->lbl_MoBiXiShuResult->text(), "");
  EXPECT_TRUE(toasts.isEmpty());
  // Unlike a value out of range, a text that is no number raises its message at once, on the
  // change itself.
  f->edt_Query_Cv->setText("1.2.");
  EXPECT_EQ(toasts, QStringList{QStringLiteral("变差系数Cv输入有误！")});
  toasts.clear();
  // Cv is made good again before N is spoiled, so the message can only be about the period.
  f->edt_Query_Cv->setText("0.4");
  f->edt_Query_P->setText("-");
  EXPECT_EQ(toasts, QStringList{QStringLiteral("频率P输入有误！")});
}

// ---- through the form driver ----

class CulvertDriver : public ::testing::Test {
 protected:
  // Builds the database once for the driver tests of the suite; each Drive call is then given its
  // path.
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("culvert-runoff-survey-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, FixtureSql()), "");
  }
  static inline QString db_;
};

TEST_F(CulvertDriver, SurveySiteByArea) {
  // Only the site method is changed. The section method keeps its default, which is why the book
  // must contain the section flow but not the formula with M.
  const TDriven d = mervoxtest::Drive(
      db_, {"15003", "cbb_CalcType_NiJian=#2", "click:Btn_CalcNow", "get:edt_Qs", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_Qs"), "212.96");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // Index 2 carries the flow over by area alone. The formula by channel length is checked to be
  // absent, so a book that listed the site methods side by side would fail.
  EXPECT_TRUE(book.contains(QStringLiteral("Qs=(F2/F1)^0.8·Qp")));
  EXPECT_TRUE(book.contains(QStringLiteral("Q=Ac·Vc+At·Vt")));
  EXPECT_FALSE(book.contains(QStringLiteral("Qs=(L2/L1)^1.6·Qp")));
  EXPECT_FALSE(book.contains(QStringLiteral("Qp=M·Q")));
}

TEST_F(CulvertDriver, RunoffTerrainPanel) {
  // The second terrain has one row, with ψ 0.15, so no area needs to be chosen before the OK
  // click.
  const TDriven d = mervoxtest::Drive(db_, {"15002", "click:QKBtn_B5", "cbb_B5_DiXing=#1", "click:btn_OKB5",
                                            "click:Btn_CalcNow", "get:edt_ψ", "get:edt_Qp"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_ψ"), "0.15");
  // ψ is a plain factor of Qp, so raising it from 0.05 to 0.15 triples the default result.
  EXPECT_EQ(d.Get("edt_Qp"), "36.06");  // 12.0192·0.15/0.05 = 36.0576
}

}  // namespace
