#include "FakeCalculator.h"
#include "FormDriver.h"
#include "FormDriverClient.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"

#include <gtest/gtest.h>

namespace {

using mervoxtest::TDriven;

class FormDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    GetOptionFunc()->ResetOptionDefaults();
    FreeHostFunc();
    fakecalc::RegisterFakePlugins();
  }
  void TearDown() override {
    FreeHostFunc();
    GetOptionFunc()->ResetOptionDefaults();
  }
  // Runs the driver in this process (the fake calculator is registered here only).
  TDriven run(const QStringList& args, int expectedCode = 0) {
    QString out, err;
    const int code = RunFormDriver(args, out, err);
    EXPECT_EQ(code, expectedCode) << err.toStdString();
    if (expectedCode != 0) EXPECT_FALSE(err.isEmpty());
    return mervoxtest::ReadDriverOutput(code, out, err);
  }
  static QString id() { return QString::number(fakecalc::kId); }
};

TEST_F(FormDriver, SetsClicksAndReadsInOrder) {
  const TDriven r = run({"--option", "DecimalDigits=3", id(),
                             "get:edt_Loss",             // the creation-time calculation, 3 decimals
                             "edt_Length= 5x0",          // through the edit's filter: "50"
                             "cbb_FlowUnit=m³/h", "click:Btn_CalcNow",
                             "get:edt_Loss", "get:edt_Length", "get:cbb_FlowUnit", "get:lbl_Length", "get:Text1",
                             "edt_Flow=", "click:Btn_CalcNow", "click:Btn_CalcBook", "get:Memo_CalcBook"});
    EXPECT_EQ(r.Get("edt_Loss"), "0.500");  // 3.6 m3/h = 1 L/s over 50 m; the last read wins
  EXPECT_EQ(r.Get("edt_Length"), "50");
  EXPECT_EQ(r.Get("cbb_FlowUnit"), "m³/h");
  EXPECT_EQ(r.Get("lbl_Length"), "管长m：");
  EXPECT_EQ(r.Get("Text1"), "计算参数");
  EXPECT_EQ(r.Get("Memo_CalcBook"), "");
  EXPECT_EQ(r.toasts, QStringList{"流量输入有误！"});
  EXPECT_EQ(r.Color("edt_Loss"), "#FF000000");
  EXPECT_EQ(r.colors.size(), 2);
}

TEST_F(FormDriver, ReadsResultsOptionsAndChoices) {
  const TDriven r = run({"--option", "PressureMainUnit=KPa", "--option", "DecimalDigits=1", id(),
                             "cbb_Method=#1", "edt_Coef=2", "click:Btn_CalcNow",
                             "get:edt_Loss", "get:edt_Pressure", "get:cbb_Method",
                             "chk_Double=1", "click:Btn_CalcNow", "get:chk_Double", "get:Text4",
                             "click:LayoutCanShu", "chk_Double=0", "click:Btn_CalcNow", "get:edt_Pressure"});
    EXPECT_EQ(r.Get("edt_Loss"), "3.6");  // read before the doubling
  EXPECT_EQ(r.Get("edt_Pressure"), "1000.0");
  EXPECT_EQ(r.Get("cbb_Method"), "方法二");
  EXPECT_EQ(r.Get("chk_Double"), "1");
  EXPECT_EQ(r.Get("Text4"), "计算书");
  EXPECT_TRUE(r.toasts.isEmpty());
  // Options are set in the process's store (in memory only).
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 1);
  // Options apply before the form is created: its creation-time calculation uses them.
  EXPECT_EQ(run({"--option", "DecimalDigits=3", id(), "get:edt_Loss"}).Get("edt_Loss"), "3.600");
}

TEST_F(FormDriver, RefusesUnknownNamesAndBadSteps) {
  const QStringList bad[] = {
      {"12345"},
      {"abc"},
      {},
      {id(), "get:edt_Nothing"},
      {id(), "click:edt_Nothing"},
      {id(), "edt_Nothing=1"},
      {id(), "cbb_Method=方法九"},
      {id(), "cbb_Method=#7"},
      {id(), "nonsense"},
      {"--option", "NoSuchOption=1", id()},
      {"--option", "DecimalDigits=x", id()},
      {"--option", id()},
  };
  for (const QStringList& args : bad) {
    SCOPED_TRACE(args.join(' ').toStdString());
    run(args, 2);
  }
  // The form of a refused run is gone; a fresh run computes again.
  EXPECT_FALSE(GetHostFunc()->FindPlugin(fakecalc::kId)->FForm);
  EXPECT_EQ(run({id(), "get:edt_Loss"}).Get("edt_Loss"), "3.60");
}

TEST(FormDriverProgram, ExitsWithTwoOnAnUnknownPluginId) {
  const TDriven d = mervoxtest::RunDriverProgram({"99999", "get:x"});
  EXPECT_EQ(d.code, 2);
  EXPECT_TRUE(d.err.contains("unknown plugin id 99999")) << d.err.toStdString();
  EXPECT_TRUE(d.out.isEmpty());
}

}  // namespace
