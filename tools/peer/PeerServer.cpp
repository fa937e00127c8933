#include "PeerServer.h"

#include "UnitCommonFunc.h"
#include "platform/LocalSocketOwner.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTimer>

#include <limits>
#include <vector>

namespace peer {

namespace {
QByteArray ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}
sockowner::TSocketEnd EndOf(const QHostAddress& address, quint16 port) {
  const Q_IPV6ADDR a = address.toIPv6Address();
  return {QByteArray(reinterpret_cast<const char*>(a.c), 16), port};
}

// A refusal for want of room: why, and when to come again, so that a caller can tell it from a
// fault and try again.
PeerReply BusyReply(const QString& why) {
  PeerReply r;
  r.status = 503;
  r.headers.append(RawHeader{"Content-Type", "text/plain; charset=utf-8"});
  r.headers.append(RawHeader{"Retry-After", "1"});
  r.body = why.toUtf8();
  return r;
}

// The service is its user's own: a caller run by another user of this machine is not answered,
// nor one whose user cannot be told.
bool FromOwnUser(const sockowner::TSocketOwner& owner) {
  return owner.kind == sockowner::TSocketOwner::NotChecked ||
         (owner.kind == sockowner::TSocketOwner::Found && owner.uid == sockowner::OwnUid());
}
}  // namespace

PeerServer::PeerServer(PeerCore& core, const PeerLimits& limits, QObject* parent)
    : QObject(parent), FCore(core), FLimits(limits) {
  connect(&FServer, &QTcpServer::newConnection, this, &PeerServer::OnConnection);
}

bool PeerServer::Listen(quint16 port, QString& error) {
  if (!FServer.listen(QHostAddress::LocalHost, port)) {
    error = FServer.errorString();
    return false;
  }
  return true;
}

void PeerServer::OnConnection() {
  while (QTcpSocket* s = FServer.nextPendingConnection()) {
    s->setParent(this);
    // Before a byte is read, and before it may take a slot from anyone.
    const sockowner::TSocketOwner owner =
        sockowner::LocalPeerUid(EndOf(s->peerAddress(), s->peerPort()), EndOf(s->localAddress(), s->localPort()));
    if (!FromOwnUser(owner)) {
      if (owner.kind == sockowner::TSocketOwner::Unknown && !FToldUnknownCaller && FCore.Console) {
        FToldUnknownCaller = true;  // once: every caller would say the same
        FCore.Console(QStringLiteral("mervox-peer: the user of a caller cannot be told (%1); callers are not answered")
                          .arg(owner.reason));
      }
      s->abort();
      s->deleteLater();
      continue;
    }
    // Slots held by callers that send nothing whole must not shut a new caller out: one of them
    // gives way. When every slot holds a request being answered, the new caller is told why.
    if (static_cast<int>(FConns.size()) >= FLimits.maxConnections && !EvictOne()) {
      Answer(s,
             BusyReply(QStringLiteral("本机服务繁忙：%1个连接都在处理请求，请稍后再试").arg(FLimits.maxConnections)));
      s->disconnectFromHost();
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      continue;
    }
    // Qt would otherwise read everything the caller sends into memory before we look at it.
    s->setReadBufferSize(256 * 1024);
    Conn& c = FConns[s];
    c.progress = ++FTick;
    c.idle = new QTimer(s);
    c.idle->setSingleShot(true);
    connect(c.idle, &QTimer::timeout, this, [this, s] { Drop(s); });
    c.idle->start(FLimits.idleMs);
    c.deadline = new QTimer(s);
    c.deadline->setSingleShot(true);
    connect(c.deadline, &QTimer::timeout, this, [this, s] {
      if (FConns.count(s)) Refuse(s, 408);
    });
    connect(s, &QTcpSocket::readyRead, this, [this, s] { OnReadable(s); });
    connect(s, &QTcpSocket::bytesWritten, c.idle, [this, t = c.idle] { t->start(FLimits.idleMs); });
    // Answers going out may let a connection held back for its unsent answers read again; queued,
    // since a flush inside an answer reports its bytes at once. By the time it runs the connection
    // may have been let go (given way, dropped, or aborted by Qt when the caller reset it): it
    // then has nothing to resume, and Qt would warn on the terminal for every read of a closed one.
    connect(
        s, &QTcpSocket::bytesWritten, this,
        [this, p = QPointer<QTcpSocket>(s)] {
          if (p && FConns.count(p)) OnReadable(p);
        },
        Qt::QueuedConnection);
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
      Forget(s);
      s->deleteLater();
    });
  }
}

namespace {
// A Content-Length is digits only: no sign, no blanks inside, nothing after.
bool ParseLength(const QByteArray& text, qsizetype& len) {
  if (text.isEmpty() || text.size() > 12) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  len = text.toLongLong();
  return true;
}

// Whether buf holds a whole request, head and body (a head that cannot be read counts as whole:
// it is answered with a refusal, not dropped).
bool HoldsWholeRequest(const QByteArray& buf) {
  const qsizetype headEnd = buf.indexOf("\r\n\r\n");
  if (headEnd < 0) return false;
  qsizetype len = 0;
  for (const QByteArray& line : buf.left(headEnd).split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0 &&
        !ParseLength(line.mid(colon + 1).trimmed(), len)) {
      return true;
    }
  }
  return buf.size() >= headEnd + 4 + len;
}
}  // namespace

bool PeerServer::EvictOne() {
  // What the callers have already sent is taken first: a whole request is answered now, and a
  // caller that said it is done leaves its slot. Only then does anyone give way, and only a
  // caller with no whole request unanswered: one that sent part of a request or nothing since
  // its last answer. A request being answered (a delayed answer, an answer on its way, a whole
  // request held behind one) keeps its place.
  std::vector<QTcpSocket*> sockets;
  for (const auto& [s, conn] : FConns) sockets.push_back(s);
  for (QTcpSocket* s : sockets) {
    if (!FConns.count(s)) continue;
    s->waitForReadyRead(0);  // the kernel's bytes into the socket's buffer, emitting readyRead
    if (FConns.count(s)) OnReadable(s);
    if (FConns.count(s)) s->flush();  // the answers out to the caller, not held here
  }
  if (static_cast<int>(FConns.size()) < FLimits.maxConnections) return true;
  QTcpSocket* victim = nullptr;
  qint64 oldest = 0;
  for (const auto& [s, conn] : FConns) {
    if (conn.waiting || s->bytesToWrite() > 0 || s->bytesAvailable() > 0 || HoldsWholeRequest(conn.buf)) continue;
    if (!victim || conn.progress < oldest) {
      victim = s;
      oldest = conn.progress;
    }
  }
  if (!victim) return false;
  if (FConns.at(victim).buf.isEmpty()) {
    Refuse(victim, 0);  // answered and silent since: closed in order, so it may come again
  } else {
    Drop(victim);
  }
  return true;
}

bool PeerServer::MakeRoom(QTcpSocket* socket, qsizetype room) {
  while (FBuffered - FConns.at(socket).held + room > FLimits.maxBufferedBytes) {
    // A request being answered, or whole and waiting its turn, keeps its place; so does a
    // caller that holds nothing.
    QTcpSocket* victim = nullptr;
    qint64 oldest = 0;
    for (const auto& [s, conn] : FConns) {
      if (conn.waiting || conn.buf.isEmpty() || HoldsWholeRequest(conn.buf)) continue;
      if (!victim || conn.progress < oldest) {
        victim = s;
        oldest = conn.progress;
      }
    }
    if (!victim || victim == socket) return false;
    TurnAway(victim, QStringLiteral("本机服务繁忙：请求未能及时发送完整，已让位给其他请求，请稍后再试"));
  }
  return true;
}

void PeerServer::TurnAway(QTcpSocket* socket, const QString& why) {
  Answer(socket, BusyReply(why));
  Refuse(socket, 0);
}

qsizetype PeerServer::HeldBytes() const {
  qsizetype n = 0;
  for (const auto& [s, conn] : FConns) n += conn.held + s->bytesToWrite() + s->bytesAvailable();
  return n;
}

void PeerServer::Recount(Conn& conn) {
  FBuffered += conn.buf.capacity() - conn.held;
  conn.held = conn.buf.capacity();
}

void PeerServer::Forget(QTcpSocket* socket) {
  const auto it = FConns.find(socket);
  if (it == FConns.end()) return;
  it->second.deadline->stop();
  FBuffered -= it->second.held;
  FConns.erase(it);
}

void PeerServer::Drop(QTcpSocket* socket) {
  Forget(socket);
  socket->abort();
  socket->deleteLater();
}

// Answers; false when the connection is to read no further: the answer is cut short on purpose,
// or the caller said it sends nothing more (closed once the answer is out).
bool PeerServer::AnswerAndGoOn(QTcpSocket* socket, const PeerReply& reply, bool last) {
  Answer(socket, reply);
  if (reply.truncateTo >= 0) return false;
  if (last) {
    Refuse(socket, 0);
    return false;
  }
  return true;
}

// Answers with status (0: nothing more to say) and closes once the answer is out. A caller that
// never takes it is dropped when the idle time runs out.
void PeerServer::Refuse(QTcpSocket* socket, int status) {
  if (status) {
    PeerReply r;
    r.status = status;
    Answer(socket, r);
  }
  // Read no further: what the caller still sends is drained and dropped.
  Forget(socket);
  socket->disconnectFromHost();
}

void PeerServer::OnReadable(QTcpSocket* socket) {
  const auto it = FConns.find(socket);
  if (it == FConns.end()) {
    // Refused or closing (its readyRead): what it still sends is drained, not held. A closed
    // socket has nothing to drain.
    if (socket->isOpen()) socket->readAll();
    return;
  }
  Conn& conn = it->second;
  // While an answer is due or too much waits to be taken, the caller's bytes stay where they are:
  // the socket's bounded buffer fills and the caller's sending stalls.
  if (conn.waiting || socket->state() != QAbstractSocket::ConnectedState ||
      socket->bytesToWrite() > FLimits.maxUnsentBytes) {
    return;
  }
  // More of the caller's bytes are taken only when what is held holds no whole request.
  enum class Read { More, Nothing, Refused };
  // most > 0: no more than that (the rest of a body of whole bytes in all: a request behind it
  // stays in the socket until this one is answered).
  const auto readMore = [&](qsizetype most = 0, qsizetype whole = 0) {
    const QByteArray chunk = most > 0 ? socket->read(most) : socket->readAll();
    if (chunk.isEmpty()) return Read::Nothing;
    // Room grows with the bytes that came, never past the request's own size: a body announced
    // and never sent holds nothing. Doubling keeps the copies few when there is room for it.
    const qsizetype needed = conn.buf.size() + chunk.size();
    qsizetype room = qMax(conn.buf.capacity(), needed);
    if (whole > 0 && needed > conn.buf.capacity()) {
      const qsizetype ample = qMin(whole, qMax(needed, 2 * conn.buf.capacity()));
      if (FBuffered - conn.held + ample <= FLimits.maxBufferedBytes) room = ample;
    }
    if (FBuffered - conn.held + room > FLimits.maxBufferedBytes && !MakeRoom(socket, room)) {
      TurnAway(socket, QStringLiteral("本机服务繁忙：正在接收的请求已占满%1 MB，请稍后再试")
                           .arg(FLimits.maxBufferedBytes / (1024 * 1024)));
      return Read::Refused;
    }
    if (room > conn.buf.capacity()) conn.buf.reserve(room);
    conn.buf += chunk;
    Recount(conn);
    conn.idle->start(FLimits.idleMs);
    return Read::More;
  };
  // The head's clock starts with its first byte, the body's when the head is whole; neither is
  // restarted by the bytes that trickle in.
  const auto stage = [&conn](Stage s, qint64 ms) {
    if (conn.stage == s) return;
    conn.stage = s;
    conn.deadline->start(static_cast<int>(qMin<qint64>(ms, std::numeric_limits<int>::max())));
  };
  QByteArray& buf = conn.buf;
  while (true) {
    if (buf.isEmpty()) {
      const Read r = readMore();
      if (r == Read::More) continue;
      if (r == Read::Refused) return;
      conn.stage = Stage::None;
      conn.deadline->stop();
      return;
    }
    const qsizetype headEnd = buf.indexOf("\r\n\r\n");
    if (headEnd < 0 ? buf.size() > kMaxHeaderBytes : headEnd + 4 > kMaxHeaderBytes) {
      Refuse(socket, 400);
      return;
    }
    if (headEnd < 0) {
      const Read r = readMore();
      if (r == Read::More) continue;
      if (r == Read::Refused) return;
      stage(Stage::Head, FLimits.headMs);
      return;
    }
    const QList<QByteArray> lines = buf.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    PeerRequest req;
    req.method = first.value(0);
    req.target = first.value(1);
    req.peerAddress = socket->peerAddress().toString();
    int lengths = 0;
    for (int i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon <= 0) continue;
      const QByteArray name = lines[i].left(colon).trimmed();
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) ++lengths;
      req.headers.append(RawHeader{name, lines[i].mid(colon + 1).trimmed()});
    }
    qsizetype len = 0;
    const bool lengthOk = lengths == 0 || (lengths == 1 && ParseLength(req.Header("Content-Length"), len));
    if (!lengthOk || !req.Header("Transfer-Encoding").isEmpty()) {
      Refuse(socket, 400);
      return;
    }
    if (len > kMaxRequestBytes) {
      Refuse(socket, 413);
      return;
    }
    if (buf.size() < headEnd + 4 + len) {
      const Read r = readMore(headEnd + 4 + len - buf.size(), headEnd + 4 + len);
      if (r == Read::More) continue;
      if (r == Read::Refused) return;
      stage(Stage::Body, FLimits.headMs + len * 1000 / qMax<qsizetype>(1, FLimits.bodyBytesPerSec));
      return;
    }
    req.body = buf.mid(headEnd + 4, len);
    // A connection keeps no room once its request is taken: an open connection that sent one
    // large request would otherwise hold its size for as long as it stays.
    buf = buf.mid(headEnd + 4 + len);
    Recount(conn);
    conn.stage = Stage::None;
    conn.deadline->stop();
    conn.progress = ++FTick;
    const PeerReply reply = IsFolderQuestion(req) ? FolderAnswer() : FCore.Handle(req);
    if (reply.closeUnanswered) {
      socket->abort();
      return;
    }
    // A caller that will send nothing more is not kept waiting for the idle time-out.
    const QByteArray version = first.value(2).trimmed();
    const bool last = req.Header("Connection").toLower().contains("close") || version == "HTTP/1.0";
    if (reply.delayMs > 0) {
      conn.waiting = true;
      QPointer<QTcpSocket> s(socket);
      QTimer::singleShot(reply.delayMs, this, [this, s, reply, last] {
        if (!s) return;
        const auto due = FConns.find(s);
        if (due == FConns.end()) return;
        due->second.waiting = false;
        if (AnswerAndGoOn(s, reply, last)) OnReadable(s);
      });
      return;  // one request at a time on a slow connection
    }
    if (!AnswerAndGoOn(socket, reply, last) || socket->bytesToWrite() > FLimits.maxUnsentBytes) return;
  }
}

bool PeerServer::IsFolderQuestion(const PeerRequest& request) const {
  return !FFolder.isEmpty() && request.method == "GET" && request.target == kFolderPath;
}

PeerReply PeerServer::FolderAnswer() const {
  PeerReply r;
  r.headers.append(RawHeader{"Content-Type", "text/plain; charset=utf-8"});
  r.body = FFolder.toUtf8();
  return r;
}

void PeerServer::Answer(QTcpSocket* socket, const PeerReply& reply) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonOf(reply.status) + "\r\n";
  bool hasLength = false;
  for (const auto& h : reply.headers) {
    out += h.first + ": " + h.second + "\r\n";
    if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) hasLength = true;
  }
  out += "Date: " + DateTimeToHttpDate(QDateTime::currentDateTimeUtc()).toLatin1() + "\r\n";
  if (!hasLength) out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  out += "\r\n";
  if (reply.truncateTo >= 0) {
    socket->write(out + reply.body.left(reply.truncateTo));
    socket->flush();
    socket->disconnectFromHost();
    return;
  }
  socket->write(out + reply.body);
}

PeerThread::PeerThread(PeerCore& core, const PeerLimits& limits) : FCore(core), FLimits(limits) {}
PeerThread::~PeerThread() { Stop(); }

quint16 PeerThread::Start() {
  FAnchor = std::make_unique<QObject>();
  FAnchor->moveToThread(&FThread);
  FThread.start();
  quint16 port = 0;
  QSemaphore ready;
  QMetaObject::invokeMethod(FAnchor.get(), [this, &port, &ready] {
    FServer = new PeerServer(FCore, FLimits);
    FServer->SetFolder(FFolder);
    QString error;
    if (FServer->Listen(0, error)) port = FServer->Port();
    ready.release();
  });
  ready.acquire();
  return port;
}

void PeerThread::Stop() {
  if (!FThread.isRunning()) return;
  QSemaphore done;
  QMetaObject::invokeMethod(FAnchor.get(), [this, &done] {
    delete FServer;
    FServer = nullptr;
    done.release();
  });
  done.acquire();
  FThread.quit();
  FThread.wait();
  FAnchor.reset();  // its thread has ended
}

}  // namespace peer
