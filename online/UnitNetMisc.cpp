#include "UnitNetMisc.h"

#include "NetLocalReply.h"
#include "UnitCommonFunc.h"
#include "IniFile.h"
#include "UnitConst.h"
#include "platform/LocalSocketOwner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include <cmath>

namespace {

// A header value or a side-car value must be one printable line: anything holding a control
// character could split a request header, so it counts as absent.
bool IsOneLine(const QString& s) {
  for (QChar c : s) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  return true;
}
QString OneLineOrEmpty(const QString& s) { return IsOneLine(s) ? s : QString(); }

QString& AvatarHostOverride() {
  static QString s;
  return s;
}
bool& AvatarHostOverridden() {
  static bool b = false;
  return b;
}

QString& OwnSiteUserAgent() {
  static QString s;
  return s;
}

void ClearUserAgentCache() { OwnSiteUserAgent().clear(); }

const char kSideCarNames[5][14] = {"URL", "Expires", "ETag", "Last-Modified", "Date"};

struct TCacheInfo {
  QString URL, Expires, ETag, LastModified, Date;
};

// A side-car that cannot be read, or is not ours, counts as absent.
bool ReadCacheInfo(const QString& FLocal_File, TCacheInfo& info) {
  QFile f(CacheInfoPath(FLocal_File));
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return false;
  const QByteArray raw = f.read(64 * 1024);
  const QStringList lines = QString::fromUtf8(raw).split(QLatin1Char('\n'));
  QString values[5];
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString name = line.left(eq);
    for (int i = 0; i < 5; ++i) {
      if (name.compare(QLatin1String(kSideCarNames[i]), Qt::CaseInsensitive) == 0) {
        values[i] = OneLineOrEmpty(line.mid(eq + 1));
        break;
      }
    }
  }
  info = {values[0], values[1], values[2], values[3], values[4]};
  return true;
}

}  // namespace

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress a(host);
  return !a.isNull() && a.isLoopback();
}

QString TNetResponse::HeaderValue(const QByteArray& name) const {
  for (const auto& h : Headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return QString::fromLatin1(h.second);
  }
  return QString();
}

bool TNetResponse::HasHeader(const QByteArray& name) const {
  for (const auto& h : Headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

TNetHTTPClient::TNetHTTPClient() : FManager(std::make_unique<TNetAccessManager>()) {
  FCookieJar = new TNetCookieJar(FManager.get());
  FManager->setCookieJar(FCookieJar);
  // Time-outs are our own timers, so Qt's transfer time-out stays off.
  FManager->setTransferTimeout(0);
}

TNetHTTPClient::~TNetHTTPClient() = default;

QNetworkRequest TNetHTTPClient::BuildRequest(const QUrl& url, const TNetHeaders& extra, bool formContentType) const {
  QNetworkRequest r(url);
  r.setRawHeader("Accept", Accept.toLatin1());
  r.setRawHeader("Accept-Language", AcceptLanguage.toLatin1());
  if (formContentType) r.setRawHeader("Content-Type", ContentType.toLatin1());
  if (IsOneLine(UserAgent)) r.setRawHeader("User-Agent", UserAgent.toUtf8());
  r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                 HandleRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
  for (const auto& h : extra) {
    if (h.first.isEmpty() || !IsOneLine(h.first) || !IsOneLine(h.second)) continue;
    // Appended, never replacing: Qt keeps one value per name, so a repeated name is folded.
    const QByteArray name = h.first.toLatin1();
    const QByteArray before = r.rawHeader(name);
    const QByteArray value = h.second.toUtf8();
    r.setRawHeader(name, before.isEmpty() ? value : before + ", " + value);
  }
  return r;
}

std::unique_ptr<TNetHTTPClient> CreateNetHTTPClient() {
  auto c = std::make_unique<TNetHTTPClient>();
  c->Accept = QStringLiteral(
      "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8,"
      "application/signed-exchange;v=b3;q=0.9");
  c->AcceptLanguage = QStringLiteral("zh-CN,zh;q=0.9,en;q=0.8,en-GB;q=0.7,en-US;q=0.6");
  c->ContentType = QStringLiteral("application/x-www-form-urlencoded; charset=utf-8;");
  c->HandleRedirects = true;
  c->ConnectionTimeout = 2000;
  c->ResponseTimeout = 2000;
  return c;
}

QString GetNetErrorMsg(const QString& message) {
  static const struct {
    const char* key;
    const char* text;
  } rules[] = {
      {"SocketTimeoutException", "网络错误：连接服务器超时"},    {"ConnectException", "网络错误：无法与服务器建立连接"},
      {"Error sending data: (12029)", "网络错误：无法发送数据"}, {"UnknownHostException", "网络错误：未知的主机"},
      {"Error sending data: (12002)", "网络错误：无法发送数据"}, {"unexpected end of stream", "网络错误：错误的数据"},
  };
  for (const auto& r : rules) {
    if (message.contains(QLatin1String(r.key), Qt::CaseSensitive)) return QString::fromUtf8(r.text);
  }
  return message;
}

QString GetHttpStatusMsg(int code) {
  switch (code) {
    case 401: return QStringLiteral("网络错误,未授权访问(401)");
    case 403: return QStringLiteral("网络错误,服务器拒绝执行请求(403)");
    case 404: return QStringLiteral("网络错误,所请求的资源不存在(404)");
    case 500: return QStringLiteral("网络错误,服务器内部错误(500)");
    case 502: return QStringLiteral("网络错误,错误的网关(502)");
    case 503: return QStringLiteral("网络错误,服务器不可用(503)");
    default: return QStringLiteral("网络错误,请检查网络(%1)").arg(code);
  }
}

QString NetFailureMessage(QNetworkReply::NetworkError error, const QString& qtText, bool timedOut, bool answerStarted) {
  if (timedOut || error == QNetworkReply::TimeoutError) return QStringLiteral("SocketTimeoutException: ") + qtText;
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("ConnectException: ") + qtText;
    case QNetworkReply::HostNotFoundError: return QStringLiteral("UnknownHostException: ") + qtText;
    case QNetworkReply::RemoteHostClosedError:
      return answerStarted ? QStringLiteral("unexpected end of stream: ") + qtText
                           : QStringLiteral("Error sending data: (12029): ") + qtText;
    // An answer broken after its status line: bad framing, a body that does not decode.
    case QNetworkReply::ProtocolFailure: return QStringLiteral("unexpected end of stream: ") + qtText;
    default: return qtText;
  }
}

QString GetUserAgent(const QString& FURL) {
  if (!FURL.contains(URL_Site())) {
    return QStringLiteral(
        "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/77.0.3865.120 "
        "Safari/537.36 Core/1.77.119.400 QQBrowser/10.9.4817.400");
  }
  QString& cached = OwnSiteUserAgent();
  if (cached.isEmpty()) {
    static const bool registered = [] {
      qAddPostRoutine(ClearUserAgentCache);
      return true;
    }();
    Q_UNUSED(registered);
    double w = 0, h = 0, scale = 1;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      if (QScreen* s = QGuiApplication::primaryScreen()) {
        w = s->size().width();
        h = s->size().height();
        scale = s->devicePixelRatio();
      }
    }
    cached = QStringLiteral("--%1(%2*%3):%4")
                 .arg(OneLineOrEmpty(GetComputerNameStr()))
                 .arg(static_cast<int>(std::lround(w * scale)))
                 .arg(static_cast<int>(std::lround(h * scale)))
                 .arg(OneLineOrEmpty(QSysInfo::prettyProductName()));
  }
  return cached;
}

QString CheckRequestUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return QStringLiteral("网络错误：不支持的网址");
  }
  const QUrl site(URL_Site());
  const bool toSite = url.host().compare(site.host(), Qt::CaseInsensitive) == 0;
  if (toSite && scheme != QLatin1String("https") && !IsLoopbackHost(url.host())) {
    // The sign-in travels to the site: never in clear over the network.
    return QStringLiteral("网络错误：与服务器的连接不安全");
  }
  return QString();
}

QString CheckRedirectUrl(const QUrl& url) {
  const QString refused = CheckRequestUrl(url);
  if (!refused.isEmpty()) return refused;
  if (url.scheme().toLower() != QLatin1String("https") && !IsLoopbackHost(url.host())) {
    return QStringLiteral("网络错误：与服务器的连接不安全");
  }
  return QString();
}

QString CheckLocalListener(const QUrl& url) {
  if (!IsLoopbackHost(url.host())) return QString();
  const int port = url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
  QList<QHostAddress> targets;
  if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    targets << QHostAddress(QHostAddress::LocalHost) << QHostAddress(QHostAddress::LocalHostIPv6);
  } else {
    targets << QHostAddress(url.host());
  }
  for (const QHostAddress& target : targets) {
    const Q_IPV6ADDR a = target.toIPv6Address();
    const sockowner::TSocketOwner owner =
        sockowner::ListenerUid({QByteArray(reinterpret_cast<const char*>(a.c), 16), static_cast<quint16>(port)});
    if (owner.kind == sockowner::TSocketOwner::Unknown) return QStringLiteral("网络错误：无法确认本机服务属于当前用户");
    if (owner.kind == sockowner::TSocketOwner::Found && owner.uid != sockowner::OwnUid()) {
      return QStringLiteral("网络错误：本机服务不属于当前用户");
    }
  }
  // Nobody listening is left to the connection, which is refused as before.
  return QString();
}

QString OutsideAvatarHost() {
  if (AvatarHostOverridden()) return AvatarHostOverride();
  return QStringLiteral(MERVOX_AVATAR_HOST);
}

void SetOutsideAvatarHostForTesting(const QString& host) {
  AvatarHostOverridden() = true;
  AvatarHostOverride() = host;
}

QString CacheInfoPath(const QString& FLocal_File) {
  const QFileInfo fi(FLocal_File);
  const QString name = fi.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString dir = FLocal_File.left(FLocal_File.size() - name.size());
  return dir + base + QStringLiteral(".txt");
}

void GetCacheHeaders(const QString& FURL, const QString& FLocal_File, TNetHeaders& headers) {
  headers.append({QStringLiteral("Referer"), URL_Site() + QStringLiteral("/Ucenter")});
  TCacheInfo info;
  if (!ReadCacheInfo(FLocal_File, info) || info.URL != FURL) return;
  const QString expires = TrimWs(info.Expires);
  if (!expires.isEmpty()) {
    const QString host = OutsideAvatarHost();
    if (!host.isEmpty() && FURL.contains(host)) {
      const QDateTime until = HttpDateToDateTime(expires);
      if (until.isValid() && QDateTime::currentDateTime() < until) return;
    }
    headers.append({QStringLiteral("Expires"), info.Expires});
  }
  if (!info.ETag.isEmpty()) headers.append({QStringLiteral("If-None-Match"), info.ETag});
  if (!info.LastModified.isEmpty()) headers.append({QStringLiteral("If-Modified-Since"), info.LastModified});
}

QString SaveCacheInfo(const QString& FURL, const QString& FLocal_File, const TNetResponse& response) {
  QString expires;
  if (response.HasHeader("Expires")) {
    expires = response.HeaderValue("Expires");
  } else if (response.HasHeader("Cache-Control")) {
    static const QRegularExpression re(QStringLiteral("max-age\\s*=\\s*(\\d{1,9})"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(response.HeaderValue("Cache-Control"));
    const qint64 maxAge = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    expires = DateTimeToHttpDate(QDateTime::currentDateTime().addSecs(maxAge));
  }
  const QString values[5] = {FURL, expires, response.HeaderValue("ETag"), response.HeaderValue("Last-Modified"),
                             response.HeaderValue("Date")};
  QString text;
  for (int i = 0; i < 5; ++i)
    text += QLatin1String(kSideCarNames[i]) + QLatin1Char('=') + OneLineOrEmpty(values[i]) + QLatin1Char('\n');
  return WriteFileAtomic(CacheInfoPath(FLocal_File), text.toUtf8());
}

QString StoreDownload(const QString& FURL, const QString& FLocal_File, const TNetResponse& response, bool useCache) {
  if (response.Body.isEmpty()) {
    // Nothing to keep: validators without their file would make later answers 304 for good.
    QFile::remove(FLocal_File);
    QFile::remove(CacheInfoPath(FLocal_File));
    return QString();
  }
  // The record goes first: validators that outlived their file would make every later answer a
  // 304 that never brings the picture back. It is written again only once the file is whole.
  if (PathTaken(CacheInfoPath(FLocal_File)) && !QFile::remove(CacheInfoPath(FLocal_File)))
    return QStringLiteral("无法删除文件“%1”").arg(QDir::toNativeSeparators(CacheInfoPath(FLocal_File)));
  if (const QString err = WriteFileAtomic(FLocal_File, response.Body); !err.isEmpty()) return err;
  return useCache ? SaveCacheInfo(FURL, FLocal_File, response) : QString();
}
