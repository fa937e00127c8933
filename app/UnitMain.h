#pragma once
// The main window: the calculator list by category with its search box on the left, one page at
// a time on the right (a calculator, or the fixed invitation, options and ticket pages), the back
// history, the window's own chrome, and closing. The fixed pages and the account pop-up are
// widgets of their own; the window shows them and answers what they ask (TPageHost).

#include "AccountPopup.h"
#include "GongDanPage.h"
#include "InvitePage.h"
#include "OptionsPage.h"
#include "UnitMainFunc.h"
#include "WindowInterfaces.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSizeGrip;
class QSplitter;
class QStackedWidget;
class QVariantAnimation;
class QTimer;
class TQKImageButton;
class TQKColorButton;
class TWindowMover;
struct TNetResponse;

// Where the window goes when its stored size is restored on a screen of the given size: each
// stored dimension is taken only when the screen is larger than it, then the window is centred.
// Stored sizes below the window's minimum are raised to it, and the window never starts above
// or left of the screen (its title area must stay reachable).
QRect RestoredFormGeometry(const QSize& Screen, const QSize& Current, int Form_Width, int Form_Height);

// Where the window opens in the available area of its screen (Avail, the screen less its panels):
// with Restore, the stored size as RestoredFormGeometry places it, a stored dimension larger than
// the area taking the area's, and maximised when the stored size fills the area (the window was
// closed maximised); without Restore, the current size centred. Either way the window lies
// wholly inside the area, shrunk to it when larger.
struct TMainWindowPlacement {
  QRect geometry;  // the normal geometry (behind the maximised window too)
  bool maximised = false;
};
TMainWindowPlacement PlaceMainWindow(const QRect& Avail, const QSize& Current, bool Restore, int Form_Width,
                                     int Form_Height);

// When the creation steps that the first screen does not need run.
enum class TStartMode {
  Immediate,        // all of them inside the constructor (a window that is never shown)
  AfterFirstPaint,  // the first calculator page, the list below the first screen and the
                    // what's-new card come right after the window's first paint
};

class TFormKelCalculator : public QWidget, public TPageHost, public TCalculatorOpener {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 618;
  static constexpr int kDesignHeight = 650;
  // The narrowest page area: the width the calculator pages are laid out for at the design size.
  static constexpr int kPageMinWidth = 351;
  static constexpr int kListMinWidth = 150;
  // The smallest window at which nothing of a page overlaps or is cut: the glow (4 each side),
  // the left bar (50), the narrowest list, the splitter's handle (3) and the page area with its
  // stroke (1); high enough for the largest card (the what's-new card, 326) over the window.
  static constexpr int kMinWidth = 4 + 50 + kListMinWidth + 3 + kPageMinWidth + 1 + 4;
  static constexpr int kMinHeight = 400;

  explicit TFormKelCalculator(QWidget* parent = nullptr, TStartMode Mode = TStartMode::Immediate);
  ~TFormKelCalculator() override;

  // Runs the creation steps still waiting for the first paint (the whole list, the first
  // calculator, what's-new). Does nothing once they have run.
  void CompleteStartup();
  bool StartupComplete() const { return startupDone_; }
  // Places the window in Avail (a screen's available area) as the creation does: the stored size
  // when it is to be restored, maximised when it was closed so, never beyond the area.
  void PlaceOnScreen(const QRect& Avail);
  // Closing saves what the window changed in the options (the page's fields, the window's size).
  // False when the save failed: the user is told why, with the choice to close without it, and
  // the window stays. The phone window asks it before it closes.
  bool SaveOptionsOnClose();
  // Signing out saves the same and calls SignOut; when the save fails, the user is told why and
  // chooses: stay signed in (the change still waits), or sign out without it.
  void SaveOptionsBeforeSignOut(const std::function<void()>& SignOut);

  // ---- list, pages, history
  // Builds the category boxes not built yet.
  void BuildToolButtonList();
  QWidget* GetDialogHost(int Kind, QWidget* Fallback) override;
  bool PageHostClosing() const override { return closing_; }
  void ReloadPage(TTabItem* Page) override;
  // Back to the login form with Reason (and, when the ticket page holds text not sent, that it
  // is lost); a window that is closing only lets the credential go. Once per window.
  void SignInRefused(const QString& Reason) override;
  void UpdateTabHistory(QWidget* Previous, QWidget* Current);
  void ApplySearch();

  void Rect_CategoryNameClick(TRectangle* Sender);
  void Rect_ToolButtonMouseDown(TRectangle* Sender, Qt::MouseButton Button, QPointF Pos);
  void Rect_ToolButtonMouseUp(TRectangle* Sender, Qt::MouseButton Button, QPointF Pos);
  void Rect_ToolButtonMouseEnter(TRectangle* Sender);
  void Rect_ToolButtonMouseLeave(TRectangle* Sender);
  void Edit_searchTyping();
  void Image_SearchClearClick();
  void btn_LeftButtonUp(TQKImageButton* Sender);
  void Button_RightTabBackClick();
  void Button_RightTabRefreshClick();
  void Rect_MainAreaTitleMouseDown(TRectangle* Sender, Qt::MouseButton Button, QPointF Pos);
  void Button_OntopClick();
  void Button_MiniClick();
  void Button_CloseClick();
  void PopupMenu_ToolButtonPopup() {}

  // ---- the list by keyboard
  // The entries the arrow keys walk, top to bottom: each shown category's header, then its
  // visible calculator buttons unless it is folded.
  QList<TRectangle*> ListEntries() const;
  // The entry that has the keyboard's mark while the list has the focus (null: none yet).
  TRectangle* ListCursor() const { return listCursor_.data(); }
  // Moves the keyboard's mark to Entry and scrolls it into view.
  void SetListCursor(TRectangle* Entry);
  // The first calculator button the search leaves visible (null: none).
  TRectangle* FirstVisibleToolButton() const;

  // ---- creation, closing
  void FormCreate();
  void TabControl_PageChange();
  bool MainFormShowWhatsNew();
  void btn_TestClick();
  void ShowShareSheetAction1BeforeExecute() {}
  // Starts an options synchronisation with the server when it is switched on. Silent: the
  // answer's messages are not shown (a local read failure and a transport error are).
  void Action_SyncWebOptions(bool Silent);
  // A change still waiting for the countdown is synchronised now, silently, and answered before
  // this returns: the caller is about to sign out or close.
  void SyncPendingOptionsNow();

  // ---- avatar, account pop-up, options synchronisation, fixed pages (UnitMainOnline.cpp)
  // Binds the avatar and the account pop-up; called once by BuildUi.
  void BuildOnlineParts();
  // Back to a fresh login form; this window's calculator forms are freed and it closes 800 ms later.
  // Reason, when given, is said on the login form (a credential the service refused).
  void Relogin(const QString& Reason = QString());
  void DownLoadAvatar();
  // Thumbnails of the options store's picture (the default picture when it holds none).
  void ShowUserAvatar();
  void Img_UserFaceClick();
  void Img_UserFaceMouseEnter();
  void Img_UserFaceMouseLeave();
  void Action_ShowTabItem_Invite();
  // Shows the ticket page and reloads it when its last load is more than 179 s old.
  void Action_ShowTabItem_Gongdan();
  // One tick of the options countdown, as the timer gives it.
  void DelaySyncOptionTick() { Timer_DelaySyncOptionTimer(); }

  // Opens a calculator as a click on its list button would.
  void OpenCalculator(int Fid) override;
  QScrollArea* CalculatorListArea() const override { return VertScrollBox_ToolButtonList; }
  // The calculator page of a plugin id (null when it was never opened).
  QWidget* CalculatorPage(int Fid) const;
  QWidget* ActivePage() const;
  // On the phone layout, brings the tab of the pages forward; nothing on the desktop. Whatever
  // activates a page other than through the list or the left bar calls it.
  void ShowPageOnPhone();
  // The phone window that now hosts this window's parts (null: none, or it is closing).
  void SetPhoneShell(TPhoneShell* Shell);

  // ---- controls other parts of the program and the tests reach
  QWidget* Panel_Background = nullptr;
  TRectangle* Rect_BackGround = nullptr;
  TRectangle* Rect_Content = nullptr;
  TRectangle* Rect_Title = nullptr;
  QLabel* Img_UserFace = nullptr;
  TQKImageButton* Button_invite = nullptr;
  TQKImageButton* Button_GongDan = nullptr;
  TQKImageButton* Button_Options = nullptr;
  TQKColorButton* btn_Test = nullptr;
  TRectangle* Layout_Left = nullptr;
  TRectangle* Rect_Tools_Head = nullptr;
  TRectangle* Rect_Search = nullptr;
  QLineEdit* Edit_search = nullptr;
  TQKImageButton* Image_SearchClear = nullptr;
  QScrollArea* VertScrollBox_ToolButtonList = nullptr;
  QWidget* ToolButtonListContent = nullptr;
  QWidget* Rect_bottom = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Layout_Detail = nullptr;
  TRectangle* Rect_MainAreaTitle = nullptr;
  QLabel* lbl_AppTitle = nullptr;
  TRectangle* Button_Ontop = nullptr;
  TRectangle* Button_Mini = nullptr;
  TRectangle* Button_Close = nullptr;
  TGlyph* Image_OnTop = nullptr;
  TGlyph* Image_Close = nullptr;
  TRectangle* Rect_RightTabTitle = nullptr;
  QLabel* lbl_TabItemTitle = nullptr;
  TRectangle* Button_RightTabBack = nullptr;
  TRectangle* Button_RightTabRefresh = nullptr;
  QStackedWidget* TabControl_Page = nullptr;
  TInvitePage* TabItem_Invite = nullptr;
  TOptionsPage* TabItem_Options = nullptr;
  TGongDanPage* TabItem_Gongdan = nullptr;
  TAccountPopup* Popup1 = nullptr;
  QSizeGrip* SizeGrip1 = nullptr;
  TWindowMover* windowMover_ = nullptr;  // a drag on the bars moves the window
  QMenu* PopupMenu_ToolButton = nullptr;

  QTimer* Timer_DelaySyncOption = nullptr;
  int Second_DelaySyncOption = 0;

  // ---- form fields
  double X1 = 0, Y1 = 0;
  QPointer<TRectangle> First_ToolButton;
  QList<QPointer<QWidget>> Last_TabItemList;
  QPointer<QWidget> Last_TabItem;
  double X_offset_Dialog = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildUi();
  void BuildLeftBar();
  void BuildListArea();
  void BuildDetailArea();
  // Builds the boxes of the category slots not built yet, in slot order, until at least Rows
  // rows (headers and buttons) have been added or every slot is done.
  void BuildToolButtonBoxes(int Rows);
  // Opens the first calculator of the list, once (creation step; a click that comes before it
  // runs it first).
  void OpenFirstCalculator();
  // What a click on a calculator button does once it counts as a click.
  void OpenFromButton(TRectangle* Sender);
  // Saves what the window changed in the options and closes it; false (the window stays) when
  // the save failed and the user was asked whether to close without it.
  bool FormClose();
  void LayOutNow();
  void ActivateWithSlide(QWidget* Target, bool Reverse);
  bool IsFixedPage(QWidget* Page) const;
  void ChromeButtonHandlers(TRectangle* b, bool isClose);
  QRect ScreenArea() const;
  void Timer_DelaySyncOptionTimer();
  // Sets the countdown to 15 and starts it: every saved change of the options file does.
  void StartDelaySyncOption();
  // Starts a synchronisation; Done (may be empty) runs once its answer or error is handled. False
  // when none was started (sync off, the file unreadable, the request refused).
  bool StartSyncWebOptions(bool Silent, const std::function<void()>& Done);
  // First: the first synchronisation since sync was turned on, sent as older than any change.
  // True when that first one brought no copy, so that this machine's copy is to be sent next.
  // Sent: the options text the request carried; SentTimes: the change times it answers for (see
  // ChangeTimesOf), taken from the file once the account holds them.
  bool OnSyncAnswer(const TNetResponse& Response, bool Silent, bool First, const QString& Sent,
                    const QString& SentTimes);
  // A synchronisation that did not reach the service is tried again at the next countdown.
  void RetrySyncLater();
  // Synchronises silently and waits for the answer to be handled.
  void SyncWebOptionsNow();
  // Saves every options change not in the file yet (the options page's fields when it is open, a
  // change whose save failed before, the window's size) and synchronises what was saved. Returns
  // the error text, empty when saved or when nothing waited.
  QString SaveWaitingOptions();
  // The options page saved; notes when this save turned sync on (MarkError: why that note could
  // not be saved, empty when it was).
  bool SaveOptionsPage(QString* MarkError = nullptr);
  // Saves the options page on leaving it: reruns the calculators and schedules a synchronisation
  // when something changed, and toasts the outcome over the page area.
  void LeaveOptionsPage();
  // The phone window that hosts this window's parts (null on the desktop layout).
  TPhoneShell* PhoneWindow() const;
  // Keys of the list while it has the focus, and of the search box.
  bool ListKey(QKeyEvent* e);
  bool SearchKey(QKeyEvent* e);
  // Opens the calculator of a list button, or folds or unfolds a category, as a click does.
  void ActivateListEntry(TRectangle* Entry);
  // Scrolls the list so that Entry is in view, now and once the list has been laid out again.
  void ScrollListTo(QWidget* Entry);
  void ShowListCursor(bool on);

  TStartMode startMode_;
  bool startupDone_ = false;
  bool startupPosted_ = false;
  bool firstOpened_ = false;
  int nextToolSlot_ = 1;
  bool closing_ = false;
  bool reloginStarted_ = false;  // Relogin has run: a later refusal says nothing more
  bool optionsUnsaved_ = false;  // a save on closing failed: the next close tries again
  bool closeUnsaved_ = false;    // the user chose to close (or sign out) without the options saved
  TPhoneShell* phoneShell_ = nullptr;
  bool leftButtonBusy_ = false;
  QElapsedTimer createTimer_;
  QVariantAnimation* FloatAnimation_UserFace = nullptr;
  QPointer<TRectangle> listCursor_;
  bool listCursorShown_ = false;
};

// The main window while it exists (null otherwise).
TFormKelCalculator* FormKelCalculator();
