// Where the insulation calculators' answers change kind, through the form driver on the small
// fixture data file: the anti-condensation layer (10003, 10004) on both sides of a thickness of
// zero, and the design answer of 10001 and 10003 at 0 and at 4 decimals shown.
//
// Fixture material 柔性泡沫橡塑管壳: λ = 0.034 + 0.00013·Tm, K = 1.4; αs = 8.141; Ts = Td + 0.3;
// Tm = (Ts + T0)/2; A = (Ts − T0)/(Ta − Ts); R = 2λ/αs·A; D1 the first whole mm with
// D1/1000·ln(D1/D0) ≥ R; δ = K/2·(D1 − D0). 10004's dn50 (D 40.8) has its surface through the wall:
// T0 = 33.5 − 23.5/(8.141·(ln(50/40.8)·0.05/0.48 + 1/8.141)) = 13.456285 ℃ for TL 10, Ta 33.5.
// Expected values worked by hand (a spreadsheet stepping D1 in millimetres).

#include <gtest/gtest.h>

#include "FormDriverClient.h"
#include "InsulationFixture.h"
#include "DBFixture.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::TDriven;

class InsulationLayerBoundary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("insulation-boundary")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, insulationfixture::kSql), "");
  }
  static inline QString db_;
};

QString LastLine(const QString& book) {
  const QStringList lines = book.split('\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last();
}

TEST_F(InsulationLayerBoundary, AntiCondensationLayerOnEitherSideOfZeroThickness) {
  // A of 0 or below (T0 at or above Ts) asks for no layer: D1 = D0, δ = δ5 = 0, and the book ends on
  // the right side R ≤ 0 (printed to four significant digits) instead of a thickness.
  //   10003 TL 28 = Td: condensation possible; Tm 28.15, λ 0.0376595, A 0.3/5.2 = 0.0576923,
  //     R 0.00053376 < 61·ln(61/60)/1000 = 0.0010083: D1 61, δ 0.7, δ5 5.
  //   10003 TL 28.2 (Td < T0 < Ts): Tm 28.25, λ 0.0376725, A 0.0192308, R 0.00017798: D1 61, δ 0.7;
  //     TL 28.1 alike (R 0.00035590, root 60.35 mm): the layer is laid and "有结露可能" said.
  //   10003 TL 28.4 (above Ts): Tm 28.35, λ 0.0376855, A −0.0192308, R −0.00017804 → none.
  //   10003 Td 5: Ts 5.3, Tm 7.65, λ 0.0349945, A −4.7/28.2 = −0.1666667, R −0.0014329 → none.
  //   10003 Td 5 K (−268.15 ℃): Ts −267.85, Tm −128.925, λ 0.0172398, A −277.85/301.35 = −0.922018,
  //     R −0.0039050 → none.
  //   10004 defaults: Tm 20.878142, λ 0.0367142, A 14.843715/5.2 = 2.854561, R 0.0257469
  //     (71: 0.0248966, 72: 0.0262543): D1 72, δ 15.4, δ5 20.
  //   10004 Td 13.2: Ts 13.5 just above T0, Tm 13.478142, λ 0.0357522, A 0.0437151/20 = 0.00218575,
  //     R 0.0000191980 < 51·ln(51/50)/1000 = 0.0010099: D1 51, δ 0.7, δ5 5.
  //   10004 Td 13.1: Ts 13.4 below T0, Tm 13.428142, λ 0.0357457, A −0.0562849/20.1 = −0.00280024,
  //     R −0.0000245907 → none.
  //   10004 Td 5: Tm 9.378142, λ 0.0352192, A −8.156285/28.2 = −0.289230, R −0.0025025 → none.
  //   10004 Td 5 K: Tm −127.196858, λ 0.0174644, A −281.306285/301.35 = −0.933487, R −0.0040051 → none.
  const QString condense = QStringLiteral("有结露可能");
  const QString noCondense = QStringLiteral("可不设置防结露层");
  const struct {
    const char* id;
    QStringList steps;
    QString willDew;
    const char *outer, *thickness, *best;
    const char* rhs;  // the book's R ≤ 0; empty: a layer is computed
    const char* d0;
    int layer;  // the book's 5 mm step, when computed
  } cases[] = {
      {"10003", {}, condense, "87.00", "18.90", "20.00", "", "", 20},
      {"10003", {"edt_LiquidTemp=28"}, condense, "61.00", "0.70", "5.00", "", "", 5},
      // Between Td and Ts the surface has not reached Ts: a layer, and the judgment says so.
      {"10003", {"edt_LiquidTemp=28.2"}, condense, "61.00", "0.70", "5.00", "", "", 5},
      {"10003", {"edt_LiquidTemp=28.1"}, condense, "61.00", "0.70", "5.00", "", "", 5},
      {"10003", {"edt_LiquidTemp=28.4"}, noCondense, "60.00", "0.00", "0.00", "-0.0001780", "60.00", 0},
      {"10003", {"edt_DewTemp=5"}, noCondense, "60.00", "0.00", "0.00", "-0.001433", "60.00", 0},
      {"10003", {"cbb_DewTempType=#2", "edt_DewTemp=5"}, noCondense, "60.00", "0.00", "0.00", "-0.003905", "60.00", 0},
      {"10004", {}, condense, "72.00", "15.40", "20.00", "", "", 20},
      {"10004", {"edt_DewTemp=13.2"}, condense, "51.00", "0.70", "5.00", "", "", 5},
      {"10004", {"edt_DewTemp=13.1"}, noCondense, "50.00", "0.00", "0.00", "-0.00002459", "50.00", 0},
      {"10004", {"edt_DewTemp=5"}, noCondense, "50.00", "0.00", "0.00", "-0.002503", "50.00", 0},
      {"10004", {"cbb_DewTempType=#2", "edt_DewTemp=5"}, noCondense, "50.00", "0.00", "0.00", "-0.004005", "50.00", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.steps.join(' ').toStdString());
    const TDriven d = mervoxtest::Drive(
        db_, QStringList{c.id} + c.steps + QStringList{"click:Btn_CalcNow"} +
                 mervoxtest::Gets({"edt_IFWillDew", "edt_InsulationLayerOuterD", "edt_InsulationLayerThickness",
                                   "edt_BestInsulationLayerThickness", "Memo_CalcBook"}));
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_IFWillDew"), c.willDew);
    EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"), c.outer);
    EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), c.thickness);
    EXPECT_EQ(d.Get("edt_BestInsulationLayerThickness"), c.best);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    const bool none = *c.rhs != '\0';
    EXPECT_EQ(book.contains(QStringLiteral("绝热层外径取满足上式的最小整毫米数，\n得绝热层外径D1为")), !none)
        << book.toStdString();
    // The judgment agrees with the layer.
    EXPECT_EQ(book.contains(QStringLiteral("需要设置防结露绝热层。")), !none) << book.toStdString();
    EXPECT_EQ(book.contains(QStringLiteral("所以可不设置防结露绝热层。")), none) << book.toStdString();
    const QString last =
        none ? QStringLiteral(
                   "上式右端=%1≤0(设计准数A≤0，管道外表面温度T0已不低于绝热层外表面温度Ts)，"
                   "绝热层外径D1取管道外径D0=%2mm即已满足，可不设置防结露绝热层，防结露绝热层厚度为0mm。")
                   .arg(QString::fromUtf8(c.rhs), QString::fromUtf8(c.d0))
             : QStringLiteral("绝热层厚度以5mm分档，因此确定防结露绝热层厚度为%1mm。").arg(c.layer);
    EXPECT_EQ(LastLine(book), last) << book.toStdString();
  }
}

TEST_F(InsulationLayerBoundary, JudgmentAndLayerFollowNeitherTheDigitsNorTheUnitTyped) {
  // The surface exactly at Ts = Td + 0.3 needs no layer (D1 = D0, δ = δ5 = 0) and does not
  // condense; exactly at Td it may condense, and the layer of TL 28 = Td is laid (10003: D1 61,
  // δ 0.7, δ5 5, as above; 10004 with no wall, D 50 = D0: T0 = TL, D1 51). 28.3 ℃ = 82.94 ℉ =
  // 301.45 K, 28 ℃ = 82.4 ℉ = 301.15 K, 26.6 + 0.3 = 26.9.
  const QString condense = QStringLiteral("有结露可能");
  const QString noCondense = QStringLiteral("可不设置防结露层");
  const struct {
    QStringList steps;
    bool atTd;
  } pairs[] = {
      {{"edt_DewTemp=26.6", "edt_LiquidTemp=26.9"}, false},
      {{"edt_DewTemp=28", "edt_LiquidTemp=28.3"}, false},
      {{"edt_DewTemp=12.35", "edt_LiquidTemp=12.65"}, false},
      {{"edt_DewTemp=-0.3", "edt_LiquidTemp=0"}, false},
      {{"edt_DewTemp=28", "cbb_LiquidTempType=#1", "edt_LiquidTemp=82.94"}, false},
      {{"edt_DewTemp=28", "cbb_LiquidTempType=#2", "edt_LiquidTemp=301.45"}, false},
      {{"cbb_DewTempType=#1", "edt_DewTemp=82.4", "edt_LiquidTemp=28.3"}, false},
      {{"cbb_DewTempType=#2", "edt_DewTemp=301.15", "edt_LiquidTemp=28.3"}, false},
      {{"edt_DewTemp=28", "cbb_LiquidTempType=#1", "edt_LiquidTemp=82.4"}, true},
      {{"edt_DewTemp=28", "cbb_LiquidTempType=#2", "edt_LiquidTemp=301.15"}, true},
      {{"cbb_DewTempType=#1", "edt_DewTemp=82.4", "edt_LiquidTemp=28"}, true},
  };
  for (const char* id : {"10003", "10004"}) {
    const bool plastic = QString::fromUtf8(id) == "10004";
    for (const auto& p : pairs) {
      SCOPED_TRACE(std::string(id) + " " + p.steps.join(' ').toStdString());
      const QStringList wall = plastic ? QStringList{"edt_InnerDiamter=50"} : QStringList{};
      const TDriven d = mervoxtest::Drive(
          db_, QStringList{id} + wall + p.steps + QStringList{"click:Btn_CalcNow"} +
                   mervoxtest::Gets({"edt_IFWillDew", "edt_InsulationLayerOuterD", "edt_InsulationLayerThickness",
                                     "edt_BestInsulationLayerThickness"}));
      EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
      EXPECT_EQ(d.Get("edt_IFWillDew"), p.atTd ? condense : noCondense);
      EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"),
                p.atTd ? (plastic ? "51.00" : "61.00") : (plastic ? "50.00" : "60.00"));
      EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), p.atTd ? "0.70" : "0.00");
      EXPECT_EQ(d.Get("edt_BestInsulationLayerThickness"), p.atTd ? "5.00" : "0.00");
    }
  }
}

TEST_F(InsulationLayerBoundary, DesignAnswerDoesNotFollowTheDecimalsShown) {
  // The mean temperature enters λ as computed; the book's λ line shows it to four significant
  // digits at least, so the line reproduces λ at any decimals.
  //   10001 试验保温棉 (λ = 0.033 + 0.00018·Tm, αs 11.63), TL 46.2, Ta 12.3, DN50 (60):
  //     [Q] = 52 + 0.64·(46.2 − 50) = 49.568, Ts = 49.568/11.63 + 12.3 = 16.562081,
  //     Tm = 31.381040, λ = 0.0386486, R = 2λ·[29.637919/(0.8·49.568) − 1/11.63] = 0.0511260;
  //     100: 0.0510826, 101: 0.0525984 → D1 101, δ 20.5, δ5 25. (Tm rounded to 31 would give
  //     λ 0.03858, R 0.0510352 → D1 100, δ 20, δ5 20.)
  //   10003 TL 2.6 (defaults otherwise): Tm 15.45, λ 0.0360085, A 25.7/5.2 = 4.942308,
  //     R 0.0437207; 95: 0.0436555, 96: 0.0451204 → D1 96, δ 25.2, δ5 30. (Tm rounded to 15 would
  //     give λ 0.03595, R 0.0436497 → D1 95, δ 24.5, δ5 25.)
  const struct {
    const char* id;
    const char* liquid;
    const char* decimals;
    const char *lambda, *outer, *thickness, *best, *line;
  } cases[] = {
      {"10001", "46.2", "0", "0.0386", "101", "21", "25", " =0.033+0.00018×31.38"},
      {"10001", "46.2", "4", "0.0386", "101.0000", "20.5000", "25.0000", " =0.033+0.00018×31.3810"},
      {"10003", "2.6", "0", "0.0360", "96", "25", "30", " =0.034+0.00013×15.45"},
      {"10003", "2.6", "4", "0.0360", "96.0000", "25.2000", "30.0000", " =0.034+0.00013×15.4500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " decimals " + c.decimals);
    const TDriven d = mervoxtest::Drive(
        db_,
        {"--option", QStringLiteral("DecimalDigits=") + c.decimals, c.id, QStringLiteral("edt_LiquidTemp=") + c.liquid,
         "click:Btn_CalcNow", "get:edt_HeatConductivityCoefficient", "get:edt_InsulationLayerOuterD",
         "get:edt_InsulationLayerThickness", "get:edt_BestInsulationLayerThickness", "get:Memo_CalcBook"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_HeatConductivityCoefficient"), c.lambda);
    EXPECT_EQ(d.Get("edt_InsulationLayerOuterD"), c.outer);
    EXPECT_EQ(d.Get("edt_InsulationLayerThickness"), c.thickness);
    EXPECT_EQ(d.Get("edt_BestInsulationLayerThickness"), c.best);
    const QStringList book = d.Get("Memo_CalcBook").split('\n');
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.line))) << d.Get("Memo_CalcBook").toStdString();
  }
}

}  // namespace
