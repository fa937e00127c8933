// Calculator 15001 through its form: region rows, input messages, the coefficient panel over a
// fixture of the tables B-1, B-2 and B-3, and the form driver. Expected numbers are those of
// CulvertRainstormRoutineTest.cpp (worked by hand), rounded as shown.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"
#include "calculators/special/Unit15001.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using mervoxtest::TDriven;

// Two provinces per table; one B-1 row holds a range and a 3-decimal value, one a 3-decimal range.
const char* const kCulvertSql = R"sql(
CREATE TABLE RoadCulvert_B1 (id INTEGER PRIMARY KEY, province TEXT, fen_qu_1 TEXT, fen_qu_2 TEXT,
  "k3" TEXT, "α1" TEXT, "k4" TEXT, "α2" TEXT, "β3" TEXT);
INSERT INTO RoadCulvert_B1 VALUES (1, '甲省', 'Ⅰ区', '山区', '0.5~0.7', '0.41', NULL, NULL, NULL);
INSERT INTO RoadCulvert_B1 VALUES (2, '甲省', '', '平原', '0.60', '0.45', NULL, NULL, NULL);
INSERT INTO RoadCulvert_B1 VALUES (3, '乙省', 'Ⅱ区', '', NULL, NULL, '3.67', '0.742', '0.742~0.825');
CREATE TABLE RoadCulvert_B2 (id INTEGER PRIMARY KEY, province TEXT, fen_qu TEXT, "n1" TEXT, "n2" TEXT, "n3" TEXT);
INSERT INTO RoadCulvert_B2 VALUES (1, '甲省', '东部', '0.50', '0.70', '0.80');
INSERT INTO RoadCulvert_B2 VALUES (2, '乙省', '西部', '0.55', '0.65~0.75', NULL);
CREATE TABLE RoadCulvert_B3 (id INTEGER PRIMARY KEY, province TEXT, fen_qu_1 TEXT, fen_qu_2 TEXT,
  "k1" TEXT, "β1" TEXT, "k2" TEXT, "β2" TEXT, "λ1" TEXT);
INSERT INTO RoadCulvert_B3 VALUES (1, '甲省', 'Ⅰ区', 'F<100', '1.20', '0.60', NULL, NULL, NULL);
INSERT INTO RoadCulvert_B3 VALUES (2, '乙省', 'Ⅱ区', '', NULL, NULL, '0.742', '0.542', '0.222');
)sql";

// Each test gets its own form of calculator 15001, opened over the fixture tables, with its
// messages gathered in toasts. The helpers read the form by widget name, so a renamed row, edit or
// button breaks them at run time and not at compile time.
class CulvertRainstormPages : public mervoxtest::CalculatorPages {
 protected:
  CulvertRainstormPages() : CalculatorPages("culvert-rainstorm-pages", kCulvertSql, {15001}) {}
  void SetUp() override {
    CalculatorPages::SetUp();
    // Set before the form is opened, because the form already shows results when it opens and the
    // expected texts, such as 69.28 for 69.2784, have two decimals.
    GetOptionFunc()->DecimalDigits = 2;
    // The cast is unchecked: the number passed to Open must be the one that belongs to TForm15001.
    // A null result stays null through the cast, so the assertion after it still catches a failed
    // opening.
    f = static_cast<TForm15001*>(Open(15001));
    ASSERT_NE(f, nullptr);
    // Messages raised while opening must not count towards the exact toast lists the tests
    // compare.
    toasts.clear();
  }
  // A row counts as shown when it is not collapsed. The name must exist on the form, since the row
  // found is used directly.
  bool Shown(const QString& row) const { return !f->RowByName(row)->Collapsed(); }
  // Names go through fromUtf8 because some hold Greek letters, such as edt_λ1.
  QString Text(const char* name) const { return f->Edit(QString::fromUtf8(name))->text(); }
  void Click(const char* name) const { f->Control<QAbstractButton>(QString::fromUtf8(name))->click(); }
  // Column 0 of the grid holds the symbols and column 1 their values, so this list tells which
  // columns of the chosen table row were taken into the grid.
  QStringList GridNames() const {
    QStringList names;
    for (int r = 0; r < f->strGrid_Query->rowCount(); ++r) names << f->strGrid_Query->item(r, 0)->text();
    return names;
  }
  TForm15001* f = nullptr;
};

// The form opens on the north with its results in place, so the first three checks give the values
// that a mere switch of region must leave alone.
TEST_F(CulvertRainstormPages, RegionSwitchShowsItsRowsWithoutRecalculating) {
  EXPECT_EQ(Text("edt_t"), "0.93");
  EXPECT_EQ(Text("edt_u"), "19.78");
  EXPECT_EQ(Text("edt_Qp"), "69.28");
  const QStringList north{"Layout_k1", "Layout_k3", "Layout_a1", "Layout_b1"};
  const QStringList south{"Layout_k2", "Layout_k4", "Layout_a2", "Layout_b2", "Layout_b3", "Layout_λ1"};
  const QStringList always{"Layout_n", "Layout_L", "Layout_IZ", "Layout_Sp", "Layout_F"};
  // The form starts at index 0, so beginning with 1 makes the first step a real change. Ending
  // with 1 leaves the south selected for the calculation further down.
  for (int region : {1, 0, 1}) {
    SCOPED_TRACE(region);
    f->Combo("cbb_NS")->setCurrentIndex(region);
    for (const QString& r : north) EXPECT_EQ(Shown(r), region == 0) << r.toStdString();
    for (const QString& r : south) EXPECT_EQ(Shown(r), region == 1) << r.toStdString();
    for (const QString& r : always) EXPECT_TRUE(Shown(r)) << r.toStdString();
    EXPECT_EQ(Text("edt_Qp"), "69.28");  // not recalculated
  }
  // A bad entry in the hidden north edits does not stop the south.
  f->Edit("edt_k1")->setText("x");
  // One hidden edit is malformed and the other empty, so both kinds of bad text are shown to be
  // ignored when their region is not selected.
  f->Edit("edt_b1")->setText("");
  f->Btn_CalcNowMouseUp();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  // τ = 3.67·(2/√1)^0.620·95^(−0.203) = 2.2378, worked with the south coefficients only; the north
  // default gave 0.93.
  EXPECT_EQ(Text("edt_t"), "2.24");
  EXPECT_EQ(Text("edt_u"), "6.77");
  EXPECT_EQ(Text("edt_Qp"), "52.46");
  const QString book = f->Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("南方可采用公式")));
  EXPECT_FALSE(book.contains(QStringLiteral("北方可采用公式")));
  EXPECT_FALSE(book.contains(QStringLiteral("北方计算")));
}

// The cases stand in the order in which the form reads its edits, the region's own first and the
// shared ones after them. A change of the reading order in the form needs the same change here.
TEST_F(CulvertRainstormPages, EveryInputMessageInOrder) {
  // Region 0 north, 1 south, -1 both.
  const struct {
    int region;
    const char* edit;
    const char* message;
  } cases[] = {
      {0, "edt_k1", "系数k1输入有误！"},
      {0, "edt_k3", "系数k3输入有误！"},
      {0, "edt_a1", "指数α1输入有误！"},
      {0, "edt_b1", "指数β1输入有误！"},
      {1, "edt_k2", "系数k2输入有误！"},
      {1, "edt_k4", "系数k4输入有误！"},
      {1, "edt_a2", "指数α2输入有误！"},
      {1, "edt_b2", "指数β2输入有误！"},
      {1, "edt_b3", "指数β3输入有误！"},
      {1, "edt_λ1", "指数λ1输入有误！"},
      {-1, "edt_n", "暴雨递减指数n输入有误！"},
      {-1, "edt_L", "主河沟长度L输入有误！"},
      {-1, "edt_IZ", "主河沟平均坡度IZ输入有误！"},
      {-1, "edt_Sp", "设计雨力Sp输入有误！"},
      {-1, "edt_F", "汇水面积F输入有误！"},
  };
  // Every edit read for the region is spoiled at once: each run refuses the first one left,
  // which is then mended, so the messages come in reading order.
  for (int region : {0, 1}) {
    SCOPED_TRACE(region);
    f->Combo("cbb_NS")->setCurrentIndex(region);
    // Filled anew for each region. By the time the south run starts, the north run has put the
    // shared edits back, so the texts kept here are good ones.
    QMap<QString, QString> kept;
    for (const auto& c : cases)
      if (c.region == region || c.region < 0) {
        kept[c.edit] = Text(c.edit);
        // The shared edits are malformed in the north run and empty in the south run, so both
        // kinds of bad text are tried on them. The edits of a single region get the malformed text
        // only.
        f->Edit(QString::fromUtf8(c.edit))->setText(c.region < 0 && region == 1 ? "" : "1..2");
      }
    for (const auto& c : cases) {
      // Edits of the other region were not spoiled and have no entry in kept; going on with them
      // would write an empty text into them.
      if (c.region != region && c.region >= 0) continue;
      SCOPED_TRACE(c.edit);
      toasts.clear();
      f->Btn_CalcNowMouseUp();
      // The whole list is compared, so a run that went on past the first bad edit and raised a
      // second message would fail here.
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.message)});
      f->Edit(QString::fromUtf8(c.edit))->setText(kept[c.edit]);
    }
    // With the last edit mended the calculation must pass, which shows that the messages came from
    // the spoiled texts and nothing else.
    toasts.clear();
    f->Btn_CalcNowMouseUp();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  }
}

TEST_F(CulvertRainstormPages, NoSlopeIsAnErrorAndShowsNoResult) {
  // Makes sure there is a result to lose; otherwise the empty text at the end would prove nothing.
  ASSERT_EQ(Text("edt_Qp"), "69.28");
  // Zero is a well-formed number, but L/√IZ would divide by it, so the form has to refuse it by
  // value and with the same message as for a malformed entry.
  f->Edit("edt_IZ")->setText("0");
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("主河沟平均坡度IZ输入有误！")});
  EXPECT_EQ(Text("edt_Qp"), "");
}

TEST_F(CulvertRainstormPages, PanelFillsTheEditOfItsSymbol) {
  // k3 from B-1: the first province and region, a range -> its last number with two decimals.
  Click("QKBtn_k3");
  ASSERT_TRUE(f->Layout_QueryA->IsOpen());
  // The panel takes the place of the calculation box and gives it back on closing. isHidden asks
  // about the box itself, whereas isVisible would also depend on its parents being on screen.
  EXPECT_TRUE(f->vsBox_Calc->isHidden());
  EXPECT_EQ(f->Layout_QueryA->TitleLabel()->text(), QStringLiteral("表B-1汇流时间的分区和系数指数值"));
  EXPECT_EQ(f->Txt_info->text(), QStringLiteral("注：表中 IZ为主河沟平均坡度（‰）；F 为汇水面积（Km2）。"));
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("甲省"));
  ASSERT_EQ(f->cbb_FenQu->count(), 2);
  // The two region columns are joined with a space. The second row has an empty first part and
  // must come out without a leading space.
  EXPECT_EQ(f->cbb_FenQu->itemText(0), QStringLiteral("Ⅰ区 山区"));
  EXPECT_EQ(f->cbb_FenQu->itemText(1), QStringLiteral("平原"));
  EXPECT_EQ(GridNames(), (QStringList{"k3", "α1"}));  // empty columns left out
  Click("btn_OKA");
  EXPECT_FALSE(f->Layout_QueryA->IsOpen());
  EXPECT_FALSE(f->vsBox_Calc->isHidden());
  EXPECT_EQ(Text("edt_k3"), "0.70");
  EXPECT_EQ(Text("edt_Qp"), "69.28");  // nothing recalculated

  // South: β3 of 乙省 is a 3-decimal range and keeps its decimals; α2 a plain value, unchanged.
  f->Combo("cbb_NS")->setCurrentIndex(1);
  Click("QKBtn_b3");
  // The only row of 乙省 has no k3 or α1, so the grid changes to the other three symbols.
  f->cbb_Province->setCurrentIndex(1);
  EXPECT_EQ(GridNames(), (QStringList{"k4", "α2", "β3"}));
  Click("btn_OKA");
  EXPECT_EQ(Text("edt_b3"), "0.825");
  // β3 and α2 come from the same B-1 row, so it is the button clicked that decides which symbol's
  // value is handed over.
  Click("QKBtn_a2");
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("乙省"));  // remembered for B-1
  Click("btn_OKA");
  EXPECT_EQ(Text("edt_a2"), "0.742");

  // B-2: the selected grid row, the first one unless another is chosen.
  Click("QKBtn_n");
  EXPECT_EQ(f->Layout_QueryA->TitleLabel()->text(), QStringLiteral("表B-2暴雨递减指数 n 值分区"));
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("甲省"));  // B-2 keeps its own
  EXPECT_EQ(f->strGrid_Query->currentRow(), 0);
  // Row 2 of the grid is n3, which is 0.80 for the first region; row 0 would have given 0.50.
  f->strGrid_Query->selectRow(2);
  Click("btn_OKA");
  EXPECT_EQ(Text("edt_n"), "0.80");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(CulvertRainstormPages, RangeKeepsTheDecimalsTheTableGives) {
  const struct {
    const char* value;
    // The least number of decimals for a range. The table's own count wins when it is larger: 0.7
    // with 4 gives 0.7000, while 0.025 with 2 keeps its three. A plain value is passed on as it
    // stands, so 1.2 with 4 remains 1.2.
    int digits;
    const char* want;
  } cases[] = {
      {"0.5~0.7", 2, "0.70"},   {"0.5~0.7", 0, "0.7"}, {"0.015~0.025", 2, "0.025"}, {"0.742~0.825", 2, "0.825"},
      {"0.5~0.7", 4, "0.7000"}, {"3~4", 2, "4.00"},    {"0.742", 0, "0.742"},       {"1.2", 4, "1.2"},
      {"0.5~", 2, "0.50"},      {"~", 2, ""},  // a range with no number hands nothing over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TForm15001::LookedUpText(QString::fromUtf8(c.value), c.digits), c.want);
  }
}

TEST_F(CulvertRainstormPages, ReopeningRestoresTheTablesOwnChoices) {
  Click("QKBtn_k1");  // B-3
  f->cbb_Province->setCurrentIndex(1);
  EXPECT_EQ(GridNames(), (QStringList{"k2", "β2", "λ1"}));
  // Cancelling still keeps the province just chosen; the last part of this test finds it again
  // when the panel opens for β1.
  Click("btn_CancleA");
  EXPECT_FALSE(f->Layout_QueryA->IsOpen());
  EXPECT_EQ(Text("edt_k1"), "1.23");  // "取  消" hands nothing over

  Click("QKBtn_k3");  // B-1 keeps its own first choice
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("甲省"));
  f->cbb_FenQu->setCurrentIndex(1);
  EXPECT_EQ(GridNames(), (QStringList{"k3", "α1"}));
  Click("btn_CloseA");
  EXPECT_FALSE(f->Layout_QueryA->IsOpen());

  Click("QKBtn_k3");
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("甲省"));
  EXPECT_EQ(f->cbb_FenQu->currentIndex(), 1);
  EXPECT_EQ(f->strGrid_Query->item(0, 1)->text(), "0.60");
  Click("btn_OKA");
  EXPECT_EQ(Text("edt_k3"), "0.60");

  Click("QKBtn_b1");  // B-3 again: 乙省 as left
  EXPECT_EQ(f->cbb_Province->currentText(), QStringLiteral("乙省"));
  // No β1 in that row: "确  定" has nothing to hand over and the panel stays.
  Click("btn_OKA");
  EXPECT_TRUE(f->Layout_QueryA->IsOpen());
  EXPECT_EQ(Text("edt_b1"), "0.61");
  Click("btn_CloseA");
  // Refusing to hand over the missing β1 is silent: the open panel is the only sign the user gets.
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(CulvertRainstormPages, QueryErrorIsAToastAndNothingOpens) {
  // The form was opened over the good tables in SetUp, so only the look-up meets the broken
  // database. It has no table B-2, which the button for n needs.
  ASSERT_EQ(mervoxtest::UseFixtureDb("culvert-rainstorm-broken", "CREATE TABLE RoadCulvert_B1 (id INTEGER);"), "");
  Click("QKBtn_n");
  ASSERT_EQ(toasts.size(), 1);
  // Only the start of the message is compared, so the test does not hang on the wording of the
  // error that follows.
  EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("数据库错误："))) << toasts[0].toStdString();
  EXPECT_FALSE(f->Layout_QueryA->IsOpen());
  EXPECT_FALSE(f->vsBox_Calc->isHidden());
}

// ---- through the form driver ----

class CulvertRainstormDriver : public ::testing::Test {
 protected:
  // Runs once for the suite, so the driver tests share one database. The file named data.dll is
  // built from the fixture SQL and its path is handed to Drive.
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("culvert-rainstorm-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, kCulvertSql), "");
  }
  static inline QString db_;
};

TEST_F(CulvertRainstormDriver, SouthAtItsDefaults) {
  // The steps run in the order given, so the region has to be set before the click and the results
  // fetched after it. A value of #1 picks the second entry of a combo box.
  const TDriven d = mervoxtest::Drive(
      db_, {"15001", "cbb_NS=#1", "click:Btn_CalcNow", "get:edt_t", "get:edt_u", "get:edt_Qp", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_t"), "2.24");
  EXPECT_EQ(d.Get("edt_u"), "6.77");
  EXPECT_EQ(d.Get("edt_Qp"), "52.46");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("南方可采用 μ＝k2·Sp^β2·F^(-λ1)")));
  EXPECT_FALSE(book.contains(QStringLiteral("北方可采用")));
  EXPECT_TRUE(book.contains(QStringLiteral("Qp=0.278(Sp/τ^n-μ)F")));
}

TEST_F(CulvertRainstormDriver, PanelClicks) {
  // The second region of the first province has the plain k3 0.60. The calculation needs its own
  // click, since handing a value over does not recalculate.
  const TDriven d = mervoxtest::Drive(db_, {"15001", "click:QKBtn_k3", "cbb_FenQu=#1", "click:btn_OKA",
                                            "click:Btn_CalcNow", "get:edt_k3", "get:edt_t"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_k3"), "0.60");
  EXPECT_EQ(d.Get("edt_t"), "0.80");  // 0.60·2^0.41 = 0.797211
}

}  // namespace
