#include "UnitCommonWidgets.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QTranslator>
#include <QTextLayout>
#include <QMenu>
#include <QProcess>
#include <QLineEdit>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(PressureCaptions, ReplacementRule) {
  struct Case {
    const char* text;
    const char* unit;
    const char* expected;
  };
  const Case cases[] = {
      {"mH2O/m", "KPa", "kPa/m"},  // the options file's "KPa" is written "kPa"
      {"KPa/m", "MPa", "MPa/m"},
      {"MPa/m", "mH2O", "mH2O/m"},
      {"压力(mpa)", "KPa", "压力(kPa)"},
      {"水头 MH2O", "MPa", "水头 MPa"},
      {"kpa", "mH2O", "mH2O"},
      // The metres-of-water word wins: the other unit words stay.
      {"mH2O 或 MPa", "KPa", "kPa 或 MPa"},
      {"流量(L/s)", "KPa", "流量(L/s)"},
      // A unit after a number is that number's, a limit quoted from a standard: it stays.
      {"工作压力不应低于0.05MPa。", "KPa", "工作压力不应低于0.05MPa。"},
      {"不应小于0.35MPa；不应小于0.2 MPa", "mH2O", "不应小于0.35MPa；不应小于0.2 MPa"},
      {"S5(1.25MPa)、S4(1.6MPa)", "KPa", "S5(1.25MPa)、S4(1.6MPa)"},
      {"大气压10mH2O", "MPa", "大气压10mH2O"},
      {"压力(MPa)：不应低于0.05MPa", "KPa", "压力(kPa)：不应低于0.05MPa"},
      // A quoted metres-of-water figure leaves the field's MPa to be replaced.
      {"水头(MPa)，约10mH2O", "KPa", "水头(kPa)，约10mH2O"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplacePressureUnitWord(QString::fromUtf8(c.text), QString::fromUtf8(c.unit)),
              QString::fromUtf8(c.expected))
        << c.text << " -> " << c.unit;
}

TEST(PressureCaptions, LabelsAndGridHeadersFollowTheMainUnitExceptNoChange) {
  QWidget root;
  auto* inner = new QWidget(&root);
  auto* unit = new QLabel(QStringLiteral("mH2O/m"), inner);
  unit->setObjectName(QStringLiteral("lbl_iUnit"));
  auto* kept = new QLabel(QStringLiteral("mH2O/m"), inner);
  kept->setObjectName(QStringLiteral("lbl_Unit_nochange "));
  auto* grid = new QTableWidget(1, 2, &root);
  grid->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("水损(mH2O)")));
  auto* keptHead = new QTableWidgetItem(QStringLiteral("压力(mH2O)"));
  keptHead->setData(kGridColumnNameRole, QStringLiteral("Col_PressureNOCHANGE"));
  grid->setHorizontalHeaderItem(1, keptHead);

  TOptionFunc* o = GetOptionFunc();
  const QString saved = o->PressureMainUnit;
  o->PressureMainUnit = QStringLiteral("KPa");
  ReplacePressureUnitCaptions(&root);
  EXPECT_EQ(unit->text(), QStringLiteral("kPa/m"));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("水损(kPa)"));
  o->PressureMainUnit = QStringLiteral("MPa");
  ReplacePressureUnitCaptions(&root);
  EXPECT_EQ(unit->text(), QStringLiteral("MPa/m"));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("水损(MPa)"));
  EXPECT_EQ(kept->text(), QStringLiteral("mH2O/m"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("压力(mH2O)"));
  o->PressureMainUnit = saved;
}

TEST(AutoLayout, TaggedCaptionsShareOneWidthAndInputsTheirAverage) {
  QWidget root;
  auto* rows = new QVBoxLayout(&root);
  QList<QLabel*> captions;
  for (const char* s : {"流量", "设计秒流量(L/s)", "管径"}) {
    auto* l = new QLabel(QString::fromUtf8(s));
    l->setProperty("tag", 201);
    rows->addWidget(l);
    captions << l;
  }
  auto* other = new QLabel(QStringLiteral("另一列的标题文字很长很长"));
  other->setProperty("tag", 202);
  rows->addWidget(other);
  auto* check = new QCheckBox(QStringLiteral("考虑"));
  check->setProperty("tag", 201);
  rows->addWidget(check);
  auto* e1 = new QLineEdit(&root);
  auto* e2 = new QLineEdit(&root);
  auto* fill = new QLineEdit(&root);
  e1->setProperty("tag", 301);
  e2->setProperty("tag", 301);
  fill->setProperty("tag", 301);
  fill->setProperty("align", "client");
  e1->setGeometry(0, 0, 100, 24);
  e2->setGeometry(0, 30, 200, 24);
  fill->setGeometry(0, 60, 300, 24);

  AutoLayoutColumns(&root);

  const QFontMetricsF fm(captions[1]->font());
  const int widest = static_cast<int>(std::ceil(fm.horizontalAdvance(QStringLiteral("设计秒流量(L/s)")) + 3));
  for (QLabel* l : captions) EXPECT_EQ(l->width(), widest) << l->text().toStdString();
  EXPECT_EQ(check->width(), widest + 1);  // check boxes get one more
  EXPECT_NE(other->width(), widest);
  EXPECT_EQ(e1->width(), 200);  // (100 + 200 + 300) / 3
  EXPECT_EQ(e2->width(), 200);
  EXPECT_EQ(fill->width(), 300);
}

// A scroll area of calculator-like rows: each row lays its tagged widgets out left to right and
// ends with a stretch.
struct TRowsArea {
  QScrollArea area;
  QWidget* body = new QWidget();
  QVBoxLayout* rows = new QVBoxLayout(body);
  TRowsArea() {
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFrameShape(QFrame::NoFrame);
    rows->setContentsMargins(0, 0, 0, 0);
  }
  void AddRow(std::initializer_list<std::pair<QWidget*, int>> items) {
    auto* row = new QWidget(body);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 2, 8, 2);
    h->setSpacing(4);
    for (auto [w, tag] : items) {
      w->setProperty("tag", tag);
      h->addWidget(w);
    }
    h->addStretch(1);
    rows->addWidget(row);
  }
};

// Rows in a scroll area: caption 201, control 3xx, unit 202. A row made too wide beforehand
// must not count its own excess: the room comes from the viewport.
TEST(AutoLayout, ControlsInRowsShareWhatTheViewportLeaves) {
  TRowsArea rowsArea;
  QScrollArea& area = rowsArea.area;
  QWidget* body = rowsArea.body;
  auto addRow = [&](std::initializer_list<std::pair<QWidget*, int>> items) { rowsArea.AddRow(items); };
  auto* e1 = new QLineEdit();
  auto* e2 = new QLineEdit();
  auto* e3 = new QComboBox();
  auto* joinedA = new QLineEdit();
  auto* joinedB = new QLineEdit();
  e1->setFixedWidth(900);  // a width left from before must not widen the column
  addRow({{new QLabel(QStringLiteral("流量：")), 201}, {e1, 301}, {new QLabel(QStringLiteral("L/s")), 202}});
  addRow({{new QLabel(QStringLiteral("沿程水头损失：")), 201}, {e2, 301}, {new QLabel(QStringLiteral("mH2O/m")), 202}});
  addRow({{new QLabel(QStringLiteral("管材：")), 201}, {e3, 301}});
  addRow({{new QLabel(QStringLiteral("管径：")), 201},
          {joinedA, 301},
          {new QLabel(QStringLiteral("计算内径")), 203},
          {joinedB, 302}});
  area.setWidget(body);
  area.resize(340, 400);
  area.show();
  QApplication::processEvents();
  AutoLayoutColumns(body);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();

  const int viewport = area.viewport()->width();
  auto* caption = body->findChildren<QLabel*>().front();
  const int captionW = caption->width();
  auto* unit = body->findChildren<QLabel*>()[3];  // "mH2O/m", the widest unit
  const int free = viewport - 16 - captionW - unit->width() - 2 * 4;
  EXPECT_EQ(e1->width(), free);
  EXPECT_EQ(e2->width(), free);
  EXPECT_EQ(e3->width(), free);  // same column, though its row has no unit
  EXPECT_EQ(joinedA->width() + joinedB->width(),
            viewport - 16 - captionW - body->findChildren<QLabel*>()[6]->width() - 3 * 4);
  EXPECT_LE(std::abs(joinedA->width() - joinedB->width()), 1);
  for (QLineEdit* e : body->findChildren<QLineEdit*>())
    EXPECT_LE(e->mapTo(area.viewport(), QPoint(e->width(), 0)).x(), viewport);
  EXPECT_LE(body->width(), viewport);

  area.resize(640, 400);
  QApplication::processEvents();
  AutoLayoutColumns(body);
  EXPECT_EQ(e1->width(), std::min(free + 300, 240));  // wider, up to where a unit stays beside its number
  EXPECT_EQ(caption->width(), captionW);
  area.resize(1400, 400);
  QApplication::processEvents();
  AutoLayoutColumns(body);
  EXPECT_EQ(e1->width(), 240);
}

// A row too tight for the numbers of its two edits lets the unit between them take only its own
// width, and its edits share the room by what they need; a set text wider than its edit is
// shown from its first character.
TEST(AutoLayout, ATightRowGivesItsEditsTheirNumbers) {
  TRowsArea rowsArea;
  QScrollArea& area = rowsArea.area;
  QWidget* body = rowsArea.body;
  auto addRow = [&](std::initializer_list<std::pair<QWidget*, int>> items) { rowsArea.AddRow(items); };
  auto* single = new QLineEdit(QStringLiteral("1"));
  auto* ls = new QLineEdit(QStringLiteral("1000.00"));
  auto* m3h = new QLineEdit(QStringLiteral("3600.00"));
  auto* unitLs = new QLabel(QStringLiteral("L/s"));
  addRow({{new QLabel(QStringLiteral("沿程单位水损：")), 201},
          {single, 301},
          {new QLabel(QStringLiteral("MPa/m(NOCHANGE)")), 202}});
  addRow({{new QLabel(QStringLiteral("流量：")), 201},
          {ls, 301},
          {unitLs, 202},
          {m3h, 302},
          {new QLabel(QStringLiteral("m3/h")), 203}});
  area.setWidget(body);
  area.resize(330, 300);
  area.show();
  QApplication::processEvents();
  AutoLayoutColumns(body);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  const int unitOwn = static_cast<int>(std::ceil(QFontMetricsF(unitLs->font()).horizontalAdvance(unitLs->text()) + 3));
  EXPECT_EQ(unitLs->width(), unitOwn);
  for (QLineEdit* e : {ls, m3h}) {
    SCOPED_TRACE(e->text().toStdString());
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 8);
    EXPECT_LE(e->mapTo(area.viewport(), QPoint(e->width(), 0)).x(), area.viewport()->width());
  }
  single->clearFocus();  // the one edit being typed in keeps its cursor
  single->setText(QStringLiteral("123456789012345678901234567890123456789012345678901234567890"));
  EXPECT_EQ(single->cursorPosition(), 0);
}

// A program text written again unchanged leaves the edit alone (nothing to repaint); any other
// text, or one over a selection, is written as setText writes it. Either way it counts as the
// program's.
TEST(ShownText, AnUnchangedTextLeavesTheEditAlone) {
  QLineEdit edit;
  int changes = 0;
  QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
  SetShownText(&edit, QStringLiteral("3.60"));
  EXPECT_EQ(edit.text(), "3.60");
  EXPECT_EQ(changes, 1);
  edit.setCursorPosition(1);
  edit.setModified(true);
  SetShownText(&edit, QStringLiteral("3.60"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.cursorPosition(), 1);
  EXPECT_FALSE(edit.isModified());
  edit.setSelection(0, 2);
  SetShownText(&edit, QStringLiteral("3.60"));
  EXPECT_FALSE(edit.hasSelectedText());
  SetShownText(&edit, QString());
  EXPECT_EQ(edit.text(), "");
  EXPECT_EQ(changes, 2);
  SetShownText(nullptr, QStringLiteral("1"));  // no edit: nothing happens
}

TEST(AutoLayout, GridColumnsFitTheirTextAndFillTheGrid) {
  QTableWidget grid(2, 2);
  grid.resize(600, 200);
  grid.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("管段")));
  auto* flowHead = new QTableWidgetItem(QStringLiteral("流量"));
  flowHead->setData(kGridDecimalDigitsRole, 3);
  grid.setHorizontalHeaderItem(1, flowHead);
  grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1-2")));
  grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("1.5")));
  AutoFitGridColumns(&grid);
  const int total = grid.columnWidth(0) + grid.columnWidth(1);
  EXPECT_LE(total, 560);
  EXPECT_GE(total, 558);

  // Wider than the grid: the columns keep their fitted widths (text + 20).
  QTableWidget narrow(1, 1);
  narrow.resize(60, 100);
  narrow.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("h")));
  const QString longText = QStringLiteral("很长的管段名称很长的管段名称");
  narrow.setItem(0, 0, new QTableWidgetItem(longText));
  AutoFitGridColumns(&narrow);
  EXPECT_EQ(narrow.columnWidth(0),
            static_cast<int>(std::ceil(QFontMetricsF(narrow.font()).horizontalAdvance(longText) + 20)));
}

// Fitting again after rows were appended, a cell edited, a row removed or the font changed
// gives what fitting the grid as it now stands from nothing gives.
TEST(AutoLayout, GridColumnsRefitAfterEveryKindOfChange) {
  // The header never makes a section narrower than its minimum, which follows the font.
  const auto width = [](const QTableWidget& g, const QString& s) {
    return std::max(static_cast<int>(std::ceil(QFontMetricsF(g.font()).horizontalAdvance(s) + 20)),
                    g.horizontalHeader()->minimumSectionSize());
  };
  QTableWidget grid(0, 1);
  grid.resize(60, 100);  // narrower than any text: each column keeps text + 20
  grid.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("h")));
  auto append = [&](const QString& text) {
    grid.insertRow(grid.rowCount());
    grid.setItem(grid.rowCount() - 1, 0, new QTableWidgetItem(text));
  };
  const QString shortText = QStringLiteral("1-2"), longText = QStringLiteral("很长的管段名称很长的管段名称");
  append(shortText);
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, shortText));
  append(longText);
  append(shortText);
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, longText));
  grid.item(1, 0)->setText(QStringLiteral("管段十二"));  // the widest cell shrinks
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, QStringLiteral("管段十二")));
  grid.item(1, 0)->setText(longText);
  AutoFitGridColumns(&grid);
  grid.removeRow(1);  // the widest row goes
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, shortText));
  grid.insertRow(0);  // a row before the measured ones
  grid.setItem(0, 0, new QTableWidgetItem(longText));
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, longText));
  QFont big = grid.font();
  big.setPointSizeF(big.pointSizeF() * 2);
  grid.setFont(big);
  AutoFitGridColumns(&grid);
  EXPECT_EQ(grid.columnWidth(0), width(grid, longText));
}

TEST(Measure, ComboWidthAndWrappedText) {
  QComboBox box;
  box.addItems({QStringLiteral("钢管"), QStringLiteral("内外壁热镀锌钢管"), QStringLiteral("PE")});
  const QFontMetricsF fm(box.font());
  EXPECT_DOUBLE_EQ(GetComboBoxTextWidth(&box), fm.horizontalAdvance(QStringLiteral("内外壁热镀锌钢管")) + 28);

  QRectF r(1, 1, 1, 1);
  MeasureTextRect(box.font(), QString(), r, 300);
  EXPECT_TRUE(r.isEmpty());
  MeasureTextRect(box.font(), QStringLiteral("一段会在窄框里折成好几行的说明文字"), r, 60);
  EXPECT_LE(r.width(), 60);
  EXPECT_GT(r.height(), 2 * fm.height());
}

TEST(Measure, DelayMsLetsOtherEventsRun) {
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  DelayMs(20);
  EXPECT_TRUE(fired);
}

}  // namespace

// The velocity rule, word-wrapped as the rows wrap their notes, breaks after its ";"
// separators, never inside "v≤1.5".
TEST(SeparatorBreaks, ARuleWrapsBetweenItsRules) {
  const QString rule = QStringLiteral("DN=15~20,v≤1.0;DN=25~40,v≤1.2;DN=50~70,v≤1.5;\nDN≥80,v≤1.8m/s");
  EXPECT_EQ(WithSeparatorBreaks(WithSeparatorBreaks(rule)), WithSeparatorBreaks(rule));
  QLabel label;
  const QFontMetrics fm(label.font());
  auto lines = [&](int width) {
    QString t = WithSeparatorBreaks(rule);
    t.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(t, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
    layout.endLayout();
    QStringList out;
    for (int i = 0; i < layout.lineCount(); ++i)
      out << t.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength())
                 .remove(QChar(0x200B))
                 .remove(QChar::LineSeparator);
    return out;
  };
  // Room for two rules and most of a third: the third goes whole to the next line.
  EXPECT_EQ(lines(fm.horizontalAdvance(QStringLiteral("DN=15~20,v≤1.0;DN=25~40,v≤1.2;DN=50~70,v≤")) + 4),
            (QStringList{QStringLiteral("DN=15~20,v≤1.0;DN=25~40,v≤1.2;"), QStringLiteral("DN=50~70,v≤1.5;"),
                         QStringLiteral("DN≥80,v≤1.8m/s")}));
  EXPECT_EQ(lines(fm.horizontalAdvance(QStringLiteral("DN=25~40,v≤1.2;")) + 4),
            (QStringList{QStringLiteral("DN=15~20,v≤1.0;"), QStringLiteral("DN=25~40,v≤1.2;"),
                         QStringLiteral("DN=50~70,v≤1.5;"), QStringLiteral("DN≥80,v≤1.8m/s")}));
}

// Qt's own texts (the edit's context menu) in the system's language.
TEST(QtTranslations, ContextMenusReadChinese) {
  QTranslator* t = InstallQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
  ASSERT_TRUE(t) << "qt6-translations-l10n is not installed";
  QLineEdit edit(QStringLiteral("1.5"));
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  QCoreApplication::removeTranslator(t);
  delete t;
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("复制"))) << qPrintable(texts.join(u'|'));
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("全选"))) << qPrintable(texts.join(u'|'));
  EXPECT_FALSE(InstallQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
}

// The program speaks Chinese on every machine, Qt's own texts with it: the test runs itself again
// under LANG=C (a system locale that is not Chinese) and the child reads the menu in Chinese.
TEST(QtTranslations, QtTextsReadChineseUnderLangC) {
  const char* kChild = "MERVOX_QT_TEXTS_CHILD";
  if (qEnvironmentVariableIsSet(kChild)) {
    ASSERT_NE(QLocale::system().language(), QLocale::Chinese);
    QTranslator* t = InstallQtTranslations();
    ASSERT_TRUE(t) << "qt6-translations-l10n is not installed";
    QLineEdit edit(QStringLiteral("1.5"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("复制"))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("全选"))) << qPrintable(texts.join(u'|'));
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.insert(QString::fromLatin1(name), "C");
  env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=QtTranslations.QtTextsReadChineseUnderLangC")});
  ASSERT_TRUE(child.waitForFinished(-1));
  const QString out = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(out);
  EXPECT_EQ(child.exitCode(), 0) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(out);
}
