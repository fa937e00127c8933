// mervox-peer: the local stand-in for the web service, on 127.0.0.1 only.
//   mervox-peer [--port N] [--data DIR] [--users FILE]
// --port 0 takes a free port; the port taken is printed on the first line. SMS codes are printed
// on the console; lines typed there answer tickets as the support staff (see ConsoleCommand).
// One service per data folder: when another already runs over DIR, the first line names its
// address ("mervox-peer already running for DIR on 127.0.0.1:PORT") and the exit status is 3;
// an address is named only when a listener of this user is there and answers for DIR.
// --users FILE: the service ends once no program holds FILE locked (its programs hold it shared
// while they run), so a launcher that dies leaves no service behind.
// SIGTERM, SIGINT and SIGHUP end it cleanly: the lock and the address file go with it.

#include "PeerCore.h"
#include "PeerFolder.h"
#include "PeerServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int gStopPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the pipe the event loop watches.
void OnStopSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gStopPipe[1], &byte, 1);
  errno = saved;
}

bool CatchStopSignals() {
  if (::pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa = {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    if (::sigaction(sig, &sa, nullptr) != 0) return false;
  }
  // The console it prints on may be gone (its launcher killed, say): a line that cannot be
  // printed must not end the service before it has cleared its files.
  return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

bool StopAsked() {
  char byte = 0;
  return ::read(gStopPipe[0], &byte, 1) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  int port = QUrl(QStringLiteral(MERVOX_URL_SITE)).port(80);
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/mervox/peer");
  QString users;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == QLatin1String("--port") && i + 1 < args.size()) {
      port = args[++i].toInt(&ok);
      if (!ok || port < 0 || port > 65535) {
        err << "mervox-peer: bad port " << args[i] << Qt::endl;
        return 2;
      }
    } else if (args[i] == QLatin1String("--data") && i + 1 < args.size()) {
      data = args[++i];
    } else if (args[i] == QLatin1String("--users") && i + 1 < args.size()) {
      users = args[++i];
    } else {
      err << "usage: mervox-peer [--port N] [--data DIR] [--users FILE]" << Qt::endl;
      return 2;
    }
  }
  if (!CatchStopSignals()) {
    err << "mervox-peer: cannot catch the stop signals" << Qt::endl;
    return 1;
  }
  // A folder made here is the service's own and only its owner may enter it; an existing one
  // (the user's home, say) keeps its mode: the state file is the owner's alone either way.
  if (!QFileInfo(data).isDir()) {
    if (!QDir().mkpath(data)) {
      err << "mervox-peer: cannot create " << data << Qt::endl;
      return 1;
    }
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  int usersFd = -1;
  if (!users.isEmpty()) {
    usersFd = ::open(QFile::encodeName(users).constData(), O_RDONLY | O_CLOEXEC);
    if (usersFd < 0) {
      err << "mervox-peer: cannot open " << users << Qt::endl;
      return 1;
    }
  }
  peer::PeerFolderLock folder(data);
  switch (folder.TryClaim()) {
    case peer::PeerFolderLock::Claim::Taken: break;
    case peer::PeerFolderLock::Claim::Held: {
      // The holder writes its address once it listens: a start at the same moment waits for it,
      // and for the address of a holder gone before it to be replaced.
      QString why;
      QString holder = folder.TrustedHolderAddress(why);
      for (int i = 0; i < 50 && holder.isEmpty(); ++i) {
        QThread::msleep(100);
        if (StopAsked()) return 1;
        holder = folder.TrustedHolderAddress(why);
      }
      if (holder.isEmpty()) {
        err << "mervox-peer: another service holds the lock of " << data << ", but " << why << Qt::endl;
        return 1;
      }
      out << "mervox-peer already running for " << data << " on " << holder << Qt::endl;
      return 3;
    }
    case peer::PeerFolderLock::Claim::Failed:
      err << "mervox-peer: cannot make the lock in " << data << " (is the disk full or the folder read-only?)"
          << Qt::endl;
      return 1;
  }
  peer::PeerCore core(data);
  // Said on the terminal (standard error: the first line of standard output is the address).
  for (const QString& note : core.LoadNotes()) err << "mervox-peer: " << note << Qt::endl;
  peer::PeerServer server(core);
  server.SetFolder(folder.CanonicalFolder());
  QString error;
  if (!server.Listen(static_cast<quint16>(port), error)) {
    err << "mervox-peer: " << error << Qt::endl;
    return 1;
  }
  const QString address = QStringLiteral("127.0.0.1:%1").arg(server.Port());
  if (!folder.SetAddress(address)) err << "mervox-peer: cannot write the address beside the lock" << Qt::endl;
  out << "mervox-peer listening on " << address << Qt::endl;

  QSocketNotifier stop(gStopPipe[0], QSocketNotifier::Read);
  QObject::connect(&stop, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  // No program holds the users' file: taken here, and kept until the service has gone, so a
  // program starting meanwhile waits for a fresh service instead of being sent to this one.
  QTimer usersWatch;
  if (usersFd >= 0) {
    QObject::connect(&usersWatch, &QTimer::timeout, &app, [usersFd, &usersWatch, &err] {
      if (::flock(usersFd, LOCK_EX | LOCK_NB) != 0) return;
      usersWatch.stop();
      err << "mervox-peer: no program uses the service any more; it ends" << Qt::endl;
      QCoreApplication::quit();
    });
    usersWatch.start(500);
  }
  // The staff's console, read on the event loop's thread as lines arrive.
  QByteArray typed;
  QSocketNotifier console(STDIN_FILENO, QSocketNotifier::Read);
  console.setEnabled(::fcntl(STDIN_FILENO, F_GETFD) != -1);
  QObject::connect(&console, &QSocketNotifier::activated, &app, [&] {
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      console.setEnabled(false);  // the console has closed
      return;
    }
    typed.append(chunk, n);
    qsizetype end;
    while ((end = typed.indexOf('\n')) >= 0) {
      const QString reply = core.ConsoleCommand(QString::fromLocal8Bit(typed.left(end)));
      typed.remove(0, end + 1);
      out << reply << Qt::endl;
    }
    if (typed.size() > 64 * 1024) typed.clear();  // no line is that long
  });
  return app.exec();
}
