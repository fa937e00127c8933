#include "FakeCalculator.h"

#include "Semantics.h"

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
  BeginResults();
  AddResult("水头损失：", "edt_Loss").Key("水头损失_m").Unit("m");
  AddResult("压力：", "edt_Pressure").PressureKey("压力_%s").Unit("MPa");
  SetFormulaRoutine(FakeRoutine);
  SetCalcAtCreate(true);
  CollapseRowsBy(Combo("cbb_Method"), {{"Layout_Coef", {1}}});
  auto* btn = new QPushButton(AddCustomRow("Layout_Throw"));
  btn->setObjectName("btn_Throw");
  btn->parentWidget()->layout()->addWidget(btn);
  OnSignal(btn, &QPushButton::clicked, [this] {
    if (throwInHandler) throw std::runtime_error("handler boom");
  });
}

void TFormFake::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& repeat) {
  repeat << QStringLiteral("分段=") + dict.S("总行数");
}

void RegisterFakePlugins() {
  RegisterCalculator<TFormFake>(kId, "假计算器", "测试用");
  RegisterCalculator<TFormFake>(kOtherId, "假计算器二", "测试用");
}

}  // namespace fakecalc
