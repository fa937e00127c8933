// The local service is its user's own: it answers only callers of its user, the program talks
// only to a listener of its user, and what open connections hold stays bounded. Who holds a
// socket is read from a socket table in the kernel's layout; the rows give a table of their own.
// The tables are written for a little-endian machine, as the kernel prints them there.

#include "PeerFixture.h"
#include "UnitNetFunc.h"
#include "platform/LocalSocketOwner.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <vector>

using namespace onlinetest;

namespace {

constexpr uint kStranger = 4242;

QByteArray TableHead() {
  return "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
}
// One line of a table: ends as "HEX:PORT", state, uid, inode (0: no process holds the socket).
QByteArray TableLine(const QByteArray& local, const QByteArray& remote, const char* state, uint uid,
                     quint64 inode = 12345) {
  return "   0: " + local + ' ' + remote + ' ' + state + " 00000000:00000000 00:00000000 00000000  " +
         QByteArray::number(uid) + "        0 " + QByteArray::number(inode) + " 1 0000000000000000 20 4 30 10 -1\n";
}
constexpr char kAny6[] = "00000000000000000000000000000000";
QByteArray Port(quint16 port) { return QByteArray::number(port, 16).toUpper().rightJustified(4, '0'); }
QByteArray Loopback4(quint16 port) { return "0100007F:" + Port(port); }

sockowner::TSocketEnd End(const char* address, quint16 port) {
  const Q_IPV6ADDR a = QHostAddress(QString::fromLatin1(address)).toIPv6Address();
  return {QByteArray(reinterpret_cast<const char*>(a.c), 16), port};
}
QString Told(const sockowner::TSocketOwner& o) {
  switch (o.kind) {
    case sockowner::TSocketOwner::Found: return QStringLiteral("uid %1").arg(o.uid);
    case sockowner::TSocketOwner::None: return QStringLiteral("none");
    case sockowner::TSocketOwner::Unknown: return QStringLiteral("unknown");
    case sockowner::TSocketOwner::NotChecked: return QStringLiteral("not checked");
  }
  return QString();
}

// The kernel's own table, as it reads now.
QByteArray KernelTable(const QString& name) {
  QFile f(name == QLatin1String("tcp") ? QStringLiteral("/proc/net/tcp") : QStringLiteral("/proc/net/tcp6"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("");
}

// The tables the rows give, for as long as the row runs.
struct FakeTables {
  FakeTables(const QByteArray& tcp, const QByteArray& tcp6 = QByteArray("")) {
    sockowner::SetSocketTableForTesting(
        [tcp, tcp6](const QString& name) { return name == QLatin1String("tcp") ? tcp : tcp6; });
  }
  ~FakeTables() { sockowner::SetSocketTableForTesting(nullptr); }
};

TEST(PeerOwner, TheSocketTableNamesWhoHoldsASocket) {
  // 1F90 is port 8080; 0100007F is 127.0.0.1 and 00000000000000000000000001000000 is ::1, each
  // 32-bit word printed in the machine's byte order.
  const QByteArray tcp = TableHead() + TableLine("0100007F:1F90", "00000000:0000", "0A", 1000) +
                         TableLine("00000000:1F91", "00000000:0000", "0A", 1001) +
                         TableLine("0100007F:1F92", "0100007F:D431", "01", 1002) +
                         TableLine("0100007F:D431", "0100007F:1F92", "01", 1003) +
                         TableLine("0100007F:D432", "0100007F:1F92", "01", 1004) +
                         // A caller's socket its process closed: orphaned, under uid 0 (FIN_WAIT2).
                         TableLine("0100007F:D433", "0100007F:1F92", "05", 0, 0) +
                         // 8085: this user's IPv4 listener, beside another's IPv6-only one below.
                         TableLine("0100007F:1F95", "00000000:0000", "0A", sockowner::OwnUid()) +
                         // 8087: a connection to a listener of 1010, accepted; 8088: one not
                         // accepted yet, on a kernel that names no user for it.
                         TableLine("0100007F:1F97", "0100007F:D440", "01", 1010) +
                         TableLine("0100007F:1F98", "00000000:0000", "0A", 1011) +
                         TableLine("0100007F:1F98", "0100007F:D441", "01", 0, 0);
  const QByteArray tcp6 =
      TableHead() +
      TableLine("00000000000000000000000001000000:1F93", "00000000000000000000000000000000:0000", "0A", 1005) +
      TableLine("0000000000000000FFFF00000100007F:1F94", "00000000000000000000000000000000:0000", "0A", 1006) +
      TableLine(QByteArray(kAny6) + ":1F95", QByteArray(kAny6) + ":0000", "0A", 1007) +
      TableLine(QByteArray(kAny6) + ":1F96", QByteArray(kAny6) + ":0000", "0A", 1008);
  const struct {
    const char* name;
    std::function<sockowner::TSocketOwner()> ask;
    std::string told;
  } rows[] = {
      {"a listener on 127.0.0.1", [] { return sockowner::ListenerUid(End("127.0.0.1", 8080)); }, "uid 1000"},
      {"a listener on every address", [] { return sockowner::ListenerUid(End("127.0.0.1", 8081)); }, "uid 1001"},
      {"a connection's end is no listener", [] { return sockowner::ListenerUid(End("127.0.0.1", 8082)); }, "none"},
      {"a listener on ::1", [] { return sockowner::ListenerUid(End("::1", 8083)); }, "uid 1005"},
      {"an IPv4 address in the IPv6 table", [] { return sockowner::ListenerUid(End("127.0.0.1", 8084)); }, "uid 1006"},
      {"the caller's end of a connection, matched by both ends",
       [] { return sockowner::LocalPeerUid(End("127.0.0.1", 0xD432), End("127.0.0.1", 8082)); }, "uid 1004"},
      {"the two ends the wrong way round are the listener's own socket",
       [] { return sockowner::LocalPeerUid(End("127.0.0.1", 8082), End("127.0.0.1", 0xD431)); }, "uid 1002"},
      {"a connection not in the table",
       [] { return sockowner::LocalPeerUid(End("127.0.0.1", 1), End("127.0.0.1", 2)); }, "none"},
      {"a caller's closed, orphaned socket under uid 0 holds no one's connection",
       [] { return sockowner::LocalPeerUid(End("127.0.0.1", 0xD433), End("127.0.0.1", 8082)); }, "none"},
      {"127.0.0.1 reaches the IPv4 listener, not another's [::] one beside it",
       [] { return sockowner::ListenerUid(End("127.0.0.1", 8085)); },
       QStringLiteral("uid %1").arg(sockowner::OwnUid()).toStdString()},
      {"::1 reaches the [::] listener", [] { return sockowner::ListenerUid(End("::1", 8085)); }, "uid 1007"},
      {"a [::] listener alone may be dual-stack and take 127.0.0.1",
       [] { return sockowner::ListenerUid(End("127.0.0.1", 8086)); }, "uid 1008"},
      {"the far end of a connection made, accepted",
       [] { return sockowner::ConnectedListenerUid(End("127.0.0.1", 0xD440), End("127.0.0.1", 8087)); }, "uid 1010"},
      {"the far end of a connection made, not accepted yet: its listener's user",
       [] { return sockowner::ConnectedListenerUid(End("127.0.0.1", 0xD441), End("127.0.0.1", 8088)); }, "uid 1011"},
      {"a connection not in the table has no far end",
       [] { return sockowner::ConnectedListenerUid(End("127.0.0.1", 1), End("127.0.0.1", 8087)); }, "none"},
  };
  FakeTables tables(tcp, tcp6);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Told(r.ask()).toStdString(), r.told);
  }
  FakeTables unreadable{QByteArray()};
  EXPECT_EQ(Told(sockowner::ListenerUid(End("127.0.0.1", 8080))).toStdString(), "unknown");
}

// Sends a request and returns the status line of the answer, or "closed" when the service hung
// up without one.
QString StatusLine(QTcpSocket& s, const QByteArray& request) {
  s.write(request);
  s.flush();
  QByteArray got;
  WaitFor(
      [&] {
        s.waitForReadyRead(20);
        got += s.readAll();
        return got.contains("\r\n") || s.state() != QAbstractSocket::ConnectedState;
      },
      10000);
  if (!got.contains("\r\n")) return QStringLiteral("closed");
  return QString::fromLatin1(got.left(got.indexOf("\r\n")));
}

// A caller of another user is closed before its request is read: nothing it sends is handled.
// The caller's end is bound first, so that the row's table can name it.
TEST(PeerOwner, TheServiceAnswersOnlyCallersOfItsOwnUser) {
  const struct {
    const char* name;
    std::function<QByteArray(quint16 caller, quint16 service)> table;  // null: the kernel's own
    const char* said;
    int handled;
  } rows[] = {
      {"a caller of another user",
       [](quint16 caller, quint16 service) {
         return TableHead() + TableLine(Loopback4(caller), Loopback4(service), "01", kStranger);
       },
       "closed", 0},
      {"a caller the table does not hold",
       [](quint16, quint16 service) {
         return TableHead() + TableLine(Loopback4(1), Loopback4(service), "01", sockowner::OwnUid());
       },
       "closed", 0},
      {"a table that cannot be read", [](quint16, quint16) { return QByteArray(); }, "closed", 0},
      {"a caller whose line is a closed, orphaned socket under the service's own uid",
       [](quint16 caller, quint16 service) {
         return TableHead() + TableLine(Loopback4(caller), Loopback4(service), "05", sockowner::OwnUid(), 0);
       },
       "closed", 0},
      {"a caller of its own user, by the row's table",
       [](quint16 caller, quint16 service) {
         return TableHead() + TableLine(Loopback4(caller), Loopback4(service), "01", sockowner::OwnUid());
       },
       "HTTP/1.1 200 OK", 1},
      {"a plain caller of its own user, by the kernel's table", nullptr, "HTTP/1.1 200 OK", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    LivePeer live;
    QTcpSocket s;
    ASSERT_TRUE(s.bind(QHostAddress::LocalHost, 0));
    std::unique_ptr<FakeTables> tables;
    if (r.table) tables = std::make_unique<FakeTables>(r.table(s.localPort(), live.port));
    s.connectToHost(QHostAddress::LocalHost, live.port);
    ASSERT_TRUE(s.waitForConnected(5000));
    EXPECT_EQ(StatusLine(s, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").toStdString(), r.said);
    EXPECT_EQ(live.core.RequestCount(QStringLiteral("/")), r.handled);
  }
}

// The program sends nothing to a local address where another user listens: the sign-in would
// be theirs to read.
TEST(PeerOwner, TheProgramSendsNothingToAListenerOfAnotherUser) {
  const struct {
    const char* name;
    const char* host;
    std::function<QByteArray(quint16 port)> table;  // null: the kernel's own
    const char* said;
    int handled;
    std::function<QByteArray(quint16 port)> extra6 = nullptr;  // lines added to the kernel's IPv6 table
  } rows[] = {
      {"another user's listener", "127.0.0.1",
       [](quint16 port) { return TableHead() + TableLine(Loopback4(port), "00000000:0000", "0A", kStranger); },
       "网络错误：本机服务不属于当前用户", 0},
      {"another user's listener on every address, reached as localhost", "localhost",
       [](quint16 port) { return TableHead() + TableLine("00000000:" + Port(port), "00000000:0000", "0A", kStranger); },
       "网络错误：本机服务不属于当前用户", 0},
      {"a table that cannot be read", "127.0.0.1", [](quint16) { return QByteArray(); },
       "网络错误：无法确认本机服务属于当前用户", 0},
      {"its own user's listener", "127.0.0.1", nullptr, "", 1},
      {"its own user's listener beside another user's IPv6-only one on [::]", "127.0.0.1", nullptr, "", 1,
       [](quint16 port) {
         return TableLine(QByteArray(kAny6) + ':' + Port(port), QByteArray(kAny6) + ":0000", "0A", kStranger);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    LivePeer live;
    std::unique_ptr<FakeTables> tables;
    if (r.table) tables = std::make_unique<FakeTables>(r.table(live.port));
    if (r.extra6) {
      sockowner::SetSocketTableForTesting([extra = r.extra6(live.port)](const QString& name) {
        return name == QLatin1String("tcp6") ? KernelTable(name) + extra : KernelTable(name);
      });
    }
    QString out, msg;
    GetNetFunc()->GetWebStr(QStringLiteral("http://%1:%2/user-agreement.html").arg(r.host).arg(live.port), out, msg);
    if (r.extra6) sockowner::SetSocketTableForTesting(nullptr);
    EXPECT_EQ(msg.toStdString(), r.said);
    EXPECT_EQ(live.core.RequestCount(QStringLiteral("/user-agreement.html")), r.handled);
  }
}

// Sixty callers each send one whole large request, are answered and stay: none of them keeps
// its request's room (each kept 2 MB before, 120 MB together).
TEST(PeerOwner, AnsweredConnectionsKeepNoRequestRoom) {
  PeerCore core(QString(), TestPeerOptions());
  core.Console = [](const QString&) {};
  peer::PeerServer server(core);  // on this thread: the test reads what it holds
  QString error;
  ASSERT_TRUE(server.Listen(0, error)) << error.toStdString();
  const QByteArray body(2 * 1024 * 1024, 'x');
  const QByteArray request =
      "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
  std::vector<std::unique_ptr<QTcpSocket>> callers;
  for (int i = 0; i < 60; ++i) {
    callers.push_back(std::make_unique<QTcpSocket>());
    QTcpSocket& c = *callers.back();
    c.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitFor([&] { return c.state() == QAbstractSocket::ConnectedState; }, 5000));
    c.write(request);
    ASSERT_TRUE(WaitFor([&] { return c.canReadLine(); }, 60000)) << "caller " << i;
    ASSERT_TRUE(c.readLine().startsWith("HTTP/1.1 ")) << "caller " << i;
  }
  ASSERT_TRUE(WaitFor([&] { return server.HeldBytes() == 0; }, 5000)) << server.HeldBytes();
  EXPECT_EQ(server.ConnectionCount(), 60);
}

// A second start over a folder judges its holder by the connection it makes: the user of the
// listener that took it. The kernel's own tables, with one change per row.
TEST(PeerOwner, ASecondStartJudgesTheListenerThatTookItsConnection) {
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-holder"));
  HoldingService holder(dir, QString());
  const QString address = holder.address;
  ASSERT_FALSE(address.isEmpty());
  const quint16 port = static_cast<quint16>(address.section(QLatin1Char(':'), 1).toUInt());
  const auto kernel = KernelTable;
  const struct {
    const char* name;
    std::function<QByteArray(const QString& table)> tables;
    QString why;  // empty: the holder's address is trusted
  } rows[] = {
      {"another user's IPv6-only listener on [::] at the port",
       [&](const QString& name) {
         QByteArray t = kernel(name);
         if (name == QLatin1String("tcp6")) {
           t += TableLine(QByteArray(kAny6) + ':' + Port(port), QByteArray(kAny6) + ":0000", "0A", kStranger);
         }
         return t;
       },
       QString()},
      {"the connection taken by another user's socket",
       [&](const QString& name) {
         // Every socket at the service's port, its listener and the ends it accepted, another's.
         QByteArray out;
         for (const QByteArray& line : kernel(name).split('\n')) {
           const QList<QByteArray> f = line.simplified().split(' ');
           if (f.size() > 9 && f[1].endsWith(':' + Port(port))) {
             out += TableLine(f[1], f[2], f[3].constData(), kStranger, f[9].toULongLong());
           } else {
             out += line + '\n';
           }
         }
         return out;
       },
       QStringLiteral("another user (uid %1) listens at %2").arg(kStranger).arg(address)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    sockowner::SetSocketTableForTesting(r.tables);
    peer::PeerFolderLock second(dir);
    QString why;
    const QString trusted = second.TrustedHolderAddress(why);
    sockowner::SetSocketTableForTesting(nullptr);
    EXPECT_EQ(why.toStdString(), r.why.toStdString());
    EXPECT_EQ(trusted.toStdString(), r.why.isEmpty() ? address.toStdString() : std::string());
  }
}

}  // namespace
