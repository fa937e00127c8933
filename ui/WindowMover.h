#pragma once
// Moving a frameless window by dragging one of its areas (a title bar, a side bar, a form's
// background). A press only arms the move: the window follows the pointer once the pointer has
// travelled the platform's drag distance with the button still held, so a click on such an area
// (or on a picture inside it) stays a click.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

class TWindowMover : public QObject {
 public:
  explicit TWindowMover(QObject* parent = nullptr);

  // A press on an area of Window at the global position Global. A press of another button than
  // the left one arms nothing.
  void Press(QWidget* Window, Qt::MouseButton Button, QPointF Global);
  bool Armed() const { return !window_.isNull(); }
  // The last press became a move of the window: its release is the end of a drag, no click on
  // whatever lies under the pointer (a picture that opens something on its release asks this).
  bool Moved() const { return moved_; }

  // Starts the move the drag begins (the window system's own move when empty, which it is unless
  // a test counts the moves).
  static std::function<void(QWidget*)>& MoveHook();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Disarm();

  QPointer<QWidget> window_;
  QPointF from_;
  bool moved_ = false;
};
