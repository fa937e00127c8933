#pragma once
// The two panels a calculator shows in place of its inputs, both hosted by the base form:
//
// - the look-up panel (coefficient, weather and pressure tables; schematics): a title bar with a
//   close picture, the calculator's own content, and a bar with "取  消" and "确  定". "确  定"
//   closes the panel and hands a value to the calling edit (and its unit combo where asked);
//   "取  消" and the close picture only close it. Nothing is recalculated until "计  算".
// - the side panel (a fixture or equivalent grid beside a calculation): a title bar with a close
//   picture, a grid slot, rows under the grid, and a bar whose buttons the calculator adds.
//
// Opening hides the inputs (vsBox_Calc), the calculation book (Layout_CalcResult) and the button
// bar (Layout_CalcButtons), gives the panel's bar the height and margins of Layout_CalcButtons and
// shows the panel filling the content panel; closing puts the three back exactly as they were.
// The body (grid, rows, content) scrolls when the window is too low for it, and every list in it
// keeps room for three rows, so that no row or button is ever squeezed out of reach.
// The panels and their controls are children of the form's Panel_Child, so the form driver and
// the tests reach them by objectName.
//
//   TLookupPanel* look = AddLookupPanel({.panel = "Layout_GetAverageTemp"}, "查找年平均环境温度");
//   look->Body()->addWidget(...);                  // the calculator's combos and labels
//   look->AcceptInto(Edit("edt_YearAverageTemp"), [this] { return lbl->text(); },
//                    Combo("cbb_YearAverageTempType"), "℃");
//   connect(button, &QAbstractButton::clicked, look, &TPanelHost::Open);
//
//   TSidePanel* side = AddSidePanel({.panel = "Layout_CalcDL"}, "当量统计");
//   side->SetGrid(grid);  side->Body()->addWidget(row);  side->AddButton("btn_ReturnAllDL", "确  定");

#include <QAbstractItemView>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;
class TQKColorButton;
class TQKImageButton;

// The one line a panel shows in place of its list when its table in the data file has no rows.
QString EmptyTableText();

// objectNames of a panel's parts (the defaults are the ones most calculators use).
struct TPanelNames {
  QString panel;  // e.g. "Layout_GetAverageTemp"
  QString title = QStringLiteral("lbl_SubShowCaption");
  QString close = QStringLiteral("Image_CloseCalcDL");
  QString bar = QStringLiteral("Layout_SubCalcButtons");
  QString cancel = QStringLiteral("btn_Cancle");  // look-up panel only
  QString ok = QStringLiteral("btn_OK");          // look-up panel only
};

// The parts of the hosting form a panel works with (TFormTemplate::PanelSite): the panel is a
// child of the content panel, sits just before the button bar, and while open takes the place
// of the inputs, the calculation book and the button bar. Its handlers run under the guard over
// the content panel, as the form's own do.
struct TPanelSite {
  QFrame* content = nullptr;  // Panel_Child
  QWidget* inputs = nullptr;  // vsBox_Calc
  QWidget* book = nullptr;    // Layout_CalcResult
  QFrame* buttons = nullptr;  // Layout_CalcButtons
};

// What both panels share: the title bar, the body, the bar, opening and closing.
class TPanelHost : public QFrame {
  Q_OBJECT
 public:
  TPanelHost(const TPanelSite& site, const TPanelNames& names, const QString& title);
  // Rows of the calculator's own content, top to bottom (under the grid on a side panel).
  QVBoxLayout* Body() const { return body_; }
  QFrame* ButtonBar() const { return bar_; }
  // The body's scroll area: the panel scrolls when its rows need more than the window has.
  QScrollArea* BodyScroll() const { return scroll_; }
  // Every list of a panel keeps room for at least this many rows, scrolling the panel instead.
  static constexpr int kListRowsShown = 3;
  TQKImageButton* CloseImage() const { return close_; }
  QLabel* TitleLabel() const { return title_; }
  bool IsOpen() const { return open_; }
  // Shows the panel in place of inputs, book and button bar.
  void Open();
  // Puts inputs, book and button bar back as they were when the panel opened.
  void Close();
  // A table without rows shows EmptyTableText() (label "lbl_EmptyTable") in place of the
  // panel's content, so the user knows to type the value (on a damaged data file the damage
  // message stands there instead); false shows the content again.
  void ShowTableEmpty(bool empty);
  bool TableEmpty() const { return tableEmpty_; }
  // Runs after Open and after Close (a calculator refreshing its content, tests).
  std::function<void()> OnOpen;
  std::function<void()> OnClose;

 protected:
  TQKColorButton* NewBarButton(const QString& name, const QString& text);
  // Runs fn under the handlers' guard over the content panel; nothing once the form is gone.
  void Guarded(const std::function<void()>& fn);
  bool FormAlive() const { return hostPanel_ && inputs_ && book_ && buttons_; }
  // Gives every list of the body room for kListRowsShown rows at least (from opening on, and again
  // whenever the list or its view resizes).
  void KeepRoomForListRows();
  void FitListRooms();
  bool eventFilter(QObject* watched, QEvent* event) override;
  QVBoxLayout* body_ = nullptr;
  QBoxLayout* barLayout_ = nullptr;
  QVBoxLayout* outer_ = nullptr;

 private:
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  // The lists given room for their rows, with the least height their calculator gave each.
  struct TWatchedList {
    QPointer<QAbstractItemView> list;
    int ownMinimum = 0;
  };
  QList<TWatchedList> watchedLists_;
  bool fitQueued_ = false;
  QLabel* emptyNote_ = nullptr;
  bool tableEmpty_ = false;
  bool damageShown_ = false;  // the list gave way to the damage message when the panel opened
  // The form's parts, null once the form is gone (its content panel takes the panel along).
  QPointer<QFrame> hostPanel_;
  QPointer<QWidget> inputs_;
  QPointer<QWidget> book_;
  QPointer<QFrame> buttons_;
  QLabel* title_ = nullptr;
  TQKImageButton* close_ = nullptr;
  QFrame* bar_ = nullptr;
  bool open_ = false;
  bool inputsWereShown_ = true;
  bool bookWasShown_ = false;
  bool buttonsWereShown_ = true;
};

class TLookupPanel : public TPanelHost {
  Q_OBJECT
 public:
  TLookupPanel(const TPanelSite& site, const TPanelNames& names, const QString& title);
  TQKColorButton* CancelButton() const { return cancel_; }
  TQKColorButton* OkButton() const { return ok_; }
  // "确  定" closes the panel, then writes value() into `edit` as it is written, and selects
  // `unitText` in `unitCombo` when both are given. No recalculation.
  void AcceptInto(QLineEdit* edit, std::function<QString()> value, QComboBox* unitCombo = nullptr,
                  const QString& unitText = QString());
  // Or anything else "确  定" hands over (runs after closing; several edits, say).
  std::function<void()> OnAccept;
  // When set and false, "确  定" hands nothing over and the panel stays open; whoever sets it says
  // why (a toast), so the button never does nothing without a word.
  std::function<bool()> CanAccept;
  // Over an empty table "确  定" closes the panel, then runs this when set (a calculator saying
  // which value the user must type instead).
  std::function<void()> OnAcceptEmpty;
  // "确  定" as the button runs it.
  void Accept();

 private:
  TQKColorButton* cancel_ = nullptr;
  TQKColorButton* ok_ = nullptr;
};

class TSidePanel : public TPanelHost {
  Q_OBJECT
 public:
  TSidePanel(const TPanelSite& site, const TPanelNames& names, const QString& title);
  // Puts the grid into the grid slot (above Body()), taking the room the panel has.
  void SetGrid(QTableWidget* grid);
  QTableWidget* Grid() const { return grid_; }
  // A button of the bar, left to right (the calculator connects it).
  TQKColorButton* AddButton(const QString& name, const QString& text);

 private:
  QTableWidget* grid_ = nullptr;
  QVBoxLayout* gridSlot_ = nullptr;
};
