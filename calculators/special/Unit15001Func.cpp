#include "calculators/special/Unit15001Func.h"

#include "NoiseCompare.h"

#include <cmath>

namespace Unit15001Func {

void Calc(TParamDict& Dic, QString& ErrMsg) {
  ErrMsg.clear();
  const QString region = Dic.S(QStringLiteral("项目位置_北方南方"));
  const double n = Dic.F(QStringLiteral("暴雨递减指数n"));
  const double L = Dic.F(QStringLiteral("主河沟长度L_km"));
  const double IZ = Dic.F(QStringLiteral("主河沟平均坡度IZ_千分之"));
  const double Sp = Dic.F(QStringLiteral("设计雨力Sp_mmh"));
  const double F = Dic.F(QStringLiteral("汇水面积F_km2"));

  // IZ enters as the number of per mille, as the standard's coefficients were fitted to it.
  double tau, mu;
  if (region != QStringLiteral("北方")) {
    tau = Dic.F(QStringLiteral("汇流时间系数k4")) *
          std::pow(L / std::sqrt(IZ), Dic.F(QStringLiteral("汇流时间指数α2"))) *
          std::pow(Sp, -Dic.F(QStringLiteral("汇流时间指数β3")));
    mu = Dic.F(QStringLiteral("损失参数系数k2")) * std::pow(Sp, Dic.F(QStringLiteral("损失参数指数β2"))) *
         std::pow(F, -Dic.F(QStringLiteral("损失参数指数λ1")));
  } else {
    tau =
        Dic.F(QStringLiteral("汇流时间系数k3")) * std::pow(L / std::sqrt(IZ), Dic.F(QStringLiteral("汇流时间指数α1")));
    mu = Dic.F(QStringLiteral("损失参数系数k1")) * std::pow(Sp, Dic.F(QStringLiteral("损失参数指数β1")));
  }
  // Exponents far beyond the standard's tables drive the powers out of the numbers: say which
  // quantity left them rather than a bare overflow.
  if (!(std::isfinite(tau) && tau > 0)) {
    ErrMsg = QStringLiteral("汇流时间τ超出计算范围，请检查L、IZ及汇流时间的系数和指数！");
    return;
  }
  if (!std::isfinite(mu)) {
    ErrMsg = QStringLiteral("损失参数μ超出计算范围，请检查Sp、F及损失参数的系数和指数！");
    return;
  }
  const double tauN = std::pow(tau, n);
  const double rain = Sp / tauN;
  if (!(std::isfinite(tauN) && std::isfinite(rain))) {
    ErrMsg = QStringLiteral("Sp/τ^n超出计算范围，请检查暴雨递减指数n！");
    return;
  }
  // A loss at least the mean rain intensity over τ takes all the rain: no runoff forms, and the
  // formula's negative difference is no flood. Equal within rounding noise is equal: no flood of
  // 1e-15 m3/s.
  const bool noRunoff = AtLeastWithinNoise(mu, rain);
  const double Qp = noRunoff ? 0 : 0.278 * (rain - mu) * F;

  Dic.Add(QStringLiteral("汇流时间τ_h"), tau);
  Dic.Add(QStringLiteral("损失参数μ_mmh"), mu);
  Dic.Add(QStringLiteral("平均雨强_mmh"), rain);
  Dic.Add(QStringLiteral("设计流量Qp_m3s"), Qp);
  Dic.Add(QString::fromUtf8(kNoRunoffKey), noRunoff);
}

}  // namespace Unit15001Func
