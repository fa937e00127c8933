// End-to-end runs of the drainage pipe (3001, 3007) and hydrant pipe (5001-5003) calculators
// through mervox-formdriver: defaults at creation, "计  算" with hand-worked inputs, the results
// and their velocity colours, the input-error and routine-error toasts, and the calculation
// book. The expected numbers are the hand-worked cases of the routine tests, rounded as shown.

#include "TestSupport.h"
#include <gtest/gtest.h>

#include "FormDriverClient.h"
#include "ShippedData.h"
#include "UnitOptionFunc.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <QRegularExpression>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

const QStringList kDrainageResults = Gets({"edt_FlowLS", "edt_FlowM3h", "edt_FlowM3s", "edt_FlowSpeed", "edt_ShiZhou",
                                           "edt_R", "edt_A", "Txt_SpeedRule", "Memo_CalcBook"});
const QStringList kHydrantResults =
    Gets({"edt_FlowLS", "edt_FlowM3h", "edt_FlowM3s", "edt_FlowSpeed", "edt_HydraulicGradient", "edt_PressureLossYC",
          "edt_PressureLossJB", "edt_PressureLossAll", "edt_SpeedPressure", "Txt_SpeedRule", "Memo_CalcBook"});

using mervoxtest::ShippedPipeNames;

// ---------------------------------------------------------------- drainage

TEST(DrainageForms, DefaultsAtCreation) {
  const struct {
    const char* id;
    int materialIndex;
  } cases[] = {{"3001", 6}, {"3007", 17}};
  const QStringList names = ShippedPipeNames(TPipeType::Pipe_Drainage);
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(QStringList{c.id} +
                            Gets({"cbb_PipeName", "edt_CrudeRadio", "cbb_Diamter", "CheckBox_CalcByInnerDiamter",
                                  "edt_InnerDiamter", "edt_Fullness", "edt_Gradient"}) +
                            kDrainageResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << c.id << " " << d.toasts.join('|').toStdString();
    ASSERT_GT(names.size(), c.materialIndex);
    EXPECT_EQ(d.Get("cbb_PipeName"), names.at(c.materialIndex)) << c.id;
    EXPECT_FALSE(d.Get("cbb_Diamter").isEmpty());
    EXPECT_FALSE(d.Get("edt_InnerDiamter").isEmpty());
    EXPECT_EQ(d.Get("CheckBox_CalcByInnerDiamter"), "1");
    EXPECT_EQ(d.Get("edt_Fullness"), "0.5");
    EXPECT_EQ(d.Get("edt_Gradient"), "10");
    for (const char* r : {"edt_FlowLS", "edt_FlowSpeed", "edt_A"}) {
      EXPECT_NE(d.Get(r), "0") << c.id << " " << r;
      EXPECT_FALSE(d.Get(r).isEmpty()) << c.id << " " << r;
    }
    EXPECT_FALSE(d.Get("Memo_CalcBook").isEmpty());
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--")) << d.Get("Memo_CalcBook").toStdString();
  }
}

TEST(DrainageForms, HandWorkedPipeThroughTheForm) {
  // d 100 mm, h/d 0.5, slope 10 per mille, n 0.012: A 0.0039270 m2, P 0.15708 m, R 0.025 m,
  // v 0.71249 m/s, q 2.7979 L/s; full (h/d 1) doubles A, P and q.
  const struct {
    const char* id;
    const char* fullness;
    const char *qls, *qm3h, *qm3s, *v, *P, *R, *A;
  } cases[] = {
      {"3001", "0.5", "2.7979", "10.0726", "0.0028", "0.7125", "0.1571", "0.0250", "0.0039"},
      {"3007", "0.5", "2.7979", "10.0726", "0.0028", "0.7125", "0.1571", "0.0250", "0.0039"},
      {"3001", "1", "5.5959", "20.1452", "0.0056", "0.7125", "0.3142", "0.0250", "0.0079"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d =
        Drive(QStringList{"--option", "DecimalDigits=4", c.id, "edt_CrudeRadio=0.012", "edt_InnerDiamter=100",
                          QStringLiteral("edt_Fullness=") + c.fullness, "edt_Gradient=10", "click:Btn_CalcNow"} +
              kDrainageResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_FlowLS"), c.qls) << c.id;
    EXPECT_EQ(d.Get("edt_FlowM3h"), c.qm3h);
    EXPECT_EQ(d.Get("edt_FlowM3s"), c.qm3s);
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.v);
    EXPECT_EQ(d.Get("edt_ShiZhou"), c.P);
    EXPECT_EQ(d.Get("edt_R"), c.R);
    EXPECT_EQ(d.Get("edt_A"), c.A);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--"));
    EXPECT_TRUE(book.contains(QStringLiteral("υ=0.0250^(2/3)*(10.0000/1000)^(1/2)/0.0120\n=0.7125 m/s\n")))
        << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("=") + c.qls + " L/s\n"));
  }
}

TEST(DrainageForms, BookOfTheIndoorPipe) {
  const TDriven d = Drive({"3001", "edt_CrudeRadio=0.012", "edt_InnerDiamter=100", "edt_Fullness=0.5",
                           "edt_Gradient=10", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.startsWith(
      QStringLiteral("计算依据：\n《建筑给水排水设计标准》GB50015-2019第4.5.4条\n\n生活排水管水力计算过程：\n"
                     "过水断面面积A=0.003927 m2\n湿周P=0.1571 m\n水力半径R=0.025 m\n")))
      << book.toStdString();
  // Values the two decimals would cut short keep four significant digits, or all their own, so
  // each line can be re-computed from what it prints (A = 0.0039270, P = 0.15708, R = 0.025,
  // n = 0.012, v = 0.71249, q = 2.7979 L/s).
  EXPECT_TRUE(book.contains(QStringLiteral("υ=0.025^(2/3)*(10.00/1000)^(1/2)/0.012\n=0.7125 m/s\n")))
      << book.toStdString();
  EXPECT_TRUE(
      book.contains(QStringLiteral("流量qp=A*υ\n=0.003927 * 0.7125\n=2.798 L/s\n=10.07 m3/h\n=0.002798 m3/s\n")))
      << book.toStdString();
}

TEST(DrainageForms, BookAtTheDefaultsPrintsTheHydraulicRadiusWithItsOwnDigits) {
  // DN 28 mm half full: R = d/4 = 0.007 m, which two decimals would print as "0.01".
  const TDriven d = Drive({"3001", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains(QStringLiteral("水力半径R=0.007 m\n")))
      << d.Get("Memo_CalcBook").toStdString();
}

TEST(DrainageForms, InputErrorsAndRefusedValuesEmptyTheResults) {
  // Each bad input: its toast, and none of the results of the creation-time calculation stays.
  const struct {
    const char* step;
    const char* toast;
  } cases[] = {
      {"edt_CrudeRadio=", "管渠粗糙系数输入有误！"},
      {"edt_CrudeRadio=-", "管渠粗糙系数输入有误！"},
      {"edt_InnerDiamter=.", "管道计算内径输入有误！"},
      {"edt_Fullness=0", "充满度输入有误！"},
      {"edt_Fullness=-0.2", "充满度输入有误！"},
      {"edt_Fullness=1.01", "充满度输入有误！"},
      {"edt_Fullness=", "充满度输入有误！"},
      {"edt_Gradient=1.2.3", "坡度输入有误！"},
      // What the partly-full routine refuses is its own reason, and nothing it never computed
      // reaches the results.
      {"edt_CrudeRadio=0", "粗糙系数n不能为0"},
      {"edt_Gradient=-5", "坡度不能为负"},
      {"edt_InnerDiamter=0", "管径应大于0"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(QStringList{"3001", QString::fromUtf8(c.step), "click:Btn_CalcNow"} + kDrainageResults);
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.toast)}) << c.step;
    for (const char* r : {"edt_FlowLS", "edt_FlowM3h", "edt_FlowM3s", "edt_FlowSpeed", "edt_ShiZhou", "edt_R", "edt_A"})
      EXPECT_EQ(d.Get(r), "") << c.step << " " << r;
    EXPECT_EQ(d.Get("Memo_CalcBook"), "") << c.step;
  }
}

TEST(DrainageForms, VelocityRulesAndColours) {
  const QStringList pipe = {"edt_CrudeRadio=0.012", "edt_InnerDiamter=100", "edt_Fullness=0.5"};
  const struct {
    QStringList steps;
    const char* v;
    const char* color;
    const char* rule;  // null: the fixed text of 3007
  } cases[] = {
      // 3001: the rule of the chosen system type (201 0.6...5.0, 203 0.75...5.0).
      {QStringList{"3001", "cbb_SystemType=#0"} + pipe + QStringList{"edt_Gradient=10"}, "0.71", "#FF000000",
       "0.6m/s≤v≤5.0m/s"},
      {QStringList{"3001", "cbb_SystemType=#2"} + pipe + QStringList{"edt_Gradient=10"}, "0.71", "#FFFF0000",
       "0.75m/s≤v≤5.0m/s"},
      {QStringList{"3001", "cbb_SystemType=#3"} + pipe + QStringList{"edt_Gradient=10"}, "0.71", "#FFFF0000",
       "0.75m/s≤v≤10m/s"},
      // 3007: 0.59951 m/s shows as 0.60 but is judged as computed, below the 0.6 minimum; 0.60457
      // m/s (7.2 ‰) keeps it. Manning at half full: v = (1/0.012)·0.025^(2/3)·√(I/1000).
      {QStringList{"3007"} + pipe + QStringList{"edt_Gradient=7.08"}, "0.60", "#FFFF0000", nullptr},
      {QStringList{"3007"} + pipe + QStringList{"edt_Gradient=7"}, "0.60", "#FFFF0000", nullptr},
      {QStringList{"3007"} + pipe + QStringList{"edt_Gradient=7.2"}, "0.60", "#FF000000", nullptr},
      {QStringList{"3007"} + pipe + QStringList{"edt_Gradient=6.9"}, "0.59", "#FFFF0000", nullptr},
      // 5.52 m/s: too fast for a non-metal pipe, within the 10 m/s of a cast-iron one.
      {QStringList{"3007"} + pipe + QStringList{"edt_Gradient=600"}, "5.52", "#FFFF0000", nullptr},
      {QStringList{"3007", "cbb_PipeName=球磨铸铁排水管"} + pipe + QStringList{"edt_Gradient=600"}, "5.52", "#FF000000",
       nullptr},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(c.steps + QStringList{"click:Btn_CalcNow", "get:edt_FlowSpeed", "get:Txt_SpeedRule"});
    const std::string what = c.steps.join(' ').toStdString();
    EXPECT_TRUE(d.toasts.isEmpty()) << what;
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.v) << what;
    EXPECT_EQ(d.Color("edt_FlowSpeed"), c.color) << what;
    if (c.rule) {
      EXPECT_EQ(d.Get("Txt_SpeedRule"), QString::fromUtf8(c.rule)) << what;
    } else {
      EXPECT_TRUE(d.Get("Txt_SpeedRule").startsWith(QStringLiteral("排水管道的最大设计流速："))) << what;
    }
  }
}

// The data file's cast-iron drainage pipe is stored as "球磨铸铁排水管" (matched by that name);
// every list offering it shows "球墨铸铁排水管", and chosen by either name it calculates with its
// own row: n 0.013, DN50/75/100/150 of 51/76/103/152 mm inside (Manning, q = A·R^(2/3)·I^(1/2)/n).
TEST(DrainageForms, CastIronPipeShownSpeltRightAndCalculatedWithItsStoredRow) {
  const struct {
    QStringList steps;  // NAME: the pipe's name, shown or stored
    const char* shown;  // a control that shows the name
    const char* result;
    const char* value;
  } cases[] = {
      // 51 mm half full at 10 per mille: A = π·0.051²/8 = 0.0010214 m2, R = 0.01275 m,
      // v = 0.01275^(2/3)·0.1/0.013 = 0.41998 m/s, q = 0.43 L/s.
      {{"3001", "cbb_PipeName=NAME"}, "cbb_PipeName", "edt_FlowLS", "0.43"},
      {{"3007", "cbb_PipeName=NAME"}, "cbb_PipeName", "edt_FlowLS", "0.43"},
      // The horizontal pipe half full at 26 per mille: DN75, A = π·0.076²/8 = 0.0022682 m2,
      // R = 0.019 m, v = 0.019^(2/3)·0.161245/0.013 = 0.88316 m/s, q = 2.00 L/s.
      {{"3002", "cbb_PipeName=NAME"}, "cbb_PipeName", "edt_HengGuanMaxFlow", "2.00"},
      // DN100: A = π·0.103²/8 = 0.0041661 m2, R = 0.02575 m, v = 1.08191 m/s, q = 4.51 L/s.
      {{"3003", "StrGrid_CalcDL[0,1]=10", "cbb_PipeName=NAME"}, "cbb_PipeName", "edt_HengGuanMaxFlow", "4.51"},
      // Outdoor, full at 3 per mille: DN150, A = π·0.152²/4 = 0.018146 m2, R = 0.038 m,
      // v = 0.038^(2/3)·0.0547723/0.013 = 0.47634 m/s, q = 8.64 L/s.
      {{"4001", "RadioButton3=1", "cbb_PipeName=NAME"}, "cbb_PipeName", "edt_PaiChuMaxFlow", "8.64"},
      // Two DN50 vents of 51 mm: D = √(51² + 51²/4) = 57.02 mm, the row's next size DN75.
      {{"3008", "cbb_PipeName=NAME", "click:btn_AddSubPipe", "click:btn_AddSubPipe"},
       "StringGrid1[0,0]",
       "edt_InnerDiameter_Sum",
       "57.02"},
      {{"3008", "cbb_PipeName=NAME", "click:btn_AddSubPipe", "click:btn_AddSubPipe", "cbb_PipeName_Sum=NAME"},
       "cbb_PipeName_Sum",
       "edt_BestDiameterSum",
       "DN75"},
      // Every pipe of the data file: its first size, DN50 of 51 mm.
      {{"1013", "Cbb_PipeName=NAME"}, "Cbb_PipeName", "edt_InnerDiamter", "51"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    for (const QString& name : {QStringLiteral("球墨铸铁排水管"), QStringLiteral("球磨铸铁排水管")}) {
      QStringList steps = c.steps;
      steps.replaceInStrings(QStringLiteral("NAME"), name);
      const TDriven d = Drive(steps + QStringList{"click:Btn_CalcNow", QStringLiteral("get:") + c.shown,
                                                  QStringLiteral("get:") + c.result});
      const std::string what = steps.join(' ').toStdString();
      EXPECT_TRUE(d.toasts.isEmpty()) << what << " " << d.toasts.join('|').toStdString();
      EXPECT_EQ(d.Get(c.shown), QStringLiteral("球墨铸铁排水管")) << what;
      EXPECT_EQ(d.Get(c.result), c.value) << what;
    }
  }
}

// ---------------------------------------------------------------- hydrant pipes

TEST(HydrantForms, DefaultsAtCreation) {
  const struct {
    const char* id;
    TPipeType type;
    int materialIndex;
    const char* coefEdit;
  } cases[] = {
      {"5001", TPipeType::Pipe_Hydrant_DangLiangCuCaoDuNotEmpty, 6, "edt_DangLiangCuCaoDu"},
      {"5002", TPipeType::Pipe_Hydrant_NeiChenShuiNiZhuTieGuan, 0, "edt_CuCaoXiShu"},
      {"5003", TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty, 6, "edt_HWCoefficient"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QStringList args{c.id, QStringLiteral("get:") + c.coefEdit};
    args += Gets({"edt_Flow", "cbb_FlowType", "cbb_Diamter", "CheckBox_CalcByInnerDiamter", "edt_InnerDiamter",
                  "edt_PipeLength", "cbb_PressureLossPersent"});
    if (QString(c.id) != "5002") args << "get:Cbb_PipeName";
    if (QString(c.id) == "5001") args += Gets({"edt_Temperature", "cbb_TemperatureType"});
    const TDriven d = Drive(args + kHydrantResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << c.id << " " << d.toasts.join('|').toStdString();
    const QStringList names = ShippedPipeNames(c.type);
    ASSERT_GT(names.size(), c.materialIndex);
    if (QString(c.id) != "5002") {
      EXPECT_EQ(d.Get("Cbb_PipeName"), names.at(c.materialIndex));
    }
    EXPECT_FALSE(d.Get(c.coefEdit).isEmpty()) << c.id;
    EXPECT_EQ(d.Get("edt_Flow"), "10");
    EXPECT_EQ(d.Get("cbb_FlowType"), "L/s");
    if (QString(c.id) == "5001") {
      EXPECT_EQ(d.Get("edt_Temperature"), "10");
      EXPECT_EQ(d.Get("cbb_TemperatureType"), QStringLiteral("℃"));
    }
    EXPECT_EQ(d.Get("edt_PipeLength"), "100");
    EXPECT_EQ(d.Get("cbb_PressureLossPersent"), "30%");
    EXPECT_EQ(d.Get("CheckBox_CalcByInnerDiamter"), "1");
    EXPECT_FALSE(d.Get("edt_InnerDiamter").isEmpty());
    EXPECT_EQ(d.Get("edt_FlowLS"), "10.00");
    EXPECT_EQ(d.Get("edt_FlowM3h"), "36.00");
    EXPECT_EQ(d.Get("edt_FlowM3s"), "0.01");
    EXPECT_EQ(d.Get("Txt_SpeedRule"), QStringLiteral("v≤2.5m/s"));
    EXPECT_FALSE(d.Get("Memo_CalcBook").isEmpty());
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--")) << d.Get("Memo_CalcBook").toStdString();
  }
}

TEST(HydrantForms, HandWorkedPipesThroughTheForms) {
  // d 100 mm, 10 L/s, 100 m, 30 %: v 1.273240 m/s, Pv 0.000811 MPa; the unit loss by each method
  // as in the routine tests (5001 with eps 0.1 mm at 10 degC: lambda 0.022219).
  const struct {
    QStringList steps;
    const char *i, *Pf, *Pp, *P;
  } cases[] = {
      {{"5001", "edt_DangLiangCuCaoDu=0.0001", "edt_Temperature=10"}, "0.000180", "0.0180", "0.0054", "0.0234"},
      {{"5002", "edt_CuCaoXiShu=0.012"}, "0.000319", "0.0319", "0.0096", "0.0415"},
      {{"5003", "edt_HWCoefficient=120"}, "0.000221", "0.0221", "0.0066", "0.0287"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(QStringList{"--option", "DecimalDigits=4"} + c.steps +
                            QStringList{"edt_Flow=10", "edt_InnerDiamter=100", "edt_PipeLength=100",
                                        "cbb_PressureLossPersent=30%", "click:Btn_CalcNow"} +
                            kHydrantResults);
    const std::string what = c.steps.join(' ').toStdString();
    EXPECT_TRUE(d.toasts.isEmpty()) << what << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_FlowSpeed"), "1.2732") << what;
    EXPECT_EQ(d.Color("edt_FlowSpeed"), "#FF000000") << what;
    EXPECT_EQ(d.Get("edt_HydraulicGradient"), c.i) << what;
    EXPECT_EQ(d.Get("edt_PressureLossYC"), c.Pf) << what;
    EXPECT_EQ(d.Get("edt_PressureLossJB"), c.Pp) << what;
    EXPECT_EQ(d.Get("edt_PressureLossAll"), c.P) << what;
    EXPECT_EQ(d.Get("edt_SpeedPressure"), "0.0008") << what;
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--")) << what;
  }
}

TEST(HydrantForms, DarcyBookShowsTheSteppedFrictionFactor) {
  const TDriven d = Drive({"5001", "edt_DangLiangCuCaoDu=0.0001", "edt_Flow=10", "edt_Temperature=10",
                           "edt_InnerDiamter=100", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  const QString book = d.Get("Memo_CalcBook");
  for (const QString& line :
       {QStringLiteral("计算依据：\n《消防给水及消火栓系统技术规范》GB50974-2014 10.1.2-1\n"),
        QStringLiteral("q=10.00 (L/s)\n=36.00 (m3/h)\n=0.01 (m3/s)\n"), QStringLiteral("=1.273 (m/s)\n"),
        QStringLiteral("=97490.70\n"), QStringLiteral("迭代得：\nλ=0.022219\n"),
        // Under the main unit MPa the "<--压力主单位-->" line repeats the MPa line and is dropped.
        QStringLiteral("=0.0001800 (MPa/m)\n式中："), QStringLiteral("=0.0001800×100.00\n=0.01800 (MPa)\n")})
    EXPECT_TRUE(book.contains(line)) << line.toStdString() << "\n----\n" << book.toStdString();
  EXPECT_FALSE(book.contains("<--"));
}

TEST(HydrantForms, MainPressureUnitKPa) {
  const TDriven d = Drive({"--option", "PressureMainUnit=KPa", "5003", "edt_HWCoefficient=120", "edt_Flow=10",
                           "edt_InnerDiamter=100", "click:Btn_CalcNow", "get:edt_HydraulicGradient",
                           "get:edt_PressureLossAll", "get:edt_SpeedPressure", "get:Memo_CalcBook"});
  EXPECT_EQ(d.Get("edt_HydraulicGradient"), "0.220560");
  EXPECT_EQ(d.Get("edt_PressureLossAll"), "28.67");
  EXPECT_EQ(d.Get("edt_SpeedPressure"), "0.81");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("=0.0002206 (MPa/m)\n=0.220560 (kPa/m)\n"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("=28.67 (kPa)\n"))) << book.toStdString();
  EXPECT_FALSE(book.contains("<--"));
}

TEST(HydrantForms, FlowAndTemperatureUnits) {
  // 36 m3/h is 10 L/s; 283.15 K is 10 degC: the same losses as the L/s and degC inputs.
  const QStringList common = {
      "edt_DangLiangCuCaoDu=0.0001", "edt_InnerDiamter=100",   "click:Btn_CalcNow", "get:edt_FlowLS", "get:edt_FlowM3s",
      "get:edt_HydraulicGradient",   "get:edt_PressureLossAll"};
  const TDriven ref = Drive(QStringList{"5001", "edt_Flow=10", "edt_Temperature=10"} + common);
  const TDriven m3h =
      Drive(QStringList{"5001", "cbb_FlowType=m3/h", "edt_Flow=36", "cbb_TemperatureType=K", "edt_Temperature=283.15"} +
            common);
  EXPECT_TRUE(m3h.toasts.isEmpty()) << m3h.toasts.join('|').toStdString();
  EXPECT_EQ(m3h.Get("edt_FlowLS"), "10.00");
  EXPECT_EQ(m3h.Get("edt_FlowM3s"), "0.01");
  EXPECT_EQ(m3h.Get("edt_HydraulicGradient"), ref.Get("edt_HydraulicGradient"));
  EXPECT_EQ(m3h.Get("edt_PressureLossAll"), ref.Get("edt_PressureLossAll"));
}

TEST(HydrantForms, ErrorsToastAndEmptyTheResults) {
  const struct {
    QStringList steps;
    const char* toast;
  } cases[] = {
      {{"5001", "edt_DangLiangCuCaoDu="}, "当量粗糙度输入有误！"},
      {{"5001", "edt_Flow=-"}, "流量输入有误！"},
      {{"5001", "edt_Temperature=."}, "水的温度输入有误！"},
      {{"5001", "edt_InnerDiamter="}, "计算内径输入有误！"},
      {{"5001", "edt_PipeLength="}, "管长输入有误！"},
      {{"5002", "edt_CuCaoXiShu="}, "管道粗糙系数输入有误！"},
      {{"5003", "edt_HWCoefficient="}, "海姆威廉系数输入有误！"},
      {{"5003", "edt_PipeLength=1..2"}, "管长输入有误！"},
      // The density look-up's range, in any temperature unit.
      {{"5001", "edt_Temperature=150"}, "温度应在0~100℃之间"},
      {{"5001", "cbb_TemperatureType=K", "edt_Temperature=263.15"}, "温度应在0~100℃之间"},
      // A zero flow has no friction factor: the flow's own message.
      {{"5001", "edt_Flow=0"}, "流量输入有误！"},
      {{"5003", "edt_InnerDiamter=0"}, "计算内径输入有误！"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(c.steps + QStringList{"click:Btn_CalcNow"} + kHydrantResults);
    const std::string what = c.steps.join(' ').toStdString();
    EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.toast)}) << what;
    for (const char* r :
         {"edt_FlowLS", "edt_FlowSpeed", "edt_HydraulicGradient", "edt_PressureLossAll", "edt_SpeedPressure"})
      EXPECT_EQ(d.Get(r), "") << what << " " << r;
    EXPECT_EQ(d.Get("Memo_CalcBook"), "") << what;
  }
}

TEST(HydrantForms, ZeroFlowInChezyAndHazenWilliamsGivesZeros) {
  for (const char* id : {"5002", "5003"}) {
    const TDriven d = Drive(QStringList{id, "edt_Flow=0", "click:Btn_CalcNow"} + kHydrantResults);
    EXPECT_TRUE(d.toasts.isEmpty()) << id << d.toasts.join('|').toStdString();
    for (const char* r : {"edt_FlowLS", "edt_FlowSpeed", "edt_PressureLossYC", "edt_PressureLossJB",
                          "edt_PressureLossAll", "edt_SpeedPressure"})
      EXPECT_EQ(d.Get(r), "0.00") << id << " " << r;
    EXPECT_EQ(d.Get("edt_HydraulicGradient"), "0.000000") << id;
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

TEST(HydrantForms, VelocityJudgedAsDisplayed) {
  // 2.496 m/s shows as 2.50 with two decimals and passes v<=2.5; with three decimals it shows
  // 2.496 and passes too; 2.506 shows 2.51 and fails. q = v * pi * 0.1^2 / 4 m3/s.
  const struct {
    const char* flow;
    const char* digits;
    const char* shown;
    const char* color;
  } cases[] = {
      {"19.6035", "2", "2.50", "#FF000000"},
      {"19.6035", "3", "2.496", "#FF000000"},
      {"19.6820", "2", "2.51", "#FFFF0000"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d =
        Drive({"--option", QStringLiteral("DecimalDigits=") + c.digits, "5003", "edt_HWCoefficient=120",
               QStringLiteral("edt_Flow=") + c.flow, "edt_InnerDiamter=100", "click:Btn_CalcNow", "get:edt_FlowSpeed"});
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.shown) << c.flow;
    EXPECT_EQ(d.Color("edt_FlowSpeed"), c.color) << c.flow;
  }
}

}  // namespace
