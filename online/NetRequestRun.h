#pragma once
// One request on one client, reported exactly once: a response (any HTTP status) or a
// translated failure. Our own timers bound the wait, so a silent server cannot hold a caller.

#include "UnitNetMisc.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QHttpMultiPart;
class QTimer;

class TNetRequestRun : public QObject {
  Q_OBJECT
 public:
  // response is null on a failure; error is then the text to show.
  using TDone = std::function<void(const TNetResponse* response, const QString& error)>;

  // Starts the request: POST of body (or of multipart, when given) when there is one, else GET.
  // Returns "" when started, else the reason (and done is never called). multipart must live
  // until done has been called; the caller keeps it.
  static QString Start(TNetHTTPClient& client, const QString& url, const TNetHeaders& headers, const QByteArray& body,
                       QHttpMultiPart* multipart, TDone done);

 private:
  TNetRequestRun(QNetworkReply* reply, int connectMs, int responseMs, TDone done);
  void Arm(int ms);
  void Finish();

  QNetworkReply* FReply;
  QTimer* FTimer;
  int FResponseMs;
  TDone FDone;
  bool FTimedOut = false;
  bool FAnswerStarted = false;
  bool FReported = false;
};
