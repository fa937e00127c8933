#pragma once
// The base form of every calculator: the content panel hosted in a page, the two buttons, the
// foldable "计算参数"/"计算结果" sections, the calculation-book view, and the calculation road
// (parse in form order, fill the dictionary, run the formula routine, write rounded results,
// render the book). A calculator declares its rows as data (TCalcRowDesc) and keeps only what is
// really its own as code: the formula routine, change handlers, look-up panels and grids.
//
// A calculator form, in short:
//
//   TForm01008::TForm01008() {
//     SetBookResource(":/books/supply/Unit01008.txt");
//     SetFormulaRoutine(Unit01008Calc);              // void(TParamDict&, QString& err)
//     SetCalcAtCreate(true);
//     AddInput("流量：", "edt_Flow", "1.5")
//         .UnitCombo("cbb_FlowUnit", {{"L/s", "流量_ls"}, {"m³/h", "流量_m3h"}});
//     AddInput("管长m：", "edt_Length", "100").Key("管长_m");   // message "管长输入有误！"
//     AddInput("压力：", "edt_P", "0.5").PressureKey("压力_%s").Unit("MPa");
//     AddCombo("计算方法：", "cbb_Method", {"A", "B"}).Key("计算方法").AsIndex();
//     AddInput("系数：", "edt_K", "1").Key("系数").SkipWhenCollapsed();
//     CollapseRowsBy(Combo("cbb_Method"), {{"Layout_K", {1}}});
//     BeginResults();
//     AddResult("流速：", "edt_Velocity").Key("流速_ms").Unit("m/s");
//   }
//
// Row objectNames are "Layout_" + the control name without its prefix, caption labels "lbl_" +
// the same. Override FillDictionary / ShowResults / BuildBookLists for what the rows cannot say.

#include "ParamDict.h"

#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLayout>
#include <QScrollArea>
class QVBoxLayout;
#include "UnitQKButtons.h"

// A rectangle that reports a click (mouse release inside it), like the original's clickable shapes.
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

 private:
  bool pressed_ = false;
};

// A line edit that keeps only the characters of its filter, for typed text and for text the
// program sets alike. An empty filter accepts everything.
class TFilterEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TFilterEdit(QWidget* parent = nullptr);
  void SetFilterChars(const QString& chars);
  QString FilterChars() const { return filter_; }
  // Text as the filter lets it through.
  QString Filtered(const QString& s) const;

 private:
  void ApplyFilter();
  QString filter_;
  bool applying_ = false;
};

// One row of a calculator's content. Two independent states hide it: folded by its section
// header, or collapsed by the calculator (a method combo). It is shown only when neither holds,
// so unfolding a section never shows a row the chosen method does not need.
class TCalcRow : public QWidget {
  Q_OBJECT
 public:
  static constexpr double ShownHeight = 31;
  explicit TCalcRow(QWidget* parent = nullptr);
  // Appends a control to the row (left to right; the row keeps a closing stretch).
  void Add(QWidget* w, int stretch = 0);

  bool Folded() const { return folded_; }
  void SetFolded(bool on);
  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool on);
  // The calculators' height language: 0, 0.001 or 0.01 (anything below 1) collapses the row,
  // any other height shows it that high.
  void SetRowHeight(double h);
  double DesignHeight() const { return height_; }
  // The height the row takes now (0 when hidden).
  double RowHeight() const { return (folded_ || collapsed_) ? 0 : height_; }
  // The height the row is shown with: its design height, or more when a note (a word-wrapped
  // label) needs more lines at the row's width.
  int ShownPixelHeight() const { return std::max(int(qRound(height_)), fitHeight_); }

 signals:
  // The shown height changed because a note needs another number of lines.
  void heightFitted();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Apply();
  // Notes never widen the page: they wrap inside a word that is wider than the row, and the
  // row grows to show every line.
  void FitNotes();
  bool folded_ = false;
  bool collapsed_ = false;
  double height_ = ShownHeight;
  int fitHeight_ = 0;
  bool fitting_ = false;
};

// A grid whose last column is a delete glyph: a mouse click in that column deletes the row at
// once, without a question. Keyboard navigation never deletes.
class TDeleteGlyphGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TDeleteGlyphGrid(QWidget* parent = nullptr);
  // Headers of the data columns; the glyph column is added after them.
  void SetDataColumns(const QStringList& headers);
  int DataColumnCount() const { return columnCount() - 1; }
  void AppendRow(const QStringList& cells);
  // Rows as texts of the data columns.
  QList<QStringList> RowTexts() const;
  // Deletes `row` as the glyph click does (emits rowDeleted).
  void DeleteRow(int row);
 signals:
  void rowDeleted(int row);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int pressedRow_ = -1;
};

// ---- declarative rows ----

enum class TRowKind {
  Input,   // edit read as a number (or text), stored under a key
  Combo,   // combo box stored as its text or index
  Check,   // check box stored as a Boolean
  Result,  // read-only edit written from the dictionary
  Custom   // a row holding controls the calculator builds itself
};

enum class TValueKind { Float, Int, Text, Index };

// One unit choice of a unit combo: the item text and the dictionary key a value goes to.
struct TUnitChoice {
  QString text;
  QString key;
};

// Check on a parsed number: returns false for a value the calculator refuses.
struct TRangeCheck {
  std::function<bool(double)> ok;
  QString message;
};

// The description of one declared row, in form order. Built by TFormTemplate::AddInput,
// AddCombo, AddCheck and AddResult, which make the widgets at once and hand back a TRowRef whose
// chained setters change the description and the widgets together.
struct TCalcRowDesc {
  TRowKind kind = TRowKind::Input;
  QString caption;         // caption label text, e.g. "流量："
  QString controlName;     // objectName of the edit / combo / check box
  QString key;             // dictionary key (empty: the row is not stored)
  QString pressureKey;     // key pattern with "%s", routed through GetPressureDicName
  TValueKind valueKind = TValueKind::Float;
  std::vector<TUnitChoice> unitChoices;  // non-empty: the unit combo decides the key
  QString message;         // input-error message (empty: field name + "输入有误！")
  std::vector<TRangeCheck> checks;
  int digits = -1;         // results: decimals, -1 = the option DecimalDigits
  bool skipWhenCollapsed = false;  // inputs: a collapsed row is neither read nor stored
  bool inResults = false;          // the row sits in the results section

  QPointer<TCalcRow> row;
  QPointer<QLabel> captionLabel;
  QPointer<QWidget> control;
  QPointer<QLabel> unitLabel;
  QPointer<QComboBox> unitCombo;

  // The message a numeric input shows when its text is not a number.
  QString InputMessage() const;
};

class TFormTemplate;

// Chained setters of a declared row.
class TRowRef {
 public:
  TRowRef(TFormTemplate* form, size_t index) : form_(form), index_(index) {}
  TRowRef& Key(const QString& k);
  // Pressure quantity: the key is GetPressureDicName(pattern) at calculation time
  // ("沿程水头损失_%s" -> "沿程水头损失_MPa" under the main unit MPa).
  TRowRef& PressureKey(const QString& pattern);
  // Unit label beside the control (objectName default "lbl_Unit" + control name without prefix).
  TRowRef& Unit(const QString& text, const QString& labelName = {});
  // Unit combo beside the control whose choice routes the value to a key.
  TRowRef& UnitCombo(const QString& comboName, std::vector<TUnitChoice> choices, int index = 0);
  // Character filter of the edit ("" accepts everything).
  TRowRef& Filter(const QString& chars);
  TRowRef& AsInt();
  TRowRef& AsText();   // edits: the text as typed, no filter; combos: the selected text
  TRowRef& AsIndex();  // combos: the selected index
  TRowRef& Message(const QString& m);
  // Refuses a parsed number for which ok is false, with this message (focus + toast).
  TRowRef& Check(std::function<bool(double)> ok, const QString& m);
  TRowRef& Digits(int d);
  // Column tags of caption, control and unit (defaults 201, 301, 202).
  TRowRef& Tags(int caption, int control, int unit = 202);
  TRowRef& RowName(const QString& name);
  TRowRef& CaptionName(const QString& name);
  TRowRef& SkipWhenCollapsed();
  TRowRef& Default(const QString& text);

  TCalcRowDesc& Desc() const;
  TCalcRow* Row() const { return Desc().row; }

 private:
  TFormTemplate* form_;
  size_t index_;
};

// The formula routine of a formula unit: reads the dictionary, adds its results, and sets the
// error text (empty on success).
using TFormulaRoutine = std::function<void(TParamDict&, QString&)>;

class TFormTemplate : public QWidget {
  Q_OBJECT
 public:
  explicit TFormTemplate(QWidget* parent = nullptr);
  ~TFormTemplate() override;

  // ---- base components (objectNames as written) ----
  // Guarded: should a page free the hosted panel, the form notices and frees itself later.
  QPointer<QFrame> Panel_Child;
  QFrame* Layout_CalcButtons = nullptr;
  TQKColorButton* Btn_CalcBook = nullptr;
  TQKColorButton* Btn_CalcNow = nullptr;
  QScrollArea* vsBox_Calc = nullptr;
  QWidget* Layout_Content = nullptr;
  TClickableFrame* LayoutCanShu = nullptr;
  QLabel* Text1 = nullptr;
  TClickableFrame* LayoutJieGuo = nullptr;
  QLabel* Text8 = nullptr;
  QFrame* Line_Bottom = nullptr;
  QFrame* Layout_CalcResult = nullptr;
  QFrame* Rectangle1 = nullptr;
  QLabel* Text4 = nullptr;
  TQKImageButton* Image_CloseCalcBook = nullptr;
  QPlainTextEdit* Memo_CalcBook = nullptr;

  // The calculation-book template, taken at creation.
  QString s_CalcBook;

  // Creation as the plugin runs it: FormCreate, then the creation-time calculation when the
  // calculator asks for one. Exceptions become a toast.
  void RunFormCreate();

  // ---- handlers of the base form ----
  void SwitchToCalcBook(bool FValue);
  void Btn_CalcBookMouseUp();
  // Returns to the inputs and runs MyCalcNow (derived forms need not bind their own).
  void Btn_CalcNowMouseUp();
  void Image_CloseCalcBookMouseUp();
  void LayoutCanShuClick(QWidget* Sender);
  void RecalcContentHeight();
  // Lays out the columns (tags 2xx/3xx) when the panel is hosted outside the form; runs when the
  // panel or the viewport of vsBox_Calc changes size, so the rows always fit the page's width.
  void Panel_ChildResize();

  // The calculation road. The default runs the declared rows and the hooks below.
  virtual void MyCalcNow();
  // The plugin's rerun (after an options change): MyCalcNow, guarded, on the current view.
  void ReCalcNow();

  // Gives the panel back to the form after a page hosted it.
  void TakeBackPanel();

  // ---- helpers for calculators ----
  // Toast over Panel_Child for 2000 ms.
  void Toast(const QString& text);
  // Runs fn; an exception becomes the toast "出错：" + message. Returns false after an exception.
  bool Guarded(const std::function<void()>& fn);
  // The row / control with this objectName (null when none).
  TCalcRow* RowByName(const QString& name) const;
  // Looks in Panel_Child, wherever it is hosted, then in the form itself.
  template <class T = QWidget>
  T* Control(const QString& name) const {
    if (Panel_Child && Panel_Child->objectName() == name)
      if (T* self = qobject_cast<T*>(Panel_Child)) return self;
    T* w = Panel_Child ? Panel_Child->findChild<T*>(name) : nullptr;
    return w ? w : findChild<T*>(name);
  }
  // Widgets of a declared row, by its control name.
  QLineEdit* Edit(const QString& name) const { return Control<QLineEdit>(name); }
  QComboBox* Combo(const QString& name) const { return Control<QComboBox>(name); }
  QCheckBox* CheckBox(const QString& name) const { return Control<QCheckBox>(name); }
  // Collapses or shows a row (the calculators' row heights: below 1 collapses, 31 shows).
  void SetRowHeight(const QString& rowName, double h);
  // Collapses rows by a method combo: whenever its index changes (and now), a row listed is
  // shown when the index is among its indices, else collapsed.
  void CollapseRowsBy(QComboBox* combo, const QMap<QString, QList<int>>& shownAtIndex);
  // Connects a change handler that runs guarded (no exception reaches the event loop).
  template <class Sender, class Signal, class Fn>
  void OnSignal(Sender* s, Signal sig, Fn fn) {
    connect(s, sig, this, [this, fn](auto&&...) { Guarded(fn); });
  }
  // Parses an edit like the calculation road does (trimmed, strict, C locale); on failure focus
  // and toast `message`, return false.
  bool ReadNumber(QLineEdit* edit, const QString& message, double& out);
  // Sets an edit's font colour (velocity checks: black or red).
  static void SetEditFontColor(QLineEdit* edit, QRgb argb);
  static QRgb EditFontColor(const QLineEdit* edit);

  // The descriptions of the declared rows, in form order.
  const std::vector<TCalcRowDesc>& RowDescs() const { return rows_; }
  // The images of the base form: 0/1/2 close (leave, enter, press), 3 delete glyph.
  static QIcon ImgList_Plugin(int index);

 protected:
  // ---- declaring the form (call in the constructor, in form order) ----
  // A numeric input (filter "1234567890.-", stored as a floating value).
  TRowRef AddInput(const QString& caption, const QString& editName, const QString& defaultText);
  // A combo box (stored as its selected text unless AsIndex).
  TRowRef AddCombo(const QString& caption, const QString& comboName, const QStringList& items, int index = 0);
  // A check box with its caption as its own text (stored as a Boolean).
  TRowRef AddCheck(const QString& caption, const QString& checkName, bool checked = false);
  // A read-only result edit showing "0" until the first calculation.
  TRowRef AddResult(const QString& caption, const QString& editName);
  // A row for controls of the calculator's own, in the current section (fill it with Add).
  TCalcRow* AddCustomRow(const QString& rowName, double height = TCalcRow::ShownHeight);
  // The row list: a row with the "添  加" button, then a row holding a grid whose last column
  // deletes a row on a click. "添  加" calls makeRow, which validates the row edits (ReadNumber
  // toasts the first bad one) and fills the cells; the row is appended only when it returns true.
  TDeleteGlyphGrid* AddRowList(const QString& addButtonName, const QString& gridName, const QStringList& headers,
                               std::function<bool(QStringList& cells)> makeRow, double gridHeight = 160);
  // Rows declared after this go into the results section.
  void BeginResults() { inResults_ = true; }
  // Template resource, e.g. ":/books/supply/Unit01008.txt"; loaded into s_CalcBook at creation.
  void SetBookResource(const QString& path) { bookResource_ = path; }
  void SetFormulaRoutine(TFormulaRoutine routine) { routine_ = std::move(routine); }
  // Compute once at creation with the default inputs.
  void SetCalcAtCreate(bool on) { calcAtCreate_ = on; }
  // Empty the declared result edits at the start of every calculation (default true).
  void SetClearResultsOnCalc(bool on) { clearResults_ = on; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

  // ---- hooks of the calculation road (all run guarded) ----
  // Creation after the base steps (fill combos, set defaults). Call the base first.
  virtual void FormCreate();
  // Adds what the declared rows do not (extra keys, grid rows). Return false to stop (after
  // toasting the reason).
  virtual bool FillDictionary(TParamDict& dict);
  // Writes the results; the default writes the declared result rows.
  virtual void ShowResults(const TParamDict& dict);
  // Fills List_special ("key fragment=decimals") and List_Repeat ("section=action").
  virtual void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat);
  // Empties the result edits (start of a calculation).
  virtual void ClearResults();


  // Reads the declared inputs into dict, in form order; false after the first bad one.
  bool ReadDeclaredInputs(TParamDict& dict);
  // Dictionary key of a declared row as the form stands now.
  QString RowKey(const TCalcRowDesc& d) const;

 private:
  friend class TRowRef;
  TRowRef AddRow(TCalcRowDesc d, const QString& caption, QWidget* control);
  TCalcRow* NewRow(const QString& name, double height);
  void MyCalcNowUnguarded();
  QVBoxLayout* contentLayout_ = nullptr;
  std::vector<TCalcRowDesc> rows_;
  QString bookResource_;
  TFormulaRoutine routine_;
  bool calcAtCreate_ = false;
  bool clearResults_ = true;
  bool inResults_ = false;
  bool created_ = false;
  QMetaObject::Connection panelGone_;
  bool inColumnLayout_ = false;
  const QObject* panelObject_ = nullptr;
  const QObject* viewportObject_ = nullptr;
};
