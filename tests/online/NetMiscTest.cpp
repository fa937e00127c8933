// Error texts, the conditional headers and the cache side-car of the HTTP layer.

#include "UnitCommonFunc.h"
#include "UnitConst.h"
#include "UnitNetMisc.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(NetMisc, NetErrorMsgMapsEachKeyAndPassesOthersOn) {
  const TextCase cases[] = {
      {"java.net.SocketTimeoutException: timeout", "网络错误：连接服务器超时"},
      {"ConnectException: refused", "网络错误：无法与服务器建立连接"},
      {"Error sending data: (12029) cannot connect", "网络错误：无法发送数据"},
      {"UnknownHostException: x.example", "网络错误：未知的主机"},
      {"Error sending data: (12002): The operation timed out", "网络错误：无法发送数据"},
      {"unexpected end of stream on http://x", "网络错误：错误的数据"},
      // Case-sensitive keys; the first rule that matches wins.
      {"sockettimeoutexception", "sockettimeoutexception"},
      {"ConnectException after SocketTimeoutException", "网络错误：连接服务器超时"},
      {"Socket closed", "Socket closed"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(GetNetErrorMsg(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
  }
}

TEST(NetMisc, HttpStatusMsgForEachCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {401, "网络错误,未授权访问(401)"},         {403, "网络错误,服务器拒绝执行请求(403)"},
      {404, "网络错误,所请求的资源不存在(404)"}, {500, "网络错误,服务器内部错误(500)"},
      {502, "网络错误,错误的网关(502)"},         {503, "网络错误,服务器不可用(503)"},
      {418, "网络错误,请检查网络(418)"},         {302, "网络错误,请检查网络(302)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GetHttpStatusMsg(c.code), QString::fromUtf8(c.text));
  }
}

TEST(NetMisc, TransportFailuresReadAsTheirTexts) {
  const struct {
    QNetworkReply::NetworkError error;
    bool timedOut, started;
    const char* text;
  } cases[] = {
      {QNetworkReply::OperationCanceledError, true, false, "网络错误：连接服务器超时"},
      {QNetworkReply::ConnectionRefusedError, false, false, "网络错误：无法与服务器建立连接"},
      {QNetworkReply::HostNotFoundError, false, false, "网络错误：未知的主机"},
      {QNetworkReply::RemoteHostClosedError, false, false, "网络错误：无法发送数据"},
      {QNetworkReply::RemoteHostClosedError, false, true, "网络错误：错误的数据"},
      {QNetworkReply::ProtocolFailure, false, true, "网络错误：错误的数据"},
      {QNetworkReply::SslHandshakeFailedError, false, false, "SSL handshake failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GetNetErrorMsg(NetFailureMessage(c.error, QStringLiteral("SSL handshake failed"), c.timedOut, c.started)),
              QString::fromUtf8(c.text));
  }
}

TEST(NetMisc, OnlySafeAddressesAreRequested) {
  SetURLSiteForTesting(QStringLiteral("http://127.0.0.1:1234"));
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:1234/app_login.php", true},
      {"http://localhost:9/x", true},
      {"https://avatar.example/a.png", true},
      {"http://avatar.example/a.png", true},
      {"file:///etc/passwd", false},
      {"qrc:/ui/x.png", false},
      {"ftp://127.0.0.1/x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(CheckRequestUrl(QUrl(QString::fromUtf8(c.url))).isEmpty(), c.allowed);
  }
  // A site that is not this machine is reached over https only.
  SetURLSiteForTesting(QStringLiteral("http://www.mervox.example"));
  EXPECT_FALSE(CheckRequestUrl(QUrl(QStringLiteral("http://www.mervox.example/app_login.php"))).isEmpty());
  EXPECT_TRUE(CheckRequestUrl(QUrl(QStringLiteral("https://www.mervox.example/app_login.php"))).isEmpty());
  SetURLSiteForTesting(QString());
}

TEST(NetMisc, TheSiteIsHandedOverAtRunTimeOnlyOnThisMachine) {
  const struct {
    const char* site;
    bool honoured;
  } cases[] = {
      {"http://127.0.0.1:40809", true},
      {"http://127.3.4.5", true},
      {"http://localhost:8080", true},
      {"http://[::1]:9000", true},
      {"http://192.168.1.9:47815", false},
      {"https://127.0.0.1:443", false},  // the built-in https site is not for a run-time swap
      {"http://127.0.0.1:1/path", false},
      {"http://127.0.0.1.evil.example", false},
      {"http://user@127.0.0.1", false},
      {"", false},
  };
  SetURLSiteForTesting(QString());
  const QString builtIn = URL_Site();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    qputenv("MERVOX_SITE", c.site);
    EXPECT_EQ(SiteOnThisMachine(QString::fromUtf8(c.site)).isEmpty(), !c.honoured);
    EXPECT_EQ(URL_Site(), c.honoured ? QString::fromUtf8(c.site) : builtIn);
  }
  qunsetenv("MERVOX_SITE");
  EXPECT_EQ(URL_Site(), QStringLiteral(MERVOX_URL_SITE));
}

TEST(NetMisc, RedirectHopsLeadOnlyToHttpsOrThisMachine) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:5/x", true},
      {"http://localhost/x", true},
      {"https://other.example/x", true},
      {"http://other.example/x", false},
      {"http://192.0.2.1/app_login.php", false},
      {"ftp://127.0.0.1/x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(CheckRedirectUrl(QUrl(QString::fromUtf8(c.url))).isEmpty(), c.allowed);
  }
}

TEST(NetMisc, UserAgentByDestination) {
  SetURLSiteForTesting(QStringLiteral("http://127.0.0.1:1234"));
  EXPECT_TRUE(GetUserAgent(QStringLiteral("https://other.example/x"))
                  .startsWith(QStringLiteral("Mozilla/5.0 (Windows NT 10.0; WOW64)")));
  const QString own = GetUserAgent(QStringLiteral("http://127.0.0.1:1234/app_login.php"));
  EXPECT_TRUE(own.startsWith(QStringLiteral("--") + GetComputerNameStr() + QStringLiteral("("))) << own.toStdString();
  EXPECT_TRUE(own.contains(QStringLiteral("*")));
  for (QChar c : own) EXPECT_GE(c.unicode(), 0x20);
  SetURLSiteForTesting(QString());
}

TEST(NetMisc, SideCarPathReplacesTheExtension) {
  EXPECT_EQ(CacheInfoPath(QStringLiteral("/a/b/10001.png")), QStringLiteral("/a/b/10001.txt"));
  EXPECT_EQ(CacheInfoPath(QStringLiteral("/a/b.c/face")), QStringLiteral("/a/b.c/face.txt"));
  EXPECT_EQ(CacheInfoPath(QStringLiteral("/a/x.tar.gz")), QStringLiteral("/a/x.tar.txt"));
}

class CacheFiles : public testing::Test {
 protected:
  void SetUp() override {
    SetURLSiteForTesting(QStringLiteral("http://127.0.0.1:1234"));
    SetOutsideAvatarHostForTesting(QStringLiteral("avatar.example"));
    dir = mervoxtest::MakeTempDir(QStringLiteral("cache"));
    file = QDir(dir).filePath(QStringLiteral("face.png"));
  }
  void TearDown() override {
    SetURLSiteForTesting(QString());
    SetOutsideAvatarHostForTesting(QString());
  }
  void WriteSideCar(const QByteArray& text) {
    QFile f(CacheInfoPath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QStringList ReadSideCar() {
    QFile f(CacheInfoPath(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  }
  static QString Render(const TNetHeaders& h) {
    QStringList out;
    for (const auto& p : h) out << p.first + QStringLiteral(": ") + p.second;
    return out.join(QLatin1Char('\n'));
  }
  QString dir, file;
};

TEST_F(CacheFiles, ConditionalHeaders) {
  const QString url = QStringLiteral("http://127.0.0.1:1234/avatar/1.png");
  const QString outside = QStringLiteral("https://avatar.example/face/1.png");
  const QString future = DateTimeToHttpDate(QDateTime::currentDateTime().addSecs(3600));
  const QString past = DateTimeToHttpDate(QDateTime::currentDateTime().addSecs(-3600));
  const QString referer = QStringLiteral("Referer: http://127.0.0.1:1234/Ucenter");
  const struct {
    const char* name;
    QString sideCar;  // empty: none
    QString url;
    QString expected;
  } cases[] = {
      {"no side-car", QString(), url, referer},
      {"other URL", "URL=http://127.0.0.1:1234/avatar/2.png\nExpires=\nETag=\"abc\"\nLast-Modified=x\nDate=\n", url,
       referer},
      {"etag and last-modified",
       "URL=" + url + "\nExpires=\nETag=\"abc\"\nLast-Modified=Wed, 21 Oct 2015 07:28:00 GMT\nDate=\n", url,
       referer + "\nIf-None-Match: \"abc\"\nIf-Modified-Since: Wed, 21 Oct 2015 07:28:00 GMT"},
      {"outside host, fresh", "URL=" + outside + "\nExpires=" + future + "\nETag=\"e\"\nLast-Modified=\nDate=\n",
       outside, referer},
      {"outside host, stale", "URL=" + outside + "\nExpires=" + past + "\nETag=\"e\"\nLast-Modified=\nDate=\n", outside,
       referer + "\nExpires: " + past + "\nIf-None-Match: \"e\""},
      {"own site, fresh Expires still sent", "URL=" + url + "\nExpires=" + future + "\nETag=\nLast-Modified=\nDate=\n",
       url, referer + "\nExpires: " + future},
      {"control character", "URL=" + url + "\nExpires=\nETag=\"a\rInjected: 1\"\nLast-Modified=L\nDate=\n", url,
       referer + "\nIf-Modified-Since: L"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(CacheInfoPath(file));
    if (!c.sideCar.isEmpty()) WriteSideCar(c.sideCar.toUtf8());
    TNetHeaders h;
    GetCacheHeaders(c.url, file, h);
    EXPECT_EQ(Render(h), c.expected);
  }
}

TEST_F(CacheFiles, EmptyOutsideHostMatchesNoAddress) {
  SetOutsideAvatarHostForTesting(QString());
  const QString url = QStringLiteral("https://avatar.example/face/1.png");
  const QString future = DateTimeToHttpDate(QDateTime::currentDateTime().addSecs(3600));
  WriteSideCar(("URL=" + url + "\nExpires=" + future + "\nETag=\nLast-Modified=\nDate=\n").toUtf8());
  TNetHeaders h;
  GetCacheHeaders(url, file, h);
  ASSERT_EQ(h.size(), 2);
  EXPECT_EQ(h[1].first, QStringLiteral("Expires"));
}

TEST_F(CacheFiles, SaveCacheInfoLines) {
  const QString url = QStringLiteral("http://127.0.0.1:1234/avatar/1.png");
  const auto response = [](QList<QNetworkReply::RawHeaderPair> headers) {
    TNetResponse r;
    r.StatusCode = 200;
    r.Headers = std::move(headers);
    return r;
  };
  const QDateTime before = QDateTime::currentDateTime();
  const struct {
    const char* name;
    TNetResponse response;
    int expiresInSecs;  // -1: the Expires text itself; -2: empty
  } cases[] = {
      {"Expires", response({{"Expires", "Thu, 01 Jan 2037 00:00:00 GMT"}, {"ETag", "\"abc\""}, {"Date", "D"}}), -1},
      {"max-age=60", response({{"Cache-Control", "public, max-age=60"}, {"Last-Modified", "LM"}}), 60},
      {"no number", response({{"Cache-Control", "no-cache"}}), 0},
      {"neither", response({{"ETag", "\"x\""}}), -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(SaveCacheInfo(url, file, c.response), QString());
    const QStringList lines = ReadSideCar();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "URL=" + url);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Expires=")));
    const QString expires = lines[1].mid(8);
    if (c.expiresInSecs == -1) {
      EXPECT_EQ(expires, QStringLiteral("Thu, 01 Jan 2037 00:00:00 GMT"));
    } else if (c.expiresInSecs == -2) {
      EXPECT_EQ(expires, QString());
    } else {
      const QDateTime at = HttpDateToDateTime(expires);
      ASSERT_TRUE(at.isValid()) << expires.toStdString();
      // HTTP dates keep whole seconds.
      EXPECT_GE(at.toSecsSinceEpoch(), before.addSecs(c.expiresInSecs).toSecsSinceEpoch() - 1);
      EXPECT_LE(at.toSecsSinceEpoch(), QDateTime::currentDateTime().addSecs(c.expiresInSecs).toSecsSinceEpoch() + 1);
    }
    EXPECT_EQ(lines[2], "ETag=" + c.response.HeaderValue("ETag"));
    EXPECT_EQ(lines[3], "Last-Modified=" + c.response.HeaderValue("Last-Modified"));
    EXPECT_EQ(lines[4], "Date=" + c.response.HeaderValue("Date"));
  }
}

// A disk that fills up while a picture or its cache record is written: the save says why, and
// no record stands afterwards (the record that stood is dropped before the picture is written),
// so the next request asks for the whole picture and never gets a 304 for a picture not held.
// With room again, both are written whole.
TEST_F(CacheFiles, APictureOrRecordCutShortLeavesNoRecord) {
  const QString url = QStringLiteral("http://127.0.0.1:1234/avatar/1.png");
  const struct {
    const char* name;
    qsizetype pictureBytes;
    long long limit;      // bytes any file may hold
    bool pictureWritten;  // else the earlier picture stays
  } cases[] = {
      // The record's five lines hold the address and an ETag: well over 64 bytes.
      {"the picture cut short", 8192, 4096, false},
      {"its record cut short", 32, 64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mervoxtest::WriteBytes(file, "earlier picture");
    WriteSideCar(("URL=" + url + "\nExpires=\nETag=\"old\"\nLast-Modified=\nDate=\n").toUtf8());
    TNetResponse r;
    r.StatusCode = 200;
    r.Headers = {{"ETag", "\"new\""}, {"Cache-Control", "max-age=3600"}};
    r.Body = QByteArray(c.pictureBytes, 'p');
    QString err;
    {
      mervoxtest::FileSizeLimit full(c.limit);
      err = StoreDownload(url, file, r, true);
    }
    EXPECT_TRUE(err.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << err.toStdString();
    EXPECT_EQ(mervoxtest::ReadBytes(file), c.pictureWritten ? r.Body : QByteArray("earlier picture"));
    EXPECT_FALSE(QFileInfo::exists(CacheInfoPath(file)));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left

    ASSERT_EQ(StoreDownload(url, file, r, true), QString());
    EXPECT_EQ(mervoxtest::ReadBytes(file), r.Body);
    const QStringList lines = ReadSideCar();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], QStringLiteral("ETag=\"new\""));
  }
}

}  // namespace
