// The local service against a caller on the same machine who means harm: each row is one attack
// and the answer the service must give. The clock is the core's own, moved by the row.

#include "PeerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTcpSocket>

#include <algorithm>

#include <gtest/gtest.h>

using namespace onlinetest;
using peer::PeerCore;

namespace {

int CodeOf(const QJsonObject& o) { return o.value(QStringLiteral("code")).toInt(-1); }
QString Said(const QJsonObject& o) {
  return QStringLiteral("%1 %2").arg(CodeOf(o)).arg(o.value(QStringLiteral("msg")).toString());
}

const QString kPhone = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("secret12");
const QString kWrong = QStringLiteral("1 用户名或密码错误");

// A fresh service with one registered user and clocks the row moves: the date and time, and the
// steady clock beside it.
struct Bench {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-attack"));
  QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
  qint64 steadyMs = 0;
  PeerCore core;
  explicit Bench(const peer::PeerOptions& options = TestPeerOptions()) : core(dir, options) {
    core.Console = [](const QString&) {};
    core.SetClock([this] { return now; }, [this] { return steadyMs; });
    DirectClient c = Client();
    EXPECT_EQ(CodeOf(c.Register(kPhone, kPassword)), 0);
  }
  DirectClient Client(const QString& address = QStringLiteral("127.0.0.1")) {
    DirectClient c{core, {}};
    c.address = address;
    return c;
  }
  void Pass(int secs) {
    now = now.addSecs(secs);
    steadyMs += secs * 1000LL;
  }
  // The machine's clock set back a year; no time passes.
  void SetBack() { now = now.addYears(-1); }
  // A sign-in with a fresh picture, as the program sends it once the picture is asked for.
  QJsonObject Login(DirectClient& c, const QString& phone, const QString& password) {
    const QString digits = c.Captcha();
    return c.Login(phone, password, digits);
  }
  QString Token(const QJsonObject& o) {
    const QString lic = o.value(QStringLiteral("lic")).toString();
    return lic.mid(lic.indexOf(QLatin1Char('.')) + 1);
  }
  QJsonObject List(DirectClient& c, const QString& token) {
    return c.Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}}));
  }
  QJsonObject Sms(DirectClient& c, const QString& phone, const QString& vercode) {
    return c.Post(Form({{"act", "SendPhoneVFCode"}, {"phone", phone}, {"ver", "15"}, {"vercode", vercode}}));
  }
  // A sign-in from a fresh caller at address: its code, message and how long the answer waits.
  QString SignInAnswer(const QString& phone, const QString& password, const char* address = "127.0.0.1") {
    DirectClient c = Client(QString::fromLatin1(address));
    const QString digits = c.Captcha();
    const peer::PeerReply r = c.Send("POST", "/app_login.php",
                                     Form({{"act", "Login"},
                                           {"username", phone},
                                           {"ver", "15"},
                                           {"password", Md5Hex(password)},
                                           {"hid", "aGlk"},
                                           {"vercode", digits}}));
    return QStringLiteral("%1 after %2 ms").arg(Said(QJsonDocument::fromJson(r.body).object())).arg(r.delayMs);
  }
  // The reset page's two steps: a code asked for (with a fresh picture), and a code given with
  // a new password.
  peer::PeerReply ResetSms(DirectClient& c, const QString& phone) {
    const QString digits = c.Captcha();
    return c.Send("POST", "/Retpass.html", Form({{"step", "sms"}, {"phone", phone}, {"vercode", digits}}));
  }
  peer::PeerReply ResetStep(DirectClient& c, const QString& phone, const QString& code) {
    return c.Send("POST", "/Retpass.html",
                  Form({{"step", "password"},
                        {"phone", phone},
                        {"code", code},
                        {"password", "newsecret"},
                        {"password2", "newsecret"}}));
  }
  QJsonObject Reg(DirectClient& c, const QString& phone, const QString& vercode, const QString& code) {
    return c.Post(Form({{"act", "RegNewUser"},
                        {"phone", phone},
                        {"ver", "15"},
                        {"password", kPassword},
                        {"hid", "aGlk"},
                        {"vercode", vercode},
                        {"Codecode", code}}));
  }
};

struct Attack {
  const char* name;
  std::function<QString(Bench&)> run;
  QString expected;
};

TEST(PeerAttack, EachAttackGetsItsAnswer) {
  const Attack attacks[] = {
      {"five wrong passwords lock the number: the right one is refused alike",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 5; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(14 * 60);
         return Said(b.Login(c, kPhone, kPassword));
       },
       kWrong},
      {"the lock runs out after fifteen minutes",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 5; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(15 * 60 + 1);
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      {"four wrong passwords do not lock",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 4; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      {"failures older than the window do not count",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 4; ++i) b.Login(c, kPhone, QStringLiteral("guess%1").arg(i));
         b.Pass(16 * 60);
         b.Login(c, kPhone, QStringLiteral("guess"));
         return Said(b.Login(c, kPhone, kPassword)).left(1);
       },
       "0"},
      // Every program on this machine calls from a loopback address: another user's twenty
      // failures on other numbers slow everyone on it down, and shut no one out.
      {"twenty failures on other numbers: the owner's right password still signs in, slowed",
       [](Bench& b) {
         DirectClient other = b.Client(QStringLiteral("127.0.0.2"));
         for (int i = 0; i < 20; ++i) {
           b.Login(other, QStringLiteral("1390000%1").arg(i / 4, 4, 10, QLatin1Char('0')), "x");
         }
         return b.SignInAnswer(kPhone, kPassword) + " / " + b.SignInAnswer(kPhone, "wrong", "127.0.0.3");
       },
       "0 登录成功 after 2000 ms / " + kWrong + " after 2000 ms"},
      {"nineteen failures on other numbers slow no one",
       [](Bench& b) {
         DirectClient other = b.Client();
         for (int i = 0; i < 19; ++i) {
           b.Login(other, QStringLiteral("1390000%1").arg(i / 4, 4, 10, QLatin1Char('0')), "x");
         }
         return b.SignInAnswer(kPhone, kPassword);
       },
       "0 登录成功 after 0 ms"},
      {"twenty wrong reset codes on other numbers: the owner's right code still resets, slowed",
       [](Bench& b) {
         DirectClient other = b.Client(QStringLiteral("127.0.0.2"));
         for (int i = 0; i < 20; ++i) {
           b.ResetStep(other, QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')), "000000");
         }
         DirectClient owner = b.Client();
         b.Pass(60);  // the sign-up's code paces the next one for a minute
         b.ResetSms(owner, kPhone);
         const peer::PeerReply r = b.ResetStep(owner, kPhone, b.core.LastSmsCode(kPhone));
         return QStringLiteral("%1 after %2 ms")
             .arg(QString::fromUtf8(r.body).contains(QStringLiteral("密码已重置")) ? "reset" : "refused")
             .arg(r.delayMs);
       },
       "reset after 2000 ms"},
      {"an unknown number is refused like a wrong password",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Login(c, QStringLiteral("13999999999"), kPassword));
       },
       kWrong},
      {"a 5 MB user name is refused and leaves nothing behind",
       [](Bench& b) {
         DirectClient c = b.Client();
         const qint64 before = QFileInfo(b.dir + QStringLiteral("/state.json")).size();
         const QString said = Said(c.Login(QString(5 * 1024 * 1024, QLatin1Char('1')), "x"));
         // No picture is asked for afterwards either: nothing was kept for that name.
         const QString placeholder = Said(c.Login(QString(5 * 1024 * 1024, QLatin1Char('1')), "x"));
         return QStringLiteral("%1 / %2 / grew %3")
             .arg(said, placeholder)
             .arg(QFileInfo(b.dir + QStringLiteral("/state.json")).size() - before);
       },
       kWrong + " / " + kWrong + " / grew 0"},
      {"a failed sign-in does not rewrite the state file",
       [](Bench& b) {
         const QString state = b.dir + QStringLiteral("/state.json");
         QFile::remove(state);
         DirectClient c = b.Client();
         b.Login(c, kPhone, QStringLiteral("wrong"));
         return QString::fromLatin1(QFile::exists(state) ? "written" : "untouched");
       },
       "untouched"},
      {"a wrong SMS code five times spends it",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString phone = QStringLiteral("13700000007");
         const QString digits = c.Captcha();
         b.Sms(c, phone, digits);
         const QString code = b.core.LastSmsCode(phone);
         const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
         for (int i = 0; i < 5; ++i) b.Reg(c, phone, c.Captcha(), wrong);
         return Said(b.Reg(c, phone, c.Captcha(), code));
       },
       "4 短信验证码错误"},
      {"four wrong SMS codes leave it good",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString phone = QStringLiteral("13700000007");
         b.Sms(c, phone, c.Captcha());
         const QString code = b.core.LastSmsCode(phone);
         const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
         for (int i = 0; i < 4; ++i) b.Reg(c, phone, c.Captcha(), wrong);
         return Said(b.Reg(c, phone, c.Captcha(), code)).left(1);
       },
       "0"},
      {"one picture sends one SMS code, not a second to another number",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         const QString first = Said(b.Sms(c, QStringLiteral("13700000007"), digits));
         return first + " / " + Said(b.Sms(c, QStringLiteral("13700000008"), digits));
       },
       "0 验证码已发送 / 101 图形验证码错误"},
      {"the picture an SMS code went with registers no other number",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         b.Sms(c, QStringLiteral("13700000007"), digits);
         return Said(b.Reg(c, QStringLiteral("13700000008"), digits, b.core.LastSmsCode("13700000007")));
       },
       "101 图形验证码错误"},
      {"a picture older than ten minutes sends no code",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         b.Pass(10 * 60 + 1);
         return Said(b.Sms(c, QStringLiteral("13700000007"), digits));
       },
       "101 图形验证码错误"},
      {"a picture ten minutes old still sends its code",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         b.Pass(10 * 60);
         return Said(b.Sms(c, QStringLiteral("13700000007"), digits));
       },
       "0 验证码已发送"},
      // Room for four sessions: three flooding ones, the owner's a second later, and three more
      // that push out the first three, not the owner's.
      {"a flood of sessions pushes out its own oldest, not the owner's fresher picture",
       [](Bench& b) {
         peer::PeerOptions four = TestPeerOptions();
         four.captchaSessions = 4;
         PeerCore small(QString(), four);
         small.Console = [](const QString&) {};
         small.SetClock([&b] { return b.now; });
         const auto flood = [&] {
           for (int i = 0; i < 3; ++i) DirectClient{small, {}}.Captcha();
           b.Pass(1);
         };
         flood();
         DirectClient owner{small, {}};
         const QString digits = owner.Captcha();
         b.Pass(1);
         flood();
         return Said(owner.Post(
             Form({{"act", "SendPhoneVFCode"}, {"phone", "13700000007"}, {"ver", "15"}, {"vercode", digits}})));
       },
       "0 验证码已发送"},
      {"the picture is used up by a sign-in too",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         c.Login(kPhone, kPassword, digits);
         return Said(b.Sms(c, QStringLiteral("13700000007"), digits));
       },
       "101 图形验证码错误"},
      {"an SMS code for a registered number",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Sms(c, kPhone, c.Captcha()));
       },
       "5 该手机号已注册"},
      {"markup as a phone number",
       [](Bench& b) {
         DirectClient c = b.Client();
         return Said(b.Sms(c, QStringLiteral("1<b>x</b>yz"), c.Captcha()));
       },
       "2 手机号码不正确"},
      {"a token unused for thirty days no longer signs in",
       [](Bench& b) {
         DirectClient c = b.Client();
         const QString token = b.Token(b.Login(c, kPhone, kPassword));
         b.Pass(29 * 86400);
         const int used = CodeOf(b.List(c, token));
         b.Pass(29 * 86400);  // used within thirty days: still good
         const int again = CodeOf(b.List(c, token));
         b.Pass(30 * 86400 + 60);
         return QStringLiteral("%1 %2 %3").arg(used).arg(again).arg(CodeOf(b.List(c, token)));
       },
       "0 0 10"},
      {"the sixth sign-in drops the token used longest ago",
       [](Bench& b) {
         DirectClient c = b.Client();
         QStringList tokens;
         for (int i = 0; i < 6; ++i) {
           tokens << b.Token(b.Login(c, kPhone, kPassword));
           b.Pass(60);
         }
         const int uid = *b.core.UserIdOf(kPhone);
         // The registration's token went first, then the first sign-in's.
         return QStringLiteral("%1 tokens, first %2, last %3")
             .arg(b.core.TokenCount(uid))
             .arg(CodeOf(b.List(c, tokens[0])))
             .arg(CodeOf(b.List(c, tokens[5])));
       },
       "5 tokens, first 10, last 0"},
      {"the default service keeps no request and honours no fault",
       [](Bench&) {
         PeerCore plain{QString()};
         plain.Console = [](const QString&) {};
         plain.SetFault(QStringLiteral("/"), {.status = 500});
         DirectClient c{plain, {}};
         const int status = c.Send("GET", "/").status;
         c.Post(Form({{"act", "Login"}, {"username", "x"}}));
         return QStringLiteral("%1 %2 %3")
             .arg(status)
             .arg(plain.LastRequest(QStringLiteral("/")) ? "kept" : "none")
             .arg(plain.RequestCount(QStringLiteral("Login")));
       },
       "200 none 0"},
  };
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.name);
    Bench b;
    EXPECT_EQ(a.run(b).toStdString(), a.expected.toStdString());
  }
}

// A hash stored at the old round count still signs in, and is raised at that sign-in.
TEST(PeerAttack, AnOldHashIsRaisedAtItsNextSignIn) {
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-legacy"));
  {
    // PBKDF2-HMAC-SHA256 of md5("secret12"), 10,000 rounds, by Python's hashlib.
    QFile f(dir + QStringLiteral("/state.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"next_uid":10002,"next_gid":1,"tokens":{"abc":10001},"users":[{"uid":10001,
      "phone":"13800000001","name":"13800000001","nick":"n","salt":"0123456789abcdef0123456789abcdef",
      "hash":"e772ec62488b47c24c7e5f4d440fd007c77c0580bcf79c3228dacf858c0539bd","created":""}]})");
  }
  peer::PeerOptions options = TestPeerOptions();
  options.hashRounds = 20000;
  auto core = std::make_unique<PeerCore>(dir, options);
  EXPECT_EQ(core->HashRoundsOf(10001), PeerCore::kLegacyHashRounds);
  DirectClient c{*core, {}};
  EXPECT_EQ(CodeOf(c.Login(kPhone, QStringLiteral("wrong"))), 1);
  EXPECT_EQ(core->HashRoundsOf(10001), PeerCore::kLegacyHashRounds);
  EXPECT_EQ(CodeOf(c.Login(kPhone, kPassword, c.Captcha())), 0);
  EXPECT_EQ(core->HashRoundsOf(10001), 20000);
  // The old token of the older file format still works; the raised hash survives a restart.
  EXPECT_EQ(CodeOf(c.Post(Form({{"act", "GetGongDanList"}, {"token", "abc"}, {"ver", "15"}}))), 0);
  core = std::make_unique<PeerCore>(dir, options);
  EXPECT_EQ(core->HashRoundsOf(10001), 20000);
  DirectClient again{*core, {}};
  EXPECT_EQ(CodeOf(again.Login(kPhone, kPassword)), 0);
}

// The reset page says the same to a registered and an unknown number, step by step: a code
// sent, a second asked for within the minute, a wrong code.
TEST(PeerAttack, ResetAnswersAlikeForRegisteredAndUnknownNumbers) {
  Bench b;
  b.Pass(60);  // the sign-up's code paces the next one for a minute
  const auto steps = [&b](const QString& phone) {
    DirectClient c = b.Client();
    QStringList said;
    const auto text = [&](const peer::PeerReply& r) {
      QString body = QString::fromUtf8(r.body);
      return QStringLiteral("%1 %2").arg(r.status).arg(body.replace(phone, QStringLiteral("N")));
    };
    said << text(b.ResetSms(c, phone));
    b.Pass(30);
    said << text(b.ResetSms(c, phone));
    const QString code = b.core.LastSmsCode(phone);
    said << text(b.ResetStep(c, phone, code == QLatin1String("000000") ? "000001" : "000000"));
    return said;
  };
  const QStringList registered = steps(kPhone);
  const QStringList unknown = steps(QStringLiteral("13999999999"));
  EXPECT_EQ(registered.join(QLatin1Char('\n')).toStdString(), unknown.join(QLatin1Char('\n')).toStdString());
  ASSERT_EQ(unknown.size(), 3);
  EXPECT_TRUE(unknown[0].contains(QStringLiteral("验证码已发送")));
  EXPECT_TRUE(unknown[1].contains(QStringLiteral("验证码发送过于频繁")));
  EXPECT_TRUE(unknown[2].contains(QStringLiteral("手机验证码错误")));
}

// A refused sign-in costs one full hash whatever the number's state, so its time tells nothing.
TEST(PeerAttack, ARefusedSignInCostsOneFullHashWhateverTheNumber) {
  peer::PeerOptions cheap = TestPeerOptions();
  cheap.hashRounds = 1000;
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-cost"));
  {
    PeerCore older(dir, cheap);
    older.Console = [](const QString&) {};
    DirectClient c{older, {}};
    ASSERT_EQ(CodeOf(c.Register(QStringLiteral("13800000009"), kPassword)), 0);
  }
  peer::PeerOptions options = TestPeerOptions();
  options.hashRounds = 4000;
  PeerCore core(dir, options);
  core.Console = [](const QString&) {};
  {
    DirectClient c{core, {}};
    ASSERT_EQ(CodeOf(c.Register(kPhone, kPassword)), 0);
    for (int i = 0; i < 5; ++i) c.Login(QStringLiteral("13700000005"), "x", c.Captcha());  // a number locked
  }
  DirectClient locked{core, {}};
  ASSERT_EQ(CodeOf(locked.Register(QStringLiteral("13700000005"), kPassword)), 0);
  const struct {
    const char* name;
    QString phone, password;
  } rows[] = {
      {"unknown number", "13999999999", kPassword},
      {"wrong password", kPhone, "wrong"},
      {"wrong password on an older, cheaper hash", "13800000009", "wrong"},
      {"locked number, right password", "13700000005", kPassword},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    DirectClient c{core, {}};
    const QString digits = c.Captcha();
    const qint64 before = core.HashRoundsSpent();
    EXPECT_EQ(Said(c.Login(r.phone, r.password, digits)), kWrong);
    EXPECT_EQ(core.HashRoundsSpent() - before, 4000);
  }
}

// A ticket's texts are bounded: each message, and the open ticket as a whole, so that the list
// the program loads stays far below the 16 MB it takes.
TEST(PeerAttack, TicketTextsAreBounded) {
  PeerCore core{QString(), TestPeerOptions()};  // in memory: the state file is not the point here
  core.Console = [](const QString&) {};
  DirectClient c{core, {}};
  const QString lic = c.Register(kPhone, kPassword).value(QStringLiteral("lic")).toString();
  const QString token = lic.mid(lic.indexOf(QLatin1Char('.')) + 1);
  const auto post = [&](const char* act, const QString& title, const QString& center) {
    return Said(c.Post(Form({{"act", act},
                             {"token", token},
                             {"ver", "15"},
                             {"Titel", title},
                             {"type", "其他问题"},
                             {"center", center},
                             {"gid", "1"}})));
  };
  const QString longest(PeerCore::kMaxMessageChars, QChar(0x4E2D));
  const QString over = longest + QLatin1Char('x');
  EXPECT_EQ(post("PostNewGongDan", "标题", over), "8 工单内容不能超过10000字");
  EXPECT_EQ(post("PostNewGongDan", QString(PeerCore::kMaxTitleChars + 1, QLatin1Char('t')), "内容"),
            "8 工单标题不能超过200字");
  EXPECT_EQ(core.TicketCount(*core.UserIdOf(kPhone)), 0);
  EXPECT_EQ(post("PostNewGongDan", QString(PeerCore::kMaxTitleChars, QLatin1Char('t')), longest), "0 工单已提交");
  EXPECT_EQ(post("PostReplyGongDan", "", over), "8 回复内容不能超过10000字");
  // Characters the list carries as \u0001, six bytes each: the heaviest a reply can be.
  const QString heavy = QLatin1Char('a') + QString(PeerCore::kMaxMessageChars - 2, QChar(1)) + QLatin1Char('a');
  int replies = 0;
  QString refused;
  for (int i = 0; i < 100 && refused.isEmpty(); ++i) {
    const QString said = post("PostReplyGongDan", "", heavy);
    if (said.startsWith(QLatin1String("0 "))) {
      ++replies;
    } else {
      refused = said;
    }
  }
  // The ticket weighs 200 + 4 + (10,000 + 6 + 64) + (17 + 2 + 64) = 10,357 with the staff's
  // greeting, a reply 10,000 + 6 + 64 = 10,070: 10,357 + 48 x 10,070 = 493,717 fits in 500,000,
  // a 49th does not.
  EXPECT_EQ(replies, 48);
  EXPECT_EQ(refused, "8 工单内容已达上限，请关闭此工单后发起新的工单");
  const QByteArray list = c.Send("POST", "/app_login.php", Form({{"act", "GetGongDanList"}, {"token", token}})).body;
  EXPECT_LT(list.size(), 4 * 1024 * 1024);
  // Closed, it makes room for a new ticket.
  c.Post(Form({{"act", "CloseGongDan"}, {"token", token}, {"gid", "1"}}));
  EXPECT_EQ(post("PostNewGongDan", "标题", "内容"), "0 工单已提交");

  // An account's tickets together are bounded too. A new ticket weighs 2 + 4 + (2 + 6 + 64) +
  // 83 = 161 and takes 49 replies (161 + 49 x 10,070 = 493,591). Three such and the first
  // (493,717) hold 1,974,490; a fifth ticket brings 1,974,651, two replies 1,994,791, and a
  // third reply would pass 2,000,000.
  const auto reply = [&](int gid) {
    return Said(c.Post(
        Form({{"act", "PostReplyGongDan"}, {"token", token}, {"gid", QString::number(gid)}, {"center", heavy}})));
  };
  for (int gid = 2; gid <= 4; ++gid) {
    for (int i = 0; i < 49; ++i) ASSERT_EQ(reply(gid), "0 回复成功");
    ASSERT_EQ(reply(gid), "8 工单内容已达上限，请关闭此工单后发起新的工单");
    c.Post(Form({{"act", "CloseGongDan"}, {"token", token}, {"gid", QString::number(gid)}}));
    ASSERT_EQ(post("PostNewGongDan", "标题", "内容"), "0 工单已提交");
  }
  EXPECT_EQ(reply(5), "0 回复成功");
  EXPECT_EQ(reply(5), "0 回复成功");
  EXPECT_EQ(reply(5), "8 工单内容总量已达2000000字的上限，无法再提交");
}

// A state file that cannot be read is set aside, never written over, and the copy kept beside
// it at the last save takes its place; without a copy the service starts with no accounts.
TEST(PeerAttack, ATruncatedStateFileIsKeptAsideAndTheCopyServes) {
  const struct {
    const char* name;
    bool keepCopy;
    QString signIn;  // what the first user's sign-in answers afterwards
    int nextUid;
  } rows[] = {
      {"with the copy", true, "0 登录成功", 10003},
      {"without it", false, kWrong, 10001},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-damaged"));
    const QString state = dir + QStringLiteral("/state.json");
    {
      PeerCore core(dir, TestPeerOptions());
      core.Console = [](const QString&) {};
      DirectClient c{core, {}};
      ASSERT_EQ(CodeOf(c.Register(kPhone, kPassword)), 0);
      ASSERT_EQ(CodeOf(c.Register(QStringLiteral("13800000002"), kPassword)), 0);
    }
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray cut = file.readAll().left(file.size() / 2);
    file.resize(0);
    file.write(cut);
    file.close();
    if (!r.keepCopy) {
      ASSERT_TRUE(QFile::remove(state + QStringLiteral(".bak")));
    }

    PeerCore core(dir, TestPeerOptions());
    core.Console = [](const QString&) {};
    const QStringList aside = QDir(dir).entryList({QStringLiteral("state.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(mervoxtest::ReadBytes(dir + QLatin1Char('/') + aside[0]), cut);
    ASSERT_FALSE(core.LoadNotes().isEmpty());
    EXPECT_TRUE(core.LoadNotes()[0].contains(aside[0]));
    DirectClient c{core, {}};
    EXPECT_EQ(Said(c.Login(kPhone, kPassword, c.Captcha())), r.signIn);
    EXPECT_EQ(CodeOf(c.Register(QStringLiteral("13800000003"), kPassword)), 0);
    EXPECT_EQ(core.UserIdOf(QStringLiteral("13800000003")), r.nextUid);
    // The damaged file is still there, untouched by the saves since.
    EXPECT_EQ(mervoxtest::ReadBytes(dir + QLatin1Char('/') + aside[0]), cut);
  }
}

// The machine's clock set back a year while the service runs: the token just issued is the one
// kept, a lock-out lasts its 15 minutes, a picture and an SMS code still die after 10, and the
// SMS pacing is its minute. Ages are the steady clock's; a stored time later than now is now.
TEST(PeerAttack, AClockSetBackAYearChangesNoAgeAndDropsNoNewToken) {
  const QString newcomer = QStringLiteral("13800000009");
  const Attack rows[] = {
      {"a sign-in after five others keeps its token",
       [](Bench& b) {
         DirectClient c = b.Client();
         for (int i = 0; i < 5; ++i) b.Login(c, kPhone, kPassword);
         b.SetBack();
         const QString token = b.Token(b.Login(c, kPhone, kPassword));
         return QStringLiteral("%1, %2 tokens")
             .arg(Said(b.List(c, token)))
             .arg(b.core.TokenCount(*b.core.UserIdOf(kPhone)));
       },
       "0 , 5 tokens"},
      {"five wrong passwords lock the number for 15 minutes, not a year",
       [](Bench& b) {
         for (int i = 0; i < 5; ++i) b.SignInAnswer(kPhone, QStringLiteral("wrong"));
         b.SetBack();
         b.Pass(14 * 60);
         const QString during = b.SignInAnswer(kPhone, kPassword);
         b.Pass(61);
         return during + " / " + b.SignInAnswer(kPhone, kPassword);
       },
       kWrong + " after 0 ms / 0 登录成功 after 0 ms"},
      {"a picture 30 minutes old no longer signs up",
       [&](Bench& b) {
         DirectClient c = b.Client();
         const QString digits = c.Captcha();
         EXPECT_EQ(Said(b.Sms(c, newcomer, digits)), "0 验证码已发送");
         b.SetBack();
         b.Pass(30 * 60);
         return Said(b.Reg(c, newcomer, digits, b.core.LastSmsCode(newcomer)));
       },
       "101 图形验证码错误"},
      {"an SMS code 30 minutes old no longer signs up",
       [&](Bench& b) {
         DirectClient c = b.Client();
         EXPECT_EQ(Said(b.Sms(c, newcomer, c.Captcha())), "0 验证码已发送");
         const QString code = b.core.LastSmsCode(newcomer);
         b.SetBack();
         b.Pass(30 * 60);
         return Said(b.Reg(c, newcomer, c.Captcha(), code));
       },
       "4 短信验证码错误"},
      {"a new SMS code a minute after the last",
       [&](Bench& b) {
         DirectClient c = b.Client();
         EXPECT_EQ(Said(b.Sms(c, newcomer, c.Captcha())), "0 验证码已发送");
         b.SetBack();
         b.Pass(61);
         return Said(b.Sms(c, newcomer, c.Captcha()));
       },
       "0 验证码已发送"},
  };
  for (const Attack& a : rows) {
    SCOPED_TRACE(a.name);
    Bench b;
    b.Pass(61);  // past the sign-up's own SMS pacing
    EXPECT_EQ(a.run(b).toStdString(), a.expected.toStdString());
  }
}

// ---- over a socket

struct Wire {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-wire"));
  PeerCore core{dir, TestPeerOptions()};
  peer::PeerThread thread;
  quint16 port = 0;
  explicit Wire(const peer::PeerLimits& limits) : thread(core, limits) {
    core.Console = [](const QString&) {};
    port = thread.Start();
  }
  std::unique_ptr<QTcpSocket> Open() {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(s->waitForConnected(5000));
    return s;
  }
};

// Sends bytes and returns the status line of the answer, "closed" when the service hung up
// without one, or "open" when neither came within waitMs.
QString Exchange(QTcpSocket& s, const QByteArray& bytes, int waitMs = 10000) {
  if (s.state() != QAbstractSocket::ConnectedState) return QStringLiteral("closed");
  s.write(bytes);
  s.flush();
  QByteArray got;
  WaitFor(
      [&] {
        s.waitForReadyRead(qMin(20, waitMs));
        got += s.readAll();
        return got.contains("\r\n") || s.state() != QAbstractSocket::ConnectedState;
      },
      waitMs);
  got += s.readAll();
  if (got.isEmpty())
    return s.state() == QAbstractSocket::ConnectedState ? QStringLiteral("open") : QStringLiteral("closed");
  return QString::fromLatin1(got.left(got.indexOf("\r\n")));
}

// A caller that pipelines requests and never reads the answers: once its unsent answers pass
// the bound the service reads it no further, holds no more than that, and drops it when it has
// stayed so for the idle time. (Unbounded, the 70,000 requests would hold some 60 MB of answers.)
TEST(PeerAttack, APipeliningCallerThatNeverReadsHoldsBoundedMemory) {
  PeerCore core(QString(), TestPeerOptions());
  core.Console = [](const QString&) {};
  peer::PeerLimits limits;
  limits.maxUnsentBytes = 64 * 1024;
  limits.idleMs = 500;
  peer::PeerServer server(core, limits);  // on this thread: the test reads what it holds
  QString error;
  ASSERT_TRUE(server.Listen(0, error)) << error.toStdString();
  QTcpSocket s;
  s.setReadBufferSize(1);  // takes one byte of the answers, and no more
  s.connectToHost(QHostAddress::LocalHost, server.Port());
  ASSERT_TRUE(WaitFor([&] { return s.state() == QAbstractSocket::ConnectedState; }, 5000));
  const QByteArray one = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const int sent = 70000;
  s.write(one.repeated(sent));
  qsizetype most = 0;
  bool seen = false;
  EXPECT_TRUE(WaitFor(
      [&] {
        most = qMax(most, server.HeldBytes());
        seen = seen || server.ConnectionCount() == 1;
        return seen && server.ConnectionCount() == 0;
      },
      60000));
  // The bound, one answer, and what the socket and the request buffer hold (256 KB each at most).
  EXPECT_LT(most, 64 * 1024 + 600 * 1024);
  EXPECT_GT(core.RequestCount(QStringLiteral("/")), 0);
  EXPECT_LT(core.RequestCount(QStringLiteral("/")), sent);
}

// More callers than slots, each with a whole request sent before the service takes any of them:
// every one is answered. Only a caller with no whole request unanswered gives way, and one
// answered is closed in order, not reset. (Before, the oldest slot went whatever it had sent.)
TEST(PeerAttack, EveryWholeRequestIsAnsweredWhenCallersOutnumberTheSlots) {
  PeerCore core(QString(), TestPeerOptions());
  core.Console = [](const QString&) {};
  peer::PeerLimits limits;
  limits.maxConnections = 20;
  peer::PeerServer server(core, limits);  // on this thread: it takes nobody until the loop runs
  QString error;
  ASSERT_TRUE(server.Listen(0, error)) << error.toStdString();
  constexpr int kCallers = 45;  // within the listener's backlog of 50
  std::vector<std::unique_ptr<QTcpSocket>> callers;
  for (int i = 0; i < kCallers; ++i) {
    callers.push_back(std::make_unique<QTcpSocket>());
    QTcpSocket& c = *callers.back();
    c.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(c.waitForConnected(5000)) << "caller " << i;
    c.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(c.waitForBytesWritten(5000)) << "caller " << i;
  }
  QStringList said;
  for (auto& c : callers) {
    QByteArray got;
    WaitFor(
        [&] {
          got += c->readAll();
          return got.contains("\r\n") || c->state() != QAbstractSocket::ConnectedState;
        },
        10000);
    got += c->readAll();
    said << (got.contains("\r\n") ? QString::fromLatin1(got.left(got.indexOf("\r\n"))) : QStringLiteral("closed"));
  }
  EXPECT_EQ(said, QStringList(kCallers, QStringLiteral("HTTP/1.1 200 OK")));
  EXPECT_EQ(core.RequestCount(QStringLiteral("/")), kCallers);
}

// Everything a connection receives until the service closes it.
QByteArray AllUntilClosed(QTcpSocket& s) {
  QByteArray got;
  WaitFor(
      [&] {
        got += s.readAll();
        return s.state() != QAbstractSocket::ConnectedState;
      },
      kBackstopMs);
  return got + s.readAll();
}

// A 503 as the caller sees it: its reason and when to come again.
QString BusyAnswer(const QByteArray& got) {
  const qsizetype headEnd = got.indexOf("\r\n\r\n");
  QString retry = QStringLiteral("no Retry-After");
  for (const QByteArray& line : got.left(headEnd).split('\n')) {
    if (line.toLower().startsWith("retry-after:")) retry = QStringLiteral("Retry-After ") + line.mid(12).trimmed();
  }
  return QStringLiteral("%1 %2 (%3)")
      .arg(QString::fromLatin1(got.left(got.indexOf("\r\n"))), QString::fromUtf8(got.mid(headEnd + 4)), retry);
}

// Four callers announce bodies that fill the request budget between them and never finish them,
// then the owner signs in. Bytes are counted as they come, so bodies only announced hold next to
// nothing; bodies sent all but their last byte fill the budget, and the one that has waited
// longest gives way to the owner's whole sign-in, told why and when to come again. (Before,
// each announced body was reserved whole at once and the owner was refused until the bodies'
// deadline, minutes away, with an empty 503.) A body larger than the budget on its own is turned
// away with its reason.
TEST(PeerAttack, UnfinishedBodiesGiveWayToTheOwnersSignIn) {
  PeerCore core(QString(), TestPeerOptions());
  core.Console = [](const QString&) {};
  {
    DirectClient c{core, {}};
    ASSERT_EQ(CodeOf(c.Register(kPhone, kPassword)), 0);
  }
  peer::PeerLimits limits;
  limits.maxBufferedBytes = 1024 * 1024;
  const QByteArray head = "POST /app_login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ";
  // Each a quarter of the budget with its head: together they leave no room for a sign-in.
  const qsizetype quarter = limits.maxBufferedBytes / 4 - 100;
  const QByteArray filler = head + QByteArray::number(quarter) + "\r\n\r\n";
  const QString gaveWay = QStringLiteral(
      "HTTP/1.1 503 Service Unavailable 本机服务繁忙：请求未能及时发送完整，已让位给其他请求，请稍后再试 (Retry-After "
      "1)");
  const QString signedIn = QStringLiteral("HTTP/1.1 200 OK 0 登录成功");
  const struct {
    const char* name;
    qsizetype sent;  // of each body
    QString expected;
  } rows[] = {
      {"bodies announced, one byte sent", 1, signedIn + " | open open open open"},
      {"bodies sent all but their last byte", quarter - 1, signedIn + " | " + gaveWay + " open open open"},
  };
  const QByteArray form =
      Form({{"act", "Login"}, {"username", kPhone}, {"ver", "15"}, {"password", Md5Hex(kPassword)}});
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    peer::PeerServer server(core, limits);  // on this thread: the test sees what it holds
    QString error;
    ASSERT_TRUE(server.Listen(0, error)) << error.toStdString();
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 4; ++i) {
      fillers.push_back(std::make_unique<QTcpSocket>());
      fillers.back()->connectToHost(QHostAddress::LocalHost, server.Port());
      ASSERT_TRUE(WaitFor([&] { return fillers.back()->state() == QAbstractSocket::ConnectedState; }, kBackstopMs));
      fillers.back()->write(filler + QByteArray(r.sent, 'x'));
      // In the service, in this order, before the next comes.
      const qsizetype sent = (i + 1) * (filler.size() + r.sent);
      ASSERT_TRUE(
          WaitFor([&] { return server.HeldBytes() >= sent && server.ConnectionCount() == i + 1; }, kBackstopMs));
    }
    QTcpSocket owner;
    owner.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitFor([&] { return owner.state() == QAbstractSocket::ConnectedState; }, kBackstopMs));
    owner.write(head + QByteArray::number(form.size()) + "\r\nConnection: close\r\n\r\n" + form);
    const QByteArray got = AllUntilClosed(owner);
    const QJsonObject answer = QJsonDocument::fromJson(got.mid(got.indexOf("\r\n\r\n") + 4)).object();
    QString said = QStringLiteral("%1 %2 |").arg(QString::fromLatin1(got.left(got.indexOf("\r\n"))), Said(answer));
    // Whoever gave way was let go before the owner was answered: wait for their closes to arrive.
    const int turnedAway = 4 - server.ConnectionCount();
    WaitFor(
        [&] {
          return std::count_if(fillers.begin(), fillers.end(), [](const auto& f) {
                   return f->state() != QAbstractSocket::ConnectedState;
                 }) == turnedAway;
        },
        kBackstopMs);
    for (auto& f : fillers) {
      said += QLatin1Char(' ') +
              (f->state() == QAbstractSocket::ConnectedState ? QStringLiteral("open") : BusyAnswer(f->readAll()));
    }
    EXPECT_EQ(said.toStdString(), r.expected.toStdString());
  }
  // Alone beyond the budget.
  peer::PeerServer server(core, limits);
  QString error;
  ASSERT_TRUE(server.Listen(0, error)) << error.toStdString();
  QTcpSocket big;
  big.connectToHost(QHostAddress::LocalHost, server.Port());
  ASSERT_TRUE(WaitFor([&] { return big.state() == QAbstractSocket::ConnectedState; }, kBackstopMs));
  big.write(head + "2000000\r\n\r\n" + QByteArray(1500 * 1024, 'x'));
  EXPECT_EQ(BusyAnswer(AllUntilClosed(big)).toStdString(),
            "HTTP/1.1 503 Service Unavailable 本机服务繁忙：正在接收的请求已占满1 MB，请稍后再试 (Retry-After 1)");
}

struct WireAttack {
  const char* name;
  peer::PeerLimits limits;
  std::function<QString(Wire&)> run;
  QString expected;
};

TEST(PeerAttack, EachWireAttackGetsItsAnswer) {
  const QByteArray head = "POST /app_login.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const WireAttack attacks[] = {
      {"a signed length",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: +3\r\n\r\nabc"); },
       "HTTP/1.1 400 Bad Request"},
      {"two lengths",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 3\r\nContent-Length: 30\r\n\r\nabc"); },
       "HTTP/1.1 400 Bad Request"},
      {"a complete 70 KB header",
       {},
       [&](Wire& w) {
         return Exchange(*w.Open(), head + "X-Pad: " + QByteArray(70 * 1024, 'a') + "\r\nContent-Length: 0\r\n\r\n");
       },
       "HTTP/1.1 400 Bad Request"},
      {"a 70 KB header that never ends",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "X-Pad: " + QByteArray(70 * 1024, 'a')); },
       "HTTP/1.1 400 Bad Request"},
      {"a body above 16 MB announced",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 16777217\r\n\r\n"); },
       "HTTP/1.1 413 Payload Too Large"},
      {"a plain length still works",
       {},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 3\r\n\r\na=b"); },
       "HTTP/1.1 200 OK"},
      {"a half-sent request is closed once idle",
       {.idleMs = 200},
       [&](Wire& w) { return Exchange(*w.Open(), head + "Content-Length: 100\r\n\r\nab"); },
       "closed"},
      {"tricklers filling every slot: a fresh caller is answered, the oldest trickler goes",
       {.maxConnections = 3},
       [&](Wire& w) {
         std::vector<std::unique_ptr<QTcpSocket>> held;
         for (int i = 0; i < 3; ++i) {
           held.push_back(w.Open());
           held.back()->write("GET / HTTP/1.1\r\n");  // and never finished
           held.back()->flush();
           // Each in its slot before the next comes.
           EXPECT_EQ(Exchange(*held.back(), "H", 50), "open");
         }
         const QString fresh = Exchange(*w.Open(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
         return fresh + " / " + Exchange(*held[0], "o") + " " + Exchange(*held[1], "s", 50) + " " +
                Exchange(*held[2], "t", 50);
       },
       "HTTP/1.1 200 OK / closed open open"},
      {"every slot holding a request being answered: they are answered, a fresh caller is told why",
       {.maxConnections = 2},
       [&](Wire& w) {
         w.core.SetFault(QStringLiteral("/"), peer::PeerFault{.delayMs = 300});
         std::vector<std::unique_ptr<QTcpSocket>> held;
         for (int i = 0; i < 2; ++i) {
           held.push_back(w.Open());
           EXPECT_EQ(Exchange(*held.back(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 50), "open");
         }
         auto fresh = w.Open();
         fresh->write("GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
         QByteArray got;
         WaitFor(
             [&] {
               fresh->waitForReadyRead(20);
               got += fresh->readAll();
               return fresh->state() != QAbstractSocket::ConnectedState;
             },
             5000);
         got += fresh->readAll();
         QString said = QString::fromLatin1(got.left(got.indexOf("\r\n")));
         said += QString::fromUtf8(got).contains(QStringLiteral("本机服务繁忙")) ? " (busy)" : " (no reason)";
         for (auto& h : held) said += " / " + Exchange(*h, QByteArray());
         return said;
       },
       "HTTP/1.1 503 Service Unavailable (busy) / HTTP/1.1 200 OK / HTTP/1.1 200 OK"},
      {"a head trickled in a byte at a time is cut at its deadline",
       {.headMs = 300},
       [&](Wire& w) {
         auto s = w.Open();
         const QByteArray request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + QByteArray(200, 'a');
         // A byte every 30 ms keeps the idle timer from ever running out; the head's own
         // deadline does not move.
         for (char ch : request) {
           const QString said = Exchange(*s, QByteArray(1, ch), 30);
           if (said != QLatin1String("open")) return said;
         }
         return QStringLiteral("whole head sent, still open");
       },
       "HTTP/1.1 408 Request Timeout"},
      {"a body short of its length is cut at its deadline",
       {.headMs = 300, .bodyBytesPerSec = 1000},
       [&](Wire& w) {
         auto s = w.Open();
         Exchange(*s, head + "Content-Length: 200\r\n\r\nab", 10);
         // 300 ms and 200 bytes at 1,000 a second: 500 ms in all, however the bytes trickle.
         for (int i = 0; i < 190; ++i) {
           const QString said = Exchange(*s, "c", 30);
           if (said != QLatin1String("open")) return said;
         }
         return QStringLiteral("body nearly sent, still open");
       },
       "HTTP/1.1 408 Request Timeout"},
      {"a partial body beyond the memory cap is turned away",
       {.maxBufferedBytes = 1024 * 1024},
       [&](Wire& w) {
         return Exchange(*w.Open(), head + "Content-Length: 2000000\r\n\r\n" + QByteArray(1500 * 1024, 'x'));
       },
       "HTTP/1.1 503 Service Unavailable"},
  };
  for (const WireAttack& a : attacks) {
    SCOPED_TRACE(a.name);
    Wire w(a.limits);
    ASSERT_NE(w.port, 0);
    EXPECT_EQ(a.run(w).toStdString(), a.expected.toStdString());
  }
}

}  // namespace
