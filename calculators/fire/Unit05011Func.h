#pragma once
// Formula routine of calculator 5011 (消防车吸水高度): local atmospheric pressure and the highest
// suction lift of a fire engine at an altitude, interpolated in the table of altitude against
// atmospheric pressure and suction lift.

#include "ParamDict.h"

#include <QString>
#include <QStringList>

namespace Unit05011Func {
// The two tables as "altitude=value" lines (m → mH2O, m → m), in ascending altitude.
const QStringList& AtmosphereTable();
const QStringList& SuctionHeightTable();

// Reads 当地海拔高度_m; adds 当地大气压_mh2o and 消防车吸水高度_m, interpolated linearly
// (extrapolated from the end rows outside 0-4000 m). On failure ErrMsg holds the reason.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05011Func
