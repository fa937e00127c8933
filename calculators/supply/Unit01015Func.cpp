#include "calculators/supply/Unit01015Func.h"

#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Unit01015Func {
namespace {

const QString kTable = QStringLiteral("SELECT * FROM SameUseNumWaterFaucet");

// "name=value" pairs of one row across the probability columns (every column after the first).
QStringList RowPairs(const TDBTable& t, int row) {
  QStringList pairs;
  for (int c = 1; c < int(t.Columns.size()); ++c) pairs << t.Columns.at(c) + '=' + t.Rows.at(row).at(c).toText();
  return pairs;
}

// "n=value" pairs of one probability column down the rows.
QStringList ColumnPairs(const TDBTable& t, int column) {
  QStringList pairs;
  for (int r = 0; r < t.RowCount(); ++r) pairs << t.Rows.at(r).at(0).toText() + '=' + t.Rows.at(r).at(column).toText();
  return pairs;
}

// The faucets in simultaneous use for n faucets at use probability p, before rounding up: the
// row of n across the probabilities; else the column of p down the counts; else down every
// column and then across. An error text ends the look-up.
QString TableCount(double n, double p, double& m) {
  TSubFunc* sub = GetSubFunc();
  TDBTable t;
  QString err = GetDB()->Query(kTable + QStringLiteral(" WHERE n=? ORDER BY rowid"), t, {std::trunc(n)});
  if (!err.isEmpty()) return err;
  if (!t.IsEmpty()) return sub->CalcXianXingChaZhiInList(RowPairs(t, 0), p, m);

  err = GetDB()->Query(kTable + QStringLiteral(" ORDER BY rowid"), t);
  if (!err.isEmpty()) return err;
  for (int c = 1; c < int(t.Columns.size()); ++c) {
    double prob = 0;
    if (TryParseStrictDouble(TrimWs(t.Columns.at(c)), prob) && prob == p)
      return sub->CalcXianXingChaZhiInList(ColumnPairs(t, c), n, m);
  }
  QStringList across;
  for (int c = 1; c < int(t.Columns.size()); ++c) {
    double y = 0;
    err = sub->CalcXianXingChaZhiInList(ColumnPairs(t, c), n, y);
    if (!err.isEmpty()) return err;
    across << t.Columns.at(c) + '=' + FloatToShortStr(y);
  }
  return sub->CalcXianXingChaZhiInList(across, p, m);
}

// The ranges the table covers: its smallest and largest faucet count (first column) and use
// probability (the names of the other columns). False when the table holds no row or no
// probability column.
struct TTableRange {
  double nLow = 0, nHigh = 0, pLow = 0, pHigh = 0;
  QString nText, pText;  // "13~200", "0.010~0.100", as the table writes them
};
QString ReadTableRange(TTableRange& range, bool& found) {
  found = false;
  TDBTable t;
  const QString err = GetDB()->Query(kTable + QStringLiteral(" ORDER BY rowid"), t);
  if (!err.isEmpty()) return err;
  int low = -1, high = -1;
  for (int r = 0; r < t.RowCount(); ++r) {
    double v = 0;
    if (!t.Rows.at(r).at(0).tryDouble(v)) continue;
    if (low < 0 || v < range.nLow) low = r, range.nLow = v;
    if (high < 0 || v > range.nHigh) high = r, range.nHigh = v;
  }
  int first = -1, last = -1;
  for (int c = 1; c < int(t.Columns.size()); ++c) {
    double v = 0;
    if (!TryParseStrictDouble(TrimWs(t.Columns.at(c)), v)) continue;
    if (first < 0 || v < range.pLow) first = c, range.pLow = v;
    if (last < 0 || v > range.pHigh) last = c, range.pHigh = v;
  }
  if (low < 0 || first < 0) return QString();
  range.nText = t.Rows.at(low).at(0).toText() + QStringLiteral("~") + t.Rows.at(high).at(0).toText();
  range.pText = TrimWs(t.Columns.at(first)) + QStringLiteral("~") + TrimWs(t.Columns.at(last));
  found = true;
  return QString();
}

// Whether x lies in [low, high], a last-digit difference of a computed p counting as equal.
bool Within(double x, double low, double high) {
  const double tol = 1e-12 * std::max(std::fabs(low), std::fabs(high));
  return x >= low - tol && x <= high + tol;
}

}  // namespace

double BinomialCount(double n, double p) {
  // The table is built from this very rule (tools/datagen/faucet_simultaneous.py): each of the n
  // faucets is open at the peak moment independently with probability p, and m is the smallest
  // count with sum_{k<=m} C(n,k) p^k (1-p)^(n-k) >= 0.99.
  n = std::trunc(n);
  if (!(n >= 0) || !(p >= 0) || !(p <= 1)) throw TCalcError(QStringLiteral("水嘴同时使用概率应在0~1之间"));
  if (p == 0 || n == 0) return 0;
  if (p == 1) return n;
  const double mean = n * p;
  const double sigma = std::sqrt(mean * (1 - p));
  // Below mean - 12σ - 40 the binomial holds less than 1e-26 of its weight (Bernstein's
  // inequality), so the sum starts there; from that term on each term follows from the one
  // before: P(k+1) = P(k) · (n-k)/(k+1) · p/(1-p).
  const double start = std::max(0.0, std::floor(mean - 12 * sigma - 40));
  double term = std::exp(std::lgamma(n + 1) - std::lgamma(start + 1) - std::lgamma(n - start + 1) +
                         start * std::log(p) + (n - start) * std::log1p(-p));
  const double ratio = p / (1 - p);
  double total = 0;
  for (double k = start; k < n; ++k) {
    total += term;
    if (total >= kReliability) return k;
    term *= (n - k) / (k + 1) * ratio;
  }
  return n;
}

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const double alpha = Dic.F(QStringLiteral("水嘴同时使用经验系数"));
  const double qd = Dic.F(QStringLiteral("最高日直饮水定额_lpd"));
  const double N = Dic.F(QStringLiteral("服务总人数"));
  const double q0 = Dic.F(QStringLiteral("水嘴额定流量_ls"));
  const double n = Dic.F(QStringLiteral("水嘴数量"));
  const double V = Dic.F(QStringLiteral("供回水管网容积_l"));
  const double T1 = Dic.F(QStringLiteral("循环时间_h"));
  const double T2 = Dic.F(QStringLiteral("净水设备工作时间_h"));
  const double kj = Dic.F(QStringLiteral("净水箱容积经验系数"));

  const double Qd = CheckFinite(N * qd);
  // A zero faucet total or flow stops here, before any table look-up.
  const double p = CheckFinite(alpha * Qd / (1800 * n * q0));
  // A p above 1 asks more water than every faucet open gives, however few faucets there are:
  // the short rule for up to 12 faucets would hide it behind a count.
  if (!AtMostWithinNoise(p, 1)) {
    ErrMsg = QStringLiteral("水嘴同时使用概率p大于1，水嘴总数不足！");
    return;
  }
  double m = 0;
  double tableM = -1;  // the table's interpolated count before rounding up, when looked up
  std::vector<std::pair<QString, QString>> ruleNote;  // the table's range, when beyond it
  if (n == 1) m = 1;
  else if (n == 2) m = 2;
  else if (n >= 3 && n <= 8) m = 3;
  else if (n >= 9 && n <= 12) m = 4;
  else {
    TTableRange range;
    bool found = false;
    ErrMsg = ReadTableRange(range, found);
    if (!ErrMsg.isEmpty()) return;
    if (found && (!Within(n, range.nLow, range.nHigh) || !Within(p, range.pLow, range.pHigh))) {
      // Beyond the table (more faucets, or a use probability it has no column for) the count
      // comes from the rule the table is built from, and the book says so with the table's range.
      m = BinomialCount(n, std::min(p, 1.0));
      ruleNote.emplace_back(QStringLiteral("附录J表的n的范围"), range.nText);
      ruleNote.emplace_back(QStringLiteral("附录J表的p的范围"), range.pText);
    } else {
      ErrMsg = TableCount(n, p, m);
      if (!ErrMsg.isEmpty()) return;
      tableM = m;
      m = CeilWhole(m);
    }
  }
  const double Q = CheckFinite(m * q0);
  const double Qj = CheckFinite(1.2 * Qd / T2);
  const double Vj = CheckFinite(kj * Qd);
  const double Vy = CheckFinite(0.2 * Qd);
  const double qx = CheckFinite((Vj + V) / T1);

  Dic.TryAdd(QStringLiteral("最高日直饮水量_ld"), Qd);
  Dic.TryAdd(QStringLiteral("水嘴同时使用概率"), p);
  if (tableM >= 0) Dic.TryAdd(QStringLiteral("附录J插值所得同时使用数"), tableM);
  Dic.TryAdd(QStringLiteral("水嘴同时使用数量"), m);
  for (const auto& [key, text] : ruleNote) Dic.TryAdd(key, text);
  Dic.TryAdd(QStringLiteral("设计秒流量_ls"), Q);
  Dic.TryAdd(QStringLiteral("净水设备产水量_lh"), Qj);
  Dic.TryAdd(QStringLiteral("净水箱有效容积_l"), Vj);
  Dic.TryAdd(QStringLiteral("原水调节水箱有效容积_l"), Vy);
  Dic.TryAdd(QStringLiteral("循环流量_lh"), qx);
}

}  // namespace Unit01015Func
