#pragma once
// Plain http to this machine over a connection we hold ourselves. Another user of the machine
// may hold the port, and the request may carry a password or a token: the listener is judged
// on the connection itself, once made and before a byte of the request is written, so the
// listener a moment before cannot vouch for whoever took its place. Qt's own transport sends
// as soon as it connects and shows no socket, so it carries every other request unchanged.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

class QTcpSocket;

// The client's manager: plain http to a loopback host travels over TNetLocalReply.
class TNetAccessManager : public QNetworkAccessManager {
  Q_OBJECT
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

// Tests only: plain http to this machine is carried by Qt's transport too (no listener check on
// the connection), so that both transports can be held to the same answers.
void SetLocalHttpOverQtForTesting(bool on);

// One GET or POST as a reply of Qt's kind: the same signals, status, headers, cookies and
// redirects (each hop asked through redirected/redirectAllowed), one connection per hop with
// Connection: close. A hop that leaves this machine's plain http is carried by the manager.
class TNetLocalReply : public QNetworkReply {
  Q_OBJECT
 public:
  TNetLocalReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, const QByteArray& body,
                 QObject* parent);
  void abort() override;
  qint64 bytesAvailable() const override;
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;

 private:
  enum TFraming { kHead, kLength, kChunkSize, kChunkData, kChunkEnd, kTrailer, kUntilClose, kDone };
  void StartHop(const QUrl& url);
  void Relay(const QUrl& url);
  void OnConnected();
  void OnRead();
  void OnClosed();
  bool ParseHead();
  void ParseBody();
  void Deliver(qsizetype n);
  void Succeed();
  void Fail(NetworkError code, const QString& text);
  void DropSocket();

  QNetworkRequest FRequest;
  QByteArray FBody;    // the first hop's body; a followed hop is a GET
  bool FPost = false;  // this hop
  QTcpSocket* FSocket = nullptr;
  QPointer<QNetworkReply> FInner;  // a hop carried by the manager
  QByteArray FIn;                  // received, not yet parsed
  QByteArray FOut;                 // the answer's body, not yet read
  TFraming FFraming = kHead;
  qint64 FLeft = 0;  // of the body (kLength) or of the chunk (kChunkData)
  bool FGotAny = false;
  QUrl FPendingHop;  // asked through redirected, waiting for redirectAllowed
  int FHops = 0;
  bool FDone = false;
};
