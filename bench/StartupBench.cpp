// Start-up of the program: time from starting the process to the main window's first paint,
// beside a minimal widgets window with one label started the same way, and the peak memory
// after every calculator has been opened once.
//
//   bench_startup [runs]        runs each child kind `runs` times (default 10), prints medians
//   bench_startup --child main|label|memory   one measurement (used by the parent)
//
// Children run on the offscreen platform with their own empty user-data folder.

#include "UnitHostFunc.h"
#include "app/UnitMain.h"
#include "UnitDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long PeakRssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// Prints the monotonic time of the watched window's first paint and quits.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      std::printf("paint %lld\n", static_cast<long long>(MonotonicNs()));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool done_ = false;
};

int Child(int argc, char** argv, const QByteArray& kind) {
  QApplication app(argc, argv);
  FirstPaint watcher;
  if (kind == "label") {
    auto* label = new QLabel(QStringLiteral("Mervox"));
    label->resize(618, 650);
    label->installEventFilter(&watcher);
    label->show();
    const int rc = app.exec();
    delete label;
    return rc;
  }
  RegisterAllPlugins();
  auto* form = new TFormKelCalculator();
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
  form->installEventFilter(&watcher);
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

// Milliseconds from starting the child to its first paint; < 0 on failure.
double RunOnce(const QString& self, const QString& kind, const QString& dataHome, QByteArray* out = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  const qint64 start = MonotonicNs();
  p.start(self, {QStringLiteral("--child"), kind});
  if (!p.waitForFinished(60000)) return -1;
  const QByteArray text = p.readAllStandardOutput();
  if (out) *out = text;
  for (const QByteArray& line : text.split('\n')) {
    if (line.startsWith("paint ")) return (line.mid(6).toLongLong() - start) / 1e6;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && QByteArray(argv[1]) == "--child") return Child(argc, argv, argv[2]);
  QCoreApplication app(argc, argv);
  const int runs = argc >= 2 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
  const QString self = QCoreApplication::applicationFilePath();
  QTemporaryDir home;
  // One start first, so the runs measure an ordinary start (the what's-new card already seen).
  RunOnce(self, QStringLiteral("main"), home.path());
  for (const QString kind : {QStringLiteral("label"), QStringLiteral("main")}) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      const double t = RunOnce(self, kind, home.path());
      if (t >= 0) ms.push_back(t);
    }
    std::printf("%-6s first paint: median %.1f ms over %d runs (min %.1f, max %.1f)\n", qPrintable(kind), Median(ms),
                int(ms.size()), ms.empty() ? 0.0 : *std::min_element(ms.begin(), ms.end()),
                ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
  }
  QByteArray mem;
  RunOnce(self, QStringLiteral("memory"), home.path(), &mem);
  std::printf("%s", mem.constData());
  return 0;
}
