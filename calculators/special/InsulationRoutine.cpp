#include "calculators/special/InsulationRoutine.h"

#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitDBFunc.h"
#include "UnitFormula.h"
#include "UnitSubFunc.h"

#include <cmath>

namespace insulation {

const char* const kOuterDiameterError = "出错：计算绝热层外径出错";

const QList<QPair<QString, QString>>& MetalSizes() {
  static const QList<QPair<QString, QString>> sizes{
      {"15", "22"},   {"20", "27"},   {"25", "34"},   {"32", "42"},   {"40", "48"},   {"50", "60"},
      {"65", "76"},   {"80", "89"},   {"100", "114"}, {"125", "133"}, {"150", "159"}, {"200", "219"},
      {"250", "273"}, {"300", "325"}, {"350", "377"}, {"400", "426"}, {"450", "478"}, {"500", "529"}};
  return sizes;
}

const QList<QPair<QString, QString>>& PlasticSizes() {
  static const QList<QPair<QString, QString>> sizes{
      {"20", "15.4"}, {"25", "20.0"}, {"32", "26.2"},  {"40", "32.6"},   {"50", "40.8"},   {"63", "51.4"},
      {"75", "61.4"}, {"90", "73.6"}, {"110", "90.0"}, {"125", "102.2"}, {"140", "114.6"}, {"160", "130.8"}};
  return sizes;
}

TTemperature ReadTemperature(const TParamDict& dict, const QString& base) {
  TConverter_Temperater* tc = GetConverterTemperater();
  TValue v;
  if (dict.TryGetValue(base + QStringLiteral("_C"), v)) tc->D_C(v.toDouble());
  else if (dict.TryGetValue(base + QStringLiteral("_F"), v)) tc->D_F(v.toDouble());
  else tc->D_K(dict.F(base + QStringLiteral("_K")));
  return {tc->D_C(), tc->D_F(), tc->D_K()};
}

TTemperature FromCelsius(double c) {
  TConverter_Temperater* tc = GetConverterTemperater();
  tc->D_C(c);
  return {tc->D_C(), tc->D_F(), tc->D_K()};
}

void AddTemperature(TParamDict& dict, const QString& base, const TTemperature& t) {
  dict.TryAdd(base + QStringLiteral("_C"), CheckFinite(t.C));
  dict.TryAdd(base + QStringLiteral("_F"), CheckFinite(t.F));
  dict.TryAdd(base + QStringLiteral("_K"), CheckFinite(t.K));
}

QString Conductivity(const QString& material, double Tm, TConductivity& out) {
  TDBTable rows;
  const QString err =
      GetDB()->Query(QStringLiteral("SELECT * FROM \"Heat-insulatingMaterial\" WHERE name=? ORDER BY rowid"), rows,
                     {TValue(material)});
  if (!err.isEmpty()) return err;
  if (rows.IsEmpty()) return QStringLiteral("出错：") + material + QStringLiteral("没有查询到数据");
  const QString formula = rows.AsString(0, QStringLiteral("formula"));
  // The conductivity is evaluated at the mean temperature as computed: the decimals a user
  // chooses to see must not change the design. The book prints Tm as it prints every number, to
  // at least four significant digits, which is enough for its λ line to reproduce the value; the
  // evaluator's own text keeps every digit. Tm goes into the formula as a value: a mean below zero
  // stands in brackets, never pasted after an operator.
  if (!std::isfinite(Tm)) return QStringLiteral("出错：平均温度超出计算范围");
  const QString tm = GetSubFunc()->GetBookFloatStr(Tm, -1);
  const QString tmFull = FloatToShortStr(Tm);
  const bool below = tm.startsWith(QLatin1Char('-'));
  const QString tmTerm = below ? QLatin1Char('(') + tm + QLatin1Char(')') : tm;
  const QString tmCalcTerm = Tm < 0 ? QStringLiteral("(0") + tmFull + QLatin1Char(')') : tmFull;
  out.display = QString(formula).replace(QStringLiteral("T"), QStringLiteral("Tm"), Qt::CaseInsensitive);
  out.displaySubstituted = QString(out.display).replace(QStringLiteral("Tm"), tmTerm, Qt::CaseInsensitive);
  out.calc = QString(out.display)
                 .replace(QStringLiteral("(-"), QStringLiteral("(0-"))
                 .replace(QStringLiteral("×"), QStringLiteral("*"));
  out.calcSubstituted = QString(out.calc).replace(QStringLiteral("Tm"), tmCalcTerm, Qt::CaseInsensitive);
  try {
    TFormula evaluator;
    evaluator.ConstValue.insert(QStringLiteral("Tm"), Tm);
    out.lambda = evaluator.Calc(out.calc);
  } catch (const TCalcError& e) {
    return QStringLiteral("出错：") + e.text();
  }
  // A material's formula holds over a range of temperatures; far below it the line crosses zero,
  // and no material conducts nothing, or less.
  if (!(out.lambda > 0))
    return QStringLiteral("出错：平均温度Tm=%1℃超出%2导热系数公式的适用范围(导热系数不大于0)").arg(tm, material);
  return {};
}

void AddConductivity(TParamDict& dict, const TConductivity& c) {
  dict.TryAdd(QStringLiteral("显示用导热系数方程"), c.display);
  dict.TryAdd(QStringLiteral("代入参数显示用导热系数方程"), c.displaySubstituted);
  dict.TryAdd(QStringLiteral("计算用导热系数方程"), c.calc);
  dict.TryAdd(QStringLiteral("代入参数计算用导热系数方程"), c.calcSubstituted);
  dict.TryAdd(QStringLiteral("绝热材料导热系数_wmc"), CheckFinite(c.lambda));
}

int SearchOuterDiameter(double rhs, double D0, QString& errMsg) {
  CheckFinite(rhs);
  // Without a positive pipe diameter the logarithm has no value: the first step fails.
  if (!(D0 > 0)) {
    errMsg = QString::fromUtf8(kOuterDiameterError);
    return 1;
  }
  int D1 = 0;
  for (int step = 1; step <= kMaxOuterDiameterSteps; ++step) {
    D1 = step;
    const double L = (D1 / 1000.0) * std::log((D1 / 1000.0) / (D0 / 1000.0));
    if (step == kMaxOuterDiameterSteps) break;
    // The first whole millimetre that meets the equation: its left side reaches the right side
    // (equal within rounding noise counts), and every larger one meets it as well.
    if (D1 > D0 && AtLeastWithinNoise(L, rhs)) break;
  }
  return D1;
}

int RoundUpTo5mm(double delta) {
  const double whole = CeilWhole(delta);
  // The recommended thickness is a whole number of millimetres; a pipe diameter typed beyond any
  // sense leaves none that an integer holds.
  if (std::fabs(whole) > 1e9) throw TCalcError(QStringLiteral("绝热层厚度超出计算范围"));
  const long long n = static_cast<long long>(whole);
  const long long r = n % 10;  // the sign of n, as the rule wants
  if (r > 5) return static_cast<int>((n / 10) * 10 + 10);
  if (r > 0) return static_cast<int>((n / 10) * 10 + 5);
  return static_cast<int>(n);
}

double PlasticSurfaceTemperature(double TL, double Ta, double alphaS, double lambdaF, double D0, double D) {
  if (!(D > 0)) throw TCalcError(QStringLiteral("管道内径必须大于0"));
  if (!(D0 > 0)) throw TCalcError(QStringLiteral("公称外径必须大于0"));
  return CheckFinite(Ta + (TL - Ta) / (alphaS * (std::log(D0 / D) * (D0 / 1000.0) / (2 * lambdaF) + 1 / alphaS)));
}

}  // namespace insulation

namespace insulation {

namespace {

// The pipe surface temperature T0 and the diameter D0 (mm) the insulation is laid on.
struct TPipeSurface {
  TTemperature T0;
  double D0 = 0;
};

TPipeSurface ReadPipeSurface(const TParamDict& Dic, bool plastic, const TTemperature& TL, const TTemperature& Ta,
                             double alphaS) {
  if (!plastic) return {TL, Dic.F(QStringLiteral("管道或设备外径_mm"))};
  const double D0 = Dic.F(QStringLiteral("公称外径_mm"));
  const double D = Dic.F(QStringLiteral("管道或设备内径_mm"));
  const double lambdaF = Dic.F(QStringLiteral("塑料材料导热系数_wmc"));
  return {FromCelsius(PlasticSurfaceTemperature(TL.C, Ta.C, alphaS, lambdaF, D0, D)), D0};
}

// The insulation's outer diameter D1 for the right side rhs of D1·ln(D1/D0) = rhs (m). The left
// side is 0 for the bare pipe and grows with every millimetre laid on it, so a right side of 0 or
// below is met by the bare pipe already: no layer is needed, D1 is the pipe's own diameter. Such a
// right side is also the only one for which the stepped search could end at or below D0 and give
// a thickness of zero or less.
struct TOuterDiameter {
  double D1 = 0;
  bool noneNeeded = false;
  double root = 0;  // the equation's own root (mm), which D1 rounds up to a whole millimetre
};

// The root of D1·ln(D1/D0) = rhs (D1 and D0 in mm, the equation in metres) between D0 and the
// whole millimetre D1 the search found: the left side grows with D1 beyond D0, so halving the
// bracket converges on the one root. The book prints it beside D1.
double OuterDiameterRoot(double rhs, double D0, int D1) {
  const auto left = [D0](double x) { return (x / 1000.0) * std::log(x / D0); };
  double lo = std::max(D0, D1 - 1.0), hi = D1;
  if (!(left(lo) < rhs)) return lo;
  for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
    const double mid = (lo + hi) / 2;
    (left(mid) < rhs ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TOuterDiameter OuterDiameterOrBarePipe(double rhs, double D0, QString& ErrMsg) {
  CheckFinite(rhs);
  if (D0 > 0 && !(rhs > 0)) return {D0, true, D0};
  const int D1 = SearchOuterDiameter(rhs, D0, ErrMsg);
  // Only a pipe wider than the search reaches ends at or below its own diameter.
  if (ErrMsg.isEmpty() && D1 <= D0) ErrMsg = QString::fromUtf8(kOuterDiameterError);
  if (!ErrMsg.isEmpty()) return {double(D1), false, double(D1)};
  return {double(D1), false, OuterDiameterRoot(rhs, D0, D1)};
}

}  // namespace

void HeatLossThickness(TParamDict& Dic, QString& ErrMsg, bool plastic) {
  ErrMsg.clear();
  const QString material = Dic.S(QStringLiteral("保温材料"));
  const double alphaS = Dic.F(QStringLiteral("换热系数_wm2c"));
  const TTemperature TL = ReadTemperature(Dic, QStringLiteral("管内介质温度"));
  const TTemperature Ta = ReadTemperature(Dic, QStringLiteral("环境温度"));
  const TPipeSurface pipe = ReadPipeSurface(Dic, plastic, TL, Ta, alphaS);
  const double T0 = pipe.T0.C;

  TDBTable rows;
  ErrMsg = GetDB()->Query(QStringLiteral("SELECT surface_temp, max_heat_loss FROM MaxHeatLoss ORDER BY rowid"), rows);
  if (!ErrMsg.isEmpty()) return;
  if (rows.IsEmpty()) {
    ErrMsg = QStringLiteral("出错：没有查询到最大允许热损失量");
    return;
  }
  QStringList pairs;
  for (int r = 0; r < rows.RowCount(); ++r)
    pairs << rows.AsString(r, QStringLiteral("surface_temp")) + QLatin1Char('=') +
                 rows.AsString(r, QStringLiteral("max_heat_loss"));
  double Q = 0;
  ErrMsg = GetSubFunc()->CalcXianXingChaZhiInList(pairs, T0, Q);
  if (!ErrMsg.isEmpty()) return;
  // Below the table the allowed loss is extrapolated; a surface that cold is allowed no loss, and
  // the method has nothing to size by.
  if (!(Q > 0)) {
    ErrMsg = QStringLiteral("出错：管道外表面温度T0=%1℃时最大允许热损失量不大于0，无法按最大允许热损失计算")
                 .arg(GetSubFunc()->GetRoundFloatStr(T0, -1));
    return;
  }

  const double Ts = CheckFinite(Q / alphaS + Ta.C);
  const double Tm = (Ts + T0) / 2;
  TConductivity lambda;
  ErrMsg = Conductivity(material, Tm, lambda);
  if (!ErrMsg.isEmpty()) return;

  // The bare pipe meets the allowed loss where (T0 − Ts)/(0.8·Q) is at most 1/αs: equal within
  // rounding noise counts as equal, so the digits typed never lay a millimetre on a pipe that
  // needs none.
  const double perLoss = CheckFinite((T0 - Ts) / (0.8 * Q));
  const double surface = CheckFinite(1 / alphaS);
  const double rhs = EqualWithinNoise(perLoss, surface) ? 0.0 : CheckFinite(2 * lambda.lambda * (perLoss - surface));
  const TOuterDiameter outer = OuterDiameterOrBarePipe(rhs, pipe.D0, ErrMsg);
  const double D1 = outer.D1;
  const double delta = (D1 - pipe.D0) / 2;

  Dic.TryAdd(QStringLiteral("绝热层厚度5_mm"), RoundUpTo5mm(delta));
  AddTemperature(Dic, QStringLiteral("管内介质温度"), TL);
  AddTemperature(Dic, QStringLiteral("管道或设备外表面温度"), pipe.T0);
  AddTemperature(Dic, QStringLiteral("环境温度"), Ta);
  Dic.TryAdd(QStringLiteral("最大允许热损失量_wm2"), CheckFinite(Q));
  AddTemperature(Dic, QStringLiteral("绝热层外表面温度"), FromCelsius(Ts));
  AddTemperature(Dic, QStringLiteral("平均温度"), FromCelsius(Tm));
  AddConductivity(Dic, lambda);
  Dic.TryAdd(QStringLiteral("绝热层外径_mm"), D1);
  Dic.TryAdd(QStringLiteral("绝热层厚度_mm"), CheckFinite(delta));
  Dic.TryAdd(QStringLiteral("绝热层外径方程右端_m"), rhs);
  Dic.TryAdd(QStringLiteral("绝热层外径方程根_mm"), outer.root);
  Dic.TryAdd(QString::fromUtf8(kNoInsulationKey), outer.noneNeeded);
}

void AntiCondensationThickness(TParamDict& Dic, QString& ErrMsg, bool plastic) {
  ErrMsg.clear();
  const QString material = Dic.S(QStringLiteral("保温材料"));
  const double alphaS = Dic.F(QStringLiteral("换热系数_wm2c"));
  const double K = Dic.F(QStringLiteral("防结露厚度修正系数K"));
  const TTemperature TL = ReadTemperature(Dic, QStringLiteral("管内介质温度"));
  const TTemperature Ta = ReadTemperature(Dic, QStringLiteral("环境温度"));
  const TTemperature Td = ReadTemperature(Dic, QStringLiteral("露点温度"));
  const TPipeSurface pipe = ReadPipeSurface(Dic, plastic, TL, Ta, alphaS);
  const double T0 = pipe.T0.C;

  // The surface must reach Ts = Td + 0.3: a pipe between Td and Ts still gets a layer, and the
  // judgment says so, the same as the layer the design number A then computes. Temperatures are
  // compared as one value when they differ by rounding noise alone, so neither the digits typed
  // nor the unit they were typed in turn a judgment or a layer.
  const double Ts = Td.C + 0.3;
  const bool belowDew = AtMostWithinNoise(T0, Td.C);
  const bool mayCondense = !AtLeastWithinNoise(T0, Ts);
  const QString TsText = GetSubFunc()->GetRoundFloatStr(Ts, -1);
  const QString conclusion = belowDew ? QStringLiteral("T0≤Td，所以有结露可能，需要设置防结露绝热层。")
                             : mayCondense
                                 ? QStringLiteral(
                                       "T0>Td，但T0<Ts=Td+0.30=%1℃（绝热层外表面温度应比露点高0.30℃），仍有结露可能，"
                                       "需要设置防结露绝热层。")
                                       .arg(TsText)
                                 : QStringLiteral("T0≥Ts=Td+0.30=%1℃，所以可不设置防结露绝热层。").arg(TsText);
  const double Tm = (Ts + T0) / 2;
  TConductivity lambda;
  ErrMsg = Conductivity(material, Tm, lambda);
  if (!ErrMsg.isEmpty()) return;

  // Air at the surface temperature leaves no temperature difference to drive the design number.
  if (EqualWithinNoise(Ta.C, Ts))
    throw TCalcError(QStringLiteral("环境温度Ta等于绝热层外表面温度Ts，无法计算设计准数A"));
  const double A = EqualWithinNoise(Ts, T0) ? 0.0 : CheckFinite((Ts - T0) / (Ta.C - Ts));
  // A of 0 or below (a pipe surface already at or above Ts) asks for no anti-condensation layer.
  const double rhs = 2 * lambda.lambda / alphaS * A;
  const TOuterDiameter outer = OuterDiameterOrBarePipe(rhs, pipe.D0, ErrMsg);
  const double D1 = outer.D1;
  const double delta = outer.noneNeeded ? 0.0 : K / 2 * (D1 - pipe.D0);

  Dic.TryAdd(QStringLiteral("绝热层厚度5_mm"), RoundUpTo5mm(delta));
  AddTemperature(Dic, QStringLiteral("管内介质温度"), TL);
  AddTemperature(Dic, QStringLiteral("管道或设备外表面温度"), pipe.T0);
  AddTemperature(Dic, QStringLiteral("环境温度"), Ta);
  AddTemperature(Dic, QStringLiteral("露点温度"), Td);
  AddTemperature(Dic, QStringLiteral("绝热层外表面温度"), FromCelsius(Ts));
  AddTemperature(Dic, QStringLiteral("平均温度"), FromCelsius(Tm));
  AddConductivity(Dic, lambda);
  Dic.TryAdd(QStringLiteral("绝热层外径_mm"), D1);
  Dic.TryAdd(QStringLiteral("绝热层厚度_mm"), CheckFinite(delta));
  Dic.TryAdd(QStringLiteral("是否会结露"), mayCondense);
  Dic.TryAdd(QStringLiteral("是否会结露结论"), conclusion);
  Dic.TryAdd(QStringLiteral("设计准数"), A);
  Dic.TryAdd(QStringLiteral("绝热层外径方程右端_m"), rhs);
  Dic.TryAdd(QStringLiteral("绝热层外径方程根_mm"), outer.root);
  Dic.TryAdd(QString::fromUtf8(kNoInsulationKey), outer.noneNeeded);
}

}  // namespace insulation
