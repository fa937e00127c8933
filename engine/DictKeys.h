#pragma once
// Dictionary keys shared by the forms, the formula routines and the calculation books. A key is
// written once here, so a form and the routine reading its value can never spell it apart.

#include <QString>

namespace DictKey {
// The flow in its four units.
inline const QString FlowLs = QStringLiteral("流量_ls");
inline const QString FlowLm = QStringLiteral("流量_lm");
inline const QString FlowM3h = QStringLiteral("流量_m3h");
inline const QString FlowM3s = QStringLiteral("流量_m3s");
// The pipe section: nominal size, calculation inner diameter, run, local loss and size prefix.
inline const QString NominalDiameter = QStringLiteral("管径_mm");
inline const QString InnerDiameter = QStringLiteral("管道计算内径_mm");
inline const QString PipeLength = QStringLiteral("管长_m");
inline const QString LocalLossPercent = QStringLiteral("局部水损_百分之");
inline const QString SizePrefix = QStringLiteral("管径符号");
// Whether the calculation takes the inner diameter; its check box shows the key as its caption.
inline const QString ByInnerDiameter = QStringLiteral("按内径计算");
inline const QString MeanVelocity = QStringLiteral("平均流速_ms");
// The option's gravitational acceleration, written where a routine takes it.
inline const QString Gravity = QStringLiteral("重力加速度_ms2");
// The rows of a list form: the routine reads them, the book repeats its list section as often.
inline const QString RowCount = QStringLiteral("总行数");
}  // namespace DictKey
