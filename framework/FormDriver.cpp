#include "FormDriver.h"

#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>

namespace {

struct TDriverError {
  QString message;
};

bool ParseBool(const QString& s, bool& out) {
  const QString t = TrimWs(s).toLower();
  if (t == "1" || t == "true") return out = true, true;
  if (t == "0" || t == "false") return out = false, true;
  return false;
}

// Sets one option, named by its key in the options file or by the store's member name, in memory
// only. Numbers are taken as given (a case may try what the options file would refuse); a text
// option takes one of its values exactly as the file holds it. Path_DB points at the data file.
void SetOption(const QString& assignment) {
  const qsizetype eq = assignment.indexOf(u'=');
  if (eq <= 0) throw TDriverError{QStringLiteral("bad option \"%1\": expected Name=value").arg(assignment)};
  const QString name = assignment.left(eq);
  const QString value = assignment.mid(eq + 1);
  TOptionFunc* o = GetOptionFunc();
  if (name == "Path_DB") {
    o->Path_DB = value;
    return;
  }
  const TOptionDescriptor* option = FindOptionDescriptor(name);
  if (!option) throw TDriverError{QStringLiteral("unknown option %1").arg(name)};
  auto bad = [&] { return TDriverError{QStringLiteral("bad value \"%1\" for option %2").arg(value, name)}; };
  const TOptionValue parsed = std::visit(Overloaded{[&](int) -> TOptionValue {
                                                      int v = 0;
                                                      if (!TryParseStrictInt(TrimWs(value), v)) throw bad();
                                                      return v;
                                                    },
                                                    [&](double) -> TOptionValue {
                                                      double v = 0;
                                                      if (!TryParseStrictDouble(TrimWs(value), v)) throw bad();
                                                      return v;
                                                    },
                                                    [&](bool) -> TOptionValue {
                                                      bool v = false;
                                                      if (!ParseBool(value, v)) throw bad();
                                                      return v;
                                                    },
                                                    [&](const QString&) -> TOptionValue {
                                                      const TOptionValue v = value;
                                                      if (option->Admit(v) != v) throw bad();
                                                      return v;
                                                    }},
                                         option->def);
  SetOptionValue(*o, *option, parsed);
}

QWidget* Find(TFormTemplate* form, const QString& name) {
  QWidget* w = form->Control<QWidget>(name);
  if (!w) throw TDriverError{QStringLiteral("unknown control %1").arg(name)};
  return w;
}

void SetValue(TFormTemplate* form, const QString& name, const QString& text) {
  QWidget* w = Find(form, name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) {
      e->setText(text);
    } else {
      // As typed: the edit's own filter, and the signals of an edit by the user.
      e->selectAll();
      e->insert(text);
    }
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    int index = -1;
    if (text.startsWith(u'#')) {
      if (!TryParseStrictInt(text.mid(1), index) || index < 0 || index >= c->count())
        throw TDriverError{QStringLiteral("%1 has no item %2").arg(name, text)};
    } else {
      index = c->findText(text, Qt::MatchExactly);
      // An item shown under another spelling is found by the name it stores too.
      if (index < 0) index = c->findData(text);
      // A combo that takes free text gets it as typed into its edit.
      if (index < 0 && c->isEditable()) {
        c->setEditText(text);
        return;
      }
      if (index < 0) throw TDriverError{QStringLiteral("%1 has no item \"%2\"").arg(name, text)};
    }
    c->setCurrentIndex(index);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
    bool on = false;
    if (!ParseBool(text, on)) throw TDriverError{QStringLiteral("%1 takes 1 or 0").arg(name)};
    if (b->isChecked() != on && b->isEnabled()) b->click();
    if (b->isChecked() != on) b->setChecked(on);
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    int v = 0;
    if (!TryParseStrictInt(TrimWs(text), v)) throw TDriverError{QStringLiteral("%1 takes a whole number").arg(name)};
    s->setValue(v);
  } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
    double v = 0;
    if (!TryParseStrictDouble(TrimWs(text), v)) throw TDriverError{QStringLiteral("%1 takes a number").arg(name)};
    d->setValue(v);
  } else {
    throw TDriverError{QStringLiteral("%1 cannot be set").arg(name)};
  }
}

void Click(TFormTemplate* form, const QString& name) {
  QWidget* w = Find(form, name);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->click();
  } else if (auto* f = qobject_cast<TClickableFrame*>(w)) {
    f->Click();
  } else {
    const QPointF p = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

// A grid cell named by a step: NAME[row,col], counted from 0, the header row not counted.
struct TCell {
  QTableView* grid = nullptr;
  QModelIndex index;
  QString text;  // the step's own spelling, the key of a read
};

// Splits "NAME[row,col]"; false when the target names no cell (a plain control name).
bool SplitCell(const QString& target, QString& name, int& row, int& col) {
  static const QRegularExpression re(QStringLiteral("^(.+)\\[\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\]$"));
  const QRegularExpressionMatch m = re.match(target);
  if (!m.hasMatch()) return false;
  name = m.captured(1);
  return TryParseStrictInt(m.captured(2), row) && TryParseStrictInt(m.captured(3), col);
}

TCell FindCell(TFormTemplate* form, const QString& target, const QString& name, int row, int col) {
  auto* grid = qobject_cast<QTableView*>(Find(form, name));
  if (!grid) throw TDriverError{QStringLiteral("%1 is not a grid").arg(name)};
  const QAbstractItemModel* m = grid->model();
  if (!m || row < 0 || row >= m->rowCount()) throw TDriverError{QStringLiteral("%1 has no row %2").arg(name).arg(row)};
  if (col < 0 || col >= m->columnCount()) throw TDriverError{QStringLiteral("%1 has no column %2").arg(name).arg(col)};
  return {grid, m->index(row, col), target};
}

// The view a mouse presses for the cell: a row list's delete glyph, while its columns scroll
// sideways, is pressed on the glyph column fixed at the list's right edge.
QTableView* ViewOfCell(const TCell& c) {
  auto* list = qobject_cast<TDeleteGlyphGrid*>(c.grid);
  if (list && c.index.column() == list->DataColumnCount() && list->FixedGlyphColumn()->isVisible())
    return list->FixedGlyphColumn();
  return c.grid;
}

// The point a mouse would press on the cell: the cell is scrolled into view first, as a user
// scrolls before clicking; a cell that cannot be seen cannot be clicked.
QPoint CellPoint(const TCell& c, QTableView* view) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  c.grid->scrollTo(c.index);
  const QRect r = view->visualRect(c.index);
  if (!c.grid->isVisible() || !view->viewport()->rect().contains(r.center()))
    throw TDriverError{QStringLiteral("%1 is not shown").arg(c.text)};
  return r.center();
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void ClickCell(const TCell& c, bool twice) {
  QTableView* view = ViewOfCell(c);
  const QPoint p = CellPoint(c, view);
  QWidget* v = view->viewport();
  SendMouse(v, QEvent::MouseButtonPress, p, Qt::LeftButton);
  SendMouse(v, QEvent::MouseButtonRelease, p, Qt::NoButton);
  if (!twice) return;
  SendMouse(v, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
  SendMouse(v, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// Enters text into the cell's editor as one whole entry, as a paste does and as a field is set:
// the editor refuses it whole when it holds a character its filter refuses. Then commits as the
// Enter key does. A grid the user cannot edit cannot be typed into.
void SetCell(const TCell& c, const QString& text) {
  QTableView* g = c.grid;
  if (g->editTriggers() == QAbstractItemView::NoEditTriggers || !(c.index.flags() & Qt::ItemIsEditable))
    throw TDriverError{QStringLiteral("%1 cannot be edited").arg(c.text)};
  g->setCurrentIndex(c.index);
  g->edit(c.index);
  auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(c.index));
  if (!editor) throw TDriverError{QStringLiteral("%1 cannot be typed into").arg(c.text)};
  editor->selectAll();
  editor->insert(text);
  QAbstractItemDelegate* d = g->itemDelegateForIndex(c.index);
  emit d->commitData(editor);
  emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QJsonValue GridValue(const QTableView* grid) {
  const QAbstractItemModel* m = grid->model();
  int columns = m ? m->columnCount() : 0;
  if (auto* g = qobject_cast<const TDeleteGlyphGrid*>(grid)) columns = g->DataColumnCount();
  QJsonArray rows;
  for (int r = 0; m && r < m->rowCount(); ++r) {
    QJsonArray cells;
    for (int c = 0; c < columns; ++c) cells.append(m->index(r, c).data(Qt::DisplayRole).toString());
    rows.append(cells);
  }
  return rows;
}

QJsonValue GetValue(TFormTemplate* form, const QString& name, QJsonObject& colors) {
  QWidget* w = Find(form, name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    colors.insert(name, QColor::fromRgba(TFormTemplate::EditFontColor(e)).name(QColor::HexArgb).toUpper());
    return e->text();
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* m = qobject_cast<QTextEdit*>(w)) return m->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    return b->isCheckable() ? QString(b->isChecked() ? "1" : "0") : b->text();
  if (auto* g = qobject_cast<QTableView*>(w)) return GridValue(g);
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
  if (auto* r = qobject_cast<TCalcRow*>(w)) return QString::number(r->RowHeight());
  throw TDriverError{QStringLiteral("%1 has no text to read").arg(name)};
}

}  // namespace

int RunFormDriver(const QStringList& args, QString& out, QString& err) {
  out.clear();
  err.clear();
  QStringList toasts;
  QWidget page;
  Tplugin_P* plugin = nullptr;
  int code = 0;
  try {
    int i = 0;
    while (i < args.size() && args[i] == "--option") {
      if (i + 1 >= args.size()) throw TDriverError{"--option needs Name=value"};
      SetOption(args[i + 1]);
      i += 2;
    }
    int id = 0;
    if (i >= args.size() || !TryParseStrictInt(args[i], id))
      throw TDriverError{"usage: mervox-formdriver [--option Name=value ...] PLUGIN_ID [STEP ...]"};
    plugin = GetHostFunc()->FindPlugin(id);
    if (!plugin) throw TDriverError{QStringLiteral("unknown plugin id %1").arg(id)};
    const QStringList steps = args.mid(i + 1);

    SetToastObserver([&toasts](const QString& t) { toasts << t; });
    page.resize(350, 617);
    page.show();
    GetHostFunc()->ShowPlugInterface(&page, id);
    // As the main window does when it shows a calculator's page.
    if (plugin->FPanel_Child) ReplacePressureUnitCaptions(plugin->FPanel_Child);
    TFormTemplate* form = plugin->FForm;
    if (!form) throw TDriverError{QStringLiteral("plugin %1 made no form").arg(id)};

    QJsonObject got, colors;
    for (const QString& step : steps) {
      if (!form || !plugin->FForm) throw TDriverError{"the form went away"};
      QString name;
      int row = 0, col = 0;
      if (step.startsWith("click:")) {
        const QString target = step.mid(6);
        if (SplitCell(target, name, row, col)) ClickCell(FindCell(form, target, name, row, col), false);
        else Click(form, target);
      } else if (step.startsWith("dblclick:")) {
        const QString target = step.mid(9);
        if (!SplitCell(target, name, row, col))
          throw TDriverError{QStringLiteral("bad step \"%1\": dblclick takes a grid cell NAME[row,col]").arg(step)};
        ClickCell(FindCell(form, target, name, row, col), true);
      } else if (step.startsWith("get:")) {
        const QString target = step.mid(4);
        if (SplitCell(target, name, row, col))
          got.insert(target, FindCell(form, target, name, row, col).index.data(Qt::DisplayRole).toString());
        else got.insert(target, GetValue(form, target, colors));
      } else if (const qsizetype eq = step.indexOf(u'='); eq > 0) {
        const QString target = step.left(eq);
        if (SplitCell(target, name, row, col)) SetCell(FindCell(form, target, name, row, col), step.mid(eq + 1));
        else SetValue(form, target, step.mid(eq + 1));
      } else {
        throw TDriverError{QStringLiteral("bad step \"%1\"").arg(step)};
      }
    }
    QJsonObject result;
    result.insert("get", got);
    result.insert("toasts", QJsonArray::fromStringList(toasts));
    result.insert("colors", colors);
    out = QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
  } catch (const TDriverError& e) {
    err = e.message;
    code = 2;
  } catch (const std::exception& e) {
    err = QStringLiteral("exception escaped: ") + QString::fromUtf8(e.what());
    code = 1;
  }
  SetToastObserver(nullptr);
  if (plugin) {
    plugin->GivePanelBack();
    if (plugin->FForm) delete plugin->FForm.data();
  }
  return code;
}

QJsonObject RunFormDriverCase(const QStringList& args) {
  // Each case starts where a fresh process would: default options, the data file not open.
  FreeDB();
  FreeOptionFunc();
  QString out, err;
  const int code = RunFormDriver(args, out, err);
  FreeDB();
  FreeOptionFunc();
  QJsonObject answer;
  answer.insert("code", code);
  if (!out.isEmpty()) answer.insert("answer", QJsonDocument::fromJson(out.toUtf8()).object());
  answer.insert("err", err);
  return answer;
}

bool ReadCaseArgs(const QJsonValue& c, QStringList& args) {
  args.clear();
  if (!c.isArray()) return false;
  for (const QJsonValue& a : c.toArray()) {
    if (!a.isString()) return false;
    args << a.toString();
  }
  return true;
}

int RunFormDriverCases(const QByteArray& casesJson, QString& out, QString& err) {
  out.clear();
  err.clear();
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(casesJson, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isArray()) {
    err = QStringLiteral("cases: expected a JSON list of argument lists (%1)").arg(pe.errorString());
    return 2;
  }
  QList<QStringList> cases;
  for (const QJsonValue& c : doc.array()) {
    QStringList args;
    if (!ReadCaseArgs(c, args)) {
      err = QStringLiteral("cases: every case must be a list of texts");
      return 2;
    }
    cases << args;
  }
  QJsonArray answers;
  for (const QStringList& args : cases) answers.append(RunFormDriverCase(args));
  out = QString::fromUtf8(QJsonDocument(answers).toJson(QJsonDocument::Compact));
  return 0;
}
