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
#include <QApplication>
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
#include <QTextCursor>
#include <QTextDocument>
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

// The columns the book's alignment counts are the columns the book face draws: wide characters
// and the signs drawn at double width (℃, ℉, "·", "×") take exactly two digits, other characters
// the whole columns nearest to what they take (Greek letters are a little wider than a digit).
TEST(BookFaces, EveryCharacterTakesTheColumnsTheAlignmentCounts) {
  QFont base;
  base.setPixelSize(1000);
  const QRawFont raw = QRawFont::fromFont(BookFont(base));
  const auto advance = [&raw](const QString& s) {
    const QList<quint32> g = raw.glyphIndexesForString(s);
    return g.isEmpty() ? 0.0 : raw.advancesForGlyphIndexes(g, QRawFont::SeparateAdvances).first().x();
  };
  const double digit = advance(QStringLiteral("0"));
  ASSERT_GT(digit, 0);
  QString off;
  for (char32_t u : ProgramCharacters()) {
    const QString s = QString::fromUcs4(&u, 1);
    const int cols = BookDisplayWidth(s);
    const double drawn = advance(s) / digit;
    if (std::abs(drawn - cols) > (cols == 2 && drawn == 2 ? 0 : 0.5)) off += s + QString::number(drawn) + u' ';
  }
  EXPECT_EQ(off.toStdString(), "");
  const struct {
    const char* text;
    int columns;
  } cases[] = {{"流量Q=1.2", 2 + 2 + 5}, {"℃", 2}, {"℉", 2}, {"kW·h", 5}, {"m³", 2}, {"（Ａ）", 6}, {"2×3", 4}};
  for (const auto& c : cases) EXPECT_EQ(BookDisplayWidth(QString::fromUtf8(c.text)), c.columns) << c.text;
}

TEST(BookColumns, CellsArePaddedToTheirColumnsWidestByDisplayWidth) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      // Widest first cell: 原煤abc, 4 + 3 = 7 columns; two blanks after it.
      {"名称\t\t数量\n电力\t\t10 kW·h\n原煤abc\t\t2\n其后不动",
       "名称     数量\n电力     10 kW·h\n原煤abc  2\n其后不动"},
      // Three columns; a line without tabs ends the table, the next table is measured on its own.
      {"a\tbb\tc\n天然气\tx\ty\n\n甲\t1", "a       bb  c\n天然气  x   y\n\n甲  1"},
      // Full-width forms count two, the line's last cell is kept whole.
      {"（Ａ）\t1 \nA\t2", "（Ａ）  1 \nA       2"},
      // ℃ is drawn two digits wide in the book face and counts two.
      {"水温℃\t1\n水\t2", "水温℃  1\n水      2"},
      {"no table here\n  =1.00 (m)", "no table here\n  =1.00 (m)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlignBookColumns(QString::fromUtf8(c.in)).toStdString(), std::string(c.out)) << c.in;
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
  TFormTemplate* Open(int id) {
    form->OpenCalculator(id);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    Tplugin_P* p = GetHostFunc()->FindPlugin(id);
    return p ? p->FForm.data() : nullptr;
  }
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

// 60004's energy list with names of different widths: in the book face each column starts at
// the same pixel on every row.
TEST_F(BookPages, TheRowsOfABookTableLineUp) {
  TFormTemplate* f = Open(60004);
  ASSERT_TRUE(f);
  QComboBox* names = f->Combo(QStringLiteral("cbb_Name"));
  ASSERT_GE(names->count(), 3);
  QStringList chosen;
  for (int i : {0, 1, names->count() - 1}) {
    names->setCurrentIndex(i);
    chosen << names->currentText();
    AddButton(f)->click();
  }
  f->Control<QAbstractButton>(QStringLiteral("Btn_CalcNow"))->click();
  const QString book = f->Memo_CalcBook->toPlainText();
  ASSERT_FALSE(book.isEmpty());
  EXPECT_FALSE(book.contains(u'\t')) << book.toStdString();
  QStringList table;
  for (const QString& line : book.split(u'\n'))
    if (line.startsWith(QStringLiteral("能源/工质名称")) ||
        std::any_of(chosen.begin(), chosen.end(), [&](const QString& n) { return line.startsWith(n + u' '); }))
      table << line;
  ASSERT_EQ(table.size(), 4) << book.toStdString();
  const QFontMetricsF fm(f->Memo_CalcBook->font());
  // Where each line's cells start: after a run of two or more blanks.
  static const QRegularExpression kGap(QStringLiteral(" {2,}(?=\\S)"));
  QList<QList<double>> starts;
  for (const QString& line : table) {
    QList<double> xs;
    for (auto m = kGap.globalMatch(line); m.hasNext();) xs << fm.horizontalAdvance(line.left(m.next().capturedEnd()));
    starts << xs;
  }
  for (int r = 1; r < starts.size(); ++r) {
    ASSERT_EQ(starts[r].size(), 2) << table[r].toStdString();
    for (int c = 0; c < 2; ++c) EXPECT_DOUBLE_EQ(starts[r][c], starts[0][c]) << table[r].toStdString();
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
