// The random self-test: every registered calculator driven through the main window with fixed
// seeds, and faults staged with fake calculators to show that each kind is caught.

#include "TestSupport.h"
#include "FakeCalculator.h"
#include "app/UnitCalcSelfTest.h"
#include "UnitDialogs.h"
#include "app/UnitMain.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SelfTestTest : public ::testing::Test {
 protected:
  void SetUp() override { fakecalc::ResetAppState(); }
  void TearDown() override {
    form.reset();
    GetHostFunc()->DestoryAllPluginForm();  // the forms belong to the application, not the host
    FreeHostFunc();
    FreeOptionFunc();
  }
  TSelfTestResult Run(int aboveId, quint32 seed, int onlyId = 0) {
    form.reset(new TFormKelCalculator());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    TSelfTestSettings s;
    s.AboveId = aboveId;
    s.OnlyId = onlyId;
    s.PauseMs = 0;
    s.Seed = seed;
    return RunCalculatorSelfTest(form.get(), s, [this](const QString& l) { log << l; });
  }
  std::unique_ptr<TFormKelCalculator> form;
  QStringList log;
};

TEST_F(SelfTestTest, FakeCalculatorsAreDrivenAHundredActionsEach) {
  fakecalc::Register(1001, QStringLiteral("甲"), QStringLiteral("a"));
  fakecalc::Register(5002, QStringLiteral("乙"), QStringLiteral("b"));
  fakecalc::Register(60001, QStringLiteral("丙"), QStringLiteral("c"));
  const TSelfTestResult r = Run(0, 7);
  EXPECT_EQ(r.Plugins, 3);
  EXPECT_EQ(r.Actions, 300);
  EXPECT_TRUE(r.Faults.isEmpty()) << qPrintable(r.Faults.join('\n'));
  for (int id : {1001, 5002, 60001}) EXPECT_GT(fakecalc::CalcCount()[id], 10) << id;
  EXPECT_TRUE(log.contains(QStringLiteral("5002 = 乙------------------------------")));
}

TEST_F(SelfTestTest, TheDeveloperButtonDrivesOnlyIdsAbove5000) {
  fakecalc::Register(1001, QStringLiteral("甲"), QString());
  fakecalc::Register(5001, QStringLiteral("乙"), QString());
  fakecalc::Register(6001, QStringLiteral("丙"), QString());
  const TSelfTestResult r = Run(5000, 3);
  EXPECT_EQ(r.Plugins, 2);
  EXPECT_EQ(fakecalc::CalcCount()[6001] > 0, true);
}

TEST_F(SelfTestTest, SameSeedSameRun) {
  fakecalc::Register(2001, QStringLiteral("甲"), QString());
  Run(0, 99);
  const QString first = qobject_cast<QLineEdit*>(form->findChild<QLineEdit*>(QStringLiteral("edt_Flow")))->text();
  form.reset();
  GetHostFunc()->DestoryAllPluginForm();
  FreeHostFunc();
  fakecalc::Register(2001, QStringLiteral("甲"), QString());
  Run(0, 99);
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edt_Flow"))->text(), first);
}

TEST_F(SelfTestTest, OneIdAloneIsDriven) {
  fakecalc::Register(1001, QStringLiteral("甲"), QString());
  fakecalc::Register(5001, QStringLiteral("乙"), QString());
  fakecalc::Register(6001, QStringLiteral("丙"), QString());
  const TSelfTestResult r = Run(5000, 3, 1001);
  EXPECT_EQ(r.Plugins, 1);
  EXPECT_GT(fakecalc::CalcCount()[1001], 0);
  EXPECT_EQ(fakecalc::CalcCount()[5001] + fakecalc::CalcCount()[6001], 0);
}

TEST_F(SelfTestTest, EachKindOfFaultStopsTheRun) {
  struct Case {
    fakecalc::Fault fault;
    QString logLine;
  };
  const Case cases[] = {
      {fakecalc::Fault::Placeholder, QStringLiteral("出错了，计算书这里有没替换的XXXXXXXXXXXXXXXXXXXXXXX")},
      {fakecalc::Fault::Infinity, QStringLiteral("出错了，edt_Loss 显示了非数值  XXXXXXXXXXXXXXXXXXXXXXX")},
      {fakecalc::Fault::Throw, QStringLiteral("出错：fake failure  XXXXXXXXXXXXXXXXXXXXXXX")},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    form.reset();
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    log.clear();
    fakecalc::Register(1001, QStringLiteral("好"), QString());
    fakecalc::Register(1002, QStringLiteral("坏"), QString(), c.fault);
    fakecalc::Register(1003, QStringLiteral("后"), QString());
    const TSelfTestResult r = Run(0, 5);
    EXPECT_TRUE(r.Stopped) << int(c.fault);
    ASSERT_EQ(r.Faults.size(), 1) << int(c.fault);
    EXPECT_TRUE(r.Faults[0].startsWith(QStringLiteral("1002:"))) << qPrintable(r.Faults[0]);
    EXPECT_TRUE(log.contains(c.logLine)) << qPrintable(log.join('\n'));
    EXPECT_EQ(r.Plugins, 2);  // the run stops before the calculator after the faulty one
  }
}

// Every calculator the program registers, each a test of its own (so they run in parallel and a
// failure names its calculator), with fixed seeds. The ids come from the registry itself.
std::vector<int> RegisteredIds() {
  RegisterAllPlugins();
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  FreeHostFunc();
  return {ids.begin(), ids.end()};
}

class EveryCalculator : public SelfTestTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCalculator, SurvivesRandomInput) {
  RegisterAllPlugins();
  for (quint32 seed : {1u, 20240601u}) {
    SCOPED_TRACE(seed);
    log.clear();
    const TSelfTestResult r = Run(0, seed, GetParam());
    EXPECT_EQ(r.Plugins, 1);
    EXPECT_EQ(r.Actions, 100);
    EXPECT_TRUE(r.Faults.isEmpty()) << qPrintable(r.Faults.join('\n')) << "\n" << qPrintable(log.join('\n'));
    EXPECT_FALSE(r.Stopped);
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryCalculator, ::testing::ValuesIn(RegisteredIds()),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

}  // namespace
