#include "calculators/fire/Unit07002.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit07002Func.h"

TForm07002::TForm07002()
    : TFittingLengthForm({
          .routine = Unit07002Func::Calc,
          .table = QStringLiteral("PipeLengthConvert_WaterSpray"),
          .fittings = {QStringLiteral("45°弯头"), QStringLiteral("90°弯头"), QStringLiteral("90°长弯管"),
                       QStringLiteral("三通、四通"), QStringLiteral("蝶阀"), QStringLiteral("闸阀"),
                       QStringLiteral("旋启逆止阀"), QStringLiteral("U型过滤器"), QStringLiteral("Y型过滤器")},
          .isReducer = nullptr,
          .reducerSizes = {},
          .reducerIndex1 = 0,
          .reducerIndex2 = 0,
          .sizes = {QStringLiteral("DN25"), QStringLiteral("DN32"), QStringLiteral("DN40"), QStringLiteral("DN50"),
                    QStringLiteral("DN70"), QStringLiteral("DN80"), QStringLiteral("DN100"), QStringLiteral("DN125"),
                    QStringLiteral("DN150"), QStringLiteral("DN200"), QStringLiteral("DN250"), QStringLiteral("DN300")},
          .materials = TFittingLengthForm::SprinklerFittingMaterials(),
          .defaultMaterial = 0,
          .userFactor = false,
      }) {}

void RegisterUnit07002() {
  RegisterCalculator<TForm07002>(7002, QStringLiteral("水喷雾管件当量长度计算"),
                                 QStringLiteral("水喷雾管道的局部水头损失宜采用当量长度法计算"));
}
