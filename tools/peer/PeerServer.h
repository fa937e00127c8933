#pragma once
// Carries the peer's core over HTTP/1.1 on 127.0.0.1, raw enough to break on purpose (a slow
// answer, a cut body, a connection closed unanswered).

#include "PeerCore.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QThread>

#include <memory>

namespace peer {

class PeerServer : public QObject {
  Q_OBJECT
 public:
  explicit PeerServer(PeerCore& core, QObject* parent = nullptr);
  // Listens on 127.0.0.1 only; port 0 takes a free one. False with the reason in error.
  bool Listen(quint16 port, QString& error);
  quint16 Port() const { return FServer.serverPort(); }

  static constexpr qsizetype kMaxRequestBytes = 16 * 1024 * 1024;

 private:
  void OnConnection();
  void OnReadable(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const PeerReply& reply);

  PeerCore& FCore;
  QTcpServer FServer;
  QHash<QTcpSocket*, QByteArray> FBuffers;
};

// The peer on a thread of its own, for tests in the same process.
class PeerThread {
 public:
  explicit PeerThread(PeerCore& core);
  ~PeerThread();
  // Starts listening on a free port; 0 when that failed.
  quint16 Start();
  void Stop();

 private:
  PeerCore& FCore;
  QThread FThread;
  std::unique_ptr<QObject> FAnchor;  // lives on FThread: the target of the calls into it
  PeerServer* FServer = nullptr;
};

}  // namespace peer
