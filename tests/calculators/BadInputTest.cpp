// Bad input on the seven calculators, on the shipped data file: a quantity of the wrong sign is
// refused with its field's own message, and a whole entry (a paste, a set) holding a character
// the field's filter refuses is refused whole, so the last calculation's values stand.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "DBFixture.h"
#include "FormDriverClient.h"
#include "TestSupport.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include "FilterEdit.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <functional>

void RegisterAllPlugins();

namespace {

class BadInput : public mervoxtest::ShippedCalculatorPages {
 protected:
  // Opens calculator id afresh, types text into field and clicks button ("计  算" when empty);
  // what the click toasted is in `toasts`. Null (with a failure) when a control is missing.
  TFormTemplate* EnterAndClick(int id, const char* field, const char* text, const char* button = "") {
    TFormTemplate* form = Open(id);
    if (!form) {
      ADD_FAILURE() << "calculator " << id << " has no form";
      return nullptr;
    }
    toasts.clear();
    QLineEdit* edit = form->Edit(field);
    QAbstractButton* b = *button ? form->Control<QAbstractButton>(button) : form->Btn_CalcNow;
    if (!edit || !b) {
      ADD_FAILURE() << "no " << field << " or " << (*button ? button : "Btn_CalcNow");
      return nullptr;
    }
    edit->setText(QString::fromUtf8(text));
    b->click();
    return form;
  }
};

struct TCase {
  int id;
  const char* field;
  const char* text;
  const char* toast;  // "" accepted
};

// The sign each quantity may take. 0 stays meaningful where the calculator gives it a result
// or a message of its own (no flow, no length, a smooth wall, a zero diameter or roughness).
const TCase kSignCases[] = {
    {1001, "edt_PipeLength", "-1000", "管长输入有误！"},
    {1001, "edt_PipeLength", "0", ""},
    {1001, "edt_Flow", "-1", "流量输入有误！"},
    {1001, "edt_HWCoefficient", "0", "海姆威廉系数输入有误！"},
    {1001, "edt_HWCoefficient", "-140", "海姆威廉系数输入有误！"},
    {1001, "edt_InnerDiamter", "-5", "计算内径输入有误！"},
    {1002, "Edit_Flow", "-5", "流量输入有误！"},
    {1002, "edt_PipeLength", "-1", "管长输入有误！"},
    {3001, "edt_CrudeRadio", "-0.012", "管渠粗糙系数输入有误！"},
    {3001, "edt_CrudeRadio", "0", "粗糙系数n不能为0"},
    {3001, "edt_InnerDiamter", "-100", "管道计算内径输入有误！"},
    {3001, "edt_Gradient", "-5", "坡度不能为负"},
    {3007, "edt_CrudeRadio", "-1", "管渠粗糙系数输入有误！"},
    {5001, "edt_Flow", "-1000", "流量输入有误！"},
    {5001, "edt_DangLiangCuCaoDu", "-0.001", "当量粗糙度输入有误！"},
    {5001, "edt_DangLiangCuCaoDu", "0", ""},
    {5001, "edt_PipeLength", "-1", "管长输入有误！"},
    {5002, "edt_CuCaoXiShu", "-1", "管道粗糙系数输入有误！"},
    {5002, "edt_CuCaoXiShu", "0", "管道粗糙系数输入有误！"},
    {5002, "edt_Flow", "-10", "流量输入有误！"},
    {5003, "edt_HWCoefficient", "-120", "海姆威廉系数输入有误！"},
    {5003, "edt_InnerDiamter", "-1", "计算内径输入有误！"},
};

TEST_F(BadInput, AQuantityOfTheWrongSignIsRefusedWithItsFieldsMessage) {
  for (const TCase& c : kSignCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.id).arg(c.field, c.text).toStdString());
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    QLineEdit* edit = form->Edit(c.field);
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromUtf8(c.text));
    form->Btn_CalcNow->click();
    if (*c.toast) {
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
      EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
      EXPECT_FALSE(form->Memo_CalcBook->toPlainText().isEmpty());
    }
    toasts.clear();
  }
}

// Every numeric input of every registered calculator says which sign its quantity may take; a
// row that says nothing would let a negative length or flow through without a word.
TEST_F(BadInput, EveryNumericInputDeclaresItsSign) {
  const QString digits = QStringLiteral("1234567890.-");
  QStringList undeclared;
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_GE(ids.size(), 70);
  for (int id : ids) {
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr) << id;
    for (const TCalcRowDesc& d : form->RowDescs()) {
      if (d.kind != TRowKind::Input || !d.control) continue;
      bool numeric = d.valueKind != TValueKind::Text;
      if (auto* f = qobject_cast<TFilterEdit*>(d.control.data()); f && !numeric) {
        const QString chars = f->FilterChars();
        numeric =
            !chars.isEmpty() && std::all_of(chars.begin(), chars.end(), [&](QChar c) { return digits.contains(c); });
      }
      if (numeric && d.sign == TSign::Undeclared) undeclared << QStringLiteral("%1 %2").arg(id).arg(d.controlName);
    }
    if (Tplugin_P* p = GetHostFunc()->FindPlugin(id); p && p->FForm) {
      p->GivePanelBack();
      delete p->FForm.data();
    }
  }
  EXPECT_TRUE(undeclared.isEmpty()) << undeclared.size() << " undeclared:\n" << undeclared.join('\n').toStdString();
}

// The declared domains over the calculators: (calculator, input, value) -> refused with the
// field's own message, or accepted (""). The button is "计  算" unless a row list's "添  加" reads
// the edit. Signed quantities (temperatures, levels, interpolation points) take any sign.
TEST_F(BadInput, EveryCalculatorRefusesAQuantityOutsideItsDomain) {
  const struct {
    int id;
    const char* field;
    const char* text;
    const char* toast;
    const char* button;
  } cases[] = {
      {1003, "edt_GJNum", "-5", "管件数量输入有误！", "btn_AddGJ"},
      {1003, "edt_PipeL", "-0.5", "折算管长输入有误！", "btn_AddGJ"},
      {1008, "edt_WorkPressure", "-1", "工作压力输入有误！", ""},
      {1009, "edt_RongJiXiSHu", "-1", "气压罐容积系数β输入有误！", ""},
      {1009, "edt_Height", "-5", "", ""},
      {2004, "edt_UserWaterQuantity", "-1", "数量输入有误！", ""},
      {2004, "edt_ColdTemp", "-2", "", ""},
      {3006, "edt_Person", "-400", "餐厅用餐人数输入有误！", ""},
      {4001, "edt_FlowArea", "-500", "汇水面积F输入有误！", ""},
      {5010, "edt_Thickness", "-1", "管道壁厚输入有误！", ""},
      {8001, "edt_V", "-1", "防护区净容积V输入有误！", ""},
      {8001, "edt_T", "-20", "", ""},
      {11001, "edt_Flow", "-1", "流量输入有误！", ""},
      {12003, "edt_L", "-1", "钢管长度L输入有误！", ""},
      {15001, "edt_F", "-3", "汇水面积F输入有误！", ""},
      {60001, "edt_X", "-50", "", ""},
      {60002, "edt_StandardP0", "0", "标准大气压输入有误！", ""},
      {60004, "edt_Num", "-1000", "能源/工质数量输入有误！", "btn_AddGJ"},
      // A pipe diameter under 1 mm: velocities beyond any sense; 0 keeps its own message.
      {5010, "edt_InnerDiamter", "0.0000001", "计算内径输入有误！", ""},
      {1001, "edt_InnerDiamter", "0.5", "计算内径输入有误！", ""},
      {1001, "edt_InnerDiamter", "1", "", ""},
      {12001, "edt_D", "0.9", "管道外径D输入有误！", ""},
      // Values a routine would divide by (or take the logarithm of): refused before it runs.
      {1009, "edt_GongZuoYaLiBi", "0", "工作压力比αb输入有误！", ""},
      {1009, "edt_GongZuoYaLiBi", "1", "工作压力比αb输入有误！", ""},
      {1010, "edt_InnerDiamter", "0", "计算内径输入有误！", ""},
      {1010, "edt_DangLiangCuCaoDu", "0", "", ""},  // a smooth wall
      {1011, "edt_InnerDiamter", "0", "计算内径输入有误！", ""},
      {1011, "edt_CuCaoXiShu", "0", "管道粗糙系数输入有误！", ""},
      {1012, "edt_InnerDiamter", "0", "计算内径输入有误！", ""},
      {1012, "edt_HWCoefficient", "0", "海姆威廉系数输入有误！", ""},
      {1014, "edt_InnerDiamter", "0", "孔口内径取值有误！", ""},
      {1015, "edt_FlowPerWaterFaucet", "0", "单水嘴额定流量输入有误！", ""},
      {1015, "edt_NumPerWaterFaucet", "0", "水嘴总数输入有误！", ""},
      {1015, "edt_LoopTime", "0", "循环时间输入有误！", ""},
      {1015, "edt_EquipmentWorkTime", "0", "净水设备工作时间输入有误！", ""},
      {1016, "edt_ReductionCoefficient", "0", "折减系数ƒ输入有误！", ""},
      {1004, "edt_UseWaterTime", "0", "用水小时输入有误！", "btnAdd"},
      {1005, "edt_DL", "0", "管段当量输入有误！", "btn_Add"},
      {1007, "edt_UseWaterTime", "0", "使用时数输入有误！", "btn_Add"},
      {2001, "edt_UseWaterTime", "0", "使用时数输入有误！", "btnAdd"},
      {2001, "edt_HotLossRatio", "0", "热损失系数输入有误！", "btnAdd"},
      {2002, "edt_HotLossRatio", "0", "热损失系数输入有误！", "btnAdd"},
      {2003, "edt_XieMian_YearSun", "0", "年均日太阳辐射量输入有误！", ""},
      {2004, "edt_RunTime", "0", "热泵机组设计工作时间输入有误！", ""},
      {2004, "edt_UseWaterTime", "0", "使用时数输入有误！", ""},
      {2004, "edt_HotLossRatio", "0", "热损失系数输入有误！", ""},
      {2004, "edt_LoopWaterTempCha", "0", "循环进出水温差(5~10℃)输入有误！", ""},
      {3004, "edt_Flow", "0", "流量输入有误！", ""},
      {3006, "edt_DiningTime", "0", "用水历时输入有误！", ""},
      {4001, "edt_RepeatYear", "0", "重现期P输入有误！", ""},
      {4001, "edt_PipeNum", "0.5", "管道数量输入有误！", ""},  // rounds to no pipe
      {4001, "edt_PipeNum", "1.5", "", ""},                    // rounds to 2
      {4001, "edt_StormTime", "-0", "", ""},                   // 0 minutes: no minus sign in the formula
      {4003, "edt_GouW", "0", "天沟断面宽度B输入有误", ""},
      {4003, "edt_GouH", "0", "天沟断面深度H输入有误", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.id).arg(c.field, c.text).toStdString());
    TFormTemplate* form = EnterAndClick(c.id, c.field, c.text, c.button);
    ASSERT_NE(form, nullptr);
    if (*c.toast) {
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
    } else {
      EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    }
    if (*c.toast && !*c.button) {
      EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
    }
  }
}

// Inputs each valid alone but impossible together: the calculation says which relation fails and
// shows no result.
TEST_F(BadInput, InputsImpossibleTogetherGetTheRelationsMessage) {
  const struct {
    int id;
    const char* field;
    const char* text;
    const char* toast;
  } cases[] = {
      {2003, "edt_HotTemp", "0", "热水温度应高于冷水温度！"},
      {2003, "edt_HotTemp", "10", "热水温度应高于冷水温度！"},
      {2004, "edt_HotTemp", "0", "热水温度应高于冷水温度！"},
      {2005, "edt_HotTemp", "5", "加热后水的密度应小于加热前水的密度（热水温度应高于冷水温度）！"},
      {2005, "edt_P2", "0.4", "管内最大允许压力应大于膨胀罐管内水压力！"},
      {2005, "edt_P2", "0.5", "管内最大允许压力应大于膨胀罐管内水压力！"},      // = P1: no rise
      {1010, "edt_Temperature", "-60", "温度应在0~100℃之间"},                   // with the typed density
      {3009, "edt_LengQueShuiC", "100", "冷却水的温度应低于锅炉排污水温度！"},  // = the blow-down's
      {12003, "edt_D", "3", "钢管外径D应大于2倍公称壁厚t！"},
      {12003, "edt_D", "6.36", "钢管外径D应大于2倍公称壁厚t！"},
      {4001, "edt_RepeatYear", "0.0000001", "暴雨强度应大于0，重现期P过小！"},
      {1009, "edt_Height", "-100", "气压水罐最低工作压力应大于0，请检查几何高差！"},
      {1009, "edt_RongJiXiSHu", "100", "气压水罐起始压力不应小于0，请检查容积系数β！"},
      {1009, "edt_GongZuoYaLiBi", "1.5", "工作压力比αb输入有误！"},
      {3009, "edt_JiangWenChiPaiShiC", "1000", "降温池排水温度不应高于锅炉排污水温度！"},
      {5011, "edt_Altitude", "100000", "海拔高度超出表4-2的范围(0~4000m)！"},
      {6003, "edt_Height", "-10", "出错：设计扬程小于0，请检查高程差！"},
      {8001, "edt_C1", "150", "设计浓度C1输入有误！"},
      {8001, "edt_h", "99999999", "海拔高度h超出适用范围(-2000~11000m)！"},
      {8001, "edt_T", "-300", "灭火剂过热蒸汽比容应大于0，最低环境温度T过低！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.id).arg(c.field, c.text).toStdString());
    TFormTemplate* form = EnterAndClick(c.id, c.field, c.text);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
    if (c.id != 5011) {  // 5011 has no book
      EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
    }
  }
}

// A typed value that would make a formula divide by zero, leave its domain or overflow is refused
// before any arithmetic, with the field's own message or one naming the relation, and said once:
// never the guard's bare "出错：除数为零" and its kin. Driven as a user would, through the form
// driver: the steps set a mode where the value matters, then the value; "计  算" follows. An
// accepted neighbour ("" message) shows the value computed by hand.
TEST(TypedValues, AValueTheArithmeticCannotTakeIsRefusedByName) {
  const struct {
    const char* id;
    const char* steps;    // space-separated form-driver steps
    const char* message;  // "" accepted
    const char* result = "";
    const char* shown = "";
  } cases[] = {
      // A pressure ratio of the tank: only strictly between 0 and 1 does a tank exist.
      {"5012", "edt_ab=2", "气压水罐内工作压力比αb输入有误！"},
      {"5012", "edt_ab=1", "气压水罐内工作压力比αb输入有误！"},
      {"6008", "edt_ab=2", "气压水罐内工作压力比αb输入有误！"},
      {"6008", "cbb_WenYaType=#1 edt_ab=0", "气压水罐内工作压力比αb输入有误！"},
      // Vq2 = 1.0 x 1.0 L/s x 3.6 / (4 x 6) = 0.15 m3; Vq = 1.05 x 0.15 / (1 - 0.85) = 1.05 m3.
      {"5012", "edt_ab=0.85", "", "edt_Vq", "1050.00"},
      {"5012", "edt_n=0", "稳压泵小时启泵次数n输入有误！"},
      {"6008", "cbb_WenYaType=#1 edt_n=0", "稳压泵小时启泵次数n输入有误！"},
      // Sizes of exactly 0, refused as 0.5 mm is.
      {"12001", "edt_D=0", "管道外径D输入有误！"},
      {"12001", "edt_S=0", "设计温度下的材料许用应力S输入有误！"},
      {"12002", "edt_D=0", "管道外径D输入有误！"},
      {"12003", "edt_t=0", "公称壁厚t输入有误！"},
      {"12003", "edt_D=0", "钢管外径D输入有误！"},
      {"5001", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"5002", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"7001", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"5010", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"5010", "edt_Thickness=0", "管道壁厚输入有误！"},
      {"5008", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"6005", "cbb_CalcType=#0 edt_InnerDiamter=0", "计算内径输入有误！"},
      {"7005", "edt_InnerDiamter=0", "计算内径输入有误！"},
      {"7005", "edt_Density_Kgm3=0", "水的密度输入有误！"},
      // Sizing a plate or a throttle pipe for a drop needs a flow and a drop; showing a drop
      // for no flow does not.
      {"5008", "edt_Flow=0", "流量输入有误！"},
      {"7006", "cbb_FlowType=m3/h edt_Flow=0", "流量输入有误！"},
      {"5009", "edt_Flow=0", "流量输入有误！"},
      {"6006", "edt_Flow=0", "流量输入有误！"},
      {"7007", "edt_Flow=0", "流量输入有误！"},
      {"5008", "cbb_CalcType=#0 edt_Flow=0", "", "edt_FlowLS", "0.00"},
      {"7005", "edt_PressureLoss_IN=0", "减压孔板减压值输入有误！"},
      // Angles: sin α is 0 at 0°; no upward column past the vertical. 90° keeps the defaults'
      // corrected 10 m column: Hxh = 13.549 + 0.918 + 2 = 16.467 mH2O = 0.161 MPa.
      {"5006", "edt_WaterGunAngle=0", "水枪倾角输入有误！"},
      {"5006", "edt_WaterGunAngle=-45", "水枪倾角输入有误！"},
      {"5006", "edt_WaterGunAngle=180", "水枪倾角输入有误！"},
      {"5006", "edt_WaterGunAngle=90", "", "edt_HydrantPressure", "0.16"},
      // Counts, efficiencies, times and pressures that divide.
      {"9001", "edt_MieHuoQiSheZhiDianShu=0", "灭火器设置点数输入有误！"},
      {"11001", "edt_PumpXiaoLv=0", "泵的效率(0~100%)输入有误！"},
      {"11001", "edt_DianJiChuanDongXiaoLv=0", "电机传动效率(0~100%)输入有误！"},
      {"8001", "edt_pf=0", "围护结构承压Pf输入有误！"},
      {"8001", "ComboEdt_t=0", "喷放时间t输入有误！"},
      {"8001", "ComboEdt_t=-8", "喷放时间t输入有误！"},
      // Culverts: divisors, and exponents that drive the powers out of the numbers.
      {"15001", "edt_L=0", "主河沟长度L输入有误！"},
      {"15001", "edt_IZ=0", "主河沟平均坡度IZ输入有误！"},
      {"15001", "edt_k3=0", "系数k3输入有误！"},
      {"15001", "cbb_NS=#1 edt_k4=0", "系数k4输入有误！"},
      {"15001", "cbb_NS=#1 edt_Sp=0", "设计雨力Sp输入有误！"},
      {"15001", "cbb_NS=#1 edt_F=0", "汇水面积F输入有误！"},
      {"15001", "edt_a1=5000", "汇流时间τ超出计算范围，请检查L、IZ及汇流时间的系数和指数！"},
      {"15001", "cbb_NS=#1 edt_b3=5000", "汇流时间τ超出计算范围，请检查L、IZ及汇流时间的系数和指数！"},
      {"15001", "edt_b1=5000", "损失参数μ超出计算范围，请检查Sp、F及损失参数的系数和指数！"},
      {"15001", "edt_n=1000000", "Sp/τ^n超出计算范围，请检查暴雨递减指数n！"},
      {"15001", "cbb_NS=#1 edt_n=5000", "Sp/τ^n超出计算范围，请检查暴雨递减指数n！"},
      {"15002", "edt_h=2", "径流厚度h不应小于滞留的径流厚度z！"},
      {"15002", "edt_h=0.5", "径流厚度h不应小于滞留的径流厚度z！"},
      {"15002", "edt_z=5000", "径流厚度h不应小于滞留的径流厚度z！"},
      {"15002", "edt_h=20", "", "edt_Qp", "0.00"},  // all held back: no flood
      {"15003", "edt_nc=0", "河槽糙率nc输入有误！"},
      {"15003", "edt_nt=0", "河滩糙率nt输入有误！"},
      {"15003", "edt_Kn=0", "模比系数Kn输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#1 edt_F1=0", "形态断面汇水面积F1输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#1 edt_B1=0", "形态断面平均宽度B1输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#1 edt_I1=0", "形态断面平均坡度I1输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#2 edt_F1=0", "形态断面汇水面积F1输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#3 edt_L1=0", "形态断面河沟长度L1输入有误！"},
      {"15003", "cbb_CalcType_NiJian=#1 edt_n=5000", "流量换算超出计算范围，请检查F1、B1、I1及指数参数n、m！"},
      // An emptied field is said once, by "计  算", not first while it is being typed anew.
      {"7005", "edt_Temperature=", "水的温度输入有误！"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const QStringList steps = QString::fromUtf8(c.steps).split(u' ');
    const QString what = QString::fromUtf8(c.id) + u' ' + QString::fromUtf8(c.steps);
    QStringList args{QString::fromUtf8(c.id)};
    args << steps << QStringLiteral("click:Btn_CalcNow") << QStringLiteral("get:Memo_CalcBook");
    if (*c.result) args << QStringLiteral("get:") + QString::fromUtf8(c.result);
    const mervoxtest::TDriven d = mervoxtest::Drive(args);
    if (*c.message) {
      EXPECT_EQ(d.toasts, QStringList{QString::fromUtf8(c.message)}) << what.toStdString();
      EXPECT_EQ(d.Get(QStringLiteral("Memo_CalcBook")), QString()) << what.toStdString();
    } else {
      EXPECT_TRUE(d.toasts.isEmpty()) << what.toStdString() << ": " << d.toasts.join('|').toStdString();
      EXPECT_FALSE(d.Get(QStringLiteral("Memo_CalcBook")).isEmpty()) << what.toStdString();
      EXPECT_EQ(d.Get(QString::fromUtf8(c.result)), QString::fromUtf8(c.shown)) << what.toStdString();
    }
  }
}

// The forms that show a smaller unit with more decimals (kPa beside Pa) stay within the 15 the
// rounding takes: at DecimalDigits 15 no calculator says anything went wrong.
TEST_F(BadInput, FifteenDecimalsWorkInEveryCalculator) {
  GetOptionFunc()->DecimalDigits = 15;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    SCOPED_TRACE(id);
    toasts.clear();
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr);
    form->Btn_CalcNow->click();
    for (const QString& t : toasts)
      EXPECT_FALSE(t.contains(QStringLiteral("出错")) || t.contains(QStringLiteral("小数位数"))) << t.toStdString();
  }
}

TEST_F(BadInput, AWholeEntryWithARefusedCharacterIsRefusedWhole) {
  const TCase cases[] = {
      {1001, "edt_PipeLength", "1,5", ""}, {1001, "edt_Flow", "1e12", ""},         {1002, "Edit_Flow", "0x10", ""},
      {3001, "edt_Gradient", "1 0", ""},   {3007, "edt_Fullness", "½", ""},        {5001, "edt_Flow", "١٠", ""},
      {5002, "edt_PipeLength", "+5", ""},  {5003, "edt_HWCoefficient", "1e2", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.id).arg(c.field, QString::fromUtf8(c.text)).toStdString());
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    QLineEdit* edit = form->Edit(c.field);
    ASSERT_NE(edit, nullptr);
    const QString before = edit->text();
    const QString book = form->Memo_CalcBook->toPlainText();
    edit->selectAll();
    edit->insert(QString::fromUtf8(c.text));  // as a paste or the form driver enters it
    EXPECT_EQ(edit->text(), before);
    form->Btn_CalcNow->click();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    EXPECT_EQ(form->Memo_CalcBook->toPlainText(), book);
    toasts.clear();
  }
}

// A damaged data file: what is no finite number where a number is needed, or a list with nothing
// in it, is one clear data message naming the table, column and material, never a field message
// or a changed number.
TEST_F(BadInput, DamagedDataFilesGiveTheDataMessage) {
  const char* const kCreate =
      "CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, "
      "InnerDiamter TEXT, Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, "
      "CrudeRadio_Supply NUMERIC, CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, "
      "Thickness TEXT);";
  const struct {
    int id;
    const char* hw;     // HW_Supply of the one supply material ("" no row at all)
    const char* inner;  // its inner diameters
    const char* toast;
  } cases[] = {
      {1001, "-0.001", "15.7|21.3", "数据库错误：表pipe，列HW_Supply，管材“坏管”：“-0.001”不是有效的数值"},
      {1001, "'abc'", "15.7|21.3", "数据库错误：表pipe，列HW_Supply，管材“坏管”：“abc”不是有效的数值"},
      {1001, "NULL", "15.7|21.3", "数据库错误：表pipe，列HW_Supply，管材“坏管”：“”不是有效的数值"},
      {1001, "'1e999'", "15.7|21.3", "数据库错误：表pipe，列HW_Supply，管材“坏管”：“inf”不是有效的数值"},
      {1001, "140", "-15.7|21.3", "数据库错误：表pipe，列InnerDiamter，管材“坏管”：“-15.7”不是有效的数值"},
      {1001, "", "", "数据库错误：表pipe中没有可选的管材"},
      {1002, "'1e999'", "15.7|21.3", "数据库错误：表pipe，列HW_Supply，管材“坏管”：“inf”不是有效的数值"},
      {1002, "", "", "数据库错误：表pipe中没有可选的管材"},
      {3001, "", "", "数据库错误：表pipe中没有可选的管材"},
      {5003, "", "", "数据库错误：表pipe中没有可选的管材"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 HW=%2 inner=%3").arg(c.id).arg(c.hw, c.inner).toStdString());
    QString sql = QString::fromUtf8(kCreate);
    if (*c.hw)
      sql += QStringLiteral(
                 "INSERT INTO pipe VALUES (1, '坏管', 1, 0, '15|20', '%1', 'DN', %2, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL);")
                 .arg(QString::fromUtf8(c.inner), QString::fromUtf8(c.hw));
    ASSERT_EQ(mervoxtest::UseFixtureDb("damaged", sql), "");
    toasts.clear();
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    // Once at opening, and the same one message on "计  算".
    EXPECT_EQ(toasts.join('|').toStdString(), c.toast);
    toasts.clear();
    form->Btn_CalcNow->click();
    EXPECT_EQ(toasts.join('|').toStdString(), c.toast);
    EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
  }
}

// A data file missing the tables a form fills itself from: the data error is said once at
// opening, and every calculation after it says that error alone, never a field's message that
// follows from it (the outer diameter left empty, an extinguisher list left empty).
TEST_F(BadInput, AfterADataErrorOnlyTheDataErrorIsSaid) {
  ASSERT_EQ(mervoxtest::UseFixtureDb("no-tables", "CREATE TABLE unrelated (x INTEGER);"), "");
  for (int id : {9001, 10001, 10002, 10003, 10004}) {
    SCOPED_TRACE(id);
    toasts.clear();
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(toasts.size(), 1) << toasts.join('|').toStdString();
    const QString dataError = toasts[0];
    EXPECT_TRUE(dataError.contains(QStringLiteral("no such table"))) << dataError.toStdString();
    toasts.clear();
    form->Btn_CalcNow->click();
    EXPECT_EQ(toasts, QStringList{dataError});
    EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
  }
}

// The shipped data file with one bit flipped or one byte short: no calculator computes on it, and
// the one thing said, at opening and on "计  算", is what the user should do.
TEST_F(BadInput, ADamagedShippedDataFileIsRefusedWithTheDamageMessage) {
  const QString shipped = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  const qint64 size = QFileInfo(shipped).size();
  ASSERT_GT(size, 4096);
  const QString damaged = QDir(mervoxtest::MakeTempDir("damaged-shipped")).filePath(QStringLiteral("data.dll"));
  const struct {
    int id;
    const char* what;
    std::function<void(QByteArray&)> damage;
  } cases[] = {
      {1001, "one bit flipped in the middle", [size](QByteArray& b) { b[size / 2] = char(b[size / 2] ^ 0x10); }},
      {1001, "one byte short", [](QByteArray& b) { b.chop(1); }},
      {3001, "one bit flipped in the first page", [](QByteArray& b) { b[200] = char(b[200] ^ 0x01); }},
      {5001, "empty", [](QByteArray& b) { b.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id).arg(QString::fromUtf8(c.what)).toStdString());
    mervoxtest::WriteDamagedCopy(shipped, damaged, c.damage);
    FreeDB();
    GetOptionFunc()->Path_DB = damaged;
    toasts.clear();
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("数据文件已损坏，请重新安装")});
    toasts.clear();
    form->Btn_CalcNow->click();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("数据文件已损坏，请重新安装")});
    EXPECT_TRUE(form->Memo_CalcBook->toPlainText().isEmpty());
  }
}

}  // namespace
