#pragma once
// Carries the peer's core over HTTP/1.1 on 127.0.0.1, raw enough to break on purpose (a slow
// answer, a cut body, a connection closed unanswered).

#include "PeerCore.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace peer {

// What one desktop's service may spend on its callers: every caller is a program on this
// machine, so a few dozen connections are plenty, and a held connection must not pin memory.
struct PeerLimits {
  int maxConnections = 64;
  int idleMs = 30000;                             // a connection silent this long is closed
  qsizetype maxBufferedBytes = 64 * 1024 * 1024;  // request bytes held over all connections
};

class PeerServer : public QObject {
  Q_OBJECT
 public:
  explicit PeerServer(PeerCore& core, const PeerLimits& limits = {}, QObject* parent = nullptr);
  // Listens on 127.0.0.1 only; port 0 takes a free one. False with the reason in error.
  bool Listen(quint16 port, QString& error);
  quint16 Port() const { return FServer.serverPort(); }

  int ConnectionCount() const { return static_cast<int>(FConns.size()); }

  static constexpr qsizetype kMaxRequestBytes = 16 * 1024 * 1024;
  static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

 private:
  struct Conn {
    QByteArray buf;
    QTimer* idle = nullptr;
  };
  void OnConnection();
  void OnReadable(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const PeerReply& reply);
  void Refuse(QTcpSocket* socket, int status);
  void Drop(QTcpSocket* socket);

  PeerCore& FCore;
  PeerLimits FLimits;
  QTcpServer FServer;
  QHash<QTcpSocket*, Conn> FConns;
  qsizetype FBuffered = 0;
};

// The peer on a thread of its own, for tests in the same process.
class PeerThread {
 public:
  explicit PeerThread(PeerCore& core, const PeerLimits& limits = {});
  ~PeerThread();
  // Starts listening on a free port; 0 when that failed.
  quint16 Start();
  void Stop();

 private:
  PeerCore& FCore;
  PeerLimits FLimits;
  QThread FThread;
  std::unique_ptr<QObject> FAnchor;  // lives on FThread: the target of the calls into it
  PeerServer* FServer = nullptr;
};

}  // namespace peer
