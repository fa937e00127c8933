#pragma once
// In-process scaffolding of the calculator form tests: every plugin registered afresh over a
// fixture data file, a page that hosts a calculator's panel as the main window does, and the
// toasts shown meanwhile.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace mervoxtest {

class CalculatorPages : public ::testing::Test {
 protected:
  // The fixture data file (its folder name and SQL) and the calculators whose forms the tests open.
  CalculatorPages(QString dbName, QString sql, QList<int> ids)
      : dbName_(std::move(dbName)), sql_(std::move(sql)), ids_(std::move(ids)) {}

  void SetUp() override {
    // Options another test left (decimals, units) would change what the pages show.
    GetOptionFunc()->ResetOptionDefaults();
    ASSERT_EQ(UseFixtureDb(dbName_, sql_), "");
    FreeHostFunc();
    RegisterAllPlugins();
    SetToastObserver([this](const QString& t) { toasts << t; });
    page.resize(350, 617);
    page.show();
  }
  void TearDown() override {
    SetToastObserver(nullptr);
    for (int id : ids_)
      if (Tplugin_P* p = GetHostFunc()->FindPlugin(id)) {
        p->GivePanelBack();
        if (p->FForm) delete p->FForm.data();
      }
    FreeHostFunc();
    DropFixtureDb();
  }
  // Shows calculator `id` in the page as a click in the list does; its form.
  TFormTemplate* Open(int id) {
    GetHostFunc()->ShowPlugInterface(&page, id);
    Tplugin_P* p = GetHostFunc()->FindPlugin(id);
    return p ? p->FForm.data() : nullptr;
  }

  QWidget page;
  QStringList toasts;

 private:
  QString dbName_;
  QString sql_;
  QList<int> ids_;
};

// The calculators' forms on the data file shipped beside the programs (bin/data.dll), each opened
// afresh, with the options at their defaults.
class ShippedCalculatorPages : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeDB();
    GetOptionFunc()->ResetOptionDefaults();
    GetOptionFunc()->Path_DB = QStringLiteral(MERVOX_BIN_DIR "/data.dll");
    FreeHostFunc();
    RegisterAllPlugins();
    SetAnimationsEnabled(false);
    SetToastObserver([this](const QString& t) { toasts << t; });
    page.resize(350, 617);
    page.show();
  }
  void TearDown() override {
    SetToastObserver(nullptr);
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    FreeDB();
    GetOptionFunc()->ResetOptionDefaults();
  }
  // Shows calculator `id` in the page with a form made afresh (nothing typed before); its form.
  TFormTemplate* Open(int id) {
    if (Tplugin_P* p = GetHostFunc()->FindPlugin(id); p && p->FForm) {
      p->GivePanelBack();
      delete p->FForm.data();
    }
    GetHostFunc()->ShowPlugInterface(&page, id);
    Tplugin_P* p = GetHostFunc()->FindPlugin(id);
    return p ? p->FForm.data() : nullptr;
  }

  QWidget page;
  QStringList toasts;
};

}  // namespace mervoxtest
