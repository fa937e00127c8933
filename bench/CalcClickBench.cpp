// What a user waits for on a calculator page, in process on the offscreen platform with the
// data file beside the program:
//
//   BM_ListClick/ID/ROWS     "计  算" again on a list calculator holding ROWS rows whose book is
//                            already shown: reading the rows, the formula routine, the results and
//                            the calculation book, without painting (the page is not shown). One
//                            untimed click first, so every size measures the same steady click.
//                            Time per row is time / ROWS.
//   BM_HotWaterListClick/ROWS the same for 2001 at 100, 400 and 1,600 rows, where a book line per
//                            row feeds the total lines that list every row's figure.
//   BM_ListFirstBook/ID/ROWS the first "计  算" on a fresh page of ROWS rows: the same work, plus
//                            loading the whole book into the empty book view. A new page is built
//                            for every iteration, untimed.
//   BM_Click/ID              "计  算" on a calculator with its default inputs, without painting.
//   BM_ClickPainted/ID       the same on a shown page, with the layout and painting that follow
//                            the click (the events the click posts, processed).
//   BM_RowAdd/ID/ROWS        one row added to a shown list of ROWS rows, with its layout and
//                            painting.
//
// The ratio BM_ClickPainted / BM_Click is the cost of repainting after a click.

#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One calculator's page, hosted as the main window hosts it.
class TPage {
 public:
  TPage(int id, bool shown) : id_(id) {
    page_.resize(618, 650);
    if (shown) page_.show();
    plugin_ = GetHostFunc()->FindPlugin(id);
    if (!plugin_) return;
    GetHostFunc()->ShowPlugInterface(&page_, id);
    form_ = plugin_->FForm;
    Settle();
  }
  ~TPage() {
    if (!plugin_) return;
    plugin_->GivePanelBack();
    if (plugin_->FForm) delete plugin_->FForm.data();
  }
  TFormTemplate* form() const { return form_; }
  bool Click(const char* name) {
    auto* b = form_ ? form_->Control<QAbstractButton>(QString::fromLatin1(name)) : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }
  bool Type(const char* name, const QString& text) {
    auto* e = form_ ? form_->Control<QLineEdit>(QString::fromLatin1(name)) : nullptr;
    if (!e) return false;
    e->selectAll();
    e->insert(text);
    return true;
  }
  // Runs what the last action posted: layout, and painting of a shown page.
  static void Settle() { QApplication::processEvents(); }

 private:
  int id_;
  QWidget page_;
  Tplugin_P* plugin_ = nullptr;
  TFormTemplate* form_ = nullptr;
};

struct TListCalc {
  int id;
  const char* add;
  // An input the measurements set before adding rows (empty: none).
  const char* edit;
  const char* value;
};
const TListCalc kLists[] = {{2001, "btnAdd", "edt_UserWaterQuantity", "100"},
                            {3005, "btn_Add", nullptr, nullptr},
                            {1004, "btnAdd", nullptr, nullptr}};

const TListCalc* ListOf(int id) {
  for (const TListCalc& l : kLists)
    if (l.id == id) return &l;
  return nullptr;
}

std::unique_ptr<TPage> ListPage(int id, int rows, bool shown, benchmark::State& state) {
  const TListCalc* l = ListOf(id);
  auto page = std::make_unique<TPage>(id, shown);
  if (!l || !page->form()) {
    state.SkipWithError("no such list calculator");
    return page;
  }
  if (l->edit && !page->Type(l->edit, QString::fromLatin1(l->value))) state.SkipWithError("no such edit");
  for (int r = 0; r < rows; ++r)
    if (!page->Click(l->add)) {
      state.SkipWithError("no add button");
      break;
    }
  TPage::Settle();
  return page;
}

// A click that wrote no book measured a refusal, not a calculation.
bool WroteBook(const TPage& page) { return page.form() && !page.form()->Memo_CalcBook->toPlainText().isEmpty(); }

void SetRowCounters(benchmark::State& state, int rows) {
  state.counters["rows"] = rows;
  state.counters["per_row"] =
      benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ListClick(benchmark::State& state) {
  const int id = int(state.range(0)), rows = int(state.range(1));
  auto page = ListPage(id, rows, false, state);
  // The first click also loads the whole book into the empty view (BM_ListFirstBook); the
  // clicks after it find the book shown and change only what differs.
  page->Click("Btn_CalcNow");
  for (auto _ : state) page->Click("Btn_CalcNow");
  if (!WroteBook(*page)) state.SkipWithError("no book was written");
  SetRowCounters(state, rows);
}
BENCHMARK(BM_ListClick)
    ->ArgsProduct({{2001, 3005, 1004}, {1, 100, 400, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// 2001's click over its list size: each row's book lines, the per-row figures the totals add and
// the two total lines that list them. A click at 400 rows should cost about four times one at
// 100 rows, and 1,600 rows four times that again.
void BM_HotWaterListClick(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto page = ListPage(2001, rows, false, state);
  page->Click("Btn_CalcNow");
  for (auto _ : state) page->Click("Btn_CalcNow");
  if (!WroteBook(*page)) state.SkipWithError("no book was written");
  SetRowCounters(state, rows);
}
BENCHMARK(BM_HotWaterListClick)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_ListFirstBook(benchmark::State& state) {
  const int id = int(state.range(0)), rows = int(state.range(1));
  bool wrote = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto page = ListPage(id, rows, false, state);
      state.ResumeTiming();
      page->Click("Btn_CalcNow");
      state.PauseTiming();
      wrote = wrote && WroteBook(*page);
    }
    state.ResumeTiming();
  }
  if (!wrote) state.SkipWithError("no book was written");
  SetRowCounters(state, rows);
}
BENCHMARK(BM_ListFirstBook)
    ->ArgsProduct({{2001, 3005, 1004}, {1, 100, 400, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void Click(benchmark::State& state, bool shown) {
  TPage page(int(state.range(0)), shown);
  if (!page.form()) {
    state.SkipWithError("no such calculator");
    return;
  }
  for (auto _ : state) {
    page.Click("Btn_CalcNow");
    if (shown) TPage::Settle();
  }
  if (page.form()->Memo_CalcBook->toPlainText().isEmpty()) state.SkipWithError("no book was written");
}
void BM_Click(benchmark::State& state) { Click(state, false); }
void BM_ClickPainted(benchmark::State& state) { Click(state, true); }
BENCHMARK(BM_Click)->ArgsProduct({{1001, 1002, 1008, 2003, 2005, 5006, 15003, 60003}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickPainted)
    ->ArgsProduct({{1001, 1002, 1008, 2003, 2005, 5006, 15003, 60003}})
    ->Unit(benchmark::kMicrosecond);

void BM_RowAdd(benchmark::State& state) {
  const int id = int(state.range(0)), rows = int(state.range(1));
  const TListCalc* l = ListOf(id);
  constexpr int kAdds = 10;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto page = ListPage(id, rows, true, state);
      state.ResumeTiming();
      for (int i = 0; i < kAdds; ++i) {
        page->Click(l->add);
        TPage::Settle();
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["per_add"] =
      benchmark::Counter(kAdds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RowAdd)->ArgsProduct({{2001}, {10, 100, 200, 400}})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetAnimationsEnabled(false);
  RegisterAllPlugins();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeHostFunc();
  return 0;
}
