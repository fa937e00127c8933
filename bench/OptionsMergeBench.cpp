// Merging two machines' options copies in the service, at 1,000 and 9,000 keys: each machine
// changed every other key of the account's copy. Both merges the service runs are measured: the
// one by dated changes (the program's requests) and the one against a base copy (requests that
// date nothing). Each should grow in proportion to the keys.

#include "OptionsMerge.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

QString Copy(int keys, int changedFrom, const char* value) {
  QString text = QStringLiteral("[Options]\nAutoSyncOptions=1\nModifyTime=2026-12-18 10:00:00\n");
  for (int i = 0; i < keys; ++i) {
    const bool changed = i >= changedFrom && i % 2 == changedFrom % 2;
    text += QStringLiteral("Key%1=%2\n").arg(i).arg(changed ? QString::fromLatin1(value) : QStringLiteral("0"));
  }
  return text;
}

void BM_MergeDatedChanges(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const QString account = Copy(keys, 0, "1");  // the first machine's changes, already taken
  const QString mine = Copy(keys, 1, "2");
  QString times;
  for (int i = 1; i < keys; i += 2) times += QStringLiteral("Key%1=%2\n").arg(i).arg(1000 + i);
  const TChangeTimes changes = ReadChangeTimes(times, 0, 1LL << 50);
  for (auto _ : state) {
    const TTimedMerge m = MergeTimedChanges(mine, changes, account, {}, {});
    benchmark::DoNotOptimize(m.text.size());
  }
  state.SetComplexityN(keys);
}

void BM_MergeAgainstBase(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const QString base = Copy(keys, keys, "0");
  const QString account = Copy(keys, 0, "1");
  const QString mine = Copy(keys, 1, "2");
  for (auto _ : state) {
    const QString merged = MergeOptionsText(base, mine, account, nullptr);
    benchmark::DoNotOptimize(merged.size());
  }
  state.SetComplexityN(keys);
}

}  // namespace

BENCHMARK(BM_MergeDatedChanges)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_MergeAgainstBase)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
