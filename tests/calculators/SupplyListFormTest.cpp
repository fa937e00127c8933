// The two list calculators of water supply end to end through the form driver, with small
// fixture tables so the expected values do not move with the shipped data file.

#include <gtest/gtest.h>

#include "../engine/DBFixture.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::TDriven;

// Three sizes of GB 50015-2019 附录D (L1...L7: 90° and 45° elbows, tee branch and run, gate,
// globe and angle valves).
const char* const kFittingSql = R"sql(
CREATE TABLE PipeLengthConvert (id INTEGER PRIMARY KEY, D TEXT, inner_D REAL, L1 REAL, L2 REAL, L3 REAL,
  L4 REAL, L5 REAL, L6 REAL, L7 REAL);
INSERT INTO PipeLengthConvert VALUES (1, 'DN10', 9.5, 0.3, 0.2, 0.5, 0.1, 0.1, 2.4, 1.2);
INSERT INTO PipeLengthConvert VALUES (2, 'DN15', 12.7, 0.6, 0.4, 0.9, 0.2, 0.1, 4.6, 2.4);
INSERT INTO PipeLengthConvert VALUES (3, 'DN20', 19.1, 0.8, 0.5, 1.2, 0.2, 0.2, 6.1, 3.6);
)sql";

class SupplyListDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("supply-list-driver")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, kFittingSql), "");
  }
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_;
};

TEST_F(SupplyListDriver, Fittings_UnitLengthFollowsFittingJointAndSize) {
  struct Step {
    const char* step;
    const char* length;
  };
  // Starts on the second size (DN15) and the 90° elbow: 0.6 m.
  const Step steps[] = {
      {"cbb_Diameter=DN15", "0.6"},          {"cbb_JoinType=凹口螺纹/等径焊接", "0.3"},
      {"cbb_GJName=球阀", "2.3"},            {"cbb_Diameter=DN20", "3.05"},
      {"cbb_JoinType=无凹口螺纹", "6.1"},    {"cbb_GJName=三通直向流", "0.2"},
  };
  QStringList args{"1003", "get:cbb_Diameter", "get:edt_PipeL", "get:StringGrid1", "get:edt_TotalPipeL"};
  const TDriven start = Drive(args);
  EXPECT_EQ(start.Get("cbb_Diameter"), "DN15");
  EXPECT_EQ(start.Get("edt_PipeL"), "0.6");
  EXPECT_TRUE(start.Grid("StringGrid1").isEmpty());
  EXPECT_EQ(start.Get("edt_TotalPipeL"), "0.00");  // nothing computed at creation
  args = QStringList{"1003"};
  for (const Step& s : steps) {
    args << QString::fromUtf8(s.step);
    SCOPED_TRACE(args.join(' ').toStdString());
    EXPECT_EQ(Drive(args + QStringList{"get:edt_PipeL"}).Get("edt_PipeL"), s.length);
  }
}

TEST_F(SupplyListDriver, Fittings_TwoRowsAddUpAndADeletedRowLeavesTheSum) {
  const TDriven d = Drive({"1003", "edt_GJNum=2", "click:btn_AddGJ", "cbb_GJName=45°标准弯头", "edt_PipeL=1.2",
                           "edt_GJNum=1", "click:btn_AddGJ", "click:Btn_CalcNow", "get:StringGrid1",
                           "get:edt_TotalPipeL", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QList<QStringList> grid = d.Grid("StringGrid1");
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid[0].mid(0, 3), (QStringList{"90°标准弯头(DN15)无凹口螺纹", "0.6", "2"}));
  // A typed unit length is used as typed.
  EXPECT_EQ(grid[1].mid(0, 3), (QStringList{"45°标准弯头(DN15)无凹口螺纹", "1.2", "1"}));
  EXPECT_EQ(d.Get("edt_TotalPipeL"), "2.40");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("L=Σ ( l × n ) = 2.40 (m)"));

  const TDriven deleted = Drive({"1003", "edt_GJNum=2", "click:btn_AddGJ", "edt_PipeL=1.2", "edt_GJNum=1",
                                 "click:btn_AddGJ", "click:StringGrid1[0,3]", "click:Btn_CalcNow",
                                 "get:StringGrid1", "get:edt_TotalPipeL"});
  ASSERT_EQ(deleted.Grid("StringGrid1").size(), 1);
  EXPECT_EQ(deleted.Grid("StringGrid1")[0].value(1), "1.2");
  EXPECT_EQ(deleted.Get("edt_TotalPipeL"), "1.20");
}

TEST_F(SupplyListDriver, Fittings_EmptyListClearsTotalAndBook) {
  const TDriven d = Drive({"1003", "click:btn_AddGJ", "click:Btn_CalcNow", "click:StringGrid1[0,3]",
                           "click:Btn_CalcNow", "get:edt_TotalPipeL", "get:Memo_CalcBook", "get:StringGrid1"});
  EXPECT_TRUE(d.toasts.isEmpty());
  EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
  EXPECT_EQ(d.Get("edt_TotalPipeL"), "");
  EXPECT_EQ(d.Get("Memo_CalcBook"), "");
}

TEST_F(SupplyListDriver, Fittings_AddMessagesAddNoRow) {
  struct Case {
    const char* step;
    const char* message;
  };
  for (const Case& c : {Case{"edt_PipeL=-", "折算管长输入有误！"}, Case{"edt_GJNum=.", "管件数量输入有误！"},
                        Case{"edt_PipeL=", "折算管长输入有误！"}}) {
    SCOPED_TRACE(c.step);
    const TDriven d = Drive({"1003", c.step, "click:btn_AddGJ", "get:StringGrid1"});
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(d.Grid("StringGrid1").isEmpty());
  }
}

}  // namespace
