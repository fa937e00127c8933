// The main window's account side: the avatar in the left bar and its pop-up, back to the login
// form once signed out, the options synchronisation, and showing the pages that load from the
// web service.

#include "UnitMain.h"
#include "PageParts.h"

#include "IniFile.h"
#include "OptionsMerge.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitLoginFunc.h"
#include "UnitNetAsyncFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitQKButtons.h"
#include "WindowMover.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace {

constexpr int kToastMs = 2000;
constexpr int kSignInLostToastMs = 5000;
constexpr int kCloseAfterReloginMs = 800;
const QColor kGold(0xFF, 0xC1, 0x07);

// Reads a picture file into the options store; false when it is no readable picture.
bool LoadAvatarFile(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (AvatarPicture(bytes).isNull()) return false;
  TOptionFunc* o = GetOptionFunc();
  o->UserAvatarBitmap = bytes;
  o->UserAvatarFile = path;
  return true;
}

// Whether this machine's first synchronisation since sync was turned on is still to come. Kept
// per user beside the options file, never in it: the options file travels to the other machines.
const QString kFirstSyncPendingName = QStringLiteral("FirstSyncPending");
const QString kMsgTookAccountOptions = QStringLiteral("已开启自动同步，本机已改用账号在服务器上的配置");
constexpr int kTookAccountOptionsMs = 5000;
const QString kMsgTicketTextNotSent = QStringLiteral("工单页上填写的内容未提交，重新登录后请再次填写");

QString SyncStateFile() {
  const TOptionFunc* o = GetOptionFunc();
  if (o->Path_Options_ini.isEmpty() || o->UserID < 0) return QString();
  return QFileInfo(o->Path_Options_ini).dir().filePath(QString::number(o->UserID) + QStringLiteral("_sync.ini"));
}

// Marks that could not be saved (by the sync state file's path): until one is, this program still
// knows the first synchronisation is to come, and it takes the account's copy all the same.
QSet<QString>& UnsavedFirstSyncMarks() {
  static QSet<QString> marks;
  return marks;
}

bool FirstSyncPending() {
  return UnsavedFirstSyncMarks().contains(SyncStateFile()) || ReadRunOnceFile(SyncStateFile(), kFirstSyncPendingName);
}

// Returns the error of saving the mark. Setting it, a failure is kept in memory until a later
// save of it succeeds. Clearing it, its error is not shown: a mark that could not be cleared makes
// the next synchronisation take the account's copy once more, which by then is the one this
// machine holds.
QString SetFirstSyncPending(bool Pending) {
  const QString file = SyncStateFile();
  const QString err = WriteRunOnceFile(file, kFirstSyncPendingName, Pending);
  if (Pending && !err.isEmpty()) {
    UnsavedFirstSyncMarks().insert(file);
  } else {
    UnsavedFirstSyncMarks().remove(file);
  }
  return err;
}

// The last failure a synchronisation showed: a silent one that fails the same way again (the
// countdown trying a failed upload again) says nothing new, until one succeeds.
QString& LastSyncFailure() {
  static QString failure;
  return failure;
}

}  // namespace

// ---------------------------------------------------------------- building

void TFormKelCalculator::BuildOnlineParts() {
  // The avatar and its glow. It is a Tab stop: Enter or Space opens the pop-up.
  Img_UserFace->setCursor(Qt::PointingHandCursor);
  Img_UserFace->setFocusPolicy(Qt::TabFocus);
  Img_UserFace->installEventFilter(this);
  InstallFocusMark(Img_UserFace);
  auto* glow = new QGraphicsDropShadowEffect(Img_UserFace);
  glow->setObjectName(QStringLiteral("GlowEffect_UserFace"));
  glow->setOffset(0, 0);
  glow->setBlurRadius(10);
  QColor c = kGold;
  c.setAlphaF(0.1);
  glow->setColor(c);
  Img_UserFace->setGraphicsEffect(glow);
  FloatAnimation_UserFace = new QVariantAnimation(this);
  FloatAnimation_UserFace->setObjectName(QStringLiteral("FloatAnimation_UserFace"));
  FloatAnimation_UserFace->setDuration(200);
  connect(FloatAnimation_UserFace, &QVariantAnimation::valueChanged, glow, [glow](const QVariant& v) {
    QColor g = kGold;
    g.setAlphaF(v.toDouble());
    glow->setColor(g);
  });
  new TMouseHook(Img_UserFace, [this](QEvent::Type t) {
    if (t == QEvent::Enter) Img_UserFaceMouseEnter();
    if (t == QEvent::Leave) Img_UserFaceMouseLeave();
    if (t == QEvent::MouseButtonRelease) Img_UserFaceClick();
  });

  // The account pop-up: the window keeps its size while the sign-out question is open.
  connect(Popup1, &TAccountPopup::questionShown, this, [this] { SizeGrip1->setEnabled(false); });
  connect(Popup1, &TAccountPopup::questionAnswered, this, [this] { SizeGrip1->setEnabled(true); });
  Popup1->BeforeSignOut = [this](const std::function<void()>& SignOut) { SaveOptionsBeforeSignOut(SignOut); };
  connect(Popup1, &TAccountPopup::aboutToSignOut, this, [this] { SyncPendingOptionsNow(); });
  connect(Popup1, &TAccountPopup::signedOut, this, [this] { Relogin(); });

  ShowUserAvatar();
}

// ---------------------------------------------------------------- avatar and pop-up

void TFormKelCalculator::ShowUserAvatar() {
  TOptionFunc* o = GetOptionFunc();
  QPixmap pm = AvatarPicture(o->UserAvatarBitmap);
  if (pm.isNull() && LoadAvatarFile(o->Path_DefaultAvatar)) pm = AvatarPicture(o->UserAvatarBitmap);
  Img_UserFace->setPixmap(CircleThumbnail(pm, Img_UserFace->size()));
  if (Popup1) Popup1->SetPicture(pm);
}

void TFormKelCalculator::DownLoadAvatar() {
  TOptionFunc* o = GetOptionFunc();
  const QString url = o->UserAvatarURL;
  if (url.isEmpty()) return;
  // The address comes from the server: only a web address is fetched, and the file is named
  // after the numeric user id alone.
  const QString scheme = QUrl(url).scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
  if (o->UserID < 0 || o->Path_AvatarDir.isEmpty()) return;
  const QString local = QDir(o->Path_AvatarDir).filePath(QString::number(o->UserID) + QStringLiteral(".png"));
  QPointer<TFormKelCalculator> self(this);
  // Whatever the outcome, the thumbnails show the file when it is a picture, else the default.
  auto reload = [local] {
    TOptionFunc* opt = GetOptionFunc();
    if (!LoadAvatarFile(local)) {
      opt->UserAvatarBitmap.clear();
      opt->UserAvatarFile.clear();
      LoadAvatarFile(opt->Path_DefaultAvatar);
    }
  };
  QString msg;
  TNetAsyncFunc* w = GetNetAsyncFunc();
  const bool started = w->DownToFile(
      url, local, msg,
      [self, reload](TNetAsyncFunc*, const TNetResponse& r) {
        if (!self) return;
        if (r.StatusCode == 304) return;
        if (r.StatusCode != 200) {
          ShowToastMsg(self->GetDialogHost(0, nullptr), GetHttpStatusMsg(r.StatusCode), kToastMs);
          return;
        }
        reload();
        self->ShowUserAvatar();
      },
      [self, reload, local](TNetAsyncFunc*, const QString& e) {
        if (!self) return;
        // A body that could not be saved leaves no usable file: the default picture shows.
        if (!QFileInfo(local).isFile()) {
          reload();
          self->ShowUserAvatar();
        }
        ShowToastMsg(self->GetDialogHost(0, nullptr), e, kToastMs);
      },
      true, QString());
  if (!started) ShowToastMsg(GetDialogHost(0, nullptr), msg, kToastMs);
}

void TFormKelCalculator::Img_UserFaceClick() {
  // A drag by the avatar moved the window: its release opens nothing.
  if (windowMover_ && windowMover_->Moved()) return;
  Popup1->ToggleBeside(Img_UserFace);
}

void TFormKelCalculator::Img_UserFaceMouseEnter() {
  FloatAnimation_UserFace->stop();
  FloatAnimation_UserFace->setStartValue(0.1);
  FloatAnimation_UserFace->setEndValue(0.9);
  FloatAnimation_UserFace->start();
}

void TFormKelCalculator::Img_UserFaceMouseLeave() {
  FloatAnimation_UserFace->stop();
  FloatAnimation_UserFace->setStartValue(0.9);
  FloatAnimation_UserFace->setEndValue(0.1);
  FloatAnimation_UserFace->start();
}

// ---------------------------------------------------------------- sign-out

void TFormKelCalculator::SignInRefused(const QString& Reason) {
  // A program that is closing only lets the credential go, and starts on the login form next time.
  if (closing_) {
    GetOptionFunc()->WriteUserLic(QString());
    return;
  }
  if (reloginStarted_) return;
  // The page goes with this window: text typed on it and not sent is lost, and the user is told.
  QString said = Reason;
  if (TabItem_Gongdan->HasUnsentText()) said += QLatin1Char('\n') + kMsgTicketTextNotSent;
  Relogin(said);
}

void TFormKelCalculator::Relogin(const QString& Reason) {
  reloginStarted_ = true;
  TOptionFunc* o = GetOptionFunc();
  o->WriteUserLic(QString());  // a sign-out cleared it already; a second failure says nothing new
  // Should user.ini not take it, no request of this program goes with the dead credential again.
  o->lic.clear();
  o->token.clear();
  Timer_DelaySyncOption->stop();
  TFormLogin* login = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* l = qobject_cast<TFormLogin*>(w)) login = l;
  }
  if (!login) login = new TFormLogin();
  // Before showing: the window system formats the title with the display name of that moment.
  TakeDisplayNameOf(login);
  // Where the window was, the form comes up in the middle of that screen (as at the start).
  login->CentreOn(screen());
  login->show();
  login->raise();
  login->activateWindow();
  if (!Reason.isEmpty()) ShowToastMsg(login, Reason, kSignInLostToastMs);
  hide();
  QPointer<QWidget> phone = PhoneWindow() ? PhoneWindow()->ShellWindow() : nullptr;
  if (phone) phone->hide();
  Popup1->hide();
  // The panels go back to their forms first, so that freeing the forms frees the panels too.
  for (Tplugin_P* p : GetHostFunc()->List_Plugin) {
    if (p && p->FPanel_Child && isAncestorOf(p->FPanel_Child)) p->GivePanelBack();
  }
  GetHostFunc()->DestoryAllPluginForm();
  QTimer::singleShot(kCloseAfterReloginMs, this, [this, phone] {
    if (phone) phone->close();
    close();
  });
}

// ---------------------------------------------------------------- options synchronisation

void TFormKelCalculator::Action_SyncWebOptions(bool Silent) { StartSyncWebOptions(Silent, {}); }

bool TFormKelCalculator::StartSyncWebOptions(bool Silent, const std::function<void()>& Done) {
  TOptionFunc* o = GetOptionFunc();
  // Signed out (a credential the service refused included): there is no one to send for.
  if (o->token.isEmpty()) return false;
  QString text;
  const QString err = o->ReadOptionsFile(text);
  if (!err.isEmpty()) {
    if (o->AutoSyncOptions) ShowToastMsg(GetDialogHost(2, nullptr), err, kToastMs);
    return false;
  }
  // The switch as saved: another program of this user may have turned sync off (or on) since this
  // one read the options.
  if (!SyncSwitchOn(text)) return false;
  // The first synchronisation since sync was turned on goes as older than any change ever
  // synchronised, so that the account's copy, when the server has one, wins over this machine's
  // options (whose time is that of ticking the box): it names no change, and the changes dated
  // until now go once it is answered.
  const bool first = FirstSyncPending();
  const QString times = ChangeTimesOf(text);
  text = TrimWs(WithoutChangeTimes(text));
  const QDateTime changed = OptionsModifyTime(text);
  const qint64 secs = !first && changed.isValid() ? changed.toSecsSinceEpoch() : 0;
  const qint32 modify = static_cast<qint32>(static_cast<quint32>(secs & 0xFFFFFFFF));
  // Beside the copy: each change with the time it was made, and this machine's clock now, which
  // the service brings to its own. A service that reads neither merges by modify.
  const QString body = BuildFormBody(QStringLiteral("SyncWebOptions"),
                                     {{QStringLiteral("token"), o->token},
                                      {QStringLiteral("ver"), QString::number(App_Version)},
                                      {QStringLiteral("modify"), QString::number(modify)},
                                      {QStringLiteral("options"), text},
                                      {QStringLiteral("changes"), first ? QString() : times},
                                      {QStringLiteral("now"), QString::number(QDateTime::currentMSecsSinceEpoch())}});
  QPointer<TFormKelCalculator> self(this);
  QString msg;
  const bool started = GetNetAsyncFunc()->PostWebStr(
      URL_AppLogin(), body, msg,
      [self, Silent, first, text, times, Done](TNetAsyncFunc*, const TNetResponse& r) {
        // The service did not take the copy: the countdown sends it again.
        if (self && r.StatusCode != 200) self->RetrySyncLater();
        // No copy came back: the server had none (or one as old), so this machine's copy goes
        // now with its own time, and the next machine to turn sync on takes it.
        if (self && self->OnSyncAnswer(r, Silent, first, text, times) && self->StartSyncWebOptions(Silent, Done))
          return;
        if (Done) Done();
      },
      [self, Silent, Done](TNetAsyncFunc*, const QString& e) {
        if (self) {
          if (!Silent || e != LastSyncFailure()) ShowToastMsg(self->GetDialogHost(2, nullptr), e, kToastMs);
          LastSyncFailure() = e;
          self->RetrySyncLater();
        }
        if (Done) Done();
      });
  if (!started) ShowToastMsg(GetDialogHost(2, nullptr), msg, kToastMs);
  return started;
}

void TFormKelCalculator::SyncWebOptionsNow() {
  bool done = false;
  QEventLoop loop;
  if (!StartSyncWebOptions(true, [&done, &loop] {
        done = true;
        loop.quit();
      }))
    return;
  // The user cannot act meanwhile; the workers' time-outs bound the wait.
  while (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TFormKelCalculator::RetrySyncLater() {
  // Closing or signing out sends what is pending before the window goes; nothing is left to try.
  if (!closing_) StartDelaySyncOption();
}

void TFormKelCalculator::SyncPendingOptionsNow() {
  if (!Timer_DelaySyncOption->isActive()) return;
  Timer_DelaySyncOption->stop();
  SyncWebOptionsNow();
}

bool TFormKelCalculator::SaveOptionsPage(QString* MarkError) {
  const bool wasOn = GetOptionFunc()->AutoSyncOptions;
  const bool changed = TabItem_Options->Save();
  QString err;
  if (!wasOn && GetOptionFunc()->AutoSyncOptions) {
    err = SetFirstSyncPending(true);
  } else if (UnsavedFirstSyncMarks().contains(SyncStateFile())) {
    err = SetFirstSyncPending(true);  // saved at the next chance
  }
  if (MarkError) *MarkError = err;
  return changed;
}

bool TFormKelCalculator::OnSyncAnswer(const TNetResponse& Response, bool Silent, bool First, const QString& Sent,
                                      const QString& SentTimes) {
  QWidget* host = GetDialogHost(2, nullptr);
  const auto say = [host, Silent](const QString& text) {
    if (!Silent) ShowToastMsg(host, text, kToastMs);
  };
  // A failure is said on a silent run too, once until a synchronisation succeeds: what this
  // machine changed has not reached the account.
  const auto fail = [host, Silent](const QString& text) {
    if (!Silent || text != LastSyncFailure()) ShowToastMsg(host, text, kToastMs);
    LastSyncFailure() = text;
  };
  try {
    QJsonObject answer;
    int code = 0;
    QString msg;
    const QString bad = CheckAsyncAnswer(Response, true, answer, code, msg);
    if (!bad.isEmpty()) {
      say(bad);
      return false;
    }
    if (code == kCredentialRefusedCode) {
      // The sign-in is gone on the service. This machine's options stay, with the times of the
      // changes not yet taken, and go up at the next sign-in.
      SignInRefused(msg);
      return false;
    }
    if (code != 0) {
      if (!msg.isEmpty()) fail(msg);
      return false;
    }
    LastSyncFailure().clear();
    TOptionFunc* o = GetOptionFunc();
    QString options = answer.value(QStringLiteral("options")).toString();
    if (options.isEmpty()) {
      // The account holds what was sent: the times of those changes go (one dated anew meanwhile
      // stays). Should the file not take it now, it goes with its next save; sent again, a change
      // the account holds changes nothing.
      if (o->Fini_Options && !SentTimes.isEmpty()) {
        DropChangeTimes(*o->Fini_Options, SentTimes);
        o->Fini_Options->UpdateFile();
      }
      if (First) return SetFirstSyncPending(false).isEmpty();
      if (!msg.isEmpty()) say(msg);
      return false;
    }
    // A copy that could not be read back, or would be too large to send again, would stop every
    // later synchronisation: it never replaces the file.
    if (options.toUtf8().size() > kMaxOptionsFileBytes) {
      fail(QStringLiteral("同步：服务器上的配置超过%1KB，本机未采用，本机的配置未更改")
               .arg(kMaxOptionsFileBytes / 1024));
      return false;
    }
    if (!TOptionFunc::IsOptionsFileText(options)) {
      fail(QStringLiteral("同步：服务器返回不可识别数据"));
      return false;
    }
    options = WithoutChangeTimes(options);
    QString now;
    if (o->ReadOptionsFile(now).isEmpty()) {
      const QString nowTimes = ChangeTimesOf(now);
      now = TrimWs(WithoutChangeTimes(now));
      // A change saved here while the request was away (by this program or another of the
      // user's) stays, and goes up with the next synchronisation, dated as it was made.
      if (now != Sent) options = MergeOptionsText(Sent, now, options, [](const QString&) { return true; });
      // A copy from elsewhere never turns this machine's synchronisation off.
      options = WithSyncSwitchOf(options, now);
      options = WithChangeTimes(options, ChangeTimesLeft(nowTimes, SentTimes));
    }
    QMap<QString, TOptionValue> was;
    for (const TOptionDescriptor& d : OptionDescriptors()) was.insert(d.key, OptionValue(*o, d));
    // A change of this program's that waits for its save (the file was locked) is made on the
    // copy, or keeps waiting: never dropped.
    const QString err = o->WriteOptionsFile(options);
    if (!err.isEmpty()) {
      // The old file stays, with the times of its changes: the next synchronisation sends them
      // again, and the account, which holds them, answers with its copy once more.
      ShowToastMsg(host, err, kToastMs);
      return false;
    }
    // A copy holding a value no option may hold was set aside as a damaged file is: the user
    // is told so even on a silent run, as at start.
    if (const QStringList notices = GetOptionFunc()->TakeSetAsideNotices(); !notices.isEmpty())
      ShowToastMsg(host, notices.join(QLatin1Char('\n')), kToastMs);
    ReCalcAllPlugins();
    TabItem_Options->Follow(was);
    // Changes made while the request was away, or one that waited for its save, go up next.
    QString held;
    if (o->OptionsChangeKept() || (o->ReadOptionsFile(held).isEmpty() && !ChangeTimesOf(held).isEmpty()))
      RetrySyncLater();
    if (First) {
      SetFirstSyncPending(false);
      // This machine's own options are gone: the user is told even on a silent run.
      ShowToastMsg(host, kMsgTookAccountOptions, kTookAccountOptionsMs);
      return false;
    }
    // This machine's options changed under the user's eyes: said even on a silent run.
    if (!msg.isEmpty()) ShowToastMsg(host, msg, kToastMs);
  } catch (const std::exception& e) {
    say(QString::fromUtf8(e.what()));
  }
  return false;
}

// ---------------------------------------------------------------- pages that load from the web service

void TFormKelCalculator::Action_ShowTabItem_Invite() {
  lbl_TabItemTitle->setText(QStringLiteral("邀请返利"));
  TabControl_Page->setCurrentWidget(TabItem_Invite);
  TabItem_Invite->Activate();
}

void TFormKelCalculator::Action_ShowTabItem_Gongdan() {
  lbl_TabItemTitle->setText(QStringLiteral("工单系统"));
  TabControl_Page->setCurrentWidget(TabItem_Gongdan);
  TabItem_Gongdan->Load();
}
