#pragma once
// What every HTTP exchange shares: the configured client, the error texts, the User-Agent, the
// check of a request's address, and the cache side-car that makes later downloads conditional.

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;

// Extra request headers, appended in order (none replaces another).
using TNetHeaders = QList<QPair<QString, QString>>;

// One finished exchange: any status the server sent, its headers and its whole body.
struct TNetResponse {
  int StatusCode = 0;
  QByteArray Body;
  QList<QNetworkReply::RawHeaderPair> Headers;
  QUrl Url;  // the address that answered (after redirects)
  // The value of the first header of that name (case-insensitive), as Latin-1 text; "" when absent.
  QString HeaderValue(const QByteArray& name) const;
  bool HasHeader(const QByteArray& name) const;
};

// A cookie jar that hands out and takes all of its cookies (the sign-in requests of the
// asynchronous workers carry the captcha cookie of the synchronous client).
class TNetCookieJar : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> AllCookies() const { return allCookies(); }
  void SetAllCookies(const QList<QNetworkCookie>& cookies) { setAllCookies(cookies); }
};

// The settings every request of one client carries, and the client's own connection pool and
// cookies.
class TNetHTTPClient {
 public:
  TNetHTTPClient();
  ~TNetHTTPClient();
  TNetHTTPClient(const TNetHTTPClient&) = delete;
  TNetHTTPClient& operator=(const TNetHTTPClient&) = delete;

  QNetworkAccessManager* Manager() const { return FManager.get(); }
  TNetCookieJar* CookieJar() const { return FCookieJar; }
  // The request for url with the client's fixed headers, the User-Agent and the extra headers.
  QNetworkRequest BuildRequest(const QUrl& url, const TNetHeaders& extra, bool formContentType) const;

  QString Accept;
  QString AcceptLanguage;
  QString ContentType;
  QString UserAgent;
  bool HandleRedirects = true;
  int ConnectionTimeout = 2000;  // ms until the request has been sent
  int ResponseTimeout = 2000;    // ms the answer may stay silent once the request is out

 private:
  std::unique_ptr<QNetworkAccessManager> FManager;
  TNetCookieJar* FCookieJar = nullptr;  // owned by FManager
};

std::unique_ptr<TNetHTTPClient> CreateNetHTTPClient();

// Texts of a failure: of an exception's message (the first key text it holds decides) and of
// an HTTP status other than 200.
QString GetNetErrorMsg(const QString& message);
QString GetHttpStatusMsg(int code);

// The message a transport failure stands for, in the words GetNetErrorMsg knows: a time-out, a
// refused connection and an unknown host by their key texts; a connection closed before any
// answer as a failed send, one closed inside the answer or broken after its status line
// (ProtocolFailure) as a broken stream; others as Qt words them.
QString NetFailureMessage(QNetworkReply::NetworkError error, const QString& qtText, bool timedOut, bool answerStarted);

// The User-Agent for a request to FURL.
QString GetUserAgent(const QString& FURL);

// True for "localhost" and a loopback address.
bool IsLoopbackHost(const QString& host);

// An empty text when url may be requested; otherwise why not. The site itself only over https
// or over http to this machine; other downloads over http or https only.
QString CheckRequestUrl(const QUrl& url);
// The same for each hop of a redirect, and stricter: a hop leads only to https or to this
// machine (a redirected POST is sent again, body and all).
QString CheckRedirectUrl(const QUrl& url);
// An empty text when a request to url may go out as far as who listens there is concerned: an
// address of this machine is asked only when the listener there is this user's own (another
// user of the machine could be holding the port); otherwise the reason, and nothing is sent.
// Asked before connecting; plain http to this machine is judged again on the connection made
// (NetLocalReply.h), since the listener may change in between.
QString CheckLocalListener(const QUrl& url);

// The host of the outside avatar-generation service (a build setting; empty matches no address).
QString OutsideAvatarHost();
void SetOutsideAvatarHostForTesting(const QString& host);

// The side-car of a downloaded file: the file's path with its extension replaced by ".txt".
QString CacheInfoPath(const QString& FLocal_File);
void GetCacheHeaders(const QString& FURL, const QString& FLocal_File, TNetHeaders& headers);
// Writes the side-car of FLocal_File; returns an error text, empty on success.
QString SaveCacheInfo(const QString& FURL, const QString& FLocal_File, const TNetResponse& response);

// Saves a downloaded body in place of FLocal_File (atomically) and then, when useCache, its
// side-car. An empty body removes the file and its side-car instead. Returns an error text.
QString StoreDownload(const QString& FURL, const QString& FLocal_File, const TNetResponse& response, bool useCache);
