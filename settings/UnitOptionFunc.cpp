#include "UnitOptionFunc.h"

#include "IniFile.h"
#include "OptionsMerge.h"
#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitConst.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <limits>
#include <type_traits>

#include <sys/stat.h>

namespace {
const QString kSecUser = QStringLiteral("user");
const QString kSecOptions = QStringLiteral("Options");
// The storm formulas have always been written under this spelling; names ignore case, so it
// is the same section as kSecOptions.
const QString kSecOptionsStorm = QStringLiteral("options");

const QString kMsgNotSignedIn = QStringLiteral("未登录，请登录后重试");
const QString kMsgReadError = QStringLiteral("读取配置文件出错！");
const QString kMsgTooLarge = QStringLiteral("配置文件太大");
const QString kMsgLineBreak = QStringLiteral("内容不能含有换行符等控制字符");

// The credential's first part starts with this many characters that the program does not use;
// the scrambled payload follows them.
constexpr int kLicPrefixChars = 30;

constexpr QFileDevice::Permissions kPrivateDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder (with its missing parents) readable by its owner only; an existing folder
// of ours is brought to that too. Returns the error text.
QString MakePrivateDir(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("找不到用户数据文件夹");
  if (!QFileInfo(path).isDir()) {
    // Folder by folder from the highest one missing, so that a failure brings the system's reason
    // (a file where a folder belongs, no right to write in the folder above).
    QStringList missing;
    for (QString p = QFileInfo(path).absoluteFilePath(); !QFileInfo(p).isDir(); p = QFileInfo(p).absolutePath()) {
      missing.prepend(p);
      if (QFileInfo(p).isRoot()) break;
    }
    for (const QString& p : missing) {
      if (::mkdir(QFile::encodeName(p).constData(), p == missing.last() ? 0700 : 0777) != 0 && errno != EEXIST) {
        return QStringLiteral("无法创建文件夹“%1”：%2").arg(QDir::toNativeSeparators(path), qt_error_string(errno));
      }
    }
    // Something other than a folder stands in its place and could not be set aside.
    if (!QFileInfo(path).isDir()) {
      return QStringLiteral("无法创建文件夹“%1”：%2").arg(QDir::toNativeSeparators(path), qt_error_string(EEXIST));
    }
  }
  if (WithoutUserBits(QFile::permissions(path)) != kPrivateDir && !QFile::setPermissions(path, kPrivateDir)) {
    return QStringLiteral("无法设置文件夹“%1”的权限").arg(QDir::toNativeSeparators(path));
  }
  return QString();
}

QString SetAsideNotice(const QString& newPath) {
  return QStringLiteral("配置文件已损坏，已改名保存为%1，现使用默认设置").arg(QDir::toNativeSeparators(newPath));
}

template <auto Field>
TOptionMember Member(TOptionFunc& o) {
  return &(o.*Field);
}

std::optional<TOptionValue> AdmitDecimalDigits(const TOptionValue& v) {
  return IsStorableDecimalDigits(std::get<int>(v)) ? std::optional(v) : std::nullopt;
}

// A number option holds a value within the closed range [Least, Most] of its own unit, the range
// it can physically have (the table of OptionDescriptors() gives each its own).
// A conversion factor is a defined constant: it keeps within about 5 % of its defined value,
// which leaves room for the round values designers use (1 MPa = 100 mH2O, 10 kgf/cm2, 145 or
// 150 psi) and for a water column of hot water (958 kg/m3 at 100 ℃ is 106.4 m per MPa), and
// refuses every slip of a digit or of a unit.
//   1 MPa = 1e6 / 9806.65 = 101.9716 mH2O, kept to [97, 107];
//   1 MPa = 1e6 / 6894.757 = 145.0377 psi, kept to [138, 152];
//   1 MPa = 1e6 / 98066.5 = 10.19716 kgf/cm2, kept to [9.7, 10.7].
// g is the gravity of a place where people build: normal gravity is 9.7803 m/s2 at the
// equator and 9.8322 at the poles, and height takes off 0.002 to 0.003 per 1000 m, so Quito
// (2850 m, on the equator) and the highest towns (about 5100 m, 15° S) have about 9.77.
// [9.76, 9.84] holds every local value with a margin and refuses a value in another unit
// (981 cm/s2, 32.2 ft/s2).
// P0 is the atmospheric pressure of an inhabited place, in kPa: the standard atmosphere gives
// 53.3 kPa at 5100 m, the height of the highest permanent settlements, and 106.6 kPa on the
// shore of the Dead Sea (430 m below sea level); the highest pressure ever measured at sea
// level is 108.4 kPa. [50, 110] kPa holds all of them in any weather and refuses a value in Pa,
// MPa or mH2O.
template <double Least, double Most>
std::optional<TOptionValue> AdmitInRange(const TOptionValue& v) {
  const double x = std::get<double>(v);
  return std::isfinite(x) && x >= Least && x <= Most ? std::optional(v) : std::nullopt;
}

std::optional<TOptionValue> AdmitPressureUnit(const TOptionValue& v) {
  const QString unit = CanonicalPressureUnit(std::get<QString>(v));
  return unit.isEmpty() ? std::nullopt : std::optional<TOptionValue>(unit);
}

// A value as the options file holds it.
QString OptionText(const TOptionValue& value) {
  return std::visit(
      Overloaded{[](int v) { return QString::number(v); }, [](double v) { return TIniFile::FloatText(v); },
                 [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); },
                 [](const QString& v) { return v; }},
      value);
}

void WriteOptionValue(TIniFile& ini, const QString& section, const QString& key, const TOptionValue& value) {
  ini.WriteString(section, key, OptionText(value));
}

// The window's size is kept only for a user who wants it restored.
bool RestoresFormSize(const TOptionFunc& o) { return o.AutoRestoreFormSize; }

QDateTime NowToTheSecond() {
  const QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

// A text member of the credential's JSON object; false when it is missing or not a text
// (null counts as an empty text).
bool JsonText(const QJsonObject& o, const QString& name, QString& out) {
  const auto it = o.constFind(name);
  if (it == o.constEnd()) return false;
  if (it->isNull()) {
    out.clear();
    return true;
  }
  if (!it->isString()) return false;
  out = it->toString();
  return true;
}

bool JsonInt(const QJsonObject& o, const QString& name, int& out) {
  const auto it = o.constFind(name);
  if (it == o.constEnd()) return false;
  if (it->isString()) return TryParseStrictInt(TrimWs(it->toString()), out);
  if (!it->isDouble()) return false;
  const double d = it->toDouble();
  if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    return false;
  }
  out = int(d);
  return true;
}
}  // namespace

QString CanonicalPressureUnit(const QString& unit) {
  static const QString units[] = {QStringLiteral("MPa"), QStringLiteral("KPa"), QStringLiteral("mH2O")};
  const QString t = TrimWs(unit);
  for (const QString& u : units) {
    if (t.compare(u, Qt::CaseInsensitive) == 0) return u;
  }
  return QString();
}

QString StormListToText(const QStringList& list) {
  // One empty item would otherwise be the same empty text as an empty list.
  if (list.size() == 1 && list.first().isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  parts.reserve(list.size());
  for (QString item : list) {
    if (item.contains(QLatin1Char('$')) || item.contains(QLatin1Char('"'))) {
      item.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      parts << QLatin1Char('"') + item + QLatin1Char('"');
    } else {
      parts << item;
    }
  }
  return parts.join(QLatin1Char('$'));
}

QStringList StormTextToList(const QString& text) {
  QStringList r;
  if (text.isEmpty()) return r;
  const qsizetype n = text.size();
  qsizetype i = 0;
  for (;;) {
    QString item;
    if (i < n && text.at(i) == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text.at(i) == QLatin1Char('"')) {
          if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
          } else {
            ++i;
            break;
          }
        } else {
          item += text.at(i++);
        }
      }
    }
    // Text after a closing quote (or an unquoted item) runs to the next delimiter.
    while (i < n && text.at(i) != QLatin1Char('$')) item += text.at(i++);
    r << item;
    if (i >= n) break;
    ++i;  // the delimiter; one at the very end leaves a last, empty item
  }
  return r;
}

TOptionFunc::TOptionFunc() {
  ResetOptionDefaults();
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  Path_UserDir = base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("mervox"));
  Path_EXE = QCoreApplication::applicationDirPath();
  Path_DefaultAvatar = QDir(Path_EXE).filePath(QStringLiteral("avatar/0.png"));
  CreateError = Path_UserDir.isEmpty() ? MakePrivateDir(Path_UserDir) : MakeOwnFolder(Path_UserDir);
  if (!Path_UserDir.isEmpty()) {
    const QDir dir(Path_UserDir);
    Path_AvatarDir = dir.filePath(QStringLiteral("avatar"));
    Path_User_ini = dir.filePath(QStringLiteral("user.ini"));
    Path_RunOnceFile = dir.filePath(QString::number(App_Version) + QStringLiteral("_RunOnce.ini"));
    if (CreateError.isEmpty()) CreateError = MakeOwnFolder(Path_AvatarDir);
    // user.ini holds the sign-in credential: owner-only, even when an older copy was not.
    if (QFileInfo(Path_User_ini).isFile()) QFile::setPermissions(Path_User_ini, kPrivateFile);
  }
  // Said at start, where set-aside files are said: every save would fail on it.
  if (!CreateError.isEmpty()) SetAsideNotices << CreateError;
  Fini_User = std::make_unique<TIniFile>(Path_User_ini);
  // A user file that cannot be read holds no sign-in anyone can use: set aside, the user signs in
  // again into a fresh one.
  if (!Path_UserDir.isEmpty() && !Fini_User->LoadError().isEmpty() && SetAside(Path_User_ini))
    Fini_User = std::make_unique<TIniFile>(Path_User_ini);
}

bool TOptionFunc::SetAside(const QString& path) {
  const QString moved = SetAsidePath(path);
  if (moved.isEmpty()) return false;
  SetAsideNotices << SetAsideNotice(moved);
  return true;
}

QString TOptionFunc::MakeOwnFolder(const QString& path) {
  const QFileInfo fi(path);
  if ((fi.exists() || fi.isSymLink()) && !fi.isDir()) SetAside(path);
  return MakePrivateDir(path);
}

QStringList TOptionFunc::TakeSetAsideNotices() {
  QStringList r;
  r.swap(SetAsideNotices);
  return r;
}

TOptionFunc::~TOptionFunc() = default;

void TOptionFunc::ResetOptionDefaults() {
  for (const TOptionDescriptor& d : OptionDescriptors()) SetOptionValue(*this, d, d.def);
  ModifyTime = QDateTime();
}

QString TOptionFunc::ReadUser() {
  UserID = -1;
  UserLastLoginPhone.clear();
  UserLastloginDate = QDate();
  UserLastShowVfcode = false;
  UserName.clear();
  UserNickName.clear();
  UserAvatarURL.clear();
  lic.clear();
  token.clear();

  if (Path_UserDir.isEmpty() || !Fini_User || !Fini_User->LoadError().isEmpty()) return kMsgReadError;
  const QString storedLic = Fini_User->ReadString(kSecUser, QStringLiteral("lic"), QString());
  UserLastLoginPhone = Fini_User->ReadString(kSecUser, QStringLiteral("phone"), QString());
  UserLastloginDate = Fini_User->ReadDate(kSecUser, QStringLiteral("login_date"), QDate());
  UserLastShowVfcode = Fini_User->ReadBool(kSecUser, QStringLiteral("show_vfcode"), false);
  // A captcha demand lasts only for the day on which the server made it.
  if (UserLastloginDate != QDate::currentDate()) UserLastShowVfcode = false;
  lic = storedLic;
  if (lic.isEmpty()) return kMsgNotSignedIn;

  const qsizetype dot = lic.indexOf(QLatin1Char('.'));
  token = dot >= 0 ? lic.mid(dot + 1) : QString();
  const QString payload = (dot >= 0 ? lic.left(dot) : lic).mid(kLicPrefixChars);
  const QString json = UnscrambleToken(payload);
  QJsonParseError perr;
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &perr);
  if (json.isEmpty() || perr.error != QJsonParseError::NoError || !doc.isObject()) return kMsgReadError;
  const QJsonObject o = doc.object();
  int uid = -1;
  QString name, nick, avatar;
  if (!JsonInt(o, QStringLiteral("uid"), uid) || !JsonText(o, QStringLiteral("name"), name) ||
      !JsonText(o, QStringLiteral("nick"), nick) || !JsonText(o, QStringLiteral("avatar"), avatar)) {
    return kMsgReadError;
  }
  UserID = uid;
  UserName = name;
  UserNickName = nick;
  UserAvatarURL = avatar;

  const QDir dir(Path_UserDir);
  Fini_Options.reset();
  Path_Options_ini = dir.filePath(QString::number(UserID) + QStringLiteral("_options.ini"));
  OpenOptionsIni();
  if (!Fini_Options->LoadError().isEmpty()) {
    // The user signs in on defaults; the damaged file is kept for whoever wants to look at it.
    if (!SetAside(Path_Options_ini)) {
      Fini_Options.reset();
      return kMsgReadError;
    }
    OpenOptionsIni();
  }

  Path_Avatar = QDir(Path_AvatarDir).filePath(QString::number(UserID) + QStringLiteral(".png"));
  if (!MakeOwnFolder(Path_AvatarDir).isEmpty()) return kMsgReadError;

  // A picture that cannot be read leaves none (never the previous user's).
  UserAvatarBitmap.clear();
  UserAvatarFile.clear();
  QString picture;
  if (!UserAvatarURL.isEmpty() && QFileInfo::exists(Path_Avatar)) {
    picture = Path_Avatar;
  } else if (QFileInfo::exists(Path_DefaultAvatar)) {
    picture = Path_DefaultAvatar;
  }
  if (!picture.isEmpty()) {
    QFile f(picture);
    if (f.open(QIODevice::ReadOnly)) {
      UserAvatarBitmap = f.readAll();
      UserAvatarFile = picture;
    }
  }
  return QString();
}

QString TOptionFunc::WriteUserLic(const QString& Alic) {
  if (!Fini_User->WriteString(kSecUser, QStringLiteral("lic"), Alic)) return kMsgLineBreak;
  const QString err = Fini_User->UpdateFile();
  if (!err.isEmpty()) return err;
  return ReadUser();
}

QString TOptionFunc::WriteShowVfCode(const QString& FLoginPhone, const QDate& FLoginDate, bool FShowVfcode) {
  if (FLoginPhone.contains(QLatin1Char('\n')) || FLoginPhone.contains(QLatin1Char('\r'))) return kMsgLineBreak;
  UserLastLoginPhone = FLoginPhone;
  UserLastloginDate = FLoginDate;
  UserLastShowVfcode = FShowVfcode;
  Fini_User->WriteString(kSecUser, QStringLiteral("phone"), FLoginPhone);
  Fini_User->WriteDate(kSecUser, QStringLiteral("login_date"), FLoginDate);
  Fini_User->WriteBool(kSecUser, QStringLiteral("show_vfcode"), FShowVfcode);
  return Fini_User->UpdateFile();
}

bool IsStorableDecimalDigits(int Digits) { return Digits >= 0 && Digits <= kMaxDecimalDigits; }

void TOptionFunc::OpenOptionsIni() {
  Fini_Options = std::make_unique<TIniFile>(Path_Options_ini);
  // A file too large to be read back would stop every later synchronisation.
  Fini_Options->SetSizeLimit(kMaxOptionsFileBytes, kMsgTooLarge);
  stormBase_ = StormTextToList(Fini_Options->ReadString(kSecOptionsStorm, QStringLiteral("CustomStorm"), QString()));
}

QString TOptionFunc::ReadOptions() {
  if (!Fini_Options) return QString();
  TIniFile& ini = *Fini_Options;
  const QString& S = kSecOptions;
  QList<const TOptionDescriptor*> refused;
  // In the table's order: an option read only while another holds comes after that one.
  for (const TOptionDescriptor& d : OptionDescriptors()) {
    if (d.stored && !d.stored(*this)) continue;
    const TOptionValue read =
        std::visit(Overloaded{[&](int def) -> TOptionValue { return ini.ReadInteger(S, d.key, def); },
                              [&](double def) -> TOptionValue { return ini.ReadFloat(S, d.key, def); },
                              [&](bool def) -> TOptionValue { return ini.ReadBool(S, d.key, def); },
                              [&](const QString& def) -> TOptionValue { return ini.ReadString(S, d.key, def); }},
                   d.def);
    const std::optional<TOptionValue> admitted = d.Admit(read);
    if (!admitted) refused << &d;
    SetOptionValue(*this, d, admitted.value_or(d.def));
  }
  ModifyTime = ini.ReadDateTime(S, QStringLiteral("ModifyTime"), QDateTime());
  savedOptions_.clear();
  for (const TOptionDescriptor& d : OptionDescriptors())
    if (!d.stored || d.stored(*this)) savedOptions_.insert(d.key, OptionValue(*this, d));
  // A new user gets a file with the defaults and the time it was made.
  if (!QFileInfo::exists(Path_Options_ini)) return WriteOptions();
  // A refused value would be read, refused and defaulted again at every start without a word:
  // the file as it was is kept aside for whoever wants to see it, and the user is told once. The
  // new file is the old one with the defaults in place of what was refused; its time of change
  // stays, as nothing the user chose has changed.
  if (!refused.isEmpty() && SetAside(Path_Options_ini)) {
    for (const TOptionDescriptor* d : refused) WriteOptionValue(ini, S, d->key, d->def);
    return Fini_Options->UpdateFile();
  }
  return QString();
}

QString TOptionFunc::WriteOptions() {
  if (!Fini_Options) return QString();
  TIniFile& ini = *Fini_Options;
  const QString& S = kSecOptions;
  QMap<QString, TOptionValue> saving;
  QList<std::pair<QString, TOptionValue>> writes;
  QStringList changed;
  for (const TOptionDescriptor& d : OptionDescriptors()) {
    if (d.stored && !d.stored(*this)) continue;
    const TOptionValue value = OptionValue(*this, d);
    saving.insert(d.key, value);
    // Only what this program changed (or the file lacks) is written: a value it left alone may
    // have been changed by another program since, and that change stays.
    const auto was = savedOptions_.constFind(d.key);
    if (was != savedOptions_.constEnd() && *was == value && ini.ValueExists(S, d.key)) continue;
    if (was == savedOptions_.constEnd() || *was != value) changed << d.key;
    // A value the file would not hold as it is (a unit in another case) goes in the form it
    // would be read back in; what it refuses outright is written as it is.
    writes.append({d.key, d.Admit(value).value_or(value)});
  }
  const QDateTime now = NowToTheSecond();
  // Each change goes to the account with the time it was made here (a value the file merely
  // lacked is no change); dated only while sync is on, as a first synchronisation takes the
  // account's copy whatever this machine changed before.
  const QStringList dated = AutoSyncOptions ? changed : QStringList();
  const qint64 madeMs = QDateTime::currentMSecsSinceEpoch();
  // One change with its times: kept, saved or refused as a whole.
  ini.Change([writes, now, dated, madeMs](TIniFile& f) {
    for (const auto& [key, value] : writes) WriteOptionValue(f, kSecOptions, key, value);
    f.WriteDateTime(kSecOptions, QStringLiteral("ModifyTime"), now);
    StampOptionChanges(f, dated, madeMs);
  });
  const QString err = ini.UpdateFile();
  // A value the file now holds, or that waits in memory for the next save, counts as saved: a
  // value the user then changes back is this program's change again, written over the kept one.
  // A value a save refused (the file would grow too large) is not in memory: it stays this
  // program's change, tried again by the next save.
  for (const auto& [key, value] : writes)
    if (ini.ValueExists(S, key) && ini.ReadString(S, key, QString()) == OptionText(value))
      savedOptions_.insert(key, saving.value(key));
  return AfterOptionsSave(err);
}

QString TOptionFunc::AfterOptionsSave(const QString& err) {
  // Nothing waits: the file holds every change made here, or a change it refused was said.
  if (!Fini_Options->Modified()) {
    ModifyTime = Fini_Options->ReadDateTime(kSecOptions, QStringLiteral("ModifyTime"), ModifyTime);
    if (OnOptionsChanged) OnOptionsChanged();
  }
  return err;
}

QString TOptionFunc::ReadOptionsFile(QString& S_Options) {
  if (Path_Options_ini.isEmpty()) return kMsgNotSignedIn;
  QFile f;
  if (const QString err = OpenRegularFile(Path_Options_ini, f); !err.isEmpty()) return err;
  // Read one byte past the limit: enough to know the file is too large, whatever its stated size.
  QByteArray bytes = f.read(kMaxOptionsFileBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    return QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(Path_Options_ini), f.errorString());
  }
  if (bytes.size() > kMaxOptionsFileBytes) return kMsgTooLarge;
  if (!DecodeUtf8Text(bytes, S_Options)) return NotTextError(Path_Options_ini);
  return QString();
}

bool TOptionFunc::IsOptionsFileText(const QString& S_Options) {
  if (S_Options.toUtf8().size() > kMaxOptionsFileBytes) return false;
  for (QChar c : S_Options)
    if (IsControlChar(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r')) return false;
  // Parsed in memory only: an ini without a file name has nowhere to be saved.
  TIniFile ini{QString()};
  ini.SetText(S_Options);
  return ini.SectionExists(kSecOptions);
}

QString TOptionFunc::WriteOptionsFile(const QString& S_Options) {
  if (Path_Options_ini.isEmpty()) return kMsgNotSignedIn;
  // Never a file the program would refuse to read back.
  if (S_Options.toUtf8().size() > kMaxOptionsFileBytes) return kMsgTooLarge;
  for (QChar c : S_Options)
    if (IsControlChar(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r')) return kMsgLineBreak;
  const QString err = WithFileLock(Path_Options_ini,
                                   [&] { return WriteFileAtomic(Path_Options_ini, S_Options.toUtf8(), kPrivateFile); });
  // A change of this program's that waits for its save (the file was locked) is never dropped:
  // when the copy could not be written it waits as it did, and when it was, it is made again on
  // the copy now, or waits for the next save.
  if (OptionsChangeKept()) {
    if (!err.isEmpty()) return err;
    Fini_Options->UpdateFile();
    stormBase_ = StormTextToList(Fini_Options->ReadString(kSecOptionsStorm, QStringLiteral("CustomStorm"), QString()));
    return ReadOptions();
  }
  Fini_Options.reset();
  OpenOptionsIni();
  if (!err.isEmpty()) return err;
  if (!Fini_Options->LoadError().isEmpty()) return Fini_Options->LoadError();
  return ReadOptions();
}

QString TOptionFunc::WriteCustomStorm(const QStringList& FList) {
  if (!Fini_Options) return QString();
  for (const QString& item : FList)
    if (HasControlChars(item)) return kMsgLineBreak;
  // This program's change: the formulas it deleted and those it added, each counted as often as
  // it stands in the list.
  QStringList deleted = stormBase_, added;
  for (const QString& item : FList)
    if (!deleted.removeOne(item)) added << item;
  const QStringList base = stormBase_;
  const QDateTime now = NowToTheSecond();
  // Each formula added or deleted goes to the account with the time it was made here, while
  // sync is on.
  const bool dated = AutoSyncOptions;
  const qint64 madeMs = QDateTime::currentMSecsSinceEpoch();
  // One change with its times: kept, saved or refused as a whole.
  Fini_Options->Change([base, FList, deleted, added, now, dated, madeMs](TIniFile& f) {
    const QString key = QStringLiteral("CustomStorm");
    QStringList list = StormTextToList(f.ReadString(kSecOptionsStorm, key, QString()));
    if (list == base) {
      list = FList;  // nobody else changed it: the list stands in this program's order
    } else {
      for (const QString& item : deleted) list.removeOne(item);
      for (const QString& item : added)
        if (!list.contains(item)) list << item;
    }
    f.WriteString(kSecOptionsStorm, key, StormListToText(list));
    f.WriteDateTime(kSecOptions, QStringLiteral("ModifyTime"), now);
    if (dated) StampStormChanges(f, added, deleted, madeMs);
  });
  const QString err = Fini_Options->UpdateFile();
  // The list in memory, saved or kept for the next save (or, when the change was refused, as
  // before it): the next change is this program's change on it, made after a kept one.
  stormBase_ = StormTextToList(Fini_Options->ReadString(kSecOptionsStorm, QStringLiteral("CustomStorm"), QString()));
  return AfterOptionsSave(err);
}

bool TOptionFunc::OptionsChangeKept() const { return Fini_Options && Fini_Options->Modified(); }

QString TOptionFunc::ReadCustomStorm(QStringList& FList) {
  FList.clear();
  if (!Fini_Options) return QString();
  FList = StormTextToList(Fini_Options->ReadString(kSecOptionsStorm, QStringLiteral("CustomStorm"), QString()));
  stormBase_ = FList;
  return QString();
}

const QList<TOptionDescriptor>& OptionDescriptors() {
  // The options the engine reads have their defaults where the engine declares them.
  static const TEngineOptions engine;
  using O = TOptionFunc;
  static const QList<TOptionDescriptor> table = {
      {QStringLiteral("DecimalDigits"), {}, &Member<&O::DecimalDigits>, engine.DecimalDigits, &AdmitDecimalDigits},
      {QStringLiteral("Mpa2Shuizhu"), {}, &Member<&O::Mpa2Shuizhu>, engine.Mpa2Shuizhu, &AdmitInRange<97.0, 107.0>},
      {QStringLiteral("Mpa2PSI"), {}, &Member<&O::Mpa2PSI>, engine.Mpa2PSI, &AdmitInRange<138.0, 152.0>},
      {QStringLiteral("Mpa2Kgfcm2"), {}, &Member<&O::Mpa2Kgfcm2>, engine.Mpa2Kgfcm2, &AdmitInRange<9.7, 10.7>},
      {QStringLiteral("Const_g"), QStringLiteral("Const_g_ms2"), &Member<&O::Const_g_ms2>, 9.80665,
       &AdmitInRange<9.76, 9.84>},
      {QStringLiteral("Const_P0"), QStringLiteral("Const_P0_KPa"), &Member<&O::Const_P0_KPa>, 101.325,
       &AdmitInRange<50.0, 110.0>},
      {QStringLiteral("PressureMainUnit"),
       {},
       &Member<&O::PressureMainUnit>,
       engine.PressureMainUnit,
       &AdmitPressureUnit},
      {QStringLiteral("ShowAllVariant"), {}, &Member<&O::ShowAllVariant>, engine.ShowAllVariant},
      {QStringLiteral("AutoRestoreFormSize"), {}, &Member<&O::AutoRestoreFormSize>, true},
      {QStringLiteral("Form_Height"), {}, &Member<&O::Form_Height>, 650, nullptr, &RestoresFormSize},
      {QStringLiteral("Form_Width"), {}, &Member<&O::Form_Width>, 618, nullptr, &RestoresFormSize},
      {QStringLiteral("AutoSyncOptions"), {}, &Member<&O::AutoSyncOptions>, false},
  };
  return table;
}

const TOptionDescriptor* FindOptionDescriptor(const QString& name) {
  for (const TOptionDescriptor& d : OptionDescriptors()) {
    if (d.key == name || (!d.alias.isEmpty() && d.alias == name)) return &d;
  }
  return nullptr;
}

TOptionValue OptionValue(TOptionFunc& store, const TOptionDescriptor& option) {
  return std::visit([](const auto* field) -> TOptionValue { return *field; }, option.member(store));
}

void SetOptionValue(TOptionFunc& store, const TOptionDescriptor& option, const TOptionValue& value) {
  std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(value); },
             option.member(store));
}

namespace {
TOptionFunc* g_options = nullptr;
}

TOptionFunc* GetOptionFunc() {
  if (!g_options) {
    g_options = new TOptionFunc();
    SetEngineOptions(g_options);
  }
  return g_options;
}

void FreeOptionFunc() {
  SetEngineOptions(nullptr);
  delete g_options;
  g_options = nullptr;
}
