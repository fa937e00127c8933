#include "FilterEdit.h"
#include "UnitStrGridCustomEditor.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

class GridEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setRowCount(3);
    grid.setColumnCount(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) grid.setItem(r, c, new QTableWidgetItem());
    grid.resize(400, 200);
    editor = CreateStrGridEditor(&grid);
    editor->SetColumnKind(0, TGridColumnKind::Float);
    editor->SetColumnKind(1, TGridColumnKind::Integer);
    grid.show();
  }
  QLineEdit* Edit(int row, int col) {
    const QModelIndex i = grid.model()->index(row, col);
    grid.setCurrentIndex(i);
    grid.edit(i);
    return qobject_cast<QLineEdit*>(grid.indexWidget(i));
  }
  QTableWidget grid;
  TStrGridEditor* editor = nullptr;
};

TEST_F(GridEditor, FloatColumnKeepsOneDecimalPoint) {
  QLineEdit* e = Edit(0, 0);
  ASSERT_NE(e, nullptr);
  Type(e, QStringLiteral("1.5"));
  EXPECT_EQ(e->text(), QStringLiteral("1.5"));
  Type(e, QStringLiteral("."));
  EXPECT_EQ(e->text(), QStringLiteral("1.5"));
  Type(e, QStringLiteral("x2"));
  EXPECT_EQ(e->text(), QStringLiteral("1.52"));
}

TEST_F(GridEditor, IntegerColumnDropsLettersAndPoints) {
  QLineEdit* e = Edit(0, 1);
  ASSERT_NE(e, nullptr);
  Type(e, QStringLiteral("1a2.b3"));
  EXPECT_EQ(e->text(), QStringLiteral("123"));
  e->insert(QStringLiteral("4x5"));  // a paste holding a refused character is refused whole
  EXPECT_EQ(e->text(), QStringLiteral("123"));
}

TEST_F(GridEditor, TextColumnAcceptsAnything) {
  QLineEdit* e = Edit(0, 2);
  ASSERT_NE(e, nullptr);
  Type(e, QStringLiteral("J1-2.a"));
  EXPECT_EQ(e->text(), QStringLiteral("J1-2.a"));
}

TEST_F(GridEditor, UpAndDownMoveTheCellAndKeepTheText) {
  QLineEdit* e = Edit(1, 0);
  ASSERT_NE(e, nullptr);
  Type(e, QStringLiteral("2.5"));
  Key(e, Qt::Key_Down);
  EXPECT_EQ(grid.currentIndex().row(), 2);
  EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("2.5"));
  e = Edit(2, 0);
  ASSERT_NE(e, nullptr);
  Key(e, Qt::Key_Up);
  EXPECT_EQ(grid.currentIndex().row(), 1);
  EXPECT_EQ(grid.currentIndex().column(), 0);
}

// Typing and pasting into a number cell and into a number field follow one rule: the full-width
// digits, the full-width minus and the full stops a Chinese input method types are taken in ASCII;
// a typed key the filter still refuses is dropped; a pasted or set text holding one (or a second
// decimal point in a cell) is refused whole, leaving the text that was there.
struct TEntryCase {
  const char* what;
  int column;          // 0 decimals, 1 whole numbers in the grid; the field takes "1234567890.-"
  const char* before;  // the text already there
  const char* typed;   // typed key by key, then its value; "" skips
  const char* typedValue;
  const char* pasted;  // pasted over everything, then its value
  const char* pastedValue;
};

const TEntryCase kEntryCases[] = {
    {"full-width digits and the ideographic full stop", 0, "", "２。５", "2.5", "２。５", "2.5"},
    {"the full-width full stop", 0, "", "１２．７", "12.7", "１２．７", "12.7"},
    {"mixed with ASCII", 0, "", "1２.5", "12.5", "0。０３", "0.03"},
    {"a decimal comma is no point", 0, "7", "1,5", "715", "1,5", "7"},
    {"an exponent is no number here", 0, "7", "1e308", "71308", "1e308", "7"},
    {"a second point", 0, "", "1.5.2", "1.52", "1。5．2", ""},
    {"a point in a count", 1, "3", "0.0000001", "300000001", "0.0000001", "3"},
    {"a full stop in a count", 1, "", "１。", "1", "１。", ""},
    {"full-width digits in a count", 1, "", "１２３", "123", "１２３", "123"},
    {"the full-width minus is refused where no minus is", 1, "4", "－２", "42", "－２", "4"},
    {"other full-width signs stay refused", 0, "4", "＋１", "41", "＋１", "4"},
    {"an ideographic comma stays refused", 0, "4", "1、5", "415", "1、5", "4"},
};

void TypeInto(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

TEST_F(GridEditor, InputMethodCharactersTypedOrPastedIntoACell) {
  for (const TEntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.what);
    grid.item(0, c.column)->setText(QString::fromUtf8(c.before));
    QLineEdit* e = Edit(0, c.column);
    ASSERT_NE(e, nullptr);
    e->end(false);
    TypeInto(e, QString::fromUtf8(c.typed));
    EXPECT_EQ(e->text(), QString::fromUtf8(c.typedValue));
    grid.setCurrentIndex(grid.model()->index(1, c.column));  // leaving the cell commits it
    EXPECT_EQ(grid.item(0, c.column)->text(), QString::fromUtf8(c.typedValue));

    grid.item(0, c.column)->setText(QString::fromUtf8(c.before));
    e = Edit(0, c.column);
    ASSERT_NE(e, nullptr);
    e->selectAll();
    e->insert(QString::fromUtf8(c.pasted));
    EXPECT_EQ(e->text(), QString::fromUtf8(c.pastedValue));
    grid.setCurrentIndex(grid.model()->index(1, c.column));
    EXPECT_EQ(grid.item(0, c.column)->text(), QString::fromUtf8(c.pastedValue));
  }
  // A cell takes no more than its length: typing stops there, a longer paste is refused whole.
  const QString full(TStrGridLineEdit::kMaxCellChars, u'7');
  for (int column : {0, 1, 2}) {
    SCOPED_TRACE(column);
    grid.item(0, column)->setText(QStringLiteral("5"));
    QLineEdit* e = Edit(0, column);
    ASSERT_NE(e, nullptr);
    e->selectAll();
    TypeInto(e, full + QStringLiteral("123"));
    EXPECT_EQ(e->text(), full);
    e->selectAll();
    e->insert(QStringLiteral("1") + full);
    EXPECT_EQ(e->text(), full);
    e->selectAll();
    e->insert(QStringLiteral("42"));
    EXPECT_EQ(e->text(), QStringLiteral("42"));
  }
}

TEST(FilterEdit, InputMethodCharactersTypedPastedOrComposedIntoANumberField) {
  const struct {
    const char* entry;
    const char* typed;   // typed key by key into an empty field
    const char* pasted;  // pasted into a field holding "9"
  } cases[] = {
      {"２。５", "2.5", "2.5"},
      {"－１２．５", "-12.5", "-12.5"},
      {"1,5", "15", "9"},
      {"1e12", "112", "9"},
      {"０ｘ１０", "010", "9"},
      {"１　０", "10", "9"},
      {"１２３４５６７８９０", "1234567890", "1234567890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const QString entry = QString::fromUtf8(c.entry);
    TFilterEdit typed;
    typed.SetFilterChars(QStringLiteral("1234567890.-"));
    TypeInto(&typed, entry);
    EXPECT_EQ(typed.text(), QString::fromUtf8(c.typed));

    TFilterEdit composed;  // committed by an input method in one piece
    composed.SetFilterChars(QStringLiteral("1234567890.-"));
    QInputMethodEvent commit;
    commit.setCommitString(entry);
    QCoreApplication::sendEvent(&composed, &commit);
    EXPECT_EQ(composed.text(), QString::fromUtf8(c.typed));

    TFilterEdit pasted;
    pasted.SetFilterChars(QStringLiteral("1234567890.-"));
    pasted.setText(QStringLiteral("9"));
    pasted.selectAll();
    pasted.insert(entry);
    EXPECT_EQ(pasted.text(), QString::fromUtf8(c.pasted));
  }
  // A text field keeps full-width characters as they are; control characters it refuses like a
  // number field refuses letters.
  TFilterEdit text;
  text.insert(QStringLiteral("公式１。"));
  EXPECT_EQ(text.text(), QStringLiteral("公式１。"));
  text.insert(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
  EXPECT_EQ(text.text(), QStringLiteral("公式１。"));
  text.insert(QStringLiteral("x\ty"));
  EXPECT_EQ(text.text(), QStringLiteral("公式１。"));
  TypeInto(&text, QStringLiteral("2") + QChar(0x1B) + QStringLiteral("3"));
  EXPECT_EQ(text.text(), QStringLiteral("公式１。23"));
}

}  // namespace
