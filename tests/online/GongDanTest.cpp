// The support-ticket page against the local peer: loading and its reload rule, the switch,
// attachments, a new ticket, replies and closing.

#include "SignedInFixture.h"

#include "UnitLoginFunc.h"
#include "PageParts.h"
#include "Reachable.h"
#include "TestSupport.h"
#include "UnitCommonWidgets.h"
#include "WidgetByName.h"

#include <QBuffer>
#include <QComboBox>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <cerrno>
#include <cstring>

using namespace onlinetest;

namespace {

QByteArray GongDanRedPng() {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return png;
}

// A file of the given size whose blocks are never written.
QString GongDanSparseFile(const QString& dir, const QString& name, qint64 bytes) {
  const QString path = QDir(dir).filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  EXPECT_TRUE(f.resize(bytes));
  return path;
}

class GongDan : public SignedInWindow {
 protected:
  void SetUp() override {
    SignedInWindow::SetUp();
    GetOptionFunc()->UserAvatarBitmap = GongDanRedPng();
    Make();
    Page()->Clock = [this] { return now; };
    dir = mervoxtest::MakeTempDir(QStringLiteral("gongdan"));
  }

  int Count(const char* act) const { return live.core.RequestCount(QString::fromLatin1(act)); }
  // Opens the page and waits for the answer it asked for.
  void Open() {
    const int before = Count("GetGongDanList");
    main->btn_LeftButtonUp(main->Button_GongDan);
    ASSERT_TRUE(WaitFor([&] { return Count("GetGongDanList") == before + 1; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return Page()->TagFloat == static_cast<double>(now) || !toasts.isEmpty(); }, 5000));
  }
  // A ticket opened directly at the peer.
  void OpenTicketAtPeer() {
    QString msg;
    ASSERT_TRUE(
        PostNewGongDan(QStringLiteral("旧标题"), QStringLiteral("功能需求"), QStringLiteral("旧内容"), QString(), msg))
        << msg.toStdString();
  }
  QList<TRectangle*> Items() const {
    QList<TRectangle*> out;
    QLayout* l = Ctl<QWidget>("Layout_GongDan")->layout();
    for (int i = 0; i < l->count(); ++i) {
      if (auto* r = qobject_cast<TRectangle*>(l->itemAt(i)->widget())) out << r;
    }
    return out;
  }
  static QLabel* Part(TRectangle* item, int tag) { return qobject_cast<QLabel*>(FindChildByTag(item, tag)); }
  static bool HasMarker(TRectangle* item) {
    auto* m = qobject_cast<QWidget*>(FindChildByTag(item, 105));
    return m && m->isVisibleTo(item);
  }
  bool Shown(QWidget* w) const { return w->isVisibleTo(main->TabItem_Gongdan); }
  // The page, and its controls by object name.
  TGongDanPage* Page() const { return main->TabItem_Gongdan; }
  template <class T>
  T* Ctl(const char* name) const {
    return Named<T>(Page(), name);
  }
  QString Answer(const QString& path) {
    Page()->GongDanRunFileDialog = [path](QFileDialog*) { return path; };
    return path;
  }

  qint64 now = 5000000;
  QString dir;
};

// ---------------------------------------------------------------- entries and texts

TEST(GongDanEntry, FieldsFromBothEnds) {
  const struct {
    QString entry;
    bool ok;
    QString mark, name, time, text;
    bool attachment;
  } rows[] = {
      {"userimg|张三|2026-01-01 10:00:00|你好|0", true, "userimg", "张三", "2026-01-01 10:00:00", "你好", false},
      {"admin|客服|t|见附件|1", true, "admin", "客服", "t", "见附件", true},
      {"admin|客服|t|a|b|c|1", true, "admin", "客服", "t", "a|b|c", true},
      {"userimg|n|t||1", true, "userimg", "n", "t", "", true},
      {"userimg|n|t|x|", true, "userimg", "n", "t", "x", false},
      {"userimg|n|t|x", false, {}, {}, {}, {}, false},
      {"", false, {}, {}, {}, {}, false},
  };
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    TGongDanItem item;
    ASSERT_EQ(ParseGongDanItem(r.entry, item), r.ok);
    if (!r.ok) continue;
    EXPECT_EQ(item.Mark, r.mark);
    EXPECT_EQ(item.Name, r.name);
    EXPECT_EQ(item.Time, r.time);
    EXPECT_EQ(item.Text, r.text);
    EXPECT_EQ(item.Attachment, r.attachment);
  }
}

TEST(GongDanEntry, AttachmentTextHasOneDecimalAndThousands) {
  const struct {
    double kb;
    const char* shown;
  } rows[] = {{0.5, "0.5"}, {999.94, "999.9"}, {1023.96, "1,024.0"}, {10240, "10,240.0"}, {1234567.26, "1,234,567.3"}};
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    EXPECT_EQ(GongDanAttachmentText(QStringLiteral("a.zip"), r.kb),
              QStringLiteral("附件：a.zip  大小：%1KB").arg(QString::fromLatin1(r.shown)));
  }
}

TEST(GongDanEntry, MultipartFileNameIsTheBaseNameEscaped) {
  const struct {
    QString path, name;
  } rows[] = {{"/home/u/Documents/报告.zip", "报告.zip"},
              {"/tmp/a\"b.txt", "a%22b.txt"},
              {"/tmp/x\r\ny.png", "x%0D%0Ay.png"},
              {"C:/Users/u/log.rar", "log.rar"}};
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    EXPECT_EQ(MultipartFileName(r.path), r.name);
  }
}

// ---------------------------------------------------------------- loading

TEST_F(GongDan, EmptyListResetsTheNewTicketForm) {
  Ctl<QLineEdit>("edt_NewGDTitle")->setText(QStringLiteral("半截"));
  Ctl<QComboBox>("cbb_NewGDType")->setCurrentIndex(2);
  Ctl<QPlainTextEdit>("mmo_NewGDCentent")->setPlainText(QStringLiteral("草稿"));
  Page()->GongDanRunFileDialog = [this](QFileDialog*) { return GongDanSparseFile(dir, QStringLiteral("a.zip"), 10); };
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  ASSERT_FALSE(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString.isEmpty());
  Open();
  EXPECT_EQ(main->lbl_TabItemTitle->text(), QStringLiteral("工单系统"));
  EXPECT_FALSE(Page()->B_HaveNoClosedGD);
  EXPECT_EQ(Ctl<QLineEdit>("edt_NewGDTitle")->text(), QString());
  EXPECT_EQ(Ctl<QComboBox>("cbb_NewGDType")->currentIndex(), 0);
  EXPECT_EQ(Ctl<QComboBox>("cbb_NewGDType")->currentText(), QStringLiteral("功能需求"));
  EXPECT_EQ(Ctl<QPlainTextEdit>("mmo_NewGDCentent")->toPlainText(), QString());
  EXPECT_FALSE(Shown(Ctl<TRectangle>("Rect_AddGDFuJianA")));
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());
  // Without the attachment's row: its full height at the default window.
  EXPECT_EQ(Ctl<TRectangle>("Rect_NewGongDan")->height(), 330);
  EXPECT_TRUE(Shown(Ctl<TRectangle>("Rect_NewGongDan")));
  EXPECT_EQ(Ctl<TRectangle>("Rect_GDSwitchLeft")->Fill(), QColor(0xFF337AB7));
  EXPECT_TRUE(toasts.isEmpty()) << toasts.join('/').toStdString();
}

// The attachment dialog's columns read Chinese whatever the system's language: a folder, a drive
// and a file's type, a file's size and its date (the suite runs under LANG=C too).
TEST_F(GongDan, TheAttachmentDialogNamesFoldersInChinese) {
  QFileDialog* shown = nullptr;
  Page()->GongDanRunFileDialog = [&shown](QFileDialog* d) {
    shown = d;
    return QString();
  };
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->iconProvider(), nullptr);
  EXPECT_EQ(shown->iconProvider()->type(QFileInfo(dir)), QStringLiteral("文件夹"));
  EXPECT_EQ(shown->iconProvider()->type(QFileInfo(QDir::rootPath())), QStringLiteral("驱动器"));
  const QString text = GongDanSparseFile(dir, QStringLiteral("a.txt"), 17);
  GongDanSparseFile(dir, QStringLiteral("b.zip"), 2365);
  {
    const QLocale was;
    UseChineseDefaultLocale();
    const QString type = shown->iconProvider()->type(QFileInfo(text));
    QLocale::setDefault(was);
    EXPECT_TRUE(type.contains(QStringLiteral("文"))) << type.toStdString();
  }
  // The size and date columns as the dialog's view shows them.
  shown->setDirectory(dir);
  QAbstractItemModel* view = shown->proxyModel();
  ASSERT_NE(view, nullptr);
  const auto row = [&](const char* name) {
    const QModelIndex parent = shown->proxyModel()->mapFromSource(
        static_cast<QFileSystemModel*>(shown->proxyModel()->sourceModel())->index(dir));
    for (int r = 0; r < view->rowCount(parent); ++r)
      if (view->index(r, 0, parent).data().toString() == QLatin1String(name)) return view->index(r, 0, parent);
    return QModelIndex();
  };
  ASSERT_TRUE(WaitFor([&] { return row("a.txt").isValid() && row("b.zip").isValid(); }, kBackstopMs));
  const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
  const struct {
    const char* file;
    const char* size;
  } rows[] = {{"a.txt", "17 字节"}, {"b.zip", "2.31 KiB"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    const QModelIndex at = row(r.file);
    EXPECT_EQ(at.siblingAtColumn(1).data().toString(), QString::fromUtf8(r.size));
    const QString date = at.siblingAtColumn(3).data().toString();
    EXPECT_EQ(date, chinese.toString(QFileInfo(QDir(dir).filePath(QString::fromLatin1(r.file))).lastModified(),
                                     QLocale::ShortFormat));
    EXPECT_TRUE(date.contains(u'/')) << date.toStdString();  // 2026/12/18, not "18 Dec"
  }
}

// The attachment dialog fits the smallest screen (563 x 400) and a 1366 x 768 screen at 200 %
// (683 x 384): inside it, every button, field and list wholly in view.
TEST_F(GongDan, TheAttachmentDialogFitsASmallScreen) {
  QFileDialog* dialog = nullptr;
  Page()->GongDanRunFileDialog = [&dialog](QFileDialog* d) {
    dialog = d;
    return QString();
  };
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  ASSERT_NE(dialog, nullptr);
  for (const QRect& room : {QRect(0, 0, 563, 400), QRect(0, 0, 683, 384)}) {
    SCOPED_TRACE(room.width());
    dialog->resize(600, 418);  // Qt's own first size, larger than both
    FitFileDialogToScreen(dialog, room, room.center());
    dialog->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(room.contains(dialog->frameGeometry()))
        << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " " << dialog->frameGeometry().width()
        << "x" << dialog->frameGeometry().height();
    reachable::ExpectEveryControlReachable(dialog, dialog, "attachment dialog");
    dialog->hide();
  }
}

// A path typed into the attachment dialog and taken with Enter while its completion list shows:
// the file is attached, the list closes with the dialog, and the keyboard is back on the page, on
// the button that opened the dialog.
TEST_F(GongDan, ATypedPathGivesTheKeyboardBackToThePage) {
  Open();
  const QString path = GongDanSparseFile(dir, QStringLiteral("a.txt"), 17);
  auto* upload = Ctl<TQKColorButton>("QKBtn_AddGDFuJianA");
  QApplication::setActiveWindow(main);
  upload->setFocus(Qt::TabFocusReason);
  QWidget* completion = nullptr;
  Page()->GongDanRunFileDialog = [&](QFileDialog* d) {
    d->open();
    QApplication::setActiveWindow(d);
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(name, nullptr);
    if (!name) return QString();
    name->setFocus(Qt::TabFocusReason);
    for (const QChar c : path) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    // The completion list comes once the folder is read.
    EXPECT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, kBackstopMs));
    completion = QApplication::activePopupWidget();
    QWidget* at = completion ? completion : QApplication::focusWidget();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(at, &enter);
    EXPECT_TRUE(WaitFor([&] { return !d->isVisible(); }, kBackstopMs));
    return d->result() == QDialog::Accepted && !d->selectedFiles().isEmpty() ? d->selectedFiles().constFirst()
                                                                             : QString();
  };
  Page()->QKBtn_AddGDFuJianAMouseUp(upload);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, path);
  ASSERT_NE(completion, nullptr);
  EXPECT_FALSE(completion->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), upload);
}

TEST_F(GongDan, ThreeMessagesTheSecondFromStaffWithAttachment) {
  OpenTicketAtPeer();
  live.core.SetNextGongDanList({QStringLiteral("userimg|用户|2026-01-01 10:00:00|打不开|0"),
                                QStringLiteral("admin|客服|2026-01-01 10:05:00|请看附件中的说明|1"),
                                QStringLiteral("userimg|用户|2026-01-01 10:09:00|<b>好的</b>|0")});
  Open();
  ASSERT_TRUE(Page()->B_HaveNoClosedGD);
  const QList<TRectangle*> items = Items();
  ASSERT_EQ(items.size(), 3);
  const QImage user = Page()->GD_UserThumb.toImage(), staff = Page()->GD_AdminThumb.toImage();
  ASSERT_NE(user, staff);
  EXPECT_EQ(Part(items[0], 101)->pixmap().toImage(), user);
  EXPECT_EQ(Part(items[1], 101)->pixmap().toImage(), staff);
  EXPECT_EQ(Part(items[2], 101)->pixmap().toImage(), user);
  EXPECT_FALSE(HasMarker(items[0]));
  EXPECT_TRUE(HasMarker(items[1]));
  EXPECT_FALSE(HasMarker(items[2]));
  EXPECT_EQ(Part(items[1], 102)->text(), QStringLiteral("客服"));
  EXPECT_EQ(Part(items[1], 103)->text(), QStringLiteral("2026-01-01 10:05:00"));
  EXPECT_EQ(Part(items[2], 104)->text(), QStringLiteral("<b>好的</b>"));
  EXPECT_EQ(Part(items[2], 104)->textFormat(), Qt::PlainText);
  // The marker's row makes the item taller than one of the same text without it.
  EXPECT_GT(items[1]->height(), items[0]->height());
  // A one-line message is one line tall from its first display: the text's line, the label's top
  // (30) and the 30 below it; the label spans the item's width but its margins.
  for (int i : {0, 2}) {
    QLabel* text = Part(items[i], 104);
    EXPECT_EQ(text->width(), items[i]->width() - 60) << i;
    EXPECT_LE(items[i]->height(), QFontMetrics(text->font()).lineSpacing() + 60 + 2) << i;
    EXPECT_GE(items[i]->height(), QFontMetrics(text->font()).height() + 60 - 2) << i;
  }
  int total = 10;
  for (TRectangle* i : items) total += i->height() + 12;
  EXPECT_EQ(Ctl<QWidget>("Layout_GongDan")->height(), total);
  EXPECT_EQ(Ctl<QLabel>("lbl_GDTitle")->text(), QStringLiteral("工单标题：旧标题"));
  EXPECT_EQ(Ctl<QLabel>("lbl_GDNoClosed")->text(), QStringLiteral("处理中"));
  EXPECT_TRUE(Ctl<QLabel>("lbl_GDTime")->text().startsWith(QStringLiteral("提交时间：")));
  EXPECT_EQ(WidgetTag(Ctl<TQKColorButton>("QKBtn_GDClose")), live.core.LatestTicket(uid)->gid);
  EXPECT_EQ(WidgetTag(Ctl<TQKColorButton>("QKBtn_GDCloseB")), live.core.LatestTicket(uid)->gid);
  EXPECT_TRUE(Shown(Ctl<TRectangle>("Rect_GongDanDetail")));
  EXPECT_FALSE(Shown(Ctl<TRectangle>("Rect_NewGongDan")));
  EXPECT_EQ(Ctl<TRectangle>("Rect_GDSwitchRight")->Fill(), QColor(0xFF337AB7));
}

// The conversation's first load comes before the page has its width: the marker must still
// stand in the row kept for it below the text, inside the text label, once the page is laid out
// (as it does after ↻). Kinds of messages: one line, several lines, with and without the file.
TEST_F(GongDan, TheAttachmentMarkShowsOnTheFirstLoad) {
  OpenTicketAtPeer();
  const QString longText = QString(300, QChar(0x6C34));  // 水 × 300: many lines at any width
  live.core.SetNextGongDanList({QStringLiteral("admin|客服|2026-01-01 10:05:00|请看附件|1"),
                                QStringLiteral("admin|客服|2026-01-01 10:06:00|%1|1").arg(longText),
                                QStringLiteral("userimg|用户|2026-01-01 10:09:00|好的|0")});
  Open();
  QCoreApplication::processEvents();
  const QList<TRectangle*> items = Items();
  ASSERT_EQ(items.size(), 3);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    QLabel* text = Part(items[i], 104);
    auto* marker = qobject_cast<QWidget*>(FindChildByTag(items[i], 105));
    ASSERT_TRUE(HasMarker(items[i]));
    // Wholly inside the label (which clips it) and below the text as it now wraps.
    EXPECT_TRUE(text->rect().contains(marker->geometry()))
        << marker->geometry().y() << "+" << marker->height() << " in " << text->height();
    QRectF measured;
    MeasureTextRect(text->font(), text->text(), measured, text->width());
    EXPECT_GE(marker->y(), static_cast<int>(measured.height()));
  }
  EXPECT_FALSE(HasMarker(items[2]));
}

TEST_F(GongDan, BadEntryKeepsTheConversationAndPipeStaysInTheText) {
  OpenTicketAtPeer();
  Open();
  ASSERT_EQ(Items().size(), 2);
  const double loaded = Page()->TagFloat;
  live.core.SetNextGongDanList({QStringLiteral("userimg|用户|t|一|0"), QStringLiteral("admin|客服|t|少一段")});
  now += 1000;
  toasts.clear();
  Open();
  EXPECT_TRUE(toasts.contains(QStringLiteral("服务器数据有误：第2条消息不完整"))) << toasts.join('/').toStdString();
  ASSERT_EQ(Items().size(), 2);
  EXPECT_EQ(Part(Items()[0], 104)->text(), QStringLiteral("旧内容"));
  EXPECT_EQ(Page()->TagFloat, loaded);

  live.core.SetNextGongDanList({QStringLiteral("admin|客服|t|a|b|c|0")});
  toasts.clear();
  Open();
  ASSERT_EQ(Items().size(), 1);
  EXPECT_EQ(Part(Items()[0], 104)->text(), QStringLiteral("a|b|c"));
  EXPECT_FALSE(HasMarker(Items()[0]));
}

TEST_F(GongDan, ReloadsOnlyAfter179SecondsOrOnRefresh) {
  Open();
  now += 179;
  main->btn_LeftButtonUp(main->Button_GongDan);
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(Count("GetGongDanList"), 1);
  now += 1;
  Open();
  EXPECT_EQ(Count("GetGongDanList"), 2);
  main->Button_RightTabRefreshClick();
  EXPECT_TRUE(WaitFor([&] { return Count("GetGongDanList") == 3; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return Page()->TagFloat != 0; }, 5000));
}

TEST_F(GongDan, TicketIdsThatLookLikeColumnTagsLeaveTheButtonsAlone) {
  for (const int gid : {205, 305}) {
    SCOPED_TRACE(gid);
    SetWidgetTag(Ctl<TQKColorButton>("QKBtn_GDClose"), gid);
    SetWidgetTag(Ctl<TQKColorButton>("QKBtn_GDCloseB"), gid);
    Page()->TagFloat = 0;
    main->btn_LeftButtonUp(main->Button_GongDan);
    EXPECT_EQ(Ctl<TQKColorButton>("QKBtn_GDClose")->width(), 50);
    EXPECT_EQ(Ctl<TQKColorButton>("QKBtn_GDCloseB")->width(), 90);
  }
}

// ---------------------------------------------------------------- the switch

TEST_F(GongDan, SwitchShowsThePanelsOfEachCase) {
  const struct {
    bool left, open;
    bool newPanel, notice, detail;
    const char* noticeText;
  } rows[] = {{true, true, false, true, false, "请关闭已有工单后，再发起新的工单！"},
              {true, false, true, false, false, nullptr},
              {false, true, false, false, true, nullptr},
              {false, false, false, true, false, "暂无处理中的工单！"}};
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    Page()->B_HaveNoClosedGD = r.open;
    Page()->Rect_GDSwitchLeftClick(r.left ? Ctl<TRectangle>("Rect_GDSwitchLeft")
                                          : Ctl<TRectangle>("Rect_GDSwitchRight"));
    EXPECT_EQ(Shown(Ctl<TRectangle>("Rect_NewGongDan")), r.newPanel);
    EXPECT_EQ(Shown(Ctl<TRectangle>("Rect_GongDanClose")), r.notice);
    EXPECT_EQ(Shown(Ctl<TRectangle>("Rect_GongDanDetail")), r.detail);
    if (r.noticeText) {
      EXPECT_EQ(Ctl<QLabel>("lbl_GongDanClose")->text(), QString::fromUtf8(r.noticeText));
    }
    TRectangle* chosen = r.left ? Ctl<TRectangle>("Rect_GDSwitchLeft") : Ctl<TRectangle>("Rect_GDSwitchRight");
    TRectangle* other = r.left ? Ctl<TRectangle>("Rect_GDSwitchRight") : Ctl<TRectangle>("Rect_GDSwitchLeft");
    EXPECT_EQ(chosen->Fill(), QColor(0xFF337AB7));
    EXPECT_EQ(chosen->Stroke(), QColor(0xFF2E6DA4));
    EXPECT_EQ(other->Fill(), QColor(0xFFADADAD));
    EXPECT_EQ(other->Stroke(), QColor(0xFFD4D4D4));
  }
}

// ---------------------------------------------------------------- attachments

TEST_F(GongDan, AttachmentLimitLabelAndOneGrowth) {
  Open();  // the panel's height is the page's layout's: shown, as the user sees it
  const int base = Ctl<TRectangle>("Rect_NewGongDan")->height();
  Answer(GongDanSparseFile(dir, QStringLiteral("big.zip"), 10241LL * 1024));
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  EXPECT_TRUE(toasts.contains(QStringLiteral("文件超过10M，请联系在线客服发送")));
  EXPECT_TRUE(Ctl<TRectangle>("Rect_AddGDFuJianA")->isHidden());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());
  ASSERT_NE(Ctl<QFileDialog>("dlgOpen_AddGDFuJian"), nullptr);
  EXPECT_EQ(Ctl<QFileDialog>("dlgOpen_AddGDFuJian")->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(Ctl<QFileDialog>("dlgOpen_AddGDFuJian")->nameFilters().size(), 2);

  const QString ok = Answer(GongDanSparseFile(dir, QStringLiteral("ok.zip"), 10240LL * 1024));
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  EXPECT_FALSE(Ctl<TRectangle>("Rect_AddGDFuJianA")->isHidden());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, ok);
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->text(), QStringLiteral("附件：ok.zip  大小：10,240.0KB"));
  const int grown = Ctl<TRectangle>("Rect_NewGongDan")->height();
  EXPECT_GT(grown, base);
  const QString second = Answer(GongDanSparseFile(dir, QStringLiteral("b.txt"), 1536));
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  EXPECT_EQ(Ctl<TRectangle>("Rect_NewGongDan")->height(), grown);
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, second);
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->text(), QStringLiteral("附件：b.txt  大小：1.5KB"));
  // The reply button fills the reply's row and leaves the new ticket's alone.
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_GDReplyFuJianB"));
  EXPECT_FALSE(Ctl<TRectangle>("Rect_GDReplyFuJianB")->isHidden());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_GDReplyFuJianB")->TagString, second);
  // A cancelled dialog changes nothing; the remove link takes the row and the growth away.
  Answer(QString());
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, second);
  Page()->lbl_DeleteGDFuJianAClick(Ctl<QLabel>("lbl_DeleteGDFuJianA"));
  EXPECT_TRUE(Ctl<TRectangle>("Rect_AddGDFuJianA")->isHidden());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());
  EXPECT_EQ(Ctl<TRectangle>("Rect_NewGongDan")->height(), base);
  Page()->lbl_DeleteGDFuJianAClick(Ctl<QLabel>("lbl_DeleteGDFuJianB"));
  EXPECT_TRUE(Ctl<TRectangle>("Rect_GDReplyFuJianB")->isHidden());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_GDReplyFuJianB")->TagString, QString());
}

TEST_F(GongDan, PhotoFromTheLibraryIsSavedThenAttached) {
  Page()->GongDanDocumentsDir = dir;
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::blue);
  Page()->TakePhotoFromLibraryAction1DidFinishTaking(img);
  const QStringList saved = QDir(dir).entryList({QStringLiteral("attach_*.png")}, QDir::Files);
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QDir(dir).filePath(saved[0]));
  EXPECT_TRUE(Ctl<TTagLabel>("lbl_AddGDFuJianA")->text().startsWith(QStringLiteral("附件：") + saved[0]));
  // A folder where nothing can be saved: the picture never becomes a file, and the toast says
  // where it could not be saved.
  Page()->lbl_DeleteGDFuJianAClick(Ctl<QLabel>("lbl_DeleteGDFuJianA"));
  Page()->GongDanDocumentsDir = GongDanSparseFile(dir, QStringLiteral("not-a-folder"), 1);
  toasts.clear();
  Page()->TakePhotoFromLibraryAction1DidFinishTaking(img);
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("无法保存文件“") + Page()->GongDanDocumentsDir))
      << toasts[0].toStdString();
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());

  // A disk that fills up while the picture is written: the attachment is refused, and no cut
  // picture is left to be sent.
  Page()->GongDanDocumentsDir = dir;
  QImage noise(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  toasts.clear();
  {
    mervoxtest::FileSizeLimit full(100);  // a PNG of this picture takes kilobytes
    Page()->TakePhotoFromLibraryAction1DidFinishTaking(noise);
  }
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts[0].contains(QString::fromLocal8Bit(strerror(EFBIG)))) << toasts[0].toStdString();
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());
  EXPECT_EQ(QDir(dir).entryList({QStringLiteral("attach_*.png")}, QDir::Files).size(), 1);  // the first only
}

// ---------------------------------------------------------------- a new ticket

TEST_F(GongDan, NewTicketRefusedLocallySendsNothing) {
  Open();
  const QString gone = QDir(dir).filePath(QStringLiteral("gone.zip"));
  const struct {
    QString title, content, attachment, toast;
  } rows[] = {{"", "内容", "", "工单标题不能为空！"},
              {"标题", "", "", "工单内容不能为空！"},
              {"标题", "内容", gone, "附件不存在！"}};
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    Ctl<QLineEdit>("edt_NewGDTitle")->setText(r.title);
    Ctl<QPlainTextEdit>("mmo_NewGDCentent")->setPlainText(r.content);
    if (!r.attachment.isEmpty()) {
      Answer(GongDanSparseFile(dir, QStringLiteral("gone.zip"), 10));
      Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
      QFile::remove(r.attachment);
    }
    toasts.clear();
    Page()->QKBtn_AddNewGDSubmitMouseUp();
    EXPECT_EQ(toasts, QStringList{r.toast});
    EXPECT_EQ(Count("PostNewGongDan"), 0);
  }
}

TEST_F(GongDan, NewTicketReachesThePeerAndThePageReloads) {
  Open();
  const QString path = QDir(dir).filePath(QStringLiteral("日志.zip"));
  const QByteArray content = QByteArray("PK\x03\x04 bytes") + '\0' + QByteArray(" of a file");
  mervoxtest::WriteBytes(path, content);
  Answer(path);
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
  Ctl<QLineEdit>("edt_NewGDTitle")->setText(QStringLiteral("无法计算"));
  Ctl<QComboBox>("cbb_NewGDType")->setCurrentIndex(2);
  Ctl<QPlainTextEdit>("mmo_NewGDCentent")->setPlainText(QStringLiteral("点击 计算 后 & 没有反应"));
  const int loads = Count("GetGongDanList");
  Page()->QKBtn_AddNewGDSubmitMouseUp();
  EXPECT_TRUE(toasts.contains(QStringLiteral("提交成功，请等待客服处理！")));
  const auto t = live.core.LatestTicket(uid);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->title, QStringLiteral("无法计算"));
  EXPECT_EQ(t->type, QStringLiteral("订单问题"));
  ASSERT_FALSE(t->messages.isEmpty());
  EXPECT_EQ(t->messages[0].text, QStringLiteral("点击 计算 后 & 没有反应"));
  EXPECT_EQ(t->messages[0].attachment, content);
  EXPECT_TRUE(live.core.LastRequest(QStringLiteral("PostNewGongDan"))->body.contains("filename=\"日志.zip\""));
  // The form is reset and the page has reloaded at once, showing the new ticket.
  EXPECT_EQ(Ctl<QLineEdit>("edt_NewGDTitle")->text(), QString());
  EXPECT_EQ(Ctl<QComboBox>("cbb_NewGDType")->currentIndex(), 0);
  EXPECT_EQ(Ctl<QPlainTextEdit>("mmo_NewGDCentent")->toPlainText(), QString());
  EXPECT_EQ(Ctl<TTagLabel>("lbl_AddGDFuJianA")->TagString, QString());
  EXPECT_TRUE(Ctl<TRectangle>("Rect_AddGDFuJianA")->isHidden());
  EXPECT_TRUE(WaitFor([&] { return Count("GetGongDanList") == loads + 1; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return Page()->B_HaveNoClosedGD; }, 5000));
  EXPECT_TRUE(HasMarker(Items().value(0)));
  EXPECT_TRUE(Ctl<TQKColorButton>("QKBtn_AddNewGDSubmit")->isEnabled());
}

TEST_F(GongDan, ClosingTheWindowDuringTheWaitStopsTheReload) {
  Open();
  Ctl<QLineEdit>("edt_NewGDTitle")->setText(QStringLiteral("标题"));
  Ctl<QPlainTextEdit>("mmo_NewGDCentent")->setPlainText(QStringLiteral("内容"));
  onToast = [this](const QString& t) {
    if (t == QStringLiteral("提交成功，请等待客服处理！"))
      QTimer::singleShot(200, main.data(), [this] { main->close(); });
  };
  const int loads = Count("GetGongDanList");
  Page()->QKBtn_AddNewGDSubmitMouseUp();
  EXPECT_EQ(live.core.TicketCount(uid), 1);
  ASSERT_TRUE(WaitFor([&] { return main.isNull(); }, 3000));
  ASSERT_TRUE(WaitNetQuiet());
  EXPECT_EQ(Count("GetGongDanList"), loads);
}

// ---------------------------------------------------------------- reply and close

TEST_F(GongDan, DoubleClickRepliesOnceWithoutAFilePart) {
  OpenTicketAtPeer();
  Open();
  const int gid = live.core.LatestTicket(uid)->gid;
  Ctl<QPlainTextEdit>("mmo_GDReplyContent")->setPlainText(QStringLiteral("补充说明"));
  const int loads = Count("GetGongDanList");
  Page()->QKBtn_GDReplySubmitMouseUp();
  EXPECT_FALSE(Ctl<TQKColorButton>("QKBtn_GDReplySubmit")->isEnabled());
  Page()->QKBtn_GDReplySubmitMouseUp();
  Ctl<TQKColorButton>("QKBtn_GDReplySubmit")->click();
  ASSERT_TRUE(WaitFor([&] { return Count("GetGongDanList") == loads + 1; }, 5000));
  EXPECT_EQ(Count("PostReplyGongDan"), 1);
  const auto req = live.core.LastRequest(QStringLiteral("PostReplyGongDan"));
  EXPECT_FALSE(req->body.contains("name=\"file\""));
  EXPECT_TRUE(req->body.contains(QStringLiteral("name=\"gid\"\r\n\r\n%1\r\n").arg(gid).toUtf8()));
  EXPECT_EQ(live.core.LatestTicket(uid)->messages.last().text, QStringLiteral("补充说明"));
  EXPECT_EQ(Ctl<QPlainTextEdit>("mmo_GDReplyContent")->toPlainText(), QString());
  EXPECT_TRUE(Ctl<TQKColorButton>("QKBtn_GDReplySubmit")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Items().size() == 3; }, 5000));

  // Empty text and a vanished file are refused before anything is sent.
  toasts.clear();
  Page()->QKBtn_GDReplySubmitMouseUp();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("回复内容不能为空！")});
  Ctl<QPlainTextEdit>("mmo_GDReplyContent")->setPlainText(QStringLiteral("再补充"));
  Answer(GongDanSparseFile(dir, QStringLiteral("gone.png"), 10));
  Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_GDReplyFuJianB"));
  QFile::remove(QDir(dir).filePath(QStringLiteral("gone.png")));
  toasts.clear();
  Page()->QKBtn_GDReplySubmitMouseUp();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("附件不存在！")});
  EXPECT_EQ(Count("PostReplyGongDan"), 1);
}

TEST_F(GongDan, CloseOnceThenNoRequest) {
  // Submitted at a time closing can never be at.
  const QDateTime submitted(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
  live.core.SetClock([submitted] { return submitted.toUTC(); });
  OpenTicketAtPeer();
  live.core.SetClock(nullptr);
  Open();
  GetOptionFunc()->UserNickName = QStringLiteral("甲|乙");
  Page()->QKBtn_GDCloseMouseUp(Ctl<TQKColorButton>("QKBtn_GDCloseB"));
  EXPECT_FALSE(live.core.LatestTicket(uid)->open);
  EXPECT_EQ(Ctl<QLabel>("lbl_GDNoClosed")->text(), QStringLiteral("已关闭"));
  EXPECT_EQ(Ctl<QLabel>("lbl_GDReplayTitle")->text(), QStringLiteral("工单已关闭，无法继续沟通反馈！"));
  EXPECT_FALSE(Shown(Ctl<QWidget>("Layout_GDReplayButtons")));
  EXPECT_FALSE(Shown(Ctl<QWidget>("Layout_GDReplayContent")));
  EXPECT_FALSE(Page()->B_HaveNoClosedGD);
  const QList<TRectangle*> items = Items();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(Part(items[2], 104)->text(), QStringLiteral("用户关闭工单！"));
  EXPECT_EQ(Part(items[2], 102)->text(), QStringLiteral("甲|乙"));
  EXPECT_EQ(Part(items[2], 101)->pixmap().toImage(), Page()->GD_UserThumb.toImage());
  // Closing adds its own message; the submission time stays the ticket's, as the list gave it.
  EXPECT_EQ(Ctl<QLabel>("lbl_GDTime")->text(), QStringLiteral("提交时间：2026-01-02 03:04:05"));
  EXPECT_TRUE(toasts.contains(QStringLiteral("已经成功关闭")));
  toasts.clear();
  Page()->QKBtn_GDCloseMouseUp(Ctl<TQKColorButton>("QKBtn_GDClose"));
  EXPECT_EQ(Count("CloseGongDan"), 1);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("已经成功关闭")});
}

TEST_F(GongDan, RefusalsAreToastedAndChangeNothing) {
  OpenTicketAtPeer();
  Open();
  live.core.SetFixedCode(QStringLiteral("CloseGongDan"), 5, QStringLiteral("工单不存在或已关闭"));
  live.core.SetFixedCode(QStringLiteral("PostReplyGongDan"), 3, QStringLiteral("回复失败"));
  Page()->QKBtn_GDCloseMouseUp(Ctl<TQKColorButton>("QKBtn_GDClose"));
  EXPECT_TRUE(toasts.contains(QStringLiteral("工单不存在或已关闭")));
  EXPECT_EQ(Ctl<QLabel>("lbl_GDNoClosed")->text(), QStringLiteral("处理中"));
  EXPECT_TRUE(Page()->B_HaveNoClosedGD);
  Ctl<QPlainTextEdit>("mmo_GDReplyContent")->setPlainText(QStringLiteral("留着"));
  Page()->QKBtn_GDReplySubmitMouseUp();
  ASSERT_TRUE(WaitFor([&] { return toasts.contains(QStringLiteral("回复失败")); }, 5000));
  EXPECT_EQ(Ctl<QPlainTextEdit>("mmo_GDReplyContent")->toPlainText(), QStringLiteral("留着"));
  EXPECT_TRUE(Ctl<TQKColorButton>("QKBtn_GDReplySubmit")->isEnabled());
  live.core.SetFault(QStringLiteral("GetGongDanList"), {.status = 500});
  toasts.clear();
  main->Button_RightTabRefreshClick();
  ASSERT_TRUE(WaitFor([&] { return !toasts.isEmpty(); }, 5000));
  EXPECT_EQ(toasts, QStringList{QStringLiteral("网络错误,服务器内部错误(500)")});
  EXPECT_EQ(Items().size(), 2);
}

// A reply over the service's bound is refused there, in its words, and the page shows them and
// keeps the text for the user to shorten.
TEST_F(GongDan, AnOverlongReplyShowsTheServicesReason) {
  OpenTicketAtPeer();
  Open();
  const QString text(10001, QChar(0x4E2D));
  Ctl<QPlainTextEdit>("mmo_GDReplyContent")->setPlainText(text);
  Page()->QKBtn_GDReplySubmitMouseUp();
  ASSERT_TRUE(WaitFor([&] { return !toasts.isEmpty(); }, 5000));
  EXPECT_EQ(toasts, QStringList{QStringLiteral("回复内容不能超过10000字")});
  EXPECT_EQ(Ctl<QPlainTextEdit>("mmo_GDReplyContent")->toPlainText(), text);
  EXPECT_EQ(live.core.LatestTicket(uid)->messages.size(), 2);
}

// ---------------------------------------------------------------- a credential the service refuses

// A sign-in the service has dropped, met by any page's request, leads back to the login form
// with the service's reason; this machine's options file stays as it was, and text typed on the
// ticket page that goes with the window is said to be lost.
TEST_F(GongDan, ARefusedCredentialOnAnyPageLeadsToTheLoginForm) {
  enum class TAct { Refresh, NewTicket, Reply, Close, Invite };
  const struct {
    const char* name;
    TAct act;
    bool ticketOpen;  // the user has a ticket open, so the reply panel shows
    bool typed;       // text on the page not sent
  } rows[] = {
      {"工单 list loaded", TAct::Refresh, false, false},
      {"工单 list loaded with a title typed", TAct::Refresh, false, true},
      {"new ticket with an attachment", TAct::NewTicket, false, true},
      {"reply", TAct::Reply, true, true},
      {"closing the ticket", TAct::Close, true, false},
      {"邀请 page loaded", TAct::Invite, false, false},
  };
  const QString reason = QStringLiteral("登录已失效，请重新登录");
  const QString lost = QStringLiteral("工单页上填写的内容未提交，重新登录后请再次填写");
  bool firstRow = true;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    StartRow(firstRow);
    ASSERT_FALSE(HasFatalFailure());
    toasts.clear();
    if (r.ticketOpen) OpenTicketAtPeer();
    Open();
    TOptionFunc* o = GetOptionFunc();
    o->Const_g_ms2 = 9.79;
    ASSERT_EQ(o->WriteOptions(), QString());
    const QByteArray options = mervoxtest::ReadBytes(o->Path_Options_ini);
    ASSERT_FALSE(options.isEmpty());
    DirectClient c{live.core, {}};
    ASSERT_EQ(c.Post(Form({{"act", "LogOut"}, {"token", o->token}, {"ver", "15"}})).value("code").toInt(), 0);
    toasts.clear();
    switch (r.act) {
      case TAct::Refresh:
        if (r.typed) Ctl<QLineEdit>("edt_NewGDTitle")->setText(QStringLiteral("标题"));
        main->Button_RightTabRefreshClick();
        break;
      case TAct::NewTicket: {
        const QString path = QDir(dir).filePath(QStringLiteral("日志.zip"));
        mervoxtest::WriteBytes(path, "PK\x03\x04");
        Answer(path);
        Page()->QKBtn_AddGDFuJianAMouseUp(Ctl<TQKColorButton>("QKBtn_AddGDFuJianA"));
        Ctl<QLineEdit>("edt_NewGDTitle")->setText(QStringLiteral("无法计算"));
        Ctl<QPlainTextEdit>("mmo_NewGDCentent")->setPlainText(QStringLiteral("没有反应"));
        Page()->QKBtn_AddNewGDSubmitMouseUp();
        break;
      }
      case TAct::Reply:
        Ctl<QPlainTextEdit>("mmo_GDReplyContent")->setPlainText(QStringLiteral("补充说明"));
        Page()->QKBtn_GDReplySubmitMouseUp();
        break;
      case TAct::Close: Page()->QKBtn_GDCloseMouseUp(Ctl<TQKColorButton>("QKBtn_GDClose")); break;
      case TAct::Invite: main->Action_ShowTabItem_Invite(); break;
    }
    ASSERT_TRUE(WaitFor([&] { return LoginForm() && LoginForm()->isVisible(); }, 8000));
    const QString said = r.typed ? reason + QLatin1Char('\n') + lost : reason;
    EXPECT_TRUE(WaitToast(said)) << toasts.join('|').toStdString();
    EXPECT_EQ(toasts.size(), 1) << toasts.join('|').toStdString();
    EXPECT_TRUE(StoredLic().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return main.isNull(); }, 3000));
    EXPECT_EQ(mervoxtest::ReadBytes(o->Path_Options_ini), options);
    EXPECT_EQ(live.core.TicketCount(uid), r.ticketOpen ? 1 : 0);
  }
}

}  // namespace
