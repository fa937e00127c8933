#pragma once

#include <QFrame>

// A rectangle that reports a click (mouse release inside it): a section header that folds its
// rows, or an option area whose whole surface, text and picture included, picks its choice.
// It is a stop of the Tab order (a click gives it no focus: the press is its own): Space or Enter
// clicks it, and a ring shows while it has the focus.
class TClickableFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TClickableFrame(QWidget* parent = nullptr);
  // Runs the same handlers a mouse release runs.
  void Click() { emit clicked(); }
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool pressed_ = false;
};
