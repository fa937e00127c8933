#include "UnitLogin.h"

#include "FilterEdit.h"
#include "PageWidgets.h"
#include "UnitCommonFunc.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitLoginFunc.h"
#include "UnitNetAsyncFunc.h"
#include "UnitNetFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitPlatform.h"
#include "UnitQKButtons.h"
#include "UnitidenFunc.h"
#include "WindowMover.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

#include <utility>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

const char kAgreedFlag[] = "Permission_Agreed";
constexpr int kRowWidth = 260;
constexpr int kRowHeight = 32;
constexpr int kRowMargin = 6;  // above and below every row
constexpr int kToastMs = 2000;
// Long enough to read the name of a settings file that was set aside.
constexpr int kSetAsideToastMs = 5000;

QPointer<QWidget>& MainFormRef() {
  static QPointer<QWidget> p;
  return p;
}

QWidget* Row(QWidget* parent, const char* name, bool framed) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setFixedSize(kRowWidth, kRowHeight);
  if (framed) {
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1 { background: #F7F7F7; border: 1px solid #C8D2DC; border-radius: 3px; }"
                                    "#%1[focused=\"true\"] { background: white; border-color: #1E88E5; }")
                         .arg(QString::fromLatin1(name)));
  }
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(framed ? 6 : 0, 0, framed ? 4 : 0, 0);
  l->setSpacing(4);
  return w;
}

QLineEdit* Edit(QWidget* row, const char* name, const QString& prompt, const char* digits) {
  // A digits field takes the full-width digits of a Chinese input method as their ASCII digits.
  auto* e = new TFilterEdit(row);
  e->setObjectName(QString::fromLatin1(name));
  e->setPlaceholderText(prompt);
  e->setFrame(false);
  e->setStyleSheet(QStringLiteral("background: transparent;"));
  if (digits) {
    e->SetFilterChars(QString::fromLatin1(digits));
    e->setInputMethodHints(Qt::ImhDigitsOnly);
  }
  row->layout()->addWidget(e);
  return e;
}

QLabel* LinkLabel(QWidget* parent, const char* name, const QString& text, int tag) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setProperty("Tag", tag);
  l->setTextFormat(Qt::PlainText);
  l->setCursor(Qt::PointingHandCursor);
  // A stop of the Tab order (a click gives no focus: the press is the link's own), shown by a
  // tint behind the text that leaves the text's width as it is.
  l->setFocusPolicy(Qt::TabFocus);
  l->setStyleSheet(
      QStringLiteral("QLabel { color: #1E88E5; border-radius: 2px; }"
                     "QLabel:focus { background: #D4E8FB; color: #0D47A1; }"));
  return l;
}

QString Md5Hex(const QString& s) {
  return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace

QWidget* TFormLogin::MainFormCreated() { return MainFormRef().data(); }

std::function<QWidget*()>& TFormLogin::MainFormFactory() {
  static std::function<QWidget*()> factory;
  return factory;
}

std::function<void(QWidget*)>& TFormLogin::DownLoadAvatarHook() {
  static std::function<void(QWidget*)> hook;
  return hook;
}

TFormLogin::TFormLogin(QWidget* parent) : QWidget(parent) {
  BuildForm();
  img_NoVerifyCode->hide();
  Layout_PhoneCode->hide();
  // The identifier is ready before any request needs it; its refresh outlives this form.
  EnsureStoredDeviceID();
  ScheduleDeviceIDRefreshForProcess();
  SetDialogVerticalOffset(0);
  if (IsPhonePlatform()) ApplyPhoneLayout();
  FormShow();
}

void TFormLogin::ApplyPhoneLayout() {
  LayOutNow(this);
  // Messages are centred over the content that ends with the login rows.
  SetDialogVerticalOffset(-(Rect_Content->height() - vsBox_Login->x() - vsBox_Login->height()) / 2.0);
  // The agreement row's parts take exactly the width of their texts.
  const auto textWidth = [](const QWidget* w, const QString& text, double within) {
    QRectF r;
    MeasureTextRect(w->font(), text, r, within);
    return static_cast<int>(std::ceil(r.width()));
  };
  constexpr double kAgreeMeasureWidth = 300;
  constexpr double kLinkMeasureWidth = 10000;  // a link's text is never wrapped
  chk_Agree->setFixedWidth(textWidth(chk_Agree, chk_Agree->text(), kAgreeMeasureWidth) + 25);
  for (QLabel* l : {Label2, Label1}) l->setFixedWidth(textWidth(l, l->text(), kLinkMeasureWidth) + 2);
}

TFormLogin::~TFormLogin() {
  // The focus leaves the fields while the base class takes them down: the form hears no more.
  disconnect(focusFrames_);
}

void TFormLogin::BuildForm() {
  setObjectName(QStringLiteral("FormLogin"));
  setWindowTitle(QStringLiteral("登录"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedWidth(330);
  mover_ = new TWindowMover(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Panel_Background = new QWidget(this);
  Panel_Background->setObjectName(QStringLiteral("Panel_Background"));
  outer->addWidget(Panel_Background);
  auto* bg = new QVBoxLayout(Panel_Background);
  bg->setContentsMargins(4, 4, 4, 4);
  Rect_Content = new QWidget(Panel_Background);
  Rect_Content->setObjectName(QStringLiteral("Rect_Content"));
  Rect_Content->setAttribute(Qt::WA_StyledBackground);
  Rect_Content->setStyleSheet(
      QStringLiteral("#Rect_Content { background: white; border: 1px solid #DDDDDD; border-radius: 3px; }"));
  bg->addWidget(Rect_Content);
  auto* content = new QVBoxLayout(Rect_Content);
  content->setContentsMargins(1, 1, 1, 1);
  content->setSpacing(0);

  Rect_MainAreaTitle = new QWidget(Rect_Content);
  Rect_MainAreaTitle->setObjectName(QStringLiteral("Rect_MainAreaTitle"));
  Rect_MainAreaTitle->setFixedHeight(40);
  Rect_MainAreaTitle->installEventFilter(this);
  auto* title = new QHBoxLayout(Rect_MainAreaTitle);
  title->setContentsMargins(0, 0, 0, 0);
  title->addStretch();
  btn_Close = new TQKImageButton(Rect_MainAreaTitle);
  btn_Close->setObjectName(QStringLiteral("btn_Close"));
  btn_Close->setFixedSize(40, 40);
  btn_Close->setFocusPolicy(Qt::NoFocus);  // Esc closes the form from the keyboard
  btn_Close->SetImgList({CrossIcon(QColor(0x66, 0x66, 0x66), 16, 4, 1.6),
                         CrossIcon(QColor(0xE5, 0x39, 0x35), 16, 4, 1.6),
                         CrossIcon(QColor(0xB7, 0x1C, 0x1C), 16, 4, 1.6)});
  connect(btn_Close, &QAbstractButton::clicked, this, &QWidget::close);
  title->addWidget(btn_Close);
  content->addWidget(Rect_MainAreaTitle);

  Text1 = new QLabel(QStringLiteral("Mervox"), Rect_Content);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  QFont tf = Text1->font();
  tf.setPointSize(20);
  Text1->setFont(tf);
  Text1->installEventFilter(this);
  content->addWidget(Text1);

  // The rows scroll when the screen is lower than the form (the sign-up rows on a small screen at a
  // high scale): the agreement row and the button stay within reach.
  vsBox_Login = NewPageScroll(Rect_Content, QStringLiteral("vsBox_Login"), false);
  vsBox_Login->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vsBox_Login->viewport()->setAutoFillBackground(false);
  Layout_PhoneLogin = new QWidget();
  Layout_PhoneLogin->setObjectName(QStringLiteral("Layout_PhoneLogin"));
  Layout_PhoneLogin->installEventFilter(this);
  auto* rows = new QVBoxLayout(Layout_PhoneLogin);
  rows->setContentsMargins(35, 0, 35, 0);
  rows->setSpacing(0);
  const auto addRow = [&](QWidget* w) {
    w->setContentsMargins(0, 0, 0, 0);
    rows->addSpacing(kRowMargin);
    rows->addWidget(w, 0, Qt::AlignHCenter);
    rows->addSpacing(kRowMargin);
  };

  Rect_Phone = Row(Layout_PhoneLogin, "Rect_Phone", true);
  edt_Phone = Edit(Rect_Phone, "edt_Phone", QStringLiteral("请输入手机号码"), "0123456789");
  Img_Clear = new QToolButton(Rect_Phone);
  Img_Clear->setObjectName(QStringLiteral("Img_Clear"));
  Img_Clear->setIcon(CrossIcon(QColor(0x99, 0x99, 0x99), 16, 4, 1.6));
  Img_Clear->setAutoRaise(true);
  // The picture buttons inside the fields are stops of the Tab order after their field: Space or
  // Enter acts, and a ring shows which one has the focus.
  MakeKeyboardButton(Img_Clear);
  connect(Img_Clear, &QToolButton::clicked, edt_Phone, &QLineEdit::clear);
  Rect_Phone->layout()->addWidget(Img_Clear);
  addRow(Rect_Phone);

  Rect_Pass = Row(Layout_PhoneLogin, "Rect_Pass", true);
  edt_pass = Edit(Rect_Pass, "edt_pass", QStringLiteral("请输入登录密码"), nullptr);
  edt_pass->setEchoMode(QLineEdit::Password);
  img_ShowPass = new QToolButton(Rect_Pass);
  img_ShowPass->setObjectName(QStringLiteral("img_ShowPass"));
  img_ShowPass->setProperty("Tag", 0);
  img_ShowPass->setText(QStringLiteral("◎"));
  img_ShowPass->setAutoRaise(true);
  img_ShowPass->setCursor(Qt::PointingHandCursor);
  MakeKeyboardButton(img_ShowPass);
  connect(img_ShowPass, &QToolButton::clicked, this, [this] {
    const bool show = img_ShowPass->property("Tag").toInt() == 0;
    img_ShowPass->setProperty("Tag", show ? 1 : 0);
    img_ShowPass->setText(show ? QStringLiteral("◉") : QStringLiteral("◎"));
    edt_pass->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
  });
  Rect_Pass->layout()->addWidget(img_ShowPass);
  addRow(Rect_Pass);

  Layout_VerifyCode = Row(Layout_PhoneLogin, "Layout_VerifyCode", true);
  edt_VerifyCode = Edit(Layout_VerifyCode, "edt_VerifyCode", QStringLiteral("输入图形验证码"), "1234567890");
  img_VerifyCode = new QToolButton(Layout_VerifyCode);
  img_VerifyCode->setObjectName(QStringLiteral("img_VerifyCode"));
  img_VerifyCode->setFixedSize(98, 28);
  img_VerifyCode->setIconSize(QSize(98, 28));
  img_VerifyCode->setAutoRaise(true);
  img_VerifyCode->setCursor(Qt::PointingHandCursor);
  MakeKeyboardButton(img_VerifyCode);
  connect(img_VerifyCode, &QToolButton::clicked, this, &TFormLogin::img_VerifyCodeClick);
  Layout_VerifyCode->layout()->addWidget(img_VerifyCode);
  img_NoVerifyCode = new QLabel(QStringLiteral("验证码加载失败"), Layout_VerifyCode);
  img_NoVerifyCode->setObjectName(QStringLiteral("img_NoVerifyCode"));
  Layout_VerifyCode->layout()->addWidget(img_NoVerifyCode);
  addRow(Layout_VerifyCode);

  Layout_PhoneCode = Row(Layout_PhoneLogin, "Layout_PhoneCode", false);
  auto* smsBox = Row(Layout_PhoneCode, "Rect_PhoneCode", true);
  smsBox->setFixedWidth(kRowWidth - 100 - 4);
  edt_PhoneCode = Edit(smsBox, "edt_PhoneCode", QStringLiteral("输入手机验证码"), "0123456789");
  Layout_PhoneCode->layout()->addWidget(smsBox);
  QKBtn_GetPhoneCode = new TQKColorButton(Layout_PhoneCode);
  QKBtn_GetPhoneCode->setObjectName(QStringLiteral("QKBtn_GetPhoneCode"));
  QKBtn_GetPhoneCode->setText(QStringLiteral("获取验证码"));
  QKBtn_GetPhoneCode->setFixedSize(100, 32);
  QKBtn_GetPhoneCode->setCursor(Qt::PointingHandCursor);
  connect(QKBtn_GetPhoneCode, &QAbstractButton::clicked, this, &TFormLogin::QKBtn_GetPhoneCodeMouseUp);
  Layout_PhoneCode->layout()->addWidget(QKBtn_GetPhoneCode);
  addRow(Layout_PhoneCode);

  Layout_URLs = Row(Layout_PhoneLogin, "Layout_URLs", false);
  lbl_Register = LinkLabel(Layout_URLs, "lbl_Register", QStringLiteral("注册"), 1);
  lbl_ForgetPass = LinkLabel(Layout_URLs, "lbl_ForgetPass", QStringLiteral("忘记密码"), 2);
  static_cast<QHBoxLayout*>(Layout_URLs->layout())->addWidget(lbl_Register);
  static_cast<QHBoxLayout*>(Layout_URLs->layout())->addStretch();
  static_cast<QHBoxLayout*>(Layout_URLs->layout())->addWidget(lbl_ForgetPass);
  addRow(Layout_URLs);

  btn_login = new TQKColorButton(Layout_PhoneLogin);
  btn_login->setObjectName(QStringLiteral("btn_login"));
  btn_login->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
  btn_login->setText(QStringLiteral("登  录"));
  btn_login->setProperty("Tag", 1);
  btn_login->setFixedSize(kRowWidth, 40);
  QFont bf = btn_login->font();
  bf.setPointSize(14);
  btn_login->setFont(bf);
  connect(btn_login, &QAbstractButton::clicked, this, &TFormLogin::btn_loginMouseUp);
  rows->addSpacing(kRowMargin);
  rows->addWidget(btn_login, 0, Qt::AlignHCenter);
  rows->addSpacing(kRowMargin);

  Layout_CheckAgreement = Row(Layout_PhoneLogin, "Layout_CheckAgreement", false);
  chk_Agree = new QCheckBox(QStringLiteral("我已阅读并同意"), Layout_CheckAgreement);
  chk_Agree->setObjectName(QStringLiteral("chk_Agree"));
  chk_Agree->setChecked(false);
  connect(chk_Agree, &QCheckBox::toggled, this, [this](bool on) {
    // The tick is kept for the next start: a save that fails is said, as every save is.
    if (const QString err = WriteRunOnce(QString::fromLatin1(kAgreedFlag), on); !err.isEmpty())
      ShowToastMsg(Rect_Content, err, kToastMs);
  });
  Label2 = LinkLabel(Layout_CheckAgreement, "Label2", QStringLiteral("《用户协议》"), 3);
  Label1 = LinkLabel(Layout_CheckAgreement, "Label1", QStringLiteral("《隐私政策》"), 4);
  Layout_CheckAgreement->layout()->addWidget(chk_Agree);
  Layout_CheckAgreement->layout()->addWidget(Label2);
  Layout_CheckAgreement->layout()->addWidget(Label1);
  static_cast<QHBoxLayout*>(Layout_CheckAgreement->layout())->addStretch();
  addRow(Layout_CheckAgreement);
  rows->addStretch();
  vsBox_Login->setWidget(Layout_PhoneLogin);
  Layout_PhoneLogin->setAutoFillBackground(false);  // the form's white shows through
  content->addWidget(vsBox_Login, 1);
  FitHeight();

  for (QLabel* l : {lbl_Register, lbl_ForgetPass, Label2, Label1}) l->installEventFilter(this);

  // By keyboard: the fields from the top, each followed by its picture button (clear, show the
  // password, a new picture code), the agreement, the button, then the links (注册 or 登录, 忘记密码
  // and the two agreements); buttons and links act on Enter or Space; Enter in a field signs in
  // (or registers) as the button does.
  setTabOrder(edt_Phone, Img_Clear);
  setTabOrder(Img_Clear, edt_pass);
  setTabOrder(edt_pass, img_ShowPass);
  setTabOrder(img_ShowPass, edt_VerifyCode);
  setTabOrder(edt_VerifyCode, img_VerifyCode);
  setTabOrder(img_VerifyCode, edt_PhoneCode);
  setTabOrder(edt_PhoneCode, QKBtn_GetPhoneCode);
  setTabOrder(QKBtn_GetPhoneCode, chk_Agree);
  setTabOrder(chk_Agree, btn_login);
  setTabOrder(btn_login, lbl_Register);
  setTabOrder(lbl_Register, lbl_ForgetPass);
  setTabOrder(lbl_ForgetPass, Label2);
  setTabOrder(Label2, Label1);
  for (QLineEdit* e : {edt_pass, edt_VerifyCode, edt_PhoneCode})
    connect(e, &QLineEdit::returnPressed, this, &TFormLogin::btn_loginMouseUp);
  // The framed row of the field being typed into shows it.
  focusFrames_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (QWidget* row : {Rect_Phone, Rect_Pass, Layout_VerifyCode, edt_PhoneCode->parentWidget()}) {
      const bool focused = now && row->isAncestorOf(now);
      if (row->property("focused").toBool() == focused) continue;
      row->setProperty("focused", focused);
      row->style()->unpolish(row);
      row->style()->polish(row);
    }
  });

  Timer_Login = new QTimer(this);
  Timer_Login->setObjectName(QStringLiteral("Timer_Login"));
  Timer_Login->setInterval(100);
  Timer_Login->setSingleShot(true);
  connect(Timer_Login, &QTimer::timeout, this, &TFormLogin::Timer_LoginTimer);
  Timer_Countdown = new QTimer(this);
  Timer_Countdown->setObjectName(QStringLiteral("Timer_Countdown"));
  Timer_Countdown->setInterval(1000);
  connect(Timer_Countdown, &QTimer::timeout, this, &TFormLogin::Timer_CountdownTimer);
}

int TFormLogin::RowExtent(QWidget* row) const { return row->height() + 2 * kRowMargin; }

void TFormLogin::CentreOn(QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  setFixedHeight(std::min(wantedHeight_, room.height()));
  move(room.center() - QPoint(width() / 2, height() / 2));
  KeepInsideScreen();
}

void TFormLogin::GrowBy(int rows) {
  wantedHeight_ += rows;
  FitHeight();
}

void TFormLogin::FitHeight() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s) PlaceInside(s->availableGeometry());
  else setFixedHeight(wantedHeight_);
}

void TFormLogin::PlaceInside(const QRect& room) {
  setFixedHeight(std::min(wantedHeight_, room.height()));
  const QPoint at = PosInside(room, pos(), size());
  if (at != pos()) move(at);
}

void TFormLogin::KeepInsideScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect room = s->availableGeometry();
  const QPoint at = PosInside(room, pos(), size());
  if (at != pos()) move(at);
}

void TFormLogin::FormShow() {
  TOptionFunc* opt = GetOptionFunc();
  const QString notSignedIn = opt->ReadUser();
  LoadLastLogin();
  if (notSignedIn.isEmpty() && ReadRunOnce(QString::fromLatin1(kAgreedFlag))) {
    initStartMainForm(0);
    return;
  }
  CentreOn(nullptr);
  show();
  img_VerifyCodeClick();
  // A settings file set aside while reading (the user signs in afresh): said on this form, once.
  if (const QStringList notices = opt->TakeSetAsideNotices(); !notices.isEmpty())
    ShowToastMsg(Rect_Content, notices.join(QLatin1Char('\n')), kSetAsideToastMs);
}

void TFormLogin::LoadLastLogin() {
  TOptionFunc* opt = GetOptionFunc();
  if (!opt->UserLastLoginPhone.isEmpty()) edt_Phone->setText(opt->UserLastLoginPhone);
  ShowVerifyCode(opt->UserLastShowVfcode);
}

void TFormLogin::ShowVerifyCode(bool show) {
  const bool visible = !Layout_VerifyCode->isHidden();
  if (show && !visible) {
    edt_VerifyCode->clear();
    Layout_VerifyCode->show();
    GrowBy(RowExtent(Layout_VerifyCode));
  } else if (!show && visible) {
    Layout_VerifyCode->hide();
    // What the server is sent while it asks for no picture.
    edt_VerifyCode->setText(QStringLiteral("123456789"));
    GrowBy(-RowExtent(Layout_VerifyCode));
  }
}

void TFormLogin::SetRegisterMode(bool on) {
  edt_PhoneCode->clear();
  if (on) {
    ShowVerifyCode(true);
    if (Layout_PhoneCode->isHidden()) {
      Layout_PhoneCode->show();
      GrowBy(RowExtent(Layout_PhoneCode));
    }
    lbl_Register->setProperty("Tag", 5);
    lbl_Register->setText(QStringLiteral("登录"));
    btn_login->setText(QStringLiteral("注册&登录"));
    btn_login->setProperty("Tag", 2);
  } else {
    LoadLastLogin();
    if (!Layout_PhoneCode->isHidden()) {
      Layout_PhoneCode->hide();
      GrowBy(-RowExtent(Layout_PhoneCode));
    }
    lbl_Register->setProperty("Tag", 1);
    lbl_Register->setText(QStringLiteral("注册"));
    btn_login->setText(QStringLiteral("登 录"));
    btn_login->setProperty("Tag", 1);
  }
  if (!Layout_VerifyCode->isHidden()) img_VerifyCodeClick();
}

void TFormLogin::img_VerifyCodeClick() {
  if (Layout_VerifyCode->isHidden() || FCaptchaBusy) return;
  FCaptchaBusy = true;
  edt_VerifyCode->clear();
  img_VerifyCode->setIcon(QIcon());
  QString url = URL_VerifyCode();
  url.replace(QStringLiteral("%s"), FloatToShortStr(QRandomGenerator::global()->generateDouble()));
  QByteArray png;
  QString msg;
  QPointer<TFormLogin> self(this);
  const bool ok = GetNetFunc()->GetWebStream(url, png, msg);
  if (!self) return;  // closed while the picture was on its way
  QPixmap pm;
  if (ok && pm.loadFromData(png)) {
    img_NoVerifyCode->hide();
    img_VerifyCode->show();
    img_VerifyCode->setIcon(QIcon(pm.scaled(98, 28, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  } else {
    ShowToastMsg(Rect_Content, ok ? QStringLiteral("验证码图片不正确") : msg, kToastMs);
    img_VerifyCode->hide();
    img_NoVerifyCode->show();
  }
  FCaptchaBusy = false;
}

void TFormLogin::lbl_RegisterClick(int tag) {
  switch (tag) {
    case 1: SetRegisterMode(true); break;
    case 5: SetRegisterMode(false); break;
    case 2:
    case 3:
    case 4: {
      OpenLinkOrCopy(Rect_Content, SiteLinkUrl(tag));
      break;
    }
    default: break;
  }
}

bool TFormLogin::CheckInput(QObject* caller) {
  const auto fail = [this](const QString& text) {
    ShowToastMsg(Rect_Content, text, kToastMs);
    return false;
  };
  if (!CheckPhoneNumber(TrimWs(edt_Phone->text()))) return fail(QStringLiteral("手机号码不正确"));
  if (TrimWs(edt_pass->text()).size() <= 7) return fail(QStringLiteral("密码不能小于8位"));
  if (!Layout_VerifyCode->isHidden() && TrimWs(edt_VerifyCode->text()).size() < 4) {
    return fail(QStringLiteral("图形验证码不正确"));
  }
  if (!Layout_PhoneCode->isHidden() && TrimWs(edt_PhoneCode->text()).size() < 4 && caller != QKBtn_GetPhoneCode) {
    return fail(QStringLiteral("手机验证码不正确"));
  }
  if (!chk_Agree->isChecked()) return fail(QStringLiteral("请勾选是否同意协议和政策"));
  return true;
}

void TFormLogin::btn_loginMouseUp() {
  if (!btn_login->isEnabled()) return;
  if (QWidget* f = focusWidget()) f->clearFocus();
  if (!CheckInput(nullptr)) return;
  // One attempt at a time: the button stays off until the answer (or the failure) is in.
  btn_login->setEnabled(false);
  ShowLoading(Rect_Content);
  Timer_Login->start();
}

void TFormLogin::Timer_LoginTimer() {
  Timer_Login->stop();
  CheckAndUserLogin();
}

void TFormLogin::CopyCookies(TNetHTTPClient* from, TNetHTTPClient* to) {
  to->CookieJar()->SetAllCookies({});
  to->CookieJar()->SetAllCookies(from->CookieJar()->AllCookies());
}

void TFormLogin::CheckAndUserLogin() {
  const QString phone = TrimWs(edt_Phone->text());
  const QString password = TrimWs(edt_pass->text());
  const QString vercode = TrimWs(edt_VerifyCode->text());
  const QString sms = btn_login->property("Tag").toInt() == 2 ? TrimWs(edt_PhoneCode->text()) : QString();
  const QString hid = EnsureStoredDeviceID();
  const QString ver = QString::number(App_Version);
  const QString body = sms.isEmpty()
                           ? BuildFormBody(QStringLiteral("Login"), {{QStringLiteral("username"), phone},
                                                                     {QStringLiteral("ver"), ver},
                                                                     {QStringLiteral("password"), Md5Hex(password)},
                                                                     {QStringLiteral("hid"), hid},
                                                                     {QStringLiteral("vercode"), vercode}})
                           : BuildFormBody(QStringLiteral("RegNewUser"), {{QStringLiteral("phone"), phone},
                                                                          {QStringLiteral("ver"), ver},
                                                                          {QStringLiteral("password"), password},
                                                                          {QStringLiteral("hid"), hid},
                                                                          {QStringLiteral("vercode"), vercode},
                                                                          {QStringLiteral("Codecode"), sms}});
  TNetAsyncFunc* worker = GetNetAsyncFunc();
  CopyCookies(GetNetFunc()->Client(), worker->Client());
  QPointer<TFormLogin> self(this);
  QString msg;
  const bool started = worker->PostWebStr(
      URL_AppLogin(), body, msg,
      [self](TNetAsyncFunc*, const TNetResponse& r) {
        if (self) self->OnAnswer(r);
      },
      [self](TNetAsyncFunc*, const QString& e) {
        if (self) self->OnFailure(e);
      });
  if (!started) {
    ShowToastMsg(Rect_Content, msg, kToastMs);
    EndAttempt();
  }
}

void TFormLogin::EndAttempt() {
  HideLoading();
  btn_login->setEnabled(true);
}

void TFormLogin::OnFailure(const QString& error) {
  ShowToastMsg(Rect_Content, error, kToastMs);
  img_VerifyCodeClick();
  EndAttempt();
}

void TFormLogin::OnAnswer(const TNetResponse& response) {
  QJsonObject answer;
  int code = -1;
  QString msg;
  const QString bad = CheckAsyncAnswer(response, false, answer, code, msg);
  if (!bad.isEmpty()) {
    ShowToastMsg(Rect_Content, bad, kToastMs);
    EndAttempt();
    return;
  }
  TOptionFunc* opt = GetOptionFunc();
  // With "url" the server hands out no credential; a missing "lic" is none as well.
  const QString lic =
      answer.contains(QStringLiteral("url")) ? QString() : answer.value(QStringLiteral("lic")).toString();
  if (code == 101) ShowVerifyCode(true);
  opt->WriteShowVfCode(TrimWs(edt_Phone->text()), QDate::currentDate(), !Layout_VerifyCode->isHidden());
  if (!msg.isEmpty()) ShowToastMsg(Rect_Content, msg, kToastMs);
  if (!lic.isEmpty()) {
    const QString err = opt->WriteUserLic(lic);
    if (!err.isEmpty()) {
      ShowToastMsg(Rect_Content, err, kToastMs);
      EndAttempt();
      return;
    }
  } else if (code == 0) {
    // An earlier sign-in must not stand in for this one.
    opt->WriteUserLic(QString());
  }
  HideLoading();
  if (code == 0) {
    // Time to read the server's words; the wait ends with this form.
    QTimer::singleShot(msg.isEmpty() ? 0 : 1000, this, [this] { initStartMainForm(1); });
    return;
  }
  img_VerifyCodeClick();
  btn_login->setEnabled(true);
}

void TakeDisplayNameOf(QWidget* Window) {
  const QString title = Window->windowTitle();
  QApplication::setApplicationDisplayName(title);
  // The phone window makes its native window while it is built, when the display name may still
  // be the login form's.
  if (Window->windowHandle()) {
    Window->setWindowTitle(QString());
    Window->setWindowTitle(title);
  }
}

void TFormLogin::initStartMainForm(int flag) {
  TOptionFunc* opt = GetOptionFunc();
  opt->ReadUser();
  if (opt->lic.isEmpty()) {
    btn_login->setEnabled(true);
    if (isHidden()) show();
    img_VerifyCodeClick();
    return;
  }
  if (FHandedOver) return;
  FHandedOver = true;
  // Said by the window the user now works in (this form hides): the next start asks again.
  if (!ReadRunOnce(QString::fromLatin1(kAgreedFlag))) {
    if (const QString err = WriteRunOnce(QString::fromLatin1(kAgreedFlag), true); !err.isEmpty())
      opt->SetAsideNotices << err;
  }
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  QWidget* main = MainFormFactory() ? MainFormFactory()() : nullptr;
  if (!main) return;
  MainFormRef() = main;
  // Before the window is shown, or it reads "Mervox — 登录" after a sign-out left the login's name.
  TakeDisplayNameOf(main);
  main->show();
  if (IsPhonePlatform()) {
    main->raise();
    main->activateWindow();
  }
  hide();
  if (flag == 1 && DownLoadAvatarHook()) DownLoadAvatarHook()(main);
  QTimer::singleShot(1000, this, [this] { close(); });
}

void TFormLogin::QKBtn_GetPhoneCodeMouseUp() {
  if (FSmsLocked) return;
  if (!CheckInput(QKBtn_GetPhoneCode)) return;
  QString msg;
  QPointer<TFormLogin> self(this);
  const bool ok = SendPhoneVFCode(TrimWs(edt_Phone->text()), edt_VerifyCode->text(), msg);
  if (!self) return;
  if (!ok) {
    ShowToastMsg(Rect_Content, msg, kToastMs);
    img_VerifyCodeClick();
    return;
  }
  if (Timer_Countdown->isActive()) return;
  FSmsLocked = true;
  QKBtn_GetPhoneCode->setCursor(Qt::ForbiddenCursor);
  Num_Countdown = 60;
  Timer_Countdown->start();
  ShowToastMsg(Rect_Content, QStringLiteral("已向您的手机发送验证码"), kToastMs);
}

void TFormLogin::Timer_CountdownTimer() {
  QKBtn_GetPhoneCode->setText(QStringLiteral("重新获取(%1)").arg(Num_Countdown));
  if (Num_Countdown <= 0) {
    FSmsLocked = false;
    QKBtn_GetPhoneCode->setCursor(Qt::PointingHandCursor);
    Timer_Countdown->stop();
    QKBtn_GetPhoneCode->setText(QStringLiteral("获取手机验证码"));
  }
  if (Num_Countdown > 0) --Num_Countdown;
}

void TFormLogin::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
    // The field is left at once: on some systems the release never comes back from a field,
    // and what is typed next must not go into it.
    escLeftField_ = false;
    if (QWidget* f = focusWidget(); f && qobject_cast<QLineEdit*>(f)) {
      f->clearFocus();
      escLeftField_ = true;
    }
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TFormLogin::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
    if (std::exchange(escLeftField_, false)) {
      // This Esc has left a field: the form stays.
    } else if (QWidget* f = focusWidget(); f && qobject_cast<QLineEdit*>(f)) {
      f->clearFocus();
    } else if (!e->isAutoRepeat()) {
      close();
    }
    e->accept();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

bool TFormLogin::eventFilter(QObject* watched, QEvent* e) {
  if (auto* label = qobject_cast<QLabel*>(watched); label && label->property("Tag").isValid()) {
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
      QFont f = label->font();
      f.setUnderline(e->type() == QEvent::Enter);
      label->setFont(f);
    } else if (e->type() == QEvent::MouseButtonPress) {
      // The link keeps its press: passed on to the form's background it would start a window
      // move that a tap's release, arriving at once, could not end.
      return true;
    } else if (e->type() == QEvent::MouseButtonRelease) {
      lbl_RegisterClick(label->property("Tag").toInt());
      return true;
    } else if (e->type() == QEvent::KeyPress) {
      if (IsActivationKey(static_cast<QKeyEvent*>(e))) {
        lbl_RegisterClick(label->property("Tag").toInt());
        return true;
      }
    }
    return false;
  }
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      (watched == Rect_MainAreaTitle || watched == Layout_PhoneLogin || watched == Text1)) {
    // Only a press on the area itself (or the title's text) moves the window: a press a control
    // left unhandled reaches its parent here too.
    auto* area = static_cast<QWidget*>(watched);
    QWidget* hit = area->childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (hit && hit != Text1) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    mover_->Press(this, m->button(), m->globalPosition());
    return false;
  }
  return QWidget::eventFilter(watched, e);
}
