// The local peer's protocol, spoken to its core directly (no sockets), and once as a process.

#include "PeerFixture.h"

#include "IniFile.h"
#include "OptionsMerge.h"
#include "PeerFolder.h"

#include "UnitCommonFunc.h"
#include "UnitNetFunc.h"
#include "UnitOptionFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using namespace onlinetest;
using peer::PeerCore;

namespace {

// A reply without a numeric "code" reads as -1: an empty body, something that is not JSON, or a
// code sent as the string "1". So a check for 0 fails on a broken answer, while a check for "not
// 0" passes on one.
int Code(const QJsonObject& o) { return o.value(QStringLiteral("code")).toInt(-1); }

// Each test gets its own temporary folder and a core over it. A restart of the service is played
// by assigning a new core over the same `dir`. That assignment builds the new core before it
// destroys the old one, so the new one finds only what was already on disk, not anything a
// destructor would write.
class PeerCoreTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = mervoxtest::MakeTempDir(QStringLiteral("peer-core"));
    core = std::make_unique<PeerCore>(dir, TestPeerOptions());
    // The hook belongs to this core object. A core a test puts in its place starts without it, so
    // its lines do not reach `console` unless the test sets the hook again.
    core->Console = [this](const QString& line) { console << line; };
  }
  // The client refers to the core of the moment. After `core` is replaced, an earlier client must
  // not be used again and a new one has to be made.
  DirectClient Client() { return DirectClient{*core, {}}; }
  // A signed-in user's token.
  QString SignedIn(const QString& phone = QStringLiteral("13900000002")) {
    DirectClient c = Client();
    const QString lic = c.Register(phone, QStringLiteral("secret1")).value(QStringLiteral("lic")).toString();
    // The token is what follows the first dot: "abc.tok" has its dot at 3, so mid(4) gives "tok".
    // Without a dot indexOf gives -1 and the whole text comes back, so a failed registration with
    // an empty lic yields an empty token.
    return lic.mid(lic.indexOf(QLatin1Char('.')) + 1);
  }

  // Outlives the core, so a second core over it sees the accounts, tokens and tickets of the
  // first.
  QString dir;
  std::unique_ptr<PeerCore> core;
  // Lines the first core printed, oldest first. Tests count them to tell whether an SMS code was
  // really sent.
  QStringList console;
};

// Separators cost nothing and the number of fields is bounded, so that what parsing builds stays
// a small multiple of the body: 16 MB of "&" once built 16 million empty pieces (400 MB).
TEST(PeerForm, ABodyOfSeparatorsOrOfCountlessFieldsBuildsLittle) {
  // Gives "f0=v&" to "f63=v&". The "&" at the end lets the next row append "g=1" as a 65th field
  // without a separator of its own.
  const QByteArray sixtyFour = [] {
    QByteArray b;
    for (int i = 0; i < 64; ++i) b += "f" + QByteArray::number(i) + "=v&";
    return b;
  }();
  const struct {
    const char* name;
    QByteArray body;
    // The size of the parsed map, that is the distinct names kept. 65 pairs named "a" therefore
    // give 1, although the limit has counted every pair.
    int fields;
    // False when the body held more than 64 pairs. The first 64 are still in the map then, so a
    // caller has to look at this flag and not at the size.
    bool whole;
  } rows[] = {
      {"16 MB of separators", QByteArray(16 * 1024 * 1024 - 1, '&'), 0, true},
      {"separators around one field", "&&&&a=1&&&&", 1, true},
      {"64 fields, the most a form may carry", sixtyFour, 64, true},
      {"a 65th field", sixtyFour + "g=1", 64, false},
      {"65 pairs of one name count as 65", QByteArray("a=1&").repeated(65), 1, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts as the opposite of what is expected, so a parser that left the flag unwritten would
    // fail in every row.
    bool whole = !r.whole;
    EXPECT_EQ(peer::ParseFormBody(r.body, &whole).size(), r.fields);
    EXPECT_EQ(whole, r.whole);
  }
}

// What a form of too many fields gets: refused whole, nothing done.
TEST(PeerForm, AFormOfTooManyFieldsIsRefused) {
  // An empty folder name keeps the core in memory, which is enough here because no row is meant to
  // store anything.
  PeerCore core(QString(), TestPeerOptions());
  core.Console = [](const QString&) {};
  DirectClient c{core, {}};
  // 70 pairs, over the limit of 64. The form row puts its act behind them, so the 400 has to come
  // from the count, with no attempt to run whatever act was read.
  const QByteArray many = QByteArray("x=1&").repeated(70);
  const QList<std::pair<QByteArray, QByteArray>> parts(70, {"x", "1"});
  // The third row has a single part, so its 400 is owed to the size of the part's head and not to
  // the number of fields. The last row shows the other side: a megabyte of separators uses up none
  // of the limit, the act after it is still read, and an unknown act is answered with HTTP 200.
  const struct {
    const char* name;
    QByteArray body, type;
    int status;
  } rows[] = {
      {"a form body", many + "act=SendPhoneVFCode", "application/x-www-form-urlencoded", 400},
      {"a multipart body", Multipart("b0", parts), "multipart/form-data; boundary=b0", 400},
      {"a multipart part with an 9 KB head", Multipart("b0", {{"act\"; x=\"" + QByteArray(9 * 1024, 'y'), "z"}}),
       "multipart/form-data; boundary=b0", 400},
      {"a form body of separators", QByteArray(1024 * 1024, '&') + "act=nothing", "application/x-www-form-urlencoded",
       200},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.Send("POST", "/app_login.php", r.body, r.type).status, r.status);
  }
}

// A "+" has to become a blank before the percent escapes are decoded. In the other order "a%2Bb"
// would first turn into "a+b" and then wrongly into "a b".
TEST(PeerForm, FieldsDecodeByTheFormRules) {
  const auto f = peer::ParseFormBody("a=1+2&b=x%26y&c=%E4%B8%AD&d=&e&p=a%2Bb&hid=aGlk%0D%0AZA%3D%3D&a=again");
  EXPECT_EQ(f.value("a"), QStringLiteral("1 2"));  // the first of a repeated name counts
  EXPECT_EQ(f.value("b"), QStringLiteral("x&y"));
  EXPECT_EQ(f.value("c"), QStringLiteral("中"));
  // contains() is asked as well because value() also gives an empty text for a name that is
  // absent. "d=" and a bare "e" must both count as sent and empty.
  EXPECT_TRUE(f.contains("d") && f.value("d").isEmpty());
  EXPECT_TRUE(f.contains("e") && f.value("e").isEmpty());
  EXPECT_EQ(f.value("p"), QStringLiteral("a+b"));
  // A line break inside a value arrives unchanged, neither trimmed nor turned into a lone "\n".
  EXPECT_EQ(f.value("hid"), QStringLiteral("aGlk\r\nZA=="));
}

TEST_F(PeerCoreTest, CaptchaIsAPngWithAHostOnlySessionCookie) {
  DirectClient c = Client();
  const peer::PeerReply r = c.Send("GET", "/zb_users/plugin/tarvo_us/function/yanzhengcode.php?r=0.123");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "image/png");
  QImage img;
  // Decoding the picture proves the body is a real PNG, which the content type alone would not.
  ASSERT_TRUE(img.loadFromData(r.body, "PNG"));
  EXPECT_GT(img.width(), img.height());
  const QByteArray cookie = r.Header("Set-Cookie");
  EXPECT_TRUE(cookie.contains("HttpOnly"));
  // Without a Domain attribute a cookie goes back only to the host that set it. Attribute names
  // are case-insensitive, hence the lower-casing before the search.
  EXPECT_FALSE(cookie.toLower().contains("domain="));
  // The cookie's value, the part after "=", is the key under which the core keeps this session's
  // digits.
  const QString digits = core->CaptchaOf(QString::fromLatin1(c.cookie.mid(c.cookie.indexOf('=') + 1)));
  EXPECT_EQ(digits.size(), 4);
  // Another picture in the same session replaces the digits, not the cookie.
  EXPECT_TRUE(
      c.Send("GET", "/zb_users/plugin/tarvo_us/function/yanzhengcode.php?r=0.5").Header("Set-Cookie").isEmpty());
}

// The steps form one sequence in one session, and their order matters: each picture is good for
// one attempt, and the codes tell which check refused. 101 stands for the picture's text, 3 for a
// second SMS too soon, 4 for the SMS code.
TEST_F(PeerCoreTest, RegistrationNeedsCaptchaAndSmsCode) {
  DirectClient c = Client();
  const QString phone = QStringLiteral("13700000003");
  const QString digits = c.Captcha();
  // Both helpers hold the same client by reference, so every request goes out with the session
  // whose picture was fetched last.
  const auto sms = [&](const QString& vercode) {
    return c.Post(Form({{"act", "SendPhoneVFCode"}, {"phone", phone}, {"ver", "15"}, {"vercode", vercode}}));
  };
  const auto reg = [&](const QString& vercode, const QString& code) {
    return c.Post(Form({{"act", "RegNewUser"},
                        {"phone", phone},
                        {"ver", "15"},
                        {"password", "p&ss+w d"},
                        {"hid", "aGlk\r\nZA=="},
                        {"vercode", vercode},
                        {"Codecode", code}}));
  };
  // Five characters with a letter can't equal a picture's four digits, so this attempt is wrong
  // whatever was drawn.
  EXPECT_EQ(Code(sms(QStringLiteral("0000x"))), 101);
  // A wrong text used the picture up.
  EXPECT_EQ(Code(sms(digits)), 101);
  // A new picture is needed because the two refused attempts left none to answer. Its digits are
  // kept, as the registration below sends them once more.
  const QString sent = c.Captcha();
  EXPECT_EQ(Code(sms(sent)), 0);
  // Exactly one line: the two refused requests printed no code.
  ASSERT_EQ(console.size(), 1);
  const QString code = core->LastSmsCode(phone);
  EXPECT_EQ(console[0], QStringLiteral("短信验证码 %1: %2").arg(phone, code));

  // The picture the code went with is good once more, for this number's registration.
  const QJsonObject wrongSms = reg(sent, QStringLiteral("x") + code);
  EXPECT_EQ(Code(wrongSms), 4);
  // The member must be there and hold an empty text. A missing member would be an undefined value,
  // which does not equal an empty string.
  EXPECT_EQ(wrongSms.value(QStringLiteral("lic")), QJsonValue(QString()));
  // That attempt used the picture up.
  EXPECT_EQ(Code(reg(sent, code)), 101);
  // One code per phone a minute.
  EXPECT_EQ(Code(sms(c.Captcha())), 3);
  // The SMS code still works after the wrong attempt and after the refused second request. Only a
  // registration that succeeds spends it.
  const QJsonObject ok = reg(c.Captcha(), code);
  ASSERT_EQ(Code(ok), 0);
  EXPECT_FALSE(ok.value(QStringLiteral("lic")).toString().isEmpty());
  // The password with "&", "+" and a blank arrived as typed.
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("p&ss+w d"))), 0);
  EXPECT_EQ(Code(reg(c.Captcha(), code)), 4);  // the SMS code is spent
}

// Takes a lic the service issued through the program's own reader, so the two sides have to agree
// on its layout: what the reader finds is compared with what the core knows of the account.
TEST_F(PeerCoreTest, LicReadsBackThroughTheUserFile) {
  DirectClient c = Client();
  const QJsonObject o = c.Register(QStringLiteral("13600000004"), QStringLiteral("secret1"));
  const QString lic = o.value(QStringLiteral("lic")).toString();
  ASSERT_EQ(Code(o), 0);
  // The first dot comes after the first 30 characters, and the token starts right behind that dot.
  EXPECT_FALSE(lic.left(30).contains(QLatin1Char('.')));
  // One shared object for the whole process, so whatever is written into it here is seen by later
  // tests.
  TOptionFunc* opt = GetOptionFunc();
  // An empty text is success; otherwise the comparison prints the reason returned.
  EXPECT_EQ(opt->WriteUserLic(lic), QString());
  EXPECT_EQ(opt->UserID, *core->UserIdOf(QStringLiteral("13600000004")));
  EXPECT_EQ(opt->UserName, QStringLiteral("13600000004"));
  // The default nickname ends in the last four digits of the phone number.
  EXPECT_EQ(opt->UserNickName, QStringLiteral("用户0004"));
  EXPECT_TRUE(opt->UserAvatarURL.endsWith(QStringLiteral("/avatar/%1.png").arg(opt->UserID)));
  EXPECT_EQ(opt->token, lic.mid(lic.indexOf(QLatin1Char('.')) + 1));
  // Signs the shared object out again, so that no later test starts as this user.
  opt->WriteUserLic(QString());
}

TEST_F(PeerCoreTest, FailedLoginAsksForTheCaptchaForTheDay) {
  const QString phone = QStringLiteral("13500000005");
  ASSERT_EQ(Code(Client().Register(phone, QStringLiteral("secret1"))), 0);
  DirectClient c = Client();
  // The rows are one story, not separate cases. The wrong password in the second row is what makes
  // the placeholder fail in the third, so rows can't be reordered or run alone.
  const struct {
    const char* name;
    QString password;
    bool realCaptcha;
    int code;
  } rows[] = {
      {"no captcha asked yet", "secret1", false, 0},           {"wrong password", "wrong", false, 1},
      {"the placeholder is now wrong", "secret1", false, 101}, {"right captcha, wrong password", "wrong", true, 1},
      {"right captcha and password", "secret1", true, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A picture is fetched only for rows that answer it. The others send "123456789", the text
    // that stands for "no captcha was asked".
    const QJsonObject o = c.Login(phone, r.password, r.realCaptcha ? c.Captcha() : QStringLiteral("123456789"));
    EXPECT_EQ(Code(o), r.code);
    if (r.code != 0) {
      // A refused login still carries the lic member, as an empty text rather than none.
      EXPECT_EQ(o.value(QStringLiteral("lic")), QJsonValue(QString()));
    }
  }
  // The picture is used up by the attempt, whatever its outcome.
  const QString digits = c.Captcha();
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("secret1"), digits)), 0);
  // 101 although the login before it succeeded: a success does not lift the demand for a picture
  // on the same day.
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("secret1"), digits)), 101);
  // Moves the core's idea of today one day on. The next login sends no picture text of its own and
  // is accepted, so the demand ended with the day.
  core->SetToday(QDate::currentDate().addDays(1));
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("secret1"))), 0);
}

TEST_F(PeerCoreTest, TokensAreRevokedAndSurviveARestart) {
  const QString token = SignedIn();
  DirectClient c = Client();
  // Bound through `c` to the first core, so it serves only until the restart below, after which
  // the requests are written out on a new client.
  const auto list = [&](const QString& t) {
    return c.Post(Form({{"act", "GetGongDanList"}, {"token", t}, {"ver", "15"}}));
  };
  EXPECT_EQ(Code(list(token)), 0);
  EXPECT_NE(Code(list(QStringLiteral("not-a-token"))), 0);
  EXPECT_NE(Code(list(QString())), 0);

  // Works only if the token was saved when it was issued, since the first core still exists while
  // this one reads the folder.
  core = std::make_unique<PeerCore>(dir, TestPeerOptions());
  DirectClient again{*core, {}};
  EXPECT_EQ(Code(again.Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}}))), 0);
  // The state file is readable and writable by its owner and gives nothing to group or others.
  const QFileDevice::Permissions perms = QFile::permissions(dir + "/state.json");
  EXPECT_TRUE(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(perms &
               (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
  EXPECT_EQ(Code(again.Post(Form({{"act", "LogOut"}, {"token", token}, {"ver", "15"}}))), 0);
  // The token that passed just above is refused once LogOut has taken it, although the same core
  // and client are used.
  EXPECT_NE(Code(again.Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}}))), 0);
}

// Two sign-ins of one account (two machines): the account's copy takes what each machine changed
// against the copy last exchanged with it, an option both changed keeps the later change, and a
// machine gets the account's copy back whenever it differs from its own. A sign-in the service
// has exchanged nothing with, and a first synchronisation (modify 0), take the account's copy.
// The copies exchanged outlive a restart of the service.
TEST_F(PeerCoreTest, TheAccountsCopyTakesEachMachinesChanges) {
  // Three sign-ins of one account, so three tokens. The service keeps the copy last exchanged per
  // token, which is what lets it tell a machine's change from a value the machine merely has not
  // heard of.
  const QString m1 = SignedIn();
  const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
  const QString lic2 = Client().Login(QStringLiteral("13900000002"), QStringLiteral("secret1")).value("lic").toString();
  const QString m2 = lic2.mid(lic2.indexOf(QLatin1Char('.')) + 1);
  const QString lic3 = Client().Login(QStringLiteral("13900000002"), QStringLiteral("secret1")).value("lic").toString();
  const QString m3 = lic3.mid(lic3.indexOf(QLatin1Char('.')) + 1);
  // The stored copy is compared as text, so the section line, the order of the keys and the blank
  // line at the end all have to match.
  const auto copy = [](const char* a, const char* b) { return QStringLiteral("[Options]\nA=%1\nB=%2\n\n").arg(a, b); };
  // The rows build on each other. In the fourth, m1 last exchanged A=1 B=1 and sends A=3 B=1, so
  // only A is its change; the account holds A=1 B=2 and becomes A=3 B=2. In the sixth, m1 sends
  // B=8 dated 240, but B was changed at 250, so 5 stays. In the eighth, m2 dates A=6 at 330, after
  // the 320 of A=4, and wins.
  const struct {
    const char* name;
    const QString& token;
    // One time for the whole copy, so every option that differs from the last exchanged copy is
    // dated with it. 0 marks a first synchronisation, whose own values are not taken.
    qint64 modify;
    QString text;
    // Filled only when the result differs from what the machine sent. A machine whose text already
    // equals the merged copy gets no options back.
    QString answered;  // "options" member; empty: none
    QString msg;
    // The account's copy after the row, which is also the starting point of the next one.
    QString stored;
  } rows[] = {
      {"the first copy is kept", m1, 100, copy("1", "1"), "", "配置已同步到服务器", copy("1", "1")},
      {"a machine turning sync on takes it", m2, 0, copy("0", "0"), copy("1", "1"), "已从服务器同步配置",
       copy("1", "1")},
      {"a change goes in", m2, 200, copy("1", "2"), "", "配置已同步到服务器", copy("1", "2")},
      {"an older copy changing another option: both, and it gets both", m1, 150, copy("3", "1"), copy("3", "2"),
       "已合并服务器上的配置", copy("3", "2")},
      {"a change of an option the other machine left alone", m2, 250, copy("1", "5"), copy("3", "5"),
       "已合并服务器上的配置", copy("3", "5")},
      {"an option both changed, this change the earlier: the other stays", m1, 240, copy("3", "8"), copy("3", "5"),
       "已合并服务器上的配置", copy("3", "5")},
      {"an option changed here", m1, 320, copy("4", "5"), "", "配置已同步到服务器", copy("4", "5")},
      {"an option both changed, this change the later: it wins", m2, 330, copy("6", "5"), "", "配置已同步到服务器",
       copy("6", "5")},
      {"nothing changed: nothing said", m2, 330, copy("6", "5"), "", "", copy("6", "5")},
      {"a copy older than the account's change of that option (another program of the sign-in took "
       "the answer meanwhile): the account's value stays",
       m1, 240, copy("3", "5"), copy("6", "5"), "已合并服务器上的配置", copy("6", "5")},
      {"a sign-in the service never exchanged with takes the account's copy", m3, 999, copy("9", "9"), copy("6", "5"),
       "已从服务器同步配置", copy("6", "5")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new session for every row: the machine is recognised by its token alone.
    DirectClient c = Client();
    const QJsonObject o = c.Post(Form({{"act", "SyncWebOptions"},
                                       {"token", r.token},
                                       {"ver", "15"},
                                       {"modify", QString::number(r.modify)},
                                       {"options", r.text}}));
    EXPECT_EQ(Code(o), 0);
    // toString() gives an empty text for a missing member, which is how "none" is compared here.
    EXPECT_EQ(o.value(QStringLiteral("options")).toString(), r.answered);
    EXPECT_EQ(o.value(QStringLiteral("msg")).toString(), r.msg);
    EXPECT_EQ(core->ServerOptions(uid).value_or(QString()), r.stored);
  }
  core = std::make_unique<PeerCore>(dir, TestPeerOptions());
  DirectClient c = Client();
  // The last answer m1 took was A=6 B=5, so B=2 is its one change, and 400 is later than any time
  // used before. Had the restart lost the exchanged copies, m1 would count as a new sign-in and be
  // sent B=5 back.
  const QJsonObject o = c.Post(
      Form({{"act", "SyncWebOptions"}, {"token", m1}, {"ver", "15"}, {"modify", "400"}, {"options", copy("6", "2")}}));
  // The service still knows what this sign-in holds: its change is taken, nothing comes back.
  EXPECT_FALSE(o.contains(QStringLiteral("options")));
  EXPECT_EQ(core->ServerOptions(uid).value_or(QString()), copy("6", "2"));
}

// One machine of an account as the program speaks for it: its options and formulas, the times of
// its changes the account has not taken (on its own clock, SkewMs ahead of the service's), and its
// sign-in.
struct TMachine {
  QString token;
  // Added to the times of changes and to the "now" sent with them alike, so that the service can
  // work out the difference and remove it.
  qint64 skewMs = 0;
  // Both machines start with the same two options, and no time is noted for them: they are
  // defaults, not changes.
  QMap<QString, QString> options{{QStringLiteral("DecimalDigits"), QStringLiteral("2")},
                                 {QStringLiteral("AutoSyncOptions"), QStringLiteral("1")}};
  QStringList storms;
  // One line for each change not yet accepted: "Key=ms" for an option, "+id=ms" for a formula
  // added, "-id=ms" for one deleted. An option listed here but missing from the text counts as
  // deleted.
  QString times;
  // Sent as "now" in place of the machine's clock. Used together with SetClock on the core, so
  // that both sides name the same millisecond.
  qint64 fixedNowMs = 0;  // the real time when 0

  static qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }
  // A change made agoMs before now (the real time), dated by this machine's clock.
  void Set(const QString& key, const QString& value, qint64 agoMs = 0) {
    options[key] = value;
    times += QStringLiteral("%1=%2\n").arg(key).arg(Now() - agoMs + skewMs);
  }
  // A formula is named in `times` by its id and not by its text, which would not fit a "key=ms"
  // line.
  void AddStorms(const QStringList& added) {
    storms << added;
    for (const QString& f : added) times += QStringLiteral("+%1=%2\n").arg(StormFormulaId(f)).arg(Now() + skewMs);
  }
  // The map runs in key order, so equal options give equal text. The formulas share a single
  // CustomStorm line, which is left out when there are none.
  QString Text() const {
    QString t = QStringLiteral("[Options]\n");
    for (auto it = options.constBegin(); it != options.constEnd(); ++it) t += it.key() + '=' + *it + '\n';
    if (!storms.isEmpty()) t += QStringLiteral("CustomStorm=") + StormListToText(storms) + '\n';
    return t;
  }
  // One synchronisation; an answer taken as the program takes it.
  QJsonObject Sync(PeerCore& core) {
    const QJsonObject o =
        DirectClient{core, {}}.Post(Form({{"act", "SyncWebOptions"},
                                          {"token", token},
                                          {"ver", "15"},
                                          {"modify", "100"},
                                          {"options", Text()},
                                          {"changes", times},
                                          {"now", QString::number(fixedNowMs ? fixedNowMs : Now() + skewMs)}}));
    // Leaves before `times` is cleared. A change the service refused, or whose answer was lost, is
    // therefore sent again with its original time.
    if (Code(o) != 0) return o;
    // Cleared also when no options come back: a code of 0 means the changes have been dealt with,
    // even if another machine's later one won.
    times.clear();
    if (o.contains(QStringLiteral("options"))) {
      // Used purely as a parser: it has no file name, and the text is handed to it directly.
      TIniFile ini{QString()};
      ini.SetText(o.value(QStringLiteral("options")).toString());
      // The answer is the account's whole copy, so the old values go first. Otherwise an option
      // deleted on the other machine would live on here and be sent back.
      options.clear();
      storms.clear();
      for (const auto& kv : ini.ReadSectionValues(QStringLiteral("Options"))) {
        if (kv.first == QLatin1String("CustomStorm")) {
          // Kept apart from the options because Text() writes this line from `storms`; leaving it
          // in the map as well would write it twice.
          storms = StormTextToList(kv.second);
        } else {
          options.insert(kv.first, kv.second);
        }
      }
    }
    return o;
  }
};

// Adds two machines of one account to the fixture, with views of what the service holds: Account
// for a single option, State for the raw file.
class PeerSyncTest : public PeerCoreTest {
 protected:
  // Two machines of one new account, both synchronised once on defaults.
  void TwoMachines(qint64 skewA = 0, qint64 skewB = 0, const QString& phone = QStringLiteral("13900000002")) {
    a = TMachine{SignedIn(phone), skewA};
    // B signs in to the account A has just registered, so it gets a token of its own for the same
    // uid.
    const QString lic = Client().Login(phone, QStringLiteral("secret1")).value(QStringLiteral("lic")).toString();
    b = TMachine{lic.mid(lic.indexOf(QLatin1Char('.')) + 1), skewB};
    uid = *core->UserIdOf(phone);
    ASSERT_EQ(Code(a.Sync(*core)), 0);
    ASSERT_EQ(Code(b.Sync(*core)), 0);
  }
  // "(none)" tells an option the account does not hold from one held with an empty value.
  QString Account(const QString& key) const {
    TIniFile ini{QString()};
    ini.SetText(core->ServerOptions(uid).value_or(QString()));
    return ini.ReadString(QStringLiteral("Options"), key, QStringLiteral("(none)"));
  }
  // The bytes as they are on disk, so that a test can show that nothing at all was written. Empty
  // if the file can't be opened.
  QByteArray State() const {
    QFile f(dir + QStringLiteral("/state.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  TMachine a, b;
  int uid = 0;
};

// The service kept A's change and ended before its answer went out: A, which never took that
// answer, sends the same change again, and B's change the account took before stays.
TEST_F(PeerSyncTest, ALostAnswerUndoesNothingOnTheRetry) {
  TwoMachines();
  b.Set(QStringLiteral("DecimalDigits"), QStringLiteral("4"));
  ASSERT_EQ(Code(b.Sync(*core)), 0);
  a.Set(QStringLiteral("ShowAllVariant"), QStringLiteral("1"));
  // The request is carried out and kept, but the body sent back is empty. Code() reads that as -1,
  // so A keeps its change for the retry.
  core->SetFault(QStringLiteral("SyncWebOptions"), {.answerLost = true});
  EXPECT_TRUE(a.Sync(*core).isEmpty());
  // Ends the fault too, since it was set on the old core.
  core = std::make_unique<PeerCore>(dir, TestPeerOptions());
  const QJsonObject retry = a.Sync(*core);
  EXPECT_EQ(Code(retry), 0);
  EXPECT_EQ(a.options.value(QStringLiteral("DecimalDigits")), QStringLiteral("4"));
  EXPECT_EQ(Account(QStringLiteral("DecimalDigits")), QStringLiteral("4"));
  EXPECT_EQ(Account(QStringLiteral("ShowAllVariant")), QStringLiteral("1"));
  // B has to hear of A's option as well, and to keep its own.
  ASSERT_EQ(Code(b.Sync(*core)), 0);
  EXPECT_EQ(b.options.value(QStringLiteral("DecimalDigits")), QStringLiteral("4"));
  EXPECT_EQ(b.options.value(QStringLiteral("ShowAllVariant")), QStringLiteral("1"));
}

// Two machines' formulas together would pass the account's 64 KB: the second is refused with its
// reason, and neither the account's copy nor anything else the service keeps changes; once it
// fits, it is taken.
TEST_F(PeerSyncTest, AMergePastTheAccountsLimitIsRefusedAndDeletesNothing) {
  TwoMachines();
  // Each formula is 363 or 364 characters, so 100 of them come to 36390. One machine's set fits
  // into 65536; two make 72780 and do not.
  const auto formulas = [](const char* who, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("%1%2|").arg(QLatin1String(who)).arg(i) + QString(360, 'x');
    return l;
  };
  a.AddStorms(formulas("A", 100));
  ASSERT_EQ(Code(a.Sync(*core)), 0);
  const QString account = core->ServerOptions(uid).value_or(QString());
  b.AddStorms(formulas("B", 100));
  // Taken after A's formulas were accepted and before B sends, so any write caused by a refusal
  // would show as a difference.
  const QByteArray state = State();
  // The second pass shows that a refusal is repeatable: with one formula more, the answer and the
  // stored bytes are still the same.
  for (const char* step : {"B's 100 formulas", "one more of B's"}) {
    SCOPED_TRACE(step);
    const QJsonObject o = b.Sync(*core);
    EXPECT_EQ(Code(o), 9);
    EXPECT_TRUE(o.value(QStringLiteral("msg")).toString().contains(QStringLiteral("超过64KB"))) << step;
    // B must not be given the account's copy along with the refusal. Taking it would delete the
    // formulas that B alone has.
    EXPECT_FALSE(o.contains(QStringLiteral("options")));
    EXPECT_EQ(core->ServerOptions(uid).value_or(QString()), account);
    EXPECT_EQ(State(), state);
    b.AddStorms(formulas("C", 1));
  }
  // B held B0 to B99 and then C0 twice, once from each pass, which is 102. Without the first 60
  // there are 42 left: B60 to B99 and the two C0. The lines about the dropped ones are still in
  // `times` and must do no harm.
  b.storms = b.storms.mid(60);  // B deletes 60 of its own: they were never on the account
  ASSERT_EQ(Code(b.Sync(*core)), 0);
  const QStringList held = b.storms;
  // A's 100, B's 40 and one C0: the formula added twice is held once. Together that is about 51
  // KB, which is under the limit.
  EXPECT_EQ(held.size(), 100 + 41);
  for (const QString& f : formulas("A", 100)) EXPECT_TRUE(held.contains(f));
}

// Each change carries the time it was made, brought to the service's clock: the later change of
// an option wins whatever order the machines send in and however wrong their clocks are.
TEST_F(PeerSyncTest, EachChangeKeepsItsOwnTimeAndNoClockWinsOverALaterChange) {
  constexpr qint64 kMinute = 60 * 1000, kHour = 60 * kMinute, kDay = 24 * kHour;
  const struct {
    const char* name;
    // How far each machine's clock is ahead of the service's; negative when behind. It shifts the
    // dates sent but must not alter who wins.
    qint64 skewA, skewB;
    // Real ages, so the smaller one is the later change. In the fourth row A dates its change
    // nearly a day into the future, but sends a "now" a day ahead too: it counts as 20 s old and
    // loses to B's 10 s.
    qint64 aAgo, bAgo;  // when each changed g, before the syncs
    bool aFirst;        // A sends first
    const char* g;      // g the account ends with
  } rows[] = {
      {"A at :37, B at :43 sends first, then A's P0 at :49 goes with A's g", 0, 0, 12000, 6000, false, "9.79"},
      {"the same, A sending first", 0, 0, 12000, 6000, true, "9.79"},
      {"A 10 minutes ahead, its change the earlier", 10 * kMinute, 0, 20000, 10000, false, "9.79"},
      {"A a day ahead sends first: B's later change is not blocked", kDay, 0, 20000, 10000, true, "9.79"},
      {"B an hour behind, its change the later", 0, -kHour, 20000, 10000, true, "9.79"},
      {"A offline for hours, its change the later", 0, 0, 3 * kHour, 5 * kHour, false, "9.81"},
      {"B a day behind, its change the earlier", 0, -kDay, 10000, 20000, false, "9.81"},
  };
  int n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // 1000 + n fills the number up to eleven digits and gives each row a phone that has not been
    // registered yet.
    TwoMachines(r.skewA, r.skewB, QStringLiteral("1390000%1").arg(1000 + n++));
    a.Set(QStringLiteral("Const_g"), QStringLiteral("9.81"), r.aAgo);
    b.Set(QStringLiteral("Const_g"), QStringLiteral("9.79"), r.bAgo);
    if (r.aFirst) {
      ASSERT_EQ(Code(a.Sync(*core)), 0);
    }
    ASSERT_EQ(Code(b.Sync(*core)), 0);
    // When B has sent first, this sync carries A's g and P0 together, each with its own time.
    a.Set(QStringLiteral("Const_P0"), QStringLiteral("100"));
    ASSERT_EQ(Code(a.Sync(*core)), 0);
    // B sends nothing new here; it syncs so as to pick up P0 and, where A's change won, A's g.
    ASSERT_EQ(Code(b.Sync(*core)), 0);
    EXPECT_EQ(Account(QStringLiteral("Const_g")), QLatin1String(r.g));
    EXPECT_EQ(Account(QStringLiteral("Const_P0")), QStringLiteral("100"));
    EXPECT_EQ(a.options.value(QStringLiteral("Const_g")), QLatin1String(r.g));
    EXPECT_EQ(b.options.value(QStringLiteral("Const_g")), QLatin1String(r.g));
  }
}

// A time past the service's clock (a clock far ahead, a time at the end of 32 or 64 bits, an
// older program's one time of change) counts as the service's time at its arrival: a change made
// after it still wins. The times kept come back exactly after a restart: a change dated the same
// millisecond as the account's is no later, one a millisecond after is.
TEST_F(PeerSyncTest, NoTimeIsLaterThanTheServicesOwnAndTimesSurviveARestartExactly) {
  const struct {
    const char* name;
    QString aTime;  // A's change of g as it dates it; empty: sent by an older program, modify as below
    QString modify;
  } rows[] = {
      {"2^31-1 seconds as milliseconds", QStringLiteral("2147483647000"), QStringLiteral("100")},
      {"2^63-1", QStringLiteral("9223372036854775807"), QStringLiteral("100")},
      {"a change dated at the end of 64 bits by an older program", QString(), QStringLiteral("9223372036854775807")},
      {"the same at the end of 32 bits", QString(), QStringLiteral("2147483647")},
  };
  int n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The row before left its core on a fixed clock. A new core is back on the real one, while the
    // accounts come from the folder.
    core = std::make_unique<PeerCore>(dir, TestPeerOptions());
    TwoMachines(0, 0, QStringLiteral("1390000%1").arg(2000 + n++));
    QString copy = a.Text();
    // Puts g into the text alone and leaves a.options as it was, because this request is built by
    // hand and does not go through Sync.
    copy.replace(QStringLiteral("[Options]\n"), QStringLiteral("[Options]\nConst_g=9.81\n"));
    QList<std::pair<const char*, QString>> fields{
        {"act", "SyncWebOptions"}, {"token", a.token}, {"ver", "15"}, {"modify", r.modify}, {"options", copy}};
    if (!r.aTime.isEmpty()) {
      fields.append({"changes", QStringLiteral("Const_g=") + r.aTime});
      // A true "now" beside the far time, so the service sees no clock difference that could
      // explain the date.
      fields.append({"now", QString::number(TMachine::Now())});
    } else {
      // An older program's machine is known by the copy last exchanged with it.
      ASSERT_EQ(Code(Client().Post(Form({{"act", "SyncWebOptions"},
                                         {"token", a.token},
                                         {"ver", "15"},
                                         {"modify", "100"},
                                         {"options", a.Text()}}))),
                0);
    }
    // Built by hand because the list of fields is put together at run time and differs between
    // rows.
    QByteArray body;
    for (const auto& [k, v] : fields)
      body += QByteArray(body.isEmpty() ? "" : "&") + k + '=' + QUrl::toPercentEncoding(v);
    ASSERT_EQ(Code(Client().Post(body)), 0);
    ASSERT_EQ(Account(QStringLiteral("Const_g")), QStringLiteral("9.81"));
    // The first change counts as made at its arrival, so B's must fall into a later millisecond; a
    // tie would not win.
    QThread::msleep(5);
    // B changes g after that, on a clock the service agrees with to the millisecond.
    b.Set(QStringLiteral("Const_g"), QStringLiteral("9.79"));
    // `times` holds a single line at this point, since the sync in TwoMachines cleared it. From
    // "Const_g=123\n", the part after "=" without its line break is the number.
    const qint64 bTime = b.times.section('=', 1).trimmed().toLongLong();
    const qint64 later = bTime + 1000;
    // The service and B's "now" both stand still at the same instant, a second after B's change.
    // The clock difference is then exactly 0 and B's time is stored without a shift.
    core->SetClock([later] { return QDateTime::fromMSecsSinceEpoch(later, Qt::UTC); });
    b.fixedNowMs = later;
    ASSERT_EQ(Code(b.Sync(*core)), 0);
    EXPECT_EQ(Account(QStringLiteral("Const_g")), QStringLiteral("9.79"));

    // After a restart, on that clock still.
    core = std::make_unique<PeerCore>(dir, TestPeerOptions());
    // A hook set on the old core is gone with it. On a running clock the fixed "now" below would
    // give a small shift, and the comparison to the millisecond would fail.
    core->SetClock([later] { return QDateTime::fromMSecsSinceEpoch(later, Qt::UTC); });
    a.fixedNowMs = later;
    a.options[QStringLiteral("Const_g")] = QStringLiteral("9.77");
    // Written directly instead of through Set, which would use the current time. A tie keeps the
    // account's 9.79.
    a.times = QStringLiteral("Const_g=%1\n").arg(bTime);
    ASSERT_EQ(Code(a.Sync(*core)), 0);
    EXPECT_EQ(Account(QStringLiteral("Const_g")), QStringLiteral("9.79"));
    // The sync before gave A the account's 9.79, so its own value has to be put back before the
    // second attempt.
    a.options[QStringLiteral("Const_g")] = QStringLiteral("9.77");
    a.times = QStringLiteral("Const_g=%1\n").arg(bTime + 1);
    ASSERT_EQ(Code(a.Sync(*core)), 0);
    EXPECT_EQ(Account(QStringLiteral("Const_g")), QStringLiteral("9.77"));
  }
}

// An account that has held many options and formulas, one at a time, keeps times only of what it
// holds now: the state file stays the size of what the accounts hold.
TEST_F(PeerSyncTest, TimesOfOptionsAndFormulasNoLongerHeldAreDropped) {
  TwoMachines();
  // Every round deletes the key and the formula of the round before and adds new ones. In the
  // first round "Key-1" and the empty formula are reported as deleted though they were never held,
  // which must do no harm.
  for (int i = 0; i < 200; ++i) {
    a.options.remove(QStringLiteral("Key%1").arg(i - 1));
    // No value goes with it: a time for an option missing from the text is how a deletion is told.
    a.times += QStringLiteral("Key%1=%2\n").arg(i - 1).arg(TMachine::Now());
    a.Set(QStringLiteral("Key%1").arg(i), QStringLiteral("1"));
    // value(0) gives an empty text on an empty list, where [0] would be out of range in the first
    // round.
    a.times += QStringLiteral("-%1=%2\n").arg(StormFormulaId(a.storms.value(0))).arg(TMachine::Now());
    a.storms.clear();
    a.AddStorms({QStringLiteral("F%1|1|2").arg(i)});
    ASSERT_EQ(Code(a.Sync(*core)), 0);
  }
  EXPECT_EQ(Account(QStringLiteral("Key199")), QStringLiteral("1"));
  EXPECT_EQ(Account(QStringLiteral("Key198")), QStringLiteral("(none)"));
  const QJsonObject user = QJsonDocument::fromJson(State()).object().value("users").toArray().at(0).toObject();
  // Times are filed under the option's name in lower case. The two default options do not appear,
  // since no change of theirs was ever sent.
  EXPECT_EQ(user.value("option_change_times").toObject().keys(), QStringList{"key199"});
  EXPECT_EQ(user.value("storm_change_times").toObject().keys(),
            QStringList{StormFormulaId(QStringLiteral("F199|1|2"))});
  // A limit on the whole file, so that leftovers of the 200 rounds kept anywhere else in it would
  // show as well.
  EXPECT_LT(State().size(), 8000);
}

// Follows one ticket from opening to closing. The codes tell the refusals apart: 3 for an empty
// title, 4 for a file too large.
TEST_F(PeerCoreTest, OneOpenTicketWithItsConversation) {
  const QByteArray token = SignedIn().toUtf8();
  const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
  DirectClient c = Client();
  // Tickets and replies go as multipart, whose type has to name the boundary used in the body, so
  // the two are passed together.
  const auto post = [&](const QByteArray& body, const QByteArray& type) {
    return QJsonDocument::fromJson(c.Send("POST", "/app_login.php", body, type).body).object();
  };
  const auto list = [&] { return c.Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}})); };
  EXPECT_TRUE(list().value(QStringLiteral("gd_list")).toArray().isEmpty());

  // Quoted boundary, with a file whose name points outside.
  const QByteArray newTicket = Multipart("b0und\"ry",
                                         {{"act", "PostNewGongDan"},
                                          {"token", token},
                                          {"ver", "15"},
                                          {"Titel", "算不出"},
                                          {"type", "BUG"},
                                          {"center", "a&b+c\r\nd"}},
                                         "../../evil.zip", "PK\x03\x04zip");
  // Sent before the good ticket, which also shows that a refused one opens nothing: otherwise the
  // next post would fail on the rule of one open ticket.
  EXPECT_EQ(Code(post(Multipart("xyz", {{"act", "PostNewGongDan"},
                                        {"token", token},
                                        {"ver", "15"},
                                        {"Titel", ""},
                                        {"type", "BUG"},
                                        {"center", "x"}}),
                      "multipart/form-data; boundary=xyz")),
            3);
  ASSERT_EQ(
      Code(post(QByteArray(newTicket).replace("b0und\"ry", "b0undry"), "multipart/form-data; boundary=\"b0undry\"")),
      0);
  const QStringList files = core->AttachmentFiles();
  ASSERT_EQ(files.size(), 1);
  // The file sits under the folder's own attachments although its sent name climbs upwards with
  // "../". Nothing of that name is used.
  EXPECT_TRUE(files[0].startsWith(dir + "/attachments/"));
  EXPECT_FALSE(files[0].contains(QStringLiteral("evil")));
  QFile saved(files[0]);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("PK\x03\x04zip"));

  // One open ticket at a time.
  EXPECT_NE(Code(post(QByteArray(newTicket).replace("b0und\"ry", "b0undry"), "multipart/form-data; boundary=b0undry")),
            0);
  EXPECT_EQ(core->TicketCount(uid), 1);

  // The last argument marks the message as having a file, which the list shows as the "1" at the
  // end of the entry.
  EXPECT_TRUE(core->AddStaffMessage(uid, QStringLiteral("请上传日志"), true));
  QJsonObject o = list();
  const QJsonArray info = o.value(QStringLiteral("gd_info")).toArray();
  // The tests use three of the five: [0] is the ticket's id, needed for replying and closing, [1]
  // its title, and [3] its state wrapped in markup, hence the text between ">" and "<".
  ASSERT_EQ(info.size(), 5);
  const int gid = info[0].toInt();
  EXPECT_GT(gid, 0);
  EXPECT_EQ(info[1].toString(), QStringLiteral("算不出"));
  EXPECT_EQ(GetTextBetween(info[3].toString(), QStringLiteral(">"), QStringLiteral("<")), QStringLiteral("处理中"));
  QJsonArray items = o.value(QStringLiteral("gd_list")).toArray();
  // The user's message, one the service adds by itself on opening, and the staff's.
  ASSERT_EQ(items.size(), 3);
  QStringList first = items[0].toString().split(QLatin1Char('|'));
  // Five fields divided by "|": the first tells whose message it is, the fourth is the text, the
  // last says whether a file came with it. "&", "+" and the line break pass through multipart
  // unchanged.
  ASSERT_EQ(first.size(), 5);
  EXPECT_EQ(first[0], QStringLiteral("userimg"));
  EXPECT_EQ(first[3], QStringLiteral("a&b+c\r\nd"));
  EXPECT_EQ(first[4], QStringLiteral("1"));
  EXPECT_NE(items[1].toString().split(QLatin1Char('|'))[0], QStringLiteral("userimg"));
  EXPECT_TRUE(items[2].toString().endsWith(QStringLiteral("|请上传日志|1")));

  // A reply without a file (bare boundary), then the close.
  ASSERT_EQ(Code(post(Multipart("zz", {{"act", "PostReplyGongDan"},
                                       {"token", token},
                                       {"ver", "15"},
                                       {"center", "好的"},
                                       {"gid", QByteArray::number(gid)}}),
                      "multipart/form-data; boundary=zz")),
            0);
  items = list().value(QStringLiteral("gd_list")).toArray();
  ASSERT_EQ(items.size(), 4);
  EXPECT_TRUE(items[3].toString().endsWith(QStringLiteral("|好的|0")));
  // An id that is not this user's open ticket closes nothing, so the right id still works
  // afterwards.
  EXPECT_NE(
      Code(c.Post(Form({{"act", "CloseGongDan"}, {"token", token}, {"ver", "15"}, {"gid", QString::number(gid + 1)}}))),
      0);
  EXPECT_EQ(
      Code(c.Post(Form({{"act", "CloseGongDan"}, {"token", token}, {"ver", "15"}, {"gid", QString::number(gid)}}))), 0);
  o = list();
  EXPECT_TRUE(o.value(QStringLiteral("gd_list")).toArray().isEmpty());
  // There is no open ticket to add to once it is closed.
  EXPECT_FALSE(core->AddStaffMessage(uid, QStringLiteral("late")));

  // Attachments above 10240 KB are refused.
  const QByteArray big(PeerCore::kMaxAttachmentBytes + 1, 'x');
  EXPECT_EQ(Code(post(Multipart("b",
                                {{"act", "PostNewGongDan"},
                                 {"token", token},
                                 {"ver", "15"},
                                 {"Titel", "t"},
                                 {"type", "BUG"},
                                 {"center", "c"}},
                                "big.zip", big),
                      "multipart/form-data; boundary=b")),
            4);
}

TEST_F(PeerCoreTest, TicketsReadBackWithTheirBytesAndVerbatimLists) {
  // On disk, surviving a restart, and in memory.
  for (const bool onDisk : {true, false}) {
    SCOPED_TRACE(onDisk ? "on disk" : "in memory");
    // An empty folder name means nothing is written. This core starts without accounts, so the
    // same phone can register again.
    if (!onDisk) core = std::make_unique<PeerCore>(QString(), TestPeerOptions());
    core->Console = [](const QString&) {};
    const QByteArray token = SignedIn().toUtf8();
    const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
    EXPECT_FALSE(core->LatestTicket(uid).has_value());
    DirectClient c = Client();
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    // Eight bytes: P, K, 3, 4, 0, z, i, p.
    const QByteArray bytes("PK\x03\x04\0zip", 8);
    ASSERT_EQ(Code(QJsonDocument::fromJson(c.Send("POST", "/app_login.php",
                                                  Multipart("q",
                                                            {{"act", "PostNewGongDan"},
                                                             {"token", token},
                                                             {"ver", "15"},
                                                             {"Titel", "标题"},
                                                             {"type", "订单问题"},
                                                             {"center", "内容"}},
                                                            "a.zip", bytes),
                                                  "multipart/form-data; boundary=q")
                                               .body)
                       .object()),
              0);
    // Only the round on disk restarts; in memory, a new core would have lost the ticket.
    if (onDisk) core = std::make_unique<PeerCore>(dir, TestPeerOptions());
    const auto t = core->LatestTicket(uid);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->open);
    EXPECT_EQ(t->title, QStringLiteral("标题"));
    EXPECT_EQ(t->type, QStringLiteral("订单问题"));
    // The user's message with the file, then the service's own, which has none.
    ASSERT_EQ(t->messages.size(), 2);
    EXPECT_EQ(t->messages[0].text, QStringLiteral("内容"));
    EXPECT_TRUE(t->messages[0].hasAttachment);
    EXPECT_EQ(t->messages[0].attachment, bytes);
    EXPECT_TRUE(t->messages[1].attachment.isEmpty());

    // The next list carries the given entries as they are, once.
    core->SetNextGongDanList({QStringLiteral("a|b|c|d|e|1"), QStringLiteral("x|y")});
    const auto list = [&] {
      return Client()
          .Post(Form({{"act", "GetGongDanList"}, {"token", token}, {"ver", "15"}}))
          .value(QStringLiteral("gd_list"))
          .toArray();
    };
    EXPECT_EQ(list(), QJsonArray({QStringLiteral("a|b|c|d|e|1"), QStringLiteral("x|y")}));
    // Each call of list() is a new request. The prepared entries were used up by the one before,
    // so the ticket's two real messages are back.
    EXPECT_EQ(list().size(), 2);
    EXPECT_TRUE(list()[0].toString().startsWith(QStringLiteral("userimg|")));
  }
}

TEST_F(PeerCoreTest, StaffAnswersFromTheConsole) {
  const QString token = SignedIn();
  const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
  // The usage text is taken from the core, so the rows below hold whatever its wording is.
  const QString usage = core->ConsoleCommand(QStringLiteral("help"));
  const struct {
    const char* line;
    // Asked before any ticket exists. A known user without a ticket and an unknown user get
    // different answers; a line without text and an unknown command both get the usage.
    QString printed;
  } before[] = {{"staff 13900000002 请上传日志", QStringLiteral("该用户没有处理中的工单")},
                {"staff 13900000009 x", QStringLiteral("没有该用户：13900000009")},
                {"staff 13900000002", usage},
                {"reply 13900000002 x", usage}};
  for (const auto& r : before) {
    MERVOX_TRACE_ROW(before, r);
    EXPECT_EQ(core->ConsoleCommand(QString::fromUtf8(r.line)), r.printed);
  }
  DirectClient c = Client();
  ASSERT_EQ(Code(QJsonDocument::fromJson(c.Send("POST", "/app_login.php",
                                                Multipart("q", {{"act", "PostNewGongDan"},
                                                                {"token", token.toUtf8()},
                                                                {"ver", "15"},
                                                                {"Titel", "t"},
                                                                {"type", "其他问题"},
                                                                {"center", "c"}}),
                                                "multipart/form-data; boundary=q")
                                             .body)
                     .object()),
            0);
  // Blanks around the message are dropped and the one inside it stays, as the stored text further
  // down shows.
  EXPECT_EQ(core->ConsoleCommand(QStringLiteral("staff 13900000002  请上传 日志 ")), QStringLiteral("已回复"));
  EXPECT_EQ(core->ConsoleCommand(QStringLiteral("staff-file 13900000002 见附件")), QStringLiteral("已回复"));
  const auto t = core->LatestTicket(uid);
  // Two messages from opening the ticket and one from each command.
  ASSERT_EQ(t->messages.size(), 4);
  EXPECT_EQ(t->messages[2].text, QStringLiteral("请上传 日志"));
  EXPECT_NE(t->messages[2].mark, QStringLiteral("userimg"));
  EXPECT_FALSE(t->messages[2].hasAttachment);
  EXPECT_TRUE(t->messages[3].hasAttachment);
}

TEST_F(PeerCoreTest, Invitations) {
  const QString token = SignedIn();
  const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
  // The last argument is the state: 1 counts as a success in yq_info[3], 0 as waiting in
  // yq_info[4].
  core->AddInvitation(uid, QStringLiteral("张三"), QStringLiteral("2026-01-02 10:00:00"), 1);
  core->AddInvitation(uid, QStringLiteral("李四"), QStringLiteral("2026-01-03 11:00:00"), 0);
  const QJsonObject o = Client().Post(Form({{"act", "GetYaoQingInfo"}, {"token", token}, {"ver", "15"}}));
  ASSERT_EQ(Code(o), 0);
  const QJsonArray info = o.value(QStringLiteral("yq_info")).toArray();
  ASSERT_EQ(info.size(), 5);
  EXPECT_FALSE(info[0].toString().isEmpty());
  EXPECT_EQ(info[3].toInt(), 1);
  EXPECT_EQ(info[4].toInt(), 1);
  const QJsonArray list = o.value(QStringLiteral("yq_list")).toArray();
  ASSERT_EQ(list.size(), 2);
  // Name, time and state divided by "|", in the order the invitations were added.
  EXPECT_EQ(list[0].toString(), QStringLiteral("张三|2026-01-02 10:00:00|1"));
}

// The invitation link names the address the program reached the service at, and opens a
// sign-up page there that credits the inviter: waiting until the invited account first signs
// in, a success from then on, counted once however often it signs in, and so after a restart.
TEST_F(PeerCoreTest, TheInvitationLinkOpensASignUpPage) {
  const QString token = SignedIn();
  const int uid = *core->UserIdOf(QStringLiteral("13900000002"));
  DirectClient c = Client();
  const QJsonArray info = c.Post(Form({{"act", "GetYaoQingInfo"}, {"token", token}, {"ver", "15"}}))
                              .value(QStringLiteral("yq_info"))
                              .toArray();
  const QString code = QStringLiteral("YQ%1").arg(uid);
  ASSERT_EQ(info[1].toString(), QStringLiteral("http://127.0.0.1:47815/reg?yq=") + code);
  const QByteArray target = "/reg?yq=" + code.toLatin1();
  const peer::PeerReply page = c.Send("GET", target);
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("邀请码：") + code));
  const QString phone = QStringLiteral("13900000077");
  const QString sent = QString::fromUtf8(
      c.Send("POST", target, Form({{"step", "sms"}, {"phone", phone}, {"vercode", c.Captcha()}})).body);
  EXPECT_TRUE(sent.contains(QStringLiteral("验证码已发送"))) << sent.toStdString();
  const QString done = QString::fromUtf8(c.Send("POST", target,
                                                Form({{"step", "password"},
                                                      {"phone", phone},
                                                      {"code", core->LastSmsCode(phone)},
                                                      {"password", "new-secret"},
                                                      {"password2", "new-secret"}}))
                                             .body);
  EXPECT_TRUE(done.contains(QStringLiteral("注册成功"))) << done.toStdString();
  // The inviter's page: successes, waiting, and the invited entry's state.
  const auto shown = [&] {
    DirectClient inviter = Client();
    const QJsonObject o = inviter.Post(Form({{"act", "GetYaoQingInfo"}, {"token", token}, {"ver", "15"}}));
    const QJsonArray info = o.value(QStringLiteral("yq_info")).toArray();
    const QJsonArray list = o.value(QStringLiteral("yq_list")).toArray();
    QString s = QStringLiteral("%1 done, %2 waiting").arg(info[3].toInt()).arg(info[4].toInt());
    for (const QJsonValue& v : list)
      s += QStringLiteral("; ") + v.toString().section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') +
           v.toString().section(QLatin1Char('|'), 2, 2);
    return s.toStdString();
  };
  EXPECT_EQ(shown(), "0 done, 1 waiting; 用户0077 0");
  // This first login is what turns the entry from waiting into a success; signing up on the page
  // alone left it at 0.
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("new-secret"))), 0);
  EXPECT_EQ(shown(), "1 done, 0 waiting; 用户0077 1");
  // The count must stay at 1 after this second login.
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("new-secret"))), 0);
  core = std::make_unique<PeerCore>(dir, TestPeerOptions());
  core->Console = [](const QString&) {};
  EXPECT_EQ(shown(), "1 done, 0 waiting; 用户0077 1");
}

TEST_F(PeerCoreTest, AForgottenPasswordIsResetWithAnSmsCode) {
  const QString phone = QStringLiteral("13900000002");
  const QString oldToken = SignedIn(phone);
  // A minute on from the registration's own code, so a new one may go to the number.
  const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(61);
  // A fixed instant, so the one code a minute allowed per number can't depend on how long the test
  // runs.
  core->SetClock([later] { return later; });
  DirectClient c = Client();
  EXPECT_TRUE(QString::fromUtf8(c.Send("GET", "/Retpass.html").body).contains(QStringLiteral("找回密码")));
  const auto post = [&](std::initializer_list<std::pair<const char*, QString>> fields) {
    return QString::fromUtf8(c.Send("POST", "/Retpass.html", Form(fields)).body);
  };
  // An unknown number reads the same and gets no code.
  console.clear();
  EXPECT_TRUE(post({{"step", "sms"}, {"phone", "13900000099"}, {"vercode", c.Captcha()}})
                  .contains(QStringLiteral("验证码已发送")));
  // Only the console shows the difference: the page gives both numbers the same answer, so it does
  // not tell which ones have an account.
  EXPECT_TRUE(console.isEmpty());
  EXPECT_TRUE(
      post({{"step", "sms"}, {"phone", phone}, {"vercode", c.Captcha()}}).contains(QStringLiteral("验证码已发送")));
  ASSERT_EQ(console.size(), 1);
  const QString code = core->LastSmsCode(phone);
  // Avoids the one chance in which the real code is itself 000000.
  const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
  // The order matters: the three refusals leave the code usable, the fourth row spends it, and the
  // fifth finds it gone. Blanks around a password are dropped, so " new-secret " matches
  // "new-secret".
  const struct {
    const char* name;
    QString code, password, again, says;
  } rows[] = {
      {"wrong code", wrong, "new-secret", "new-secret", "手机验证码错误"},
      {"short password", code, "short", "short", "密码不能小于8位"},
      {"passwords differ", code, "new-secret", "new-secreT", "两次输入的密码不一致"},
      {"all right", code, " new-secret ", "new-secret", "密码已重置"},
      {"the code is spent", code, "other-secret", "other-secret", "手机验证码错误"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(post({{"step", "password"},
                      {"phone", phone},
                      {"code", r.code},
                      {"password", r.password},
                      {"password2", r.again}})
                    .contains(r.says));
  }
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("secret1"))), 1);
  // The failed login just above makes a picture necessary, so this one has to bring its text.
  EXPECT_EQ(Code(c.Login(phone, QStringLiteral("new-secret"), c.Captcha())), 0);
  // Whoever held the old password is signed out.
  EXPECT_EQ(Code(c.Post(Form({{"act", "GetGongDanList"}, {"token", oldToken}, {"ver", "15"}}))), 10);
}

TEST_F(PeerCoreTest, PagesTheProgramOpensAnswerInChinese) {
  const struct {
    const char* path;
    int status;
    QString says;
  } rows[] = {
      {"/user-agreement.html", 200, "用户协议"},
      {"/privacy-policy.html", 200, "隐私政策"},
      {"/download.html", 200, "已是最新版本"},
      {"/Retpass.html", 200, "找回密码"},
      {"/", 200, "Mervox"},
      {"/nothing-here", 404, "页面不存在"},
  };
  DirectClient c = Client();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    const peer::PeerReply reply = c.Send("GET", r.path);
    EXPECT_EQ(reply.status, r.status);
    EXPECT_TRUE(QString::fromUtf8(reply.body).contains(r.says));
    // No English error text may slip in, not even on the 404 page.
    EXPECT_FALSE(reply.body.contains("not found"));
  }
}

TEST_F(PeerCoreTest, HooksAndFaultsShapeTheAnswer) {
  DirectClient c = Client();
  // No such account exists, so without hooks the answer is code 1. That is the value the faults
  // below are seen to alter.
  const QByteArray login = Form({{"act", "Login"},
                                 {"username", "13100000000"},
                                 {"ver", "15"},
                                 {"password", "x"},
                                 {"hid", "h"},
                                 {"vercode", "123456789"}});
  // Stays in force until ClearHooks, unlike the url and message set for the next answer only.
  core->SetFixedCode(QStringLiteral("Login"), 7, QStringLiteral("维护中"));
  core->SetNextUrl(QStringLiteral("Login"), QStringLiteral("http://127.0.0.1/notice"));
  QJsonObject o = c.Post(login);
  EXPECT_EQ(Code(o), 7);
  EXPECT_EQ(o.value(QStringLiteral("msg")).toString(), QStringLiteral("维护中"));
  EXPECT_EQ(o.value(QStringLiteral("lic")), QJsonValue(QString()));
  EXPECT_EQ(o.value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1/notice"));
  EXPECT_FALSE(c.Post(login).contains(QStringLiteral("url")));  // once only
  core->SetNextMsg(QStringLiteral("Login"), QStringLiteral("另一条"));
  EXPECT_EQ(c.Post(login).value(QStringLiteral("msg")).toString(), QStringLiteral("另一条"));
  core->ClearHooks();

  const auto send = [&] { return c.Send("POST", "/app_login.php", login); };
  // Each SetFault takes the place of the one before, and a fault lasts for more than one request:
  // delayMs and truncateTo below are read from two separate sends.
  core->SetFault(QStringLiteral("Login"), {.codeAsString = true});
  EXPECT_EQ(QJsonDocument::fromJson(send().body).object().value(QStringLiteral("code")),
            QJsonValue(QStringLiteral("1")));
  core->SetFault(QStringLiteral("Login"), {.dropMember = QStringLiteral("msg")});
  EXPECT_FALSE(QJsonDocument::fromJson(send().body).object().contains(QStringLiteral("msg")));
  core->SetFault(QStringLiteral("Login"), {.nonJson = true});
  EXPECT_TRUE(send().body.startsWith("<html>"));
  core->SetFault(QStringLiteral("Login"), {.empty = true});
  EXPECT_TRUE(send().body.isEmpty());
  core->SetFault(QStringLiteral("Login"), {.status = 500});
  EXPECT_EQ(send().status, 500);
  core->SetFault(QStringLiteral("Login"), {.delayMs = 10, .truncateTo = 3});
  // The delay, the cut and the unanswered close are only noted in the reply; they are for whoever
  // writes it to a socket to carry out.
  EXPECT_EQ(send().delayMs, 10);
  EXPECT_EQ(send().truncateTo, 3);
  core->SetFault(QStringLiteral("Login"), {.closeUnanswered = true});
  EXPECT_TRUE(send().closeUnanswered);
  core->SetFault(QStringLiteral("Login"), {.redirectTo = QStringLiteral("/")});
  EXPECT_EQ(send().status, 302);
}

TEST_F(PeerCoreTest, AvatarAnswersConditionally) {
  SignedIn();
  DirectClient c = Client();
  const QByteArray path = "/avatar/" + QByteArray::number(*core->UserIdOf(QStringLiteral("13900000002"))) + ".png";
  const peer::PeerReply first = c.Send("GET", path);
  ASSERT_EQ(first.status, 200);
  EXPECT_FALSE(first.body.isEmpty());
  EXPECT_TRUE(first.Header("Cache-Control").contains("max-age="));
  EXPECT_FALSE(first.Header("Last-Modified").isEmpty());
  // Handed to the core directly because the client's Send takes no headers.
  peer::PeerRequest again{"GET", path, {{"If-None-Match", first.Header("ETag")}}, {}};
  // The tag the first answer gave means the caller's picture is current, so no new one is sent. A
  // different tag gets the whole picture again.
  EXPECT_EQ(core->Handle(again).status, 304);
  again.headers = {{"If-None-Match", "\"other\""}};
  EXPECT_EQ(core->Handle(again).status, 200);
  EXPECT_EQ(c.Send("GET", "/avatar/999.png").status, 404);
  EXPECT_EQ(c.Send("GET", "/user-agreement.html").status, 200);
  // The program's interface takes POST only; a GET is refused for its method, not as an unknown
  // path.
  EXPECT_EQ(c.Send("GET", "/app_login.php").status, 405);
}

TEST(PeerProcess, RunsOnAPortItPrints) {
  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-peer"));
  // An existing folder keeps its mode: the service does not lock others out of what it did
  // not create.
  const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-process"));
  // Readable and searchable by everyone, so a service that narrowed the folder's mode would be
  // caught by the comparison at the end.
  const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(data, mode));
  // Port 0 lets the system choose a free one, so the test can't collide with a running service.
  // The real port is known only from the line printed.
  p.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data});
  p.start();
  ASSERT_TRUE(p.waitForStarted(5000));
  QByteArray line;
  // Output may arrive in pieces, so it is gathered until a line break shows the line is complete;
  // a port cut short would still parse as a number.
  ASSERT_TRUE(WaitFor(
      [&] {
        p.waitForReadyRead(50);
        line += p.readAllStandardOutput();
        return line.contains('\n');
      },
      10000))
      << p.readAllStandardError().toStdString();
  const QByteArray prefix = "listening on 127.0.0.1:";
  ASSERT_TRUE(line.contains(prefix)) << line.toStdString();
  // Takes what follows the prefix. toInt() gives 0 if that is not a plain number, which the next
  // check catches.
  const int port = line.mid(line.indexOf(prefix) + prefix.size()).trimmed().toInt();
  ASSERT_GT(port, 0);
  // A setting of the whole process, reset below so that later tests do not look for a service that
  // has ended.
  SetURLSiteForTesting(QStringLiteral("http://127.0.0.1:%1").arg(port));
  QString out, msg;
  EXPECT_TRUE(GetNetFunc()->GetWebStr(QStringLiteral("http://127.0.0.1:%1/user-agreement.html").arg(port), out, msg))
      << msg.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("用户协议")));
  SetURLSiteForTesting(QString());
  // Qt also reports what the current user may do, in separate flags that were not part of `mode`;
  // they are masked out before comparing.
  EXPECT_EQ(QFileInfo(data).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            mode);
  p.terminate();
  // Asks first and kills after five seconds, so that no service outlives the test.
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
}

// One service per data folder: a second start over a folder a running service holds writes
// nothing there, names the running one's address and ends; both programs' sign-ups then reach
// that one service, and both accounts are kept.
TEST(PeerProcess, ASecondServiceOnOneFolderNamesTheFirstAndWritesNothing) {
  const QString data = mervoxtest::MakeTempDir(QStringLiteral("peer-one-folder"));
  const QString state = data + QStringLiteral("/state.json");
  // Runs inside the test process and holds the folder. Its core is used directly below, while the
  // second service is a real process.
  HoldingService service(data, data);
  const QString address = service.address;
  ASSERT_FALSE(address.isEmpty());
  PeerCore& core = service.core;
  DirectClient first{core, {}};
  ASSERT_EQ(Code(first.Register(QStringLiteral("13900000011"), QStringLiteral("secret1"))), 0);
  // Taken after a sign-up, so there is a file whose every byte the second start could disturb.
  const QByteArray before = mervoxtest::ReadBytes(state);

  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-peer"));
  p.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data});
  p.start();
  // The second service is expected to end by itself; one that stayed up would fail here.
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 3) << p.readAllStandardError().toStdString();
  // The whole output is compared, because a program that starts the service reads from this line
  // where the running one can be reached.
  EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toStdString(),
            QStringLiteral("mervox-peer already running for %1 on %2").arg(data, address).toStdString());
  EXPECT_EQ(mervoxtest::ReadBytes(state), before);

  DirectClient second{core, {}};  // the second program, sent to the running service
  ASSERT_EQ(Code(second.Register(QStringLiteral("13900000012"), QStringLiteral("secret1"))), 0);
  QStringList kept;
  for (const QJsonValue& u :
       QJsonDocument::fromJson(mervoxtest::ReadBytes(state)).object().value(QStringLiteral("users")).toArray()) {
    kept << QStringLiteral("%1 %2")
                .arg(u.toObject().value(QStringLiteral("uid")).toInt())
                .arg(u.toObject().value(QStringLiteral("phone")).toString());
  }
  // Ids are given out one after another in this folder. Two services writing the same file could
  // each have issued 10001, or one account could have replaced the other.
  EXPECT_EQ(kept.join(QStringLiteral(", ")).toStdString(), "10001 13900000011, 10002 13900000012");
  // Stopped last, since the core and the address belong to this service.
  service.thread.Stop();
}

}  // namespace
