#pragma once
// Carries the peer's core over HTTP/1.1 on 127.0.0.1, raw enough to break on purpose (a slow
// answer, a cut body, a connection closed unanswered).

#include "PeerCore.h"

#include <QObject>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <unordered_map>

namespace peer {

// What one desktop's service may spend on its callers: every caller is a program on this
// machine, so a few dozen connections are plenty, and a held connection must not pin memory.
struct PeerLimits {
  int maxConnections = 64;
  int idleMs = 30000;  // a connection silent this long is closed
  // Request bytes held over all connections, counted as they arrive: a request that announces a
  // large body holds only what it has sent, and callers still sending give way to one whose
  // request is whole, the one that has waited longest first.
  qsizetype maxBufferedBytes = 64 * 1024 * 1024;
  // A request head must be whole this long after its first byte, however its bytes trickle in;
  // a body gets that time again plus what its length takes at bodyBytesPerSec.
  int headMs = 10000;
  qsizetype bodyBytesPerSec = 64 * 1024;
  // Answers a caller has not taken yet: beyond this its connection is read no further.
  qsizetype maxUnsentBytes = 1024 * 1024;
};

class PeerServer : public QObject {
  Q_OBJECT
 public:
  explicit PeerServer(PeerCore& core, const PeerLimits& limits = {}, QObject* parent = nullptr);
  // Listens on 127.0.0.1 only; port 0 takes a free one. False with the reason in error.
  bool Listen(quint16 port, QString& error);
  quint16 Port() const { return FServer.serverPort(); }
  // The data folder this service answers for (its canonical path): GET kFolderPath answers it,
  // so that a second start over a folder can tell its service from anything else on the port.
  void SetFolder(const QString& canonicalFolder) { FFolder = canonicalFolder; }
  static constexpr const char* kFolderPath = "/mervox-peer/folder";

  int ConnectionCount() const { return static_cast<int>(FConns.size()); }
  // Bytes held for the open connections: the request buffers' whole capacity, what waits in the
  // sockets, answers unsent.
  qsizetype HeldBytes() const;

  static constexpr qsizetype kMaxRequestBytes = 16 * 1024 * 1024;
  static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

 private:
  enum class Stage { None, Head, Body };
  struct Conn {
    QByteArray buf;
    qsizetype held = 0;  // buf's capacity, as counted in FBuffered
    QTimer* idle = nullptr;
    QTimer* deadline = nullptr;  // the head's or the body's
    Stage stage = Stage::None;
    bool waiting = false;  // a delayed answer is due: the next request waits for it
    qint64 progress = 0;   // when it connected or last had a request answered
  };
  void OnConnection();
  // Counts buf's capacity anew in FBuffered.
  void Recount(Conn& conn);
  void Forget(QTcpSocket* socket);
  bool IsFolderQuestion(const PeerRequest& request) const;
  PeerReply FolderAnswer() const;
  // Answers what the callers have sent whole, then closes the connection that has gone longest
  // without a request answered, among those with no whole request unanswered; false when none
  // may go.
  bool EvictOne();
  // Frees room in the request budget for socket's next room bytes: callers that have not sent a
  // whole request give way, the one gone longest without an answer first. False when that one is
  // socket itself: it is the one to go.
  bool MakeRoom(QTcpSocket* socket, qsizetype room);
  // Answers 503 with why and when to come again, then closes.
  void TurnAway(QTcpSocket* socket, const QString& why);
  void OnReadable(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const PeerReply& reply);
  bool AnswerAndGoOn(QTcpSocket* socket, const PeerReply& reply, bool last);
  void Refuse(QTcpSocket* socket, int status);
  void Drop(QTcpSocket* socket);

  PeerCore& FCore;
  PeerLimits FLimits;
  QTcpServer FServer;
  // Node-based: a caller turned away while another's bytes are read leaves that one's entry in place.
  std::unordered_map<QTcpSocket*, Conn> FConns;
  qsizetype FBuffered = 0;
  qint64 FTick = 0;  // orders the connections' progress
  QString FFolder;
  bool FToldUnknownCaller = false;
};

// The peer on a thread of its own, for tests in the same process.
class PeerThread {
 public:
  explicit PeerThread(PeerCore& core, const PeerLimits& limits = {});
  ~PeerThread();
  // The folder it answers for (PeerServer::SetFolder); set before Start.
  void SetFolder(const QString& canonicalFolder) { FFolder = canonicalFolder; }
  // Starts listening on a free port; 0 when that failed.
  quint16 Start();
  void Stop();

 private:
  PeerCore& FCore;
  PeerLimits FLimits;
  QString FFolder;
  QThread FThread;
  std::unique_ptr<QObject> FAnchor;  // lives on FThread: the target of the calls into it
  PeerServer* FServer = nullptr;
};

}  // namespace peer
