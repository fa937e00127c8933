// A typed value and a click, on the shipped data file: each refusal says its own field's message
// (never the arithmetic guard's words, never another field's), each accepted neighbour computes,
// and a result that cannot be given is said in words. Values worked by hand are in the comments.

#include <gtest/gtest.h>

#include "FormDriverClient.h"

#include <QString>
#include <QStringList>

namespace {

using mervoxtest::Drive;
using mervoxtest::TDriven;

// Where the value is typed: an edit of the form, or a field of 4001's storm-formula editor (opened
// with its "+" button first).
enum class TPlace { Input, StormEditor };

struct TTypedEntryCase {
  int id;
  TPlace place;
  const char* control;
  const char* typed;
  const char* button;  // empty: "计  算"
  const char* toast;   // empty: none
  const char* result = nullptr;
  const char* shown = nullptr;
};

const char* const kEditorDisplay = "q=1558(1+0.955lgP)/(t+5.551)^0.835 (L/s.ha)";
// No options file is open under the driver: an added formula holds for the session and says so.
const char* const kEditorAdded = "未能保存：没有打开的选项文件（未登录），本次使用期间有效";
const char* const kNoInsulation = "按最大允许热损失量计算，可不设置保温层";

const TTypedEntryCase kTypedEntryFaultCases[] = {
    // 4001's editor: A scales the intensity (0 is no rain), C weighs lg P (0 leaves it out), b
    // shifts t, n is the decay exponent.
    {4001, TPlace::StormEditor, "Edit_a1_1", "-1558", "btn_AddCustomStorm", "167A1应大于0！"},
    {4001, TPlace::StormEditor, "Edit_a1_1", "0", "btn_AddCustomStorm", "167A1应大于0！"},
    {4001, TPlace::StormEditor, "Edit_a1_1", "1558", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     kEditorDisplay},
    {4001, TPlace::StormEditor, "Edit_c_1", "-0.955", "btn_AddCustomStorm", "C不能小于0！"},
    {4001, TPlace::StormEditor, "Edit_c_1", "0", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0lgP)/(t+5.551)^0.835 (L/s.ha)"},
    {4001, TPlace::StormEditor, "Edit_b_1", "-5", "btn_AddCustomStorm", "b不能小于0！"},
    {4001, TPlace::StormEditor, "Edit_b_1", "0", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0.955lgP)/(t+0)^0.835 (L/s.ha)"},
    {4001, TPlace::StormEditor, "Edit_n_1", "-0.835", "btn_AddCustomStorm", "n应大于0且不大于2！"},
    {4001, TPlace::StormEditor, "Edit_n_1", "2.5", "btn_AddCustomStorm", "n应大于0且不大于2！"},
    {4001, TPlace::StormEditor, "Edit_n_1", "2", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0.955lgP)/(t+5.551)^2 (L/s.ha)"},
    {4001, TPlace::StormEditor, "Edit_n_1", ".", "btn_AddCustomStorm", "n输入有误！"},
    // 8001: C1/(100−C1) has no value at 100 %.
    {8001, TPlace::Input, "edt_C1", "100", "", "设计浓度C1输入有误！"},
    {8001, TPlace::Input, "edt_C1", "99.9", "", ""},
    // 3002: qp = 0.12·1.5·√800 + 1.5 = 6.591 L/s, above the 6.4 L/s of any stack form 1 takes.
    {3002, TPlace::Input, "edt_DL", "800", "", "", "Layout_LiGuanError", "31"},
    {3002, TPlace::Input, "edt_DL", "800", "", "", "edt_DesignFlow", "6.59"},
    {3002, TPlace::Input, "edt_DL", "500", "", "", "Layout_LiGuanError", "0"},
    // 3002 filled to 5 %: no horizontal size carries qp = min(1.922, 5.5·0.33) = 1.815 L/s, and the
    // empty capacity is explained.
    {3002, TPlace::Input, "edt_Fullness", "0.05", "", "横管流量过大，请调整坡度、充满度或换横管材质！",
     "edt_HengGuanDiamter", "无合适管径"},
    {3002, TPlace::Input, "edt_Fullness", "0.5", "", ""},
    // 10001 at Ta 12.3 ℃, DN50 (60 mm), the first material λ = 0.034 + 0.00013·Tm:
    //   TL 16.3: [Q] = 52 − 0.64·33.7 = 30.432, Ts = 14.9167, (T0−Ts)/(0.8[Q]) = 0.05682 < 1/αs
    //            = 0.08598, so the right side is negative: no insulation;
    //   TL 17.2: [Q] 31.008, Ts 14.9662, 0.09005 − 0.08598 = 0.00406, Tm 16.08, λ 0.0360904,
    //            R = 0.000293 < 61·ln(61/60)/1000 = 0.001008: D1 61, δ 0.5, δ5 5.
    {10001, TPlace::Input, "edt_LiquidTemp", "16.3", "", kNoInsulation, "edt_BestInsulationLayerThickness", "0.00"},
    {10001, TPlace::Input, "edt_LiquidTemp", "17.2", "", "", "edt_BestInsulationLayerThickness", "5.00"},
    // 10002, dn50 (40.8 mm bore), λf 0.24: T0 = 12.3 + (TL−12.3)/1.246337.
    //   TL 17.3: T0 16.3118, [Q] 30.4395, Ts 14.9173, 0.05726 < 0.08598: no insulation;
    //   TL 20:   T0 18.4781, [Q] 31.826, Ts 15.0365, 0.13517 − 0.08598 = 0.04919, Tm 16.76,
    //            λ 0.0361788, R = 0.003559: 53·ln(53/50)/1000 = 0.003088 < R < 54·ln(54/50)/1000
    //            = 0.004156, so D1 54, δ 2, δ5 5.
    {10002, TPlace::Input, "edt_LiquidTemp", "17.3", "", kNoInsulation, "edt_InsulationLayerThickness", "0.00"},
    {10002, TPlace::Input, "edt_LiquidTemp", "20", "", "", "edt_InsulationLayerThickness", "2.00"},
};

TEST(TypedEntryFaults, EachRefusalSaysItsFieldAndEachNeighbourComputes) {
  for (const TTypedEntryCase& c : kTypedEntryFaultCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.id).arg(c.control, c.typed).toStdString());
    QStringList steps{QString::number(c.id)};
    if (c.place == TPlace::StormEditor) steps << QStringLiteral("click:btn_NewRainFormula");
    steps << QString::fromUtf8(c.control) + QLatin1Char('=') + QString::fromUtf8(c.typed);
    steps << QStringLiteral("click:") + (*c.button ? QString::fromUtf8(c.button) : QStringLiteral("Btn_CalcNow"));
    if (c.result) steps << QStringLiteral("get:") + QString::fromUtf8(c.result);
    const TDriven d = Drive(steps);
    EXPECT_EQ(d.toasts, *c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList())
        << d.toasts.join('|').toStdString();
    if (c.result) {
      EXPECT_EQ(d.Get(QString::fromUtf8(c.result)), QString::fromUtf8(c.shown));
    }
  }
}

}  // namespace
