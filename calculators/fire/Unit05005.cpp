#include "calculators/fire/Unit05005.h"

#include "calculators/fire/Unit05005Func.h"
#include "UnitCalcPlugin.h"

TForm05005::TForm05005()
    : TPumpHeadForm(
          {.routine = Unit05005Func::Calc,
           .safetyCaption = QStringLiteral("安全系数K2："),
           .safetyKey = QStringLiteral("安全系数K2"),
           .safetyMessage = QStringLiteral("安全系数K2输入有误！"),
           .safetyDefault = QStringLiteral("1.20"),
           .heightCaption = QStringLiteral("几何高差："),
           .heightDefault = QStringLiteral("45"),
           .heightMessage = QStringLiteral("几何高差输入有误！"),
           .heightHint = QStringLiteral("当消防水泵从消防水池吸水时，为最低有效水位至最不利水灭火设施的几何高差；"
                                        "当消防水泵从市政给水管网直接吸水时，为火灾时市政给水管网在消防水泵入口处的"
                                        "设计压力值的高程至最不利水灭火设施的几何高差。"),
           .heightKey = QStringLiteral("高差_m"),
           .heightPressureName = QString(),
           .outletCaption = QStringLiteral("最不利点设计压力："),
           .outletDefault = QStringLiteral("0.35"),
           .outletHint = QStringLiteral("高层建筑、厂房、库房和室内净空高度超过8m的民用建筑等场所，消火栓栓口动压"
                                        "不应小于0.35MPa；其他场所的消火栓栓口动压不应小于0.25MPa。"),
           .cityPressure = false,
           .headEdit = QStringLiteral("edt_PumpLift"),
           .note = QString()}) {}

void RegisterUnit05005() {
  RegisterCalculator<TForm05005>(5005, QStringLiteral("消防水泵设计扬程"),
                                 QStringLiteral("消防水泵或消防给水所需要的设计扬程或设计压力计算"));
}
