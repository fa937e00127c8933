// The pump calculators (11001, 11002) and the general tools (60001, 60002, 60003) through the form
// driver. Expected numbers are those of PumpGeneralToolsRoutineTest.cpp, rounded as shown; the
// altitude panel's lines are 101325·10^(−H/18400) Pa (1000 m: 89406.437 Pa = 9.11695 mH2O), the
// saturation panel's IAPWS-IF97 at 20 ℃ (2339.2148 Pa, python3-iapws).

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

// The first run has no click, so the results it reads are already there when the form opens. The
// shaft power of 84.06 kW times the safety factor 1.20, with the drive at 100 %, gives the motor
// power of 100.87 kW.
TEST(PumpForms, MotorPowerDefaultsBeltDriveAndBook) {
  const TDriven d = Drive({"11001", "get:edt_PumpZhouPower", "get:edt_UsePumpPower", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_PumpZhouPower"), "84.06");
  EXPECT_EQ(d.Get("edt_UsePumpPower"), "100.87");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("P=σ·N/η1\n"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral(" =1.20·84.06/(100.00%)\n =100.87 (kW)"))) << book.toStdString();

  // A drive of 96 % divides the motor power, 100.87/0.96 = 105.07, while the shaft power is
  // untouched. The click is needed because typing into the edit is not taken as a request to
  // calculate.
  const TDriven belt = Drive({"11001", "edt_DianJiChuanDongXiaoLv=96", "click:Btn_CalcNow", "get:edt_UsePumpPower"});
  EXPECT_EQ(belt.Get("edt_UsePumpPower"), "105.07");
}

// A head may be entered as a pressure or as metres, and the book has to derive the other quantity
// from the one typed. Both runs use a density other than water's, so a head taken as metres of
// water would give different numbers.
TEST(PumpForms, HeadTypedAsPressureIsMetresOfTheLiquidInTheBook) {
  // 20 L/s, 0.5 MPa, 800 kg/m3, 70 %: H = 500 000/(800 × 9.80665) = 63.73 m of the liquid,
  // N = Q·p/η = 14.29 kW, P = 1.2 × N = 17.14 kW; 50 m of it stand for 800 × 9.80665 × 50 =
  // 392.27 kPa and take 11.21 kW.
  const TDriven mpa =
      Drive({"11001", "edt_Flow=20", "cbb_PressureLossYC_Unit=#0", "edt_PumpYangCheng=0.5", "edt_MiDu=800",
             "click:Btn_CalcNow", "get:edt_PumpZhouPower", "get:edt_UsePumpPower", "get:Memo_CalcBook"});
  EXPECT_TRUE(mpa.toasts.isEmpty()) << mpa.toasts.join('|').toStdString();
  EXPECT_EQ(mpa.Get("edt_PumpZhouPower"), "14.29");
  EXPECT_EQ(mpa.Get("edt_UsePumpPower"), "17.14");
  const QString book = mpa.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  // The whole passage is matched as one string, so the conversion MPa to kPa, the Chinese heading
  // and the division by ρ·g must also follow each other in this order.
  EXPECT_TRUE(
      book.contains(QStringLiteral("p=0.50 (MPa)\n =500.00 (kPa)\n泵的扬程为所输送液体的液柱高度：\nH=p/(ρ·g)\n"
                                   " =500.00×1000/(800.00·9.807)\n =63.73 (m)\n")))
      << book.toStdString();
  // No unit step here: the head is in metres unless another unit is chosen.
  const TDriven metres = Drive({"11001", "edt_Flow=20", "edt_PumpYangCheng=50", "edt_MiDu=800", "click:Btn_CalcNow",
                                "get:edt_PumpZhouPower", "get:Memo_CalcBook"});
  EXPECT_EQ(metres.Get("edt_PumpZhouPower"), "11.21");
  // The book prints g as 9.807 but calculates with the longer value: 800 × 9.807 × 50/1000 would
  // round to 392.28, whereas 9.80665 gives the expected 392.27.
  EXPECT_TRUE(metres.Get("Memo_CalcBook")
                  .contains(QStringLiteral("H=50.00 (m，所输送液体的液柱高度)\np=ρ·g·H\n =800.00·9.807·50.00/1000\n"
                                           " =392.27 (kPa)\n")))
      << metres.Get("Memo_CalcBook").toStdString();
}

// Both efficiencies are divisors, so 0 is refused although the message names the range as 0~100%,
// while 100 itself is accepted for the pump. The blank, "-" and out-of-range rows must each stop
// the calculation.
TEST(PumpForms, MotorPowerInputMessagesAndLimits) {
  const QString pump = QStringLiteral("泵的效率(0~100%)输入有误！");
  const QString drive = QStringLiteral("电机传动效率(0~100%)输入有误！");
  const struct {
    const char* edit;
    const char* text;
    QString toast;  // empty: accepted
  } cases[] = {
      {"edt_Flow", "", QStringLiteral("流量输入有误！")},
      {"edt_PumpYangCheng", "-", QStringLiteral("泵的扬程输入有误！")},
      {"edt_MiDu", "", QStringLiteral("液体的密度输入有误！")},
      {"edt_MiDu", "0", QStringLiteral("液体的密度输入有误！")},  // no liquid to measure a head in
      {"edt_PumpXiaoLv", "100.5", pump},
      {"edt_PumpXiaoLv", "-1", pump},
      {"edt_PumpXiaoLv", "", pump},
      {"edt_PumpXiaoLv", "100", QString()},
      {"edt_PumpXiaoLv", "0", pump},
      {"edt_DianJiChuanDongXiaoLv", "101", drive},
      {"edt_DianJiChuanDongXiaoLv", "0", drive},
      {"edt_SafeCoefficient", "", QStringLiteral("安全系数输入有误！")},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive({"11001", QString::fromUtf8(c.edit) + "=" + QString::fromUtf8(c.text), "click:Btn_CalcNow",
                             "get:edt_UsePumpPower"});
    // The whole list is compared, so a refused input must raise exactly one message and the
    // accepted row none.
    EXPECT_EQ(d.toasts, c.toast.isEmpty() ? QStringList{} : QStringList{c.toast});
    // 100 %: 58.84 kW shaft power, 70.61 kW motor; a refusal shows no result.
    EXPECT_EQ(d.Get("edt_UsePumpPower"), c.toast.isEmpty() ? "70.61" : "");
  }
}

// The installation height can start from the permitted suction lift Hs or from NPSHr. The default
// inputs of the two cases describe the same pump, so both must end at 5.88 m, and each book may
// show only its own derivation.
TEST(PumpForms, SuctionHeightBothCasesAndTheirBooks) {
  const TDriven hs =
      Drive({"11002", "get:edt_FixHs_mH2O", "get:edt_InstallHeight", "get:lbl_List", "get:Memo_CalcBook"});
  EXPECT_TRUE(hs.toasts.isEmpty()) << hs.toasts.join('|').toStdString();
  EXPECT_EQ(hs.Get("edt_FixHs_mH2O"), "7.00");
  EXPECT_EQ(hs.Get("edt_InstallHeight"), "5.88");
  EXPECT_TRUE(hs.Get("lbl_List").startsWith(QStringLiteral("Hs越大")));
  EXPECT_TRUE(hs.Get("Memo_CalcBook").contains(QStringLiteral("Hs' = Hs - (h0-ha) - (hva-hv0)")));
  EXPECT_FALSE(hs.Get("Memo_CalcBook").contains(QStringLiteral("NPSHr=")));

  // The hint label is read before the click, so choosing the known quantity must switch it at
  // once, without a calculation.
  const TDriven npshr = Drive(
      {"11002", "cbb_HaveKnown=#1", "get:lbl_List", "click:Btn_CalcNow", "get:edt_InstallHeight", "get:Memo_CalcBook"});
  EXPECT_TRUE(npshr.toasts.isEmpty()) << npshr.toasts.join('|').toStdString();
  EXPECT_EQ(npshr.Get("edt_InstallHeight"), "5.88");
  EXPECT_TRUE(npshr.Get("lbl_List").startsWith(QStringLiteral("NPSHr越小")));
  const QString book = npshr.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("NPSHr=3.21 (mH2O)")) || book.contains(QStringLiteral("=3.21 (mH2O)")))
      << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("Hs' = Hs"))) << book.toStdString();
  // The printed terms are rounded: 10.33 - 0.2388 - 3.21 - 1.00 is 5.8812, yet the book ends at
  // 5.884 because the calculation uses the unrounded values.
  EXPECT_TRUE(book.contains(QStringLiteral("   = 10.33 - 0.2388 - 3.21 - 1.00\n   = 5.884 (m)"))) << book.toStdString();

  // The same site pressure in Pa.
  const TDriven pa = Drive({"11002", "cbb_AtmosphericP_Unit=Pa", "edt_AtmosphericP=101325", "click:Btn_CalcNow",
                            "get:edt_FixHs_mH2O", "get:edt_InstallHeight"});
  // 101325 Pa is about 10.33 mH2O, the pressure the form opens with, so a working unit conversion
  // leaves both results as they were.
  EXPECT_EQ(pa.Get("edt_FixHs_mH2O"), "7.00");
  EXPECT_EQ(pa.Get("edt_InstallHeight"), "5.88");
}

// Several fields are blanked at once and the single expected message shows which is checked first.
// Pressure, vapour pressure, pipe loss and flow speed all come before Hs, and the loss before the
// speed. In the other case NPSHr is checked ahead of the flow speed, so the two cases do not share
// one order.
TEST(PumpForms, SuctionHeightChecksTheSiteFirst) {
  const struct {
    QStringList steps;
    QStringList toasts;
  } cases[] = {
      {{"edt_Hs=", "edt_AtmosphericP="}, {QStringLiteral("安装地大气压输入有误！")}},
      {{"edt_Hs=", "edt_BaoHeP="}, {QStringLiteral("饱和蒸汽压力输入有误！")}},
      {{"edt_Hs=", "edt_FlowSpeed=", "edt_WaterLoss="}, {QStringLiteral("吸水管水头损失输入有误！")}},
      {{"edt_Hs=", "edt_FlowSpeed="}, {QStringLiteral("水泵吸水管流速输入有误！")}},
      {{"edt_Hs="}, {QStringLiteral("允许吸上真空高度输入有误！")}},
      {{"cbb_HaveKnown=#1", "edt_NPSHr=", "edt_FlowSpeed="}, {QStringLiteral("必需汽蚀余量输入有误！")}},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const TDriven d = Drive(QStringList{"11002"} + c.steps + QStringList{"click:Btn_CalcNow", "get:edt_InstallHeight"});
    EXPECT_EQ(d.toasts, c.toasts);
    // The form opens showing 5.88 here, so the empty text proves that a refusal removes the
    // earlier height.
    EXPECT_EQ(d.Get("edt_InstallHeight"), "");
  }
}

TEST(PumpForms, LookUpPanelsFollowTheirEditAndHandTheChosenUnitOver) {
  // Steps run in the order listed, and a get reads the form at that moment. The Pa line is
  // therefore read at the opening altitude, where the formula gives 101325 (H = 0), and the other
  // lines after 1000 has been typed.
  const TDriven a =
      Drive({"11002", "click:btn_ShowGetAtmospherePressure", "get:lbl_AtmosphericP_Pa", "edt_Altitude=1000",
             "get:lbl_AtmosphericP_KPa", "get:lbl_AtmosphericP_MPa", "get:lbl_AtmosphericP_mH2O", "click:btn_OKA",
             "get:edt_AtmosphericP", "get:edt_InstallHeight"});
  EXPECT_EQ(a.Get("lbl_AtmosphericP_Pa"), "101325.00");
  EXPECT_EQ(a.Get("lbl_AtmosphericP_KPa"), "89.40644");
  EXPECT_EQ(a.Get("lbl_AtmosphericP_MPa"), "0.08940644");
  EXPECT_EQ(a.Get("lbl_AtmosphericP_mH2O"), "9.12");
  // The combo shows mH2O: that line is copied, and nothing is recalculated.
  EXPECT_EQ(a.Get("edt_AtmosphericP"), "9.12");
  // This is still the height from opening. Had the copied 9.12 been used, the site pressure would
  // be about 1.21 m lower and the height would drop to roughly 4.67.
  EXPECT_EQ(a.Get("edt_InstallHeight"), "5.88");

  // With kPa chosen in the combo, OK must copy the kPa line, 2.33921, and not the mH2O line that
  // reads 0.24.
  const TDriven b = Drive({"11002", "cbb_BaoHeP_Unit=kPa", "click:Btn_ShowGetBaoHeYaLi", "get:lbl_BaoHeP_Pa",
                           "get:lbl_BaoHeP_mH2O", "click:btn_OKB", "get:edt_BaoHeP"});
  EXPECT_EQ(b.Get("lbl_BaoHeP_Pa"), "2339.21");
  EXPECT_EQ(b.Get("lbl_BaoHeP_mH2O"), "0.24");
  EXPECT_EQ(b.Get("edt_BaoHeP"), "2.33921");

  // Text that is no number, or out of the library's range, shows zeros; cancel copies nothing.
  const TDriven bad = Drive({"11002", "edt_Altitude=-", "get:lbl_AtmosphericP_Pa", "edt_Temperature=-10",
                             "get:lbl_BaoHeP_KPa", "click:btn_CancleB", "get:edt_BaoHeP"});
  EXPECT_EQ(bad.Get("lbl_AtmosphericP_Pa"), "0.00");
  // -10 ℃ is 263.15 K, below the 273.15 K at which the library's range starts.
  EXPECT_EQ(bad.Get("lbl_BaoHeP_KPa"), "0.00");
  // 0.2388 is the value the form opens with, so cancelling has left the edit alone.
  EXPECT_EQ(bad.Get("edt_BaoHeP"), "0.2388");
}

// Rows without a click check what the form shows on opening; the others change a choice or an
// input first. An X outside the two known points continues the same line instead of being clamped,
// and 90250 Pa must give the same altitude as the default 90.25 kPa.
TEST(GeneralToolForms, InterpolationAltitudeAndSaturation) {
  const struct {
    const char* name;
    QStringList args;
    const char* field;
    const char* want;
  } cases[] = {
      {"interpolation", {"60001"}, "edt_Y", "50.00"},
      {"interpolation outside", {"60001", "edt_X=190", "click:Btn_CalcNow"}, "edt_Y", "190.00"},
      {"hypsometric", {"60002"}, "edt_Altitude", "1004.03"},
      {"barometric", {"60002", "cbb_CalcFormulaType=#1", "click:Btn_CalcNow"}, "edt_Altitude", "965.76"},
      {"regression", {"60002", "cbb_CalcFormulaType=#2", "click:Btn_CalcNow"}, "edt_Altitude", "924.96"},
      {"pressure in Pa",
       {"60002", "cbb_CurrentPressureType=Pa", "edt_CurrentPressure=90250", "click:Btn_CalcNow"},
       "edt_Altitude",
       "1004.03"},
      {"saturation pressure", {"60003"}, "edt_PressureOut_Pa", "3536.59"},
      {"saturation pressure kPa", {"60003"}, "edt_PressureOut_KPa", "3.53659"},
      {"saturation pressure MPa", {"60003"}, "edt_PressureOut_MPa", "0.00353659"},
      {"saturation temperature", {"60003", "cbb_CalcType=#1", "click:Btn_CalcNow"}, "edt_TemperatureOut_C", "99.61"},
      {"saturation temperature K", {"60003", "cbb_CalcType=#1", "click:Btn_CalcNow"}, "edt_TemperatureOut_K", "372.76"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reads are appended after the row's own steps, so they see the final state of the form.
    const TDriven d = Drive(c.args + QStringList{QStringLiteral("get:") + c.field, "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get(c.field), c.want);
    EXPECT_FALSE(d.Get("Memo_CalcBook").contains("<--"));
  }
}

// The book must hold the chosen formula and no trace of the others. The exponent 5.257 and the
// local temperature line do not belong to the barometric formula, which uses 5.255 and no
// temperature.
TEST(GeneralToolForms, BooksKeepOnlyTheChosenSection) {
  const TDriven baro = Drive({"60002", "cbb_CalcFormulaType=#1", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  const QString b = baro.Get("Memo_CalcBook");
  EXPECT_TRUE(b.contains(QStringLiteral("44330×[1-(90.25000/101.32500)^(1/5.255)]"))) << b.toStdString();
  EXPECT_FALSE(b.contains(QStringLiteral("5.257"))) << b.toStdString();
  EXPECT_FALSE(b.contains(QStringLiteral("当地温度："))) << b.toStdString();

  const TDriven sat = Drive({"60003", "cbb_CalcType=#1", "click:Btn_CalcNow", "get:Memo_CalcBook"});
  const QString s = sat.Get("Memo_CalcBook");
  EXPECT_TRUE(s.contains(QStringLiteral("Ts/T*={n10+D"))) << s.toStdString();
  EXPECT_FALSE(s.contains(QStringLiteral("ψ"))) << s.toStdString();
  // The default pressure of 0.1 MPa is printed in both units; it is the input behind the 99.61 ℃
  // expected above.
  EXPECT_TRUE(s.contains(QStringLiteral("Ps=0.10000000 (MPa)\n  =100.00000 (kPa)"))) << s.toStdString();
}

// Blanking several fields pins the order of the checks: for interpolation Y0, X1, Y1, then X; for
// altitude the temperature, the standard pressure, then the local one. Equal X0 and X1 are refused
// because the slope would divide by zero. The temperature of 200 is read as kelvin and so falls
// below the range; as 200 ℃ it would be 473.15 K and pass.
TEST(GeneralToolForms, InputMessagesAndLibraryErrors) {
  const struct {
    const char* id;
    QStringList steps;
    QStringList toasts;
  } cases[] = {
      {"60001", {"edt_X1=", "edt_Y0="}, {QStringLiteral("Y0输入有误！")}},
      {"60001", {"edt_X1=", "edt_Y1=", "edt_X="}, {QStringLiteral("X1输入有误！")}},
      {"60001", {"Edt_X0="}, {QStringLiteral("X0输入有误！")}},
      {"60001", {"edt_Y1=", "edt_X="}, {QStringLiteral("Y1输入有误！")}},
      {"60001", {"edt_X="}, {QStringLiteral("X输入有误！")}},
      {"60001", {"edt_X1=10"}, {QStringLiteral("X0不能等于X1！")}},
      {"60002", {"edt_StandardP0=", "edt_CurrentTemperature="}, {QStringLiteral("当地实测温度输入有误！")}},
      {"60002", {"edt_StandardP0=", "edt_CurrentPressure="}, {QStringLiteral("标准大气压输入有误！")}},
      {"60002", {"edt_CurrentPressure="}, {QStringLiteral("当地实测大气压输入有误！")}},
      // The barometric formula reads no temperature.
      {"60002",
       {"cbb_CalcFormulaType=#1", "edt_CurrentTemperature=", "edt_CurrentPressure="},
       {QStringLiteral("当地实测大气压输入有误！")}},
      // No inhabited place has an atmosphere of 0 (nor below 50 kPa).
      {"60002", {"edt_CurrentPressure=0"}, {QStringLiteral("当地实测大气压输入有误！")}},
      {"60003", {"edt_Temperature="}, {QStringLiteral("饱和温度输入有误！")}},
      {"60003", {"edt_Temperature=200"}, {QStringLiteral("温度值超出计算范围[273.15K,647.096K]")}},
      {"60003", {"cbb_CalcType=#1", "edt_Pressure="}, {QStringLiteral("饱和压力输入有误！")}},
  };
  for (const auto& c : cases) {
    // Ids repeat across the rows, so the steps are added to the trace to tell which one failed.
    SCOPED_TRACE(c.id + (" " + c.steps.join(' ')).toStdString());
    const TDriven d = Drive(QStringList{c.id} + c.steps + QStringList{"click:Btn_CalcNow"});
    EXPECT_EQ(d.toasts, c.toasts);
  }
}

}  // namespace
