// The main window over every real calculator, by keyboard and on small screens: the calculator
// list opened from the search box and from the list itself, the avatar's pop-up, Tab through a
// row list, the mark every Tab stop shows, the window inside a small screen's available area and
// the page at the window's smallest size.

#include "MainWindowFixture.h"

#include "CalcRow.h"
#include "DeleteGlyphGrid.h"
#include "GongDanPage.h"
#include "PanelHosts.h"
#include "Reachable.h"
#include "PageWidgets.h"
#include "TestSupport.h"
#include "app/OptionsPage.h"
#include "app/UnitMainFunc.h"
#include "UnitDialogs.h"
#include "UnitQKButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QToolTip>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

class MainWindowKeys : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    QApplication::setActiveWindow(form.get());
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A key pressed and released where the keyboard's focus is (as the platform delivers it).
  static void Key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = QString()) {
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at) << "no focus for key " << k;
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(at, &press);
    QWidget* now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k, m, text);
    QApplication::sendEvent(now ? now : at, &release);
    Settle();
  }
  static void Type(const QString& text) {
    for (const QChar c : text) Key(0, Qt::NoModifier, QString(c));
  }
  TRectangle* Button(int id) const {
    return qobject_cast<TRectangle*>(GetHostFunc()->List_Plugin.value(id)->FTool_Button.data());
  }
  // Whether the widget as drawn now holds the keyboard mark's colour.
  static bool ShowsFocusMark(QWidget* w) {
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (std::abs(c.red() - kFocusMarkColor.red()) < 12 && std::abs(c.green() - kFocusMarkColor.green()) < 12 &&
            std::abs(c.blue() - kFocusMarkColor.blue()) < 12)
          return true;
      }
    return false;
  }
  // The controls Tab reaches, from 搜索 round to it again.
  QSet<QWidget*> TabStops() {
    QSet<QWidget*> seen;
    form->Edit_search->setFocus(Qt::TabFocusReason);
    Settle();
    for (int i = 0; i < 1000; ++i) {
      Key(Qt::Key_Tab);
      QWidget* at = QApplication::focusWidget();
      if (!at || at == form->Edit_search || seen.contains(at)) break;
      seen.insert(at);
    }
    return seen;
  }
  // Whether Inner lies wholly inside Outer's rectangle (both shown).
  static bool Inside(QWidget* inner, QWidget* outer) {
    const QRect r(inner->mapTo(outer, QPoint(0, 0)), inner->size());
    return inner->isVisible() && outer->rect().contains(r);
  }
};

// ---------------------------------------------------------------- the list by keyboard

// Typing in 搜索 filters; Down goes to the first match, Enter opens the calculator under the
// mark; Enter in 搜索 opens the first match at once.
TEST_F(MainWindowKeys, TheListOpensACalculatorByKeyboardFromTheSearchBox) {
  const struct {
    const char* search;
    std::vector<int> keys;  // after the typing
    int opened;             // the calculator open afterwards
  } rows[] = {
      // "热水" is in the titles of 2001 (全日供应热水耗热量计算) and the others of the hot-water
      // category; 2001 is its first.
      {"热水", {Qt::Key_Down, Qt::Key_Return}, 2001},
      {"热水", {Qt::Key_Return}, 2001},
      // Down twice: the second match, 2002 (定时供应热水耗热量计算).
      {"热水", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2002},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.search);
    form->Image_SearchClearClick();
    form->OpenCalculator(1001);
    form->Edit_search->setFocus(Qt::TabFocusReason);
    Settle();
    Type(QString::fromUtf8(r.search));
    ASSERT_EQ(form->Edit_search->text(), QString::fromUtf8(r.search));
    for (int k : r.keys) Key(k);
    EXPECT_EQ(form->ActivePage(), form->CalculatorPage(r.opened));
    EXPECT_EQ(SelectedToolButton(), Button(r.opened));
  }
  // Down with no search goes to the list's first entry, the first category's header.
  form->Image_SearchClearClick();
  form->Edit_search->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), form->VertScrollBox_ToolButtonList);
  ASSERT_FALSE(form->ListEntries().isEmpty());
  EXPECT_EQ(form->ListCursor(), form->ListEntries().first());
  EXPECT_EQ(WidgetTag(form->ListCursor()), 100);
}

// The list is one Tab stop: reached by Tab its mark stands on the open calculator; the arrows
// walk the entries (headers included), Enter or Space opens a calculator or folds a category,
// Up from the first entry goes back to 搜索.
TEST_F(MainWindowKeys, TheArrowsWalkTheListAndEnterOrSpaceActs) {
  form->OpenCalculator(1003);
  Settle();
  form->Edit_search->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Tab);  // the clear button is hidden: the list is next
  ASSERT_EQ(QApplication::focusWidget(), form->VertScrollBox_ToolButtonList);
  EXPECT_EQ(form->ListCursor(), Button(1003));
  EXPECT_TRUE(Button(1003)->FocusMark());
  const QList<TRectangle*> entries = form->ListEntries();
  const qsizetype at = entries.indexOf(Button(1003));
  ASSERT_GT(at, 0);
  Key(Qt::Key_Down);
  EXPECT_EQ(form->ListCursor(), entries[at + 1]);
  EXPECT_FALSE(Button(1003)->FocusMark());
  Key(Qt::Key_Return);
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(WidgetTag(entries[at + 1])));
  // Home: the first category's header; Enter folds it, and its calculators leave the walk.
  Key(Qt::Key_Home);
  TRectangle* header = entries.first();
  ASSERT_EQ(form->ListCursor(), header);
  Key(Qt::Key_Return);
  EXPECT_EQ(header->TagString, kStateCategoryClosed);
  Key(Qt::Key_Down);
  EXPECT_EQ(WidgetTag(form->ListCursor()), 100) << "the next category's header";
  Key(Qt::Key_Up);
  Key(Qt::Key_Right);  // unfolds
  EXPECT_EQ(header->TagString, kStateCategoryExpended);
  Key(Qt::Key_Down);
  EXPECT_EQ(form->ListCursor(), Button(1001));
  Key(Qt::Key_Space);
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(1001));
  Key(Qt::Key_Left);  // from a calculator to its category
  EXPECT_EQ(form->ListCursor(), header);
  Key(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), form->Edit_search);
  // Tab leaves the list at once, whatever entry the mark is on.
  Key(Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), form->VertScrollBox_ToolButtonList);
  Key(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), form->VertScrollBox_ToolButtonList);
  EXPECT_FALSE(header->FocusMark());
}

// A match the search keeps is brought into view, wherever the list was scrolled before.
TEST_F(MainWindowKeys, TheFirstMatchOfASearchIsScrolledIntoView) {
  QScrollArea* list = form->VertScrollBox_ToolButtonList;
  const struct {
    const char* search;
    bool toBottomFirst;
    int match;
  } rows[] = {
      {"生活给水管水力详算", true, 1001},  // the list's first calculator, from its bottom
      {"综合能耗", false, 60004},          // the list's last, from its top
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.search);
    form->Image_SearchClearClick();
    Settle();
    list->verticalScrollBar()->setValue(r.toBottomFirst ? list->verticalScrollBar()->maximum() : 0);
    Settle();
    form->Edit_search->setFocus(Qt::TabFocusReason);
    Type(QString::fromUtf8(r.search));
    Settle();
    TRectangle* b = Button(r.match);
    ASSERT_FALSE(b->isHidden());
    const QRect inView(b->mapTo(list->viewport(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(list->viewport()->rect().contains(inView))
        << inView.y() << ".." << inView.bottom() << " in a view " << list->viewport()->height() << " high";
  }
}

// ---------------------------------------------------------------- the avatar's pop-up

// The avatar is a Tab stop; Enter or Space opens the pop-up with the focus on 退出登录, Tab stays
// inside it, Esc closes it and the focus is back on the avatar. (Signing out by keyboard against
// the service: MainOnline.)
TEST_F(MainWindowKeys, TheAvatarOpensItsPopUpByKeyboardAndEscClosesIt) {
  for (int open : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
    SCOPED_TRACE(open);
    form->Edit_search->setFocus(Qt::TabFocusReason);
    // Backwards from 搜索: 设置, 工单, 邀请, then the avatar.
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->Img_UserFace);
    Key(open);
    ASSERT_TRUE(form->Popup1->isVisible());
    QWidget* logout = form->Popup1->findChild<QWidget*>(QStringLiteral("btn_Logout"));
    ASSERT_TRUE(logout);
    EXPECT_EQ(QApplication::focusWidget(), logout);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->Popup1->isAncestorOf(QApplication::focusWidget()));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->Popup1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Img_UserFace);
  }
}

// ---------------------------------------------------------------- row lists

// Tab enters a row list and the next Tab leaves it, however many rows it holds; the arrows move
// between its rows.
TEST_F(MainWindowKeys, TabEntersARowListAndTheNextTabLeavesIt) {
  const int lists[] = {1003, 1004, 1005, 1007, 2001, 2002, 3005, 3008, 4002, 5004, 6002, 7002, 60004};
  for (int id : lists) {
    SCOPED_TRACE(id);
    TFormTemplate* f = OpenForm(id);
    ASSERT_TRUE(f);
    QWidget* page = form->CalculatorPage(id);
    for (QAbstractButton* add : page->findChildren<QAbstractButton*>())
      if (add->text() == QStringLiteral("添  加") && add->isVisible())
        for (int i = 0; i < 3; ++i) add->click();
    Settle();
    for (TDeleteGlyphGrid* grid : page->findChildren<TDeleteGlyphGrid*>()) {
      if (!grid->isVisible() || grid->rowCount() < 2) continue;
      grid->setFocus(Qt::TabFocusReason);
      grid->setCurrentCell(0, 0);
      Key(Qt::Key_Down);
      EXPECT_EQ(grid->currentRow(), 1);
      Key(Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), grid);
      Key(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), grid);
      Key(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_NE(QApplication::focusWidget(), grid);
    }
  }
}

// ---------------------------------------------------------------- focus marks

// Every Tab stop of the window's own shows where the focus is: the left bar's page buttons, the
// search box's clear button, the back button, the list (its entry under the mark), the avatar,
// a page's scroll area, fold headers and book, 工单's switch and an attachment's 删除, 设置's
// links. Without the focus, none shows the mark.
TEST_F(MainWindowKeys, EveryTabStopOfTheWindowShowsTheFocusMark) {
  form->OpenCalculator(1001);
  form->Edit_search->setFocus(Qt::TabFocusReason);
  Type(QStringLiteral("给水"));
  ASSERT_TRUE(form->Image_SearchClear->isVisible());
  QWidget* page = form->CalculatorPage(1001);
  auto* book = page->findChild<QPlainTextEdit*>(QStringLiteral("Memo_CalcBook"));
  auto* inputs = page->findChild<QScrollArea*>(QStringLiteral("vsBox_Calc"));
  ASSERT_TRUE(book && inputs);
  TGongDanPage* tickets = form->TabItem_Gongdan;
  const QString attached = QDir(mervoxtest::MakeTempDir(QStringLiteral("focus-marks"))).filePath("a.txt");
  {
    QFile f(attached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const auto ticketPage = [&] {
    form->btn_LeftButtonUp(form->Button_GongDan);
    tickets->B_HaveNoClosedGD = false;
    tickets->Rect_GDSwitchLeftClick(tickets->findChild<QWidget*>(QStringLiteral("Rect_GDSwitchLeft")));
    tickets->GongDanRunFileDialog = [&](QFileDialog*) { return attached; };
    tickets->QKBtn_AddGDFuJianAMouseUp(tickets->findChild<QWidget*>(QStringLiteral("QKBtn_AddGDFuJianA")));
  };
  const auto optionsPage = [&] { form->btn_LeftButtonUp(form->Button_Options); };
  optionsPage();  // built when first shown
  form->OpenCalculator(1001);
  const auto option = [&](const char* name) {
    return form->TabItem_Options->findChild<QWidget*>(QString::fromLatin1(name));
  };
  const auto ticket = [&](const char* name) { return tickets->findChild<QWidget*>(QString::fromLatin1(name)); };
  const struct {
    const char* what;
    QWidget* focus;                        // gets the focus by Tab
    QWidget* drawn;                        // shows the mark
    std::function<void()> show = nullptr;  // the page it stands on, when not 1001's
  } rows[] = {
      {"邀请", form->Button_invite, form->Button_invite},
      {"工单", form->Button_GongDan, form->Button_GongDan},
      {"设置", form->Button_Options, form->Button_Options},
      {"clear", form->Image_SearchClear, form->Image_SearchClear},
      {"back", form->Button_RightTabBack, form->Button_RightTabBack},
      {"list", form->VertScrollBox_ToolButtonList, Button(1001)},
      {"avatar", form->Img_UserFace, form->Img_UserFace},
      {"inputs", inputs, inputs},
      {"计算参数", page->findChild<QWidget*>(QStringLiteral("LayoutCanShu")),
       page->findChild<QWidget*>(QStringLiteral("LayoutCanShu"))},
      {"计算结果", page->findChild<QWidget*>(QStringLiteral("LayoutJieGuo")),
       page->findChild<QWidget*>(QStringLiteral("LayoutJieGuo"))},
      {"发起新工单", ticket("Rect_GDSwitchLeft"), ticket("Rect_GDSwitchLeft"), ticketPage},
      {"工单列表", ticket("Rect_GDSwitchRight"), ticket("Rect_GDSwitchRight"), ticketPage},
      {"删除", ticket("lbl_DeleteGDFuJianA"), ticket("lbl_DeleteGDFuJianA"), ticketPage},
      {"用户协议", option("Label_XieYi"), option("Label_XieYi"), optionsPage},
      {"隐私政策", option("Label_YinSi"), option("Label_YinSi"), optionsPage},
      {"备案", option("Label3"), option("Label3"), optionsPage},
  };
  // The window takes the keyboard's focus changes as a Tab press marks them (a click clears it).
  form->setAttribute(Qt::WA_KeyboardFocusChange);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(r.focus && r.drawn);
    if (r.show) r.show();
    form->Edit_search->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_FALSE(ShowsFocusMark(r.drawn)) << "before";
    r.focus->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), r.focus);
    EXPECT_TRUE(ShowsFocusMark(r.drawn)) << "with the focus";
  }
  // The book, once shown.
  form->OpenCalculator(1001);
  page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcBook"))->click();
  Settle();
  ASSERT_TRUE(book->isVisible());
  form->Edit_search->setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_FALSE(ShowsFocusMark(book));
  book->setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_TRUE(ShowsFocusMark(book));
}

// ---------------------------------------------------------------- small screens, smallest size

// On a screen of 800 x 500 logical pixels (1600 x 1000 at 200 %) the window opens inside the
// available area, and on every page 计算 and 计算书 stand inside it.
TEST_F(MainWindowKeys, TheWindowOpensInsideASmallScreenWithTheButtonsInView) {
  const QRect screens[] = {{0, 0, 800, 500}, {0, 30, 800, 470}, {1600, 0, 800, 500}};
  for (const QRect& avail : screens) {
    SCOPED_TRACE(avail.y() * 10000 + avail.x());
    for (bool restore : {false, true}) {
      GetOptionFunc()->AutoRestoreFormSize = restore;
      form->PlaceOnScreen(avail);
      Settle();
      EXPECT_TRUE(avail.contains(form->frameGeometry())) << restore;
      EXPECT_LE(form->minimumWidth(), avail.width());
      EXPECT_LE(form->minimumHeight(), avail.height());
    }
  }
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    QWidget* page = (OpenForm(id), form->CalculatorPage(id));
    ASSERT_TRUE(page) << id;
    for (const char* name : {"Btn_CalcNow", "Btn_CalcBook"}) {
      auto* b = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
      ASSERT_TRUE(b) << id << name;
      EXPECT_TRUE(Inside(b, form.get())) << id << " " << name;
    }
  }
}

// At the smallest size the cards over the window stand wholly inside it: the what's-new card
// (326 high) and the sign-out question, which are lifted 50 above the middle of the window.
TEST_F(MainWindowKeys, AtTheSmallestSizeTheCardsOverTheWindowStandInsideIt) {
  form->resize(form->minimumSize());
  Settle();
  const struct {
    const char* card;
    std::function<void()> show;
  } rows[] = {
      {"Panel_WhatsNew", [&] { ShowWhatsNew(form->GetDialogHost(0, nullptr), nullptr); }},
      {"Panel_info",
       [&] { ShowQueryDialog(form->GetDialogHost(0, nullptr), QStringLiteral("一|二|三"), nullptr, "取 消|确 定"); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.card);
    r.show();
    Settle();
    QWidget* card = form->findChild<QWidget*>(QString::fromLatin1(r.card));
    ASSERT_TRUE(card && card->isVisible());
    QWidget* host = card->parentWidget();
    EXPECT_TRUE(host->rect().contains(card->geometry()))
        << card->y() << ".." << card->geometry().bottom() << " in " << host->height();
    EXPECT_TRUE(Inside(card, form.get()));
    CloseDialogPanels();
    Settle();
  }
}

// In the list at its narrowest (150), a category name too long for it ends in "…" and shows whole
// as its tooltip; a name that fits is drawn whole, with no tooltip.
TEST_F(MainWindowKeys, ACategoryNameTooLongForTheListEndsInAnEllipsis) {
  form->resize(form->minimumSize());
  form->Splitter1->setSizes({TFormKelCalculator::kListMinWidth, form->width()});
  Settle();
  ASSERT_EQ(form->Layout_Left->width(), TFormKelCalculator::kListMinWidth);
  const struct {
    const char* name;
    bool cut;
  } rows[] = {{"保温防结露及电伴热", true}, {"给水", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TElidedLabel* shown = nullptr;
    for (auto* l : form->VertScrollBox_ToolButtonList->findChildren<TElidedLabel*>(QStringLiteral("Text_CategoryBox")))
      if (l->text() == QString::fromUtf8(r.name)) shown = l;
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->ShownText()), shown->contentsRect().width());
    EXPECT_EQ(shown->ShownText().endsWith(QStringLiteral("…")), r.cut) << shown->ShownText().toStdString();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), shown->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(shown, &tip);
    EXPECT_EQ(shown->toolTip(), r.cut ? QString::fromUtf8(r.name) : QString());
    QToolTip::hideText();
  }
}

// At the smallest size the window accepts nothing of a page overlaps or is cut: rows stand one
// under another, every control inside the page's width, every edit and combo box shows its text,
// the two buttons apart, the page title whole.
TEST_F(MainWindowKeys, AtTheSmallestSizeNothingOfAPageOverlapsOrIsCut) {
  form->resize(form->minimumSize());
  Settle();
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kMinWidth, TFormKelCalculator::kMinHeight));
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    SCOPED_TRACE(id);
    QWidget* page = (OpenForm(id), form->CalculatorPage(id));
    ASSERT_TRUE(page);
    Settle();
    auto* box = page->findChild<QScrollArea*>(QStringLiteral("vsBox_Calc"));
    ASSERT_TRUE(box);
    ExpectRowsStandApart(box, std::to_string(id));
    for (QWidget* w : box->widget()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(box)) continue;
      if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
      bool inner = false;
      for (QWidget* p = w->parentWidget(); p && p != box->widget(); p = p->parentWidget())
        inner |= qobject_cast<QComboBox*>(p) || qobject_cast<QTableWidget*>(p);
      if (inner) continue;
      const int left = w->mapTo(box->viewport(), QPoint(0, 0)).x();
      EXPECT_GE(left, 0) << qPrintable(w->objectName());
      EXPECT_LE(left + w->width(), box->viewport()->width()) << qPrintable(w->objectName());
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.rect = c->rect();
        const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->currentText()), room)
            << qPrintable(c->objectName()) << " \"" << qPrintable(c->currentText()) << "\"";
      }
    }
    auto* now = page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcNow"));
    auto* book = page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcBook"));
    ASSERT_TRUE(now && book);
    EXPECT_TRUE(Inside(now, form.get()) && Inside(book, form.get()));
    EXPECT_FALSE(QRect(now->mapTo(form.get(), QPoint(0, 0)), now->size())
                     .intersects(QRect(book->mapTo(form.get(), QPoint(0, 0)), book->size())));
    QLabel* title = form->lbl_TabItemTitle;
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
        << qPrintable(title->text());
  }
}

// ---------------------------------------------------------------- every control within reach

// At the smallest window, and in a screen of 683 x 384 logical pixels (1366 x 768 at 200 %) that
// the window cannot outgrow, every button, field and list row of every side and look-up panel of
// every calculator (each page of a panel's stack) and of every online page can be scrolled into
// view whole, and a list shows three rows. At the smallest window, every control of those and of
// every calculator's page that takes a click (its fold headers too) is reached by Tab.
TEST_F(MainWindowKeys, EveryControlOfEveryPanelAndOnlinePageIsWithinReach) {
  const struct {
    const char* size;
    QRect screen;
  } sizes[] = {{"563x400", QRect()}, {"683x384", QRect(0, 0, 683, 384)}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.size);
    if (size.screen.isNull()) {
      form->resize(form->minimumSize());
    } else {
      form->PlaceOnScreen(size.screen);
      form->resize(size.screen.size());
    }
    Settle();
    ASSERT_EQ(form->size(), size.screen.isNull() ? QSize(563, 400) : size.screen.size());
    const auto check = [&](QWidget* root, const std::string& what) {
      QList<QStackedWidget*> stacks;
      for (QStackedWidget* st : root->findChildren<QStackedWidget*>())
        if (st->isVisibleTo(form.get()) && st->count() > 1) stacks << st;
      const auto both = [&](const std::string& shown) {
        reachable::ExpectEveryControlReachable(root, form.get(), shown);
        reachable::ExpectEveryLabelWhole(root, form.get(), shown);
        if (size.screen.isNull()) reachable::ExpectEveryClickableAmongTabStops(root, form.get(), TabStops(), shown);
      };
      if (stacks.isEmpty()) return both(what);
      for (QStackedWidget* st : stacks) {
        const int was = st->currentIndex();
        for (int i = 0; i < st->count(); ++i) {
          st->setCurrentIndex(i);
          Settle();
          both(what + " page " + std::to_string(i + 1));
        }
        st->setCurrentIndex(was);
      }
    };
    for (int id : GetHostFunc()->List_Plugin.keys()) {
      QWidget* page = (OpenForm(id), form->CalculatorPage(id));
      ASSERT_TRUE(page) << id;
      Settle();
      if (size.screen.isNull())
        reachable::ExpectEveryClickableAmongTabStops(page, form.get(), TabStops(), std::to_string(id));
      const QList<TPanelHost*> panels = page->findChildren<TPanelHost*>();
      // The panels the window's reports named stand among them.
      const bool named = QList<int>{2003, 3002, 4001, 5012, 6008}.contains(id);
      EXPECT_TRUE(!named || !panels.isEmpty()) << id;
      for (TPanelHost* panel : panels) {
        const std::string what = std::to_string(id) + " " + panel->objectName().toStdString();
        panel->Open();
        Settle();
        if (!panel->IsOpen()) continue;
        check(panel, what);
        panel->Close();
        Settle();
      }
    }
    // The online pages: both halves of 工单 (a new ticket; an open ticket's conversation), 邀请,
    // and 设置.
    form->btn_LeftButtonUp(form->Button_GongDan);
    TGongDanPage* tickets = form->TabItem_Gongdan;
    tickets->B_HaveNoClosedGD = false;
    tickets->Rect_GDSwitchLeftClick(tickets->findChild<QWidget*>(QStringLiteral("Rect_GDSwitchLeft")));
    Settle();
    check(tickets, "工单 发起新工单");
    tickets->B_HaveNoClosedGD = true;
    tickets->Rect_GDSwitchLeftClick(tickets->findChild<QWidget*>(QStringLiteral("Rect_GDSwitchRight")));
    Settle();
    check(tickets, "工单 工单列表");
    tickets->B_HaveNoClosedGD = false;
    form->btn_LeftButtonUp(form->Button_invite);
    Settle();
    check(form->TabItem_Invite, "邀请");
    form->btn_LeftButtonUp(form->Button_Options);
    Settle();
    check(form->TabItem_Options, "设置");
  }
}

// In every calculator Tab runs 计算参数, its rows, 计算结果, its rows: from each header to a control
// of its own section, and back from 计算结果 to the input rows.
TEST_F(MainWindowKeys, EachFoldHeaderComesJustBeforeItsRowsInTheTabOrder) {
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    SCOPED_TRACE(id);
    QWidget* page = (OpenForm(id), form->CalculatorPage(id));
    ASSERT_TRUE(page);
    Settle();
    QWidget* inputs = page->findChild<QWidget*>(QStringLiteral("LayoutCanShu"));
    QWidget* results = page->findChild<QWidget*>(QStringLiteral("LayoutJieGuo"));
    ASSERT_TRUE(inputs && results);
    QWidget* content = inputs->parentWidget();
    const auto top = [content](QWidget* w) { return w->mapTo(content, QPoint(0, 0)).y(); };
    inputs->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at && content->isAncestorOf(at)) << (at ? at->objectName().toStdString() : "none");
    EXPECT_GT(top(at), top(inputs));
    EXPECT_LT(top(at), top(results)) << at->objectName().toStdString();
    results->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    at = QApplication::focusWidget();
    ASSERT_TRUE(at && content->isAncestorOf(at)) << (at ? at->objectName().toStdString() : "none");
    EXPECT_LT(top(at), top(results)) << at->objectName().toStdString();
    results->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    at = QApplication::focusWidget();
    if (at && content->isAncestorOf(at)) {
      EXPECT_GT(top(at), top(results)) << at->objectName().toStdString();
    }
  }
}

// Tab in 工单内容 goes on to the next control and types no tab character; Shift+Tab goes back.
TEST_F(MainWindowKeys, TabLeavesTheTicketText) {
  form->btn_LeftButtonUp(form->Button_GongDan);
  TGongDanPage* tickets = form->TabItem_Gongdan;
  tickets->Rect_GDSwitchLeftClick(tickets->findChild<QWidget*>(QStringLiteral("Rect_GDSwitchLeft")));
  Settle();
  auto* text = tickets->findChild<QPlainTextEdit*>(QStringLiteral("mmo_NewGDCentent"));
  ASSERT_TRUE(text && text->isVisible());
  text->setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), text);
  Type(QStringLiteral("ab"));
  Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  EXPECT_NE(QApplication::focusWidget(), text);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("ab"));
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), text);
}

}  // namespace
