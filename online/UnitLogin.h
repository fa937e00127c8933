#pragma once
// The login and registration form: the program's first window. It signs a user in (phone and
// password, a picture captcha when the server asks for one) or registers one (with an SMS code),
// and hands over to the main window.

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QScrollArea;
class QScreen;
class QLineEdit;
class QTimer;
class QToolButton;
class TNetHTTPClient;
class TQKColorButton;
class TQKImageButton;
class TWindowMover;
struct TNetResponse;

// Makes Window's title the application's display name, so that the window system shows that
// title alone (it appends the display name to a title that does not end with it). The window
// system formats a title only when its native window is made or the title is set: a window made
// earlier, under another display name, is given its title again.
void TakeDisplayNameOf(QWidget* Window);

class TFormLogin : public QWidget {
  Q_OBJECT
 public:
  // Builds the form, makes sure the device identifier is stored, then runs FormShow: with a
  // stored credential and the agreement accepted the main window opens at once; otherwise the
  // form shows itself.
  explicit TFormLogin(QWidget* parent = nullptr);
  ~TFormLogin() override;

  void FormShow();
  void SetRegisterMode(bool on);
  void ShowVerifyCode(bool show);
  void LoadLastLogin();
  // The first failing check is toasted and gives false; caller is the control that asks.
  bool CheckInput(QObject* caller);
  void CheckAndUserLogin();
  // Opens the main window; flag 1 also downloads the avatar.
  void initStartMainForm(int flag);
  void img_VerifyCodeClick();
  void lbl_RegisterClick(int tag);
  void btn_loginMouseUp();
  void QKBtn_GetPhoneCodeMouseUp();
  void Timer_CountdownTimer();
  void Timer_LoginTimer();

  // The sign-in requests carry the synchronous client's cookies (the captcha's session), copied
  // as they are.
  static void CopyCookies(TNetHTTPClient* from, TNetHTTPClient* to);

  // Makes the main window (the program sets it; the online layer knows no main window).
  static std::function<QWidget*()>& MainFormFactory();
  // The main window the last hand-over opened (null before any or after it was freed).
  static QWidget* MainFormCreated();
  // What the hand-over does after opening the main window with flag 1 (the avatar download).
  static std::function<void(QWidget*)>& DownLoadAvatarHook();

  // Places the form in the middle of the screen's free area (the primary screen when null).
  void CentreOn(QScreen* screen);
  // Moves the form back inside its screen's available area after it grew (a row shown).
  void KeepInsideScreen();
  // Gives the form its height, or the height of `room` when that is less (its rows then scroll),
  // and moves it inside `room`.
  void PlaceInside(const QRect& room);

  int Num_Countdown = 0;

 protected:
  // Esc (or the back key) in a text field leaves the field at its press; released with no field
  // focused, it closes the form.
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool escLeftField_ = false;  // the release of the Esc that left a field closes nothing
  void BuildForm();
  // The phone layout's dialog offset and agreement row widths.
  void ApplyPhoneLayout();
  void OnAnswer(const TNetResponse& response);
  void OnFailure(const QString& error);
  void EndAttempt();
  int RowExtent(QWidget* row) const;
  // The form's height grows or shrinks by `rows` as a row shows or hides; FitHeight places it
  // inside its screen's free area (PlaceInside).
  void GrowBy(int rows);
  void FitHeight();
  int wantedHeight_ = 400;

  QWidget* Panel_Background = nullptr;
  QWidget* Rect_Content = nullptr;
  QWidget* Rect_MainAreaTitle = nullptr;
  TQKImageButton* btn_Close = nullptr;
  QLabel* Text1 = nullptr;
  QScrollArea* vsBox_Login = nullptr;
  QWidget* Layout_PhoneLogin = nullptr;
  QWidget* Rect_Phone = nullptr;
  QLineEdit* edt_Phone = nullptr;
  QToolButton* Img_Clear = nullptr;
  QWidget* Rect_Pass = nullptr;
  QLineEdit* edt_pass = nullptr;
  QToolButton* img_ShowPass = nullptr;
  QWidget* Layout_VerifyCode = nullptr;
  QLineEdit* edt_VerifyCode = nullptr;
  QToolButton* img_VerifyCode = nullptr;
  QLabel* img_NoVerifyCode = nullptr;
  QWidget* Layout_PhoneCode = nullptr;
  QLineEdit* edt_PhoneCode = nullptr;
  TQKColorButton* QKBtn_GetPhoneCode = nullptr;
  QWidget* Layout_URLs = nullptr;
  QLabel* lbl_Register = nullptr;
  QLabel* lbl_ForgetPass = nullptr;
  TQKColorButton* btn_login = nullptr;
  QWidget* Layout_CheckAgreement = nullptr;
  QCheckBox* chk_Agree = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QTimer* Timer_Login = nullptr;
  QTimer* Timer_Countdown = nullptr;

  bool FCaptchaBusy = false;
  bool FSmsLocked = false;
  bool FHandedOver = false;
  TWindowMover* mover_ = nullptr;
  QMetaObject::Connection focusFrames_;  // the framed row of the focused field shows it  // a drag on the title or the
                                         // background moves the form
};
