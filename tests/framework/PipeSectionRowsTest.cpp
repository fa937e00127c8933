// The shared pipe-section rows: material -> sizes -> inner diameter, on a small form.

#include <gtest/gtest.h>

#include "../engine/DBFixture.h"
#include "calculators/common/PipeSectionRows.h"
#include "UnitDialogs.h"
#include "UnitTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const char* kSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (2, '乙管', 20, 0, '20|25|32', '16.2|20.4|26', 'dn', 140, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (1, '甲管', 10, NULL, '15|20|25', '15.7|21.3|27.3', 'DN', 120, 100, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO pipe VALUES (77, '排水管', 5, 0, '50', '46', 'De', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)sql";

class TFormPipe : public TFormTemplate {
 public:
  TFormPipe() {
    AddInput("系数：", "edt_HWCoefficient", "").Key("系数");
    AddCombo("管材：", "Cbb_PipeName", {}).Key("管材");
    AddCombo("管径：", "cbb_Diamter", {}).Key(QString());
    AddCheck("计算内径：", "CheckBox_CalcByInnerDiamter", true).SameRow().Key("按内径计算");
    AddInput("", "edt_InnerDiamter", "").SameRow().Key("管道计算内径_mm").Message("计算内径输入有误！");
    AddInput("管长m：", "edt_PipeLength", "100").Key("管长_m");
    pipe = new TPipeSectionRows(this, {Combo("Cbb_PipeName"), Combo("cbb_Diamter"),
                                       CheckBox("CheckBox_CalcByInnerDiamter"), Edit("edt_InnerDiamter")});
    pipe->OnMaterialLoaded = [this] {
      ++loaded;
      Edit("edt_HWCoefficient")->setText(pipe->PipeInfo("hw_supply"));
    };
    pipe->OnSizeChanged = [this] { ++sizeChanges; };
  }
  bool Read(TParamDict& d) { return ReadDeclaredInputs(d); }
  TPipeSectionRows* pipe = nullptr;
  int loaded = 0;
  int sizeChanges = 0;
};

class PipeSectionRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("pipesection", kSql), "");
    SetToastObserver([this](const QString& t) { toasts << t; });
    form.Panel_Child->show();
  }
  void TearDown() override {
    SetToastObserver(nullptr);
    mervoxtest::DropFixtureDb();
  }
  TFormPipe form;
  QStringList toasts;
  QComboBox* material() { return form.Control<QComboBox>("Cbb_PipeName"); }
  QComboBox* size() { return form.Control<QComboBox>("cbb_Diamter"); }
  QLineEdit* inner() { return form.Control<QLineEdit>("edt_InnerDiamter"); }
};

TEST_F(PipeSectionRows, MaterialsFillWithoutSelectionThenAMaterialLoadsItsSizes) {
  EXPECT_EQ(form.pipe->FillMaterials(TPipeType::Pipe_Supply), "");
  EXPECT_EQ(material()->count(), 2);
  EXPECT_EQ(material()->itemText(0), "甲管");  // table order (Sortid), supply ids only
  EXPECT_EQ(material()->currentIndex(), -1);
  EXPECT_EQ(form.loaded, 0);

  material()->setCurrentIndex(1);
  EXPECT_EQ(form.loaded, 1);
  EXPECT_EQ(form.pipe->S_PreFix, "dn");
  EXPECT_EQ(form.Control<QLineEdit>("edt_HWCoefficient")->text(), "140");
  ASSERT_EQ(size()->count(), 3);
  EXPECT_EQ(size()->itemText(0), "dn20");
  EXPECT_EQ(size()->itemText(2), "dn32");
  EXPECT_EQ(size()->currentIndex(), 0);
  EXPECT_EQ(inner()->text(), "16.2");
  EXPECT_EQ(form.sizeChanges, 1);
  EXPECT_EQ(form.pipe->SizeName(), "20");
  EXPECT_EQ(form.pipe->SizeNominal(), 20);

  size()->setCurrentIndex(2);
  EXPECT_EQ(inner()->text(), "26");
  EXPECT_EQ(form.pipe->SizeIndex(), 2);
  EXPECT_EQ(form.pipe->SizeInnerText(), "26");

  material()->setCurrentIndex(0);
  EXPECT_EQ(size()->itemText(0), "DN15");
  EXPECT_EQ(inner()->text(), "15.7");
  EXPECT_EQ(form.pipe->PipeInfo("HW_Hydrant"), "100");
  EXPECT_TRUE(form.pipe->ByInner());
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

TEST_F(PipeSectionRows, DefaultSizeIndexChoosesTheSizeAfterAMaterialChange) {
  form.pipe->DefaultSizeIndex = [] { return 2; };
  form.pipe->FillMaterials(TPipeType::Pipe_Supply);
  material()->setCurrentIndex(0);
  EXPECT_EQ(size()->currentIndex(), 2);
  EXPECT_EQ(inner()->text(), "27.3");
}

TEST_F(PipeSectionRows, ADataErrorIsToastedAndChangesNothing) {
  form.pipe->FillMaterials(TPipeType::Pipe_Supply);
  material()->setCurrentIndex(0);
  mervoxtest::DropFixtureDb();
  GetOptionFunc()->Path_DB = mervoxtest::MakeTempDir("pipesection-gone") + "/no/data.dll";
  material()->setCurrentIndex(1);
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].startsWith("数据库错误：")) << toasts[0].toStdString();
  EXPECT_EQ(size()->itemText(0), "DN15");
  EXPECT_EQ(inner()->text(), "15.7");
  EXPECT_EQ(form.pipe->S_PreFix, "DN");

  // The material list itself fails the same way: toasted, the combo emptied.
  toasts.clear();
  EXPECT_TRUE(form.pipe->FillMaterials(TPipeType::Pipe_Supply).startsWith("数据库错误："));
  EXPECT_EQ(toasts.size(), 1);
}

TEST_F(PipeSectionRows, JoinedRowsShareOneRowAndAreStillReadInFormOrder) {
  form.pipe->FillMaterials(TPipeType::Pipe_Supply);
  material()->setCurrentIndex(0);
  TCalcRow* row = form.RowByName("Layout_Diamter");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(form.Control<QCheckBox>("CheckBox_CalcByInnerDiamter")->parentWidget(), row);
  EXPECT_EQ(inner()->parentWidget(), row);
  // Placed into the size's row at declaration: no row of their own is left behind.
  EXPECT_EQ(form.RowByName("Layout_InnerDiamter"), nullptr);
  EXPECT_EQ(form.RowByName("Layout_CalcByInnerDiamter"), nullptr);

  TParamDict d;
  ASSERT_TRUE(form.Read(d));
  EXPECT_EQ(d.Keys(), (QStringList{"系数", "管材", "按内径计算", "管道计算内径_mm", "管长_m"}));
  EXPECT_EQ(d.F("管道计算内径_mm"), 15.7);

  inner()->setText("x.");
  form.Control<QLineEdit>("edt_PipeLength")->setText("");
  TParamDict bad;
  EXPECT_FALSE(form.Read(bad));
  EXPECT_EQ(toasts.value(0), "计算内径输入有误！");  // the first bad input in form order
}

}  // namespace
