// The three circular reducing orifice plate calculators end to end on the shipped data file:
// through the form driver, and in process for what the driver does not report (hints, what a
// size change leaves alone). Expected numbers are the hand-worked cases of
// OrificePlateRoutineTest.cpp (and the same formulas for the data file's DN65 pipes: 68.1 mm
// steel, 66.9 mm stainless), rounded as shown.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "TestSupport.h"
#include "DBFixture.h"
#include "UnitDialogs.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "calculators/fire/Unit05008.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

using mervoxtest::kBlack;
using mervoxtest::kRed;

const QStringList kModeOneResults =
    Gets({"Cbb_PipeName", "cbb_Diamter", "edt_InnerDiamter", "edt_FlowSpeed", "edt_ResistantCoefficient",
          "edt_KB_InnerDiamter_Out", "edt_PressureLoss_Real", "Memo_CalcBook"});

TEST(OrificePlateForms, BoreForTheWantedDropAtCreation) {
  const struct {
    const char* id;
    const char *material, *v, *vColor, *zeta, *bore, *real;
  } cases[] = {
      // 5 L/s in DN65 steel (68.1 mm), 0.25 MPa: dk 21, the hydrant plate's bore 22 mm.
      {"5008", "热浸镀锌钢管", "1.37", kBlack, "260.02", "22", "0.25"},
      // 35 L/s: dk 47 in 68.1 mm steel, 66.9 mm stainless; 9.96 m/s breaks the 5 m/s water-spray rule.
      {"6005", "热浸镀锌钢管", "9.61", kBlack, "5.20", "47", "0.24"},
      {"7006", "不锈钢管", "9.96", kRed, "4.65", "47", "0.23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TDriven d = Drive(QStringList{c.id} + kModeOneResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("Cbb_PipeName"), QString::fromUtf8(c.material));
    EXPECT_EQ(d.Get("cbb_Diamter"), "DN65");
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.v);
    EXPECT_EQ(d.Color("edt_FlowSpeed"), c.vColor);
    EXPECT_EQ(d.Get("edt_ResistantCoefficient"), c.zeta);
    EXPECT_EQ(d.Get("edt_KB_InnerDiamter_Out"), c.bore);
    EXPECT_EQ(d.Color("edt_KB_InnerDiamter_Out"), kBlack);
    EXPECT_EQ(d.Get("edt_PressureLoss_Real"), c.real);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("根据减压值计算减压孔板孔径")));
    EXPECT_FALSE(book.contains(QStringLiteral("根据减压孔板孔径计算减压值")));
    EXPECT_TRUE(book.contains(QStringLiteral("迭代计算得减压孔板孔口内径：") + c.bore + ".00 (mm)"))
        << book.toStdString();
  }
}

TEST(OrificePlateForms, SameWantedDropInTheSamePipe) {
  // di 53: dk 21 for both; the hydrant plate reports 22 mm, the sprinkler plate 21 mm.
  const struct {
    const char* id;
    const char* bore;
  } cases[] = {{"5008", "22"}, {"6005", "21"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TDriven d =
        Drive({c.id, "edt_Flow=5", "edt_InnerDiamter=53", "click:Btn_CalcNow", "get:edt_KB_InnerDiamter_Out",
               "get:edt_ResistantCoefficient", "get:edt_PressureLoss_Real"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_KB_InnerDiamter_Out"), c.bore);
    EXPECT_EQ(d.Get("edt_ResistantCoefficient"), "86.97");
    EXPECT_EQ(d.Get("edt_PressureLoss_Real"), "0.23");
  }
  // 1 L/s needs a 10 mm bore: shown, in red, not refused.
  const TDriven small = Drive({"6005", "edt_Flow=1", "click:Btn_CalcNow", "get:edt_KB_InnerDiamter_Out"});
  EXPECT_TRUE(small.toasts.isEmpty());
  EXPECT_EQ(small.Get("edt_KB_InnerDiamter_Out"), "10");
  EXPECT_EQ(small.Color("edt_KB_InnerDiamter_Out"), kRed);
}

TEST(OrificePlateForms, DropOfAnEnteredBore) {
  // 5 L/s in di 50, bore 22: the hydrant plate computes with dk 21, the others with 22.
  const struct {
    const char* id;
    const char* dropEdit;
    const char *zeta, *drop;
  } cases[] = {{"5008", "edt_PressureLossMPa", "66.84", "0.22"}, {"6005", "edt_PressureLoss", "54.00", "0.18"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TDriven d = Drive({c.id, "cbb_CalcType=#0", "edt_Flow=5", "edt_InnerDiamter=50", "edt_KB_InnerDiamter=22",
                             "click:Btn_CalcNow", QStringLiteral("get:") + c.dropEdit, "get:edt_ResistantCoefficient",
                             "get:edt_FlowSpeed", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get(c.dropEdit), c.drop);
    EXPECT_EQ(d.Get("edt_ResistantCoefficient"), c.zeta);
    EXPECT_EQ(d.Get("edt_FlowSpeed"), "2.55");
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_TRUE(book.contains(QStringLiteral("根据减压孔板孔径计算减压值")));
    EXPECT_FALSE(book.contains(QStringLiteral("根据减压值计算减压孔板孔径")));
    EXPECT_FALSE(book.contains("<--"));
  }
}

TEST(OrificePlateForms, BoreRuleAndInputMessages) {
  const QString bore =
      QStringLiteral("减压孔板孔口直径输入有误！\r\n注意:孔口直径不应小于设置管段直径的30%，\r\n且不应小于20mm");
  // Each refused step on its own "计  算", mended before the next; the accepted bore 25 in di 80
  // gives the results read at the end (5 L/s in 80 mm: 0.99 m/s; dk 24: 0.15 MPa).
  const TDriven d = Drive(QStringList{"5008",
                                      "cbb_CalcType=#0",
                                      "edt_Flow=",
                                      "click:Btn_CalcNow",
                                      "edt_Flow=5",
                                      "edt_InnerDiamter=",
                                      "click:Btn_CalcNow",
                                      "edt_InnerDiamter=80",
                                      "edt_KB_InnerDiamter=23",
                                      "click:Btn_CalcNow",
                                      "edt_InnerDiamter=50",
                                      "edt_KB_InnerDiamter=19",
                                      "click:Btn_CalcNow",
                                      "edt_KB_InnerDiamter=60",
                                      "click:Btn_CalcNow",
                                      "edt_KB_InnerDiamter=51",
                                      "click:Btn_CalcNow",
                                      "edt_KB_InnerDiamter=",
                                      "click:Btn_CalcNow",
                                      "cbb_CalcType=#1",
                                      "edt_PressureLoss_IN=-",
                                      "click:Btn_CalcNow",
                                      "edt_PressureLoss_IN=0.25",
                                      "edt_InnerDiamter=80",
                                      "edt_KB_InnerDiamter=25",
                                      "cbb_CalcType=#0"} +
                          Gets({"edt_PressureLossMPa", "edt_FlowSpeed"}));
  // Choosing a mode recalculates: mode 1 with the bore still empty (mode 1 does not read it), then
  // mode 0 with the accepted bore.
  EXPECT_EQ(d.toasts, (QStringList{QStringLiteral("流量输入有误！"), QStringLiteral("计算内径输入有误！"), bore, bore,
                                   bore, bore, bore, QStringLiteral("减压孔板减压值输入有误！")}));
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "0.99");
  EXPECT_EQ(d.Get("edt_PressureLossMPa"), "0.15");
}

TEST(OrificePlateForms, ModeChangeRecalculatesASizeChangeDoesNot) {
  FreeDB();
  GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  {
    TForm05008 form;
    form.RunFormCreate();
    QLineEdit* speed = form.Edit("edt_FlowSpeed");
    ASSERT_EQ(speed->text(), "1.37");
    EXPECT_FALSE(speed->toolTip().isEmpty());
    QComboBox* sizes = form.Combo("cbb_Diamter");
    sizes->setCurrentIndex(sizes->currentIndex() + 1);
    EXPECT_EQ(form.Edit("edt_InnerDiamter")->text(), "80.9");
    EXPECT_EQ(speed->text(), "1.37");
    form.Edit("edt_KB_InnerDiamter")->setText("30");  // within the plate rule for 80.9 mm
    form.Combo("cbb_CalcType")->setCurrentIndex(0);
    // 5 L/s in 80.9 mm.
    EXPECT_EQ(speed->text(), "0.97");
    EXPECT_NE(form.Edit("edt_PressureLossMPa")->text(), "0");
  }
  FreeDB();
  GetOptionFunc()->Path_DB.clear();
}

TEST(OrificePlateForms, AMaterialWithoutSizesStopsTheCalculationWithAToast) {
  // Fewer materials than the creation index: the first is taken; it has no sizes.
  const QString db = QDir(mervoxtest::MakeTempDir("orifice-no-sizes")).filePath("data.dll");
  ASSERT_EQ(mervoxtest::MakeFixtureDb(db, R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (1, '无规格钢管', 10, 0, '', '', 'DN', 120, 120, 120, NULL, NULL, NULL, NULL, NULL);
)sql"),
            "");
  FreeDB();
  GetOptionFunc()->Path_DB = db;
  QStringList toasts;
  SetToastObserver([&toasts](const QString& t) { toasts << t; });
  {
    TForm05008 form;
    form.RunFormCreate();
    EXPECT_EQ(form.Combo("Cbb_PipeName")->currentText(), QStringLiteral("无规格钢管"));
    // Without a size there is no inner diameter either; one typed in still finds no size.
    form.Edit("edt_InnerDiamter")->setText("50");
    form.Btn_CalcNowMouseUp();
    EXPECT_EQ(form.Edit("edt_FlowSpeed")->text(), "");
  }
  SetToastObserver(nullptr);
  FreeDB();
  GetOptionFunc()->Path_DB.clear();
  // The data file's fault is named at creation and at every calculation, before any input is read.
  const QString noSizes = QStringLiteral("数据库错误：表pipe中管材“无规格钢管”没有管径");
  EXPECT_EQ(toasts, (QStringList{noSizes, noSizes, noSizes}));
}

}  // namespace
