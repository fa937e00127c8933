#include "UnitStrGridCustomEditor.h"

#include <QCoreApplication>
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
  e->insert(QStringLiteral("4x5"));  // pasted text is filtered as well
  EXPECT_EQ(e->text(), QStringLiteral("12345"));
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

}  // namespace
