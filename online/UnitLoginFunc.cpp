/*
 * Builds the web service's requests, sends the synchronous ones and turns each answer into a bool
 * and a text for the user. Ticket posts go as multipart forms, which can carry a file, while
 * closing a ticket, signing out and asking for an SMS code go as percent-encoded forms; both kinds
 * end in one reader that takes code 0 as success. That reader also hands back the numeric code,
 * from which the signed-in requests tell a refused credential from other failures. Asynchronous
 * answers pass a separate chain of checks that reads the code by the same rules. No state is kept
 * here between calls.
 */
#include "UnitLoginFunc.h"

#include "Semantics.h"
#include "UnitConst.h"
#include "UnitNetFunc.h"
#include "UnitOptionFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

#include <exception>
#include <memory>

namespace {

QString Ver() { return QString::number(App_Version); }
// Read from the options at each call, so a request carries the token held at that moment.
QString Token() { return GetOptionFunc()->token; }

// Steps 2 to 4 of reading a synchronous answer.
bool ReadSyncAnswer(const QString& body, bool keepMsgOnSuccess, QString& message, int* answered = nullptr) {
  if (body.isEmpty()) {
    message = QStringLiteral("服务器数据不正确");
    return false;
  }
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8(), &err);
  int code = 0;
  QString msg;
  // The order matters: the code is looked up only once the body is known to parse as an object. An
  // array such as [] parses without error but stops at isObject.
  if (err.error != QJsonParseError::NoError || !doc.isObject() || !ReadAnswerCode(doc.object(), code, msg)) {
    message = QStringLiteral("服务器数据解析出错");
    return false;
  }
  // Stored before the code is judged, so a caller sees a non-zero code too. When the request or
  // the parsing fails, nothing is stored and the caller's starting value stays.
  if (answered) *answered = code;
  if (code == 0) {
    // {"code":"0","msg":"sent"} succeeds either way; message becomes "sent" with keepMsgOnSuccess
    // and empty without it.
    message = keepMsgOnSuccess ? msg : QString();
    return true;
  }
  message = msg;
  return false;
}

bool PostForm(const QString& act, const TFormFields& fields, bool keepMsgOnSuccess, QString& message,
              int* answered = nullptr) {
  message.clear();
  try {
    QString out;
    // On a false return the message stays as the call left it, and the answer is not read.
    if (!GetNetFunc()->PostWebStr(URL_AppLogin(), BuildFormBody(act, fields), out, message)) return false;
    return ReadSyncAnswer(out, keepMsgOnSuccess, message, answered);
  } catch (const std::exception& e) {
    message = QStringLiteral("出错：") + QString::fromUtf8(e.what());
    return false;
  }
}

// Unlike PostForm it takes no separate act, so callers must put act among the fields, where it
// goes first.
bool PostMultipart(const TFormFields& fields, const QString& attachment, QString& message, int* answered) {
  message.clear();
  try {
    // Ownership stays here: the call gets a bare pointer, and the form, together with the file it
    // may hold open, is freed on every way out, exceptions included.
    std::unique_ptr<QHttpMultiPart> body(BuildMultipartBody(fields, attachment));
    QString out;
    if (!GetNetFunc()->PostMultipartFormData(URL_AppLogin(), body.get(), out, message)) return false;
    return ReadSyncAnswer(out, false, message, answered);
  } catch (const std::exception& e) {
    message = QStringLiteral("出错：") + QString::fromUtf8(e.what());
    return false;
  }
}

}  // namespace

QString BuildFormBody(const QString& act, const TFormFields& fields) {
  QByteArray out = "act=" + QUrl::toPercentEncoding(act);
  for (const auto& f : fields) out += '&' + QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
  // Percent-encoding leaves only ASCII, so Latin-1 loses nothing. A value "a&b" travels as "a%26b"
  // and cannot start a field of its own.
  return QString::fromLatin1(out);
}

QString MultipartFileName(const QString& filePath) {
  // The folder is nobody's business but the user's; a quote or a line break would end the
  // header early, so they travel escaped as browsers send them.
  QString name = QFileInfo(filePath).fileName();
  name.replace(QLatin1Char('"'), QStringLiteral("%22"));
  name.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
  name.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
  return name;
}

QHttpMultiPart* BuildMultipartBody(const TFormFields& fields, const QString& filePath) {
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& f : fields) {
    QHttpPart part;
    QString name = f.first;
    // The name stands between quotes in the header, so a quote inside it would end it early.
    name.remove(QLatin1Char('"'));
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(f.second.toUtf8());
    multi->append(part);
  }
  const QFileInfo fi(filePath);
  // An empty path, a missing file or a folder gives a form of text fields alone.
  if (!filePath.isEmpty() && fi.isFile()) {
    // The part only points at the device and does not own it, and the content is read while the
    // request is sent. As a child of the form, the file lives exactly as long as the form does.
    auto* file = new QFile(filePath, multi);
    if (file->open(QIODevice::ReadOnly)) {
      QHttpPart part;
      const QString fileName = MultipartFileName(filePath);
      part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
      // As UTF-8 bytes, as browsers send a name beyond Latin-1.
      part.setRawHeader("Content-Disposition",
                        QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName).toUtf8());
      part.setBodyDevice(file);
      multi->append(part);
    } else {
      delete file;
    }
  }
  return multi;
}

bool ReadAnswerCode(const QJsonObject& answer, int& code, QString& msg) {
  const QJsonValue c = answer.value(QStringLiteral("code"));
  // A missing "code" is neither a number nor a string and ends in the false branch below.
  if (c.isDouble()) {
    const double d = c.toDouble();
    // Refuses fractions: 1.5 is cut to 1, which differs, while 10.0 passes as 10.
    if (d != static_cast<double>(static_cast<int>(d))) return false;
    code = static_cast<int>(d);
  } else if (!c.isString() || !TryParseStrictInt(c.toString(), code)) {
    return false;
  }
  msg = answer.value(QStringLiteral("msg")).toString();
  return true;
}

// An empty result means success, so callers test isEmpty before they use code and msg. The checks
// run from the outside in and the first failure decides the text; until the body has parsed as an
// object, answer is left untouched.
QString CheckAsyncAnswer(const TNetResponse& response, bool syncPrefix, QJsonObject& answer, int& code, QString& msg) {
  const QString prefix = syncPrefix ? QStringLiteral("同步：") : QString();
  if (response.StatusCode != 200) return GetHttpStatusMsg(response.StatusCode);
  const QString body = QString::fromUtf8(response.Body);
  if (body.isEmpty()) return prefix + QStringLiteral("服务器返回空数据");
  const bool objectShaped = body.startsWith(QLatin1Char('{')) && body.endsWith(QLatin1Char('}'));
  const bool arrayShaped = body.startsWith(QLatin1Char('[')) && body.endsWith(QLatin1Char(']'));
  if (!objectShaped && !arrayShaped) return prefix + QStringLiteral("服务器返回不可识别数据");
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(response.Body, &err);
  // An array passes the shape test above but is turned away here, so "[1]" gets the parsing text,
  // not the unrecognisable-data one.
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return QStringLiteral("服务器数据解析出错");
  answer = doc.object();
  // Tested apart from the reading below so that a missing code and a non-integer one get different
  // texts.
  if (!answer.contains(QStringLiteral("code"))) return QStringLiteral("服务器数据缺少“code”");
  if (!ReadAnswerCode(answer, code, msg)) return QStringLiteral("服务器数据中“code”不是整数");
  return QString();
}

namespace {

// Whether a signed-in request failed on the credential itself, from the code it was answered with.
bool Refused(bool ok, int code, bool* credentialRefused) {
  // Written on success as well, so the caller's flag never keeps an old value. A request that got
  // no readable answer leaves code at the caller's 0, which counts as not refused.
  if (credentialRefused) *credentialRefused = !ok && code == kCredentialRefusedCode;
  return ok;
}

}  // namespace

bool CredentialRefused(const TNetResponse& response, QString& reason) {
  QJsonObject answer;
  int code = 0;
  // The emptiness test comes first because code means something only after it. Any readable code
  // fills reason, so its text explains a refusal only when the result is true.
  return CheckAsyncAnswer(response, false, answer, code, reason).isEmpty() && code == kCredentialRefusedCode;
}

bool PostNewGongDan(const QString& Titel, const QString& type, const QString& center, const QString& attachment,
                    QString& message, bool* credentialRefused) {
  int code = 0;
  const bool ok = PostMultipart({{QStringLiteral("act"), QStringLiteral("PostNewGongDan")},
                                 {QStringLiteral("token"), Token()},
                                 {QStringLiteral("ver"), Ver()},
                                 {QStringLiteral("Titel"), Titel},
                                 {QStringLiteral("type"), type},
                                 {QStringLiteral("center"), center}},
                                attachment, message, &code);
  return Refused(ok, code, credentialRefused);
}

bool PostReplyGongDan(const QString& center, const QString& attachment, const QString& gid, QString& message,
                      bool* credentialRefused) {
  int code = 0;
  const bool ok = PostMultipart({{QStringLiteral("act"), QStringLiteral("PostReplyGongDan")},
                                 {QStringLiteral("token"), Token()},
                                 {QStringLiteral("ver"), Ver()},
                                 {QStringLiteral("center"), center},
                                 {QStringLiteral("gid"), gid}},
                                attachment, message, &code);
  return Refused(ok, code, credentialRefused);
}

bool CloseGongDan(int gid, QString& message, bool* credentialRefused) {
  int code = 0;
  const bool ok = PostForm(QStringLiteral("CloseGongDan"),
                           {{QStringLiteral("token"), Token()},
                            {QStringLiteral("ver"), Ver()},
                            {QStringLiteral("gid"), QString::number(gid)}},
                           false, message, &code);
  return Refused(ok, code, credentialRefused);
}

bool LogOut(QString& message, bool* credentialRefused) {
  int code = 0;
  const bool ok = PostForm(QStringLiteral("LogOut"),
                           {{QStringLiteral("token"), Token()}, {QStringLiteral("ver"), Ver()}}, false, message, &code);
  return Refused(ok, code, credentialRefused);
}

// Sends no token, unlike the other requests here, and so reports no refused credential.
bool SendPhoneVFCode(const QString& phone, const QString& vercode, QString& message) {
  return PostForm(
      QStringLiteral("SendPhoneVFCode"),
      {{QStringLiteral("phone"), phone}, {QStringLiteral("ver"), Ver()}, {QStringLiteral("vercode"), vercode}}, true,
      message);
}

QString SiteLinkUrl(int tag) {
  switch (tag) {
    case 2: return URL_Retpass();
    case 3: return URL_UserAgreement();
    case 4: return URL_PrivacyPolicy();
    case 6: return URL_SiteRecord();
    default: return QString();
  }
}

bool CheckPhoneNumber(const QString& phone) {
  if (phone.size() < 11 || phone.at(0) != QLatin1Char('1')) return false;
  int n = 0;
  // Takes the third to eleventh characters: "13800000000" gives "800000000". Nine digits stay
  // below the int limit of 2147483647, so a number of the right form cannot overflow.
  return TryParseStrictInt(phone.mid(2, 9), n);
}
