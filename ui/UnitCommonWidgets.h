#pragma once
// Widget helpers every calculator panel goes through: the column layout by tags, grid column
// fitting, the pressure-unit words of captions, text measuring and the short busy wait.
//
// Conventions the forms follow:
// - a widget's layout tag is its dynamic property "tag" (an integer); tags 201 ... 211 mark the
//   caption columns, 301 ... 311 the input columns;
// - a widget that fills the rest of its container (a grid, a picture, a note) carries the
//   dynamic property "align" = "client"; the column fitting keeps its width;
// - a grid column's name is the data kGridColumnNameRole of its horizontal header item; a float
//   column carries its decimal digits as kGridDecimalDigitsRole of that item.

#include "BookView.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <Qt>

class QComboBox;
class QLineEdit;
class QLocale;
class QPlainTextEdit;
class QScrollArea;
class QTableWidget;
class QWidget;

inline constexpr int kGridDecimalDigitsRole = Qt::UserRole + 1;
inline constexpr int kGridColumnNameRole = Qt::UserRole + 2;

// Lines up the captions of every row (one width per 2xx tag: the widest plus 3, plus 4 for
// check boxes and colour buttons) and fits every grid met. The edits, combo boxes, colour
// buttons and plain frames of a 3xx tag that stand in a row (a widget laid out left to right)
// share the width their rows leave once captions, units and spacing are placed: a tag's width is
// the room of the tightest row where its control stands alone, so every row fits its page (inside
// a scroll area: the viewport) and wider pages give the controls more room; a row joining several
// such controls divides its room among them, none wider than its tag's width. A 3xx control not
// standing in a row gets the average width of its tag. Controls stop growing at 240 pixels, so a
// unit stays beside its number in a wide window. A row too tight for its controls' texts (an edit
// a nine-character number, a combo box its widest item) gives up the column width of the unit
// labels between them, and its controls share the room by what they need. Every edit met shows a
// text wider than itself from its first character. Run it again whenever the width changes.
void AutoLayoutColumns(QWidget* root);
// Writes a text the program computed into an edit, as setText does, except that an edit already
// showing exactly this text (nothing selected) is left as it is and so not repainted: a
// recalculation that changes nothing repaints nothing. Either way the edit counts as set by the
// program (isModified false).
void SetShownText(QLineEdit* edit, const QString& text);
// Widens each visible column to its widest text + 20 and stretches the columns to fill the grid
// (less 40) when they are narrower together. A grid that is also a TGridFitHook then has its say.
void AutoFitGridColumns(QTableWidget* grid);
// A grid with a rule of its own for its column widths (a list whose last column must stay in
// view) gets this call after every fit, whoever asked for it (a resize, a row added, a layout).
class TGridFitHook {
 public:
  virtual void ColumnsFitted() = 0;

 protected:
  ~TGridFitHook() = default;
};
// Puts the main pressure unit (options) into every label and grid header that names a pressure
// unit, except those whose name ends with "NOCHANGE" (any case).
void ReplacePressureUnitCaptions(QWidget* root);
// The widest item text of the box in its font, plus 28.
double GetComboBoxTextWidth(QComboBox* box);
// Text word-wrapped in a box Width wide and 500 high, left and top aligned; an empty rectangle
// when nothing can be measured.
void MeasureTextRect(const QFont& font, const QString& Text, QRectF& Rect, double Width);
// Keeps processing events until at least Ms milliseconds have passed. Other handlers (clicks,
// timers) run meanwhile.
void DelayMs(int Ms);
// Where a box of `size` at `at` stands once moved as little as needed to lie inside `area`; a box
// larger than the area keeps its top and left edges in it (its title bar stays reachable).
QPoint PosInside(const QRect& area, QPoint at, const QSize& size);
// A frameless area that scrolls its one widget, sized to the area's width, for a page or panel that
// must stay within reach at the smallest window. Without focus of its own, Tab goes straight to
// its controls and the area follows the focus.
QScrollArea* NewPageScroll(QWidget* parent, const QString& name, bool TakesFocus = true);
// Lays out root and every widget below it now, parents first, even while hidden (a hidden
// widget otherwise lays out its children only once it is shown).
void LayOutNow(QWidget* root);

// The face SetupBookView gives the book, at the size of `base`: a Chinese character is exactly
// two digits wide in it, and it draws every sign a book prints (℃ and ℉ included).
QFont BookFont(const QFont& base);
inline constexpr const char* kBookFontFamily = "Noto Sans Mono CJK SC";
// The interface's face (Noto Sans CJK SC) at the size of `base`, when it is installed; `base`
// otherwise. Some CJK faces claim ℃ but draw nothing, so the choice is not left to fontconfig.
QFont InterfaceFont(const QFont& base);
inline constexpr const char* kInterfaceFontFamily = "Noto Sans CJK SC";
// Gives the application InterfaceFont as its default.
void ApplyInterfaceFont();
// Installs Qt's own translations (context menus, standard dialogs) for `locale` from the Qt
// installation's translations folder; the translator belongs to the application. Null when there
// is none for that language. Without a locale: the program's own language, simplified Chinese,
// whatever the system is set to (the rest of the program speaks Chinese on every machine).
class QTranslator;
QTranslator* InstallQtTranslations(const QLocale& locale);
QTranslator* InstallQtTranslations();
// Makes simplified Chinese Qt's default locale whatever the system is set to, so that what Qt
// describes itself (a file's type in the file dialog) reads Chinese as the rest of the program
// does. The program reads and writes its numbers in the C locale through its own helpers, never
// through this default.
void UseChineseDefaultLocale();

// The text with a zero-width break opportunity after each ";": a rule such as
// "DN=15~20,v≤1.0;DN=25~40,v≤1.2" has no other, and a word-wrapped note would be cut inside a
// number ("v≤1|.5") rather than between its rules.
QString WithSeparatorBreaks(const QString& text);

// The caption replacement rule for one text (exposed for the table of cases in the tests). A unit
// word right after a number ("不应低于0.05MPa", "S5(1.25MPa)") is that number's unit, a limit quoted
// from a standard: it keeps its unit, since relabelling it would change the quantity. Only unit
// words that name the unit of a field (a caption, "(MPa)", "MPa/m") follow the main unit.
QString ReplacePressureUnitWord(const QString& text, const QString& mainUnit);
