// The main window: list building, search, folding, opening pages, the back history, the options
// page, size restoring, what's-new and closing, all with fake calculators.

#include "FakeCalculator.h"
#include "TestSupport.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "app/OptionsPage.h"
#include "app/UnitMain.h"
#include "IniFile.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTimer>
#include "UnitQKButtons.h"
#include "WidgetByName.h"
#include "WindowMover.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakecalc::ResetAppState();
    SetToastObserver([this](const QString& t) { toasts.append(t); });
  }
  void TearDown() override {
    form.reset();
    GetHostFunc()->DestoryAllPluginForm();  // the forms belong to the application, not the host
    SetToastObserver(nullptr);
    SetAnimationsEnabled(false);
    FreeHostFunc();
    FreeOptionFunc();
  }

  // Three water-supply calculators, one drainage calculator, one general tool.
  void RegisterStandardFakes() {
    fakecalc::Register(1003, QStringLiteral("管道试验压力计算"), QStringLiteral("计算给水、消防管道的试验压力"));
    fakecalc::Register(1001, QStringLiteral("生活给水管水力详算"), QStringLiteral("生活给水管水力详细计算"));
    fakecalc::Register(1002, QStringLiteral("ABC 管件当量长度"), QStringLiteral("局部阻力当量长度"));
    fakecalc::Register(3001, QStringLiteral("排水管水力计算"), QStringLiteral("室内排水横管水力计算"));
    fakecalc::Register(60004, QStringLiteral("综合能耗计算"), QStringLiteral("折标准煤"));
  }

  TFormKelCalculator* Make(TStartMode mode = TStartMode::Immediate) {
    form.reset(new TFormKelCalculator(nullptr, mode));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form.get();
  }
  // The options file a signed-in user has (none until someone signs in).
  static void OpenOptionsFile() {
    TOptionFunc* o = GetOptionFunc();
    o->Path_Options_ini = QDir(o->Path_UserDir).filePath(QStringLiteral("1_options.ini"));
    QFile::remove(o->Path_Options_ini);
    o->Fini_Options = std::make_unique<TIniFile>(o->Path_Options_ini);
  }

  TRectangle* Button(int id) {
    return qobject_cast<TRectangle*>(GetHostFunc()->List_Plugin.value(id)->FTool_Button.data());
  }
  // A control of the options page by its object name (null before the page is first shown).
  template <class T>
  T* Option(const char* name) {
    return Named<T>(form->TabItem_Options, name);
  }
  TCategoryBox* Box(int slot) {
    return form->findChild<TCategoryBox*>(QStringLiteral("Layout_CategoryBox_%1").arg(slot));
  }
  QList<int> VisibleIds(int slot) {
    QList<int> ids;
    for (QObject* c : Box(slot)->children()) {
      auto* w = qobject_cast<QWidget*>(c);
      if (w && WidgetTag(w) > 1000 && !w->isHidden()) ids << WidgetTag(w);
    }
    return ids;
  }
  void Search(const QString& text) {
    form->Edit_search->setText(text);
    form->Edit_searchTyping();
  }
  static void WaitForAnimations(QObject* root) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
      bool running = false;
      for (auto* a : root->findChildren<QAbstractAnimation*>()) running |= a->state() == QAbstractAnimation::Running;
      if (!running) return;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  std::unique_ptr<TFormKelCalculator> form;
  QStringList toasts;
};

// ---------------------------------------------------------------- list

TEST_F(MainWindowTest, ListHasOneBoxPerNonEmptyCategoryInIdOrder) {
  RegisterStandardFakes();
  Make();
  ASSERT_NE(Box(1), nullptr);
  EXPECT_EQ(Box(1)->height(), 3 * 32 + 32 + 2);  // 130
  EXPECT_EQ(Box(3)->height(), 1 * 32 + 32 + 2);
  EXPECT_NE(Box(60), nullptr);
  for (int empty : {2, 13, 14, 80, 99}) EXPECT_EQ(Box(empty), nullptr) << empty;
  EXPECT_EQ(VisibleIds(1), (QList<int>{1001, 1002, 1003}));
  // Buttons are stacked in ascending id order below the header.
  EXPECT_LT(Button(1001)->y(), Button(1002)->y());
  EXPECT_LT(Button(1002)->y(), Button(1003)->y());
  EXPECT_EQ(WidgetTag(Button(1002)), 1002);
  auto* caption = qobject_cast<QLabel*>(FindChildByTag(Button(1002), 105));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("ABC 管件当量长度"));
  auto* header = qobject_cast<QLabel*>(FindChildByTag(Box(3), 101));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text(), QStringLiteral("排水"));
}

TEST_F(MainWindowTest, CreationOpensTheFirstCalculatorAndSetsTheTitle) {
  RegisterStandardFakes();
  Make();
  EXPECT_EQ(form->First_ToolButton.data(), Button(1001));
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(1001));
  EXPECT_EQ(form->lbl_TabItemTitle->text(), QStringLiteral("生活给水管水力详算"));
  EXPECT_EQ(SelectedToolButton(), Button(1001));
  EXPECT_EQ(Button(1001)->Fill(), kToolButtonSelected);
  EXPECT_TRUE(form->lbl_AppTitle->text().startsWith(QStringLiteral("Mervox (")));
  EXPECT_TRUE(form->lbl_AppTitle->text().endsWith(QStringLiteral(") 1.3.1")));
  EXPECT_FALSE(form->Button_RightTabRefresh->isVisibleTo(form.get()));
  // Only the opened calculator has a form.
  EXPECT_TRUE(GetHostFunc()->List_Plugin.value(1001)->FForm);
  EXPECT_FALSE(GetHostFunc()->List_Plugin.value(1002)->FForm);
}

TEST_F(MainWindowTest, EmptyListBuildsAndOpensNothing) {
  Make();
  EXPECT_EQ(form->First_ToolButton.data(), nullptr);
  EXPECT_EQ(form->findChildren<TCategoryBox*>().size(), 0);
  EXPECT_EQ(SelectedToolButton(), nullptr);
  form->Button_RightTabBackClick();  // nothing to go back to
  Search(QStringLiteral("给水"));
  EXPECT_TRUE(form->Last_TabItemList.isEmpty());
}

TEST_F(MainWindowTest, ClickOpensOnlyWithinFiveUnitsOfThePress) {
  RegisterStandardFakes();
  Make();
  struct Case {
    QPointF release;
    bool opens;
  };
  const Case cases[] = {{{13, 14}, true}, {{10, 15}, true}, {{10, 15.1}, false}, {{15.1, 10}, false}, {{10, 10}, true}};
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    form->btn_LeftButtonUp(form->Button_invite);  // start from a page that is no calculator
    form->Rect_ToolButtonMouseDown(Button(1002), Qt::LeftButton, QPointF(10, 10));
    form->Rect_ToolButtonMouseUp(Button(1002), Qt::LeftButton, c.release);
    const bool opened = form->ActivePage() != form->TabItem_Invite;
    EXPECT_EQ(opened, c.opens) << c.release.x() << "," << c.release.y();
  }
}

TEST_F(MainWindowTest, ReopeningKeepsOnePagePerCalculatorAndOneSelection) {
  RegisterStandardFakes();
  Make();
  form->OpenCalculator(1002);
  QWidget* page = form->CalculatorPage(1002);
  const int pages = form->TabControl_Page->count();
  form->OpenCalculator(1001);
  form->OpenCalculator(1002);
  EXPECT_EQ(form->CalculatorPage(1002), page);
  EXPECT_EQ(form->TabControl_Page->count(), pages);
  EXPECT_EQ(SelectedToolButton(), Button(1002));
  EXPECT_EQ(Button(1001)->Fill(), kToolButtonNormal);
  EXPECT_FALSE(Button(1001)->Stroke().isValid());
  // The calculator's panel is hosted inside its page.
  EXPECT_TRUE(page->isAncestorOf(GetHostFunc()->List_Plugin.value(1002)->FPanel_Child));
}

TEST_F(MainWindowTest, HoverLooksLeaveTheSelectedButtonAlone) {
  RegisterStandardFakes();
  Make();
  form->Rect_ToolButtonMouseEnter(Button(1002));
  EXPECT_EQ(Button(1002)->Fill(), kToolButtonHover);
  form->Rect_ToolButtonMouseLeave(Button(1002));
  EXPECT_EQ(Button(1002)->Fill(), kToolButtonNormal);
  form->Rect_ToolButtonMouseEnter(Button(1001));  // the selected one
  EXPECT_EQ(Button(1001)->Fill(), kToolButtonSelected);
}

// ---------------------------------------------------------------- search and folding

TEST_F(MainWindowTest, SearchMatchesTitleOrHintExactly) {
  RegisterStandardFakes();
  Make();
  struct Case {
    QString text;
    QList<int> slot1;
    bool clearShown;
  };
  const Case cases[] = {
      {QStringLiteral("详细计算"), {1001}, true},  // only the hint holds it
      {QStringLiteral("ABC"), {1002}, true},
      {QStringLiteral("abc"), {}, true},  // case counts
      {QStringLiteral("   "), {1001, 1002, 1003}, false},
      {QStringLiteral("给水"), {1001, 1003}, true},
      {QString(), {1001, 1002, 1003}, false},
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    Search(c.text);
    EXPECT_EQ(VisibleIds(1), c.slot1) << qPrintable(c.text);
    EXPECT_EQ(Box(1)->height(), 34 + 32 * int(c.slot1.size())) << qPrintable(c.text);
    EXPECT_EQ(form->Image_SearchClear->isVisibleTo(form.get()), c.clearShown) << qPrintable(c.text);
  }
  Search(QStringLiteral("排水"));
  EXPECT_EQ(VisibleIds(3), QList<int>{3001});
  form->Image_SearchClearClick();
  EXPECT_TRUE(form->Edit_search->text().isEmpty());
  EXPECT_FALSE(form->Image_SearchClear->isVisibleTo(form.get()));
  EXPECT_EQ(VisibleIds(1), (QList<int>{1001, 1002, 1003}));
  EXPECT_EQ(Box(1)->height(), 130);
}

TEST_F(MainWindowTest, FoldedBoxKeepsItsHeightThroughASearchAndUnfoldsToTheMatches) {
  RegisterStandardFakes();
  Make();
  auto* header = Box(1)->Header();
  form->Rect_CategoryNameClick(header);
  EXPECT_EQ(header->TagString, kStateCategoryClosed);
  EXPECT_EQ(Box(1)->height(), 32);
  Search(QStringLiteral("给水"));  // two of three match while the box is folded
  EXPECT_EQ(Box(1)->height(), 32);
  form->Rect_CategoryNameClick(header);
  EXPECT_EQ(header->TagString, kStateCategoryExpended);
  EXPECT_EQ(Box(1)->height(), 34 + 2 * 32);
  Search(QString());
  EXPECT_EQ(Box(1)->height(), 130);
  // Every visible button lies inside the box.
  for (int id : {1001, 1002, 1003}) EXPECT_LE(Button(id)->geometry().bottom(), Box(1)->height()) << id;
}

TEST_F(MainWindowTest, TwoClicksWithinTheAnimationEndAtTheRightHeight) {
  RegisterStandardFakes();
  Make();
  SetAnimationsEnabled(true);
  auto* header = Box(1)->Header();
  form->Rect_CategoryNameClick(header);
  QApplication::processEvents();
  form->Rect_CategoryNameClick(header);  // unfold again while folding runs
  WaitForAnimations(form.get());
  EXPECT_EQ(Box(1)->height(), 130);
  form->Rect_CategoryNameClick(header);
  Search(QStringLiteral("ABC"));  // a search during the fold ends it at the folded height
  WaitForAnimations(form.get());
  EXPECT_EQ(Box(1)->height(), 32);
}

// ---------------------------------------------------------------- history

TEST_F(MainWindowTest, BackHistoryFollowsTheOpeningsFromTheList) {
  fakecalc::Register(1001, QStringLiteral("A"), QString());
  fakecalc::Register(1002, QStringLiteral("B"), QString());
  fakecalc::Register(1003, QStringLiteral("C"), QString());
  fakecalc::Register(1004, QStringLiteral("D"), QString());
  Make();  // opens A
  auto page = [this](int id) { return form->CalculatorPage(id); };
  form->OpenCalculator(1002);
  form->OpenCalculator(1003);
  ASSERT_EQ(form->Last_TabItemList.size(), 3);
  form->Button_RightTabBackClick();
  EXPECT_EQ(form->ActivePage(), page(1002));
  EXPECT_EQ(form->lbl_TabItemTitle->text(), QStringLiteral("B"));
  EXPECT_EQ(SelectedToolButton(), Button(1002));
  form->Button_RightTabBackClick();
  EXPECT_EQ(form->ActivePage(), page(1001));
  form->Button_RightTabBackClick();  // nothing before A
  EXPECT_EQ(form->ActivePage(), page(1001));
  form->OpenCalculator(1004);
  ASSERT_EQ(form->Last_TabItemList.size(), 2);
  EXPECT_EQ(form->Last_TabItemList[0].data(), page(1001));
  EXPECT_EQ(form->Last_TabItemList[1].data(), page(1004));
  form->Button_RightTabBackClick();
  EXPECT_EQ(form->ActivePage(), page(1001));
  EXPECT_EQ(form->lbl_TabItemTitle->text(), QStringLiteral("A"));
}

TEST_F(MainWindowTest, FixedPagesAndTheHistory) {
  fakecalc::Register(1001, QStringLiteral("A"), QString());
  fakecalc::Register(1002, QStringLiteral("B"), QString());
  fakecalc::Register(1003, QStringLiteral("C"), QString());
  Make();
  form->OpenCalculator(1002);
  form->btn_LeftButtonUp(form->Button_Options);
  EXPECT_EQ(form->ActivePage(), form->TabItem_Options);
  EXPECT_EQ(SelectedToolButton(), nullptr);
  EXPECT_EQ(form->lbl_TabItemTitle->text(), QStringLiteral("设置"));
  // Back from a fixed page goes to the last page of the history.
  form->Button_RightTabBackClick();
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(1002));
  // Opening a calculator from a fixed page starts the history afresh.
  form->btn_LeftButtonUp(form->Button_GongDan);
  EXPECT_TRUE(form->Button_RightTabRefresh->isVisibleTo(form.get()));
  form->OpenCalculator(1003);
  EXPECT_FALSE(form->Button_RightTabRefresh->isVisibleTo(form.get()));
  ASSERT_EQ(form->Last_TabItemList.size(), 1);
  EXPECT_EQ(form->Last_TabItemList[0].data(), form->CalculatorPage(1003));
}

TEST_F(MainWindowTest, RefreshReloadsOnlyTheOnlinePages) {
  Make();
  form->btn_LeftButtonUp(form->Button_invite);
  form->TabItem_Invite->TagFloat = 12345;
  form->Button_RightTabRefreshClick();
  EXPECT_EQ(form->TabItem_Invite->TagFloat, 0);
  EXPECT_EQ(form->ActivePage(), form->TabItem_Invite);
}

TEST_F(MainWindowTest, DialogHostByKind) {
  Make();
  QWidget fallback;
  EXPECT_EQ(form->GetDialogHost(0, &fallback), form->Rect_BackGround);
  EXPECT_EQ(DialogVerticalOffset(), -50);
  EXPECT_EQ(form->GetDialogHost(2, &fallback), form->Rect_BackGround);
  EXPECT_EQ(form->GetDialogHost(3, &fallback), form->Layout_Detail);
  EXPECT_EQ(form->GetDialogHost(1, &fallback), form->Popup1->MessageArea());
  EXPECT_EQ(DialogVerticalOffset(), 0);
  EXPECT_EQ(form->GetDialogHost(7, &fallback), &fallback);
  EXPECT_EQ(form->X_offset_Dialog, 0);
  SetDialogVerticalOffset(0);
}

// ---------------------------------------------------------------- options page

TEST_F(MainWindowTest, OptionsPageReadsBackWithTheFloatTolerance) {
  Make();
  form->btn_LeftButtonUp(form->Button_Options);
  EXPECT_EQ(Option<QLineEdit>("edt_Mpa2Shuizhu")->text(), QStringLiteral("101.972"));
  EXPECT_EQ(Option<QLabel>("txt_Version")->text(), QStringLiteral("Ver 1.3.1"));
  Option<QLineEdit>("edt_Mpa2Shuizhu")->setText(QStringLiteral("101.9720"));
  EXPECT_FALSE(form->TabItem_Options->Save());
  Option<QLineEdit>("edt_Const_g")->setText(QStringLiteral("9.81"));
  EXPECT_TRUE(form->TabItem_Options->Save());
  EXPECT_EQ(GetOptionFunc()->Const_g_ms2, 9.81);
  EXPECT_FALSE(form->TabItem_Options->Save());
}

TEST_F(MainWindowTest, LeavingTheOptionsPageWithoutChangeStillReportsSaved) {
  OpenOptionsFile();
  Make();
  form->btn_LeftButtonUp(form->Button_Options);
  toasts.clear();
  form->btn_LeftButtonUp(form->Button_invite);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("保存成功")});
  EXPECT_FALSE(form->Timer_DelaySyncOption->isActive());
}

TEST_F(MainWindowTest, ChangedDecimalsRerunEveryOpenCalculatorOnly) {
  OpenOptionsFile();
  RegisterStandardFakes();
  Make();
  form->OpenCalculator(1003);
  form->OpenCalculator(3001);
  const int before1001 = fakecalc::CalcCount()[1001];
  const int before1003 = fakecalc::CalcCount()[1003];
  const int before3001 = fakecalc::CalcCount()[3001];
  form->btn_LeftButtonUp(form->Button_Options);
  ASSERT_EQ(Option<QSpinBox>("SpinBox_JingDu")->value(), 2);
  Option<QSpinBox>("SpinBox_JingDu")->setValue(3);
  toasts.clear();
  form->btn_LeftButtonUp(form->Button_invite);
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 3);
  EXPECT_EQ(fakecalc::CalcCount()[1001], before1001 + 1);
  EXPECT_EQ(fakecalc::CalcCount()[1003], before1003 + 1);
  EXPECT_EQ(fakecalc::CalcCount()[3001], before3001 + 1);
  EXPECT_FALSE(GetHostFunc()->List_Plugin.value(1002)->FForm);  // never opened, stays so
  EXPECT_TRUE(form->Timer_DelaySyncOption->isActive());
  EXPECT_EQ(form->Second_DelaySyncOption, 15);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("保存成功")});
}

TEST_F(MainWindowTest, EditsHoldingNoNumberAreNeverStored) {
  OpenOptionsFile();
  Make();
  for (const QString& text : {QString(), QStringLiteral("1..2"), QStringLiteral(".")}) {
    form->btn_LeftButtonUp(form->Button_Options);
    Option<QLineEdit>("edt_Const_P0")->setText(text);
    Option<QLineEdit>("edt_Mpa2PSI")->setText(QStringLiteral("145.1"));
    toasts.clear();
    form->btn_LeftButtonUp(form->Button_invite);  // leaving the page completes
    EXPECT_EQ(form->ActivePage(), form->TabItem_Invite);
    EXPECT_EQ(GetOptionFunc()->Const_P0_KPa, 101.325) << qPrintable(text);
    EXPECT_EQ(GetOptionFunc()->Mpa2PSI, 145.1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0], QStringLiteral("标准大气压P0输入有误，未保存！"));
  }
  // Closing with such a text on the page completes as well.
  form->btn_LeftButtonUp(form->Button_Options);
  Option<QLineEdit>("edt_Const_g")->setText(QStringLiteral("1..2"));
  form->close();
  EXPECT_EQ(GetOptionFunc()->Const_g_ms2, 9.80665);
}

TEST_F(MainWindowTest, UnitComboMatchesTheStoredUnitInAnyCase) {
  Make();
  struct Case {
    QString stored;
    QString shown;
  };
  const Case cases[] = {{QStringLiteral("kpa"), QStringLiteral("kPa")},
                        {QStringLiteral("MH2O"), QStringLiteral("mH2O")},
                        {QStringLiteral("MPa"), QStringLiteral("MPa")},
                        {QStringLiteral("bar"), QStringLiteral("MPa")}};
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    GetOptionFunc()->PressureMainUnit = c.stored;
    form->TabItem_Options->Load();
    EXPECT_EQ(Option<QComboBox>("cbb_PressureMainUnit")->currentText(), c.shown) << qPrintable(c.stored);
  }
  GetOptionFunc()->PressureMainUnit = QStringLiteral("KPa");
  form->TabItem_Options->Load();
  EXPECT_FALSE(form->TabItem_Options->Save());
}

TEST_F(MainWindowTest, ValuesTheStoreWouldNotReadBackAreRefusedByName) {
  OpenOptionsFile();
  Make();
  struct Case {
    const char* field;
    QString text;
    QString message;
  };
  const Case cases[] = {
      {"edt_Mpa2Shuizhu", QStringLiteral("0"), QStringLiteral("单位换算 mH2O输入有误，未保存！")},
      {"edt_Mpa2Shuizhu", QStringLiteral("0.000"), QStringLiteral("单位换算 mH2O输入有误，未保存！")},
      {"edt_Mpa2PSI", QStringLiteral("0"), QStringLiteral("单位换算 PSI输入有误，未保存！")},
      {"edt_Mpa2Kgfcm2", QStringLiteral("."), QStringLiteral("单位换算 kgf/cm2输入有误，未保存！")},
      {"edt_Const_g", QStringLiteral("0.0"), QStringLiteral("重力加速度 g输入有误，未保存！")},
      {"edt_Const_P0", QStringLiteral("0"), QStringLiteral("标准大气压P0输入有误，未保存！")},
      // The spin box's own text, as the page reads it back.
      {"SpinBox_JingDu", QStringLiteral("16"), QStringLiteral("显示小数位数输入有误，未保存！")},
      {"SpinBox_JingDu", QString(), QStringLiteral("显示小数位数输入有误，未保存！")},
  };
  auto PageTexts = [this] {
    QStringList texts;
    for (QLineEdit* e : Option<QScrollArea>("vsBox_Options")->findChildren<QLineEdit*>()) texts << e->text();
    return texts;
  };
  form->btn_LeftButtonUp(form->Button_Options);
  const QStringList stored = PageTexts();
  ASSERT_EQ(stored.size(), 6);  // five number fields and the spin box
  EXPECT_TRUE(stored.contains(QStringLiteral("145.0377439")));
  form->btn_LeftButtonUp(form->Button_invite);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = \"" + c.text.toStdString() + "\"");
    form->btn_LeftButtonUp(form->Button_Options);
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(c.field));
    ASSERT_NE(w, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) edit = w->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(c.text);
    toasts.clear();
    form->btn_LeftButtonUp(form->Button_invite);
    EXPECT_EQ(toasts, QStringList{c.message});
    // Every option keeps its stored value: the page shows them as before when opened again.
    form->btn_LeftButtonUp(form->Button_Options);
    EXPECT_EQ(PageTexts(), stored);
    form->btn_LeftButtonUp(form->Button_invite);
  }
  // The lowest and highest decimals the store keeps are taken.
  for (int digits : {0, 15}) {
    form->btn_LeftButtonUp(form->Button_Options);
    Option<QSpinBox>("SpinBox_JingDu")->setValue(digits);
    toasts.clear();
    form->btn_LeftButtonUp(form->Button_invite);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("保存成功")});
    EXPECT_EQ(GetOptionFunc()->DecimalDigits, digits);
  }
}

// Each factor and constant is taken only within the range it can physically have; a value just
// outside is named and nothing is saved, the value at the edge (or a round one designers use) is
// saved. Rows of one field run in order: a refusal leaves the value the row before saved.
TEST_F(MainWindowTest, OptionsOutsideTheirPhysicalRangeAreRefusedByName) {
  OpenOptionsFile();
  Make();
  const struct {
    const char* field;
    double TOptionFunc::*option;
    const char* typed;
    const char* refusedAs;  // the field's name in the message; nullptr: saved
    double saved;
  } cases[] = {
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "99999999", "标准大气压P0", 0},
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "101325", "标准大气压P0", 0},  // in Pa
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "49.9", "标准大气压P0", 0},
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "50", nullptr, 50},
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "110.1", "标准大气压P0", 0},
      {"edt_Const_P0", &TOptionFunc::Const_P0_KPa, "110", nullptr, 110},
      {"edt_Const_g", &TOptionFunc::Const_g_ms2, "9.75", "重力加速度 g", 0},
      {"edt_Const_g", &TOptionFunc::Const_g_ms2, "9.76", nullptr, 9.76},
      {"edt_Const_g", &TOptionFunc::Const_g_ms2, "98.0665", "重力加速度 g", 0},
      {"edt_Const_g", &TOptionFunc::Const_g_ms2, "9.85", "重力加速度 g", 0},
      {"edt_Const_g", &TOptionFunc::Const_g_ms2, "9.84", nullptr, 9.84},
      {"edt_Mpa2Shuizhu", &TOptionFunc::Mpa2Shuizhu, "96.9", "单位换算 mH2O", 0},
      {"edt_Mpa2Shuizhu", &TOptionFunc::Mpa2Shuizhu, "97", nullptr, 97},
      {"edt_Mpa2Shuizhu", &TOptionFunc::Mpa2Shuizhu, "107.1", "单位换算 mH2O", 0},
      {"edt_Mpa2Shuizhu", &TOptionFunc::Mpa2Shuizhu, "100", nullptr, 100},
      {"edt_Mpa2PSI", &TOptionFunc::Mpa2PSI, "137.9", "单位换算 PSI", 0},
      {"edt_Mpa2PSI", &TOptionFunc::Mpa2PSI, "138", nullptr, 138},
      {"edt_Mpa2PSI", &TOptionFunc::Mpa2PSI, "152.1", "单位换算 PSI", 0},
      {"edt_Mpa2PSI", &TOptionFunc::Mpa2PSI, "152", nullptr, 152},
      {"edt_Mpa2Kgfcm2", &TOptionFunc::Mpa2Kgfcm2, "9.69", "单位换算 kgf/cm2", 0},
      {"edt_Mpa2Kgfcm2", &TOptionFunc::Mpa2Kgfcm2, "10", nullptr, 10},
      {"edt_Mpa2Kgfcm2", &TOptionFunc::Mpa2Kgfcm2, "10.71", "单位换算 kgf/cm2", 0},
      {"edt_Mpa2Kgfcm2", &TOptionFunc::Mpa2Kgfcm2, "10.7", nullptr, 10.7},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const double before = GetOptionFunc()->*c.option;
    form->btn_LeftButtonUp(form->Button_Options);
    Option<QLineEdit>(c.field)->setText(QString::fromLatin1(c.typed));
    toasts.clear();
    form->btn_LeftButtonUp(form->Button_invite);
    if (c.refusedAs) {
      EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.refusedAs) + QStringLiteral("输入有误，未保存！")});
      EXPECT_EQ(GetOptionFunc()->*c.option, before);
    } else {
      EXPECT_EQ(toasts, QStringList{QStringLiteral("保存成功")});
      EXPECT_EQ(GetOptionFunc()->*c.option, c.saved);
    }
  }
  // What was saved is what the file holds.
  TIniFile file(GetOptionFunc()->Path_Options_ini);
  EXPECT_EQ(file.ReadFloat(QStringLiteral("Options"), QStringLiteral("Const_P0"), 0), 110);
  EXPECT_EQ(file.ReadFloat(QStringLiteral("Options"), QStringLiteral("Mpa2Kgfcm2"), 0), 10.7);
}

TEST_F(MainWindowTest, WithoutAnOptionsFileTheOptionsHoldForTheRunAndTheToastSaysSo) {
  RegisterStandardFakes();
  Make();
  ASSERT_FALSE(GetOptionFunc()->Fini_Options);  // no one signed in
  const int before = fakecalc::CalcCount()[1001];
  form->btn_LeftButtonUp(form->Button_Options);
  Option<QSpinBox>("SpinBox_JingDu")->setValue(4);
  Option<QLineEdit>("edt_Const_P0")->setText(QStringLiteral("0"));
  toasts.clear();
  form->btn_LeftButtonUp(form->Button_invite);
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_FALSE(toasts[0].contains(QStringLiteral("保存成功")));
  EXPECT_EQ(toasts[0], QStringLiteral("未登录，设置未保存，仅在本次运行中有效\n标准大气压P0输入有误，未保存！"));
  // Kept and used for the rest of the run; nothing written, no synchronisation started.
  EXPECT_EQ(GetOptionFunc()->DecimalDigits, 4);
  EXPECT_EQ(fakecalc::CalcCount()[1001], before + 1);
  EXPECT_FALSE(form->Timer_DelaySyncOption->isActive());
  // Leaving again without a change still does not claim a save.
  form->btn_LeftButtonUp(form->Button_Options);
  toasts.clear();
  form->btn_LeftButtonUp(form->Button_invite);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("未登录，设置未保存，仅在本次运行中有效")});
}

TEST_F(MainWindowTest, OptionsPageFitsTheDefaultWindowWithoutSidewaysScrolling) {
  Make();
  form->show();
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight));
  form->btn_LeftButtonUp(form->Button_Options);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QScrollArea* box = Option<QScrollArea>("vsBox_Options");
  EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  // Both framed sections, and every control and label in them, lie wholly inside the view.
  const QRect view = box->viewport()->rect();
  for (QWidget* w : box->widget()->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || qobject_cast<QComboBox*>(w->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
      continue;
    const QRect r(w->mapTo(box->viewport(), QPoint(0, 0)), w->size());
    EXPECT_GE(r.left(), view.left()) << qPrintable(w->objectName());
    EXPECT_LE(r.right(), view.right()) << qPrintable(w->objectName());
  }
  // Each number field shows its whole value (the longest default is 1 MPa in PSI).
  for (const char* name : {"edt_Mpa2Shuizhu", "edt_Mpa2PSI", "edt_Mpa2Kgfcm2", "edt_Const_g", "edt_Const_P0"}) {
    QLineEdit* e = Option<QLineEdit>(name);
    EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width() - 4) << qPrintable(e->text());
  }
  // A label's text is not cut: each has at least the width its text needs.
  for (QLabel* l : box->widget()->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(box) || l->text().isEmpty()) continue;
    EXPECT_GE(l->width(), l->minimumSizeHint().width()) << qPrintable(l->text());
  }
}

// With no browser to start, every link of the options page puts its address on the clipboard and
// a toast says so, as the login form's links do: a link never silently does nothing (one with no
// address is greyed).
TEST_F(MainWindowTest, AnOptionsLinkWithNoBrowserSaysSoAndCopiesTheAddress) {
  Make();
  form->btn_LeftButtonUp(form->Button_Options);
  const struct {
    const char* link;
    QString url;
  } links[] = {
      {"btn_CheckUpdate", URL_Site() + QStringLiteral("/download.html")},
      {"btn_AddQqun", URL_ChatGroup()},
      {"btn_VisitWeb", URL_Site()},
      {"Label_XieYi", URL_UserAgreement()},
      {"Label_YinSi", URL_PrivacyPolicy()},
      {"Label3", URL_SiteRecord()},
  };
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", mervoxtest::MakeTempDir(QStringLiteral("no-browser")).toLocal8Bit());  // no program to start
  for (const auto& l : links) {
    SCOPED_TRACE(l.link);
    QWidget* w = Option<QWidget>(l.link);
    ASSERT_TRUE(w);
    QGuiApplication::clipboard()->clear();
    toasts.clear();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->click();
    } else {
      const QPointF at(w->width() / 2.0, w->height() / 2.0);
      QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &up);
    }
    if (l.url.isEmpty()) {  // a link the build gives no address (the chat group by default) is greyed
      EXPECT_FALSE(w->isEnabled());
      EXPECT_TRUE(toasts.isEmpty());
      continue;
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), l.url);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0], QStringLiteral("未能打开浏览器，网址已复制：\n%1").arg(l.url));
  }
  qputenv("PATH", path);
}

// ---------------------------------------------------------------- start-up

TEST_F(MainWindowTest, StartedForTheScreenTheFirstPaintComesBeforeTheFirstCalculator) {
  // Forty calculators in eight categories: more rows than the window shows.
  for (int c = 1; c <= 8; ++c) {
    for (int n = 1; n <= 5; ++n)
      fakecalc::Register(c * 1000 + n, QStringLiteral("计算%1").arg(c * 1000 + n), QString());
  }
  Make(TStartMode::AfterFirstPaint);
  // Before the first paint: the list's first screen only, no calculator form, no page.
  EXPECT_FALSE(form->StartupComplete());
  EXPECT_NE(Box(1), nullptr);
  EXPECT_EQ(Box(8), nullptr);
  EXPECT_FALSE(GetHostFunc()->List_Plugin.value(1001)->FForm);
  EXPECT_EQ(form->CalculatorPage(1001), nullptr);
  EXPECT_EQ(form->TabControl_Page->currentWidget(), form->TabItem_Invite);

  form->show();
  QElapsedTimer t;
  t.start();
  while (!form->StartupComplete() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(form->StartupComplete());
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(1001));
  EXPECT_EQ(SelectedToolButton(), Button(1001));
  EXPECT_EQ(form->lbl_TabItemTitle->text(), QStringLiteral("计算1001"));
  ASSERT_NE(Box(8), nullptr);
  EXPECT_EQ(VisibleIds(8), (QList<int>{8001, 8002, 8003, 8004, 8005}));
  // Boxes keep slot order below the first screen.
  EXPECT_LT(Box(7)->y(), Box(8)->y());
  EXPECT_EQ(form->Last_TabItemList.size(), 1);
}

TEST_F(MainWindowTest, WhatTheListNeedsIsBuiltBeforeItIsUsed) {
  for (int c = 1; c <= 8; ++c) {
    for (int n = 1; n <= 5; ++n)
      fakecalc::Register(c * 1000 + n, QStringLiteral("计算%1").arg(c * 1000 + n), QString());
  }
  // A search or an opening by id before the first paint finds the whole list, and the first
  // calculator still opens before the asked one.
  Make(TStartMode::AfterFirstPaint);
  Search(QStringLiteral("计算8003"));
  EXPECT_TRUE(form->StartupComplete());
  EXPECT_EQ(VisibleIds(8), (QList<int>{8003}));
  form.reset();
  Make(TStartMode::AfterFirstPaint);
  form->OpenCalculator(8002);
  EXPECT_EQ(form->ActivePage(), form->CalculatorPage(8002));
  ASSERT_EQ(form->Last_TabItemList.size(), 2);
  EXPECT_EQ(form->Last_TabItemList[0], form->CalculatorPage(1001));
}

// ---------------------------------------------------------------- size, what's-new, closing

TEST(RestoredFormGeometryTest, StoredSizeOnScreens) {
  struct Case {
    QSize screen;
    int w, h;
    QRect expected;
  };
  const Case cases[] = {
      {{1920, 1080}, 800, 700, {560, 190, 800, 700}},
      {{1024, 600}, 800, 700, {112, 0, 800, 650}},  // too tall: the design height stays
      {{1920, 1080}, 618, 650, {651, 215, 618, 650}},
      {{1920, 1080}, 3000, 700, {651, 190, 618, 700}},  // too wide: the design width stays
      {{1920, 1080}, 0, -5, {678, 340, 563, 400}},      // damaged file: the minimum size
  };
  for (const Case& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(RestoredFormGeometry(c.screen, QSize(618, 650), c.w, c.h), c.expected)
        << c.screen.width() << "x" << c.screen.height() << " " << c.w << "x" << c.h;
  }
}

// The window in the available area of a screen of 800 x 500 logical pixels (1600 x 1000 at
// 200 %), from a window of the design size 618 x 650. By hand:
// - not restoring: 650 is taller than 500, so 618 x 500, centred: left (800 - 618) / 2 = 91, top 0;
// - stored 618 x 650: the width is taken (800 > 618), the height is not (500 is not > 650) and
//   stays 650, then fitted to 500; left 91, top 0;
// - stored 700 x 400: both taken, centred: left 50, top 50;
// - stored 800 x 500 (the area itself: closed maximised): maximised, the normal geometry behind it
//   as the first row; stored 1600 x 1000: maximised, and each dimension larger than the area
//   becomes the area's, 800 x 500 at (0, 0);
// - stored 2000 x 450: not maximised (450 < 500); the height is taken (top (500 - 450) / 2 = 25),
//   the width larger than the area becomes the area's 800, at left 0;
// - an area that starts at (100, 50): everything moves with it.
TEST(MainWindowPlacementTest, TheWindowOpensInsideTheAvailableArea) {
  const struct {
    QRect avail;
    bool restore;
    int w, h;
    QRect expected;
    bool maximised;
  } rows[] = {
      {{0, 0, 800, 500}, false, 618, 650, {91, 0, 618, 500}, false},
      {{0, 0, 800, 500}, true, 618, 650, {91, 0, 618, 500}, false},
      {{0, 0, 800, 500}, true, 700, 400, {50, 50, 700, 400}, false},
      {{0, 0, 800, 500}, true, 800, 500, {91, 0, 618, 500}, true},
      {{0, 0, 800, 500}, true, 1600, 1000, {0, 0, 800, 500}, true},
      {{0, 0, 800, 500}, true, 2000, 450, {0, 25, 800, 450}, false},
      {{100, 50, 800, 500}, true, 700, 400, {150, 100, 700, 400}, false},
  };
  for (const auto& r : rows) {
    MERVOX_TRACE_ROW(rows, r);
    const TMainWindowPlacement p = PlaceMainWindow(r.avail, QSize(618, 650), r.restore, r.w, r.h);
    EXPECT_EQ(p.geometry, r.expected);
    EXPECT_EQ(p.maximised, r.maximised);
    EXPECT_TRUE(r.avail.contains(p.geometry));
  }
}

// Closed maximised with restoring on, the window stores the size of the area it filled and opens
// maximised again; a window closed at a size of its own opens at that size.
TEST_F(MainWindowTest, AWindowClosedMaximisedReopensMaximised) {
  GetOptionFunc()->AutoRestoreFormSize = true;
  Make();
  form->show();
  form->showMaximized();
  QApplication::processEvents();
  const QSize filled = form->size();
  const QRect room = form->screen()->availableGeometry();
  ASSERT_EQ(filled, room.size());
  form->close();
  EXPECT_EQ(GetOptionFunc()->Form_Width, room.width());
  EXPECT_EQ(GetOptionFunc()->Form_Height, room.height());
  form.reset();
  Make();
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  form->show();
  QApplication::processEvents();
  EXPECT_TRUE(form->isMaximized());
  EXPECT_TRUE(room.contains(form->geometry()));
  // Back to a size of its own: not maximised next time.
  form->showNormal();
  form->resize(700, 500);
  QApplication::processEvents();
  form->close();
  form.reset();
  Make();
  EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form->size(), QSize(700, 500));
}

TEST_F(MainWindowTest, WhatsNewShowsOncePerVersion) {
  WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), false);
  Make();
  auto* close = form->findChild<QAbstractButton*>(QStringLiteral("btn_CloseWhatsNew"));
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(form->SizeGrip1->isEnabled());
  close->click();
  EXPECT_TRUE(form->SizeGrip1->isEnabled());
  EXPECT_TRUE(ReadRunOnce(QStringLiteral("DontShow_WhatsNew")));
  form.reset();
  Make();
  EXPECT_FALSE(form->MainFormShowWhatsNew());
  EXPECT_TRUE(form->SizeGrip1->isEnabled());
}

// A damaged run-once file: the card shows (the flag reads as its default), closing it leaves the
// file byte for byte and says that nothing was stored.
TEST_F(MainWindowTest, ClosingWhatsNewLeavesADamagedRunOnceFileAlone) {
  const QString file = GetOptionFunc()->Path_RunOnceFile;
  QByteArray damaged("DontShow_WhatsNew=-1\n");
  damaged += QByteArray(4096, '\xFF');
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
  }
  Make();
  auto* close = form->findChild<QAbstractButton*>(QStringLiteral("btn_CloseWhatsNew"));
  ASSERT_NE(close, nullptr);
  close->click();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged);
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_TRUE(toasts.last().endsWith(QStringLiteral("设置未保存。"))) << toasts.last().toStdString();
}

TEST_F(MainWindowTest, ClosingStoresTheSizeOnlyWhenRestoringIsOn) {
  GetOptionFunc()->AutoRestoreFormSize = false;
  Make();
  form->resize(700, 500);
  form->close();
  EXPECT_EQ(GetOptionFunc()->Form_Width, 618);
  EXPECT_EQ(GetOptionFunc()->Form_Height, 650);
  form.reset();
  GetOptionFunc()->AutoRestoreFormSize = true;
  Make();
  form->resize(700, 500);
  form->close();
  EXPECT_EQ(GetOptionFunc()->Form_Width, 700);
  EXPECT_EQ(GetOptionFunc()->Form_Height, 500);
}

TEST_F(MainWindowTest, ClosingOnTheOptionsPageSavesIt) {
  Make();
  form->btn_LeftButtonUp(form->Button_Options);
  Option<QCheckBox>("chk_ShowAllVariant")->setChecked(true);
  form->close();
  EXPECT_TRUE(GetOptionFunc()->ShowAllVariant);
}

// Options that cannot be saved as the window closes (a full disk): the window stays and says why
// in the words leaving the options page says, asking whether to close without them. "返 回" keeps
// it open and the next close tries again; once the disk takes the file, closing saves and
// closes. "关 闭" closes with the file as it was.
TEST_F(MainWindowTest, ClosingWithOptionsThatCannotBeSavedSaysWhyFirst) {
  OpenOptionsFile();
  ASSERT_EQ(GetOptionFunc()->WriteOptions(), QString());
  const QByteArray before = mervoxtest::ReadBytes(GetOptionFunc()->Path_Options_ini);
  Make();
  form->show();
  const auto card = [this] { return form->findChild<QWidget*>(QStringLiteral("Panel_info")); };
  const auto cardText = [&] {
    QStringList lines;
    for (QLabel* l : card()->findChildren<QLabel*>()) lines << l->text();
    return lines.join(QLatin1Char('|'));
  };
  // The options page's words for this failure.
  form->btn_LeftButtonUp(form->Button_Options);
  Option<QCheckBox>("chk_ShowAllVariant")->setChecked(true);
  toasts.clear();
  {
    mervoxtest::FileSizeLimit full(16);
    form->btn_LeftButtonUp(form->Button_invite);
  }
  ASSERT_EQ(toasts.size(), 1);
  const QString pageSays = toasts[0];
  EXPECT_TRUE(pageSays.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << pageSays.toStdString();

  for (const char* answer : {"btn_Cancel", "btn_OK"}) {
    SCOPED_TRACE(answer);
    form->btn_LeftButtonUp(form->Button_Options);
    Option<QCheckBox>("chk_ShowAllVariant")->setChecked(!Option<QCheckBox>("chk_ShowAllVariant")->isChecked());
    {
      mervoxtest::FileSizeLimit full(16);
      EXPECT_FALSE(form->close());
    }
    EXPECT_TRUE(form->isVisible());
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(cardText().contains(pageSays)) << cardText().toStdString();
    EXPECT_TRUE(cardText().contains(QStringLiteral("设置未保存，仍要关闭吗？")));
    EXPECT_EQ(mervoxtest::ReadBytes(GetOptionFunc()->Path_Options_ini), before);
    card()->findChild<QAbstractButton*>(QString::fromLatin1(answer))->click();
    QApplication::processEvents();
    if (QByteArray(answer) == "btn_Cancel") {
      EXPECT_TRUE(form->isVisible());
      continue;
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(mervoxtest::ReadBytes(GetOptionFunc()->Path_Options_ini), before);
  }
}

// After "返 回", a close with room on the disk again saves what the failed close could not.
TEST_F(MainWindowTest, ClosingAgainAfterAFailedSaveSavesTheOptions) {
  OpenOptionsFile();
  ASSERT_EQ(GetOptionFunc()->WriteOptions(), QString());
  Make();
  form->show();
  form->btn_LeftButtonUp(form->Button_Options);
  Option<QCheckBox>("chk_ShowAllVariant")->setChecked(true);
  {
    mervoxtest::FileSizeLimit full(16);
    EXPECT_FALSE(form->close());
  }
  form->findChild<QWidget*>(QStringLiteral("Panel_info"))->findChild<QAbstractButton*>("btn_Cancel")->click();
  QApplication::processEvents();
  EXPECT_TRUE(form->close());
  TIniFile file(GetOptionFunc()->Path_Options_ini);
  EXPECT_TRUE(file.ReadBool(QStringLiteral("Options"), QStringLiteral("ShowAllVariant"), false));
}

// A change whose save failed on leaving the options page is not lost at closing: closing saves
// it once the file takes it again (no question), or, while it still cannot be saved, asks.
TEST_F(MainWindowTest, ClosingAfterAFailedSaveOnLeavingTheOptionsPageSavesOrAsks) {
  for (const bool stillFull : {false, true}) {
    SCOPED_TRACE(stillFull ? "still full" : "room again");
    form.reset();
    FreeOptionFunc();
    OpenOptionsFile();
    ASSERT_EQ(GetOptionFunc()->WriteOptions(), QString());
    const QByteArray before = mervoxtest::ReadBytes(GetOptionFunc()->Path_Options_ini);
    Make();
    form->show();
    form->btn_LeftButtonUp(form->Button_Options);
    Option<QSpinBox>("SpinBox_JingDu")->setValue(3);
    toasts.clear();
    {
      mervoxtest::FileSizeLimit full(16);
      form->btn_LeftButtonUp(form->Button_invite);
    }
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_NE(toasts[0], QStringLiteral("保存成功"));
    EXPECT_EQ(mervoxtest::ReadBytes(GetOptionFunc()->Path_Options_ini), before);
    auto full = stillFull ? std::make_unique<mervoxtest::FileSizeLimit>(16) : nullptr;
    const bool closed = form->close();
    full.reset();
    QWidget* card = form->findChild<QWidget*>(QStringLiteral("Panel_info"));
    TIniFile file(GetOptionFunc()->Path_Options_ini);
    const int stored = file.ReadInteger(QStringLiteral("Options"), QStringLiteral("DecimalDigits"), -1);
    if (stillFull) {
      EXPECT_FALSE(closed);
      ASSERT_NE(card, nullptr);
      QStringList lines;
      for (QLabel* l : card->findChildren<QLabel*>()) lines << l->text();
      EXPECT_TRUE(lines.join('|').contains(QStringLiteral("设置未保存，仍要关闭吗？")))
          << lines.join('|').toStdString();
      EXPECT_EQ(stored, 2);
    } else {
      EXPECT_TRUE(closed);
      EXPECT_EQ(card, nullptr);
      EXPECT_EQ(stored, 3);
    }
  }
}

// After a sign-out the window is hidden before it closes: a save that fails then asks no one (a
// question on a hidden window would keep it for ever), and the window closes.
TEST_F(MainWindowTest, AHiddenWindowClosesWithoutAskingWhenTheSaveFails) {
  OpenOptionsFile();
  ASSERT_EQ(GetOptionFunc()->WriteOptions(), QString());
  Make();
  form->show();
  GetOptionFunc()->ShowAllVariant = true;
  {
    mervoxtest::FileSizeLimit full(16);
    EXPECT_NE(GetOptionFunc()->WriteOptions(), QString());
  }
  form->hide();
  mervoxtest::FileSizeLimit full(16);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("Panel_info")), nullptr);
}

TEST_F(MainWindowTest, OnTopToggles) {
  Make();
  form->Button_OntopClick();
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form->Image_OnTop->Rotation(), 45);
  form->Button_OntopClick();
  EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form->Image_OnTop->Rotation(), 0);
}

// A click on the bars (or the avatar on the left bar) leaves the window where it is; a drag past
// the platform's drag distance with the button held moves it, once.
TEST_F(MainWindowTest, OnlyADragOnTheBarsMovesTheWindow) {
  int moves = 0;
  TWindowMover::MoveHook() = [&moves](QWidget*) { ++moves; };
  Make();
  form->show();
  const auto send = SendLeftMouse;
  const double far = QApplication::startDragDistance() + 2;
  const char* const areas[] = {"Img_UserFace",          "Rect_Title",         "Rect_Tools_Head",
                               "ToolButtonListContent", "Rect_MainAreaTitle", "Rect_RightTabTitle"};
  for (const char* name : areas) {
    SCOPED_TRACE(name);
    auto* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    const QPointF at(2, 2);
    moves = 0;
    send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
    send(w, QEvent::MouseMove, at + QPointF(far, far), Qt::NoButton);  // the pointer goes on, button up
    EXPECT_EQ(moves, 0);
    send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w, QEvent::MouseMove, at + QPointF(0, 1), Qt::LeftButton);
    EXPECT_EQ(moves, 0);
    send(w, QEvent::MouseMove, at + QPointF(0, far), Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    send(w, QEvent::MouseButtonRelease, at + QPointF(0, far), Qt::NoButton);
  }
  TWindowMover::MoveHook() = nullptr;
}

// The account pop-up's sign-out button stands beside the avatar, inside the pop-up, and clear of
// the names below, however long they are.
TEST_F(MainWindowTest, TheSignOutButtonStandsBesideTheAvatar) {
  Make();
  form->show();
  GetOptionFunc()->UserName = QStringLiteral("13800000000");
  GetOptionFunc()->UserNickName = QStringLiteral("一个相当长的昵称一个相当长的昵称一个相当长的昵称");
  form->Img_UserFaceClick();
  ASSERT_TRUE(form->Popup1->isVisible());
  QWidget* popup = Named(form->Popup1, "Rectangle_Popup");
  const auto at = [popup](const char* name) {
    QWidget* w = Named(popup, name);
    return QRect(w->mapTo(popup, QPoint(0, 0)), w->size());
  };
  const QRect face = at("Img_UserFacePop"), button = at("btn_Logout");
  EXPECT_TRUE(popup->rect().contains(button)) << button.x() << "," << button.y();
  EXPECT_FALSE(button.intersects(face));
  EXPECT_GE(button.left(), face.right());
  EXPECT_LT(button.top(), face.bottom());  // on the avatar's row
  EXPECT_FALSE(button.intersects(at("txt_Name")));
  EXPECT_FALSE(button.intersects(at("txt_NickName")));
}

// The account pop-up closes on Esc and on a press anywhere outside it; a press inside keeps it,
// a click on the avatar toggles it, and a drag by the avatar moves the window without opening it.
TEST_F(MainWindowTest, TheAccountPopUpClosesOnEscOrAPressOutsideAndADragOpensNothing) {
  int moves = 0;
  TWindowMover::MoveHook() = [&moves](QWidget*) { ++moves; };
  Make();
  form->show();
  const double far = QApplication::startDragDistance() + 2;
  QWidget* face = Named(form.get(), "Img_UserFace");
  QWidget* inside = Named(form->Popup1, "Rectangle_Popup");
  QWidget* outside = Named(form.get(), "Rect_MainAreaTitle");
  const QPointF at(2, 2);
  const auto click = [&](QWidget* w) {
    SendLeftMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendLeftMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
  };
  const auto esc = [&] {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
  };
  const auto drag = [&] {
    SendLeftMouse(face, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendLeftMouse(face, QEvent::MouseMove, at + QPointF(0, far), Qt::LeftButton);
    SendLeftMouse(face, QEvent::MouseButtonRelease, at + QPointF(0, far), Qt::NoButton);
  };
  const struct {
    const char* step;
    std::function<void()> act;
    bool shownAfter;
  } steps[] = {
      {"click on the avatar", [&] { click(face); }, true},
      {"Esc", esc, false},
      {"click on the avatar again", [&] { click(face); }, true},
      {"press inside the pop-up", [&] { click(inside); }, true},
      {"press outside", [&] { click(outside); }, false},
      {"click on the avatar, third time", [&] { click(face); }, true},
      {"click on the avatar while shown", [&] { click(face); }, false},
      {"drag by the avatar", drag, false},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(form->Popup1->isVisible(), s.shownAfter) << s.step;
  }
  EXPECT_EQ(moves, 1);
  TWindowMover::MoveHook() = nullptr;
}

}  // namespace
