#include "FakeCalculator.h"
#include "FormDriver.h"
#include "FormDriverClient.h"
#include "TestSupport.h"
#include "UnitCalcPlugin.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitStrGridCustomEditor.h"

#include <QLabel>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

using mervoxtest::TDriven;

// A form with the two kinds of grid the calculators have: an input grid whose cells are edited
// through the number editor (column 1 decimals, column 2 whole numbers), with a double-click
// handler that writes the cell it got into lbl_Picked, and a row list whose "添  加" appends
// "行N" rows and whose last column deletes.
class TFormGrids : public TFormTemplate {
 public:
  static constexpr int kId = 60950;
  TFormGrids() {
    auto* grid = new QTableWidget(3, 3);
    grid->setObjectName("Grid_Input");
    grid->setHorizontalHeaderLabels({"管段", "流量", "个数"});
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) grid->setItem(r, c, new QTableWidgetItem(c == 0 ? QString("J%1").arg(r) : "1"));
    CreateStrGridEditor(grid)->SetColumnKind(1, TGridColumnKind::Float);
    qobject_cast<TStrGridEditor*>(grid->itemDelegate())->SetColumnKind(2, TGridColumnKind::Integer);
    AddCustomRow("Layout_GridInput", 130)->Add(grid, 1);
    auto* picked = new QLabel;
    picked->setObjectName("lbl_Picked");
    AddCustomRow("Layout_Picked")->Add(picked);
    connect(grid, &QTableWidget::cellDoubleClicked, picked,
            [picked](int r, int c) { picked->setText(QString("%1,%2").arg(r).arg(c)); });
    AddRowList("Btn_Add", "Grid_Rows", {"名称"}, [n = 0](QStringList& cells) mutable {
      cells << QString("行%1").arg(++n);
      return true;
    });
  }
};

class FormDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->ResetOptionDefaults();
    FreeHostFunc();
    fakecalc::RegisterFakePlugins();
    RegisterCalculator<TFormGrids>(TFormGrids::kId, "表格", "测试用");
  }
  void TearDown() override {
    FreeHostFunc();
    GetOptionFunc()->ResetOptionDefaults();
  }
  // Runs the driver in this process (the fake calculator is registered here only).
  TDriven run(const QStringList& args, int expectedCode = 0) {
    QString out, err;
    const int code = RunFormDriver(args, out, err);
    EXPECT_EQ(code, expectedCode) << err.toStdString();
    if (expectedCode != 0) {
      EXPECT_FALSE(err.isEmpty());
    }
    return mervoxtest::ReadDriverOutput(code, out, err);
  }
  static QString id() { return QString::number(fakecalc::kId); }
};

TEST_F(FormDriver, SetsClicksAndReadsInOrder) {
  const TDriven r = run({"--option", "DecimalDigits=3", id(),
                         "get:edt_Loss",    // the creation-time calculation, 3 decimals
                         "edt_Length=5x0",  // refused whole by the edit's filter
                         "edt_Length=50", "cbb_FlowUnit=m³/h", "click:Btn_CalcNow", "get:edt_Loss", "get:edt_Length",
                         "get:cbb_FlowUnit", "get:lbl_Length", "get:Text1", "edt_Flow=", "click:Btn_CalcNow",
                         "click:Btn_CalcBook", "get:Memo_CalcBook"});
  EXPECT_EQ(r.Get("edt_Loss"), "0.500");  // 3.6 m3/h = 1 L/s over 50 m; the last read wins
  EXPECT_EQ(r.Get("edt_Length"), "50");
  EXPECT_EQ(r.Get("cbb_FlowUnit"), "m³/h");
  EXPECT_EQ(r.Get("lbl_Length"), "管长m：");
  EXPECT_EQ(r.Get("Text1"), "计算参数");
  EXPECT_EQ(r.Get("Memo_CalcBook"), "");
  EXPECT_EQ(r.toasts, QStringList{"流量输入有误！"});
  EXPECT_EQ(r.Color("edt_Loss"), "#FF000000");
  EXPECT_EQ(r.colors.size(), 2);
}

TEST_F(FormDriver, ReadsResultsOptionsAndChoices) {
  const TDriven r = run({"--option", "PressureMainUnit=KPa", "--option", "DecimalDigits=1", id(), "cbb_Method=#1",
                         "edt_Coef=2", "click:Btn_CalcNow", "get:edt_Loss", "get:edt_Pressure", "get:cbb_Method",
                         "chk_Double=1", "click:Btn_CalcNow", "get:chk_Double", "get:Text4", "click:LayoutCanShu",
                         "chk_Double=0", "click:Btn_CalcNow", "get:edt_Pressure"});
  EXPECT_EQ(r.Get("edt_Loss"), "3.6");  // read before the doubling
  EXPECT_EQ(r.Get("edt_Pressure"), "1000.0");
  EXPECT_EQ(r.Get("cbb_Method"), "方法二");
  EXPECT_EQ(r.Get("chk_Double"), "1");
  EXPECT_EQ(r.Get("Text4"), "计算书");
  EXPECT_TRUE(r.toasts.isEmpty());
  // Options are set in the process's store (in memory only).
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 1);
  // Options apply before the form is created: its creation-time calculation uses them.
  EXPECT_EQ(run({"--option", "DecimalDigits=3", id(), "get:edt_Loss"}).Get("edt_Loss"), "3.600");
}

TEST_F(FormDriver, RefusesUnknownNamesAndBadSteps) {
  const QStringList bad[] = {
      {"12345"},
      {"abc"},
      {},
      {id(), "get:edt_Nothing"},
      {id(), "click:edt_Nothing"},
      {id(), "edt_Nothing=1"},
      {id(), "cbb_Method=方法九"},
      {id(), "cbb_Method=#7"},
      {id(), "nonsense"},
      {"--option", "NoSuchOption=1", id()},
      {"--option", "DecimalDigits=x", id()},
      {"--option", id()},
  };
  for (const QStringList& args : bad) {
    SCOPED_TRACE(args.join(' ').toStdString());
    run(args, 2);
  }
  // The form of a refused run is gone; a fresh run computes again.
  EXPECT_FALSE(GetHostFunc()->FindPlugin(fakecalc::kId)->FForm);
  EXPECT_EQ(run({id(), "get:edt_Loss"}).Get("edt_Loss"), "3.60");
}

// An option goes by its name in the options file or by the store's member name, spelt exactly.
TEST_F(FormDriver, OptionsGoByTheirFileNameOrTheirMemberName) {
  const struct {
    const char* option;
    double TOptionFunc::*field;
    double expected;
  } taken[] = {
      {"Const_g=9.81", &TOptionFunc::Const_g_ms2, 9.81},     {"Const_g_ms2=9.7", &TOptionFunc::Const_g_ms2, 9.7},
      {"Const_P0=100.5", &TOptionFunc::Const_P0_KPa, 100.5}, {"Const_P0_KPa=99.5", &TOptionFunc::Const_P0_KPa, 99.5},
      {"Mpa2PSI=145", &TOptionFunc::Mpa2PSI, 145},
  };
  for (const auto& c : taken) {
    MERVOX_TRACE_ROW(taken, c);
    GetOptionFunc()->ResetOptionDefaults();
    run({"--option", c.option, id()});
    EXPECT_EQ(GetOptionFunc()->*c.field, c.expected);
  }
  run({"--option", "ShowAllVariant=true", "--option", "PressureMainUnit=mH2O", id()});
  EXPECT_TRUE(GetOptionFunc()->ShowAllVariant);
  EXPECT_EQ(GetOptionFunc()->PressureMainUnit, "mH2O");
  for (const char* refused : {"const_g=9.8", "Const_g=abc", "PressureMainUnit=kpa", "PressureMainUnit=psi",
                              "ShowAllVariant=yes", "ModifyTime=2026-01-01"}) {
    SCOPED_TRACE(refused);
    run({"--option", refused, id()}, 2);
  }
}

TEST_F(FormDriver, GridSteps) {
  const QString grids = QString::number(TFormGrids::kId);
  const struct {
    const char* what;
    QStringList steps;
    QStringList reads;  // get: steps, in order
    QStringList want;   // what each read gives
  } cases[] = {
      {"a typed number passes", {"Grid_Input[1,1]=2.5"}, {"Grid_Input[1,1]", "Grid_Input[0,1]"}, {"2.5", "1"}},
      // A set is one whole entry, as a paste: a refused character refuses all of it.
      {"a refused character keeps the cell", {"Grid_Input[0,2]=1a2.3"}, {"Grid_Input[0,2]"}, {"1"}},
      {"a second decimal point is refused", {"Grid_Input[2,1]=1.5.2"}, {"Grid_Input[2,1]"}, {"1"}},
      {"all characters refused keep the cell", {"Grid_Input[2,2]=abc"}, {"Grid_Input[2,2]"}, {"1"}},
      {"input-method characters are taken in ASCII", {"Grid_Input[2,1]=２。５"}, {"Grid_Input[2,1]"}, {"2.5"}},
      {"an empty text clears", {"Grid_Input[1,2]="}, {"Grid_Input[1,2]"}, {""}},
      {"a text column takes anything", {"Grid_Input[0,0]=J1-2"}, {"Grid_Input[0,0]"}, {"J1-2"}},
      {"a double click reaches the handler", {"dblclick:Grid_Input[2,1]"}, {"lbl_Picked"}, {"2,1"}},
      {"a click on a data cell deletes nothing",
       {"click:Btn_Add", "click:Btn_Add", "click:Grid_Rows[0,0]"},
       {"Grid_Rows[0,0]", "Grid_Rows[1,0]"},
       {"行1", "行2"}},
      {"a click on the delete glyph removes its row",
       {"click:Btn_Add", "click:Btn_Add", "click:Btn_Add", "click:Grid_Rows[1,1]"},
       {"Grid_Rows[0,0]", "Grid_Rows[1,0]"},
       {"行1", "行3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList args{grids};
    args << c.steps;
    for (const QString& r : c.reads) args << "get:" + r;
    const TDriven d = run(args);
    QStringList got;
    for (const QString& r : c.reads) got << d.Get(r);
    EXPECT_EQ(got, c.want);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  }
  // The glyph click leaves two rows in the grid read whole.
  const TDriven rows = run({grids, "click:Btn_Add", "click:Btn_Add", "click:Grid_Rows[0,1]", "get:Grid_Rows"});
  EXPECT_EQ(rows.Grid("Grid_Rows"), QList<QStringList>{{"行2"}});
}

TEST_F(FormDriver, GridStepsNameAnUnknownGridRowOrColumn) {
  const QString grids = QString::number(TFormGrids::kId);
  const struct {
    QStringList steps;
    QString message;
  } cases[] = {
      {{"get:Grid_None[0,0]"}, "unknown control Grid_None"},
      {{"Grid_None[0,0]=1"}, "unknown control Grid_None"},
      {{"click:Grid_None[0,0]"}, "unknown control Grid_None"},
      {{"dblclick:Grid_None[0,0]"}, "unknown control Grid_None"},
      {{"get:lbl_Picked[0,0]"}, "lbl_Picked is not a grid"},
      {{"get:Grid_Input[3,0]"}, "Grid_Input has no row 3"},
      {{"Grid_Input[-1,0]=1"}, "Grid_Input has no row -1"},
      {{"click:Grid_Rows[0,0]"}, "Grid_Rows has no row 0"},  // the list starts empty
      {{"get:Grid_Input[0,3]"}, "Grid_Input has no column 3"},
      {{"dblclick:Grid_Input[0,9]"}, "Grid_Input has no column 9"},
      {{"dblclick:Grid_Input"}, "dblclick takes a grid cell"},
      {{"click:Btn_Add", "Grid_Rows[0,0]=x"}, "Grid_Rows[0,0] cannot be edited"},  // a list the user cannot edit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.join(' ').toStdString());
    QString out, err;
    EXPECT_EQ(RunFormDriver(QStringList{grids} + c.steps, out, err), 2);
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
  }
}

TEST(FormDriverProgram, ExitsWithTwoOnAnUnknownPluginId) {
  const TDriven d = mervoxtest::RunDriverProgram({"99999", "get:x"});
  EXPECT_EQ(d.code, 2);
  EXPECT_TRUE(d.err.contains("unknown plugin id 99999")) << d.err.toStdString();
  EXPECT_TRUE(d.out.isEmpty());
}

// Many cases in one driver process, through the --cases file and through the resident driver
// the tests use: each case gets a fresh form and the default options, whatever the case before
// it set, and answers as a process of its own would.
TEST(FormDriverProgram, ManyCasesInOneProcessAnswerAsSeparateRuns) {
  const QStringList plain{"2003", "click:Btn_CalcNow", "get:Memo_CalcBook"};
  const QStringList fourDecimals = QStringList{"--option", "DecimalDigits=4"} + plain;
  const QStringList unknown{"99999", "get:x"};
  const TDriven alone = mervoxtest::RunDriverProgram(plain);
  ASSERT_EQ(alone.code, 0) << alone.err.toStdString();
  ASSERT_FALSE(alone.Get("Memo_CalcBook").isEmpty());

  const QList<TDriven> batch = mervoxtest::RunDriverCases({fourDecimals, plain, unknown, plain});
  QList<TDriven> resident;
  for (const QStringList& c : {fourDecimals, plain, unknown, plain}) resident << mervoxtest::RunDriverCase(c);
  for (const QList<TDriven>* answers : {&batch, static_cast<const QList<TDriven>*>(&resident)}) {
    ASSERT_EQ(answers->size(), 4);
    const TDriven &four = (*answers)[0], &first = (*answers)[1], &bad = (*answers)[2], &again = (*answers)[3];
    EXPECT_EQ(four.code, 0);
    EXPECT_NE(four.Get("Memo_CalcBook"), alone.Get("Memo_CalcBook"));  // the option took effect...
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.Get("Memo_CalcBook"), alone.Get("Memo_CalcBook"));  // ...and only in its case
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("unknown plugin id 99999")) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.Get("Memo_CalcBook"), alone.Get("Memo_CalcBook"));  // a failed case leaves nothing behind
  }
}

TEST(FormDriverProgram, CasesFileThatIsNoListOfCasesExitsWithTwo) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write(R"([["2003"], "get:x"])");
  file.flush();
  const TDriven d = mervoxtest::RunDriverProgram({"--cases", file.fileName()});
  EXPECT_EQ(d.code, 2);
  EXPECT_TRUE(d.err.contains("cases")) << d.err.toStdString();
  const TDriven missing = mervoxtest::RunDriverProgram({"--cases", file.fileName() + ".none"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.err.contains("cannot read")) << missing.err.toStdString();
}

}  // namespace
