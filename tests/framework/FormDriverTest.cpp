#include "FakeCalculator.h"
#include "FormDriver.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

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
  QJsonObject run(const QStringList& args, int expectedCode = 0) {
    QString out, err;
    EXPECT_EQ(RunFormDriver(args, out, err), expectedCode) << err.toStdString();
    if (expectedCode != 0) {
      EXPECT_FALSE(err.isEmpty());
      return {};
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8(), &pe);
    EXPECT_EQ(pe.error, QJsonParseError::NoError) << out.toStdString();
    return doc.object();
  }
  static QString id() { return QString::number(fakecalc::kId); }
};

TEST_F(FormDriver, SetsClicksAndReadsInOrder) {
  const QJsonObject r = run({"--option", "DecimalDigits=3", id(),
                             "get:edt_Loss",             // the creation-time calculation, 3 decimals
                             "edt_Length=5x0",           // refused whole by the edit's filter
                             "edt_Length=50",
                             "cbb_FlowUnit=m³/h", "click:Btn_CalcNow",
                             "get:edt_Loss", "get:edt_Length", "get:cbb_FlowUnit", "get:lbl_Length", "get:Text1",
                             "edt_Flow=", "click:Btn_CalcNow", "click:Btn_CalcBook", "get:Memo_CalcBook"});
  const QJsonObject got = r["get"].toObject();
  EXPECT_EQ(got["edt_Loss"].toString(), "0.500");  // 3.6 m3/h = 1 L/s over 50 m; the last read wins
  EXPECT_EQ(got["edt_Length"].toString(), "50");
  EXPECT_EQ(got["cbb_FlowUnit"].toString(), "m³/h");
  EXPECT_EQ(got["lbl_Length"].toString(), "管长m：");
  EXPECT_EQ(got["Text1"].toString(), "计算参数");
  EXPECT_EQ(got["Memo_CalcBook"].toString(), "");
  EXPECT_EQ(r["toasts"].toArray(), QJsonArray{"流量输入有误！"});
  EXPECT_EQ(r["colors"].toObject()["edt_Loss"].toString(), "#FF000000");
  EXPECT_EQ(r["colors"].toObject().size(), 2);
}

TEST_F(FormDriver, ReadsResultsOptionsAndChoices) {
  const QJsonObject r = run({"--option", "PressureMainUnit=KPa", "--option", "DecimalDigits=1", id(),
                             "cbb_Method=#1", "edt_Coef=2", "click:Btn_CalcNow",
                             "get:edt_Loss", "get:edt_Pressure", "get:cbb_Method",
                             "chk_Double=1", "click:Btn_CalcNow", "get:chk_Double", "get:Text4",
                             "click:LayoutCanShu", "chk_Double=0", "click:Btn_CalcNow", "get:edt_Pressure"});
  const QJsonObject got = r["get"].toObject();
  EXPECT_EQ(got["edt_Loss"].toString(), "3.6");  // read before the doubling
  EXPECT_EQ(got["edt_Pressure"].toString(), "1000.0");
  EXPECT_EQ(got["cbb_Method"].toString(), "方法二");
  EXPECT_EQ(got["chk_Double"].toString(), "1");
  EXPECT_EQ(got["Text4"].toString(), "计算书");
  EXPECT_TRUE(r["toasts"].toArray().isEmpty());
  // Options are set in the process's store (in memory only).
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 1);
  // Options apply before the form is created: its creation-time calculation uses them.
  EXPECT_EQ(run({"--option", "DecimalDigits=3", id(), "get:edt_Loss"})["get"].toObject()["edt_Loss"].toString(), "3.600");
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
  EXPECT_EQ(run({id(), "get:edt_Loss"})["get"].toObject()["edt_Loss"].toString(), "3.60");
}

TEST(FormDriverProgram, ExitsWithTwoOnAnUnknownPluginId) {
  QProcess p;
  p.start(QStringLiteral(MERVOX_BIN_DIR "/mervox-formdriver"), {"99999", "get:x"});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 2);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("unknown plugin id 99999"));
  EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

}  // namespace
