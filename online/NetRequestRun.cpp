#include "NetRequestRun.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

QString TNetRequestRun::Start(TNetHTTPClient& client, const QString& url, const TNetHeaders& headers,
                              const QByteArray& body, QHttpMultiPart* multipart, TDone done) {
  const QUrl u(url, QUrl::StrictMode);
  const QString refused = CheckRequestUrl(u);
  if (!refused.isEmpty()) return refused;
  // Qt adds the multipart boundary only when the request names no content type of its own.
  const QNetworkRequest req = client.BuildRequest(u, headers, multipart == nullptr);
  QNetworkReply* reply = nullptr;
  if (multipart) {
    reply = client.Manager()->post(req, multipart);
  } else if (!body.isEmpty()) {
    reply = client.Manager()->post(req, body);
  } else {
    reply = client.Manager()->get(req);
  }
  if (!reply) return GetNetErrorMsg(QStringLiteral("Error sending data: (12029)"));
  new TNetRequestRun(reply, client.ConnectionTimeout, client.ResponseTimeout, std::move(done));
  return QString();
}

TNetRequestRun::TNetRequestRun(QNetworkReply* reply, int connectMs, int responseMs, TDone done)
    : QObject(reply), FReply(reply), FTimer(new QTimer(this)), FResponseMs(responseMs), FDone(std::move(done)) {
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, [this] {
    FTimedOut = true;
    FReply->abort();  // emits finished, which reports the time-out
  });
  // Until the request is out the connection time-out runs; then the answer may stay silent for
  // the response time-out at a time.
  connect(reply, &QNetworkReply::uploadProgress, this, [this, connectMs] { Arm(connectMs); });
  connect(reply, &QNetworkReply::requestSent, this, [this] { Arm(FResponseMs); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    FAnswerStarted = true;
    Arm(FResponseMs);
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    FAnswerStarted = true;
    Arm(FResponseMs);
  });
  connect(reply, &QNetworkReply::finished, this, &TNetRequestRun::Finish);
  Arm(connectMs);
}

void TNetRequestRun::Arm(int ms) {
  if (!FReported) FTimer->start(ms > 0 ? ms : 1);
}

void TNetRequestRun::Finish() {
  if (FReported) return;
  FReported = true;
  FTimer->stop();
  const QNetworkReply::NetworkError err = FReply->error();
  const QVariant status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Errors below 200 are the transport's (connection, time-out, proxy); from 200 on Qt merely
  // names an HTTP status, which is an answer like any other.
  const bool transportFailed = FTimedOut || (err != QNetworkReply::NoError && err < 200);
  TDone done = std::move(FDone);
  FReply->deleteLater();
  if (!transportFailed && status.isValid()) {
    TNetResponse r;
    r.StatusCode = status.toInt();
    r.Body = FReply->readAll();
    r.Headers = FReply->rawHeaderPairs();
    r.Url = FReply->url();
    done(&r, QString());
    return;
  }
  const QString qtText =
      err == QNetworkReply::NoError ? QStringLiteral("unexpected end of stream") : FReply->errorString();
  done(nullptr, GetNetErrorMsg(NetFailureMessage(err, qtText, FTimedOut, FAnswerStarted)));
}
