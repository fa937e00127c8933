#pragma once
// The local protocol peer: a small stand-in for the web service, for tests and for trying the
// program on one machine. The core turns one request into one answer and holds the accounts;
// it knows nothing of sockets (PeerServer carries it on 127.0.0.1).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace peer {

using RawHeader = QPair<QByteArray, QByteArray>;
using RawHeaders = QList<RawHeader>;

struct PeerRequest {
  QByteArray method;  // "GET", "POST"
  QByteArray target;  // path with its query, as sent
  RawHeaders headers;
  QByteArray body;
  QString peerAddress;                              // the caller's address, as the listener saw it
  QByteArray Header(const QByteArray& name) const;  // first of that name, case-insensitive
  QString Path() const;                             // target without the query, percent-decoded
};

// What can go wrong on purpose, per act or per path.
struct PeerFault {
  int status = 0;             // answer this status instead
  int delayMs = 0;            // wait before answering
  bool empty = false;         // 200 with no body
  bool nonJson = false;       // an HTML page instead of JSON
  QString dropMember;         // leave this member out of the JSON answer
  bool codeAsString = false;  // "code" as a numeric string
  int truncateTo = -1;        // send only this many bytes of the body, then close
  bool closeUnanswered = false;
  // The act is done (and kept), then the connection closes unanswered: an answer lost on its way.
  bool answerLost = false;
  QString redirectTo;  // 302 to this path
};

// A ticket as the peer holds it, for tests to read.
struct PeerMessageView {
  QString mark, name, time, text;
  bool hasAttachment = false;
  QByteArray attachment;  // the file's bytes as received
};
struct PeerTicketView {
  int gid = 0;
  QString title, type, time;
  bool open = false;
  QList<PeerMessageView> messages;
};

struct PeerReply {
  int status = 200;
  RawHeaders headers;
  QByteArray body;
  int delayMs = 0;
  int truncateTo = -1;
  bool closeUnanswered = false;
  QByteArray Header(const QByteArray& name) const;
};

struct PeerOptions {
  // Keep the last request per path and per act, and honour the faults and fixed answers below.
  // Only tests ask for this: the requests kept would otherwise grow with every caller.
  bool testHooks = false;
  // PBKDF2-HMAC-SHA256 rounds of a new password hash; an older hash is raised at its next
  // successful sign-in.
  int hashRounds = 600000;
  // Writes one file whole (state.json, its copy, an attachment) and returns the reason it could
  // not, empty when it did. Empty means the settings layer's atomic write; a test puts a disk
  // that takes nothing here.
  std::function<QString(const QString& path, const QByteArray& bytes)> writeFile;
  // Picture-code sessions kept at a time (some hundred bytes each); beyond, the picture drawn
  // longest ago goes first.
  int captchaSessions = 10000;
};

// The peer's state and protocol. Thread-safe: the listener calls Handle on its thread while a
// test sets hooks on its own.
class PeerCore {
 public:
  // dataDir holds state.json and the attachments; empty keeps everything in memory.
  explicit PeerCore(const QString& dataDir, const PeerOptions& options = {});

  // Account limits.
  static constexpr int kPhoneFailures = 5;            // wrong passwords per phone number ...
  static constexpr int kFailureWindowSecs = 15 * 60;  // ... within this, lock for as long
  // Failures per caller (wrong passwords, wrong reset codes) within the window, beyond which
  // each of that caller's answers waits kSlowedCallerMs for as long.
  static constexpr int kAddressFailures = 20;
  static constexpr int kSlowedCallerMs = 2000;
  static constexpr int kSmsWrongTries = 5;  // wrong tries that spend an SMS code
  static constexpr int kTokenIdleDays = 30;
  static constexpr int kTokensPerUser = 5;
  static constexpr int kLegacyHashRounds = 10000;  // hashes stored without their round count
  // Ticket texts: a title (and type), a message, and an open ticket's messages together, each
  // counted with kMessageWeight for its other fields.
  static constexpr int kMaxTitleChars = 200;
  static constexpr int kMaxMessageChars = 10000;
  static constexpr int kMaxTicketChars = 500000;
  static constexpr int kMessageWeight = 64;
  // What one account may keep, so that no account can fill the disk or make every save rewrite
  // megabytes. Attachments: five files at the largest size, dozens of screenshots. Closed
  // tickets: the program shows only the open one; fifty closed ones are years of questions.
  // Ticket text, all tickets together and weighed as above: four tickets at their bound, some
  // hundreds of ordinary ones, and at most a few megabytes in the state file. Options: the
  // largest options file the program itself reads or sends.
  static constexpr qint64 kMaxAttachmentsPerUser = 50 * 1024 * 1024;
  static constexpr int kMaxClosedTickets = 50;
  static constexpr int kMaxUserTicketChars = 2000000;
  // A picture code lives as long as a person needs to type it.
  static constexpr int kCaptchaValidSecs = 600;

  PeerReply Handle(const PeerRequest& request);

  // ---- hooks
  // Every answer of act has this code and msg (and nothing else happens); cleared by ClearHooks.
  void SetFixedCode(const QString& act, int code, const QString& msg = QString());
  // The next answer of act carries this msg, or this "url" member.
  void SetNextMsg(const QString& act, const QString& msg);
  void SetNextUrl(const QString& act, const QString& url);
  // A staff message on the user's open ticket; false when there is none.
  bool AddStaffMessage(int uid, const QString& text, bool attachment = false);
  // The next GetGongDanList answer carries these entries as its "gd_list", verbatim (the
  // ticket's own messages otherwise); for answers a careful server would never give.
  void SetNextGongDanList(const QStringList& entries);
  void AddInvitation(int uid, const QString& name, const QString& time, int state);
  void SetServerOptions(int uid, qint64 modify, const QString& text);
  // A fault on an act ("Login") or a path ("/avatar/10001.png"); a default fault clears it.
  void SetFault(const QString& actOrPath, const PeerFault& fault);
  void ClearHooks();
  // "Today" for the captcha demand (tests move it); an invalid date means the real one.
  void SetToday(const QDate& today);
  // The time now (UTC), and a clock that only moves on (milliseconds from any start); tests move
  // them to see limits run out. The date and time stamp what is kept (a token's last use, an
  // account's creation); every age within a run (picture and SMS codes, their pacing, failures
  // and lock-outs) is measured on the steady clock, so that a wall clock set back or forward
  // neither keeps a code good nor locks a number for longer. An empty clock is the real one;
  // with no steady clock given, the time given stands in for it, counted from the real time at
  // this call and only as it moves on.
  void SetClock(std::function<QDateTime()> clock, std::function<qint64()> steadyMs = nullptr);

  // ---- what tests read
  QString LastSmsCode(const QString& phone) const;
  QString CaptchaOf(const QString& session) const;  // the digits of a captcha session
  std::optional<PeerRequest> LastRequest(const QString& actOrPath) const;
  int RequestCount(const QString& actOrPath) const;
  std::optional<int> UserIdOf(const QString& phone) const;
  int TokenCount(int uid) const;
  int HashRoundsOf(int uid) const;
  std::optional<QString> ServerOptions(int uid) const;
  int TicketCount(int uid) const;
  // The user's newest ticket, open or closed.
  std::optional<PeerTicketView> LatestTicket(int uid) const;
  QStringList AttachmentFiles() const;
  // PBKDF2 rounds spent so far, on every hash: what a sign-in costs, without a clock.
  qint64 HashRoundsSpent() const;
  // What loading the folder had to say (a state file set aside, the copy started from), for the
  // terminal.
  QStringList LoadNotes() const;

  // One line typed at the peer's console, as the support staff: "staff <phone> <text>" answers
  // the user's open ticket, "staff-file <phone> <text>" likewise with the attachment flag.
  // Returns what to print.
  QString ConsoleCommand(const QString& line);

  // Lines for the console (the SMS codes); prints to standard output unless replaced.
  std::function<void(const QString&)> Console;
  // What went wrong on disk (a file that could not be saved, and why); standard error unless
  // replaced.
  std::function<void(const QString&)> Warn;

  static constexpr int kMaxAttachmentBytes = 10240 * 1024;
  static constexpr char kSessionCookie[] = "MERVOXSESSID";

 private:
  struct Message {
    QString mark, name, time, text;
    bool attachment = false;
    QString attachmentId;  // where its bytes are kept (a file, or "memory:" and a key)
  };
  struct Ticket {
    int gid = 0;
    QString title, type, time;
    bool open = true;
    QList<Message> messages;
  };
  struct Invitation {
    QString name, time;
    int state = 0;
    int uid = 0;  // the invited account, once it signed up through the link (0: not known)
  };
  struct User {
    int uid = 0;
    QString phone, name, nick, salt, hash, created;
    int rounds = kLegacyHashRounds;
    qint64 optionsModify = 0;
    QString optionsText;
    bool hasOptions = false;
    // Per sign-in (token) whose machine does not date its changes: the copy last exchanged with
    // it, against which its next copy tells what it changed. Per option held (by key in lower
    // case) and per storm formula held (by StormFormulaId): the time, on this service's clock in
    // milliseconds, of the change that set it.
    QHash<QString, QString> optionsBases;
    QHash<QString, qint64> optionTimes;
    QHash<QString, qint64> stormTimes;
    QList<Ticket> tickets;
    QList<Invitation> invitations;
  };
  // Times within a run are RunMs().
  struct Sms {
    QString code;
    qint64 sentMs = 0;
    int wrongTries = 0;
  };
  struct Captcha {
    QString digits;
    QString phone;       // the number an SMS code went to with it: good once more, for that number
    qint64 drawnMs = 0;  // when the picture was made
  };
  struct Strikes {
    QList<qint64> failures;  // within the window
    qint64 lockedUntil = 0;  // 0: not locked
  };
  struct Token {
    int uid = 0;
    QDateTime used;
  };
  struct Fields {
    QHash<QString, QString> text;
    QString fileName;
    QByteArray fileData;
    bool hasFile = false;
    QString Value(const QString& name) const { return text.value(name); }
  };

  PeerReply HandleLocked(const PeerRequest& request);
  PeerReply CaptchaPicture(const PeerRequest& request);
  PeerReply Avatar(const PeerRequest& request, const QString& path);
  PeerReply Page(const PeerRequest& request, const QString& path);
  PeerReply FormPage(const PeerRequest& request, const QString& path);
  PeerReply Api(const PeerRequest& request);
  QJsonObject Act(const QString& act, const Fields& f, const PeerRequest& request);
  QJsonObject Login(const Fields& f, const PeerRequest& request);
  QJsonObject RegNewUser(const Fields& f, const PeerRequest& request);
  QJsonObject SendPhoneVFCode(const Fields& f, const PeerRequest& request);
  QJsonObject SignedIn(const QString& act, const Fields& f, User& u, const QString& host);
  PeerReply SlowedIfDue(const QString& act, const PeerRequest& request, PeerReply reply);
  static QString CallerOf(const PeerRequest& request);
  static qsizetype TicketWeight(const Ticket& t);
  QString MakeLic(const User& u, const QString& host);
  QString SessionOf(const PeerRequest& request) const;
  // Compares the session's captcha with text and uses it up. A captcha an SMS code was sent
  // with counts once more for that phone only.
  bool CaptchaMatches(const PeerRequest& request, const QString& text, const QString& phone = QString());
  // Sends an SMS code with a fresh captcha, which stays good for this phone's next act.
  QJsonObject SendSms(const PeerRequest& request, const QString& phone, const QString& vercode, bool forReset);
  // Checks a phone's SMS code; a wrong one counts against it.
  bool SmsMatches(const QString& phone, const QString& code);
  bool Locked(QHash<QString, Strikes>& table, const QString& key);
  void Strike(QHash<QString, Strikes>& table, const QString& key, int limit);
  QString HostOf(const PeerRequest& request) const;
  User* UserByToken(const QString& token);
  User* UserByPhone(const QString& phone);
  User* UserById(int uid);
  QDate Today() const;
  QDateTime NowUtc() const;
  // Milliseconds of this run, on the steady clock: never goes back.
  qint64 RunMs();
  QString Now() const;
  QString HashPassword(const QString& md5hex, const QString& salt, int rounds);
  bool AddUser(const QString& phone, const QString& password);
  // The session's picture, when it has one still good.
  QHash<QString, Captcha>::iterator LiveCaptcha(const QString& session);
  QString StoreAttachment(const QByteArray& bytes, QString& id);
  void DropAttachment(const QString& id);
  qint64 AttachmentBytes(const User& u) const;
  QJsonObject PostTicket(const QString& act, const Fields& f, User& u, Ticket* open);
  QJsonObject SyncOptions(const Fields& f, User& u);
  void Load();
  void RemoveStrayAttachments();
  // Writes the accounts to disk; true once they are there. Otherwise the accounts in memory go
  // back to what the disk holds, the terminal names the file and the reason, and the caller
  // refuses the request: a change is answered as done only once it is kept. Nothing may be
  // written through a User or Ticket pointer taken before a save once it has run.
  [[nodiscard]] bool Save();
  QString WriteFile(const QString& path, const QByteArray& bytes) const;
  PeerReply Json(const QJsonObject& o, const PeerFault* fault) const;

  mutable QMutex FLock;
  QString FDataDir;
  PeerOptions FOptions;
  std::function<QDateTime()> FClock;
  std::function<qint64()> FSteadyClock;
  qint64 FRunMs = 0;
  std::optional<qint64> FLastRawMs;
  QList<User> FUsers;
  QHash<QString, Token> FTokens;         // token -> its user and last use
  QHash<QString, Captcha> FCaptchas;     // session -> digits
  QHash<QString, Sms> FSms;              // phone -> last code
  QHash<QString, QDate> FCaptchaDemand;  // phone -> the day the captcha is asked for
  QHash<QString, Strikes> FPhoneStrikes, FAddressStrikes;
  int FNextUid = 10001;
  int FNextGid = 1;
  QHash<QString, QPair<int, QString>> FFixedCodes;
  QHash<QString, QString> FNextMsg;
  QHash<QString, QString> FNextUrl;
  QHash<QString, PeerFault> FFaults;
  QHash<QString, PeerRequest> FLastRequests;
  QHash<QString, int> FRequestCounts;
  QStringList FAttachments;
  QHash<QString, QByteArray> FMemoryAttachments;
  std::optional<QStringList> FNextGongDanList;
  QDate FToday;
  qint64 FRoundsSpent = 0;
  QStringList FLoadNotes;
  bool FSaveBlocked = false;  // a state file that could not be set aside is never written over
  // The accounts as the disk holds them, what a failed save goes back to.
  struct Stored {
    QList<User> users;
    QHash<QString, Token> tokens;
    int nextUid = 0, nextGid = 0;
  };
  Stored FSaved;
};

// Fields a form body (or a multipart one) may carry: every form of the program and of the pages
// sends fewer than a dozen.
constexpr int kMaxFormFields = 64;
// The form body's fields: pairs joined by "&", '+' a blank and %XX a byte, UTF-8 text. Empty
// pairs count for nothing; past kMaxFormFields fields the rest is not read and whole (when
// given) says false.
QHash<QString, QString> ParseFormBody(const QByteArray& body, bool* whole = nullptr);
// A PNG of the digits drawn as seven-segment strokes (no fonts involved).
QByteArray DrawCaptchaPng(const QString& digits);

}  // namespace peer
