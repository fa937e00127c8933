// Look-up tables, interpolation, ditch flow, atmosphere and altitude, the saturation line of water
// and the number/word scanners of combo texts.

#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <cmath>

namespace {

// The table look-ups and OutputOrZero hand this prefix to RunFloatGuarded, while the interpolation
// and ditch calls hand it an empty string. Messages returned, rather than thrown, inside a guarded
// lambda add it by hand.
const QString kErrPrefix = QStringLiteral("出错：");

// Accepts ASCII digits only. QChar::isDigit would also take full-width and other Unicode digits.
bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A table value written with `decimals` decimals and read back, as the tables store them.
double AsWritten(double v, int decimals) {
  // The round trip through text gives the double that the decimal text denotes, so an equality
  // test can meet a stored value: 20.004 with 2 decimals becomes 20.00.
  double r = 0;
  if (!TryParseStrictDouble(FormatFixed(v, decimals), r)) throw TCalcError(QStringLiteral("无效的数值"));
  return r;
}

// Either table can be empty when the value lies at or past the end of the column, so test both
// before reading row 0.
struct Neighbours {
  TDBTable below, above;
};

// Reads the rows just below and just above `value` in `column` of `table` (names are the
// program's own). Returns a query error, or empty; missing rows leave the tables empty.
QString ReadNeighbours(const QString& table, const QString& column, const QString& fields, double value,
                       Neighbours& nb) {
  // Both comparisons are strict, so a row equal to the value is neither below nor above. Callers
  // look for an exact row first. Only the value is bound; the names are pasted into the SQL text.
  QString err = GetDB()->Query(
      QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\"<? ORDER BY \"%3\" DESC LIMIT 1").arg(fields, table, column),
      nb.below, {value});
  if (!err.isEmpty()) return err;
  return GetDB()->Query(
      QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\">? ORDER BY \"%3\" ASC LIMIT 1").arg(fields, table, column),
      nb.above, {value});
}

// The row of `table` whose `column` equals `value` within rounding noise (the first in its stored
// order), or none. Names are the program's own.
QString ReadRowAt(const QString& table, const QString& column, const QString& fields, double value, TDBTable& row) {
  // BETWEEN includes both ends, so a row exactly one band away still matches.
  const double band = NoiseBand(value);
  return GetDB()->Query(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\" BETWEEN ? AND ? ORDER BY rowid LIMIT 1")
                            .arg(fields, table, column),
                        row, {value - band, value + band});
}

double Lerp(double X0, double Y0, double X1, double Y1, double X) {
  // Only exact equality is stopped here, ahead of the division. X may lie outside X0..X1, in which
  // case the line is extended. Example: (10, 2) and (20, 4) at 15 give 2 + 5 * 2 / 10 = 3.
  if (X1 == X0) throw TCalcError(QStringLiteral("X0不能等于X1！"));
  return CheckFinite(Y0 + (X - X0) * (Y1 - Y0) / (X1 - X0));
}

// The fields build on each other: R = A / X from flow area and wetted perimeter, V from R, and Q =
// A * V.
struct Ditch {
  double A, X, R, V, Q;
};

Ditch DitchAtDepth(double W, double H, double n, double i, double m1, double m2, bool full) {
  Ditch d{};
  // Width the two side slopes add at the water surface, m1 and m2 being horizontal run per unit of
  // depth. With W = 1, H = 1 and both slopes 1, t = 2, A = 1 * (1 + 3) / 2 = 2 and X = 1 + 2 *
  // 1.414 = 3.828.
  const double t = H * m1 + H * m2;
  // Wetted length of a side per unit of depth, by Pythagoras.
  const double s1 = std::sqrt(1 + m1 * m1);
  const double s2 = std::sqrt(1 + m2 * m2);
  // A width of zero or less is taken as a triangular section, so a negative W does not enter the
  // sums.
  if (W > 0) {
    d.A = H * (W + (W + t)) / 2;
    d.X = W + H * (s1 + s2);
    // Full flow also wets the top, so the surface width joins the perimeter while the area stays
    // the same. R and V therefore come out lower than for an open surface.
    if (full) d.X += W + t;
  } else {
    d.A = H * t / 2;
    d.X = H * (s1 + s2);
    if (full) d.X += t;
  }
  // A triangular section at depth 0 ends here. With W > 0 the perimeter is still W at depth 0, and
  // the flow is simply 0.
  if (d.X == 0) throw TCalcError(QStringLiteral("湿周为0，无法计算"));
  if (n == 0) throw TCalcError(QStringLiteral("粗糙系数n不能为0"));
  d.R = CheckFinite(d.A / d.X);
  // Manning's formula in metric units, with n as roughness and i as slope. A negative i makes the
  // square root NaN before CheckFinite sees it.
  d.V = CheckFinite(std::pow(d.R, 2.0 / 3.0) * std::sqrt(i) / n);
  d.Q = CheckFinite(d.A * d.V);
  return d;
}

// IAPWS-IF97, region 4: the ten coefficients of the saturation line.
constexpr double kN[11] = {0,
                           0.11670521452767e4,
                           -0.72421316703206e6,
                           -0.17073846940092e2,
                           0.12020824702470e5,
                           -0.32325550322333e7,
                           0.14915108613530e2,
                           -0.48232657361591e4,
                           0.40511340542057e6,
                           -0.23855557567849,
                           0.65017534844798e3};

// Guarded computation of one output that is 0 whenever an error is reported.
QString OutputOrZero(double& out, const std::function<double()>& f) {
  double v = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        v = CheckFinite(f());
        return QString();
      },
      kErrPrefix);
  // The output is written once, after the guard has returned, so a failure replaces any earlier
  // content with 0.
  out = err.isEmpty() ? v : 0;
  return err;
}
}  // namespace

QString TSubFunc::CalcXianXingChaZhi(double X0, double Y0, double X1, double Y1, double X, double& Y) const {
  // The result waits in a local, so Y keeps the caller's value on error, unlike the functions
  // built on OutputOrZero.
  double r = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        r = Lerp(X0, Y0, X1, Y1, X);
        return QString();
      },
      QString());
  if (err.isEmpty()) Y = r;
  return err;
}

QString TSubFunc::CalcXianXingChaZhiInList(const QStringList& L, double X, double& Y) const {
  double r = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        QList<double> xs, ys;
        for (const QString& line : L) {
          // Splits at the first '='. A line without one leaves the y text empty.
          const qsizetype eq = line.indexOf('=');
          const QString xs_t = TrimWs(eq < 0 ? line : line.left(eq));
          const QString ys_t = TrimWs(eq < 0 ? QString() : line.mid(eq + 1));
          double x = 0, y = 0;
          if (!TryParseStrictDouble(xs_t, x)) throw TCalcError(QStringLiteral("\"%1\" 不是有效的数值").arg(xs_t));
          if (!TryParseStrictDouble(ys_t, y)) throw TCalcError(QStringLiteral("\"%1\" 不是有效的数值").arg(ys_t));
          xs.append(x);
          ys.append(y);
        }
        // All lines are parsed before this search, so a bad line fails the call even when X
        // matches an earlier one. A match returns the stored y without interpolation, the first
        // one winning among duplicates, and works for a one-row list.
        for (int k = 0; k < int(xs.size()); ++k) {
          // The tolerance is absolute, 1e-12, up to magnitude 1 and relative above it: for 1000
          // against 1000 it is 1e-9.
          const double tol = std::max(1e-12 * std::min(std::fabs(xs[k]), std::fabs(X)), 1e-12);
          if (std::fabs(xs[k] - X) <= tol) {
            r = ys[k];
            return QString();
          }
        }
        const int cnt = int(xs.size());
        if (cnt < 2) throw TCalcError(QStringLiteral("插值列表至少需要两行数据"));
        // Outside the list the nearest end segment is extended. Rows 10=1 and 20=3 at X = 5 give 1
        // - 5 * 2 / 10 = 0.
        if (X < xs.first()) {
          r = Lerp(xs[0], ys[0], xs[1], ys[1], X);
        } else if (X > xs.last()) {
          r = Lerp(xs[cnt - 2], ys[cnt - 2], xs[cnt - 1], ys[cnt - 1], X);
        } else {
          // The first row above X closes the interval and the row before it opens it, so the
          // result depends on the rows being in ascending x order.
          for (int k = 1; k < cnt; ++k)
            if (xs[k] > X) {
              r = Lerp(xs[k - 1], ys[k - 1], xs[k], ys[k], X);
              return QString();
            }
          throw TCalcError(QStringLiteral("插值列表的x值应递增"));
        }
        return QString();
      },
      QString());
  if (err.isEmpty()) Y = r;
  return err;
}

QString TSubFunc::GetYuanQueParameter(double& n, double& a, double& X, double& m) const {
  // Working copies, so that a failure in either table leaves all four arguments as the caller
  // passed them.
  double rn = n, ra = a, rX = X, rm = m;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        QString col;
        double given = 0;
        // The first non-zero argument in the order n, a, X becomes the key. The other two are
        // ignored as input and overwritten on success.
        if (std::fabs(n) > 1e-12) {
          col = "n", given = n;
        } else if (std::fabs(a) > 1e-12) {
          col = "a", given = a;
        } else if (std::fabs(X) > 1e-12) {
          col = "X", given = X;
        } else {
          return kErrPrefix + QStringLiteral("n、a、X不能全为0");
        }
        // Both tables are read at the value as computed, between their rows, so the drop and the
        // check move with the plate's height rather than in steps of a row.
        TDBTable t;
        // The exact row must be tried before the neighbours, whose strict comparisons would skip
        // over it.
        QString e = ReadRowAt("Table13_WaterSpray", col, "n,a,X", given, t);
        if (!e.isEmpty()) return e;
        if (!t.IsEmpty()) {
          rn = t.AsFloat(0, "n");
          ra = t.AsFloat(0, "a");
          rX = t.AsFloat(0, "X");
        } else {
          Neighbours nb;
          e = ReadNeighbours("Table13_WaterSpray", col, "n,a,X", given, nb);
          if (!e.isEmpty()) return e;
          // There is no extrapolation: a key beyond either end of the table lacks one neighbour
          // and is reported.
          if (nb.below.IsEmpty() || nb.above.IsEmpty())
            return kErrPrefix + QStringLiteral("表格13未发现参数！请调整管径");
          const double x0 = nb.below.AsFloat(0, col), x1 = nb.above.AsFloat(0, col);
          auto along = [&](const QString& other) {
            return Lerp(x0, nb.below.AsFloat(0, other), x1, nb.above.AsFloat(0, other), given);
          };
          // The key column keeps the given value itself, so interpolation rounding cannot shift
          // it.
          rn = col == "n" ? given : along("n");
          ra = col == "a" ? given : along("a");
          rX = col == "X" ? given : along("X");
        }
        // Needs rn from the first table, whichever argument was the key, so the two look-ups
        // cannot be swapped.
        e = ReadRowAt("Table14_WaterSpray", "n", "n,m", rn, t);
        if (!e.isEmpty()) return e;
        if (!t.IsEmpty()) {
          rm = t.AsFloat(0, "m");
        } else {
          Neighbours nb;
          e = ReadNeighbours("Table14_WaterSpray", "n", "n,m", rn, nb);
          if (!e.isEmpty()) return e;
          if (nb.below.IsEmpty() || nb.above.IsEmpty())
            return kErrPrefix + QStringLiteral("表格14未发现参数！请调整管径");
          rm = Lerp(nb.below.AsFloat(0, "n"), nb.below.AsFloat(0, "m"), nb.above.AsFloat(0, "n"),
                    nb.above.AsFloat(0, "m"), rn);
        }
        return QString();
      },
      kErrPrefix);
  if (!err.isEmpty()) return err;
  n = rn;
  a = ra;
  X = rX;
  m = rm;
  return QString();
}

QString TSubFunc::GetDensityByTemperature(double C, double& FDensity_kgm3) const {
  FDensity_kgm3 = 0;
  // Written as a negated range so that NaN is refused too.
  if (!(C >= 0 && C <= 100)) return QStringLiteral("温度应在0~100℃之间");
  double rho = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        TDBTable t;
        // The exact search uses C at two decimals, so 20.004 finds a row stored as 20.00. If there
        // is none, the interpolation below uses C unrounded.
        QString e =
            GetDB()->Query(QStringLiteral("SELECT temperature,density FROM \"ITS-90\" WHERE temperature=? LIMIT 1"), t,
                           {AsWritten(C, 2)});
        if (!e.isEmpty()) return e;
        if (!t.IsEmpty()) {
          rho = t.AsFloat(0, "density");
          return QString();
        }
        Neighbours nb;
        e = ReadNeighbours("ITS-90", "temperature", "temperature,density", C, nb);
        if (!e.isEmpty()) return e;
        if (nb.below.IsEmpty() || nb.above.IsEmpty()) return kErrPrefix + QStringLiteral("水密度查询出错！");
        rho = Lerp(nb.below.AsFloat(0, "temperature"), nb.below.AsFloat(0, "density"),
                   nb.above.AsFloat(0, "temperature"), nb.above.AsFloat(0, "density"), C);
        return QString();
      },
      kErrPrefix);
  if (err.isEmpty()) FDensity_kgm3 = rho;
  return err;
}

QString TSubFunc::CalcDitchByWaterDepth(double IN_W_m, double IN_H_m, double IN_n, double IN_i, double IN_m1,
                                        double IN_m2, double& OUT_A_m2, double& OUT_X_m, double& OUT_R_m,
                                        double& OUT_V_ms, double& OUT_Q_m3s, bool Bool_IsFullFlow) const {
  // The outputs are filled only after success; on error they keep their previous values.
  Ditch d{};
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        d = DitchAtDepth(IN_W_m, IN_H_m, IN_n, IN_i, IN_m1, IN_m2, Bool_IsFullFlow);
        return QString();
      },
      QString());
  if (!err.isEmpty()) return err;
  OUT_A_m2 = d.A;
  OUT_X_m = d.X;
  OUT_R_m = d.R;
  OUT_V_ms = d.V;
  OUT_Q_m3s = d.Q;
  return QString();
}

QString TSubFunc::CalcDitchByFlow(double IN_Q_m3s, double IN_W_m, double IN_n, double IN_i, double IN_m1, double IN_m2,
                                  double& Out_H_m, double& OUT_A_m2, double& OUT_X_m, double& OUT_R_m, double& OUT_V_ms,
                                  double& OUT_Q_m3s, bool Bool_IsFullFlow) const {
  Out_H_m = OUT_A_m2 = OUT_X_m = OUT_R_m = OUT_V_ms = OUT_Q_m3s = 0;
  // This text is returned if the loop stops before its first step, which happens for a target flow
  // of zero or less. The outputs are then all 0.
  QString result = QStringLiteral("未知错误");
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        // Depth k is k/1000 m exactly; adding 0.001 step by step would drift off whole millimetres.
        for (long k = 0;;) {
          // Tested before each step, so the search stops at the first whole millimetre whose flow
          // reaches the target. OUT_Q_m3s is the flow at that depth and can exceed the requested
          // one.
          if (OUT_Q_m3s >= IN_Q_m3s) break;
          // The last depth tried is k = 1000000, or 1000 m. If that is still too little, the error
          // is returned while the outputs hold the values for 1000 m.
          if (k > 999999) {
            result = kErrPrefix + QStringLiteral("计算水深超过1000m！");
            break;
          }
          ++k;
          Out_H_m = k / 1000.0;
          const Ditch d = DitchAtDepth(IN_W_m, Out_H_m, IN_n, IN_i, IN_m1, IN_m2, Bool_IsFullFlow);
          OUT_A_m2 = d.A;
          OUT_X_m = d.X;
          OUT_R_m = d.R;
          OUT_V_ms = d.V;
          OUT_Q_m3s = d.Q;
          result.clear();
        }
        return result;
      },
      QString());
  return err;
}

QString TSubFunc::GetAtmospherePressure_Pa_3(double H_海拔高度_m, double& P_当地大气压_pa,
                                             double P_标准大气压_pa) const {
  return OutputOrZero(P_当地大气压_pa, [&] {
    if (!(P_标准大气压_pa > 0)) throw TCalcError(QStringLiteral("标准大气压应大于0"));
    // Pressure falls tenfold for each 18400 m: 101325 Pa at that height gives 10132.5 Pa.
    // GetAltitude_m_3 is the inverse.
    return 1000 * std::pow(10.0, std::log10(P_标准大气压_pa / 1000) - H_海拔高度_m / 18400);
  });
}

QString TSubFunc::GetAltitude_m_1(double P_当地大气压_pa, double T_当地温度_K, double& H_海拔高度_m,
                                  double P_标准大气压_pa) const {
  return OutputOrZero(H_海拔高度_m, [&] {
    if (!(P_当地大气压_pa > 0)) throw TCalcError(QStringLiteral("当地大气压应大于0"));
    // The temperature must be in kelvin because the height scales directly with it. Equal
    // pressures give 0.
    return (std::pow(P_标准大气压_pa / P_当地大气压_pa, 1 / 5.257) - 1) * T_当地温度_K / 0.0065;
  });
}

QString TSubFunc::GetAltitude_m_2(double P_当地大气压_pa, double& H_海拔高度_m, double P_标准大气压_pa) const {
  return OutputOrZero(H_海拔高度_m, [&] {
    if (!(P_标准大气压_pa > 0)) throw TCalcError(QStringLiteral("标准大气压应大于0"));
    // Only the divisor is checked beforehand. Equal pressures give 0, and a local pressure above
    // the standard one gives a negative height.
    return (1 - std::pow(P_当地大气压_pa / P_标准大气压_pa, 1 / 5.255)) * 44330;
  });
}

QString TSubFunc::GetAltitude_m_3(double P_当地大气压_pa, double& H_海拔高度_m, double P_标准大气压_pa) const {
  return OutputOrZero(H_海拔高度_m, [&] {
    if (!(P_当地大气压_pa > 0)) throw TCalcError(QStringLiteral("当地大气压应大于0"));
    if (!(P_标准大气压_pa > 0)) throw TCalcError(QStringLiteral("标准大气压应大于0"));
    // Both pressures go into a logarithm, hence the two checks. 101325 Pa against 10132.5 Pa gives
    // 18400 m.
    return (std::log10(P_标准大气压_pa / 1000) - std::log10(P_当地大气压_pa / 1000)) * 18400;
  });
}

QString TSubFunc::GetSaturatedVaporPressure_PaFromTemepture_K(double T, double& P) const {
  // OutputOrZero is not reached on this path, so P is zeroed here. The negated test also refuses
  // NaN.
  if (!(T >= 273.15 && T <= 647.096)) {
    P = 0;
    return QStringLiteral("温度值超出计算范围[273.15K,647.096K]");
  }
  return OutputOrZero(P, [&] {
    // kN[0] is a filler that lets the indices follow the standard's numbering from 1. T is in
    // kelvin.
    const double theta = T + kN[9] / (T - kN[10]);
    const double A = theta * theta + kN[1] * theta + kN[2];
    const double B = kN[3] * theta * theta + kN[4] * theta + kN[5];
    const double C = kN[6] * theta * theta + kN[7] * theta + kN[8];
    // Solves a quadratic for the fourth root of the pressure, hence the power of 4. The result is
    // in MPa and is turned into Pa on return.
    const double p = std::pow(2 * C / (-B + std::sqrt(B * B - 4 * A * C)), 4);
    return p * 1000000;
  });
}

QString TSubFunc::GetTemepture_KFromSaturatedVaporPressure_Pa(double P, double& T) const {
  if (!(P >= 611.213 && P <= 22.064E6)) {
    T = 0;
    return QStringLiteral("压力值超出计算范围[611.213Pa,22.064E6Pa]");
  }
  return OutputOrZero(T, [&] {
    // The same fourth root of the pressure in MPa as in the forward equation: 16 MPa gives 2. The
    // conversion from Pa must come first.
    const double beta = std::pow(P / 1000000, 0.25);
    const double E = beta * beta + kN[3] * beta + kN[6];
    const double F = kN[1] * beta * beta + kN[4] * beta + kN[7];
    const double G = kN[2] * beta * beta + kN[5] * beta + kN[8];
    const double D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
    // Undoes theta = T + kN[9] / (T - kN[10]), with D as theta. Multiplied out, this is a
    // quadratic in T, and the minus sign picks the smaller root, below the pole at kN[10].
    return (kN[10] + D - std::sqrt((kN[10] + D) * (kN[10] + D) - 4 * (kN[9] + kN[10] * D))) / 2;
  });
}

double TSubFunc::GetNumFromStr(const QString& S, bool FromLeft, QString* error) const {
  if (error) error->clear();
  // Failure returns 0, which is also a valid number, so a caller that must tell them apart has to
  // pass error.
  auto fail = [&](const QString& msg) {
    if (error) *error = msg;
    return 0.0;
  };
  double v = 0;
  if (S.size() == 1) {
    if (TryParseStrictDouble(S, v)) return v;
    return fail(QStringLiteral("\"%1\" 中没有数值").arg(S));
  }
  // A dot counts inside a number but a sign does not, so "-3" yields 3. Text such as "1.2.3" is
  // collected whole and left to the strict parser.
  auto inNumber = [](QChar c) { return IsDigit(c) || c == '.'; };
  QString piece;
  if (FromLeft) {
    // The scan starts at the first digit, so a leading dot is dropped: ".5" yields 5.
    // "DN100x4.5mm" yields 100.
    qsizetype b = 0;
    while (b < S.size() && !IsDigit(S.at(b))) ++b;
    qsizetype e = b;
    while (e < S.size() && inNumber(S.at(e))) ++e;
    piece = S.mid(b, e - b);
  } else {
    // The scan ends at the last digit and runs backwards, so a dot in front is kept. "DN100x4.5mm"
    // yields 4.5.
    qsizetype e = S.size();
    while (e > 0 && !IsDigit(S.at(e - 1))) --e;
    qsizetype b = e;
    while (b > 0 && inNumber(S.at(b - 1))) --b;
    piece = S.mid(b, e - b);
  }
  piece = TrimWs(piece);
  if (piece.isEmpty()) return fail(QStringLiteral("\"%1\" 中没有数值").arg(S));
  if (!TryParseStrictDouble(piece, v)) return fail(QStringLiteral("\"%1\" 不是有效的数值").arg(piece));
  return v;
}

QString TSubFunc::GetAlphaFromStr(const QString& S, bool FromLeft) const {
  if (FromLeft) {
    // Skips leading digits, then takes everything up to the next digit: "100mm20" gives "mm". A
    // dot is not a digit, so "2.5mm" gives ".". Text of digits alone gives an empty string.
    qsizetype b = 0;
    while (b < S.size() && IsDigit(S.at(b))) ++b;
    qsizetype e = b;
    while (e < S.size() && !IsDigit(S.at(e))) ++e;
    return S.mid(b, e - b);
  }
  // The mirror scan drops trailing digits and runs back to the previous digit: "DN100" gives "DN"
  // and "2.5mm" gives "mm". Spaces are kept, since nothing is trimmed.
  qsizetype e = S.size();
  while (e > 0 && IsDigit(S.at(e - 1))) --e;
  qsizetype b = e;
  while (b > 0 && !IsDigit(S.at(b - 1))) --b;
  return S.mid(b, e - b);
}
