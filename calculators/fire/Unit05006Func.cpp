#include "calculators/fire/Unit05006Func.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitConverter.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Unit05006Func {
namespace {

// Height of the nozzle above the floor, m.
constexpr double NozzleHeight = 1;
// Own loss of the hydrant valve, mH2O.
constexpr double ValveLoss = 2;

// A pressure given in mH2O as its three keys, in the order the book lists them.
void AddPressure(std::vector<std::pair<QString, double>>& out, const QString& name, double mh2o) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_mH2O(mh2o);
  out.emplace_back(name + QStringLiteral("_mh2o"), mh2o);
  out.emplace_back(name + QStringLiteral("_mpa"), CheckFinite(p->D_MPa()));
  out.emplace_back(name + QStringLiteral("_kpa"), CheckFinite(p->D_KPa()));
}

}  // namespace

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  {
    const double H1 = Dic.F(QStringLiteral("最高着火点离地面高度_m"));
    const double alphaDeg = Dic.F(QStringLiteral("水枪上倾角_度"));
    const double Ld = Dic.F(QStringLiteral("消防水带长度_m"));
    const double d = Dic.F(QStringLiteral("水枪喷嘴直径_mm"));
    const double Ad = Dic.F(QStringLiteral("消防水带阻力系数"));
    const double D = Dic.F(QStringLiteral("消防水带直径_mm"));
    const double Smin = Dic.F(QStringLiteral("充实水柱长度最小值_m"));
    const double g = Dic.F(DictKey::Gravity);

    // An angle of 0 makes the column a division by zero; it must end here, before a NaN could
    // slip past the nozzle-pressure test below.
    const double sinA = std::sin(alphaDeg * 0.017453292519943295);
    if (sinA == 0) throw TCalcError(QStringLiteral("除数为零"));
    const double Sk = CheckFinite((H1 - NozzleHeight) / sinA);
    // A column equal to the minimum within rounding noise is the column itself: the book then
    // shows no correction.
    const double Hm = AtLeastWithinNoise(Sk, Smin) ? Sk : Smin;
    const double af = CheckFinite(1.19 + 80 * std::pow(0.01 * Hm, 4));
    // The nozzle diameter enters in millimetres, as the empirical coefficient was fitted.
    const double phi = CheckFinite(0.25 / (d + std::pow(0.1 * d, 3)));
    const double denominator = CheckFinite(1 - phi * af * Hm);
    // A column too long for the nozzle: the denominator reaches 0 or below.
    if (!(denominator > 0)) {
      ErrMsg = QStringLiteral("出错：着火点高度过高，无法计算水枪喷嘴压力！");
      return;
    }
    const double Hq = CheckFinite(af * Hm / denominator);
    if (!(Hq > 0)) {
      ErrMsg = QStringLiteral("出错：着火点高度过高，无法计算水枪喷嘴压力！");
      return;
    }

    const double B = CheckFinite(std::pow(0.003477 * d * d, 2));
    const double qxh = CheckFinite(std::sqrt(B * Hq));
    const double hd = CheckFinite(Ad * Ld * qxh * qxh);
    const double Hxh = CheckFinite(Hq + hd + ValveLoss);
    const double A = CheckFinite(std::pow(d / 1000 / 2, 2) * std::numbers::pi);
    const double Fkg = CheckFinite((1 - d * d / (D * D)) * (2000 * A * Hq) + 1);
    const double Fn = CheckFinite(g * Fkg);

    std::vector<std::pair<QString, double>> out{
        {QStringLiteral("水枪充实水柱长度_m"), Sk},
        {QStringLiteral("实际计算水枪充实水柱长度_m"), Hm},
        {QStringLiteral("水枪实验系数"), af},
        {QStringLiteral("水枪喷嘴阻力系数"), phi},
    };
    AddPressure(out, QStringLiteral("水枪喷嘴处的压力"), Hq);
    out.emplace_back(QStringLiteral("水枪流量特征系数"), B);
    out.emplace_back(QStringLiteral("水枪的射流量_ls"), qxh);
    AddPressure(out, QStringLiteral("消防水带水头损失"), hd);
    AddPressure(out, QStringLiteral("消火栓栓口水压"), Hxh);
    out.emplace_back(QStringLiteral("水枪喷嘴断面面积_m2"), A);
    out.emplace_back(QStringLiteral("水枪的反作用力_kg"), Fkg);
    out.emplace_back(QStringLiteral("水枪的反作用力_n"), Fn);
    for (const auto& [key, value] : out) Dic.TryAdd(key, value);
  }
}

}  // namespace Unit05006Func
