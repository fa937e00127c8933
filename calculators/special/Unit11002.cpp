#include "calculators/special/Unit11002.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitConverter.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "UnitSubFunc.h"
#include "calculators/special/CheckOrder.h"
#include "calculators/special/Unit11002Func.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The units of every pressure combo, in order, with their key tails; a panel's value labels are
// named by the same units.
const QStringList kPressureUnits{QStringLiteral("MPa"), QStringLiteral("KPa"), QStringLiteral("Pa"),
                                 QStringLiteral("mH2O")};
const QStringList kKeyTails{QStringLiteral("_mpa"), QStringLiteral("_kpa"), QStringLiteral("_pa"),
                            QStringLiteral("_mh2o")};
const QString kHsHint = QStringLiteral(
    "Hs越大，抗气蚀效果越好。吸水口参考流速：\r\n"
    "消防水泵吸水管：DN≤250, 1.0m/s≤v≤1.2m/s;DN>250, 1.2m/s≤v≤1.6m/s。生活水泵吸水总管：v≤1.2m/s。"
    "生活水泵吸水管：1.0m/s≤v≤1.2m/s。排水泵吸水管：0.7m/s≤v≤1.5m/s。室外给水泵进水管：D<250mm,1.0~1.2m/s;"
    "250≤D<1000mm,1.2~1.6m/s;D≥1000mm,1.5~2.0m/s");
const QString kNpshrHint = QStringLiteral(
    "NPSHr越小，抗气蚀效果越好。《离心泵技术条件(I类)》GB/T 16907-2014 第4.1.3条：NPSHa应有比NPSHr大10%的裕量，"
    "且该裕量不得小于0.5m。");
// The sea-level pressure the altitude panel estimates from.
constexpr double kSeaLevelPa = 101325;
}  // namespace

TRowRef TForm11002::AddPressureInput(const QString& caption, const QString& editName, const QString& defaultText,
                                     const QString& key, const QString& comboName, const QString& message,
                                     const QString& lookupButton) {
  std::vector<TUnitChoice> units;
  for (qsizetype i = 0; i < kPressureUnits.size(); ++i)
    units.push_back({ShownPressureUnit(kPressureUnits[i]), key + kKeyTails[i]});
  TRowRef row = AddInput(caption, editName, defaultText).NotNegative().Message(message).UnitCombo(comboName, units, 3);
  if (!lookupButton.isEmpty()) {
    auto* more = new TQKColorButton(row.Row());
    more->setObjectName(lookupButton);
    more->setText(QStringLiteral("..."));
    more->setFixedSize(30, 25);
    if (auto* box = qobject_cast<QBoxLayout*>(row.Row()->layout()))
      box->insertWidget(box->indexOf(row.Desc().control) + 1, more);
  }
  return row;
}

TForm11002::TForm11002() {
  SetFormulaRoutine(Unit11002Func::Calc);
  // A refused calculation leaves the earlier results in place.
  SetClearResultsOnCalc(false);
  AddKey(DictKey::Gravity, [] { return TValue(GetOptionFunc()->Const_g_ms2); });
  // The standard atmosphere the book prints as h0 is the one the routine corrects Hs with.
  AddKey(QStringLiteral("水泵标准大气压_kpa"), [] { return TValue(GetOptionFunc()->Const_P0_KPa); });
  cbb_HaveKnown = AddCombo(QStringLiteral("已知："), QStringLiteral("cbb_HaveKnown"),
                           {QStringLiteral("允许吸上真空高度(Hs)"), QStringLiteral("必需汽蚀余量(NPSHr)")}, 0)
                      .Key(QStringLiteral("水泵吸上高度计算类型"))
                      .Tags(RowTag::Caption, RowTag::Control3)
                      .ComboBox();  // a long text: a column of its own
  AddKey(QStringLiteral("水泵吸上高度计算类型ID"), [this] { return TValue(cbb_HaveKnown->currentIndex()); });
  AddPressureInput(QStringLiteral("允许吸上真空高度："), QStringLiteral("edt_Hs"), QStringLiteral("7.00"),
                   QStringLiteral("水泵允许吸上真空高度"), QStringLiteral("cbb_Hs_Unit"),
                   QStringLiteral("允许吸上真空高度输入有误！"))
      .SkipWhenCollapsed();
  AddPressureInput(QStringLiteral("必需汽蚀余量："), QStringLiteral("edt_NPSHr"), QStringLiteral("3.21"),
                   QStringLiteral("水泵必需汽蚀余量"), QStringLiteral("cbb_NPSHr_Unit"),
                   QStringLiteral("必需汽蚀余量输入有误！"))
      .SkipWhenCollapsed();
  AddPressureInput(QStringLiteral("安装地大气压："), QStringLiteral("edt_AtmosphericP"), QStringLiteral("10.3323"),
                   QStringLiteral("水泵安装地大气压"), QStringLiteral("cbb_AtmosphericP_Unit"),
                   QStringLiteral("安装地大气压输入有误！"), QStringLiteral("btn_ShowGetAtmospherePressure"));
  AddPressureInput(QStringLiteral("饱和蒸汽压力："), QStringLiteral("edt_BaoHeP"), QStringLiteral("0.2388"),
                   QStringLiteral("水泵饱和蒸汽压力"), QStringLiteral("cbb_BaoHeP_Unit"),
                   QStringLiteral("饱和蒸汽压力输入有误！"), QStringLiteral("Btn_ShowGetBaoHeYaLi"));
  TRowRef speed = AddInput(QStringLiteral("吸水管流速："), QStringLiteral("edt_FlowSpeed"), QStringLiteral("1.50"))
                      .NotNegative()
                      .Key(QStringLiteral("水泵吸水口流速_ms"))
                      .Message(QStringLiteral("水泵吸水管流速输入有误！"))
                      .Unit(QStringLiteral("m/s"))
                      .SkipWhenCollapsed();
  speed.Desc().control->setToolTip(QStringLiteral("1.2~1.5，重要工程1.5"));
  TRowRef loss = AddPressureInput(QStringLiteral("水头损失："), QStringLiteral("edt_WaterLoss"), QStringLiteral("1.00"),
                                  QStringLiteral("水泵吸水管水头损失"), QStringLiteral("cbb_WaterLoss_Unit"),
                                  QStringLiteral("吸水管水头损失输入有误！"));
  loss.Desc().control->setToolTip(QStringLiteral("≥0.50"));
  if (auto* e = qobject_cast<QLineEdit*>(loss.Desc().control.data())) e->setPlaceholderText(QStringLiteral("≥0.5"));

  // The form checks the site's pressures and the loss first, then the velocity, then Hs or NPSHr.
  const auto hsCase = [this] { return cbb_HaveKnown->currentIndex() == 0; };
  const struct {
    const char* edit;
    const char* message;
    int onlyInCase;  // -1: both cases
  } order[] = {{"edt_AtmosphericP", "安装地大气压输入有误！", -1}, {"edt_BaoHeP", "饱和蒸汽压力输入有误！", -1},
               {"edt_WaterLoss", "吸水管水头损失输入有误！", -1},  {"edt_FlowSpeed", "水泵吸水管流速输入有误！", 0},
               {"edt_Hs", "允许吸上真空高度输入有误！", 0},        {"edt_NPSHr", "必需汽蚀余量输入有误！", 1}};
  for (const auto& o : order) {
    const QString edit = QString::fromLatin1(o.edit);
    const int onlyIn = o.onlyInCase;
    AddPreInputCheck([this, edit, onlyIn,
                      hsCase] { return (onlyIn >= 0 && hsCase() != (onlyIn == 0)) || ParsesAsNumber(Edit(edit)); },
                     QString::fromUtf8(o.message), edit);
  }

  BeginResults();
  // Hs' is always in metres of water, whatever the main pressure unit.
  AddResult(QStringLiteral("修正吸上真空高度："), QStringLiteral("edt_FixHs_mH2O"))
      .Key(QStringLiteral("水泵修正允许吸上真空高度_mh2o"))
      .Unit(QStringLiteral("mH2O"), QStringLiteral("lbl_UnitFixHs_mH2O_NOCHANGE"));
  AddResult(QStringLiteral("最大安装高度："), QStringLiteral("edt_InstallHeight"))
      .Key(QStringLiteral("水泵最大安装高度_m"))
      .Unit(QStringLiteral("m"));
  TCalcRow* listRow = AddCustomRow(QStringLiteral("Layout_List"));
  lbl_List = new QLabel(listRow);
  lbl_List->setObjectName(QStringLiteral("lbl_List"));
  lbl_List->setWordWrap(true);
  listRow->Add(lbl_List, 1);

  // Look-up panel A: the site's atmospheric pressure from its altitude.
  TLookupPanel* queryA = AddLookupPanel({.panel = QStringLiteral("Layout_QueryA"),
                                         .title = QStringLiteral("lbl_QueryACaption"),
                                         .close = QStringLiteral("btn_CloseA"),
                                         .bar = QStringLiteral("Layout_QueryAButtons"),
                                         .cancel = QStringLiteral("btn_CancleA"),
                                         .ok = QStringLiteral("btn_OKA")},
                                        QStringLiteral("安装地大气压估算"));
  {
    auto* row = new QWidget(queryA);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("海拔高度："), row));
    auto* altitude = new TFilterEdit(row);
    altitude->setObjectName(QStringLiteral("edt_Altitude"));
    altitude->SetFilterChars(QStringLiteral("1234567890.-"));
    altitude->setText(QStringLiteral("0"));
    lay->addWidget(altitude, 1);
    lay->addWidget(new QLabel(QStringLiteral("m"), row));
    queryA->Body()->addWidget(row);
    OnSignal(altitude, &QLineEdit::textChanged, [this] { edt_AltitudeKeyUp(); });
  }
  AddPressureLines(queryA, QStringLiteral("安装地大气压："), QStringLiteral("lbl_AtmosphericP_"));
  queryA->Body()->addStretch(1);
  // A text an estimate cannot read hands over nothing: its lines then only say 0.00.
  auto readsNumber = [this](const QString& name, const QString& message) {
    return [this, name, message] {
      double x = 0;
      return ReadNumber(Edit(name), message, x);
    };
  };
  queryA->CanAccept = readsNumber(QStringLiteral("edt_Altitude"), QStringLiteral("海拔高度输入有误！"));
  queryA->OnAccept = [this] {
    const int unit = Combo(QStringLiteral("cbb_AtmosphericP_Unit"))->currentIndex();
    auto* line =
        unit >= 0 ? Control<QLabel>(QStringLiteral("lbl_AtmosphericP_") + kPressureUnits.value(unit)) : nullptr;
    Edit(QStringLiteral("edt_AtmosphericP"))->setText(line ? line->text() : QStringLiteral("0.00"));
  };

  // Look-up panel B: the saturation pressure of water from its temperature.
  TLookupPanel* queryB = AddLookupPanel({.panel = QStringLiteral("Layout_QueryB"),
                                         .title = QStringLiteral("lbl_QueryBCaption"),
                                         .close = QStringLiteral("Btn_CloseB"),
                                         .bar = QStringLiteral("Layout_QueryBButtons"),
                                         .cancel = QStringLiteral("btn_CancleB"),
                                         .ok = QStringLiteral("btn_OKB")},
                                        QStringLiteral("饱和蒸汽压力估算"));
  {
    auto* row = new QWidget(queryB);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("实际工作水温："), row));
    auto* temperature = new TFilterEdit(row);
    temperature->setObjectName(QStringLiteral("edt_Temperature"));
    temperature->SetFilterChars(QStringLiteral("1234567890.-"));
    temperature->setText(QStringLiteral("20.0"));
    temperature->setToolTip(QStringLiteral("20~40℃"));
    temperature->setPlaceholderText(QStringLiteral("20~40℃"));
    lay->addWidget(temperature, 1);
    auto* unit = new QComboBox(row);
    unit->setObjectName(QStringLiteral("cbb_TemperatureType"));
    unit->addItems({QStringLiteral("℃"), QStringLiteral("℉"), QStringLiteral("K")});
    lay->addWidget(unit);
    queryB->Body()->addWidget(row);
    OnSignal(temperature, &QLineEdit::textChanged, [this] { edt_TemperatureKeyUp(); });
    OnSignal(unit, &QComboBox::currentIndexChanged, [this] { edt_TemperatureKeyUp(); });
  }
  AddPressureLines(queryB, QStringLiteral("饱和蒸汽压力："), QStringLiteral("lbl_BaoHeP_"));
  queryB->Body()->addStretch(1);
  queryB->CanAccept = readsNumber(QStringLiteral("edt_Temperature"), QStringLiteral("实际工作水温输入有误！"));
  queryB->OnAccept = [this] {
    const int unit = Combo(QStringLiteral("cbb_BaoHeP_Unit"))->currentIndex();
    auto* line = unit >= 0 ? Control<QLabel>(QStringLiteral("lbl_BaoHeP_") + kPressureUnits.value(unit)) : nullptr;
    Edit(QStringLiteral("edt_BaoHeP"))->setText(line ? line->text() : QStringLiteral("0.00"));
  };

  connect(Control<QAbstractButton>(QStringLiteral("btn_ShowGetAtmospherePressure")), &QAbstractButton::clicked, queryA,
          &TPanelHost::Open);
  connect(Control<QAbstractButton>(QStringLiteral("Btn_ShowGetBaoHeYaLi")), &QAbstractButton::clicked, queryB,
          &TPanelHost::Open);
  CollapseRowsBy(cbb_HaveKnown, {{QStringLiteral("Layout_Hs"), {0}},
                                 {QStringLiteral("Layout_FlowSpeed"), {0}},
                                 {QStringLiteral("Layout_FixHs_mH2O"), {0}},
                                 {QStringLiteral("Layout_NPSHr"), {1}}});
  OnSignal(cbb_HaveKnown, &QComboBox::currentIndexChanged, [this] { cbb_HaveKnownChange(); });
}

void TForm11002::AddPressureLines(TLookupPanel* panel, const QString& caption, const QString& prefix) {
  for (const char* unitName : {"Pa", "KPa", "MPa", "mH2O"}) {
    const QString unit = QString::fromLatin1(unitName);
    auto* row = new QWidget(panel);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(caption, row));
    auto* value = new QLabel(QStringLiteral("0.00"), row);
    value->setObjectName(prefix + unit);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(value, 1);
    // The lines are in the unit they name, whatever the main pressure unit.
    auto* unitLabel = new QLabel(ShownPressureUnit(unit), row);
    unitLabel->setObjectName(prefix + unit + QStringLiteral("_UnitNOCHANGE"));
    lay->addWidget(unitLabel);
    panel->Body()->addWidget(row);
  }
}

void TForm11002::ClearPressureLines(const QString& prefix) {
  for (const QString& unit : kPressureUnits)
    if (auto* l = Control<QLabel>(prefix + unit)) l->setText(QStringLiteral("0.00"));
}

void TForm11002::ShowPressureLines(const QString& prefix, double pa) {
  TConverter_Pressure* p = GetConverterPressure();
  p->D_Pa(pa);
  const int digits = GetOptionFunc()->DecimalDigits;
  const TSubFunc* f = GetSubFunc();
  Control<QLabel>(prefix + QStringLiteral("Pa"))->setText(f->GetRoundFloatStr(p->D_Pa(), digits));
  Control<QLabel>(prefix + QStringLiteral("KPa"))
      ->setText(f->GetRoundFloatStr(p->D_KPa(), TSubFunc::MoreDigits(digits, 3)));
  Control<QLabel>(prefix + QStringLiteral("MPa"))
      ->setText(f->GetRoundFloatStr(p->D_MPa(), TSubFunc::MoreDigits(digits, 6)));
  Control<QLabel>(prefix + QStringLiteral("mH2O"))->setText(f->GetRoundFloatStr(p->D_mH2O(), digits));
}

void TForm11002::edt_AltitudeKeyUp() {
  ClearPressureLines(QStringLiteral("lbl_AtmosphericP_"));
  double H = 0;
  if (!ReadTypedNumber(Edit(QStringLiteral("edt_Altitude"))->text(), {}, H)) return;
  double P = 0;
  if (!GetSubFunc()->GetAtmospherePressure_Pa_3(H, P, kSeaLevelPa).isEmpty()) return;
  ShowPressureLines(QStringLiteral("lbl_AtmosphericP_"), P);
}

void TForm11002::edt_TemperatureKeyUp() {
  ClearPressureLines(QStringLiteral("lbl_BaoHeP_"));
  double T = 0;
  if (!ReadTypedNumber(Edit(QStringLiteral("edt_Temperature"))->text(), {}, T)) return;
  TConverter_Temperater* tc = GetConverterTemperater();
  const int unit = Combo(QStringLiteral("cbb_TemperatureType"))->currentIndex();
  if (unit == 1) tc->D_F(T);
  else if (unit == 2) tc->D_K(T);
  else tc->D_C(T);
  double P = 0;
  if (!GetSubFunc()->GetSaturatedVaporPressure_PaFromTemepture_K(tc->D_K(), P).isEmpty()) return;
  ShowPressureLines(QStringLiteral("lbl_BaoHeP_"), P);
}

void TForm11002::cbb_HaveKnownChange() { lbl_List->setText(cbb_HaveKnown->currentIndex() == 1 ? kNpshrHint : kHsHint); }

void TForm11002::FormCreate() {
  TFormTemplate::FormCreate();
  cbb_HaveKnownChange();
  edt_AltitudeKeyUp();
  edt_TemperatureKeyUp();
  MyCalcNow();
}

void TForm11002::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool hs = cbb_HaveKnown->currentIndex() == 0;
  List_Repeat << BookSection(QStringLiteral("已知允许吸上真空高度"), hs)
              << BookSection(QStringLiteral("已知必需汽蚀余量"), !hs);
}

void RegisterUnit11002() {
  RegisterCalculator<TForm11002>(11002, QStringLiteral("水泵吸上高度计算"),
                                 QStringLiteral("计算在不同的海拔水泵的吸上高度"));
}
