#pragma once
// Widgets and helpers the main window and its pages are built from: the tag every control
// carries, the rounded rectangle that reports its mouse events, the page of the page control,
// labels that show text as it is, and what a page may ask of the window that hosts it.
//
// Tags follow the forms' convention: the dynamic property "tag" (an integer). The rectangle and
// the page carry the two other per-control values the window relies on, TagString and
// TagObject, as members.

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QKeyEvent;

#include <functional>
#include <utility>

int WidgetTag(const QObject* o);
void SetWidgetTag(QObject* o, int tag);

// A filled, optionally stroked rounded rectangle that reports its mouse events.
class TRectangle : public QFrame {
  Q_OBJECT
 public:
  explicit TRectangle(QWidget* parent = nullptr);

  QColor Fill() const { return fill_; }
  QColor Stroke() const { return stroke_; }  // invalid colour: no stroke
  void SetFill(const QColor& c);
  void SetStroke(const QColor& c);
  void SetRadius(double r);
  // Only the corners on the right are rounded (the content area of the window).
  void SetRightCornersOnly(bool on);
  // Draws the keyboard's mark on the rectangle (the current entry of a list that has the focus).
  void SetFocusMark(bool on);
  bool FocusMark() const { return focusMark_; }

  QString TagString;
  QPointer<QObject> TagObject;

  // Handlers, bound by the window. Positions are in the rectangle's own coordinates.
  std::function<void(TRectangle*, Qt::MouseButton, QPointF)> OnMouseDown;
  std::function<void(TRectangle*, Qt::MouseButton, QPointF)> OnMouseUp;
  std::function<void(TRectangle*)> OnMouseEnter;
  std::function<void(TRectangle*)> OnMouseLeave;
  // A release inside the rectangle after a press inside it.
  std::function<void(TRectangle*)> OnClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  // A rectangle made a Tab stop (a button of a title bar) clicks on Enter and Space.
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QColor fill_;
  QColor stroke_;
  double radius_ = 0;
  bool rightOnly_ = false;
  bool pressed_ = false;
  bool focusMark_ = false;
};

// The colour of the keyboard's mark on the program's own controls: seen on white and on the
// dark left bar alike.
inline const QColor kFocusMarkColor{0x3A, 0x8E, 0xE6};
// Draws the keyboard's mark (a 2-unit ring inside Rect) with an open painter.
void PaintFocusMark(QPainter& p, const QRectF& Rect, double Radius);
// Shows a ring around Target whenever it has the focus, drawn over its frame by a child that
// takes no input (a label, a text view: controls that draw no focus of their own).
void InstallFocusMark(QWidget* Target);

// Whether a key press acts on the control that has the focus as a click: Enter or Space, not held
// down, with no modifier but the keypad's.
bool IsActivationKey(const QKeyEvent* e);
// Makes a picture button inside a field (clear, show password, reload a picture) a stop of the
// Tab order: Space or Enter clicks it, and a ring shows while it has the focus.
void MakeKeyboardButton(QAbstractButton* Button);
// Makes a label a link that the mouse and the keyboard both reach: a hand cursor, underlined
// under the mouse, a stop of the Tab order (a click gives it no focus: the press is the link's
// own) with a ring while it has the focus; a click, Enter or Space runs OnActivate.
void MakeLabelLink(QLabel* Label, std::function<void()> OnActivate);

// A page of the header-less page control; a calculator page refers to its list button.
class TTabItem : public QWidget {
  Q_OBJECT
 public:
  explicit TTabItem(QWidget* parent = nullptr);
  QPointer<QObject> TagObject;
  double TagFloat = 0;  // pages that load from the web service keep their load time here
};

// First descendant of Parent (depth-first, children in order) whose tag equals Tag, or null.
QObject* FindChildByTag(QObject* Parent, int Tag);

// Mouse events of a widget that has no handlers of its own (labels), as calls: enter, leave
// and release.
class TMouseHook : public QObject {
 public:
  TMouseHook(QWidget* target, std::function<void(QEvent::Type)> onEvent)
      : QObject(target), FOnEvent(std::move(onEvent)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::MouseButtonRelease: FOnEvent(e->type()); break;
      default: break;
    }
    return false;
  }

 private:
  std::function<void(QEvent::Type)> FOnEvent;
};

// A label that also keeps a text of its own (a chosen file's path).
class TTagLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QString TagString;
};

// A one-line label that, given less room than its text needs, ends the text it shows with "…"
// and offers the whole text as its tooltip; text() stays the whole text.
class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;
  // The text as drawn in the room the label has now.
  QString ShownText() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// A label that shows what the server sent as it is, never as markup.
QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text = QString());

// What a page asks of the window that hosts it.
class TPageHost {
 public:
  virtual ~TPageHost() = default;
  // Where a message of the given kind is shown: 0 and 2 over the whole window, 1 over the
  // account pop-up, 3 over the page area; other kinds get Fallback.
  virtual QWidget* GetDialogHost(int Kind, QWidget* Fallback) = 0;
  // True once the window is closing: a page starts nothing more.
  virtual bool PageHostClosing() const = 0;
  // Shows Page again as its button in the left bar does, loading it afresh.
  virtual void ReloadPage(TTabItem* Page) = 0;
  // The service refused the sign-in's credential (Reason is its word): the window goes back to
  // the login form and says so there. A page calls it in place of showing Reason itself.
  virtual void SignInRefused(const QString& Reason) = 0;
};
