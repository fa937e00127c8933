// What the tests pay to drive calculator forms through the form driver: N cases as N driver
// processes against the same N cases in one driver process (--cases). The driver is the one
// beside this program; the figure per case is time / N.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

namespace {

const QStringList kCase{"1001", "edt_Flow=3.6", "click:Btn_CalcNow", "get:Memo_CalcBook"};

QString Driver() { return QCoreApplication::applicationDirPath() + QStringLiteral("/mervox-formdriver"); }

// True when the driver ran and every case it answered (--cases) succeeded.
bool Run(const QStringList& args) {
  QProcess p;
  p.start(Driver(), args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  const QJsonDocument out = QJsonDocument::fromJson(p.readAllStandardOutput());
  for (const QJsonValue& a : out.array())
    if (a.toObject().value(QStringLiteral("code")).toInt(-1) != 0) return false;
  return true;
}

void BM_CaseProcesses(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state)
    for (int i = 0; i < n; ++i)
      if (!Run(kCase)) state.SkipWithError("the driver failed");
  state.counters["per_case"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CasesInOneProcess(benchmark::State& state) {
  const int n = int(state.range(0));
  QTemporaryFile file;
  if (!file.open()) return state.SkipWithError("no cases file");
  QJsonArray cases;
  for (int i = 0; i < n; ++i) cases.append(QJsonArray::fromStringList(kCase));
  file.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
  file.flush();
  for (auto _ : state)
    if (!Run({QStringLiteral("--cases"), file.fileName()})) state.SkipWithError("the driver failed");
  state.counters["per_case"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Wall time: the work is in the child processes, not in this one.
BENCHMARK(BM_CaseProcesses)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CasesInOneProcess)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
