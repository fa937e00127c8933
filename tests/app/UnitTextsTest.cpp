// The unit texts each calculator shows beside its fields, in its unit lists and in its book, as
// the quantity they follow is measured and as the units are written: a heat rate in W, a force
// in kgf, kilopascal as "kPa", a standard's code as it is published.

#include "MainWindowFixture.h"
#include "RowBuilder.h"
#include "UnitCommonWidgets.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class UnitTexts : public TMainWindowTest {
 protected:
  TFormTemplate* Open(int id) { return OpenForm(id); }
  // The unit a form shows beside `control`: its row's unit label, or the items of its unit combo
  // (or of the combo itself) joined by "|".
  static QString UnitOf(TFormTemplate* f, const QString& control) {
    for (const TCalcRowDesc& d : f->RowDescs()) {
      if (d.unitCombo && d.unitCombo->objectName() == control) return Items(d.unitCombo);
      if (d.controlName != control) continue;
      if (auto* c = qobject_cast<QComboBox*>(d.control.data())) return Items(c);
      if (d.unitLabel) return d.unitLabel->text();
    }
    if (auto* l = f->Control<QLabel>(control)) return l->text();
    return QStringLiteral("<no %1>").arg(control);
  }
  // The form's labels, its hosted panel's included (the page holds the panel, not the form).
  static QSet<const QLabel*> Labels(const TFormTemplate* f) {
    QSet<const QLabel*> all;
    for (const QLabel* l : f->findChildren<QLabel*>()) all.insert(l);
    if (f->Panel_Child)
      for (const QLabel* l : f->Panel_Child->findChildren<QLabel*>()) all.insert(l);
    return all;
  }
  static QString Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items.join(u'|');
  }
  // The book's template without its placeholders: the texts it prints as they are.
  static QString BookTexts(int id) {
    QFile f(TFormTemplate::BookResourceOf(id));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    static const QRegularExpression kPlaceholder(QStringLiteral("<--(?:[^<>]|<--[^<>]*-->)*-->"));
    return QString::fromUtf8(f.readAll()).remove(kPlaceholder);
  }
};

// Per calculator: what a field's unit reads, or a text its book prints.
TEST_F(UnitTexts, EachCalculatorWritesItsUnitsAsTheQuantityIsMeasured) {
  const struct {
    int id;
    const char* control;  // null: the book
    const char* text;
  } cases[] = {
      // A heat rate: kJ/h ÷ 3.6 is a power, in W.
      {2001, "edt_HeatConsumptionPerHour_wh", "W"},
      {2001, nullptr, "=<--> (W)"},
      {2002, "edt_HeatConsumptionPerHour_wh", "W"},
      {2002, nullptr, "= <--> W"},
      {2004, "edt_HeatConsumptionPerHour_wh", "W"},
      {2004, "edt_Pump_WH", "W"},
      {2004, nullptr, "=<--> (W)"},
      // 4001's storm intensity: litres per second and hectare (hm²), millimetres per hour.
      {4001, nullptr, "(L/(s·hm²)) = (mm/h)"},
      // Codes of the highway standards as published: JTG/T.
      {3004, "Cbb_CalcReference", "《室外排水设计标准》GB50014-2021 5.2|《公路排水设计规范》JTG/T D33-2012 9.2"},
      {15001, nullptr, "《公路涵洞设计规范》(JTG/T 3365-02—2020)第6.2条"},
      {15001, nullptr, "适用于汇水面积小于100km2的小流域"},
      {15002, nullptr, "(JTG/T 3365-02—2020)"},
      {15003, nullptr, "(JTG/T 3365-02—2020)"},
      // A force in kgf; a pressure in kgf/cm2.
      {5006, "edt_Reaction", "kgf"},
      {5010, "edt_ShuiChuiPressure_Kgfcm2", "kgf/cm2"},
      // A thermal conductivity in W/(m·℃), as the book gives it.
      {10001, "edt_HeatConductivityCoefficient", "W/(m·℃)"},
      {10001, nullptr, "[W/(m·℃)]"},
      // Kilopascal: "kPa" in unit lists, labels and books.
      {1001, nullptr, "(kPa/m)"},
      {1008, "cbb_PressureUnit",
       "兆帕（MPa）|千帕（kPa）|米水柱（mH2O）|公斤力/平方厘米（kgf/cm2）|巴（bar）|磅力/平方英寸（PSI）"},
      {1009, "cbb_PressureLossZ_Unit", "MPa|kPa|mH2O"},
      {11002, "cbb_BaoHeP_Unit", "MPa|kPa|Pa|mH2O"},
      {60002, "cbb_StandardP0Type", "MPa|kPa|Pa|mH2O"},
      {60002, nullptr, "一般取101.325kPa"},
      {60003, "edt_PressureOut_KPa", "kPa"},
      // Kilowatt "kW", kilogram "kg", tonne "t".
      {11001, "edt_PumpZhouPower", "kW"},
      {11001, "edt_UsePumpPower", "kW"},
      {11001, "edt_MiDu", "kg/m3"},
      {1010, "edt_Midu", "kg/m3"},
      {2005, "edt_Midu_Cold", "kg/m3"},
      {7005, "cbb_FlowType", "L/s|m3/h|m3/s|kg/h"},
      {7005, "edt_FlowKgh", "kg/h"},
      {3009, "edt_ZhengFaLiang", "t/h"},
      // A caption names its quantity, whatever its unit label shows.
      {1010, "lbl_MiduCaption", "水的密度："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (!c.control) {
      const QString book = BookTexts(c.id);
      const QString want = QString::fromUtf8(c.text).remove(QStringLiteral("<-->"));
      EXPECT_TRUE(book.contains(want)) << c.id << " book lacks " << c.text;
      continue;
    }
    TFormTemplate* f = Open(c.id);
    ASSERT_TRUE(f) << c.id;
    const QString unit = UnitOf(f, QString::fromLatin1(c.control));
    EXPECT_EQ(unit.toStdString(), c.text) << c.id << " " << c.control;
  }
}

// No calculator shows or prints a unit in the spellings that were wrong, and the main pressure
// unit "KPa" of an options file reaches captions as "kPa" (the file keeps its spelling).
TEST_F(UnitTexts, NoCalculatorWritesAWrongSpelling) {
  static const QRegularExpression kWrong(QStringLiteral(
      "KPa|W/h\\b|Kgf|100Km2|L/S\\.ha|mm/H\\b|JTGT|(?<![A-Za-z])KW(?![A-Za-z])|Kg/m3|Kg/h|(?<![A-Za-z])T/h"));
  GetOptionFunc()->PressureMainUnit = QStringLiteral("KPa");
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    SCOPED_TRACE(id);
    const QString book = BookTexts(id);
    EXPECT_FALSE(book.contains(kWrong)) << id << " book: " << kWrong.match(book).captured().toStdString();
    TFormTemplate* f = Open(id);
    ASSERT_TRUE(f) << id;
    for (const QLabel* l : Labels(f))
      EXPECT_FALSE(l->text().contains(kWrong))
          << id << " " << l->objectName().toStdString() << ": " << l->text().toStdString();
    for (const QComboBox* c : f->findChildren<QComboBox*>())
      EXPECT_FALSE(Items(c).contains(kWrong)) << id << " " << c->objectName().toStdString();
  }
  EXPECT_EQ(GetOptionFunc()->PressureMainUnit, QStringLiteral("KPa"));
}

// A caption names what stands beside it: 2003's city look-up gives the latitude (纬度, not 维度
// "dimension"), and each fixture list heads its names as supply or drainage fixtures.
TEST_F(UnitTexts, LookUpCaptionsNameWhatTheyShow) {
  Open(2003);
  QStringList texts;
  for (const QLabel* l : form->CalculatorPage(2003)->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("纬度："))) << texts.join(u'|').toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("维度：")));
  const struct {
    int id;
    const char* heading;
  } lists[] = {{1004, "给水配件名称"}, {1005, "给水配件名称"}, {3002, "排水配件名称"}};
  for (const auto& c : lists) {
    Open(c.id);
    auto* grid = form->CalculatorPage(c.id)->findChild<QTableWidget*>(QStringLiteral("StrGrid_CalcDL"));
    ASSERT_TRUE(grid && grid->horizontalHeaderItem(0)) << c.id;
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8(c.heading)) << c.id;
  }
}

}  // namespace
