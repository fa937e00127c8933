#include "BookView.h"

#include "UnitCommonWidgets.h"

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

namespace {

// Chinese text, full-width forms and CJK punctuation: a line may break beside them.
bool IsCjk(QChar c) {
  const char16_t u = c.unicode();
  return c.script() == QChar::Script_Han || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF) || u == 0x2014;
}

// Punctuation that closes what stands before it: no line starts with it.
bool Closes(QChar c) { return QStringView(u"，。；：、！？）》」』】〕,.;:!?)]}%").contains(c); }
// Punctuation that opens what follows it: no line ends with it.
bool Opens(QChar c) { return QStringView(u"（《「『【〔([{").contains(c); }

// A book line may break after a blank or beside Chinese text, never inside a run of Latin
// letters, digits and operators (a number or a formula), before a comma or a closing bracket,
// after an opening one, nor inside "——".
bool BookBreakAllowed(const QString& t, int at) {
  if (at <= 0 || at >= t.size()) return true;
  const QChar before = t.at(at - 1), after = t.at(at);
  if (Closes(after) || Opens(before) || (before == u'—' && after == u'—')) return false;
  return before.isSpace() || IsCjk(before) || IsCjk(after);
}

bool IsOpening(QChar c) { return c == u'(' || c == u'[' || c == u'{' || c == u'（'; }
bool IsClosing(QChar c) { return c == u')' || c == u']' || c == u'}' || c == u'）'; }

// Whether a formula may end a line after t[i]: after an operator, a minus only where it
// subtracts (after a number, a name or a bracket, not in "^(-1.85)" nor in "1.2e-5"); never
// after "^", which would part a power from its exponent.
bool BreaksAfter(const QString& t, int i) {
  switch (t.at(i).unicode()) {
    case u'×':
    case u'÷':
    case u'·':
    case u'+':
    case u'*':
    case u'/':
    case u'=':
    case u'−': return true;
    case u'-': {
      if (i == 0) return false;
      const QChar b = t.at(i - 1);
      const bool exponent = (b == u'e' || b == u'E') && i >= 2 && t.at(i - 2).isDigit();
      return !exponent && (b.isLetterOrNumber() || IsClosing(b));
    }
    default: return false;
  }
}

// Whether a formula may end a line before t[p] (not before a closing bracket).
bool FormulaBreakAllowed(const QString& t, int p) {
  return p > 0 && p < t.size() && BreaksAfter(t, p - 1) && !IsClosing(t.at(p));
}

// Where a formula line that starts at `start` may end, at most at `limit`: after an operator in
// the outermost brackets among those in the line's later half (the line then reads as whole
// terms), else after the last operator at all; -1 when there is none.
int FormulaBreak(const QString& t, int start, int limit) {
  int depth = 0, best = -1, bestDepth = INT_MAX, last = -1;
  const int half = start + (limit - start) / 2;
  for (int i = 0; i < limit && i + 1 < t.size(); ++i) {
    const QChar c = t.at(i);
    if (IsOpening(c)) ++depth;
    else if (IsClosing(c)) depth = std::max(0, depth - 1);
    const int p = i + 1;
    if (p <= start || !FormulaBreakAllowed(t, p)) continue;
    last = p;
    if (p >= half && depth <= bestDepth) {
      best = p;
      bestDepth = depth;
    }
  }
  return best > 0 ? best : last;
}

// Where the later lines of a wrapped line start, as a position in its text: a legend entry
// ("  αs——meaning", "式中：Q——meaning") under its meaning, a formula ("i=105×…", " =3.85×…") under
// what follows its "=", any other line under its first character.
int HangingIndentAt(const QString& t) {
  int lead = 0;
  while (lead < t.size() && (t.at(lead) == u' ' || t.at(lead) == u'\u3000')) ++lead;
  int from = lead;
  if (QStringView(t).mid(from).startsWith(u"式中：")) from += 3;
  constexpr int kSymbol = 12;  // longer than any symbol a legend explains
  const qsizetype dash = t.indexOf(QStringLiteral("——"), from);
  if (dash > from && dash - from <= kSymbol && !QStringView(t).mid(from, dash - from).contains(u' '))
    return int(dash) + 2;
  const qsizetype eq = t.indexOf(u'=', lead);
  if (eq >= lead && eq - lead <= kSymbol) {
    bool name = true;
    for (qsizetype i = lead; i < eq && name; ++i) name = !t.at(i).isSpace() && !IsCjk(t.at(i));
    if (name) return int(eq) + 1;
  }
  return lead;
}

// The layout of a book (see SetupBookView). Qt's plain-text layout lays out a block first; the
// block is then laid out again here, once, and marked by the tab stops its text option carries:
// a table row by its table's stops, a wrapped line by kWrappedMark (it holds no tab to meet it).
class TBookDocumentLayout : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  QRectF blockBoundingRect(const QTextBlock& block) const override {
    const QRectF r = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout* tl = block.layout();
    if (!tl || tl->lineCount() == 0 || !block.isVisible()) return r;
    const QString t = block.text();
    const QList<QTextOption::Tab> marked = tl->textOption().tabs();
    if (t.contains(u'\t')) {
      const TTable& table = Table(block);
      const QTextOption::WrapMode mode = tl->textOption().wrapMode();
      if (mode == QTextOption::NoWrap && marked == table.stops) return r;
      if (mode == QTextOption::WordWrap && !marked.isEmpty() && marked == Fitted(table, marked.last().position).marks)
        return r;
      const qreal room = tl->lineAt(0).width();
      if (table.width <= room) LayOutRow(block, tl, table.stops);
      else LayOutCells(block, tl, Fitted(table, room));
    } else {
      if (marked == kWrappedMark) return r;
      if (tl->lineCount() == 1 && tl->lineAt(0).naturalTextWidth() <= tl->lineAt(0).width()) return r;
      LayOutWrapped(block, tl, t);
    }
    NoteSize();
    return Bounds(block, tl);
  }

  // The widest line laid out sets how far the view scrolls sideways (a table row, or what could
  // not be wrapped), never narrower than the view.
  QSizeF documentSize() const override {
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    const qreal margin = document()->documentMargin();
    qreal width = 0;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
      const QTextLayout* tl = b.layout();
      if (!b.isVisible() || !tl || tl->lineCount() == 0) continue;
      // A first line is as wide as the view leaves it (Qt's, or as wide as a line may be
      // before the view has a width: then Qt's own figure holds).
      if (tl->lineAt(0).width() > kUnbounded) return size;
      width = std::max(width, tl->lineAt(0).width() + 2 * margin);
      for (int i = 0; i < tl->lineCount(); ++i)
        width = std::max(width, tl->lineAt(i).x() + tl->lineAt(i).naturalTextWidth() + margin);
    }
    if (width > 0) size.setWidth(width);
    return size;
  }

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    // A changed cell moves its table's columns; a new face, every table's.
    tables_.clear();
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    // Qt repaints only the rows that changed; the others of their table may have moved too.
    QTextBlock b = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + charsAdded);
    if (b.previous().isValid()) b = b.previous();
    for (; b.isValid(); b = b.next()) {
      if (b.text().contains(u'\t')) {
        requestUpdate();
        return;
      }
      if (b.blockNumber() > last.blockNumber()) return;
    }
  }

 private:
  static constexpr qreal kUnbounded = 1e6;  // px: a line width no view has
  inline static const QList<QTextOption::Tab> kWrappedMark{QTextOption::Tab(0, QTextOption::LeftTab)};

  // A table as measured once for all its rows: each column's widest cell, its widest piece no
  // line may break (a number, a Latin word, one Chinese character), and the tab stops of its
  // rows laid out whole: each column starts two digits after the widest cell of the column
  // before it.
  struct TTable {
    std::vector<qreal> widest;
    std::vector<qreal> unbreakable;
    QList<QTextOption::Tab> stops;
    qreal width = 0;  // of a row laid out whole
  };
  // A table too wide for the view: the columns it is given and the stops they start at, marked
  // by the view's width as a last stop.
  struct TFitted {
    std::vector<qreal> widths;
    QList<QTextOption::Tab> marks;
  };

  const TTable& Table(const QTextBlock& block) const {
    QTextBlock first = block;
    while (first.previous().isValid() && first.previous().text().contains(u'\t')) first = first.previous();
    if (const auto it = tables_.constFind(first.blockNumber()); it != tables_.constEnd()) return *it;
    const QFontMetricsF fm(document()->defaultFont());
    TTable table;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      const QString t = b.text();
      if (!t.contains(u'\t')) break;
      const QStringList cells = t.split(u'\t');
      if (table.widest.size() < size_t(cells.size())) {
        table.widest.resize(size_t(cells.size()), 0);
        table.unbreakable.resize(size_t(cells.size()), 0);
      }
      for (qsizetype c = 0; c < cells.size(); ++c) {
        const QString& cell = cells.at(c);
        table.widest[size_t(c)] = std::max(table.widest[size_t(c)], fm.horizontalAdvance(cell));
        QTextBoundaryFinder pieces(QTextBoundaryFinder::Line, cell);
        qsizetype from = 0;
        for (qsizetype at = pieces.toNextBoundary(); at > 0; at = pieces.toNextBoundary()) {
          const QString piece = cell.mid(from, at - from).trimmed();
          table.unbreakable[size_t(c)] = std::max(table.unbreakable[size_t(c)], fm.horizontalAdvance(piece));
          from = at;
        }
      }
    }
    const qreal gap = 2 * fm.horizontalAdvance(u'0');
    qreal x = 0;
    for (size_t c = 0; c + 1 < table.widest.size(); ++c) {
      x += table.widest[c] + gap;
      table.stops << QTextOption::Tab(x, QTextOption::LeftTab);
    }
    table.width = x + (table.widest.empty() ? 0 : table.widest.back());
    return *tables_.insert(first.blockNumber(), table);
  }

  // The columns of a table in a view `room` wide: as wide as their widest cells where that fits;
  // else one digit apart, and the widest columns cut down to one common width (never below
  // what cannot be broken) so the table fills the room, their cells wrapping inside them.
  TFitted Fitted(const TTable& table, qreal room) const {
    const QFontMetricsF fm(document()->defaultFont());
    const qreal gap = fm.horizontalAdvance(u'0');
    const size_t n = table.widest.size();
    const qreal free = room - gap * qreal(n > 0 ? n - 1 : 0);
    const auto widthAt = [&](size_t c, qreal cap) {
      return std::max(table.unbreakable[c], std::min(table.widest[c], cap));
    };
    const auto total = [&](qreal cap) {
      qreal sum = 0;
      for (size_t c = 0; c < n; ++c) sum += widthAt(c, cap);
      return sum;
    };
    qreal low = 0, high = 0;
    for (qreal w : table.widest) high = std::max(high, w);
    for (int i = 0; i < 40; ++i) {
      const qreal mid = (low + high) / 2;
      (total(mid) <= free ? low : high) = mid;
    }
    TFitted fitted;
    qreal x = 0;
    for (size_t c = 0; c < n; ++c) {
      fitted.widths.push_back(std::floor(widthAt(c, low)));
      if (c + 1 < n) {
        x += fitted.widths.back() + gap;
        fitted.marks << QTextOption::Tab(x, QTextOption::LeftTab);
      }
    }
    fitted.marks << QTextOption::Tab(room, QTextOption::LeftTab);
    return fitted;
  }

  // A table row: one line, its cells at the table's stops.
  void LayOutRow(const QTextBlock& block, QTextLayout* tl, const QList<QTextOption::Tab>& stops) const {
    const qreal width = tl->lineAt(0).width(), x = tl->lineAt(0).x();
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabs(stops);
    tl->clearLayout();
    tl->setTextOption(option);
    tl->beginLayout();
    QTextLine line = tl->createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(x, 0));
    tl->endLayout();
    QTextBlock b = block;
    b.setLineCount(tl->lineCount());
  }

  // A row of a table too wide for the view: each cell in lines of its column's width, every
  // column starting at its stop on every row, the row as high as its tallest cell. The tab that
  // ends a cell ends that cell's last line; the tabs stay in the text.
  void LayOutCells(const QTextBlock& block, QTextLayout* tl, const TFitted& fitted) const {
    const qreal x = tl->lineAt(0).x();
    const qreal room = fitted.marks.last().position;
    const QString t = block.text();
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setTabs(fitted.marks);
    tl->clearLayout();
    tl->setTextOption(option);
    tl->beginLayout();
    int start = 0;
    for (size_t c = 0;; ++c) {
      const qsizetype tab = t.indexOf(u'\t', start);
      const int stop = tab < 0 ? int(t.size()) : int(tab) + 1;
      const qreal left = c == 0 ? 0 : (c - 1 < size_t(fitted.marks.size()) ? fitted.marks[int(c - 1)].position : room);
      const qreal width = std::max<qreal>(1, tab < 0 ? room - left : (c < fitted.widths.size() ? fitted.widths[c] : 1));
      qreal y = 0;
      for (;;) {
        QTextLine line = tl->createLine();
        if (!line.isValid()) break;
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        const int from = line.textStart();
        // Qt counts the columns in glyphs: fewer until the line ends with its cell.
        for (int k = stop - from; k > 0 && from + line.textLength() > stop; --k) line.setNumColumns(k, width);
        line.setPosition(QPointF(x + left, y));
        y += line.height();
        if (line.textStart() + line.textLength() >= stop) break;
      }
      if (tab < 0) break;
      start = stop;
    }
    tl->endLayout();
    QTextBlock b = block;
    b.setLineCount(tl->lineCount());
  }

  // A line that does not fit: broken where a book line may break (at a blank, beside Chinese
  // text), else after a formula's operator, its later lines under its meaning.
  void LayOutWrapped(const QTextBlock& block, QTextLayout* tl, const QString& t) const {
    const qreal width = tl->lineAt(0).width(), x = tl->lineAt(0).x();
    const QFontMetricsF fm(document()->defaultFont());
    int lead = 0;
    while (lead < t.size() && t.at(lead).isSpace()) ++lead;
    int hang = HangingIndentAt(t);
    qreal indent = fm.horizontalAdvance(t.left(hang));
    // Later lines keep at least half the view, under the line's first character if need be.
    if (indent > width / 2) {
      hang = lead;
      indent = fm.horizontalAdvance(t.left(lead));
      if (indent > width / 2) hang = 0, indent = 0;
    }
    // Qt fills each line as far as it fits, anywhere; the line then ends where a book line may.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    option.setTabs(kWrappedMark);
    tl->clearLayout();
    tl->setTextOption(option);
    tl->beginLayout();
    qreal y = 0;
    for (bool first = true;; first = false) {
      QTextLine line = tl->createLine();
      if (!line.isValid()) break;
      line.setLeadingIncluded(true);
      const qreal w = first ? width : width - indent;
      line.setLineWidth(w);
      const int start = line.textStart(), fit = start + line.textLength();
      if (fit < t.size()) {
        // The first line ends after where the later ones start: a break in the leading blanks or
        // right after "=" would only move the whole line down.
        const int least = first ? std::max(start, hang) : start;
        int p = fit;
        while (p > least && !BookBreakAllowed(t, p)) --p;
        if (p <= least) p = FormulaBreak(t, least, fit);
        // Nothing to break at that fits: the line runs on to the next place a line may end (the
        // view scrolls sideways to it).
        if (p <= least) {
          p = fit + 1;
          while (p < t.size() && !BookBreakAllowed(t, p) && !FormulaBreakAllowed(t, p)) ++p;
        }
        // Qt counts the columns in glyphs, and "——" may be one: fewer until the line ends at p.
        for (int n = p - start; n > 0; --n) {
          line.setNumColumns(n, w);
          if (line.textLength() <= p - start) break;
        }
      }
      line.setPosition(QPointF(x + (first ? 0 : indent), y));
      y += line.height();
    }
    tl->endLayout();
    QTextBlock b = block;
    b.setLineCount(tl->lineCount());
  }

  QRectF Bounds(const QTextBlock& block, const QTextLayout* tl) const {
    qreal right = tl->boundingRect().right();
    for (int i = 0; i < tl->lineCount(); ++i)
      right = std::max(right, tl->lineAt(i).x() + tl->lineAt(i).naturalTextWidth());
    const qreal margin = document()->documentMargin();
    QRectF br(0, 0, right + margin, tl->boundingRect().bottom());
    if (!block.next().isValid()) br.adjust(0, 0, 0, margin);
    return br;
  }

  // A block laid out again may change the lines the view scrolls through and how far it scrolls
  // sideways. Blocks are laid out as they are painted, so the view is told once the event loop
  // is back (once for all the blocks of a paint), and reads the size again then.
  void NoteSize() const {
    if (sizeNoted_) return;
    sizeNoted_ = true;
    auto* self = const_cast<TBookDocumentLayout*>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
          self->sizeNoted_ = false;
          emit self->documentSizeChanged(self->documentSize());
          // What was painted of these blocks before they were laid out again (a strip a scroll
          // exposed, the rest drawn with Qt's own lines) is painted again whole.
          self->requestUpdate();
        },
        Qt::QueuedConnection);
  }

  mutable QHash<int, TTable> tables_;  // by the table's first block
  mutable bool sizeNoted_ = false;
};

}  // namespace

QString BookShownText(const QString& book) {
  if (!book.contains(QStringLiteral("\t\t"))) return book;
  QString shown = book;
  for (qsizetype i = shown.indexOf(QStringLiteral("\t\t")); i >= 0; i = shown.indexOf(QStringLiteral("\t\t"), i))
    shown.remove(i, 1);
  return shown;
}

void SetupBookView(QPlainTextEdit* view) {
  if (!view) return;
  auto* doc = new QTextDocument(view);
  doc->setDocumentLayout(new TBookDocumentLayout(doc));
  view->setDocument(doc);
  view->setFont(BookFont(view->font()));
  view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Never "anywhere": the layout chooses where a line that Qt would break inside a number ends.
  view->setWordWrapMode(QTextOption::WordWrap);
  // A scroll moves the pixels already painted by the heights Qt counts for its own lines; a
  // table row whose cells wrap side by side is as high as its tallest cell, not its lines
  // together, so the view is painted afresh instead (a book is a few screens of text).
  QWidget* viewport = view->viewport();
  QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, viewport, [viewport] { viewport->update(); });
}

namespace {

constexpr const char* kShownBook = "mervoxShownBook";

// Replaces the characters [from, to) of the document with `text`.
void ReplaceRange(QTextCursor& c, qsizetype from, qsizetype to, QStringView text) {
  c.setPosition(int(from));
  c.setPosition(int(to), QTextCursor::KeepAnchor);
  if (text.isEmpty()) c.removeSelectedText();
  else c.insertText(text.toString());
}

// Start of each line of `s` in [from, to), plus `to` itself as the end of the last.
std::vector<qsizetype> LineStarts(QStringView s, qsizetype from, qsizetype to) {
  std::vector<qsizetype> starts{from};
  for (qsizetype i = s.mid(from, to - from).indexOf(u'\n'); i >= 0; i = s.mid(from, to - from).indexOf(u'\n', i + 1))
    starts.push_back(from + i + 1);
  if (starts.back() != to) starts.push_back(to);
  return starts;
}

// Turns the document's text from `was` into `now` by editing only what differs: the common
// head and tail stay; when the middles hold as many lines (a value changed in every row), each
// run of differing lines is replaced by itself, else the middle is replaced whole.
void EditDifference(QTextDocument* doc, const QString& was, const QString& now) {
  const qsizetype n = std::min(was.size(), now.size());
  qsizetype head = 0;
  while (head < n && was.at(head) == now.at(head)) ++head;
  while (head > 0 && was.at(head - 1) != u'\n') --head;  // from a line's start
  qsizetype tail = 0;
  while (tail < n - head && was.at(was.size() - 1 - tail) == now.at(now.size() - 1 - tail)) ++tail;
  // To a line's end: the tail then starts with a line break in both texts.
  while (tail > 0 && was.at(was.size() - tail) != u'\n') --tail;
  const qsizetype wasEnd = was.size() - tail, nowEnd = now.size() - tail;

  QTextCursor c(doc);
  c.beginEditBlock();
  const std::vector<qsizetype> wasLines = LineStarts(was, head, wasEnd);
  const std::vector<qsizetype> nowLines = LineStarts(now, head, nowEnd);
  if (wasLines.size() != nowLines.size() || wasLines.size() < 3) {
    ReplaceRange(c, head, wasEnd, QStringView(now).mid(head, nowEnd - head));
  } else {
    // Line k is [starts[k], starts[k + 1]), its break included; a run of differing lines is
    // replaced without its last break, so the blocks between stay as they are. From the end
    // back, so the positions still to come are not moved by the edits made.
    const size_t lines = wasLines.size() - 1;
    auto same = [&](size_t k) {
      return QStringView(was).mid(wasLines[k], wasLines[k + 1] - wasLines[k]) ==
             QStringView(now).mid(nowLines[k], nowLines[k + 1] - nowLines[k]);
    };
    for (size_t k = lines; k > 0;) {
      if (same(k - 1)) {
        --k;
        continue;
      }
      const size_t last = k - 1;
      while (k > 0 && !same(k - 1)) --k;
      qsizetype wasTo = wasLines[last + 1], nowTo = nowLines[last + 1];
      if (was.at(wasTo - 1) == u'\n' && now.at(nowTo - 1) == u'\n') {
        --wasTo;
        --nowTo;
      }
      ReplaceRange(c, wasLines[k], wasTo, QStringView(now).mid(nowLines[k], nowTo - nowLines[k]));
    }
  }
  c.endEditBlock();
}

}  // namespace

void SetBookText(QPlainTextEdit* view, const QString& text) {
  if (!view) return;
  QTextDocument* doc = view->document();
  // What this function gave the document, forgotten as soon as anything else edits it.
  if (!doc->property("mervoxBookWatched").toBool()) {
    doc->setProperty("mervoxBookWatched", true);
    QObject::connect(doc, &QTextDocument::contentsChanged, doc, [doc] { doc->setProperty(kShownBook, QVariant()); });
  }
  const QVariant shown = doc->property(kShownBook);
  if (shown.isValid() && shown.toString() == text) return;
  // The document holds a CR LF as one line break: positions in such a text are not the
  // document's, and it is loaded whole (books are LF only).
  if (!shown.isValid() || shown.toString().isEmpty() || text.isEmpty() || text.contains(u'\r') ||
      shown.toString().contains(u'\r')) {
    view->setPlainText(text);
  } else {
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    EditDifference(doc, shown.toString(), text);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    view->setTextCursor(QTextCursor(doc));
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
  }
  doc->setProperty(kShownBook, text);
}
