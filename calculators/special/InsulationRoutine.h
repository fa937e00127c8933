#pragma once
// What the insulation (10001, 10002) and anti-condensation (10003, 10004) routines share: the
// pipe size tables, temperatures read in any unit, the conductivity expression of a material,
// the search for the insulation's outer diameter and the 5 mm thickness step.

#include "ParamDict.h"

#include <QList>
#include <QPair>
#include <QString>

namespace insulation {

// Size tables, size text -> diameter text in mm: steel pipes "DN" -> outer diameter, plastic
// pipes "dn" (their nominal outer diameter) -> inner diameter.
const QList<QPair<QString, QString>>& MetalSizes();
const QList<QPair<QString, QString>>& PlasticSizes();

// A temperature in the three units.
struct TTemperature {
  double C = 0, F = 0, K = 0;
};
// The first present of base + "_C", "_F", "_K", in all three units.
TTemperature ReadTemperature(const TParamDict& dict, const QString& base);
TTemperature FromCelsius(double c);
// Try-adds base + "_C", "_F" and "_K".
void AddTemperature(TParamDict& dict, const QString& base, const TTemperature& t);

// The conductivity of a material at the mean temperature Tm, with the four texts the book shows.
struct TConductivity {
  QString display;             // 显示用导热系数方程: the formula with Tm for T
  QString displaySubstituted;  // 代入参数显示用导热系数方程: Tm as printed, "(-1.30)" below zero
  QString calc;                // 计算用导热系数方程: "(0-" for "(-", "*" for "×"
  QString calcSubstituted;     // 代入参数计算用导热系数方程: "(0-1.30)" below zero
  double lambda = 0;
};
// Reads the formula of `material` from "Heat-insulatingMaterial" and evaluates it with Tm as a
// value, as computed; the book's texts show Tm as the book prints numbers (to at least four
// significant digits, enough to reproduce λ), the calculation texts with every digit of the value
// evaluated. Returns the error text: the data
// file's, "出错：" + name + "没有查询到数据", "出错：" + the evaluator's message, or a message naming
// Tm when the formula gives no positive conductivity there.
QString Conductivity(const QString& material, double Tm, TConductivity& out);
// Try-adds the four texts and "绝热材料导热系数_wmc".
void AddConductivity(TParamDict& dict, const TConductivity& c);

// The insulation's outer diameter D1 (mm): the smallest whole millimetre above D0 at which
// D1·ln(D1/D0) (in metres) reaches rhs (equal within rounding noise counts), at most 10000. D0 of zero or below has no
// logarithm: errMsg becomes "出错：计算绝热层外径出错" and D1 is 1, where the first step fails.
int SearchOuterDiameter(double rhs, double D0, QString& errMsg);
inline constexpr int kMaxOuterDiameterSteps = 10000;
extern const char* const kOuterDiameterError;

// The thickness in whole 5 mm steps: the smallest whole number not below delta, raised to the next
// multiple of 5 when positive (40.1 -> 45, 45 -> 45, 45.2 -> 50); zero or below only rounded up.
// Throws TCalcError beyond 1e9 mm.
int RoundUpTo5mm(double delta);

// T0 of a plastic pipe: the outer surface temperature through a wall of conductivity lambdaF
// between the inner diameter D and the outer diameter D0 (mm). Throws TCalcError when D or D0 is
// not positive (the wall then has no resistance to compute).
double PlasticSurfaceTemperature(double TL, double Ta, double alphaS, double lambdaF, double D0, double D);

}  // namespace insulation

namespace insulation {
// The two routines, each for a steel pipe (T0 = TL, D0 from 管道或设备外径_mm) or a plastic pipe
// (T0 through the wall, D0 = 公称外径_mm and D = 管道或设备内径_mm, λf = 塑料材料导热系数_wmc).
// Insulation by the maximum allowed heat loss (10001, 10002). Where the right side of the outer
// diameter's equation ("绝热层外径方程右端_m") is 0 or below, the bare pipe meets the criterion: the
// outer diameter is D0, the thickness 0 and kNoInsulationKey true. An allowed loss of zero or below
// (a surface far below the table) is refused with a message naming T0.
void HeatLossThickness(TParamDict& Dic, QString& ErrMsg, bool plastic);
// True when the criterion (the allowed heat loss, or the dew point) asks for no layer at all.
inline constexpr const char* kNoInsulationKey = "可不设置保温层";
// Anti-condensation insulation (10003, 10004): the surface kept 0.3 ℃ above the dew point. Where
// the design number A, and with it the right side, is 0 or below, the pipe's surface is already at
// or above that temperature: the outer diameter is D0, the thickness 0 and kNoInsulationKey true,
// as for the heat loss (the stepped search would otherwise end at or below D0).
void AntiCondensationThickness(TParamDict& Dic, QString& ErrMsg, bool plastic);
}  // namespace insulation
