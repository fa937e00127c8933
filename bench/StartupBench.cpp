// Start-up of the program: time from starting the process to the main window's first paint,
// against a bare Qt Widgets window that shows the same Chinese text in the same font, and the
// peak memory after every calculator has been opened once.
//
//   bench_startup [runs]            runs each child kind `runs` times (default 10), prints medians
//   bench_startup --child KIND      one measurement (used by the parent)
//
// Child kinds:
//   baseline   QApplication, one frameless top-level window of the main window's size holding
//              one QLabel per line of the main window's first screen (title, search prompt,
//              category names and calculator titles of the list as far as its height shows
//              them, in list order) in the application's default font. It registers nothing,
//              reads no options and no data. The parent hands it the text of the case measured.
//   main       the program's start: every registered calculator, the options store, the main
//              window, shown. Reports the first paint and the first paint of the first
//              calculator's page.
//   synthetic  as main, with synthetic registrations added up to kSyntheticTotal calculators in
//              all (several times the real number), so the figure can be compared with the
//              number of registrations.
//   memory     every calculator opened once; peak resident memory.
//   prime      marks the what's-new card of this version as seen (the runs measure an ordinary
//              start, not the first start of a version).
//
// Children run on the offscreen platform with their own empty user-data folder.

#include "UnitConst.h"
#include "UnitHostFunc.h"
#include "UnitOptionRunOnce.h"
#include "app/UnitMain.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

constexpr int kSyntheticTotal = 300;
const char* const kTextVariable = "MERVOX_BENCH_TEXT";

qint64 ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
qint64 MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

long PeakRssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// A calculator that is listed but never opened in the timed runs.
class TSyntheticPlugin : public Tplugin_P {
 public:
  TSyntheticPlugin(int id, const QString& title) {
    Fid = id;
    FTitle = title;
    FHint = title + QStringLiteral("（合成）");
  }
  QWidget* GetPlugInterface() override { return nullptr; }
};

// Adds synthetic calculators, spread over the first twelve categories, until Total are registered.
void RegisterSynthetic(int Total) {
  THostFunc* host = GetHostFunc();
  int serial = 1;
  while (host->List_Plugin.size() < Total) {
    for (int category = 1; category <= 12 && host->List_Plugin.size() < Total; ++category) {
      const int id = category * 1000 + 100 + serial;
      if (host->List_Plugin.contains(id)) continue;
      host->RegisterPlugin(std::make_unique<TSyntheticPlugin>(id, QStringLiteral("合成给排水计算第%1号").arg(id)));
    }
    ++serial;
  }
}

// The text of the main window's first screen: its title line, the search prompt and the list
// (category names and calculator titles in list order), as far as the list's height shows.
QString FirstScreenText() {
  THostFunc* host = GetHostFunc();
  QStringList lines{QStringLiteral("Mervox (%1) %2").arg(QUrl(URL_Site()).host(), App_VersionText),
                    QStringLiteral("搜索")};
  int lastCategory = -1;
  constexpr int kVisibleRows = 18;  // (650 - 50) / 32 rows of the list
  for (int id : host->List_Plugin.keys()) {
    if (lines.size() >= kVisibleRows + 2) break;
    if (PluginCategory(id) != lastCategory) {
      lastCategory = PluginCategory(id);
      lines << host->CategoryName(id);
    }
    lines << host->List_Plugin.value(id)->FTitle;
  }
  return lines.join(QLatin1Char('\n'));
}

// Prints the monotonic time of the first paint of the watched window ("paint") and of the first
// calculator page ("page"), then quits once what is awaited has been painted.
class PaintWatch : public QObject {
 public:
  QObject* window = nullptr;
  bool awaitPage = false;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      if (o == window && !windowDone_) {
        windowDone_ = true;
        std::printf("paint %lld\n", static_cast<long long>(MonotonicNs()));
        std::printf("cpu %lld\n", static_cast<long long>(ClockNs(CLOCK_PROCESS_CPUTIME_ID)));
      } else if (awaitPage && !pageDone_ && o->objectName().startsWith(QLatin1String("TabItem_Plugin_"))) {
        pageDone_ = true;
        std::printf("page %lld\n", static_cast<long long>(MonotonicNs()));
      }
      if (windowDone_ && (pageDone_ || !awaitPage) && !quitting_) {
        quitting_ = true;
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool windowDone_ = false;
  bool pageDone_ = false;
  bool quitting_ = false;
};

int Child(int argc, char** argv, const QByteArray& kind) {
  QApplication app(argc, argv);
  PaintWatch watch;
  if (kind == "baseline") {
    auto* window = new QWidget();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->resize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight);
    auto* layout = new QVBoxLayout(window);
    for (const QString& line : qEnvironmentVariable(kTextVariable).split(QLatin1Char('\n'))) {
      layout->addWidget(new QLabel(line, window));
    }
    layout->addStretch(1);
    watch.window = window;
    app.installEventFilter(&watch);
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
  }
  if (kind == "prime") {
    WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
    return 0;
  }
  RegisterAllPlugins();
  if (kind == "synthetic") RegisterSynthetic(kSyntheticTotal);
  auto* form = new TFormKelCalculator(nullptr, TStartMode::AfterFirstPaint);
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  if (kind == "memory") {
    form->show();
    QList<int> ids = GetHostFunc()->List_Plugin.keys();
    for (int id : ids) {
      form->OpenCalculator(id);
      QCoreApplication::processEvents();
    }
    std::printf("calculators %d\npeak_kb %ld\n", int(ids.size()), PeakRssKb());
    delete form;
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    return 0;
  }
  watch.window = form;
  watch.awaitPage = true;
  app.installEventFilter(&watch);
  form->show();
  const int rc = app.exec();
  delete form;
  GetHostFunc()->DestoryAllPluginForm();
  FreeHostFunc();
  return rc;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Milliseconds from starting the child to each reported event ("paint", "page"), and the CPU
// time the child had used at its first paint ("cpu"; less disturbed by other load on the machine).
std::map<QByteArray, double> RunOnce(const QString& self, const QString& kind, const QString& dataHome,
                                     const QString& text, QByteArray* out = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  env.insert(QString::fromLatin1(kTextVariable), text);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  std::map<QByteArray, double> ms;
  const qint64 start = MonotonicNs();
  p.start(self, {QStringLiteral("--child"), kind});
  if (!p.waitForFinished(60000)) return ms;
  const QByteArray stdoutText = p.readAllStandardOutput();
  if (out) *out = stdoutText;
  for (const QByteArray& line : stdoutText.split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    if (parts[0] == "paint" || parts[0] == "page") ms[parts[0]] = (parts[1].toLongLong() - start) / 1e6;
    if (parts[0] == "cpu") ms[parts[0]] = parts[1].toLongLong() / 1e6;
  }
  return ms;
}

void PrintLine(const char* what, const std::vector<double>& ms) {
  std::printf("%-34s median %6.1f ms over %d runs (min %.1f, max %.1f)\n", what, Median(ms), int(ms.size()),
              ms.empty() ? 0.0 : *std::min_element(ms.begin(), ms.end()),
              ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && QByteArray(argv[1]) == "--child") return Child(argc, argv, argv[2]);
  QCoreApplication app(argc, argv);
  const int runs = argc >= 2 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
  const QString self = QCoreApplication::applicationFilePath();
  RegisterAllPlugins();
  const int registered = int(GetHostFunc()->List_Plugin.size());
  // Each case against a baseline showing that case's first screen.
  // Every figure is kept under its case's own name, so the two cases never pool.
  struct Case {
    QString name, baseline, main;
    int calculators;
    QString text;
  };
  Case cases[] = {
      {QStringLiteral("real"), QStringLiteral("baseline"), QStringLiteral("main"), registered, FirstScreenText()},
      {QStringLiteral("synthetic"), QStringLiteral("baseline"), QStringLiteral("synthetic"), kSyntheticTotal,
       QString()}};
  RegisterSynthetic(kSyntheticTotal);
  cases[1].text = FirstScreenText();
  FreeHostFunc();
  QTemporaryDir home;
  RunOnce(self, QStringLiteral("prime"), home.path(), QString());

  // The kinds take turns, so a change in the machine's load falls on all of them alike.
  std::map<QString, std::vector<double>> paint, page, cpu;
  for (int i = 0; i < runs; ++i) {
    for (const Case& c : cases) {
      for (const QString& kind : {c.baseline, c.main}) {
        const QString key = c.name + QLatin1Char('/') + kind;
        const auto ms = RunOnce(self, kind, home.path(), c.text);
        if (ms.count("paint")) paint[key].push_back(ms.at("paint"));
        if (ms.count("page")) page[key].push_back(ms.at("page"));
        if (ms.count("cpu")) cpu[key].push_back(ms.at("cpu"));
      }
    }
  }
  for (const Case& c : cases) {
    const QString b = c.name + QLatin1Char('/') + c.baseline;
    const QString m = c.name + QLatin1Char('/') + c.main;
    std::printf("%s: %d calculators registered:\n", qPrintable(c.name), c.calculators);
    PrintLine("  first paint, bare window", paint[b]);
    PrintLine("  first paint, main window", paint[m]);
    PrintLine("  CPU at first paint, bare window", cpu[b]);
    PrintLine("  CPU at first paint, main window", cpu[m]);
    PrintLine("  first calculator page painted", page[m]);
    if (Median(paint[b]) > 0 && Median(cpu[b]) > 0) {
      std::printf("  ratio main / bare: first paint %.2f, CPU %.2f\n", Median(paint[m]) / Median(paint[b]),
                  Median(cpu[m]) / Median(cpu[b]));
    }
  }
  QByteArray mem;
  RunOnce(self, QStringLiteral("memory"), home.path(), QString(), &mem);
  std::printf("%s", mem.constData());
  return 0;
}
