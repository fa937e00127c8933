// The design-flow calculators of water supply end to end through the form driver (dwellings
// 1004 and public buildings 1005 with the fixture-equivalent panel, public buildings 1006 with
// its percentage grid), over the small fixture tables of DesignFlowFixture.h.

#include <gtest/gtest.h>

#include "DesignFlowFixture.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::TDriven;

// Drives three calculator forms with lists of text steps and checks what their controls show
// afterwards: edits, grids, the calculation book and the toasts. Most tests follow the same path:
// type values, add a row to the list, calculate, then read the results. The dwelling and
// equivalent forms also have a fixture panel that sums counted fittings and writes the total back
// into an edit, while the percentage form calculates straight from its grid. Expected numbers rest
// on the small fixture tables, not on shipped data.
class DesignFlowDriver : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share the database at db_. A test that needs other rows
  // builds its own file instead of changing this one.
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("design-flow-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, designflowtest::AllSql()), "");
  }
  // The first argument is the calculator number and the rest are steps carried out in order:
  // name=value sets a control, click: presses it, get: records it. Indexes such as #0 and [0,6]
  // count from zero, row before column. A get records the value at that moment, and when a control
  // is read twice Get returns the later value; several tests rely on both.
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_;
};

TEST_F(DesignFlowDriver, Residential_HouseTypeFillsQuotaAndKhBeforeTheTilde) {
  struct Case {
    const char* type;
    const char* quota;
    const char* kh;
  };
  // The third standard's quota has no "~" in the fixture: the edit stays empty.
  for (const Case& c : {Case{"#0", "130", "2.8"}, Case{"#1", "180", "2.5"}, Case{"#2", "", "2.3"}}) {
    SCOPED_TRACE(c.type);
    // Item 2 is chosen first so that item 0 is reached by a change and not merely by being what
    // the form opened with. The edits take the text before the tilde: "130~300" gives 130 and
    // "2.8~2.3" gives 2.8.
    const TDriven d = Drive({"1004", "cbb_HouseType=#2", QStringLiteral("cbb_HouseType=") + c.type,
                             "get:edt_WaterQuota", "get:edt_Kh", "get:StringGrid1", "get:edt_Flow"});
    EXPECT_EQ(d.Get("edt_WaterQuota"), c.quota);
    EXPECT_EQ(d.Get("edt_Kh"), c.kh);
    EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
    EXPECT_EQ(d.Get("edt_Flow"), "0");  // nothing computed at creation
  }
}

TEST_F(DesignFlowDriver, Residential_OneBranchThroughTheForm) {
  // 200 L/(人·d), 3.5 persons, Kh 2.5, 4 equivalents, 24 h, 10 dwellings: U0 2.531829 %,
  // U 17.2765 %, qg 1.38212 L/s; DN40 of the lined steel pipe at 1.0317 m/s.
  const TDriven d = Drive({"1004", "edt_WaterQuota=200", "edt_Kh=2.5", "edt_SameHouseNum=10", "click:btnAdd",
                           "click:Btn_CalcNow", "get:StringGrid1", "get:cbb_SystemType", "get:cbb_PipeName",
                           "get:edt_Flow", "get:edt_GoodDiameter", "get:edt_GoodFlowSpeed", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 1);
  // Only quota, Kh and the number of dwellings were typed; 24 h, 4 equivalents and 3.5 persons are
  // the values the form opens with. The comparison stops before column 6, the cell that other
  // tests click to remove a row.
  EXPECT_EQ(grid[0].mid(0, 6), (QStringList{"200", "2.5", "24", "4", "3.5", "10"}));
  EXPECT_EQ(d.Get("cbb_SystemType"), "生活冷水管道");
  EXPECT_EQ(d.Get("cbb_PipeName"), "测试衬塑钢管");
  EXPECT_EQ(d.Get("edt_Flow"), "1.38");
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "DN40");
  EXPECT_EQ(d.Get("edt_GoodFlowSpeed"), "1.03");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // The weighted mean of U0 belongs to a trunk fed by several branches, so a single branch must
  // not print it.
  EXPECT_FALSE(book.contains("∑U0i"));
  EXPECT_TRUE(book.contains("管段1  U0=(100×200.00×3.50×2.50)/(0.2×4.00×24.00×3600)\n  =2.531829%\n"));
}

TEST_F(DesignFlowDriver, Residential_EveryUsageIsOfferedAndNoSizeIsSaid) {
  // 1000 dwellings on the plain steel pipe (DN50 at most): 23.98 L/s fits no size.
  const TDriven d = Drive({"1004", "edt_WaterQuota=200", "edt_Kh=2.5", "edt_SameHouseNum=1000", "click:btnAdd",
                           "cbb_SystemType=#14", "cbb_SystemType=生活热水管道", "cbb_PipeName=测试普通钢管",
                           "click:Btn_CalcNow", "get:edt_Flow", "get:edt_GoodDiameter", "get:edt_GoodFlowSpeed"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_Flow"), "23.98");
  // Finding no size is a result and not an error: there is no toast, the flow is still shown, and
  // the speed reads 0.00.
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "无合适管径");
  EXPECT_EQ(d.Get("edt_GoodFlowSpeed"), "0.00");
}

// The first calculation succeeds so that there are results to lose. Clicking column 6 then removes
// that row, and the new one has 0.5 × 1 = 0.5 equivalents, below the minimum of 1. The refused
// calculation must leave the flow, diameter and book empty instead of showing the old values.
TEST_F(DesignFlowDriver, Residential_FailureEmptiesTheResultsAndAnEmptyListClearsThem) {
  const TDriven d =
      Drive({"1004", "edt_WaterQuota=200", "edt_Kh=2.5", "edt_SameHouseNum=10", "click:btnAdd", "click:Btn_CalcNow",
             "edt_DLPerHouse=0.5", "edt_SameHouseNum=1", "click:StringGrid1[0,6]", "click:btnAdd", "click:Btn_CalcNow",
             "get:edt_Flow", "get:edt_GoodDiameter", "get:Memo_CalcBook"});
  EXPECT_EQ(d.toasts, QStringList{"出错：卫生器具当量总数应不小于1！"});
  EXPECT_EQ(d.Get("edt_Flow"), "");
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "");
  EXPECT_EQ(d.Get("Memo_CalcBook"), "");

  // The only row is removed before the second calculation. An empty list is no error: it clears
  // the results without a toast.
  const TDriven empty = Drive({"1004", "click:btnAdd", "click:Btn_CalcNow", "click:StringGrid1[0,6]",
                               "click:Btn_CalcNow", "get:edt_Flow", "get:StringGrid1", "get:Memo_CalcBook"});
  EXPECT_TRUE(empty.toasts.isEmpty()) << empty.toasts.join('|').toStdString();
  EXPECT_TRUE(empty.Grid("StringGrid1").isEmpty());
  EXPECT_EQ(empty.Get("edt_Flow"), "");
  EXPECT_EQ(empty.Get("Memo_CalcBook"), "");
}

TEST_F(DesignFlowDriver, Residential_TwoBranchesPrintTheTrunkBlock) {
  const TDriven d =
      Drive({"1004", "edt_WaterQuota=200", "edt_Kh=2.5", "edt_SameHouseNum=10", "click:btnAdd", "edt_WaterQuota=300",
             "edt_Kh=2.3", "edt_PersonPerHouse=3", "edt_DLPerHouse=6", "edt_SameHouseNum=5", "click:btnAdd",
             "click:Btn_CalcNow", "get:edt_Flow", "get:edt_GoodDiameter", "get:Memo_CalcBook"});
  // U0 2.302 % lies below the fixture's first pair (2.5): αc is that pair's 0.01512.
  EXPECT_EQ(d.Get("edt_Flow"), "1.87");
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "DN50");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains("（U0小于表中最小值2.5%，取该值对应的αc）\n")) << book.toStdString();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("U0=∑(U0i×NGi×ni)/∑(NGi×ni)\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("=2.302414%\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("  =1.996528%\n"));
}

// The book of the two ends the design flow keeps (values as in the routine's table, python3):
// U0 on the first pair through noise names no extrapolation; the formula's U below U0 and above
// 100 % is printed, then the U taken and why, and qg follows the U taken.
TEST_F(DesignFlowDriver, Residential_BookSaysWhichUItTakes) {
  // Row one: U0 = 100×432/(0.2×24×3600) = 2.5 %, exactly the first table entry, so rounding must
  // not make it count as below the table. Row two: U0 is 21.701389 %, above the formula's
  // 20.506591 %, so the flow is 0.2 × 0.21701389 × 2000 = 86.81 L/s. Row three: the formula
  // exceeds 100 %, so U is held at 100 % and the flow is 0.2 × 2 = 0.40 L/s.
  const struct {
    QStringList row;
    const char *flow, *formula, *taken;  // taken: empty when the formula's U stands
  } cases[] = {
      {{"edt_WaterQuota=432", "edt_PersonPerHouse=1", "edt_DLPerHouse=1", "edt_Kh=1", "edt_SameHouseNum=10"},
       "0.66",
       "=33.026012%",
       ""},
      {{"edt_WaterQuota=300", "edt_PersonPerHouse=5", "edt_DLPerHouse=1", "edt_Kh=2.5", "edt_SameHouseNum=2000"},
       "86.81",
       "=20.506591%",
       "因U<U0，Ng已超出附录C表中该U0的范围，取U=U0（设计秒流量取最大用水时平均秒流量0.2×U0×Ng）：\nU=21.701389%"},
      {{"edt_WaterQuota=320", "edt_PersonPerHouse=6", "edt_DLPerHouse=1", "edt_Kh=3", "edt_UseWaterTime=16",
        "edt_SameHouseNum=2"},
       "0.40",
       "=104.536690%",
       "因U>100%，大于全部卫生器具同时出流，取U=100%（设计秒流量取0.2×Ng）：\nU=100.000000%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flow);
    const TDriven d = Drive(QStringList{"1004"} + c.row +
                            QStringList{"click:btnAdd", "click:Btn_CalcNow", "get:edt_Flow", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_Flow"), c.flow);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_FALSE(book.contains(QStringLiteral("U0小于表中最小值"))) << book.toStdString();
    const QString taken = QString::fromUtf8(c.taken);
    // When the formula's U stands, a blank line must follow it directly, which proves that no
    // reason was printed. Otherwise the reason and the U taken come on the next lines.
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.formula) + (taken.isEmpty() ? QString("\n\n") : "\n" + taken + "\n")))
        << book.toStdString();
  }
}

TEST_F(DesignFlowDriver, Residential_AddMessagesAddNoRow) {
  struct Case {
    const char* step;
    const char* message;
  };
  // Each step spoils one field and leaves the others at their opening values, so the message must
  // name that field. Empty text, a lone sign or dot and "1-" are not numbers, while a zero is a
  // number and gets its own message; 0.0001 equivalents are already treated as zero.
  for (const Case& c :
       {Case{"edt_SameHouseNum=-", "相同户数输入有误！"}, Case{"edt_SameHouseNum=0", "相同户数不能为0！"},
        Case{"edt_WaterQuota=.", "用水定额输入有误！"}, Case{"edt_UseWaterTime=", "用水小时输入有误！"},
        Case{"edt_Kh=-", "时变化系数输入有误！"}, Case{"edt_DLPerHouse=", "户均当量输入有误！"},
        Case{"edt_DLPerHouse=0.0001", "户均当量不能为0！"}, Case{"edt_PersonPerHouse=1-", "户均人数输入有误！"}}) {
    SCOPED_TRACE(c.step);
    const TDriven d = Drive({"1004", c.step, "click:btnAdd", "get:StringGrid1"});
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
  }
}

TEST_F(DesignFlowDriver, Residential_FixturePanelSumsEquivalentsTimesCounts) {
  struct Case {
    const char* name;
    QStringList steps;
    const char* sum;
  };
  // Row 0 "0.75~1.00" shows its upper end 1.00 (two decimals as every other row), row 3 0.75, row
  // 2 its cold-or-hot-alone 0.70.
  const Case cases[] = {
      {"counts", {"StrGrid_CalcDL[0,2]=2", "StrGrid_CalcDL[3,2]=1"}, "2.75"},
      {"two like sections", {"StrGrid_CalcDL[0,2]=2", "StrGrid_CalcDL[3,2]=1", "edt_NumSamePipe=2"}, "5.5"},
      {"cold or hot alone", {"chk_OnlySingleWater=1", "StrGrid_CalcDL[2,2]=3"}, "2.1"},
      {"cleared", {"StrGrid_CalcDL[0,2]=2", "click:btn_ClearAll"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is read before the case's own steps, so the checks below see the panel as it opens,
    // with all counts at 0, whichever case is running. The sums are 1.00 × 2 + 0.75 × 1 = 2.75,
    // twice that for two like sections, and 0.70 × 3 = 2.1.
    const TDriven d = Drive(QStringList{"1004", "click:btn_CalcDLPerHouse", "get:StrGrid_CalcDL"} + c.steps +
                            QStringList{"click:btn_ReturnAllDL", "get:edt_DLPerHouse"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    const QList<QStringList> grid = d.Grid("StrGrid_CalcDL");
    ASSERT_EQ(grid.size(), 12);
    EXPECT_EQ(grid[0], (QStringList{"洗涤盆 单阀水嘴", "1.00", "0"}));
    EXPECT_EQ(grid[1][1], "2.00");
    EXPECT_EQ(grid[11][1], "6.00");
    EXPECT_EQ(d.Get("edt_DLPerHouse"), c.sum);
  }
}

TEST_F(DesignFlowDriver, Residential_BadFixtureNumberKeepsThePanelAndTheEquivalent) {
  for (const char* step : {"StrGrid_CalcDL[0,2]=", "edt_NumSamePipe=-"}) {
    SCOPED_TRACE(step);
    // The grid can be typed into again afterwards only while the panel is still open.
    const TDriven d = Drive({"1004", "click:btn_CalcDLPerHouse", step, "click:btn_ReturnAllDL", "get:edt_DLPerHouse",
                             "StrGrid_CalcDL[1,2]=1", "get:StrGrid_CalcDL[1,2]"});
    EXPECT_EQ(d.toasts, QStringList{"请输入正确的数字！"});
    // 4 is the value the edit opens with, so a refused return has written nothing into it.
    EXPECT_EQ(d.Get("edt_DLPerHouse"), "4");
    EXPECT_EQ(d.Get("StrGrid_CalcDL[1,2]"), "1");
  }
}

TEST_F(DesignFlowDriver, Equivalent_SectionsThroughTheForm) {
  // α 1.5 (办公楼、商场), Ng 5.5, with the flush valve: 0.70356 + 1.2 = 1.90356 L/s; DN50.
  const TDriven d = Drive({"1005", "cbb_HouseType=办公楼、商场", "click:btn_Add", "click:Btn_CalcNow",
                           "get:edt_BuildRatio", "get:StringGrid1", "get:edt_SecondFlow", "get:edt_GoodDiameter",
                           "get:edt_GoodFlowSpeed", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_BuildRatio"), "1.5");
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 1);
  // Choosing the building filled in the ratio 1.5. The 5.5 equivalents, the 0.2 L/s and the ticked
  // valve box are what the form opens with.
  EXPECT_EQ(grid[0].mid(0, 5), (QStringList{"办公楼、商场", "1.5", "5.5", "0.2", "是"}));
  EXPECT_EQ(d.Get("edt_SecondFlow"), "1.90");
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "DN50");
  EXPECT_EQ(d.Get("edt_GoodFlowSpeed"), "0.87");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("管段中有大便器延时自闭冲洗阀，\n因此qg=1.904 L/s")) << book.toStdString();
  EXPECT_FALSE(book.contains("管段中没有"));
}

// The second row is added with the valve box off, so only the first carries the valve, and it
// still counts for the whole pipe. Later the same cell is clicked twice: removing row 0 moves the
// next row up into its place, so both earlier rows go and only the one with 0 equivalents remains.
TEST_F(DesignFlowDriver, Equivalent_AnySectionsFlagCountsAndAnErrorKeepsTheResults) {
  const TDriven d =
      Drive({"1005", "click:btn_Add", "chk_YanShiZiBiFa=0", "click:btn_Add", "click:Btn_CalcNow", "get:edt_SecondFlow",
             "get:Memo_CalcBook", "edt_DL=0", "click:btn_Add", "click:StringGrid1[0,5]", "click:StringGrid1[0,5]",
             "click:Btn_CalcNow", "get:edt_SecondFlow"});
  // α 1.2, ΣNg 11, the first row's valve: 0.2 × 1.2 × √11 + 1.2 = 1.99599 L/s. Then ΣNg 0: a
  // toast; the row changes before it emptied the results (2.00), and the refused calculation
  // fills nothing.
  ASSERT_EQ(d.toasts.size(), 1);
  EXPECT_EQ(d.Get("edt_SecondFlow"), "");
  // The book was read after the first calculation and before the rows changed, so it still has its
  // text although the later reading of the flow is empty.
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains("管段中有大便器延时自闭冲洗阀，"));
}

TEST_F(DesignFlowDriver, Equivalent_FlushValveOfAnyRowWhateverTheOrder) {
  // Two sections of 20 equivalents, α 1.2, one with a delayed self-closing flush valve (qmax
  // 1.2 L/s): 0.2 × 1.2 × √40 + 1.2 = 2.71789 L/s in both orders (Σq 0.2 × 40 + 1.1 = 9.1 is no cap).
  const QStringList valve{"edt_DL=20", "edt_MaxFlowCurrent=1.2", "chk_YanShiZiBiFa=1", "click:btn_Add"};
  // Both lists set all three fields, because the form keeps the typed values after an add and the
  // second row would otherwise inherit the first one's.
  const QStringList plain{"edt_DL=20", "edt_MaxFlowCurrent=0.2", "chk_YanShiZiBiFa=0", "click:btn_Add"};
  // With the valve once in the first row and once in the last, a result taken from only one end of
  // the list would fail in one of the orders.
  for (const QStringList& rows : {valve + plain, plain + valve}) {
    SCOPED_TRACE(rows.join(' ').toStdString());
    const TDriven d =
        Drive(QStringList{"1005"} + rows + QStringList{"click:Btn_CalcNow", "get:edt_SecondFlow", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_SecondFlow"), "2.72");
    EXPECT_TRUE(d.Get("Memo_CalcBook").contains("管段中有大便器延时自闭冲洗阀，"))
        << d.Get("Memo_CalcBook").toStdString();
  }
}

TEST_F(DesignFlowDriver, Equivalent_AddMessagesAddNoRow) {
  struct Case {
    const char* step;
    const char* message;
  };
  // Each edit has its own message, and a lone sign, a lone dot and empty text are all refused as
  // numbers.
  for (const Case& c : {Case{"edt_BuildRatio=-", "建筑系数输入有误！"}, Case{"edt_DL=.", "管段当量输入有误！"},
                        Case{"edt_MaxFlowCurrent=", "管段最大器具当量输入有误！"}}) {
    SCOPED_TRACE(c.step);
    const TDriven d = Drive({"1005", c.step, "click:btn_Add", "get:StringGrid1"});
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
  }
}

TEST_F(DesignFlowDriver, Equivalent_PanelCountsTheFlushValveAsHalfAnEquivalent) {
  struct Case {
    const char* name;
    QStringList steps;
    const char* dl;
    const char* maxFlow;
    const char* valve;
  };
  const Case cases[] = {
      // 0.5 × 4 + 1.0 × 2 = 4; the valve row counted: 1.2 L/s and the box ticked.
      {"valve counted", {"StrGrid_CalcDL[11,2]=4", "StrGrid_CalcDL[0,2]=2"}, "4", "1.2", "1"},
      // 0.75 × 2 + 1.2 × 1 = 2.7 over two like sections; the largest 1.2 × 0.2 = 0.24 L/s.
      {"no valve", {"StrGrid_CalcDL[3,2]=2", "StrGrid_CalcDL[8,2]=1", "edt_NumSamePipe=2"}, "5.4", "0.24", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDriven d =
        Drive(QStringList{"1005", "click:btn_CalcDL", "get:StrGrid_CalcDL"} + c.steps +
              QStringList{"click:btn_ReturnAllDL", "get:edt_DL", "get:edt_MaxFlowCurrent", "get:chk_YanShiZiBiFa"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    const QList<QStringList> grid = d.Grid("StrGrid_CalcDL");
    ASSERT_EQ(grid.size(), 12);
    // The fixture table stores 6.00 for this line, and the dwelling panel shows it so. Here it
    // counts as 0.50, because the valve's 1.2 L/s is added to the flow separately and the full
    // equivalent would count it twice.
    EXPECT_EQ(grid[11], (QStringList{"大便器 延时自闭式冲洗阀", "0.50", "0"}));
    EXPECT_EQ(d.Get("edt_DL"), c.dl);
    EXPECT_EQ(d.Get("edt_MaxFlowCurrent"), c.maxFlow);
    // The box is ticked when the form opens, so the "0" of the second case shows that returning
    // from the panel also clears it when no valve was counted.
    EXPECT_EQ(d.Get("chk_YanShiZiBiFa"), c.valve);
  }
}

TEST_F(DesignFlowDriver, Equivalent_ShortFixtureTableOpensThePanelWithoutAValve) {
  // Five fitting lines only: no row 12 to count as the valve.
  const QString db = QDir(mervoxtest::MakeTempDir("design-flow-short")).filePath("data.dll");
  QString sql = designflowtest::AllSql();
  // Appended after the inserts, so the table is first filled and then cut to five rows, in a
  // database of this test's own.
  sql += "DELETE FROM UseWaterFlowDL WHERE id > 5;";
  ASSERT_EQ(mervoxtest::MakeFixtureDb(db, sql), "");
  const TDriven d =
      mervoxtest::Drive(db, {"1005", "click:btn_CalcDL", "StrGrid_CalcDL[4,2]=2", "click:btn_ReturnAllDL", "get:edt_DL",
                             "get:edt_MaxFlowCurrent", "get:chk_YanShiZiBiFa", "get:StrGrid_CalcDL"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Grid("StrGrid_CalcDL").size(), 5);
  // Row index 4 is the mixer tap, 0.75 in the table: 0.75 × 2 = 1.5 equivalents, and the largest
  // single fitting gives 0.75 × 0.2 = 0.15 L/s.
  EXPECT_EQ(d.Get("edt_DL"), "1.5");
  EXPECT_EQ(d.Get("edt_MaxFlowCurrent"), "0.15");
  EXPECT_EQ(d.Get("chk_YanShiZiBiFa"), "0");
}

TEST_F(DesignFlowDriver, Percentage_GridFollowsBuildingAndBoxes) {
  struct Case {
    const char* name;
    QStringList steps;
    QList<QStringList> grid;
  };
  // The columns are name, count, flow per fitting and percentage. A basin's flow is 0.2 L/s times
  // the upper end of its equivalent: 0.75 gives 0.15, and 0.50, the value for cold or hot water
  // alone, gives 0.1. A fitting whose percentage is blank for the chosen building is left out
  // unless every fitting is asked for. The whole grid is compared, so missing, extra or reordered
  // rows fail too.
  const Case cases[] = {
      // Dormitories list only what their column names; the range 1~2 gives 2.
      {"dormitory", {}, {{"大便器：自闭式冲洗阀", "0", "1.2", "2"}}},
      // Public baths: the wash basin's range 0.75~1.00 gives 1 equivalent, 0.2 L/s.
      {"public bath",
       {"cbb_HouseType=公共浴室"},
       {{"洗涤盆(池)", "0", "0.2", "15"}, {"洗手盆", "0", "0.15", "50"}, {"大便器：自闭式冲洗阀", "0", "1.2", "2"}}},
      {"cold or hot alone",
       {"cbb_HouseType=公共浴室", "chk_OnlySingleWater=1"},
       {{"洗涤盆(池)", "0", "0.2", "15"}, {"洗手盆", "0", "0.1", "50"}, {"大便器：自闭式冲洗阀", "0", "1.2", "2"}}},
      // Every fitting, an unlisted percentage as "0", kitchen equipment without an equivalent.
      {"all fittings",
       {"chk_ShowAllFittings=1"},
       {{"洗涤盆(池)", "0", "0.2", "0"},
        {"洗手盆", "0", "0.15", "0"},
        {"大便器：自闭式冲洗阀", "0", "1.2", "2"},
        {"煮锅", "0", "0", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDriven d =
        Drive(QStringList{"1006"} + c.steps + QStringList{"get:StrGrid_CalcDL", "get:edt_CalcFlowResult"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Grid("StrGrid_CalcDL"), c.grid);
    EXPECT_EQ(d.Get("edt_CalcFlowResult"), "0");  // nothing computed at creation
  }
}

TEST_F(DesignFlowDriver, Percentage_CountsThroughTheForm) {
  // Public bath: 30 valves 1.2 × 2 % = 0.72 → 1.2; 10 wash basins 0.15 × 50 % = 0.75; 1.95 L/s.
  const TDriven d = Drive({"1006", "cbb_HouseType=公共浴室", "StrGrid_CalcDL[2,1]=30", "StrGrid_CalcDL[1,1]=10",
                           "click:Btn_CalcNow", "get:edt_CalcFlowResult", "get:edt_GoodDiameter", "get:Memo_CalcBook",
                           "cbb_HouseType=公共浴室", "cbb_HouseType=宿舍(设公用盥洗卫生间)", "get:StrGrid_CalcDL"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_CalcFlowResult"), "1.95");
  EXPECT_EQ(d.Get("edt_GoodDiameter"), "DN50");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("大便器自闭冲洗阀流量=1.20 L/s")) << book.toStdString();
  EXPECT_FALSE(book.contains("没有大便器自闭冲洗阀"));
  // A building change refills the grid: the typed counts are gone.
  EXPECT_EQ(d.Grid("StrGrid_CalcDL"), (QList<QStringList>{{"大便器：自闭式冲洗阀", "0", "1.2", "2"}}));
}

TEST_F(DesignFlowDriver, Percentage_NoCountClearsAndABadCellIsRefused) {
  // The first calculation gives 0.75 L/s, so there is something to clear. With the only count back
  // at 0 the second one empties all results without a toast, and Get returns that later reading.
  const TDriven none = Drive({"1006", "cbb_HouseType=公共浴室", "StrGrid_CalcDL[1,1]=10", "click:Btn_CalcNow",
                              "get:edt_CalcFlowResult", "StrGrid_CalcDL[1,1]=0", "click:Btn_CalcNow",
                              "get:edt_CalcFlowResult", "get:edt_GoodDiameter", "get:Memo_CalcBook"});
  EXPECT_TRUE(none.toasts.isEmpty()) << none.toasts.join('|').toStdString();
  EXPECT_EQ(none.Get("edt_CalcFlowResult"), "");
  EXPECT_EQ(none.Get("edt_GoodDiameter"), "");
  EXPECT_EQ(none.Get("Memo_CalcBook"), "");

  // One cell that is not a number stops the whole calculation, even though the other row is valid,
  // and the earlier 0.75 L/s is removed.
  const TDriven bad = Drive({"1006", "cbb_HouseType=公共浴室", "StrGrid_CalcDL[1,1]=10", "click:Btn_CalcNow",
                             "StrGrid_CalcDL[0,1]=", "click:Btn_CalcNow", "get:edt_CalcFlowResult"});
  EXPECT_EQ(bad.toasts, QStringList{"请输入正确的数字！"});
  EXPECT_EQ(bad.Get("edt_CalcFlowResult"), "");  // not 0.15 × 50 % × 10 of the cells before
}

// A count set into a cell is one whole entry: holding a character the count refuses, it leaves the
// cell as it was (never "1,5" -> 15); an input method's full-width digits are the count's digits.
TEST_F(DesignFlowDriver, Percentage_ACountEntryIsTakenWholeOrNotAtAll) {
  // A refused entry leaves the 10 typed before, so the flow stays 0.15 × 50 % × 10 = 0.75 L/s.
  // Full-width digits, alone or mixed with ordinary ones, are accepted and stored as ordinary
  // digits: 20 gives 1.50 L/s.
  const struct {
    const char* entry;
    const char* cell;
    const char* flow;  // 0.15 L/s × 50 % × count
  } cases[] = {
      {"1,5", "10", "0.75"}, {"1e308", "10", "0.75"}, {"0.0000001", "10", "0.75"},
      {"-3", "10", "0.75"},  {"２０", "20", "1.50"},  {"2０", "20", "1.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The cell is first set to 10 so that a refused entry can be told apart from one that was
    // emptied or reset to 0.
    const TDriven d = Drive({"1006", "cbb_HouseType=公共浴室", "StrGrid_CalcDL[1,1]=10",
                             QStringLiteral("StrGrid_CalcDL[1,1]=") + QString::fromUtf8(c.entry), "click:Btn_CalcNow",
                             "get:StrGrid_CalcDL[1,1]", "get:edt_CalcFlowResult"});
    // These entries are turned away at the cell without a message. Empty text differs: the cell
    // accepts it, and the toast comes only when calculating.
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("StrGrid_CalcDL[1,1]"), c.cell);
    EXPECT_EQ(d.Get("edt_CalcFlowResult"), c.flow);
  }
}

}  // namespace
