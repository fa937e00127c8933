// Every calculator on a damaged data file, or with none or something else in its place: opened,
// given "计  算" and any choice of its combos, it says the one message of the data file once each
// time and nothing else (never a field's message or a data error that follows from it), and shows
// no result and no book.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "DBFixture.h"
#include "DeleteGlyphGrid.h"
#include "PanelHosts.h"
#include "ResultGrid.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <functional>

#include <sys/stat.h>

namespace {

const QString kDamaged = QStringLiteral("数据文件已损坏，请重新安装");

// The pages over a fixture data file; each test points the data file at a damaged copy.
class DamagedDataFile : public mervoxtest::CalculatorPages {
 protected:
  DamagedDataFile() : CalculatorPages("damaged-data-file", QString(), {}) {}
  void SetUp() override {
    CalculatorPages::SetUp();
    SetAnimationsEnabled(false);
  }
  void Close(int id) {
    if (Tplugin_P* p = GetHostFunc()->FindPlugin(id); p && p->FForm) {
      p->GivePanelBack();
      delete p->FForm.data();
    }
  }
  // What the form shows as results: the declared result edits that hold a text, the result grids
  // that hold a row, and the book.
  static QStringList ShownResults(TFormTemplate* form) {
    QStringList shown;
    for (const TCalcRowDesc& d : form->RowDescs())
      if (auto* e = qobject_cast<QLineEdit*>(d.control.data()); d.kind == TRowKind::Result && e && !e->text().isEmpty())
        shown << e->objectName() + QLatin1Char('=') + e->text();
    for (TResultGrid* g : form->Panel_Child->findChildren<TResultGrid*>())
      if (g->rowCount() > 0) shown << g->objectName() + QStringLiteral(" rows");
    if (!form->Memo_CalcBook->toPlainText().isEmpty()) shown << QStringLiteral("book");
    return shown;
  }
};

TEST_F(DamagedDataFile, EveryCalculatorSaysTheDamageOnceAndShowsNoResult) {
  const QString shipped = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
  const qint64 size = QFileInfo(shipped).size();
  ASSERT_GT(size, 3 * 4096);
  const QString damaged = QDir(mervoxtest::MakeTempDir("damaged-every")).filePath(QStringLiteral("data.dll"));
  const auto copy = [&shipped, &damaged](std::function<void(QByteArray&)> damage) {
    return [&shipped, &damaged, damage] { mervoxtest::WriteDamagedCopy(shipped, damaged, damage); };
  };
  const QString notThere = QStringLiteral("数据库错误：找不到数据文件“%1”，请重新安装").arg(damaged);
  // The ways a copy gets damaged, or something else stands in its place, taken in turn over the
  // calculators; each says its one message.
  const struct {
    const char* what;
    std::function<void()> make;
    QString says;
  } damages[] = {
      {"one bit flipped in the middle", copy([size](QByteArray& b) { b[size / 2] = char(b[size / 2] ^ 0x10); }),
       kDamaged},
      {"cut to its first page", copy([](QByteArray& b) { b.truncate(4096); }), kDamaged},
      {"its second page garbage", copy([](QByteArray& b) { b.replace(4096, 4096, QByteArray(4096, '\x5a')); }),
       kDamaged},
      {"not there", [] {}, notThere},
      {"a folder in its place", [&damaged] { ASSERT_TRUE(QDir().mkdir(damaged)); }, kDamaged},
      {"a link to a device", [&damaged] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), damaged)); }, kDamaged},
      // Opened without waiting for a writer, which never comes.
      {"a FIFO", [&damaged] { ASSERT_EQ(mkfifo(QFile::encodeName(damaged).constData(), 0600), 0); }, kDamaged},
  };
  constexpr size_t kDamages = std::size(damages);
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_GE(ids.size(), 70);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const int id = ids[i];
    const auto& d = damages[size_t(i) % kDamages];
    SCOPED_TRACE(QStringLiteral("%1, %2").arg(id).arg(QString::fromUtf8(d.what)).toStdString());
    FreeDB();
    if (QFileInfo(damaged).isDir() && !QFileInfo(damaged).isSymLink()) {
      QDir().rmdir(damaged);
    } else {
      QFile::remove(damaged);
    }
    ASSERT_FALSE(QFileInfo(damaged).exists() || QFileInfo(damaged).isSymLink());
    d.make();
    GetOptionFunc()->Path_DB = damaged;
    const QStringList says{d.says};

    toasts.clear();
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(toasts, says) << "opened";
    EXPECT_EQ(ShownResults(form), QStringList()) << "opened";

    toasts.clear();
    form->Btn_CalcNow->click();
    EXPECT_EQ(toasts, says) << "计  算";
    EXPECT_EQ(ShownResults(form), QStringList()) << "计  算";

    // A combo whose change reads the data file or calculates again says the damage once, and
    // one whose change does neither says nothing.
    for (QComboBox* combo : form->Panel_Child->findChildren<QComboBox*>()) {
      if (combo->count() < 2 || !combo->isEnabled()) continue;
      toasts.clear();
      combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
      EXPECT_TRUE(toasts.isEmpty() || toasts == says)
          << combo->objectName().toStdString() << ": " << toasts.join('|').toStdString();
      EXPECT_EQ(ShownResults(form), QStringList()) << combo->objectName().toStdString();
    }
    Close(id);
  }
}

// Every button that takes values from the data file (a row list's "添  加", the counts of a
// fixture panel, whose rows it read) and the storm-formula editor's "添  加" say the damage, once,
// on a damaged one, and change nothing: no row added, no edit written.
TEST_F(DamagedDataFile, EveryButtonWritingFromItSaysTheDamageAndChangesNothing) {
  const struct {
    int id;
    const char* opener;  // the button that opens the panel holding it, or empty
    const char* button;
  } cases[] = {
      {1003, "", "btn_AddGJ"},
      {1004, "", "btnAdd"},
      {1005, "", "btn_Add"},
      {1007, "", "btn_Add"},
      {2001, "", "btnAdd"},
      {2002, "", "btnAdd"},
      {3005, "", "btn_Add"},
      {3008, "", "btn_AddSubPipe"},
      {4002, "", "btn_Add"},
      {5004, "", "btn_AddGJ"},
      {6002, "", "btn_AddGJ"},
      {7002, "", "btn_AddGJ"},
      {60004, "", "btn_AddGJ"},
      {1004, "btn_CalcDLPerHouse", "btn_ReturnAllDL"},
      {1005, "btn_CalcDL", "btn_ReturnAllDL"},
      {3002, "btn_CalcDL", "btn_ReturnAllDL"},
      {4001, "btn_NewRainFormula", "btn_AddCustomStorm"},
  };
  // What a click could change: the row lists' rows and the texts of the edits a user types into.
  const auto state = [](TFormTemplate* form) {
    QStringList s;
    for (TDeleteGlyphGrid* g : form->Panel_Child->findChildren<TDeleteGlyphGrid*>())
      s << g->objectName() + QStringLiteral(" rows ") + QString::number(g->rowCount());
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
      if (!e->isReadOnly()) s << e->objectName() + QLatin1Char('=') + e->text();
    return s;
  };
  const QString damaged = QDir(mervoxtest::MakeTempDir("damaged-buttons")).filePath(QStringLiteral("data.dll"));
  mervoxtest::WriteDamagedCopy(QStringLiteral(MERVOX_BIN_DIR "/data.dll"), damaged,
                               [](QByteArray& b) { b.truncate(4096); });
  FreeDB();
  GetOptionFunc()->Path_DB = damaged;
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id).arg(QString::fromUtf8(c.button)).toStdString());
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    if (*c.opener) form->Control<QAbstractButton>(QString::fromUtf8(c.opener))->click();
    auto* button = form->Control<QAbstractButton>(QString::fromUtf8(c.button));
    ASSERT_NE(button, nullptr);
    const QStringList before = state(form);
    toasts.clear();
    button->click();
    EXPECT_EQ(toasts, QStringList{kDamaged});
    EXPECT_EQ(state(form), before);
    Close(c.id);
  }
}

// A look-up panel over a table of a damaged data file says the damage, never that the table has
// no rows for the user to type in by hand, and nothing else.
TEST_F(DamagedDataFile, ALookupPanelSaysTheDamageInPlaceOfItsList) {
  const QString damaged = QDir(mervoxtest::MakeTempDir("damaged-panels")).filePath(QStringLiteral("data.dll"));
  mervoxtest::WriteDamagedCopy(QStringLiteral(MERVOX_BIN_DIR "/data.dll"), damaged,
                               [](QByteArray& b) { b.truncate(4096); });
  FreeDB();
  GetOptionFunc()->Path_DB = damaged;
  const struct {
    int id;
    const char* button;
    const char* panel;
  } cases[] = {
      {15001, "QKBtn_k1", "Layout_QueryA"},
      {15002, "QKBtn_B5", "Layout_QueryB5"},
      {15003, "QKBtn_Kp", "Layout_QueryA"},
      {10001, "QKBtn_GetAvarageTemp", "Layout_GetAverageTemp"},
      {10003, "QKBtn_GetDewTemp", "Layout_GetTemperature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TFormTemplate* form = Open(c.id);
    ASSERT_NE(form, nullptr);
    toasts.clear();
    form->Control<QAbstractButton>(QString::fromUtf8(c.button))->click();
    EXPECT_TRUE(toasts.isEmpty() || toasts == QStringList{kDamaged}) << toasts.join('|').toStdString();
    auto* panel = form->Control<TLookupPanel>(QString::fromUtf8(c.panel));
    ASSERT_NE(panel, nullptr);
    // Either the panel stays shut and the damage is said, or it opens with the damage as its line.
    if (panel->IsOpen()) {
      auto* line = panel->findChild<QLabel*>(QStringLiteral("lbl_EmptyTable"));
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->isVisible());
      EXPECT_EQ(line->text(), kDamaged);
    } else {
      EXPECT_EQ(toasts, QStringList{kDamaged});
    }
    Close(c.id);
  }
}

}  // namespace
