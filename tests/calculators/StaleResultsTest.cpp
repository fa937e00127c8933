// What a form shows belongs to the inputs it holds: a refused "计  算" leaves no result of the
// inputs before it, a limit quoted from a standard keeps its own unit whatever the main pressure
// unit, and a unit chosen after typing reads the typed text anew, as typing does. On the shipped
// data file.

#include <gtest/gtest.h>

#include "CalculatorPages.h"
#include "FormDriverClient.h"
#include "ResultGrid.h"
#include "UnitCommonWidgets.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"
#include "UnitTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

void RegisterAllPlugins();

namespace {

using mervoxtest::Drive;
using mervoxtest::TDriven;

class StaleResults : public mervoxtest::ShippedCalculatorPages {
 protected:
  // Types text into the edit as the user does, over what it holds.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty()) edit->del();
    else edit->insert(text);
  }
  // Whether a control lies in the results section of its form.
  static bool InResults(TFormTemplate* form, QWidget* w) {
    QWidget* row = w;
    while (row && row->parentWidget() != form->Layout_Content) row = row->parentWidget();
    return row && row->y() > form->LayoutJieGuo->y();
  }
  // The results the form shows: the read-only edits of its results section that hold a text and
  // the result grids that hold a row.
  static QStringList ShownResults(TFormTemplate* form) {
    QStringList shown;
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
      if (e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) && !e->text().isEmpty() && InResults(form, e))
        shown << e->objectName() + QLatin1Char('=') + e->text();
    for (TResultGrid* g : form->Panel_Child->findChildren<TResultGrid*>())
      if (g->rowCount() > 0) shown << g->objectName() + QStringLiteral(" rows");
    return shown;
  }
  // Clicks "计  算"; true when it wrote a book.
  bool Calculate(TFormTemplate* form) {
    toasts.clear();
    form->Btn_CalcNow->click();
    return !form->Memo_CalcBook->toPlainText().isEmpty();
  }
};

// ---------------------------------------------------------------- a refused "计  算"

// The refusals found, each after a calculation that showed results: the form keeps none of them.
TEST_F(StaleResults, TheRefusalsFoundShowNoEarlierResult) {
  const struct {
    QStringList steps;  // plugin id, then the steps; "计  算" and the reads are added
    const char* toast;
    QStringList results;  // result edits that must be empty
  } cases[] = {
      {{"5011", "edt_Altitude=5000"},
       "海拔高度超出表4-2的范围(0~4000m)！",
       {"edt_AtmosphericP_mH2O", "edt_FireEngineH"}},
      {{"5011", "edt_Altitude=4000", "click:Btn_CalcNow", "edt_Altitude=5000"},
       "海拔高度超出表4-2的范围(0~4000m)！",
       {"edt_AtmosphericP_mH2O", "edt_FireEngineH"}},
      {{"7005", "edt_Flow=200", "cbb_FlowType=L/s", "edt_PressureLoss_IN=0.01"},
       "出错：表格13未发现参数！请调整管径",
       {"edt_FlowKgh", "edt_FlowKgh_YanSuan", "edt_X", "edt_KB_InnerDiamter_Out", "edt_PressureLoss"}},
      {{"3009", "edt_JiangWenChiPaiShiC=120"}, "降温池排水温度不应高于锅炉排污水温度！", {"edt_YouXiaoV", "edt_JWC1"}},
      {{"1015", "cbb_UseWaterArea=#2", "edt_FineDrinkingWaterStandard=2", "edt_ServicePerson=1800",
        "edt_FlowPerWaterFaucet=0.05", "edt_NumPerWaterFaucet=13"},
       "水嘴同时使用概率p大于1，水嘴总数不足！",
       {"edt_WaterFaucetUseNum", "edt_Flow", "edt_LoopFlow"}},
      {{"3003", "StrGrid_CalcDL[1,1]=1", "click:Btn_CalcNow", "StrGrid_CalcDL[1,3]="},
       "请输入正确的数字！",
       {"edt_DesignFlow"}},
      {{"1006", "StrGrid_CalcDL[0,1]=2", "click:Btn_CalcNow", "StrGrid_CalcDL[0,1]="},
       "请输入正确的数字！",
       {"edt_CalcFlowResult"}},
      {{"1016", "edt_Pressure="}, "系统工作压力输入有误！", {"edt_PipePressure"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.join(' ').toStdString());
    QStringList reads;
    for (const QString& r : c.results) reads << QStringLiteral("get:") + r;
    const TDriven d = Drive(c.steps + QStringList{"click:Btn_CalcNow", "get:Memo_CalcBook"} + reads);
    EXPECT_EQ(d.toasts.value(d.toasts.size() - 1), QString::fromUtf8(c.toast)) << d.toasts.join('|').toStdString();
    // 5011's book view holds a fixed note rather than a calculation.
    if (c.steps.first() != "5011") {
      EXPECT_EQ(d.Get("Memo_CalcBook"), "");
    }
    for (const QString& r : c.results) EXPECT_EQ(d.Get(r), "") << r.toStdString();
  }
  // Mere typing changes no result: 5011 keeps the values of 300 m beside 5000 typed.
  const TDriven typed = Drive({"5011", "edt_Altitude=5000", "get:edt_AtmosphericP_mH2O", "get:edt_FireEngineH"});
  EXPECT_EQ(typed.Get("edt_AtmosphericP_mH2O"), "10.00");
  EXPECT_EQ(typed.Get("edt_FireEngineH"), "6.00");
  EXPECT_TRUE(typed.toasts.isEmpty()) << typed.toasts.join('|').toStdString();
}

// Every calculator, every input it lets the user empty: once emptying it makes "计  算" refuse
// (a message, no book), no result of the inputs before is left in view; typing the text back and
// "计  算" show results again.
TEST_F(StaleResults, EveryRefusedCalculationEmptiesTheResults) {
  int refusals = 0;
  QList<int> forms;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr) << id;
    if (form->Memo_CalcBook->toPlainText().isEmpty() && !Calculate(form)) continue;  // a list with no row
    if (ShownResults(form).isEmpty()) continue;
    QList<QLineEdit*> edits;
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
          !InResults(form, e) && e->window() == page.window())
        edits << e;
    for (QLineEdit* edit : edits) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(id).arg(edit->objectName()).toStdString());
      const QString original = edit->text();
      Type(edit, QString());
      // Refused: a message and no book written (5011's view keeps a note it never rewrites).
      form->Memo_CalcBook->clear();
      if (!Calculate(form) && !toasts.isEmpty()) {
        ++refusals;
        if (!forms.contains(id)) forms << id;
        EXPECT_EQ(ShownResults(form), QStringList()) << toasts.join('|').toStdString();
      }
      Type(edit, original);
      Calculate(form);
      if (ShownResults(form).isEmpty()) break;  // the text alone does not bring the form back: leave it
    }
  }
  // The sweep met the forms of single values (results in edits) that refuse an emptied input.
  EXPECT_GE(forms.size(), 58) << refusals;
}

// ---------------------------------------------------------------- limits quoted from a standard

// The limits the issue found, under each main unit, as the page shows them.
TEST(QuotedLimits, TheLimitsFoundKeepTheirUnitUnderEveryMainUnit) {
  const struct {
    const char* id;
    const char* label;
    const char* text;
  } cases[] = {
      {"6003", "Txt_Note", "系统最不利点处洒水喷头的工作压力不应低于0.05MPa。"},
      {"7003", "Txt_Note", "水雾喷头的工作压力，当用于灭火时不应小于0.35MPa；当用于防护冷却时不应小于0.2MPa"},
      {"5007", "lbl_OP1_1", "用建筑等场所，消火栓栓口动压不应小于0.35MPa，"},
      {"1016", "lbl_List", "S5(1.25MPa)、S4(1.6MPa)、S3.2(2.0MPa)、S2.5(2.5MPa)"},
  };
  for (const char* unit : {"MPa", "KPa", "mH2O"})
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id, unit).toStdString());
      const QString get = QStringLiteral("get:") + c.label;
      const TDriven d = Drive({"--option", QStringLiteral("PressureMainUnit=") + unit, c.id, get});
      EXPECT_TRUE(d.Get(c.label).contains(QString::fromUtf8(c.text))) << d.Get(c.label).toStdString();
    }
}

// Every label and grid heading of every calculator under each main unit: a number followed by a
// pressure unit reads as it did under MPa, so no quoted figure is relabelled; and a calculation
// followed by the next showing changes no label.
TEST_F(StaleResults, NoQuotedFigureIsRelabelledByTheMainUnit) {
  static const QRegularExpression quoted(QStringLiteral("\\d[\\d.]*\\s*(mH2O|MPa|kPa)"),
                                         QRegularExpression::CaseInsensitiveOption);
  const auto figures = [](const QString& text) {
    QStringList found;
    for (auto it = quoted.globalMatch(text); it.hasNext();) found << it.next().captured(0);
    return found;
  };
  const auto texts = [](TFormTemplate* form) {
    QMap<QString, QString> t;
    int n = 0;
    for (QLabel* l : form->Panel_Child->findChildren<QLabel*>())
      t.insert(QStringLiteral("%1#%2").arg(l->objectName()).arg(n++), l->text());
    for (QTableWidget* g : form->Panel_Child->findChildren<QTableWidget*>())
      for (int c = 0; c < g->columnCount(); ++c)
        if (QTableWidgetItem* h = g->horizontalHeaderItem(c))
          t.insert(QStringLiteral("%1[%2]#%3").arg(g->objectName()).arg(c).arg(n++), h->text());
    return t;
  };
  int seen = 0;
  for (const char* unit : {"KPa", "mH2O"})
    for (int id : GetHostFunc()->List_Plugin.keys()) {
      GetOptionFunc()->PressureMainUnit = QStringLiteral("MPa");
      TFormTemplate* form = Open(id);
      ASSERT_NE(form, nullptr) << id;
      const QMap<QString, QString> before = texts(form);
      GetOptionFunc()->PressureMainUnit = QString::fromLatin1(unit);
      ReplacePressureUnitCaptions(form->Panel_Child);
      const QMap<QString, QString> shown = texts(form);
      for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(id).arg(it.key(), unit).toStdString());
        const QStringList f = figures(it.value());
        seen += int(f.size());
        EXPECT_EQ(figures(shown.value(it.key())), f) << shown.value(it.key()).toStdString();
      }
      form->Btn_CalcNow->click();
      ReplacePressureUnitCaptions(form->Panel_Child);
      EXPECT_EQ(texts(form), shown) << id << " " << unit;
    }
  GetOptionFunc()->PressureMainUnit = QStringLiteral("MPa");
  EXPECT_GE(seen, 8);  // the notes of 6003, 7003, 5007 and 1016's series at least
}

// ---------------------------------------------------------------- a unit chosen after typing

// 1016: a temperature typed, then its unit chosen, is read in that unit, with its coefficient:
// 25 ℃ on PP-R gives f = 1.0 + (0.84 - 1.0)·(25 - 20)/(30 - 20) = 0.92, and PN = 1.5·0.5/0.92.
TEST(UnitAfterTyping, TheTemperatureOf1016IsReadInTheUnitChosenAfterIt) {
  const struct {
    const char* text;
    const char* unit;
    const char* f;
    const char* pn;
  } cases[] = {
      {"77", "℉", "0.92", "0.8152"},
      {"298.15", "K", "0.92", "0.8152"},
      {"86", "℉", "0.84", "0.8929"},  // 30 ℃: 1.5·0.5/0.84
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TDriven d =
        Drive({"--option", "DecimalDigits=4", "1016", "edt_Pressure=0.5", QStringLiteral("edt_Temperature=") + c.text,
               QStringLiteral("cbb_TemperatureType=") + c.unit, "click:Btn_CalcNow", "get:edt_ReductionCoefficient",
               "get:edt_PipePressure"});
    EXPECT_EQ(d.Get("edt_ReductionCoefficient"), c.f);
    EXPECT_EQ(d.Get("edt_PipePressure"), c.pn);
  }
  // A unit that puts the typed text out of range is refused in the words typing uses.
  const TDriven out =
      Drive({"1016", "edt_Temperature=25", "cbb_TemperatureType=K", "click:Btn_CalcNow", "get:edt_PipePressure"});
  EXPECT_EQ(out.toasts.value(0), "工作温度输入有误(20~40℃)！");
  EXPECT_EQ(out.Get("edt_PipePressure"), "");
}

// Every input of every calculator with a unit combo: a text typed, then another unit chosen, gives
// the form (its fields, its book) that choosing the unit first and typing the text after gives.
TEST_F(StaleResults, AUnitChosenAfterTypingReadsTheTextAsTypingDoes) {
  const auto state = [](TFormTemplate* form) {
    QStringList s;
    for (QLineEdit* e : form->Panel_Child->findChildren<QLineEdit*>())
      if (!qobject_cast<QComboBox*>(e->parentWidget())) s << e->objectName() + QLatin1Char('=') + e->text();
    s << form->Memo_CalcBook->toPlainText();
    return s;
  };
  int compared = 0;
  for (int id : GetHostFunc()->List_Plugin.keys()) {
    TFormTemplate* form = Open(id);
    ASSERT_NE(form, nullptr) << id;
    for (const TCalcRowDesc& d : form->RowDescs()) {
      auto* edit = qobject_cast<QLineEdit*>(d.control.data());
      QComboBox* unit = d.unitCombo;
      if (d.kind != TRowKind::Input || !edit || !unit || !edit->isVisible() || !unit->isEnabled()) continue;
      const QString original = edit->text();
      const int first = unit->currentIndex();
      for (const QString& text : {original, QStringLiteral("77"), QStringLiteral("298.15")})
        for (int other = 0; other < unit->count(); ++other) {
          if (other == first) continue;
          SCOPED_TRACE(QStringLiteral("%1 %2=%3 then %4")
                           .arg(id)
                           .arg(edit->objectName(), text, unit->itemText(other))
                           .toStdString());
          unit->setCurrentIndex(first);
          Type(edit, text);
          unit->setCurrentIndex(other);
          Calculate(form);
          const QStringList afterUnit = state(form);
          Type(edit, QString());
          Type(edit, text);
          Calculate(form);
          EXPECT_EQ(afterUnit, state(form));
          ++compared;
        }
      unit->setCurrentIndex(first);
      Type(edit, original);
    }
  }
  EXPECT_GE(compared, 100);
}

}  // namespace
