#pragma once
// The web service's requests and the reading of its answers: bodies, the synchronous account
// and ticket requests, the common checks of an asynchronous answer, and the phone-number check.

#include "UnitNetMisc.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class QHttpMultiPart;
class QObject;

using TFormFields = QList<QPair<QString, QString>>;

// act first, then the fields in order, as name=value pairs joined by "&"; every value is
// percent-encoded as UTF-8 (a '+' too, so it never reads as a blank).
QString BuildFormBody(const QString& act, const TFormFields& fields);
// The name a file part carries: the file's own name without its folder, with '"', CR and LF
// written as %22, %0D and %0A.
QString MultipartFileName(const QString& filePath);
// A multipart form of the text fields in order and, when filePath names an existing file, a
// "file" part with it. The caller owns the result.
QHttpMultiPart* BuildMultipartBody(const TFormFields& fields, const QString& filePath);

// The answer code of a signed-in request whose credential the service no longer takes: a sign-in
// dropped (the account's oldest beyond its five, or one unused for 30 days) or revoked by a
// sign-out. Its "msg" says so; the user signs in again.
constexpr int kCredentialRefusedCode = 10;

// "code" as a JSON number or a numeric string, and "msg" (absent reads as empty). False when
// code is missing or of another kind.
bool ReadAnswerCode(const QJsonObject& answer, int& code, QString& msg);

// The checks every asynchronous answer passes before its code is read: the status, an empty
// body, a body that is not JSON-shaped, an object with a readable code. Returns "" with answer,
// code and msg filled, or the text to show; syncPrefix puts "同步：" before the body texts.
QString CheckAsyncAnswer(const TNetResponse& response, bool syncPrefix, QJsonObject& answer, int& code, QString& msg);

// Whether an answer that passes those checks carries kCredentialRefusedCode; Reason gets its "msg".
bool CredentialRefused(const TNetResponse& response, QString& reason);

// Synchronous requests to the endpoint; the message is cleared first. credentialRefused (when
// given) says whether the service refused the credential itself.
bool PostNewGongDan(const QString& Titel, const QString& type, const QString& center, const QString& attachment,
                    QString& message, bool* credentialRefused = nullptr);
bool PostReplyGongDan(const QString& center, const QString& attachment, const QString& gid, QString& message,
                      bool* credentialRefused = nullptr);
bool CloseGongDan(int gid, QString& message, bool* credentialRefused = nullptr);
bool LogOut(QString& message, bool* credentialRefused = nullptr);
// On success message keeps the server's "msg".
bool SendPhoneVFCode(const QString& phone, const QString& vercode, QString& message);

// The site's pages the link labels open, by the label's Tag: 2 password reset, 3 user agreement,
// 4 privacy policy, 6 the site's registration record; empty for any other Tag.
QString SiteLinkUrl(int tag);

// At least 11 characters, the first "1", and characters 3 to 11 an integer.
bool CheckPhoneNumber(const QString& phone);
