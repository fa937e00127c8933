// The declarative rows (same-row placement, pre-input checks, keys placed in the key order, the
// sign and magnitude of a quantity, the result grid), a refused input inside a folded section, the
// calculator identity, and the two panel hosts, on small fixture forms.

#include <gtest/gtest.h>

#include "DeleteGlyphGrid.h"
#include "UnitCalcPlugin.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "UnitTemplate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace {

class TRowsForm : public TFormTemplate {
 public:
  TRowsForm() {
    AddInput("长度：", "edt_Length", "2").Key("长度").Positive();
    AddInput("宽度：", "edt_Width", "3").SameRow(2).Key("宽度").NotNegative().Unit("m").Tags(203, 303, 204);
    AddCombo("形状：", "cbb_Shape", {"矩形", "三角形"}).Key("形状").StoreAfter("形状代号");
    AddKey("形状代号", [this] { return TValue(Combo("cbb_Shape")->currentIndex() + 10); });
    AddKey("最前", [] { return TValue(QStringLiteral("首")); }).StoreAfter("长度");
    AddInput("高度：", "edt_Height", "1").Key("高度");  // any sign
    AddPreInputCheck([this] { return allow; }, "形状不允许计算", "cbb_Shape");
    BeginResults();
    AddResult("面积：", "edt_Area").Key("面积").Unit("m2");
    grid = AddResultGrid("StringGrid_Sizes", {{"StringColumn1", "尺寸"}, {"StringColumn2", "面积"}}, 120);
    SetFormulaRoutine([this](TParamDict& d, QString&) {
      ++calls;
      keys = d.Keys();
      d.TryAdd("面积", d.F("长度") * d.F("宽度"));
    });
  }
  bool allow = true;
  int calls = 0;
  QStringList keys;
  TResultGrid* grid = nullptr;
};

class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->ResetOptionDefaults();
    SetAnimationsEnabled(false);
    SetToastObserver([this](const QString& t) { toasts << t; });
    form.RunFormCreate();
    form.resize(350, 617);
    form.show();
  }
  void TearDown() override { SetToastObserver(nullptr); }
  QLineEdit* edit(const char* n) { return form.Edit(n); }
  TRowsForm form;
  QStringList toasts;
};

TEST_F(Rows, SameRowPlacesTheControlInThePreviousRowWithItsOwnStretchAndTags) {
  TCalcRow* row = form.RowByName("Layout_Length");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(form.RowByName("Layout_Width"), nullptr);  // no row of its own is left behind
  for (const char* n : {"lbl_Length", "edt_Length", "lbl_Width", "edt_Width", "lbl_UnitWidth"})
    EXPECT_EQ(form.Control(n)->parentWidget(), row) << n;
  auto* box = qobject_cast<QBoxLayout*>(row->layout());
  ASSERT_NE(box, nullptr);
  // Left to right in declaration order, the closing stretch last.
  QStringList order;
  for (int i = 0; i < box->count(); ++i)
    if (QWidget* w = box->itemAt(i)->widget()) order << w->objectName();
  EXPECT_EQ(order, (QStringList{"lbl_Length", "edt_Length", "lbl_Width", "edt_Width", "lbl_UnitWidth"}));
  EXPECT_EQ(box->stretch(box->indexOf(form.Control("edt_Width"))), 2);
  EXPECT_EQ(form.Control("lbl_Width")->property("tag").toInt(), 203);
  EXPECT_EQ(form.Control("edt_Width")->property("tag").toInt(), 303);
  EXPECT_EQ(form.Control("lbl_UnitWidth")->property("tag").toInt(), 204);
  EXPECT_EQ(form.Control("edt_Length")->property("tag").toInt(), 301);
}

TEST_F(Rows, KeysGoWhereTheFormPlacesThemAndEveryInputIsStillReadInFormOrder) {
  form.Btn_CalcNow->click();
  ASSERT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_EQ(form.keys, (QStringList{"长度", "最前", "宽度", "形状代号", "形状", "高度"}));
  EXPECT_EQ(edit("edt_Area")->text(), "6.00");
  // The joined edit keeps its place in the form order and its own message.
  edit("edt_Width")->setText("x");
  edit("edt_Height")->setText("y");
  form.Btn_CalcNow->click();
  EXPECT_EQ(toasts, QStringList{"宽度输入有误！"});
}

TEST_F(Rows, APreInputCheckRefusesBeforeAnyInputIsRead) {
  form.allow = false;
  edit("edt_Length")->setText("bad");  // never reached
  const int calls = form.calls;
  form.Btn_CalcNow->click();
  EXPECT_EQ(toasts, QStringList{"形状不允许计算"});
  EXPECT_EQ(form.calls, calls);
  EXPECT_TRUE(form.Memo_CalcBook->toPlainText().isEmpty());
  EXPECT_EQ(form.focusWidget(), form.Combo("cbb_Shape"));
}

TEST_F(Rows, TheSignOfAQuantityIsRefusedWithTheFieldsOwnMessage) {
  const struct {
    const char* edit;
    const char* text;
    const char* toast;  // "" accepted
  } cases[] = {
      {"edt_Length", "-1", "长度输入有误！"},
      {"edt_Length", "0", "长度输入有误！"},
      {"edt_Length", "0.5", ""},
      {"edt_Width", "-0.001", "宽度输入有误！"},
      {"edt_Width", "0", ""},
      {"edt_Width", "-0", ""},
      {"edt_Height", "-5", ""},
      // A magnitude no quantity takes is the field's fault whatever its sign.
      {"edt_Height", "1000000000000000", "高度输入有误！"},
      {"edt_Height", "-1000000000000000", "高度输入有误！"},
      {"edt_Length", "0.0000000000001", "长度输入有误！"},
      {"edt_Height", "-0.0000000000001", "高度输入有误！"},
      {"edt_Height", "999999999999999", ""},
      {"edt_Length", "0.000000000001", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + "=" + c.text);
    for (const char* n : {"edt_Length", "edt_Width", "edt_Height"}) edit(n)->setText("1");
    edit(c.edit)->setText(c.text);
    toasts.clear();
    const int calls = form.calls;
    form.Btn_CalcNow->click();
    if (*c.toast) {
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
      EXPECT_EQ(form.calls, calls);
      EXPECT_EQ(form.focusWidget(), edit(c.edit));
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
      EXPECT_EQ(form.calls, calls + 1);
    }
  }
}

TEST_F(Rows, ARefusedInputInAFoldedSectionUnfoldsItFirst) {
  form.LayoutCanShuClick(form.LayoutCanShu);  // fold the inputs
  ASSERT_TRUE(form.RowByName("Layout_Length")->Folded());
  ASSERT_FALSE(edit("edt_Width")->isVisible());
  edit("edt_Width")->setText("-3");
  form.Btn_CalcNow->click();
  EXPECT_EQ(toasts, QStringList{"宽度输入有误！"});
  EXPECT_FALSE(form.RowByName("Layout_Length")->Folded());
  EXPECT_FALSE(form.RowByName("Layout_Height")->Folded());  // the whole section, as its header does
  EXPECT_TRUE(edit("edt_Width")->isVisible());
  EXPECT_EQ(form.focusWidget(), edit("edt_Width"));
  // An unfolded section stays as it is.
  toasts.clear();
  form.Btn_CalcNow->click();
  EXPECT_FALSE(form.RowByName("Layout_Length")->Folded());
}

TEST_F(Rows, TheResultGridIsReadOnlyWithNamedColumns) {
  form.grid->SetRows({{"DN25", "1.5"}, {"DN32"}});
  EXPECT_EQ(form.grid->rowCount(), 2);
  EXPECT_EQ(form.grid->Cell(0, "StringColumn2"), "1.5");
  EXPECT_EQ(form.grid->Cell(1, "StringColumn1"), "DN32");
  EXPECT_EQ(form.grid->Cell(1, "StringColumn2"), "");
  EXPECT_EQ(form.grid->Cell(0, "NoSuchColumn"), "");
  EXPECT_EQ(form.grid->horizontalHeaderItem(1)->text(), "面积");
  EXPECT_EQ(form.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(form.Control("StringGrid_Sizes"), form.grid);
  form.grid->SetRows({});
  EXPECT_EQ(form.grid->rowCount(), 0);
}

TEST_F(Rows, ARefillKeepsUnchangedCellsButEndsAsAFreshFill) {
  form.grid->SetRows({{"DN25", "1.5"}, {"DN32", "0.8"}});
  QTableWidgetItem* kept = form.grid->item(0, 0);
  QTableWidgetItem* tipped = form.grid->item(1, 1);
  tipped->setToolTip(QStringLiteral("0.8"));  // something added after the fill
  form.grid->selectRow(1);
  form.grid->SetRows({{"DN25", "1.6"}, {"DN32", "0.8"}, {"DN40"}});
  // The same text and nothing else on it: the cell stays (nothing to repaint there).
  EXPECT_EQ(form.grid->item(0, 0), kept);
  EXPECT_EQ(form.grid->Cell(0, "StringColumn2"), "1.6");
  // What was added to a cell does not outlive the fill, as a fresh grid would show it.
  EXPECT_EQ(form.grid->item(1, 1)->toolTip(), "");
  EXPECT_EQ(form.grid->Cell(1, "StringColumn2"), "0.8");
  EXPECT_EQ(form.grid->rowCount(), 3);
  EXPECT_EQ(form.grid->Cell(2, "StringColumn2"), "");
  EXPECT_FALSE(form.grid->selectionModel()->hasSelection());
  EXPECT_FALSE(form.grid->currentIndex().isValid());
  // A tip the grid gives its cells belongs to the fill: such cells stay too.
  form.grid->SetTipColumns({0});
  form.grid->SetRows({{"DN25", "1.6"}});
  QTableWidgetItem* named = form.grid->item(0, 0);
  EXPECT_EQ(named->toolTip(), "DN25");
  EXPECT_EQ(form.grid->item(0, 1)->toolTip(), "");
  form.grid->SetRows({{"DN25", "1.6"}});
  EXPECT_EQ(form.grid->item(0, 0), named);
}

// ---------------------------------------------------------------- identity

// A form keeps the controls it reads from the row that declares them.
class THandlesForm : public TFormTemplate {
 public:
  THandlesForm() {
    TRowRef flow =
        AddInput("流量：", "edt_Flow", "1").UnitCombo("cbb_FlowUnit", {{"L/s", "流量_ls"}, {"m3/h", "流量_m3h"}});
    flowEdit = flow.LineEdit();
    flowUnit = flow.UnitComboBox();
    flowAsCombo = flow.ComboBox();
    TRowRef method = AddCombo("方法：", "cbb_Method", {"A", "B"});
    methodCombo = method.ComboBox();
    methodAsEdit = method.LineEdit();
    noteCheck = AddCheck("附注", "chk_Note").CheckBox();
    BeginResults();
    TRowRef area = AddResult("面积：", "edt_Area").Unit("m2");
    areaEdit = area.LineEdit();
    areaUnit = area.UnitLabel();
    areaAsCheck = area.CheckBox();
  }
  QLineEdit* flowEdit = nullptr;
  QComboBox* flowUnit = nullptr;
  QComboBox* flowAsCombo = nullptr;
  QComboBox* methodCombo = nullptr;
  QLineEdit* methodAsEdit = nullptr;
  QCheckBox* noteCheck = nullptr;
  QLineEdit* areaEdit = nullptr;
  QLabel* areaUnit = nullptr;
  QCheckBox* areaAsCheck = nullptr;
};

// Text columns wider together than the grid's room give way so that the delete column stays in
// view: columns narrower than one common cap keep their width, the others take the cap, and the
// room is filled. Worked by hand over the room R the grid reports (its 28-pixel glyph column
// subtracted first); a cell cut short has its full text as its tooltip.
TEST(DeleteGlyphGridRoom, TheWidestTextColumnsGiveWayToTheGlyphColumn) {
  TDeleteGlyphGrid grid;
  grid.resize(300, 200);
  const int text = grid.ColumnRoom() - 28;  // what the text columns may share
  ASSERT_GT(text, 200);
  const struct {
    QList<int> widths;
    QList<int> expected;
  } cases[] = {
      {{40, 60}, {40, 60}},                                      // they fit: nothing moves
      {{40, 60, 400}, {40, 60, text - 100}},                     // only the long one gives way
      {{200, 200, 30}, {(text - 30) / 2, (text - 30) / 2, 30}},  // two equal long ones share
      {{100, 100, 100, 100, 100}, {text / 5, text / 5, text / 5, text / 5, text / 5}},
  };
  for (const auto& c : cases) {
    QStringList headers;
    for (qsizetype i = 0; i < c.widths.size(); ++i) headers << QStringLiteral("c%1").arg(i);
    grid.SetDataColumns(headers);
    for (int i = 0; i < int(c.widths.size()); ++i) grid.setColumnWidth(i, c.widths[i]);
    grid.ColumnsFitted();
    QList<int> got;
    int total = 0;
    for (int i = 0; i < int(c.widths.size()); ++i) {
      got << grid.columnWidth(i);
      total += grid.columnWidth(i);
    }
    EXPECT_EQ(got, c.expected) << c.widths.size() << " columns";
    EXPECT_LE(total + grid.columnWidth(grid.DataColumnCount()), grid.ColumnRoom());
  }
  // The tooltips of the last case: a long name cut short, a short number whole.
  const QString name = QStringLiteral("90°标准弯头(DN15)无凹口螺纹连接的管件名称");
  grid.AppendRow({name, QStringLiteral("12"), QString(), QString(), QString()});
  EXPECT_EQ(grid.CellToolTip(0, 0), name);
  EXPECT_EQ(grid.CellToolTip(0, 1), QString());
  EXPECT_EQ(grid.CellToolTip(0, 5), QString());  // the glyph
}

TEST(RowHandles, ADeclaredRowHandsBackTheControlsItMadeAndNullForAnotherKind) {
  THandlesForm form;
  const struct {
    QObject* handle;
    const char* name;
  } kept[] = {{form.flowEdit, "edt_Flow"},  {form.flowUnit, "cbb_FlowUnit"}, {form.methodCombo, "cbb_Method"},
              {form.noteCheck, "chk_Note"}, {form.areaEdit, "edt_Area"},     {form.areaUnit, "lbl_UnitArea"}};
  for (const auto& k : kept) {
    ASSERT_NE(k.handle, nullptr) << k.name;
    EXPECT_EQ(k.handle, form.Control(k.name)) << k.name;
  }
  EXPECT_EQ(form.flowAsCombo, nullptr);
  EXPECT_EQ(form.methodAsEdit, nullptr);
  EXPECT_EQ(form.areaAsCheck, nullptr);
}

TEST(CalculatorIdentity, TheIdGivesTheObjectNameAndTheBookTemplate) {
  EXPECT_EQ(TFormTemplate::BookResourceOf(1001), ":/books/supply/Unit01001.txt");
  EXPECT_EQ(TFormTemplate::BookResourceOf(5003), ":/books/fire/Unit05003.txt");
  EXPECT_EQ(TFormTemplate::BookResourceOf(99999), "");
  TRowsForm f;
  f.SetCalcId(3007);
  EXPECT_EQ(f.objectName(), "Form03007");
  EXPECT_EQ(f.CalcId(), 3007);
  f.RunFormCreate();
  EXPECT_TRUE(f.s_CalcBook.startsWith("计算依据："));
  EXPECT_TRUE(f.s_CalcBook.contains("GB50014"));
}

// ---------------------------------------------------------------- panel hosts

class TPanelsForm : public TFormTemplate {
 public:
  TPanelsForm() {
    AddInput("温度：", "edt_YearAverageTemp", "12.3")
        .Key("温度")
        .UnitCombo("cbb_YearAverageTempType", {{"℃", "温度_C"}, {"℉", "温度_F"}, {"K", "温度_K"}});
    BeginResults();
    AddResult("结果：", "edt_Result").Key("结果");
    SetFormulaRoutine([this](TParamDict& d, QString&) {
      ++calls;
      d.TryAdd("结果", 1.0);
    });
    lookup = AddLookupPanel({.panel = "Layout_GetAverageTemp"}, "查找年平均环境温度");
    auto* found = new QLabel("25.5", lookup);
    found->setObjectName("lbl_TemptureResult");
    lookup->Body()->addWidget(found);
    lookup->AcceptInto(
        Edit("edt_YearAverageTemp"), [found] { return found->text(); }, Combo("cbb_YearAverageTempType"), "℃");
    side =
        AddSidePanel({.panel = "Layout_CalcDL", .close = "Image_CloseSide", .bar = "Layout_SideButtons"}, "当量统计");
    auto* grid = new QTableWidget(3, 2);
    grid->setObjectName("StrGrid_CalcDL");
    side->SetGrid(grid);
    clear = side->AddButton("btn_ClearAll", "清  空");
    ok = side->AddButton("btn_ReturnAllDL", "确  定");
  }
  int calls = 0;
  TLookupPanel* lookup = nullptr;
  TSidePanel* side = nullptr;
  TQKColorButton* clear = nullptr;
  TQKColorButton* ok = nullptr;
};

class Panels : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->ResetOptionDefaults();
    SetAnimationsEnabled(false);
    form.RunFormCreate();
    form.resize(350, 617);
    form.show();
    form.Btn_CalcNow->click();
  }
  struct TState {
    bool inputs, book, buttons;
    QString bookText, result, temp, unit;
    bool operator==(const TState&) const = default;
  };
  TState State() {
    return {form.vsBox_Calc->isVisible(),
            form.Layout_CalcResult->isVisible(),
            form.Layout_CalcButtons->isVisible(),
            form.Memo_CalcBook->toPlainText(),
            form.Edit("edt_Result")->text(),
            form.Edit("edt_YearAverageTemp")->text(),
            form.Combo("cbb_YearAverageTempType")->currentText()};
  }
  TPanelsForm form;
};

TEST_F(Panels, OpeningHidesInputsBookAndButtonsAndFillsTheContentPanel) {
  for (TPanelHost* panel : {static_cast<TPanelHost*>(form.lookup), static_cast<TPanelHost*>(form.side)}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    EXPECT_FALSE(panel->isVisible());
    panel->Open();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(form.vsBox_Calc->isVisible());
    EXPECT_FALSE(form.Layout_CalcResult->isVisible());
    EXPECT_FALSE(form.Layout_CalcButtons->isVisible());
    EXPECT_EQ(panel->parentWidget(), form.Panel_Child.data());
    EXPECT_EQ(panel->geometry(), form.Panel_Child->rect());
    // The panel's bar looks like the calculate bar.
    EXPECT_EQ(panel->ButtonBar()->height(), 45);
    EXPECT_EQ(panel->ButtonBar()->layout()->contentsMargins(), form.Layout_CalcButtons->layout()->contentsMargins());
    panel->Close();
  }
  // Their controls are the form's, found by name.
  for (const char* n : {"Layout_GetAverageTemp", "lbl_SubShowCaption", "Image_CloseCalcDL", "Layout_SubCalcButtons",
                        "btn_Cancle", "btn_OK", "lbl_TemptureResult", "Layout_CalcDL", "StrGrid_CalcDL",
                        "Image_CloseSide", "Layout_SideButtons", "btn_ClearAll", "btn_ReturnAllDL"})
    EXPECT_NE(form.Control(n), nullptr) << n;
  EXPECT_EQ(form.Control<QLabel>("lbl_SubShowCaption")->text(), "查找年平均环境温度");
  EXPECT_EQ(form.Control<QAbstractButton>("btn_OK")->text(), "确  定");
  EXPECT_EQ(form.Control<QAbstractButton>("btn_Cancle")->text(), "取  消");
}

TEST_F(Panels, OkHandsTheValueOverWithoutRecalculating) {
  form.Combo("cbb_YearAverageTempType")->setCurrentIndex(2);  // K
  const TState before = State();
  const int calls = form.calls;
  form.lookup->Open();
  form.Control<QAbstractButton>("btn_OK")->click();
  TState expected = before;
  expected.temp = "25.5";
  expected.unit = "℃";
  EXPECT_EQ(State(), expected);
  EXPECT_EQ(form.calls, calls);
  EXPECT_FALSE(form.lookup->isVisible());
}

TEST_F(Panels, CancelAndTheClosePictureRestoreExactlyWhatWasShown) {
  const struct {
    const char* panel;
    const char* closer;
    bool bookShown;
  } cases[] = {
      {"Layout_GetAverageTemp", "btn_Cancle", false},       {"Layout_GetAverageTemp", "Image_CloseCalcDL", false},
      {"Layout_GetAverageTemp", "Image_CloseCalcDL", true}, {"Layout_CalcDL", "Image_CloseSide", false},
      {"Layout_CalcDL", "Image_CloseSide", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.closer + (c.bookShown ? " book" : ""));
    form.SwitchToCalcBook(c.bookShown);
    const TState before = State();
    const int calls = form.calls;
    auto* panel = form.Control<TPanelHost>(c.panel);
    ASSERT_NE(panel, nullptr);
    panel->Open();
    form.Edit("edt_YearAverageTemp")->setText(form.Edit("edt_YearAverageTemp")->text());  // untouched
    form.Control<QAbstractButton>(c.closer)->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(form.calls, calls);
  }
}

TEST_F(Panels, TheSidePanelKeepsItsGridAndButtonsInOrder) {
  form.side->Open();
  EXPECT_TRUE(form.Control("StrGrid_CalcDL")->isVisible());
  EXPECT_LT(form.clear->x(), form.ok->x());
  EXPECT_EQ(form.side->Grid()->objectName(), "StrGrid_CalcDL");
  int clicked = 0;
  QObject::connect(form.ok, &QAbstractButton::clicked, [&] { ++clicked; });
  form.ok->click();
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(form.side->isVisible());  // the calculator decides what its buttons do
  form.side->Close();
}

}  // namespace
