#pragma once
// The pieces the hot-water heat-demand routines share (GB50015-2019 6.4.1, 6.4.2): the specific
// heat of water, the hot water's density in kg/L and the hot-water quantity of a heat flow.

#include "DictKeys.h"
#include "ParamDict.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>

namespace hotwater {

// Specific heat of water, kJ/(kg·℃), as the books print it.
inline constexpr double kC = 4.187;

// Density of water at t ℃ in kg/L; the library's error text (outside 0-100 ℃) when it fails.
inline QString DensityKgL(double t, double& rho) {
  double kgm3 = 0;
  const QString err = GetSubFunc()->GetDensityByTemperature(t, kgm3);
  rho = kgm3 / 1000;
  return err;
}

// Heating raises the water's temperature: a hot water no warmer than the cold would give negative
// heat, areas and volumes. False with the message in ErrMsg.
inline bool HotAboveCold(double tr, double tl, QString& ErrMsg) {
  if (tr > tl) return true;
  ErrMsg = QStringLiteral("热水温度应高于冷水温度！");
  return false;
}

// The temperatures, heat-loss factor and hot-water density every row of the list calculators
// carries under its row number k. Returns the density look-up's error.
struct TRowWater {
  double tr = 0, tl = 0, cg = 0, rho = 0;
};
// Densities already looked up in one calculation, by temperature: rows mostly share theirs,
// and one look-up per row would read the data file hundreds of times per click.
using TDensities = std::map<double, std::pair<QString, double>>;
inline QString ReadRowWater(TParamDict& Dic, const QString& k, TRowWater& w, TDensities* known = nullptr) {
  w.tr = Dic.RowF(u"热水温度_C", k);
  w.tl = Dic.RowF(u"冷水温度_C", k);
  w.cg = Dic.RowF(u"热损失系数", k);
  if (!known) return DensityKgL(w.tr, w.rho);
  auto it = known->find(w.tr);
  if (it == known->end()) {
    double rho = 0;
    const QString err = DensityKgL(w.tr, rho);
    it = known->emplace(w.tr, std::make_pair(err, rho)).first;
  }
  w.rho = it->second.second;
  return it->second.first;
}

// Average hourly heat of a full-day supply, kJ/h: m × qr × C × (tr − tl) × ρr × Cγ / T.
inline double AverageHourHeat(double m, double qr, double tr, double tl, double rho, double cg, double T) {
  return m * qr * kC * (tr - tl) * rho * cg / T;
}

// Hot-water quantity of a heat flow, L/h: Qh / [(tr − tl) × C × ρr × Cγ].
inline double HotWaterOfHeat(double Qh, double tr, double tl, double rho, double cg) {
  return Qh / (cg * rho * (tr - tl) * kC);
}

// A row's design hour: 设计小时耗热量_kjh/_wh, 设计小时热水量_lh and 热水密度_kgl with the row number.
inline void AddRowDesignHour(TParamDict& Dic, const QString& k, double Qh, double qrh, double rho) {
  Dic.TryAdd(JoinedKey(u"设计小时耗热量_kjh", k), Qh);
  Dic.TryAdd(JoinedKey(u"设计小时耗热量_wh", k), Qh / 3.6);
  Dic.TryAdd(JoinedKey(u"设计小时热水量_lh", k), qrh);
  Dic.TryAdd(JoinedKey(u"热水密度_kgl", k), rho);
}

// The totals of a list; a zero divisor met on the way (no hours, tr = tl, Cγ = 0) is the error
// instead, and no infinite total is written.
inline void AddTotals(TParamDict& Dic, double heat, double water, QString& ErrMsg) {
  if (const QString fault = FloatFaultText(); !fault.isEmpty()) {
    ErrMsg = QStringLiteral("出错：") + fault;
    return;
  }
  Dic.TryAdd(QStringLiteral("设计小时耗热量_kjh"), heat);
  Dic.TryAdd(QStringLiteral("设计小时耗热量_wh"), heat / 3.6);
  Dic.TryAdd(QStringLiteral("设计小时热水量_lh"), water);
}

// A row's design-hour heat Qh, kJ/h, and the heat it adds to the list's total (the water total
// adds that heat's water).
struct TRowHeat {
  double Qh = 0, total = 0;
};
// The list routines' road over the 总行数 rows: each row's water read, rowHeat given its number
// and water (adding the row's own keys), its design hour added, then the totals. A density
// error stops the road with its text.
inline void SumRows(TParamDict& Dic, QString& ErrMsg,
                    const std::function<TRowHeat(const QString& k, const TRowWater& w)>& rowHeat) {
  double heat = 0, water = 0;
  const long long n = Dic.I(DictKey::RowCount);
  TDensities densities;
  for (long long i = 1; i <= n; ++i) {
    const QString k = QString::number(i);
    TRowWater w;
    if (const QString err = ReadRowWater(Dic, k, w, &densities); !err.isEmpty()) {
      ErrMsg = err;
      return;
    }
    if (!HotAboveCold(w.tr, w.tl, ErrMsg)) return;
    const TRowHeat h = rowHeat(k, w);
    const double qrh = HotWaterOfHeat(h.Qh, w.tr, w.tl, w.rho, w.cg);
    heat += h.total;
    // The design-hour hot water is the water of the design-hour heat: each row adds the water of
    // the heat it adds.
    water += h.total == h.Qh ? qrh : HotWaterOfHeat(h.total, w.tr, w.tl, w.rho, w.cg);
    AddRowDesignHour(Dic, k, h.Qh, qrh, w.rho);
  }
  AddTotals(Dic, heat, water, ErrMsg);
}

}  // namespace hotwater
