#include "UnitMain_Phone.h"

#include "UnitDialogs.h"
#include "UnitPlatform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPointer<TFormKelCalculator_Phone> g_phoneForm;

constexpr int kPhoneToastMs = 2000;
// After the first back press the window holds still this long, so one press that the platform
// reports twice does not end the program.
constexpr int kPhoneBackPauseMs = 200;
constexpr int kPhoneTitleBarHeight = 40;
constexpr int kPhoneNavButtonWidth = 48;

// The widget with the keyboard focus when it takes typed text (an edit, a spin box's edit, a
// memo) and lies in Window; null otherwise.
QWidget* FocusedTextField(const QWidget* Window) {
  QWidget* f = QApplication::focusWidget();
  if (!f || !Window->isAncestorOf(f)) return nullptr;
  const bool typed = qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f) || qobject_cast<QTextEdit*>(f) ||
                     qobject_cast<QPlainTextEdit*>(f);
  return typed ? f : nullptr;
}

bool StartsOverGrid(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (qobject_cast<QTableView*>(w)) return true;
  }
  return false;
}

void SetPressedOpacity(QWidget* w, double opacity) {
  if (!w) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
  if (!effect) {
    // A widget with an effect of another kind (a glow) keeps it; only plain buttons dim.
    if (w->graphicsEffect()) return;
    effect = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

}  // namespace

TFormKelCalculator_Phone* FormKelCalculator_Phone() { return g_phoneForm.data(); }

QWidget* CreateMainWindow(TStartMode Mode) {
  if (IsPhonePlatform()) return new TFormKelCalculator_Phone(Mode);
  return new TFormKelCalculator(nullptr, Mode);
}

TFormKelCalculator* DesktopMainWindowOf(QWidget* MainForm) {
  if (auto* phone = qobject_cast<TFormKelCalculator_Phone*>(MainForm)) return phone->Desktop();
  return qobject_cast<TFormKelCalculator*>(MainForm);
}

std::function<void()>& EndProgramHandler() {
  static std::function<void()> handler;
  return handler;
}

void EndProgram() {
  if (EndProgramHandler()) {
    EndProgramHandler()();
    return;
  }
  if (TFormKelCalculator_Phone* phone = FormKelCalculator_Phone()) phone->close();
  QCoreApplication::quit();
}

// ---------------------------------------------------------------- creation

TFormKelCalculator_Phone::TFormKelCalculator_Phone(TStartMode Mode) : QWidget(nullptr), startMode_(Mode) {
  g_phoneForm = this;
  setObjectName(QStringLiteral("FormKelCalculator_Phone"));
  setAttribute(Qt::WA_DeleteOnClose);
  BuildUi();
  FormCreate();
}

TFormKelCalculator_Phone::~TFormKelCalculator_Phone() {
  closing_ = true;
  if (desktop_) desktop_->SetPhoneShell(nullptr);
  qApp->removeEventFilter(this);
  // The parts go home first: the desktop window then frees them with itself, and never reaches
  // one that died with this window.
  GiveBackParts();
  if (desktop_ && desktop_->parentWidget() == this) delete desktop_.data();
}

void TFormKelCalculator_Phone::BuildUi() {
  setWindowTitle(QStringLiteral("Pravex Mervox"));
  resize(kClientWidth, kClientHeight);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    move(g.x() + std::max(0, (g.width() - width()) / 2), g.y() + std::max(0, (g.height() - height()) / 2));
  }
  setWindowState(Qt::WindowMaximized);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  Rect_Content = new TRectangle(this);
  Rect_Content->setObjectName(QStringLiteral("Rect_Content"));
  Rect_Content->SetFill(Qt::white);
  root->addWidget(Rect_Content);
  auto* content = new QVBoxLayout(Rect_Content);
  content->setContentsMargins(0, 0, 0, 0);

  TabControl_Phone = new QStackedWidget(Rect_Content);
  TabControl_Phone->setObjectName(QStringLiteral("TabControl_Phone"));
  content->addWidget(TabControl_Phone);
  TabItem_Home = new QWidget();
  TabItem_Home->setObjectName(QStringLiteral("TabItem_Home"));
  auto* home = new QHBoxLayout(TabItem_Home);
  home->setContentsMargins(0, 0, 0, 0);
  home->setSpacing(0);
  TabItem_Others = new QWidget();
  TabItem_Others->setObjectName(QStringLiteral("TabItem_Others"));
  auto* others = new QVBoxLayout(TabItem_Others);
  others->setContentsMargins(0, 0, 0, 0);
  others->setSpacing(0);
  TabControl_Phone->addWidget(TabItem_Home);
  TabControl_Phone->addWidget(TabItem_Others);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kExitPressWindowMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFormKelCalculator_Phone::FormCreate() {
  desktop_ = FormKelCalculator();
  if (!desktop_) desktop_ = new TFormKelCalculator(this, startMode_);
  desktop_->SetPhoneShell(this);
  desktop_->hide();

  desktop_->Rect_Title->SetRadius(0);
  Rehost(desktop_->Rect_Title, TabItem_Home, 0);
  Rehost(desktop_->Layout_Left, TabItem_Home, 1);
  desktop_->Rect_RightTabTitle->setFixedHeight(kPhoneTitleBarHeight);
  desktop_->Button_RightTabBack->setFixedWidth(kPhoneNavButtonWidth);
  desktop_->Button_RightTabRefresh->setFixedWidth(kPhoneNavButtonWidth);
  Rehost(desktop_->Rect_RightTabTitle, TabItem_Others, 0);
  Rehost(desktop_->TabControl_Page, TabItem_Others, 1);
  // The account pop-up opens under the avatar, which now stands in this window.
  Rehost(desktop_->Popup1, nullptr, 0);
  TabControl_Phone->setCurrentWidget(TabItem_Home);

  // Swipes are read from the mouse (and the touches the platform turns into mouse events) on
  // their way to any widget of the tab control.
  qApp->installEventFilter(this);
}

void TFormKelCalculator_Phone::Rehost(QWidget* Part, QWidget* Tab, int Stretch) {
  if (!Part) return;
  TRehostedPart r;
  r.part = Part;
  r.home = Part->parentWidget();
  if (auto* splitter = qobject_cast<QSplitter*>(r.home.data())) {
    r.index = splitter->indexOf(Part);
  } else if (auto* box = r.home ? qobject_cast<QBoxLayout*>(r.home->layout()) : nullptr) {
    r.index = box->indexOf(Part);
    if (r.index >= 0) r.stretch = box->stretch(r.index);
  }
  rehosted_.append(r);
  if (!Tab) {
    // Floats above the tabs, hidden until it is opened.
    Part->setParent(Rect_Content);
    return;
  }
  static_cast<QBoxLayout*>(Tab->layout())->addWidget(Part, Stretch);
  Part->show();
}

void TFormKelCalculator_Phone::GiveBackParts() {
  const QList<TRehostedPart> parts = std::exchange(rehosted_, {});
  for (const TRehostedPart& r : parts) {
    if (!r.part || !r.home) continue;
    if (auto* splitter = qobject_cast<QSplitter*>(r.home.data())) {
      splitter->insertWidget(r.index, r.part);
    } else if (auto* box = qobject_cast<QBoxLayout*>(r.home->layout()); box && r.index >= 0) {
      box->insertWidget(r.index, r.part, r.stretch);
    } else {
      // A part outside any layout (the pop-up) goes back as it is, shown or hidden.
      const bool hidden = r.part->isHidden();
      r.part->setParent(r.home);
      r.part->setHidden(hidden);
      continue;
    }
    r.part->show();
  }
}

void TFormKelCalculator_Phone::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (startMode_ != TStartMode::AfterFirstPaint || startupPosted_) return;
  startupPosted_ = true;
  // The desktop window is never shown here, so its own first paint never comes: this window's
  // stands in for it.
  QTimer::singleShot(0, this, [this] {
    if (!closing_ && desktop_) desktop_->CompleteStartup();
  });
}

// ---------------------------------------------------------------- tabs

bool TFormKelCalculator_Phone::OnHomeTab() const { return TabControl_Phone->currentWidget() == TabItem_Home; }

void TFormKelCalculator_Phone::ShowHomeTab(bool Reverse, const std::function<void()>& Done) {
  SlideToPage(TabControl_Phone, TabItem_Home, Reverse, Done);
}

void TFormKelCalculator_Phone::ShowOthersTab() { SlideToPage(TabControl_Phone, TabItem_Others, false); }

bool TFormKelCalculator_Phone::TabControl_PhoneGesture(TSwipe Swipe, QWidget* Start) {
  try {
    if (Swipe == TSwipe::Left && OnHomeTab()) {
      ShowOthersTab();
    } else if (Swipe == TSwipe::Right && !OnHomeTab() && !StartsOverGrid(Start)) {
      // A grid scrolls sideways under the finger; it keeps its swipes.
      ShowHomeTab(true);
    }
  } catch (...) {
    // A swipe that fails leaves the tabs as they are.
  }
  return true;
}

bool TFormKelCalculator_Phone::eventFilter(QObject* watched, QEvent* e) {
  if (closing_ || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)) {
    return QWidget::eventFilter(watched, e);
  }
  auto* w = qobject_cast<QWidget*>(watched);
  auto* me = static_cast<QMouseEvent*>(e);
  if (!w || me->button() != Qt::LeftButton) return QWidget::eventFilter(watched, e);
  // An event the receiver leaves unhandled is passed on to its parents: only the first
  // receiver, the innermost widget, starts or ends the swipe.
  if (e->type() == QEvent::MouseButtonPress) {
    const bool passedOn = swipeTracking_ && swipeWidget_ && w->isAncestorOf(swipeWidget_);
    if (!passedOn && (w == TabControl_Phone || TabControl_Phone->isAncestorOf(w))) {
      swipeTracking_ = true;
      swipeStart_ = me->globalPosition();
      swipeWidget_ = w;
    }
  } else if (swipeTracking_) {
    swipeTracking_ = false;
    const QPointF d = me->globalPosition() - swipeStart_;
    if (std::fabs(d.x()) >= kSwipeSensitivity && std::fabs(d.x()) > 2 * std::fabs(d.y())) {
      TabControl_PhoneGesture(d.x() < 0 ? TSwipe::Left : TSwipe::Right, swipeWidget_);
    }
  }
  return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- back key and home buttons

void TFormKelCalculator_Phone::keyReleaseEvent(QKeyEvent* e) {
  int key = e->key();
  FormKeyUp(key);
  if (key == 0) {
    e->accept();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void TFormKelCalculator_Phone::FormKeyUp(int& Key) {
  if (Key != Qt::Key_Back) return;
  Key = 0;
  if (QWidget* f = FocusedTextField(this)) f->clearFocus();
  if (!OnHomeTab()) {
    if (desktop_) desktop_->Button_RightTabBackClick();
    CloseDialogPanels();
    HideLoading();
    return;
  }
  if (Bool_OnceExitPressed) {
    EndProgram();
    return;
  }
  ShowToastMsg(Rect_Content, QStringLiteral("再按一次返回桌面"), kPhoneToastMs);
  Bool_OnceExitPressed = true;
  Timer1->start();
  // A plain sleep, not a wait that runs events: a press arriving meanwhile is handled after it,
  // never inside this one.
  QThread::msleep(kPhoneBackPauseMs);
}

void TFormKelCalculator_Phone::Timer1Timer() {
  Bool_OnceExitPressed = false;
  Timer1->stop();
}

void TFormKelCalculator_Phone::Button_OptionsGoHomeClick() {
  if (QWidget* f = FocusedTextField(this)) f->clearFocus();
  ShowHomeTab(true);
}

void TFormKelCalculator_Phone::Button_ToolsGoHomeClick() {
  if (QWidget* f = FocusedTextField(this)) f->clearFocus();
}

void TFormKelCalculator_Phone::Button_ToolsGoHomeMouseDown(QWidget* Sender) { SetPressedOpacity(Sender, 0.6); }

void TFormKelCalculator_Phone::Button_ToolsGoHomeMouseUp(QWidget* Sender) { SetPressedOpacity(Sender, 1); }

// ---------------------------------------------------------------- closing

void TFormKelCalculator_Phone::closeEvent(QCloseEvent* e) {
  // Options that could not be saved keep both windows open until the user has chosen.
  if (!closing_ && desktop_ && !desktop_->SaveOptionsOnClose()) return e->ignore();
  FormClose();
  QWidget::closeEvent(e);
}

void TFormKelCalculator_Phone::FormClose() {
  if (closing_) return;
  closing_ = true;
  Timer1->stop();
  if (g_phoneForm == this) g_phoneForm = nullptr;
  if (desktop_) desktop_->SetPhoneShell(nullptr);
  // The desktop window closes while its parts still stand where its closing reads them (the
  // options page, the pages), then takes them back before either window is freed.
  QPointer<TFormKelCalculator> desktop = desktop_;
  if (desktop) desktop->close();
  GiveBackParts();
}
