#pragma once
// The declared rows of a calculator form: their descriptions and the chained setters that build
// them (TFormTemplate::AddInput and its kin hand back a TRowRef).

#include "CalcRow.h"
#include "ParamDict.h"
#include "Semantics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// Layout tags of a row's widgets (their dynamic property "tag"): the column layout lines up
// caption columns 201 ... 211 and input columns 301 ... 311 across the rows.
namespace RowTag {
inline constexpr int Free = 0;           // out of the columns: the widget keeps its own width
inline constexpr int Caption = 201;      // the caption label
inline constexpr int Unit = 202;         // the unit label or unit combo after the control
inline constexpr int Caption3 = 203;     // a caption column after the unit
inline constexpr int Caption4 = 204;     // a unit label sized to its own text
inline constexpr int Control = 301;      // the control
inline constexpr int Control2 = 302;     // a second control in the row
inline constexpr int Control3 = 303;     // a third control in the row
inline constexpr int CalcButton = 9999;  // the "计  算" button
}  // namespace RowTag

// What a numeric input lets through while typing: the characters of a signed decimal.
inline const QString kNumberChars = QStringLiteral("1234567890.-");

// The name of a control without its prefix ("edt_Flow" -> "Flow"): its row is "Layout_" + this,
// its caption label "lbl_" + this.
QString NameStem(const QString& controlName);

enum class TRowKind {
  Input,   // edit read as a number (or text), stored under a key
  Combo,   // combo box stored as its text or index
  Check,   // check box stored as a Boolean
  Result,  // read-only edit written from the dictionary
  Custom,  // a row holding controls the calculator builds itself
  Key      // no control: a key the form adds at this place of the key order (AddKey)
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
  QString caption;      // caption label text, e.g. "流量："
  QString controlName;  // objectName of the edit / combo / check box
  QString key;          // dictionary key (empty: the row is not stored)
  QString pressureKey;  // key pattern with "%s", routed through GetPressureDicName
  TValueKind valueKind = TValueKind::Float;
  std::vector<TUnitChoice> unitChoices;  // non-empty: the unit combo decides the key
  QString message;                       // input-error message (empty: field name + "输入有误！")
  std::vector<TRangeCheck> checks;
  TSign sign = TSign::Undeclared;  // numeric inputs: the sign the quantity may take
  double atLeast = 0;              // numeric inputs: the smallest value above 0 that makes sense
  bool whole = false;              // numeric inputs read as text: a count, a whole number
  std::function<TValue()> value;   // the stored value instead of the control's (AddKey, Value)
  QString storeAfter;              // the key is stored right after this key (empty: in form order)
  int digits = -1;                 // results: decimals, -1 = the option DecimalDigits
  int moreDigits = 0;              // results at the option's decimals: this many more
  // Results: the text shown for the stored value (default: rounded at the decimals above).
  std::function<QString(const TValue&)> shown;
  bool skipWhenCollapsed = false;  // inputs: a collapsed row is neither read nor stored
  std::function<bool()> skipWhen;  // inputs: neither read nor stored while this holds
  bool inResults = false;          // the row sits in the results section
  // Combos: the text is a number the user may type (an editable combo), read like an edit's; and
  // the number an item's caption carries among words ("钢管 E＝20.6"), taken while the text is
  // exactly that item (empty: an item is read like typed text).
  bool typedNumber = false;
  std::function<double(const QString&)> itemNumber;

  QPointer<TCalcRow> row;
  QPointer<QLabel> captionLabel;
  QPointer<QWidget> control;
  QPointer<QLabel> unitLabel;
  QPointer<QComboBox> unitCombo;

  // The message a numeric input shows when its text is not a number.
  QString InputMessage() const;
  // Whether a parsed number above 0 is at least the smallest value that makes sense.
  bool BigEnough(double x) const { return !(x > 0 && x < atLeast); }
  // No quantity these forms take comes near 1e15 or, when not 0, below 1e-12; a typed number
  // beyond them only drives a routine into overflow or a division by an underflowed zero, so it
  // gets the field's own message rather than the generic guard's.
  static bool TypedMagnitudeSensible(double x) { return ::TypedMagnitudeSensible(x); }
  // Whether a parsed number has the sign the quantity may take.
  bool SignAllows(double x) const { return ::SignAllows(sign, x); }
  // The rule the shared reader applies to this row's typed text (its checks come after).
  TNumberRule Rule() const { return {sign, atLeast, whole || valueKind == TValueKind::Int}; }
};

// The rows a form has declared, in form order, and its two newest rows (SameRow moves the newest
// control into the row before). The form owns one; relayout fits the form's content to its rows.
struct TDeclaredRows {
  std::vector<TCalcRowDesc> descs;
  QPointer<TCalcRow> last, previous;
  std::function<void()> relayout;
};

// Chained setters of a declared row.
class TRowRef {
 public:
  TRowRef(TDeclaredRows* rows, size_t index) : rows_(rows), index_(index) {}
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
  TRowRef& AsText();  // edits: the text as typed, no filter; combos: the selected text as stored
  // A number the form's own code reads from the text (a row list's "添  加", an input parsed after
  // others): stored as text, typed through kNumberChars. CountText: a count, digits only.
  TRowRef& NumericText();
  TRowRef& CountText();
  // A count its form reads itself: only a whole number is read.
  TRowRef& Whole();
  TRowRef& AsIndex();  // combos: the selected index
  TRowRef& Message(const QString& m);
  // Refuses a parsed number for which ok is false, with this message (focus + toast).
  TRowRef& Check(std::function<bool(double)> ok, const QString& m);
  TRowRef& Digits(int d);
  // Results: the option DecimalDigits and `more` decimals (a smaller unit beside its main one).
  TRowRef& MoreDigits(int more);
  // Results: the text shown for the stored value, when it is not the value at the row's decimals.
  TRowRef& Shown(std::function<QString(const TValue&)> text);
  // Column tags of caption, control and unit (defaults RowTag::Caption, Control, Unit).
  TRowRef& Tags(int caption, int control, int unit = RowTag::Unit);
  TRowRef& RowName(const QString& name);
  TRowRef& CaptionName(const QString& name);
  TRowRef& SkipWhenCollapsed();
  // Neither reads nor stores the input while `skip` holds (an edit a mode combo has hidden in a
  // row that stays shown).
  TRowRef& SkipWhen(std::function<bool()> skip);
  TRowRef& Default(const QString& text);
  // Combos: an editable combo whose text is a number, read in form order like an edit (its sign,
  // smallest value, checks and message, focus and toast on a refusal) and stored as that number.
  // `itemNumber` reads the number out of an item's caption while the text is exactly that item;
  // anything else is typed text and read strictly, so "-5" is never 5 and "1e-320" never 320.
  TRowRef& TypedNumber(std::function<double(const QString&)> itemNumber = {});
  // The sign the quantity may take (numeric inputs); Positive() and NotNegative() say it short.
  TRowRef& Sign(TSign s);
  TRowRef& Positive() { return Sign(TSign::Positive); }
  TRowRef& NotNegative() { return Sign(TSign::NotNegative); }
  TRowRef& AnySign() { return Sign(TSign::Any); }
  // A pipe's diameter in mm: a value above 0 but below 1 mm gives velocities beyond any sense and
  // is refused with the field's own message, after the sign and the row's own checks. 0 is left
  // to the sign and the calculation, which may give it a message of its own.
  TRowRef& PipeDiameterMM() {
    Desc().atLeast = 1;
    return *this;
  }
  // Places this control (and its caption label when it has a caption) into the row declared just
  // before, after that row's controls, with its own stretch; tags as usual with Tags. The row
  // keeps its description, so the control is read in form order with its own message.
  TRowRef& SameRow(int stretch = 1);
  // Stores this value instead of what the control shows (a size combo storing the size as a
  // number, a percent combo its number).
  TRowRef& Value(std::function<TValue()> fn);
  // Stores the key right after `key` in the dictionary rather than at this row's place (the
  // calculation book lists the keys in dictionary order). Several rows after one key keep their
  // form order.
  TRowRef& StoreAfter(const QString& key);

  TCalcRowDesc& Desc() const;
  TCalcRow* Row() const { return Desc().row; }
  // The row's control as it was declared: the edit of AddInput and AddResult, the combo of
  // AddCombo, the check box of AddCheck (null for another kind); and the unit label or unit
  // combo beside it. A form keeps the ones it reads more than once, so a control is reached by
  // a name the compiler checks rather than looked up by a text on every use.
  QLineEdit* LineEdit() const;
  QComboBox* ComboBox() const;
  QCheckBox* CheckBox() const;
  QLabel* UnitLabel() const { return Desc().unitLabel; }
  QComboBox* UnitComboBox() const { return Desc().unitCombo; }

 private:
  TDeclaredRows* rows_;
  size_t index_;
};
