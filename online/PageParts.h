#pragma once
// Pieces the pages that talk to the web service share: round face thumbnails, the common checks
// of a page's answer, and JSON values as field text.

#include <QByteArray>
#include <QJsonValue>
#include <QPixmap>
#include <QSize>
#include <QString>

class QJsonObject;
struct TNetResponse;

// The picture in bytes; a null picture when they hold none.
QPixmap AvatarPicture(const QByteArray& bytes);
// Source scaled into a circle of the given size with a thin gold ring (transparent when the
// source is null).
QPixmap CircleThumbnail(const QPixmap& source, QSize size);
// The common checks of a page's answer and its code: "" when the answer is usable and its code
// is 0, else the text to show (the server's "msg" for another code).
QString ReadPageAnswer(const TNetResponse& Response, QJsonObject& Answer);
// A JSON value as the text a field shows: strings as they are, whole numbers without decimals.
QString JsonFieldText(const QJsonValue& v);
