#pragma once
// A picture shown at its own size where the page has room and shrunk to the page's width where it
// has not, never stretched and never cut; the aspect ratio is kept and the picture stays at the left.

#include <QPixmap>
#include <QWidget>

class TFitPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TFitPicture(const QPixmap& picture, QWidget* parent = nullptr);
  const QPixmap& pixmap() const { return picture_; }
  QSize sizeHint() const override { return picture_.deviceIndependentSize().toSize(); }
  QSize minimumSizeHint() const override { return {0, 0}; }
  // The rectangle the picture takes now.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap picture_;
};
