#include "calculators/drainage/Unit03007.h"

#include "calculators/drainage/Unit03007Func.h"
#include "UnitCalcPlugin.h"

TForm03007::TForm03007()
    : TDrainagePipeForm(
          {.routine = Unit03007Func::Calc,
           .withSystemType = false,
           .defaultMaterialIndex = 17,
           .fullnessHint = QStringLiteral("最大设计充满度：\n200~300：0.55\n350~450：0.65\n500~900：0.70\n≥1000：0.75"),
           .fixedSpeedRule = QStringLiteral(
               "排水管道的最大设计流速：1、 金属管道宜为10.0m/s；2、 非金属管道宜为5.0m/s，经试验验证可适当提高。"
               "污水管道在设计充满度下最小设计流速应为0.6m/s。\n")}) {}

void RegisterUnit03007() {
  RegisterCalculator<TForm03007>(3007, QStringLiteral("室外排水管水力计算"), QStringLiteral("室外排水管水力计算"));
}
