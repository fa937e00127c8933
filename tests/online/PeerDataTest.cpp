// What the local service keeps: a change is answered as done only once it is on disk, a refused
// post leaves no file behind, and what one account may store is bounded.

#include "PeerFixture.h"

#include "IniFile.h"
#include "UnitOptionFunc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace onlinetest;
using peer::PeerCore;

namespace {

QString Answered(const QJsonObject& o) {
  return QStringLiteral("%1 %2")
      .arg(o.value(QStringLiteral("code")).toInt(-1))
      .arg(o.value(QStringLiteral("msg")).toString());
}
QString TokenOf(const QJsonObject& o) {
  const QString lic = o.value(QStringLiteral("lic")).toString();
  return lic.mid(lic.indexOf(QLatin1Char('.')) + 1);
}
// The message paragraph of a form page.
QString PageSays(const peer::PeerReply& r) {
  static const QRegularExpression para(QStringLiteral("<p class=\"(?:msg|ok)\">([^<]*)</p>"));
  return para.match(QString::fromUtf8(r.body)).captured(1);
}

const QString kOwner = QStringLiteral("13800000001");
const QString kNewcomer = QStringLiteral("13800000002");
const QString kSecret = QStringLiteral("secret12");
const QString kDiskFull = QStringLiteral("No space left on device");
const QString kNotKept = QStringLiteral("数据保存失败，本次操作未生效，请稍后再试");

// A service over a folder whose disk refuses, when the row says so, every write whose path
// holds a fragment; started again over the same folder to see what the disk kept.
struct Shelf {
  QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-data"));
  QString refuse;                   // empty: the disk takes everything
  bool refuseAfterWriting = false;  // the refused write reports its failure only once the file is whole
  QStringList warned;
  QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
  std::unique_ptr<PeerCore> core;
  QString token;  // the owner's

  Shelf() {
    peer::PeerOptions options = TestPeerOptions();
    options.writeFile = [this](const QString& path, const QByteArray& bytes) {
      if (refuse.isEmpty() || !path.contains(refuse)) return WriteFileAtomic(path, bytes);
      if (refuseAfterWriting) WriteFileAtomic(path, bytes);
      return QStringLiteral("无法保存文件“%1”：%2").arg(path, kDiskFull);
    };
    const auto start = [this, options] {
      core.reset();
      core = std::make_unique<PeerCore>(dir, options);
      core->Console = [](const QString&) {};
      core->Warn = [this](const QString& line) { warned << line; };
      core->SetClock([this] { return now; });
    };
    restart = start;
    start();
    DirectClient c = Client();
    token = TokenOf(c.Register(kOwner, kSecret));
    now = now.addSecs(61);  // past the pacing of the sign-up's SMS code
  }
  std::function<void()> restart;
  DirectClient Client() { return DirectClient{*core, {}}; }
  int Owner() const { return *core->UserIdOf(kOwner); }
  QJsonObject Act(std::initializer_list<std::pair<const char*, QString>> fields) {
    DirectClient c = Client();
    return c.Post(Form(fields));
  }
  QJsonObject Ticket(const char* act, const QByteArray& file = QByteArray()) {
    DirectClient c = Client();
    const QByteArray gid = QByteArray::number(core->LatestTicket(Owner()) ? core->LatestTicket(Owner())->gid : 0);
    const QByteArray body = Multipart("b",
                                      {{"act", act},
                                       {"token", token.toUtf8()},
                                       {"ver", "15"},
                                       {"Titel", "算不出"},
                                       {"type", "BUG"},
                                       {"center", "内容"},
                                       {"gid", gid}},
                                      file.isEmpty() ? QByteArray() : "log.zip", file);
    return QJsonDocument::fromJson(c.Send("POST", "/app_login.php", body, "multipart/form-data; boundary=b").body)
        .object();
  }
  QStringList Files() const { return QDir(dir + QStringLiteral("/attachments")).entryList(QDir::Files); }
  // What the service holds, read without changing anything.
  QString Kept() {
    const int accounts = (core->UserIdOf(kOwner) ? 1 : 0) + (core->UserIdOf(kNewcomer) ? 1 : 0);
    const std::optional<peer::PeerTicketView> t = core->LatestTicket(Owner());
    const QJsonArray invited =
        Act({{"act", "GetYaoQingInfo"}, {"token", token}, {"ver", "15"}}).value(QStringLiteral("yq_list")).toArray();
    return QStringLiteral("%1 accounts, %2 tokens, options %3, tickets %4%5, %6 invited, %7 files")
        .arg(accounts)
        .arg(core->TokenCount(Owner()))
        .arg(core->ServerOptions(Owner()).value_or(QStringLiteral("-")))
        .arg(core->TicketCount(Owner()))
        .arg(t ? QStringLiteral(" (%1, %2 messages)").arg(t->open ? "open" : "closed").arg(t->messages.size())
               : QString())
        .arg(invited.size())
        .arg(Files().size());
  }
};

struct Refusal {
  const char* name;
  QString refuse;                      // what the disk refuses while the act runs
  std::function<void(Shelf&)> before;  // with room on the disk
  std::function<QString(Shelf&)> act;  // what it answers
  QString answer;
  QString kept;  // in memory at once, and on disk after a restart with room again
};

// Every change the disk will not take is refused in the protocol's own form, nothing of it is
// kept, and the terminal names the file and the reason; with room again, a restart finds what
// the answers said.
TEST(PeerData, AChangeTheDiskRefusesIsRefusedAndNotKept) {
  const QString refused = QStringLiteral("7 ") + kNotKept;
  const QString nothingNew = QStringLiteral("1 accounts, 1 tokens, options -, tickets 0, 0 invited, 0 files");
  const QString oneTicket =
      QStringLiteral("1 accounts, 1 tokens, options -, tickets 1 (open, 2 messages), 0 invited, 0 files");
  const auto openTicket = [](Shelf& s) { ASSERT_EQ(Answered(s.Ticket("PostNewGongDan")), "0 工单已提交"); };
  const Refusal rows[] = {
      {"a sign-up", "state.json", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         return Answered(c.Register(kNewcomer, kSecret));
       },
       refused, nothingNew},
      {"a refused sign-up's SMS code signs up once there is room", "state.json", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         const QString first = Answered(c.Register(kNewcomer, kSecret));
         s.refuse.clear();
         const QJsonObject again = c.Post(Form({{"act", "RegNewUser"},
                                                {"phone", kNewcomer},
                                                {"ver", "15"},
                                                {"password", kSecret},
                                                {"hid", "aGlk"},
                                                {"vercode", c.Captcha()},
                                                {"Codecode", s.core->LastSmsCode(kNewcomer)}}));
         return first + " / " + Answered(again);
       },
       refused + " / 0 注册成功", "2 accounts, 1 tokens, options -, tickets 0, 0 invited, 0 files"},
      {"a sign-up through the owner's invitation link", "state.json", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         const QByteArray target = "/reg?yq=YQ" + QByteArray::number(s.Owner());
         c.Send("POST", target, Form({{"step", "sms"}, {"phone", kNewcomer}, {"vercode", c.Captcha()}}));
         return PageSays(c.Send("POST", target,
                                Form({{"step", "password"},
                                      {"phone", kNewcomer},
                                      {"code", s.core->LastSmsCode(kNewcomer)},
                                      {"password", "new-secret"},
                                      {"password2", "new-secret"}})));
       },
       kNotKept, nothingNew},
      {"a password reset", "state.json", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         c.Send("POST", "/Retpass.html", Form({{"step", "sms"}, {"phone", kOwner}, {"vercode", c.Captcha()}}));
         return PageSays(c.Send("POST", "/Retpass.html",
                                Form({{"step", "password"},
                                      {"phone", kOwner},
                                      {"code", s.core->LastSmsCode(kOwner)},
                                      {"password", "new-secret"},
                                      {"password2", "new-secret"}})));
       },
       kNotKept, nothingNew},
      {"a sign-in", "state.json", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         return Answered(c.Login(kOwner, kSecret));
       },
       refused, nothingNew},
      {"a sign-out", "state.json", nullptr,
       [](Shelf& s) {
         return Answered(s.Act({{"act", "LogOut"}, {"token", s.token}, {"ver", "15"}}));
       },
       refused, nothingNew},
      {"options", "state.json", nullptr,
       [](Shelf& s) {
         return Answered(s.Act({{"act", "SyncWebOptions"},
                                {"token", s.token},
                                {"ver", "15"},
                                {"modify", "100"},
                                {"options", "[options]\nA=1"}}));
       },
       refused, nothingNew},
      {"a new ticket whose file was stored before the state file was refused", "state.json", nullptr,
       [](Shelf& s) { return Answered(s.Ticket("PostNewGongDan", "PK\x03\x04zip")); }, refused, nothingNew},
      {"a reply whose file is refused", "attachments/", openTicket,
       [](Shelf& s) { return Answered(s.Ticket("PostReplyGongDan", "PK\x03\x04zip")); }, "7 附件保存失败", oneTicket},
      {"a close", "state.json", openTicket,
       [](Shelf& s) {
         const QString gid = QString::number(s.core->LatestTicket(s.Owner())->gid);
         return Answered(s.Act({{"act", "CloseGongDan"}, {"token", s.token}, {"ver", "15"}, {"gid", gid}}));
       },
       refused, oneTicket},
      {"the staff's answer typed at the console", "state.json", openTicket,
       [](Shelf& s) { return s.core->ConsoleCommand(QStringLiteral("staff 13800000001 请上传日志")); }, kNotKept,
       oneTicket},
      {"only the copy beside the state file refused: the state file holds the change", "state.json.bak", nullptr,
       [](Shelf& s) {
         DirectClient c = s.Client();
         return Answered(c.Register(kNewcomer, kSecret));
       },
       "0 注册成功", "2 accounts, 1 tokens, options -, tickets 0, 0 invited, 0 files"},
      // A failure told for a sign-up the next start finds would send the user to sign up again.
      {"the state file whole, its write reporting a failure after: the sign-up is kept and answered so", "state.json",
       [](Shelf& s) { s.refuseAfterWriting = true; },
       [](Shelf& s) {
         DirectClient c = s.Client();
         return Answered(c.Register(kNewcomer, kSecret));
       },
       "0 注册成功", "2 accounts, 1 tokens, options -, tickets 0, 0 invited, 0 files"},
  };
  for (const Refusal& r : rows) {
    SCOPED_TRACE(r.name);
    Shelf s;
    if (r.before) r.before(s);
    s.refuse = r.refuse;
    EXPECT_EQ(r.act(s).toStdString(), r.answer.toStdString());
    EXPECT_EQ(s.Kept().toStdString(), r.kept.toStdString());
    const QString said = s.warned.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(s.dir) && said.contains(r.refuse) && said.contains(kDiskFull)) << said.toStdString();
    s.refuse.clear();
    s.restart();
    EXPECT_EQ(s.Kept().toStdString(), r.kept.toStdString());
  }
}

struct Overflow {
  const char* name;
  std::function<void(Shelf&)> before;
  std::function<QString(Shelf&)> act;
  QString answer;
};

// A post that is refused stores no file: every check comes before the file is written. And one
// account's store is bounded, with a clear message at the bound.
TEST(PeerData, ARefusedPostLeavesNoFileAndAnAccountsStoreIsBounded) {
  const QByteArray tenMb(PeerCore::kMaxAttachmentBytes, 'z');
  const Overflow rows[] = {
      {"a reply with a 10 MB file to a ticket that does not exist", nullptr,
       [&](Shelf& s) { return Answered(s.Ticket("PostReplyGongDan", tenMb)); }, "5 工单不存在或已关闭"},
      {"a new ticket with a file while one is open",
       [](Shelf& s) { ASSERT_EQ(Answered(s.Ticket("PostNewGongDan")), "0 工单已提交"); },
       [](Shelf& s) { return Answered(s.Ticket("PostNewGongDan", "PK")); }, "2 您还有未关闭的工单"},
      {"a sixth file, of one byte, once five of 10 MB are kept",
       [&](Shelf& s) {
         ASSERT_EQ(Answered(s.Ticket("PostNewGongDan", tenMb)), "0 工单已提交");
         for (int i = 0; i < 4; ++i) ASSERT_EQ(Answered(s.Ticket("PostReplyGongDan", tenMb)), "0 回复成功");
       },
       [](Shelf& s) { return Answered(s.Ticket("PostReplyGongDan", "x")); }, "8 附件总量已达50M的上限，无法再上传附件"},
      {"a 51st ticket once fifty are closed",
       [](Shelf& s) {
         for (int i = 0; i < 50; ++i) {
           ASSERT_EQ(Answered(s.Ticket("PostNewGongDan")), "0 工单已提交");
           const QString gid = QString::number(s.core->LatestTicket(s.Owner())->gid);
           ASSERT_EQ(Answered(s.Act({{"act", "CloseGongDan"}, {"token", s.token}, {"gid", gid}})), "0 工单已关闭");
         }
       },
       [](Shelf& s) { return Answered(s.Ticket("PostNewGongDan", "PK")); },
       "8 已关闭的工单已达50个的上限，无法发起新的工单"},
      // 65,536 bytes: the largest options file the program reads. 21,846 characters of three
      // bytes each are 65,538 (21,845 would be 65,535).
      {"options one byte over 64 KB, and in three-byte characters", nullptr,
       [](Shelf& s) {
         const auto sync = [&](const QString& text) {
           return Answered(
               s.Act({{"act", "SyncWebOptions"}, {"token", s.token}, {"modify", "100"}, {"options", text}}));
         };
         return sync(QStringLiteral("[options]\n") + QString(65536 - 10 + 1, QLatin1Char('a'))) + " / " +
                sync(QString(21846, QChar(0x4E2D)));
       },
       "8 配置超过64KB，无法同步到服务器 / 8 配置超过64KB，无法同步到服务器"},
  };
  for (const Overflow& r : rows) {
    SCOPED_TRACE(r.name);
    Shelf s;
    if (r.before) r.before(s);
    const QStringList files = s.Files();
    const QByteArray state = mervoxtest::ReadBytes(s.dir + QStringLiteral("/state.json"));
    EXPECT_EQ(r.act(s).toStdString(), r.answer.toStdString());
    EXPECT_EQ(s.Files(), files);
    EXPECT_EQ(mervoxtest::ReadBytes(s.dir + QStringLiteral("/state.json")), state);
  }
  // At the bound itself options are still taken.
  Shelf s;
  EXPECT_EQ(Answered(s.Act({{"act", "SyncWebOptions"},
                            {"token", s.token},
                            {"modify", "100"},
                            {"options", QStringLiteral("[options]\n") + QString(65536 - 10, QLatin1Char('a'))}})),
            "0 配置已同步到服务器");
}

// ---- the built service, one process per start

// The digits of a picture code, read against the service's drawing of each digit alone.
QString ReadPicture(const QByteArray& png) {
  const QImage img = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
  QImage refs[10];
  for (int d = 0; d < 10; ++d) {
    refs[d] = QImage::fromData(peer::DrawCaptchaPng(QString::number(d))).convertToFormat(QImage::Format_RGB32);
  }
  const int cell = (img.width() - refs[0].width()) / 3;  // four digits
  QString digits;
  for (int i = 0; i < 4; ++i) {
    int best = -1, bestDiff = 0;
    for (int d = 0; d < 10; ++d) {
      int diff = 0;
      for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < cell + 3; ++x) {
          diff += qAbs(qGray(img.pixel(i * cell + x, y)) - qGray(refs[d].pixel(x, y))) > 60 ? 1 : 0;
        }
      }
      if (best < 0 || diff < bestDiff) {
        best = d;
        bestDiff = diff;
      }
    }
    digits += QString::number(best);
  }
  return digits;
}

// mervox-peer over a folder, its files bounded in size when asked: a write past the bound fails
// as on a full disk (the process ignores the signal such a write raises). Every wait is for an
// event: the line the service prints, the answer and close of a connection (each request says
// Connection: close), the end of the process. The built service hashes a password with its full
// round count, which takes seconds under the sanitizer and many more on a loaded machine; only
// the backstop bounds the waits.
struct Service {
  QProcess p;
  quint16 port = 0;
  QByteArray out;
  QByteArray cookie;

  Service(const QString& dir, qint64 fileLimit) {
    p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-peer"));
    p.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dir});
    if (fileLimit > 0) {
      p.setChildProcessModifier([fileLimit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
      });
    }
    p.start();
    const QByteArray prefix = "listening on 127.0.0.1:";
    WaitFor(
        [&] {
          p.waitForReadyRead(20);
          out += p.readAllStandardOutput();
          return out.contains(prefix) && out.indexOf('\n', out.indexOf(prefix)) > 0;
        },
        kBackstopMs);
    const qsizetype at = out.indexOf(prefix);
    port = at < 0 ? 0 : static_cast<quint16>(out.mid(at + prefix.size(), 6).trimmed().toInt());
  }
  ~Service() {
    p.terminate();
    if (!p.waitForFinished(kBackstopMs)) p.kill();
    p.waitForFinished(kBackstopMs);
  }
  // One request on a connection of its own; the body of the answer, its cookie kept.
  QByteArray Call(const QByteArray& method, const QByteArray& target, const QByteArray& body = QByteArray()) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(kBackstopMs)) return QByteArray();
    QByteArray request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!cookie.isEmpty()) request += "Cookie: " + cookie + "\r\n";
    if (!body.isEmpty()) request += "Content-Type: application/x-www-form-urlencoded\r\n";
    s.write(request + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray got;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(kBackstopMs)) got += s.readAll();
    got += s.readAll();
    const qsizetype headEnd = got.indexOf("\r\n\r\n");
    for (const QByteArray& line : got.left(headEnd).split('\n')) {
      if (line.toLower().startsWith("set-cookie:")) cookie = line.mid(11).trimmed().split(';').first();
    }
    return headEnd < 0 ? QByteArray() : got.mid(headEnd + 4);
  }
  QString Post(const QByteArray& body) {
    return Answered(QJsonDocument::fromJson(Call("POST", "/app_login.php", body)).object());
  }
  QString Picture() { return ReadPicture(Call("GET", "/zb_users/plugin/tarvo_us/function/yanzhengcode.php")); }
  QString SmsCode(const QString& phone) {
    const QByteArray line = (QStringLiteral("短信验证码 %1: ").arg(phone)).toUtf8();
    WaitFor(
        [&] {
          p.waitForReadyRead(20);
          out += p.readAllStandardOutput();
          return out.contains(line) && out.size() >= out.indexOf(line) + line.size() + 6;
        },
        kBackstopMs);
    const qsizetype at = out.indexOf(line);
    return at < 0 ? QString() : QString::fromLatin1(out.mid(at + line.size(), 6));
  }
  QString SignUp(const QString& phone) {
    cookie.clear();
    const QString digits = Picture();
    Post(Form({{"act", "SendPhoneVFCode"}, {"phone", phone}, {"ver", "15"}, {"vercode", digits}}));
    return Post(Form({{"act", "RegNewUser"},
                      {"phone", phone},
                      {"ver", "15"},
                      {"password", kSecret},
                      {"hid", "aGlk"},
                      {"vercode", digits},
                      {"Codecode", SmsCode(phone)}}));
  }
  QString SignIn(const QString& phone) {
    cookie.clear();
    return Post(Form({{"act", "Login"}, {"username", phone}, {"ver", "15"}, {"password", Md5Hex(kSecret)}}));
  }
};

// A folder that takes no more: the sign-ups past the point are refused, the terminal says which
// file and why, and after a restart with room every account that was answered 注册成功 signs in
// and none of the refused.
TEST(PeerData, AFullDataFolderRefusesSignUpsAndKeepsEveryAcknowledgedOne) {
  const QString dir = mervoxtest::MakeTempDir(QStringLiteral("peer-full"));
  QStringList signedUp;
  QByteArray terminal;
  {
    Service full(dir, 1500);  // room for a couple of accounts
    ASSERT_NE(full.port, 0) << full.p.readAllStandardError().toStdString();
    for (int i = 0; i < 40 && signedUp.count(QStringLiteral("refused")) < 2; ++i) {
      const QString said = full.SignUp(QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')));
      signedUp << (said.startsWith(QStringLiteral("0 注册成功")) ? QStringLiteral("kept")
                   : said == QStringLiteral("7 ") + kNotKept     ? QStringLiteral("refused")
                                                                 : said);
    }
    full.p.terminate();
    full.p.waitForFinished(kBackstopMs);
    terminal = full.p.readAllStandardError();
  }
  // Some kept, then every one refused.
  const qsizetype kept = signedUp.count(QStringLiteral("kept"));
  EXPECT_GT(kept, 0);
  EXPECT_EQ(signedUp.mid(kept), QStringList(2, QStringLiteral("refused"))) << signedUp.join(' ').toStdString();
  EXPECT_TRUE(terminal.contains((dir + QStringLiteral("/state.json")).toUtf8()) && terminal.contains("File too large"))
      << terminal.toStdString();

  Service roomy(dir, 0);
  QStringList signIns;
  for (int i = 0; i < signedUp.size(); ++i) {
    const QString said = roomy.SignIn(QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')));
    signIns << (said == QStringLiteral("0 登录成功")           ? QStringLiteral("kept")
                : said == QStringLiteral("1 用户名或密码错误") ? QStringLiteral("refused")
                                                               : said);
  }
  EXPECT_EQ(signIns, signedUp);
}

// A start from the kept copy writes the state file from it before it answers anything: the
// next start finds every account there, and the copy is never the last good one left.
TEST(PeerData, AStartFromTheCopyWritesTheStateFileSoTheNextStartKeepsEveryAccount) {
  const struct {
    const char* name;
    bool cut;  // the state file cut in half; otherwise gone
    const char* said;
  } rows[] = {
      {"a state file cut in half", true, "started from "},
      {"a state file gone", false, "is missing: started from "},
  };
  // The owner (one token), an open ticket with its greeting and one file.
  const QString everything =
      QStringLiteral("1 accounts, 1 tokens, options -, tickets 1 (open, 2 messages), 0 invited, 1 files");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Shelf s;
    ASSERT_EQ(Answered(s.Ticket("PostNewGongDan", "PK")), "0 工单已提交");
    const QString state = s.dir + QStringLiteral("/state.json");
    if (r.cut) {
      const QByteArray whole = mervoxtest::ReadBytes(state);
      QFile f(state);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(whole.left(whole.size() / 2));
    } else {
      ASSERT_TRUE(QFile::remove(state));
    }
    s.restart();
    const QString notes = s.core->LoadNotes().join(QLatin1Char('\n'));
    EXPECT_TRUE(notes.contains(QString::fromUtf8(r.said) + state + QStringLiteral(".bak"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(state + QStringLiteral(" is written anew from it"))) << notes.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(mervoxtest::ReadBytes(state)).isObject());
    EXPECT_EQ(s.Kept().toStdString(), everything.toStdString());
    s.restart();  // nothing changed since
    EXPECT_EQ(s.core->LoadNotes(), QStringList());
    EXPECT_EQ(s.Kept().toStdString(), everything.toStdString());
    // The next change leaves both files whole.
    EXPECT_EQ(Answered(s.Ticket("PostReplyGongDan")), "0 回复成功");
    EXPECT_EQ(mervoxtest::ReadBytes(state), mervoxtest::ReadBytes(state + QStringLiteral(".bak")));
  }
}

// A file in attachments/ that no message names (the service killed between storing a post's
// file and saving the post) is removed at the next start; one named stays. A start that could
// not read the accounts removes nothing: the files may be all that is left of them.
TEST(PeerData, AStartRemovesAttachmentFilesNoMessageNames) {
  const struct {
    const char* name;
    bool unreadable;  // the state file and its copy both unreadable
    int files;        // left in attachments/
  } rows[] = {
      {"accounts read", false, 1},
      {"accounts unreadable", true, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Shelf s;
    ASSERT_EQ(Answered(s.Ticket("PostNewGongDan", "PK named")), "0 工单已提交");
    ASSERT_EQ(s.Files().size(), 1);
    const QString named = s.Files().first();
    const QString stray = s.dir + QStringLiteral("/attachments/0123456789abcdef01234567.bin");
    ASSERT_TRUE(WriteFileAtomic(stray, QByteArray(303, 's')).isEmpty());
    if (r.unreadable) {
      for (const char* name : {"/state.json", "/state.json.bak"}) {
        ASSERT_TRUE(WriteFileAtomic(s.dir + QLatin1String(name), "{cut").isEmpty());
      }
    }
    s.restart();
    EXPECT_EQ(s.Files().size(), r.files);
    EXPECT_TRUE(s.Files().contains(named));
    EXPECT_EQ(s.core->LoadNotes().join(QLatin1Char('\n')).contains(QStringLiteral("removed ") + stray), !r.unreadable);
    if (!r.unreadable) {
      ASSERT_TRUE(s.core->LatestTicket(s.Owner()));
      EXPECT_EQ(s.core->LatestTicket(s.Owner())->messages[0].attachment, QByteArray("PK named"));
    }
  }
}

}  // namespace
