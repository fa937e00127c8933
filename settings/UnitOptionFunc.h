#pragma once
// The user's options and the local sign-in state, and where the program keeps its files.

#include "EngineOptions.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class TIniFile;

// One option's value.
using TOptionValue = std::variant<int, double, bool, QString>;

// The options the engine reads (decimals, main pressure unit, conversion factors, data file)
// are the TEngineOptions part of the store: one value, which the engine is given while the
// store lives.
class TOptionFunc : public TEngineOptions {
 public:
  // Builds the paths, creates the data and avatar folders (owner-only) and opens user.ini; no
  // options file until a credential has been read. A failure is kept in CreateError.
  TOptionFunc();
  ~TOptionFunc();
  TOptionFunc(const TOptionFunc&) = delete;
  TOptionFunc& operator=(const TOptionFunc&) = delete;

  // Every method returns an error text: empty on success.
  // The stored credential `lic` reads: 30 characters the program skips, the scrambled payload
  // (see UnscrambleToken: 8 characters of key material, then the body), ".", the sign-in token.
  QString ReadUser();
  QString WriteUserLic(const QString& Alic);
  QString WriteShowVfCode(const QString& FLoginPhone, const QDate& FLoginDate, bool FShowVfcode);
  // An options file holding a value no option may hold (written by hand, or by an earlier
  // version that took any positive number) is treated as damaged: it is set aside with the
  // notice of a damaged file, and the file written in its place keeps the user's other options
  // and the default for each value refused.
  QString ReadOptions();
  QString WriteOptions();
  QString ReadOptionsFile(QString& S_Options);
  QString WriteOptionsFile(const QString& S_Options);
  // True when S_Options could serve as the options file: small enough to be read and sent again
  // (kMaxOptionsFileBytes as UTF-8), free of control characters other than line breaks, and
  // holding the Options section.
  static bool IsOptionsFileText(const QString& S_Options);
  // Saves the formulas FList adds to or deletes from the list ReadCustomStorm last gave (or this
  // call last saved): made again on the list the file holds now, so formulas another program
  // added or deleted meanwhile stay as it left them. ReadCustomStorm then gives the list saved.
  QString WriteCustomStorm(const QStringList& FList);
  QString ReadCustomStorm(QStringList& FList);
  // A change of the options or the storm formulas whose save failed is kept in memory and made
  // again by the next save of the options file (any of the writes above): true while one waits.
  bool OptionsChangeKept() const;
  // Called after WriteOptions or WriteCustomStorm has saved a change of this program's to the
  // options file, once nothing waits (a change refused as too large does not wait; never for a
  // copy written by WriteOptionsFile): whoever synchronises the file learns of every change,
  // whichever window made it.
  std::function<void()> OnOptionsChanged;

  // Restores every option to its documented default (used at creation and by tests).
  void ResetOptionDefaults();

  // A settings file or folder that could not be read (damaged text, a NUL, a folder where a file
  // belongs or a file where a folder belongs, no permission) is never a reason to lock the user
  // out: it is set aside under its name with the date and time appended (never deleted), and the
  // program goes on with defaults. One message per file set aside waits here until the window the
  // user sees takes it (and so shows it once); so does CreateError, from the start, and the error
  // of a save made as a window went (the agreement ticked on the login form).
  QStringList TakeSetAsideNotices();
  QStringList SetAsideNotices;

  std::unique_ptr<TIniFile> Fini_User;
  std::unique_ptr<TIniFile> Fini_Options;

  int UserID = -1;
  QString UserLastLoginPhone;
  QDate UserLastloginDate;
  bool UserLastShowVfcode = false;
  QString UserName, UserNickName;
  QString UserAvatarURL;
  // The user's picture as the file's bytes (the default picture when the user has none); the
  // widgets decode it. Empty when no picture could be read. UserAvatarFile: where it came from.
  QByteArray UserAvatarBitmap;
  QString UserAvatarFile;
  QString lic;
  QString token;

  // The options beside those of TEngineOptions; their defaults are in the table of options
  // (OptionDescriptors()), which sets them at creation.
  double Const_g_ms2{};
  double Const_P0_KPa{};
  bool AutoRestoreFormSize{};
  int Form_Height{};
  int Form_Width{};
  bool AutoSyncOptions{};
  QDateTime ModifyTime;  // invalid (null) = never changed, the "0" of the options file

  QString Path_UserDir;
  QString Path_EXE;
  QString Path_AvatarDir;
  QString Path_DefaultAvatar;
  QString Path_User_ini;
  QString Path_RunOnceFile;
  QString Path_Options_ini;
  QString Path_Avatar;

  // Error text of the creation (a folder that could not be made, with the system's reason);
  // empty when all went well.
  QString CreateError;

 private:
  // Sets the file or folder at path aside and leaves its message; false when it could not be moved.
  bool SetAside(const QString& path);
  // MakePrivateDir for one of our folders, a file in its place set aside first.
  QString MakeOwnFolder(const QString& path);
  // Opens the signed-in user's options file.
  void OpenOptionsIni();
  // After a save of the options file by WriteOptions or WriteCustomStorm: once nothing waits, the
  // time of change as saved, and OnOptionsChanged. Returns err.
  QString AfterOptionsSave(const QString& err);
  // Each stored option's value as last read from the file or saved to it, by key: WriteOptions
  // writes only what differs (this program's change), so another program's change stays.
  QMap<QString, TOptionValue> savedOptions_;
  // The storm formulas as ReadCustomStorm last gave them or WriteCustomStorm last saved them.
  QStringList stormBase_;
};

// What the options store reads back from its file: decimals from 0 to kMaxDecimalDigits, and
// each conversion factor and constant within the range of values it can physically have (the
// table of ranges beside the table of options). Anything else is read as the default, so
// nothing outside these ranges may be stored.
constexpr int kMaxDecimalDigits = 15;
// The largest options file read (and so the largest written): room for some hundreds of custom
// storm formulas.
constexpr qint64 kMaxOptionsFileBytes = 64 * 1024;
bool IsStorableDecimalDigits(int Digits);

// The canonical spelling ("MPa", "KPa", "mH2O") of a pressure unit written in any case; empty
// when the text names none of them.
QString CanonicalPressureUnit(const QString& unit);

// The custom storm formula list as one text and back: items joined with "$"; an item holding
// "$" or a double quote is enclosed in double quotes with inner quotes doubled. An empty list is
// the empty text and a list of one empty item is a quoted empty item (""), so the two differ.
QString StormListToText(const QStringList& list);
QStringList StormTextToList(const QString& text);

// One option's value, and the store's member that holds it.
using TOptionMember = std::variant<int*, double*, bool*, QString*>;
// Visits a TOptionMember with one lambda per kind of member.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// One option of the options file. The table of them is the one place an option is declared:
// creation and ResetOptionDefaults(), ReadOptions() and WriteOptions(), the options page and the
// form driver's --option all work from it.
struct TOptionDescriptor {
  QString key;    // its name in the options file (in the file's order); --option takes it too
  QString alias;  // the store's member name where it differs from the key, also taken by --option
  TOptionMember (*member)(TOptionFunc&);
  TOptionValue def;
  // The value as the file holds it, or nothing when the file may not hold it: a value read that
  // it refuses reads as the default. nullptr: every value of the kind.
  std::optional<TOptionValue> (*admit)(const TOptionValue&) = nullptr;
  // Read and written only while this holds (nullptr: always); otherwise neither the file nor the
  // member changes.
  bool (*stored)(const TOptionFunc&) = nullptr;

  // The value as the file would hold it, or nothing when it is refused.
  std::optional<TOptionValue> Admit(const TOptionValue& v) const { return admit ? admit(v) : v; }
};

// Every option, in the order the options file holds them.
const QList<TOptionDescriptor>& OptionDescriptors();
// The option of that key or alias (exact spelling); nullptr when there is none.
const TOptionDescriptor* FindOptionDescriptor(const QString& name);
// The option's value in the store, and setting it (a value of the option's kind).
TOptionValue OptionValue(TOptionFunc& store, const TOptionDescriptor& option);
void SetOptionValue(TOptionFunc& store, const TOptionDescriptor& option, const TOptionValue& value);

// The single options store, created on first use.
TOptionFunc* GetOptionFunc();
// Frees the single instance (tests use it to start from a fresh store).
void FreeOptionFunc();
