#include "PeerCore.h"

#include "IniFile.h"
#include "OptionsMerge.h"
#include "UnitCommonFunc.h"
#include "UnitOptionFunc.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>

namespace peer {

namespace {

constexpr int kSmsIntervalSecs = 60;
constexpr int kMaxTracked = 4096;  // numbers and addresses with failures kept at a time
constexpr int kSmsValidSecs = 600;
const char kCaptchaPath[] = "/zb_users/plugin/tarvo_us/function/yanzhengcode.php";
const char kApiPath[] = "/app_login.php";
// A change the disk would not take is refused whole; the terminal says which file and why.
constexpr int kNotSavedCode = 7;
const QString kNotSaved = QStringLiteral("数据保存失败，本次操作未生效，请稍后再试");
const QString kGreeting = QStringLiteral("您好，工单已收到，我们会尽快处理。");  // the staff's, on every new ticket

QString RandomText(int n, const char* alphabet) {
  const int len = static_cast<int>(qstrlen(alphabet));
  QString s;
  for (int i = 0; i < n; ++i) s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(len)]);
  return s;
}
QString RandomDigits(int n) { return RandomText(n, "0123456789"); }
QString RandomHex(int n) { return RandomText(n, "0123456789abcdef"); }

QByteArray FindHeader(const RawHeaders& headers, const QByteArray& name) {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return QByteArray();
}

// The parameter of a header value such as `multipart/form-data; boundary="x"`, quoted or bare.
QByteArray HeaderParam(const QByteArray& value, const QByteArray& name) {
  const QList<QByteArray> parts = value.split(';');
  for (const QByteArray& p0 : parts) {
    const QByteArray p = p0.trimmed();
    const qsizetype eq = p.indexOf('=');
    if (eq <= 0 || p.left(eq).trimmed().toLower() != name) continue;
    QByteArray v = p.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    return v;
  }
  return QByteArray();
}

struct Part {
  QByteArray name, fileName, data;
  bool isFile = false;
};

// multipart/form-data: parts between "--boundary" lines; false on a body that does not close.
// Beyond kMaxFormFields parts, or a part's head longer than any form sends, the body is refused:
// what parsing builds stays a small multiple of the body.
bool ParseMultipart(const QByteArray& body, const QByteArray& boundary, QList<Part>& out) {
  constexpr qsizetype kMaxPartHeadBytes = 8 * 1024;
  if (boundary.isEmpty()) return false;
  const QByteArray delim = "--" + boundary;
  qsizetype pos = body.indexOf(delim);
  if (pos < 0) return false;
  while (true) {
    pos += delim.size();
    if (body.mid(pos, 2) == "--") return true;
    if (body.mid(pos, 2) != "\r\n") return false;
    pos += 2;
    const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
    if (headEnd < 0 || headEnd - pos > kMaxPartHeadBytes || out.size() >= kMaxFormFields) return false;
    const QByteArray head = body.mid(pos, headEnd - pos);
    const qsizetype next = body.indexOf("\r\n" + delim, headEnd + 4);
    if (next < 0) return false;
    Part p;
    p.data = body.mid(headEnd + 4, next - headEnd - 4);
    for (const QByteArray& line : head.split('\n')) {
      const QByteArray l = line.trimmed();
      const qsizetype colon = l.indexOf(':');
      if (colon <= 0 || l.left(colon).trimmed().toLower() != "content-disposition") continue;
      const QByteArray v = l.mid(colon + 1);
      p.name = HeaderParam(v, "name");
      if (v.contains("filename=")) {
        p.isFile = true;
        p.fileName = HeaderParam(v, "filename");
      }
    }
    out.append(p);
    pos = next + 2;
  }
}

QJsonObject Answer(int code, const QString& msg) {
  QJsonObject o;
  o.insert(QStringLiteral("code"), code);
  o.insert(QStringLiteral("msg"), msg);
  return o;
}

// Refusals of the account acts carry an empty credential.
QJsonObject Refusal(int code, const QString& msg) {
  QJsonObject o = Answer(code, msg);
  o.insert(QStringLiteral("lic"), QString());
  return o;
}

// One message of a ticket as the list carries it: five fields joined by "|". A "|" inside a
// field would shift the fields the program reads, so it travels as its full-width form.
QString MessageLine(const QString& mark, const QString& name, const QString& time, const QString& text,
                    bool attachment) {
  QStringList fields{mark, name, time, text, attachment ? QStringLiteral("1") : QStringLiteral("0")};
  for (QString& f : fields) f.replace(QLatin1Char('|'), QChar(0xFF5C));
  return fields.join(QLatin1Char('|'));
}

// A mobile number as the program lets one through, and no looser: eleven digits from a "1".
// Nothing is stored for any other name.
bool IsPhone(const QString& s) {
  if (s.size() != 11 || s.at(0) != QLatin1Char('1')) return false;
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

QString HtmlEscape(const QString& s) { return s.toHtmlEscaped(); }

bool IsAccountAct(const QString& act) { return act == QLatin1String("Login") || act == QLatin1String("RegNewUser"); }

// Seven segments per digit: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
const char* SegmentsOf(QChar digit) {
  static const char* table[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                  "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  const int d = digit.digitValue();
  return d >= 0 && d <= 9 ? table[d] : "";
}

}  // namespace

QByteArray PeerRequest::Header(const QByteArray& name) const { return FindHeader(headers, name); }
QString PeerRequest::Path() const {
  QByteArray p = target;
  const qsizetype q = p.indexOf('?');
  if (q >= 0) p.truncate(q);
  return QUrl::fromPercentEncoding(p);
}
QByteArray PeerReply::Header(const QByteArray& name) const { return FindHeader(headers, name); }

QHash<QString, QString> ParseFormBody(const QByteArray& body, bool* whole) {
  // Walked in place: a body of millions of separators or of tiny fields must cost no more than
  // the fields kept, and no more than kMaxFormFields of them are.
  QHash<QString, QString> out;
  if (whole) *whole = true;
  int fields = 0;
  for (qsizetype start = 0; start < body.size();) {
    qsizetype end = body.indexOf('&', start);
    if (end < 0) end = body.size();
    if (end > start) {
      if (++fields > kMaxFormFields) {
        if (whole) *whole = false;
        break;
      }
      const QByteArrayView pair(body.constData() + start, end - start);
      const qsizetype eq = pair.indexOf('=');
      QByteArray name = (eq >= 0 ? pair.first(eq) : pair).toByteArray();
      QByteArray value = eq >= 0 ? pair.sliced(eq + 1).toByteArray() : QByteArray();
      name.replace('+', ' ');
      value.replace('+', ' ');
      const QString n = QUrl::fromPercentEncoding(name);
      if (!out.contains(n)) out.insert(n, QUrl::fromPercentEncoding(value));
    }
    start = end + 1;
  }
  return out;
}

QByteArray DrawCaptchaPng(const QString& digits) {
  const int w = 18, h = 30, gap = 6, margin = 6;
  QImage img(margin * 2 + digits.size() * (w + gap), h + margin * 2, QImage::Format_RGB32);
  img.fill(QColor(235, 240, 250));
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 140), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < digits.size(); ++i) {
      const qreal x0 = margin + i * (w + gap), y0 = margin, ym = y0 + h / 2.0, y1 = y0 + h, x1 = x0 + w;
      for (const char* s = SegmentsOf(digits.at(i)); *s; ++s) {
        switch (*s) {
          case 'a': p.drawLine(QPointF(x0, y0), QPointF(x1, y0)); break;
          case 'b': p.drawLine(QPointF(x1, y0), QPointF(x1, ym)); break;
          case 'c': p.drawLine(QPointF(x1, ym), QPointF(x1, y1)); break;
          case 'd': p.drawLine(QPointF(x0, y1), QPointF(x1, y1)); break;
          case 'e': p.drawLine(QPointF(x0, ym), QPointF(x0, y1)); break;
          case 'f': p.drawLine(QPointF(x0, y0), QPointF(x0, ym)); break;
          case 'g': p.drawLine(QPointF(x0, ym), QPointF(x1, ym)); break;
        }
      }
    }
  }
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return png;
}

PeerCore::PeerCore(const QString& dataDir, const PeerOptions& options) : FDataDir(dataDir), FOptions(options) {
  Console = [](const QString& line) {
    QTextStream out(stdout);
    out << line << Qt::endl;
  };
  Warn = [](const QString& line) {
    QTextStream err(stderr);
    err << "mervox-peer: " << line << Qt::endl;
  };
  Load();
  FSaved = Stored{FUsers, FTokens, FNextUid, FNextGid};
}

// ---------------------------------------------------------------- hooks

void PeerCore::SetFixedCode(const QString& act, int code, const QString& msg) {
  QMutexLocker l(&FLock);
  FFixedCodes.insert(act, {code, msg});
}
void PeerCore::SetNextMsg(const QString& act, const QString& msg) {
  QMutexLocker l(&FLock);
  FNextMsg.insert(act, msg);
}
void PeerCore::SetNextUrl(const QString& act, const QString& url) {
  QMutexLocker l(&FLock);
  FNextUrl.insert(act, url);
}
bool PeerCore::AddStaffMessage(int uid, const QString& text, bool attachment) {
  QMutexLocker l(&FLock);
  User* u = UserById(uid);
  if (!u) return false;
  for (Ticket& t : u->tickets) {
    if (!t.open) continue;
    t.messages.append({QStringLiteral("admin"), QStringLiteral("客服"), Now(), text, attachment, QString()});
    return Save();
  }
  return false;
}
void PeerCore::SetNextGongDanList(const QStringList& entries) {
  QMutexLocker l(&FLock);
  FNextGongDanList = entries;
}
QString PeerCore::ConsoleCommand(const QString& line) {
  const QString usage = QStringLiteral("用法：staff <手机号> <回复内容> | staff-file <手机号> <回复内容>");
  const QString t = TrimWs(line);
  const qsizetype a = t.indexOf(QLatin1Char(' '));
  const qsizetype b = a < 0 ? -1 : t.indexOf(QLatin1Char(' '), a + 1);
  if (b < 0) return usage;
  const QString cmd = t.left(a);
  if (cmd != QLatin1String("staff") && cmd != QLatin1String("staff-file")) return usage;
  const QString phone = t.mid(a + 1, b - a - 1);
  const QString text = TrimWs(t.mid(b + 1));
  if (text.isEmpty()) return usage;
  const std::optional<int> uid = UserIdOf(phone);
  if (!uid) return QStringLiteral("没有该用户：") + phone;
  if (!AddStaffMessage(*uid, text, cmd == QLatin1String("staff-file"))) {
    return LatestTicket(*uid) && LatestTicket(*uid)->open ? kNotSaved : QStringLiteral("该用户没有处理中的工单");
  }
  return QStringLiteral("已回复");
}

void PeerCore::AddInvitation(int uid, const QString& name, const QString& time, int state) {
  QMutexLocker l(&FLock);
  if (User* u = UserById(uid)) {
    u->invitations.append({name, time, state});
    (void)Save();  // a failure is on the terminal, and the invitation is not kept
  }
}
void PeerCore::SetServerOptions(int uid, qint64 modify, const QString& text) {
  QMutexLocker l(&FLock);
  if (User* u = UserById(uid)) {
    u->optionsModify = modify;
    u->optionsText = text;
    u->hasOptions = true;
    (void)Save();  // a failure is on the terminal, and the options are not kept
  }
}
void PeerCore::SetFault(const QString& actOrPath, const PeerFault& fault) {
  QMutexLocker l(&FLock);
  FFaults.insert(actOrPath, fault);
}
void PeerCore::ClearHooks() {
  QMutexLocker l(&FLock);
  FFixedCodes.clear();
  FNextMsg.clear();
  FNextUrl.clear();
  FFaults.clear();
  FNextGongDanList.reset();
}
void PeerCore::SetToday(const QDate& today) {
  QMutexLocker l(&FLock);
  FToday = today;
}
void PeerCore::SetClock(std::function<QDateTime()> clock, std::function<qint64()> steadyMs) {
  QMutexLocker l(&FLock);
  // A given time alone stands for the real one moved: from the real time now to the time given
  // counts as time passed, when forward. A steady clock given is a source of its own.
  const bool wallAlone = clock && !steadyMs;
  FClock = std::move(clock);
  FSteadyClock = std::move(steadyMs);
  FLastRawMs.reset();
  if (wallAlone) FLastRawMs = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
}

QString PeerCore::LastSmsCode(const QString& phone) const {
  QMutexLocker l(&FLock);
  return FSms.value(phone).code;
}
QString PeerCore::CaptchaOf(const QString& session) const {
  QMutexLocker l(&FLock);
  return FCaptchas.value(session).digits;
}
std::optional<PeerRequest> PeerCore::LastRequest(const QString& actOrPath) const {
  QMutexLocker l(&FLock);
  const auto it = FLastRequests.constFind(actOrPath);
  if (it == FLastRequests.constEnd()) return std::nullopt;
  return *it;
}
int PeerCore::RequestCount(const QString& actOrPath) const {
  QMutexLocker l(&FLock);
  return FRequestCounts.value(actOrPath);
}
std::optional<int> PeerCore::UserIdOf(const QString& phone) const {
  QMutexLocker l(&FLock);
  for (const User& u : FUsers) {
    if (u.phone == phone) return u.uid;
  }
  return std::nullopt;
}
int PeerCore::TokenCount(int uid) const {
  QMutexLocker l(&FLock);
  int n = 0;
  for (const Token& t : FTokens) n += t.uid == uid ? 1 : 0;
  return n;
}
int PeerCore::HashRoundsOf(int uid) const {
  QMutexLocker l(&FLock);
  for (const User& u : FUsers) {
    if (u.uid == uid) return u.rounds;
  }
  return 0;
}
std::optional<QString> PeerCore::ServerOptions(int uid) const {
  QMutexLocker l(&FLock);
  for (const User& u : FUsers) {
    if (u.uid == uid && u.hasOptions) return u.optionsText;
  }
  return std::nullopt;
}
int PeerCore::TicketCount(int uid) const {
  QMutexLocker l(&FLock);
  for (const User& u : FUsers) {
    if (u.uid == uid) return static_cast<int>(u.tickets.size());
  }
  return 0;
}
std::optional<PeerTicketView> PeerCore::LatestTicket(int uid) const {
  QMutexLocker l(&FLock);
  for (const User& u : FUsers) {
    if (u.uid != uid || u.tickets.isEmpty()) continue;
    const Ticket& t = u.tickets.last();
    PeerTicketView v{t.gid, t.title, t.type, t.time, t.open, {}};
    for (const Message& m : t.messages) {
      PeerMessageView mv{m.mark, m.name, m.time, m.text, m.attachment, {}};
      if (m.attachmentId.startsWith(QLatin1String("memory:"))) {
        mv.attachment = FMemoryAttachments.value(m.attachmentId);
      } else if (!m.attachmentId.isEmpty()) {
        QFile f(m.attachmentId);
        if (f.open(QIODevice::ReadOnly)) mv.attachment = f.readAll();
      }
      v.messages.append(mv);
    }
    return v;
  }
  return std::nullopt;
}
QStringList PeerCore::AttachmentFiles() const {
  QMutexLocker l(&FLock);
  return FAttachments;
}
qint64 PeerCore::HashRoundsSpent() const {
  QMutexLocker l(&FLock);
  return FRoundsSpent;
}

// ---------------------------------------------------------------- dispatch

PeerReply PeerCore::Handle(const PeerRequest& request) {
  QMutexLocker l(&FLock);
  return HandleLocked(request);
}

PeerReply PeerCore::HandleLocked(const PeerRequest& request) {
  const QString path = request.Path();
  if (FOptions.testHooks) {
    FLastRequests.insert(path, request);
    ++FRequestCounts[path];
  }
  const auto fault = FOptions.testHooks ? FFaults.constFind(path) : FFaults.constEnd();
  if (fault != FFaults.constEnd()) {
    const PeerFault& f = *fault;
    PeerReply r;
    if (!f.redirectTo.isEmpty()) {
      r.status = 302;
      r.headers.append(RawHeader{"Location", f.redirectTo.toUtf8()});
      return r;
    }
    if (f.closeUnanswered) {
      r.closeUnanswered = true;
      return r;
    }
    if (path != QLatin1String(kApiPath)) {
      // A path's fault shapes the answer the path would have given.
      PeerReply inner;
      if (path == QLatin1String(kCaptchaPath)) {
        inner = CaptchaPicture(request);
      } else if (path.startsWith(QLatin1String("/avatar/"))) {
        inner = Avatar(request, path);
      } else {
        inner = Page(request, path);
      }
      if (f.status) inner.status = f.status;
      if (f.empty) inner.body.clear();
      if (f.nonJson) inner.body = "<html><body>busy</body></html>";
      inner.delayMs = f.delayMs;
      inner.truncateTo = f.truncateTo;
      return inner;
    }
  }
  if (path == QLatin1String(kCaptchaPath) && request.method == "GET") return CaptchaPicture(request);
  if (path.startsWith(QLatin1String("/avatar/")) && request.method == "GET") return Avatar(request, path);
  if (path == QLatin1String(kApiPath)) {
    if (request.method != "POST") {
      PeerReply r;
      r.status = 405;
      r.headers.append(RawHeader{"Allow", "POST"});
      return r;
    }
    return Api(request);
  }
  return Page(request, path);
}

namespace {

QByteArray HtmlPage(const QString& title, const QString& body) {
  return QStringLiteral(
             "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
             "<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;line-height:1.6}"
             "label{display:block;margin:.6em 0}input{font-size:1em;padding:.2em}.msg{color:#c00}"
             ".ok{color:#080}</style></head><body><h1>%1</h1>%2</body></html>")
      .arg(HtmlEscape(title), body)
      .toUtf8();
}

QString Para(const QString& text, const char* cls = nullptr) {
  return cls ? QStringLiteral("<p class=\"%1\">%2</p>").arg(QLatin1String(cls), HtmlEscape(text))
             : QStringLiteral("<p>%1</p>").arg(HtmlEscape(text));
}

// The page that asks for the SMS code: number and picture.
QString SmsForm(const QString& action, const QString& phone, const QString& extra) {
  return QStringLiteral(
             "<form method=\"post\" action=\"%1\"><input type=\"hidden\" name=\"step\" value=\"sms\">%3"
             "<label>手机号码：<input name=\"phone\" value=\"%2\" maxlength=\"11\" inputmode=\"numeric\"></label>"
             "<label>图形验证码：<input name=\"vercode\" maxlength=\"4\" inputmode=\"numeric\"> "
             "<img src=\"/zb_users/plugin/tarvo_us/function/yanzhengcode.php?r=1\" alt=\"图形验证码\"></label>"
             "<button type=\"submit\">获取手机验证码</button></form>")
      .arg(action, HtmlEscape(phone), extra);
}

// The page that takes the SMS code and the password, twice.
QString PasswordForm(const QString& action, const QString& phone, const QString& extra, const QString& button) {
  return QStringLiteral(
             "<form method=\"post\" action=\"%1\"><input type=\"hidden\" name=\"step\" value=\"password\">%3"
             "<label>手机号码：<input name=\"phone\" value=\"%2\" maxlength=\"11\" inputmode=\"numeric\"></label>"
             "<label>手机验证码：<input name=\"code\" maxlength=\"6\" inputmode=\"numeric\"></label>"
             "<label>新密码（至少8位）：<input type=\"password\" name=\"password\"></label>"
             "<label>再次输入新密码：<input type=\"password\" name=\"password2\"></label>"
             "<button type=\"submit\">%4</button></form>")
      .arg(action, HtmlEscape(phone), extra, HtmlEscape(button));
}

}  // namespace

PeerReply PeerCore::Page(const PeerRequest& request, const QString& path) {
  static const QHash<QString, QPair<QString, QString>> pages = {
      {QStringLiteral("/"),
       {QStringLiteral("Mervox 本地服务"),
        QStringLiteral("本机的 Mervox 账号服务正在运行。账号、工单与配置同步都保存在本机。")}},
      {QStringLiteral("/user-agreement.html"),
       {QStringLiteral("用户协议"),
        QStringLiteral("本服务运行在您自己的电脑上，只为本机的 Mervox 程序提供账号、配置同步与工单功能。"
                       "注册即表示您同意：妥善保管自己的密码；不以任何方式干扰本服务的运行。"
                       "计算结果供设计参考，最终设计须由设计人员依据现行规范复核。")}},
      {QStringLiteral("/privacy-policy.html"),
       {QStringLiteral("隐私政策"),
        QStringLiteral("本服务保存的内容只有：手机号码、加盐散列后的密码、登录凭据、同步的配置、工单及其附件。"
                       "这些数据保存在您的用户目录中，不会发送到任何其他地方。手机验证码只显示在本服务的终端里。")}},
      {QStringLiteral("/Ucenter"), {QStringLiteral("用户中心"), QStringLiteral("请在 Mervox 程序中管理您的账号。")}},
      {QStringLiteral("/download.html"),
       {QStringLiteral("下载"), QStringLiteral("您使用的已是最新版本，无需下载更新。")}},
  };
  if (path == QLatin1String("/Retpass.html") || path == QLatin1String("/reg")) return FormPage(request, path);
  PeerReply r;
  r.headers.append(RawHeader{"Content-Type", "text/html; charset=utf-8"});
  const auto it = pages.constFind(path);
  if (it == pages.constEnd()) {
    r.status = 404;
    r.body = HtmlPage(QStringLiteral("页面不存在"), Para(QStringLiteral("您访问的页面不存在。")) +
                                                        QStringLiteral("<p><a href=\"/\">返回首页</a></p>"));
  } else {
    r.body = HtmlPage(it->first, Para(it->second));
  }
  return r;
}

// The password reset (/Retpass.html) and the sign-up an invitation link opens (/reg): first the
// number and a picture for the SMS code, then the code and the password twice.
PeerReply PeerCore::FormPage(const PeerRequest& request, const QString& path) {
  const bool reset = path == QLatin1String("/Retpass.html");
  const QString title = reset ? QStringLiteral("找回密码") : QStringLiteral("注册");
  const QString button = reset ? QStringLiteral("重置密码") : QStringLiteral("注册");
  QString invite;
  if (!reset) {
    const qsizetype q = request.target.indexOf('?');
    const QHash<QString, QString> query = ParseFormBody(q >= 0 ? request.target.mid(q + 1) : QByteArray());
    invite = query.value(QStringLiteral("yq"));
  }
  const QString action =
      reset ? path : QStringLiteral("/reg?yq=") + QString::fromLatin1(QUrl::toPercentEncoding(invite));
  const QString intro = reset ? Para(QStringLiteral("输入注册时的手机号码，手机验证码会显示在本服务的终端窗口中。"))
                              : Para(QStringLiteral("注册 Mervox 账号。手机验证码会显示在本服务的终端窗口中。")) +
                                    (invite.isEmpty() ? QString() : Para(QStringLiteral("邀请码：") + invite));
  PeerReply r;
  r.headers.append(RawHeader{"Content-Type", "text/html; charset=utf-8"});
  r.headers.append(RawHeader{"Cache-Control", "no-store"});
  if (request.method != "POST") {
    r.body = HtmlPage(title, intro + SmsForm(action, QString(), QString()));
    return r;
  }
  bool whole = false;
  const QHash<QString, QString> f = ParseFormBody(request.body, &whole);
  if (!whole) {
    r.status = 400;
    r.body = HtmlPage(title, Para(QStringLiteral("提交的内容不正确"), "msg"));
    return r;
  }
  const QString phone = TrimWs(f.value(QStringLiteral("phone")));
  if (f.value(QStringLiteral("step")) == QLatin1String("sms")) {
    const QJsonObject o = SendSms(request, phone, TrimWs(f.value(QStringLiteral("vercode"))), reset);
    const QString msg = o.value(QStringLiteral("msg")).toString();
    r.body = o.value(QStringLiteral("code")).toInt() == 0
                 ? HtmlPage(title, Para(msg, "ok") + PasswordForm(action, phone, QString(), button))
                 : HtmlPage(title, Para(msg, "msg") + intro + SmsForm(action, phone, QString()));
    return r;
  }
  const QString password = TrimWs(f.value(QStringLiteral("password")));
  QString error;
  User* u = UserByPhone(phone);
  if (!IsPhone(phone)) {
    error = QStringLiteral("手机号码不正确");
  } else if (!SmsMatches(phone, TrimWs(f.value(QStringLiteral("code"))))) {
    Strike(FAddressStrikes, CallerOf(request), kAddressFailures);
    error = QStringLiteral("手机验证码错误");
  } else if (password.size() < 8) {
    error = QStringLiteral("密码不能小于8位");
  } else if (password != TrimWs(f.value(QStringLiteral("password2")))) {
    error = QStringLiteral("两次输入的密码不一致");
  } else if (reset && !u) {
    error = QStringLiteral("手机验证码错误");
  } else if (!reset && u) {
    error = QStringLiteral("该手机号已注册");
  }
  // A caller with many wrong codes waits for every answer, the right code's too.
  if (Locked(FAddressStrikes, CallerOf(request))) r.delayMs = kSlowedCallerMs;
  if (!error.isEmpty()) {
    r.body = HtmlPage(title, Para(error, "msg") + PasswordForm(action, phone, QString(), button));
    return r;
  }
  if (reset) {
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
    u->salt = RandomHex(32);
    u->rounds = FOptions.hashRounds;
    u->hash = HashPassword(md5, u->salt, u->rounds);
    // Whoever signed in with the old password is signed out.
    for (auto it = FTokens.begin(); it != FTokens.end();) it = it->uid == u->uid ? FTokens.erase(it) : std::next(it);
  } else {
    AddUser(phone, password);
    bool ok = false;
    const int inviter = invite.startsWith(QLatin1String("YQ")) ? invite.mid(2).toInt(&ok) : 0;
    // Waiting until the invited account first signs in (see Login).
    const User& invited = FUsers.last();
    if (User* by = ok ? UserById(inviter) : nullptr) by->invitations.append({invited.nick, Now(), 0, invited.uid});
  }
  // Not kept, not done: the code stays good for another try.
  if (!Save()) {
    r.body = HtmlPage(title, Para(kNotSaved, "msg") + PasswordForm(action, phone, QString(), button));
    return r;
  }
  FSms[phone].code.clear();
  if (reset) FPhoneStrikes.remove(phone);
  r.body = HtmlPage(title, reset ? Para(QStringLiteral("密码已重置，请用新密码在 Mervox 中登录。"), "ok")
                                 : Para(QStringLiteral("注册成功，请在 Mervox 中用手机号码和密码登录。"), "ok"));
  return r;
}

PeerReply PeerCore::CaptchaPicture(const PeerRequest& request) {
  QString session = SessionOf(request);
  PeerReply r;
  const qint64 now = RunMs();
  if (session.isEmpty() || !FCaptchas.contains(session)) {
    // Every caller without a session makes one. At the bound the pictures too old to be typed
    // go, and when none is, the one drawn longest ago: a flood of new sessions pushes out its
    // own before a picture the owner has just been shown.
    if (FCaptchas.size() >= FOptions.captchaSessions) {
      const qint64 expired = now - kCaptchaValidSecs * 1000LL;
      QString oldest;  // by name: an erase may move the others
      qint64 oldestMs = 0;
      for (auto it = FCaptchas.begin(); it != FCaptchas.end();) {
        if (it->drawnMs < expired) {
          it = FCaptchas.erase(it);
          continue;
        }
        if (oldest.isEmpty() || it->drawnMs < oldestMs) {
          oldest = it.key();
          oldestMs = it->drawnMs;
        }
        ++it;
      }
      if (FCaptchas.size() >= FOptions.captchaSessions) FCaptchas.remove(oldest);
    }
    session = RandomHex(32);
    // Host-only (no Domain) and out of reach of scripts.
    r.headers.append(
        RawHeader{"Set-Cookie", QByteArray(kSessionCookie) + "=" + session.toLatin1() + "; Path=/; HttpOnly"});
  }
  const QString digits = RandomDigits(4);
  FCaptchas.insert(session, Captcha{digits, QString(), now});
  r.headers.append(RawHeader{"Content-Type", "image/png"});
  r.headers.append(RawHeader{"Cache-Control", "no-store"});
  r.body = DrawCaptchaPng(digits);
  return r;
}

PeerReply PeerCore::Avatar(const PeerRequest& request, const QString& path) {
  PeerReply r;
  bool ok = false;
  const QString name = path.mid(8);
  const int uid = name.endsWith(QLatin1String(".png")) ? name.chopped(4).toInt(&ok) : 0;
  const User* u = ok ? UserById(uid) : nullptr;
  if (!u) {
    r.status = 404;
    return r;
  }
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((uid * 47) % 360, 120, 220));
  QByteArray png;
  {
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
  }
  const QByteArray etag = '"' + QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex() + '"';
  const QDateTime created = QDateTime::fromString(u->created, Qt::ISODate);
  const QByteArray lastModified =
      DateTimeToHttpDate(created.isValid() ? created : QDateTime::fromSecsSinceEpoch(0)).toLatin1();
  r.headers.append(RawHeader{"ETag", etag});
  r.headers.append(RawHeader{"Last-Modified", lastModified});
  r.headers.append(RawHeader{"Cache-Control", "max-age=3600"});
  const QByteArray inm = request.Header("If-None-Match");
  const QByteArray ims = request.Header("If-Modified-Since");
  if ((!inm.isEmpty() && inm == etag) || (inm.isEmpty() && !ims.isEmpty() && ims == lastModified)) {
    r.status = 304;
    return r;
  }
  r.headers.append(RawHeader{"Content-Type", "image/png"});
  r.body = png;
  return r;
}

PeerReply PeerCore::Api(const PeerRequest& request) {
  Fields f;
  const QByteArray type = request.Header("Content-Type");
  if (type.trimmed().toLower().startsWith("multipart/form-data")) {
    QList<Part> parts;
    if (!ParseMultipart(request.body, HeaderParam(type, "boundary"), parts)) {
      PeerReply r;
      r.status = 400;
      return r;
    }
    for (const Part& p : parts) {
      const QString n = QString::fromUtf8(p.name);
      if (p.isFile) {
        if (n == QLatin1String("file") && !f.hasFile) {
          f.hasFile = true;
          f.fileName = QString::fromUtf8(p.fileName);
          f.fileData = p.data;
        }
      } else if (!f.text.contains(n)) {
        f.text.insert(n, QString::fromUtf8(p.data));
      }
    }
  } else {
    bool whole = false;
    f.text = ParseFormBody(request.body, &whole);
    if (!whole) {
      PeerReply r;
      r.status = 400;
      return r;
    }
  }
  const QString act = f.Value(QStringLiteral("act"));
  if (!FOptions.testHooks) return SlowedIfDue(act, request, Json(Act(act, f, request), nullptr));
  FLastRequests.insert(act, request);
  ++FRequestCounts[act];
  const PeerFault* fault = nullptr;
  const auto it = FFaults.constFind(act);
  if (it != FFaults.constEnd()) {
    fault = &*it;
    if (fault->closeUnanswered) {
      PeerReply r;
      r.closeUnanswered = true;
      return r;
    }
    if (!fault->redirectTo.isEmpty()) {
      PeerReply r;
      r.status = 302;
      r.headers.append(RawHeader{"Location", fault->redirectTo.toUtf8()});
      return r;
    }
  }
  QJsonObject o;
  const auto fixed = FFixedCodes.constFind(act);
  if (fixed != FFixedCodes.constEnd()) {
    o = IsAccountAct(act) ? Refusal(fixed->first, fixed->second) : Answer(fixed->first, fixed->second);
  } else {
    o = Act(act, f, request);
  }
  if (fault && fault->answerLost) {
    PeerReply r;
    r.closeUnanswered = true;
    return r;
  }
  if (FNextMsg.contains(act)) o.insert(QStringLiteral("msg"), FNextMsg.take(act));
  if (FNextUrl.contains(act)) o.insert(QStringLiteral("url"), FNextUrl.take(act));
  return SlowedIfDue(act, request, Json(o, fault));
}

// A caller with many failed sign-ins waits for each answer, right password or wrong: slowed,
// not shut out, for on this machine the caller may be anyone's program.
PeerReply PeerCore::SlowedIfDue(const QString& act, const PeerRequest& request, PeerReply reply) {
  if (act == QLatin1String("Login") && Locked(FAddressStrikes, CallerOf(request))) {
    reply.delayMs = qMax(reply.delayMs, kSlowedCallerMs);
  }
  return reply;
}

// Who a failure counts against. Every program on this machine calls from a loopback address,
// so there the address names nobody: all of them are one caller.
QString PeerCore::CallerOf(const PeerRequest& request) {
  return QHostAddress(request.peerAddress).isLoopback() ? QStringLiteral("loopback") : request.peerAddress;
}

PeerReply PeerCore::Json(const QJsonObject& o0, const PeerFault* fault) const {
  QJsonObject o = o0;
  PeerReply r;
  r.headers.append(RawHeader{"Content-Type", "application/json; charset=utf-8"});
  if (fault) {
    if (!fault->dropMember.isEmpty()) o.remove(fault->dropMember);
    if (fault->codeAsString && o.contains(QStringLiteral("code"))) {
      o.insert(QStringLiteral("code"), QString::number(o.value(QStringLiteral("code")).toInt()));
    }
  }
  r.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
  if (fault) {
    if (fault->status) r.status = fault->status;
    if (fault->empty) r.body.clear();
    if (fault->nonJson) r.body = "<html><body>busy</body></html>";
    r.delayMs = fault->delayMs;
    r.truncateTo = fault->truncateTo;
  }
  return r;
}

QJsonObject PeerCore::Act(const QString& act, const Fields& f, const PeerRequest& request) {
  if (act == QLatin1String("Login")) return Login(f, request);
  if (act == QLatin1String("RegNewUser")) return RegNewUser(f, request);
  if (act == QLatin1String("SendPhoneVFCode")) return SendPhoneVFCode(f, request);
  static const QStringList signedInActs = {QStringLiteral("LogOut"),          QStringLiteral("GetGongDanList"),
                                           QStringLiteral("GetYaoQingInfo"),  QStringLiteral("SyncWebOptions"),
                                           QStringLiteral("CloseGongDan"),    QStringLiteral("PostNewGongDan"),
                                           QStringLiteral("PostReplyGongDan")};
  if (!signedInActs.contains(act)) return Answer(90, QStringLiteral("未知的操作"));
  User* u = UserByToken(f.Value(QStringLiteral("token")));
  if (!u) return Answer(10, QStringLiteral("登录已失效，请重新登录"));
  return SignedIn(act, f, *u, HostOf(request));
}

// ---------------------------------------------------------------- account acts

QString PeerCore::SessionOf(const PeerRequest& request) const {
  const QByteArray cookies = request.Header("Cookie");
  for (const QByteArray& c : cookies.split(';')) {
    const QByteArray t = c.trimmed();
    const QByteArray prefix = QByteArray(kSessionCookie) + "=";
    if (t.startsWith(prefix)) return QString::fromLatin1(t.mid(prefix.size()));
  }
  return QString();
}

QHash<QString, PeerCore::Captcha>::iterator PeerCore::LiveCaptcha(const QString& session) {
  if (session.isEmpty()) return FCaptchas.end();
  const auto it = FCaptchas.find(session);
  if (it == FCaptchas.end()) return it;
  if (RunMs() - it->drawnMs > kCaptchaValidSecs * 1000LL) {
    FCaptchas.erase(it);
    return FCaptchas.end();
  }
  return it;
}

bool PeerCore::CaptchaMatches(const PeerRequest& request, const QString& text, const QString& phone) {
  const auto it = LiveCaptcha(SessionOf(request));
  if (it == FCaptchas.end()) return false;
  const bool ok = !it->digits.isEmpty() && it->digits == text && (it->phone.isEmpty() || it->phone == phone);
  FCaptchas.erase(it);
  return ok;
}

bool PeerCore::Locked(QHash<QString, Strikes>& table, const QString& key) {
  const auto it = table.find(key);
  return it != table.end() && it->lockedUntil > 0 && RunMs() < it->lockedUntil;
}

void PeerCore::Strike(QHash<QString, Strikes>& table, const QString& key, int limit) {
  const qint64 now = RunMs();
  const qint64 since = now - kFailureWindowSecs * 1000LL;
  const auto stale = [&](const Strikes& s) {
    return s.lockedUntil <= now && (s.failures.isEmpty() || s.failures.last() < since);
  };
  if (!table.contains(key) && table.size() >= kMaxTracked) {
    for (auto it = table.begin(); it != table.end();) it = stale(*it) ? table.erase(it) : std::next(it);
    if (table.size() >= kMaxTracked) table.erase(table.begin());
  }
  Strikes& s = table[key];
  while (!s.failures.isEmpty() && s.failures.first() < since) s.failures.removeFirst();
  s.failures.append(now);
  if (s.failures.size() >= limit) {
    s.lockedUntil = now + kFailureWindowSecs * 1000LL;
    s.failures.clear();
  }
}

QJsonObject PeerCore::SendSms(const PeerRequest& request, const QString& phone, const QString& vercode, bool forReset) {
  const auto cap = LiveCaptcha(SessionOf(request));
  const bool captchaOk =
      cap != FCaptchas.end() && cap->phone.isEmpty() && !cap->digits.isEmpty() && cap->digits == vercode;
  if (!captchaOk) {
    if (cap != FCaptchas.end()) FCaptchas.erase(cap);
    return Answer(101, QStringLiteral("图形验证码错误"));
  }
  const auto refuse = [&](int code, const QString& msg) {
    FCaptchas.erase(cap);
    return Answer(code, msg);
  };
  if (!IsPhone(phone)) return refuse(2, QStringLiteral("手机号码不正确"));
  const bool registered = UserByPhone(phone) != nullptr;
  if (!forReset && registered) return refuse(5, QStringLiteral("该手机号已注册"));
  const qint64 now = RunMs();
  const auto it = FSms.constFind(phone);
  if (it != FSms.constEnd() && now - it->sentMs < kSmsIntervalSecs * 1000LL) {
    return refuse(3, QStringLiteral("验证码发送过于频繁，请稍后再试"));
  }
  // The picture now belongs to this number: good for its sign-up (or reset), not for another code.
  cap->phone = phone;
  // A reset answers alike for every number, the next one's pacing included, so it tells no one
  // which are registered: an unknown number's send is timed like any other, with no code.
  const QString code = forReset && !registered ? QString() : RandomDigits(6);
  if (FSms.size() >= kMaxTracked && !FSms.contains(phone)) {
    for (auto s = FSms.begin(); s != FSms.end();) {
      s = now - s->sentMs > qMax(kSmsValidSecs, kSmsIntervalSecs) * 1000LL ? FSms.erase(s) : std::next(s);
    }
    if (FSms.size() >= kMaxTracked) FSms.erase(FSms.begin());
  }
  FSms.insert(phone, Sms{code, now, 0});
  if (code.isEmpty()) return Answer(0, QStringLiteral("验证码已发送"));
  if (Console) Console(QStringLiteral("短信验证码 %1: %2").arg(phone, code));
  return Answer(0, QStringLiteral("验证码已发送"));
}

bool PeerCore::SmsMatches(const QString& phone, const QString& code) {
  const auto it = FSms.find(phone);
  if (it == FSms.end() || it->code.isEmpty() || RunMs() - it->sentMs > kSmsValidSecs * 1000LL) return false;
  if (it->code == code) return true;
  // Six digits are only safe while guesses are few: after a few the code is spent.
  if (++it->wrongTries >= kSmsWrongTries) it->code.clear();
  return false;
}

QJsonObject PeerCore::SendPhoneVFCode(const Fields& f, const PeerRequest& request) {
  return SendSms(request, f.Value(QStringLiteral("phone")), f.Value(QStringLiteral("vercode")), false);
}

bool PeerCore::AddUser(const QString& phone, const QString& password) {
  User u;
  u.uid = FNextUid++;
  u.phone = phone;
  u.name = phone;
  u.nick = QStringLiteral("用户") + phone.right(4);
  u.salt = RandomHex(32);
  const QString md5 = QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
  u.rounds = FOptions.hashRounds;
  u.hash = HashPassword(md5, u.salt, u.rounds);
  u.created = NowUtc().toString(Qt::ISODate);
  FUsers.append(u);
  return true;
}

QJsonObject PeerCore::RegNewUser(const Fields& f, const PeerRequest& request) {
  const QString phone = f.Value(QStringLiteral("phone"));
  if (!CaptchaMatches(request, f.Value(QStringLiteral("vercode")), phone)) {
    return Refusal(101, QStringLiteral("图形验证码错误"));
  }
  if (!IsPhone(phone)) return Refusal(2, QStringLiteral("手机号码不正确"));
  if (!SmsMatches(phone, f.Value(QStringLiteral("Codecode")))) return Refusal(4, QStringLiteral("短信验证码错误"));
  if (UserByPhone(phone)) return Refusal(5, QStringLiteral("该手机号已注册"));
  const QString password = f.Value(QStringLiteral("password"));
  if (password.size() < 6) return Refusal(6, QStringLiteral("密码至少6位"));
  AddUser(phone, password);
  QJsonObject o = Answer(0, QStringLiteral("注册成功"));
  o.insert(QStringLiteral("lic"), MakeLic(FUsers.last(), HostOf(request)));
  // The SMS code is spent only by an account kept; its time still paces the next one.
  if (!Save()) return Refusal(kNotSavedCode, kNotSaved);
  FSms[phone].code.clear();
  return o;
}

QJsonObject PeerCore::Login(const Fields& f, const PeerRequest& request) {
  const QString wrong = QStringLiteral("用户名或密码错误");
  const QString phone = f.Value(QStringLiteral("username"));
  // Every attempt uses the picture up, asked for or not.
  const bool captchaOk = CaptchaMatches(request, f.Value(QStringLiteral("vercode")));
  if (!IsPhone(phone)) return Refusal(1, wrong);
  const bool demanded = FCaptchaDemand.value(phone) == Today();
  if (demanded && !captchaOk) return Refusal(101, QStringLiteral("请输入正确的图形验证码"));
  User* u = UserByPhone(phone);
  // Every refusal from here costs one full hash, whatever the number's state: an unknown number
  // pays it on a salt of no one's, a locked one pays it as well, and an older, cheaper hash pays
  // the rest of the rounds. The time taken tells nothing.
  static const QString kNoSalt = RandomHex(32);
  const QString md5 = f.Value(QStringLiteral("password")).toLower();
  const int rounds = u ? u->rounds : FOptions.hashRounds;
  const QString hash = HashPassword(md5, u ? u->salt : kNoSalt, rounds);
  // A locked number gets the answer a wrong password gets, right password or not.
  const bool locked = Locked(FPhoneStrikes, phone);
  const bool right = u && !hash.isEmpty() && hash == u->hash;
  if ((locked || !right) && rounds < FOptions.hashRounds) HashPassword(md5, kNoSalt, FOptions.hashRounds - rounds);
  if (locked) return Refusal(1, wrong);
  if (!right) {
    if (FCaptchaDemand.size() >= kMaxTracked) {
      const QDate today = Today();
      for (auto it = FCaptchaDemand.begin(); it != FCaptchaDemand.end();) {
        it = it.value() != today ? FCaptchaDemand.erase(it) : std::next(it);
      }
    }
    if (FCaptchaDemand.size() < kMaxTracked) FCaptchaDemand.insert(phone, Today());
    Strike(FPhoneStrikes, phone, kPhoneFailures);
    Strike(FAddressStrikes, CallerOf(request), kAddressFailures);
    return Refusal(1, wrong);
  }
  FPhoneStrikes.remove(phone);
  // The invitation that brought this account succeeds at its first sign-in; saved with it.
  const int signedIn = u->uid;
  for (User& by : FUsers) {
    for (Invitation& i : by.invitations) {
      if (i.uid == signedIn && i.state != 1) i.state = 1;
    }
  }
  if (u->rounds < FOptions.hashRounds) {
    u->rounds = FOptions.hashRounds;
    u->hash = HashPassword(md5, u->salt, u->rounds);
  }
  QJsonObject o = Answer(0, QStringLiteral("登录成功"));
  o.insert(QStringLiteral("lic"), MakeLic(*u, HostOf(request)));
  // A credential the disk does not hold would be gone at the next start.
  if (!Save()) return Refusal(kNotSavedCode, kNotSaved);
  return o;
}

// The address the caller reached us at, for links in answers; anything that is not a plain
// host and port falls back to this machine.
QString PeerCore::HostOf(const PeerRequest& request) const {
  const QByteArray host = request.Header("Host");
  static const QRegularExpression plain(
      QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
  const QString h = QString::fromLatin1(host);
  return !h.isEmpty() && plain.match(h).hasMatch() ? h : QStringLiteral("127.0.0.1");
}

QString PeerCore::MakeLic(const User& u, const QString& host) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  QJsonObject payload;
  payload.insert(QStringLiteral("uid"), u.uid);
  payload.insert(QStringLiteral("name"), u.name);
  payload.insert(QStringLiteral("nick"), u.nick);
  payload.insert(QStringLiteral("avatar"), QStringLiteral("http://%1/avatar/%2.png").arg(host).arg(u.uid));
  const QString json = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
  const QString token = RandomHex(40);
  const QDateTime now = NowUtc();
  // Each sign-in adds a token: the least recently used of the others beyond a handful go. The
  // one just issued is never among them, whatever the clock says of the others' times (one
  // later than now counts as now).
  QList<QPair<QDateTime, QString>> others;
  for (auto it = FTokens.constBegin(); it != FTokens.constEnd(); ++it) {
    if (it->uid == u.uid) others.append({qMin(it->used, now), it.key()});
  }
  std::sort(others.begin(), others.end());
  for (qsizetype i = 0; i + kTokensPerUser - 1 < others.size(); ++i) FTokens.remove(others[i].second);
  FTokens.insert(token, Token{u.uid, now});
  return RandomText(30, kAlphabet) + ScrambleToken(json, RandomText(kTokenKeyChars, kAlphabet)) + QLatin1Char('.') +
         token;
}

// ---------------------------------------------------------------- signed-in acts

QJsonObject PeerCore::SignedIn(const QString& act, const Fields& f, User& u, const QString& host) {
  const QString token = f.Value(QStringLiteral("token"));
  Ticket* open = nullptr;
  for (Ticket& t : u.tickets) {
    if (t.open) open = &t;
  }
  if (act == QLatin1String("LogOut")) {
    FTokens.remove(token);
    // A token still on disk would sign in again after a restart: not done until it is gone there.
    if (!Save()) return Answer(kNotSavedCode, kNotSaved);
    return Answer(0, QStringLiteral("已退出登录"));
  }
  if (act == QLatin1String("GetGongDanList")) {
    QJsonObject o = Answer(0, QString());
    QJsonArray info, list;
    if (open) {
      info = {open->gid, open->title, open->type, QStringLiteral("<span class=\"gd-open\">处理中</span>"), open->time};
      for (const Message& m : open->messages) {
        list.append(MessageLine(m.mark, m.name, m.time, m.text, m.attachment));
      }
    }
    if (FNextGongDanList) {
      list = QJsonArray::fromStringList(*FNextGongDanList);
      FNextGongDanList.reset();
    }
    o.insert(QStringLiteral("gd_info"), info);
    o.insert(QStringLiteral("gd_list"), list);
    return o;
  }
  if (act == QLatin1String("GetYaoQingInfo")) {
    int done = 0, waiting = 0;
    QJsonArray list;
    for (const Invitation& i : u.invitations) {
      (i.state == 1 ? done : waiting)++;
      list.append(QStringLiteral("%1|%2|%3").arg(i.name, i.time).arg(i.state));
    }
    const QString code = QStringLiteral("YQ%1").arg(u.uid);
    QJsonObject o = Answer(0, QString());
    o.insert(QStringLiteral("yq_info"), QJsonArray{code, QStringLiteral("http://%1/reg?yq=%2").arg(host, code),
                                                   QStringLiteral("邀请好友注册，对方登录后即为成功"), done, waiting});
    o.insert(QStringLiteral("yq_list"), list);
    return o;
  }
  if (act == QLatin1String("SyncWebOptions")) return SyncOptions(f, u);
  if (act == QLatin1String("CloseGongDan")) {
    bool ok = false;
    const int gid = f.Value(QStringLiteral("gid")).toInt(&ok);
    if (!ok || !open || open->gid != gid) return Answer(5, QStringLiteral("工单不存在或已关闭"));
    open->open = false;
    if (!Save()) return Answer(kNotSavedCode, kNotSaved);
    return Answer(0, QStringLiteral("工单已关闭"));
  }
  return PostTicket(act, f, u, open);
}

// The account's copy of the options takes every machine's changes, each only when it is later
// than the change behind the account's value of that option (or formula). A machine that dates
// its changes ("changes", with its clock "now") names them itself, on its own clock, which is
// brought to this one's: what it changed is known whatever answer it last took, and a change sent
// again (its answer lost) changes nothing. A machine that does not is merged as before: what its
// copy changed against the copy last exchanged with it (per sign-in), dated by its one time of
// change. The machine gets the result back whenever it holds other options. A machine the
// service has exchanged no copy with since its sign-in, or one that has just turned sync on
// (modify 0), takes the account's copy unless it names its changes. A result past the account's
// 64 KB is refused with its reason and changes nothing.
QJsonObject PeerCore::SyncOptions(const Fields& f, User& u) {
  bool ok = false;
  qint64 modify = f.Value(QStringLiteral("modify")).toLongLong(&ok);
  if (!ok) return Answer(2, QStringLiteral("同步参数不正确"));
  // The program neither reads nor sends a larger options file; anything larger is not one.
  if (f.Value(QStringLiteral("options")).toUtf8().size() > kMaxOptionsFileBytes) {
    return Answer(8, QStringLiteral("配置超过%1KB，无法同步到服务器").arg(kMaxOptionsFileBytes / 1024));
  }
  // Change times travel beside a copy, never inside one: the account's copy goes to every machine.
  const QString mine = WithoutChangeTimes(f.Value(QStringLiteral("options")));
  const QString token = f.Value(QStringLiteral("token"));
  const qint64 nowMs = NowUtc().toMSecsSinceEpoch();
  // No time of change is later than this service's own.
  modify = qMin(modify, nowMs / 1000);
  const bool dated = f.text.contains(QStringLiteral("changes"));
  TChangeTimes changes;
  if (dated) {
    bool clockOk = false;
    const qint64 machineNow = f.Value(QStringLiteral("now")).toLongLong(&clockOk);
    qint64 shift = 0;
    if (!clockOk || __builtin_sub_overflow(nowMs, machineNow, &shift)) shift = 0;
    changes = ReadChangeTimes(f.Value(QStringLiteral("changes")), shift, nowMs);
  }
  // The copies of sign-ins that have ended go with them.
  for (auto it = u.optionsBases.begin(); it != u.optionsBases.end();)
    it = FTokens.contains(it.key()) ? std::next(it) : u.optionsBases.erase(it);
  if (!u.hasOptions) {
    u.optionsModify = modify;
    u.optionsText = mine;
    u.hasOptions = true;
    if (dated) {
      const TTimedMerge m = MergeTimedChanges(mine, changes, mine, {}, {});
      u.optionTimes = m.optionTimes;
      u.stormTimes = m.stormTimes;
    } else {
      u.optionsBases.insert(token, mine);
    }
    if (!Save()) return Answer(kNotSavedCode, kNotSaved);
    return Answer(0, QStringLiteral("配置已同步到服务器"));
  }
  QString merged;
  QHash<QString, qint64> optionTimes = u.optionTimes, stormTimes = u.stormTimes;
  bool mineChanged = false;
  if (dated) {
    TTimedMerge m = MergeTimedChanges(mine, changes, u.optionsText, u.optionTimes, u.stormTimes);
    merged = m.text;
    optionTimes = std::move(m.optionTimes);
    stormTimes = std::move(m.stormTimes);
    mineChanged = !changes.IsEmpty();
  } else {
    const auto base = u.optionsBases.constFind(token);
    const QString from = modify == 0 || base == u.optionsBases.constEnd() ? mine : *base;
    const QStringList changed = ChangedOptionKeys(from, mine);
    const qint64 at = modify * 1000;
    merged = MergeOptionsText(from, mine, u.optionsText,
                              [&](const QString& key) { return at >= optionTimes.value(key.toLower(), 0); });
    if (merged != u.optionsText) {
      const QStringList lost = ChangedOptionKeys(mine, merged);
      const QSet<QString> lostKeys(lost.cbegin(), lost.cend());
      for (const QString& key : changed)
        if (!lostKeys.contains(key)) optionTimes.insert(key.toLower(), qMax(at, optionTimes.value(key.toLower(), 0)));
    }
    // Times only of the options the account holds.
    QSet<QString> held;
    for (const QString& key : ChangedOptionKeys(QString(), merged)) held.insert(key.toLower());
    for (auto it = optionTimes.begin(); it != optionTimes.end();)
      it = held.contains(it.key()) ? std::next(it) : optionTimes.erase(it);
    mineChanged = !changed.isEmpty();
  }
  // The account's copy never grows past what a machine can take: nothing of this request is kept.
  if (merged != u.optionsText && merged.toUtf8().size() > kMaxOptionsFileBytes) {
    return Answer(9, QStringLiteral("同步未完成：与服务器上的配置合并后将超过%1KB，服务器和本机的配置均未更改；"
                                    "请删除部分自定义暴雨公式后再同步")
                         .arg(kMaxOptionsFileBytes / 1024));
  }
  const bool stored = merged != u.optionsText;
  u.optionsText = merged;
  u.optionTimes = optionTimes;
  u.stormTimes = stormTimes;
  u.optionsModify = qMax(u.optionsModify, modify);
  const bool answerCopy = !SameOptions(merged, mine);
  if (dated) {
    // A machine that names its changes needs no copy to tell them by.
    u.optionsBases.remove(token);
  } else {
    // What the machine holds once it has the answer: the base of its next copy.
    u.optionsBases.insert(token, answerCopy ? merged : mine);
  }
  if (!Save()) return Answer(kNotSavedCode, kNotSaved);
  if (answerCopy) {
    QJsonObject o =
        Answer(0, mineChanged ? QStringLiteral("已合并服务器上的配置") : QStringLiteral("已从服务器同步配置"));
    o.insert(QStringLiteral("options"), merged);
    return o;
  }
  return Answer(0, stored ? QStringLiteral("配置已同步到服务器") : QString());
}

// The two posts that may carry a file. Every check comes first and the file is stored last, so
// a refused post leaves nothing on disk; should the state not be saved, the file goes too.
QJsonObject PeerCore::PostTicket(const QString& act, const Fields& f, User& u, Ticket* open) {
  // Their text is bounded, each message and the open ticket as a whole, so that the list the
  // program loads stays far below what it takes.
  const bool isNew = act == QLatin1String("PostNewGongDan");
  const QString center = TrimWs(f.Value(QStringLiteral("center")));
  if (center.size() > kMaxMessageChars) {
    return Answer(8, (isNew ? QStringLiteral("工单内容不能超过%1字") : QStringLiteral("回复内容不能超过%1字"))
                         .arg(kMaxMessageChars));
  }
  if (isNew && (TrimWs(f.Value(QStringLiteral("Titel"))).size() > kMaxTitleChars ||
                f.Value(QStringLiteral("type")).size() > kMaxTitleChars)) {
    return Answer(8, QStringLiteral("工单标题不能超过%1字").arg(kMaxTitleChars));
  }
  if (!isNew && open && TicketWeight(*open) + center.size() + u.nick.size() + kMessageWeight > kMaxTicketChars) {
    return Answer(8, QStringLiteral("工单内容已达上限，请关闭此工单后发起新的工单"));
  }
  if (f.hasFile && f.fileData.size() > kMaxAttachmentBytes) return Answer(4, QStringLiteral("附件不能超过10M"));
  const QString title = TrimWs(f.Value(QStringLiteral("Titel")));
  if (isNew) {
    if (open) return Answer(2, QStringLiteral("您还有未关闭的工单"));
    if (title.isEmpty() || center.isEmpty()) return Answer(3, QStringLiteral("标题和内容不能为空"));
    if (u.tickets.size() >= kMaxClosedTickets) {
      return Answer(8, QStringLiteral("已关闭的工单已达%1个的上限，无法发起新的工单").arg(kMaxClosedTickets));
    }
  } else {
    bool ok = false;
    const int gid = f.Value(QStringLiteral("gid")).toInt(&ok);
    if (!ok || !open || open->gid != gid) return Answer(5, QStringLiteral("工单不存在或已关闭"));
    if (center.isEmpty() && !f.hasFile) return Answer(3, QStringLiteral("回复内容不能为空"));
  }
  // What the post adds, weighed as it will be kept: a new ticket with the staff's greeting, or
  // one message.
  Message mine{QStringLiteral("userimg"), u.nick, Now(), center, f.hasFile, QString()};
  Ticket fresh{0, title, f.Value(QStringLiteral("type")), mine.time, true, {}};
  fresh.messages = {mine, {QStringLiteral("admin"), QStringLiteral("客服"), mine.time, kGreeting, false, QString()}};
  qsizetype held = isNew ? TicketWeight(fresh) : mine.text.size() + mine.name.size() + kMessageWeight;
  for (const Ticket& t : u.tickets) held += TicketWeight(t);
  if (held > kMaxUserTicketChars) {
    return Answer(8, QStringLiteral("工单内容总量已达%1字的上限，无法再提交").arg(kMaxUserTicketChars));
  }
  if (f.hasFile && AttachmentBytes(u) + f.fileData.size() > kMaxAttachmentsPerUser) {
    return Answer(8,
                  QStringLiteral("附件总量已达%1M的上限，无法再上传附件").arg(kMaxAttachmentsPerUser / (1024 * 1024)));
  }
  QString attachment;
  if (f.hasFile) {
    const QString error = StoreAttachment(f.fileData, attachment);
    if (!error.isEmpty()) {
      Warn(QStringLiteral("%1 (the post was refused)").arg(error));
      return Answer(kNotSavedCode, QStringLiteral("附件保存失败"));
    }
  }
  mine.attachmentId = attachment;
  if (isNew) {
    fresh.gid = FNextGid++;
    fresh.messages.first().attachmentId = attachment;
    u.tickets.append(fresh);
  } else {
    open->messages.append(mine);
  }
  if (!Save()) {
    DropAttachment(attachment);
    return Answer(kNotSavedCode, kNotSaved);
  }
  if (!attachment.isEmpty()) FAttachments.append(attachment);
  return Answer(0, isNew ? QStringLiteral("工单已提交") : QStringLiteral("回复成功"));
}

// A file's bytes under a name of our own (never the sender's: it could point anywhere): in the
// data folder, or in memory when there is none. Returns why it could not be written.
QString PeerCore::StoreAttachment(const QByteArray& bytes, QString& id) {
  if (FDataDir.isEmpty()) {
    id = QStringLiteral("memory:") + RandomHex(24);
    FMemoryAttachments.insert(id, bytes);
    return QString();
  }
  const QDir dir(FDataDir + QStringLiteral("/attachments"));
  if (!dir.exists()) {
    dir.mkpath(QStringLiteral("."));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  id = dir.filePath(RandomHex(24) + QStringLiteral(".bin"));
  const QString error = WriteFile(id, bytes);
  if (!error.isEmpty()) id.clear();
  return error;
}

void PeerCore::DropAttachment(const QString& id) {
  if (id.isEmpty()) return;
  if (!FMemoryAttachments.remove(id)) QFile::remove(id);
}

// What the account's files take, open and closed tickets alike.
qint64 PeerCore::AttachmentBytes(const User& u) const {
  qint64 n = 0;
  for (const Ticket& t : u.tickets) {
    for (const Message& m : t.messages) {
      if (m.attachmentId.isEmpty()) continue;
      const auto mem = FMemoryAttachments.constFind(m.attachmentId);
      n += mem != FMemoryAttachments.constEnd() ? mem->size() : QFileInfo(m.attachmentId).size();
    }
  }
  return n;
}

// ---------------------------------------------------------------- helpers and state

// What a ticket weighs against its bound: its texts, each message with room for its other fields.
qsizetype PeerCore::TicketWeight(const Ticket& t) {
  qsizetype n = t.title.size() + t.type.size();
  for (const Message& m : t.messages) n += m.text.size() + m.name.size() + kMessageWeight;
  return n;
}

PeerCore::User* PeerCore::UserByToken(const QString& token) {
  if (token.isEmpty()) return nullptr;
  const auto it = FTokens.find(token);
  if (it == FTokens.end()) return nullptr;
  const QDateTime now = NowUtc();
  const int uid = it->uid;
  // A last use later than now (the clock set back) counts as now, and stays as it was kept.
  const QDateTime used = qMin(it->used, now);
  // Bookkeeping only: should the disk refuse it, the request goes on (a read still works on a
  // full disk) and the next one tries again.
  if (used.addDays(kTokenIdleDays) < now) {
    FTokens.erase(it);
    (void)Save();
    return nullptr;
  }
  // The last use is kept to the day: the state file is not rewritten on every request.
  if (used.addDays(1) < now) {
    it->used = now;
    (void)Save();
  }
  return UserById(uid);
}
PeerCore::User* PeerCore::UserByPhone(const QString& phone) {
  for (User& u : FUsers) {
    if (u.phone == phone) return &u;
  }
  return nullptr;
}
PeerCore::User* PeerCore::UserById(int uid) {
  for (User& u : FUsers) {
    if (u.uid == uid) return &u;
  }
  return nullptr;
}
QDateTime PeerCore::NowUtc() const { return FClock ? FClock() : QDateTime::currentDateTimeUtc(); }

qint64 PeerCore::RunMs() {
  qint64 raw = 0;
  if (FSteadyClock) {
    raw = FSteadyClock();
  } else if (FClock) {
    raw = FClock().toMSecsSinceEpoch();
  } else {
    raw = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
  }
  // Only time that moves on counts: a source set back (a test's, or a faked one) stops the run's
  // time for as long, and never turns an age negative.
  if (FLastRawMs && raw > *FLastRawMs) FRunMs += raw - *FLastRawMs;
  FLastRawMs = raw;
  return FRunMs;
}
QDate PeerCore::Today() const { return FToday.isValid() ? FToday : NowUtc().toLocalTime().date(); }
QString PeerCore::Now() const { return NowUtc().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString PeerCore::HashPassword(const QString& md5hex, const QString& salt, int rounds) {
  FRoundsSpent += rounds;
  const QByteArray pass = md5hex.toUtf8(), s = salt.toLatin1();
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC(pass.constData(), static_cast<int>(pass.size()),
                        reinterpret_cast<const unsigned char*>(s.constData()), static_cast<int>(s.size()), rounds,
                        EVP_sha256(), sizeof key, key) != 1) {
    return QString();  // matches no stored hash
  }
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex());
}

namespace {

enum class StateRead { Missing, Good, Damaged };

StateRead ReadState(const QString& path, QJsonObject& root) {
  QFile file(path);
  if (!file.exists()) return StateRead::Missing;
  if (!file.open(QIODevice::ReadOnly)) return StateRead::Damaged;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return StateRead::Damaged;
  root = doc.object();
  return StateRead::Good;
}

// A time as the state file holds it: a text of whole units, or a number (older files), times
// unit, and none later than latest. Anything else reads as 0.
qint64 StoredTime(const QJsonValue& v, qint64 unit, qint64 latest) {
  qint64 t = 0;
  if (v.isString()) {
    bool ok = false;
    t = v.toString().toLongLong(&ok);
    if (!ok) return 0;
  } else {
    const double d = v.toDouble();
    // Whole numbers a double holds exactly, no others.
    if (!std::isfinite(d) || std::fabs(d) > 9007199254740992.0) return 0;
    t = static_cast<qint64>(d);
  }
  if (__builtin_mul_overflow(t, unit, &t)) return 0;
  return qMin(t, latest);
}

// A file that cannot be read is never written over: it is renamed with the date and kept.
const QString kSetAsideInfix = QStringLiteral(".damaged-");

}  // namespace

QStringList PeerCore::LoadNotes() const {
  QMutexLocker l(&FLock);
  return FLoadNotes;
}

void PeerCore::Load() {
  if (FDataDir.isEmpty()) return;
  const QString state = FDataDir + QStringLiteral("/state.json");
  const QString backup = state + QStringLiteral(".bak");
  QJsonObject root;
  const StateRead read = ReadState(state, root);
  // Set when the accounts come from the copy: the state file is written from them at once, so
  // that the next start finds them there and the copy is never the only one left.
  bool fromCopy = false;
  if (read == StateRead::Missing) {
    // A state file gone (deleted, or lost with a start that wrote nothing) leaves the copy as the
    // last good one: started from, never replaced by an empty store.
    const StateRead copy = ReadState(backup, root);
    if (copy == StateRead::Missing) return;
    if (copy == StateRead::Damaged) {
      const QString backupAside = SetAsidePath(backup, kSetAsideInfix);
      FLoadNotes << (backupAside.isEmpty()
                         ? QStringLiteral("%1 is missing and %2 cannot be read nor renamed: it is left as it is, and "
                                          "every change is refused")
                               .arg(state, backup)
                         : QStringLiteral("%1 is missing and %2 cannot be read: it is kept as %3")
                               .arg(state, backup, backupAside));
      if (backupAside.isEmpty()) FSaveBlocked = true;
      FLoadNotes << QStringLiteral("started with no accounts");
      return;
    }
    FLoadNotes << QStringLiteral("%1 is missing: started from %2").arg(state, backup);
    fromCopy = true;
  } else if (read == StateRead::Damaged) {
    // Set aside, then the copy kept beside it at the last save; without one, no accounts.
    const QString aside = SetAsidePath(state, kSetAsideInfix);
    if (aside.isEmpty()) {
      FLoadNotes << QStringLiteral("%1 cannot be read nor renamed: it is left as it is, and every change is refused")
                        .arg(state);
      FSaveBlocked = true;
      return;
    }
    FLoadNotes << QStringLiteral("%1 cannot be read: it is kept as %2").arg(state, aside);
    const StateRead second = ReadState(backup, root);
    if (second == StateRead::Good) {
      FLoadNotes << QStringLiteral("started from %1").arg(backup);
      fromCopy = true;
    } else {
      if (second == StateRead::Damaged) {
        const QString backupAside = SetAsidePath(backup, kSetAsideInfix);
        FLoadNotes << (backupAside.isEmpty()
                           ? QStringLiteral("%1 cannot be read nor renamed: it is left as it is").arg(backup)
                           : QStringLiteral("%1 cannot be read: it is kept as %2").arg(backup, backupAside));
        if (backupAside.isEmpty()) FSaveBlocked = true;
      }
      FLoadNotes << QStringLiteral("started with no accounts");
      return;
    }
  }
  FNextUid = qMax(10001, root.value(QStringLiteral("next_uid")).toInt());
  FNextGid = qMax(1, root.value(QStringLiteral("next_gid")).toInt());
  const QJsonObject tokens = root.value(QStringLiteral("tokens")).toObject();
  const QDateTime now = NowUtc();
  for (auto it = tokens.begin(); it != tokens.end(); ++it) {
    // Older files hold the user id alone: such a token counts as used now.
    const QJsonObject t = it.value().toObject();
    const QDateTime used = QDateTime::fromString(t.value(QStringLiteral("used")).toString(), Qt::ISODate);
    FTokens.insert(it.key(), it.value().isObject()
                                 ? Token{t.value(QStringLiteral("uid")).toInt(), used.isValid() ? used : now}
                                 : Token{it.value().toInt(), now});
  }
  for (const QJsonValue& uv : root.value(QStringLiteral("users")).toArray()) {
    const QJsonObject o = uv.toObject();
    User u;
    u.uid = o.value(QStringLiteral("uid")).toInt();
    u.phone = o.value(QStringLiteral("phone")).toString();
    u.name = o.value(QStringLiteral("name")).toString();
    u.nick = o.value(QStringLiteral("nick")).toString();
    u.salt = o.value(QStringLiteral("salt")).toString();
    u.hash = o.value(QStringLiteral("hash")).toString();
    u.rounds = o.value(QStringLiteral("rounds")).toInt(kLegacyHashRounds);
    u.created = o.value(QStringLiteral("created")).toString();
    u.hasOptions = o.contains(QStringLiteral("options"));
    u.optionsText = o.value(QStringLiteral("options")).toString();
    u.optionsModify = StoredTime(o.value(QStringLiteral("options_modify")), 1, now.toSecsSinceEpoch());
    const QJsonObject bases = o.value(QStringLiteral("options_bases")).toObject();
    for (auto it = bases.begin(); it != bases.end(); ++it) u.optionsBases.insert(it.key(), it.value().toString());
    // Times are kept as texts of milliseconds; a file of an older service holds seconds as numbers.
    if (o.contains(QStringLiteral("option_change_times"))) {
      const QJsonObject times = o.value(QStringLiteral("option_change_times")).toObject();
      for (auto it = times.begin(); it != times.end(); ++it)
        u.optionTimes.insert(it.key(), StoredTime(*it, 1, now.toMSecsSinceEpoch()));
    } else {
      const QJsonObject times = o.value(QStringLiteral("option_times")).toObject();
      for (auto it = times.begin(); it != times.end(); ++it)
        u.optionTimes.insert(it.key(), StoredTime(*it, 1000, now.toMSecsSinceEpoch()));
    }
    const QJsonObject stormTimes = o.value(QStringLiteral("storm_change_times")).toObject();
    for (auto it = stormTimes.begin(); it != stormTimes.end(); ++it)
      u.stormTimes.insert(it.key(), StoredTime(*it, 1, now.toMSecsSinceEpoch()));
    for (const QJsonValue& tv : o.value(QStringLiteral("tickets")).toArray()) {
      const QJsonObject to = tv.toObject();
      Ticket t;
      t.gid = to.value(QStringLiteral("gid")).toInt();
      t.title = to.value(QStringLiteral("title")).toString();
      t.type = to.value(QStringLiteral("type")).toString();
      t.time = to.value(QStringLiteral("time")).toString();
      t.open = to.value(QStringLiteral("open")).toBool();
      for (const QJsonValue& mv : to.value(QStringLiteral("messages")).toArray()) {
        const QJsonObject m = mv.toObject();
        t.messages.append({m.value(QStringLiteral("mark")).toString(), m.value(QStringLiteral("name")).toString(),
                           m.value(QStringLiteral("time")).toString(), m.value(QStringLiteral("text")).toString(),
                           m.value(QStringLiteral("attachment")).toBool(),
                           m.value(QStringLiteral("attachment_file")).toString()});
      }
      u.tickets.append(t);
    }
    for (const QJsonValue& iv : o.value(QStringLiteral("invitations")).toArray()) {
      const QJsonObject io = iv.toObject();
      u.invitations.append({io.value(QStringLiteral("name")).toString(), io.value(QStringLiteral("time")).toString(),
                            io.value(QStringLiteral("state")).toInt(), io.value(QStringLiteral("uid")).toInt()});
    }
    if (u.uid > 0) FUsers.append(u);
  }
  RemoveStrayAttachments();
  if (fromCopy) {
    FSaved = Stored{FUsers, FTokens, FNextUid, FNextGid};
    if (Save()) {
      FLoadNotes << QStringLiteral("%1 is written anew from it").arg(state);
    } else {
      // Nothing is answered as kept until the state file holds it: the accounts stay readable
      // and every change is refused while the file cannot be written.
      FLoadNotes << QStringLiteral("%1 cannot be written: every change is refused until it can").arg(state);
      FSaveBlocked = true;
    }
  }
}

// Files in attachments/ that no message names: left by a post whose state was never saved (the
// service killed between the two writes) or by a write cut short. Nobody can reach them, and
// they are not counted against any account's bound.
void PeerCore::RemoveStrayAttachments() {
  QSet<QString> named;
  for (const User& u : FUsers) {
    for (const Ticket& t : u.tickets) {
      for (const Message& m : t.messages) {
        if (!m.attachmentId.isEmpty()) named.insert(QFileInfo(m.attachmentId).fileName());
      }
    }
  }
  const QDir dir(FDataDir + QStringLiteral("/attachments"));
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& f : files) {
    if (named.contains(f.fileName())) continue;
    if (QFile::remove(f.filePath())) {
      FLoadNotes << QStringLiteral("removed %1: no message names it").arg(f.filePath());
    } else {
      FLoadNotes << QStringLiteral("%1 names no message but cannot be removed").arg(f.filePath());
    }
  }
}

QString PeerCore::WriteFile(const QString& path, const QByteArray& bytes) const {
  return FOptions.writeFile ? FOptions.writeFile(path, bytes) : WriteFileAtomic(path, bytes);
}

bool PeerCore::Save() {
  if (FDataDir.isEmpty()) return true;
  const QString state = FDataDir + QStringLiteral("/state.json");
  const auto refuse = [&](const QString& why) {
    Warn(QStringLiteral("%1 (the request was refused and its change dropped)").arg(why));
    FUsers = FSaved.users;
    FTokens = FSaved.tokens;
    FNextUid = FSaved.nextUid;
    FNextGid = FSaved.nextGid;
    return false;
  };
  if (FSaveBlocked) return refuse(QStringLiteral("%1 is kept as it was found and not written over").arg(state));
  QJsonObject root;
  root.insert(QStringLiteral("next_uid"), FNextUid);
  root.insert(QStringLiteral("next_gid"), FNextGid);
  // Accounts, tokens and tickets only: what failed sign-ins leave behind stays in memory.
  QJsonObject tokens;
  for (auto it = FTokens.constBegin(); it != FTokens.constEnd(); ++it) {
    tokens.insert(it.key(), QJsonObject{{QStringLiteral("uid"), it->uid},
                                        {QStringLiteral("used"), it->used.toString(Qt::ISODate)}});
  }
  root.insert(QStringLiteral("tokens"), tokens);
  QJsonArray users;
  for (const User& u : FUsers) {
    QJsonObject o;
    o.insert(QStringLiteral("uid"), u.uid);
    o.insert(QStringLiteral("phone"), u.phone);
    o.insert(QStringLiteral("name"), u.name);
    o.insert(QStringLiteral("nick"), u.nick);
    o.insert(QStringLiteral("salt"), u.salt);
    o.insert(QStringLiteral("hash"), u.hash);
    o.insert(QStringLiteral("rounds"), u.rounds);
    o.insert(QStringLiteral("created"), u.created);
    if (u.hasOptions) {
      o.insert(QStringLiteral("options"), u.optionsText);
      // Texts, not numbers: a JSON number is a double, which holds no time exactly past 2^53.
      o.insert(QStringLiteral("options_modify"), QString::number(u.optionsModify));
      QJsonObject bases, times, stormTimes;
      for (auto it = u.optionsBases.constBegin(); it != u.optionsBases.constEnd(); ++it) bases.insert(it.key(), *it);
      for (auto it = u.optionTimes.constBegin(); it != u.optionTimes.constEnd(); ++it)
        times.insert(it.key(), QString::number(*it));
      for (auto it = u.stormTimes.constBegin(); it != u.stormTimes.constEnd(); ++it)
        stormTimes.insert(it.key(), QString::number(*it));
      o.insert(QStringLiteral("options_bases"), bases);
      o.insert(QStringLiteral("option_change_times"), times);
      o.insert(QStringLiteral("storm_change_times"), stormTimes);
    }
    QJsonArray tickets, invitations;
    for (const Ticket& t : u.tickets) {
      QJsonArray messages;
      for (const Message& m : t.messages) {
        messages.append(QJsonObject{{QStringLiteral("mark"), m.mark},
                                    {QStringLiteral("name"), m.name},
                                    {QStringLiteral("time"), m.time},
                                    {QStringLiteral("text"), m.text},
                                    {QStringLiteral("attachment"), m.attachment},
                                    {QStringLiteral("attachment_file"), m.attachmentId}});
      }
      tickets.append(QJsonObject{{QStringLiteral("gid"), t.gid},
                                 {QStringLiteral("title"), t.title},
                                 {QStringLiteral("type"), t.type},
                                 {QStringLiteral("time"), t.time},
                                 {QStringLiteral("open"), t.open},
                                 {QStringLiteral("messages"), messages}});
    }
    for (const Invitation& i : u.invitations) {
      QJsonObject io{
          {QStringLiteral("name"), i.name}, {QStringLiteral("time"), i.time}, {QStringLiteral("state"), i.state}};
      if (i.uid > 0) io.insert(QStringLiteral("uid"), i.uid);
      invitations.append(io);
    }
    o.insert(QStringLiteral("tickets"), tickets);
    o.insert(QStringLiteral("invitations"), invitations);
    users.append(o);
  }
  root.insert(QStringLiteral("users"), users);
  // The same bytes go beside it: should the state file be damaged, this copy is what the
  // service starts from.
  const QByteArray bytes = QJsonDocument(root).toJson();
  const QString error = WriteFile(state, bytes);
  if (!error.isEmpty()) {
    // A write can report a failure after the file took its bytes (a folder whose files do not
    // take our permissions, say). The change is then on disk and the next start finds it: it is
    // kept and answered as kept, never refused.
    QFile written(state);
    if (!written.open(QIODevice::ReadOnly) || written.size() != bytes.size() || written.readAll() != bytes) {
      return refuse(error);
    }
    Warn(QStringLiteral("%1 (the state file holds the change all the same: it is kept)").arg(error));
  }
  // The state file holds the change: it is kept. The copy only stands in should that file be
  // damaged, and is brought up to date at the next save.
  const QString copyError = WriteFile(state + QStringLiteral(".bak"), bytes);
  if (!copyError.isEmpty()) Warn(QStringLiteral("%1 (the state file itself is saved)").arg(copyError));
  // Lists of their own, so that a later change made through a pointer cannot reach them.
  FSaved = Stored{FUsers, FTokens, FNextUid, FNextGid};
  FSaved.users.detach();
  FSaved.tokens.detach();
  return true;
}

}  // namespace peer
