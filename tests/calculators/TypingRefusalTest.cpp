// A value an edit refuses while it is typed is refused by "计  算" too, in the same words: no
// calculation runs on the value the field held before (a reduction coefficient, a density). On the
// shipped data file, over every calculator.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "UnitHostFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

void RegisterAllPlugins();

namespace {

class TypingRefusal : public mervoxtest::ShippedCalculatorPages {
 protected:
  // Types text into the edit as the user does (selecting what is there), and gives what typing
  // toasted.
  QStringList Type(QLineEdit* edit, const QString& text) {
    toasts.clear();
    edit->selectAll();
    edit->insert(text);
    const QStringList said = toasts;
    toasts.clear();
    return said;
  }
  // Clicks "计  算" on an empty book; true when a book was written (a calculation ran).
  bool CalculateWroteBook(TFormTemplate* form) {
    form->Memo_CalcBook->clear();
    form->Btn_CalcNow->click();
    return !form->Memo_CalcBook->toPlainText().isEmpty();
  }
};

// The refusals the issue reports, each typed after a value the form computed with.
TEST_F(TypingRefusal, TheTemperatureRefusedWhileTypingIsRefusedByCalculate) {
  const struct {
    int id;
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {1016, "edt_Temperature", "45", "工作温度输入有误(20~40℃)！"},
      {1016, "edt_Temperature", "0", "工作温度输入有误(20~40℃)！"},
      {7005, "edt_Temperature", "150", "水的温度输入有误！"},
      {7005, "edt_Temperature", "-5", "温度应在0~100℃之间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id).arg(c.text).toStdString());
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    QLineEdit* edit = form->Edit(c.field);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(Type(edit, "35").isEmpty());
    ASSERT_TRUE(CalculateWroteBook(form));
    EXPECT_EQ(Type(edit, c.text), QStringList{c.message});
    EXPECT_FALSE(CalculateWroteBook(form));
    EXPECT_EQ(toasts, QStringList{c.message});
  }
}

// Every edit of every calculator, with the values that found the faults (−5, 0, 99999999,
// 0.000000001): whatever typing refuses, "计  算" refuses as well — it writes no book, and says
// what typing said (or nothing more, where the form has just said it).
TEST_F(TypingRefusal, NoCalculatorComputesWithAValueTypingRefused) {
  const QStringList values{"-5", "0", "99999999", "0.000000001"};
  int refusedWhileTyping = 0;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    TFormTemplate* form = Open(id);
    if (!form) continue;
    QList<QLineEdit*> edits;
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()))
        edits << e;
    for (QLineEdit* edit : edits) {
      const QString original = edit->text();
      for (const QString& value : values) {
        SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(id).arg(edit->objectName(), value).toStdString());
        const QStringList said = Type(edit, value);
        if (said.isEmpty()) continue;
        ++refusedWhileTyping;
        EXPECT_FALSE(CalculateWroteBook(form));
        if (!toasts.isEmpty()) {
          EXPECT_TRUE(said.contains(toasts.first())) << toasts.join('|').toStdString();
        }
        Type(edit, original);
      }
      Type(edit, original);
    }
  }
  // The sweep met the edits that refuse while typing (1016's and 7005's temperatures at least).
  EXPECT_GE(refusedWhileTyping, 4);
}

}  // namespace
