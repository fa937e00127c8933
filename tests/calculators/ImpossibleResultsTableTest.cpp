// Results that cannot be: a negative throttle length, flood or tank volume, a reduction factor
// above 1, an atmosphere nobody lives in, a water total against its heat total's rule and a zero
// flow without a friction factor. (calculator, what is typed and pressed) -> the toast, a result
// with its colour, a line of the book. Each row has its neighbour on the other side of the
// boundary, so no row passes by refusing or zeroing everything. Every expected figure is worked
// by hand below; the inner diameters and defaults are the form's inputs from the data file.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QStringList>

namespace {

using mervoxtest::kBlack;
using mervoxtest::kRed;

// g = 9.80665 m/s2, ζ = 0.7. Vg = Q/(π·dg²/4), Hj = 0.01·ζ·Vg²/(2g) (MPa), k = 1.07e-5·Vg²/dg^1.3 (dg in m),
// L = (Hg − Hj)/k; Hg below Hj has no length.
//   6006, Q 35 L/s, dg 79.9 mm: Vg 6.98047 m/s, Hj 0.0173907 MPa, k 0.0139265 MPa/m.
//     Hg 0.25 MPa: L = 0.232609/0.0139265 = 16.70 m; Hg 0.0174: L = 0.00067 m (red, below 1 m;
//     a figure that rounds to 0 at 2 decimals shows its first digit, 0.0007);
//     Hg 0.0173 MPa or 0.25 kPa (0.00025 MPa): below Hj, no length.
//   5009, Q 5 L/s: dg 34.4 mm: Vg 5.37976, Hj 0.0103294, L = 9.69 m;
//     内外涂塑复合钢管 DN15, dg 14.1 mm: Vg 32.0215, Hj 0.365958 > 0.25: no length.
//   7007, Q 35 L/s, dg 133.5 mm: Vg 2.50044, Hj 0.00223141; 0.25 MPa: L = 270.24 m;
//     0.25 kPa: below Hj, no length.
// 15001 north, k3 0.70, L 2.0, IZ 1.0, α1 0.41, k1 1.23, n 0.45, F 3.18: τ = 0.7·2^0.41 = 0.930080 h,
//   τ^0.45 = 0.967918. Rain Sp/τ^n against μ = 1.23·Sp^β1:
//     Sp 95, β1 0.61: 98.1498 − 19.7841 → Qp = 0.278·78.3657·3.18 = 69.28 m3/s;
//     Sp 1.6: 1.65305 − 1.63839 → Qp = 0.278·0.014655·3.18 = 0.01 m3/s;
//     Sp 1.5: 1.54973 < μ 1.57515: no runoff, Qp 0; β1 1.5: μ = 1.23·95^1.5 = 1138.91 > 98.15: Qp 0.
// 2004, m 84, qr 80, T 24 h, kh 2.75, Cγ 1.15, k1 1.5, T1 4 h: Qp/[(tr−tl)·C·ρr] = m·qr·Cγ/T, so
//   Vr = k1·T1·m·qr·Cγ·(kh/T − 1/T5) = 46368·(0.1145833 − 1/T5):
//     T5 10 h: 676.20 L; T5 8.8 h: 43.91 L; T5 8.7 h: −16.66, T5 5 h: −3960.60 → no storage.
// 60002 hypsometric, T 20 ℃: h = [(P0/P)^(1/5.257) − 1]·293.15/0.0065 (m).
//   P0 101.325 kPa: P 90.25 kPa → 1004.03 m; 100 kPa → 113.07 m; 50 kPa → 6485.38 m.
//   P0 10.33 mH2O = 10.33/101.972 MPa = 101.3023 kPa: P 90.25 → 1002.07 m.
//   Out of [50, 110] kPa: P0 5 kPa, P0 101.325 Pa, P 49.9 and 110.1 kPa, P 90.25 MPa.
// 15002, ψ 0.05, h 41, z 20, F 3.18: ψ·(h−z)^1.5·F^0.8 = 0.05·96.2341·2.52300 = 12.1406;
//   β 1, γ 1, δ 0.99: 12.02 m3/s; β 0.85: 10.22; δ 1: 12.14.
// 2001: a row's hot water of a heat Q is Q/[(tr−tl)·C·ρr·Cγ]; with Q = Kh·Qp or Qp and
//   Qp = m·qr·C·(tr−tl)·ρr·Cγ/T, ρr and Cγ cancel: design hour Kh·m·qr/T, average hour m·qr/T.
//   住宅 (80 L/(人·d), 100 persons, 24 h, Kh 2.75), in step: 2.75·100·80/24 = 916.67 L/h.
//   别墅 (110 L/(人·d), 50 persons, 24 h, Kh 2.47):
//     not in step (与住宅不一致) it adds its average hour, 50·110/24 = 229.17 L/h:
//       total 916.67 + 229.17 = 1145.83 L/h (not 916.67 + 566.04 = 1482.71);
//     in step it adds its design hour, 2.47·50·110/24 = 566.04 L/h: total 1482.71 L/h.
// 1010 and 5001 (Darcy): 0.01 L/s in DN15 (12.7 mm) gives 0.079 m/s, in 15.7 mm 0.052 m/s; a
//   zero flow has no Reynolds number and so no friction factor.
struct TImpossibleCase {
  int id;
  const char* steps;  // driver steps separated by ';', before "计  算" is pressed
  const char* toast;  // "" none
  const char* result;
  const char* shown;
  const char* color = "";  // "#AARRGGBB" of the result, "" unchecked
  const char* book = "";   // a text the book holds, "" unchecked
};

const char* const kTooNarrow = "节流管局部损失已大于减压值，请加大节流管管径！";
const char* const kNoRunoff = "损失参数μ不小于平均雨强Sp/τ^n，不产生径流，设计流量Qp为0";
const char* const kNoStorage = "热泵设计小时供热量已满足设计小时耗热量，按此公式无需贮热容积";
const char* const k2001Rows = "edt_UserWaterQuantity=100;click:btnAdd;cbb_HouseType=别墅";

const TImpossibleCase kImpossibleCases[] = {
    // Throttle pipes: a drop below the local loss has no length, said by name.
    {6006, "", "", "edt_ThrottlePipeLength_Out", "16.70", kBlack, "=16.70 (m)"},
    {6006, "cbb_PressureLossType=kPa", kTooNarrow, "edt_ThrottlePipeLength_Out", "", kRed,
     "已大于减压值Hg=0.00025 MPa，任何长度的节流管都不能得到此减压值，应加大节流管管径。"},
    {6006, "edt_PressureLoss_IN=0.0174", "", "edt_ThrottlePipeLength_Out", "0.0007", kRed},
    {6006, "edt_PressureLoss_IN=0.0173", kTooNarrow, "edt_ThrottlePipeLength_Out", "", kRed, "=0.01739 (MPa)"},
    {5009, "", "", "edt_ThrottlePipeLength_Out", "9.69", kBlack},
    {5009, "Cbb_PipeName=#1", kTooNarrow, "edt_ThrottlePipeLength_Out", "", kRed, "=0.3660 (MPa)"},
    {7007, "", "", "edt_ThrottlePipeLength_Out", "270.24", kBlack},
    {7007, "cbb_PressureLossType=#1", kTooNarrow, "edt_ThrottlePipeLength_Out", "", kRed},
    // Culvert flood: a loss at least the rain intensity forms no runoff.
    {15001, "", "", "edt_Qp", "69.28", "", "  =69.28 (m3/s)"},
    {15001, "edt_Sp=1.6", "", "edt_Qp", "0.01"},
    {15001, "edt_Sp=1.5", kNoRunoff, "edt_Qp", "0.00", "", "  =1.550 (mm/h)"},
    {15001, "edt_b1=1.5", kNoRunoff, "edt_Qp", "0.00", "",
     "损失参数μ=1138.91 mm/h，不小于平均雨强Sp/τ^n，降雨全部损失，不产生径流，故设计流量Qp=0 m3/s。"},
    // Heat-pump tank: a pump that covers the peak needs no storage by the formula.
    {2004, "", "", "edt_TankV", "676.20", kBlack},
    {2004, "edt_RunTime=8.8", "", "edt_TankV", "43.91", kBlack},
    {2004, "edt_RunTime=8.7", kNoStorage, "edt_TankV", "0.00", kRed},
    {2004, "edt_RunTime=5", kNoStorage, "edt_TankV", "0.00", kRed, "按此公式无需贮热容积，Vr=0 L。"},
    // Altitude: both pressures an inhabited atmosphere, in the unit chosen.
    {60002, "", "", "edt_Altitude", "1004.03"},
    {60002, "edt_CurrentPressure=100", "", "edt_Altitude", "113.07"},
    {60002, "edt_CurrentPressure=50", "", "edt_Altitude", "6485.38"},
    {60002, "edt_CurrentPressure=49.9", "当地实测大气压输入有误！", "edt_CurrentPressure", "49.9"},
    {60002, "edt_CurrentPressure=110.1", "当地实测大气压输入有误！", "edt_CurrentPressure", "110.1"},
    // The unit combo routes the number as typed: 90.25 MPa is no atmosphere.
    {60002, "cbb_CurrentPressureType=#0", "当地实测大气压输入有误！", "edt_CurrentPressure", "90.25"},
    {60002, "cbb_CurrentPressureType=#0;edt_CurrentPressure=0.09025", "", "edt_Altitude", "1004.03"},
    {60002, "edt_StandardP0=5", "标准大气压输入有误！", "edt_StandardP0", "5"},
    {60002, "cbb_StandardP0Type=#2", "标准大气压输入有误！", "edt_StandardP0", "101.325"},
    {60002, "cbb_StandardP0Type=#3;edt_StandardP0=10.33", "", "edt_Altitude", "1002.07"},
    // Culvert runoff: β, γ and δ reduce, each in (0, 1].
    {15002, "", "", "edt_Qp", "12.02"},
    {15002, "edt_β=0.85", "", "edt_Qp", "10.22"},
    {15002, "edt_β=12.3", "折减系数β应大于0且不大于1！", "edt_β", "12.3"},
    {15002, "edt_γ=1.01", "折减系数γ应大于0且不大于1！", "edt_γ", "1.01"},
    {15002, "edt_δ=0", "折减系数δ应大于0且不大于1！", "edt_δ", "0"},
    {15002, "edt_δ=1", "", "edt_Qp", "12.14"},
    // Hot-water total: each row adds the water of the heat it adds.
    {2001, "cbb_SameTimeWithHouse=与住宅不一致;edt_UserWaterQuantity=50;click:btnAdd", "", "edt_HotWaterPerHour",
     "1145.83", "", "设计小时热水量 = 916.67+229.17 (L/h)"},
    {2001, "cbb_SameTimeWithHouse=与住宅一致;edt_UserWaterQuantity=50;click:btnAdd", "", "edt_HotWaterPerHour",
     "1482.71", "", "设计小时热水量 = 916.67+566.04 (L/h)"},
    // Darcy friction: a zero flow is the flow's own mistake.
    {1010, "edt_Flow=0", "流量输入有误！", "edt_Flow", "0"},
    {1010, "edt_Flow=0.01", "", "edt_FlowSpeed", "0.08"},
    {5001, "edt_Flow=0", "流量输入有误！", "edt_Flow", "0"},
    {5001, "edt_Flow=0.01", "", "edt_FlowSpeed", "0.05"},
};

TEST(ImpossibleResultsTable, EachBoundaryGivesTheSoundResultOnBothSides) {
  QList<QStringList> cases;
  for (const TImpossibleCase& c : kImpossibleCases) {
    QStringList args{QString::number(c.id)};
    if (c.id == 2001) args += QString::fromUtf8(k2001Rows).split(u';', Qt::SkipEmptyParts);
    args += QString::fromUtf8(c.steps).split(u';', Qt::SkipEmptyParts);
    args << QStringLiteral("click:Btn_CalcNow") << QStringLiteral("get:") + QString::fromUtf8(c.result)
         << QStringLiteral("get:Memo_CalcBook");
    cases << args;
  }
  const QList<mervoxtest::TDriven> runs = mervoxtest::RunDriverCases(cases);
  ASSERT_EQ(runs.size(), cases.size());
  for (qsizetype i = 0; i < runs.size(); ++i) {
    const TImpossibleCase& c = kImpossibleCases[i];
    const mervoxtest::TDriven& d = runs[i];
    MERVOX_TRACE_ROW(kImpossibleCases, c);
    SCOPED_TRACE(cases[i].join(u' ').toStdString());
    ASSERT_EQ(d.code, 0) << d.err.toStdString();
    if (*c.toast) {
      EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.toast)});
    } else {
      EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join(u'|').toStdString();
    }
    const QString result = QString::fromUtf8(c.result);
    EXPECT_EQ(d.Get(result), QString::fromUtf8(c.shown));
    if (*c.color) {
      EXPECT_EQ(d.Color(result), QString::fromUtf8(c.color));
    }
    const QString book = d.Get(QStringLiteral("Memo_CalcBook"));
    // No book shows a length, flood or volume below zero where there is none.
    if (c.id == 5009 || c.id == 6006 || c.id == 7007 || c.id == 15001 || c.id == 2004) {
      EXPECT_FALSE(book.contains(QStringLiteral("=-"))) << book.toStdString();
    }
    if (*c.book) {
      EXPECT_TRUE(book.contains(QString::fromUtf8(c.book))) << book.toStdString();
    }
  }
}

}  // namespace
