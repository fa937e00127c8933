#pragma once
// The program's own buttons: a coloured caption button with six colour presets, an image button
// that swaps its picture with the mouse, and the opening of web addresses in the browser.

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QMargins>

class TQKColorButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class TEnumButtonType { Default, Primary, Success, Info, Warning, Danger };
  // Which colour set is on show: follows the mouse.
  enum class TColorState { Normal, Enter, Press };

  // 100 x 30, caption "颜色按钮", primary colours, border 1.
  explicit TQKColorButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

  TEnumButtonType ButtonType() const { return FButtonType; }
  // A different type loads its preset and shows its normal colours at once; the current type
  // changes nothing (explicit colours set after it stay).
  void SetButtonType(TEnumButtonType t);

  QColor Color_Normal() const { return FColor_Normal; }
  QColor Color_Enter() const { return FColor_Enter; }
  QColor Color_Press() const { return FColor_Press; }
  QColor Color_SideNormal() const { return FColor_SideNormal; }
  QColor Color_SideEnter() const { return FColor_SideEnter; }
  QColor Color_SidePress() const { return FColor_SidePress; }
  QColor Color_FontNormal() const { return FColor_FontNormal; }
  QColor Color_FontEnter() const { return FColor_FontEnter; }
  QColor Color_FontPress() const { return FColor_FontPress; }
  void SetColor_Normal(const QColor& c);
  void SetColor_Enter(const QColor& c);
  void SetColor_Press(const QColor& c);
  void SetColor_SideNormal(const QColor& c);
  void SetColor_SideEnter(const QColor& c);
  void SetColor_SidePress(const QColor& c);
  void SetColor_FontNormal(const QColor& c);
  void SetColor_FontEnter(const QColor& c);
  void SetColor_FontPress(const QColor& c);

  QMargins TextPadding() const { return FTextPadding; }
  void SetTextPadding(const QMargins& m);
  Qt::Alignment TextAlign() const { return FTextAlign; }
  void SetTextAlign(Qt::Alignment a);
  double XRadius() const { return FXRadius; }
  double YRadius() const { return FYRadius; }
  void SetCornerRadius(double xr, double yr);
  double StrokeThickness() const { return FStroke; }
  void SetStrokeThickness(double t);

  TColorState ColorState() const { return FState; }
  // The colours now on show (fill, border, caption).
  QColor CurrentFill() const;
  QColor CurrentSide() const;
  QColor CurrentFont() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void SetState(TColorState s);

  TEnumButtonType FButtonType = TEnumButtonType::Primary;
  QColor FColor_Normal, FColor_Enter, FColor_Press;
  QColor FColor_SideNormal, FColor_SideEnter, FColor_SidePress;
  QColor FColor_FontNormal, FColor_FontEnter, FColor_FontPress;
  QMargins FTextPadding;
  Qt::Alignment FTextAlign = Qt::AlignCenter;
  double FXRadius = 0, FYRadius = 0, FStroke = 1;
  TColorState FState = TColorState::Normal;
};

class TQKImageButton : public QAbstractButton {
  Q_OBJECT
 public:
  // 24 x 24, picture centred and unscaled, images 0 / 1 / 2 for leave / enter / press.
  explicit TQKImageButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // Setting a list shows its leave image; clearing it takes the picture away.
  void SetImgList(const QList<QIcon>& list);
  void ClearImgList();
  bool HasImgList() const { return FHasList; }
  int imgIdLeave = 0;
  int imgIdEnter = 1;
  int imgIdPress = 2;
  int imgSizeW = 16;
  int imgSizeH = 16;
  // Shows the leave image again (after the ids or sizes changed).
  void RefreshAll();
  // The image now shown, -1 for none.
  int CurrentImageId() const { return FCurrentId; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void ShowImage(int id);

  QList<QIcon> FImgList;
  bool FHasList = false;
  int FCurrentId = -1;
  QPixmap FPicture;
};

// A cross ("x") of two diagonal strokes in a square picture of size units, inset units from
// every side: the close and clear pictures.
QIcon CrossIcon(const QColor& c, int size, double inset, double penWidth);

// Opens web addresses in the user's browser.
class tUrlOpen {
 public:
  // Only http and https addresses are opened; anything else is refused (false). The desktop's
  // handler is asked first; when it fails, a browser is started directly with the address.
  static bool Open(const QString& url);
  // The check Open applies before anything is started.
  static bool IsOpenableUrl(const QString& url);
};
