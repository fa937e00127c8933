// The main window's account side: the avatar and its pop-up, signing out and back to the login
// form, the options synchronisation and the invitation page.

#include "UnitMain.h"
#include "UnitMainParts.h"

#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitLoginFunc.h"
#include "UnitMain_Phone.h"
#include "UnitNetAsyncFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace {

constexpr int kToastMs = 2000;
constexpr int kSignOutToastMs = 1200;
constexpr int kCloseAfterReloginMs = 800;
constexpr qint64 kPageReloadSeconds = 179;
const QColor kGold(0xFF, 0xC1, 0x07);

}  // namespace

QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The picture a thumbnail shows: the file's when it is a readable picture, else the default.
QPixmap AvatarPicture(const QByteArray& bytes) {
  QPixmap pm;
  if (!bytes.isEmpty()) pm.loadFromData(bytes);
  return pm;
}

QPixmap CircleThumbnail(const QPixmap& source, QSize size) {
  QPixmap out(size);
  out.fill(Qt::transparent);
  if (source.isNull() || size.isEmpty()) return out;
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addEllipse(QRectF(0, 0, size.width(), size.height()));
  p.setClipPath(clip);
  p.drawPixmap(QRect(QPoint(0, 0), size), source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.setClipping(false);
  p.setPen(QPen(kGold, 1.5));
  p.drawEllipse(QRectF(0.75, 0.75, size.width() - 1.5, size.height() - 1.5));
  return out;
}

namespace {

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

}  // namespace

QString ReadPageAnswer(const TNetResponse& Response, QJsonObject& Answer) {
  int code = 0;
  QString msg;
  const QString problem = CheckAsyncAnswer(Response, false, Answer, code, msg);
  if (!problem.isEmpty()) return problem;
  return code == 0 ? QString() : msg;
}

// A JSON value as the text a field shows: strings as they are, whole numbers without decimals.
QString JsonFieldText(const QJsonValue& v) {
  if (v.isString()) return v.toString();
  if (v.isDouble()) return FloatToShortStr(v.toDouble());
  if (v.isBool()) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return QString();
}

// ---------------------------------------------------------------- building

void TFormKelCalculator::BuildOnlineParts() {
  // The avatar and its glow.
  Img_UserFace->setCursor(Qt::PointingHandCursor);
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

  // The account pop-up.
  Popup1->resize(208, 195);
  Rectangle_Popup->setGeometry(0, 0, 208, 195);
  if (auto* r = qobject_cast<TRectangle*>(Rectangle_Popup)) {
    r->SetFill(Qt::white);
    r->SetStroke(QColor(0xD7, 0xE7, 0xFA));
    r->SetRadius(3);
  }
  auto* pv = new QVBoxLayout(Rectangle_Popup);
  pv->setContentsMargins(16, 16, 16, 16);
  pv->setSpacing(8);
  Img_UserFacePop = new QLabel(Rectangle_Popup);
  Img_UserFacePop->setObjectName(QStringLiteral("Img_UserFacePop"));
  Img_UserFacePop->setFixedSize(40, 40);
  pv->addWidget(Img_UserFacePop);
  txt_Name = PlainLabel(Rectangle_Popup, QStringLiteral("txt_Name"));
  pv->addWidget(txt_Name);
  txt_NickName = PlainLabel(Rectangle_Popup, QStringLiteral("txt_NickName"));
  txt_NickName->setStyleSheet(QStringLiteral("color:#888888;"));
  pv->addWidget(txt_NickName);
  pv->addStretch(1);
  btn_Logout = new TQKColorButton(Rectangle_Popup);
  btn_Logout->setObjectName(QStringLiteral("btn_Logout"));
  btn_Logout->SetButtonType(TQKColorButton::TEnumButtonType::Default);
  btn_Logout->setText(QStringLiteral("退出登录"));
  btn_Logout->setFixedSize(85, 30);
  btn_Logout->SetTextPadding(QMargins(15, 0, 0, 0));
  connect(btn_Logout, &QAbstractButton::clicked, this, [this] { btn_LogoutMouseUp(); });
  pv->addWidget(btn_Logout);

  // The invitation page.
  auto* pageLayout = new QVBoxLayout(TabItem_Invite);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(TabItem_Invite);
  scroll->setObjectName(QStringLiteral("vsBox_Invite"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  pageLayout->addWidget(scroll);
  auto* content = new QWidget();
  auto* cv = new QVBoxLayout(content);
  cv->setContentsMargins(8, 8, 8, 8);
  cv->setSpacing(10);
  scroll->setWidget(content);
  auto section = [&](const char* header) {
    auto* box = new TRectangle(content);
    box->SetFill(Qt::white);
    box->SetStroke(QColor(0xE0, 0xE0, 0xE0));
    box->SetRadius(3);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(6);
    auto* h = new QLabel(QString::fromUtf8(header), box);
    h->setStyleSheet(QStringLiteral("color:#2A588C;font-weight:bold;"));
    v->addWidget(h);
    cv->addWidget(box);
    return std::make_pair(box, v);
  };
  {
    auto [box, v] = section("邀请信息");
    auto* codeRow = new QHBoxLayout();
    codeRow->addWidget(new QLabel(QStringLiteral("邀请码："), box));
    lbl_YQCode = PlainLabel(box, QStringLiteral("lbl_YQCode"));
    lbl_YQCode->setStyleSheet(QStringLiteral("color:#FF8A00;"));
    lbl_YQCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeRow->addWidget(lbl_YQCode, 1);
    v->addLayout(codeRow);
    auto* urlRow = new QHBoxLayout();
    urlRow->addWidget(new QLabel(QStringLiteral("邀请链接："), box));
    edt_YQURL = new QLineEdit(box);
    edt_YQURL->setObjectName(QStringLiteral("edt_YQURL"));
    edt_YQURL->setReadOnly(true);
    urlRow->addWidget(edt_YQURL, 1);
    btn_CopyYQURL = new TQKColorButton(box);
    btn_CopyYQURL->setObjectName(QStringLiteral("btn_CopyYQURL"));
    btn_CopyYQURL->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
    btn_CopyYQURL->setText(QStringLiteral("复制"));
    btn_CopyYQURL->setFixedSize(60, 26);
    connect(btn_CopyYQURL, &QAbstractButton::clicked, this, [this] { btn_CopyYQURLMouseUp(); });
    urlRow->addWidget(btn_CopyYQURL);
    v->addLayout(urlRow);
    lbl_YQTip = PlainLabel(box, QStringLiteral("lbl_YQTip"));
    lbl_YQTip->setWordWrap(true);
    lbl_YQTip->setStyleSheet(QStringLiteral("color:#5FB878;background:#F1F6EF;padding:6px;"));
    v->addWidget(lbl_YQTip);
  }
  {
    auto [box, v] = section("邀请用户");
    auto* counts = new QHBoxLayout();
    lbl_InviteSuccess = PlainLabel(box, QStringLiteral("lbl_InviteSuccess"), QStringLiteral("已成功：0"));
    lbl_InviteSuccess->setStyleSheet(QStringLiteral("color:#6CD66E;"));
    lbl_InviteConfirm = PlainLabel(box, QStringLiteral("lbl_InviteConfirm"), QStringLiteral("待确认：0"));
    lbl_InviteConfirm->setStyleSheet(QStringLiteral("color:#FF5722;"));
    counts->addWidget(lbl_InviteSuccess);
    counts->addWidget(lbl_InviteConfirm);
    counts->addStretch(1);
    v->addLayout(counts);
    StringGrid_YQList = new QTableWidget(0, 3, box);
    StringGrid_YQList->setObjectName(QStringLiteral("StringGrid_YQList"));
    StringGrid_YQList->setHorizontalHeaderLabels(
        {QStringLiteral("用户昵称"), QStringLiteral("邀请时间"), QStringLiteral("邀请状态")});
    StringGrid_YQList->verticalHeader()->hide();
    StringGrid_YQList->verticalHeader()->setDefaultSectionSize(30);
    StringGrid_YQList->setAlternatingRowColors(true);
    StringGrid_YQList->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid_YQList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_YQList->setMinimumHeight(200);
    v->addWidget(StringGrid_YQList, 1);
  }
  cv->addStretch(1);

  ShowUserAvatar();
}

// ---------------------------------------------------------------- avatar and pop-up

void TFormKelCalculator::ShowUserAvatar() {
  TOptionFunc* o = GetOptionFunc();
  QPixmap pm = AvatarPicture(o->UserAvatarBitmap);
  if (pm.isNull() && LoadAvatarFile(o->Path_DefaultAvatar)) pm = AvatarPicture(o->UserAvatarBitmap);
  Img_UserFace->setPixmap(CircleThumbnail(pm, Img_UserFace->size()));
  if (Img_UserFacePop) Img_UserFacePop->setPixmap(CircleThumbnail(pm, Img_UserFacePop->size()));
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
  if (Popup1->isVisible()) {
    Popup1->hide();
    return;
  }
  TOptionFunc* o = GetOptionFunc();
  // The pop-up floats over whatever holds it: this window's background, or the phone's content.
  const QPoint face = Img_UserFace->mapTo(Popup1->parentWidget(), QPoint(0, 0));
  Popup1->move(face.x() + Img_UserFace->width() / 2, face.y() + Img_UserFace->height() - Img_UserFace->height() / 2);
  txt_NickName->setText(o->UserNickName);
  txt_Name->setText(o->UserName);
  const auto fit = [this](QLabel* l, int reserve) {
    const int room = std::max(10, Popup1->width() - l->x() - reserve);
    const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, l->text());
    l->setFixedWidth(std::min(room, r.width() + 4));
  };
  fit(txt_NickName, 26);
  fit(txt_Name, 10);
  Popup1->show();
  Popup1->raise();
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

void TFormKelCalculator::btn_LogoutMouseUp() {
  if (logoutBusy_) return;
  // Detached while it runs: a second release meanwhile asks nothing.
  logoutBusy_ = true;
  if (!GetOptionFunc()->token.isEmpty()) {
    SizeGrip1->setEnabled(false);
    QPointer<TFormKelCalculator> self(this);
    ShowQueryDialog(
        GetDialogHost(0, nullptr),
        QStringLiteral("“退出登录”可以退出当前设备登录账号|然后可以在其他设备重新登录，继续吗？"),
        [self](int button) {
          if (self) self->LogOutAnswer(button);
        },
        QStringLiteral("取 消|确 定"), Qt::AlignCenter);
  }
  logoutBusy_ = false;
  Popup1->hide();
  QCoreApplication::processEvents();
}

void TFormKelCalculator::LogOutAnswer(int Button) {
  SizeGrip1->setEnabled(true);
  if (Button != 1) return;
  QString msg;
  QPointer<TFormKelCalculator> self(this);
  const bool ok = LogOut(msg);
  if (!self) return;
  if (!ok) {
    ShowToastMsg(GetDialogHost(0, nullptr), msg, kToastMs);
    return;
  }
  // The server no longer accepts the credential: it goes at once, before anything is shown, so
  // that quitting now cannot leave it to sign in by itself at the next start.
  TOptionFunc* o = GetOptionFunc();
  const QString err = o->WriteUserLic(QString());
  o->lic.clear();
  o->token.clear();
  const bool cleared = err.isEmpty() || err == QStringLiteral("未登录，请登录后重试");
  ShowToastMsg(GetDialogHost(0, nullptr), cleared ? QStringLiteral("退出登录成功") : err, kSignOutToastMs);
  QTimer::singleShot(kSignOutToastMs, this, [this] { Relogin(); });
}

void TFormKelCalculator::Relogin() {
  GetOptionFunc()->WriteUserLic(QString());  // already cleared; a second failure says nothing new
  TFormLogin* login = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* l = qobject_cast<TFormLogin*>(w)) login = l;
  }
  if (!login) login = new TFormLogin();
  // Before showing: the window system formats the title with the display name of that moment.
  QApplication::setApplicationDisplayName(login->windowTitle());
  login->show();
  login->raise();
  login->activateWindow();
  hide();
  QPointer<TFormKelCalculator_Phone> phone = PhoneWindow();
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

void TFormKelCalculator::Action_SyncWebOptions(bool Silent) {
  TOptionFunc* o = GetOptionFunc();
  if (!o->AutoSyncOptions) return;
  QString text;
  const QString err = o->ReadOptionsFile(text);
  if (!err.isEmpty()) {
    ShowToastMsg(GetDialogHost(2, nullptr), err, kToastMs);
    return;
  }
  text = TrimWs(text);
  const qint64 secs = o->ModifyTime.isValid() ? o->ModifyTime.toSecsSinceEpoch() : 0;
  const qint32 modify = static_cast<qint32>(static_cast<quint32>(secs & 0xFFFFFFFF));
  const QString body =
      BuildFormBody(QStringLiteral("SyncWebOptions"), {{QStringLiteral("token"), o->token},
                                                       {QStringLiteral("ver"), QString::number(App_Version)},
                                                       {QStringLiteral("modify"), QString::number(modify)},
                                                       {QStringLiteral("options"), text}});
  QPointer<TFormKelCalculator> self(this);
  QString msg;
  const bool started = GetNetAsyncFunc()->PostWebStr(
      URL_AppLogin(), body, msg,
      [self, Silent](TNetAsyncFunc*, const TNetResponse& r) {
        if (self) self->OnSyncAnswer(r, Silent);
      },
      [self](TNetAsyncFunc*, const QString& e) {
        if (self) ShowToastMsg(self->GetDialogHost(2, nullptr), e, kToastMs);
      });
  if (!started) ShowToastMsg(GetDialogHost(2, nullptr), msg, kToastMs);
}

void TFormKelCalculator::OnSyncAnswer(const TNetResponse& Response, bool Silent) {
  QWidget* host = GetDialogHost(2, nullptr);
  const auto say = [host, Silent](const QString& text) {
    if (!Silent) ShowToastMsg(host, text, kToastMs);
  };
  try {
    QJsonObject answer;
    int code = 0;
    QString msg;
    const QString bad = CheckAsyncAnswer(Response, true, answer, code, msg);
    if (!bad.isEmpty()) {
      say(bad);
      return;
    }
    if (code == 0) {
      const QString options = answer.value(QStringLiteral("options")).toString();
      if (!options.isEmpty()) {
        // A copy that could not be read back, or would be too large to send again, would stop
        // every later synchronisation: it never replaces the file.
        if (!TOptionFunc::IsOptionsFileText(options)) {
          say(QStringLiteral("同步：服务器返回不可识别数据"));
          return;
        }
        const QString err = GetOptionFunc()->WriteOptionsFile(options);
        if (!err.isEmpty()) {
          // The old file stays; the user is told instead of the server's words.
          ShowToastMsg(host, err, kToastMs);
          return;
        }
        ReCalcAllPlugins();
      }
    }
    if (!msg.isEmpty()) say(msg);
  } catch (const std::exception& e) {
    say(QString::fromUtf8(e.what()));
  }
}

// ---------------------------------------------------------------- invitations

qint64 TFormKelCalculator::PageNow(const std::function<qint64()>& Clock) {
  return Clock ? Clock() : QDateTime::currentSecsSinceEpoch();
}

void TFormKelCalculator::StartPageLoad(TTabItem* Page, const std::function<qint64()>& Clock, const QString& Act,
                                       std::function<void(const TNetResponse&)> OnAnswer) {
  const double last = Page->TagFloat;
  if (last != 0 && PageNow(Clock) - static_cast<qint64>(last) <= kPageReloadSeconds) return;
  ShowLoading(GetDialogHost(3, nullptr));
  const QString body = BuildFormBody(
      Act, {{QStringLiteral("token"), GetOptionFunc()->token}, {QStringLiteral("ver"), QString::number(App_Version)}});
  QPointer<TFormKelCalculator> self(this);
  QString msg;
  const bool started = GetNetAsyncFunc()->PostWebStr(
      URL_AppLogin(), body, msg,
      [self, OnAnswer](TNetAsyncFunc*, const TNetResponse& r) {
        if (self) OnAnswer(r);
      },
      [self](TNetAsyncFunc*, const QString& e) {
        if (!self) return;
        HideLoading();
        ShowToastMsg(self->GetDialogHost(3, nullptr), e, kToastMs);
      });
  if (!started) {
    HideLoading();
    ShowToastMsg(GetDialogHost(3, nullptr), msg, kToastMs);
  }
}

void TFormKelCalculator::Action_ShowTabItem_Invite() {
  lbl_TabItemTitle->setText(QStringLiteral("邀请返利"));
  btn_CopyYQURL->setText(QStringLiteral("复制"));
  TabControl_Page->setCurrentWidget(TabItem_Invite);
  StartPageLoad(TabItem_Invite, InviteClock, QStringLiteral("GetYaoQingInfo"),
                [this](const TNetResponse& r) { OnInviteAnswer(r); });
}

void TFormKelCalculator::OnInviteAnswer(const TNetResponse& Response) {
  QWidget* host = GetDialogHost(3, nullptr);
  QString problem;
  try {
    QJsonObject answer;
    problem = ReadPageAnswer(Response, answer);
    if (problem.isEmpty()) {
      const QJsonArray info = answer.value(QStringLiteral("yq_info")).toArray();
      if (info.size() > 0) lbl_YQCode->setText(JsonFieldText(info[0]));
      if (info.size() > 1) edt_YQURL->setText(JsonFieldText(info[1]));
      if (info.size() > 2) lbl_YQTip->setText(JsonFieldText(info[2]));
      if (info.size() > 3) lbl_InviteSuccess->setText(QStringLiteral("已成功：") + JsonFieldText(info[3]));
      if (info.size() > 4) lbl_InviteConfirm->setText(QStringLiteral("待确认：") + JsonFieldText(info[4]));
      if (info.size() < 5) {
        problem = QStringLiteral("服务器数据不完整：邀请信息少于5项");
      } else {
        const QJsonArray list = answer.value(QStringLiteral("yq_list")).toArray();
        StringGrid_YQList->setUpdatesEnabled(false);
        StringGrid_YQList->setRowCount(static_cast<int>(list.size()));
        int row = 0;
        for (; row < list.size(); ++row) {
          const QStringList parts = list[row].toString().split(QLatin1Char('|'));
          int state = 0;
          if (!TryParseStrictInt(TrimWs(parts.value(2)), state)) {
            problem = QStringLiteral("服务器数据有误：邀请状态“%1”不是整数").arg(parts.value(2));
            break;
          }
          const QString cells[] = {parts.value(0), parts.value(1),
                                   state == 1 ? QStringLiteral("成功") : QStringLiteral("待确认")};
          for (int col = 0; col < 3; ++col) StringGrid_YQList->setItem(row, col, new QTableWidgetItem(cells[col]));
        }
        // The rows read before a bad entry stay; those after it are not shown half filled.
        StringGrid_YQList->setRowCount(row);
        StringGrid_YQList->setUpdatesEnabled(true);
        AutoFitGridColumns(StringGrid_YQList);
        if (problem.isEmpty()) {
          TabItem_Invite->TagFloat = static_cast<double>(PageNow(InviteClock));
        }
      }
    }
  } catch (const std::exception& e) {
    problem = QString::fromUtf8(e.what());
  }
  HideLoading();
  if (!problem.isEmpty()) ShowToastMsg(host, problem, kToastMs);
}

void TFormKelCalculator::btn_CopyYQURLMouseUp() {
  QGuiApplication::clipboard()->setText(QStringLiteral("好用的Mervox APP\r\n") + edt_YQURL->text());
  ShowToastMsg(GetDialogHost(3, nullptr), QStringLiteral("复制成功"), kToastMs);
}
