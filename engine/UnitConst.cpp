#include "UnitConst.h"

#include <QRegularExpression>

namespace {
QString& SiteOverride() {
  static QString s;
  return s;
}
}  // namespace

QString SiteOnThisMachine(const QString& text) {
  static const QRegularExpression loopback(
      QStringLiteral("^http://(127\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}|localhost|\\[::1\\])(:[0-9]{1,5})?$"),
      QRegularExpression::CaseInsensitiveOption);
  return loopback.match(text).hasMatch() ? text : QString();
}

QString URL_Site() {
  const QString& o = SiteOverride();
  if (!o.isEmpty()) return o;
  // The run script hands over the address of the user's own local service this way.
  const QString fromRun = SiteOnThisMachine(qEnvironmentVariable("MERVOX_SITE"));
  return fromRun.isEmpty() ? QStringLiteral(MERVOX_URL_SITE) : fromRun;
}
void SetURLSiteForTesting(const QString& base) { SiteOverride() = base; }
QString URL_AppLogin() { return URL_Site() + "/app_login.php"; }
QString URL_VerifyCode() { return URL_Site() + "/zb_users/plugin/tarvo_us/function/yanzhengcode.php?r=%s"; }
QString URL_Retpass() { return URL_Site() + "/Retpass.html"; }
QString URL_UserAgreement() { return URL_Site() + "/user-agreement.html"; }
QString URL_PrivacyPolicy() { return URL_Site() + "/privacy-policy.html"; }
const QString& URL_SiteRecord() {
  static const QString s = QStringLiteral(MERVOX_URL_SITE_RECORD);
  return s;
}
const QString& URL_ChatGroup() {
  static const QString s = QStringLiteral(MERVOX_URL_CHAT_GROUP);
  return s;
}

const QStringList& List_SupplySystemType() {
  static const QStringList l = {
      QStringLiteral("101=生活冷水管道"),       QStringLiteral("102=生活热水管道"),
      QStringLiteral("103=压力排水管道"),       QStringLiteral("104=消防给水管道"),
      QStringLiteral("105=喷淋给水管道"),       QStringLiteral("106=消防水泵吸水管"),
      QStringLiteral("107=消防水泵出水管"),     QStringLiteral("108=生活水泵吸水总管"),
      QStringLiteral("109=生活水泵吸水管"),     QStringLiteral("110=排水泵吸水管"),
      QStringLiteral("111=排水泵出水管"),       QStringLiteral("112=水喷雾给水管"),
      QStringLiteral("113=室外泵房水泵进水管"), QStringLiteral("114=室外泵房水泵出水管"),
      QStringLiteral("115=室外长距离管道"),
  };
  return l;
}

const QStringList& List_DrainageSystemType() {
  static const QStringList l = {
      QStringLiteral("201=重力流非金属污水管"),
      QStringLiteral("202=重力流金属污水管"),
      QStringLiteral("203=重力流非金属雨水及合流管"),
      QStringLiteral("204=重力流金属雨水及合流管"),
  };
  return l;
}
