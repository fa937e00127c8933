#include "FakeCalculator.h"
#include "TestSupport.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "UnitTemplate.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using fakecalc::g_routineCalls;

class FormTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->ResetOptionDefaults();
    FreeHostFunc();
    SetAnimationsEnabled(false);
    SetToastObserver([this](const QString& t) { toasts << t; });
    fakecalc::RegisterFakePlugins();
    page.resize(350, 617);
    page.show();
    GetHostFunc()->ShowPlugInterface(&page, fakecalc::kId);
    form = qobject_cast<fakecalc::TFormFake*>(GetHostFunc()->FindPlugin(fakecalc::kId)->FForm.data());
    ASSERT_TRUE(form);
    toasts.clear();
  }
  void TearDown() override {
    GetHostFunc()->FindPlugin(fakecalc::kId)->GivePanelBack();
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    SetToastObserver(nullptr);
    GetOptionFunc()->ResetOptionDefaults();
    QLocale::setDefault(QLocale::c());
  }
  QLineEdit* edit(const char* name) { return form->Control<QLineEdit>(name); }
  QString text(const char* name) { return edit(name)->text(); }
  QString book() { return form->Memo_CalcBook->toPlainText(); }
  void clickCalc() { form->Btn_CalcNow->click(); }

  QWidget page;
  fakecalc::TFormFake* form = nullptr;
  QStringList toasts;
};

TEST_F(FormTemplate, BaseComponentsCarryTheirNamesAndTexts) {
  const char* names[] = {"Panel_Child",    "Layout_CalcButtons", "Btn_CalcBook", "Btn_CalcNow",  "vsBox_Calc",
                         "Layout_Content", "LayoutCanShu",       "Text1",        "LayoutJieGuo", "Text8",
                         "Line_Bottom",    "Layout_CalcResult",  "Rectangle1",   "Text4",        "Image_CloseCalcBook",
                         "Memo_CalcBook"};
  for (const char* n : names) EXPECT_TRUE(form->Control(n)) << n;
  EXPECT_EQ(form->Btn_CalcBook->text(), "计算书");
  EXPECT_EQ(form->Btn_CalcNow->text(), "计  算");
  EXPECT_EQ(form->Text1->text(), "计算参数");
  EXPECT_EQ(form->Text8->text(), "计算结果");
  EXPECT_EQ(form->Btn_CalcNow->property("tag").toInt(), 9999);
  EXPECT_EQ(form->Control("lbl_Flow")->property("tag").toInt(), 201);
  EXPECT_EQ(form->Control("edt_Flow")->property("tag").toInt(), 301);
  EXPECT_EQ(form->Control("cbb_FlowUnit")->property("tag").toInt(), 202);
  EXPECT_TRUE(form->Memo_CalcBook->isReadOnly());
  EXPECT_TRUE(edit("edt_Loss")->isReadOnly());
  // The template was taken at creation, and the creation-time calculation filled the book.
  EXPECT_EQ(form->s_CalcBook, QString::fromUtf8(fakecalc::kBookTemplate));
}

TEST_F(FormTemplate, CalculatesRoundedResultsAndTheBook) {
  // Creation ran the calculation: 3.6 L/s over 100 m -> 3.6 m; pressure 100 * 0.01 MPa.
  EXPECT_EQ(text("edt_Loss"), "3.60");
  EXPECT_EQ(text("edt_Pressure"), "1.00");
  EXPECT_EQ(book(), QString::fromUtf8("流量=3.60L/s\n管长=100.00m\n1段=50.00m\n2段=50.00m\n水头损失=3.60m\n"));
  // The unit combo routes the flow to its key: 3.6 m3/h = 1 L/s.
  form->Control<QComboBox>("cbb_FlowUnit")->setCurrentIndex(1);
  clickCalc();
  EXPECT_EQ(text("edt_Loss"), "1.00");
  // Decimal places and the main pressure unit are taken at every calculation.
  GetOptionFunc()->DecimalDigits = 3;
  GetOptionFunc()->PressureMainUnit = "KPa";
  GetHostFunc()->FindPlugin(fakecalc::kId)->FReCalcNowProc();
  EXPECT_EQ(text("edt_Loss"), "1.000");
  EXPECT_EQ(text("edt_Pressure"), "1000.000");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(FormTemplate, InputsAreTrimmedAndParsedStrictlyInTheCLocale) {
  QLocale::setDefault(QLocale(QLocale::German));
  auto* length = qobject_cast<TFilterEdit*>(edit("edt_Length"));
  ASSERT_TRUE(length);
  length->SetFilterChars(QString());  // let every text through, to see the parser alone
  struct Case {
    const char* input;
    const char* toast;  // nullptr: accepted
    const char* loss;
  };
  const Case cases[] = {
      {" 12 ", nullptr, "0.43"},  // 3.6 * 12 / 100 = 0.432
      {"\t50\n", nullptr, "1.80"},        {"2.5e1", nullptr, "0.90"},
      {"", "管长输入有误！", ""},         {"-", "管长输入有误！", ""},
      {".", "管长输入有误！", ""},        {"1,5", "管长输入有误！", ""},  // never the system's decimal comma
      {"inf", "管长输入有误！", ""},      {"1 000", "管长输入有误！", ""},
      {"\u300012", "管长输入有误！", ""},  // an ideographic blank is no blank to trim
      {"0", "管长必须大于0！", ""},       {"-3", "管长必须大于0！", ""},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    toasts.clear();
    length->setText(QString::fromUtf8(c.input));
    const int calls = g_routineCalls;
    clickCalc();
    if (c.toast) {
      EXPECT_EQ(g_routineCalls, calls) << c.input;
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)}) << c.input;
      EXPECT_TRUE(book().isEmpty()) << c.input;
    } else {
      EXPECT_EQ(g_routineCalls, calls + 1) << c.input;
      EXPECT_TRUE(toasts.isEmpty()) << c.input;
    }
    EXPECT_EQ(text("edt_Loss"), c.loss) << c.input;
  }
}

TEST_F(FormTemplate, TheFirstBadInputInFormOrderGetsTheFocusAndTheToast) {
  QApplication::setActiveWindow(&page);
  edit("edt_Flow")->setText("-");
  edit("edt_Length")->setText("");
  clickCalc();
  EXPECT_EQ(toasts, QStringList{"流量输入有误！"});
  EXPECT_TRUE(edit("edt_Flow")->hasFocus());
  // A collapsed row that is skipped when collapsed never blocks the calculation.
  edit("edt_Flow")->setText("1");
  edit("edt_Length")->setText("1");
  edit("edt_Coef")->setText("");
  toasts.clear();
  clickCalc();
  EXPECT_TRUE(toasts.isEmpty());
  form->Control<QComboBox>("cbb_Method")->setCurrentIndex(1);
  clickCalc();
  EXPECT_EQ(toasts, QStringList{"系数输入有误！"});
}

TEST_F(FormTemplate, TypingKeepsTheFilterAWholeEntryIsRefusedWholeTheProgramWritesAsWritten) {
  QLineEdit* flow = edit("edt_Flow");
  flow->setText("12");
  // Typing at the end: a refused character is dropped, the rest goes in.
  for (const char* key : {"x", ".", "e", "5"}) {
    flow->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(key));
    QApplication::sendEvent(flow, &press);
  }
  EXPECT_EQ(flow->text(), "12.5");
  // A paste (or any whole entry by the user) holding a refused character is refused whole: never
  // "1,5" -> 15, "1e12" -> 112, "0x10" -> 10.
  for (const char* pasted : {"1,5", "1e12", "0x10", " 3"}) {
    SCOPED_TRACE(pasted);
    flow->setText("7");
    flow->selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(pasted));
    flow->paste();
    EXPECT_EQ(flow->text(), "7");
    flow->selectAll();
    flow->insert(QString::fromUtf8(pasted));
    EXPECT_EQ(flow->text(), "7");
  }
  flow->selectAll();
  QApplication::clipboard()->setText("-2.5");
  flow->paste();
  EXPECT_EQ(flow->text(), "-2.5");
  // What the program writes is shown as written (a data value is never turned into another
  // number), and typing into it afterwards is not refused for what the program put there.
  for (const char* written : {"-0.001", "1e999", "0.0005~0.001"}) {
    flow->setText(QString::fromUtf8(written));
    EXPECT_EQ(flow->text(), QString::fromUtf8(written));
  }
  flow->setCursorPosition(0);
  QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
  QApplication::sendEvent(flow, &one);
  EXPECT_EQ(flow->text(), "10.0005~0.001");
}

TEST_F(FormTemplate, FailedCalculationsLeaveAnEmptyBookAndNeverEscape) {
  struct Case {
    const char* length;
    const char* toast;
  };
  const Case cases[] = {
      {"997", "管长太长"},    // the routine's own error text
      {"999", "出错：boom"},  // an exception inside the routine
      {"998", nullptr},       // a division by zero: an error, never "inf"
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    toasts.clear();
    edit("edt_Length")->setText(c.length);
    clickCalc();
    ASSERT_EQ(toasts.size(), 1) << c.length;
    if (c.toast) EXPECT_EQ(toasts[0], QString::fromUtf8(c.toast));
    else EXPECT_TRUE(toasts[0].startsWith("出错：")) << toasts[0].toStdString();
    EXPECT_TRUE(book().isEmpty()) << c.length;
    EXPECT_EQ(text("edt_Loss"), "") << c.length;
    form->Btn_CalcBook->click();
    EXPECT_FALSE(form->Layout_CalcResult->isHidden());
    EXPECT_TRUE(book().isEmpty());
    form->Btn_CalcBook->click();
  }
  // A handler that throws becomes a toast.
  form->throwInHandler = true;
  toasts.clear();
  form->Control<QPushButton>("btn_Throw")->click();
  EXPECT_EQ(toasts, QStringList{"出错：handler boom"});
}

// A click whose book reads as before leaves the book's document alone; a book emptied by a
// failure or by anything else is written again by the next good click.
TEST_F(FormTemplate, TheBookIsRewrittenOnlyWhenItChanged) {
  const QString first = book();
  ASSERT_FALSE(first.isEmpty());
  int edits = 0;
  QObject::connect(form->Memo_CalcBook->document(), &QTextDocument::contentsChanged, [&] { ++edits; });
  clickCalc();
  EXPECT_EQ(edits, 0);
  EXPECT_EQ(book(), first);

  form->Memo_CalcBook->clear();
  clickCalc();
  EXPECT_EQ(book(), first);
  edit("edt_Length")->setText("997");  // refused by the routine: the book empties
  clickCalc();
  EXPECT_TRUE(book().isEmpty());
  edit("edt_Length")->setText("100");
  clickCalc();
  EXPECT_EQ(book(), first);
  edit("edt_Length")->setText("200");  // another book
  clickCalc();
  EXPECT_NE(book(), first);
  EXPECT_TRUE(book().contains(QString::fromUtf8("管长=200.00m"))) << book().toStdString();
}

// Results are emptied at the start of a calculation only in effect: one written again with the
// same text is never touched, so a click that changes nothing repaints no result.
TEST_F(FormTemplate, AClickThatChangesNoResultRepaintsNone) {
  QLineEdit* loss = edit("edt_Loss");
  form->vsBox_Calc->ensureWidgetVisible(loss);
  QApplication::processEvents();
  struct TPaints : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } paints;
  loss->installEventFilter(&paints);
  int changes = 0;
  QObject::connect(loss, &QLineEdit::textChanged, [&] { ++changes; });
  clickCalc();
  QApplication::processEvents();
  EXPECT_EQ(paints.n, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(text("edt_Loss"), "3.60");
  EXPECT_FALSE(loss->isModified());
  // Another result is written and painted; a refused input still leaves the results empty.
  edit("edt_Length")->setText("200");
  clickCalc();
  EXPECT_EQ(text("edt_Loss"), "7.20");
  for (int i = 0; i < 2000 && paints.n == 0; ++i) DelayMs(5);  // a cap against a hang only
  EXPECT_GT(paints.n, 0);
  edit("edt_Length")->setText("x");
  clickCalc();
  EXPECT_EQ(text("edt_Loss"), "");
  EXPECT_EQ(text("edt_Pressure"), "");
  EXPECT_FALSE(loss->isModified());
}

TEST_F(FormTemplate, BookButtonTogglesAndCalculateReturnsToTheInputs) {
  auto inputsShown = [&] { return !form->vsBox_Calc->isHidden() && form->Layout_CalcResult->isHidden(); };
  auto bookShown = [&] { return form->vsBox_Calc->isHidden() && !form->Layout_CalcResult->isHidden(); };
  EXPECT_TRUE(inputsShown());
  form->Btn_CalcBook->click();
  EXPECT_TRUE(bookShown());
  form->Btn_CalcBook->click();
  EXPECT_TRUE(inputsShown());
  form->Btn_CalcBook->click();
  const int calls = g_routineCalls;
  form->Btn_CalcNow->click();
  EXPECT_TRUE(inputsShown());
  EXPECT_EQ(g_routineCalls, calls + 1);
  form->Btn_CalcBook->click();
  form->Image_CloseCalcBook->click();
  EXPECT_TRUE(inputsShown());
}

TEST_F(FormTemplate, FoldingTwiceRestoresEveryRowAndRowsToggleOnTheirOwn) {
  const QStringList params{"Layout_Flow", "Layout_Length", "Layout_Method", "Layout_Coef"};
  const QStringList results{"Layout_Loss", "Layout_Pressure", "Layout_Throw"};
  auto shown = [&](const QString& n) { return !form->RowByName(n)->isHidden(); };
  auto heights = [&] {
    QList<double> h;
    for (const QString& n : params + results) h << form->RowByName(n)->RowHeight();
    return h;
  };
  const QList<double> before = heights();
  EXPECT_FALSE(shown("Layout_Coef"));  // method 0 does not need it
  const int contentBefore = form->Layout_Content->height();
  form->LayoutCanShu->Click();
  for (const QString& n : params) EXPECT_FALSE(shown(n)) << n.toStdString();
  for (const QString& n : results) EXPECT_TRUE(shown(n)) << n.toStdString();
  EXPECT_LT(form->Layout_Content->height(), contentBefore);
  form->LayoutCanShu->Click();
  EXPECT_EQ(heights(), before);
  EXPECT_EQ(form->Layout_Content->height(), contentBefore);
  // Results fold on their own header only.
  form->LayoutJieGuo->Click();
  EXPECT_FALSE(shown("Layout_Loss"));
  EXPECT_TRUE(shown("Layout_Flow"));
  form->LayoutJieGuo->Click();
  // A row folded before the click unfolds while the others fold.
  form->RowByName("Layout_Flow")->SetFolded(true);
  form->LayoutCanShu->Click();
  EXPECT_TRUE(shown("Layout_Flow"));
  EXPECT_FALSE(shown("Layout_Length"));
}

TEST_F(FormTemplate, FoldedAndCollapsedRowIsShownOnlyWhenNeither) {
  auto* method = form->Control<QComboBox>("cbb_Method");
  auto coefShown = [&] { return !form->RowByName("Layout_Coef")->isHidden(); };
  EXPECT_FALSE(coefShown());
  form->LayoutCanShu->Click();  // folded + collapsed
  method->setCurrentIndex(1);   // folded only
  EXPECT_FALSE(coefShown());
  form->LayoutCanShu->Click();  // neither
  EXPECT_TRUE(coefShown());
  EXPECT_EQ(form->RowByName("Layout_Coef")->RowHeight(), 31);
  form->LayoutCanShu->Click();  // folded
  method->setCurrentIndex(0);   // folded + collapsed
  form->LayoutCanShu->Click();  // unfolding never undoes the collapse
  EXPECT_FALSE(coefShown());
  // The height language of the calculators.
  for (double h : {0.0, 0.001, 0.01}) {
    form->SetRowHeight("Layout_Flow", h);
    EXPECT_TRUE(form->RowByName("Layout_Flow")->isHidden()) << h;
  }
  form->SetRowHeight("Layout_Flow", 31);
  EXPECT_FALSE(form->RowByName("Layout_Flow")->isHidden());
}

TEST_F(FormTemplate, AHostedPanelLinesUpItsCaptions) {
  page.resize(500, 617);
  QApplication::processEvents();
  const int w = form->Control("lbl_Flow")->width();
  EXPECT_EQ(form->Control("lbl_Length")->width(), w);
  EXPECT_EQ(form->Control("lbl_Loss")->width(), w);
  EXPECT_EQ(form->Control("edt_Flow")->width(), form->Control("edt_Loss")->width());
}

TEST_F(FormTemplate, RowsFitTheViewportAndANoteWrapsInsideALongWord) {
  page.resize(350, 617);
  // A note without a break opportunity, wider than the page: it wraps inside the word, its row
  // grows to show every line, and the page keeps its width.
  TCalcRow* row = form->RowByName("Layout_Throw");
  auto* note = new QLabel(row);
  note->setWordWrap(true);
  note->setText(QString(120, QChar(u'9')) + QStringLiteral("\r\nDN"));
  row->layout()->addWidget(note);  // the plain layout interface keeps it before the closing stretch
  QApplication::processEvents();
  QApplication::processEvents();
  QScrollArea* box = form->vsBox_Calc;
  const int viewport = box->viewport()->width();
  EXPECT_LE(box->widget()->width(), viewport);
  EXPECT_LE(note->mapTo(box->viewport(), QPoint(note->width(), 0)).x(), viewport);
  EXPECT_LT(note->x(), row->width() / 2);
  EXPECT_GT(row->height(), 3 * note->fontMetrics().height());  // 120 digits need several lines
  EXPECT_EQ(row->RowHeight(), TCalcRow::ShownHeight);          // the design height stays
  for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
    if (e->isVisibleTo(box)) {
      EXPECT_LE(e->mapTo(box->viewport(), QPoint(e->width(), 0)).x(), viewport) << e->objectName().toStdString();
    }
}

TEST_F(FormTemplate, SectionHeadersShowTheirFoldState) {
  auto* glyph = form->LayoutCanShu->findChild<QWidget*>("Glyph_Fold");
  ASSERT_TRUE(glyph);
  EXPECT_FALSE(glyph->property("folded").toBool());
  form->LayoutCanShu->Click();
  EXPECT_TRUE(glyph->property("folded").toBool());
  EXPECT_FALSE(form->LayoutJieGuo->findChild<QWidget*>("Glyph_Fold")->property("folded").toBool());
  form->LayoutCanShu->Click();
  EXPECT_FALSE(glyph->property("folded").toBool());
  EXPECT_EQ(form->Text1->text(), "计算参数");
}

// A list of rows: "添  加" validates the row edits first, the glyph column deletes.
class TFormRowList : public TFormTemplate {
 public:
  TFormRowList() {
    AddInput("名称数量：", "edt_Count", "2");
    grid = AddRowList("Btn_Add", "StringGrid1", {"数量"}, [this](QStringList& cells) {
      double n = 0;
      if (!ReadNumber(Edit("edt_Count"), "数量输入有误！", n)) return false;
      cells << GetSubFunc()->GetRoundFloatStr(n, 0);
      return true;
    });
  }
  TDeleteGlyphGrid* grid;
};

TEST_F(FormTemplate, RowListAddsValidatedRows) {
  TFormRowList f;
  f.show();
  f.RunFormCreate();
  auto* add = f.Control<QAbstractButton>("Btn_Add");
  ASSERT_TRUE(add);
  EXPECT_EQ(add->text(), "添  加");
  EXPECT_EQ(f.Control<TDeleteGlyphGrid>("StringGrid1"), f.grid);
  add->click();
  f.Edit("edt_Count")->setText("-");
  add->click();
  f.Edit("edt_Count")->setText("7");
  add->click();
  EXPECT_EQ(f.grid->RowTexts(), (QList<QStringList>{{"2"}, {"7"}}));
  EXPECT_EQ(toasts, QStringList{"数量输入有误！"});
}

class TFormWithBook : public TFormTemplate {
 public:
  explicit TFormWithBook(const QString& path) { SetBookResource(path); }
};

TEST(FormBook, TheTemplateIsTakenAtCreationAndTheMemoEmptied) {
  const QString dir = mervoxtest::MakeTempDir("book");
  QFile f(dir + "/Unit99999.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("第一行 <--流量_ls-->\n<--段开始-->\n正文\n<--段结束-->\n");
  f.close();
  TFormWithBook form(f.fileName());
  form.RunFormCreate();
  EXPECT_EQ(form.s_CalcBook, QString::fromUtf8("第一行 <--流量_ls-->\n<--段开始-->\n正文\n<--段结束-->\n"));
  EXPECT_TRUE(form.Memo_CalcBook->toPlainText().isEmpty());
  EXPECT_TRUE(form.Layout_CalcResult->isHidden());
}

TEST(FieldMessages, DerivedFromTheCaption) {
  struct Case {
    const char* caption;
    const char* message;
  };
  const Case cases[] = {
      {"流量：", "流量输入有误！"},
      {"管长m：", "管长输入有误！"},
      {"流量(L/s)：", "流量输入有误！"},
      {"DN:", "DN输入有误！"},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TCalcRowDesc d;
    d.caption = QString::fromUtf8(c.caption);
    EXPECT_EQ(d.InputMessage(), QString::fromUtf8(c.message)) << c.caption;
  }
  TCalcRowDesc d;
  d.caption = "管长m：";
  d.message = "管道长度输入有误！";
  EXPECT_EQ(d.InputMessage(), "管道长度输入有误！");
}

class DeleteGlyphGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(400, 300);
    grid.SetDataColumns({"名称", "数量"});
    grid.AppendRow({"a", "1"});
    grid.AppendRow({"b", "2"});
    grid.AppendRow({"c", "3"});
    grid.show();
    connect = QObject::connect(&grid, &TDeleteGlyphGrid::rowDeleted, [this](int r) { deleted << r; });
  }
  void click(int row, int col) {
    const QPoint p = grid.visualRect(grid.model()->index(row, col)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    QApplication::sendEvent(grid.viewport(), &release);
  }
  void key(int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&grid, &e);
  }
  TDeleteGlyphGrid grid;
  QList<int> deleted;
  QMetaObject::Connection connect;
};

TEST_F(DeleteGlyphGrid, AMouseClickInTheGlyphColumnDeletesThatRowOnly) {
  EXPECT_EQ(grid.columnCount(), 3);
  click(1, 0);
  click(1, 1);
  EXPECT_EQ(grid.rowCount(), 3);
  click(1, 2);
  EXPECT_EQ(deleted, QList<int>{1});
  EXPECT_EQ(grid.RowTexts(), (QList<QStringList>{{"a", "1"}, {"c", "3"}}));
}

TEST_F(DeleteGlyphGrid, KeyboardNavigationNeverDeletes) {
  grid.setFocus();
  grid.setCurrentCell(0, 0);
  for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) key(k);
  EXPECT_EQ(grid.currentColumn(), 2);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_TRUE(deleted.isEmpty());
}

}  // namespace
