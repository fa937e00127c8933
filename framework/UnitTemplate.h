#pragma once
// The base form of every calculator: the content panel hosted in a page, the two buttons, the
// foldable "计算参数"/"计算结果" sections, the calculation-book view, and the calculation road
// (parse in form order, fill the dictionary, run the formula routine, write rounded results,
// render the book). A calculator declares its rows as data (TCalcRowDesc) and keeps only what is
// really its own as code: the formula routine, change handlers, look-up panels and grids.
//
// A calculator, in short (the id is written once, in the registration line; the form's
// objectName "Form01008" and its book template Unit01008.txt follow from it):
//
//   // Unit01008Func.h / .cpp (mervox_core): the formula routine, never guarding itself
//   namespace Unit01008Func { void Calc(TParamDict& Dic, QString& ErrMsg); }
//
//   // Unit01008.cpp (mervox_calculators)
//   TForm01008::TForm01008() {
//     SetFormulaRoutine(Unit01008Func::Calc);
//     AddInput("流量：", "edt_Flow", "1.5")
//         .UnitCombo("cbb_FlowUnit", {{"L/s", "流量_ls"}, {"m³/h", "流量_m3h"}})
//         .NotNegative();                                       // sign: refused with "流量输入有误！"
//     AddInput("管长m：", "edt_Length", "100").Key("管长_m").Positive();
//     AddInput("", "edt_Inner", "").SameRow().Key("内径_mm").Unit("mm").Tags(RowTag::Caption, RowTag::Control2);
//     AddCombo("计算方法：", "cbb_Method", {"A", "B"}).Key("计算方法").AsIndex();
//     AddKey("方法名", [this] { return TValue(Combo("cbb_Method")->currentText()); })
//         .StoreAfter("管长_m");                                // its place in the key order
//     AddInput("压力：", "edt_P", "0.5").PressureKey("压力_%s").Unit("MPa");
//     AddInput("系数：", "edt_K", "1").Key("系数").SkipWhenCollapsed();
//     CollapseRowsBy(Combo("cbb_Method"), {{"Layout_K", {1}}});
//     AddPreInputCheck([this] { return ...; }, "未知的系统类型");   // before any input is read
//     BeginResults();
//     AddResult("流速：", "edt_Velocity").Key("流速_ms").Unit("m/s");
//     TResultGrid* grid = AddResultGrid("StringGrid1", {{"StringColumn1", "管径"}});
//   }
//   void TForm01008::FormCreate() { TFormTemplate::FormCreate(); /* fill combos */ MyCalcNow(); }
//   void RegisterUnit01008() { RegisterCalculator<TForm01008>(1008, "标题", "提示"); }
//
// Row objectNames are "Layout_" + the control name without its prefix, caption labels "lbl_" +
// the same. FormCreate is the one creation hook. Override ShowResults / BuildBookLists for what
// the rows cannot say; FillDictionary only for a grid's rows. Look-up and side panels:
// AddLookupPanel / AddSidePanel (PanelHosts.h). A family of calculators sharing one form takes a
// Setup struct in its constructor, each member given by designated initializers
// (calculators/fire/UnitHydrantPipeForm.h).

#include "CalcRow.h"
#include "ClickableFrame.h"
#include "DeleteGlyphGrid.h"
#include "FilterEdit.h"
#include "FormLook.h"
#include "FormulaRoutine.h"
#include "PanelHosts.h"
#include "ParamDict.h"
#include "ResultGrid.h"
#include "RowBuilder.h"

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

// Items "0%", "5%", ..., "100%" of the local-loss combos.
QStringList LocalLossPercentItems();

// The current item of a combo as the program stores and looks it up: the text its item keeps
// as data when it shows another spelling (a pipe name, see TPipeSectionRows::AddPipeNames),
// else its text.
QString ComboStoredText(const QComboBox* combo);

// A local-loss row: a combo of "手动输入" then "0%" ... "100%", and, while "手动输入" is chosen,
// an edit with a pressure unit combo ("MPa", "kPa", "mH2O"). A percentage is stored under 局部水损_百分之; a typed loss
// under the key of its unit (局部水头损失_mpa, _kpa, _mh2o) or, with toMH2O, converted to 局部水头损失_mh2o.
struct TLocalLossRowSetup {
  QString editName;                    // the loss edit
  QString unitName;                    // its unit combo
  bool captionOnlyForPercent = false;  // "手动输入" takes the caption's place while chosen
  int percentIndex = 0;                // the combo's index at creation (0 = "手动输入")
  bool toMH2O = false;
  QString comboHint;  // the percent combo's tool tip
};
// The switch of the book section "局部水损计算": kept without its marker lines when the loss is a
// percentage of the friction loss (局部水损_百分之 present), dropped when it was typed.
QString LocalLossSectionSwitch(const TParamDict& dict);
struct TLocalLossRow {
  QComboBox* percent = nullptr;  // cbb_PressureLossPersent
  QLineEdit* edit = nullptr;
  QComboBox* unit = nullptr;
  QLabel* caption = nullptr;  // lbl_PressureLossPersent
};

class TFormTemplate;

// One calculation as a form runs it ("计  算", the rerun after an options change, a change that
// calculates). Unless a calculation of the form finishes (Done) while it lasts, its end — a
// refused input, a routine's error, a thrown error — empties every result the form shows and the
// book, so nothing in view belongs to inputs the form no longer holds. Nested attempts (a form's
// own road around the base's) share the outcome: the inner one's Done counts for the outer.
class TCalcAttempt {
 public:
  enum class TBook { Emptied, Kept };  // Kept: a form whose book view holds a fixed note
  explicit TCalcAttempt(TFormTemplate* form, TBook book = TBook::Emptied);
  ~TCalcAttempt();
  TCalcAttempt(const TCalcAttempt&) = delete;
  TCalcAttempt& operator=(const TCalcAttempt&) = delete;
  // The results were written: the attempt, and every one around it, leaves them.
  void Done();

 private:
  QPointer<TFormTemplate> form_;
  TBook book_;
  unsigned started_ = 0;
};

class TFormTemplate : public QWidget {
  Q_OBJECT
  friend class TCalcAttempt;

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

  // The calculator's identity, written once in its registration line; the plugin hands it over
  // before creation. The objectName becomes "Form" + the five-digit id ("Form01001") and, unless
  // the form named one itself, the calculation-book template is the resource UnitNNNNN.txt of
  // the calculator's folder (":/books/supply/Unit01001.txt").
  void SetCalcId(int id);
  int CalcId() const { return calcId_; }
  // The template resource of a calculator id ("" when none is compiled in).
  static QString BookResourceOf(int id);

  // ---- handlers of the base form ----
  void SwitchToCalcBook(bool FValue);
  void Btn_CalcBookMouseUp();
  // Returns to the inputs and runs MyCalcNow (derived forms need not bind their own).
  void Btn_CalcNowMouseUp();
  void Image_CloseCalcBookMouseUp();
  void LayoutCanShuClick(QWidget* Sender);
  void RecalcContentHeight();
  // Puts each section header in the Tab order just before its own rows (FormCreate, once all rows
  // are made).
  void PlaceHeadersInTabOrder();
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
  // Toast over Panel_Child for 2000 ms. On a damaged data file the form says nothing but the
  // damage message, and that once in one action (see Guarded).
  void Toast(const QString& text);
  // Runs fn under the handlers' guard (RunHandlerGuarded) over Panel_Child: an exception becomes
  // the toast "出错：" + message. Returns false after an exception. The outermost call is one
  // action of the user (a click, a change, the creation): it asks the data file whether it is
  // damaged, and while it is, whatever the action would say (a field's message, a data error, an
  // exception) is the damage message, said once.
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
  // Connects a handler of what is typed into an edit (its signal `sig`, textEdited or
  // textChanged), run guarded. When the edit is a declared row with a unit combo, the handler also
  // runs when the unit changes: the same text then reads as another value, and whatever the
  // handler derives from it (a coefficient, a density) or refuses must follow, as if typed anew.
  void OnTyped(QLineEdit* edit, void (QLineEdit::*sig)(const QString&), std::function<void()> fn);
  // Reads an edit's number like the calculation road does, through the one reader with the
  // declared row's sign, range and checks (`undeclared` for an edit that is no declared row, a
  // side panel's); on failure focus and toast `message` (a failed check: its own), return false.
  bool ReadNumber(QLineEdit* edit, const QString& message, double& out, const TNumberRule& undeclared = {});
  // Writes a value taken from the data file into an edit as it is written. When `dataError` is
  // not empty the value is unusable, and a calculation that reads the edit unchanged reports
  // dataError in place of the field's input message.
  void SetDataText(QLineEdit* edit, const QString& text, const QString& dataError);
  // Sets an edit's font colour (velocity checks: black or red).
  static void SetEditFontColor(QLineEdit* edit, QRgb argb);
  // A judged result shows black when it keeps its rule, red when it breaks it.
  static constexpr QRgb kFontBlack = 0xFF000000;
  static constexpr QRgb kFontRed = 0xFFFF0000;
  static QRgb EditFontColor(const QLineEdit* edit);
  // The parts a look-up or side panel takes the place of while open (PanelHosts.h).
  TPanelSite PanelSite() const { return {Panel_Child.data(), vsBox_Calc, Layout_CalcResult, Layout_CalcButtons}; }
  // Fills a widget's background with a colour (the section bars, the panels).
  static void FillColor(QWidget* w, QRgb argb) { FillBackground(w, argb); }

  // The descriptions of the declared rows, in form order.
  const std::vector<TCalcRowDesc>& RowDescs() const { return declared_.descs; }
  // The images of the base form: 0/1/2 close (leave, enter, press), 3 delete glyph.
  static QIcon ImgList_Plugin(int index) { return FormImage(index); }

 protected:
  // ---- declaring the form (call in the constructor, in form order) ----
  // A numeric input (filter kNumberChars, stored as a floating value).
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
  // On a damaged data file "添  加" says the damage and adds nothing.
  TDeleteGlyphGrid* AddRowList(const QString& addButtonName, const QString& gridName, const QStringList& headers,
                               std::function<bool(QStringList& cells)> makeRow, double gridHeight = 160);
  // The local-loss row (see TLocalLossRowSetup), caption "局部水头损失：". Its layout follows the
  // combo: for "手动输入" the combo narrows to 80 and the edit and unit show; for a percentage
  // they hide and the combo fills the row.
  TLocalLossRow AddLocalLossRow(const TLocalLossRowSetup& setup);
  // A key with no control, stored at this place of the key order (or after another key with
  // StoreAfter): the usage code beside the usage name, the size prefix, a fixed usage.
  TRowRef AddKey(const QString& key, std::function<TValue()> value);
  // A check that runs before any input is read; when ok() is false the calculation stops with
  // `message` toasted and the control `focusName` (if any) focused. Checks run in the order added.
  void AddPreInputCheck(std::function<bool()> ok, const QString& message, const QString& focusName = QString());
  // The same with a message of the moment: check() returns "" to go on, else the message.
  void AddPreInputCheck(std::function<QString()> check);
  // A read-only grid of results with named columns, in its own row of the current section.
  TResultGrid* AddResultGrid(const QString& gridName, const std::vector<TGridColumn>& columns, double height = 160,
                             const QString& rowName = QString());
  // The look-up panel and the side panel (PanelHosts.h), hidden until opened.
  TLookupPanel* AddLookupPanel(const TPanelNames& names, const QString& title);
  TSidePanel* AddSidePanel(const TPanelNames& names, const QString& title);
  // Rows declared after this go into the results section.
  void BeginResults() { inResults_ = true; }
  // Template resource, e.g. ":/books/supply/Unit01008.txt"; loaded into s_CalcBook at creation.
  void SetBookResource(const QString& path) { bookResource_ = path; }
  void SetFormulaRoutine(TFormulaRoutine routine) { routine_ = std::move(routine); }
  // Reads these inputs (control names) in this order, each taking the place in the reading order
  // that the listed rows hold together; the others keep their form order. For a calculator
  // whose checks (and dictionary) follow its formula rather than the rows' order on screen.
  void SetReadOrder(const QStringList& controlNames) { readOrder_ = controlNames; }
  // Empty the declared result edits at the start of every calculation (default true). Off, a
  // calculation that writes its results leaves those it does not write (another mode's); a
  // refused one empties them all either way (TCalcAttempt).
  void SetClearResultsOnCalc(bool on) { clearResults_ = on; }
  // Pass List_special to the book even when it holds no entry (default: an empty list is not
  // passed). With a list passed, keys naming a nominal size ("管径_mm") print as plain numbers.
  void SetPassEmptySpecialList(bool on) { passEmptySpecial_ = on; }
  // What the floating guard puts before an exception's message or a fault's name in the toast:
  // "出错：" by default; "" for calculators whose messages stand alone.
  void SetErrorPrefix(const QString& prefix) { errorPrefix_ = prefix; }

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
  // Empties the result edits (start of a calculation, through ClearResult: the base's edits
  // are emptied at the calculation's end, those it did not write). A form with results beyond
  // its declared result rows (a label, a grid of its own) empties them here too: a refused
  // calculation (TCalcAttempt) and a damaged data file empty through this.
  virtual void ClearResults();
  // Empties at once every result the form shows (ClearResults and the result grids) and, with
  // book, the book.
  void EmptyShownResults(bool book);
  // Empties a result edit. Called while a calculation starts, it empties the edit when the
  // calculation ends, and only when nothing wrote it meanwhile (setText, clear): a result shown
  // again with the same text is then never changed, so it is not repainted.
  void ClearResult(QLineEdit* edit);
  // Shows a filled book in Memo_CalcBook, one tab between two cells of a table row (the view
  // lines the columns up; SetBookText: only the lines that changed are replaced).
  void ShowCalcBook(const QString& book);

  // Reads the declared inputs into dict, in form order; false after the first bad one.
  bool ReadDeclaredInputs(TParamDict& dict);
  // Refuses an input: unfolds its section when folded (so the edit is seen), focuses it, toasts.
  void RefuseInput(QWidget* control, const QString& message);
  // On a damaged data file no calculator computes or shows a result: empties the results, the
  // result grids and the book, says the damage message and returns true. False, doing nothing,
  // on a data file that is not damaged. The calculation road asks it first; a form with a road
  // of its own asks it before anything else.
  bool RefuseOnDamagedDataFile();
  // Dictionary key of a declared row as the form stands now.
  QString RowKey(const TCalcRowDesc& d) const;

 private:
  TRowRef AddRow(TCalcRowDesc d, const QString& caption, QWidget* control);
  TCalcRow* NewRow(const QString& name, double height);
  struct TPreInputCheck {
    std::function<bool()> ok;
    QString message;
    QString focusName;
    std::shared_ptr<QString> dynamicMessage{};  // set by the check itself
  };
  std::vector<TPreInputCheck> preChecks_;
  QString errorPrefix_ = QStringLiteral("出错：");
  int calcId_ = 0;
  unsigned calcsDone_ = 0;  // calculations that wrote their results (TCalcAttempt)
  // The action under way (Guarded): how deep, the data file's damage message as the action
  // found it (empty: not damaged), and whether the action said it already.
  int actionDepth_ = 0;
  QString dataDamage_;
  bool damageSaid_ = false;
  void MyCalcNowUnguarded();
  QVBoxLayout* contentLayout_ = nullptr;
  TDeclaredRows declared_;
  QStringList readOrder_;
  QString bookResource_;
  TFormulaRoutine routine_;
  bool clearResults_ = true;
  // While a calculation starts: the result edits to empty at its end unless written meanwhile.
  std::vector<QPointer<QLineEdit>>* unwrittenResults_ = nullptr;
  bool passEmptySpecial_ = false;
  bool inResults_ = false;
  bool created_ = false;
  QMetaObject::Connection panelGone_;
  bool inColumnLayout_ = false;
  const QObject* panelObject_ = nullptr;
  const QObject* viewportObject_ = nullptr;
};
