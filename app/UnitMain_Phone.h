#pragma once
// The main window for phone-sized screens. It re-hosts the parts of the desktop main window in
// two tabs: the home tab holds the left bar and the calculator list, the other tab the page
// title bar and the pages. Swipes and the hardware back key move between them. Only the phone
// layout (IsPhonePlatform) ever creates this window.

#include "UnitMain.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QTimer;

class TFormKelCalculator_Phone : public QWidget, public TPhoneShell {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 376;
  static constexpr int kClientHeight = 578;
  // How long after a first press of the back key on the home tab a second one ends the program.
  static constexpr int kExitPressWindowMs = 2100;
  // Shortest sideways travel that counts as a swipe; the travel must also be more sideways than
  // up or down (twice as far).
  static constexpr int kSwipeSensitivity = 80;
  enum class TSwipe { Left, Right };

  // Makes the desktop main window (or takes the one that exists), hides it and moves its parts
  // into the two tabs. With AfterFirstPaint the desktop window's deferred creation steps run
  // after this window's first paint.
  explicit TFormKelCalculator_Phone(TStartMode Mode = TStartMode::Immediate);
  ~TFormKelCalculator_Phone() override;

  TFormKelCalculator* Desktop() const { return desktop_; }
  bool OnHomeTab() const;
  // Slides to the home tab (from the left when Reverse); Done runs once the slide has finished.
  void ShowHomeTab(bool Reverse, const std::function<void()>& Done = {}) override;
  void ShowOthersTab() override;
  // Puts every re-hosted part back where it was in the desktop window. Runs before either window
  // is freed, so that neither frees a part the other still uses; later calls do nothing.
  void GiveBackParts() override;
  QWidget* ShellWindow() override { return this; }
  QWidget* ShellMessageArea() override { return Rect_Content; }

  // ---- handlers
  // The hardware back key; Key becomes 0 when the key was consumed.
  void FormKeyUp(int& Key);
  // A swipe on the tab control that started over Start. Always reported as handled.
  bool TabControl_PhoneGesture(TSwipe Swipe, QWidget* Start);
  void Timer1Timer();
  void Button_OptionsGoHomeClick();
  void Button_ToolsGoHomeClick();
  void Button_ToolsGoHomeMouseDown(QWidget* Sender);
  void Button_ToolsGoHomeMouseUp(QWidget* Sender);

  TRectangle* Rect_Content = nullptr;
  QStackedWidget* TabControl_Phone = nullptr;
  QWidget* TabItem_Home = nullptr;
  QWidget* TabItem_Others = nullptr;
  QTimer* Timer1 = nullptr;
  bool Bool_OnceExitPressed = false;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Where a re-hosted part came from.
  struct TRehostedPart {
    QPointer<QWidget> part;
    QPointer<QWidget> home;  // its parent in the desktop window
    int index = -1;          // its place in the parent's splitter or box layout
    int stretch = 0;
  };

  void BuildUi();
  void FormCreate();
  void FormClose();
  // Moves Part into the layout of Tab, or (Tab null) over this window's content outside any layout.
  void Rehost(QWidget* Part, QWidget* Tab, int Stretch);

  TStartMode startMode_;
  QPointer<TFormKelCalculator> desktop_;
  QList<TRehostedPart> rehosted_;
  bool closing_ = false;
  bool startupPosted_ = false;
  // the swipe being made: where it started and over which widget
  bool swipeTracking_ = false;
  QPointF swipeStart_;
  QPointer<QWidget> swipeWidget_;
};

// The phone window while it exists (null otherwise).
TFormKelCalculator_Phone* FormKelCalculator_Phone();

// The window the sign-in hand-over opens: the phone window on the phone layout, else the
// desktop main window.
QWidget* CreateMainWindow(TStartMode Mode);
// The desktop main window of a window the hand-over opened (either kind), or null.
TFormKelCalculator* DesktopMainWindowOf(QWidget* MainForm);

// Ends the program, as the back key pressed twice on the home tab does: the phone window closes
// (and the desktop window with it) and the event loop ends. Tests put a handler of their own in
// EndProgramHandler() to watch it instead.
void EndProgram();
std::function<void()>& EndProgramHandler();
