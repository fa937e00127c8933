// The client against a server that misbehaves on purpose: redirects out of this machine, an
// answer that trickles, an answer too big to take. The server runs on a thread of its own, so
// the synchronous client's wait cannot starve it.

#include "PeerFixture.h"

#include "NetLocalReply.h"
#include "NetRequestRun.h"
#include "UnitNetAsyncFunc.h"
#include "UnitNetFunc.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

using namespace onlinetest;

namespace {

// Answers every request with what Script does to the socket, once the request's head has come.
class FakeServer {
 public:
  using Script = std::function<void(QTcpSocket*, const QByteArray& head)>;
  explicit FakeServer(Script script) : FScript(std::move(script)) {
    FAnchor.moveToThread(&FThread);
    FThread.start();
    QSemaphore ready;
    QMetaObject::invokeMethod(&FAnchor, [this, &ready] {
      FServer = new QTcpServer(&FAnchor);
      FServer->listen(QHostAddress::LocalHost, 0);
      FPort = FServer->serverPort();
      QObject::connect(FServer, &QTcpServer::newConnection, FServer, [this] {
        while (QTcpSocket* s = FServer->nextPendingConnection()) {
          auto* head = new QByteArray;
          QObject::connect(s, &QObject::destroyed, [head] { delete head; });
          auto answered = std::make_shared<bool>(false);
          QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, head, answered] {
            *head += s->readAll();
            // The whole request first: a client still sending its body may take an early
            // answer for a broken connection.
            const qsizetype end = head->indexOf("\r\n\r\n");
            if (*answered || end < 0) return;
            qsizetype length = 0;
            for (const QByteArray& line : head->left(end).split('\n')) {
              if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            }
            if (head->size() < end + 4 + length) return;
            *answered = true;
            FRequests.fetchAndAddOrdered(1);
            FScript(s, *head);
          });
          QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
      });
      ready.release();
    });
    ready.acquire();
  }
  ~FakeServer() {
    QSemaphore done;
    QMetaObject::invokeMethod(&FAnchor, [this, &done] {
      delete FServer;
      done.release();
    });
    done.acquire();
    FThread.quit();
    FThread.wait();
  }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(path); }
  int Requests() const { return FRequests.loadAcquire(); }

 private:
  Script FScript;
  QThread FThread;
  QObject FAnchor;
  QTcpServer* FServer = nullptr;
  quint16 FPort = 0;
  QAtomicInt FRequests;
};

// A client's time-outs raised to the backstop while it lives: where the outcome is an event of
// the answer, the client's own 2 s (or 6 s) must not stand in for it on a slow machine.
class GenerousTimeouts {
 public:
  explicit GenerousTimeouts(TNetHTTPClient* client)
      : FClient(client), FConnect(client->ConnectionTimeout), FResponse(client->ResponseTimeout) {
    client->ConnectionTimeout = kBackstopMs;
    client->ResponseTimeout = kBackstopMs;
  }
  ~GenerousTimeouts() {
    FClient->ConnectionTimeout = FConnect;
    FClient->ResponseTimeout = FResponse;
  }
  GenerousTimeouts(const GenerousTimeouts&) = delete;
  GenerousTimeouts& operator=(const GenerousTimeouts&) = delete;

 private:
  TNetHTTPClient* FClient;
  int FConnect, FResponse;
};

void Redirect(QTcpSocket* s, int status, const QString& to) {
  s->write("HTTP/1.1 " + QByteArray::number(status) + " Redirect\r\nLocation: " + to.toUtf8() +
           "\r\nContent-Length: 0\r\n\r\n");
}

void Ok(QTcpSocket* s, const QByteArray& body) {
  s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body);
}

// One byte now and then, each well within the response time-out, and never the last byte: only
// the client's time-out for the whole answer can end it, however slow the machine.
void Trickle(QTcpSocket* s, int everyMs) {
  s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
  auto* t = new QTimer(s);
  QObject::connect(t, &QTimer::timeout, s, [s] { s->write("x"); });
  t->start(everyMs);
}

struct Case {
  const char* name;
  FakeServer::Script script;
  bool post;
  QString expected;  // the body, or the message of the failure
  bool ok;
};

TEST(NetHostileServer, RedirectsTricklesAndSizes) {
  // Where the loopback hop lands: a second server that tells what it received.
  FakeServer landing([](QTcpSocket* s, const QByteArray& head) { Ok(s, head.startsWith("POST") ? "posted" : "got"); });
  const QString insecure = QStringLiteral("网络错误：与服务器的连接不安全");
  const QString timedOut = QStringLiteral("网络错误：连接服务器超时");
  const Case cases[] = {
      {"a 307 of a POST to plain http elsewhere",
       [](QTcpSocket* s, const QByteArray&) { Redirect(s, 307, QStringLiteral("http://192.0.2.1/app_login.php")); },
       true, QStringLiteral("网络错误,请检查网络(307)"), false},
      {"a 302 of a GET to plain http elsewhere",
       [](QTcpSocket* s, const QByteArray&) { Redirect(s, 302, QStringLiteral("http://192.0.2.1/page")); }, false,
       insecure, false},
      {"a 307 of a POST is not followed even within this machine",
       [&](QTcpSocket* s, const QByteArray&) { Redirect(s, 307, landing.Url(QStringLiteral("/x"))); }, true,
       QStringLiteral("网络错误,请检查网络(307)"), false},
      {"a 302 of a GET within this machine is followed",
       [&](QTcpSocket* s, const QByteArray&) { Redirect(s, 302, landing.Url(QStringLiteral("/x"))); }, false,
       QStringLiteral("got"), true},
      {"a hop to another scheme is not followed: the redirect itself is the answer",
       [](QTcpSocket* s, const QByteArray&) { Redirect(s, 302, QStringLiteral("ftp://127.0.0.1/x")); }, false,
       QStringLiteral("网络错误,请检查网络(302)"), false},
      {"an answer that trickles past the response time-out", [](QTcpSocket* s, const QByteArray&) { Trickle(s, 150); },
       false, timedOut, false},
      {"an answer that announces more than the cap",
       [](QTcpSocket* s, const QByteArray&) {
         s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(TNetRequestRun::kMaxAnswerBytes + 1) +
                  "\r\n\r\nxx");
       },
       false, QStringLiteral("网络错误：错误的数据"), false},
      {"an answer that runs past the cap without a length",
       [](QTcpSocket* s, const QByteArray&) {
         s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
         const QByteArray mb(1024 * 1024, 'x');
         for (int i = 0; i < 17; ++i) s->write(mb);
         s->disconnectFromHost();
       },
       false, QStringLiteral("网络错误：错误的数据"), false},
      {"an answer just under the cap",
       [](QTcpSocket* s, const QByteArray&) { Ok(s, QByteArray(TNetRequestRun::kMaxAnswerBytes - 1, 'x')); }, false,
       QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServer server(c.script);
    // The client's own 2 s decide only the row about them; every other row ends by an event of
    // its answer (a redirect, the cap passed, the body whole), however long the machine takes.
    std::optional<GenerousTimeouts> generous;
    if (c.expected != timedOut) generous.emplace(GetNetFunc()->Client());
    QString out, msg;
    const QString url = server.Url(QStringLiteral("/app_login.php"));
    const bool ok = c.post ? GetNetFunc()->PostWebStr(url, QStringLiteral("act=Login&password=abc"), out, msg)
                           : GetNetFunc()->GetWebStr(url, out, msg);
    EXPECT_EQ(ok, c.ok) << msg.toStdString();
    if (c.ok) {
      if (!c.expected.isEmpty()) {
        EXPECT_EQ(out, c.expected);
      } else {
        EXPECT_EQ(out.size(), TNetRequestRun::kMaxAnswerBytes - 1);
      }
    } else {
      EXPECT_EQ(msg, c.expected);
    }
  }
}

// However the answer is framed, its body arrives whole and a cut one is refused; a cookie the
// server sets goes back with the next request. The expected bodies are the chunks joined by hand.
TEST(NetHostileServer, EveryFramingOfAnAnswerIsReadWhole) {
  const struct {
    const char* name;
    QByteArray answer;  // written whole, then the connection is closed
    bool ok;
    QString expected;  // the body, or the message of the failure
  } rows[] = {
      {"chunked, with an extension and a trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\nWiki\r\n5\r\npedia\r\n0\r\nX-T: 1\r\n\r\n", true,
       QStringLiteral("Wikipedia")},
      {"until the connection closes", "HTTP/1.0 200 OK\r\n\r\nto the end", true, QStringLiteral("to the end")},
      {"an interim answer before the real one",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", true, QStringLiteral("abc")},
      {"chunked, cut inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", false,
       QStringLiteral("网络错误：错误的数据")},
      {"a length, cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", false,
       QStringLiteral("网络错误：错误的数据")},
      {"a head cut short", "HTTP/1.1 200 OK\r\nContent-", false, QStringLiteral("网络错误：无法发送数据")},
  };
  const GenerousTimeouts generous(GetNetFunc()->Client());
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    FakeServer server([&r](QTcpSocket* s, const QByteArray&) {
      s->write(r.answer);
      s->disconnectFromHost();
    });
    QString out, msg;
    EXPECT_EQ(GetNetFunc()->GetWebStr(server.Url(QStringLiteral("/page")), out, msg), r.ok) << msg.toStdString();
    EXPECT_EQ(r.ok ? out : msg, r.expected);
  }
  QByteArray secondHead;
  FakeServer server([&secondHead](QTcpSocket* s, const QByteArray& head) {
    if (head.contains("/second")) secondHead = head;
    Ok(s, "x");
  });
  FakeServer setter([](QTcpSocket* s, const QByteArray&) {
    s->write("HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; Path=/\r\nContent-Length: 1\r\n\r\nx");
  });
  TNetCookieJar* jar = GetNetFunc()->Client()->CookieJar();
  const QList<QNetworkCookie> kept = jar->AllCookies();
  jar->SetAllCookies({});
  QString out, msg;
  ASSERT_TRUE(GetNetFunc()->GetWebStr(setter.Url(QStringLiteral("/first")), out, msg)) << msg.toStdString();
  // Cookies belong to the host, whatever the port: the second server on 127.0.0.1 gets them.
  ASSERT_TRUE(GetNetFunc()->GetWebStr(server.Url(QStringLiteral("/second")), out, msg)) << msg.toStdString();
  EXPECT_TRUE(secondHead.contains("\r\nCookie: a=1; b=2\r\n")) << secondHead.toStdString();
  jar->SetAllCookies(kept);
}

// An answer broken after its status line is a failure whatever its status, over the program's
// own connection to this machine and over Qt's transport alike: GetWebStr and both DownToFile
// fail with the broken-data text, and the picture saved before stays as it was, its cache record
// too (validators of a cut picture would keep it for good). Qt's transport reads a chunk-size
// line it cannot parse as the last chunk and shows nothing of it, so the chunked rows hold the
// program's own connection only.
TEST(NetHostileServer, ABrokenAnswerIsAFailureOverEveryTransportAndTheSavedPictureStays) {
  enum { kOwn = 1, kQt = 2, kBoth = 3 };
  const QByteArray ok = "HTTP/1.1 200 OK\r\nETag: \"v2\"\r\n";
  const struct {
    const char* name;
    QByteArray answer;  // written whole, then the connection is closed
    int transports;
  } rows[] = {
      {"a 6-byte chunk, then a size line that is no number",
       ok + "Transfer-Encoding: chunked\r\n\r\n6\r\nabcdef\r\nZZ\r\n", kOwn},
      {"a chunk size beyond 64 bits",
       ok + "Transfer-Encoding: chunked\r\n\r\n100000000000000006\r\nabcdef\r\n0\r\n\r\n", kOwn},
      {"a 1 MB chunk extension",
       ok + "Transfer-Encoding: chunked\r\n\r\n6;" + QByteArray(1024 * 1024, 'e') + "\r\nabcdef\r\n0\r\n\r\n", kOwn},
      {"a chunk longer than its size", ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabcdef\r\n0\r\n\r\n", kOwn},
      {"a negative length", ok + "Content-Length: -1\r\n\r\nabcdef", kBoth},
      {"two lengths", ok + "Content-Length: 5\r\nContent-Length: 10737418240\r\n\r\nabcde", kBoth},
      {"a length that is no number", ok + "Content-Length: 5x\r\n\r\nabcde", kBoth},
      {"a body cut short of its length", ok + "Content-Length: 9\r\n\r\nabcde", kBoth},
      // Only Qt's transport asks for a compressed body, and says so when it does not decode.
      {"a compressed body that does not decode", ok + "Content-Encoding: gzip\r\nContent-Length: 6\r\n\r\nabcdef", kQt},
  };
  const QString broken = QStringLiteral("网络错误：错误的数据");
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("net-broken"));
  const QString picture = dir + QStringLiteral("/avatar.png");
  const QByteArray saved = "PNG the whole saved picture";
  for (const int transport : {kOwn, kQt}) {
    SetLocalHttpOverQtForTesting(transport == kQt);
    for (const auto& r : rows) {
      if (!(r.transports & transport)) continue;
      SCOPED_TRACE(std::string(r.name) + (transport == kQt ? " over Qt's transport" : " over the own connection"));
      FakeServer server([&r](QTcpSocket* s, const QByteArray&) {
        s->write(r.answer);
        s->disconnectFromHost();
      });
      const QString url = server.Url(QStringLiteral("/avatar/1.png"));
      mervoxtest::WriteBytes(picture, saved);
      TNetResponse before;
      before.Headers = {{"ETag", "\"v1\""}};
      ASSERT_EQ(SaveCacheInfo(url, picture, before), QString());
      const QByteArray record = mervoxtest::ReadBytes(CacheInfoPath(picture));
      const GenerousTimeouts sync(GetNetFunc()->Client());
      QString out, msg;
      EXPECT_FALSE(GetNetFunc()->GetWebStr(url, out, msg));
      EXPECT_EQ(msg, broken);
      EXPECT_FALSE(GetNetFunc()->DownToFile(url, picture, msg, true, QString()));
      EXPECT_EQ(msg, broken);
      int callbacks = 0;
      QString error;
      TNetAsyncFunc* worker = GetNetAsyncFunc();
      const GenerousTimeouts async(worker->Client());
      ASSERT_TRUE(worker->DownToFile(
          url, picture, msg, [&](TNetAsyncFunc*, const TNetResponse&) { ++callbacks; },
          [&](TNetAsyncFunc*, const QString& e) {
            ++callbacks;
            error = e;
          },
          true, QString()))
          << msg.toStdString();
      ASSERT_TRUE(WaitNetQuiet(kBackstopMs));
      EXPECT_EQ(callbacks, 1);
      EXPECT_EQ(error, broken);
      EXPECT_EQ(mervoxtest::ReadBytes(picture), saved);
      EXPECT_EQ(mervoxtest::ReadBytes(CacheInfoPath(picture)), record);
    }
  }
  SetLocalHttpOverQtForTesting(false);
}

// The asynchronous workers go through the same checks.
TEST(NetHostileServer, AnAsyncPostFollowsNoRedirect) {
  FakeServer server(
      [](QTcpSocket* s, const QByteArray&) { Redirect(s, 308, QStringLiteral("http://192.0.2.1/app_login.php")); });
  QString msg, error;
  int callbacks = 0, status = 0;
  TNetAsyncFunc* worker = GetNetAsyncFunc();
  const GenerousTimeouts generous(worker->Client());
  ASSERT_TRUE(worker->PostWebStr(
      server.Url(QStringLiteral("/app_login.php")), QStringLiteral("act=Login&password=abc"), msg,
      [&](TNetAsyncFunc*, const TNetResponse& r) {
        ++callbacks;
        status = r.StatusCode;
      },
      [&](TNetAsyncFunc*, const QString& e) {
        ++callbacks;
        error = e;
      }));
  ASSERT_TRUE(WaitNetQuiet(kBackstopMs));
  EXPECT_EQ(callbacks, 1);
  // Not followed: the redirect arrives as the answer, and nothing went to the other address.
  EXPECT_EQ(error, QString());
  EXPECT_EQ(status, 308);
}

}  // namespace
