// The local service against a caller on the same machine who means harm: each row is one attack
// and the answer the service must give. The clock is the core's own, moved by the row.

#include "PeerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace onlinetest;
using peer::PeerCore;

namespace {

int CodeOf(const QJsonObject& o) { return o.value(QStringLiteral("code")).toInt(-1); }
QString Said(const QJsonObject& o) {
  return QStringLiteral("%1 %2").arg(CodeOf(o)).arg(o.value(QStringLiteral("msg")).toString());
}

const QString kPhone = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("secret12");
const QString kWrong = QStringLiteral("1 用户名或密码错误");

// A fresh service with one registered user and a clock the row moves.
struct Bench {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-attack"));
  QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
  PeerCore core;
  explicit Bench(const peer::PeerOptions& options = TestPeerOptions()) : core(dir, options) {
    core.Console = [](const QString&) {};
    core.SetClock([this] { return now; });
    DirectClient c = Client();
    EXPECT_EQ(CodeOf(c.Register(kPhone, kPassword)), 0);
  }
  DirectClient Client(const QString& address = QStringLiteral("127.0.0.1")) {
    DirectClient c{core, {}};
    c.address = address;
    return c;
  }
  void Pass(int secs) { now = now.addSecs(secs); }
  // A sign-in with a fresh picture, as the program sends it once the picture is asked for.
  QJsonObject Login(DirectClient& c, const QString& phone, const QString& password) {
    const QString digits = c.Captcha();
    return c.Login(phone, password, digits);
  }
  QString Token(const QJsonObject& o) {
    const QString lic = o.value(QStringLiteral("lic")).toString();
    return lic.mid(lic.indexOf(QLatin1Char('.')) + 1);
  }
  QJsonObject List(DirectClient& c, const QString& token) {
    return c.Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}}));
  }
  QJsonObject Sms(DirectClient& c, const QString& phone, const QString& vercode) {
    return c.Post(Form({{"act", "SendPhoneVFCode"}, {"phone", phone}, {"ver", "15"}, {"vercode", vercode}}));
  }
  QJsonObject Reg(DirectClient& c, const QString& phone, const QString& vercode, const QString& code) {
    return c.Post(Form({{"act", "RegNewUser"},
                        {"phone", phone},
                        {"ver", "15"},
                        {"password", kPassword},
                        {"hid", "aGlk"},
                        {"vercode", vercode},
                        {"Codecode", code}}));
  }
};

struct Attack {
  const char* name;
  std::function<QString(Bench&)> run;
  QString expected;
};

TEST(PeerAttack, EachAttackGetsItsAnswer) {
  const Attack attacks[] = {
      {"five wrong passwords lock the number: the right one is refused alike",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 5; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(14 * 60);
         return Said(b.Login(c, kPhone, kPassword));
       },
       kWrong},
      {"the lock runs out after fifteen minutes",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 5; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(15 * 60 + 1);
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      {"four wrong passwords do not lock",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 4; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      {"failures older than the window do not count",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 4; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(16 * 60);
         b.Login(c, kPhone, QStringLiteral("guess"));
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      {"twenty failures from one address lock that address for every number",
       [](Bench& b) {
         DirectClient c = b.Client(QStringLiteral("127.0.0.2"));
         for (int i = 0; i < 20; ++i) b.Login(c, QStringLiteral("1390000%1").arg(i / 4, 4, 10, QLatin1Char('0')), "x");
         DirectClient other = b.Client(QStringLiteral("127.0.0.3"));
         return Said(b.Login(c, kPhone, kPassword)) + " / " + Said(b.Login(other, kPhone, kPassword)).left(1);
       },
       kWrong + " / 0"},
      {"an unknown number is refused like a wrong password",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Login(c, QStringLiteral("13999999999"), kPassword));
       },
       kWrong},
      {"a 5 MB user name is refused and leaves nothing behind",
       [](Bench& b) {
         DirectClient c = b.Client();
         const qint64 before = QFileInfo(b.dir + QStringLiteral("/state.json")).size();
         const QString said = Said(c.Login(QString(5 * 1024 * 1024, QLatin1Char('1')), "x"));
         // No picture is asked for afterwards either: nothing was kept for that name.
         const QString placeholder = Said(c.Login(QString(5 * 1024 * 1024, QLatin1Char('1')), "x"));
         return QStringLiteral("%1 / %2 / grew %3")
             .arg(said, placeholder)
             .arg(QFileInfo(b.dir + QStringLiteral("/state.json")).size() - before);
       },
       kWrong + " / " + kWrong + " / grew 0"},
      {"a failed sign-in does not rewrite the state file",
       [](Bench& b) {
         const QString state = b.dir + QStringLiteral("/state.json");
         QFile::remove(state);
         DirectClient c = b.Client();
         b.Login(c, kPhone, QStringLiteral("wrong"));
         return QString::fromLatin1(QFile::exists(state) ? "written" : "untouched");
       },
       "untouched"},
      {"a wrong SMS code five times spends it",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString phone = QStringLiteral("13700000007");
         const QString digits = c.Captcha();
         b.Sms(c, phone, digits);
         const QString code = b.core.LastSmsCode(phone);
         const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
         for (int i = 0; i < 5; ++i) b.Reg(c, phone, c.Captcha(), wrong);
         return Said(b.Reg(c, phone, c.Captcha(), code));
       },
       "4 短信验证码错误"},
      {"four wrong SMS codes leave it good",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString phone = QStringLiteral("13700000007");
         b.Sms(c, phone, c.Captcha());
         const QString code = b.core.LastSmsCode(phone);
         const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
         for (int i = 0; i < 4; ++i) b.Reg(c, phone, c.Captcha(), wrong);
         return Said(b.Reg(c, phone, c.Captcha(), code)).left(1);
       },
       "0"},
      {"one picture sends one SMS code, not a second to another number",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         const QString first = Said(b.Sms(c, QStringLiteral("13700000007"), digits));
         return first + " / " + Said(b.Sms(c, QStringLiteral("13700000008"), digits));
       },
       "0 验证码已发送 / 101 图形验证码错误"},
      {"the picture an SMS code went with registers no other number",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         b.Sms(c, QStringLiteral("13700000007"), digits);
         return Said(b.Reg(c, QStringLiteral("13700000008"), digits, b.core.LastSmsCode("13700000007")));
       },
       "101 图形验证码错误"},
      {"the picture is used up by a sign-in too",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         c.Login(kPhone, kPassword, digits);
         return Said(b.Sms(c, QStringLiteral("13700000007"), digits));
       },
       "101 图形验证码错误"},
      {"an SMS code for a registered number",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Sms(c, kPhone, c.Captcha()));
       },
       "5 该手机号已注册"},
      {"markup as a phone number",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Sms(c, QStringLiteral("1<b>x</b>yz"), c.Captcha()));
       },
       "2 手机号码不正确"},
      {"a token unused for thirty days no longer signs in",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString token = b.Token(b.Login(c, kPhone, kPassword));
         b.Pass(29 * 86400);
         const int used = CodeOf(b.List(c, token));
         b.Pass(29 * 86400);  // used within thirty days: still good
         const int again = CodeOf(b.List(c, token));
         b.Pass(30 * 86400 + 60);
         return QStringLiteral("%1 %2 %3").arg(used).arg(again).arg(CodeOf(b.List(c, token)));
       },
       "0 0 10"},
      {"the sixth sign-in drops the token used longest ago",
       [](Bench& b) {
         DirectClient c = b.Client();
         QStringList tokens;
         for (int i = 0; i < 6; ++i) {
           tokens << b.Token(b.Login(c, kPhone, kPassword));
           b.Pass(60);
         }
         const int uid = *b.core.UserIdOf(kPhone);
         // The registration's token went first, then the first sign-in's.
         return QStringLiteral("%1 tokens, first %2, last %3")
             .arg(b.core.TokenCount(uid))
             .arg(CodeOf(b.List(c, tokens[0])))
             .arg(CodeOf(b.List(c, tokens[5])));
       },
       "5 tokens, first 10, last 0"},
      {"the default service keeps no request and honours no fault",
       [](Bench&) {
         PeerCore plain{QString()};
         plain.Console = [](const QString&) {};
         plain.SetFault(QStringLiteral("/"), {.status = 500});
         DirectClient c{plain, {}};
         const int status = c.Send("GET", "/").status;
         c.Post(Form({{"act", "Login"}, {"username", "x"}}));
         return QStringLiteral("%1 %2 %3")
             .arg(status)
             .arg(plain.LastRequest(QStringLiteral("/")) ? "kept" : "none")
             .arg(plain.RequestCount(QStringLiteral("Login")));
       },
       "200 none 0"},
  };
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.name);
    Bench b;
    EXPECT_EQ(a.run(b), a.expected);
  }
}

// A hash stored at the old round count still signs in, and is raised at that sign-in.
TEST(PeerAttack, AnOldHashIsRaisedAtItsNextSignIn) {
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-legacy"));
  {
    // PBKDF2-HMAC-SHA256 of md5("secret12"), 10,000 rounds, by Python's hashlib.
    QFile f(dir + QStringLiteral("/state.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"next_uid":10002,"next_gid":1,"tokens":{"abc":10001},"users":[{"uid":10001,
      "phone":"13800000001","name":"13800000001","nick":"n","salt":"0123456789abcdef0123456789abcdef",
      "hash":"e772ec62488b47c24c7e5f4d440fd007c77c0580bcf79c3228dacf858c0539bd","created":""}]})");
  }
  peer::PeerOptions options = TestPeerOptions();
  options.hashRounds = 20000;
  auto core = std::make_unique<PeerCore>(dir, options);
  EXPECT_EQ(core->HashRoundsOf(10001), PeerCore::kLegacyHashRounds);
  DirectClient c{*core, {}};
  EXPECT_EQ(CodeOf(c.Login(kPhone, QStringLiteral("wrong"))), 1);
  EXPECT_EQ(core->HashRoundsOf(10001), PeerCore::kLegacyHashRounds);
  EXPECT_EQ(CodeOf(c.Login(kPhone, kPassword, c.Captcha())), 0);
  EXPECT_EQ(core->HashRoundsOf(10001), 20000);
  // The old token of the older file format still works; the raised hash survives a restart.
  EXPECT_EQ(CodeOf(c.Post(Form({{"act", "GetGongDanList"}, {"token", "abc"}, {"ver", "15"}}))), 0);
  core = std::make_unique<PeerCore>(dir, options);
  EXPECT_EQ(core->HashRoundsOf(10001), 20000);
  DirectClient again{*core, {}};
  EXPECT_EQ(CodeOf(again.Login(kPhone, kPassword)), 0);
}

// ---- over a socket

struct Wire {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-wire"));
  PeerCore core{dir, TestPeerOptions()};
  peer::PeerThread thread;
  quint16 port = 0;
  explicit Wire(const peer::PeerLimits& limits) : thread(core, limits) {
    core.Console = [](const QString&) {};
    port = thread.Start();
  }
  std::unique_ptr<QTcpSocket> Open() {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(s->waitForConnected(5000));
    return s;
  }
};

// Sends bytes and returns the status line of the answer, or "closed" when the service hung up
// without one.
QString Exchange(QTcpSocket& s, const QByteArray& bytes) {
  s.write(bytes);
  s.flush();
  QByteArray got;
  WaitFor(
      [&] {
        s.waitForReadyRead(20);
        got += s.readAll();
        return got.contains("\r\n") || s.state() != QAbstractSocket::ConnectedState;
      },
      10000);
  got += s.readAll();
  return got.isEmpty() ? QStringLiteral("closed") : QString::fromLatin1(got.left(got.indexOf("\r\n")));
}

struct WireAttack {
  const char* name;
  peer::PeerLimits limits;
  std::function<QString(Wire&)> run;
  QString expected;
};

TEST(PeerAttack, EachWireAttackGetsItsAnswer) {
  const QByteArray head = "POST /app_login.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const WireAttack attacks[] = {
      {"a signed length",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: +3\r\n\r\nabc"); },
       "HTTP/1.1 400 Bad Request"},
      {"two lengths",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 3\r\nContent-Length: 30\r\n\r\nabc"); },
       "HTTP/1.1 400 Bad Request"},
      {"a complete 70 KB header",
       {},
       [&](Wire& w) {
         return Exchange(*w.Open(), head + "X-Pad: " + QByteArray(70 * 1024, 'a') + "\r\nContent-Length: 0\r\n\r\n");
       },
       "HTTP/1.1 400 Bad Request"},
      {"a 70 KB header that never ends",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "X-Pad: " + QByteArray(70 * 1024, 'a')); },
       "HTTP/1.1 400 Bad Request"},
      {"a body above 16 MB announced",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 16777217\r\n\r\n"); },
       "HTTP/1.1 413 Payload Too Large"},
      {"a plain length still works",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 3\r\n\r\na=b"); },
       "HTTP/1.1 200 OK"},
      {"a half-sent request is closed once idle",
       {.idleMs = 200},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 100\r\n\r\nab"); },
       "closed"},
      {"connections beyond the cap are turned away",
       {.maxConnections = 3},
       [&](Wire& w) {
         std::vector<std::unique_ptr<QTcpSocket>> held;
         for (int i = 0; i < 3; ++i) {
           held.push_back(w.Open());
           held.back()->write("GET / HTTP/1.1\r\n");  // and never finished
           held.back()->flush();
         }
         return Exchange(*w.Open(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
       },
       "HTTP/1.1 503 Service Unavailable"},
      {"a partial body beyond the memory cap is turned away",
       {.maxBufferedBytes = 1024 * 1024},
       [&](Wire& w) {
         return Exchange(*w.Open(), head + "Content-Length: 2000000\r\n\r\n" + QByteArray(1500 * 1024, 'x'));
       },
       "HTTP/1.1 503 Service Unavailable"},
  };
  for (const WireAttack& a : attacks) {
    SCOPED_TRACE(a.name);
    Wire w(a.limits);
    ASSERT_NE(w.port, 0);
    EXPECT_EQ(a.run(w), a.expected);
  }
}

}  // namespace
