/*
 * Picks a storm-intensity formula for a city, by hand or from return period P and duration t, and
 * feeds its coefficients with the site inputs to a rain-flow and pipe-size calculation. Choices
 * cascade: a new province refills the cities, and a new city reloads formulas_, whose current
 * formula is both drawn as a fraction and read by the key callbacks when a calculation runs.
 * FormCreate must have the user's formulas and the preset P and t ready before it fills the
 * provinces, because that fill already runs the cascade. A side editor maintains
 * List_CustomStormF, and closing it after a change reloads the cascade.
 */
#include "calculators/rain/Unit04001.h"

#include "DictKeys.h"
#include "UnitCalcPlugin.h"
#include "UnitSubFunc.h"
#include "calculators/common/PipeSectionRows.h"
#include "calculators/rain/Unit04001Func.h"

#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitCommonWidgets.h"
#include "UnitOptionFunc.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Unit04001 {
// Style one, A(1+C lgP)/(t+b)^n, as the renderer tells the styles apart.
bool IsStyleOne(const TStormFObj& f) {
  // The style-two flag wins when both flags are set, and a first coefficient of "@" rules style
  // one out even where its flag is present. Callers use this test before they read c as a number.
  return !(f.Formula_Type & StormFormula::kStyleTwo) && (f.Formula_Type & StormFormula::kStyleOne) &&
         TrimWs(f.a1) != QStringLiteral("@");
}

// Appended as the last entry of the formula list in automatic mode; SetLastFormulaItem then
// overwrites it with what was really chosen.
const QString kTemporaryItem = QStringLiteral("临时");
// Serves twice: as the text of the last list entry and as the text drawn in place of the fraction.
const QString kNoMatchingFormula = QStringLiteral("没有对应的公式");
}  // namespace Unit04001

namespace {
// Room kept beside the widest part of the fraction, so the bar reaches past its text.
constexpr double kFormulaMidMargin = 4;
// How much longer than its texts the bar may grow in a wide page.
constexpr int kFormulaBarSlack = 40;
}  // namespace

// Widgets get their starting values before the signals are connected near the end, so no handler
// runs while the page is half built. The province, city and formula lists stay empty here;
// FormCreate fills them.
TForm04001::TForm04001() {
  SetFormulaRoutine(Unit04001Func::Calc);
  cbb_Province = AddCombo(QStringLiteral("省/直辖市："), QStringLiteral("cbb_Province"), {}).ComboBox();
  cbb_City = AddCombo(QStringLiteral("市/地："), QStringLiteral("cbb_City"), {}).ComboBox();
  Cbb_FormulaInCity = AddCombo(QStringLiteral("公式列表："), QStringLiteral("Cbb_FormulaInCity"), {}).ComboBox();
  // The automatic choice and the editor's button under the list: a page as narrow as a phone's
  // leaves the list no room beside them.
  auto* autoSelect = new QCheckBox(QStringLiteral("自动选择"));
  autoSelect->setObjectName(QStringLiteral("chk_AutoSelectFormula"));
  chk_AutoSelectFormula = autoSelect;
  autoSelect->setChecked(true);
  autoSelect->setToolTip(QStringLiteral("根据PT选择公式"));
  auto* newFormula = new TQKColorButton();
  newFormula->setObjectName(QStringLiteral("btn_NewRainFormula"));
  newFormula->setText(QStringLiteral("+"));
  newFormula->setToolTip(QStringLiteral("自定义暴雨强度公式"));
  TCalcRow* choice = AddCustomRow(QStringLiteral("Layout_AutoSelectFormula"));
  choice->Add(autoSelect);
  choice->Add(newFormula);

  // The formula drawn as a fraction: symbol, numerator over a bar over denominator and exponent,
  // unit. When no formula is drawn the panel shows a text in its place.
  PanelFormula = new QLabel();
  PanelFormula->setObjectName(QStringLiteral("PanelFormula"));
  PanelFormula->setAlignment(Qt::AlignCenter);
  // The layout sits on a label, so the same widget can hold the fraction's parts or, with the
  // parts hidden, show a plain text of its own. ShowFormulaParts switches between the two.
  auto* outer = new QHBoxLayout(PanelFormula);
  outer->setContentsMargins(4, 0, 4, 0);
  outer->setSpacing(2);
  const auto label = [](const QString& name, Qt::Alignment align) {
    auto* l = new QLabel();
    l->setObjectName(name);
    l->setAlignment(align);
    return l;
  };
  LabelFormulaLeft = label(QStringLiteral("LabelFormulaLeft"), Qt::AlignRight | Qt::AlignVCenter);
  PanelMid = new QFrame();
  PanelMid->setObjectName(QStringLiteral("PanelMid"));
  auto* mid = new QVBoxLayout(PanelMid);
  mid->setContentsMargins(0, 0, 0, 0);
  mid->setSpacing(0);
  LabelFormulaTop = label(QStringLiteral("LabelFormulaTop"), Qt::AlignCenter);
  auto* bar = new QFrame();
  bar->setObjectName(QStringLiteral("LineFormula"));
  bar->setFrameShape(QFrame::HLine);
  PanelBottom = new QFrame();
  PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
  auto* bottom = new QHBoxLayout(PanelBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  LabelFormulaBottom1 = label(QStringLiteral("LabelFormulaBottom1"), Qt::AlignRight | Qt::AlignVCenter);
  LabelFormulaBottom2 = label(QStringLiteral("LabelFormulaBottom2"), Qt::AlignLeft | Qt::AlignTop);
  // The base has the stretch and the exponent has none: PanelBottomResize fixes the exponent's
  // width and the base receives whatever is left.
  bottom->addWidget(LabelFormulaBottom1, 1);
  bottom->addWidget(LabelFormulaBottom2);
  mid->addWidget(LabelFormulaTop);
  mid->addWidget(bar);
  mid->addWidget(PanelBottom);
  LabelFormulaRight = label(QStringLiteral("LabelFormulaRight"), Qt::AlignLeft | Qt::AlignVCenter);
  outer->addWidget(LabelFormulaLeft);
  // The stretch lets the fraction grow with the page, up to the maximum width that
  // FitFormulaToWidth sets from the current texts.
  outer->addWidget(PanelMid, 1);
  outer->addWidget(LabelFormulaRight);
  outer->addStretch(1);  // the formula stands at the left of a wide page, as the rows do
  // PanelBottom is a plain QFrame, so its resizes are caught through eventFilter, which divides
  // the new width between base and exponent.
  PanelBottom->installEventFilter(this);
  // The formula keeps its size: a row with less room than it needs scrolls sideways instead.
  auto* formulaView = new QScrollArea();
  formulaView->setObjectName(QStringLiteral("ScrollBox_Formula"));
  formulaView->setFrameShape(QFrame::NoFrame);
  // A resizable scroll area stretches its widget to the viewport but not below the widget's
  // minimum width. The minimum set in FitFormulaToWidth is therefore what makes the sideways
  // scroll bar appear.
  formulaView->setWidgetResizable(true);
  formulaView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  formulaView->setWidget(PanelFormula);
  formulaView->viewport()->setAutoFillBackground(false);
  AddCustomRow(QStringLiteral("Layout_Formula"), 62)->Add(formulaView, 1);

  // What the calculation takes of the chosen formula, before the inputs in the key order.
  AddPreInputCheck([this] { return formulas_.Current() != nullptr; }, StormFormula::kMsgNoFormula);
  // Current() is dereferenced here with no test for null, so this check has to stay behind the one
  // that refuses a missing formula.
  AddPreInputCheck([this] {
    // A formula chosen by hand enters with its coefficients as written; a C written in P or t
    // cannot be read as the number the book lists.
    const TStormFObj* f = formulas_.Current();
    double c = 0;
    // A C of "0.955" passes, while one holding an expression in P or t fails the strict parse and
    // is quoted in the message. Other styles skip the test because their c is not read as a
    // number; the key for it stores 0.
    if (Unit04001::IsStyleOne(*f) && !TryParseStrictDouble(TrimWs(f->c), c))
      return QStringLiteral("公式的参数C“%1”不是数值，请使用自动选择或其他公式！").arg(f->c);
    // An empty text means that nothing is wrong.
    return QString();
  });
  // Looks the formula up at each call instead of keeping a pointer, so the keys below follow the
  // selection at the time of the calculation. The reference is valid only while a current formula
  // exists, which the first check above ensures.
  const auto formula = [this]() -> const TStormFObj& { return *formulas_.Current(); };
  AddKey(QStringLiteral("省直辖市"), [this] { return TValue(cbb_Province->currentText()); });
  AddKey(QStringLiteral("市地"), [this] { return TValue(cbb_City->currentText()); });
  AddKey(QStringLiteral("暴雨_参数a1"), [formula] { return TValue(formula().a1); });
  // c is meaningful for style one alone. For any other style the key is still stored, as 0, so the
  // set of keys does not depend on the formula.
  AddKey(QStringLiteral("暴雨_参数c"), [formula] {
    double c = 0;
    if (Unit04001::IsStyleOne(formula())) TryParseStrictDouble(TrimWs(formula().c), c);
    return TValue(c);
  });
  // The counterpart of c: style two carries the product a1c, and any other style stores 0 here.
  AddKey(QStringLiteral("暴雨_参数a1c"),
         [formula] { return (formula().Formula_Type & StormFormula::kStyleTwo) ? TValue(formula().a1c) : TValue(0); });
  AddKey(QStringLiteral("暴雨_参数b"), [formula] { return TValue(formula().b); });
  AddKey(QStringLiteral("暴雨_参数n"), [formula] { return TValue(formula().n); });
  AddKey(QStringLiteral("暴雨_公式类型"), [formula] { return TValue(formula().Formula_Type); });
  AddKey(QStringLiteral("暴雨_标题"), [formula] { return TValue(formula().A_title); });
  AddKey(QStringLiteral("暴雨_适用范围"), [formula] { return TValue(formula().A_Area); });
  AddKey(QStringLiteral("暴雨_出处"), [formula] { return TValue(formula().A_source); });
  AddKey(QStringLiteral("暴雨_使用条件"), [formula] { return TValue(formula().A_condition); });
  AddKey(QStringLiteral("暴雨_显示公式"), [formula] { return TValue(formula().A_显示公式); });
  AddKey(QStringLiteral("暴雨_计算公式"), [formula] { return TValue(formula().A_计算公式); });

  RadioButton1 = new QRadioButton(QStringLiteral("屋面单斗重力流"));
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(QStringLiteral("屋面多斗重力流"));
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton3 = new QRadioButton(QStringLiteral("室外雨水"));
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton1->setChecked(true);
  TCalcRow* systems = AddCustomRow(QStringLiteral("Layout_SystemType"));
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) systems->Add(r);

  // The formulas take lg P: a return period of 0 has none.
  edt_RepeatYear = AddInput(QStringLiteral("重现期P："), QStringLiteral("edt_RepeatYear"), QStringLiteral("3"))
                       .Positive()
                       .Key(QStringLiteral("重现期_年"))
                       .Message(QStringLiteral("重现期P输入有误！"))
                       .Unit(QStringLiteral("年"))
                       .LineEdit();
  // Stands in for the typed P when the city's formulas each belong to a fixed return period. It
  // has no key of its own: cbb_RepeatYearChange copies its text into edt_RepeatYear, which is what
  // the calculation reads.
  AddCombo(QString(), QStringLiteral("cbb_RepeatYear"), {}).SameRow(0).Tags(RowTag::Caption, RowTag::Control2);
  AddInput(QStringLiteral("降雨历时t："), QStringLiteral("edt_StormTime"), QStringLiteral("10"))
      .NotNegative()
      .Key(QStringLiteral("降雨历时_分"))
      .Message(QStringLiteral("降雨历时t输入有误！"))
      .Unit(QStringLiteral("分"));
  AddInput(QStringLiteral("汇水面积F："), QStringLiteral("edt_FlowArea"), QStringLiteral("500"))
      .Key(QStringLiteral("汇水面积_m2"))
      .Message(QStringLiteral("汇水面积F输入有误！"))
      .Positive()
      .Unit(QStringLiteral("m2"));
  AddInput(QStringLiteral("径流系数："), QStringLiteral("edt_RunoffCoefficient"), QStringLiteral("0.65"))
      .NotNegative()
      .Key(QStringLiteral("径流系数"))
      .Message(QStringLiteral("径流系数输入有误！"));
  // The flow is shared by the count rounded to whole pipes: one that rounds to no pipe is refused.
  AddInput(QStringLiteral("管道数量："), QStringLiteral("edt_PipeNum"), QStringLiteral("1"))
      .Key(QStringLiteral("管道数量"))
      .Message(QStringLiteral("管道数量输入有误！"))
      .NotNegative()
      .Check([](double n) { return std::nearbyint(n) >= 1; }, QStringLiteral("管道数量输入有误！"));
  AddCombo(QStringLiteral("校正系数："), QStringLiteral("cbb_FlowK"), {QStringLiteral("1.0"), QStringLiteral("1.5")})
      .Key(QStringLiteral("校正系数"))
      .StoreAfter(QStringLiteral("汇水面积_m2"))
      .Value([this] {
        // The listed texts "1.0" and "1.5" give 1 and 1.5. Text that does not parse ends the
        // calculation with the message instead of passing on k = 0, which would be a factor that
        // wipes out the flow.
        double k = 0;
        if (!TryParseStrictDouble(TrimWs(Combo(QStringLiteral("cbb_FlowK"))->currentText()), k))
          throw TCalcError(QStringLiteral("校正系数K输入有误！"));
        return TValue(k);
      });
  // These three names are just the starting list; RadioButton1Change replaces them to suit the
  // chosen system.
  AddCombo(QStringLiteral("管道材质："), QStringLiteral("cbb_PipeName"),
           {QStringLiteral("塑料管"), QStringLiteral("铸铁管"), QStringLiteral("钢管")})
      .Key(QStringLiteral("管材"))
      .AsText()
      .StoreAfter(QStringLiteral("坡度_千分之"));
  // The material as shown, for the book; "管材" keeps the name it is looked up by.
  AddKey(QStringLiteral("管材名称"), [this] {
    return TValue(Combo(QStringLiteral("cbb_PipeName"))->currentText());
  }).StoreAfter(QStringLiteral("管材"));
  AddInput(QStringLiteral("悬吊坡度："), QStringLiteral("edt_XuanDiaoPoDu"), QStringLiteral("30"))
      .NotNegative()
      .Key(QStringLiteral("悬吊管坡度_千分之"))
      .Message(QStringLiteral("悬吊管坡度输入有误！"))
      .Unit(QStringLiteral("‰"));
  AddInput(QStringLiteral("排出坡度："), QStringLiteral("edt_PaiChuPodu"), QStringLiteral("5"))
      .NotNegative()
      .Key(QStringLiteral("坡度_千分之"))
      .Message(QStringLiteral("排出坡度输入有误！"))
      .Unit(QStringLiteral("‰"));
  AddKey(QStringLiteral("系统类型id"), [this] { return TValue(SystemTypeId()); });
  AddKey(QStringLiteral("系统类型"), [this] {
    const int id = SystemTypeId();
    // The name is taken from the button's caption. BuildBookLists spells the same three texts out
    // again, so a changed caption has to be changed there too.
    return TValue((id == 1 ? RadioButton1 : id == 2 ? RadioButton2 : RadioButton3)->text());
  });
  AddKey(DictKey::ByInnerDiameter, [] { return TValue(true); });
  // Joined when the calculation runs. Either part left over from an earlier formula would
  // therefore end up in the book, which is why Cbb_FormulaInCityChange empties Book2.
  AddKey(QStringLiteral("详细暴雨强度公式"), [this] { return TValue(formulas_.Book1 + formulas_.Book2); });

  BeginResults();
  AddResult(QStringLiteral("暴雨强度："), QStringLiteral("edt_StormStrength"))
      .Key(QStringLiteral("暴雨强度_lsha"))
      .Unit(QStringLiteral("L/s.ha"));
  AddResult(QStringLiteral("总雨流量："), QStringLiteral("edt_StormFlow"))
      .Key(QStringLiteral("雨水流量_ls"))
      .Unit(QStringLiteral("L/s"));
  // The diameter and capacity rows have no Key, unlike the two results above: ShowResults fills
  // them itself, since they need the "无" text and the red colour. The row names are what
  // RadioButton1Change uses to fold rows away.
  AddResult(QStringLiteral("悬吊管径："), QStringLiteral("edt_XuanDiaoDiameter"))
      .RowName(QStringLiteral("Layout_XuanDiaoGuan"));
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_XuanDiaoMaxFlow"))
      .SameRow()
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption3, RowTag::Control2, RowTag::Caption4);
  AddResult(QStringLiteral("立管管径："), QStringLiteral("edt_LiGuanDiameter"))
      .RowName(QStringLiteral("Layout_LiGuan"));
  AddResult(QString(), QStringLiteral("edt_LiGuanMaxFlow"))
      .SameRow()
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption3, RowTag::Control2, RowTag::Caption4);
  AddResult(QStringLiteral("排出管径："), QStringLiteral("edt_PaiChuDiameter"))
      .RowName(QStringLiteral("Layout_PaiChuGuan"));
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_PaiChuMaxFlow"))
      .SameRow()
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption3, RowTag::Control2, RowTag::Caption4);

  // Creates the editor's widgets, which are later found by object name, and connects their
  // signals.
  DeclareEditor();
  OnSignal(newFormula, &QAbstractButton::clicked, [this] { btn_NewRainFormulaMouseUp(); });

  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
    OnSignal(r, &QRadioButton::toggled, [this, r] {
      // A switch toggles two buttons, the one going off and the one going on. Acting on the
      // checked one alone resets the page once per switch.
      if (r->isChecked()) RadioButton1Change(r);
    });
  OnSignal(cbb_Province, &QComboBox::currentIndexChanged, [this] { cbb_ProvinceChange(); });
  OnSignal(cbb_City, &QComboBox::currentIndexChanged, [this] { cbb_CityChange(); });
  OnSignal(Cbb_FormulaInCity, &QComboBox::currentIndexChanged, [this] {
    // The gate is closed in automatic mode, when code and not the user moves the selection.
    if (formulaHandlerAttached_) Cbb_FormulaInCityChange();
  });
  OnSignal(Combo(QStringLiteral("cbb_RepeatYear")), &QComboBox::currentIndexChanged,
           [this] { cbb_RepeatYearChange(); });
  // Ticking and unticking both reload the city, so the list and the drawing match the new mode at
  // once.
  OnSignal(chk_AutoSelectFormula, &QCheckBox::toggled, [this] { chk_AutoSelectFormulaChange(); });
  // Typing in P or t reloads the city while the automatic choice is on.
  for (const char* name : {"edt_RepeatYear", "edt_StormTime"})
    OnSignal(Edit(QString::fromLatin1(name)), &QLineEdit::textEdited, [this] {
      // textEdited is emitted for the user's typing but not for setText, so the places that write
      // P or t from code do not come back here and reload a second time.
      if (typingReloads_) cbb_CityChange();
    });
}

void TForm04001::FormCreate() {
  TFormTemplate::FormCreate();
  // Hidden until a city needs it; cbb_CityChange then gives it the width of the P field it
  // replaces.
  Combo(QStringLiteral("cbb_RepeatYear"))->setFixedWidth(0);
  Combo(QStringLiteral("cbb_RepeatYear"))->hide();
  const QString err = GetOptionFunc()->ReadCustomStorm(List_CustomStormF);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  // List_CustomStormF is also what cbb_CityChange loads for the custom entry, so it is read before
  // the province list can trigger that.
  FillCustomGrid();
  {
    // toggled fires only when the state really changes, so it cannot be relied on here. The signal
    // is blocked and the handler called directly below, which runs the reset exactly once either
    // way.
    const QSignalBlocker block(RadioButton1);
    RadioButton1->setChecked(true);
  }
  // Writes the roof presets over the constructor's values: P goes from 3 to 5, t from 10 to 5, the
  // runoff coefficient from 0.65 to 1. It has to precede FillProvinceList, whose cascade picks a
  // formula from P and t.
  RadioButton1Change(RadioButton1);
  FillProvinceList();
  MyCalcNow();
}

bool TForm04001::eventFilter(QObject* watched, QEvent* event) {
  // The event is observed and still passed to the base class, so normal resize handling goes on.
  if (watched == PanelBottom && event->type() == QEvent::Resize) PanelBottomResize();
  return TFormTemplate::eventFilter(watched, event);
}

void TForm04001::PanelBottomResize() {
  // The exponent takes the right half while base and exponent each fit their half. Otherwise it
  // takes its own width, and the space left is shared either side so that the base, right-aligned
  // before it, and the exponent stand together in the middle under the bar.
  const QFontMetricsF fm(LabelFormulaBottom1->font());
  const double room = PanelBottom->width();
  const double base = fm.horizontalAdvance(LabelFormulaBottom1->text());
  const double exponent = fm.horizontalAdvance(LabelFormulaBottom2->text());
  int width = PanelBottom->width() / 2;
  // With 100 of room, base 30 and exponent 20 both fit a half, and the exponent gets 50. With base
  // 60 the width is 20 + (100 - 80) / 2 = 30: the base ends at 70, the exponent runs from 70 to
  // 90, and 10 stays free on each side. When the two exceed the room the maximum keeps the share
  // at 0, so the exponent still has its full width.
  if (base > room / 2 || exponent > room / 2)
    width = static_cast<int>(std::ceil(exponent + std::max(0.0, (room - base - exponent) / 2)));
  LabelFormulaBottom2->setFixedWidth(width);
}

void TForm04001::FitFormulaToWidth() {
  // The formula asks for the room its parts need side by side at the form's own size; the
  // denominator's base and exponent need their widths together. A narrower row scrolls.
  const QFontMetricsF fm(PanelFormula->font());
  const auto w = [&fm](const QLabel* l) {
    // isVisibleTo asks whether the label itself was hidden, not whether the page is on screen, so
    // the measure also works before the form is shown. A hidden part counts as 0.
    return l->isVisibleTo(l->parentWidget()) ? fm.horizontalAdvance(l->text()) : 0.0;
  };
  // With a numerator 120 wide over 70 + 30, the wider is 120 and the margins add 2 * 4, giving
  // 128. That is the minimum width, and 128 + 40 = 168 the maximum.
  const double mid =
      std::max(w(LabelFormulaTop), w(LabelFormulaBottom1) + w(LabelFormulaBottom2)) + 2 * kFormulaMidMargin;
  PanelMid->setMinimumWidth(static_cast<int>(std::ceil(mid)));
  // In a wide page the bar stays about as long as the texts over and under it.
  PanelMid->setMaximumWidth(static_cast<int>(std::ceil(mid)) + kFormulaBarSlack);
  // Room for the exponent to stand higher than its base (top-aligned beside a centred base).
  PanelBottom->setMinimumHeight(static_cast<int>(std::ceil(fm.height() * 1.4)));
  const QMargins m = PanelFormula->layout()->contentsMargins();
  // Adds the symbol, the fraction and the unit to the layout's two gaps and its margins. For 20,
  // 128 and 60 that is 208, plus 2 * 2, plus 4 + 4, plus 2, or 222.
  const double need = w(LabelFormulaLeft) + mid + w(LabelFormulaRight) + 2 * PanelFormula->layout()->spacing() +
                      m.left() + m.right() + 2;
  // While a text replaces the fraction the minimum drops to 0. The widths computed above still
  // count the labels inside a hidden PanelMid, so without this test the old formula would go on
  // forcing a scroll bar.
  PanelFormula->setMinimumWidth(PanelMid->isVisibleTo(PanelFormula) ? static_cast<int>(std::ceil(need)) : 0);
  // New texts can need another split even when PanelBottom keeps its width and sends no resize
  // event.
  PanelBottomResize();
}

void TForm04001::FillProvinceList() {
  QStringList provinces;
  const QString err = StormFormula::ProvinceList(provinces);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  QComboBox* cbb = cbb_Province;
  {
    // Filling an empty combo box makes Qt select its first item by itself. Going back to -1 with
    // signals blocked turns the later step to 0 into a real change, which fires once and starts
    // the cascade in cbb_ProvinceChange.
    const QSignalBlocker block(cbb);
    cbb->clear();
    cbb->addItems(provinces);
    cbb->setCurrentIndex(-1);
  }
  if (cbb->count() > 0) cbb->setCurrentIndex(0);
}

void TForm04001::cbb_ProvinceChange() {
  QComboBox* province = cbb_Province;
  QComboBox* city = cbb_City;
  if (province->count() == 0) return;
  QStringList cities;
  // The user's own formulas appear as a province with a single city of the same name;
  // cbb_CityChange recognises that city by the same text.
  if (province->currentText().contains(StormFormula::kCustomName)) {
    cities << StormFormula::kCustomName;
  } else {
    const QString err = StormFormula::CityList(province->currentText(), cities);
    // The city list is cleared only after a successful read, so on an error the former cities stay
    // listed.
    if (!err.isEmpty()) {
      Toast(err);
      return;
    }
  }
  {
    const QSignalBlocker block(city);
    city->clear();
    city->addItems(cities);
    city->setCurrentIndex(-1);
  }
  // Coming from -1, this fires even when the old and new province both had their first city
  // selected, so the formulas are reloaded in each case.
  if (city->count() > 0) city->setCurrentIndex(0);
}

void TForm04001::SetFormulaComboHandler(bool attached) {
  // The flag and the enabled state move together: a list that the user cannot open is also one
  // whose changes are ignored.
  formulaHandlerAttached_ = attached;
  Cbb_FormulaInCity->setEnabled(attached);
}

void TForm04001::SelectFormulaItemQuietly(int index) {
  QComboBox* cbb = Cbb_FormulaInCity;
  // Blocking keeps Cbb_FormulaInCityChange from treating the new selection as a choice by hand and
  // making it the current formula. An index of -1 leaves nothing selected.
  const QSignalBlocker block(cbb);
  cbb->setCurrentIndex(index);
}

void TForm04001::SetLastFormulaItem(const QString& text) {
  QComboBox* cbb = Cbb_FormulaInCity;
  if (cbb->count() == 0) return;
  // Overwrites whatever stands last, so it may be called only after cbb_CityChange has appended
  // its temporary entry; otherwise it would rename one of the city's formulas.
  cbb->setItemText(cbb->count() - 1, text);
  SelectFormulaItemQuietly(cbb->count() - 1);
}

void TForm04001::ShowFormulaParts(bool on, const QString& text) {
  // The parts and the text exclude each other: the callers pass a text when they switch the parts
  // off. The fit comes last because it measures according to what is visible.
  LabelFormulaLeft->setVisible(on);
  LabelFormulaRight->setVisible(on);
  PanelMid->setVisible(on);
  PanelFormula->setText(text);
  FitFormulaToWidth();
}

// Reloads everything that hangs on the city: formulas, the way P is entered, and the selection,
// either automatic or the default one. It also runs on each edit of P or t while typingReloads_ is
// set. fromRepeatYear says that the call comes from the return-period list, which must then be
// left as it is.
void TForm04001::cbb_CityChange(bool fromRepeatYear) {
  QComboBox* city = cbb_City;
  if (city->count() == 0) return;
  const QString province = cbb_Province->currentText();
  const QString cityName = city->currentText();
  QComboBox* formulas = Cbb_FormulaInCity;
  QLineEdit* pEdit = edt_RepeatYear;
  QLineEdit* tEdit = Edit(QStringLiteral("edt_StormTime"));
  QComboBox* repeatYears = Combo(QStringLiteral("cbb_RepeatYear"));

  // The old city's book and formulas go before anything is read, so an error return below cannot
  // leave them on show beside the new city's name.
  Memo_CalcBook->clear();
  formulas_.Clear();
  {
    const QSignalBlocker block(formulas);
    formulas->clear();
  }
  int defaultIndex = 0;
  if (cityName.contains(StormFormula::kCustomName)) {
    formulas_.LoadUser(List_CustomStormF, defaultIndex);
  } else {
    const QString err = formulas_.LoadCity(province, cityName, defaultIndex);
    if (!err.isEmpty()) {
      Toast(err);
      return;
    }
  }
  {
    const QSignalBlocker block(formulas);
    formulas->addItems(formulas_.Items());
    // Nothing is selected until the mode is known: the automatic branch or the default choice at
    // the end sets the index.
    formulas->setCurrentIndex(-1);
  }
  // Back to the typed P and an enabled list, because the previous city may have hidden the one and
  // locked the other. The branches below change this again where needed.
  pEdit->show();
  repeatYears->hide();
  SetFormulaComboHandler(true);

  StormFormula::TAutoCity autoCity;
  const QString err = formulas_.ReadAutoCity(province, cityName, autoCity);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  // The tick alone is not enough: a city with no automatic entry falls through to its default
  // formula, with the list left open for a choice by hand.
  const bool automatic = chk_AutoSelectFormula->isChecked();
  if (autoCity.found) {
    if (autoCity.calcType == 4) {
      // The return periods of the city's formulas replace the typed P.
      repeatYears->setFixedWidth(pEdit->width());
      pEdit->hide();
      repeatYears->show();
      // Refilling after the user picked a period would disturb the pick that led here. Otherwise
      // the list is rebuilt with its signal blocked, so that selecting an entry does not call this
      // method again.
      if (!fromRepeatYear) {
        const QSignalBlocker block(repeatYears);
        repeatYears->clear();
        for (int i = 0; i < formulas_.Count(); ++i) {
          double p = 0;
          // Formulas whose condition holds no number are left out, so a position in this list is
          // not a formula index. The formula is found later by the value of P.
          if (StormFormula::ConditionNumber(formulas_.At(i).A_condition, p)) repeatYears->addItem(FloatToShortStr(p));
        }
        // For periods 2, 3 and 5, a typed "5" selects the third entry. A typed "4" has no entry,
        // so the first is taken and the P field is rewritten to "2", keeping the hidden field
        // equal to what is shown.
        const int at = repeatYears->findText(pEdit->text(), Qt::MatchExactly);
        if (at >= 0) {
          repeatYears->setCurrentIndex(at);
        } else if (repeatYears->count() > 0) {
          repeatYears->setCurrentIndex(0);
          pEdit->setText(repeatYears->itemText(0));
        }
      }
    }
    if (automatic) {
      {
        const QSignalBlocker block(formulas);
        // Added behind the formulas so that their list positions still equal the indexes that
        // FindFormulaByPT and SelectOrInterpolateFormula return.
        formulas->addItem(Unit04001::kTemporaryItem);
      }
      SetFormulaComboHandler(false);
      // A text that is no number yet ("-", ".") is as good as none while the user types.
      double P = 0, t = 0;
      // P is read after the block above, which may just have replaced it. Leaving here keeps the
      // list locked with the temporary entry in it; the next usable edit starts the reload from
      // the beginning.
      if (!ReadTypedNumber(pEdit->text(), {}, P)) {
        Toast(StormFormula::kMsgNoRepeatYear);
        return;
      }
      if (!ReadTypedNumber(tEdit->text(), {}, t)) {
        Toast(StormFormula::kMsgNoStormTime);
        return;
      }
      // Type 1 selects or interpolates, types 2 and 4 look for a formula matching t and P, and
      // type 3 reads a table. Types 2 and 4 differ only in how P is entered. An unknown type
      // selects nothing, and the test below then goes by Current().
      switch (autoCity.calcType) {
        case 1: SelectOrInterpolateFormula(t, P); break;
        case 2:
        case 4: SelectFormula(t, P); break;
        case 3: LookupStormTable(t, P); break;
        default: break;
      }
      if (formulas_.Current()) {
        ShowStormFormula();
      } else {
        Toast(StormFormula::kMsgNoFormula);
        // With no automatic result the list is opened again, so the user can still choose a
        // formula by hand.
        SetFormulaComboHandler(true);
      }
      return;
    }
  }
  if (formulas->count() > 0) {
    // Selected without a signal and then handled by a direct call, so the formula is taken over
    // and drawn exactly once.
    SelectFormulaItemQuietly(defaultIndex);
    Cbb_FormulaInCityChange();
  }
  AutoLayoutColumns(Panel_Child);
}

void TForm04001::Cbb_FormulaInCityChange() {
  QComboBox* cbb = Cbb_FormulaInCity;
  if (cbb->count() == 0) return;
  // Book2 goes into the book text along with Book1, so what an earlier choice left there must not
  // be carried over to a formula picked by hand.
  formulas_.Book2.clear();
  Memo_CalcBook->clear();
  cbb->setToolTip(cbb->currentText());
  formulas_.SetCurrentIndex(cbb->currentIndex());
  // The parts are shown again first, because a table value or the no-match text may have hidden
  // them and ShowStormFormula only writes the labels.
  ShowFormulaParts(true);
  ShowStormFormula();
}

void TForm04001::SelectFormula(double t, double P) {
  // A result below 0 means that no formula fits t and P; both the list and the panel then say so.
  // Drawing a formula that was found is left to cbb_CityChange, which calls ShowStormFormula
  // afterwards.
  const int found = formulas_.FindFormulaByPT(t, P);
  if (found >= 0) {
    SelectFormulaItemQuietly(found);
    ShowFormulaParts(true);
  } else {
    SetLastFormulaItem(Unit04001::kNoMatchingFormula);
    ShowFormulaParts(false, Unit04001::kNoMatchingFormula);
  }
}

void TForm04001::SelectOrInterpolateFormula(double t, double P) {
  const int found = formulas_.SelectOrInterpolateFormula(t, P);
  // An index means that a listed formula fits as it stands. A negative result is shown as an
  // interpolated formula, which has no entry of its own, so the temporary one is renamed with its
  // P. In both cases there are coefficients to draw and the parts stay visible.
  if (found >= 0) {
    SelectFormulaItemQuietly(found);
  } else {
    SetLastFormulaItem(QStringLiteral("插值法公式 P=") + FormatG15(P));
  }
  ShowFormulaParts(true);
}

void TForm04001::LookupStormTable(double t, double P) {
  const QString province = cbb_Province->currentText();
  const QString city = cbb_City->currentText();
  StormFormula::TAutoCity autoCity;
  QString err = formulas_.ReadAutoCity(province, city, autoCity);
  bool found = false;
  double value = 0;
  // The two reads share err: the table is looked up only when the city's entry was read, and one
  // message covers a failure of either.
  if (err.isEmpty()) err = formulas_.LookupStormTable(autoCity, province, city, t, P, found, value);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  // A table gives an intensity and no coefficients, so the value itself is drawn as text. Without
  // a table value the matching formula is selected, and a result of -1 leaves the list with no
  // selection.
  if (found) {
    SetLastFormulaItem(QStringLiteral("直接查表"));
    ShowFormulaParts(false, QStringLiteral("q = %1 (L/s.ha)").arg(FormatG15(value)));
  } else {
    ShowFormulaParts(true);
    SelectFormulaItemQuietly(formulas_.FindFormulaByPT(t, P));
  }
}

void TForm04001::ShowStormFormula() {
  const StormFormula::TFormulaLabels l = formulas_.ShowCurrent();
  // All bits of kTableValue have to be set, not just one of them. Returning here keeps the text
  // that LookupStormTable put in the panel.
  if (!formulas_.Current() ||
      (formulas_.Current()->Formula_Type & StormFormula::kTableValue) == StormFormula::kTableValue)
    return;
  LabelFormulaLeft->setText(l.left);
  LabelFormulaTop->setText(l.top);
  LabelFormulaBottom1->setText(l.bottom1);
  LabelFormulaBottom2->setText(l.bottom2);
  LabelFormulaRight->setText(l.right);
  // The split and the fit both measure label texts, so they follow the assignments above.
  PanelBottomResize();
  FitFormulaToWidth();
}

void TForm04001::cbb_RepeatYearChange() {
  // The P field is what the calculation and cbb_CityChange read, so it is updated first. Writing
  // it from code does not count as typing, which leaves the single reload below.
  edt_RepeatYear->setText(Combo(QStringLiteral("cbb_RepeatYear"))->currentText());
  if (chk_AutoSelectFormula->isChecked()) cbb_CityChange(true);
}

void TForm04001::chk_AutoSelectFormulaChange() {
  typingReloads_ = chk_AutoSelectFormula->isChecked();
  cbb_CityChange();
}

// ---- the system type, the results and the book ----

int TForm04001::SystemTypeId() const {
  // The ids 1, 2 and 3 follow the order of the buttons and of the names in BuildBookLists.
  // Anything but the first two counts as outdoor drainage.
  if (RadioButton1->isChecked()) return 1;
  if (RadioButton2->isChecked()) return 2;
  return 3;
}

// Resets the page for a system type: rows shown, captions, pipe materials and preset inputs.
// Values the user typed into the preset fields are overwritten. The button is passed in because
// FormCreate also calls this without any signal.
void TForm04001::RadioButton1Change(QRadioButton* sender) {
  ClearResults();
  // All the optional rows are folded first, so each branch below only has to open its own and
  // nothing of the previous system remains.
  for (const char* row : {"Layout_XuanDiaoGuan", "Layout_LiGuan", "Layout_PaiChuGuan", "Layout_XuanDiaoPoDu"})
    SetRowHeight(QString::fromLatin1(row), 0);
  QLabel* slopeCaption = Control<QLabel>(QStringLiteral("lbl_PaiChuPodu"));
  QLabel* pipeCaption = Control<QLabel>(QStringLiteral("lbl_PaiChuDiameter"));
  slopeCaption->setText(QStringLiteral("排出坡度："));
  pipeCaption->setText(QStringLiteral("排出管径："));
  QComboBox* materials = Combo(QStringLiteral("cbb_PipeName"));
  QStringList names;
  // Outdoor drainage takes its materials from the pipe data, while the roof systems have a fixed
  // list. After a failed read the message is shown, and the index is set only if there are names.
  if (sender == RadioButton3) {
    const QString err = GetSubFunc()->GetPipeNameListByType(TPipeType::Pipe_Drainage, names);
    if (!err.isEmpty()) Toast(err);
  } else {
    names = {QStringLiteral("塑料管"), QStringLiteral("铸铁管"), QStringLiteral("钢管")};
  }
  materials->clear();
  TPipeSectionRows::AddPipeNames(materials, names);
  if (!names.isEmpty()) materials->setCurrentIndex(0);
  const auto set = [this](const char* edit, const char* text) {
    Edit(QString::fromLatin1(edit))->setText(QString::fromLatin1(text));
  };
  if (sender == RadioButton1 || sender == RadioButton2) {
    // The horizontal pipe and its slope belong to the multi-outlet roof system only; the vertical
    // and discharge pipes are shown for both roof systems.
    if (sender == RadioButton2) {
      SetRowHeight(QStringLiteral("Layout_XuanDiaoGuan"), TCalcRow::ShownHeight);
      SetRowHeight(QStringLiteral("Layout_XuanDiaoPoDu"), TCalcRow::ShownHeight);
    }
    SetRowHeight(QStringLiteral("Layout_LiGuan"), TCalcRow::ShownHeight);
    SetRowHeight(QStringLiteral("Layout_PaiChuGuan"), TCalcRow::ShownHeight);
    set("edt_RepeatYear", "5");
    set("edt_StormTime", "5");
    set("edt_RunoffCoefficient", "1");
  } else {
    // The outdoor pipe reuses the discharge-pipe row and its slope field under other captions.
    // That is why the captions are put back to the roof wording at the top of this method.
    SetRowHeight(QStringLiteral("Layout_PaiChuGuan"), TCalcRow::ShownHeight);
    slopeCaption->setText(QStringLiteral("管道坡度："));
    pipeCaption->setText(QStringLiteral("雨水管径："));
    set("edt_PaiChuPodu", "3");
    set("edt_RepeatYear", "3");
    set("edt_StormTime", "20");
    set("edt_RunoffCoefficient", "0.65");
  }
  AutoLayoutColumns(Panel_Child);
}

// The base class goes first; the pipe rows, which were declared without keys, are then written
// here.
void TForm04001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000;
  // One pipe row: its diameter and capacity, or "无" in red when no size carries the flow.
  const auto row = [this, &dict](const char* diameterEdit, const char* capacityEdit, const QString& diameter,
                                 const QString& capacityKey) {
    QLineEdit* d = Edit(QString::fromLatin1(diameterEdit));
    QLineEdit* c = Edit(QString::fromLatin1(capacityEdit));
    const double capacity = dict.F(capacityKey);
    // The comparison with 0 is exact, since 0 stands for "no size found" and is not a measured
    // capacity.
    const bool none = capacity == 0;
    d->setText(none ? QStringLiteral("无") : diameter);
    c->setText(GetSubFunc()->GetRoundFloatStr(capacity, -1));
    // The colour is set in both cases, otherwise a field once turned red would stay red for the
    // next valid result.
    SetEditFontColor(d, none ? kRed : kBlack);
    SetEditFontColor(c, none ? kRed : kBlack);
  };
  row("edt_PaiChuDiameter", "edt_PaiChuMaxFlow",
      dict.S(DictKey::SizePrefix) + FloatToShortStr(dict.F(DictKey::NominalDiameter)), QStringLiteral("排水能力_ls"));
  const int system = SystemTypeId();
  // These conditions mirror the rows that RadioButton1Change opens, so results are read from the
  // dictionary only for pipes the chosen system has. The vertical pipe's diameter is taken as
  // text, the other two as numbers to be formatted.
  if (system == 1 || system == 2)
    row("edt_LiGuanDiameter", "edt_LiGuanMaxFlow",
        dict.S(QStringLiteral("立管管径符号")) + dict.S(QStringLiteral("立管管径")), QStringLiteral("立管排水能力_ls"));
  if (system == 2)
    row("edt_XuanDiaoDiameter", "edt_XuanDiaoMaxFlow",
        dict.S(QStringLiteral("悬吊管管径符号")) + FloatToShortStr(dict.F(QStringLiteral("悬吊管管径_mm"))),
        QStringLiteral("悬吊管排水能力_ls"));
}

void TForm04001::ClearResults() {
  TFormTemplate::ClearResults();
  // The calculation book describes the results being cleared, so it goes with them.
  Memo_CalcBook->clear();
}

void TForm04001::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const int system = SystemTypeId();
  const QString names[] = {QStringLiteral("屋面单斗重力流"), QStringLiteral("屋面多斗重力流"),
                           QStringLiteral("室外雨水")};
  // One section per system, with only the chosen one switched on: for system 2 the flags are
  // false, true, false.
  for (int i = 0; i < 3; ++i) List_Repeat << BookSection(names[i], i + 1 == system);
}

// ---- the custom-formula editor ----

void TForm04001::DeclareEditor() {
  // The object names given below are the link to the other editor methods, which find the fields
  // through Edit, Combo and Control. A renamed field has to be renamed there too.
  Layout_CustomStorm = AddSidePanel({.panel = QStringLiteral("Layout_CustomStorm"),
                                     .close = QStringLiteral("Image_CloseCustomStorm"),
                                     .bar = QStringLiteral("Layout_CustomStormButtons")},
                                    QStringLiteral("自定义暴雨强度公式"));
  const auto line = [this](std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget();
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : widgets) l->addWidget(w);
    l->addStretch(1);
    Layout_CustomStorm->Body()->addWidget(row);
  };
  const auto text = [](const QString& name, const QString& t) {
    auto* l = new QLabel(t);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
  };
  const auto edit = [](const QString& name, const QString& t, const QString& prompt, bool number) {
    auto* e = new TFilterEdit();
    e->setObjectName(name);
    // The filter limits the characters, not their order: "1.2.3" or "--" can still be typed, so
    // btn_AddCustomStormMouseUp parses each value again.
    if (number) e->SetFilterChars(QStringLiteral("1234567890.-"));
    e->setText(t);
    // The prompt is also the field's name in the messages of btn_AddCustomStormMouseUp, which
    // builds them from the placeholder text.
    e->setPlaceholderText(prompt);
    e->setToolTip(prompt);
    return e;
  };
  const auto combo = [](const QString& name, const QStringList& items) {
    auto* c = new QComboBox();
    c->setObjectName(name);
    c->addItems(items);
    return c;
  };
  line({text(QString(), QStringLiteral("标签：")),
        edit(QStringLiteral("edt_Label"), QStringLiteral("公式1"), QString(), false)});
  // The positions in these three lists carry meaning: the handlers compare currentIndex with 0, 1
  // and 2, so entries must not be reordered on their own.
  QComboBox* unit = combo(QStringLiteral("cbbType_DanWei"),
                          {QStringLiteral("暴雨强度 q (L/s·ha)"), QStringLiteral("暴雨强度 i (mm/min)"),
                           QStringLiteral("暴雨强度 i (mm/h)")});
  QComboBox* style = combo(QStringLiteral("cbbType_YangShi"), {QStringLiteral("样式一"), QStringLiteral("样式二")});
  QComboBox* log = combo(QStringLiteral("cbbType_DuiShu"), {QStringLiteral("   lg"), QStringLiteral("   ln")});
  line({text(QString(), QStringLiteral("公式单位：")), unit});
  line({text(QString(), QStringLiteral("公式样式：")), style});
  line({text(QString(), QStringLiteral("对数：")), log});
  // The prefilled numbers form a complete example: q=1558(1+0.955lgP)/(t+5.551)^0.835.
  line({text(QStringLiteral("Label_qi_1"), QStringLiteral("q =")),
        edit(QStringLiteral("Edit_a1_1"), QStringLiteral("1558"), QStringLiteral("167A1"), true),
        text(QStringLiteral("Label_LeftBracket_1"), QStringLiteral("(1+")),
        edit(QStringLiteral("Edit_c_1"), QStringLiteral("0.955"), QStringLiteral("C"), true),
        text(QStringLiteral("Label_LGLN_1"), QStringLiteral("lgP")),
        text(QStringLiteral("Label_RightBracket_1"), QStringLiteral(")"))});
  line({text(QString(), QStringLiteral("( t+  ")),
        edit(QStringLiteral("Edit_b_1"), QStringLiteral("5.551"), QStringLiteral("b"), true),
        text(QString(), QStringLiteral(")")),
        edit(QStringLiteral("Edit_n_1"), QStringLiteral("0.835"), QStringLiteral("n"), true)});
  StringGrid_CustomStorm = new TDeleteGlyphGrid();
  StringGrid_CustomStorm->setObjectName(QStringLiteral("StringGrid_CustomStorm"));
  StringGrid_CustomStorm->SetDataColumns({QStringLiteral("标签"), QStringLiteral("已保存暴雨强度公式")});
  Layout_CustomStorm->Body()->addWidget(StringGrid_CustomStorm, 1);
  TQKColorButton* close =
      Layout_CustomStorm->AddButton(QStringLiteral("btn_CloseCustomStorm"), QStringLiteral("关  闭"));
  TQKColorButton* add = Layout_CustomStorm->AddButton(QStringLiteral("btn_AddCustomStorm"), QStringLiteral("添  加"));

  // One handler serves all three lists because the captions depend on their combination, not on
  // the list that changed.
  for (QComboBox* c : {unit, style, log})
    OnSignal(c, &QComboBox::currentIndexChanged, [this] { cbbType_DanWeiChange(); });
  OnSignal(add, &QAbstractButton::clicked, [this] { btn_AddCustomStormMouseUp(); });
  OnSignal(close, &QAbstractButton::clicked, [this] { Layout_CustomStorm->Close(); });
  // Closing (the button or the close picture) after a formula was added or deleted loads the
  // user's formulas afresh, even when they were already chosen. Closed with nothing changed, the
  // form shows what it showed before the editor opened: an empty custom list with the old
  // formula's picture would only lead to a refused calculation.
  Layout_CustomStorm->OnClose = [this] {
    QComboBox* provinces = cbb_Province;
    if (provinces->count() == 0) return;
    if (!customChanged_ && beforeEditor_.province >= 0) {
      const TChoice was = beforeEditor_;
      // Restored from the top down: each change refills the list below it, so a city or formula
      // index set earlier would be lost. The bounds are tested because the refilled lists may be
      // shorter than before.
      provinces->setCurrentIndex(was.province);
      QComboBox* cities = cbb_City;
      if (was.city >= 0 && was.city < cities->count()) cities->setCurrentIndex(was.city);
      QComboBox* formulas = Cbb_FormulaInCity;
      // In automatic mode this has no further effect on the calculation, since the closed gate
      // ignores the signal.
      if (was.formula >= 0 && was.formula < formulas->count()) formulas->setCurrentIndex(was.formula);
      return;
    }
    // Moving to the first province and then to the last makes the second step a real change even
    // when the user's formulas were already selected. Without the detour no signal would fire and
    // the old list would remain.
    provinces->setCurrentIndex(0);
    QApplication::processEvents();
    provinces->setCurrentIndex(provinces->count() - 1);
  };
  connect(StringGrid_CustomStorm, &TDeleteGlyphGrid::rowDeleted, this, [this](int row) {
    Guarded([this, row] {
      // On a damaged data file nothing the user keeps changes: the row comes back.
      if (RefuseOnDamagedDataFile()) return FillCustomGrid();
      if (row < 0 || row >= gridRecords_.size()) return;
      // The row is translated through gridRecords_ before FillCustomGrid rebuilds that table. The
      // grid is refreshed before saving, so the deletion shows even when the save fails.
      List_CustomStormF.removeAt(gridRecords_[row]);
      FillCustomGrid();
      SaveCustomStorm(QStringLiteral("删除成功"));
    });
  });
  connect(StringGrid_CustomStorm, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { Guarded([this, row] { StringGrid_CustomStormCellDblClick(row); }); });
}

void TForm04001::FillCustomGrid() {
  // Rows and gridRecords_ are rebuilt together and must stay the same length, because a grid row
  // is an index into gridRecords_.
  StringGrid_CustomStorm->setRowCount(0);
  gridRecords_.clear();
  for (int i = 0; i < List_CustomStormF.size(); ++i) {
    TStormFObj o;
    QString label, display;
    if (!StormFormula::ParseUserRecord(List_CustomStormF[i], o, &label, &display)) continue;
    StringGrid_CustomStorm->AppendRow({label, display});
    // Unreadable records stay in the list but get no row. If record 1 of 0, 1, 2 cannot be parsed,
    // gridRecords_ holds 0 and 2, and grid row 1 leads to record 2.
    gridRecords_ << i;
  }
  StringGrid_CustomStorm->resizeColumnsToContents();
}

void TForm04001::SaveCustomStorm(const QString& done) {
  // Set before the outcome is known: the list in memory has changed even if it cannot be stored,
  // so closing the editor has to reload it.
  customChanged_ = true;
  // Without an options file (not signed in) nothing can be stored: the change holds for this
  // session only, and the user is told so.
  TOptionFunc* o = GetOptionFunc();
  const QString err =
      o->Fini_Options ? o->WriteCustomStorm(List_CustomStormF) : QStringLiteral("没有打开的选项文件（未登录）");
  // Only a successful save is followed by reading the list back. After a failure the list in
  // memory is the only place that holds the change, and reading would replace it.
  if (err.isEmpty()) {
    // The list saved also holds what another program of this user added or deleted meanwhile.
    o->ReadCustomStorm(List_CustomStormF);
    FillCustomGrid();
  }
  // A change the options store keeps is written by its next save (or at closing); one it could
  // not keep holds for this session only.
  const QString after = o->OptionsChangeKept() ? QStringLiteral("，公式已保留，将在下次保存时写入")
                                               : QStringLiteral("，本次使用期间有效");
  Toast(err.isEmpty() ? done : QStringLiteral("未能保存：") + err + after);
}

void TForm04001::btn_NewRainFormulaMouseUp() {
  // Taken before the panel opens, so that OnClose can put these choices back if customChanged_ is
  // still false.
  beforeEditor_ = {cbb_Province->currentIndex(), cbb_City->currentIndex(), Cbb_FormulaInCity->currentIndex()};
  customChanged_ = false;
  Layout_CustomStorm->Open();
}

void TForm04001::cbbType_DanWeiChange() {
  // Written so that a list with no selection counts as style one, just as the unit below falls
  // back to q.
  const bool styleOne = Combo(QStringLiteral("cbbType_YangShi"))->currentIndex() != 1;
  const bool q = Combo(QStringLiteral("cbbType_DanWei"))->currentIndex() <= 0;
  Control<QLabel>(QStringLiteral("Label_LeftBracket_1"))
      ->setText(styleOne ? QStringLiteral("(1+") : QStringLiteral(" + "));
  Control<QLabel>(QStringLiteral("Label_RightBracket_1"))->setText(styleOne ? QStringLiteral(")") : QString());
  Control<QLabel>(QStringLiteral("Label_qi_1"))->setText(q ? QStringLiteral("q=") : QStringLiteral("i="));
  QLineEdit* a = Edit(QStringLiteral("Edit_a1_1"));
  QLineEdit* c = Edit(QStringLiteral("Edit_c_1"));
  const QString aPrompt = q ? QStringLiteral("167A1") : QStringLiteral("A1");
  // For q in style two the second field holds the whole product, hence 167A1C; in the other cases
  // it is prompted as C.
  const QString cPrompt = !q ? QStringLiteral("C") : styleOne ? QStringLiteral("C") : QStringLiteral("167A1C");
  a->setPlaceholderText(aPrompt);
  a->setToolTip(aPrompt);
  c->setPlaceholderText(cPrompt);
  c->setToolTip(cPrompt);
  Control<QLabel>(QStringLiteral("Label_LGLN_1"))
      ->setText(Combo(QStringLiteral("cbbType_DuiShu"))->currentIndex() == 1 ? QStringLiteral("lnP")
                                                                             : QStringLiteral("lgP"));
}

void TForm04001::btn_AddCustomStormMouseUp() {
  // The form computes nothing on a damaged data file; a formula added then would be announced
  // with the damage message in place of its own.
  if (RefuseOnDamagedDataFile()) return;
  QLineEdit* labelEdit = Edit(QStringLiteral("edt_Label"));
  const QString label = TrimWs(labelEdit->text());
  // Returns nothing, so "return refuse(...)" leaves the handler at the first problem, with the
  // focus on the field concerned and the list untouched.
  const auto refuse = [this](QWidget* w, const QString& message) {
    w->setFocus();
    Toast(message);
  };
  if (label.isEmpty()) return refuse(labelEdit, QStringLiteral("请输入标签"));
  // The label is the first field of a stored record. Both sides are trimmed, so labels that differ
  // only in outer blanks count as the same.
  for (const QString& rec : List_CustomStormF)
    if (TrimWs(rec.section(u'|', 0, 0)) == label) return refuse(labelEdit, QStringLiteral("标签重复"));
  // "|" separates the fields of a record: one inside the label would shift each field behind it
  // when the record is split.
  if (label.contains(u'|') || label.contains(u'$') || label.contains(u'='))
    return refuse(labelEdit, QStringLiteral("标签不能含有 “|”、“$”、“=”"));
  // What each coefficient can be. A is the intensity's scale: 0 gives no rain at all and below it
  // a negative one. C weighs the return period's logarithm, 0 leaving it out; a negative C takes
  // rain away as P grows. b shifts the duration, and t+b must stay positive for every t. n is the
  // decay exponent, observed between about 0.4 and 1.2: 0 or below has rain grow with duration,
  // and one far beyond (2 is generous) only drives q towards nothing.
  struct TCoefficient {
    const char* edit;
    bool (*holds)(double);
    const char16_t* rule;
  };
  // The order fixes the positions in values: 0 is A, 1 is C, 2 is b and 3 is n. The text and the
  // record below rely on it.
  static constexpr TCoefficient coefficients[] = {
      {"Edit_a1_1", [](double x) { return x > 0; }, u"应大于0！"},
      {"Edit_c_1", [](double x) { return x >= 0; }, u"不能小于0！"},
      {"Edit_b_1", [](double x) { return x >= 0; }, u"不能小于0！"},
      {"Edit_n_1", [](double x) { return x > 0 && x <= 2; }, u"应大于0且不大于2！"},
  };
  QStringList values;
  for (const TCoefficient& c : coefficients) {
    QLineEdit* e = Edit(QString::fromLatin1(c.edit));
    double v = 0;
    if (!ReadTypedNumber(e->text(), TNumberRule{}, v))
      return refuse(e, e->placeholderText() + QStringLiteral("输入有误！"));
    if (!c.holds(v)) return refuse(e, e->placeholderText() + QString::fromUtf16(c.rule));
    // The number as read (" 1558 " is 1558, "-0" is 0), so the formula's text evaluates.
    values << FloatToShortStr(v == 0 ? 0.0 : v);
  }
  const int unit = Combo(QStringLiteral("cbbType_DanWei"))->currentIndex();
  const bool styleOne = Combo(QStringLiteral("cbbType_YangShi"))->currentIndex() != 1;
  const bool ln = Combo(QStringLiteral("cbbType_DuiShu"))->currentIndex() == 1;
  // The starting number stands for the unit and symbol, and the logarithm and style flags are
  // added to it. Adding equals setting bits only as long as the parts share none, so a new flag
  // must not overlap them.
  int type = unit == 1 ? 0x22 : unit == 2 ? 0x32 : 0x11;
  type += ln ? StormFormula::kLogLn : StormFormula::kLogLg;
  type += styleOne ? StormFormula::kStyleOne : StormFormula::kStyleTwo;
  const QString logWord = ln ? QStringLiteral("ln") : QStringLiteral("lg");
  const QString& A = values[0];
  const QString& C = values[1];
  // With 1558, 0.955 and lg, style one gives "1558(1+0.955lgP)"; with 10 and 8, style two gives
  // "(10+8lgP)".
  const QString numerator =
      styleOne ? QStringLiteral("%1(1+%2%3P)").arg(A, C, logWord) : QStringLiteral("(%1+%2%3P)").arg(A, C, logWord);
  const QString display = QStringLiteral("%1%2/(t+%3)^%4 %5")
                              .arg(unit <= 0 ? QStringLiteral("q=") : QStringLiteral("i="), numerator, values[2],
                                   values[3], StormFormula::UnitLabel(type));
  // Field order: label, type, A, C for style one, C for style two, b, n, display text. One of the
  // two C fields is left empty, as in "公式1", type, "1558", "0.955", "", "5.551", "0.835".
  // StringGrid_CustomStormCellDblClick reads the same positions.
  const QString record =
      QStringList{
          label,  QString::number(type), A, styleOne ? C : QString(), styleOne ? QString() : C, values[2], values[3],
          display}
          .join(u'|');
  // The new record enters the list and the grid before it is saved, so it can be used in this
  // session even if storing it fails.
  List_CustomStormF << record;
  FillCustomGrid();
  SaveCustomStorm(QStringLiteral("添加成功"));
}

// Copies a saved formula back into the input fields. The record itself is not changed; adding the
// fields again creates a new one, which needs another label.
void TForm04001::StringGrid_CustomStormCellDblClick(int row) {
  if (row < 0 || row >= gridRecords_.size()) return;
  TStormFObj o;
  const QStringList f = List_CustomStormF[gridRecords_[row]].split(u'|');
  QString label;
  // Nothing is written to the fields until the record has parsed, and the fixed positions taken
  // from f further down are reached only after this test.
  if (!StormFormula::ParseUserRecord(List_CustomStormF[gridRecords_[row]], o, &label)) return;
  const int type = o.Formula_Type;
  QComboBox* style = Combo(QStringLiteral("cbbType_YangShi"));
  QComboBox* unit = Combo(QStringLiteral("cbbType_DanWei"));
  QComboBox* log = Combo(QStringLiteral("cbbType_DuiShu"));
  // The blockers last until the end of the method, so setting the three lists fires nothing and
  // the captions are refreshed by the one direct call below.
  const QSignalBlocker b1(style), b2(unit), b3(log);
  Edit(QStringLiteral("edt_Label"))->setText(label);
  if (type & StormFormula::kStyleOne) style->setCurrentIndex(0);
  else if (type & StormFormula::kStyleTwo) style->setCurrentIndex(1);
  // The order matters: the number stored for mm/h, 0x32, contains every bit of the one for mm/min,
  // 0x22, so testing mm/min first could take an mm/h formula for it.
  if ((type & StormFormula::kUnitMmH) == StormFormula::kUnitMmH && (type & StormFormula::kSymbolI))
    unit->setCurrentIndex(2);
  else if ((type & StormFormula::kUnitMmMin) == StormFormula::kUnitMmMin && (type & StormFormula::kSymbolI))
    unit->setCurrentIndex(1);
  else if ((type & StormFormula::kUnitLsha) && (type & StormFormula::kSymbolQ)) unit->setCurrentIndex(0);
  if (type & StormFormula::kLogLg) log->setCurrentIndex(0);
  else if (type & StormFormula::kLogLn) log->setCurrentIndex(1);
  cbbType_DanWeiChange();
  Edit(QStringLiteral("Edit_a1_1"))->setText(f[2]);
  // The style list was set above and tells which of the two C fields was filled when the record
  // was made.
  Edit(QStringLiteral("Edit_c_1"))->setText(style->currentIndex() == 1 ? f[4] : f[3]);
  Edit(QStringLiteral("Edit_b_1"))->setText(f[5]);
  Edit(QStringLiteral("Edit_n_1"))->setText(f[6]);
}

void RegisterUnit04001() {
  RegisterCalculator<TForm04001>(4001, QStringLiteral("暴雨强度流量计算"),
                                 QStringLiteral("包含全国大量的暴雨强度公式，可以计算雨水流量和暴雨强度"));
}
