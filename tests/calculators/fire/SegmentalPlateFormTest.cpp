// The segmental reducing orifice plate (7005) through its form: on the shipped data file with the
// form driver, and in process over a fixture data file for the temperature handler and the input
// messages. Expected numbers are worked by hand (see SegmentalPlateRoutineTest.cpp).

#include <gtest/gtest.h>

#include "FormDriverClient.h"
#include "TestSupport.h"
#include "DBFixture.h"
#include "SegmentalPlateFixture.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitOptionFunc.h"
#include "calculators/fire/Unit07005.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

// One water-spray pipe (id 15) of 80 and 100 mm and the temperatures 19 to 21 °C; the plate
// tables come from SegmentalPlateFixture.h.
const char* const kFixtureSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (15, '测试不锈钢管', 150, 0, '80|100', '80|100', 'DN', 130, 140, 140, NULL, NULL, NULL, '钢管', NULL);
CREATE TABLE "ITS-90" (temperature REAL, density REAL);
INSERT INTO "ITS-90" VALUES (19, 998.405);
INSERT INTO "ITS-90" VALUES (20, 998.203);
INSERT INTO "ITS-90" VALUES (21, 997.992);
)sql";

class SegmentalPlateForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("segmental-form", QString(kFixtureSql) + segmentaltest::kPlateTablesSql), "");
    SetToastObserver([this](const QString& t) { toasts << t; });
  }
  void TearDown() override {
    SetToastObserver(nullptr);
    mervoxtest::DropFixtureDb();
  }
  QStringList toasts;
};

TEST_F(SegmentalPlateForm, TemperatureSetsTheDensityAndBadInputIsRefused) {
  TForm07005 form;
  form.SetCalcId(7005);  // as the plugin does: the book template follows from the id
  form.RunFormCreate();
  // Fewer materials and sizes than the creation indices: the first of each.
  EXPECT_EQ(form.Combo("cbb_Diamter")->currentText(), "DN80");
  // The wanted drop of 0.25 MPa needs an X beyond the fixture table.
  EXPECT_EQ(toasts, QStringList{QStringLiteral("出错：表格13未发现参数！请调整管径")});
  toasts.clear();
  QLineEdit* t = form.Edit("edt_Temperature");
  QLineEdit* density = form.Edit("edt_Density_Kgm3");
  EXPECT_EQ(density->text(), "998.203");
  t->setText("21");
  EXPECT_EQ(density->text(), "997.992");
  t->setText("20.5");  // between rows
  EXPECT_EQ(density->text(), "998.0975");
  t->setText("101");
  t->setText("");  // emptied to be typed anew: nothing said until "计  算"
  EXPECT_EQ(toasts, QStringList{QStringLiteral("水的温度输入有误！")});
  EXPECT_EQ(density->text(), "998.0975");  // left as it was
  t->setText("20");
  EXPECT_EQ(density->text(), "998.203");
  toasts.clear();

  // Mode 0 in 100 mm: h = D is refused, h 30 (n 0.30, a row) computes; ΔP 58.6639 mmH2O.
  form.Combo("cbb_Diamter")->setCurrentIndex(1);
  form.Combo("cbb_CalcType")->setCurrentIndex(0);
  const QString height = QStringLiteral("圆缺高度输入有误！\r\n注意:圆缺高度应不大于管段计算内径！");
  form.Edit("edt_Flow")->setText("0");
  form.Btn_CalcNowMouseUp();
  form.Edit("edt_Flow")->setText("5");
  form.Edit("edt_KB_InnerDiamter")->setText("100");
  form.Btn_CalcNowMouseUp();
  form.Edit("edt_KB_InnerDiamter")->setText("30");
  form.Btn_CalcNowMouseUp();
  // 100 (from creation) refused at the mode change, flow 0, then h = D.
  EXPECT_EQ(toasts, (QStringList{height, QStringLiteral("流量输入有误！"), height}));
  EXPECT_EQ(form.Edit("edt_FlowKgh")->text(), "4991.02");
  EXPECT_EQ(form.Edit("edt_FlowKgh_YanSuan")->text(), "4991.02");
  EXPECT_EQ(form.Edit("edt_X")->text(), "0.21");
  EXPECT_EQ(form.Edit("edt_PressureLoss")->text(), "0.0006");  // 58.6639 mmH2O = 0.000575 MPa
  const QString book = form.Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("G=5.00×998.20"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("\n质量流量：\nG=")));
  EXPECT_TRUE(book.contains(QStringLiteral("根据圆缺高度计算减压值")));
  EXPECT_FALSE(book.contains(QStringLiteral("根据减压值计算减压孔板圆缺高度")));

  // A mass flow in Kg/h: only the direct section.
  form.Combo("cbb_FlowType")->setCurrentIndex(3);
  form.Edit("edt_Flow")->setText("4991.015");
  form.Btn_CalcNowMouseUp();
  const QString massBook = form.Memo_CalcBook->toPlainText();
  EXPECT_TRUE(massBook.contains(QStringLiteral("\n质量流量：\nG=4991.02 (kg/h)"))) << massBook.toStdString();
  EXPECT_FALSE(massBook.contains(QStringLiteral("q=")));
  EXPECT_EQ(form.Edit("edt_FlowM3h")->text(), "5.00");
}

TEST(SegmentalPlateForms, DefaultsOnTheShippedDataFile) {
  // Mode 1, 0.25 MPa, 5 m3/h at 998.203 kg/m3, 不锈钢管 DN150 (161.5 mm): X = 0.0037932 lies
  // in table 13 between n 0.02 and 0.03.
  const TDriven d = Drive({"7005", "get:Cbb_PipeName", "get:cbb_Diamter", "get:edt_InnerDiamter", "get:edt_X",
                           "get:edt_FlowKgh", "get:edt_KB_InnerDiamter_Out", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("Cbb_PipeName"), QStringLiteral("不锈钢管"));
  EXPECT_EQ(d.Get("cbb_Diamter"), "DN150");
  EXPECT_EQ(d.Get("edt_InnerDiamter"), "161.5");
  EXPECT_EQ(d.Get("edt_X"), "0.0038");
  EXPECT_EQ(d.Get("edt_FlowKgh"), "4991.02");
  EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  // Mode 0 with a height in the correlation's range: n 0.25, X 0.15684 from the table.
  const TDriven m0 = Drive({"7005", "cbb_CalcType=#0", "edt_KB_InnerDiamter=40.375", "click:Btn_CalcNow", "get:edt_X",
                            "get:edt_PressureLoss"});
  EXPECT_TRUE(m0.toasts.isEmpty()) << m0.toasts.join('|').toStdString();
  EXPECT_EQ(m0.Get("edt_X"), "0.16");
}

TEST(SegmentalPlateForms, TablesReadAtTheComputedRatioOnTheShippedDataFile) {
  // DN150 (161.5 mm), 5 m3/h, 4 decimals, MPa. Mode 0: h 20.18 and 20.19 mm (n 0.124954 and
  // 0.125015, either side of the midpoint between the rows 0.12 and 0.13) give X 0.056974 and
  // 0.057015 and the same drop, 0.0011 MPa (113.01 and 112.85 mmH2O). Mode 1 at 0.25 MPa: X from
  // the drop, n and α interpolated at X, m at n: the check returns the design's mass flow within
  // the tables' step (998.2031 kg/m3: n 0.020171, m 0.0048379, 4996.0221 for 4991.0155; 800 kg/m3:
  // n 0.018572, m 0.0043303, 4003.1103 for 4000). python3 over the shipped rows.
  const QStringList options{"--option", "DecimalDigits=4", "--option", "PressureMainUnit=MPa", "7005"};
  const struct {
    QStringList steps;
    const char *X, *drop, *flow, *check;
  } cases[] = {
      {{"cbb_CalcType=#0", "edt_KB_InnerDiamter=20.18"}, "0.0570", "0.0011", "4991.0155", "4990.9440"},
      {{"cbb_CalcType=#0", "edt_KB_InnerDiamter=20.19"}, "0.0570", "0.0011", "4991.0155", "4990.9407"},
      {{"cbb_CalcType=#0", "edt_KB_InnerDiamter=4.03"}, "0.0053", "0.1288", "4991.0155", "4993.5496"},
      {{"cbb_CalcType=#0", "edt_KB_InnerDiamter=4.05"}, "0.0053", "0.1269", "4991.0155", "4993.5097"},
      {{}, "0.0038", nullptr, "4991.0155", "4996.0221"},
      {{"edt_Density_Kgm3=800"}, "0.0034", nullptr, "4000.0000", "4003.1103"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(options + c.steps +
                            QStringList{"click:Btn_CalcNow", "get:edt_X", "get:edt_PressureLoss", "get:edt_FlowKgh",
                                        "get:edt_FlowKgh_YanSuan", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_X"), c.X);
    if (c.drop) {
      EXPECT_EQ(d.Get("edt_PressureLoss"), c.drop);
    }
    EXPECT_EQ(d.Get("edt_FlowKgh"), c.flow);
    EXPECT_EQ(d.Get("edt_FlowKgh_YanSuan"), c.check);
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

}  // namespace
