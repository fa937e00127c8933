#include "NetRequestRun.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

QString TNetRequestRun::Start(TNetHTTPClient& client, const QString& url, const TNetHeaders& headers,
                              const QByteArray& body, QHttpMultiPart* multipart, TDone done) {
  const QUrl u(url, QUrl::StrictMode);
  QString refused = CheckRequestUrl(u);
  if (refused.isEmpty()) refused = CheckLocalListener(u);
  if (!refused.isEmpty()) return refused;
  // Qt adds the multipart boundary only when the request names no content type of its own.
  QNetworkRequest req = client.BuildRequest(u, headers, multipart == nullptr);
  // A post follows no redirect: a 307 or 308 would send the body (a password, say) again to an
  // address the server chose. Its redirect is the answer, and reads as a failure.
  if (multipart || !body.isEmpty()) {
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  }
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
  // Until the request is out the connection time-out runs, again after each part of the body
  // that went out; from then on the whole answer has the response time-out, however it trickles.
  connect(reply, &QNetworkReply::uploadProgress, this, [this, connectMs](qint64 sent, qint64) {
    if (FAnswerPhase || sent <= FSent) return;
    FSent = sent;
    Arm(connectMs);
  });
  connect(reply, &QNetworkReply::requestSent, this, &TNetRequestRun::AnswerPhase);
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    FAnswerStarted = true;
    AnswerPhase();
    CheckSize();
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    FAnswerStarted = true;
    AnswerPhase();
    CheckSize();
  });
  // Every hop of a redirect is checked like the first address: a sign-in is never re-posted in
  // clear to another machine.
  connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& url) {
    QString refused = CheckRedirectUrl(url);
    if (refused.isEmpty()) refused = CheckLocalListener(url);
    if (refused.isEmpty()) {
      emit FReply->redirectAllowed();
      return;
    }
    FRefused = refused;
    FReply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, &TNetRequestRun::Finish);
  Arm(connectMs);
}

void TNetRequestRun::AnswerPhase() {
  if (FAnswerPhase) return;
  FAnswerPhase = true;
  Arm(FResponseMs);
}

void TNetRequestRun::CheckSize() {
  if (FReported || !FRefused.isEmpty()) return;
  const QVariant announced = FReply->header(QNetworkRequest::ContentLengthHeader);
  if (FReply->bytesAvailable() > kMaxAnswerBytes || (announced.isValid() && announced.toLongLong() > kMaxAnswerBytes)) {
    // Nothing we ask for is this big: a server that sends more is broken or hostile.
    FRefused = GetNetErrorMsg(QStringLiteral("unexpected end of stream"));
    FReply->abort();
  }
}

void TNetRequestRun::Arm(int ms) {
  if (!FReported) FTimer->start(ms > 0 ? ms : 1);
}

namespace {

// An answer's Content-Length is one plain number. Qt's transport reads a length it cannot parse
// as "until the connection closes" and the first of two lengths as the length: either way the
// body it hands over is not the one the server framed.
bool LengthIsSound(const QNetworkReply* reply) {
  int values = 0;
  for (const auto& h : reply->rawHeaderPairs()) {
    if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
    for (const QByteArray& v : h.second.split(',')) {
      const QByteArray t = v.trimmed();
      if (t.isEmpty() || t.size() > 18 || ++values > 1) return false;
      for (char ch : t) {
        if (ch < '0' || ch > '9') return false;
      }
    }
  }
  return true;
}

}  // namespace

void TNetRequestRun::Finish() {
  if (FReported) return;
  FReported = true;
  FTimer->stop();
  const QNetworkReply::NetworkError err = FReply->error();
  const QVariant status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Errors below 200 are the transport's (connection, time-out, proxy). From 200 on Qt names an
  // HTTP status from 400 up, which is an answer like any other; the same codes under a status
  // below 400, and a protocol failure under any, say the answer itself was broken after its
  // status line: a failure, however good the status.
  const bool brokenAnswer = err == QNetworkReply::ProtocolFailure ||
                            (err >= 200 && (!status.isValid() || status.toInt() < 400)) ||
                            (err == QNetworkReply::NoError && !LengthIsSound(FReply));
  const bool transportFailed = FTimedOut || (err != QNetworkReply::NoError && err < 200) || brokenAnswer;
  TDone done = std::move(FDone);
  FReply->deleteLater();
  if (!FRefused.isEmpty()) {
    done(nullptr, FRefused);
    return;
  }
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
  done(nullptr, GetNetErrorMsg(NetFailureMessage(brokenAnswer ? QNetworkReply::ProtocolFailure : err, qtText, FTimedOut,
                                                 FAnswerStarted)));
}
