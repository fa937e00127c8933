// Renders a calculation book of the usual size: a few kilobytes of template, some forty keys,
// one repeated section of pipe rows and a list of keys printed with their own decimals.

#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 4;

QString MakeTemplate() {
  QString t = QStringLiteral(
      "给水管道水力计算书\n"
      "==============================\n"
      "一、计算依据\n"
      "《建筑给水排水设计标准》GB 50015-2019\n"
      "\n"
      "二、已知条件\n"
      "管道材质：<--管道材质-->\n"
      "设计秒流量 q=<--流量_ls-->L/s=<--流量_m3h-->m3/h\n"
      "管道计算内径 dj=<--管道计算内径_mm-->mm，公称直径 DN<--管径_mm-->\n"
      "管道长度 L=<--管道长度_m-->m\n"
      "海澄-威廉系数 Ch=<--海澄威廉系数-->\n"
      "局部水头损失占沿程的 <--局部水损_百分之-->%\n"
      "\n"
      "三、计算过程\n"
      "1、流速\n"
      "v=4q/(π·dj²)\n"
      " =4×<--流量_ls-->/1000/(3.1416×(<--管道计算内径_mm-->/1000)²)\n"
      " =<--流速_ms-->m/s\n"
      " =<--流速_ms-->m/s\n"
      "流速是否满足：<--流速满足-->\n"
      "\n"
      "2、单位长度水头损失\n"
      "i=105·Ch^-1.85·dj^-4.87·qg^1.85\n"
      " =105×<--海澄威廉系数-->^-1.85×(<--管道计算内径_mm-->/1000)^-4.87×(<--流量_m3s-->)^1.85\n"
      " =<--单位长度水头损失_<--压力主单位-->m--><--压力主单位-->/m\n"
      "\n"
      "3、沿程水头损失\n"
      "hy=i·L=<--单位长度水头损失_<--压力主单位-->m-->×<--管道长度_m-->\n"
      " =<--沿程水头损失_<--压力主单位-->--><--压力主单位-->\n"
      "\n"
      "4、局部水头损失\n"
      "hj=<--局部水损_百分之-->%×hy=<--局部水头损失_<--压力主单位-->--><--压力主单位-->\n"
      "\n"
      "5、总水头损失\n"
      "h=hy+hj=<--沿程水头损失_<--压力主单位-->-->+<--局部水头损失_<--压力主单位-->-->\n"
      " =<--总水头损失_<--压力主单位-->--><--压力主单位-->\n"
      "\n"
      "四、分段计算表\n"
      "序号  管段  当量  流量(L/s)\n"
      "<--分段开始-->\n"
      "<--*-->  <--管段*-->  <--当量*-->  <--分段流量*-->\n"
      "<--分段结束-->\n"
      "合计：<--分段损失合计-->\n"
      "\n"
      "<--说明开始-->\n"
      "注：本段说明仅在需要时显示。\n"
      "<--说明结束-->\n"
      "五、结论\n"
      "计算温度 t=<--水温_C-->℃，水的密度 ρ=<--水密度_kgm3-->kg/m3，运动粘度 ν=<--运动粘度_m2s-->m2/s\n"
      "雷诺数 Re=<--雷诺数-->\n"
      "管道总水头损失为 <--总水头损失_<--压力主单位-->--><--压力主单位-->。\n"
      "供水压力 <--供水压力_<--压力主单位-->--><--压力主单位-->，剩余压力 "
      "<--剩余压力_<--压力主单位-->--><--压力主单位-->。\n"
      "是否满足要求：<--压力满足-->\n"
      "\n"
      "\n"
      "计算人：<--计算人-->\n");
  // Pad with explanatory lines to the size of a real template.
  for (int i = 0; i < 25; ++i) t += QStringLiteral("说明：管道水力计算按现行国家标准执行，参数取值见上表。\n");
  return t;
}

void FillDict(TParamDict& d) {
  d.Add(QStringLiteral("管道材质"), QStringLiteral("内衬不锈钢复合钢管"));
  d.Add(QStringLiteral("流量_ls"), 2.345678);
  d.Add(QStringLiteral("流量_m3h"), 8.4444408);
  d.Add(QStringLiteral("流量_m3s"), 0.002345678);
  d.Add(QStringLiteral("管道计算内径_mm"), 53.1);
  d.Add(QStringLiteral("管径_mm"), 50.0);
  d.Add(QStringLiteral("管道长度_m"), 36.5);
  d.Add(QStringLiteral("海澄威廉系数"), 130);
  d.Add(QStringLiteral("局部水损_百分之"), 30);
  d.Add(QStringLiteral("流速_ms"), 1.0591865);
  d.Add(QStringLiteral("流速满足"), true);
  for (const char* u : {"MPa", "KPa", "mH2O"}) {
    const QString unit = QString::fromLatin1(u);
    d.Add(QStringLiteral("单位长度水头损失_") + unit + "m", 0.000312345);
    d.Add(QStringLiteral("沿程水头损失_") + unit, 0.0114006);
    d.Add(QStringLiteral("局部水头损失_") + unit, 0.00342018);
    d.Add(QStringLiteral("总水头损失_") + unit, 0.01482078);
  }
  d.Add(QStringLiteral("供水压力_MPa"), 0.35);
  d.Add(QStringLiteral("剩余压力_MPa"), 0.33517922);
  d.Add(QStringLiteral("水温_C"), 10.0);
  d.Add(QStringLiteral("水密度_kgm3"), 999.7);
  d.Add(QStringLiteral("运动粘度_m2s"), 1.306e-6);
  d.Add(QStringLiteral("雷诺数"), 43065.2);
  d.Add(QStringLiteral("压力满足"), true);
  d.Add(QStringLiteral("计算人"), QStringLiteral("设计人员"));
  d.Add(QStringLiteral("总行数"), kRows);
  // Row keys of the repeated section.
  for (int r = 1; r <= kRows; ++r) {
    const QString n = QString::number(r);
    d.Add(QStringLiteral("管段") + n, QStringLiteral("%1-%2").arg(r).arg(r + 1));
    d.Add(QStringLiteral("当量") + n, 2.5 * r);
    d.Add(QStringLiteral("分段流量") + n, 0.3 * r);
  }
  d.Add(QStringLiteral("分段损失合计"), 0.01482078);
}

void BM_GetCalcBook(benchmark::State& state) {
  GetOptionFunc()->ResetOptionDefaults();
  const QString tpl = MakeTemplate();
  TParamDict d;
  FillDict(d);
  const QStringList special{QStringLiteral("单位长度水头损失=6"), QStringLiteral("运动粘度=8")};
  const QStringList repeat{QStringLiteral("分段=%1").arg(kRows), QStringLiteral("说明=DeleteAll")};
  TSubFunc* sf = GetSubFunc();
  QString err;
  for (auto _ : state) {
    QString book = sf->GetCalcBook(tpl, d, &special, &repeat, &err);
    benchmark::DoNotOptimize(book);
  }
  if (!err.isEmpty()) state.SkipWithError(err.toStdString().c_str());
  // Every placeholder must have been filled, or the figure measures the wrong work.
  if (sf->GetCalcBook(tpl, d, &special, &repeat).contains(QStringLiteral("<--")))
    state.SkipWithError("unfilled placeholder");
  state.counters["template_utf8_bytes"] = double(tpl.toUtf8().size());
  state.counters["keys"] = double(d.Count());
}
BENCHMARK(BM_GetCalcBook);

}  // namespace

BENCHMARK_MAIN();
