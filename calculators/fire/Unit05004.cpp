#include "calculators/fire/Unit05004.h"

#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05004Func.h"

TForm05004::TForm05004()
    : TFittingLengthForm({
          .routine = Unit05004Func::Calc,
          .table = QStringLiteral("PipeLengthConvert_Hydrant"),
          .fittings = {QStringLiteral("45°弯头"), QStringLiteral("90°弯头"), QStringLiteral("三通或四通"),
                       QStringLiteral("蝶阀"), QStringLiteral("闸阀"), QStringLiteral("止回阀"),
                       QStringLiteral("异径弯头"), QStringLiteral("U型过滤器"), QStringLiteral("Y型过滤器")},
          .isReducer = [](const QString& name) { return name.contains(QStringLiteral("异径")); },
          .reducerSizes = {QStringLiteral("DN25"), QStringLiteral("DN32"), QStringLiteral("DN40"),
                           QStringLiteral("DN50"), QStringLiteral("DN70"), QStringLiteral("DN80"),
                           QStringLiteral("DN100"), QStringLiteral("DN125"), QStringLiteral("DN150")},
          .reducerIndex1 = 1,
          .reducerIndex2 = 0,
          .sizes = {QStringLiteral("DN25"), QStringLiteral("DN32"), QStringLiteral("DN40"), QStringLiteral("DN50"),
                    QStringLiteral("DN70"), QStringLiteral("DN80"), QStringLiteral("DN100"), QStringLiteral("DN125"),
                    QStringLiteral("DN150"), QStringLiteral("DN200"), QStringLiteral("DN250"), QStringLiteral("DN300")},
          // The table is at C = 120; the factors of GB50974-2014 10.1.6 for the other materials.
          .materials = {{QStringLiteral("钢管（旧）"), 0.713, QStringLiteral("0.713")},
                        {QStringLiteral("镀锌钢管"), 1.00, QStringLiteral("1.00")},
                        {QStringLiteral("球墨铸铁管（内衬水泥）"), 1.16, QStringLiteral("1.16")},
                        {QStringLiteral("铜管/不锈钢管"), 1.33, QStringLiteral("1.33")},
                        {QStringLiteral("钢丝网骨架PE塑料管"), 1.33, QStringLiteral("1.33")},
                        {QStringLiteral("其他"), -1, QString()}},
          .defaultMaterial = 1,
          .userFactor = true,
      }) {}

void RegisterUnit05004() {
  RegisterCalculator<TForm05004>(5004, QStringLiteral("消火栓管件当量长度计算"),
                                 QStringLiteral("消火栓管道的局部水头损失宜采用当量长度法计算"));
}
