// The storm calculator's formula rows offscreen: provinces and cities, the city's formula list,
// the automatic choice by P and t (conditions, interpolation, tabulated values, return periods)
// and the formula drawn as a fraction.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "StormFormulaFixture.h"
#include "UnitDialogs.h"
#include "calculators/rain/Unit04001.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace stormformrows_test {

class StormFormRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("storm-form-rows", QString(stormtest::kStormSql) + stormtest::kPipesSql), "");
    SetToastObserver([this](const QString& t) { toasts << t; });
    form = std::make_unique<TForm04001>();
    form->RunFormCreate();
    // The choices below are worked at P 3, t 10 (the roof defaults are P 5, t 5).
    form->Edit("edt_RepeatYear")->setText("3");
    form->Edit("edt_StormTime")->setText("10");
  }
  void TearDown() override {
    form.reset();
    SetToastObserver(nullptr);
    mervoxtest::DropFixtureDb();
  }
  QComboBox* Combo(const char* name) { return form->Combo(QString::fromLatin1(name)); }
  QString Text(const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
  bool PartsShown() { return !form->findChild<QFrame*>("PanelMid")->isHidden(); }
  // As the user types: the edit's textEdited handlers run.
  void Type(const char* edit, const QString& text) {
    QLineEdit* e = form->Edit(QString::fromLatin1(edit));
    e->selectAll();
    e->insert(text);
  }
  void Choose(const QString& province, const QString& city) {
    Combo("cbb_Province")->setCurrentText(province);
    Combo("cbb_City")->setCurrentText(city);
  }
  QStringList Items(const char* combo) {
    QStringList l;
    for (int i = 0; i < Combo(combo)->count(); ++i) l << Combo(combo)->itemText(i);
    return l;
  }

  std::unique_ptr<TForm04001> form;
  QStringList toasts;
};

TEST_F(StormFormRows, CreationListsProvincesAndDrawsTheGeneralFormula) {
  EXPECT_EQ(Items("cbb_Province"), (QStringList{"北京", "广东", "重庆", "上海", "天津", "自定义"}));
  EXPECT_EQ(Combo("cbb_City")->currentText(), "北京");
  // No automatic choice for the city: the general formula, the combo usable.
  EXPECT_EQ(Combo("Cbb_FormulaInCity")->currentText(), "公式一 北京总公式");
  EXPECT_TRUE(Combo("Cbb_FormulaInCity")->isEnabled());
  EXPECT_EQ(Text("LabelFormulaLeft"), "q=");
  EXPECT_EQ(Text("LabelFormulaTop"), "2011(1+0.811lgP)");
  EXPECT_EQ(Text("LabelFormulaBottom1"), "(t+8)");
  EXPECT_EQ(Text("LabelFormulaBottom2"), "0.711");
  EXPECT_EQ(Text("LabelFormulaRight"), "(L/s.ha)");
  EXPECT_EQ(form->Formulas().Current()->A_计算公式, "2011*(1+0.811*(10gP))/(t+8)^(0.711)");
  // Another formula of the list is drawn when chosen.
  Combo("Cbb_FormulaInCity")->setCurrentIndex(1);
  EXPECT_EQ(Text("LabelFormulaTop"), "1000");
  EXPECT_EQ(Text("LabelFormulaBottom1"), "(t-2)");
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(StormFormRows, AutomaticChoiceFollowsTypingAndCanBeSwitchedOff) {
  Choose("上海", "条件市");
  QComboBox* f = Combo("Cbb_FormulaInCity");
  EXPECT_EQ(f->currentIndex(), 0);  // P 3
  EXPECT_FALSE(f->isEnabled());
  EXPECT_EQ(f->itemText(f->count() - 1), "临时");
  Type("edt_RepeatYear", "5");
  EXPECT_EQ(f->currentIndex(), 1);
  EXPECT_EQ(Text("LabelFormulaTop"), "3000(1+0.5lgP)");
  // A text that is no number yet is as good as none.
  for (const char* text : {"", "-", "."}) {
    SCOPED_TRACE(text);
    toasts.clear();
    Type("edt_RepeatYear", QString::fromLatin1(text));
    EXPECT_EQ(toasts, QStringList{"请输入重现期"});
    EXPECT_EQ(form->Formulas().Current(), nullptr);
  }
  Type("edt_RepeatYear", "1");
  toasts.clear();
  Type("edt_StormTime", "-");
  EXPECT_EQ(toasts, QStringList{"请输入降雨历时"});
  Type("edt_StormTime", "10");
  // P 1: the last formula, its b resolved at P.
  EXPECT_EQ(f->currentIndex(), 2);
  EXPECT_EQ(Text("LabelFormulaBottom1"), "(t+12.8000)");
  EXPECT_TRUE(form->Formulas().Book1.contains("区间变量计算"));
  // Switched off: the list's default, coefficients as written, typing changes nothing.
  form->CheckBox("chk_AutoSelectFormula")->setChecked(false);
  EXPECT_TRUE(f->isEnabled());
  EXPECT_EQ(f->currentText(), "公式三 其余总公式");
  EXPECT_EQ(Text("LabelFormulaBottom1"), "(t+12.8P^0.076)");
  Type("edt_RepeatYear", "5");
  EXPECT_EQ(f->currentText(), "公式三 其余总公式");
}

TEST_F(StormFormRows, InterpolatedTabulatedAndMissingFormulas) {
  form->Edit("edt_RepeatYear")->setText("3");
  Choose("天津", "插值市");
  QComboBox* f = Combo("Cbb_FormulaInCity");
  EXPECT_EQ(f->currentText(), "插值法公式 P=3");
  EXPECT_EQ(Text("LabelFormulaTop"), "1200(1+0.6lgP)");
  EXPECT_TRUE(PartsShown());

  Choose("重庆", "查表市");
  EXPECT_EQ(f->currentText(), "直接查表");
  EXPECT_FALSE(PartsShown());
  EXPECT_EQ(Text("PanelFormula"), "q = 300 (L/s.ha)");
  // Not tabulated at P 7: the city's formula instead.
  Type("edt_RepeatYear", "7");
  EXPECT_TRUE(PartsShown());
  EXPECT_EQ(f->currentIndex(), 0);
  EXPECT_TRUE(form->Formulas().Book1.contains("按公式计算"));

  toasts.clear();
  Choose("上海", "条件市");
  ASSERT_EQ(
      mervoxtest::UseFixtureDb("storm-form-none", QString(stormtest::kStormSql) + "DELETE FROM RAIN_storm WHERE id=5;"),
      "");
  Type("edt_RepeatYear", "1");  // below every condition now
  EXPECT_EQ(toasts.last(), "没有查找到符合要求的公式！");
  EXPECT_EQ(f->currentText(), "没有对应的公式");
  EXPECT_EQ(Text("PanelFormula"), "没有对应的公式");
  EXPECT_TRUE(f->isEnabled());
}

TEST_F(StormFormRows, ReturnPeriodListReplacesTheTypedP) {
  Choose("广东", "年份市");
  QComboBox* years = Combo("cbb_RepeatYear");
  EXPECT_FALSE(years->isHidden());
  EXPECT_TRUE(form->Edit("edt_RepeatYear")->isHidden());
  EXPECT_EQ(Items("cbb_RepeatYear"), (QStringList{"2", "5"}));
  // P 3 is not listed: the first period is taken.
  EXPECT_EQ(form->Edit("edt_RepeatYear")->text(), "2");
  EXPECT_EQ(Combo("Cbb_FormulaInCity")->currentIndex(), 0);
  years->setCurrentIndex(1);
  EXPECT_EQ(form->Edit("edt_RepeatYear")->text(), "5");
  EXPECT_EQ(Combo("Cbb_FormulaInCity")->currentIndex(), 1);
  EXPECT_EQ(Items("cbb_RepeatYear"), (QStringList{"2", "5"}));
  // Another city shows the edit again.
  Choose("北京", "北京");
  EXPECT_TRUE(years->isHidden());
  EXPECT_FALSE(form->Edit("edt_RepeatYear")->isHidden());
}

TEST_F(StormFormRows, CustomFormulasListTheUsersRecords) {
  form->List_CustomStormF = {"甲|4369|1000|0.5||5|0.6|q=...", "残缺|4369", "乙|4402|120|0.5||10|0.5|i=..."};
  Choose("自定义", "自定义");
  EXPECT_EQ(Items("cbb_City"), QStringList{"自定义"});
  EXPECT_EQ(Items("Cbb_FormulaInCity"), (QStringList{"甲", "乙"}));
  EXPECT_EQ(Combo("Cbb_FormulaInCity")->currentText(), "乙");
  EXPECT_EQ(Text("LabelFormulaLeft"), "i=");
  EXPECT_EQ(Text("LabelFormulaRight"), "(mm/h)");
}

}  // namespace stormformrows_test
