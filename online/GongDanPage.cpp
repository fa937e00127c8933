#include "GongDanPage.h"

#include "IniFile.h"
#include "PageParts.h"

#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitLoginFunc.h"
#include "UnitNetAsyncFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QBuffer>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kGDToastMs = 2000;
constexpr int kGDPostedToastMs = 1000;
constexpr int kGDWaitAfterPostMs = 1000;
constexpr double kGDMaxAttachmentKB = 10240;
constexpr int kGDNewPanelHeight = 330;
// The least the ticket's text field and the conversation show before the page scrolls instead.
constexpr int kGDMemoMinLines = 3;
constexpr int kGDConversationMinHeight = 90;
constexpr int kGDAttachRowHeight = 30;
constexpr int kGDPanelSpacing = 8;
// The message template: margins 8 / 8 / 8 / 4 around each item, the face circle, and where the
// text label starts.
constexpr int kGDItemMarginLeft = 8;
constexpr int kGDItemMarginTop = 8;
constexpr int kGDItemMarginRight = 8;
constexpr int kGDItemMarginBottom = 4;
constexpr int kGDFaceSize = 36;
constexpr int kGDTextLeft = 52;
constexpr int kGDTextTop = 30;
constexpr int kGDTextRight = 8;
constexpr int kGDTextBottom = 4;
constexpr int kGDMarkerHeight = 20;
constexpr int kGDEmptyConversationHeight = 10;

const QColor kGDChosenFill(0x33, 0x7A, 0xB7);
const QColor kGDChosenStroke(0x2E, 0x6D, 0xA4);
const QColor kGDOtherFill(0xAD, 0xAD, 0xAD);
const QColor kGDOtherStroke(0xD4, 0xD4, 0xD4);

const QString kGDClosedState = QStringLiteral("已关闭");
const QString kGDClosedToast = QStringLiteral("已经成功关闭");
const QString kGDPostedToast = QStringLiteral("提交成功，请等待客服处理！");
const QString kGDTooLarge = QStringLiteral("文件超过10M，请联系在线客服发送");

// The staff's face: a head and shoulders on blue, drawn so that no picture file is needed.
QPixmap GongDanStaffPicture() {
  QPixmap pm(64, 64);
  pm.fill(QColor(0x33, 0x7A, 0xB7));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(22, 12, 20, 20));
  p.drawEllipse(QRectF(12, 36, 40, 40));
  return pm;
}

// A paper clip for the attachment marker.
QPixmap GongDanClipPicture() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x66, 0x66, 0x66), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 3);
  p.drawLine(QPointF(8, 4), QPointF(8, 11));
  return pm;
}

// One conversation item: its children keep their places when the item is resized (the time at
// the right, the text filling the rest).
class TGongDanItemRect : public TRectangle {
 public:
  using TRectangle::TRectangle;
  // Places the time at the right and lets the text fill the rest; a hidden item gets its
  // resize events only once shown, so the page also calls this itself.
  void PlaceParts() {
    if (auto* time = qobject_cast<QLabel*>(FindChildByTag(this, 103))) {
      time->move(width() - kGDItemMarginRight - time->width(), kGDItemMarginTop);
    }
    if (auto* text = qobject_cast<QLabel*>(FindChildByTag(this, 104))) {
      text->setGeometry(kGDTextLeft, kGDTextTop, std::max(10, width() - kGDTextLeft - kGDTextRight),
                        std::max(1, height() - kGDTextTop - kGDTextBottom));
      PlaceMarker(text);
    }
  }

  // The height its text needs at `width` (the measure of AddGongDanItem), with the attachment
  // marker's row when it has one.
  int FitHeight(int width) const {
    auto* text = qobject_cast<QLabel*>(FindChildByTag(const_cast<TGongDanItemRect*>(this), 104));
    if (!text) return height();
    QRectF measured;
    MeasureTextRect(text->font(), text->text(), measured, std::max(10, width - kGDTextLeft - kGDTextRight));
    int h = static_cast<int>(std::ceil(measured.height())) + kGDTextTop + 30;
    if (auto* marker = qobject_cast<QWidget*>(FindChildByTag(const_cast<TGongDanItemRect*>(this), 105));
        marker && !marker->isHidden())
      h += marker->height() + 8;
    return h;
  }
  // Set once the item holds its message: from then on its height follows its width.
  bool fitsText = false;

 private:
  // The attachment marker stands below the text as measured at the label's present width, in
  // the row the item keeps for it: an item first measured at another width (the page not yet
  // laid out) would otherwise leave it where the text no longer reaches, outside the label.
  void PlaceMarker(QLabel* text) {
    auto* marker = qobject_cast<QWidget*>(FindChildByTag(this, 105));
    if (!marker || marker->isHidden()) return;
    QRectF measured;
    MeasureTextRect(text->font(), text->text(), measured, text->width());
    const int textRows = text->height() - marker->height() - 8;
    marker->move(0, static_cast<int>((textRows + measured.height()) / 2 + 6));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    TRectangle::resizeEvent(e);
    // An item is first measured at the width the conversation had before the page was laid out;
    // when the layout gives it its real width, it takes the height its text needs there.
    if (fitsText && e->size().width() != e->oldSize().width()) {
      const int h = FitHeight(width());
      if (h != height()) {
        setFixedHeight(h);
        RefitConversation(parentWidget());
      }
    }
    PlaceParts();
  }

 private:
  // The conversation is as tall as its items with their margins, and the empty conversation's 10.
  static void RefitConversation(QWidget* conversation) {
    if (!conversation) return;
    int total = kGDEmptyConversationHeight;
    for (QObject* c : conversation->children())
      if (auto* item = dynamic_cast<TGongDanItemRect*>(c); item && !item->isHidden())
        total += item->height() + kGDItemMarginTop + kGDItemMarginBottom;
    conversation->setFixedHeight(total);
  }
};

// Builds an item like the template: face (Tag 101), name (102), time (103), text (104) holding
// the attachment marker (105).
TGongDanItemRect* MakeGongDanItem(QWidget* parent) {
  auto* item = new TGongDanItemRect(parent);
  item->SetFill(Qt::white);
  item->SetStroke(QColor(0xE6, 0xE6, 0xE6));
  item->SetRadius(3);
  auto* face = new QLabel(item);
  SetWidgetTag(face, 101);
  face->setGeometry(kGDItemMarginLeft, kGDItemMarginTop, kGDFaceSize, kGDFaceSize);
  auto* name = PlainLabel(item, QString());
  SetWidgetTag(name, 102);
  name->setStyleSheet(QStringLiteral("color:#2A588C;"));
  name->move(kGDTextLeft, kGDItemMarginTop);
  auto* time = PlainLabel(item, QString());
  SetWidgetTag(time, 103);
  time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  time->setStyleSheet(QStringLiteral("color:#999999;"));
  auto* text = PlainLabel(item, QString());
  SetWidgetTag(text, 104);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* marker = new QWidget(text);
  SetWidgetTag(marker, 105);
  auto* mh = new QHBoxLayout(marker);
  mh->setContentsMargins(0, 0, 0, 0);
  mh->setSpacing(2);
  auto* clip = new QLabel(marker);
  clip->setPixmap(GongDanClipPicture());
  mh->addWidget(clip);
  auto* markerText = new QLabel(QStringLiteral("含有附件"), marker);
  markerText->setStyleSheet(QStringLiteral("color:#FF8A00;"));
  mh->addWidget(markerText);
  marker->setFixedHeight(kGDMarkerHeight);
  marker->adjustSize();
  marker->hide();
  return item;
}

TQKColorButton* GongDanButton(QWidget* parent, const char* name, const char* text, TQKColorButton::TEnumButtonType type,
                              int width) {
  auto* b = new TQKColorButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->SetButtonType(type);
  b->setText(QString::fromUtf8(text));
  b->setFixedSize(width, 30);
  return b;
}

TRectangle* GongDanPanel(QWidget* parent, const char* name) {
  auto* r = new TRectangle(parent);
  r->setObjectName(QString::fromLatin1(name));
  r->SetFill(Qt::white);
  r->SetStroke(QColor(0xE0, 0xE0, 0xE0));
  r->SetRadius(3);
  return r;
}

// An attachment row: the file's text (its path kept in the label) and the "删除" link.
void BuildGongDanAttachRow(QWidget* parent, const char* rowName, const char* labelName, const char* linkName,
                           TRectangle*& row, TTagLabel*& label, QLabel*& link) {
  row = new TRectangle(parent);
  row->setObjectName(QString::fromLatin1(rowName));
  row->SetFill(QColor(0xF1, 0xF6, 0xEF));
  row->setFixedHeight(kGDAttachRowHeight);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(6, 0, 6, 0);
  label = new TTagLabel(row);
  label->setObjectName(QString::fromLatin1(labelName));
  label->setTextFormat(Qt::PlainText);
  h->addWidget(label, 1);
  link = new QLabel(QStringLiteral("删除"), row);
  link->setObjectName(QString::fromLatin1(linkName));
  link->setStyleSheet(QStringLiteral("color:#E64340;"));
  link->setContentsMargins(4, 2, 4, 2);  // room for the focus ring around the text
  h->addWidget(link);
}

void SetSwitchLook(TRectangle* r, bool chosen) {
  r->SetFill(chosen ? kGDChosenFill : kGDOtherFill);
  r->SetStroke(chosen ? kGDChosenStroke : kGDOtherStroke);
  if (chosen) r->raise();
}

}  // namespace

bool ParseGongDanItem(const QString& Entry, TGongDanItem& Item) {
  const qsizetype a = Entry.indexOf(QLatin1Char('|'));
  const qsizetype b = a < 0 ? -1 : Entry.indexOf(QLatin1Char('|'), a + 1);
  const qsizetype c = b < 0 ? -1 : Entry.indexOf(QLatin1Char('|'), b + 1);
  const qsizetype last = Entry.lastIndexOf(QLatin1Char('|'));
  if (c < 0 || last <= c) return false;
  Item.Mark = Entry.left(a);
  Item.Name = Entry.mid(a + 1, b - a - 1);
  Item.Time = Entry.mid(b + 1, c - b - 1);
  Item.Text = Entry.mid(c + 1, last - c - 1);
  Item.Attachment = TrimWs(Entry.mid(last + 1)) == QLatin1String("1");
  return true;
}

QString GongDanAttachmentText(const QString& FileName, double SizeKB) {
  QString number = QString::number(SizeKB, 'f', 1);
  const bool negative = number.startsWith(QLatin1Char('-'));
  qsizetype point = number.indexOf(QLatin1Char('.'));
  for (qsizetype i = point - 3; i > (negative ? 1 : 0); i -= 3) number.insert(i, QLatin1Char(','));
  return QStringLiteral("附件：%1  大小：%2KB").arg(FileName, number);
}

// ---------------------------------------------------------------- building

TGongDanPage::TGongDanPage(TPageHost* Host, QWidget* parent)
    : TServicePage(Host, QStringLiteral("GetGongDanList"), parent) {
  setObjectName(QStringLiteral("TabItem_Gongdan"));
  // The page scrolls where the window is too low for it (the smallest window, a high scale on a
  // small screen): every field and button stays within reach, never squeezed to a strip.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  vsBox_GongDan = NewPageScroll(this, QStringLiteral("vsBox_GongDan"), false);
  outer->addWidget(vsBox_GongDan);
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("vsBox_GongDanContent"));
  vsBox_GongDan->setWidget(body);
  auto* page = new QVBoxLayout(body);
  page->setContentsMargins(8, 8, 8, 8);
  page->setSpacing(kGDPanelSpacing);

  // The switch between the two halves.
  Rect_GDSwitchBack = new TRectangle(this);
  Rect_GDSwitchBack->setObjectName(QStringLiteral("Rect_GDSwitchBack"));
  Rect_GDSwitchBack->setFixedSize(240, 32);
  auto* sh = new QHBoxLayout(Rect_GDSwitchBack);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(0);
  const auto half = [&](TRectangle*& r, const char* name, const char* text) {
    r = new TRectangle(Rect_GDSwitchBack);
    r->setObjectName(QString::fromLatin1(name));
    r->SetRadius(3);
    r->setCursor(Qt::PointingHandCursor);
    r->setFocusPolicy(Qt::TabFocus);  // Space or Enter switches, as a click does
    auto* l = new QLabel(QString::fromUtf8(text), r);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color:white;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* lh = new QHBoxLayout(r);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->addWidget(l);
    r->OnClick = [this](TRectangle* s) { RunHandlerGuarded(MessageHost(), [&] { Rect_GDSwitchLeftClick(s); }); };
    sh->addWidget(r);
  };
  half(Rect_GDSwitchLeft, "Rect_GDSwitchLeft", "发起新工单");
  half(Rect_GDSwitchRight, "Rect_GDSwitchRight", "工单列表");
  page->addWidget(Rect_GDSwitchBack, 0, Qt::AlignHCenter);

  // The new ticket.
  Rect_NewGongDan = GongDanPanel(this, "Rect_NewGongDan");
  // Its full height where the window has it; lower down to what its rows need, then the page
  // scrolls (FitNewTicketPanel).
  auto* nv = new QVBoxLayout(Rect_NewGongDan);
  nv->setContentsMargins(10, 10, 10, 10);
  nv->setSpacing(kGDPanelSpacing);
  const auto row = [&](const char* caption, QWidget* field) {
    auto* h = new QHBoxLayout();
    auto* l = new QLabel(QString::fromUtf8(caption), Rect_NewGongDan);
    l->setFixedWidth(70);
    h->addWidget(l);
    h->addWidget(field, 1);
    nv->addLayout(h);
  };
  edt_NewGDTitle = new QLineEdit(Rect_NewGongDan);
  edt_NewGDTitle->setObjectName(QStringLiteral("edt_NewGDTitle"));
  edt_NewGDTitle->setPlaceholderText(QStringLiteral("请简要说明您的问题"));
  row("工单标题：", edt_NewGDTitle);
  cbb_NewGDType = new QComboBox(Rect_NewGongDan);
  cbb_NewGDType->setObjectName(QStringLiteral("cbb_NewGDType"));
  cbb_NewGDType->addItems(
      {QStringLiteral("功能需求"), QStringLiteral("意见反馈"), QStringLiteral("订单问题"), QStringLiteral("其他问题")});
  cbb_NewGDType->setCurrentIndex(0);
  row("工单类型：", cbb_NewGDType);
  nv->addWidget(new QLabel(QStringLiteral("工单内容："), Rect_NewGongDan));
  mmo_NewGDCentent = new QPlainTextEdit(Rect_NewGongDan);
  mmo_NewGDCentent->setObjectName(QStringLiteral("mmo_NewGDCentent"));
  // Tab goes on to the buttons below: a tab character has no place in a ticket.
  mmo_NewGDCentent->setTabChangesFocus(true);
  mmo_NewGDCentent->setMinimumHeight(kGDMemoMinLines * mmo_NewGDCentent->fontMetrics().lineSpacing() +
                                     2 * mmo_NewGDCentent->frameWidth() + 8);
  nv->addWidget(mmo_NewGDCentent, 1);
  BuildGongDanAttachRow(Rect_NewGongDan, "Rect_AddGDFuJianA", "lbl_AddGDFuJianA", "lbl_DeleteGDFuJianA",
                        Rect_AddGDFuJianA, lbl_AddGDFuJianA, lbl_DeleteGDFuJianA);
  Rect_AddGDFuJianA->hide();
  Rect_NewGongDan->setMaximumHeight(kGDNewPanelHeight);
  nv->addWidget(Rect_AddGDFuJianA);
  {
    auto* h = new QHBoxLayout();
    QKBtn_AddGDFuJianA = GongDanButton(Rect_NewGongDan, "QKBtn_AddGDFuJianA", "上传图片压缩包",
                                       TQKColorButton::TEnumButtonType::Default, 120);
    QKBtn_AddNewGDSubmit = GongDanButton(Rect_NewGongDan, "QKBtn_AddNewGDSubmit", "提交工单",
                                         TQKColorButton::TEnumButtonType::Primary, 90);
    h->addWidget(QKBtn_AddGDFuJianA);
    h->addStretch(1);
    h->addWidget(QKBtn_AddNewGDSubmit);
    nv->addLayout(h);
  }
  page->addWidget(Rect_NewGongDan, 1);

  // The notice.
  Rect_GongDanClose = GongDanPanel(this, "Rect_GongDanClose");
  Rect_GongDanClose->setFixedHeight(80);
  {
    auto* h = new QHBoxLayout(Rect_GongDanClose);
    lbl_GongDanClose =
        PlainLabel(Rect_GongDanClose, QStringLiteral("lbl_GongDanClose"), QStringLiteral("暂无处理中的工单！"));
    lbl_GongDanClose->setAlignment(Qt::AlignCenter);
    lbl_GongDanClose->setStyleSheet(QStringLiteral("color:#888888;"));
    h->addWidget(lbl_GongDanClose);
  }
  page->addWidget(Rect_GongDanClose);

  // The open ticket.
  Rect_GongDanDetail = GongDanPanel(this, "Rect_GongDanDetail");
  auto* dv = new QVBoxLayout(Rect_GongDanDetail);
  dv->setContentsMargins(8, 8, 8, 8);
  dv->setSpacing(6);
  {
    auto* h = new QHBoxLayout();
    lbl_GDNoClosed = PlainLabel(Rect_GongDanDetail, QStringLiteral("lbl_GDNoClosed"));
    lbl_GDNoClosed->setStyleSheet(QStringLiteral("color:#FF5722;"));
    lbl_GDTitle = PlainLabel(Rect_GongDanDetail, QStringLiteral("lbl_GDTitle"));
    lbl_GDTitle->setStyleSheet(QStringLiteral("color:#2A588C;font-weight:bold;"));
    QKBtn_GDClose =
        GongDanButton(Rect_GongDanDetail, "QKBtn_GDClose", "关闭", TQKColorButton::TEnumButtonType::Danger, 50);
    h->addWidget(lbl_GDNoClosed);
    h->addWidget(lbl_GDTitle, 1);
    h->addWidget(QKBtn_GDClose);
    dv->addLayout(h);
  }
  lbl_GDTime = PlainLabel(Rect_GongDanDetail, QStringLiteral("lbl_GDTime"));
  lbl_GDTime->setStyleSheet(QStringLiteral("color:#999999;"));
  dv->addWidget(lbl_GDTime);
  VScrollBox_GongDan = new QScrollArea(Rect_GongDanDetail);
  VScrollBox_GongDan->setObjectName(QStringLiteral("VScrollBox_GongDan"));
  // A short window scrolls the page rather than closing the conversation to a slit.
  VScrollBox_GongDan->setMinimumHeight(kGDConversationMinHeight);
  VScrollBox_GongDan->setFrameShape(QFrame::NoFrame);
  VScrollBox_GongDan->setWidgetResizable(true);
  VScrollBox_GongDan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Layout_GongDan = new QWidget();
  Layout_GongDan->setObjectName(QStringLiteral("Layout_GongDan"));
  auto* conv = new QVBoxLayout(Layout_GongDan);
  // Items stack from the top with the template's margins; the empty conversation's 10 units
  // stay below the last item.
  conv->setContentsMargins(kGDItemMarginLeft, kGDItemMarginTop, kGDItemMarginRight,
                           kGDItemMarginBottom + kGDEmptyConversationHeight);
  conv->setSpacing(kGDItemMarginBottom + kGDItemMarginTop);
  conv->setSizeConstraint(QLayout::SetNoConstraint);
  Layout_GongDan->setFixedHeight(kGDEmptyConversationHeight);
  Rect_GDItemTemple = MakeGongDanItem(Layout_GongDan);
  Rect_GDItemTemple->setObjectName(QStringLiteral("Rect_GDItemTemple"));
  Rect_GDItemTemple->hide();
  img_GDAdmin = new QLabel(Layout_GongDan);
  img_GDAdmin->setObjectName(QStringLiteral("img_GDAdmin"));
  img_GDAdmin->setPixmap(GongDanStaffPicture());
  img_GDAdmin->hide();
  VScrollBox_GongDan->setWidget(Layout_GongDan);
  dv->addWidget(VScrollBox_GongDan, 1);
  lbl_GDReplayTitle =
      PlainLabel(Rect_GongDanDetail, QStringLiteral("lbl_GDReplayTitle"), QStringLiteral("输入要反馈的内容："));
  dv->addWidget(lbl_GDReplayTitle);
  Layout_GDReplayContent = new QWidget(Rect_GongDanDetail);
  Layout_GDReplayContent->setObjectName(QStringLiteral("Layout_GDReplayContent"));
  {
    auto* h = new QHBoxLayout(Layout_GDReplayContent);
    h->setContentsMargins(0, 0, 0, 0);
    mmo_GDReplyContent = new QPlainTextEdit(Layout_GDReplayContent);
    mmo_GDReplyContent->setObjectName(QStringLiteral("mmo_GDReplyContent"));
    mmo_GDReplyContent->setTabChangesFocus(true);
    mmo_GDReplyContent->setFixedHeight(80);
    h->addWidget(mmo_GDReplyContent);
  }
  dv->addWidget(Layout_GDReplayContent);
  BuildGongDanAttachRow(Rect_GongDanDetail, "Rect_GDReplyFuJianB", "lbl_GDReplyFuJianB", "lbl_DeleteGDFuJianB",
                        Rect_GDReplyFuJianB, lbl_GDReplyFuJianB, lbl_DeleteGDFuJianB);
  Rect_GDReplyFuJianB->hide();
  dv->addWidget(Rect_GDReplyFuJianB);
  Layout_GDReplayButtons = new QWidget(Rect_GongDanDetail);
  Layout_GDReplayButtons->setObjectName(QStringLiteral("Layout_GDReplayButtons"));
  {
    auto* h = new QHBoxLayout(Layout_GDReplayButtons);
    h->setContentsMargins(0, 0, 0, 0);
    QKBtn_GDReplyFuJianB = GongDanButton(Layout_GDReplayButtons, "QKBtn_GDReplyFuJianB", "上传图片压缩包",
                                         TQKColorButton::TEnumButtonType::Default, 120);
    QKBtn_GDReplySubmit = GongDanButton(Layout_GDReplayButtons, "QKBtn_GDReplySubmit", "回复信息",
                                        TQKColorButton::TEnumButtonType::Primary, 90);
    QKBtn_GDCloseB = GongDanButton(Layout_GDReplayButtons, "QKBtn_GDCloseB", "关闭工单",
                                   TQKColorButton::TEnumButtonType::Warning, 90);
    h->addWidget(QKBtn_GDReplyFuJianB);
    h->addStretch(1);
    h->addWidget(QKBtn_GDReplySubmit);
    h->addWidget(QKBtn_GDCloseB);
  }
  dv->addWidget(Layout_GDReplayButtons);
  page->addWidget(Rect_GongDanDetail, 1);
  page->addStretch(0);

  // Handlers; each runs guarded so that nothing it throws reaches the event loop.
  const auto bind = [this](QAbstractButton* b, std::function<void()> fn) {
    connect(b, &QAbstractButton::clicked, this, [this, fn] { RunHandlerGuarded(MessageHost(), fn); });
  };
  bind(QKBtn_AddGDFuJianA, [this] { QKBtn_AddGDFuJianAMouseUp(QKBtn_AddGDFuJianA); });
  bind(QKBtn_GDReplyFuJianB, [this] { QKBtn_AddGDFuJianAMouseUp(QKBtn_GDReplyFuJianB); });
  bind(QKBtn_AddNewGDSubmit, [this] { QKBtn_AddNewGDSubmitMouseUp(); });
  bind(QKBtn_GDReplySubmit, [this] { QKBtn_GDReplySubmitMouseUp(); });
  bind(QKBtn_GDClose, [this] { QKBtn_GDCloseMouseUp(QKBtn_GDClose); });
  bind(QKBtn_GDCloseB, [this] { QKBtn_GDCloseMouseUp(QKBtn_GDCloseB); });
  for (QLabel* link : {lbl_DeleteGDFuJianA, lbl_DeleteGDFuJianB}) {
    MakeLabelLink(link, [this, link] {
      // Removed by the keyboard, the row takes its focus along: the upload button beside it has it.
      const bool hadFocus = link->hasFocus();
      RunHandlerGuarded(MessageHost(), [&] { lbl_DeleteGDFuJianAClick(link); });
      if (hadFocus)
        (link == lbl_DeleteGDFuJianB ? QKBtn_GDReplyFuJianB : QKBtn_AddGDFuJianA)->setFocus(Qt::TabFocusReason);
    });
  }

  // Before the first load: no ticket is known.
  Rect_GDSwitchLeftClick(Rect_GDSwitchLeft);
}

// ---------------------------------------------------------------- loading

void TGongDanPage::OnAnswer(const TNetResponse& Response) {
  QWidget* host = MessageHost();
  QString problem;
  try {
    QJsonObject answer;
    problem = ReadPageAnswer(Response, answer);
    if (problem.isEmpty() && !answer.value(QStringLiteral("gd_list")).isArray()) {
      problem = QStringLiteral("服务器数据缺少“gd_list”");
    }
    if (problem.isEmpty()) {
      const QJsonArray list = answer.value(QStringLiteral("gd_list")).toArray();
      if (list.isEmpty()) {
        B_HaveNoClosedGD = false;
        // A chosen file goes with the rest of the form, so that no hidden attachment is sent.
        RemoveGongDanAttachment(false);
        edt_NewGDTitle->clear();
        cbb_NewGDType->setCurrentIndex(0);
        mmo_NewGDCentent->clear();
        Rect_GDSwitchLeftClick(Rect_GDSwitchLeft);
      } else {
        // Every part is read before anything is changed: a bad answer keeps the conversation shown.
        const QJsonArray info = answer.value(QStringLiteral("gd_info")).toArray();
        int gid = 0;
        QList<TGongDanItem> items;
        if (info.size() < 5) {
          problem = QStringLiteral("服务器数据不完整：工单信息少于5项");
        } else if (!TryParseStrictInt(TrimWs(JsonFieldText(info[0])), gid)) {
          problem = QStringLiteral("服务器数据有误：工单编号“%1”不是整数").arg(JsonFieldText(info[0]));
        }
        for (qsizetype i = 0; problem.isEmpty() && i < list.size(); ++i) {
          TGongDanItem item;
          if (!list[i].isString() || !ParseGongDanItem(list[i].toString(), item)) {
            problem = QStringLiteral("服务器数据有误：第%1条消息不完整").arg(i + 1);
          } else {
            items.append(item);
          }
        }
        if (problem.isEmpty()) {
          B_HaveNoClosedGD = true;
          SetWidgetTag(QKBtn_GDClose, gid);
          SetWidgetTag(QKBtn_GDCloseB, gid);
          lbl_GDNoClosed->setText(GetTextBetween(JsonFieldText(info[3]), QStringLiteral(">"), QStringLiteral("<")));
          lbl_GDTitle->setText(QStringLiteral("工单标题：") + JsonFieldText(info[1]));
          lbl_GDTime->setText(QStringLiteral("提交时间：") + JsonFieldText(info[4]));
          lbl_GDReplayTitle->setText(QStringLiteral("输入要反馈的内容："));
          Layout_GDReplayButtons->show();
          Layout_GDReplayContent->show();
          const QObjectList kids = Layout_GongDan->children();
          for (QObject* c : kids) {
            auto* r = qobject_cast<TRectangle*>(c);
            if (r && r != Rect_GDItemTemple) delete r;
          }
          Layout_GongDan->setFixedHeight(kGDEmptyConversationHeight);
          const QSize face(kGDFaceSize, kGDFaceSize);
          GD_UserThumb = CircleThumbnail(AvatarPicture(GetOptionFunc()->UserAvatarBitmap), face);
          GD_AdminThumb = CircleThumbnail(img_GDAdmin->pixmap(), face);
          for (const TGongDanItem& item : items) AddGongDanItem(item, GD_UserThumb, GD_AdminThumb);
          Rect_GDSwitchLeftClick(Rect_GDSwitchRight);
        }
      }
      if (problem.isEmpty()) TagFloat = static_cast<double>(Now());
    }
  } catch (const std::exception& e) {
    problem = QString::fromUtf8(e.what());
  }
  HideLoading();
  VScrollBox_GongDan->verticalScrollBar()->setValue(VScrollBox_GongDan->verticalScrollBar()->maximum());
  if (!problem.isEmpty()) ShowToastMsg(host, problem, kGDToastMs);
}

void TGongDanPage::AddGongDanItem(const TGongDanItem& Item, const QPixmap& UserPic, const QPixmap& AdminPic) {
  const int width = std::max(120, VScrollBox_GongDan->viewport()->width()) - kGDItemMarginLeft - kGDItemMarginRight;
  TGongDanItemRect* item = MakeGongDanItem(Layout_GongDan);
  item->resize(width, 60);
  auto* face = qobject_cast<QLabel*>(FindChildByTag(item, 101));
  auto* name = qobject_cast<QLabel*>(FindChildByTag(item, 102));
  auto* time = qobject_cast<QLabel*>(FindChildByTag(item, 103));
  auto* text = qobject_cast<QLabel*>(FindChildByTag(item, 104));
  auto* marker = qobject_cast<QWidget*>(FindChildByTag(item, 105));
  face->setPixmap(Item.Mark == QLatin1String("userimg") ? UserPic : AdminPic);
  name->setText(Item.Name);
  name->adjustSize();
  time->setText(Item.Time);
  time->setFixedWidth(time->fontMetrics().horizontalAdvance(Item.Time) + 6);
  const int textWidth = width - kGDTextLeft - kGDTextRight;
  QRectF measured;
  MeasureTextRect(text->font(), Item.Text, measured, textWidth);
  int height = static_cast<int>(std::ceil(measured.height())) + kGDTextTop + 30;
  text->setText(Item.Text);
  item->resize(width, height);
  item->PlaceParts();
  if (Item.Attachment) {
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    marker->show();
    height += marker->height() + 8;
  }
  item->setFixedHeight(height);
  item->PlaceParts();  // places the marker too, below the text
  item->fitsText = true;
  Layout_GongDan->setFixedHeight(Layout_GongDan->height() + height + kGDItemMarginTop + kGDItemMarginBottom);
  Layout_GongDan->layout()->addWidget(item);
  item->show();
}

// ---------------------------------------------------------------- the switch

void TGongDanPage::Rect_GDSwitchLeftClick(QWidget* Sender) {
  const bool left = Sender == Rect_GDSwitchLeft;
  SetSwitchLook(Rect_GDSwitchLeft, left);
  SetSwitchLook(Rect_GDSwitchRight, !left);
  if (left) {
    Rect_GongDanDetail->hide();
    if (B_HaveNoClosedGD) {
      Rect_NewGongDan->hide();
      lbl_GongDanClose->setText(QStringLiteral("请关闭已有工单后，再发起新的工单！"));
      Rect_GongDanClose->show();
    } else {
      Rect_GongDanClose->hide();
      Rect_NewGongDan->show();
      if (lbl_AddGDFuJianA->TagString.isEmpty()) RemoveGongDanAttachment(false);
    }
  } else {
    Rect_NewGongDan->hide();
    if (B_HaveNoClosedGD) {
      Rect_GongDanClose->hide();
      Rect_GongDanDetail->show();
      if (lbl_GDReplyFuJianB->TagString.isEmpty()) RemoveGongDanAttachment(true);
    } else {
      Rect_GongDanDetail->hide();
      lbl_GongDanClose->setText(QStringLiteral("暂无处理中的工单！"));
      Rect_GongDanClose->show();
    }
  }
}

// ---------------------------------------------------------------- attachments

namespace {
// The file dialog's type column in Chinese: Qt's own translations leave "Folder" and "Drive" in
// English, while a file's type comes from the MIME database in the program's language.
class TChineseFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("驱动器");
    if (info.isDir()) return QStringLiteral("文件夹");
    return QFileIconProvider::type(info);
  }
};

// The file dialog's size and date columns in Chinese ("17 字节", "2026/12/18 13:07"): the file
// model writes them in the system's language, English under LANG=C.
class TChineseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  enum { ColSize = 1, ColModified = 3 };
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != ColSize && index.column() != ColModified))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex at = mapToSource(index);
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    if (index.column() == ColSize)
      return files->isDir(at) ? QIdentityProxyModel::data(index, role)
                              : QVariant(chinese.formattedDataSize(files->size(at)));
    const QDateTime modified = files->lastModified(at);
    return modified.isValid() ? QVariant(chinese.toString(modified, QLocale::ShortFormat)) : QVariant(QString());
  }
};
}  // namespace

QFileIconProvider* ChineseFileTypes() {
  static TChineseFileTypes provider;
  return &provider;
}

namespace {
// Sizes and places a dialog inside a screen area; run again once it is shown, when the frame a
// window manager adds around it is known.
class TScreenFit : public QObject {
 public:
  explicit TScreenFit(QWidget* dialog) : QObject(dialog) {
    setObjectName(QStringLiteral("ScreenFit"));
    dialog->installEventFilter(this);
  }
  void Fit(const QRect& room, const QPoint& centre) {
    room_ = room;
    centre_ = centre;
    Apply();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { Apply(); });
    return false;
  }

 private:
  void Apply() {
    auto* d = static_cast<QWidget*>(parent());
    const QSize frame = d->frameGeometry().size() - d->geometry().size();
    const QSize most = room_.size() - frame;
    // Its own minimum (its rows and its button column) gives way to a small screen: the views
    // take what is left.
    if (QLayout* lay = d->layout()) lay->setSizeConstraint(QLayout::SetNoConstraint);
    d->setMinimumSize(d->minimumSize().boundedTo(most));
    d->resize(d->size().boundedTo(most));
    const QSize whole = d->size() + frame;
    const QPoint at = PosInside(room_, centre_ - QPoint(whole.width() / 2, whole.height() / 2), whole);
    if (at != d->frameGeometry().topLeft()) d->move(at);
  }
  QRect room_;
  QPoint centre_;
};
}  // namespace

void FitFileDialogToScreen(QFileDialog* Dialog, const QRect& Room, const QPoint& Centre) {
  if (!Dialog) return;
  auto* fit = Dialog->findChild<TScreenFit*>(QStringLiteral("ScreenFit"), Qt::FindDirectChildrenOnly);
  (fit ? fit : new TScreenFit(Dialog))->Fit(Room, Centre);
}

void EndFileDialog(QFileDialog* Dialog, QWidget* Back) {
  if (Dialog) {
    // The name field's completion list is a window of its own: left open, it would float over the
    // page and take every key for the hidden dialog.
    for (QCompleter* c : Dialog->findChildren<QCompleter*>())
      if (c->popup()) c->popup()->hide();
  }
  if (Back && Back->isVisible()) {
    Back->window()->activateWindow();
    Back->setFocus(Qt::OtherFocusReason);
  }
}

void TGongDanPage::QKBtn_AddGDFuJianAMouseUp(QWidget* Sender) {
  if (!dlgOpen_AddGDFuJian) {
    dlgOpen_AddGDFuJian = new QFileDialog(this);
    dlgOpen_AddGDFuJian->setObjectName(QStringLiteral("dlgOpen_AddGDFuJian"));
    dlgOpen_AddGDFuJian->setFileMode(QFileDialog::ExistingFile);
    dlgOpen_AddGDFuJian->setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpen_AddGDFuJian->setIconProvider(ChineseFileTypes());
    dlgOpen_AddGDFuJian->setProxyModel(new TChineseFileColumns(dlgOpen_AddGDFuJian));
    // Qt separates a filter's patterns with blanks.
    dlgOpen_AddGDFuJian->setNameFilters(
        {QStringLiteral("自定义文件(*.zip *.rar *.jpg *.jpeg *.gif *.png *.xls *.xlsx *.doc *.docx *.txt)"),
         QStringLiteral("所有文件(*.*)")});
  }
  // Over the middle of the window, inside the screen it stands on.
  if (QScreen* screen = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen())
    FitFileDialogToScreen(dlgOpen_AddGDFuJian, screen->availableGeometry(), window()->frameGeometry().center());
  QString path;
  if (GongDanRunFileDialog) {
    path = GongDanRunFileDialog(dlgOpen_AddGDFuJian);
  } else if (dlgOpen_AddGDFuJian->exec() == QDialog::Accepted && !dlgOpen_AddGDFuJian->selectedFiles().isEmpty()) {
    path = dlgOpen_AddGDFuJian->selectedFiles().constFirst();
  }
  // The keyboard comes back to the page, on the button that opened the dialog.
  EndFileDialog(dlgOpen_AddGDFuJian, Sender);
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  AttachGongDanFile(Sender == QKBtn_GDReplyFuJianB, path);
}

void TGongDanPage::AttachGongDanFile(bool Reply, const QString& Path) {
  const QFileInfo fi(Path);
  const double kb = static_cast<double>(fi.size()) / 1024.0;
  if (kb > kGDMaxAttachmentKB) {
    ShowToastMsg(MessageHost(), kGDTooLarge, kGDToastMs);
    return;
  }
  TRectangle* row = Reply ? Rect_GDReplyFuJianB : Rect_AddGDFuJianA;
  TTagLabel* label = Reply ? lbl_GDReplyFuJianB : lbl_AddGDFuJianA;
  row->show();
  // The ticket panel fills the page; only the new-ticket panel grows with its row.
  if (!Reply) FitNewTicketPanel();
  label->TagString = Path;
  label->setText(GongDanAttachmentText(fi.fileName(), kb));
}

void TGongDanPage::RemoveGongDanAttachment(bool Reply) {
  TRectangle* row = Reply ? Rect_GDReplyFuJianB : Rect_AddGDFuJianA;
  TTagLabel* label = Reply ? lbl_GDReplyFuJianB : lbl_AddGDFuJianA;
  label->TagString.clear();
  if (row->isHidden()) return;
  row->hide();
  if (!Reply) FitNewTicketPanel();
}

void TGongDanPage::FitNewTicketPanel() {
  const int attached = Rect_AddGDFuJianA->isHidden() ? 0 : kGDAttachRowHeight + kGDPanelSpacing;
  Rect_NewGongDan->setMaximumHeight(kGDNewPanelHeight + attached);
  LayOutNow(vsBox_GongDan);
}

void TGongDanPage::lbl_DeleteGDFuJianAClick(QWidget* Sender) { RemoveGongDanAttachment(Sender == lbl_DeleteGDFuJianB); }

void TGongDanPage::TakePhotoFromLibraryAction1DidFinishTaking(const QImage& Image) {
  QString dir = GongDanDocumentsDir;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir().mkpath(dir);
  const QString path =
      QDir(dir).filePath(QStringLiteral("attach_%1.png").arg(QRandomGenerator::global()->bounded(9999)));
  // Written through the checked writer: a full disk leaves no cut picture to be sent.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, "PNG");
  if (const QString err = WriteFileAtomic(path, png); !err.isEmpty()) {
    ShowToastMsg(MessageHost(), err, kGDToastMs);
    return;
  }
  const QFileInfo fi(path);
  if (!fi.isFile()) {
    ShowToastMsg(MessageHost(), QStringLiteral("文件不存在"), kGDToastMs);
    return;
  }
  AttachGongDanFile(!Rect_NewGongDan->isVisibleTo(this), path);
}

// ---------------------------------------------------------------- posting

bool TGongDanPage::HasUnsentText() const {
  return !edt_NewGDTitle->text().isEmpty() || !mmo_NewGDCentent->toPlainText().isEmpty() ||
         !mmo_GDReplyContent->toPlainText().isEmpty();
}

bool TGongDanPage::ReloadGongDanAfterPost() {
  QPointer<TGongDanPage> self(this);
  DelayMs(kGDWaitAfterPostMs);
  // The wait runs other events: the window may have been closed meanwhile.
  if (!self || Host()->PageHostClosing()) return false;
  TagFloat = 0;
  Host()->ReloadPage(this);
  return true;
}

void TGongDanPage::QKBtn_AddNewGDSubmitMouseUp() {
  if (gdSubmitBusy_) return;
  QWidget* host = MessageHost();
  const QString title = edt_NewGDTitle->text();
  const QString content = mmo_NewGDCentent->toPlainText();
  const QString attachment = lbl_AddGDFuJianA->TagString;
  if (title.isEmpty()) {
    ShowToastMsg(host, QStringLiteral("工单标题不能为空！"), kGDToastMs);
    return;
  }
  if (content.isEmpty()) {
    ShowToastMsg(host, QStringLiteral("工单内容不能为空！"), kGDToastMs);
    return;
  }
  if (!attachment.isEmpty() && !QFileInfo(attachment).isFile()) {
    ShowToastMsg(host, QStringLiteral("附件不存在！"), kGDToastMs);
    return;
  }
  QPointer<TGongDanPage> self(this);
  gdSubmitBusy_ = true;
  QKBtn_AddNewGDSubmit->setEnabled(false);
  QString msg;
  bool refused = false;
  const bool ok = PostNewGongDan(title, cbb_NewGDType->currentText(), content, attachment, msg, &refused);
  if (!self) return;
  if (refused) {
    gdSubmitBusy_ = false;
    QKBtn_AddNewGDSubmit->setEnabled(true);
    Host()->SignInRefused(msg);
    return;
  }
  if (ok) {
    ShowToastMsg(host, kGDPostedToast, kGDPostedToastMs);
    edt_NewGDTitle->clear();
    cbb_NewGDType->setCurrentIndex(0);
    mmo_NewGDCentent->clear();
    if (!Rect_AddGDFuJianA->isHidden()) RemoveGongDanAttachment(false);
    if (!ReloadGongDanAfterPost()) return;
  } else {
    ShowToastMsg(host, msg, kGDToastMs);
  }
  gdSubmitBusy_ = false;
  QKBtn_AddNewGDSubmit->setEnabled(true);
}

void TGongDanPage::QKBtn_GDReplySubmitMouseUp() {
  if (gdReplyBusy_) return;
  QWidget* host = MessageHost();
  const QString attachment = lbl_GDReplyFuJianB->TagString;
  if (mmo_GDReplyContent->toPlainText().isEmpty()) {
    ShowToastMsg(host, QStringLiteral("回复内容不能为空！"), kGDToastMs);
    return;
  }
  if (!attachment.isEmpty() && !QFileInfo(attachment).isFile()) {
    ShowToastMsg(host, QStringLiteral("附件不存在！"), kGDToastMs);
    return;
  }
  // Locked from here until the post, its wait and the reload have run: a second click must not
  // post the reply again.
  gdReplyBusy_ = true;
  QKBtn_GDReplySubmit->setEnabled(false);
  ShowLoading(host);
  // Posted back to the event loop, so that the overlay is painted before the request blocks.
  QTimer::singleShot(0, this, [this] { RunHandlerGuarded(MessageHost(), [this] { PostGongDanReply(); }); });
}

void TGongDanPage::PostGongDanReply() {
  QWidget* host = MessageHost();
  QPointer<TGongDanPage> self(this);
  QString msg;
  bool ok = false;
  bool refused = false;
  try {
    ok = PostReplyGongDan(mmo_GDReplyContent->toPlainText(), lbl_GDReplyFuJianB->TagString,
                          QString::number(WidgetTag(QKBtn_GDClose)), msg, &refused);
  } catch (...) {
    if (self) {
      gdReplyBusy_ = false;
      QKBtn_GDReplySubmit->setEnabled(true);
    }
    HideLoading();
    throw;
  }
  if (!self) return;
  HideLoading();
  if (refused) {
    gdReplyBusy_ = false;
    QKBtn_GDReplySubmit->setEnabled(true);
    Host()->SignInRefused(msg);
    return;
  }
  if (ok) {
    ShowToastMsg(host, kGDPostedToast, kGDPostedToastMs);
    mmo_GDReplyContent->clear();
    if (!Rect_GDReplyFuJianB->isHidden()) RemoveGongDanAttachment(true);
    if (!ReloadGongDanAfterPost()) return;
  } else {
    ShowToastMsg(host, msg, kGDToastMs);
  }
  gdReplyBusy_ = false;
  QKBtn_GDReplySubmit->setEnabled(true);
}

void TGongDanPage::QKBtn_GDCloseMouseUp(QWidget* Sender) {
  QWidget* host = MessageHost();
  if (lbl_GDNoClosed->text() == kGDClosedState) {
    ShowToastMsg(host, kGDClosedToast, kGDToastMs);
    return;
  }
  if (gdCloseBusy_) return;
  QPointer<TGongDanPage> self(this);
  gdCloseBusy_ = true;
  QKBtn_GDClose->setEnabled(false);
  QKBtn_GDCloseB->setEnabled(false);
  QString msg;
  bool refused = false;
  const bool ok = CloseGongDan(WidgetTag(Sender), msg, &refused);
  if (!self) return;
  if (refused) {
    gdCloseBusy_ = false;
    QKBtn_GDClose->setEnabled(true);
    QKBtn_GDCloseB->setEnabled(true);
    Host()->SignInRefused(msg);
    return;
  }
  if (ok) {
    lbl_GDReplayTitle->setText(QStringLiteral("工单已关闭，无法继续沟通反馈！"));
    Layout_GDReplayButtons->hide();
    Layout_GDReplayContent->hide();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Built from its fields: a "|" in the nick name shifts nothing.
    AddGongDanItem(
        {QStringLiteral("userimg"), GetOptionFunc()->UserNickName, now, QStringLiteral("用户关闭工单！"), false},
        GD_UserThumb, GD_AdminThumb);
    lbl_GDNoClosed->setText(kGDClosedState);
    // The submission time stays as the list gave it: closing is a message of its own, not a
    // new submission.
    B_HaveNoClosedGD = false;
    ShowToastMsg(host, kGDClosedToast, kGDToastMs);
  } else {
    ShowToastMsg(host, msg, kGDToastMs);
  }
  VScrollBox_GongDan->verticalScrollBar()->setValue(VScrollBox_GongDan->verticalScrollBar()->maximum());
  gdCloseBusy_ = false;
  QKBtn_GDClose->setEnabled(true);
  QKBtn_GDCloseB->setEnabled(true);
}
