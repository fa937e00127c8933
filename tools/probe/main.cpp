// mervox-probe: drives every place of one calculator where a number is typed with a list of
// hostile values and reports what it saw, one JSON line. A test-time program:
// tools/probe/run-probe.py starts it once per calculator (under the sanitizer build) and sums
// the lines.
//
//   mervox-probe --list        the registered calculator ids, one a line
//   mervox-probe ID            probes calculator ID
//   mervox-probe --damaged FILE ID
//                              opens calculator ID on the data file FILE (a damaged copy) and
//                              presses every button of its form (check boxes and radio
//                              buttons too), each on a fresh form
//
// Every run starts from a freshly opened form, so nothing one run typed, added or chose reaches
// the next. The places, by kind:
//   edits         every edit of the form the user types into (outside the panels)
//   combos        every editable combo (the text goes into its edit)
//   by choice     an edit or editable combo hidden as the form opens (its row collapsed by a
//                 method or type list): the list is set to the first item that shows it first
//   add panels    every "添  加" (or btn_Add…) button with each field it reads: the field gets
//                 the value, the button is pressed, then "计  算"
//   grid cells    every column of an editable grid: the cell of its first editable row gets the
//                 value through the cell editor (a row is added first when the grid has none);
//                 in a panel, the panel is opened first and accepted after
//   side panels   every edit of a look-up or side panel: panel opened, value typed, panel
//                 accepted ("确  定"), then "计  算"
//   editor fields every edit of a panel that adds records ("添  加" in its bar, the custom storm
//                 formula editor): opened, typed, added, closed, then "计  算"
// A value is entered as a paste is (through the field's filter). After each click the toasts are
// read; after "计  算" the result edits, the grids and the book. Counted: runs, escaped
// exceptions, leaked placeholders ("<--" in a book), "inf"/"nan" shown, toasts of the generic
// arithmetic guard (a message naming no field: 除数为零, 无效的浮点运算, 浮点溢出, 表达式有误,
// with or without "出错："), "silent empty" (a run that said nothing, at typing or at a click,
// yet left a result edit the user sees empty; not while a row list holds no row, nor when nothing
// at all is shown over a list the user fills: an empty list computes nothing by design, nor
// beside a result of its row that says why in words),
// "unrefused" (a text the shared reader refuses, no number or one of 1e15 or more or below
// 1e-12, got into a numeric field the user sees, stayed there, and the run said nothing), "huge" (a result edit showing
// 1e15 or more, for the runner to list) and every negative number a result edit shows (with the place, for the runner
// to judge).

#include "PanelHosts.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

namespace {

const char* const kHostile[] = {"-1", "-0.0000001", "0", "-0", "0.0000001", "1e-300", "1e-13", "99999999999999999999",
                                "1e20", "1e308", "-99999999", "nan", "inf", "-inf", "", " ", "-", ".", "1.5.5", "--1",
                                "0.5",
                                // a percentage's bound (a concentration of 100 % divides by 0)
                                "100",
                                // ordinary values a typing slip or a wrong unit gives
                                "2", "5000", "1e6", "1,5", "123456789012345678901234567890", "12abc",
                                "\xe2\x80\x8b"
                                "1"};

QString Bare(const QString& t) {
  QString s = t;
  s.remove(u' ');
  s.remove(QChar(0x3000));
  return s;
}

// The panel (look-up or side) a widget sits in, or null.
TPanelHost* PanelOf(QWidget* w, QWidget* top) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != top; p = p->parentWidget())
    if (auto* h = qobject_cast<TPanelHost*>(p)) return h;
  return nullptr;
}

bool IsInputEdit(QLineEdit* e) {
  if (!e || e->isReadOnly() || e->objectName().isEmpty()) return false;
  // The edit of a combo belongs to the combo.
  return !qobject_cast<QComboBox*>(e->parentWidget());
}

bool IsAddButton(const QAbstractButton* b) {
  return Bare(b->text()) == QStringLiteral("添加") || b->objectName().startsWith(QStringLiteral("btn_Add"));
}

// The arithmetic guard's own words (and the expression evaluator's): a typed value reached a
// division by zero, a function outside its domain, an overflow or a formula it could not
// evaluate, and no check of the calculator caught it.
bool IsGenericGuardToast(const QString& t) {
  for (const char* g : {"除数为零", "无效的浮点运算", "浮点溢出", "表达式有误"})
    if (t.contains(QString::fromUtf8(g))) return true;
  return false;
}

bool ShowsInfNan(const QString& text) {
  static const QRegularExpression re(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re.match(text).hasMatch();
}

// One calculator's form, opened on a page of the main window's size; closed again at the end
// of the scope. `form` is null (and a reason printed) when the calculator cannot be opened.
class TOpenedForm {
 public:
  explicit TOpenedForm(int id) : plugin_(GetHostFunc()->FindPlugin(id)) {
    if (!plugin_) {
      std::fprintf(stderr, "unknown calculator %d\n", id);
      return;
    }
    page_.resize(350, 617);
    page_.show();
    GetHostFunc()->ShowPlugInterface(&page_, id);
    form = plugin_->FForm;
    if (form && !form->Panel_Child) form = nullptr;
    if (!form) std::fprintf(stderr, "calculator %d made no form\n", id);
  }
  ~TOpenedForm() {
    if (!plugin_) return;
    plugin_->GivePanelBack();
    if (plugin_->FForm) delete plugin_->FForm.data();
  }
  TOpenedForm(const TOpenedForm&) = delete;
  TOpenedForm& operator=(const TOpenedForm&) = delete;
  bool Open() const { return plugin_ && plugin_->FForm && form && form->Panel_Child; }

  TFormTemplate* form = nullptr;

 private:
  Tplugin_P* plugin_;
  QWidget page_;
};

void PrintLine(const QJsonObject& line) {
  std::fputs((QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) + u'\n').toUtf8().constData(),
             stdout);
}

// The toasts said since the last Take().
class TToastLog {
 public:
  TToastLog() {
    SetToastObserver([this](const QString& t) { all_ << t; });
  }
  ~TToastLog() { SetToastObserver(nullptr); }
  TToastLog(const TToastLog&) = delete;
  TToastLog& operator=(const TToastLog&) = delete;
  QStringList Take() {
    QStringList t = all_;
    all_.clear();
    return t;
  }

 private:
  QStringList all_;
};

template <class T = QWidget>
T* Named(TFormTemplate* form, const QString& name) {
  return form && form->Panel_Child ? form->Panel_Child->findChild<T*>(name) : nullptr;
}

void TypeInto(QWidget* w, const QString& text) {
  QLineEdit* e = qobject_cast<QLineEdit*>(w);
  if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
  if (!e) return;
  e->selectAll();
  e->insert(text);
}

// Types text into a grid cell through the cell editor, as the form driver does: the editor
// refuses an entry holding a character its filter refuses; then the entry is committed as Enter
// commits it. False when the cell takes no typing.
bool TypeIntoCell(QTableWidget* g, int row, int col, const QString& text) {
  const QModelIndex index = g->model()->index(row, col);
  if (g->editTriggers() == QAbstractItemView::NoEditTriggers || !(index.flags() & Qt::ItemIsEditable)) return false;
  g->setCurrentIndex(index);
  g->edit(index);
  auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(index));
  if (!editor) return false;
  editor->selectAll();
  editor->insert(text);
  QAbstractItemDelegate* d = g->itemDelegateForIndex(index);
  emit d->commitData(editor);
  emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

// The first row of a grid column the user can type into, or -1.
int EditableRow(QTableWidget* g, int col) {
  if (g->editTriggers() == QAbstractItemView::NoEditTriggers || g->isColumnHidden(col)) return -1;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->model()->index(r, col).flags() & Qt::ItemIsEditable) return r;
  return -1;
}

// Whether the user sees a widget: shown, and in no collapsed row.
bool SeenByUser(QWidget* w, QWidget* top) {
  if (!w->isVisibleTo(top)) return false;
  for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (auto* row = qobject_cast<TCalcRow*>(p); row && row->RowHeight() < 1) return false;
  return true;
}

// The result edits the user sees: read-only, named, outside the panels, in a row not collapsed.
QList<QLineEdit*> ShownResults(TFormTemplate* form) {
  QList<QLineEdit*> out;
  for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>()) {
    if (!e->isReadOnly() || e->objectName().isEmpty() || qobject_cast<QComboBox*>(e->parentWidget())) continue;
    if (!PanelOf(e, form->Panel_Child) && SeenByUser(e, form->Panel_Child)) out << e;
  }
  return out;
}

// A text the shared reader refuses whatever the field: no number (a blank aside, which some
// fields take for "none"), or a number of 1e15 or more, or below 1e-12 and not 0.
bool ReaderRefuses(const QString& text) {
  const QString t = TrimWs(text);
  double x = 0;
  if (t.isEmpty()) return false;
  return !TryParseStrictDouble(t, x) || !TypedMagnitudeSensible(x);
}

// An empty result beside a result of its row that says why in words ("无合适管径" beside an
// empty capacity).
bool BesideVerdict(QLineEdit* r, const QList<QLineEdit*>& results) {
  auto* row = qobject_cast<TCalcRow*>(r->parentWidget());
  double x = 0;
  for (QLineEdit* o : results)
    if (o != r && row && o->parentWidget() == row && !TrimWs(o->text()).isEmpty() &&
        !TryParseStrictDouble(TrimWs(o->text()), x))
      return true;
  return false;
}

// A row list (outside the panels) that holds no row: "计  算" then computes nothing.
bool RowListEmpty(TFormTemplate* form) {
  for (TDeleteGlyphGrid* g : form->Panel_Child->findChildren<TDeleteGlyphGrid*>())
    if (!PanelOf(g, form->Panel_Child) && g->rowCount() == 0) return true;
  return false;
}

QString GridTexts(TFormTemplate* form) {
  QString s;
  for (QTableWidget* g : form->Panel_Child->findChildren<QTableWidget*>())
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c)
        if (const QTableWidgetItem* it = g->item(r, c)) s += it->text() + u'\t';
  return s;
}

// A grid of counts on the form itself (a fixture list) computes nothing while every count is 0:
// every run starts with 1 in the first row's cells at 0, so that what is typed elsewhere reaches
// the calculation.
void CountFirstRow(TFormTemplate* form) {
  for (QTableWidget* g : form->Panel_Child->findChildren<QTableWidget*>()) {
    if (PanelOf(g, form->Panel_Child) || g->editTriggers() == QAbstractItemView::NoEditTriggers || g->rowCount() == 0)
      continue;
    for (int c = 0; c < g->columnCount(); ++c) {
      const QTableWidgetItem* it = g->item(0, c);
      double x = 0;
      if (it && EditableRow(g, c) == 0 && TryParseStrictDouble(TrimWs(it->text()), x) && x == 0)
        TypeIntoCell(g, 0, c, QStringLiteral("1"));
    }
  }
}

// A list the user fills (a row list, a grid of counts on the form): with nothing in it a
// calculation has nothing to compute, and emptying every result says so by design.
bool HasUserList(TFormTemplate* form) {
  for (QTableWidget* g : form->Panel_Child->findChildren<QTableWidget*>())
    if (!PanelOf(g, form->Panel_Child) &&
        (qobject_cast<TDeleteGlyphGrid*>(g) || g->editTriggers() != QAbstractItemView::NoEditTriggers))
      return true;
  return false;
}

// A place a number enters and how a run reaches it.
struct TPlace {
  QString kind;   // edits, combos, addPanels, gridCells, sidePanels, editorFields
  QString field;  // the edit or combo (or the grid)
  int row = -1, col = -1;
  QString button;  // add panels: the add button
  // Add panels: the other fields the button reads. One left empty or at 0 gets an ordinary
  // value first, so that the row added says something (a count of 0 hides a negative quota).
  QStringList neighbours{};
  // A field shown only under another choice of a combo (a method that collapses rows): the run
  // chooses it first.
  QString choice{};
  int choiceIndex = -1;
  QString Label() const {
    QString s = field;
    if (col >= 0) s += QStringLiteral("[%1,%2]").arg(row).arg(col);
    if (!button.isEmpty()) s += QStringLiteral(" +") + button;
    if (choiceIndex >= 0) s += QStringLiteral(" (%1=#%2)").arg(choice).arg(choiceIndex);
    return s;
  }
};

// The text a place holds now: the field's, or the grid cell's.
QString PlaceText(TFormTemplate* form, const TPlace& place) {
  if (place.col >= 0) {
    auto* g = Named<QTableWidget>(form, place.field);
    const QTableWidgetItem* it = g ? g->item(place.row, place.col) : nullptr;
    return it ? it->text() : QString();
  }
  QWidget* w = Named(form, place.field);
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return QString();
}

class TProber {
 public:
  explicit TProber(int id) : id_(id) {}
  int Run();

 private:
  // Opens a fresh form, enters the value at the place (opening, adding and accepting as the place
  // needs), then clicks "计  算" and judges.
  void RunOne(const TPlace& place, const QString& value);
  void Judge(TFormTemplate* form, const TPlace& place, const QString& value, const QString& typedShows,
             const QStringList& runToasts);
  void Sample(const QString& s) {
    if (samples_.size() < 60) samples_.append(s);
  }
  // The buttons that open each panel, found by clicking every other button once.
  void FindOpeners(TFormTemplate* form);
  // Opens the panel as the user would, with the first of its buttons that shows `target` (a
  // panel of several pages opens on the page of its button).
  void OpenPanel(TFormTemplate* form, TPanelHost* panel, QWidget* target);
  void AcceptPanel(TFormTemplate* form, TPanelHost* panel);
  // The fields an add button reads: those whose text changes what the button does (the row it
  // adds, or what it says).
  QStringList FieldsReadBy(const QString& button, const QStringList& fields);
  QString AddOutcome(const QString& button, const QString& field, const QString& text);
  // The fields (edits, editable combos) hidden as the form opens that a choice of one of its
  // combos shows, each with the first choice that shows it.
  QList<TPlace> FieldsShownByChoices(const QStringList& fields);

  int id_;
  TToastLog toasts_;
  QMap<QString, QStringList> openers_;  // panel name -> the buttons that open it
  int runs_ = 0, exceptions_ = 0, placeholders_ = 0, infNan_ = 0, generic_ = 0, silentEmpty_ = 0, huge_ = 0,
      unrefused_ = 0;
  QSet<QString> addRead_;     // the fields an add button reads
  QSet<QString> textFields_;  // fields that keep letters (a name, a label): no number is read
  QMap<QString, int> places_;
  QJsonArray negatives_, samples_, hugeSamples_;
};

void TProber::FindOpeners(TFormTemplate* form) {
  QList<QPointer<QAbstractButton>> buttons;
  for (QAbstractButton* b : form->Panel_Child->findChildren<QAbstractButton*>())
    if (!b->objectName().isEmpty() && !b->isCheckable() && !PanelOf(b, form->Panel_Child) && b != form->Btn_CalcNow &&
        b != form->Btn_CalcBook)
      buttons << b;
  for (const QPointer<QAbstractButton>& b : buttons) {
    if (!b || !form->Panel_Child) continue;
    b->click();
    for (TPanelHost* p : form->Panel_Child->findChildren<TPanelHost*>())
      if (p->IsOpen()) {
        openers_[p->objectName()] << b->objectName();
        p->Close();
      }
  }
  toasts_.Take();
}

void TProber::OpenPanel(TFormTemplate* form, TPanelHost* panel, QWidget* target) {
  for (const QString& opener : openers_.value(panel->objectName())) {
    if (auto* b = Named<QAbstractButton>(form, opener)) b->click();
    if (panel->IsOpen() && (!target || target->isVisibleTo(panel))) return;
    if (panel->IsOpen()) panel->Close();
  }
  if (!panel->IsOpen()) panel->Open();
}

// "确  定" of a look-up or side panel; a panel that adds records: "添  加", then "关  闭".
void TProber::AcceptPanel(TFormTemplate*, TPanelHost* panel) {
  if (!panel->IsOpen()) return;
  if (auto* look = qobject_cast<TLookupPanel*>(panel)) {
    look->OkButton()->click();
    return;
  }
  QList<QAbstractButton*> bar = panel->ButtonBar()->findChildren<QAbstractButton*>();
  for (QAbstractButton* b : bar)
    if (Bare(b->text()) == QStringLiteral("确定")) {
      b->click();
      return;
    }
  for (QAbstractButton* b : bar)
    if (IsAddButton(b)) b->click();
  for (QAbstractButton* b : bar)
    if (panel->IsOpen() && Bare(b->text()) == QStringLiteral("关闭")) b->click();
  if (panel->IsOpen()) panel->CloseImage()->click();
}

QString TProber::AddOutcome(const QString& button, const QString& field, const QString& text) {
  TOpenedForm opened(id_);
  if (!opened.Open()) return QString();
  TFormTemplate* form = opened.form;
  toasts_.Take();
  TypeInto(Named(form, field), text);
  if (auto* b = Named<QAbstractButton>(form, button)) b->click();
  return GridTexts(form) + u'|' + toasts_.Take().join(u'|');
}

QStringList TProber::FieldsReadBy(const QString& button, const QStringList& fields) {
  // Fractions and a whole number: a coefficient refuses both whole numbers alike, a count both
  // fractions; a field the button reads answers two of them differently.
  QStringList read;
  for (const QString& f : fields) {
    const QString a = AddOutcome(button, f, QStringLiteral("3"));
    for (const char* other : {"0.3", "0.7", "-"})
      if (a != AddOutcome(button, f, QString::fromLatin1(other))) {
        read << f;
        break;
      }
  }
  return read;
}

QList<TPlace> TProber::FieldsShownByChoices(const QStringList& fields) {
  QList<TPlace> out;
  QSet<QString> seen;
  QList<QPair<QString, int>> combos;  // name, items
  QMap<QString, int> defaults;
  {
    TOpenedForm opened(id_);
    if (!opened.Open()) return out;
    QWidget* top = opened.form->Panel_Child;
    for (const QString& f : fields)
      if (QWidget* w = Named(opened.form, f); w && SeenByUser(w, top)) seen.insert(f);
    // A method or type list of a few items; long lists (materials, sizes, cities) choose data.
    for (QComboBox* c : top->findChildren<QComboBox*>())
      if (!c->isEditable() && !c->objectName().isEmpty() && !PanelOf(c, top) && SeenByUser(c, top) && c->count() >= 2 &&
          c->count() <= 12) {
        combos << qMakePair(c->objectName(), c->count());
        defaults[c->objectName()] = c->currentIndex();
      }
  }
  toasts_.Take();
  for (const auto& [name, items] : combos)
    for (int i = 0; i < items; ++i) {
      if (i == defaults.value(name)) continue;
      TOpenedForm opened(id_);
      if (!opened.Open()) continue;
      QWidget* top = opened.form->Panel_Child;
      if (auto* c = Named<QComboBox>(opened.form, name)) c->setCurrentIndex(i);
      for (const QString& f : fields) {
        QWidget* w = Named(opened.form, f);
        if (!w || seen.contains(f) || !SeenByUser(w, top)) continue;
        seen.insert(f);
        TPlace p{qobject_cast<QComboBox*>(w) ? QStringLiteral("combos") : QStringLiteral("edits"), f, -1, -1,
                 QString()};
        p.choice = name;
        p.choiceIndex = i;
        out << p;
      }
    }
  toasts_.Take();
  return out;
}

void TProber::Judge(TFormTemplate* form, const TPlace& place, const QString& value, const QString& typedShows,
                    const QStringList& runToasts) {
  const QString where = QStringLiteral("%1 %2=%3").arg(place.kind, place.Label(), value);
  const QString book = form->Memo_CalcBook->toPlainText();
  QString shown = book + u'\n' + runToasts.join(u'\n') + u'\n' + GridTexts(form);
  QString emptyName;
  bool anyShown = !book.trimmed().isEmpty();
  const QList<QLineEdit*> results = ShownResults(form);
  for (QLineEdit* r : results) {
    shown += u'\n' + r->text();
    double x = 0;
    if (TryParseStrictDouble(TrimWs(r->text()), x) && x < 0)
      negatives_.append(QJsonObject{{"result", r->objectName()}, {"shown", r->text()}, {"place", where}});
    // No quantity these forms compute comes near 1e15: listed for a look, since an accepted
    // input can give one (a Hazen-Williams C of 1e-7).
    if (TryParseStrictDouble(TrimWs(r->text()), x) && std::fabs(x) >= 1e15) {
      ++huge_;
      if (hugeSamples_.size() < 5)
        hugeSamples_.append(QStringLiteral("%1: %2=%3").arg(where, r->objectName(), r->text().left(40)));
    }
    if (!TrimWs(r->text()).isEmpty()) anyShown = true;
    else if (emptyName.isEmpty() && !BesideVerdict(r, results)) emptyName = r->objectName();
  }
  if (book.contains(QStringLiteral("<--"))) {
    ++placeholders_;
    Sample(QStringLiteral("placeholder ") + where);
  }
  if (std::any_of(runToasts.cbegin(), runToasts.cend(), IsGenericGuardToast)) {
    ++generic_;
    Sample(QStringLiteral("generic %1: %2").arg(where, runToasts.join(u'|')));
  }
  // A text field (a formula's label) keeps "nan" as typed: the user's own word, not a result.
  if (ShowsInfNan(shown) && !ShowsInfNan(typedShows)) {
    ++infNan_;
    Sample(QStringLiteral("inf/nan ") + where);
  }
  // Nothing said in the whole run (a message at typing counts) and a result left empty; a
  // calculation that shows nothing at all over a list the user fills has nothing to compute.
  if (!emptyName.isEmpty() && runToasts.isEmpty() && !RowListEmpty(form) && (anyShown || !HasUserList(form))) {
    ++silentEmpty_;
    Sample(QStringLiteral("silent empty %1: %2 empty, nothing said").arg(where, emptyName));
  }
}

void TProber::RunOne(const TPlace& place, const QString& value) {
  try {
    TOpenedForm opened(id_);
    if (!opened.Open()) return;
    TFormTemplate* form = opened.form;
    if (place.choiceIndex >= 0)
      if (auto* c = Named<QComboBox>(form, place.choice)) c->setCurrentIndex(place.choiceIndex);
    CountFirstRow(form);
    toasts_.Take();
    TPanelHost* panel = nullptr;
    QString typedShows;    // the field's text after typing (a text field keeps letters)
    bool entered = false;  // a number beyond the reader's magnitude got into a field the user sees
    if (place.col >= 0) {
      auto* g = Named<QTableWidget>(form, place.field);
      if (!g) return;
      panel = PanelOf(g, form->Panel_Child);
      if (panel) OpenPanel(form, panel, g);
      if (g->rowCount() <= place.row)
        for (QAbstractButton* b : form->Panel_Child->findChildren<QAbstractButton*>())
          if (IsAddButton(b) && !PanelOf(b, form->Panel_Child)) b->click();
      if (!TypeIntoCell(g, place.row, place.col, value)) return;
      typedShows = PlaceText(form, place);
      entered = ReaderRefuses(typedShows) && SeenByUser(g, form->Panel_Child);
    } else if (!place.field.isEmpty()) {
      QWidget* w = Named(form, place.field);
      if (!w) return;
      panel = PanelOf(w, form->Panel_Child);
      if (panel) OpenPanel(form, panel, w);
      for (const QString& n : place.neighbours) {
        QWidget* other = Named(form, n);
        QLineEdit* e = qobject_cast<QLineEdit*>(other);
        if (auto* c = qobject_cast<QComboBox*>(other)) e = c->lineEdit();
        double x = 0;
        if (e && n != place.field &&
            (TrimWs(e->text()).isEmpty() || (TryParseStrictDouble(TrimWs(e->text()), x) && x == 0)))
          TypeInto(other, QStringLiteral("10"));
      }
      TypeInto(w, value);
      typedShows = PlaceText(form, place);
      // A row edit is read by its add button only (its own runs press it).
      entered = ReaderRefuses(typedShows) && SeenByUser(w, form->Panel_Child) && !textFields_.contains(place.field) &&
                !(place.kind == QStringLiteral("edits") && addRead_.contains(place.field));
      if (!place.button.isEmpty())
        if (auto* b = Named<QAbstractButton>(form, place.button)) b->click();
    }
    if (panel) AcceptPanel(form, panel);
    if (!opened.Open()) return;
    QStringList runToasts = toasts_.Take();
    form->Btn_CalcNow->click();
    ++runs_;
    runToasts << toasts_.Take();
    Judge(form, place, value, typedShows, runToasts);
    // Taken: the text is still there after the run (a calculation that writes the field, a
    // density following its temperature, replaced it: nothing typed was used).
    entered = entered && PlaceText(form, place) == typedShows;
    if (entered && runToasts.isEmpty()) {
      ++unrefused_;
      Sample(QStringLiteral("unrefused %1 %2=%3: taken without a word").arg(place.kind, place.Label(), value));
    }
  } catch (const std::exception& e) {
    ++exceptions_;
    Sample(QStringLiteral("exception %1 %2=%3: %4").arg(place.kind, place.Label(), value, QString::fromUtf8(e.what())));
  } catch (...) {
    ++exceptions_;
    Sample(QStringLiteral("exception %1 %2=%3").arg(place.kind, place.Label(), value));
  }
}

int TProber::Run() {
  QList<TPlace> places;
  QStringList outsideFields;
  QStringList addButtons;
  {
    TOpenedForm opened(id_);
    if (!opened.Open()) return 2;
    TFormTemplate* form = opened.form;
    QWidget* top = form->Panel_Child;
    for (QWidget* w : top->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      auto* e = qobject_cast<QLineEdit*>(w);
      auto* c = qobject_cast<QComboBox*>(w);
      if (!(e && IsInputEdit(e)) && !(c && c->isEditable() && c->lineEdit() && !name.isEmpty())) continue;
      if (TPanelHost* panel = PanelOf(w, top)) {
        bool adds = false;
        for (QAbstractButton* b : panel->ButtonBar()->findChildren<QAbstractButton*>()) adds = adds || IsAddButton(b);
        places << TPlace{adds ? QStringLiteral("editorFields") : QStringLiteral("sidePanels"), name, -1, -1, QString()};
      } else {
        places << TPlace{e ? QStringLiteral("edits") : QStringLiteral("combos"), name, -1, -1, QString()};
        outsideFields << name;
      }
    }
    for (const TPlace& p : places) {
      QWidget* w = Named(form, p.field);
      QLineEdit* e = qobject_cast<QLineEdit*>(w);
      if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
      if (!e) continue;
      // The form is only looked at: what the typing sets off changes nothing a run sees.
      const QString was = e->text();
      e->selectAll();
      e->insert(QStringLiteral("abc"));
      if (e->text() == QStringLiteral("abc")) textFields_.insert(p.field);
      e->setText(was);
    }
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
      if (IsAddButton(b) && !PanelOf(b, top)) addButtons << b->objectName();
    QList<QPair<QString, int>> gridColumns;
    for (QTableWidget* g : top->findChildren<QTableWidget*>())
      if (g->editTriggers() != QAbstractItemView::NoEditTriggers && !g->objectName().isEmpty())
        for (int c = 0; c < g->columnCount(); ++c) gridColumns << qMakePair(g->objectName(), c);
    FindOpeners(form);
    // Opening a panel may fill its grid: the editable rows are looked for in a panel opened.
    for (const auto& [gridName, col] : gridColumns) {
      TOpenedForm again(id_);
      if (!again.Open()) continue;
      auto* g = Named<QTableWidget>(again.form, gridName);
      if (TPanelHost* panel = PanelOf(g, again.form->Panel_Child)) OpenPanel(again.form, panel, g);
      if (g->rowCount() == 0)
        for (QAbstractButton* b : again.form->Panel_Child->findChildren<QAbstractButton*>())
          if (IsAddButton(b) && !PanelOf(b, again.form->Panel_Child)) b->click();
      const int row = EditableRow(g, col);
      if (row >= 0) places << TPlace{QStringLiteral("gridCells"), gridName, row, col, QString()};
    }
    toasts_.Take();
  }
  for (const QString& b : addButtons) {
    const QStringList read = FieldsReadBy(b, outsideFields);
    for (const QString& f : read) addRead_.insert(f);
    for (const QString& f : read) places << TPlace{QStringLiteral("addPanels"), f, -1, -1, b, read};
  }
  for (const TPlace& p : FieldsShownByChoices(outsideFields)) {
    places << p;
    ++places_[QStringLiteral("byChoice")];
  }
  places_[QStringLiteral("addButtons")] = int(addButtons.size());
  for (const TPlace& p : places)
    if (p.choiceIndex < 0) ++places_[p.kind];

  // The form as it opens: "计  算" alone.
  RunOne(TPlace{QStringLiteral("defaults"), QString(), -1, -1, QString()}, QString());
  for (const TPlace& p : places)
    for (const char* value : kHostile) RunOne(p, QString::fromUtf8(value));

  QJsonObject placeCounts;
  for (auto it = places_.cbegin(); it != places_.cend(); ++it) placeCounts.insert(it.key(), it.value());
  PrintLine(QJsonObject{{"id", id_},
                        {"places", placeCounts},
                        {"runs", runs_},
                        {"exceptions", exceptions_},
                        {"placeholders", placeholders_},
                        {"infNan", infNan_},
                        {"generic", generic_},
                        {"silentEmpty", silentEmpty_},
                        {"huge", huge_},
                        {"hugeSamples", hugeSamples_},
                        {"unrefused", unrefused_},
                        {"negatives", negatives_},
                        {"samples", samples_}});
  return 0;
}

// What a form shows that a button could have produced: rows of the grids shown, the result
// edits' texts, the form's inputs' texts and the book.
struct TShownState {
  QMap<QString, int> gridRows;
  QMap<QString, QString> results, inputs;
  QString book;
  static TShownState Of(TFormTemplate* form) {
    TShownState s;
    for (QTableWidget* g : form->Panel_Child->findChildren<QTableWidget*>())
      if (g->isVisibleTo(form->Panel_Child)) s.gridRows[g->objectName()] = g->rowCount();
    // A panel's own inputs are set when it opens (a coefficient's parts): only the form's count.
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>()) {
      if (e->objectName().isEmpty()) continue;
      if (e->isReadOnly()) s.results[e->objectName()] = e->text();
      else if (!PanelOf(e, form->Panel_Child)) s.inputs[e->objectName()] = e->text();
    }
    s.book = form->Memo_CalcBook->toPlainText();
    return s;
  }
};

// What a button did on the damaged data file that it should not have: rows added, results or a
// book shown, an input of the form filled.
QStringList Proceeded(const TShownState& before, const TShownState& after) {
  QStringList out;
  for (auto it = after.gridRows.cbegin(); it != after.gridRows.cend(); ++it)
    if (it.value() > before.gridRows.value(it.key(), 0)) out << QStringLiteral("adds a row to ") + it.key();
  for (auto it = after.results.cbegin(); it != after.results.cend(); ++it) {
    const QString t = TrimWs(it.value());
    if (t != TrimWs(before.results.value(it.key())) && !t.isEmpty() && t != QStringLiteral("0"))
      out << QStringLiteral("shows %1=%2").arg(it.key(), it.value());
  }
  for (auto it = after.inputs.cbegin(); it != after.inputs.cend(); ++it)
    if (before.inputs.contains(it.key()) && it.value() != before.inputs.value(it.key()))
      out << QStringLiteral("fills %1=%2").arg(it.key(), it.value());
  if (!after.book.trimmed().isEmpty() && after.book != before.book) out << QStringLiteral("shows the book");
  return out;
}

// One calculator on a damaged data file: the toasts at opening; then every button of the form
// (check boxes and radio buttons too), each pressed on a fresh form (a button in a panel after
// the panel was opened): what it said and what it produced. For "计  算" also whether any book
// or result stands after it.
int ProbeDamaged(const QString& file, int id) {
  FreeDB();
  GetOptionFunc()->Path_DB = file;
  TToastLog toasts;
  QStringList opening;
  QStringList names;
  QMap<QString, QString> openers;
  {
    TOpenedForm opened(id);
    if (!opened.Open()) return 2;
    opening = toasts.Take();
    TFormTemplate* form = opened.form;
    QWidget* top = form->Panel_Child;
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
      if (!b->objectName().isEmpty() && !names.contains(b->objectName())) names << b->objectName();
    // The buttons that open each panel.
    QList<QPointer<QAbstractButton>> outside;
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
      if (!b->objectName().isEmpty() && !b->isCheckable() && !PanelOf(b, top) && b != form->Btn_CalcNow &&
          b != form->Btn_CalcBook)
        outside << b;
    for (const QPointer<QAbstractButton>& b : outside) {
      if (!b || !form->Panel_Child) continue;
      b->click();
      for (TPanelHost* p : form->Panel_Child->findChildren<TPanelHost*>())
        if (p->IsOpen()) {
          if (!openers.contains(p->objectName())) openers[p->objectName()] = b->objectName();
          p->Close();
        }
    }
    toasts.Take();
  }
  QJsonArray buttons;
  QJsonArray calcShown;
  QStringList calcClick;
  for (const QString& name : names) {
    TOpenedForm opened(id);
    if (!opened.Open()) continue;
    TFormTemplate* form = opened.form;
    auto* b = Named<QAbstractButton>(form, name);
    if (!b) continue;
    if (TPanelHost* panel = PanelOf(b, form->Panel_Child)) {
      const QString opener = openers.value(panel->objectName());
      if (auto* o = opener.isEmpty() ? nullptr : Named<QAbstractButton>(form, opener)) o->click();
      if (!panel->IsOpen()) panel->Open();
    }
    toasts.Take();
    const TShownState before = TShownState::Of(form);
    b->click();
    const QStringList said = toasts.Take();
    if (!opened.Open()) continue;
    QStringList proceeded = Proceeded(before, TShownState::Of(form));
    // A check box or radio button sets the inputs of the choice it makes (a building's
    // coefficient): its own constants, no table's.
    if (b->isCheckable()) proceeded.removeIf([](const QString& p) { return p.startsWith(QStringLiteral("fills ")); });
    buttons.append(QJsonObject{{"button", name},
                               {"text", Bare(b->text())},
                               {"said", QJsonArray::fromStringList(said)},
                               {"proceeded", QJsonArray::fromStringList(proceeded)}});
    if (b == form->Btn_CalcNow) {
      calcClick = said;
      if (!form->Memo_CalcBook->toPlainText().trimmed().isEmpty()) calcShown.append(QStringLiteral("Memo_CalcBook"));
      for (QLineEdit* r : form->Panel_Child->findChildren<QLineEdit*>())
        if (r->isReadOnly() && !r->objectName().isEmpty() && !TrimWs(r->text()).isEmpty())
          calcShown.append(r->objectName() + u'=' + r->text());
    }
  }
  PrintLine(QJsonObject{{"id", id},
                        {"opening", QJsonArray::fromStringList(opening)},
                        {"click", QJsonArray::fromStringList(calcClick)},
                        {"shown", calcShown},
                        {"buttons", buttons}});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetAnimationsEnabled(false);
  RegisterAllPlugins();
  const QStringList args = QApplication::arguments().mid(1);
  int code = 0;
  if (args.value(0) == QStringLiteral("--list")) {
    for (int id : GetHostFunc()->List_Plugin.keys()) std::printf("%d\n", id);
  } else if (int id = 0; args.size() == 1 && TryParseStrictInt(args[0], id)) {
    code = TProber(id).Run();
  } else if (args.size() == 3 && args[0] == QStringLiteral("--damaged") && TryParseStrictInt(args[2], id)) {
    code = ProbeDamaged(args[1], id);
  } else {
    std::fputs("usage: mervox-probe --list | ID | --damaged FILE ID\n", stderr);
    code = 2;
  }
  FreeHostFunc();
  return code;
}
