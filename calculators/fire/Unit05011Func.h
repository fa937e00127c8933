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

// The altitudes the tables cover (m).
inline constexpr double kLowest_m = 0;
inline constexpr double kHighest_m = 4000;

// Reads 当地海拔高度_m; adds 当地大气压_mh2o and 消防车吸水高度_m, interpolated linearly. An
// altitude outside kLowest_m ~ kHighest_m is refused with that range. On failure ErrMsg holds
// the reason.
void Calc(TParamDict& Dic, QString& ErrMsg);
}  // namespace Unit05011Func
