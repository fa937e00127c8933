#pragma once
// The program's own buttons: a coloured caption button and an image button.

#include <QAbstractButton>
#include <QColor>

class TQKColorButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TQKColorButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class TQKImageButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TQKImageButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
