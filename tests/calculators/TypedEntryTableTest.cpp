// Every place a number is typed, on the shipped data file: (calculator, place, typed text) ->
// the field's own message, or a result. Each refusal has an accepted neighbour that computes,
// so a row cannot pass by refusing everything. Expected results are worked by hand.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "TestSupport.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

void RegisterAllPlugins();

namespace {

// Where the text is typed and what is pressed after it.
enum class TPlace {
  Field,     // an edit, then the button
  Combo,     // an editable combo's text (an item's exact text picks that item), then the button
  AddPanel,  // an add panel's edit, then the add button, then "计  算"
  GridCell,  // "grid[row,col]", then the button
  Editor,    // a field of 4001's storm-formula editor (opened with its "+" first), then the button
};

struct TTypedEntry {
  int id;
  TPlace place;
  const char* control;
  const char* text;
  const char* button;       // "" presses "计  算"
  const char* toast;        // "" none
  const char* result = "";  // a control whose text is then checked ("" none)
  const char* shown = "";
  const char* before = "";  // "name=text;..." typed first into edits or combos
};

// Hand-worked results (the rows below the grid cells carry theirs beside them):
// 8001, V 1000 m3, C1 10 %, T 20 ℃, h 0 m: S = 0.1269 + 0.000513 × 20 = 0.13716 m3/kg,
//   W = V/S × C1/(100 − C1) = 810.08 kg, Qx = W/t = 101.26 kg/s at t = 8 s.
// 5012 top-mounted, H' 58.6 m, H1 6.7 m, H2 1.85 m, P0 0.24 MPa: the start pressure's largest bound
//   is P0 + 0.02 = 0.26 MPa (over 15 − H1 and H2 + 7 m), so P = 0.26 MPa + (H1 + H' − 7…10 m)
//   = 0.26 + 58.3/101.97 … 0.26 + 55.3/101.97 MPa = 0.83~0.80 MPa.
// 5010, DN150 (di 150 mm), wall 4.5 mm, K 2.1×10^9 Pa: c = 1435/√(1 + K/E × di/δ);
//   E 20.6×10^10 Pa: 1435/√1.33981 = 1239.74 m/s; E 9.8×10^10 Pa: 1435/√1.71429 = 1096.00 m/s.
// 2001, 80 L/(人·d), 100 persons, Kh 2.75, 24 h: Qr = Kh × m × qr / T = 916.67 L/h.
// 4002, one surface of ψ 0.35: the weighted ψ is 0.35 whatever its area.
// 1003, l 2.5 m, n 2: L = 5 m.
// 1004 fixture counter, first fixture's equivalent 1.00, 3 of them, 1 section: 3.
const char* const kEditorDisplay = "q=1558(1+0.955lgP)/(t+5.551)^0.835 (L/s.ha)";
// No options file is open under the driver: an added formula holds for the session and says so.
const char* const kEditorAdded = "未能保存：没有打开的选项文件（未登录），本次使用期间有效";
const char* const kNoInsulation = "按最大允许热损失量计算，可不设置保温层";

const TTypedEntry kTypedEntries[] = {
    // Editable combos read what was typed, strictly, with the field's sign and magnitude.
    {8001, TPlace::Combo, "ComboEdt_t", "1e-13", "", "喷放时间t输入有误！"},
    {8001, TPlace::Combo, "ComboEdt_t", "1e-320", "", "喷放时间t输入有误！"},
    {8001, TPlace::Combo, "ComboEdt_t", "-5", "", "喷放时间t输入有误！"},
    {8001, TPlace::Combo, "ComboEdt_t", " \uFF18 ", "", "", "edt_Qx", "101.26"},
    {5012, TPlace::Combo, "ComboEdt_P0", "1e308", "", "气压水罐充气压力P0输入有误！"},
    {5012, TPlace::Combo, "ComboEdt_P0", "-1e308", "", "气压水罐充气压力P0输入有误！"},
    {6008, TPlace::Combo, "ComboEdt_P0", "1e20", "", "气压水罐充气压力P0输入有误！"},
    {5012, TPlace::Combo, "ComboEdt_P0", "0.24", "", "", "edt_P", "0.83~0.80"},
    {5010, TPlace::Combo, "ComboEdt_TanXingMoLiang", "-5", "", "管道材料弹性模量输入有误！"},
    {5010, TPlace::Combo, "ComboEdt_TanXingMoLiang", "1e-320", "", "管道材料弹性模量输入有误！"},
    {5010, TPlace::Combo, "ComboEdt_TanXingMoLiang", "E=9.8", "", "管道材料弹性模量输入有误！"},
    {5010, TPlace::Combo, "ComboEdt_TanXingMoLiang", "20.6", "", "", "edt_ShuiJiBoSpeed", "1239.74"},
    {5010, TPlace::Combo, "ComboEdt_TanXingMoLiang", "铸铁管 E＝9.8", "", "", "edt_ShuiJiBoSpeed", "1096.00"},
    // Add panels: each quota, count and area with its sign and range at "添  加".
    {4002, TPlace::AddPanel, "edt_下垫面面积", "0", "btn_Add", "面积输入有误！"},
    {4002, TPlace::AddPanel, "edt_下垫面面积", "-0", "btn_Add", "面积输入有误！"},
    {4002, TPlace::AddPanel, "edt_雨量径流系数", "1.2", "btn_Add", "雨量径流系数输入有误！"},
    {4002, TPlace::AddPanel, "edt_下垫面面积", "100", "btn_Add", "", "edt_综合雨量径流系数", "0.35"},
    {2001, TPlace::AddPanel, "edt_MaxDayStandard", "-80", "btnAdd", "热水定额输入有误！", "", "",
     "edt_UserWaterQuantity=100"},
    {2001, TPlace::AddPanel, "edt_MaxDayStandard", "80", "btnAdd", "", "edt_HotWaterPerHour", "916.67",
     "edt_UserWaterQuantity=100"},
    {2002, TPlace::AddPanel, "edt_UsePercent", "150", "btnAdd", "同时使用百分数输入有误！"},
    {3005, TPlace::AddPanel, "edt_MaxDayStandard", "-80", "btn_Add", "用水定额输入有误！"},
    {3008, TPlace::AddPanel, "edt_SubPipeNum", "0", "btn_AddSubPipe", "通气管数量输入有误！"},
    {1003, TPlace::AddPanel, "edt_GJNum", "1.5", "btn_AddGJ", "管件数量输入有误！"},
    {1003, TPlace::AddPanel, "edt_GJNum", "2", "btn_AddGJ", "", "edt_TotalPipeL", "5.00", "edt_PipeL=2.5"},
    // Grid cells: counts whole and never negative.
    {1004, TPlace::GridCell, "StrGrid_CalcDL[0,2]", "-3", "btn_ReturnAllDL", "请输入正确的数字！"},
    {1004, TPlace::GridCell, "StrGrid_CalcDL[0,2]", "3", "btn_ReturnAllDL", "", "edt_DLPerHouse", "3"},
    {1006, TPlace::GridCell, "StrGrid_CalcDL[0,1]", "-2", "", "请输入正确的数字！"},
    {3003, TPlace::GridCell, "StrGrid_CalcDL[0,1]", "1.5", "", "请输入正确的数字！"},
    {3003, TPlace::GridCell, "StrGrid_CalcDL[0,3]", "150", "", "请输入正确的数字！", "", "", "StrGrid_CalcDL[0,1]=1"},
    // 4001's editor: A scales the intensity (0 is no rain), C weighs lg P (0 leaves it out), b
    // shifts t, n is the decay exponent.
    {4001, TPlace::Editor, "Edit_a1_1", "-1558", "btn_AddCustomStorm", "167A1应大于0！"},
    {4001, TPlace::Editor, "Edit_a1_1", "0", "btn_AddCustomStorm", "167A1应大于0！"},
    {4001, TPlace::Editor, "Edit_a1_1", "1558", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     kEditorDisplay},
    {4001, TPlace::Editor, "Edit_c_1", "-0.955", "btn_AddCustomStorm", "C不能小于0！"},
    {4001, TPlace::Editor, "Edit_c_1", "0", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0lgP)/(t+5.551)^0.835 (L/s.ha)"},
    {4001, TPlace::Editor, "Edit_b_1", "-5", "btn_AddCustomStorm", "b不能小于0！"},
    {4001, TPlace::Editor, "Edit_b_1", "0", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0.955lgP)/(t+0)^0.835 (L/s.ha)"},
    {4001, TPlace::Editor, "Edit_n_1", "-0.835", "btn_AddCustomStorm", "n应大于0且不大于2！"},
    {4001, TPlace::Editor, "Edit_n_1", "2.5", "btn_AddCustomStorm", "n应大于0且不大于2！"},
    {4001, TPlace::Editor, "Edit_n_1", "2", "btn_AddCustomStorm", kEditorAdded, "StringGrid_CustomStorm[0,1]",
     "q=1558(1+0.955lgP)/(t+5.551)^2 (L/s.ha)"},
    {4001, TPlace::Editor, "Edit_n_1", ".", "btn_AddCustomStorm", "n输入有误！"},
    // 8001: C1/(100−C1) has no value at 100 %.
    {8001, TPlace::Field, "edt_C1", "100", "", "设计浓度C1输入有误！"},
    {8001, TPlace::Field, "edt_C1", "99.9", "", ""},
    // 3002: qp = 0.12·1.5·√800 + 1.5 = 6.591 L/s, above the 6.4 L/s of any stack form 1 takes.
    {3002, TPlace::Field, "edt_DL", "800", "", "", "Layout_LiGuanError", "31"},
    {3002, TPlace::Field, "edt_DL", "800", "", "", "edt_DesignFlow", "6.59"},
    {3002, TPlace::Field, "edt_DL", "500", "", "", "Layout_LiGuanError", "0"},
    // 3002 filled to 5 %: no horizontal size carries qp = min(1.922, 5.5·0.33) = 1.815 L/s, and the
    // empty capacity is explained.
    {3002, TPlace::Field, "edt_Fullness", "0.05", "", "横管流量过大，请调整坡度、充满度或换横管材质！",
     "edt_HengGuanDiamter", "无合适管径"},
    {3002, TPlace::Field, "edt_Fullness", "0.5", "", ""},
    // 10001 at Ta 12.3 ℃, DN50 (60 mm), the first material λ = 0.034 + 0.00013·Tm:
    //   TL 16.3: [Q] = 52 − 0.64·33.7 = 30.432, Ts = 14.9167, (T0−Ts)/(0.8[Q]) = 0.05682 < 1/αs
    //            = 0.08598, so the right side is negative: no insulation;
    //   TL 17.2: [Q] 31.008, Ts 14.9662, 0.09005 − 0.08598 = 0.00406, Tm 16.08, λ 0.0360904,
    //            R = 0.000293 < 61·ln(61/60)/1000 = 0.001008: D1 61, δ 0.5, δ5 5.
    {10001, TPlace::Field, "edt_LiquidTemp", "16.3", "", kNoInsulation, "edt_BestInsulationLayerThickness", "0.00"},
    {10001, TPlace::Field, "edt_LiquidTemp", "17.2", "", "", "edt_BestInsulationLayerThickness", "5.00"},
    // 10001 at TL 35 ℃, Ta 30 ℃: [Q] = 52 − 0.64·(50 − 35) = 42.4 W/m2; the bare pipe's loss
    // αs·(T0 − Ta) = 11.63·5 = 58.15 W/m2 stays under the 0.8 safety margin's 1.8·[Q] = 76.32, so the
    // right side is negative and no insulation is needed.
    {10001, TPlace::Field, "edt_LiquidTemp", "35", "", kNoInsulation, "edt_BestInsulationLayerThickness", "0.00",
     "edt_YearAverageTemp=30"},
    // 10002, dn50 (40.8 mm bore), λf 0.24: T0 = 12.3 + (TL−12.3)/1.246337.
    //   TL 17.3: T0 16.3118, [Q] 30.4395, Ts 14.9173, 0.05726 < 0.08598: no insulation;
    //   TL 20:   T0 18.4781, [Q] 31.826, Ts 15.0365, 0.13517 − 0.08598 = 0.04919, Tm 16.76,
    //            λ 0.0361788, R = 0.003559: 53·ln(53/50)/1000 = 0.003088 < R < 54·ln(54/50)/1000
    //            = 0.004156, so D1 54, δ 2, δ5 5.
    {10002, TPlace::Field, "edt_LiquidTemp", "17.3", "", kNoInsulation, "edt_InsulationLayerThickness", "0.00"},
    {10002, TPlace::Field, "edt_LiquidTemp", "20", "", "", "edt_InsulationLayerThickness", "2.00"},
};

class TypedEntryTable : public mervoxtest::ShippedCalculatorPages {
 protected:
  // Types text into an edit, a combo or a grid cell "grid[row,col]" of the form; false (with a
  // failure) when there is no such control.
  static bool Type(TFormTemplate* form, const QString& control, const QString& text) {
    static const QRegularExpression cellName(QStringLiteral("^(.+)\\[(\\d+),(\\d+)\\]$"));
    if (const QRegularExpressionMatch m = cellName.match(control); m.hasMatch()) {
      auto* grid = form->Control<QTableWidget>(m.captured(1));
      const int row = m.captured(2).toInt(), col = m.captured(3).toInt();
      if (!grid || row >= grid->rowCount() || col >= grid->columnCount()) {
        ADD_FAILURE() << "no cell " << control.toStdString();
        return false;
      }
      grid->setItem(row, col, new QTableWidgetItem(text));
      return true;
    }
    if (QLineEdit* edit = form->Edit(control)) {
      edit->setText(text);
      return true;
    }
    if (QComboBox* combo = form->Combo(control)) {
      const int item = combo->findText(text);
      if (item >= 0) combo->setCurrentIndex(item);
      else combo->setEditText(text);
      return true;
    }
    ADD_FAILURE() << "no control " << control.toStdString();
    return false;
  }
  // What a result shows: an edit's text, a grid cell's "grid[row,col]" text, or a row's height
  // (0 while collapsed).
  static QString Read(TFormTemplate* form, const QString& control) {
    static const QRegularExpression cellName(QStringLiteral("^(.+)\\[(\\d+),(\\d+)\\]$"));
    if (const QRegularExpressionMatch m = cellName.match(control); m.hasMatch()) {
      auto* grid = form->Control<QTableView>(m.captured(1));
      const QAbstractItemModel* model = grid ? grid->model() : nullptr;
      const int row = m.captured(2).toInt(), col = m.captured(3).toInt();
      if (!model || row >= model->rowCount() || col >= model->columnCount()) return QStringLiteral("<no cell>");
      return model->index(row, col).data(Qt::DisplayRole).toString();
    }
    if (QLineEdit* edit = form->Edit(control)) return edit->text();
    if (TCalcRow* row = form->RowByName(control)) return QString::number(row->RowHeight());
    return QStringLiteral("<no control>");
  }
};

TEST_F(TypedEntryTable, EveryPlaceANumberIsTypedReadsItWithTheFieldsRule) {
  for (const TTypedEntry& c : kTypedEntries) {
    MERVOX_TRACE_ROW(kTypedEntries, c);
    SCOPED_TRACE(QStringLiteral("%1 %2=%3")
                     .arg(c.id)
                     .arg(QString::fromUtf8(c.control), QString::fromUtf8(c.text))
                     .toStdString());
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    toasts.clear();
    for (const QString& step : QString::fromUtf8(c.before).split(u';', Qt::SkipEmptyParts)) {
      const qsizetype eq = step.indexOf(u'=');
      ASSERT_TRUE(Type(form, step.left(eq), step.mid(eq + 1)));
    }
    if (c.place == TPlace::Editor) {
      auto* open = form->Control<QAbstractButton>(QStringLiteral("btn_NewRainFormula"));
      ASSERT_NE(open, nullptr);
      open->click();
    }
    ASSERT_TRUE(Type(form, QString::fromUtf8(c.control), QString::fromUtf8(c.text)));
    auto* button = *c.button ? form->Control<QAbstractButton>(QString::fromUtf8(c.button)) : form->Btn_CalcNow;
    ASSERT_NE(button, nullptr) << c.button;
    button->click();
    if (c.place == TPlace::AddPanel && toasts.isEmpty()) form->Btn_CalcNow->click();
    if (*c.toast) {
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    }
    if (*c.result) {
      EXPECT_EQ(Read(form, QString::fromUtf8(c.result)), QString::fromUtf8(c.shown));
    }
  }
}

// No editable combo escapes the reader: each one of every registered calculator is a declared
// typed number with the sign its quantity may take.
TEST_F(TypedEntryTable, EveryEditableComboIsReadAsATypedNumberOfDeclaredSign) {
  QStringList unread;
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_GE(ids.size(), 70);
  int editable = 0;
  for (int id : ids) {
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr) << id;
    for (QComboBox* combo : form->Panel_Child->findChildren<QComboBox*>()) {
      if (!combo->isEditable()) continue;
      ++editable;
      const std::vector<TCalcRowDesc>& rows = form->RowDescs();
      auto d = std::find_if(rows.begin(), rows.end(), [combo](const TCalcRowDesc& r) { return r.control == combo; });
      if (d == rows.end() || !d->typedNumber || d->sign == TSign::Undeclared)
        unread << QStringLiteral("%1 %2").arg(id).arg(combo->objectName());
    }
  }
  EXPECT_GE(editable, 4);  // 5010, 5012, 6008, 8001
  EXPECT_TRUE(unread.isEmpty()) << unread.join(u'\n').toStdString();
}

}  // namespace
