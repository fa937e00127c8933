#pragma once
// The main window: the calculator list by category with its search box on the left, one page at
// a time on the right (a calculator, or the fixed invitation, options and ticket pages), the back
// history, the window's own chrome, the options page, and closing.

#include "UnitMainFunc.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFileDialog;
class QPlainTextEdit;
class TTagLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSizeGrip;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QVariantAnimation;
class QTimer;
class TQKImageButton;
class TQKColorButton;
class TFormKelCalculator_Phone;
class TOptionsPage;
struct TNetResponse;

// Where the window goes when its stored size is restored on a screen of the given size: each
// stored dimension is taken only when the screen is larger than it, then the window is centred.
// Stored sizes below the window's minimum are raised to it, and the window never starts above
// or left of the screen (its title area must stay reachable).
QRect RestoredFormGeometry(const QSize& Screen, const QSize& Current, int Form_Width, int Form_Height);

// One message of a ticket's conversation.
struct TGongDanItem {
  QString Mark;  // "userimg": the user's own; anything else: the support staff's
  QString Name;
  QString Time;
  QString Text;
  bool Attachment = false;
};
// Reads an entry of "gd_list": sender mark, name and time from the left, the attachment flag
// ("1": a file) from the right, and the text in between, so a "|" inside the text stays in it.
// False when the entry has fewer than five fields.
bool ParseGongDanItem(const QString& Entry, TGongDanItem& Item);
// Format("附件：%s  大小：%.1nKB"): one decimal and thousands separators.
QString GongDanAttachmentText(const QString& FileName, double SizeKB);

// When the creation steps that the first screen does not need run.
enum class TStartMode {
  Immediate,        // all of them inside the constructor (a window that is never shown)
  AfterFirstPaint,  // the first calculator page, the list below the first screen and the
                    // what's-new card come right after the window's first paint
};

class TFormKelCalculator : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 618;
  static constexpr int kDesignHeight = 650;
  static constexpr int kMinWidth = 400;
  static constexpr int kMinHeight = 300;

  explicit TFormKelCalculator(QWidget* parent = nullptr, TStartMode Mode = TStartMode::Immediate);
  ~TFormKelCalculator() override;

  // Runs the creation steps still waiting for the first paint (the whole list, the first
  // calculator, what's-new). Does nothing once they have run.
  void CompleteStartup();
  bool StartupComplete() const { return startupDone_; }

  // ---- list, pages, history
  // Builds the category boxes not built yet.
  void BuildToolButtonList();
  QWidget* GetDialogHost(int Kind, QWidget* Fallback);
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
  void Rect_MainAreaTitleMouseDown(Qt::MouseButton Button);
  void Button_OntopClick();
  void Button_MiniClick();
  void Button_CloseClick();
  void PopupMenu_ToolButtonPopup() {}

  // ---- creation, closing
  void FormCreate();
  void TabControl_PageChange();
  bool MainFormShowWhatsNew();
  void btn_TestClick();
  void ShowShareSheetAction1BeforeExecute() {}
  // Starts an options synchronisation with the server when it is switched on. Silent: the
  // answer's messages are not shown (a local read failure and a transport error are).
  void Action_SyncWebOptions(bool Silent);

  // ---- account, avatar, links, options synchronisation, invitations (UnitMainOnline.cpp)
  // Builds the avatar, the account pop-up and the invitation page; called once by BuildUi.
  void BuildOnlineParts();
  void btn_LogoutMouseUp();
  // The sign-out question's answer: 1 signs out, anything else does nothing.
  void LogOutAnswer(int Button);
  // Back to a fresh login form; this window's calculator forms are freed and it closes 800 ms later.
  void Relogin();
  void DownLoadAvatar();
  // Thumbnails of the options store's picture (the default picture when it holds none).
  void ShowUserAvatar();
  void Img_UserFaceClick();
  void Img_UserFaceMouseEnter();
  void Img_UserFaceMouseLeave();
  void Action_ShowTabItem_Invite();
  void btn_CopyYQURLMouseUp();
  // One tick of the options countdown, as the timer gives it.
  void DelaySyncOptionTick() { Timer_DelaySyncOptionTimer(); }
  // The invitation page's clock (seconds); tests replace it.
  std::function<qint64()> InviteClock;

  QLabel* Img_UserFacePop = nullptr;
  QLabel* txt_Name = nullptr;
  QLabel* txt_NickName = nullptr;
  TQKColorButton* btn_Logout = nullptr;
  TQKColorButton* btn_AddQqun = nullptr;
  TQKColorButton* btn_VisitWeb = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lbl_YQCode = nullptr;
  QLineEdit* edt_YQURL = nullptr;
  TQKColorButton* btn_CopyYQURL = nullptr;
  QLabel* lbl_YQTip = nullptr;
  QLabel* lbl_InviteSuccess = nullptr;
  QLabel* lbl_InviteConfirm = nullptr;
  QTableWidget* StringGrid_YQList = nullptr;

  // ---- support tickets (UnitMainGongDan.cpp)
  void BuildGongDanPage();
  // Shows the ticket page and reloads it when its last load is more than 179 s old.
  void Action_ShowTabItem_Gongdan();
  // Appends one message to the conversation with the face of its sender.
  void AddGongDanItem(const TGongDanItem& Item, const QPixmap& UserPic, const QPixmap& AdminPic);
  void Rect_GDSwitchLeftClick(QWidget* Sender);
  // Either attach button: runs the file dialog and attaches the chosen file.
  void QKBtn_AddGDFuJianAMouseUp(QWidget* Sender);
  void QKBtn_AddNewGDSubmitMouseUp();
  void QKBtn_GDReplySubmitMouseUp();
  void QKBtn_GDCloseMouseUp(QWidget* Sender);
  void lbl_DeleteGDFuJianAClick(QWidget* Sender);
  // A picture taken from the photo library: saved into the documents folder and attached.
  void TakePhotoFromLibraryAction1DidFinishTaking(const QImage& Image);
  // The ticket page's clock (seconds); tests replace it.
  std::function<qint64()> GongDanClock;
  // Runs the file dialog and returns the chosen path (empty: cancelled); tests replace it.
  std::function<QString(QFileDialog*)> GongDanRunFileDialog;
  // Where a photo-library picture is saved; empty: the user's documents folder.
  QString GongDanDocumentsDir;

  bool B_HaveNoClosedGD = false;
  // The faces of the conversation, made at each load at the face circle's size.
  QPixmap GD_UserThumb;
  QPixmap GD_AdminThumb;
  TRectangle* Rect_GDSwitchBack = nullptr;
  TRectangle* Rect_GDSwitchLeft = nullptr;
  TRectangle* Rect_GDSwitchRight = nullptr;
  TRectangle* Rect_NewGongDan = nullptr;
  QLineEdit* edt_NewGDTitle = nullptr;
  QComboBox* cbb_NewGDType = nullptr;
  QPlainTextEdit* mmo_NewGDCentent = nullptr;
  TQKColorButton* QKBtn_AddGDFuJianA = nullptr;
  TQKColorButton* QKBtn_AddNewGDSubmit = nullptr;
  TRectangle* Rect_AddGDFuJianA = nullptr;
  TTagLabel* lbl_AddGDFuJianA = nullptr;
  QLabel* lbl_DeleteGDFuJianA = nullptr;
  TRectangle* Rect_GongDanClose = nullptr;
  QLabel* lbl_GongDanClose = nullptr;
  TRectangle* Rect_GongDanDetail = nullptr;
  QLabel* lbl_GDNoClosed = nullptr;
  TQKColorButton* QKBtn_GDClose = nullptr;
  QLabel* lbl_GDTitle = nullptr;
  QLabel* lbl_GDTime = nullptr;
  QScrollArea* VScrollBox_GongDan = nullptr;
  QWidget* Layout_GongDan = nullptr;
  TRectangle* Rect_GDItemTemple = nullptr;
  QLabel* img_GDAdmin = nullptr;
  QLabel* lbl_GDReplayTitle = nullptr;
  QWidget* Layout_GDReplayContent = nullptr;
  QPlainTextEdit* mmo_GDReplyContent = nullptr;
  QWidget* Layout_GDReplayButtons = nullptr;
  TQKColorButton* QKBtn_GDReplyFuJianB = nullptr;
  TQKColorButton* QKBtn_GDReplySubmit = nullptr;
  TQKColorButton* QKBtn_GDCloseB = nullptr;
  TRectangle* Rect_GDReplyFuJianB = nullptr;
  TTagLabel* lbl_GDReplyFuJianB = nullptr;
  QLabel* lbl_DeleteGDFuJianB = nullptr;
  QFileDialog* dlgOpen_AddGDFuJian = nullptr;

  // Opens a calculator as a click on its list button would.
  void OpenCalculator(int Fid);
  // The calculator page of a plugin id (null when it was never opened).
  QWidget* CalculatorPage(int Fid) const;
  QWidget* ActivePage() const;
  // On the phone layout, brings the tab of the pages forward; nothing on the desktop. Whatever
  // activates a page other than through the list or the left bar calls it.
  void ShowPageOnPhone();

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
  TTabItem* TabItem_Invite = nullptr;
  TOptionsPage* TabItem_Options = nullptr;
  TTabItem* TabItem_Gongdan = nullptr;
  QWidget* Rectangle_Popup = nullptr;
  QWidget* Popup1 = nullptr;
  QSizeGrip* SizeGrip1 = nullptr;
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
  void FormClose();
  void LayOutNow();
  void ActivateWithSlide(QWidget* Target, bool Reverse);
  bool IsFixedPage(QWidget* Page) const;
  void ChromeButtonHandlers(TRectangle* b, bool isClose);
  QSize ScreenSize() const;
  void Timer_DelaySyncOptionTimer();
  // Saves the options page on leaving it: reruns the calculators and schedules a synchronisation
  // when something changed, and toasts the outcome over the page area.
  void LeaveOptionsPage();
  // The phone window that hosts this window's parts (null on the desktop layout).
  TFormKelCalculator_Phone* PhoneWindow() const;

  TStartMode startMode_;
  bool startupDone_ = false;
  bool startupPosted_ = false;
  bool firstOpened_ = false;
  int nextToolSlot_ = 1;
  bool closing_ = false;
  bool leftButtonBusy_ = false;
  QElapsedTimer createTimer_;
  // account and online pages
  // The page clock's time in seconds (the real clock when Clock is empty).
  static qint64 PageNow(const std::function<qint64()>& Clock);
  // Activated pages that load from the web service: unless the last load is at most 179 s old,
  // shows the loading overlay and posts Act; OnAnswer gets the response, a transport error and a
  // failure to start are toasted.
  void StartPageLoad(TTabItem* Page, const std::function<qint64()>& Clock, const QString& Act,
                     std::function<void(const TNetResponse&)> OnAnswer);
  void OnInviteAnswer(const TNetResponse& Response);
  void OnSyncAnswer(const TNetResponse& Response, bool Silent);
  bool logoutBusy_ = false;
  // support tickets
  void OnGongDanAnswer(const TNetResponse& Response);
  void AttachGongDanFile(bool Reply, const QString& Path);
  void RemoveGongDanAttachment(bool Reply);
  // Waits 1000 ms, then reloads the ticket page at once; false when the window closed meanwhile.
  bool ReloadGongDanAfterPost();
  void PostGongDanReply();
  bool gdSubmitBusy_ = false;
  bool gdReplyBusy_ = false;
  bool gdCloseBusy_ = false;
  QVariantAnimation* FloatAnimation_UserFace = nullptr;
};

// The main window while it exists (null otherwise).
TFormKelCalculator* FormKelCalculator();
