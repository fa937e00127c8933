#pragma once

// A shown main window over every real calculator, with the what's-new panel and animations off,
// for tests that open calculator pages through the list. Everything it registers or creates is
// freed again, so the next test starts from nothing.

#include "CalcRow.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitTemplate.h"
#include "app/UnitMain.h"

#include <QApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

class TMainWindowTest : public ::testing::Test {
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
  // Opens calculator `id` through the window and gives its form once the events have settled.
  TFormTemplate* OpenForm(int id) {
    form->OpenCalculator(id);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    Tplugin_P* p = GetHostFunc()->FindPlugin(id);
    return p ? p->FForm.data() : nullptr;
  }
  std::unique_ptr<TFormKelCalculator> form;
};

// The shown rows of a calculator page stand one under another in each of their containers: none
// covers the one above it.
inline void ExpectRowsStandApart(QScrollArea* box, const std::string& what) {
  QList<TCalcRow*> rows;
  for (TCalcRow* r : box->widget()->findChildren<TCalcRow*>())
    if (r->isVisibleTo(box)) rows << r;
  std::sort(rows.begin(), rows.end(), [](const TCalcRow* a, const TCalcRow* b) { return a->y() < b->y(); });
  for (qsizetype i = 1; i < rows.size(); ++i) {
    if (rows[i]->parentWidget() != rows[i - 1]->parentWidget()) continue;
    EXPECT_GE(rows[i]->y(), rows[i - 1]->y() + rows[i - 1]->height())
        << what << " " << qPrintable(rows[i]->objectName()) << " under " << qPrintable(rows[i - 1]->objectName());
  }
}
