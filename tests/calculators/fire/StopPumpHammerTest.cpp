// The pump-stop water hammer (5010): its formula routine worked by hand
// (c = 1435/√[1 + 2.1×10^9/(E×10^10)·(di/δ)], v = q/[π(dj/2)^2], Δp = ρ·c·v; 1 MPa = 101.972 mH2O
// = 10.1971621 kgf/cm²) and its form on the shipped data file through the form driver.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "FormulaRoutine.h"
#include "TestSupport.h"
#include "UnitOptionFunc.h"
#include "DBFixture.h"

#include <QDir>
#include "calculators/fire/Unit05010Func.h"

namespace {

using mervoxtest::Drive;
using mervoxtest::ExpectRel;
using mervoxtest::TDriven;

TParamDict Hammer(bool byInner, double dj, double di, double delta, double E, double qls = 30, double rho = 1000) {
  TParamDict d;
  d.Add("管材", "热浸镀锌钢管");
  d.Add("流量_ls", qls);
  d.Add("管径_mm", di);
  d.Add("管径符号", "DN");
  d.Add("按内径计算", byInner);
  d.Add("管道计算内径_mm", dj);
  d.Add("管道壁厚_mm", delta);
  d.Add("水的密度_kgm3", rho);
  d.Add("管道材料弹性模量_pa", E);
  return d;
}

class StopPumpHammer : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->Mpa2Shuizhu = 101.972;
    GetOptionFunc()->Mpa2Kgfcm2 = 10.1971621;
  }
  void TearDown() override {
    GetOptionFunc()->Mpa2Shuizhu = shuizhu_;
    GetOptionFunc()->Mpa2Kgfcm2 = kgf_;
  }
  double shuizhu_ = GetOptionFunc()->Mpa2Shuizhu;
  double kgf_ = GetOptionFunc()->Mpa2Kgfcm2;
};

TEST_F(StopPumpHammer, JoukowskyWithTheNominalSizeInTheWaveSpeed) {
  const struct {
    const char* name;
    bool byInner;
    double dj, di, delta, E;
    double usedDj, v, c, dp;
  } cases[] = {
      // Steel E 20.6, di 100, δ 4: c 1281.018; 30 L/s in dj 100: v 3.819719.
      {"by inner diameter", true, 100, 100, 4, 20.6, 100, 3.8197186342054876, 1281.0180157488473, 4893128.385508811},
      // dj 80 while the wave speed keeps di 100.
      {"inner 80", true, 80, 100, 4, 20.6, 80, 5.968310365946075, 1281.0180157488473, 7645513.102357518},
      // Unticked: the velocity takes the nominal size.
      {"by nominal size", false, 80, 100, 4, 20.6, 100, 3.8197186342054876, 1281.0180157488473, 4893128.385508811},
      // Steel-mesh PE, di 110, δ 5.5: c 1118.450.
      {"PE", true, 100, 110, 5.5, 6.5, 100, 3.8197186342054876, 1118.450300534787,
       1000 * 1118.450300534787 * 3.8197186342054876},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Hammer(c.byInner, c.dj, c.di, c.delta, c.E);
    QString err = "stale";
    err = RunFormulaRoutine(Unit05010Func::Calc, d);
    ASSERT_EQ(err, "");
    ExpectRel(d, "实际计算管径_mm", c.usedDj);
    ExpectRel(d, "流量_m3s", 0.03);
    ExpectRel(d, "流量_m3h", 108);
    ExpectRel(d, "平均流速_ms", c.v);
    ExpectRel(d, "水击波的传播速度_ms", c.c);
    ExpectRel(d, "水锤最大压力_pa", c.dp);
    ExpectRel(d, "水锤最大压力_mpa", c.dp / 1e6);
    ExpectRel(d, "水锤最大压力_kpa", c.dp / 1e3);
    ExpectRel(d, "水锤最大压力_mh2o", c.dp / 1e6 * 101.972);
    ExpectRel(d, "水锤最大压力_Kgfcm2", c.dp / 1e6 * 10.1971621);
  }
}

TEST_F(StopPumpHammer, ZeroDivisorsAreErrors) {
  const struct {
    const char* name;
    double dj, di, delta, E;
  } cases[] = {
      {"wall 0", 100, 100, 0, 20.6},
      {"wall and size 0", 0, 0, 0, 20.6},
      {"modulus 0", 100, 100, 4, 0},
      {"inner diameter 0", 0, 100, 4, 20.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = Hammer(true, c.dj, c.di, c.delta, c.E);
    const QString err = RunFormulaRoutine(Unit05010Func::Calc, d);
    EXPECT_TRUE(err.startsWith(QStringLiteral("出错："))) << err.toStdString();
    EXPECT_FALSE(d.ContainsKey("水锤最大压力_pa"));
  }
}

TEST(StopPumpHammerForm, DrivenOnTheShippedDataFile) {
  // A steel material with a DN100 size: the issue's worked case.
  const TDriven d =
      Drive({"5010", "cbb_Diamter=DN100", "edt_InnerDiamter=100", "edt_Thickness=4", "edt_Flow=30",
             "ComboEdt_TanXingMoLiang=#0", "click:Btn_CalcNow", "get:edt_FlowSpeed", "get:edt_ShuiJiBoSpeed",
             "get:edt_ShuiChuiPressure_Pa", "get:edt_ShuiChuiPressure_Kgfcm2", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "3.82");
  EXPECT_EQ(d.Get("edt_ShuiJiBoSpeed"), "1281.02");
  EXPECT_EQ(d.Get("edt_ShuiChuiPressure_Pa"), "4893128.39");
  EXPECT_EQ(d.Get("edt_ShuiChuiPressure_Kgfcm2"), "49.90");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("=1435/√[1+2.1×10^9/(20.60×10^10)·(100/4.00)]"))) << book.toStdString();
}

TEST(StopPumpHammerForm, CreationAndInputMessages) {
  // Creation: the fifth stop-pump material (热浸镀锌钢管) and its eleventh size (DN150), its wall
  // from the thickness list; steel takes E 20.6. No toast.
  const TDriven created = Drive({"5010", "get:Cbb_PipeName", "get:cbb_Diamter", "get:edt_InnerDiamter",
                                 "get:edt_Thickness", "get:ComboEdt_TanXingMoLiang", "get:edt_ShuiChuiPressure"});
  EXPECT_TRUE(created.toasts.isEmpty()) << created.toasts.join('|').toStdString();
  EXPECT_EQ(created.Get("Cbb_PipeName"), QStringLiteral("热浸镀锌钢管"));
  EXPECT_EQ(created.Get("cbb_Diamter"), "DN150");
  EXPECT_EQ(created.Get("edt_InnerDiamter"), "159.3");
  EXPECT_EQ(created.Get("edt_Thickness"), "4.5");
  EXPECT_EQ(created.Get("ComboEdt_TanXingMoLiang"), QStringLiteral("钢管 E＝20.6"));
  EXPECT_NE(created.Get("edt_ShuiChuiPressure"), "0");

  // Each refusal on its own "计  算", mended before the next; a wall of 0 is refused as its field.
  const TDriven d =
      Drive({"5010", "ComboEdt_TanXingMoLiang=钢管", "click:Btn_CalcNow", "ComboEdt_TanXingMoLiang=#1",
             "edt_Thickness=", "click:Btn_CalcNow", "edt_Thickness=0", "click:Btn_CalcNow", "edt_Thickness=4",
             "edt_Flow=-", "click:Btn_CalcNow", "edt_Flow=30", "edt_MiDu=", "click:Btn_CalcNow", "edt_MiDu=1000",
             "edt_InnerDiamter=", "click:Btn_CalcNow"});
  ASSERT_EQ(d.toasts.size(), 6) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.toasts[0], QStringLiteral("管道材料弹性模量输入有误！"));
  EXPECT_EQ(d.toasts[1], QStringLiteral("管道壁厚输入有误！"));
  EXPECT_EQ(d.toasts[2], QStringLiteral("管道壁厚输入有误！"));
  EXPECT_EQ(d.toasts[3], QStringLiteral("流量输入有误！"));
  EXPECT_EQ(d.toasts[4], QStringLiteral("水的密度输入有误！"));
  EXPECT_EQ(d.toasts[5], QStringLiteral("计算内径输入有误！"));
}

TEST(StopPumpHammerForm, ShortThicknessListAndAMaterialWithoutModulus) {
  // Stop-pump ids 3-9 and 23-29: a pipe whose thickness list ends before its sizes, and a
  // material whose name calls for no modulus item (the text typed there stays, and is E itself).
  const QString db = QDir(mervoxtest::MakeTempDir("stop-pump-short")).filePath("data.dll");
  ASSERT_EQ(mervoxtest::MakeFixtureDb(db, R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, InnerDiamter TEXT,
  Prefix TEXT, HW_Supply NUMERIC, HW_Hydrant NUMERIC, HW_Sprinkler NUMERIC, CrudeRadio_Supply NUMERIC,
  CrudeRadio_Hydrant TEXT, DangLiangCuCaoDu_Hydrant TEXT, PipeType TEXT, Thickness TEXT);
INSERT INTO pipe VALUES (4, '测试钢管', 40, 0, '80|100|125', '80.9|106.3|131.7', 'DN', 100, 100, 100, NULL, NULL, NULL,
  '钢管', '4|4');
INSERT INTO pipe VALUES (5, '测试铜管', 50, 0, '100', '100', 'DN', 130, 130, 130, NULL, NULL, NULL, '铜管', '4');
)sql"),
            "");
  const TDriven d = mervoxtest::Drive(
      db, {"5010", "get:Cbb_PipeName", "get:cbb_Diamter", "get:edt_Thickness", "cbb_Diamter=DN125", "get:edt_Thickness",
           "click:Btn_CalcNow", "ComboEdt_TanXingMoLiang=7.5", "Cbb_PipeName=测试铜管", "get:ComboEdt_TanXingMoLiang",
           "click:Btn_CalcNow", "get:edt_ShuiJiBoSpeed"});
  // Fewer materials and sizes than the creation indices: the first of each.
  EXPECT_EQ(d.Get("Cbb_PipeName"), QStringLiteral("测试钢管"));
  EXPECT_EQ(d.Get("cbb_Diamter"), "DN80");
  EXPECT_EQ(d.Get("edt_Thickness"), "");  // DN125 is beyond the two walls
  EXPECT_EQ(d.Get("ComboEdt_TanXingMoLiang"), QStringLiteral("7.5"));
  EXPECT_EQ(d.toasts, QStringList{QStringLiteral("管道壁厚输入有误！")});
  // di 100, δ 4, E 7.5: c = 1435/√(1 + 2.1e9×100/7.5e10/4) = 1435/√1.7 = 1100.59.
  EXPECT_EQ(d.Get("edt_ShuiJiBoSpeed"), "1100.59");
}

}  // namespace
