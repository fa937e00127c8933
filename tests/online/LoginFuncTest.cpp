// Request bodies and answer handling of the web-service protocol, against the local peer.

#include "PeerFixture.h"

#include "UnitLoginFunc.h"
#include "UnitOptionFunc.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>

#include <gtest/gtest.h>

using namespace onlinetest;

namespace {

TEST(LoginFunc, CheckPhoneNumber) {
  const struct {
    const char* phone;
    bool ok;
  } cases[] = {
      {"13800138000", true}, {"23800138000", false},    {"1380013800", false}, {"138001a8000", false},
      {"1x800138000", true}, {"138001380001234", true}, {"", false},           {"13800 38000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    EXPECT_EQ(CheckPhoneNumber(QString::fromUtf8(c.phone)), c.ok);
  }
}

TEST(LoginFunc, FormBodyPutsActFirstAndEncodesEveryValue) {
  EXPECT_EQ(BuildFormBody(QStringLiteral("Login"), {{QStringLiteral("username"), QStringLiteral("1 3")},
                                                    {QStringLiteral("password"), QStringLiteral("a+b&c=d%")},
                                                    {QStringLiteral("hid"), QStringLiteral("中\r\n")}}),
            QStringLiteral("act=Login&username=1%203&password=a%2Bb%26c%3Dd%25&hid=%E4%B8%AD%0D%0A"));
}

TEST(LoginFunc, AsyncAnswerChecks) {
  const auto response = [](int status, const QByteArray& body) {
    TNetResponse r;
    r.StatusCode = status;
    r.Body = body;
    return r;
  };
  const struct {
    const char* name;
    TNetResponse response;
    const char* plain;   // "" = passes
    const char* synced;  // the same with "同步："
    int code;
  } cases[] = {
      {"status 500", response(500, "{}"), "网络错误,服务器内部错误(500)", "网络错误,服务器内部错误(500)", 0},
      {"empty", response(200, ""), "服务器返回空数据", "同步：服务器返回空数据", 0},
      {"not JSON", response(200, "abc"), "服务器返回不可识别数据", "同步：服务器返回不可识别数据", 0},
      {"an array", response(200, "[1]"), "服务器数据解析出错", "服务器数据解析出错", 0},
      {"code missing", response(200, "{\"msg\":\"x\"}"), "服务器数据缺少“code”", "服务器数据缺少“code”", 0},
      {"code not a number", response(200, "{\"code\":\"a\"}"), "服务器数据中“code”不是整数",
       "服务器数据中“code”不是整数", 0},
      {"code as string", response(200, "{\"code\":\"0\",\"msg\":\"\"}"), "", "", 0},
      {"code 101", response(200, "{\"code\":101,\"msg\":\"要验证码\"}"), "", "", 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool sync : {false, true}) {
      QJsonObject answer;
      int code = -1;
      QString msg;
      const QString error = CheckAsyncAnswer(c.response, sync, answer, code, msg);
      EXPECT_EQ(error, QString::fromUtf8(sync ? c.synced : c.plain));
      if (error.isEmpty()) {
        EXPECT_EQ(code, c.code);
      }
    }
  }
}

class LoginFuncPeer : public testing::Test {
 protected:
  void SetUp() override {
    DirectClient c{peer.core, {}};
    const QString lic =
        c.Register(QStringLiteral("13811112222"), QStringLiteral("secret1")).value(QStringLiteral("lic")).toString();
    ASSERT_EQ(GetOptionFunc()->WriteUserLic(lic), QString());
    uid = GetOptionFunc()->UserID;
  }
  void TearDown() override { GetOptionFunc()->WriteUserLic(QString()); }
  QHash<QString, QString> LastFields(const QString& act) {
    return peer::ParseFormBody(peer.core.LastRequest(act).value_or(peer::PeerRequest{}).body);
  }

  LivePeer peer;
  int uid = 0;
};

TEST_F(LoginFuncPeer, FormValuesReachThePeerUnchanged) {
  for (const QString& value : {QStringLiteral("a&b"), QStringLiteral("a+b c"), QStringLiteral("100%"),
                               QStringLiteral("x=y"), QStringLiteral("中文"), QStringLiteral("aGlk\r\nZA==")}) {
    SCOPED_TRACE(value.toStdString());
    QString msg;
    SendPhoneVFCode(value, value, msg);  // refused (no picture in this session); the body is what counts
    const auto f = LastFields(QStringLiteral("SendPhoneVFCode"));
    EXPECT_EQ(f.value(QStringLiteral("phone")), value);
    EXPECT_EQ(f.value(QStringLiteral("vercode")), value);
    EXPECT_EQ(f.value(QStringLiteral("ver")), QStringLiteral("15"));
    const QByteArray body = peer.core.LastRequest(QStringLiteral("SendPhoneVFCode"))->body;
    EXPECT_TRUE(body.startsWith("act=SendPhoneVFCode&phone=")) << body.toStdString();
    EXPECT_LT(body.indexOf("&ver="), body.indexOf("&vercode="));
  }
}

TEST_F(LoginFuncPeer, SyncAnswers) {
  const struct {
    const char* name;
    peer::PeerFault fault;
    int fixedCode;  // -1: the peer's own answer
    bool ok;
    const char* message;
  } cases[] = {
      {"transport failure", {.closeUnanswered = true}, -1, false, "网络错误：无法发送数据"},
      {"empty body", {.empty = true}, -1, false, "服务器数据不正确"},
      {"HTML", {.nonJson = true}, -1, false, "服务器数据解析出错"},
      {"code as a string, empty msg", {.codeAsString = true}, 0, true, ""},
      {"code 3 with msg", {}, 3, false, "拒绝了"},
      {"status 502", {.status = 502}, -1, false, "网络错误,错误的网关(502)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    peer.core.ClearHooks();
    peer.core.SetFault(QStringLiteral("CloseGongDan"), c.fault);
    if (c.fixedCode >= 0) {
      peer.core.SetFixedCode(QStringLiteral("CloseGongDan"), c.fixedCode,
                             c.fixedCode ? QStringLiteral("拒绝了") : QString());
    }
    QString message = QStringLiteral("stale");
    EXPECT_EQ(CloseGongDan(7, message), c.ok);
    EXPECT_EQ(message, QString::fromUtf8(c.message));
  }
  peer.core.ClearHooks();
  // SendPhoneVFCode keeps the server's words on success; the others clear them.
  DirectClient browser{peer.core, {}};
  peer.core.SetFixedCode(QStringLiteral("SendPhoneVFCode"), 0, QStringLiteral("已发送"));
  QString message;
  EXPECT_TRUE(SendPhoneVFCode(QStringLiteral("13800000000"), QStringLiteral("1234"), message));
  EXPECT_EQ(message, QStringLiteral("已发送"));
  EXPECT_TRUE(LogOut(message));
  EXPECT_EQ(message, QString());
  EXPECT_FALSE(CloseGongDan(1, message));  // the token is revoked now
  EXPECT_FALSE(message.isEmpty());
}

TEST_F(LoginFuncPeer, MultipartTicketWithAndWithoutFile) {
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("attach"));
  const QString path = QDir(dir).filePath(QStringLiteral("log.zip"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 data");
  }
  QString message;
  ASSERT_TRUE(
      PostNewGongDan(QStringLiteral("标题 a&b"), QStringLiteral("BUG"), QStringLiteral("内容\r\n+1"), path, message))
      << message.toStdString();
  auto req = peer.core.LastRequest(QStringLiteral("PostNewGongDan"));
  ASSERT_TRUE(req.has_value());
  EXPECT_TRUE(req->Header("Content-Type").startsWith("multipart/form-data; boundary="))
      << req->Header("Content-Type").toStdString();
  const QByteArray& body = req->body;
  const qsizetype order[] = {body.indexOf("name=\"act\""),
                             body.indexOf("name=\"token\""),
                             body.indexOf("name=\"ver\""),
                             body.indexOf("name=\"Titel\""),
                             body.indexOf("name=\"type\""),
                             body.indexOf("name=\"center\""),
                             body.indexOf("name=\"file\"; filename=\"log.zip\"")};
  for (int i = 0; i < 7; ++i) {
    EXPECT_GE(order[i], 0) << i;
    if (i) {
      EXPECT_GT(order[i], order[i - 1]) << i;
    }
  }
  EXPECT_EQ(peer.core.AttachmentFiles().size(), 1);

  // A reply without a file, and one whose file has gone: no file part.
  QJsonObject list = DirectClient{
      peer.core, {}}.Post(Form({{"act", "GetGongDanList"}, {"token", GetOptionFunc()->token}, {"ver", "15"}}));
  const QString gid = QString::number(list.value(QStringLiteral("gd_info")).toArray().at(0).toInt());
  ASSERT_TRUE(PostReplyGongDan(QStringLiteral("无附件"), QString(), gid, message)) << message.toStdString();
  EXPECT_FALSE(peer.core.LastRequest(QStringLiteral("PostReplyGongDan"))->body.contains("name=\"file\""));
  QFile::remove(path);
  ASSERT_TRUE(PostReplyGongDan(QStringLiteral("文件没了"), path, gid, message)) << message.toStdString();
  EXPECT_FALSE(peer.core.LastRequest(QStringLiteral("PostReplyGongDan"))->body.contains("name=\"file\""));
  EXPECT_EQ(peer.core.AttachmentFiles().size(), 1);
  list = DirectClient{peer.core, {}}.Post(
      Form({{"act", "GetGongDanList"}, {"token", GetOptionFunc()->token}, {"ver", "15"}}));
  const QJsonArray items = list.value(QStringLiteral("gd_list")).toArray();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].toString().split(QLatin1Char('|'))[3], QStringLiteral("内容\r\n+1"));
}

}  // namespace
