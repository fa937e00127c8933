#pragma once
// Building blocks of the main window's calculator list and pages, and the routines that work on
// them: finding by tag, folding category boxes, filtering by search text, opening a calculator's
// page and rerunning every open calculator.
//
// Tags follow the forms' convention: the dynamic property "tag" (an integer). The list and page
// widgets below carry the two other per-control values the window relies on, TagString and
// TagObject, as members.

#include "PageWidgets.h"

#include <QColor>
#include <QFrame>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVariantAnimation;

// A small picture drawn by the program (arrow of a category header, pin, chrome glyphs), turned
// by Rotation degrees about its centre.
class TGlyph : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Arrow, Pin, Minimise, Close, Back, Refresh };
  TGlyph(Kind kind, QWidget* parent = nullptr);
  double Rotation() const { return rotation_; }
  void SetRotation(double deg);
  void SetColor(const QColor& c);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Kind kind_;
  double rotation_ = 0;
  QColor color_;
};

// One category of the list: a header and the calculator buttons below it. Its children are
// stacked by hand so that a box lower than its content clips it, as folding needs.
class TCategoryBox : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 32;
  static constexpr int kHeaderBottomMargin = 2;
  static constexpr int kButtonHeight = 32;

  explicit TCategoryBox(QWidget* parent = nullptr);

  TRectangle* Header() const;
  bool Folded() const;
  // Calculator buttons (Tag above 1000) that are not hidden by a search.
  int VisibleButtonCount() const;
  // The height the box's state calls for: the header alone when folded, else the header and
  // every visible button.
  int StateHeight() const;
  // Sets the height at once to StateHeight(), ending a running fold animation.
  void ApplyStateHeight();
  // Moves to Target height (animated when animations are on) and turns the arrow to ArrowDeg.
  void AnimateTo(int Target, double ArrowDeg);
  void StopAnimations();
  void Restack();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  QPointer<QVariantAnimation> heightAni_;
  QPointer<QVariantAnimation> arrowAni_;
};

inline const QString kStateCategoryExpended = QStringLiteral("State_Category_Expended");
inline const QString kStateCategoryClosed = QStringLiteral("State_Category_Closed");

// Looks of a calculator button.
inline const QColor kToolButtonNormal{0xFF, 0xFF, 0xFF};
inline const QColor kToolButtonPinned{0xDD, 0xDD, 0xDD};
inline const QColor kToolButtonHover{0xED, 0xF5, 0xFF};
inline const QColor kToolButtonSelected{0xD7, 0xE7, 0xFA};
inline const QColor kToolButtonSelectedStroke{0xEB, 0xF3, 0xFC};

// Folds or unfolds the category box whose header was clicked.
void ToggleCategoryBox(TRectangle* Header);
// Makes Target the current page of Pages, sliding it in from the right (from the left when
// Reverse) while animations are on and Pages is visible; Done runs once it is in place.
void SlideToPage(QStackedWidget* Pages, QWidget* Target, bool Reverse, const std::function<void()>& Done = {});
// Selects the calculator button and opens its page in Pages (TitleLabel may be null).
void ShowPluginTab(TRectangle* Button, QStackedWidget* Pages, QLabel* TitleLabel);
// Shows only the calculator buttons below Parent whose plugin's title or hint contains Text.
void FilterToolButtons(QWidget* Parent, const QString& Text);
// FilterToolButtons inside one update of List.
void FilterToolButtonList(QWidget* List, const QString& Text);
// Reruns every calculator whose form exists.
void ReCalcAllPlugins();

// The selected calculator button (null when none).
TRectangle* SelectedToolButton();
// Gives the selected button its plain look and selects none.
void DeselectToolButton();
// Makes Button the selected one with the selected look (null: none).
void SelectToolButton(TRectangle* Button);
// The fill of a button that is not selected (grey when its plugin is pinned).
QColor ToolButtonNormalFill(TRectangle* Button);
