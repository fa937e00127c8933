// The built service's life over its data folder: a stop signal leaves no lock and no address
// behind, a start never names a port its own service is not listening on, and a service started
// for programs that have all gone ends by itself. One service process (or two) per row.

#include "PeerFixture.h"
#include "PeerFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <csignal>

using namespace onlinetest;

namespace {

const QString kPeerBin = QStringLiteral(MERVOX_BIN_DIR "/mervox-peer");

// A service process over data, and the first line it printed.
struct ServiceRun {
  QProcess p;
  explicit ServiceRun(const QString& data) {
    p.setProgram(kPeerBin);
    p.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data});
    p.start();
  }
  ~ServiceRun() {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(10000);
    }
  }
  // "" when it ended or said nothing within 20 s.
  QString FirstLine() {
    WaitFor([&] { return p.canReadLine() || (p.state() == QProcess::NotRunning && !p.waitForReadyRead(0)); }, 20000);
    return QString::fromLocal8Bit(p.readLine()).trimmed();
  }
};

QString PortOf(const QString& line) { return line.mid(line.lastIndexOf(QLatin1Char(':')) + 1); }
QString Presence(const QString& data) {
  return QStringLiteral("lock %1, address %2")
      .arg(QFile::exists(data + QStringLiteral("/peer.lock")) ? "left" : "gone",
           QFile::exists(data + QStringLiteral("/peer.address")) ? "left" : "gone");
}

TEST(PeerLife, AStopSignalLeavesNoLockAndNoAddress) {
  const struct {
    const char* name;
    int signal;
  } rows[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-stop"));
    ServiceRun s(data);
    ASSERT_TRUE(s.FirstLine().startsWith(QLatin1String("mervox-peer listening on 127.0.0.1:")));
    ASSERT_EQ(Presence(data).toStdString(), "lock left, address left");
    ::kill(static_cast<pid_t>(s.p.processId()), r.signal);
    ASSERT_TRUE(s.p.waitForFinished(20000));
    EXPECT_EQ(QStringLiteral("exit %1, %2").arg(s.p.exitCode()).arg(Presence(data)).toStdString(),
              "exit 0, lock gone, address gone")
        << s.p.readAllStandardError().toStdString();
  }
}

// A service killed outright leaves its lock and its address; a start over that folder takes it
// over, or names the service that did, never the dead one's port.
TEST(PeerLife, AStartOverAKilledServicesFolderNeverNamesItsPort) {
  const struct {
    const char* name;
    bool helperRefused;  // QLockFile cannot make the helper file it clears a dead lock with
    int starts;
  } rows[] = {
      {"one start, the lock's helper file refused as on a full disk", true, 1},
      {"two starts at once", false, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-stale"));
    QString dead;
    {
      ServiceRun killed(data);
      dead = PortOf(killed.FirstLine());
      ASSERT_FALSE(dead.isEmpty());
      killed.p.kill();
      ASSERT_TRUE(killed.p.waitForFinished(10000));
    }
    ASSERT_EQ(Presence(data).toStdString(), "lock left, address left");
    if (r.helperRefused) {
      ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("peer.lock.rmlock")));
    }
    std::vector<std::unique_ptr<ServiceRun>> runs;
    for (int i = 0; i < r.starts; ++i) runs.push_back(std::make_unique<ServiceRun>(data));
    QStringList lines;
    for (auto& run : runs) lines << run->FirstLine();
    lines.sort();  // "already running ..." before "listening on ..."
    const QString live = PortOf(lines.last());
    ASSERT_TRUE(lines.last().startsWith(QLatin1String("mervox-peer listening on 127.0.0.1:")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(live, dead);
    if (r.starts == 2) {
      EXPECT_EQ(lines.first().toStdString(),
                QStringLiteral("mervox-peer already running for %1 on 127.0.0.1:%2").arg(data, live).toStdString());
    }
  }
}

// The lock's holder is alive but what its address names is not its service: the start says why
// and names no port.
TEST(PeerLife, AStartNamesNoAddressItCannotTrust) {
  const struct {
    const char* name;
    bool listener;  // a listener of this user at the address, answering for no folder
    QString why;
  } rows[] = {
      {"nothing listens there", false, QStringLiteral("nothing listens at 127.0.0.1:%1")},
      {"another service of this user listens there", true,
       QStringLiteral("what listens at 127.0.0.1:%1 does not answer for this folder")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-untrusted"));
    peer::PeerFolderLock folder(data);
    ASSERT_EQ(folder.TryClaim(), peer::PeerFolderLock::Claim::Taken);
    PeerCore other(QString(), TestPeerOptions());
    other.Console = [](const QString&) {};
    peer::PeerThread thread(other);
    quint16 port = 0;
    if (r.listener) {
      port = thread.Start();
    } else {
      QTcpServer closed;  // a port that was free a moment ago, and nobody's now
      ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
      port = closed.serverPort();
    }
    ASSERT_NE(port, 0);
    ASSERT_TRUE(folder.SetAddress(QStringLiteral("127.0.0.1:%1").arg(port)));
    ServiceRun s(data);
    ASSERT_TRUE(s.p.waitForFinished(30000));
    EXPECT_EQ(s.p.exitCode(), 1);
    EXPECT_EQ(s.p.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(QString::fromLocal8Bit(s.p.readAllStandardError()).trimmed().toStdString(),
              (QStringLiteral("mervox-peer: another service holds the lock of %1, but ").arg(data) + r.why.arg(port))
                  .toStdString());
  }
}

// The launcher is killed while its program runs; once the program ends, nothing holds the
// service any more and it ends, leaving no lock and no address.
TEST(PeerLife, AKilledLauncherLeavesNoServiceBehind) {
  const QString home = mervoxtest::MakeTempDir(QStringLiteral("peer-launcher"));
  const QString data = home + QStringLiteral("/.local/share/mervox/peer");
  QProcess launcher;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.remove(QStringLiteral("XDG_DATA_HOME"));
  launcher.setProcessEnvironment(env);
  launcher.setProgram(QStringLiteral("bash"));
  launcher.setArguments({QStringLiteral(MERVOX_SOURCE_DIR "/scripts/start-with-peer"), kPeerBin, QStringLiteral("bash"),
                         QStringLiteral("-c"),
                         QStringLiteral("echo \"$MERVOX_SITE\" >\"$1/site.tmp\" && mv \"$1/site.tmp\" \"$1/site\"; "
                                        "until [ -e \"$1/go\" ]; do sleep 0.1; done"),
                         QStringLiteral("_"), home});
  launcher.start();
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(home + QStringLiteral("/site")).size() > 0; }, 30000))
      << launcher.readAllStandardError().toStdString();
  ASSERT_EQ(Presence(data).toStdString(), "lock left, address left");
  launcher.kill();
  ASSERT_TRUE(launcher.waitForFinished(10000));
  QFile go(home + QStringLiteral("/go"));
  ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  go.close();
  WaitFor([&] { return Presence(data) == QLatin1String("lock gone, address gone"); }, 30000);
  EXPECT_EQ(Presence(data).toStdString(), "lock gone, address gone");
}

// Callers holding every slot with the start of a request each send a whole request and the start
// of the next while fresh callers arrive, all while the service is busy (here stopped, as a
// costly sign-in would keep it). On waking, each fresh caller's slot is won by flushing the
// holders' answers and letting the oldest holder go, while Qt's report of those answers' bytes is
// still queued. That report must not read the connection let go: before, every one of them put
// "QIODevice::read (QTcpSocket): device not open" on the terminal that shows the SMS codes.
TEST(PeerLife, CallersGivingWayPutNothingOnTheTerminal) {
  const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-quiet"));
  ServiceRun s(data);
  const QString first = s.FirstLine();
  ASSERT_TRUE(first.startsWith(QLatin1String("mervox-peer listening on 127.0.0.1:"))) << first.toStdString();
  const quint16 port = PortOf(first).toUShort();
  const auto pid = static_cast<pid_t>(s.p.processId());
  const auto open = [port] {
    auto c = std::make_unique<QTcpSocket>();
    c->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(c->waitForConnected(kBackstopMs));
    return c;
  };
  const auto send = [](QTcpSocket& c, const QByteArray& bytes) {
    c.write(bytes);
    while (c.bytesToWrite() > 0 && c.waitForBytesWritten(kBackstopMs)) {
    }
  };
  // Everything a caller has received: its first line, or "closed" when it was closed unanswered.
  const auto answer = [](QTcpSocket& c) {
    QByteArray got;
    WaitFor(
        [&] {
          c.waitForReadyRead(20);
          got += c.readAll();
          return got.contains("\r\n") || c.state() != QAbstractSocket::ConnectedState;
        },
        kBackstopMs);
    return got.contains("\r\n") ? QString::fromLatin1(got.left(got.indexOf("\r\n"))) : QStringLiteral("closed");
  };
  const QByteArray get = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  constexpr int kSlots = 64, kFresh = 30, kRounds = 5;  // 30: one listener's batch, within its backlog
  std::vector<std::unique_ptr<QTcpSocket>> holders;
  QStringList fresh;
  for (int round = 0; round < kRounds; ++round) {
    while (static_cast<int>(holders.size()) < kSlots - 1) {
      holders.push_back(open());
      send(*holders.back(), "GET / HTTP/1.1\r\n");
    }
    // Answered only once the service has taken every holder before it (it takes them in order);
    // then it lets go, leaving the last slot free.
    auto probe = open();
    send(*probe, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(answer(*probe).toStdString(), "HTTP/1.1 200 OK");
    ::kill(pid, SIGSTOP);
    for (auto& h : holders) send(*h, "Host: 127.0.0.1\r\n\r\nGET / HTTP/1.1\r\n");
    std::vector<std::unique_ptr<QTcpSocket>> callers;
    for (int i = 0; i < kFresh; ++i) {
      callers.push_back(open());
      send(*callers.back(), get);
    }
    ::kill(pid, SIGCONT);
    for (auto& c : callers) fresh << answer(*c);
    // The holders that gave way are gone; the others hold on.
    for (auto& h : holders) {
      WaitFor([&] { return !h->waitForReadyRead(0); }, kBackstopMs);
      h->readAll();
    }
    std::erase_if(holders, [](const auto& h) { return h->state() != QAbstractSocket::ConnectedState; });
  }
  EXPECT_EQ(fresh, QStringList(kRounds * kFresh, QStringLiteral("HTTP/1.1 200 OK")));
  ::kill(pid, SIGTERM);
  ASSERT_TRUE(s.p.waitForFinished(kBackstopMs));
  const QStringList said =
      QString::fromLocal8Bit(s.p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList aboutConnections =
      said.filter(QRegularExpression(QStringLiteral("QTcpSocket|QAbstractSocket|QIODevice")));
  EXPECT_EQ(aboutConnections.size(), 0) << aboutConnections.mid(0, 3).join(QLatin1Char('\n')).toStdString();
}

}  // namespace
