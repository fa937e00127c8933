#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitQKButtons.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <QThread>

#include <stdexcept>
#include <thread>

namespace {

// Waits well past a hold time and lets deferred deletions run.
void WaitPast(int ms) {
  DelayMs(ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Processes events until cond holds; the cap only guards against a hang, never decides a result
// that a slow machine could change.
template <typename Cond>
bool WaitUntil(Cond cond) {
  for (int i = 0; i < 2000 && !cond(); ++i) WaitPast(5);
  return cond();
}

QList<QWidget*> Toasts(QWidget* parent) {
  return parent->findChildren<QWidget*>(QStringLiteral("Rect_Toast"), Qt::FindDirectChildrenOnly);
}

void ReleaseMouseOn(QWidget* w) {
  const QPointF p(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAnimationsEnabled(false);
    SetToastObserver([this](const QString& t) { seen << t; });
    host.resize(600, 500);
    host.show();
  }
  void TearDown() override {
    CloseDialogPanels();
    SetToastObserver(nullptr);
    SetAnimationsEnabled(false);
    WaitPast(0);
  }
  QWidget* Card(const char* name) {
    return host.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }

  QWidget host;
  QStringList seen;
};

TEST_F(Dialogs, ToastWithEmptyTextOrHiddenParentShowsNothing) {
  QWidget hidden(&host);
  hidden.resize(300, 200);
  hidden.hide();
  ShowToastMsg(&host, QString(), 2000);
  ShowToastMsg(&hidden, QStringLiteral("请输入流量！"), 2000);
  ShowToastMsg(nullptr, QStringLiteral("请输入流量！"), 2000);
  EXPECT_TRUE(Toasts(&host).isEmpty());
  EXPECT_TRUE(Toasts(&hidden).isEmpty());
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(Dialogs, PanelOfAWindowNotShownStillToasts) {
  // A calculator panel driven without its window on screen still reports its messages.
  QWidget offWindow;
  offWindow.resize(300, 200);
  ShowToastMsg(&offWindow, QStringLiteral("请输入流量！"), 10);
  EXPECT_EQ(seen, QStringList{QStringLiteral("请输入流量！")});
  EXPECT_EQ(Toasts(&offWindow).size(), 1);
  WaitPast(50);
}

TEST_F(Dialogs, ToastIsObservedShownCentredAndRemovedAfterItsTime) {
  ShowToastMsg(&host, QStringLiteral("计算完成"), 40);
  EXPECT_EQ(seen, QStringList{QStringLiteral("计算完成")});
  const QList<QWidget*> t = Toasts(&host);
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t[0]->isVisible());
  EXPECT_EQ(t[0]->width(), 160);  // a short text gets the minimum box
  EXPECT_NEAR(t[0]->geometry().center().x(), 300, 1);
  EXPECT_NEAR(t[0]->geometry().center().y(), 250, 1);
  EXPECT_TRUE(WaitUntil([&] { return Toasts(&host).isEmpty(); }));
}

TEST_F(Dialogs, LongToastWrapsAtParentWidthLessForty) {
  QString text;
  for (int i = 0; i < 40; ++i) text += QStringLiteral("管道流速超出允许范围 ");
  ShowToastMsg(&host, text, 10);
  const QList<QWidget*> t = Toasts(&host);
  ASSERT_EQ(t.size(), 1);
  EXPECT_LE(t[0]->width(), 600 - 40 + 20 + 1);
  EXPECT_GT(t[0]->height(), 3 * t[0]->fontMetrics().height());
  WaitPast(100);
}

TEST_F(Dialogs, TwoToastsOverlapEachWithItsOwnTime) {
  ShowToastMsg(&host, QStringLiteral("第一条"), 30);
  ShowToastMsg(&host, QStringLiteral("第二条"), 600000);  // outlives the test; dies with the host
  const QList<QWidget*> both = Toasts(&host);
  ASSERT_EQ(both.size(), 2);
  EXPECT_EQ(both[0]->geometry(), both[1]->geometry());
  EXPECT_EQ(host.childAt(both[1]->geometry().center()), nullptr);  // toasts never take the mouse
  ASSERT_TRUE(WaitUntil([&] { return Toasts(&host).size() == 1; }));
  EXPECT_EQ(Toasts(&host)[0]->property("toastText").toString(), QStringLiteral("第二条"));
}

// The same message again while it is shown is one toast held on from the last time, not a stack
// painted one over the other.
TEST_F(Dialogs, TheSameToastAgainHoldsOnInsteadOfStacking) {
  ShowToastMsg(&host, QStringLiteral("有效容积太大"), 600000);
  ShowToastMsg(&host, QStringLiteral("有效容积太大"), 600000);
  ShowToastMsg(&host, QStringLiteral("另一条"), 600000);
  const QList<QWidget*> shown = Toasts(&host);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0]->property("toastText").toString(), QStringLiteral("有效容积太大"));
  EXPECT_EQ(seen.size(), 3);  // every message is still told
  // Held on for the new time: gone after it, while the other stays.
  ShowToastMsg(&host, QStringLiteral("有效容积太大"), 30);
  EXPECT_EQ(Toasts(&host).size(), 2);
  ASSERT_TRUE(WaitUntil([&] { return Toasts(&host).size() == 1; }));
  EXPECT_EQ(Toasts(&host)[0]->property("toastText").toString(), QStringLiteral("另一条"));
}

TEST_F(Dialogs, AnimatedToastPopsInAndIsRemovedAndSurvivesItsParent) {
  SetAnimationsEnabled(true);
  ShowToastMsg(&host, QStringLiteral("保存成功"), 30);
  auto* doomed = new QWidget(&host);
  doomed->resize(200, 100);
  doomed->show();
  ShowToastMsg(doomed, QStringLiteral("父控件随即销毁"), 30);
  delete doomed;  // while its toast pops in
  EXPECT_TRUE(WaitUntil([&] { return Toasts(&host).isEmpty(); }));
  EXPECT_EQ(seen.size(), 2);
}

TEST_F(Dialogs, ToastFromAnotherThreadIsShownOnTheUiThread) {
  QThread* seenOn = nullptr;
  SetToastObserver([&](const QString& t) {
    seen << t;
    seenOn = QThread::currentThread();
  });
  std::thread worker([this] { ShowToastMsg(&host, QStringLiteral("网络连接失败"), 10); });
  worker.join();
  EXPECT_TRUE(seen.isEmpty());  // nothing happened on the worker
  WaitPast(0);
  EXPECT_EQ(seen, QStringList{QStringLiteral("网络连接失败")});
  EXPECT_EQ(seenOn, QCoreApplication::instance()->thread());
  WaitPast(50);
}

TEST_F(Dialogs, ToastEndsTheLoadingOverlay) {
  ShowLoading(&host);
  QWidget* loading = Card("Rect_Loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->isVisible());
  EXPECT_EQ(loading->size(), QSize(100, 100));
  EXPECT_TRUE(loading->testAttribute(Qt::WA_TransparentForMouseEvents));
  ShowToastMsg(&host, QStringLiteral("加载失败"), 10);
  EXPECT_EQ(Card("Rect_Loading"), nullptr);
  HideLoading();  // harmless when already hidden
  WaitPast(50);
}

TEST_F(Dialogs, QueryDialogAnswersTwoForLeftOneForRightNothingForMask) {
  QList<int> answers;
  auto cb = [&](int b) { answers << b; };
  const QString buttons = QStringLiteral("取 消|确 定");

  ShowQueryDialog(&host, QStringLiteral("确定要删除吗？"), cb, buttons);
  QWidget* card = Card("Panel_info");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  ASSERT_NE(Card("Panel_info_back"), nullptr);
  auto* cancel = card->findChild<TQKColorButton*>(QStringLiteral("btn_Cancel"));
  auto* ok = card->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  ASSERT_TRUE(cancel && ok);
  EXPECT_TRUE(cancel->isVisible());
  EXPECT_EQ(cancel->text(), QStringLiteral("取 消"));
  EXPECT_EQ(ok->text(), QStringLiteral("确 定"));
  cancel->click();
  EXPECT_EQ(Card("Panel_info"), nullptr);
  EXPECT_EQ(Card("Panel_info_back"), nullptr);

  ShowQueryDialog(&host, QStringLiteral("确定要删除吗？"), cb, buttons);
  ok->click();

  ShowQueryDialog(&host, QStringLiteral("确定要删除吗？"), cb, buttons);
  ReleaseMouseOn(Card("Panel_info_back"));
  EXPECT_EQ(Card("Panel_info"), nullptr);
  EXPECT_EQ(Card("Panel_info_back"), nullptr);
  EXPECT_EQ(answers, (QList<int>{2, 1}));
}

TEST_F(Dialogs, QueryDialogWithOneButtonCentresItAndAnswersOne) {
  int answer = 0;
  ShowQueryDialog(
      &host, QStringLiteral("已保存"), [&](int b) { answer = b; }, QStringLiteral("确 定"));
  QWidget* card = Card("Panel_info");
  ASSERT_NE(card, nullptr);
  auto* cancel = card->findChild<TQKColorButton*>(QStringLiteral("btn_Cancel"));
  auto* ok = card->findChild<TQKColorButton*>(QStringLiteral("btn_OK"));
  EXPECT_FALSE(cancel->isVisible());
  const QWidget* row = ok->parentWidget();
  EXPECT_EQ(ok->x() + ok->width() / 2, row->width() / 2);
  ok->click();
  EXPECT_EQ(answer, 1);
}

TEST_F(Dialogs, QueryCardIsAsHighAsItsLinesEachTime) {
  ShowQueryDialog(&host, QStringLiteral("一行"), nullptr, QStringLiteral("确 定"));
  EXPECT_EQ(Card("Panel_info")->height(), 151);  // the card's design height for one line
  ShowQueryDialog(&host, QStringLiteral("第一行|第二行|第三行"), nullptr, QStringLiteral("确 定"));
  QWidget* card = Card("Panel_info");
  EXPECT_EQ(card->height(), 151 + 2 * 28);
  EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("Text_msg")).size(), 3);
  ShowQueryDialog(&host, QStringLiteral("一行"), nullptr, QStringLiteral("确 定"));
  EXPECT_EQ(Card("Panel_info")->height(), 151);
  // Centred over the host.
  card = Card("Panel_info");
  EXPECT_NEAR(card->geometry().center().x(), 300, 1);
}

TEST_F(Dialogs, VerticalOffsetMovesToastsAndCards) {
  SetDialogVerticalOffset(-50);
  ShowToastMsg(&host, QStringLiteral("提示"), 10);
  ShowQueryDialog(&host, QStringLiteral("确定？"), nullptr, QStringLiteral("确 定"));
  SetDialogVerticalOffset(0);
  ASSERT_EQ(Toasts(&host).size(), 1);
  EXPECT_NEAR(Toasts(&host)[0]->geometry().center().y(), 200, 1);
  EXPECT_NEAR(Card("Panel_info")->geometry().center().y(), 200, 1);
  WaitPast(50);
}

TEST_F(Dialogs, ThrowingCallbackBecomesAnErrorToast) {
  ShowQueryDialog(
      &host, QStringLiteral("继续？"), [](int) { throw std::runtime_error("数据文件不可读"); },
      QStringLiteral("取 消|确 定"));
  Card("Panel_info")->findChild<TQKColorButton*>(QStringLiteral("btn_OK"))->click();
  EXPECT_EQ(seen, QStringList{QStringLiteral("出错：数据文件不可读")});
  WaitPast(0);
}

TEST_F(Dialogs, WhatsNewIgnoresTheMaskAndClosesWithItsButton) {
  int closed = 0;
  ShowWhatsNew(&host, [&] { ++closed; });
  QWidget* card = Card("Panel_WhatsNew");
  ASSERT_NE(card, nullptr);
  // The picture opens the chat group: with no address in this build it is no link, and the mouse
  // over it says nothing else.
  auto* picture = card->findChild<QWidget*>(QStringLiteral("Image1"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->cursor().shape() == Qt::PointingHandCursor, !URL_ChatGroup().trimmed().isEmpty());
  ReleaseMouseOn(Card("Panel_info_back"));
  EXPECT_NE(Card("Panel_WhatsNew"), nullptr);
  EXPECT_EQ(closed, 0);
  card->findChild<TQKColorButton*>(QStringLiteral("btn_CloseWhatsNew"))->click();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Card("Panel_WhatsNew"), nullptr);
  EXPECT_EQ(Card("Panel_info_back"), nullptr);
}

TEST_F(Dialogs, MaskCloseCallbackRunsOnceOnClose) {
  int closed = 0;
  ShowMaskPanel(&host, true, [&] { ++closed; });
  QWidget* mask = Card("Panel_info_back");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->size(), QSize(602, 502));
  ReleaseMouseOn(mask);
  CloseDialogPanels();
  EXPECT_EQ(closed, 1);
}

TEST_F(Dialogs, AnimatedCardPopsInAndCardsSurviveTheirHost) {
  SetAnimationsEnabled(true);
  auto* page = new QWidget(&host);
  page->resize(500, 400);
  page->show();
  ShowQueryDialog(page, QStringLiteral("确定？"), nullptr, QStringLiteral("取 消|确 定"));
  QWidget* card = page->findChild<QWidget*>(QStringLiteral("Panel_info"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return card->isVisible(); }));
  EXPECT_TRUE(card->graphicsEffect()->isEnabled());
  delete page;  // the card dies with the page it was shown on
  int answer = 0;
  ShowQueryDialog(
      &host, QStringLiteral("再次确定？"), [&](int b) { answer = b; }, QStringLiteral("确 定"));
  card = Card("Panel_info");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return card->isVisible(); }));
  card->findChild<TQKColorButton*>(QStringLiteral("btn_OK"))->click();
  EXPECT_EQ(answer, 1);
}

// Counts the keys and typed text that reach a widget behind a card.
class TKeysBehind : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod) ++count;
    return false;
  }
};

// A key pressed and released where the keyboard is now (the window itself when nothing there
// has the focus).
void Stroke(QWidget* window, int key, const QString& text = QString()) {
  QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(at, &press);
  at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(at, &release);
}

// A card takes the keyboard: the focus goes to its default button, Tab cycles inside it, Enter
// presses the focused button, Esc cancels (a question), answers (a notice with one button) or
// closes (the what's-new card); meanwhile nothing behind it hears a key, and afterwards the
// focus is back in the field that had it.
TEST_F(Dialogs, ACardTakesTheKeyboardUntilItCloses) {
  auto* search = new QLineEdit(&host);
  search->setObjectName(QStringLiteral("search"));
  search->show();
  TKeysBehind behind;
  host.installEventFilter(&behind);
  search->installEventFilter(&behind);
  QApplication::setActiveWindow(&host);

  const QString question = QStringLiteral("取 消|确 定");
  const QString notice = QStringLiteral("确 定");
  const QString whatsNew;  // no buttons to name: the what's-new card
  const struct {
    QString buttons;
    QList<int> keys;
    QStringList focusAfterEachTab;
    QString outcome;
  } cases[] = {
      {question, {Qt::Key_Return}, {}, "answer 1"},
      {question, {Qt::Key_Enter}, {}, "answer 1"},
      {question, {Qt::Key_Escape}, {}, "answer 2"},
      {question, {Qt::Key_Tab, Qt::Key_Return}, {"btn_Cancel"}, "answer 2"},
      {question, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, {"btn_Cancel", "btn_OK"}, "answer 1"},
      {question, {Qt::Key_Backtab, Qt::Key_Space}, {"btn_Cancel"}, "answer 2"},
      {notice, {Qt::Key_Escape}, {}, "answer 1"},
      {notice, {Qt::Key_Tab, Qt::Key_Return}, {"btn_OK"}, "answer 1"},
      {whatsNew, {Qt::Key_Return}, {}, "closed"},
      {whatsNew, {Qt::Key_Escape}, {}, "closed"},
      {whatsNew, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, {"Memo1", "btn_CloseWhatsNew"}, "closed"},
  };
  for (const auto& c : cases) {
    const std::string what = (c.buttons.isEmpty() ? QStringLiteral("what's new") : c.buttons).toStdString() + " keys " +
                             std::to_string(c.keys.size()) + " " + c.outcome.toStdString();
    search->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), search);
    behind.count = 0;
    QStringList outcomes;
    const char* cardName = c.buttons.isEmpty() ? "Panel_WhatsNew" : "Panel_info";
    if (c.buttons.isEmpty()) ShowWhatsNew(&host, [&] { outcomes << QStringLiteral("closed"); });
    else
      ShowQueryDialog(
          &host, QStringLiteral("继续吗？"), [&](int b) { outcomes << QStringLiteral("answer %1").arg(b); }, c.buttons);
    QWidget* card = Card(cardName);
    ASSERT_NE(card, nullptr) << what;
    EXPECT_EQ(CardHoldingKeys(), card) << what;
    const QString first = c.buttons.isEmpty() ? QStringLiteral("btn_CloseWhatsNew") : QStringLiteral("btn_OK");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), first) << what;
    // Typed into the list's filter behind the card, by keys and by an input method.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(search, &letter);
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("管嘴"));
    QCoreApplication::sendEvent(search, &typed);
    Stroke(&host, Qt::Key_B, QStringLiteral("b"));
    QStringList tabs;
    for (int k : c.keys) {
      Stroke(&host, k, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
      if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
        tabs << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)"));
    }
    EXPECT_EQ(tabs, c.focusAfterEachTab) << what;
    EXPECT_EQ(outcomes, QStringList{c.outcome}) << what;
    EXPECT_EQ(Card(cardName), nullptr) << what;
    EXPECT_EQ(Card("Panel_info_back"), nullptr) << what;
    EXPECT_EQ(CardHoldingKeys(), nullptr) << what;
    EXPECT_EQ(search->text(), QString()) << what;
    EXPECT_EQ(behind.count, 0) << what;
    EXPECT_EQ(QApplication::focusWidget(), search) << what;
  }
  // With the card gone, the field hears its keys again.
  Stroke(&host, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(search->text(), QStringLiteral("c"));
}

}  // namespace
