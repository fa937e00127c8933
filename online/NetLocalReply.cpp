/*
 * Carries GET and POST requests to plain http on the loopback host over a socket of its own, after
 * checking which user owns the listening end. createRequest picks such requests out and leaves the
 * others to Qt. Each hop runs from StartHop through OnConnected, which sends the request, to
 * OnRead, where ParseHead and ParseBody move bytes from FIn to FOut for the caller to read. A
 * redirect waits in FPendingHop until redirectAllowed, then goes on as a new local hop or through
 * Relay. Succeed and Fail end the reply, and FDone lets only the first of them count.
 */
#include "NetLocalReply.h"

#include "UnitNetMisc.h"
#include "platform/LocalSocketOwner.h"

#include <QHostAddress>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTcpSocket>
#include <QTimer>

#include <cstring>

namespace {

// Far beyond any head the service sends; a head that never ends is not an answer.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Bounds a chunk-size, chunk-end or trailer line whose line break has not arrived yet.
constexpr qsizetype kMaxChunkLine = 1024;

// The one switch shared by createRequest and the test setter below.
bool& LocalHttpOverQt() {
  static bool b = false;
  return b;
}

// Https to a loopback host does not match and stays with Qt.
bool IsLocalHttp(const QUrl& url) {
  return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && IsLoopbackHost(url.host());
}

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// An IPv4 address becomes its IPv4-mapped IPv6 form, so both families give the same 16-byte key.
sockowner::TSocketEnd EndOf(const QHostAddress& host, quint16 port) {
  const Q_IPV6ADDR a = host.toIPv6Address();
  return {QByteArray(reinterpret_cast<const char*>(a.c), 16), port};
}

// Qt's own folding of a repeated header: cookies one a line, other values by commas.
void FoldHeader(QList<QNetworkReply::RawHeaderPair>& headers, const QByteArray& name, const QByteArray& value) {
  // The first spelling of the name is kept: "Via: a" and then "via: b" give "Via" with "a, b".
  // Cookies can't be joined by commas, since their expiry dates contain them, and parseCookies
  // expects one a line.
  for (auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) != 0) continue;
    h.second += (name.compare("set-cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ") + value;
    return;
  }
  headers.append({name, value});
}

QByteArray HeaderOf(const QList<QNetworkReply::RawHeaderPair>& headers, const QByteArray& name) {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return QByteArray();
}

}  // namespace

// Affects requests created afterwards; a reply already made keeps its route.
void SetLocalHttpOverQtForTesting(bool on) { LocalHttpOverQt() = on; }

// Operations other than GET and POST go to Qt even for a loopback address.
QNetworkReply* TNetAccessManager::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) {
  if ((op == GetOperation || op == PostOperation) && IsLocalHttp(request.url()) && !LocalHttpOverQt()) {
    // The whole body now: a multipart body reaches us only as this device.
    const QByteArray body = outgoingData ? outgoingData->readAll() : QByteArray();
    return new TNetLocalReply(op, request, body, this);
  }
  return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

TNetLocalReply::TNetLocalReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                               const QByteArray& body, QObject* parent)
    : QNetworkReply(parent), FRequest(request), FBody(body), FPost(op == QNetworkAccessManager::PostOperation) {
  setRequest(request);
  setUrl(request.url());
  setOperation(op);
  // Unbuffered, so QIODevice keeps no second copy and reads are served from FOut by readData.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  // The caller's consent to a redirect. Once a relay is running, the consent belongs to the inner
  // reply and is handed on. Otherwise the pending hop is cleared before it starts, so a repeated
  // signal finds nothing to start.
  connect(this, &QNetworkReply::redirectAllowed, this, [this] {
    if (FInner) {
      emit FInner->redirectAllowed();
      return;
    }
    if (FDone || FPendingHop.isEmpty()) return;
    const QUrl next = FPendingHop;
    FPendingHop.clear();
    // Must precede StartHop, because OnConnected builds the request line and the Host header from
    // url().
    setUrl(next);
    if (IsLocalHttp(next)) {
      StartHop(next);
    } else {
      Relay(next);
    }
  });
  // Whoever asked connects to the signals first.
  QTimer::singleShot(0, this, [this] {
    if (!FDone) StartHop(url());
  });
}

// Resets what belongs to a single connection. The hop count, the request and its body carry over.
void TNetLocalReply::StartHop(const QUrl& url) {
  FIn.clear();
  FFraming = kHead;
  FGotAny = false;
  FSocket = new QTcpSocket(this);
  connect(FSocket, &QTcpSocket::connected, this, &TNetLocalReply::OnConnected);
  connect(FSocket, &QTcpSocket::readyRead, this, &TNetLocalReply::OnRead);
  connect(FSocket, &QTcpSocket::disconnected, this, &TNetLocalReply::OnClosed);
  connect(FSocket, &QTcpSocket::bytesWritten, this, [this](qint64) {
    if (!FSocket || FDone) return;
    const qint64 left = FSocket->bytesToWrite();
    // The head is written before the body, so what is left counts as body up to the body's size.
    // With a body of 1000 bytes, 1200 left reports 0 sent and 300 left reports 700.
    if (FPost) emit uploadProgress(FBody.size() - qMin<qint64>(left, FBody.size()), FBody.size());
    if (left == 0) emit requestSent();
  });
  connect(FSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    if (!FSocket || FDone) return;
    switch (e) {
      case QAbstractSocket::RemoteHostClosedError: return;  // disconnected follows
      case QAbstractSocket::ConnectionRefusedError: Fail(ConnectionRefusedError, FSocket->errorString()); return;
      case QAbstractSocket::HostNotFoundError: Fail(HostNotFoundError, FSocket->errorString()); return;
      case QAbstractSocket::SocketTimeoutError: Fail(TimeoutError, FSocket->errorString()); return;
      default: Fail(UnknownNetworkError, FSocket->errorString()); return;
    }
  });
  FSocket->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
}

void TNetLocalReply::OnConnected() {
  if (!FSocket || FDone) return;
  // The listening end of this very connection, as the kernel names it now, before any byte.
  const sockowner::TSocketOwner owner = sockowner::ConnectedListenerUid(
      EndOf(FSocket->localAddress(), FSocket->localPort()), EndOf(FSocket->peerAddress(), FSocket->peerPort()));
  // Nothing has been written yet, so a listener of another user gets neither headers, cookies nor
  // body.
  if (owner.kind == sockowner::TSocketOwner::Found && owner.uid != sockowner::OwnUid()) {
    Fail(UnknownNetworkError, QStringLiteral("网络错误：本机服务不属于当前用户"));
    return;
  }
  // An owner that can't be determined is refused just like a foreign one.
  if (owner.kind == sockowner::TSocketOwner::Unknown || owner.kind == sockowner::TSocketOwner::None) {
    Fail(UnknownNetworkError, QStringLiteral("网络错误：无法确认本机服务属于当前用户"));
    return;
  }
  const QUrl u = url();
  // Leaves path and query: path /a with query b=1 and a fragment gives "/a?b=1". An empty result
  // becomes "/", as a request line needs a target.
  QByteArray target = u.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (target.isEmpty()) target = "/";
  QByteArray host = u.host(QUrl::FullyEncoded).toLatin1();
  // QUrl::host returns an IPv6 address without its brackets, and the Host header needs them to
  // tell the address from the port.
  if (host.contains(':')) host = '[' + host + ']';
  if (u.port() != -1 && u.port() != 80) host += ':' + QByteArray::number(u.port());
  QByteArray head = (FPost ? "POST " : "GET ") + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
  bool hasCookie = false;
  for (const QByteArray& name : FRequest.rawHeaderList()) {
    // These headers are set here or describe the connection; a copy from the request could
    // contradict the length and the close sent below.
    static const char* const ours[] = {"host", "content-length", "connection", "keep-alive", "transfer-encoding"};
    bool skip = false;
    for (const char* o : ours) skip = skip || name.compare(o, Qt::CaseInsensitive) == 0;
    if (skip) continue;
    hasCookie = hasCookie || name.compare("cookie", Qt::CaseInsensitive) == 0;
    head += name + ": " + FRequest.rawHeader(name) + "\r\n";
  }
  QNetworkCookieJar* jar = manager() ? manager()->cookieJar() : nullptr;
  // A Cookie header given by the caller takes the place of the jar's cookies; the two are not
  // merged.
  if (!hasCookie && jar) {
    QByteArray cookies;
    for (const QNetworkCookie& c : jar->cookiesForUrl(u)) {
      if (!cookies.isEmpty()) cookies += "; ";
      cookies += c.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    if (!cookies.isEmpty()) head += "Cookie: " + cookies + "\r\n";
  }
  if (FPost) head += "Content-Length: " + QByteArray::number(FBody.size()) + "\r\n";
  // One connection serves one hop, and the server's close can then mark the end of a body sent
  // without a length.
  head += "Connection: close\r\n\r\n";
  FSocket->write(head);
  if (FPost) FSocket->write(FBody);
}

void TNetLocalReply::OnRead() {
  if (!FSocket || FDone) return;
  FIn += FSocket->readAll();
  if (!FIn.isEmpty()) FGotAny = true;
  // ParseHead returning false may mean that the reply has ended or the socket was replaced, so
  // nothing more is touched here.
  if (FFraming == kHead && !ParseHead()) return;
  ParseBody();
}

void TNetLocalReply::OnClosed() {
  if (!FSocket || FDone) return;
  // Kept for comparison, because OnRead may replace FSocket by starting the next hop.
  const QTcpSocket* closing = FSocket;
  OnRead();
  // The last bytes may have ended the answer, or been a redirect whose hop has begun.
  if (FDone || FSocket != closing) return;
  // Without a length or chunks, the close is the regular end of the body.
  if (FFraming == kUntilClose) {
    Succeed();
    return;
  }
  // Closed before the answer was whole: before any answer a failed send, inside one a cut.
  Fail(RemoteHostClosedError, FGotAny ? QStringLiteral("Connection closed inside the answer")
                                      : QStringLiteral("Connection closed before any answer"));
}

// True once the head is read and the body may follow; false while it is incomplete, or when
// the hop ended (failed, or a redirect asked for).
bool TNetLocalReply::ParseHead() {
  while (true) {
    const qsizetype end = FIn.indexOf("\r\n\r\n");
    if (end < 0) {
      if (FIn.size() > kMaxHeadBytes) Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
      return false;
    }
    // Splitting at the line feed leaves a carriage return on each line, which the trimmed() calls
    // remove.
    const QList<QByteArray> lines = FIn.left(end).split('\n');
    FIn.remove(0, end + 4);
    const QList<QByteArray> status = lines[0].trimmed().split(' ');
    bool ok = false;
    const int code = status.size() >= 2 ? status[1].toInt(&ok) : 0;
    if (!lines[0].startsWith("HTTP/1.") || !ok || code < 100 || code > 999) {
      Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
      return false;
    }
    if (code >= 100 && code < 200) continue;  // an interim answer: the real one follows
    QList<RawHeaderPair> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon <= 0) continue;
      FoldHeader(headers, line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    QNetworkCookieJar* jar = manager() ? manager()->cookieJar() : nullptr;
    const QByteArray setCookie = HeaderOf(headers, "Set-Cookie");
    // Stored before the redirect is looked at, so the next hop already sends the cookies set by
    // this one.
    if (jar && !setCookie.isEmpty()) jar->setCookiesFromUrl(QNetworkCookie::parseCookies(setCookie), url());

    const QByteArray location = HeaderOf(headers, "Location");
    // Under another redirect policy a 3xx answer is delivered to the caller like any other.
    const bool userVerified = FRequest.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt() ==
                              QNetworkRequest::UserVerifiedRedirectPolicy;
    if (userVerified && IsRedirectStatus(code) && !location.isEmpty()) {
      // A relative Location is resolved against the current address, so "/b" stays on the same
      // host and port.
      const QUrl next = url().resolved(QUrl::fromEncoded(location));
      const QString scheme = next.scheme().toLower();
      // A hop to another scheme is not taken: the redirect itself is the answer.
      if (next.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        const int most = FRequest.maximumRedirectsAllowed();
        // With a limit of 2, the third redirect makes the count 3 and fails.
        if (++FHops > most) {
          Fail(TooManyRedirectsError, QStringLiteral("Too many redirects"));
          return false;
        }
        // The socket goes and the hop is stored before the signal, because a handler may allow the
        // redirect at once and StartHop then runs inside the emit.
        DropSocket();
        // The next hop is a GET without a body, whichever redirect status was received.
        FPost = false;
        FPendingHop = next;
        emit redirected(next);
        return false;
      }
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, code);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, lines[0].trimmed().split(' ').mid(2).join(' '));
    for (const auto& h : headers) setRawHeader(h.first, h.second);
    const QByteArray length = HeaderOf(headers, "Content-Length");
    // The order matters: 204 and 304 have no body whatever their headers say, and chunked framing
    // outranks a Content-Length.
    if (code == 204 || code == 304) {
      FFraming = kDone;
    } else if (HeaderOf(headers, "Transfer-Encoding").toLower().contains("chunked")) {
      FFraming = kChunkSize;
    } else if (!length.isEmpty()) {
      bool lengthOk = false;
      FLeft = length.toLongLong(&lengthOk);
      if (!lengthOk || FLeft < 0) {
        Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
        return false;
      }
      FFraming = FLeft == 0 ? kDone : kLength;
    } else {
      FFraming = kUntilClose;
    }
    // Sent before any body byte is delivered, so a handler can judge the headers and abort.
    emit metaDataChanged();
    if (FDone) return false;  // the size check refused it
    if (FFraming == kDone) {
      Succeed();
      return false;
    }
    return true;
  }
}

// Moves the first n received bytes to the caller's buffer; FLeft is the caller's business.
void TNetLocalReply::Deliver(qsizetype n) {
  FOut += FIn.left(n);
  FIn.remove(0, n);
}

// Runs the framing states until input runs out or the body ends. For chunks "5", "hello", "0" and
// an empty line, the states go from kChunkSize to kChunkData, kChunkEnd, kChunkSize, kTrailer and
// kDone. What can't be used yet stays in FIn for the next call.
void TNetLocalReply::ParseBody() {
  const qsizetype before = FOut.size();
  bool more = true;
  while (more && !FDone) {
    switch (FFraming) {
      case kLength:
      case kChunkData: {
        // With 100 bytes due and 40 received, 40 are delivered and 60 remain due; bytes beyond the
        // due count stay in FIn.
        const qsizetype n = static_cast<qsizetype>(qMin<qint64>(FLeft, FIn.size()));
        Deliver(n);
        FLeft -= n;
        if (FLeft > 0) {
          more = false;
        } else {
          FFraming = FFraming == kLength ? kDone : kChunkEnd;
        }
        break;
      }
      case kChunkSize:
      case kChunkEnd:
      case kTrailer: {
        const qsizetype eol = FIn.indexOf("\r\n");
        if (eol < 0) {
          if (FIn.size() > kMaxChunkLine) Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
          more = false;
          break;
        }
        const QByteArray line = FIn.left(eol);
        FIn.remove(0, eol + 2);
        if (FFraming == kChunkEnd) {
          if (!line.isEmpty()) Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
          FFraming = kChunkSize;
        } else if (FFraming == kTrailer) {
          if (line.isEmpty()) FFraming = kDone;
        } else {
          bool ok = false;
          const qsizetype semi = line.indexOf(';');
          // The size is hexadecimal and may be followed by an extension: "1A;x=1" means 26 bytes.
          FLeft = (semi < 0 ? line : line.left(semi)).trimmed().toLongLong(&ok, 16);
          if (!ok || FLeft < 0) {
            Fail(ProtocolFailure, QStringLiteral("unexpected end of stream"));
          } else {
            FFraming = FLeft == 0 ? kTrailer : kChunkData;
          }
        }
        break;
      }
      case kUntilClose:
        Deliver(FIn.size());
        more = false;
        break;
      case kHead:
      case kDone: more = false; break;
    }
  }
  if (FDone) return;
  // One signal covers all the data of this pass. Its handler may abort, hence the second look at
  // FDone.
  if (FOut.size() > before) emit readyRead();
  if (!FDone && FFraming == kDone) Succeed();
}

// A hop that leaves this machine's plain http: the manager carries it, and what it gets is ours.
void TNetLocalReply::Relay(const QUrl& url) {
  // A copy of the original request, so headers and redirect policy carry over and only the address
  // changes.
  QNetworkRequest req = FRequest;
  req.setUrl(url);
  FInner = manager()->get(req);
  FInner->setParent(this);
  QNetworkReply* inner = FInner;
  // The inner reply's redirect is shown as this reply's own; the caller's consent returns to it
  // through the redirectAllowed handler in the constructor.
  connect(inner, &QNetworkReply::redirected, this, [this](const QUrl& to) {
    setUrl(to);
    emit redirected(to);
  });
  const auto takeMeta = [this, inner] {
    setUrl(inner->url());
    for (const auto attr : {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute}) {
      setAttribute(attr, inner->attribute(attr));
    }
    for (const auto& h : inner->rawHeaderPairs()) setRawHeader(h.first, h.second);
  };
  connect(inner, &QNetworkReply::metaDataChanged, this, [this, takeMeta] {
    takeMeta();
    emit metaDataChanged();
  });
  connect(inner, &QNetworkReply::readyRead, this, [this, inner] {
    FOut += inner->readAll();
    emit readyRead();
  });
  connect(inner, &QNetworkReply::finished, this, [this, inner, takeMeta] {
    if (FDone) return;
    // Taken again so the final address, status and headers are in place before the end is
    // announced, and the remaining bytes are drained for the same reason.
    takeMeta();
    FOut += inner->readAll();
    if (inner->error() != NoError) {
      Fail(inner->error(), inner->errorString());
    } else {
      Succeed();
    }
  });
}

void TNetLocalReply::DropSocket() {
  if (!FSocket) return;
  // Disconnected first, because abort() can emit signals that would lead back into OnClosed.
  // Deletion is deferred since this often runs inside one of the socket's own signals.
  FSocket->disconnect(this);
  FSocket->abort();
  FSocket->deleteLater();
  FSocket = nullptr;
}

// FDone is set before anything is emitted, so a handler that calls abort() changes nothing and
// finished comes once.
void TNetLocalReply::Succeed() {
  if (FDone) return;
  FDone = true;
  DropSocket();
  setFinished(true);
  emit finished();
}

// The error is stored before the signals, so handlers can read it. Body bytes already in FOut stay
// readable.
void TNetLocalReply::Fail(NetworkError code, const QString& text) {
  if (FDone) return;
  FDone = true;
  DropSocket();
  setError(code, text);
  setFinished(true);
  emit errorOccurred(code);
  emit finished();
}

void TNetLocalReply::abort() {
  if (FDone) return;
  if (FInner) {
    QNetworkReply* inner = FInner;
    // Detached before its abort, so the inner reply's finished signal can't end this one first;
    // the cancellation is reported by Fail below.
    FInner = nullptr;
    inner->disconnect(this);
    inner->abort();
  }
  Fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 TNetLocalReply::bytesAvailable() const { return FOut.size() + QNetworkReply::bytesAvailable(); }

qint64 TNetLocalReply::readData(char* data, qint64 maxSize) {
  const qint64 n = qMin<qint64>(maxSize, FOut.size());
  // With nothing to give, 0 means more may come and -1 means the end, which holds only once the
  // reply is done.
  if (n == 0) return FDone ? -1 : 0;
  std::memcpy(data, FOut.constData(), static_cast<size_t>(n));
  FOut.remove(0, static_cast<qsizetype>(n));
  return n;
}
