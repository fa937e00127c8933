#pragma once
// The local peer for the online tests: a core in a fresh folder, and (when asked) its listener
// on 127.0.0.1 with the program's site pointed at it.

#include "PeerCore.h"
#include "PeerFolder.h"
#include "PeerServer.h"

#include "TestSupport.h"
#include "UnitConst.h"
#include "UnitNetAsyncFunc.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <functional>
#include <memory>

// Faults are written as designated initializers naming only what they change.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace onlinetest {

// The peer as tests run it: its hooks on, and a cheap password hash (the round count is a
// setting; the hash itself is the same).
inline peer::PeerOptions TestPeerOptions() { return {.testHooks = true, .hashRounds = 1000}; }

inline QByteArray Enc(const QString& s) { return QUrl::toPercentEncoding(s); }

// A form body from name/value pairs, every value percent-encoded.
inline QByteArray Form(std::initializer_list<std::pair<const char*, QString>> fields) {
  QByteArray out;
  for (const auto& f : fields) {
    if (!out.isEmpty()) out += '&';
    out += QByteArray(f.first) + '=' + Enc(f.second);
  }
  return out;
}

// A multipart/form-data body: the fields, then the file when named.
inline QByteArray Multipart(const QByteArray& boundary, const QList<std::pair<QByteArray, QByteArray>>& fields,
                            const QByteArray& fileName = QByteArray(), const QByteArray& fileData = QByteArray()) {
  QByteArray b;
  for (const auto& f : fields) {
    b += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + f.first + "\"\r\n\r\n" + f.second + "\r\n";
  }
  if (!fileName.isEmpty()) {
    b += "--" + boundary +
         "\r\nContent-Type: application/octet-stream\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
         fileName + "\"\r\n\r\n" + fileData + "\r\n";
  }
  return b + "--" + boundary + "--\r\n";
}

inline QString Md5Hex(const QString& s) {
  return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Talks to a core directly, keeping the session cookie like a browser would.
struct DirectClient {
  peer::PeerCore& core;
  QByteArray cookie;
  QString address;  // the caller's address the service sees

  peer::PeerReply Send(const QByteArray& method, const QByteArray& target, const QByteArray& body = QByteArray(),
                       const QByteArray& contentType = "application/x-www-form-urlencoded; charset=utf-8;") {
    peer::PeerRequest r;
    r.method = method;
    r.target = target;
    r.headers.append(peer::RawHeader{"Host", "127.0.0.1:47815"});
    if (!body.isEmpty()) r.headers.append(peer::RawHeader{"Content-Type", contentType});
    if (!cookie.isEmpty()) r.headers.append(peer::RawHeader{"Cookie", cookie});
    r.body = body;
    r.peerAddress = address;
    peer::PeerReply reply = core.Handle(r);
    const QByteArray set = reply.Header("Set-Cookie");
    if (!set.isEmpty()) cookie = set.left(set.indexOf(';'));
    return reply;
  }
  QJsonObject Post(const QByteArray& body) {
    const peer::PeerReply r = Send("POST", "/app_login.php", body);
    return QJsonDocument::fromJson(r.body).object();
  }
  // Fetches a picture and returns its digits.
  QString Captcha() {
    Send("GET", "/zb_users/plugin/tarvo_us/function/yanzhengcode.php?r=0.5");
    return core.CaptchaOf(QString::fromLatin1(cookie.mid(cookie.indexOf('=') + 1)));
  }
  // Registers phone with password; returns the answer of RegNewUser.
  QJsonObject Register(const QString& phone, const QString& password) {
    const QString digits = Captcha();
    Post(Form({{"act", "SendPhoneVFCode"}, {"phone", phone}, {"ver", "15"}, {"vercode", digits}}));
    const QString sms = core.LastSmsCode(phone);
    return Post(Form({{"act", "RegNewUser"},
                      {"phone", phone},
                      {"ver", "15"},
                      {"password", password},
                      {"hid", "aGlk\r\nZA=="},
                      {"vercode", digits},
                      {"Codecode", sms}}));
  }
  QJsonObject Login(const QString& phone, const QString& password, const QString& vercode = "123456789") {
    return Post(Form({{"act", "Login"},
                      {"username", phone},
                      {"ver", "15"},
                      {"password", Md5Hex(password)},
                      {"hid", "aGlk"},
                      {"vercode", vercode}}));
  }
};

// A bound that only ends a test whose client or service hangs. A test waits for an event (an
// answer, a close, a line on the terminal, or a time-out where that is the point), which comes
// within seconds even on a machine short of CPU and disk; this bound is far beyond that, and
// ctest's 900 s per entry bounds the rest.
constexpr int kBackstopMs = 300000;

// Runs the event loop until cond holds or ms have passed; true when cond held.
inline bool WaitFor(const std::function<bool()>& cond, int ms) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Runs what is already posted, then the event loop until every request started so far has
// delivered its outcome to the program (or ms have passed); true when all are done. A test
// that checks what did not happen waits for this, not for a while.
inline bool WaitNetQuiet(int ms = 5000) {
  QCoreApplication::processEvents();
  return WaitFor([] { return NetAsyncBusyCount() == 0; }, ms);
}

// A service as a start leaves it: the folder's lock taken, listening on a free port of 127.0.0.1,
// its address written beside the lock (empty when any of it failed). coreDir holds its accounts.
struct HoldingService {
  peer::PeerFolderLock folder;
  peer::PeerCore core;
  peer::PeerThread thread{core};
  QString address;
  HoldingService(const QString& lockDir, const QString& coreDir) : folder(lockDir), core(coreDir, TestPeerOptions()) {
    core.Console = [](const QString&) {};
    if (folder.TryClaim() != peer::PeerFolderLock::Claim::Taken) return;
    thread.SetFolder(folder.CanonicalFolder());
    const quint16 port = thread.Start();
    const QString at = QStringLiteral("127.0.0.1:%1").arg(port);
    if (port != 0 && folder.SetAddress(at)) address = at;
  }
};

// The peer listening on a free port of 127.0.0.1, the program's site pointing at it.
struct LivePeer {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer"));
  peer::PeerCore core{dir, TestPeerOptions()};
  peer::PeerThread thread{core};
  quint16 port = 0;
  QString base;

  LivePeer() {
    core.Console = [](const QString&) {};
    port = thread.Start();
    base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    SetURLSiteForTesting(base);
  }
  ~LivePeer() {
    thread.Stop();
    SetURLSiteForTesting(QString());
  }
  QString Url(const QString& path) const { return base + path; }
};

}  // namespace onlinetest
