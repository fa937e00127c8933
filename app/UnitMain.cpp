#include "UnitMain.h"

#include "Semantics.h"
#include "UnitCalcSelfTest.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDiagnostics.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitPlatform.h"
#include "UnitQKButtons.h"
#include "WindowMover.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

QPointer<TFormKelCalculator> g_mainForm;

const QColor kTitleBarFill(0x2E, 0x44, 0x5E);
const QColor kWhiteSmoke(0xF5, 0xF5, 0xF5);
const QColor kChromeNormal(0xF5, 0xF5, 0xF5);
const QColor kChromeEnter(0xE3, 0xE3, 0xE3);
const QColor kChromeDown(0xCA, 0xCA, 0xCB);
const QColor kCloseEnter(0xF4, 0x54, 0x54);
const QColor kCloseDown(0xF1, 0x70, 0x7A);
const QColor kListText(0x2A, 0x58, 0x8C);
const QColor kSearchStroke(0xC8, 0xD2, 0xDC);
const QColor kSearchStrokeHover(0xB4, 0xBE, 0xC8);
const QColor kRowLine(0xD7, 0xE7, 0xFA);

const QString kWhatsNewFlag = QStringLiteral("DontShow_WhatsNew");
const QString kMsgOptionsNotStored = QStringLiteral("未登录，设置未保存，仅在本次运行中有效");

// Pictures of the left bar: drawn once, three shades for leave / enter / press.
QIcon LeftBarIcon(int tag, const QColor& c) {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, 1.6));
  switch (tag) {
    case 2:  // invitations: a gift box
      p.drawRect(QRectF(4, 9, 14, 10));
      p.drawLine(QPointF(3, 9), QPointF(19, 9));
      p.drawLine(QPointF(11, 6), QPointF(11, 19));
      p.drawEllipse(QRectF(7, 3, 4, 4));
      p.drawEllipse(QRectF(11, 3, 4, 4));
      break;
    case 3:  // tickets: a sheet with lines
      p.drawRect(QRectF(5, 3, 12, 16));
      p.drawLine(QPointF(8, 8), QPointF(14, 8));
      p.drawLine(QPointF(8, 11), QPointF(14, 11));
      p.drawLine(QPointF(8, 14), QPointF(12, 14));
      break;
    default:  // options: a cog
      p.drawEllipse(QRectF(7.5, 7.5, 7, 7));
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(11 + 5.5 * std::cos(a), 11 + 5.5 * std::sin(a)),
                   QPointF(11 + 8 * std::cos(a), 11 + 8 * std::sin(a)));
      }
      break;
  }
  return QIcon(pm);
}

QIcon SearchClearIcon(const QColor& c) { return CrossIcon(c, 14, 3, 1.5); }

// The list colours its widgets by palette, not by style sheet: a style sheet costs every widget
// its own style object and parse, which the start would pay once per calculator.
void SetTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

void SetLineColor(QFrame* line, const QColor& c) {
  line->setAutoFillBackground(true);
  QPalette p = line->palette();
  p.setColor(QPalette::Window, c);
  line->setPalette(p);
}

QLabel* MakeLabel(const QString& text, QWidget* parent, const QString& name = QString()) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

}  // namespace

TFormKelCalculator* FormKelCalculator() { return g_mainForm.data(); }

QRect RestoredFormGeometry(const QSize& Screen, const QSize& Current, int Form_Width, int Form_Height) {
  int w = Current.width();
  int h = Current.height();
  // A stored size below the window's minimum (a damaged or hand-edited file) is raised to it.
  const int storedW = std::max(Form_Width, TFormKelCalculator::kMinWidth);
  const int storedH = std::max(Form_Height, TFormKelCalculator::kMinHeight);
  if (Screen.height() > storedH) h = storedH;
  if (Screen.width() > storedW) w = storedW;
  int left = static_cast<int>(std::trunc((Screen.width() - w) / 2.0));
  int top = static_cast<int>(std::trunc((Screen.height() - h) / 2.0));
  // A window larger than the screen starts at its top-left corner, title area reachable.
  left = std::max(left, 0);
  top = std::max(top, 0);
  return QRect(left, top, w, h);
}

TMainWindowPlacement PlaceMainWindow(const QRect& Avail, const QSize& Current, bool Restore, int Form_Width,
                                     int Form_Height) {
  TMainWindowPlacement out;
  QRect r;
  if (Restore) {
    r = RestoredFormGeometry(Avail.size(), Current, Form_Width, Form_Height);
    // A stored size that fills the area is a window closed maximised (a larger one is too).
    out.maximised = Form_Width >= Avail.width() && Form_Height >= Avail.height();
    if (Form_Width > Avail.width()) r.setWidth(Avail.width());
    if (Form_Height > Avail.height()) r.setHeight(Avail.height());
  } else {
    r = QRect(QPoint(0, 0), Current);
  }
  r.setWidth(std::min(r.width(), Avail.width()));
  r.setHeight(std::min(r.height(), Avail.height()));
  if (out.maximised || !Restore)
    r.moveTopLeft(QPoint((Avail.width() - r.width()) / 2, (Avail.height() - r.height()) / 2));
  // Inside the area: the title bars, the buttons of the page and the size grip stay reachable.
  r.translate(Avail.topLeft());
  r.moveTopLeft(PosInside(Avail, r.topLeft(), r.size()));
  out.geometry = r;
  return out;
}

TFormKelCalculator::TFormKelCalculator(QWidget* parent, TStartMode Mode) : QWidget(parent), startMode_(Mode) {
  g_mainForm = this;
  setObjectName(QStringLiteral("FormKelCalculator"));
  setAttribute(Qt::WA_DeleteOnClose);
  BuildUi();
  FormCreate();
}

TFormKelCalculator::~TFormKelCalculator() {
  closing_ = true;
  // Pages die with the window below; no page change may reach a window half destroyed.
  if (TabControl_Page) disconnect(TabControl_Page, nullptr, this, nullptr);
  DeselectToolButton();
  // Parts lent to the phone window come home first, so they die with this window.
  if (TPhoneShell* phone = PhoneWindow()) phone->GiveBackParts();
  // The calculator panels belong to their forms: give them back before the pages die.
  for (Tplugin_P* p : GetHostFunc()->List_Plugin) {
    if (!p) continue;
    if (p->FPanel_Child && isAncestorOf(p->FPanel_Child)) p->GivePanelBack();
    p->FTool_Button = nullptr;
  }
  Last_TabItemList.clear();
}

QRect TFormKelCalculator::ScreenArea() const {
  QScreen* s = screen();
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, kDesignWidth, kDesignHeight);
}

void TFormKelCalculator::PlaceOnScreen(const QRect& Avail) {
  // A screen smaller than the smallest window (a high scale on a small display) lowers it.
  setMinimumSize(std::min(kMinWidth, Avail.width()), std::min(kMinHeight, Avail.height()));
  TOptionFunc* opt = GetOptionFunc();
  const bool restore = opt->AutoRestoreFormSize;
  const TMainWindowPlacement place = PlaceMainWindow(Avail, size(), restore, opt->Form_Width, opt->Form_Height);
  setGeometry(place.geometry);
  setWindowState(place.maximised ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));
}

// ---------------------------------------------------------------- building the window

void TFormKelCalculator::BuildUi() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  setWindowTitle(QStringLiteral("Mervox"));
  setMinimumSize(kMinWidth, kMinHeight);
  resize(kDesignWidth, kDesignHeight);
  windowMover_ = new TWindowMover(this);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  Panel_Background = new QWidget(this);
  Panel_Background->setObjectName(QStringLiteral("Panel_Background"));
  root->addWidget(Panel_Background);
  auto* bgLayout = new QVBoxLayout(Panel_Background);
  bgLayout->setContentsMargins(4, 4, 4, 4);  // room for the soft glow painted around the window

  Rect_BackGround = new TRectangle(Panel_Background);
  Rect_BackGround->setObjectName(QStringLiteral("Rect_BackGround"));
  bgLayout->addWidget(Rect_BackGround);
  auto* hb = new QHBoxLayout(Rect_BackGround);
  hb->setContentsMargins(0, 0, 0, 0);
  hb->setSpacing(0);

  BuildLeftBar();
  hb->addWidget(Rect_Title);

  Rect_Content = new TRectangle(Rect_BackGround);
  Rect_Content->setObjectName(QStringLiteral("Rect_Content"));
  Rect_Content->SetFill(kWhiteSmoke);
  Rect_Content->SetStroke(QColor(0xE0, 0xE0, 0xE0));
  Rect_Content->SetRadius(3);
  Rect_Content->SetRightCornersOnly(true);
  hb->addWidget(Rect_Content, 1);
  auto* cl = new QHBoxLayout(Rect_Content);
  cl->setContentsMargins(0, 1, 1, 1);
  Splitter1 = new QSplitter(Qt::Horizontal, Rect_Content);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  cl->addWidget(Splitter1);

  BuildListArea();
  BuildDetailArea();
  Splitter1->addWidget(Layout_Left);
  Splitter1->addWidget(Layout_Detail);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({205, kDesignWidth - 8 - 50 - 205});

  SizeGrip1 = new QSizeGrip(this);
  SizeGrip1->setObjectName(QStringLiteral("SizeGrip1"));
  SizeGrip1->resize(14, 14);

  // The account pop-up (filled by the account services) is a message host of its own.
  Popup1 = new TAccountPopup(this, Rect_BackGround);

  // The pin entries of the list buttons' menu carry no action: nothing pins a calculator.
  PopupMenu_ToolButton = new QMenu(this);
  PopupMenu_ToolButton->setObjectName(QStringLiteral("PopupMenu_ToolButton"));
  PopupMenu_ToolButton->addAction(QStringLiteral("置顶"));
  PopupMenu_ToolButton->addAction(QStringLiteral("取消置顶"));
  connect(PopupMenu_ToolButton, &QMenu::aboutToShow, this, [this] { PopupMenu_ToolButtonPopup(); });

  Timer_DelaySyncOption = new QTimer(this);
  Timer_DelaySyncOption->setObjectName(QStringLiteral("Timer_DelaySyncOption"));
  Timer_DelaySyncOption->setInterval(1000);
  connect(Timer_DelaySyncOption, &QTimer::timeout, this, [this] { Timer_DelaySyncOptionTimer(); });
  BuildOnlineParts();
}

void TFormKelCalculator::BuildLeftBar() {
  Rect_Title = new TRectangle(Rect_BackGround);
  Rect_Title->setObjectName(QStringLiteral("Rect_Title"));
  Rect_Title->setFixedWidth(50);
  Rect_Title->SetFill(kTitleBarFill);
  Rect_Title->OnMouseDown = [this](TRectangle* s, Qt::MouseButton b, QPointF p) {
    Rect_MainAreaTitleMouseDown(s, b, p);
  };
  auto* v = new QVBoxLayout(Rect_Title);
  v->setContentsMargins(8, 10, 8, 12);
  v->setSpacing(10);

  Img_UserFace = new QLabel(Rect_Title);
  Img_UserFace->setObjectName(QStringLiteral("Img_UserFace"));
  Img_UserFace->setFixedSize(34, 34);
  v->addWidget(Img_UserFace, 0, Qt::AlignHCenter);
  v->addStretch(1);

  btn_Test = new TQKColorButton(Rect_Title);
  btn_Test->setObjectName(QStringLiteral("btn_Test"));
  btn_Test->setText(QStringLiteral("测试"));
  btn_Test->setFixedSize(34, 24);
  btn_Test->hide();  // a developer's tool; nothing makes it visible
  connect(btn_Test, &QAbstractButton::clicked, this, [this] { btn_TestClick(); });
  v->addWidget(btn_Test, 0, Qt::AlignHCenter);

  struct Def {
    TQKImageButton** field;
    const char* name;
    int tag;
    const char* hint;
  };
  const Def defs[] = {{&Button_invite, "Button_invite", 2, "邀请返利"},
                      {&Button_GongDan, "Button_GongDan", 3, "工单系统"},
                      {&Button_Options, "Button_Options", 4, "设置"}};
  for (const Def& d : defs) {
    auto* b = new TQKImageButton(Rect_Title);
    b->setObjectName(QString::fromLatin1(d.name));
    SetWidgetTag(b, d.tag);
    b->setToolTip(QString::fromUtf8(d.hint));
    b->setFixedSize(34, 34);
    b->imgSizeW = 22;
    b->imgSizeH = 22;
    b->SetImgList({LeftBarIcon(d.tag, QColor(0xB4, 0xC0, 0xCE)), LeftBarIcon(d.tag, Qt::white),
                   LeftBarIcon(d.tag, QColor(0x8F, 0xC1, 0xF5))});
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QAbstractButton::clicked, this, [this, b] { btn_LeftButtonUp(b); });
    v->addWidget(b, 0, Qt::AlignHCenter);
    *d.field = b;
  }
}

void TFormKelCalculator::BuildListArea() {
  Layout_Left = new TRectangle();
  Layout_Left->setObjectName(QStringLiteral("Layout_Left"));
  Layout_Left->SetFill(Qt::white);
  Layout_Left->setMinimumWidth(kListMinWidth);
  auto* v = new QVBoxLayout(Layout_Left);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  Rect_Tools_Head = new TRectangle(Layout_Left);
  Rect_Tools_Head->setObjectName(QStringLiteral("Rect_Tools_Head"));
  Rect_Tools_Head->setFixedHeight(50);
  Rect_Tools_Head->OnMouseDown = [this](TRectangle* s, Qt::MouseButton b, QPointF p) {
    Rect_MainAreaTitleMouseDown(s, b, p);
  };
  v->addWidget(Rect_Tools_Head);
  auto* hh = new QHBoxLayout(Rect_Tools_Head);
  hh->setContentsMargins(10, 10, 8, 10);

  Rect_Search = new TRectangle(Rect_Tools_Head);
  Rect_Search->setObjectName(QStringLiteral("Rect_Search"));
  Rect_Search->SetFill(Qt::white);
  Rect_Search->SetStroke(kSearchStroke);
  Rect_Search->SetRadius(3);
  hh->addWidget(Rect_Search);
  auto* sh = new QHBoxLayout(Rect_Search);
  sh->setContentsMargins(6, 2, 4, 2);
  sh->setSpacing(2);
  Edit_search = new QLineEdit(Rect_Search);
  Edit_search->setObjectName(QStringLiteral("Edit_search"));
  Edit_search->setPlaceholderText(QStringLiteral("搜索"));
  Edit_search->setFrame(false);
  sh->addWidget(Edit_search, 1);
  connect(Edit_search, &QLineEdit::textEdited, this, [this] { Edit_searchTyping(); });
  Image_SearchClear = new TQKImageButton(Rect_Search);
  Image_SearchClear->setObjectName(QStringLiteral("Image_SearchClear"));
  Image_SearchClear->setFixedSize(18, 18);
  Image_SearchClear->imgSizeW = 14;
  Image_SearchClear->imgSizeH = 14;
  Image_SearchClear->SetImgList({SearchClearIcon(QColor(0x9A, 0xA6, 0xB2)), SearchClearIcon(QColor(0x5A, 0x6A, 0x7E)),
                                 SearchClearIcon(QColor(0x2A, 0x58, 0x8C))});
  Image_SearchClear->setCursor(Qt::PointingHandCursor);
  Image_SearchClear->hide();
  connect(Image_SearchClear, &QAbstractButton::clicked, this, [this] { Image_SearchClearClick(); });
  sh->addWidget(Image_SearchClear);
  Rect_Search->OnMouseEnter = [this](TRectangle*) { Rect_Search->SetStroke(kSearchStrokeHover); };
  Rect_Search->OnMouseLeave = [this](TRectangle*) { Rect_Search->SetStroke(kSearchStroke); };

  VertScrollBox_ToolButtonList = new QScrollArea(Layout_Left);
  VertScrollBox_ToolButtonList->setObjectName(QStringLiteral("VertScrollBox_ToolButtonList"));
  VertScrollBox_ToolButtonList->setFrameShape(QFrame::NoFrame);
  VertScrollBox_ToolButtonList->setWidgetResizable(true);
  VertScrollBox_ToolButtonList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new TRectangle();
  content->setObjectName(QStringLiteral("ToolButtonListContent"));
  content->SetFill(Qt::white);
  content->OnMouseDown = [this](TRectangle* s, Qt::MouseButton b, QPointF p) { Rect_MainAreaTitleMouseDown(s, b, p); };
  ToolButtonListContent = content;
  auto* lv = new QVBoxLayout(content);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->setSpacing(0);
  Rect_bottom = new QWidget(content);
  Rect_bottom->setObjectName(QStringLiteral("Rect_bottom"));
  Rect_bottom->setFixedHeight(20);
  lv->addWidget(Rect_bottom);
  lv->addStretch(1);
  VertScrollBox_ToolButtonList->setWidget(content);
  v->addWidget(VertScrollBox_ToolButtonList, 1);
  // The list is one Tab stop: the arrows walk its entries, Enter or Space opens one. Down from
  // the search box goes into it, Enter there opens the first match.
  VertScrollBox_ToolButtonList->setFocusPolicy(Qt::StrongFocus);
  VertScrollBox_ToolButtonList->installEventFilter(this);
  Edit_search->installEventFilter(this);
}

void TFormKelCalculator::ChromeButtonHandlers(TRectangle* b, bool isClose) {
  b->SetFill(kChromeNormal);
  b->setFixedSize(35, 25);
  b->OnMouseDown = [b, isClose](TRectangle*, Qt::MouseButton, QPointF) {
    b->SetFill(isClose ? kCloseDown : kChromeDown);
  };
  b->OnMouseUp = [b, isClose](TRectangle*, Qt::MouseButton, QPointF) {
    b->SetFill(isClose ? kCloseEnter : kChromeEnter);
  };
  b->OnMouseEnter = [this, b, isClose](TRectangle*) {
    b->SetFill(isClose ? kCloseEnter : kChromeEnter);
    if (isClose && Image_Close) Image_Close->SetColor(Qt::white);
  };
  b->OnMouseLeave = [this, b, isClose](TRectangle*) {
    b->SetFill(kChromeNormal);
    if (isClose && Image_Close) Image_Close->SetColor(QColor(0x5A, 0x6A, 0x7E));
  };
  auto* l = new QHBoxLayout(b);
  l->setContentsMargins(0, 0, 0, 0);
}

void TFormKelCalculator::BuildDetailArea() {
  Layout_Detail = new QWidget();
  Layout_Detail->setObjectName(QStringLiteral("Layout_Detail"));
  // Narrower, a page's rows would cover each other: the splitter stops here, and the window's
  // smallest width keeps it.
  Layout_Detail->setMinimumWidth(kPageMinWidth);
  auto* v = new QVBoxLayout(Layout_Detail);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  Rect_MainAreaTitle = new TRectangle(Layout_Detail);
  Rect_MainAreaTitle->setObjectName(QStringLiteral("Rect_MainAreaTitle"));
  Rect_MainAreaTitle->setFixedHeight(25);
  Rect_MainAreaTitle->OnMouseDown = [this](TRectangle* s, Qt::MouseButton b, QPointF p) {
    Rect_MainAreaTitleMouseDown(s, b, p);
  };
  auto* th = new QHBoxLayout(Rect_MainAreaTitle);
  th->setContentsMargins(8, 0, 0, 0);
  th->setSpacing(0);
  lbl_AppTitle = MakeLabel(QString(), Rect_MainAreaTitle, QStringLiteral("lbl_AppTitle"));
  lbl_AppTitle->setStyleSheet(QStringLiteral("color:#7A8694;"));
  lbl_AppTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
  th->addWidget(lbl_AppTitle, 1);

  Button_Ontop = new TRectangle(Rect_MainAreaTitle);
  Button_Ontop->setObjectName(QStringLiteral("Button_Ontop"));
  Button_Ontop->setToolTip(QStringLiteral("窗口置顶"));
  ChromeButtonHandlers(Button_Ontop, false);
  Image_OnTop = new TGlyph(TGlyph::Kind::Pin, Button_Ontop);
  Image_OnTop->setObjectName(QStringLiteral("Image_OnTop"));
  Button_Ontop->layout()->addWidget(Image_OnTop);
  Button_Ontop->OnClick = [this](TRectangle*) { Button_OntopClick(); };
  th->addWidget(Button_Ontop);

  Button_Mini = new TRectangle(Rect_MainAreaTitle);
  Button_Mini->setObjectName(QStringLiteral("Button_Mini"));
  Button_Mini->setToolTip(QStringLiteral("最小化"));
  ChromeButtonHandlers(Button_Mini, false);
  Button_Mini->layout()->addWidget(new TGlyph(TGlyph::Kind::Minimise, Button_Mini));
  Button_Mini->OnClick = [this](TRectangle*) { Button_MiniClick(); };
  th->addWidget(Button_Mini);

  Button_Close = new TRectangle(Rect_MainAreaTitle);
  Button_Close->setObjectName(QStringLiteral("Button_Close"));
  Button_Close->setToolTip(QStringLiteral("关闭"));
  ChromeButtonHandlers(Button_Close, true);
  Image_Close = new TGlyph(TGlyph::Kind::Close, Button_Close);
  Image_Close->setObjectName(QStringLiteral("Image_Close"));
  Button_Close->layout()->addWidget(Image_Close);
  Button_Close->OnClick = [this](TRectangle*) { Button_CloseClick(); };
  th->addWidget(Button_Close);
  v->addWidget(Rect_MainAreaTitle);

  Rect_RightTabTitle = new TRectangle(Layout_Detail);
  Rect_RightTabTitle->setObjectName(QStringLiteral("Rect_RightTabTitle"));
  Rect_RightTabTitle->setFixedHeight(25);
  Rect_RightTabTitle->OnMouseDown = [this](TRectangle* s, Qt::MouseButton b, QPointF p) {
    Rect_MainAreaTitleMouseDown(s, b, p);
  };
  auto* rh = new QHBoxLayout(Rect_RightTabTitle);
  rh->setContentsMargins(4, 0, 4, 0);
  auto makeNav = [this](TRectangle*& field, const char* name, int tag, const char* hint, TGlyph::Kind kind) {
    field = new TRectangle(Rect_RightTabTitle);
    field->setObjectName(QString::fromLatin1(name));
    SetWidgetTag(field, tag);
    field->setToolTip(QString::fromUtf8(hint));
    field->setFixedSize(30, 25);
    field->SetFill(kChromeNormal);
    field->setCursor(Qt::PointingHandCursor);
    field->setFocusPolicy(Qt::TabFocus);  // Enter or Space presses it
    auto* l = new QHBoxLayout(field);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new TGlyph(kind, field));
    TRectangle* b = field;
    b->OnMouseEnter = [b](TRectangle*) { b->SetFill(kChromeEnter); };
    b->OnMouseLeave = [b](TRectangle*) { b->SetFill(kChromeNormal); };
  };
  makeNav(Button_RightTabBack, "Button_RightTabBack", 1, "后退", TGlyph::Kind::Back);
  makeNav(Button_RightTabRefresh, "Button_RightTabRefresh", 2, "前进", TGlyph::Kind::Refresh);
  Button_RightTabBack->OnClick = [this](TRectangle*) { Button_RightTabBackClick(); };
  Button_RightTabRefresh->OnClick = [this](TRectangle*) { Button_RightTabRefreshClick(); };
  lbl_TabItemTitle = MakeLabel(QString(), Rect_RightTabTitle, QStringLiteral("lbl_TabItemTitle"));
  lbl_TabItemTitle->setAlignment(Qt::AlignCenter);
  QFont tf = lbl_TabItemTitle->font();
  tf.setPixelSize(18);
  lbl_TabItemTitle->setFont(tf);
  lbl_TabItemTitle->setStyleSheet(QStringLiteral("color:#2A588C;"));
  lbl_TabItemTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
  rh->addWidget(Button_RightTabBack);
  rh->addWidget(lbl_TabItemTitle, 1);
  rh->addWidget(Button_RightTabRefresh);
  v->addWidget(Rect_RightTabTitle);

  TabControl_Page = new QStackedWidget(Layout_Detail);
  TabControl_Page->setObjectName(QStringLiteral("TabControl_Page"));
  v->addWidget(TabControl_Page, 1);

  TabItem_Invite = new TInvitePage(this);
  TabItem_Options = new TOptionsPage();
  TabItem_Gongdan = new TGongDanPage(this);
  TabControl_Page->addWidget(TabItem_Invite);
  TabControl_Page->addWidget(TabItem_Options);
  TabControl_Page->addWidget(TabItem_Gongdan);
  // Bound after the fixed pages exist, so the first change seen is a real one.
  connect(TabControl_Page, &QStackedWidget::currentChanged, this, [this] { TabControl_PageChange(); });
}

void TFormKelCalculator::paintEvent(QPaintEvent*) {
  // A soft grey glow in the 4-unit padding around the window's content.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 4; ++i) {
    QColor c(0x80, 0x80, 0x80, 10 + i * 12);
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5), 6 - i, 6 - i);
  }
  if (startMode_ == TStartMode::AfterFirstPaint && !startupPosted_) {
    startupPosted_ = true;
    // Queued, so the first frame reaches the screen before the rest of the creation runs; the
    // first calculator is put on the screen before the invisible rest of the list is built.
    QTimer::singleShot(0, this, [this] {
      if (closing_) return;
      OpenFirstCalculator();
      if (isVisible()) repaint();
      QTimer::singleShot(0, this, [this] { CompleteStartup(); });
    });
  }
}

// ---------------------------------------------------------------- list

void TFormKelCalculator::BuildToolButtonList() { BuildToolButtonBoxes(std::numeric_limits<int>::max()); }

void TFormKelCalculator::BuildToolButtonBoxes(int Rows) {
  if (nextToolSlot_ > 99) return;
  THostFunc* host = GetHostFunc();
  QList<int> ids = host->List_Plugin.keys();
  std::sort(ids.begin(), ids.end());

  auto* lv = qobject_cast<QVBoxLayout*>(ToolButtonListContent->layout());
  Panel_Background->setUpdatesEnabled(false);
  int insertAt = lv->indexOf(Rect_bottom);
  int rowsBuilt = 0;
  while (nextToolSlot_ <= 99 && rowsBuilt < Rows) {
    const int i = nextToolSlot_++;
    QList<int> inSlot;
    for (int id : ids) {
      if (PluginCategory(id) == i) inSlot.append(id);
    }
    // A slot without calculators would only be a hidden box: none is made.
    if (inSlot.isEmpty()) continue;
    rowsBuilt += 1 + int(inSlot.size());

    auto* box = new TCategoryBox(ToolButtonListContent);
    box->setObjectName(QStringLiteral("Layout_CategoryBox_%1").arg(i));
    auto* header = new TRectangle(box);
    header->setObjectName(QStringLiteral("Rect_CategoryName_%1").arg(i));
    SetWidgetTag(header, 100);
    header->TagString = kStateCategoryExpended;
    header->setCursor(Qt::PointingHandCursor);
    header->OnClick = [this](TRectangle* s) { Rect_CategoryNameClick(s); };
    auto* hv = new QVBoxLayout(header);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(0);
    auto* hrow = new QHBoxLayout();
    hrow->setContentsMargins(0, 0, 0, 0);
    hrow->setSpacing(0);
    auto* arrow = new TGlyph(TGlyph::Kind::Arrow, header);
    arrow->setObjectName(QStringLiteral("Image1"));
    SetWidgetTag(arrow, 102);
    arrow->setFixedSize(32, 30);
    arrow->SetColor(kListText);
    // A name too long for a narrow list ends in "…" and shows whole as its tooltip; the label takes
    // the mouse's tooltip events (its clicks go on to the header).
    auto* name = new TElidedLabel(host->Arr_KelCategoryDefault[i], header);
    name->setObjectName(QStringLiteral("Text_CategoryBox"));
    SetWidgetTag(name, 101);
    SetTextColor(name, kListText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    hrow->addWidget(arrow);
    hrow->addWidget(name, 1);
    hv->addLayout(hrow, 1);
    auto* line = new QFrame(header);
    line->setObjectName(QStringLiteral("Line1"));
    SetWidgetTag(line, 103);
    line->setFixedHeight(1);
    SetLineColor(line, QColor(0xEB, 0xF0, 0xF5));
    hv->addWidget(line);

    for (int id : inSlot) {
      Tplugin_P* plugin = host->List_Plugin.value(id);
      auto* b = new TRectangle(box);
      b->setObjectName(QStringLiteral("Rect_ToolButton_%1").arg(id));
      SetWidgetTag(b, id);
      b->SetRadius(3);
      b->setCursor(Qt::PointingHandCursor);
      b->setToolTip(plugin->FHint);
      plugin->FTool_Button = b;
      b->SetFill(plugin->FOntopLock ? kToolButtonPinned : kToolButtonNormal);
      b->OnMouseDown = [this](TRectangle* s, Qt::MouseButton mb, QPointF p) { Rect_ToolButtonMouseDown(s, mb, p); };
      b->OnMouseUp = [this](TRectangle* s, Qt::MouseButton mb, QPointF p) { Rect_ToolButtonMouseUp(s, mb, p); };
      b->OnMouseEnter = [this](TRectangle* s) { Rect_ToolButtonMouseEnter(s); };
      b->OnMouseLeave = [this](TRectangle* s) { Rect_ToolButtonMouseLeave(s); };
      b->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(b, &QWidget::customContextMenuRequested, this,
              [this, b](const QPoint& p) { PopupMenu_ToolButton->popup(b->mapToGlobal(p)); });
      auto* bl = new QHBoxLayout(b);
      bl->setContentsMargins(8, 0, 4, 0);
      bl->setSpacing(4);
      auto* dot = new TRectangle(b);
      dot->setObjectName(QStringLiteral("Circle1"));
      SetWidgetTag(dot, 106);
      dot->setFixedSize(16, 4);
      dot->SetFill(QColor(0xE0, 0x69, 0x66));
      dot->SetRadius(2);
      dot->setAttribute(Qt::WA_TransparentForMouseEvents);
      bl->addWidget(dot, 0, Qt::AlignVCenter);
      // A title too long for a narrow list ends in "…" rather than losing its last characters.
      auto* text = new TElidedLabel(plugin->FTitle, b);
      text->setObjectName(QStringLiteral("Text_ToolButton"));
      SetWidgetTag(text, 105);
      text->setContentsMargins(4, 5, 5, 5);
      SetTextColor(text, kListText);
      text->setAttribute(Qt::WA_TransparentForMouseEvents);
      bl->addWidget(text, 1);
      auto* pin = new TGlyph(TGlyph::Kind::Pin, b);
      pin->setObjectName(QStringLiteral("Image_OntopLock"));
      SetWidgetTag(pin, 107);
      pin->setFixedSize(16, 16);
      pin->SetRotation(45);
      pin->setVisible(plugin->FOntopLock);
      bl->addWidget(pin);
      if (!First_ToolButton) First_ToolButton = b;
    }
    box->ApplyStateHeight();
    lv->insertWidget(insertAt++, box);
    lv->insertSpacing(insertAt++, 8);  // the box's bottom margin
  }
  Panel_Background->setUpdatesEnabled(true);
}

void TFormKelCalculator::Rect_CategoryNameClick(TRectangle* Sender) { ToggleCategoryBox(Sender); }

void TFormKelCalculator::Rect_ToolButtonMouseDown(TRectangle*, Qt::MouseButton, QPointF Pos) {
  X1 = Pos.x();
  Y1 = Pos.y();
}

void TFormKelCalculator::Rect_ToolButtonMouseUp(TRectangle* Sender, Qt::MouseButton, QPointF Pos) {
  if (!Sender) return;
  // A longer move is a scroll or a drag, not a click.
  if (std::hypot(Pos.x() - X1, Pos.y() - Y1) > 5) return;
  // A click before the first calculator has opened comes after it, as the creation order has it.
  OpenFirstCalculator();
  OpenFromButton(Sender);
  ShowPageOnPhone();
}

void TFormKelCalculator::OpenFirstCalculator() {
  if (firstOpened_) return;
  firstOpened_ = true;
  // An empty list has no first calculator to open.
  if (First_ToolButton) OpenFromButton(First_ToolButton);
}

void TFormKelCalculator::OpenFromButton(TRectangle* Sender) {
  QWidget* previous = TabControl_Page->currentWidget();
  ShowPluginTab(Sender, TabControl_Page, lbl_TabItemTitle);
  UpdateTabHistory(previous, TabControl_Page->currentWidget());
}

void TFormKelCalculator::Rect_ToolButtonMouseEnter(TRectangle* Sender) {
  if (!Sender || Sender == SelectedToolButton()) return;
  if (!GetHostFunc()->List_Plugin.contains(WidgetTag(Sender))) return;
  Sender->SetFill(kToolButtonHover);
}

void TFormKelCalculator::Rect_ToolButtonMouseLeave(TRectangle* Sender) {
  if (!Sender || Sender == SelectedToolButton()) return;
  if (!GetHostFunc()->List_Plugin.contains(WidgetTag(Sender))) return;
  Sender->SetFill(ToolButtonNormalFill(Sender));
}

void TFormKelCalculator::OpenCalculator(int Fid) {
  CompleteStartup();  // the calculator's button may lie below the first screen
  Tplugin_P* p = GetHostFunc()->List_Plugin.value(Fid, nullptr);
  auto* b = p ? qobject_cast<TRectangle*>(p->FTool_Button.data()) : nullptr;
  if (!b) return;
  Rect_ToolButtonMouseDown(b, Qt::LeftButton, QPointF(0, 0));
  Rect_ToolButtonMouseUp(b, Qt::LeftButton, QPointF(0, 0));
}

QWidget* TFormKelCalculator::CalculatorPage(int Fid) const {
  Tplugin_P* p = GetHostFunc()->List_Plugin.value(Fid, nullptr);
  auto* b = p ? qobject_cast<TRectangle*>(p->FTool_Button.data()) : nullptr;
  return b ? qobject_cast<QWidget*>(b->TagObject.data()) : nullptr;
}

QWidget* TFormKelCalculator::ActivePage() const { return TabControl_Page->currentWidget(); }

void TFormKelCalculator::Edit_searchTyping() { ApplySearch(); }

void TFormKelCalculator::ApplySearch() {
  CompleteStartup();  // a search covers the whole list
  const QString text = Edit_search->text();
  Image_SearchClear->setVisible(!TrimWs(text).isEmpty());
  FilterToolButtonList(VertScrollBox_ToolButtonList, text);
  // The first match is brought into view wherever the list was scrolled.
  if (!TrimWs(text).isEmpty()) {
    if (TRectangle* first = FirstVisibleToolButton()) ScrollListTo(first);
  }
}

// ---------------------------------------------------------------- the list by keyboard

QList<TRectangle*> TFormKelCalculator::ListEntries() const {
  QList<TRectangle*> out;
  QLayout* lv = ToolButtonListContent->layout();
  for (int i = 0; i < lv->count(); ++i) {
    auto* box = qobject_cast<TCategoryBox*>(lv->itemAt(i)->widget());
    if (!box || box->isHidden()) continue;
    if (TRectangle* h = box->Header()) out << h;
    if (box->Folded()) continue;
    for (QObject* c : box->children()) {
      auto* b = qobject_cast<TRectangle*>(c);
      if (b && WidgetTag(b) > 1000 && !b->isHidden()) out << b;
    }
  }
  return out;
}

TRectangle* TFormKelCalculator::FirstVisibleToolButton() const {
  for (TRectangle* e : ListEntries())
    if (WidgetTag(e) > 1000) return e;
  return nullptr;
}

void TFormKelCalculator::ShowListCursor(bool on) {
  listCursorShown_ = on;
  if (listCursor_) listCursor_->SetFocusMark(on);
}

void TFormKelCalculator::SetListCursor(TRectangle* Entry) {
  if (listCursor_ && listCursor_ != Entry) listCursor_->SetFocusMark(false);
  listCursor_ = Entry;
  if (!Entry) return;
  Entry->SetFocusMark(listCursorShown_);
  ScrollListTo(Entry);
}

void TFormKelCalculator::ScrollListTo(QWidget* Entry) {
  if (!Entry) return;
  ToolButtonListContent->layout()->activate();
  VertScrollBox_ToolButtonList->ensureWidgetVisible(Entry, 0, 8);
  // Boxes that just changed height are placed at the next layout pass: look again then.
  QPointer<QWidget> e(Entry);
  QTimer::singleShot(0, this, [this, e] {
    if (e && !closing_) VertScrollBox_ToolButtonList->ensureWidgetVisible(e, 0, 8);
  });
}

void TFormKelCalculator::ActivateListEntry(TRectangle* Entry) {
  if (!Entry) return;
  if (WidgetTag(Entry) == 100) {
    Rect_CategoryNameClick(Entry);
    return;
  }
  Rect_ToolButtonMouseDown(Entry, Qt::LeftButton, QPointF(0, 0));
  Rect_ToolButtonMouseUp(Entry, Qt::LeftButton, QPointF(0, 0));
}

bool TFormKelCalculator::SearchKey(QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (e->key()) {
    case Qt::Key_Down: {
      CompleteStartup();
      // Into the list: on the first match while a search filters it, else on its first entry.
      const QList<TRectangle*> entries = ListEntries();
      TRectangle* to = TrimWs(Edit_search->text()).isEmpty() ? (entries.isEmpty() ? nullptr : entries.first())
                                                             : FirstVisibleToolButton();
      if (!to) return true;
      VertScrollBox_ToolButtonList->setFocus(Qt::OtherFocusReason);
      SetListCursor(to);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CompleteStartup();
      if (TRectangle* first = FirstVisibleToolButton()) {
        SetListCursor(first);
        ActivateListEntry(first);
      }
      return true;
    default: return false;
  }
}

bool TFormKelCalculator::ListKey(QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const QList<TRectangle*> entries = ListEntries();
  if (entries.isEmpty()) return false;
  qsizetype at = listCursor_ ? entries.indexOf(listCursor_.data()) : -1;
  if (at < 0 && listCursor_) {
    // Its category was folded meanwhile: the mark goes to the category's header.
    if (auto* box = qobject_cast<TCategoryBox*>(listCursor_->parentWidget())) at = entries.indexOf(box->Header());
  }
  TRectangle* cur = at >= 0 ? entries[at] : nullptr;
  switch (e->key()) {
    case Qt::Key_Down: SetListCursor(entries[at < 0 ? 0 : std::min(at + 1, entries.size() - 1)]); return true;
    case Qt::Key_Up:
      if (at == 0) {
        Edit_search->setFocus(Qt::BacktabFocusReason);  // above the first entry: the search box
        return true;
      }
      SetListCursor(entries[at < 0 ? 0 : at - 1]);
      return true;
    case Qt::Key_Home: SetListCursor(entries.first()); return true;
    case Qt::Key_End: SetListCursor(entries.last()); return true;
    case Qt::Key_Left:
      // On a calculator: to its category; on an open category: folds it.
      if (cur && WidgetTag(cur) > 1000) {
        if (auto* box = qobject_cast<TCategoryBox*>(cur->parentWidget())) SetListCursor(box->Header());
      } else if (cur && cur->TagString != kStateCategoryClosed) {
        Rect_CategoryNameClick(cur);
      }
      return true;
    case Qt::Key_Right:
      if (cur && WidgetTag(cur) == 100 && cur->TagString == kStateCategoryClosed) Rect_CategoryNameClick(cur);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (e->isAutoRepeat()) return true;
      if (!cur) {
        SetListCursor(entries.first());
        return true;
      }
      ActivateListEntry(cur);
      SetListCursor(cur);
      return true;
    default: return false;
  }
}

bool TFormKelCalculator::eventFilter(QObject* watched, QEvent* e) {
  if (closing_) return QWidget::eventFilter(watched, e);
  if (watched == VertScrollBox_ToolButtonList) {
    switch (e->type()) {
      case QEvent::FocusIn: {
        CompleteStartup();
        // The mark only for the keyboard: a click on a calculator is its own mark.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::MouseFocusReason) break;
        const QList<TRectangle*> entries = ListEntries();
        if (!listCursor_ || !entries.contains(listCursor_.data())) {
          TRectangle* selected = SelectedToolButton();
          SetListCursor(selected && entries.contains(selected) ? selected
                                                               : (entries.isEmpty() ? nullptr : entries.first()));
        }
        ShowListCursor(true);
        ScrollListTo(listCursor_);
        break;
      }
      case QEvent::FocusOut: ShowListCursor(false); break;
      case QEvent::KeyPress:
        if (ListKey(static_cast<QKeyEvent*>(e))) return true;
        break;
      default: break;
    }
    return false;
  }
  if (watched == Edit_search && e->type() == QEvent::KeyPress) return SearchKey(static_cast<QKeyEvent*>(e));
  if (watched == Img_UserFace) {
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool press = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space;
        if (press && !k->isAutoRepeat() && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
          Img_UserFaceClick();  // the pop-up takes the focus into itself
          return true;
        }
        break;
      }
      // The glow of the pointer shows the keyboard's visit too.
      case QEvent::FocusIn: Img_UserFaceMouseEnter(); break;
      case QEvent::FocusOut: Img_UserFaceMouseLeave(); break;
      default: break;
    }
    return false;
  }
  return QWidget::eventFilter(watched, e);
}

void TFormKelCalculator::Image_SearchClearClick() {
  CompleteStartup();
  // Pressed by the keyboard, the button goes away: the focus goes back to the search box.
  if (Image_SearchClear->hasFocus()) Edit_search->setFocus(Qt::OtherFocusReason);
  Image_SearchClear->hide();
  Edit_search->clear();
  FilterToolButtonList(VertScrollBox_ToolButtonList, QString());
}

// ---------------------------------------------------------------- pages and history

bool TFormKelCalculator::IsFixedPage(QWidget* Page) const {
  return Page == TabItem_Invite || Page == TabItem_Options || Page == TabItem_Gongdan;
}

void TFormKelCalculator::UpdateTabHistory(QWidget* Previous, QWidget* Current) {
  int p = -1;
  for (int i = 0; i < Last_TabItemList.size(); ++i) {
    if (Last_TabItemList[i] == Previous) {
      p = i;
      break;
    }
  }
  if (p < 0 || !Previous) {
    Last_TabItemList.clear();
  } else {
    while (Last_TabItemList.size() > p + 1) Last_TabItemList.removeLast();
  }
  if (!Current) return;
  int c = -1;
  for (int i = 0; i < Last_TabItemList.size(); ++i) {
    if (Last_TabItemList[i] == Current) {
      c = i;
      break;
    }
  }
  if (c < 0) {
    Last_TabItemList.append(Current);
  } else if (c != Last_TabItemList.size() - 1) {
    Last_TabItemList.move(c, Last_TabItemList.size() - 1);
  }
}

void TFormKelCalculator::ActivateWithSlide(QWidget* Target, bool Reverse) {
  // Slide the new page in from the side it came from.
  SlideToPage(TabControl_Page, Target, Reverse);
}

void TFormKelCalculator::Button_RightTabBackClick() {
  QWidget* active = TabControl_Page->currentWidget();
  if (TPhoneShell* phone = IsPhonePlatform() ? PhoneWindow() : nullptr) {
    // The phone goes back to its list; the options page is saved once the list is in view.
    if (active != TabItem_Options) {
      phone->ShowHomeTab(true);
      return;
    }
    QPointer<TFormKelCalculator> self(this);
    phone->ShowHomeTab(true, [self] {
      if (self) self->LeaveOptionsPage();
    });
    return;
  }
  int pos = -1;
  if (IsFixedPage(active)) {
    pos = Last_TabItemList.size();
  } else {
    for (int i = 0; i < Last_TabItemList.size(); ++i) {
      if (Last_TabItemList[i] == active) {
        pos = i;
        break;
      }
    }
  }
  if (pos <= 0) return;
  QWidget* target = Last_TabItemList[pos - 1];
  if (!target) return;
  DeselectToolButton();
  if (auto* tab = qobject_cast<TTabItem*>(target)) {
    if (auto* b = qobject_cast<TRectangle*>(tab->TagObject.data())) {
      SelectToolButton(b);
      if (Tplugin_P* p = GetHostFunc()->List_Plugin.value(WidgetTag(b), nullptr)) lbl_TabItemTitle->setText(p->FTitle);
    }
  }
  ActivateWithSlide(target, true);
}

void TFormKelCalculator::Button_RightTabRefreshClick() {
  QWidget* active = TabControl_Page->currentWidget();
  TQKImageButton* b = nullptr;
  if (active == TabItem_Invite) b = Button_invite;
  if (active == TabItem_Gongdan) b = Button_GongDan;
  if (!b) return;
  static_cast<TTabItem*>(active)->TagFloat = 0;
  btn_LeftButtonUp(b);
}

void TFormKelCalculator::btn_LeftButtonUp(TQKImageButton* Sender) {
  if (!Sender || leftButtonBusy_) return;
  CompleteStartup();
  // Detached while it runs: a second release meanwhile starts nothing.
  leftButtonBusy_ = true;
  try {
    switch (WidgetTag(Sender)) {
      case 2: Action_ShowTabItem_Invite(); break;
      case 3: Action_ShowTabItem_Gongdan(); break;
      case 4: {
        lbl_TabItemTitle->setText(QStringLiteral("设置"));
        TabItem_Options->PrepareToShow();
        TabControl_Page->setCurrentWidget(TabItem_Options);
        break;
      }
      default: break;
    }
    // The ticket page has no columns, and its close buttons carry the ticket id as their tag,
    // which must never read as a column tag.
    if (TabControl_Page->currentWidget() != TabItem_Gongdan) AutoLayoutColumns(TabControl_Page->currentWidget());
    DeselectToolButton();
    if (Popup1 && Popup1->isVisible()) Popup1->hide();
    ShowPageOnPhone();
  } catch (const std::exception& e) {
    ShowToastMsg(GetDialogHost(0, nullptr), QStringLiteral("出错：") + QString::fromUtf8(e.what()), 2000);
  } catch (...) {
    ShowToastMsg(GetDialogHost(0, nullptr), QStringLiteral("出错：未知错误"), 2000);
  }
  leftButtonBusy_ = false;
}

TPhoneShell* TFormKelCalculator::PhoneWindow() const { return phoneShell_; }

void TFormKelCalculator::SetPhoneShell(TPhoneShell* Shell) { phoneShell_ = Shell; }

void TFormKelCalculator::ReloadPage(TTabItem* Page) {
  if (Page == TabItem_Invite) btn_LeftButtonUp(Button_invite);
  if (Page == TabItem_Gongdan) btn_LeftButtonUp(Button_GongDan);
}

void TFormKelCalculator::ShowPageOnPhone() {
  if (TPhoneShell* phone = IsPhonePlatform() ? PhoneWindow() : nullptr) phone->ShowOthersTab();
}

QWidget* TFormKelCalculator::GetDialogHost(int Kind, QWidget* Fallback) {
  X_offset_Dialog = 0;
  SetDialogVerticalOffset(-50);
  if (Kind == 0 || Kind == 2 || Kind == 3) {
    // On the phone every message but the account pop-up's is shown over the phone's content.
    if (TPhoneShell* phone = IsPhonePlatform() ? PhoneWindow() : nullptr) return phone->ShellMessageArea();
  }
  switch (Kind) {
    case 0:
    case 2: return Rect_BackGround;
    case 1: SetDialogVerticalOffset(0); return Popup1->MessageArea();
    case 3: return Layout_Detail;
    default: return Fallback;
  }
}

// ---------------------------------------------------------------- chrome

void TFormKelCalculator::Rect_MainAreaTitleMouseDown(TRectangle* Sender, Qt::MouseButton Button, QPointF Pos) {
  windowMover_->Press(this, Button, Sender->mapToGlobal(Pos));
}

void TFormKelCalculator::Button_OntopClick() {
  const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (wasVisible) show();  // changing the flags hides a top-level window
  Image_OnTop->SetRotation(onTop ? 45 : 0);
}

void TFormKelCalculator::Button_MiniClick() { showMinimized(); }

void TFormKelCalculator::Button_CloseClick() { close(); }

void TFormKelCalculator::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (SizeGrip1) {
    SizeGrip1->move(width() - SizeGrip1->width() - 5, height() - SizeGrip1->height() - 5);
    SizeGrip1->raise();
  }
}

// ---------------------------------------------------------------- creation

void TFormKelCalculator::FormCreate() {
  createTimer_.start();
  // On the phone this window is never shown; it takes the platform's sizeable border.
  if (IsPhonePlatform()) setWindowFlag(Qt::FramelessWindowHint, false);
  DeselectToolButton();
  Button_RightTabRefresh->hide();
  Last_TabItemList.clear();

  TOptionFunc* opt = GetOptionFunc();
  opt->ReadOptions();  // its message is not shown here
  // A settings file set aside on the way in is said once, here, where the user now works.
  if (const QStringList notices = opt->TakeSetAsideNotices(); !notices.isEmpty())
    ShowToastMsg(GetDialogHost(0, nullptr), notices.join(QLatin1Char('\n')), 5000);
  // From here on every change saved to the options file, by this window or a calculator (the
  // storm formulas), starts the countdown; the file made for a new user above is no change.
  QPointer<TFormKelCalculator> self(this);
  opt->OnOptionsChanged = [self] {
    if (self && !self->closing_) self->StartDelaySyncOption();
  };
  Action_SyncWebOptions(false);

  PlaceOnScreen(ScreenArea());

  lbl_AppTitle->setText(QStringLiteral("Mervox (%1) %2").arg(QUrl(URL_Site()).host(), App_VersionText));

  // The first screen of the list: as many rows as the window is high.
  BuildToolButtonBoxes(height() / TCategoryBox::kButtonHeight + 1);
  // The keyboard starts in 搜索: typing finds a calculator, Down goes into the list.
  if (!IsPhonePlatform()) Edit_search->setFocus(Qt::OtherFocusReason);
  if (startMode_ == TStartMode::Immediate) CompleteStartup();
}

void TFormKelCalculator::CompleteStartup() {
  if (startupDone_) return;
  startupDone_ = true;
  OpenFirstCalculator();
  // The boxes below the first screen: not seen until the list is scrolled.
  BuildToolButtonList();
  MainFormShowWhatsNew();
  qCDebug(lcDiagnostics).noquote() << QStringLiteral("总时间=") + QString::number(createTimer_.elapsed());
}

void TFormKelCalculator::LayOutNow() { ::LayOutNow(this); }

bool TFormKelCalculator::MainFormShowWhatsNew() {
  if (ReadRunOnce(kWhatsNewFlag)) return false;
  // The card is placed by its host's size: lay a still hidden window out first.
  LayOutNow();
  QCoreApplication::processEvents();
  SizeGrip1->setEnabled(false);
  QPointer<TFormKelCalculator> self(this);
  ShowWhatsNew(GetDialogHost(0, nullptr), [self] {
    if (self) self->SizeGrip1->setEnabled(true);
    const QString err = WriteRunOnce(kWhatsNewFlag, true);
    if (self && !err.isEmpty()) ShowToastMsg(self->GetDialogHost(0, nullptr), err, 2000);
  });
  return true;
}

void TFormKelCalculator::Timer_DelaySyncOptionTimer() {
  if (Second_DelaySyncOption <= 0) {
    Timer_DelaySyncOption->stop();
    Action_SyncWebOptions(true);
  }
  --Second_DelaySyncOption;
}

void TFormKelCalculator::StartDelaySyncOption() {
  Second_DelaySyncOption = 15;
  Timer_DelaySyncOption->start();
}

// ---------------------------------------------------------------- leaving the options page

void TFormKelCalculator::TabControl_PageChange() {
  if (closing_) return;
  QWidget* active = TabControl_Page->currentWidget();
  Button_RightTabRefresh->setVisible(active == TabItem_Invite || active == TabItem_Gongdan);
  if (Last_TabItem && Last_TabItem == TabItem_Options && active != TabItem_Options) LeaveOptionsPage();
  Last_TabItem = active;
}

void TFormKelCalculator::LeaveOptionsPage() {
  TOptionFunc* o = GetOptionFunc();
  QStringList messages;
  QString markError;
  const bool changed = SaveOptionsPage(&markError);
  if (changed) ReCalcAllPlugins();
  if (!o->Fini_Options) {
    // No one is signed in yet, so there is no options file: the options hold for this run only,
    // and the user must not be told they were saved.
    messages << kMsgOptionsNotStored;
  } else if (changed || o->OptionsChangeKept()) {
    // A saved change starts the countdown (OnOptionsChanged). A change whose save failed before
    // is saved with it, or alone: "保存成功" only once the file holds it.
    if (const QString err = o->WriteOptions(); !err.isEmpty()) messages << err;
  }
  if (const QString invalid = TabItem_Options->InvalidFieldsText(); !invalid.isEmpty()) messages << invalid;
  // Turning sync on is saved like any option: its failure says so.
  if (!markError.isEmpty() && !messages.contains(markError)) messages << markError;
  ShowToastMsg(GetDialogHost(3, nullptr),
               messages.isEmpty() ? QStringLiteral("保存成功") : messages.join(QLatin1Char('\n')), 2000);
}

// ---------------------------------------------------------------- closing

void TFormKelCalculator::closeEvent(QCloseEvent* e) {
  if (!FormClose()) return e->ignore();
  QWidget::closeEvent(e);
}

QString TFormKelCalculator::SaveWaitingOptions() {
  TOptionFunc* o = GetOptionFunc();
  // A change whose save failed earlier (on leaving the options page, in the storm formulas) is
  // saved now too: nothing else would ever write it.
  bool changed = optionsUnsaved_ || o->OptionsChangeKept();
  if (TabControl_Page->currentWidget() == TabItem_Options && SaveOptionsPage()) changed = true;
  if (o->AutoRestoreFormSize) {
    if (width() != o->Form_Width || height() != o->Form_Height) {
      o->Form_Width = width();
      o->Form_Height = height();
      changed = true;
    }
  }
  // A change made now, or one still waiting for its countdown, reaches the server before the
  // window goes: a request left running would end with it.
  if (!changed) {
    SyncPendingOptionsNow();
    return QString();
  }
  const QString err = o->WriteOptions();
  if (err.isEmpty()) {
    optionsUnsaved_ = false;
    Timer_DelaySyncOption->stop();
    SyncWebOptionsNow();
    return QString();
  }
  optionsUnsaved_ = true;
  return err;
}

bool TFormKelCalculator::SaveOptionsOnClose() {
  if (closing_) return true;
  if (closeUnsaved_) {
    SyncPendingOptionsNow();  // what was saved before still goes up
    return true;
  }
  const QString err = SaveWaitingOptions();
  if (err.isEmpty()) return true;
  // The window stays until the user has read why the options were not saved (the words the
  // options page says) and chosen to close without them.
  // Closed with no window of it shown there is no one to ask: the window goes. (Signing out asks
  // before the login form takes the window's place.)
  const QWidget* shown = PhoneWindow() ? PhoneWindow()->ShellWindow() : this;
  if (!shown->isVisible()) return true;
  QPointer<TFormKelCalculator> self(this);
  ShowQueryDialog(
      GetDialogHost(0, nullptr), err + QStringLiteral("|设置未保存，仍要关闭吗？"),
      [self](int button) {
        if (!self || button != 1) return;
        self->closeUnsaved_ = true;
        if (TPhoneShell* phone = self->PhoneWindow()) {
          phone->ShellWindow()->close();
        } else {
          self->close();
        }
      },
      QStringLiteral("返 回|关 闭"));
  return false;
}

void TFormKelCalculator::SaveOptionsBeforeSignOut(const std::function<void()>& SignOut) {
  const QString err = closeUnsaved_ ? QString() : SaveWaitingOptions();
  if (err.isEmpty()) return SignOut();
  // Signed out, the window is hidden and then closed with no one to ask: the user chooses now.
  QPointer<TFormKelCalculator> self(this);
  ShowQueryDialog(
      GetDialogHost(0, nullptr), err + QStringLiteral("|设置未保存，仍要退出登录吗？"),
      [self, SignOut](int button) {
        if (!self || button != 1) return;
        // The hidden window's closing does not try again (it would hold the login form up).
        self->closeUnsaved_ = true;
        SignOut();
      },
      QStringLiteral("返 回|退出登录"));
}

bool TFormKelCalculator::FormClose() {
  if (closing_) return true;
  if (!SaveOptionsOnClose()) return false;
  hide();
  closing_ = true;
  Timer_DelaySyncOption->stop();
  Last_TabItemList.clear();
  // The phone window that shows this window's parts cannot outlive it.
  if (TPhoneShell* phone = PhoneWindow()) phone->ShellWindow()->close();
  return true;
}

// ---------------------------------------------------------------- self-test

void TFormKelCalculator::btn_TestClick() {
  TSelfTestSettings s;
  s.AboveId = 5000;
  s.ActionsPerPlugin = 100;
  s.PauseMs = 1000;
  s.Seed = QRandomGenerator::global()->generate();
  RunCalculatorSelfTest(this, s, [](const QString& line) { qCDebug(lcDiagnostics).noquote() << line; });
}
