#include "AccountPopup.h"

#include "PageParts.h"
#include "UnitDialogs.h"
#include "UnitLoginFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kAccountToastMs = 2000;
constexpr int kSignOutToastMs = 1200;
}  // namespace

TAccountPopup::TAccountPopup(TPageHost* Host, QWidget* Parent) : QWidget(Parent), host_(Host) {
  setObjectName(QStringLiteral("Popup1"));
  hide();
  Rectangle_Popup = new TRectangle(this);
  Rectangle_Popup->setObjectName(QStringLiteral("Rectangle_Popup"));
  resize(208, 195);
  Rectangle_Popup->setGeometry(0, 0, 208, 195);
  Rectangle_Popup->SetFill(Qt::white);
  Rectangle_Popup->SetStroke(QColor(0xD7, 0xE7, 0xFA));
  Rectangle_Popup->SetRadius(3);
  auto* pv = new QVBoxLayout(Rectangle_Popup);
  pv->setContentsMargins(16, 16, 16, 16);
  pv->setSpacing(8);
  Img_UserFacePop = new QLabel(Rectangle_Popup);
  Img_UserFacePop->setObjectName(QStringLiteral("Img_UserFacePop"));
  Img_UserFacePop->setFixedSize(40, 40);
  // The sign-out button stands beside the avatar, on its row, where the name's lines below
  // cannot reach it either.
  auto* head = new QHBoxLayout();
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(8);
  head->addWidget(Img_UserFacePop);
  head->addStretch(1);
  pv->addLayout(head);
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
  head->addWidget(btn_Logout, 0, Qt::AlignVCenter);
  connect(btn_Logout, &QAbstractButton::clicked, this, [this] { btn_LogoutMouseUp(); });
}

void TAccountPopup::SetPicture(const QPixmap& Source) {
  Img_UserFacePop->setPixmap(CircleThumbnail(Source, Img_UserFacePop->size()));
}

void TAccountPopup::ToggleBeside(QWidget* Face) {
  if (isVisible()) {
    hide();
    return;
  }
  face_ = Face;
  TOptionFunc* o = GetOptionFunc();
  // The pop-up floats over whatever holds it: the window's background, or the phone's content.
  const QPoint face = Face->mapTo(parentWidget(), QPoint(0, 0));
  move(face.x() + Face->width() / 2, face.y() + Face->height() - Face->height() / 2);
  txt_NickName->setText(o->UserNickName);
  txt_Name->setText(o->UserName);
  const auto fit = [this](QLabel* l, int reserve) {
    const int room = std::max(10, width() - l->x() - reserve);
    const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, l->text());
    l->setFixedWidth(std::min(room, r.width() + 4));
  };
  fit(txt_NickName, 26);
  fit(txt_Name, 10);
  show();
  raise();
}

void TAccountPopup::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The pop-up is a child of the window, not a window of its own: a press elsewhere or Esc
  // reaches it only through a look at the application's events while it is up.
  if (!watching_) {
    qApp->installEventFilter(this);
    watching_ = true;
  }
  // The keyboard goes into the pop-up as into a card: Tab walks its entries, Enter acts, Esc
  // closes it and the focus goes back to where it was (the avatar).
  QPointer<TAccountPopup> self(this);
  HoldCardKeys(this, btn_Logout, [self] {
    if (self) self->hide();
  });
}

void TAccountPopup::hideEvent(QHideEvent* e) {
  ReleaseCardKeys(this);
  QWidget::hideEvent(e);
  if (watching_) {
    qApp->removeEventFilter(this);
    watching_ = false;
  }
}

bool TAccountPopup::eventFilter(QObject* watched, QEvent* e) {
  if (!isVisible() || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (w->window() != window()) return false;
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    hide();
    return true;
  }
  if (e->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    const auto under = [at](const QWidget* x) { return x && x->rect().contains(x->mapFromGlobal(at)); };
    if (!under(this) && !under(face_)) hide();
  }
  return false;
}

void TAccountPopup::btn_LogoutMouseUp() {
  if (logoutBusy_) return;
  // Detached while it runs: a second release meanwhile asks nothing.
  logoutBusy_ = true;
  if (!GetOptionFunc()->token.isEmpty()) {
    emit questionShown();
    QPointer<TAccountPopup> self(this);
    ShowQueryDialog(
        host_->GetDialogHost(0, nullptr),
        QStringLiteral("“退出登录”可以退出当前设备登录账号|然后可以在其他设备重新登录，继续吗？"),
        [self](int button) {
          if (self) self->LogOutAnswer(button);
        },
        QStringLiteral("取 消|确 定"), Qt::AlignCenter);
  }
  logoutBusy_ = false;
  hide();
  QCoreApplication::processEvents();
}

void TAccountPopup::LogOutAnswer(int Button) {
  emit questionAnswered();
  if (Button != 1) return;
  QPointer<TAccountPopup> self(this);
  const auto signOut = [self] {
    if (self) self->SignOut();
  };
  if (BeforeSignOut) {
    BeforeSignOut(signOut);
  } else {
    signOut();
  }
}

void TAccountPopup::SignOut() {
  QString msg;
  QPointer<TAccountPopup> self(this);
  // While the credential is still good: what waits to be sent goes first.
  emit aboutToSignOut();
  if (!self) return;
  bool refused = false;
  const bool ok = LogOut(msg, &refused);
  if (!self) return;
  // A credential the service no longer takes signs nobody out there: this machine lets it go all
  // the same, and says why, rather than keep one that can do nothing.
  if (!ok && !refused) {
    ShowToastMsg(host_->GetDialogHost(0, nullptr), msg, kAccountToastMs);
    return;
  }
  // The server no longer accepts the credential: it goes at once, before anything is shown, so
  // that quitting now cannot leave it to sign in by itself at the next start.
  TOptionFunc* o = GetOptionFunc();
  const QString err = o->WriteUserLic(QString());
  o->lic.clear();
  o->token.clear();
  const bool cleared = err.isEmpty() || err == QStringLiteral("未登录，请登录后重试");
  // Refused, it goes as every page's refusal does: the login form says why.
  if (refused && cleared) {
    host_->SignInRefused(msg);
    return;
  }
  const QString said = !cleared ? err : QStringLiteral("退出登录成功");
  ShowToastMsg(host_->GetDialogHost(0, nullptr), said, kSignOutToastMs);
  QTimer::singleShot(kSignOutToastMs, this, [this] { emit signedOut(); });
}
