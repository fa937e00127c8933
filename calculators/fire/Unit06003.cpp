#include "calculators/fire/Unit06003.h"

#include "calculators/fire/Unit06003Func.h"
#include "UnitCalcPlugin.h"

TForm06003::TForm06003()
    : TPumpHeadForm(
          {.routine = Unit06003Func::Calc,
           .safetyCaption = QStringLiteral("安全系数："),
           .safetyKey = QStringLiteral("安全系数"),
           .safetyMessage = QStringLiteral("安全系数输入有误！"),
           .safetyDefault = QStringLiteral("1.20"),
           .heightCaption = QStringLiteral("喷头高程差："),
           .heightDefault = QStringLiteral("0.45"),
           .heightMessage = QStringLiteral("喷头高程差输入有误！"),
           .heightHint = SprinklerHeightHint(),
           .heightKey = QString(),
           .heightPressureName = QStringLiteral("高程差"),
           .outletCaption = QStringLiteral("最不利点喷头压力："),
           .outletDefault = QStringLiteral("0.10"),
           .outletHint = QString(),
           .cityPressure = true,
           .headEdit = QStringLiteral("edt_SpeedPressure_MPa"),
           .note = QStringLiteral("系统最不利点处洒水喷头的工作压力不应低于0.05MPa。具体喷头最低压力查阅自动喷水"
                                  "灭火系统设计规范》GB 50084-2017 第5章  设计基本参数")}) {}

void RegisterUnit06003() {
  RegisterCalculator<TForm06003>(6003, QStringLiteral("喷淋水泵设计扬程"),
                                 QStringLiteral("喷淋水泵或喷淋给水所需要的设计扬程或设计压力计算"));
}
