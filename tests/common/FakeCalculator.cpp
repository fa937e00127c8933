#include "FakeCalculator.h"

#include "Semantics.h"
#include "UnitDialogs.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include <stdexcept>

namespace fakecalc {

int g_routineCalls = 0;

const char* const kBookTemplate =
    "流量=<--流量_ls-->L/s\n"
    "管长=<--管长_m-->m\n"
    "<--分段开始-->\n"
    "<--*-->段=<--段长*-->m\n"
    "<--分段结束-->\n"
    "水头损失=<--水头损失_m-->m\n";

void FakeRoutine(TParamDict& d, QString& err) {
  err.clear();
  ++g_routineCalls;
  try {
    double q = 0;
    TValue v;
    if (d.TryGetValue("流量_m3h", v)) q = v.toDouble() / 3.6;
    else q = d.F("流量_ls");
    const double L = d.F("管长_m");
    if (L == 999) throw std::runtime_error("boom");
    if (L == 997) {
      err = "管长太长";
      return;
    }
    double h = q * L / 100;
    if (d.B("加倍")) h *= 2;
    if (L == 998) h = CheckFinite(q / (L - 998));
    d.TryAdd("流量_ls", q);
    d.TryAdd("水头损失_m", h);
    d.TryAdd("总行数", 2);
    d.TryAdd("段长1", L / 2);
    d.TryAdd("段长2", L / 2);
    d.TryAdd("压力_MPa", L * 0.01);
    d.TryAdd("压力_KPa", L * 10);
    d.TryAdd("压力_mH2O", L * 0.01 * 101.972);
  } catch (const TCalcError& e) {
    err = QStringLiteral("出错：") + e.text();
  }
}

TFormFake::TFormFake() {
  Memo_CalcBook->setPlainText(QString::fromUtf8(kBookTemplate));
  AddInput("流量：", "edt_Flow", "3.6").UnitCombo("cbb_FlowUnit", {{"L/s", "流量_ls"}, {"m³/h", "流量_m3h"}});
  AddInput("管长m：", "edt_Length", "100").Key("管长_m").Check([](double x) { return x > 0; }, "管长必须大于0！");
  AddCombo("方法：", "cbb_Method", {"方法一", "方法二"}).Key("方法").AsIndex();
  AddInput("系数：", "edt_Coef", "1").Key("系数").Message("系数输入有误！").SkipWhenCollapsed();
  AddCheck("加倍", "chk_Double").Key("加倍");
  BeginResults();
  AddResult("水头损失：", "edt_Loss").Key("水头损失_m").Unit("m");
  AddResult("压力：", "edt_Pressure").PressureKey("压力_%s").Unit("MPa");
  SetFormulaRoutine(FakeRoutine);
  SetCalcAtCreate(true);
  CollapseRowsBy(Combo("cbb_Method"), {{"Layout_Coef", {1}}});
  auto* btn = new QPushButton("throw");
  btn->setObjectName("btn_Throw");
  AddCustomRow("Layout_Throw")->Add(btn);
  OnSignal(btn, &QPushButton::clicked, [this] {
    if (throwInHandler) throw std::runtime_error("handler boom");
  });
}

std::map<int, Fault>& Faults() {
  static std::map<int, Fault> m;
  return m;
}

std::map<int, int>& CalcCount() {
  static std::map<int, int> m;
  return m;
}

namespace {

Fault FaultOf(int id) {
  const auto it = Faults().find(id);
  return it == Faults().end() ? Fault::None : it->second;
}

const QString kUnreplaced = QStringLiteral("\n<--没有的键-->");

// Tells each new form its id, and stages a rerun that throws.
class TFakePlugin : public TCalcPlugin<TFormFake> {
 public:
  using TCalcPlugin<TFormFake>::TCalcPlugin;
  QWidget* GetPlugInterface() override {
    const bool fresh = !FForm;
    QWidget* panel = TCalcPlugin<TFormFake>::GetPlugInterface();
    if (fresh && FForm) {
      static_cast<TFormFake*>(FForm.data())->fakeId = Fid;
      if (FaultOf(Fid) == Fault::Throw) FReCalcNowProc = [] { throw std::runtime_error("fake failure"); };
    }
    return panel;
  }
};

}  // namespace

bool TFormFake::FillDictionary(TParamDict& dict) {
  ++CalcCount()[fakeId];
  return TFormTemplate::FillDictionary(dict);
}

void TFormFake::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  const Fault f = FaultOf(fakeId);
  if (f == Fault::Infinity) Edit("edt_Loss")->setText(QStringLiteral("inf"));
  if (f == Fault::Placeholder && !s_CalcBook.endsWith(kUnreplaced)) s_CalcBook += kUnreplaced;
}

void TFormFake::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& repeat) {
  repeat << QStringLiteral("分段=") + dict.S("总行数");
}

void RegisterFakePlugins() {
  Register(kId, "假计算器", "测试用");
  Register(kOtherId, "假计算器二", "测试用");
}

void Register(int id, const QString& title, const QString& hint, Fault fault) {
  Faults()[id] = fault;
  GetHostFunc()->RegisterPlugin(std::make_unique<TFakePlugin>(id, title, hint));
}

void ResetAppState() {
  FreeHostFunc();
  FreeOptionFunc();
  Faults().clear();
  CalcCount().clear();
  SetAnimationsEnabled(false);
  WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
}

}  // namespace fakecalc
