#include "UnitCommonWidgets.h"

#include "Semantics.h"
#include "UnitConverter.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

int TagOf(const QWidget* w) {
  const QVariant v = w->property("tag");
  if (!v.isValid()) return 0;
  bool ok = false;
  const int t = v.toInt(&ok);
  return ok ? t : 0;
}

bool IsClientAligned(const QWidget* w) {
  return w->property("align").toString().compare(QLatin1String("client"), Qt::CaseInsensitive) == 0;
}

// A plain container or frame: a row of its own controls that a 3xx column sizes like an input.
bool IsRectangle(const QWidget* w) {
  if (qobject_cast<const QLabel*>(w)) return false;
  if (w->metaObject() == &QWidget::staticMetaObject) return true;
  return w->metaObject() == &QFrame::staticMetaObject;
}

double TextWidth(const QFont& f, const QString& s) { return QFontMetricsF(f).horizontalAdvance(s); }

// The root first, then its descendants, each parent before its children.
template <typename Fn>
void WalkWidgets(QWidget* w, Fn&& fn) {
  fn(w);
  const QObjectList kids = w->children();
  for (QObject* o : kids)
    if (auto* c = qobject_cast<QWidget*>(o)) WalkWidgets(c, fn);
}

bool EndsWithNoChange(const QString& name) { return UpperAZ(TrimWs(name)).endsWith(QLatin1String("NOCHANGE")); }

}  // namespace

void MeasureTextRect(const QFont& font, const QString& Text, QRectF& Rect, double Width) {
  Rect = QRectF();
  if (!(Width > 0) || Text.isEmpty()) return;
  const QFontMetricsF fm(font);
  const QRectF r = fm.boundingRect(QRectF(0, 0, Width, 500), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text);
  Rect = QRectF(0, 0, r.width(), r.height());
}

double GetComboBoxTextWidth(QComboBox* box) {
  if (!box) return 0;
  double w = 0;
  for (int i = 0; i < box->count(); ++i) w = std::max(w, TextWidth(box->font(), box->itemText(i)));
  return w + 28;
}

void LayOutNow(QWidget* root) {
  if (!root) return;
  if (root->layout()) root->layout()->activate();
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->layout()) w->layout()->activate();
  }
}

QScrollArea* NewPageScroll(QWidget* parent, const QString& name, bool TakesFocus) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(name);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  if (!TakesFocus) area->setFocusPolicy(Qt::NoFocus);
  return area;
}

QPoint PosInside(const QRect& area, QPoint at, const QSize& size) {
  at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height())));
  return at;
}

void DelayMs(int Ms) {
  if (Ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  // A local loop woken by a timer waits without spinning the processor.
  QEventLoop loop;
  QTimer::singleShot(Ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

namespace {

// The widest cell text of each column of a grid, kept while the grid only grows at its end: a
// list that gets one row more measures that row, not every row again. Any other change to the
// cells, the rows or the headers (or another font) has everything measured afresh.
class TGridTextWidths : public QObject {
 public:
  explicit TGridTextWidths(QTableWidget* grid) : QObject(grid) {
    setObjectName(QStringLiteral("gridTextWidths"));
    const QAbstractItemModel* m = grid->model();
    auto stale = [this] { rows_ = -1; };
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
      if (topLeft.row() < rows_) rows_ = -1;  // a row already measured changed
    });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
      if (first < rows_) rows_ = -1;  // not at the end: the measured rows moved
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(m, &QAbstractItemModel::rowsMoved, this, stale);
    connect(m, &QAbstractItemModel::columnsInserted, this, stale);
    connect(m, &QAbstractItemModel::columnsRemoved, this, stale);
    connect(m, &QAbstractItemModel::columnsMoved, this, stale);
    connect(m, &QAbstractItemModel::headerDataChanged, this, stale);
    connect(m, &QAbstractItemModel::layoutChanged, this, stale);
    connect(m, &QAbstractItemModel::modelReset, this, stale);
    // A fitted grid fits again once it has its new width: a fit run from its panel's resize saw
    // the grid still at its old width, and columns fitted to a wider window would stay wide.
    grid->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize) {
      const auto* r = static_cast<QResizeEvent*>(e);
      if (r->size().width() != r->oldSize().width()) AutoFitGridColumns(static_cast<QTableWidget*>(watched));
    }
    return false;
  }

  static TGridTextWidths* Of(QTableWidget* grid) {
    auto* w = grid->findChild<TGridTextWidths*>(QStringLiteral("gridTextWidths"), Qt::FindDirectChildrenOnly);
    return w ? w : new TGridTextWidths(grid);
  }

  // The widest text of column c over all rows (decimal columns as they print), in the font f.
  const std::vector<double>& Widths(QTableWidget* grid, const QFont& f) {
    const int columns = grid->columnCount();
    if (rows_ < 0 || f != font_ || int(widths_.size()) != columns || rows_ > grid->rowCount()) {
      rows_ = 0;
      font_ = f;
      widths_.assign(size_t(columns), 0.0);
    }
    for (int c = 0; c < columns; ++c) {
      const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
      bool isFloat = false;
      int digits = 0;
      if (head) {
        const QVariant d = head->data(kGridDecimalDigitsRole);
        if (d.isValid()) {
          isFloat = true;
          digits = std::clamp(d.toInt(), 0, 15);
        }
      }
      double w = widths_[size_t(c)];
      for (int r = rows_; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* it = grid->item(r, c);
        if (!it) continue;
        QString s = it->text();
        double v = 0;
        if (isFloat && TryParseStrictDouble(TrimWs(s), v)) s = FormatFixed(v, digits);
        w = std::max(w, TextWidth(f, s));
      }
      widths_[size_t(c)] = w;
    }
    rows_ = grid->rowCount();
    return widths_;
  }

 private:
  int rows_ = -1;  // rows measured so far; -1: nothing is known
  QFont font_;
  std::vector<double> widths_;
};

}  // namespace

void AutoFitGridColumns(QTableWidget* grid) {
  if (!grid) return;
  const QFont& f = grid->font();
  const std::vector<double>& cells = TGridTextWidths::Of(grid)->Widths(grid, f);
  double total = 0;
  std::vector<int> fitted;
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
    const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
    const double w = std::max(head ? TextWidth(grid->horizontalHeader()->font(), head->text()) : 0.0, cells[size_t(c)]);
    const int cw = static_cast<int>(std::ceil(w + 20));
    grid->setColumnWidth(c, cw);
    fitted.push_back(c);
    total += grid->columnWidth(c);  // the header keeps a section at least at its minimum
  }
  const double avail = grid->width() - 40;
  if (total > 0 && total < avail) {
    const double k = avail / total;
    for (int c : fitted) grid->setColumnWidth(c, static_cast<int>(std::floor(grid->columnWidth(c) * k)));
  }
  if (auto* hook = dynamic_cast<TGridFitHook*>(grid)) hook->ColumnsFitted();
}

namespace {

// Narrowest width a column-sized control is given, however tight its row: an edit narrower than
// this shows nothing useful.
constexpr int kMinColumnControlWidth = 24;
// Widest a column-sized control grows in a wide window: enough for any number and the usual
// combo item, while its unit stays beside the number it belongs to.
constexpr int kMaxColumnControlWidth = 240;
// The number an edit is sized for when its row is tight: nine significant characters.
const QString kTypicalNumber = QStringLiteral("000000.00");

// The width a control needs to show its text whole: an edit the wider of its text and a
// nine-character number, a combo box its widest item and its arrow. 0 for other controls.
int ContentNeed(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    const QMargins tm = e->textMargins();
    const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QFontMetrics fm = e->fontMetrics();
    return std::max(fm.horizontalAdvance(e->text()), fm.horizontalAdvance(kTypicalNumber)) + tm.left() + tm.right() +
           frame + 4 + 2;
  }
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    int text = 0;
    for (int i = 0; i < c->count(); ++i) text = std::max(text, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.rect = QRect(0, 0, 200, std::max(20, c->height()));
    opt.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return text + (opt.rect.width() - field.width()) + 2;
  }
  return 0;
}

// Hidden on purpose (hide() or a collapsed row), as opposed to not shown yet because its window
// has not been shown.
bool ExplicitlyHidden(const QWidget* w) {
  return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

// The controls a 3xx column gives a width to.
bool IsColumnSized(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const TQKColorButton*>(w) || IsRectangle(w);
}

bool IsHorizontal(const QBoxLayout* box) {
  return box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
}

// The width a widget has once its content fits: inside a scroll area, the viewport's width less
// the margins of the containers in between (a row grown too wide must not count its own excess);
// elsewhere the width its parent's layout gives it now.
int FitWidth(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  if (!p || w->isWindow()) return w->width();
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
    return std::min(p->width(), w->maximumWidth());
  auto* box = qobject_cast<const QBoxLayout*>(p->layout());
  if (!box || IsHorizontal(box) || box->indexOf(w) < 0 ||
      (box->itemAt(box->indexOf(w))->alignment() & Qt::AlignHorizontal_Mask))
    return w->width();
  const QMargins lm = box->contentsMargins();
  const QMargins pm = p->contentsMargins();
  return std::min(FitWidth(p) - lm.left() - lm.right() - pm.left() - pm.right(), w->maximumWidth());
}

// The width a row item takes that no column sizes: a fixed width as set, else its preferred
// width within its limits.
int NaturalWidth(const QWidget* w) {
  if (w->minimumWidth() == w->maximumWidth()) return w->minimumWidth();
  const int hint = std::max(0, w->sizeHint().width());
  return std::max(w->minimumWidth(), std::min(hint, w->maximumWidth()));
}

int RowSpacing(const QBoxLayout* box, const QWidget* row) {
  const int s = box->spacing();
  if (s >= 0) return s;
  const int styled = row->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, row);
  return styled >= 0 ? styled : 6;
}

// One row (a widget laid out left to right) holding column-sized 3xx controls.
struct TColumnRow {
  QWidget* row = nullptr;
  std::vector<QWidget*> sized;  // in layout order
  int free = 0;                 // width left for them once everything else in the row is placed
};

// What the row's other items, its margins and its spacing leave for the sized controls.
int FreeWidth(const TColumnRow& r) {
  auto* box = qobject_cast<QBoxLayout*>(r.row->layout());
  const QMargins lm = box->contentsMargins();
  const QMargins pm = r.row->contentsMargins();
  int used = lm.left() + lm.right() + pm.left() + pm.right();
  int items = 0;  // items the layout puts spacing between
  for (int i = 0; i < box->count(); ++i) {
    QLayoutItem* item = box->itemAt(i);
    if (QWidget* w = item->widget()) {
      if (ExplicitlyHidden(w)) continue;
      ++items;
      if (std::find(r.sized.begin(), r.sized.end(), w) == r.sized.end()) used += NaturalWidth(w);
    } else if (item->spacerItem()) {
      used += std::max(0, item->sizeHint().width());
    } else {
      ++items;
      used += std::max(0, item->sizeHint().width());
    }
  }
  used += RowSpacing(box, r.row) * std::max(0, items - 1);
  return FitWidth(r.row) - used;
}

// Whether nothing shown stands after W in its row.
bool LastInRow(QWidget* row, QWidget* w) {
  auto* box = qobject_cast<QBoxLayout*>(row->layout());
  if (!box) return false;
  for (int i = box->indexOf(w) + 1; i > 0 && i < box->count(); ++i)
    if (QWidget* after = box->itemAt(i)->widget(); after && !ExplicitlyHidden(after)) return false;
  return box->indexOf(w) >= 0;
}

}  // namespace

namespace {

// Moves an edit back to its first character when it loses the focus.
class TShowStartOnFocusOut : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusOut)
      if (auto* edit = qobject_cast<QLineEdit*>(o)) edit->setCursorPosition(0);
    return false;
  }
};

// A text wider than its edit is shown from its first character: QLineEdit scrolls a set text to
// its end, and "360.00" cut to "60.00" reads as another number.
void ShowFieldStarts(QWidget* root) {
  static const char* kDone = "mervoxShowsStart";
  for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
    if (e->property(kDone).toBool()) continue;
    e->setProperty(kDone, true);
    // Only a text the program set: what the user types keeps its cursor (isModified).
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
      if (!e->hasFocus() && !e->isModified()) e->setCursorPosition(0);
    });
    e->installEventFilter(new TShowStartOnFocusOut(e));
    if (!e->hasFocus()) e->setCursorPosition(0);
  }
}

}  // namespace

void SetShownText(QLineEdit* edit, const QString& text) {
  if (!edit) return;
  if (edit->text() == text && !edit->hasSelectedText()) edit->setModified(false);
  else edit->setText(text);
}

void AutoLayoutColumns(QWidget* root) {
  if (!root) return;
  ShowFieldStarts(root);
  std::array<double, 11> maxW{};
  std::array<double, 11> sumW{};
  std::array<int, 11> count{};
  std::vector<QWidget*> sized3xx;

  WalkWidgets(root, [&](QWidget* w) {
    const int tag = TagOf(w);
    if (tag >= 201 && tag <= 211) {
      const int i = tag - 201;
      double cw = -1;
      if (auto* l = qobject_cast<QLabel*>(w)) {
        cw = TextWidth(l->font(), l->text());
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        cw = TextWidth(e->font(), e->text());
      } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cw = GetComboBoxTextWidth(cb);
      } else if (auto* ck = qobject_cast<QCheckBox*>(w)) {
        QRectF r;
        MeasureTextRect(ck->font(), ck->text(), r, 300);
        cw = r.width() + 22;
      } else if (auto* b = qobject_cast<TQKColorButton*>(w)) {
        cw = TextWidth(b->font(), b->text());
      }
      if (cw > maxW[i]) maxW[i] = cw;
    } else if (tag >= 301 && tag <= 311) {
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
          qobject_cast<TQKColorButton*>(w) || IsRectangle(w)) {
        sumW[tag - 301] += w->width();
        ++count[tag - 301];
      }
      if (IsColumnSized(w) && !IsClientAligned(w)) sized3xx.push_back(w);
    }
  });

  // Caption and unit columns first: the 3xx columns get what they leave.
  WalkWidgets(root, [&](QWidget* w) {
    if (auto* g = qobject_cast<QTableWidget*>(w)) {
      AutoFitGridColumns(g);
      return;
    }
    const int tag = TagOf(w);
    if (tag >= 201 && tag <= 211) {
      const double m = maxW[tag - 201];
      if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
        w->setFixedWidth(static_cast<int>(std::ceil(m + 3)));
      else if (qobject_cast<QCheckBox*>(w) || qobject_cast<TQKColorButton*>(w))
        w->setFixedWidth(static_cast<int>(std::ceil(m + 4)));
    }
  });

  // A 3xx control standing in a row shares the width its row has left; one standing on its own
  // takes the average width of its tag.
  std::vector<TColumnRow> rows;
  for (QWidget* w : sized3xx) {
    QWidget* p = w->parentWidget();
    auto* box = p ? qobject_cast<QBoxLayout*>(p->layout()) : nullptr;
    if (!box || !IsHorizontal(box) || box->indexOf(w) < 0) {
      const int i = TagOf(w) - 301;
      if (count[i] > 0) w->setFixedWidth(static_cast<int>(std::lround(sumW[i] / count[i])));
      continue;
    }
    auto it = std::find_if(rows.begin(), rows.end(), [p](const TColumnRow& r) { return r.row == p; });
    if (it == rows.end()) {
      rows.push_back({p, {}, 0});
      it = rows.end() - 1;
    }
    if (!ExplicitlyHidden(w)) it->sized.push_back(w);
  }
  for (TColumnRow& r : rows) r.free = FreeWidth(r);

  // One width per tag, so the controls of a tag and whatever follows them line up: the room of
  // the tightest row where the tag's control stands alone. Rows joining several controls share
  // their room among them, none wider than its tag's width.
  std::array<int, 11> tagWidth;
  tagWidth.fill(kMaxColumnControlWidth);
  for (const TColumnRow& r : rows)
    if (r.sized.size() == 1) {
      int& t = tagWidth[size_t(TagOf(r.sized.front()) - 301)];
      t = std::min(t, r.free);
    }
  for (TColumnRow& r : rows) {
    std::vector<QWidget*> byCap = r.sized;
    auto cap = [&](QWidget* w) { return tagWidth[size_t(TagOf(w) - 301)]; };
    // What each control needs to show its text whole, within its cap.
    auto need = [&](QWidget* w) { return std::min(cap(w), ContentNeed(w)); };
    int needed = 0;
    for (QWidget* w : byCap) needed += need(w);
    // A row too tight for its controls' texts gives up the column alignment of the unit labels
    // between them: each takes only its own text's width.
    if (needed > r.free && byCap.size() > 1) {
      auto* box = qobject_cast<QBoxLayout*>(r.row->layout());
      bool shrunk = false;
      for (int i = 0; i < box->count(); ++i) {
        auto* l = qobject_cast<QLabel*>(box->itemAt(i)->widget());
        const int tag = l ? TagOf(l) : 0;
        if (!l || tag < 201 || tag > 211 || ExplicitlyHidden(l) || l->wordWrap()) continue;
        const int own = static_cast<int>(std::ceil(TextWidth(l->font(), l->text()) + 3));
        if (own < l->width() || own < l->minimumWidth()) {
          l->setFixedWidth(own);
          shrunk = true;
        }
      }
      if (shrunk) r.free = FreeWidth(r);
    }
    std::stable_sort(byCap.begin(), byCap.end(), [&](QWidget* a, QWidget* b) { return cap(a) < cap(b); });
    int left = r.free;
    int laterNeeds = needed;
    for (size_t k = 0; k < byCap.size(); ++k) {
      QWidget* w = byCap[k];
      laterNeeds -= need(w);
      const int share = std::max(0, left) / int(byCap.size() - k);
      // An even share, but never so much that a later control loses what its text needs.
      const int spare = left - laterNeeds;
      int width = std::min(cap(w), std::max(std::min(share, spare), std::min(need(w), spare)));
      // Too little room for every text: the controls share what there is by what they need.
      if (needed > r.free) width = needed > 0 ? r.free * need(w) / needed : share;
      // A combo box alone at the end of its row lines up with nothing after it: when the column
      // is too narrow for its text (a short window gives the page's scroll bar its width), it
      // takes the room its own row has.
      if (byCap.size() == 1 && qobject_cast<QComboBox*>(w) && LastInRow(r.row, w))
        width = std::max(width, std::min(r.free, ContentNeed(w)));
      left -= width;
      w->setFixedWidth(std::max(kMinColumnControlWidth, width));
    }
  }
}

QFont BookFont(const QFont& base) {
  const QString family = QString::fromLatin1(kBookFontFamily);
  if (!QFontDatabase::hasFamily(family)) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (base.pointSizeF() > 0) f.setPointSizeF(base.pointSizeF());
    return f;
  }
  QFont f(base);
  f.setFamilies({family});
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return f;
}

QFont InterfaceFont(const QFont& base) {
  const QString family = QString::fromLatin1(kInterfaceFontFamily);
  if (!QFontDatabase::hasFamily(family)) return base;
  QFont f(base);
  f.setFamilies({family});
  return f;
}

void ApplyInterfaceFont() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::setFont(InterfaceFont(QApplication::font()));
}

QTranslator* InstallQtTranslations(const QLocale& locale) {
  auto* app = QCoreApplication::instance();
  if (!app) return nullptr;
  auto* translator = new QTranslator(app);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

QTranslator* InstallQtTranslations() {
  return InstallQtTranslations(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
}

void UseChineseDefaultLocale() {
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
}

QString WithSeparatorBreaks(const QString& text) {
  QString s = text;
  for (qsizetype i = s.size() - 1; i >= 0; --i)
    if (s.at(i) == u';' && (i + 1 >= s.size() || s.at(i + 1) != QChar(0x200B))) s.insert(i + 1, QChar(0x200B));
  return s;
}

namespace {
// Where `word` stands in text (any case) as the unit of a field rather than of a number before it.
QList<qsizetype> FieldUnitWords(const QString& text, QLatin1String word) {
  QList<qsizetype> at;
  for (qsizetype i = text.indexOf(word, 0, Qt::CaseInsensitive); i >= 0;
       i = text.indexOf(word, i + word.size(), Qt::CaseInsensitive)) {
    qsizetype k = i - 1;
    while (k >= 0 && text.at(k) == u' ') --k;
    const bool afterNumber = k >= 0 && (text.at(k).isDigit() || text.at(k) == u'.');
    if (!afterNumber) at << i;
  }
  return at;
}
}  // namespace

QString ReplacePressureUnitWord(const QString& text, const QString& mainUnit) {
  const QString unit = ShownPressureUnit(mainUnit);
  // The metres-of-water word first, then MPa, then kPa: the first kind the text uses as a field's
  // unit is the one replaced.
  for (QLatin1String word : {QLatin1String("mH2O"), QLatin1String("MPa"), QLatin1String("KPa")}) {
    const QList<qsizetype> at = FieldUnitWords(text, word);
    if (at.isEmpty()) continue;
    QString s = text;
    for (qsizetype k = at.size() - 1; k >= 0; --k) s.replace(at[k], word.size(), unit);
    return s;
  }
  return text;
}

void ReplacePressureUnitCaptions(QWidget* root) {
  if (!root) return;
  const QString unit = GetOptionFunc()->PressureMainUnit;
  WalkWidgets(root, [&](QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (EndsWithNoChange(l->objectName())) return;
      const QString s = ReplacePressureUnitWord(l->text(), unit);
      if (s != l->text()) l->setText(s);
    } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
      for (int c = 0; c < g->columnCount(); ++c) {
        QTableWidgetItem* head = g->horizontalHeaderItem(c);
        if (!head || EndsWithNoChange(head->data(kGridColumnNameRole).toString())) continue;
        const QString s = ReplacePressureUnitWord(head->text(), unit);
        if (s != head->text()) head->setText(s);
      }
    }
  });
}
