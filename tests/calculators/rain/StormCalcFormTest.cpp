// The storm calculator (4001): the flow routine, the form at creation and per system type, its
// input messages, the custom-formula editor, and the program end to end through the form driver.
// Expected numbers are worked by hand: q = 2011(1+0.811 lg5)/(5+8)^0.711 = 508.6626 L/(s·ha);
// full-bore Manning v = R^(2/3) I^(1/2) / n with n 0.009 for the plastic drainage pipe.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "FormDriverClient.h"
#include "IniFile.h"
#include "StormFormulaFixture.h"
#include "UnitDialogs.h"
#include "UnitOptionFunc.h"
#include "calculators/rain/Unit04001.h"
#include "calculators/rain/Unit04001Func.h"
#include "FormulaRoutine.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <sys/stat.h>

namespace stormcalc_test {

// Tests the storm calculator at three levels: the routine on a dictionary, the form inside the
// test process, and the whole program through the driver. The first two run on a small fixture
// database built from the SQL joined here, formulas first and then pipes, which is set up before
// each test and dropped after it. The driver and data tests use the shipped data file instead.
// Form tests prepare the database and any options file before they create the form, because
// creation already reads both and calculates.
QString StormCalcSql() { return QString(stormtest::kStormSql) + stormtest::kPipesSql; }

// ---- the routine ----

class StormRoutine : public ::testing::Test {
 protected:
  // The routine looks up risers and pipes, so it needs a database even when the intensity is
  // fixed. A failed ASSERT in SetUp keeps the test body from running.
  void SetUp() override { ASSERT_EQ(mervoxtest::UseFixtureDb("storm-routine", StormCalcSql()), ""); }
  void TearDown() override { mervoxtest::DropFixtureDb(); }
  // q fixed at 300 L/(s·ha) (a table value), outdoor plastic pipe at 5 ‰.
  static TParamDict Dict(double K, double psi, double F, double count, int system = 3,
                         const QString& material = QStringLiteral("建筑PVC-U平壁排水管")) {
    // The formula text is the intensity itself, so the return period and duration below do not
    // alter q. That keeps the expected flows short enough to work in the head.
    TParamDict d;
    d.Add(QStringLiteral("暴雨_计算公式"), QStringLiteral("300"));
    d.Add(QStringLiteral("暴雨_公式类型"), 19);
    d.Add(QStringLiteral("重现期_年"), 3.0);
    d.Add(QStringLiteral("降雨历时_分"), 10.0);
    d.Add(QStringLiteral("汇水面积_m2"), F);
    d.Add(QStringLiteral("校正系数"), K);
    d.Add(QStringLiteral("径流系数"), psi);
    // The number of pipes is passed as a double because the rounding of fractions is part of what
    // is tested.
    d.Add(QStringLiteral("管道数量"), count);
    d.Add(QStringLiteral("悬吊管坡度_千分之"), 30.0);
    d.Add(QStringLiteral("坡度_千分之"), 5.0);
    d.Add(QStringLiteral("管材"), material);
    d.Add(QStringLiteral("系统类型id"), system);
    return d;
  }
};

TEST_F(StormRoutine, FlowAndFlowPerPipe) {
  struct Case {
    double count;
    double perPipe;
  } cases[] = {{2, 20.25}, {2.6, 13.5}, {2.5, 20.25}, {1, 40.5}};  // halves go to the even count
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // 300 × 1.5 × 0.9 × 1000 / 10000 = 40.5 L/s. A count of 2.6 rounds to 3 and gives 13.5 per
    // pipe; 2.5 rounds to 2 and gives 20.25.
    TParamDict d = Dict(1.5, 0.9, 1000, c.count);
    ASSERT_EQ(RunFormulaRoutine(Unit04001Func::Calc, d), "");
    EXPECT_NEAR(d.F("暴雨强度_lsha"), 300, 1e-9);
    // 1 mm/min over a hectare is 10 m3/min, or 166.67 L/s, so 300 L/(s·ha) is 1.8 mm/min.
    EXPECT_NEAR(d.F("暴雨强度_mmmin"), 1.8, 1e-9);
    EXPECT_NEAR(d.F("雨水流量_ls"), 40.5, 1e-9);
    EXPECT_NEAR(d.F("雨水流量_m3h"), 145.8, 1e-9);
    EXPECT_NEAR(d.F("单根雨水流量_ls"), c.perPipe, 1e-9);
    EXPECT_NEAR(d.F("单根雨水流量_lm"), c.perPipe * 60, 1e-9);
  }
}

TEST_F(StormRoutine, ACountThatRoundsToNoneIsADivisionError) {
  // 0.5 belongs here because a half goes to the even neighbour, which is 0. Without the check the
  // flow per pipe would become infinite.
  for (double count : {0.0, 0.4, 0.5}) {
    SCOPED_TRACE(count);
    TParamDict d = Dict(1, 1, 500, count);
    EXPECT_EQ(RunFormulaRoutine(Unit04001Func::Calc, d), "出错：除数为零");
  }
}

TEST_F(StormRoutine, MaterialsMapToTheirDrainagePipes) {
  struct Case {
    const char* material;
    const char* mapped;  // "" when none is written
  } cases[] = {{"塑料管", "建筑PVC-U平壁排水管"},
               {"铸铁管", "球磨铸铁排水管"},
               {"钢管", "普通钢管"},
               {"建筑PVC-U平壁排水管", ""}};
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TParamDict d = Dict(1, 1, 500, 1, 3, QString::fromUtf8(c.material));
    ASSERT_EQ(RunFormulaRoutine(Unit04001Func::Calc, d), "");
    // The short names are those of the riser table, and the discharge pipe has to be looked up
    // under another name. A material that already carries its pipe name needs no mapping, and then
    // the key must be missing.
    EXPECT_EQ(d.ContainsKey("管材临时"), *c.mapped != 0);
    if (*c.mapped) {
      EXPECT_EQ(d.S("管材临时"), QString::fromUtf8(c.mapped));
    }
  }
}

// The riser carries the computed flow of one pipe, not its two decimals: 0.9 × 300 × 166.8 / 10000
// = 4.5036 L/s is more than De75×2.3 (4.5) carries, though it shows as 4.50; 1.5 × 0.2 × 300 × 500
// / 10000 = 4.500000000000001 is 4.5 within rounding noise and is carried.
TEST_F(StormRoutine, RiserJudgesTheComputedFlowOfOnePipe) {
  const struct {
    double K, psi, F;
    const char* riser;
  } cases[] = {{1, 0.9, 166.8, "De110×3.2"}, {1, 1, 150, "De75×2.3"}, {1.5, 0.2, 500, "De75×2.3"}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // One pipe is asked for, so the flow of one pipe equals the total flow and the riser is judged
    // on it directly. System type 2 sizes a riser, which the default type 3 does not.
    TParamDict d = Dict(c.K, c.psi, c.F, 1, 2, QStringLiteral("塑料管"));
    ASSERT_EQ(RunFormulaRoutine(Unit04001Func::Calc, d), "");
    EXPECT_EQ(d.S("立管管径符号") + d.S("立管管径"), QString::fromUtf8(c.riser));
  }
}

TEST_F(StormRoutine, RiserDischargeAndSuspendedPipes) {
  // 300 × 0.9 × 1.0 × 500 / 10000 = 13.5 L/s in one pipe: riser De160×4.0 (35.5), discharge at 5 ‰
  // De160 (16.114 L/s, 0.888 m/s), suspended at 30 ‰ and 0.8 full De110 (13.881 L/s, 1.920 m/s).
  TParamDict d = Dict(1, 0.9, 500, 1, 2, QStringLiteral("塑料管"));
  ASSERT_EQ(RunFormulaRoutine(Unit04001Func::Calc, d), "");
  EXPECT_EQ(d.S("立管管径符号") + d.S("立管管径"), "De160×4.0");
  EXPECT_NEAR(d.F("立管排水能力_ls"), 35.5, 1e-9);
  EXPECT_NEAR(d.F("立管排水能力_m3h"), 127.8, 1e-9);
  EXPECT_EQ(d.S("管径符号"), "De");
  EXPECT_EQ(d.F("管径_mm"), 160);
  // The flow is worked with the inner diameter, not with the 160 in the name: R = 0.152 / 4 =
  // 0.038 m gives v = 0.888 m/s, and over 0.018146 m2 that is 16.114 L/s.
  EXPECT_EQ(d.F("实际计算管径_mm"), 152);
  EXPECT_NEAR(d.F("排水能力_ls"), 16.1142, 1e-3);
  EXPECT_NEAR(d.F("平均流速_ms"), 0.88804, 1e-4);
  EXPECT_EQ(d.F("悬吊管管径_mm"), 110);
  EXPECT_NEAR(d.F("悬吊管排水能力_ls"), 13.8813, 1e-3);
  EXPECT_NEAR(d.F("悬吊管平均流速_ms"), 1.92010, 1e-4);
  // Above every riser of the material: no riser, capacity 0.
  TParamDict big = Dict(1, 1, 5000, 1, 1, QStringLiteral("塑料管"));
  ASSERT_EQ(RunFormulaRoutine(Unit04001Func::Calc, big), "");
  EXPECT_EQ(big.S("立管管径"), "");
  EXPECT_EQ(big.F("立管排水能力_ls"), 0);
  // Without a riser the capacity is written as 0 in L/s, but its conversion to m3/h is not written
  // at all. Code that reads it must check for the key.
  EXPECT_FALSE(big.ContainsKey("立管排水能力_m3h"));
}

// ---- the form ----

class StormForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mervoxtest::UseFixtureDb("storm-form", StormCalcSql()), "");
    // The observer holds a pointer to this fixture, so TearDown has to remove it before the
    // fixture is destroyed.
    SetToastObserver([this](const QString& t) { toasts << t; });
  }
  // The form is destroyed first, while the options and the database it works with still exist.
  // Dropping the options file also matters for the next test, which must begin without one.
  void TearDown() override {
    form.reset();
    SetToastObserver(nullptr);
    GetOptionFunc()->Fini_Options.reset();
    mervoxtest::DropFixtureDb();
  }
  // Called by each test and not by SetUp, because creation loads the custom formulas and
  // calculates. An options file has to be in place before this.
  void Create() {
    form = std::make_unique<TForm04001>();
    form->SetCalcId(4001);
    form->RunFormCreate();
  }
  // An options file, as after a sign-in.
  void OpenOptions(const QString& text = QString()) {
    const QString path = QDir(mervoxtest::MakeTempDir("storm-options")).filePath("1_options.ini");
    if (!text.isEmpty()) {
      // The file lives in this inner block so that it is closed, and its text flushed to disk,
      // before TIniFile opens the same path below.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text.toUtf8());
    }
    GetOptionFunc()->Path_Options_ini = path;
    GetOptionFunc()->Fini_Options = std::make_unique<TIniFile>(path);
  }
  QString Text(const char* name) { return form->Edit(QString::fromLatin1(name))->text(); }
  QRgb Colour(const char* name) { return TFormTemplate::EditFontColor(form->Edit(QString::fromLatin1(name))); }
  // Calls the button's handler directly, so no mouse event has to be made up.
  void Calc() { form->Btn_CalcNowMouseUp(); }

  std::unique_ptr<TForm04001> form;
  QStringList toasts;
};

TEST_F(StormForm, CalculatesAtCreationWithTheRoofDefaults) {
  Create();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_TRUE(form->findChild<QRadioButton*>("RadioButton1")->isChecked());
  EXPECT_EQ(form->Combo("cbb_PipeName")->currentText(), "塑料管");
  EXPECT_EQ(Text("edt_RepeatYear"), "5");
  EXPECT_EQ(Text("edt_StormTime"), "5");
  EXPECT_EQ(Text("edt_FlowArea"), "500");
  EXPECT_EQ(Text("edt_RunoffCoefficient"), "1");
  EXPECT_EQ(Text("edt_PipeNum"), "1");
  EXPECT_EQ(form->Combo("cbb_FlowK")->currentText(), "1.0");
  // No Calc() came before, so the values from here on are those the form worked out during
  // creation.
  EXPECT_EQ(Text("edt_StormStrength"), "508.66");
  // 508.66 × 1 × 1 × 500 / 10000 = 25.43 L/s, with one pipe to carry it.
  EXPECT_EQ(Text("edt_StormFlow"), "25.43");
  // 25.433 L/s: riser De160×4.0 (35.5), discharge De200 (29.299 L/s at 5 ‰).
  EXPECT_EQ(Text("edt_LiGuanDiameter"), "De160×4.0");
  EXPECT_EQ(Text("edt_LiGuanMaxFlow"), "35.50");
  EXPECT_EQ(Text("edt_PaiChuDiameter"), "De200");
  EXPECT_EQ(Text("edt_PaiChuMaxFlow"), "29.30");
  EXPECT_EQ(Colour("edt_PaiChuDiameter"), 0xFF000000u);
  const QString book = form->Memo_CalcBook->toPlainText();
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("公式：q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)"));
  EXPECT_TRUE(book.contains("= 1.00*1.00*508.66*500.00/10000\n= 25.43(L/s)"));
  EXPECT_TRUE(book.contains("[立管计算]\n立管最小管径：De160×4.0"));
  // The riser's capacity names the edition whose table the data file carries.
  EXPECT_TRUE(book.contains(
      "立管排水能力 = 35.50(L/s)\n"
      "立管排水能力依据《建筑给水排水设计规范》GB50015-2003(2009年版)重力流屋面雨水排水立管的泄流量表\n"));
  EXPECT_TRUE(book.contains("排出管管径：De200\n"));
  // A roof system of the first type has a riser and a discharge pipe. The sections for suspended
  // and outdoor pipes must not be in its book.
  EXPECT_FALSE(book.contains("[悬吊管计算"));
  EXPECT_FALSE(book.contains("[管道计算"));
}

TEST_F(StormForm, NoSizeShowsNoneInRed) {
  Create();
  form->Edit("edt_FlowArea")->setText("5000");  // 254 L/s: above every riser and discharge size
  Calc();
  EXPECT_EQ(Text("edt_LiGuanDiameter"), "无");
  EXPECT_EQ(Colour("edt_LiGuanDiameter"), 0xFFFF0000u);
  EXPECT_EQ(Colour("edt_LiGuanMaxFlow"), 0xFFFF0000u);
  EXPECT_EQ(Text("edt_PaiChuDiameter"), "无");
  EXPECT_EQ(Colour("edt_PaiChuMaxFlow"), 0xFFFF0000u);
  // Going back to a flow that can be carried must turn the text black again, so the red has to be
  // set anew by each calculation.
  form->Edit("edt_FlowArea")->setText("500");
  Calc();
  EXPECT_EQ(Colour("edt_LiGuanDiameter"), 0xFF000000u);
}

TEST_F(StormForm, SystemTypesSetTheirRowsAndDefaults) {
  Create();
  // The form need not be on screen for this: isHidden looks at the row's own state, while
  // isVisible would be false for each row of a form not shown.
  const auto shown = [this](const char* row) { return !form->findChild<QWidget*>(row)->isHidden(); };
  form->findChild<QRadioButton*>("RadioButton2")->setChecked(true);
  EXPECT_TRUE(shown("Layout_XuanDiaoGuan"));
  EXPECT_TRUE(shown("Layout_XuanDiaoPoDu"));
  EXPECT_EQ(Text("edt_StormStrength"), "");  // cleared until "计  算"
  Calc();
  // De110 carries only 13.88 L/s at this slope and filling, too little for 25.43, so De160 with
  // 38.58 is taken.
  EXPECT_EQ(Text("edt_XuanDiaoDiameter"), "De160");  // 25.43 L/s at 30 ‰, 0.8 full
  EXPECT_EQ(Text("edt_XuanDiaoMaxFlow"), "38.58");
  EXPECT_TRUE(form->Memo_CalcBook->toPlainText().contains("[悬吊管计算(充满度0.8)]"));

  // The outdoor type has neither risers nor suspended pipes. It reuses the discharge rows under
  // other captions and puts its own defaults for slope, return period, duration and runoff into
  // the edits.
  form->findChild<QRadioButton*>("RadioButton3")->setChecked(true);
  EXPECT_FALSE(shown("Layout_LiGuan"));
  EXPECT_FALSE(shown("Layout_XuanDiaoGuan"));
  EXPECT_TRUE(shown("Layout_PaiChuGuan"));
  EXPECT_EQ(form->findChild<QLabel*>("lbl_PaiChuPodu")->text(), "管道坡度：");
  EXPECT_EQ(form->findChild<QLabel*>("lbl_PaiChuDiameter")->text(), "雨水管径：");
  EXPECT_EQ(Text("edt_PaiChuPodu"), "3");
  EXPECT_EQ(Text("edt_RepeatYear"), "3");
  EXPECT_EQ(Text("edt_StormTime"), "20");
  EXPECT_EQ(Text("edt_RunoffCoefficient"), "0.65");
  QStringList materials;
  for (int i = 0; i < form->Combo("cbb_PipeName")->count(); ++i) materials << form->Combo("cbb_PipeName")->itemText(i);
  // The outdoor type lists pipes by their full names, in place of the short riser materials the
  // roof types offer. These are the names the routine uses without mapping.
  EXPECT_EQ(materials, (QStringList{"普通钢管", "建筑PVC-U平壁排水管", "球墨铸铁排水管"}));
  Calc();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_TRUE(form->Memo_CalcBook->toPlainText().contains("[管道计算(充满度1.0)]"));
}

TEST_F(StormForm, InputMessagesInOrder) {
  Create();
  struct Case {
    const char* edit;
    const char* message;
  } cases[] = {
      {"edt_RepeatYear", "重现期P输入有误！"},  {"edt_StormTime", "降雨历时t输入有误！"},
      {"edt_FlowArea", "汇水面积F输入有误！"},  {"edt_RunoffCoefficient", "径流系数输入有误！"},
      {"edt_PipeNum", "管道数量输入有误！"},    {"edt_XuanDiaoPoDu", "悬吊管坡度输入有误！"},
      {"edt_PaiChuPodu", "排出坡度输入有误！"},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    // One edit is spoilt at a time and put back at the end of the row, so the message can come
    // only from the field under test. setText is not checked by a validator, which is how "1.2.3"
    // gets in.
    QLineEdit* e = form->Edit(QString::fromLatin1(c.edit));
    const QString was = e->text();
    e->setText("1.2.3");
    toasts.clear();
    Calc();
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.message)});
    // The form had already calculated at creation, so a blank intensity shows that the old result
    // is not left beside the error.
    EXPECT_EQ(Text("edt_StormStrength"), "");
    e->setText(was);
  }
}

TEST_F(StormForm, NoFormulaOrAnUnreadableCoefficientStopsTheCalculation) {
  Create();
  // The automatic choice finds nothing: the message, nothing computed.
  form->Combo("cbb_Province")->setCurrentText("上海");
  ASSERT_EQ(mervoxtest::UseFixtureDb("storm-form-none", StormCalcSql() + "DELETE FROM RAIN_storm WHERE id=5;"), "");
  // Exchanging the database changes no combo box and so sends no signal. The handler is called by
  // hand to make the form read the formulas of the city again.
  form->cbb_CityChange();
  toasts.clear();
  form->Edit("edt_RepeatYear")->setText("1");
  // The city is read once more with P = 1, after the toasts were cleared, and the calculation
  // follows. The message is expected twice.
  form->cbb_CityChange();
  Calc();
  EXPECT_EQ(toasts, (QStringList{"没有查找到符合要求的公式！", "没有查找到符合要求的公式！"}));
  EXPECT_EQ(Text("edt_StormStrength"), "");
  // Chosen by hand, a C written in P cannot be read as a number.
  ASSERT_EQ(
      mervoxtest::UseFixtureDb("storm-form-pc", StormCalcSql() + "UPDATE RAIN_storm SET c='0.5+0.1P' WHERE id=3;"), "");
  // The automatic choice is switched off so that the formula with the altered coefficient can be
  // picked by its index. The new fixture is built from the full SQL, so the row deleted above is
  // back.
  form->findChild<QCheckBox*>("chk_AutoSelectFormula")->setChecked(false);
  form->Combo("Cbb_FormulaInCity")->setCurrentIndex(0);
  toasts.clear();
  Calc();
  ASSERT_EQ(toasts.size(), 1);
  // Only the quoted coefficient is checked: the user has to see which text could not be read.
  EXPECT_TRUE(toasts[0].contains("0.5+0.1P")) << toasts[0].toStdString();
  EXPECT_EQ(Text("edt_StormStrength"), "");
}

TEST_F(StormForm, EditorRefusesBadEntriesAndKeepsRecords) {
  // The options file comes before the form, because the formulas are read from it at creation and
  // saved to it later.
  OpenOptions();
  Create();
  form->btn_NewRainFormulaMouseUp();
  QLineEdit* label = form->Edit("edt_Label");
  // The stored text puts "|" between the fields of a record and "$" between records, so a label
  // holding either would break up when read back. The last four rows have a good label and one bad
  // number each.
  struct Case {
    const char* label;
    const char* edit;  // an editor edit set to a bad number, or ""
    const char* message;
  } cases[] = {
      {"  ", "", "请输入标签"},
      {"甲=乙", "", "标签不能含有 “|”、“$”、“=”"},
      {"甲|乙", "", "标签不能含有 “|”、“$”、“=”"},
      {"甲$", "", "标签不能含有 “|”、“$”、“=”"},
      {"新", "Edit_a1_1", "167A1输入有误！"},
      {"新", "Edit_c_1", "C输入有误！"},
      {"新", "Edit_b_1", "b输入有误！"},
      {"新", "Edit_n_1", "n输入有误！"},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    label->setText(QString::fromUtf8(c.label));
    QLineEdit* bad = *c.edit ? form->Edit(QString::fromLatin1(c.edit)) : nullptr;
    const QString was = bad ? bad->text() : QString();
    if (bad) bad->setText("-");
    toasts.clear();
    form->btn_AddCustomStormMouseUp();
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.message)});
    // A refused entry must leave the list as it was, not only show its message.
    EXPECT_TRUE(form->List_CustomStormF.isEmpty());
    if (bad) bad->setText(was);
  }
  // A control character never reaches the label, whence it would go into the options file: a
  // paste holding one is refused whole, as a letter pasted into a number field.
  label->setText("原");
  label->selectAll();
  // insert() goes through the edit's validator as a paste does, while setText() would go round it.
  // The old text is selected, so an accepted paste would have replaced it.
  label->insert(QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"));
  EXPECT_EQ(label->text(), "原");
  // Unit i (mm/h), style two, ln: saved, listed, and reloaded with its unit.
  label->setText(" 时雨 ");
  form->Combo("cbbType_DanWei")->setCurrentIndex(2);
  form->Combo("cbbType_YangShi")->setCurrentIndex(1);
  form->Combo("cbbType_DuiShu")->setCurrentIndex(1);
  // The editor's labels follow the three choices, so the user sees the form of the formula being
  // entered. In style two C is added to A1 and does not multiply it.
  EXPECT_EQ(form->findChild<QLabel*>("Label_qi_1")->text(), "i=");
  EXPECT_EQ(form->Edit("Edit_a1_1")->placeholderText(), "A1");
  EXPECT_EQ(form->findChild<QLabel*>("Label_LGLN_1")->text(), "lnP");
  EXPECT_EQ(form->findChild<QLabel*>("Label_LeftBracket_1")->text(), " + ");
  toasts.clear();
  form->btn_AddCustomStormMouseUp();
  EXPECT_EQ(toasts, QStringList{"添加成功"});
  // A record has eight fields: the label, the type number in decimal (0x2232 = 8754), five
  // coefficients and the formula as shown. The second coefficient is empty here, but its separator
  // stays so that the later fields keep their places.
  const QString record = "时雨|" + QString::number(0x32 + 0x2000 + 0x200) +
                         "|1558||0.955|5.551|0.835|i=(1558+0.955lnP)/(t+5.551)^0.835 (mm/h)";
  EXPECT_EQ(form->List_CustomStormF, QStringList{record});
  QStringList stored;
  // The list in the form and the stored options are checked separately, since an addition could
  // reach one and not the other.
  ASSERT_EQ(GetOptionFunc()->ReadCustomStorm(stored), "");
  EXPECT_EQ(stored, QStringList{record});
  QTableWidget* grid = form->findChild<QTableWidget*>("StringGrid_CustomStorm");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), "i=(1558+0.955lnP)/(t+5.551)^0.835 (mm/h)");
  toasts.clear();
  // Typed without blanks this time. It counts as a duplicate because the saved label was trimmed.
  label->setText("时雨");
  form->btn_AddCustomStormMouseUp();
  EXPECT_EQ(toasts, QStringList{"标签重复"});

  // The choices are changed and C is emptied first, so that the double click has something to
  // restore. Otherwise the checks after it would pass even if it did nothing.
  form->Combo("cbbType_DanWei")->setCurrentIndex(0);
  form->Combo("cbbType_YangShi")->setCurrentIndex(0);
  form->Edit("Edit_c_1")->clear();
  form->StringGrid_CustomStormCellDblClick(0);
  EXPECT_EQ(form->Combo("cbbType_DanWei")->currentIndex(), 2);
  EXPECT_EQ(form->Combo("cbbType_YangShi")->currentIndex(), 1);
  EXPECT_EQ(form->Combo("cbbType_DuiShu")->currentIndex(), 1);
  EXPECT_EQ(form->Edit("Edit_c_1")->text(), "0.955");
  EXPECT_EQ(form->Edit("Edit_c_1")->placeholderText(), "C");

  // Closing loads the user's formulas; the new one computes in mm/h.
  form->findChild<QAbstractButton*>("btn_CloseCustomStorm")->click();
  EXPECT_EQ(form->Combo("cbb_Province")->currentText(), "自定义");
  EXPECT_EQ(form->Combo("Cbb_FormulaInCity")->currentText(), "时雨");
  toasts.clear();
  Calc();
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
  EXPECT_FALSE(Text("edt_StormStrength").isEmpty());

  // Deleting removes the record, the row and the stored text.
  form->btn_NewRainFormulaMouseUp();
  toasts.clear();
  // The grid was found as a plain QTableWidget, and DeleteRow belongs to the derived class. It
  // takes the same path as the delete mark in the row.
  qobject_cast<TDeleteGlyphGrid*>(grid)->DeleteRow(0);
  EXPECT_EQ(toasts, QStringList{"删除成功"});
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_TRUE(form->List_CustomStormF.isEmpty());
  // Read back from the options once more, since a record removed only from the form would return
  // the next time it is opened.
  ASSERT_EQ(GetOptionFunc()->ReadCustomStorm(stored), "");
  EXPECT_TRUE(stored.isEmpty());
}

// The editor closed without a formula added or deleted: the form shows the province, city,
// formula and picture it showed before, and calculates with them.
TEST_F(StormForm, ClosingTheEditorWithoutChangesRestoresTheChoice) {
  OpenOptions();
  Create();
  // Collects what the user sees of the choice: the three combo texts first and then the four
  // labels that make up the picture of the formula. The checks below rely on that order.
  const auto shown = [this] {
    QStringList s;
    for (const char* c : {"cbb_Province", "cbb_City", "Cbb_FormulaInCity"})
      s << form->Combo(QString::fromLatin1(c))->currentText();
    for (const char* l : {"LabelFormulaLeft", "LabelFormulaTop", "LabelFormulaBottom1", "LabelFormulaBottom2"})
      s << form->findChild<QLabel*>(QString::fromLatin1(l))->text();
    return s;
  };
  const QStringList before = shown();
  // These two checks give the comparison its weight. If the form began on the custom formulas or
  // with an empty picture, a wrong restore could look the same as a right one.
  ASSERT_NE(before[0], "自定义");
  ASSERT_FALSE(before[3].isEmpty());
  // The editor can be left by two buttons, and both must restore the choice. The second pass
  // begins from what the first one left.
  for (const char* leave : {"btn_CloseCustomStorm", "Image_CloseCustomStorm"}) {
    SCOPED_TRACE(leave);
    form->btn_NewRainFormulaMouseUp();
    form->findChild<QAbstractButton*>(QString::fromLatin1(leave))->click();
    EXPECT_EQ(shown(), before);
    toasts.clear();
    Calc();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    EXPECT_EQ(Text("edt_StormStrength"), "508.66");
  }
}

TEST_F(StormForm, EditorSkipsMalformedRecordsAndReportsWhenNothingIsSaved) {
  // Three records are stored: the first has no fields at all, the second is complete, and the
  // third has eight fields but "x" where the type number belongs. Only the second can be listed.
  OpenOptions("[options]\nCustomStorm=坏记录$甲|4369|1000|0.5||5|0.6|q=甲$乙|x|1|2||3|4|q=乙\n");
  Create();
  QTableWidget* grid = form->findChild<QTableWidget*>("StringGrid_CustomStorm");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "甲");
  // Deleting the listed row removes its own record, not the malformed one before it.
  form->btn_NewRainFormulaMouseUp();
  qobject_cast<TDeleteGlyphGrid*>(grid)->DeleteRow(0);
  // Row 0 of the grid is entry 1 of the list, so a row number must not be used as a list index.
  // The records that could not be read stay in the list, so a later save does not lose them.
  EXPECT_EQ(form->List_CustomStormF, (QStringList{"坏记录", "乙|x|1|2||3|4|q=乙"}));

  // Without an options file the addition is kept for the session and the failure said.
  GetOptionFunc()->Fini_Options.reset();
  toasts.clear();
  form->Edit("edt_Label")->setText("丙");
  form->btn_AddCustomStormMouseUp();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].startsWith("未能保存：")) << toasts[0].toStdString();
  // The two unreadable records and the new one make three, of which the grid shows only the new
  // one.
  EXPECT_EQ(form->List_CustomStormF.size(), 3);
  EXPECT_EQ(grid->rowCount(), 1);
}

// A formula that cannot be saved now (a FIFO stands at the options file's lock) is kept and
// said to be saved at the next save; deleted again once the file takes saves, it is gone from the
// file too, under "删除成功".
TEST_F(StormForm, AFormulaThatCannotBeSavedNowIsKeptAndItsDeletionHolds) {
  OpenOptions();
  Create();
  form->btn_NewRainFormulaMouseUp();
  QLineEdit* label = form->Edit("edt_Label");
  label->setText("甲");
  toasts.clear();
  form->btn_AddCustomStormMouseUp();
  ASSERT_EQ(toasts, QStringList{"添加成功"});
  // The state with one saved formula. After the second is added and deleted again, both the list
  // and the file must be back to exactly this.
  const QStringList saved = form->List_CustomStormF;

  const QString lock = GetOptionFunc()->Path_Options_ini + ".lock";
  // A FIFO takes the place of the lock file. It exists but is no regular file, so the save is
  // refused at the lock before the options are touched.
  ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
  label->setText("乙");
  toasts.clear();
  form->btn_AddCustomStormMouseUp();
  EXPECT_EQ(
      toasts,
      QStringList{
          QStringLiteral("未能保存：无法使用锁文件“%1”：不是普通文件，公式已保留，将在下次保存时写入").arg(lock)});
  EXPECT_EQ(form->List_CustomStormF.size(), 2);
  // With the FIFO gone the file can be saved again, so the deletion below is the first save that
  // succeeds after the failed one.
  ASSERT_TRUE(QFile::remove(lock));

  QTableWidget* grid = form->findChild<QTableWidget*>("StringGrid_CustomStorm");
  ASSERT_EQ(grid->rowCount(), 2);
  ASSERT_EQ(grid->item(1, 0)->text(), "乙");
  toasts.clear();
  // Row 1 is the formula that never reached the file. Deleting it must still count as a success,
  // though there is nothing of it on disk to remove.
  qobject_cast<TDeleteGlyphGrid*>(grid)->DeleteRow(1);
  EXPECT_EQ(toasts, QStringList{"删除成功"});
  EXPECT_EQ(form->List_CustomStormF, saved);
  // A new TIniFile reads the file from disk, so the check does not rest on what the form's own
  // object holds in memory.
  TIniFile file(GetOptionFunc()->Path_Options_ini);
  EXPECT_EQ(StormTextToList(file.ReadString("options", "CustomStorm", "")), saved);
}

// ---- end to end on the shipped data file ----

TEST(StormDriver, OutdoorRunAndAManualChoice) {
  const QString db = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  const mervoxtest::TDriven o =
      mervoxtest::Drive(db, {"4001", "RadioButton3=1", "click:Btn_CalcNow", "get:edt_StormStrength",
                             "get:edt_StormFlow", "get:edt_PaiChuDiameter", "get:Memo_CalcBook"});
  EXPECT_TRUE(o.toasts.isEmpty()) << o.toasts.join('|').toStdString();
  // The first province's first city at P 3, t 20.
  EXPECT_FALSE(o.Get("edt_StormStrength").isEmpty());
  EXPECT_NE(o.Get("edt_PaiChuDiameter"), "");
  const QString book = o.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains("[管道计算(充满度1.0)]"));
  EXPECT_FALSE(book.contains("GB50015-2003")) << "an outdoor run sizes no riser";

  // The steps run in this order for a reason: the province fills the list of cities, the city
  // brings its formulas, and with the automatic choice off the first of them stays selected
  // whatever P and t are typed.
  const mervoxtest::TDriven m = mervoxtest::Drive(
      db, {"4001", "cbb_Province=四川", "cbb_City=成都", "chk_AutoSelectFormula=0", "edt_RepeatYear=3",
           "edt_StormTime=10", "click:Btn_CalcNow", "get:Cbb_FormulaInCity", "get:edt_StormStrength"});
  EXPECT_TRUE(m.toasts.isEmpty()) << m.toasts.join('|').toStdString();
  EXPECT_EQ(m.Get("Cbb_FormulaInCity"), "公式一 成都总公式");
  // 2806(1+0.803 lg3)/(10+12.8·3^0.231)^0.768 = 313.27 L/(s·ha).
  EXPECT_EQ(m.Get("edt_StormStrength"), "313.27");
}

TEST(StormData, RiserTableAscendsAndTheMappedPipesExist) {
  // Closes a database that an earlier test may have left open, so that the queries go to the path
  // set on the next line.
  FreeDB();
  GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  for (const char* material : {"塑料管", "铸铁管", "钢管"}) {
    SCOPED_TRACE(material);
    TDBTable t;
    ASSERT_EQ(
        GetDB()->Query("SELECT * FROM Table_G WHERE pipename=?1 ORDER BY rowid", t, {QString::fromUtf8(material)}), "");
    ASSERT_GE(t.RowCount(), 5);
    // The flow has to rise strictly in the order of the rows. Then the first riser that carries a
    // flow is also the smallest one that does.
    for (int r = 1; r < t.RowCount(); ++r) EXPECT_GT(t.AsFloat(r, "flow"), t.AsFloat(r - 1, "flow"));
    for (int r = 0; r < t.RowCount(); ++r) EXPECT_FALSE(t.AsString(r, "pre").isEmpty());
  }
  // These are the three names the routine maps the short riser materials to. If one had no sizes
  // in the shipped file, no discharge pipe could be found for that material.
  for (const char* name : {"建筑PVC-U平壁排水管", "球磨铸铁排水管", "普通钢管"}) {
    SCOPED_TRACE(name);
    QStringList sizes;
    ASSERT_EQ(GetSubFunc()->GetPipeInfoByName(QString::fromUtf8(name), &sizes, nullptr), "");
    EXPECT_FALSE(sizes.isEmpty());
  }
  // The path is shared by the whole process, so the file is closed and the path cleared for the
  // tests that follow.
  FreeDB();
  GetOptionFunc()->Path_DB.clear();
}

}  // namespace stormcalc_test
