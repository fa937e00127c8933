// What the calculation book and the interface show: faces that draw every character the program
// prints, book tables whose columns line up by display width, and books that never outlive a
// change of the row list they describe.

#include "MainWindowFixture.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitTemplate.h"
#include "app/UnitMain.h"
#include "framework/DeleteGlyphGrid.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Every character of the books, the captions, unit lists and messages: the template files, the
// quoted texts of the program's sources and the data file's texts.
QSet<char32_t> ProgramCharacters() {
  QSet<char32_t> out;
  const auto add = [&out](const QString& text) {
    for (char32_t u : text.toUcs4())
      if (u > 0x20 && u != 0x7F && !(u >= 0x200B && u <= 0x200D) && u != 0xFEFF) out.insert(u);
  };
  static const QRegularExpression kQuoted(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  static const QRegularExpression kSqlText(QStringLiteral("'((?:[^'\\n]|'')*)'"));
  const QString root = QStringLiteral(MERVOX_SOURCE_DIR);
  const struct {
    const char* folder;
    QStringList patterns;
    const QRegularExpression* texts;  // null: the whole file
  } sources[] = {
      {"calculators", {QStringLiteral("*.txt")}, nullptr},
      {"calculators", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"framework", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"ui", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"app", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"online", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"engine", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &kQuoted},
      {"data", {QStringLiteral("*.sql")}, &kSqlText},
  };
  for (const auto& s : sources) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(s.folder), s.patterns, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(f.readAll());
      if (!s.texts) {
        add(text);
        continue;
      }
      for (auto m = s.texts->globalMatch(text); m.hasNext();) add(m.next().captured(1));
    }
  }
  return out;
}

// The characters `font` itself has no glyph for, or whose glyph paints nothing.
QString Blank(const QRawFont& raw, const QSet<char32_t>& chars) {
  QString blank;
  for (char32_t u : chars) {
    const QString s = QString::fromUcs4(&u, 1);
    const QList<quint32> glyphs = raw.glyphIndexesForString(s);
    bool paints = !glyphs.isEmpty() && glyphs.first() != 0;
    if (paints) {
      const QImage img = raw.alphaMapForGlyph(glyphs.first(), QRawFont::PixelAntialiasing);
      // An alpha map: any byte above 0 is ink.
      paints = false;
      const int rowBytes = img.width() * img.depth() / 8;
      for (int y = 0; y < img.height() && !paints; ++y) {
        const uchar* line = img.constScanLine(y);
        paints = std::any_of(line, line + rowBytes, [](uchar b) { return b != 0; });
      }
    }
    if (!paints) blank += s;
  }
  return blank;
}

TEST(BookFaces, EveryCharacterTheProgramPrintsIsDrawnByTheChosenFaces) {
  const QSet<char32_t> chars = ProgramCharacters();
  // The signs this fault was about, whatever the sources hold.
  for (char32_t must : {U'℃', U'℉', U'·', U'²', U'³', U'π', U'√', U'Σ', U'×', U'‰', U'λ', U'—'})
    ASSERT_TRUE(chars.contains(must)) << std::hex << uint32_t(must);
  ASSERT_GT(chars.size(), 1000);
  QFont base = QApplication::font();
  base.setPixelSize(24);
  const struct {
    QString family;
    QFont font;
  } faces[] = {{QString::fromLatin1(kBookFontFamily), BookFont(base)},
               {QString::fromLatin1(kInterfaceFontFamily), InterfaceFont(base)}};
  for (const auto& f : faces) {
    SCOPED_TRACE(f.family.toStdString());
    ASSERT_TRUE(QFontDatabase::hasFamily(f.family)) << "install fonts-noto-cjk (scripts/install-deps)";
    const QRawFont raw = QRawFont::fromFont(f.font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), f.family);
    EXPECT_EQ(Blank(raw, chars).toStdString(), "");
  }
  // The application's default face is the interface face.
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QString::fromLatin1(kInterfaceFontFamily));
}

TEST(BookFaces, AChineseCharacterIsTwoDigitsWideInTheBookFace) {
  // In the face's own units (pixel size = units per em) the advances are exact; at the sizes a
  // book is shown they keep the ratio within the rasteriser's 1/64 pixel.
  QFont probe;
  probe.setPixelSize(100);
  const int em = QRawFont::fromFont(BookFont(probe)).unitsPerEm();
  ASSERT_GT(em, 0);
  for (int px : {em, 12, 13, 16, 24}) {
    QFont base;
    base.setPixelSize(px);
    const QRawFont raw = QRawFont::fromFont(BookFont(base));
    const auto advance = [&raw](const QString& s) {
      const QList<quint32> g = raw.glyphIndexesForString(s);
      return raw.advancesForGlyphIndexes(g, QRawFont::SeparateAdvances).first().x();
    };
    const double digit = advance(QStringLiteral("0"));
    const double tolerance = px == em ? 0 : 1.0 / 32;
    for (const char* wide : {"水", "流", "量", "，", "（"})
      EXPECT_NEAR(advance(QString::fromUtf8(wide)), 2 * digit, tolerance) << px << " " << wide;
    for (const char* narrow : {"a", "=", ".", "(", "W"})
      EXPECT_NEAR(advance(QString::fromUtf8(narrow)), digit, tolerance) << px << " " << narrow;
  }
}

// ---------------------------------------------------------------- tables and wrapped lines

namespace {

// A shown book view of `width` × 400 pixels holding `book` as a form shows it, every block laid
// out as it is painted.
class TShownBook {
 public:
  explicit TShownBook(const QString& book, int width = 600) {
    view_.setReadOnly(true);
    SetupBookView(&view_);
    view_.resize(width, 400);
    view_.show();
    SetBookText(&view_, BookShownText(book));
    QApplication::processEvents();
    for (QTextBlock b = view_.document()->begin(); b.isValid(); b = b.next())
      view_.document()->documentLayout()->blockBoundingRect(b);
    QApplication::processEvents();
  }
  QPlainTextEdit& view() { return view_; }
  const QPlainTextEdit& view() const { return view_; }
  QTextBlock Block(int n) const { return view_.document()->findBlockByNumber(n); }

 private:
  QPlainTextEdit view_;
};

// Where each cell of a table row starts and how far its text reaches, in pixels, over all the
// lines of the row's layout (a row wider than its view wraps its cells inside their columns).
// Every later line of a cell must start where its first does.
struct TCellSpan {
  double left = 0, right = 0;
};
QList<TCellSpan> CellSpans(const QTextBlock& row, const std::string& what) {
  const QString t = row.text();
  const QTextLayout* lay = row.layout();
  QList<qsizetype> starts{0};
  for (qsizetype i = t.indexOf(u'\t'); i >= 0; i = t.indexOf(u'\t', i + 1)) starts << i + 1;
  QList<TCellSpan> spans(starts.size());
  QList<bool> seen(starts.size(), false);
  for (int i = 0; i < lay->lineCount(); ++i) {
    const QTextLine line = lay->lineAt(i);
    const qsizetype from = line.textStart(), to = from + line.textLength();
    for (qsizetype c = 0; c < starts.size(); ++c) {
      const qsizetype cs = starts[c], ce = c + 1 < starts.size() ? starts[c + 1] - 1 : t.size();
      if (ce < from || cs >= to || (cs == ce && cs != from && !(cs >= from && cs < to))) continue;
      const double left = line.cursorToX(int(std::max(cs, from)));
      const double right = line.cursorToX(int(std::min(ce, to)));
      if (!seen[c]) {
        spans[c] = {left, right};
        seen[c] = true;
      } else {
        EXPECT_NEAR(left, spans[c].left, 0.5) << what << ": a later line of cell " << c << " of " << t.toStdString();
        spans[c].right = std::max(spans[c].right, right);
      }
    }
  }
  return spans;
}

// Every row of the table in blocks [first, last] starts each of its cells within 0.5 px of where
// the first row holding that column starts it, and no cell reaches into the next column: at least
// a digit lies between the farthest any cell of a column reaches and the next column.
void ExpectColumnsLineUp(const QPlainTextEdit& view, int first, int last, const QString& what) {
  const QFontMetricsF fm(view.font());
  QList<double> starts;
  QList<double> reach;  // per column, of the cells that have one after them
  for (int n = first; n <= last; ++n) {
    const QTextBlock row = view.document()->findBlockByNumber(n);
    const QList<TCellSpan> spans = CellSpans(row, what.toStdString());
    for (qsizetype c = 0; c < spans.size(); ++c) {
      if (c == starts.size()) starts << spans[c].left;
      EXPECT_NEAR(spans[c].left, starts[c], 0.5)
          << what.toStdString() << ": column " << c << " of " << row.text().toStdString();
      if (c + 1 < spans.size()) {
        if (c == reach.size()) reach << 0;
        reach[c] = std::max(reach[c], spans[c].right - spans[c].left);
      }
    }
  }
  for (qsizetype c = 0; c + 1 < starts.size(); ++c)
    EXPECT_GE(starts[c + 1] - starts[c], reach[c] + fm.horizontalAdvance(u'0') - 0.5)
        << what.toStdString() << ": column " << c;
}

}  // namespace

// Signs the book face draws at fractions of a digit (°, ², ³, Greek letters, "—") and Chinese
// text at two: a column starts at one pixel on every row whatever its cells hold.
TEST(BookColumns, EachColumnStartsAtOnePixelOnEveryRow) {
  const char* const tables[] = {
      // 60004's energy list, runs of tabs between its cells as its template has them.
      "能源/工质名称\t\t折标准煤系数\t\t数量\n"
      "天然气\t\t1.2143 kgce/m³\t\t100.00 m³\n"
      "电力\t\t0.1229 kgce/(kW·h)\t\t10.00 kW·h\n"
      "原煤\t\t0.7143 kgce/kg\t\t2.00 kg",
      // 5004's fittings.
      "管件名称\t单位折算长度l\t数量n\n45°弯头\t0.30\t2\n90°弯头\t0.60\t1\n闸阀\t0.10\t1",
      // Each narrow or wide sign alone in a column, rows of fewer cells among them.
      "α\tψ\t—\t²\n°\t³\tαψ\t—\nab\tx\n——\t°°°\t℃\t1",
  };
  for (const char* table : tables) {
    const QString text = QString::fromUtf8(table);
    TShownBook book(QStringLiteral("前\n") + text + QStringLiteral("\n后"));
    ExpectColumnsLineUp(book.view(), 1, int(text.count(u'\n')) + 1, text);
  }
}

// The same for every character the program prints: one row per character, in the first column.
TEST(BookColumns, EveryCharacterTheProgramPrintsKeepsTheNextColumnInLine) {
  QString text = QStringLiteral("名称\t数量");
  for (char32_t u : ProgramCharacters())
    if (u != u'\t') text += u'\n' + QString::fromUcs4(&u, 1) + QStringLiteral("\t1");
  TShownBook book(text);
  ExpectColumnsLineUp(book.view(), 0, int(text.count(u'\n')), QStringLiteral("characters"));
}

// The view holds one tab between two cells (a template's runs of tabs become one): a table
// copied from the book pastes into a spreadsheet one cell a column. Lines without tabs stay.
TEST(BookColumns, ATableIsCopiedWithOneTabBetweenCells) {
  const struct {
    const char* book;
    const char* shown;
  } cases[] = {
      {"名称\t\t数量\n电力\t\t10 kW·h\n其后不动", "名称\t数量\n电力\t10 kW·h\n其后不动"},
      {"a\tbb\t\t\tc\n\n甲\t1 ", "a\tbb\tc\n\n甲\t1 "},
      {"no table here\n  =1.00 (m)", "no table here\n  =1.00 (m)"},
  };
  for (const auto& c : cases) EXPECT_EQ(BookShownText(QString::fromUtf8(c.book)).toStdString(), c.shown) << c.book;
  TShownBook book(QString::fromUtf8(cases[0].book));
  book.view().selectAll();
  book.view().copy();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), cases[0].shown);
}

// A book at the width 618 × 650 leaves it (some 300 px): a table wider than that wraps its cells
// inside their columns, each column starting at one pixel on every row and no number broken; a
// wrapped legend entry hangs under its meaning; a formula with no blank wraps after an operator,
// outside brackets where that fits, under what follows its "="; Chinese text wraps beside its
// characters. Nothing reaches past the view's right edge.
TEST(BookWrap, ANarrowViewWrapsTablesInTheirColumnsAndLinesUnderTheMeaning) {
  const QString text = QString::fromUtf8(
      "名称\t用水定额L/(人 · d)\tKh\t用水小时\t户均当量\t户均人数\t户数\n"  // 0: 1004's table
      "管段1\t200.00\t2.50\t24.00\t4.00\t3.50\t100\n"                       // 1
      "式中：Q——最大允许热损失量(W/m2)；\n"                                 // 2: 10001's legend
      "      "
      "αs——绝热层外表面向周围环境的放热系数，保温计算时取11.63W/(m2·℃)，防结露、防烫伤计算时取8.141W/"
      "(m2·℃)；\n"                                                                 // 3
      " =105×140.00^(-1.85)×(12.7/1000)^(-4.87)×0.01^(1.85)×105×140.00^(-1.85)\n"  // 4: 1001's formula
      "i=105×ch^(-1.85)×dj^(-4.87)×q^(1.85)×1.2e-5×(a-b)×(c+d)/(e+f)\n"            // 5
      "查最大允许热损失量表，在管道外表面温度60.00℃时，最大允许热损失量为58.40(W/"
      "m2)；查得的值用于下一步的计算");  // 6
  TShownBook book(text, 300);
  const QFontMetricsF fm(book.view().font());
  const qreal room = book.view().viewport()->width() - 2 * book.view().document()->documentMargin();
  // 1004's table, wider than the view laid out whole: its columns line up, every line ends
  // inside the view, the header wraps and each number of the second row stays one line.
  ExpectColumnsLineUp(book.view(), 0, 1, QStringLiteral("1004"));
  const QStringList head = book.Block(0).text().split(u'\t'), values = book.Block(1).text().split(u'\t');
  double whole = 6 * 2 * fm.horizontalAdvance(u'0');  // the gaps of the table laid out whole
  for (qsizetype c = 0; c < head.size(); ++c)
    whole += std::max(fm.horizontalAdvance(head[c]), fm.horizontalAdvance(values.value(c)));
  EXPECT_GT(whole, room);
  for (int n : {0, 1}) {
    const QTextLayout* lay = book.Block(n).layout();
    for (int i = 0; i < lay->lineCount(); ++i)
      EXPECT_LE(lay->lineAt(i).x() - lay->lineAt(0).x() + lay->lineAt(i).naturalTextWidth(), room + 0.5)
          << n << " line " << i;
  }
  EXPECT_GT(book.Block(0).layout()->lineCount(), 7);
  EXPECT_EQ(book.Block(1).layout()->lineCount(), 7);
  EXPECT_EQ(book.view().horizontalScrollBar()->maximum(), 0);
  // Where the later lines of each wrapped line start: the text position they hang under.
  const struct {
    int block;
    const char* under;  // the text before that position
  } hangs[] = {{3, "      αs——"}, {4, " ="}, {5, "i="}, {6, ""}};
  for (const auto& h : hangs) {
    const QTextBlock b = book.Block(h.block);
    const QTextLayout* lay = b.layout();
    const QString t = b.text();
    ASSERT_GE(lay->lineCount(), 2) << t.toStdString();
    const double x0 = lay->lineAt(0).x() + fm.horizontalAdvance(QString::fromUtf8(h.under));
    for (int i = 0; i < lay->lineCount(); ++i) {
      const QTextLine line = lay->lineAt(i);
      if (i > 0) {
        EXPECT_NEAR(line.x(), x0, 0.5) << t.toStdString() << " line " << i;
      }
      EXPECT_LE(line.x() - lay->lineAt(0).x() + line.naturalTextWidth(), room + 0.5)
          << t.toStdString() << " line " << i;
    }
  }
  // The formulas break after an operator, never in a number, a power or "1.2e-5".
  const QString ops = QStringLiteral("×÷·+*/=−-");
  for (int n : {4, 5}) {
    const QTextBlock b = book.Block(n);
    const QString t = b.text();
    for (int i = 1; i < b.layout()->lineCount(); ++i) {
      const int at = b.layout()->lineAt(i).textStart();
      const QString shown = t.left(at) + u'|' + t.mid(at);
      EXPECT_TRUE(ops.contains(t.at(at - 1))) << shown.toStdString();
      EXPECT_NE(t.at(at - 2), u'^') << shown.toStdString();
      EXPECT_NE(t.at(at - 2), u'e') << shown.toStdString();
    }
  }
  // 1001's formula: each line ends after a "×" outside the brackets.
  {
    const QTextBlock b = book.Block(4);
    for (int i = 1; i < b.layout()->lineCount(); ++i) {
      const int at = b.layout()->lineAt(i).textStart();
      const QString head = b.text().left(at);
      EXPECT_TRUE(head.endsWith(u'×') && head.count(u'(') == head.count(u')')) << head.toStdString();
    }
  }
}

// ---------------------------------------------------------------- loading the book view

namespace {

// Two book views of one size, shown: one always loaded whole by setPlainText, the other through
// SetBookText, which edits only what changed. After every text they must be indistinguishable.
class TViewPair {
 public:
  TViewPair() {
    for (QPlainTextEdit* v : {&whole_, &edited_}) {
      v->setReadOnly(true);
      SetupBookView(v);
      v->resize(260, 160);
      v->show();
    }
  }
  // Scrolls the edited view away and moves its cursor, as a reader would, then gives both views
  // `text`.
  void Show(const QString& text) {
    edited_.verticalScrollBar()->setValue(edited_.verticalScrollBar()->maximum());
    QTextCursor c(edited_.document());
    c.movePosition(QTextCursor::End);
    edited_.setTextCursor(c);
    whole_.setPlainText(text);
    SetBookText(&edited_, text);
    QApplication::processEvents();
  }
  void ExpectSame(const QString& what) const {
    EXPECT_EQ(edited_.toPlainText(), whole_.toPlainText()) << what.toStdString();
    EXPECT_EQ(edited_.document()->blockCount(), whole_.document()->blockCount()) << what.toStdString();
    EXPECT_EQ(edited_.textCursor().position(), whole_.textCursor().position()) << what.toStdString();
    EXPECT_EQ(edited_.textCursor().anchor(), whole_.textCursor().anchor()) << what.toStdString();
    EXPECT_EQ(edited_.verticalScrollBar()->value(), whole_.verticalScrollBar()->value()) << what.toStdString();
    EXPECT_EQ(edited_.horizontalScrollBar()->value(), whole_.horizontalScrollBar()->value()) << what.toStdString();
    EXPECT_EQ(edited_.document()->isUndoAvailable(), whole_.document()->isUndoAvailable()) << what.toStdString();
    EXPECT_EQ(edited_.document()->isModified(), whole_.document()->isModified()) << what.toStdString();
  }
  QPlainTextEdit& edited() { return edited_; }

 private:
  QPlainTextEdit whole_, edited_;
};

}  // namespace

TEST(BookText, EditingOnlyWhatChangedLeavesTheViewAsLoadingItWhole) {
  // Each text follows the one before it.
  const char* const texts[] = {
      "计算书\n管段1\n  q=1.20\n管段2\n  q=3.40\n合计 4.60\n",
      "计算书\n管段1\n  q=1.25\n管段2\n  q=3.40\n合计 4.65\n",                   // two lines apart
      "计算书\n管段1\n  q=1.25\n管段2\n  q=3.40\n管段3\n  q=0.10\n合计 4.75\n",  // a row more
      "计算书\n管段1\n  q=1.25\n管段2\n  q=0.10\n合计 1.35\n",                   // a row less, renumbered
      "计算书\n管段1\n  q=1.25\n管段2\n  q=0.10\n合计 1.35",                     // no last line break
      "计算书\n管段1\n  q=1.25\n管段2\n  q=0.10\n合计 1.35\n\n",                 // two of them
      "书\n管段1\n  q=1.25\n管段2\n  q=0.10\n合计 1.35\n\n",                     // the first line
      "",                                                                        // nothing
      "x\n",
      "x\ny\n",
      "\n\n\n",
      "a\r\nb\rc\n",
      "a\r\nB\rc\n",
  };
  TViewPair views;
  for (const char* t : texts) {
    const QString text = QString::fromUtf8(t);
    views.Show(text);
    views.ExpectSame(text);
  }
}

TEST(BookText, ASeededRunOfRandomEditsMatchesLoadingWhole) {
  // Books of up to 60 lines drawn from a few, so lines repeat, runs differ and counts change.
  const QStringList pool{
      QStringLiteral("管段<n>"),
      QStringLiteral("  q=1.2"),
      QStringLiteral("  q=1.3"),
      QStringLiteral(""),
      QStringLiteral("=============="),
      QStringLiteral("合计 4.6 L/s"),
      QStringLiteral("  v=0.95 m/s  DN25  这一行很长，长到视图必须把它折成几行才能放下，折行处在中文旁边")};
  unsigned seed = 20261217u;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  QStringList lines;
  TViewPair views;
  for (int step = 0; step < 150; ++step) {
    const unsigned kind = next(4);
    if (kind == 0 || lines.isEmpty()) {  // a new book
      lines.clear();
      for (unsigned k = next(60); k > 0; --k)
        lines << QString(pool.at(next(unsigned(pool.size())))).replace(QStringLiteral("<n>"), QString::number(k));
    } else if (kind == 1) {  // some lines changed in place
      for (unsigned k = next(8); k > 0; --k) lines[next(unsigned(lines.size()))] = pool.at(next(unsigned(pool.size())));
    } else if (kind == 2) {  // lines inserted
      for (unsigned k = next(5) + 1; k > 0; --k)
        lines.insert(next(unsigned(lines.size()) + 1), pool.at(next(unsigned(pool.size()))));
    } else {  // lines removed
      for (unsigned k = next(5) + 1; k > 0 && !lines.isEmpty(); --k) lines.removeAt(next(unsigned(lines.size())));
    }
    const QString text = lines.join(u'\n') + (next(5) == 0 ? QString() : QStringLiteral("\n"));
    // The same text again leaves the view where the reader has it, unlike setPlainText.
    if (text == views.edited().toPlainText()) continue;
    views.Show(text);
    views.ExpectSame(QStringLiteral("step %1").arg(step));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(BookText, AnotherEditOfTheViewMakesTheNextTextLoadWhole) {
  const QString a = QStringLiteral("一\n二\n三\n"), b = QStringLiteral("一\n二\n四\n");
  const struct {
    const char* name;
    std::function<void(QPlainTextEdit&)> edit;
  } cases[] = {
      {"setPlainText", [](QPlainTextEdit& v) { v.setPlainText(QStringLiteral("别的\n")); }},
      {"appendPlainText", [](QPlainTextEdit& v) { v.appendPlainText(QStringLiteral("五")); }},
      {"clear", [](QPlainTextEdit& v) { v.clear(); }},
      {"a new document", [](QPlainTextEdit& v) { v.setDocument(new QTextDocument(&v)); }},
  };
  for (const auto& c : cases) {
    QPlainTextEdit view;
    SetupBookView(&view);
    SetBookText(&view, a);
    c.edit(view);
    SetBookText(&view, b);
    EXPECT_EQ(view.toPlainText(), b) << c.name;
    // And the text it had before the other edit is not taken as still shown.
    c.edit(view);
    SetBookText(&view, b);
    EXPECT_EQ(view.toPlainText(), b) << c.name;
  }
}

// ---------------------------------------------------------------- through the main window

class BookPages : public TMainWindowTest {
 protected:
  TFormTemplate* Open(int id) { return OpenForm(id); }
  static QAbstractButton* AddButton(TFormTemplate* f) {
    for (auto* b : f->Panel_Child->findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("添  加") && b->isVisibleTo(f->Panel_Child)) return b;
    return nullptr;
  }
  static QString ResultTexts(TFormTemplate* f) {
    QString all;
    for (const TCalcRowDesc& d : f->RowDescs())
      if (d.kind == TRowKind::Result)
        if (auto* e = qobject_cast<QLineEdit*>(d.control.data())) all += e->text();
    return all;
  }
};

// 60004's energy list (names and units of different widths, m³ among them) and 5004's fittings
// (45°弯头 beside 三通或四通), on the page at 618 × 650: each column of the book's table starts at
// one pixel on every row, and the view holds the table's cells one tab apart.
TEST_F(BookPages, TheRowsOfABookTableLineUp) {
  const struct {
    int id;
    const char* combo;
    QList<int> rows;  // the combo's items to add, -1 the last
    const char* header;
  } cases[] = {
      {60004, "cbb_Name", {0, 1, -1}, "能源/工质名称"},
      {5004, "cbb_GJName", {0, 2, 1}, "管件名称"},
  };
  for (const auto& c : cases) {
    TFormTemplate* f = Open(c.id);
    ASSERT_TRUE(f) << c.id;
    QComboBox* names = f->Combo(QString::fromLatin1(c.combo));
    ASSERT_GE(names->count(), 3) << c.id;
    for (int i : c.rows) {
      names->setCurrentIndex(i < 0 ? names->count() - 1 : i);
      AddButton(f)->click();
    }
    f->Control<QAbstractButton>(QStringLiteral("Btn_CalcNow"))->click();
    QPlainTextEdit* memo = f->Memo_CalcBook;
    const QTextBlock header = memo->document()->find(QString::fromUtf8(c.header)).block();
    ASSERT_TRUE(header.isValid()) << memo->toPlainText().toStdString();
    const int first = header.blockNumber();
    const int last = first + int(c.rows.size());
    for (int n = first; n <= last; ++n) {
      const QTextBlock row = memo->document()->findBlockByNumber(n);
      memo->document()->documentLayout()->blockBoundingRect(row);
      EXPECT_FALSE(row.text().contains(QStringLiteral("\t\t"))) << row.text().toStdString();
    }
    ExpectColumnsLineUp(*memo, first, last, QString::number(c.id));
  }
}

// Every calculator with a row list: adding, deleting or emptying rows after "计  算" empties the
// results and the book; the next "计  算" fills them again from the rows shown.
TEST_F(BookPages, ARowListChangeEmptiesTheResultsAndTheBook) {
  int lists = 0;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    TFormTemplate* f = Open(id);
    ASSERT_TRUE(f) << id;
    auto* grid = f->Panel_Child->findChild<TDeleteGlyphGrid*>(QStringLiteral("StringGrid1"));
    QAbstractButton* add = AddButton(f);
    if (!grid || !add || !f->inherits("TRowListForm")) continue;
    SCOPED_TRACE(id);
    ++lists;
    auto* calc = f->Control<QAbstractButton>(QStringLiteral("Btn_CalcNow"));
    const auto computed = [&] { return !f->Memo_CalcBook->toPlainText().isEmpty() && !ResultTexts(f).isEmpty(); };
    const auto emptied = [&] { return f->Memo_CalcBook->toPlainText().isEmpty() && ResultTexts(f).isEmpty(); };
    const struct {
      const char* change;
      std::function<void()> apply;
    } changes[] = {
        {"delete", [&] { grid->DeleteRow(0); }},
        {"add", [&] { add->click(); }},
        {"cell", [&] { grid->item(0, 0)->setText(grid->item(0, 0)->text() + QStringLiteral(" ")); }},
        {"empty", [&] { grid->setRowCount(0); }},
    };
    for (const auto& c : changes) {
      SCOPED_TRACE(c.change);
      while (grid->rowCount() < 2) add->click();
      calc->click();
      ASSERT_TRUE(computed()) << f->Memo_CalcBook->toPlainText().toStdString();
      c.apply();
      EXPECT_TRUE(emptied()) << ResultTexts(f).toStdString();
    }
    while (grid->rowCount() < 2) add->click();
    calc->click();
    EXPECT_TRUE(computed());
  }
  EXPECT_GE(lists, 10);
}

}  // namespace
