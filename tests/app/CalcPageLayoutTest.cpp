// Every registered calculator hosted in the main window at its default size: the rows fit the
// page's viewport (vertical scrolling is fine, horizontal overflow is not), the section headers
// show their text, and a wider window gives the input columns more room.

#include "app/UnitMain.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CalcPageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeHostFunc();
    FreeOptionFunc();
    SetAnimationsEnabled(false);
    WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
    RegisterAllPlugins();
    form.reset(new TFormKelCalculator());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
  }
  void TearDown() override {
    form.reset();
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    FreeOptionFunc();
  }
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
  std::unique_ptr<TFormKelCalculator> form;
};

TEST_F(CalcPageLayout, EveryCalculatorFitsItsPageAtTheDefaultWindowSize) {
  ASSERT_EQ(form->size(), QSize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight));
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_FALSE(ids.isEmpty());
  for (int id : ids) {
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
      if (qobject_cast<QTableWidget*>(w)) EXPECT_GE(w->width(), viewport->width() - 40) << id << " grids take their row";
      const int tag = w->property("tag").toInt();
      if (tag >= 301 && tag <= 311 && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) {
        EXPECT_GE(w->width(), 24) << id << " " << qPrintable(w->objectName());
        ++checked;
      }
    }
    // The smallest calculators have three fields (one input, two results).
    EXPECT_GE(checked, 3) << id;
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

TEST_F(CalcPageLayout, CaptionsShareOneColumnAndAWiderWindowWidensTheInputs) {
  QScrollArea* box = Open(1001);
  ASSERT_TRUE(box);
  auto width = [&](const char* name) { return box->widget()->findChild<QWidget*>(QString::fromLatin1(name))->width(); };
  const int caption = width("lbl_Flow");
  for (const char* n : {"lbl_SystemType", "lbl_HWCoefficient", "lbl_PipeLength", "lbl_FlowSpeed"}) EXPECT_EQ(width(n), caption) << n;
  // The edits of one column share a width, and the unit after them stays on the page.
  const int narrow = width("edt_Flow");
  for (const char* n : {"edt_HWCoefficient", "edt_PipeLength", "edt_FlowSpeed", "edt_PressureLossAll"})
    EXPECT_EQ(width(n), narrow) << n;
  form->resize(TFormKelCalculator::kDesignWidth + 300, TFormKelCalculator::kDesignHeight);
  Settle();
  EXPECT_EQ(width("lbl_Flow"), caption);
  EXPECT_GE(width("edt_Flow"), narrow + 250);
  EXPECT_EQ(width("edt_FlowSpeed"), width("edt_Flow"));
  form->resize(TFormKelCalculator::kDesignWidth, TFormKelCalculator::kDesignHeight);
  Settle();
  EXPECT_EQ(width("edt_Flow"), narrow);
}

}  // namespace
