// End-to-end runs of the drainage design-flow calculators (3002 fixture units, 3003 simultaneous
// discharge) and the vent merging (3008) on a small fixture data file, through mervox-formdriver,
// and in process where a row's visibility or a grid cell emptied by the user matters. Expected
// values are the hand-worked cases of DrainageFlowRoutineTest, rounded as shown.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "DBFixture.h"
#include "CalculatorPages.h"
#include "DrainageFlowFixture.h"
#include "FormDriverClient.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

void RegisterAllPlugins();

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

// The fixture file, built once.
QString FixturePath() {
  static const QString path = mervoxtest::FixtureFile("drainage-flow-form", drainagefixture::kSql);
  return path;
}

TDriven DriveFixture(const QStringList& args) { return Drive(FixturePath(), args); }

const QStringList kDrainageFlowResults =
    Gets({"edt_DesignFlow", "edt_HengGuanDiamter", "edt_HengGuanMaxFlow", "edt_LiGuanDiamter", "edt_LiGuanMaxFlow"});

// ---------------------------------------------------------------- 3002

TEST(DrainageFlowForms, FixtureUnitsAtCreationAndWithTheSecondBuildingGroup) {
  const TDriven d = DriveFixture(QStringList{"3002", "get:cbb_PipeName", "get:edt_BuildRatio", "get:Memo_CalcBook"} +
                                 kDrainageFlowResults);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("cbb_PipeName"), "钢排水管");
  EXPECT_EQ(d.Get("edt_BuildRatio"), "1.5");
  EXPECT_EQ(d.Get("edt_DesignFlow"), "1.82");
  EXPECT_EQ(d.Get("edt_HengGuanDiamter"), "DN100");
  EXPECT_EQ(d.Get("edt_HengGuanMaxFlow"), "4.51");
  EXPECT_EQ(d.Get("edt_LiGuanDiamter"), "DN75");
  EXPECT_EQ(d.Get("edt_LiGuanMaxFlow"), "2.00");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains("  =0.12×1.50×√5.50+1.50\n  =1.922 L/s")) << book.toStdString();
  EXPECT_TRUE(book.contains("管段上按卫生器具排水流量累加值:1.815 L/s"));
  EXPECT_TRUE(book.contains("因此：管段排水设计秒流量=1.815 L/s"));
  EXPECT_FALSE(book.contains("<--"));

  // The second area: α 2 with its hint; α 2.5 and Np 30: qp 3.14 L/s, stack form 1 DN100, 4.0.
  const TDriven e = DriveFixture(QStringList{"3002", "click:Layout_OP2", "get:edt_BuildRatio", "get:rb_2",
                                             "edt_BuildRatio=2.5", "edt_DL=30", "click:Btn_CalcNow"} +
                                 kDrainageFlowResults);
  EXPECT_EQ(e.Get("edt_BuildRatio"), "2");
  EXPECT_EQ(e.Get("rb_2"), "1");
  EXPECT_EQ(e.Get("edt_DesignFlow"), "3.14");
  EXPECT_EQ(e.Get("edt_LiGuanDiamter"), "DN100");
  EXPECT_EQ(e.Get("edt_LiGuanMaxFlow"), "4.00");
  // The outside-diameter material takes 110 for the same stack.
  const TDriven f = DriveFixture(
      QStringList{"3002", "edt_BuildRatio=2.5", "edt_DL=30", "cbb_PipeName=塑料排水管", "click:Btn_CalcNow"} +
      kDrainageFlowResults);
  EXPECT_EQ(f.Get("edt_HengGuanDiamter"), "dn110");
  EXPECT_EQ(f.Get("edt_LiGuanDiamter"), "dn110");
}

TEST(DrainageFlowForms, FixtureUnitCounterFillsTheInputs) {
  // 洗脸盆 0.75 × 2 + 冲洗阀 3.6 × 1 = 5.1, two like sections: Np 10.2; the largest flow of the
  // counted rows is the valve's 1.2 (the flush tank's 1.5 is not counted).
  const TDriven d =
      DriveFixture({"3002", "click:btn_CalcDL", "StrGrid_CalcDL[0,2]=2", "StrGrid_CalcDL[2,2]=1", "edt_NumSamePipe=2",
                    "click:btn_ReturnAllDL", "get:edt_DL", "get:edt_MaxFlowCurrent", "get:edt_DesignFlow"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_DL"), "10.2");
  EXPECT_EQ(d.Get("edt_MaxFlowCurrent"), "1.2");
  // No recalculation until "计  算".
  EXPECT_EQ(d.Get("edt_DesignFlow"), "1.82");
  // "清  空" puts every count back to 0: Np 0 and no largest flow.
  const TDriven e = DriveFixture({"3002", "click:btn_CalcDL", "StrGrid_CalcDL[0,2]=2", "click:btn_ClearAll",
                                  "get:StrGrid_CalcDL", "click:btn_ReturnAllDL", "get:edt_DL"});
  for (const QStringList& row : e.Grid("StrGrid_CalcDL")) EXPECT_EQ(row.value(2), "0");
  EXPECT_EQ(e.Get("edt_DL"), "0");
}

TEST(DrainageFlowForms, NoSizeFitsIsSaidInWords) {
  // qp 4.8 L/s at 2 ‰ (see the routine test): no horizontal size; the stack takes the material's
  // own prefix. Stack form 0 with 4.8: DN150; form 2 (6.3 L/s) would fit, form 7 (4.4) not.
  const TDriven d =
      DriveFixture(QStringList{"3002", "edt_DL=100", "edt_MaxFlowCurrent=3", "edt_PoDu=2", "click:Btn_CalcNow"} +
                   kDrainageFlowResults);
  EXPECT_EQ(d.Get("edt_DesignFlow"), "4.80");
  EXPECT_EQ(d.Get("edt_HengGuanDiamter"), "无合适管径");
  EXPECT_EQ(d.Get("edt_HengGuanMaxFlow"), "");
  EXPECT_EQ(d.toasts, QStringList{QStringLiteral("横管流量过大，请调整坡度、充满度或换横管材质！")});
  EXPECT_EQ(d.Get("edt_LiGuanDiamter"), "DN150");
  const TDriven e = DriveFixture(QStringList{"3002", "edt_DL=100", "edt_MaxFlowCurrent=3", "cbb_LiGuanStyle=#7",
                                             "click:Btn_CalcNow", "get:Text_LiGuanError"} +
                                 kDrainageFlowResults);
  EXPECT_EQ(e.Get("edt_LiGuanDiamter"), "");
  EXPECT_EQ(e.Get("edt_LiGuanMaxFlow"), "");
  EXPECT_EQ(e.Get("Text_LiGuanError"), "流量过大，请分拆或换立管形式！");
}

// ---------------------------------------------------------------- 3003

TEST(DrainageFlowForms, SimultaneousDischargeFromTheGrid) {
  // 工业企业生活间 (place2): 洗手盆 50 %, 大便器冲洗水箱 12 %, 洗脸盆 "60~100" listed as 100.
  const TDriven d =
      DriveFixture(QStringList{"3003", "cbb_HouseType=#1", "StrGrid_CalcDL[0,1]=10", "StrGrid_CalcDL[1,1]=5",
                               "get:StrGrid_CalcDL", "click:Btn_CalcNow", "get:Memo_CalcBook"} +
                   kDrainageFlowResults);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  const QList<QStringList> grid = d.Grid("StrGrid_CalcDL");
  ASSERT_EQ(grid.size(), 3);
  EXPECT_EQ(grid[0], (QStringList{"洗手盆", "10", "0.10", "50"}));
  EXPECT_EQ(grid[1], (QStringList{"大便器冲洗水箱", "5", "1.50", "12"}));
  EXPECT_EQ(grid[2], (QStringList{"洗脸盆", "0", "0.25", "100"}));
  // Σ 0.5 + 0.9 = 1.4 < 1.5: one water closet's flow.
  EXPECT_EQ(d.Get("edt_DesignFlow"), "1.50");
  EXPECT_EQ(d.Get("edt_HengGuanDiamter"), "DN100");
  EXPECT_EQ(d.Get("edt_LiGuanDiamter"), "DN75");
  const QString book = d.Get("Memo_CalcBook");
  // One tab between two cells (the view lines the columns up).
  EXPECT_TRUE(book.contains("洗手盆\t10\t0.10\t50\n大便器冲洗水箱\t5\t1.50\t12\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("  =1.40 L/s"));
  EXPECT_TRUE(book.contains("因为大便器排水流量=1.50 L/s"));
  EXPECT_TRUE(book.contains("所以排水设计秒流量=1.50 L/s"));
}

TEST(DrainageFlowForms, SimultaneousDischargeGridFollowsTheBuildingAndTheTick) {
  // 宿舍 (place1) has no 洗手盆: listed only with "显示全部给水配件", at 0 %.
  const TDriven d = DriveFixture({"3003", "get:StrGrid_CalcDL", "chk_ShowAllFittings=1", "get:StrGrid_CalcDL"});
  const QList<QStringList> grid = d.Grid("StrGrid_CalcDL");
  ASSERT_EQ(grid.size(), 3);
  EXPECT_EQ(grid[0], (QStringList{"洗手盆", "0", "0.10", "0"}));
  // At creation nothing is counted: the results stay empty, silently.
  const TDriven e = DriveFixture(QStringList{"3003", "get:Memo_CalcBook"} + kDrainageFlowResults);
  EXPECT_TRUE(e.toasts.isEmpty());
  for (const QString& name : kDrainageFlowResults) EXPECT_EQ(e.Get(name.mid(4)), "") << name.toStdString();
  EXPECT_EQ(e.Get("Memo_CalcBook"), "");
}

// ---------------------------------------------------------------- 3008

TEST(DrainageFlowForms, VentMergingEndToEnd) {
  const QStringList results = Gets({"edt_InnerDiameter_Sum", "edt_BestDiameterSum", "Memo_CalcBook"});
  const TDriven d =
      DriveFixture(QStringList{"3008", "get:cbb_PipeName", "cbb_PipeName=塑料排水管", "cbb_Diamter=dn110",
                               "get:edt_InnerDiamter", "click:btn_AddSubPipe", "cbb_PipeName=钢排水管",
                               "cbb_Diamter=DN100", "edt_InnerDiamter=75", "edt_SubPipeNum=2", "click:btn_AddSubPipe",
                               "cbb_PipeName_Sum=塑料排水管", "click:Btn_CalcNow", "get:StringGrid1"} +
                   results);
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // Fewer than seven materials: the first is chosen.
  EXPECT_EQ(d.Get("cbb_PipeName"), "钢排水管");
  EXPECT_EQ(d.Get("edt_InnerDiamter"), "100");
  EXPECT_EQ(d.Get("edt_InnerDiameter_Sum"), "113.19");
  EXPECT_EQ(d.Get("edt_BestDiameterSum"), "dn160");
  const QString book = d.Get("Memo_CalcBook");
  // Each row with its own size text, as the grid shows it.
  EXPECT_TRUE(book.contains("塑料排水管\tdn110\t100") && book.contains("钢排水管\tDN100\t75")) << book.toStdString();
  EXPECT_TRUE(book.contains("  = √[100^2 + (75^2×2) / 4]\n  = 113.19 (mm)"));
}

TEST(DrainageFlowForms, VentMergingNeedsTwoRowsAndALargeEnoughSize) {
  const TDriven one = DriveFixture({"3008", "click:btn_AddSubPipe", "click:Btn_CalcNow", "get:edt_InnerDiameter_Sum",
                                    "get:edt_BestDiameterSum", "get:Memo_CalcBook"});
  EXPECT_EQ(one.toasts, QStringList{"汇合计算至少需要2个通气管"});
  EXPECT_EQ(one.Get("edt_InnerDiameter_Sum"), "");
  EXPECT_EQ(one.Get("Memo_CalcBook"), "");
  // 150 and 100: D 158.11 mm, above the largest bore of 150 mm.
  const TDriven none = DriveFixture({"3008", "edt_InnerDiamter=150", "click:btn_AddSubPipe", "edt_InnerDiamter=100",
                                     "click:btn_AddSubPipe", "click:Btn_CalcNow", "get:edt_InnerDiameter_Sum",
                                     "get:edt_BestDiameterSum"});
  EXPECT_EQ(none.Get("edt_InnerDiameter_Sum"), "158.11");
  EXPECT_EQ(none.Get("edt_BestDiameterSum"), "当前管材无合适管径");
}

// ---------------------------------------------------------------- the shipped data file

TEST(DrainageFlowForms, TheThreeComputeFromTheShippedDataFile) {
  // 3002 at its defaults: qp = 5.5 × 0.33 = 1.815 L/s whatever the material.
  const TDriven a = Drive(QStringList{"3002"} + kDrainageFlowResults);
  EXPECT_TRUE(a.toasts.isEmpty()) << a.toasts.join('|').toStdString();
  EXPECT_EQ(a.Get("edt_DesignFlow"), "1.82");
  EXPECT_FALSE(a.Get("edt_HengGuanMaxFlow").isEmpty());
  // 3003, 宿舍: ten 洗脸盆 at 0.25 L/s and 100 % ("5~100"): 2.5 L/s.
  const TDriven b =
      Drive(QStringList{"3003", "get:StrGrid_CalcDL[0,0]", "StrGrid_CalcDL[0,1]=10", "click:Btn_CalcNow"} +
            kDrainageFlowResults);
  EXPECT_TRUE(b.toasts.isEmpty()) << b.toasts.join('|').toStdString();
  EXPECT_EQ(b.Get("StrGrid_CalcDL[0,0]"), "洗脸盆");
  EXPECT_EQ(b.Get("edt_DesignFlow"), "2.50");
  // 3008 opens on the seventh drainage material, for the branches and the merged pipe alike.
  const TDriven c = Drive({"3008", "get:cbb_PipeName", "get:cbb_PipeName_Sum", "click:btn_AddSubPipe",
                           "click:btn_AddSubPipe", "click:Btn_CalcNow", "get:edt_BestDiameterSum"});
  EXPECT_TRUE(c.toasts.isEmpty()) << c.toasts.join('|').toStdString();
  EXPECT_EQ(c.Get("cbb_PipeName"), "建筑PVC-U平壁排水管");
  EXPECT_EQ(c.Get("cbb_PipeName_Sum"), "建筑PVC-U平壁排水管");
  EXPECT_TRUE(c.Get("edt_BestDiameterSum").startsWith("dn"));
}

// ---------------------------------------------------------------- input messages

TEST(DrainageFlowForms, InputMessages) {
  const struct {
    const char* id;
    QStringList steps;
    const char* toast;
  } cases[] = {
      {"3002", {"edt_BuildRatio="}, "建筑α值输入有误！"},
      {"3002", {"edt_DL=-"}, "管段当量输入有误！"},
      {"3002", {"edt_MaxFlowCurrent="}, "最大器具流量输入有误！"},
      {"3002", {"edt_PoDu=."}, "横管坡度输入有误！"},
      {"3002", {"edt_Fullness=0"}, "充满度输入有误！"},
      {"3002", {"edt_Fullness=-0.5"}, "充满度输入有误！"},
      {"3002", {"edt_Fullness=1.5"}, "充满度输入有误！"},
      {"3003",
       {"StrGrid_CalcDL[0,1]=1", "cbb_HouseType=#1", "StrGrid_CalcDL[0,1]=1", "edt_Fullness=-1"},
       "充满度输入有误！"},
      {"3003", {"cbb_HouseType=#1", "StrGrid_CalcDL[0,1]=1", "edt_NumSamePipe="}, "相同管段数输入有误！"},
      {"3008", {"edt_InnerDiamter=", "click:btn_AddSubPipe"}, "通气管内径输入有误！"},
      {"3008", {"edt_SubPipeNum=0", "click:btn_AddSubPipe"}, "通气管数量输入有误！"},
      {"3008", {"edt_SubPipeNum=", "click:btn_AddSubPipe"}, "通气管数量输入有误！"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QStringList args = QStringList{c.id} + c.steps;
    // 3008's row edits are checked by "添  加" itself.
    if (QString(c.id) != "3008") args << "click:Btn_CalcNow";
    const TDriven d = DriveFixture(args);
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.toast)});
  }
}

// ---------------------------------------------------------------- in process

class DrainageFlowInProcess : public mervoxtest::CalculatorPages {
 protected:
  DrainageFlowInProcess() : CalculatorPages("drainage-flow-pages", drainagefixture::kSql, {3002, 3003, 3008}) {}
};

TEST_F(DrainageFlowInProcess, AnEmptiedGridCellIsRefusedAndShowsNoResult) {
  // 3003: an emptied count of a listed row stops the calculation with the grid's message, and
  // no result or book of the rows before stays.
  TFormTemplate* f = Open(3003);
  ASSERT_TRUE(f);
  auto* grid = f->Control<QTableWidget>("StrGrid_CalcDL");
  // 宿舍: 大便器冲洗水箱 1.5 L/s × 12 % × 5 = 0.9, raised to 1.5.
  grid->item(0, 1)->setText("5");
  f->Btn_CalcNowMouseUp();
  ASSERT_EQ(f->Edit("edt_DesignFlow")->text(), "1.50");
  grid->item(1, 1)->setText("");
  toasts.clear();
  f->Btn_CalcNowMouseUp();
  EXPECT_EQ(toasts, QStringList{"请输入正确的数字！"});
  EXPECT_EQ(f->Edit("edt_DesignFlow")->text(), "");
  EXPECT_EQ(f->Memo_CalcBook->toPlainText(), "");
  // 3002's counter: the counter stays open and the inputs keep their values.
  TFormTemplate* g = Open(3002);
  ASSERT_TRUE(g);
  g->Control<QAbstractButton>("btn_CalcDL")->click();
  auto* counter = g->Control<QTableWidget>("StrGrid_CalcDL");
  counter->item(0, 2)->setText("");
  toasts.clear();
  g->Control<QAbstractButton>("btn_ReturnAllDL")->click();
  EXPECT_EQ(toasts, QStringList{"请输入正确的数字！"});
  EXPECT_TRUE(g->Control<QWidget>("Layout_CalcDL")->isVisible());
  EXPECT_EQ(g->Edit("edt_DL")->text(), "5.5");
}

TEST_F(DrainageFlowInProcess, TheStackRowGivesWayToItsNote) {
  TFormTemplate* f = Open(3002);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->RowByName("Layout_LiGuan")->isVisible());
  EXPECT_FALSE(f->RowByName("Layout_LiGuanError")->isVisible());
  f->Edit("edt_DL")->setText("1000");
  f->Btn_CalcNowMouseUp();
  EXPECT_FALSE(f->RowByName("Layout_LiGuan")->isVisible());
  EXPECT_TRUE(f->RowByName("Layout_LiGuanError")->isVisible());
  f->Edit("edt_DL")->setText("5.5");
  f->Btn_CalcNowMouseUp();
  EXPECT_TRUE(f->RowByName("Layout_LiGuan")->isVisible());
  EXPECT_FALSE(f->RowByName("Layout_LiGuanError")->isVisible());
}

TEST_F(DrainageFlowInProcess, LibraryAndListErrorsAreToasted) {
  // A negative slope: the library's reason; no result of the last calculation stays.
  TFormTemplate* f = Open(3002);
  ASSERT_TRUE(f);
  f->Edit("edt_PoDu")->setText("-5");
  toasts.clear();
  f->Btn_CalcNowMouseUp();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_FALSE(toasts[0].isEmpty());
  EXPECT_EQ(f->Edit("edt_DesignFlow")->text(), "");
  // A data file without the pipe table: 3002 says so at creation rather than keep silent.
  GetHostFunc()->DestoryAllPluginForm();
  ASSERT_EQ(
      mervoxtest::UseFixtureDb("drainage-no-pipe",
                               "CREATE TABLE DrainageWaterFlowDL (id INTEGER, name TEXT, dangliang REAL, flow REAL);"),
      "");
  toasts.clear();
  ASSERT_TRUE(Open(3002));
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_TRUE(toasts[0].startsWith("数据库错误：")) << toasts[0].toStdString();
}

}  // namespace
