// Every registered calculator hosted in the main window at its default size: the rows fit the
// page's viewport (vertical scrolling is fine, horizontal overflow is not), the section headers
// show their text, and a wider window gives the input columns more room.

#include "app/UnitMain.h"
#include "CalcRow.h"
#include "MainWindowFixture.h"
#include "DeleteGlyphGrid.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "PageWidgets.h"
#include "UnitFitPicture.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTableWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>

namespace {

class CalcPageLayout : public TMainWindowTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  QScrollArea* Open(int id) {
    form->OpenCalculator(id);
    Settle();
    QWidget* page = form->CalculatorPage(id);
    return page ? page->findChild<QScrollArea*>(QStringLiteral("vsBox_Calc")) : nullptr;
  }
  // The controls a user reads or types into; the inner parts of combo boxes and grids are theirs.
  static QList<QWidget*> Controls(QScrollArea* box) {
    QList<QWidget*> out;
    for (QWidget* w : box->widget()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(box)) continue;
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
          !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTableWidget*>(w))
        continue;
      bool inner = false;
      for (QWidget* p = w->parentWidget(); p && p != box->widget(); p = p->parentWidget())
        inner |= qobject_cast<QComboBox*>(p) || qobject_cast<QTableWidget*>(p);
      if (!inner) out << w;
    }
    return out;
  }
  // Pixels the text of an edit or combo box lacks to show whole in its contents rectangle (0 when
  // it fits). The edit's own text margins and the 2 pixels Qt keeps either side count.
  static int Shortfall(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      QStyleOptionFrame opt;
      opt.initFrom(e);
      opt.rect = e->rect();
      opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
      const QMargins tm = e->textMargins();
      const int room =
          e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - tm.left() - tm.right() - 4;
      return std::max(0, e->fontMetrics().horizontalAdvance(e->text()) - room);
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(c);
      opt.rect = c->rect();
      opt.editable = c->isEditable();
      const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
      return std::max(0, c->fontMetrics().horizontalAdvance(c->currentText()) - room);
    }
    return 0;
  }
  // Every visible edit and combo box of the page shows its whole text.
  void ExpectWholeTexts(int id, QScrollArea* box, const char* when) {
    for (QWidget* w : Controls(box)) {
      if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
      const QString text =
          qobject_cast<QLineEdit*>(w) ? static_cast<QLineEdit*>(w)->text() : static_cast<QComboBox*>(w)->currentText();
      EXPECT_EQ(Shortfall(w), 0) << id << " " << when << " " << qPrintable(w->objectName()) << " \"" << qPrintable(text)
                                 << "\" in " << w->width() << " px";
    }
  }
};

TEST_F(CalcPageLayout, EveryEditAndComboShowsItsWholeTextAtTheDefaultSize) {
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  for (int id : ids) {
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    ExpectWholeTexts(id, box, "at its defaults");
    // Large inputs: every flow a hundred times larger, computed.
    for (QLineEdit* e : box->widget()->findChildren<QLineEdit*>()) {
      if (e->isReadOnly() || !e->isVisibleTo(box) ||
          !e->objectName().contains(QStringLiteral("Flow"), Qt::CaseInsensitive))
        continue;
      bool ok = false;
      const double v = e->text().toDouble(&ok);
      if (ok) e->setText(QString::number(v * 100, 'g', 9));
    }
    auto* calc = box->window()->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcNow"));
    for (QAbstractButton* b : form->CalculatorPage(id)->findChildren<QAbstractButton*>(QStringLiteral("Btn_CalcNow")))
      calc = b;
    ASSERT_TRUE(calc) << id;
    calc->click();
    Settle();
    ExpectWholeTexts(id, box, "after a run with flows x 100");
  }
}

// A value typed or set wider than its field is read from its first character, never cut on the left.
TEST_F(CalcPageLayout, AnEditWithTooLongATextShowsItsStart) {
  QScrollArea* box = Open(1001);
  ASSERT_TRUE(box);
  auto* e = box->widget()->findChild<QLineEdit*>(QStringLiteral("edt_PipeLength"));
  ASSERT_TRUE(e);
  e->setText(QStringLiteral("123456789012345678901234567890123456789012345678901234567890"));
  Settle();
  EXPECT_EQ(e->cursorPosition(), 0);
}

TEST_F(CalcPageLayout, AWideWindowKeepsEachUnitBesideItsField) {
  form->resize(1200, 900);
  Settle();
  int pairs = 0;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    ASSERT_GT(box->viewport()->width(), 800) << id;
    for (QWidget* w : Controls(box)) {
      const int tag = w->property("tag").toInt();
      if (tag < 301 || tag > 311 || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) continue;
      // The unit: the label right after the field in its row.
      auto* lay = w->parentWidget()->layout();
      const int at = lay ? lay->indexOf(w) : -1;
      QLayoutItem* next = at >= 0 && at + 1 < lay->count() ? lay->itemAt(at + 1) : nullptr;
      auto* unit = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
      if (!unit || !unit->isVisibleTo(box) || unit->text().isEmpty()) continue;
      ++pairs;
      // Measured from where the number starts: the field's left edge.
      EXPECT_LE(unit->x() - w->x(), 250) << id << " " << qPrintable(w->objectName()) << " -> "
                                         << qPrintable(unit->objectName());
    }
  }
  EXPECT_GT(pairs, 20);
}

// The book in a monospaced CJK face, its lines wrapped only between words: a formula or a
// number is never cut in two at the default size, and every line fits the view (a table row
// too wide for it wraps its cells inside their columns, never inside a number).
TEST_F(CalcPageLayout, BookLinesWrapOnlyBetweenWords) {
  int wrapped = 0;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    Open(id);
    QWidget* page = form->CalculatorPage(id);
    auto* memo = page->findChild<QPlainTextEdit*>(QStringLiteral("Memo_CalcBook"));
    ASSERT_TRUE(memo) << id;
    const QString family = QFontInfo(memo->font()).family();
    if (QFontDatabase::hasFamily(QString::fromLatin1(kBookFontFamily)))
      EXPECT_EQ(family, QString::fromLatin1(kBookFontFamily)) << id;
    else EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch()) << id << " " << qPrintable(family);
    page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcNow"))->click();
    page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcBook"))->click();
    Settle();
    ASSERT_TRUE(memo->isVisible()) << id;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
      memo->document()->documentLayout()->blockBoundingRect(b);  // laid out as painted
      const QTextLayout* lay = b.layout();
      const QString t = b.text();
      ASSERT_TRUE(lay) << id;
      if (t.contains(u'\t')) {
        for (int i = 0; i < lay->lineCount(); ++i) {
          const QTextLine line = lay->lineAt(i);
          const int at = line.textStart();
          QString shown = t.mid(at, line.textLength());
          if (shown.endsWith(u'\t')) shown.chop(1);  // the tab that ends a cell is no text
          EXPECT_LE(line.x() + QFontMetricsF(memo->font()).horizontalAdvance(shown), memo->viewport()->width() + 0.5)
              << id << " a table row runs past the view: \"" << qPrintable(shown) << "\"";
          if (i == 0 || t.at(at - 1) == u'\t') continue;  // the first line of a cell
          EXPECT_FALSE((t.at(at - 1).isDigit() || t.at(at - 1) == u'.') && (t.at(at).isDigit() || t.at(at) == u'.'))
              << id << " cuts a number in a table cell: \"" << qPrintable(t.left(at) + u'|' + t.mid(at)) << "\"";
        }
        continue;
      }
      for (int i = 0; i < lay->lineCount(); ++i) {
        const QTextLine line = lay->lineAt(i);
        EXPECT_LE(line.x() + line.naturalTextWidth(), memo->viewport()->width())
            << id << " runs past the view: \"" << qPrintable(t.mid(line.textStart(), line.textLength())) << "\"";
      }
      for (int i = 1; i < lay->lineCount(); ++i) {
        const int at = lay->lineAt(i).textStart();
        ++wrapped;
        const QChar before = t.at(at - 1), after = t.at(at);
        // Chinese text may break between its characters (full-width forms and CJK punctuation
        // included); a run of Latin letters, digits and operators only where its line has no
        // blank to break at, and a number never.
        auto inWord = [](QChar c) {
          const char16_t u = c.unicode();
          return !c.isSpace() && c.script() != QChar::Script_Han && !(u >= 0x3000 && u <= 0x303F) &&
                 !(u >= 0xFF00 && u <= 0xFFEF) && u != 0x2014;
        };
        auto inNumber = [](QChar c) { return c.isDigit() || c == u'.'; };
        const QString shown = t.left(at) + u'|' + t.mid(at);
        EXPECT_FALSE(inNumber(before) && inNumber(after)) << id << " cuts a number: \"" << qPrintable(shown) << "\"";
        if (inWord(before) && inWord(after)) {
          const int from = lay->lineAt(i - 1).textStart();
          // The leading blanks of a formula line are no place to break it: its lines after the
          // first start under what follows its "=".
          int lead = 0;
          while (lead < t.size() && t.at(lead).isSpace()) ++lead;
          bool blank = false;
          for (int k = std::max(from, lead) + 1; k < at; ++k) blank |= !inWord(t.at(k - 1)) || !inWord(t.at(k));
          EXPECT_FALSE(blank) << id << " breaks inside a formula: \"" << qPrintable(shown) << "\"";
        }
      }
    }
    page->findChild<QAbstractButton*>(QStringLiteral("Btn_CalcBook"))->click();
    Settle();
  }
  EXPECT_GT(wrapped, 10);  // long lines are there to wrap at this size
}

TEST_F(CalcPageLayout, EveryCalculatorFitsItsPageAtTheDefaultWindowSize) {
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight));
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_FALSE(ids.isEmpty());
  for (int id : ids) {
    SCOPED_TRACE(id);
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    QWidget* viewport = box->viewport();
    ASSERT_GT(viewport->width(), 200) << id;
    EXPECT_LE(box->widget()->width(), viewport->width()) << id;
    int checked = 0;
    for (QWidget* w : Controls(box)) {
      const int left = w->mapTo(viewport, QPoint(0, 0)).x();
      EXPECT_GE(left, 0) << id << " " << qPrintable(w->objectName());
      EXPECT_LE(left + w->width(), viewport->width()) << id << " " << qPrintable(w->objectName());
      if (qobject_cast<QTableWidget*>(w)) {
        EXPECT_GE(w->width(), viewport->width() - 40) << id << " grids take their row";
      }
      const int tag = w->property("tag").toInt();
      if (tag >= 301 && tag <= 311 && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) {
        EXPECT_GE(w->width(), 24) << id << " " << qPrintable(w->objectName());
        ++checked;
      }
    }
    // Every page has columns to check; the smallest (test pressure) has two inputs and a grid.
    EXPECT_GE(checked, 2) << id;
    // The header texts sit inside the page, centred on their bars.
    for (const char* name : {"Text1", "Text8"}) {
      auto* l = box->widget()->findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_TRUE(l) << id << name;
      const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
      const int centre = l->mapTo(viewport, l->rect().center()).x();
      EXPECT_NEAR(centre, viewport->width() / 2, 2) << id << name;
      EXPECT_LE(centre + textWidth / 2, viewport->width()) << id << name;
    }
  }
}

// At the default size every label of a page shows its whole text (a unit such as "kgce/kW·h"
// included, whichever item chose it) and every picture fits the page's width at its own aspect
// ratio: a drawn formula or a diagram is shrunk, never cut at an edge.
TEST_F(CalcPageLayout, PicturesAndLabelsFitAtTheDefaultSize) {
  int pictures = 0;
  const auto check = [&](int id, QScrollArea* box, const QString& when) {
    QWidget* viewport = box->viewport();
    for (QWidget* w : box->widget()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(box) || w->width() <= 0) continue;
      bool inner = false;
      // A picture in a viewer of its own (5011's table keeps its size) scrolls sideways there.
      for (QWidget* p = w->parentWidget(); p && p != box->widget(); p = p->parentWidget())
        inner |= qobject_cast<QComboBox*>(p) || qobject_cast<QTableWidget*>(p) || qobject_cast<QAbstractButton*>(p) ||
                 qobject_cast<QScrollArea*>(p);
      if (inner) continue;
      const QString name = QStringLiteral("%1 %2 %3").arg(id).arg(when, w->objectName());
      const int right = w->mapTo(viewport, QPoint(w->width(), 0)).x();
      if (auto* fit = qobject_cast<TFitPicture*>(w)) {
        ++pictures;
        const QRect r = fit->PictureRect();
        const QSizeF natural = fit->pixmap().deviceIndependentSize();
        EXPECT_LE(fit->mapTo(viewport, r.topRight()).x(), viewport->width()) << qPrintable(name);
        EXPECT_LE(r.height(), fit->height()) << qPrintable(name);
        EXPECT_NEAR(double(r.width()) / r.height(), natural.width() / natural.height(), 0.02) << qPrintable(name);
        // It takes the width its row has, up to its natural size (not a share of the row).
        const int room = fit->parentWidget()->layout()->contentsRect().width();
        EXPECT_GE(r.width() + 2,
                  std::min({natural.width(), double(room), natural.width() * fit->height() / natural.height()}))
            << qPrintable(name) << " in a row of " << room;
        continue;
      }
      auto* l = qobject_cast<QLabel*>(w);
      if (!l) continue;
      if (!l->pixmap().isNull()) {
        ++pictures;
        EXPECT_LE(l->pixmap().deviceIndependentSize().width(), l->contentsRect().width() + 0.5) << qPrintable(name);
        EXPECT_LE(right, viewport->width()) << qPrintable(name);
        continue;
      }
      if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width() + 1)
          << qPrintable(name) << " \"" << qPrintable(l->text()) << "\"";
      EXPECT_LE(right, viewport->width()) << qPrintable(name);
    }
  };
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    check(id, box, QStringLiteral("at opening"));
  }
  EXPECT_GT(pictures, 5);
  // 60004's unit labels follow the energy chosen: each unit shows whole.
  QScrollArea* box = Open(60004);
  auto* names = box->widget()->findChild<QComboBox*>(QStringLiteral("cbb_Name"));
  ASSERT_TRUE(names);
  for (int i = 0; i < names->count(); ++i) {
    names->setCurrentIndex(i);
    Settle();
    check(60004, box, names->currentText());
  }
}

TEST_F(CalcPageLayout, CaptionsShareOneColumnAndAWiderWindowWidensTheInputs) {
  QScrollArea* box = Open(1001);
  ASSERT_TRUE(box);
  auto width = [&](const char* name) { return box->widget()->findChild<QWidget*>(QString::fromLatin1(name))->width(); };
  const int caption = width("lbl_Flow");
  for (const char* n : {"lbl_SystemType", "lbl_HWCoefficient", "lbl_PipeLength", "lbl_FlowSpeed"})
    EXPECT_EQ(width(n), caption) << n;
  // The edits of one column share a width, and the unit after them stays on the page.
  const int narrow = width("edt_Flow");
  for (const char* n : {"edt_HWCoefficient", "edt_PipeLength", "edt_FlowSpeed", "edt_PressureLossAll"})
    EXPECT_EQ(width(n), narrow) << n;
  form->resize(TFormKelCalculator::kDesignWidth + 300, TFormKelCalculator::kDesignHeight);
  Settle();
  EXPECT_EQ(width("lbl_Flow"), caption);
  EXPECT_GE(width("edt_Flow"), std::min(narrow + 250, 220));
  EXPECT_EQ(width("edt_FlowSpeed"), width("edt_Flow"));
  form->resize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight);
  Settle();
  EXPECT_EQ(width("edt_Flow"), narrow);
}

// A row list fitted in a wide window fits again when the window narrows: its visible columns
// stay within the grid's viewport and the delete glyph of a row can still be clicked.
TEST_F(CalcPageLayout, ARowListFitsItsGridAgainAfterTheWindowNarrows) {
  QScrollArea* box = Open(60004);
  ASSERT_TRUE(box);
  auto* grid = box->widget()->findChild<TDeleteGlyphGrid*>(QStringLiteral("StringGrid1"));
  auto* add = box->widget()->findChild<QAbstractButton*>(QStringLiteral("btn_AddGJ"));
  ASSERT_TRUE(grid && add);
  while (grid->rowCount() < 3) {
    const int before = grid->rowCount();
    add->click();
    Settle();
    ASSERT_GT(grid->rowCount(), before);
  }
  const auto columnsFit = [&](const char* when) {
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
      if (!grid->isColumnHidden(c)) total += grid->columnWidth(c);
    EXPECT_LE(total, grid->viewport()->width()) << when;
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << when;
  };
  columnsFit("at 618");
  form->resize(1200, 900);
  Settle();
  columnsFit("at 1200");
  form->resize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight);
  Settle();
  columnsFit("back at 618");
  const QRect glyph = grid->visualRect(grid->model()->index(0, grid->DataColumnCount()));
  ASSERT_TRUE(grid->viewport()->rect().contains(glyph.center()));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, glyph.center(), grid->viewport()->mapToGlobal(glyph.center()), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &e);
  }
  EXPECT_EQ(grid->rowCount(), 2);
}

// At the default size the rows of every page stand one under the other: a row whose note wraps
// to more lines (1011's "适用于" text once the scroll bar takes its width) grows, and the rows
// after it move down rather than cover its last line.
TEST_F(CalcPageLayout, RowsNeverCoverEachOtherAtTheDefaultSize) {
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    Settle();
    ExpectRowsStandApart(box, std::to_string(id));
  }
}

// At the default size every row list reads whole: each heading on at most two lines of its
// column, each cell in full. Where the columns are then wider together than the view, they
// scroll sideways and the delete glyphs stay in view at the view's right edge, where a click
// still deletes the row; where they fit, the glyph column stands inside the view.
TEST_F(CalcPageLayout, EveryRowListReadsWholeWithItsDeleteColumnInViewAtTheDefaultSize) {
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight));
  const int lists[] = {1003, 1004, 1005, 1007, 2001, 2002, 3005, 3008, 4002, 5004, 6002, 7002, 60004};
  int scrolling = 0;
  for (int id : lists) {
    QScrollArea* box = Open(id);
    ASSERT_TRUE(box) << id;
    // Two rows from each "添  加" of the page, with the inputs it opens with.
    for (QAbstractButton* add : box->widget()->findChildren<QAbstractButton*>())
      if (add->text() == QStringLiteral("添  加") && add->isVisibleTo(box))
        for (int i = 0; i < 2; ++i) {
          add->click();
          Settle();
        }
    const QList<TDeleteGlyphGrid*> grids = box->widget()->findChildren<TDeleteGlyphGrid*>();
    ASSERT_FALSE(grids.isEmpty()) << id;
    for (TDeleteGlyphGrid* grid : grids) {
      if (!grid->isVisibleTo(box)) continue;
      const std::string what = std::to_string(id) + " " + grid->objectName().toStdString();
      ASSERT_GT(grid->rowCount(), 0) << what;
      QHeaderView* head = grid->horizontalHeader();
      const int glyph = grid->DataColumnCount();
      // Headings: never elided, drawn wrapped, and at most two lines at their column's width
      // (less the header's margins), in a header high enough for the lines they take.
      EXPECT_EQ(head->textElideMode(), Qt::ElideNone) << what;
      EXPECT_TRUE(int(head->defaultAlignment()) & Qt::TextWordWrap) << what;
      const QFontMetrics hfm = head->fontMetrics();
      const int margin = head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
      for (int c = 0; c < glyph; ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QString text = grid->horizontalHeaderItem(c)->text();
        const int room = grid->columnWidth(c) - 2 * margin;
        const int lines =
            hfm.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text).height() / hfm.lineSpacing();
        EXPECT_LE(lines, 2) << what << " heading \"" << qPrintable(text) << "\" in " << room << " px";
        EXPECT_GE(head->height(), lines * hfm.lineSpacing()) << what << " heading \"" << qPrintable(text) << "\"";
        // A wrapped heading breaks between characters, never inside a word.
        EXPECT_LE(hfm.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text).width(), room) << what;
      }
      // Cells: each shows its whole text (so none has a tooltip).
      for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < glyph; ++c) {
          const QTableWidgetItem* it = grid->item(r, c);
          if (!it || it->text().isEmpty() || grid->isColumnHidden(c)) continue;
          EXPECT_LE(grid->fontMetrics().horizontalAdvance(it->text()) + 8, grid->columnWidth(c))
              << what << " [" << r << "," << c << "] \"" << qPrintable(it->text()) << "\"";
          EXPECT_EQ(grid->CellToolTip(r, c), QString()) << what << " [" << r << "," << c << "]";
        }
      // The grid itself stands inside the page.
      EXPECT_LE(grid->mapTo(box->viewport(), QPoint(grid->width(), 0)).x(), box->viewport()->width()) << what;
      const int right = head->sectionViewportPosition(glyph) + head->sectionSize(glyph);
      std::cout << "[ row list ] " << what << ": delete column " << head->sectionViewportPosition(glyph) << ".."
                << right << " of a view " << grid->viewport()->width() << " px wide\n";
      QTableView* fixed = grid->FixedGlyphColumn();
      ASSERT_TRUE(fixed) << what;
      if (grid->horizontalScrollBar()->maximum() == 0) {
        EXPECT_GE(head->sectionViewportPosition(glyph), 0) << what;
        EXPECT_LE(right, grid->viewport()->width()) << what;
        EXPECT_FALSE(fixed->isVisible()) << what;
        continue;
      }
      // Scrolling sideways: the fixed glyph column ends at the view's right edge, spans the
      // rows, and keeps ending there wherever the columns are scrolled to.
      ++scrolling;
      ASSERT_TRUE(fixed->isVisible()) << what;
      for (int to : {0, grid->horizontalScrollBar()->maximum() / 2, grid->horizontalScrollBar()->maximum()}) {
        grid->horizontalScrollBar()->setValue(to);
        Settle();
        // In the grid's coordinates: the fixed column over the view's right edge, down to its bottom.
        const QRect view = grid->viewport()->geometry();
        EXPECT_EQ(fixed->geometry().right(), view.right()) << what << " scrolled to " << to;
        EXPECT_GE(fixed->geometry().bottom(), view.bottom()) << what;
        EXPECT_EQ(fixed->columnWidth(glyph), grid->columnWidth(glyph)) << what;
        EXPECT_EQ(fixed->visualRect(fixed->model()->index(0, glyph)).top(),
                  grid->visualRect(grid->model()->index(0, glyph)).top())
            << what;
      }
      // Scrolled to the end, the grid's own glyph column lies under the fixed one.
      EXPECT_EQ(head->sectionViewportPosition(glyph) + head->sectionSize(glyph), grid->viewport()->width()) << what;
      // A click on the first row's fixed glyph deletes that row.
      const int rows = grid->rowCount();
      const QPoint at = fixed->visualRect(fixed->model()->index(0, glyph)).center();
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, fixed->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(fixed->viewport(), &e);
      }
      EXPECT_EQ(grid->rowCount(), rows - 1) << what;
    }
  }
  // 2001's six columns cannot all read whole in its view at this size: at least it scrolls.
  EXPECT_GE(scrolling, 1);
}

// At the default size every formula of the storm data is drawn as a fraction whose denominator
// is its base with the exponent raised after it: both under the bar and within its width, in the
// page's own font, with no sideways scrolling.
TEST_F(CalcPageLayout, EveryStormFormulaStandsUnderItsBarAtTheDefaultSize) {
  QScrollArea* box = Open(4001);
  ASSERT_TRUE(box);
  QWidget* page = box->widget();
  const auto child = [page](const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name)); };
  auto* provinces = qobject_cast<QComboBox*>(child("cbb_Province"));
  auto* cities = qobject_cast<QComboBox*>(child("cbb_City"));
  auto* list = qobject_cast<QComboBox*>(child("Cbb_FormulaInCity"));
  auto* automatic = qobject_cast<QAbstractButton*>(child("chk_AutoSelectFormula"));
  auto* view = qobject_cast<QScrollArea*>(child("ScrollBox_Formula"));
  QWidget* panel = child("PanelFormula");
  QWidget* bar = child("LineFormula");
  auto* base = qobject_cast<QLabel*>(child("LabelFormulaBottom1"));
  auto* exponent = qobject_cast<QLabel*>(child("LabelFormulaBottom2"));
  ASSERT_TRUE(provinces && cities && list && automatic && view && panel && bar && base && exponent);
  automatic->setChecked(false);
  Settle();
  const int pagePixels = QFontInfo(page->font()).pixelSize();
  // Where a label's text is drawn, in the panel's coordinates.
  const auto textRect = [panel](const QLabel* l) {
    const QRect c = l->contentsRect();
    const QFontMetrics fm(l->font());
    const int w = fm.horizontalAdvance(l->text());
    const int x = (l->alignment() & Qt::AlignRight) ? c.right() + 1 - w : c.left();
    const int y = (l->alignment() & Qt::AlignTop) ? c.top() : c.top() + (c.height() - fm.height()) / 2;
    return QRect(l->mapTo(panel, QPoint(x, y)), QSize(w, fm.height()));
  };
  int drawn = 0;
  for (int p = 0; p < provinces->count(); ++p) {
    if (provinces->itemText(p) == QStringLiteral("自定义")) continue;
    provinces->setCurrentIndex(p);
    Settle();
    for (int c = 0; c < cities->count(); ++c) {
      cities->setCurrentIndex(c);
      Settle();
      for (int f = 0; f < list->count(); ++f) {
        list->setCurrentIndex(f);
        Settle();
        if (!bar->isVisibleTo(panel) || exponent->text().isEmpty()) continue;
        const QString name = provinces->itemText(p) + cities->itemText(c) + " " + list->itemText(f) + " " +
                             base->text() + "^" + exponent->text();
        SCOPED_TRACE(name.toStdString());
        ++drawn;
        const QRect line(bar->mapTo(panel, QPoint(0, 0)), bar->size());
        const QRect b = textRect(base), e = textRect(exponent);
        EXPECT_GE(b.left(), line.left());
        EXPECT_LE(e.right(), line.right());
        EXPECT_GE(base->mapTo(panel, QPoint(0, 0)).y(), line.bottom());
        EXPECT_GE(exponent->mapTo(panel, QPoint(0, 0)).y(), line.bottom());
        // Side by side, the exponent right after its base and raised above it.
        EXPECT_LE(b.right(), e.left());
        EXPECT_LE(e.left() - b.right(), 3);
        EXPECT_LT(e.top(), b.top());
        EXPECT_GE(QFontInfo(base->font()).pixelSize(), pagePixels);
        EXPECT_GE(QFontInfo(exponent->font()).pixelSize(), pagePixels);
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
      }
    }
  }
  EXPECT_GE(drawn, 20);
}

// At the default size every calculator's title in the list shows whole inside the list, or ends
// in "…" with the whole title as its tooltip: none loses its last characters at the edge.
TEST_F(CalcPageLayout, ListTitlesShowWholeOrEndInAnEllipsis) {
  auto* list = form->findChild<QScrollArea*>(QStringLiteral("VertScrollBox_ToolButtonList"));
  ASSERT_TRUE(list);
  Settle();
  QWidget* viewport = list->viewport();
  int titles = 0, elided = 0;
  for (auto* l : list->widget()->findChildren<TElidedLabel*>(QStringLiteral("Text_ToolButton"))) {
    if (!l->isVisibleTo(list->widget())) continue;
    ++titles;
    SCOPED_TRACE(l->text().toStdString());
    const QRect c = l->contentsRect();
    EXPECT_LE(l->mapTo(viewport, c.topRight()).x(), viewport->width());
    const QString shown = l->ShownText();
    EXPECT_LE(l->fontMetrics().horizontalAdvance(shown), c.width());
    if (shown != l->text()) {
      ++elided;
      EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
      QHelpEvent due(QEvent::ToolTip, c.center(), l->mapToGlobal(c.center()));
      QApplication::sendEvent(l, &due);
      EXPECT_EQ(l->toolTip(), l->text());
    }
  }
  EXPECT_GT(titles, 60);
  std::cout << titles << " titles, " << elided << " end in an ellipsis\n";
}

}  // namespace
