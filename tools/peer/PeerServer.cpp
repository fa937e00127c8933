#include "PeerServer.h"

#include "UnitCommonFunc.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTimer>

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
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}
}  // namespace

PeerServer::PeerServer(PeerCore& core, QObject* parent) : QObject(parent), FCore(core) {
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
    FBuffers.insert(s, QByteArray());
    connect(s, &QTcpSocket::readyRead, this, [this, s] { OnReadable(s); });
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
      FBuffers.remove(s);
      s->deleteLater();
    });
  }
}

void PeerServer::OnReadable(QTcpSocket* socket) {
  QByteArray& buf = FBuffers[socket];
  buf += socket->readAll();
  while (true) {
    const qsizetype headEnd = buf.indexOf("\r\n\r\n");
    if (headEnd < 0) {
      if (buf.size() > 64 * 1024) socket->abort();
      return;
    }
    const QList<QByteArray> lines = buf.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    PeerRequest req;
    req.method = first.value(0);
    req.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) req.headers.append(RawHeader{lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    bool ok = true;
    const QByteArray lenText = req.Header("Content-Length");
    const qsizetype len = lenText.isEmpty() ? 0 : lenText.toLongLong(&ok);
    if (!ok || len < 0 || len > kMaxRequestBytes || !req.Header("Transfer-Encoding").isEmpty()) {
      PeerReply r;
      r.status = ok && len >= 0 && req.Header("Transfer-Encoding").isEmpty() ? 413 : 400;
      Answer(socket, r);
      socket->disconnectFromHost();
      return;
    }
    if (buf.size() < headEnd + 4 + len) return;
    req.body = buf.mid(headEnd + 4, len);
    buf.remove(0, headEnd + 4 + len);
    const PeerReply reply = FCore.Handle(req);
    if (reply.closeUnanswered) {
      socket->abort();
      return;
    }
    if (reply.delayMs > 0) {
      QPointer<QTcpSocket> s(socket);
      QTimer::singleShot(reply.delayMs, this, [this, s, reply] {
        if (s) Answer(s, reply);
      });
      return;  // one request at a time on a slow connection
    }
    Answer(socket, reply);
    if (reply.truncateTo >= 0) return;
  }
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

PeerThread::PeerThread(PeerCore& core) : FCore(core) {}
PeerThread::~PeerThread() { Stop(); }

quint16 PeerThread::Start() {
  FAnchor = std::make_unique<QObject>();
  FAnchor->moveToThread(&FThread);
  FThread.start();
  quint16 port = 0;
  QSemaphore ready;
  QMetaObject::invokeMethod(FAnchor.get(), [this, &port, &ready] {
    FServer = new PeerServer(FCore);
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
