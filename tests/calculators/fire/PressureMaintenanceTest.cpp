// The pressure-maintenance equipment twins (5012 hydrant, 6008 sprinkler): the shared formula
// routine worked by hand after atlas 17S205 (1 MPa = 101.972 mH2O), and the forms through the
// form driver on the shipped data file.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "calculators/fire/Unit05012Func.h"
#include "calculators/fire/Unit06008Func.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>

#include <functional>

namespace {

using mervoxtest::Drive;
using mervoxtest::ExpectRel;
using mervoxtest::TDriven;

// Hlow goes in as H1 for the top mounting and as H3 for the bottom one, because each has its own
// lower height. The defaults for flow, starts per hour and ratio are those behind the 150 L and
// 787.5 L expected below.
TParamDict WenYa(bool bottom, double H, double Hlow, double ab = 0.8, double n = 6, double P0 = 0.16) {
  TParamDict d;
  d.Add("稳压设备类型", bottom ? "稳压设备下置" : "稳压设备上置");
  d.Add("稳压设备类型ID", bottom ? 1 : 0);
  d.Add("净高H_m", H);
  d.Add(bottom ? "净高H3_m" : "净高H1_m", Hlow);
  d.Add("消防水箱有效水深H2_m", 1.85);
  d.Add("稳压泵出流量_ls", 1.0);
  d.Add("稳压泵1h启动次数", n);
  d.Add("气压水罐容积系数", 1.05);
  d.Add("气压水罐安全系数", 1.0);
  d.Add("气压水罐内工作压力比", ab);
  // The charge pressure is an input of the top mounting alone. For the bottom one the routine
  // derives it from the start pressure, so P0 is ignored here.
  if (!bottom) d.Add("气压水罐充气压力_mpa", P0);
  return d;
}

// The conversion factor lives in the global options, so it is pinned for the hand-worked numbers
// and put back afterwards; otherwise tests run later in the same process would inherit it.
class PressureMaintenance : public ::testing::Test {
 protected:
  void SetUp() override { GetOptionFunc()->Mpa2Shuizhu = 101.972; }
  void TearDown() override { GetOptionFunc()->Mpa2Shuizhu = shuizhu_; }
  // Initialised when the fixture is constructed, which is before SetUp, so it holds the value from
  // before the change.
  double shuizhu_ = GetOptionFunc()->Mpa2Shuizhu;
};

// The start pressure Ps1 is the largest of its bounds and at least 0, found in mH2O and then
// converted. The stop pressure is (Ps1 + 0.1)/αb - 0.1, and 稳压泵扬程 is the mean of the two: (0.18 +
// 0.25)/2 = 0.215 for the top row. The floor of 0 applies to Ps1 alone, so in the last row the
// fire pump pressures come out at -7 and -10 and the charge pressure at -0.03.
TEST_F(PressureMaintenance, StartAndStopPressuresAndTankVolumes) {
  const struct {
    const char* name;
    bool bottom;
    double H, Hlow;
    double Ps1m, Ps1, Ps2, Ps, PA, PB, P0;
  } cases[] = {
      // Top: A 15 - 6.7 = 8.3, B 1.85 + 7 = 8.85, C (0.16 + 0.02) MPa = 18.35496 m decides;
      // Ps2 (0.18 + 0.1)/0.80 - 0.1 = 0.25; P = 18.35496 + 6.7 + 58.6 - (7~10).
      {"top", false, 58.6, 6.7, 18.35496, 0.18, 0.25, 0.215, 76.65496, 73.65496, 0.16},
      // Bottom: A 58.6 + 15 = 73.6 decides over B 6.7 + 10; Ps2 at αb 0.80; P0 = Ps1 - 0.03.
      {"bottom", true, 58.6, 6.7, 73.6, 0.7217667595026085, 0.9272084493782605, 0.8244876044404346, 66.6, 63.6,
       0.6917667595026085},
      // Every bound negative: Ps1 stays 0.
      {"bottom, all bounds negative", true, -30, -20, 0, 0, 0.025, 0.0125, -7, -10, -0.03},
  };
  // Both calculators must give the same figures for the same input, so every row runs through each
  // routine.
  const std::function<void(TParamDict&, QString&)> routines[] = {Unit05012Func::Calc, Unit06008Func::Calc};
  for (const auto& routine : routines) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      TParamDict d = WenYa(c.bottom, c.H, c.Hlow);
      QString err = "stale";
      err = RunFormulaRoutine(routine, d);
      ASSERT_EQ(err, "");
      ExpectRel(d, "稳压泵启泵压力_mh2o", c.Ps1m);
      ExpectRel(d, "稳压泵启泵压力_mpa", c.Ps1);
      ExpectRel(d, "稳压泵启泵压力_kpa", c.Ps1 * 1000);
      ExpectRel(d, "稳压泵停泵压力_mpa", c.Ps2);
      ExpectRel(d, "稳压泵停泵压力_mh2o", c.Ps2 * 101.972);
      ExpectRel(d, "稳压泵扬程_mpa", c.Ps);
      ExpectRel(d, "消防泵启泵压力A_mh2o", c.PA);
      ExpectRel(d, "消防泵启泵压力B_mh2o", c.PB);
      ExpectRel(d, "消防泵启泵压力A_mpa", c.PA / 101.972);
      ExpectRel(d, "气压水罐充气压力_mpa", c.P0);
      ExpectRel(d, "气压水罐充气压力_mh2o", c.P0 * 101.972);
      // Vq2 = 1.0 × 1.0/1000 × 3600/(4 × 6) = 0.15 m3; Vq = 1.05 × 0.15/(1 - 0.80) = 0.7875 m3.
      ExpectRel(d, "气压水罐调节容积_l", 150);
      ExpectRel(d, "气压水罐调节容积_m3", 0.15);
      // Neither the heights nor the mounting enter the volumes, so these figures hold for all
      // three rows.
      ExpectRel(d, "气压水罐总容积_l", 787.5);
      // Bound C is built on the entered charge pressure, so it exists for the top mounting only.
      EXPECT_EQ(d.ContainsKey("稳压泵启泵压力C_mh2o"), !c.bottom);
    }
  }
  // The bounds of the top-mounted start pressure.
  TParamDict top = WenYa(false, 58.6, 6.7);
  // The table above checks the bound that decides; this run also checks the two that lose, 8.3 and
  // 8.85.
  ASSERT_EQ(RunFormulaRoutine(Unit05012Func::Calc, top), "");
  ExpectRel(top, "稳压泵启泵压力A_mh2o", 8.3);
  ExpectRel(top, "稳压泵启泵压力B_mh2o", 8.85);
  ExpectRel(top, "稳压泵启泵压力C_mh2o", 18.35496);
  ExpectRel(top, "稳压泵启泵压力C_mpa", 0.18);
}

// Each row makes one divisor zero: n in 3600/(4n), 1 - αb in the total volume, and αb itself in
// the stop pressure.
TEST_F(PressureMaintenance, ArithmeticFaultsAreErrors) {
  const struct {
    const char* name;
    bool bottom;
    double ab, n;
  } cases[] = {{"n 0", false, 0.8, 0}, {"ratio 1", false, 1, 6}, {"bottom, ratio 0", true, 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = WenYa(c.bottom, 58.6, 6.7, c.ab, c.n);
    const QString err = RunFormulaRoutine(Unit05012Func::Calc, d);
    EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
    EXPECT_FALSE(d.ContainsKey("气压水罐总容积_l"));
    // The start pressure does not depend on n or αb, yet it must be absent too: a failed run hands
    // back no results, not even those it could have worked out.
    EXPECT_FALSE(d.ContainsKey("稳压泵启泵压力_mpa"));
  }
}

// The click is needed because choosing the type does not recalculate. The figures are the bottom
// row of the routine test at two decimals: 66.6 and 63.6 m over 101.972 give 0.65~0.62 MPa.
TEST(PressureMaintenanceForm, BottomMountedThroughTheDriver) {
  const TDriven d = Drive({"5012", "cbb_WenYaType=#1", "click:Btn_CalcNow", "get:edt_P0_Out", "get:edt_P",
                           "get:edt_Ps1", "get:lbl_H_Pian", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_P0_Out"), "0.69");
  EXPECT_EQ(d.Get("edt_P"), "0.65~0.62");
  EXPECT_EQ(d.Get("edt_Ps1"), "0.72");
  EXPECT_EQ(d.Get("lbl_H_Pian"), QStringLiteral("净高H''(见示意图)："));
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("Ps1>H''+15")));
  // This inequality belongs to the top mounting; the book must hold the section of the chosen type
  // alone.
  EXPECT_FALSE(book.contains(QStringLiteral("Ps1>15-H1")));
  EXPECT_TRUE(book.contains(QStringLiteral("最不利消火栓栓口到下置式稳压设备处压力开关净高H''：58.60 (m)")))
      << book.toStdString();
}

TEST(PressureMaintenanceForm, TopMountedAtCreationAndTheSchematic) {
  // The steps run in order: the results and the book are read while the unit is still top mounted,
  // and the type is switched afterwards. The bottom-mounted start pressure would be 0.72.
  const TDriven d = Drive({"6008", "get:edt_Ps1", "get:edt_PS2", "get:edt_Ps", "get:edt_P", "get:edt_Vq2", "get:edt_Vq",
                           "get:Memo_CalcBook", "cbb_WenYaType=#1", "get:edt_Ps1", "click:btn_ShowShiYiTu",
                           "get:lbl_ShiYiTu_Title", "click:btn_OKA"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // Changing the type alone does not recalculate.
  EXPECT_EQ(d.Get("edt_Ps1"), "0.18");
  EXPECT_EQ(d.Get("edt_PS2"), "0.25");
  EXPECT_EQ(d.Get("edt_Ps"), "0.22");  // 0.215
  EXPECT_EQ(d.Get("edt_P"), "0.75~0.72");
  EXPECT_EQ(d.Get("edt_Vq2"), "150.00");
  EXPECT_EQ(d.Get("edt_Vq"), "787.50");
  // The title follows the type now selected, although the results still belong to the previous
  // one.
  EXPECT_EQ(d.Get("lbl_ShiYiTu_Title"), QStringLiteral("稳压设备下置示意图"));
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("上置式稳压设备处压力开关到最不利喷头净高H1：6.70 (m)")))
      << book.toStdString();
  // The twins share their wording apart from the protected point, so hydrant text here would mean
  // that the sprinkler book was filled from the wrong twin.
  EXPECT_FALSE(book.contains(QStringLiteral("消火栓")));
  EXPECT_FALSE(book.contains(QStringLiteral("下置式")));
}

// One field is spoilt, the calculation is refused, and the field is mended before the next is
// spoilt, so each click adds exactly one message. The entries of steps and good are paired by
// index, and the expected messages follow the same order; a new input has to be added to all
// three.
TEST(PressureMaintenanceForm, InputMessagesInCheckOrder) {
  // Each refusal on its own "计  算", mended before the next.
  const QStringList steps = {"edt_H=-", "edt_H1=-",    "edt_H2=-", "edt_qb=-",
                             "edt_n=-", "edt_beita=-", "edt_aa=-", "edt_ab=-"};
  const QStringList good = {"edt_H=58.6", "edt_H1=6.7",     "edt_H2=1.85", "edt_qb=1",
                            "edt_n=6",    "edt_beita=1.05", "edt_aa=1",    "edt_ab=0.8"};
  const struct {
    const char* id;
    const char* point;
  } twins[] = {{"5012", "最不利消火栓栓口"}, {"6008", "最不利喷头"}};
  for (const auto& twin : twins) {
    SCOPED_TRACE(twin.id);
    const QString point = QString::fromUtf8(twin.point);
    for (int type = 0; type < 2; ++type) {
      QStringList args{twin.id, QStringLiteral("cbb_WenYaType=#%1").arg(type)};
      for (qsizetype k = 0; k < steps.size(); ++k) args << steps[k] << "click:Btn_CalcNow" << good[k];
      // The charge pressure is typed in for the top mounting only. It comes last and needs no
      // mending, since no further step follows.
      if (type == 0)
        args << "ComboEdt_P0=x"
             << "click:Btn_CalcNow";
      const TDriven d = Drive(args);
      QStringList want;
      if (type == 0) {
        want << point + QStringLiteral("到消防水泵处压力开关净高H'输入有误！")
             << QStringLiteral("上置式稳压设备处压力开关到") + point + QStringLiteral("净高H1输入有误！");
      } else {
        // The same edit, edt_H1, holds H1 or H3 depending on the type, so spoiling it must name
        // the height that applies.
        want << point + QStringLiteral("到下置式稳压设备处压力开关净高H''输入有误！")
             << QStringLiteral("高位消防水箱最高有效水位到下置式稳压设备处压力开关净高H3输入有误！");
      }
      want << QStringLiteral("高位消防水箱有效水深H2输入有误！") << QStringLiteral("稳压泵出流量qb输入有误！")
           << QStringLiteral("稳压泵小时启泵次数n输入有误！") << QStringLiteral("气压水罐容积系数β输入有误！")
           << QStringLiteral("气压水罐安全系数αa输入有误！") << QStringLiteral("气压水罐内工作压力比αb输入有误！");
      if (type == 0) want << QStringLiteral("气压水罐充气压力P0输入有误！");
      EXPECT_EQ(d.toasts, want) << type;
    }
  }
}

// The schematic is drawn for the screen's pixel ratio (sharp at 200 %), fills the panel where it
// has room, and in a small page stays large enough for its labels to be read: the panel scrolls
// to the rest of it.
class PressureMaintenanceSchematic : public mervoxtest::ShippedCalculatorPages {};

TEST_F(PressureMaintenanceSchematic, DrawnAtThePixelRatioAndNeverTooSmallToRead) {
  const struct {
    int id;
    int type;
    // The size at which the schematic of this calculator and type is drawn, in device-independent
    // pixels.
    QSize natural;
  } cases[] = {{5012, 0, {509, 494}}, {5012, 1, {562, 489}}, {6008, 0, {500, 510}}, {6008, 1, {640, 530}}};
  // The labels are drawn 12 px high and shown no smaller than 11.
  constexpr double kLeastScale = 11.0 / 12.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id * 10 + c.type);
    // The small page forces the least scale, the large one leaves room for the full size.
    for (const QSize pageSize : {QSize(300, 300), QSize(900, 900)}) {
      page.resize(pageSize);
      TFormTemplate* form = Open(c.id);
      ASSERT_NE(form, nullptr);
      // The type decides which schematic is shown, so it is set before the button is clicked.
      form->Combo("cbb_WenYaType")->setCurrentIndex(c.type);
      QApplication::processEvents();
      form->Control<QAbstractButton>("btn_ShowShiYiTu")->click();
      QApplication::processEvents();
      QLabel* legend = form->Control<QLabel>("img_Legend");
      const QPixmap shown = legend->pixmap();
      EXPECT_EQ(shown.devicePixelRatio(), legend->devicePixelRatioF());
      // Dividing by the pixel ratio makes the checks independent of the screen: at ratio 2, a
      // pixmap 1018 px wide counts as 509.
      const QSizeF size = shown.deviceIndependentSize();
      EXPECT_NEAR(size.width() / size.height(), double(c.natural.width()) / c.natural.height(), 0.01);
      // For the 509 wide schematic the least width is 509 × 11/12 = 466.6, less 1 for rounding.
      // That is wider than the 300 page, so the picture is not squeezed to fit.
      EXPECT_GE(size.width(), c.natural.width() * kLeastScale - 1) << pageSize.width();
      // Spare room must not enlarge the picture beyond its drawn size.
      EXPECT_LE(size.width(), c.natural.width() + 1);
      // A page with room shows it whole at its drawn size.
      if (pageSize.width() > 800) {
        EXPECT_NEAR(size.width(), c.natural.width(), 1);
      }
      // Closes the schematic so that the next page size opens it anew and has it scaled again.
      form->Control<QAbstractButton>("btn_OKA")->click();
    }
    // The page hosts one calculator at a time, as the window's pages do.
    GetHostFunc()->FindPlugin(c.id)->GivePanelBack();
  }
}

}  // namespace
