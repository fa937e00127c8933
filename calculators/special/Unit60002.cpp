#include "calculators/special/Unit60002.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitOptionFunc.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"
#include "calculators/special/CheckOrder.h"
#include "calculators/special/Unit60002Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const QStringList kFormulaSections{QStringLiteral("hypsometric公式"), QStringLiteral("barometric公式"),
                                   QStringLiteral("二次回归拟合公式")};

// An atmospheric pressure typed in the unit chosen beside it, in kPa.
double AtmosphereKPa(const QComboBox* unit, double typed) {
  TConverter_Pressure* p = GetConverterPressure();
  switch (unit->currentIndex()) {
    case 0: p->D_MPa(typed); break;
    case 1: p->D_KPa(typed); break;
    case 2: p->D_Pa(typed); break;
    default: p->D_mH2O(typed); break;
  }
  return p->D_KPa();
}

// Both pressures are an atmosphere where people build: the range the options page takes for
// the standard atmospheric pressure P0, whatever unit the field is typed in.
bool InhabitedAtmosphere(const QComboBox* unit, double typed) {
  static const TOptionDescriptor* const p0 = FindOptionDescriptor(QStringLiteral("Const_P0"));
  return p0 && p0->Admit(TOptionValue(AtmosphereKPa(unit, typed))).has_value();
}

std::vector<TUnitChoice> PressureChoices(const QString& name) {
  return {{QStringLiteral("MPa"), name + QStringLiteral("_mpa")},
          {QStringLiteral("kPa"), name + QStringLiteral("_kpa")},
          {QStringLiteral("Pa"), name + QStringLiteral("_pa")},
          {QStringLiteral("mH2O"), name + QStringLiteral("_mh2o")}};
}
}  // namespace

TForm60002::TForm60002() {
  SetFormulaRoutine(Unit60002Func::Calc);
  // A refused calculation leaves the earlier result in place.
  SetClearResultsOnCalc(false);
  cbb_CalcFormulaType = AddCombo(QStringLiteral("计算公式："), QStringLiteral("cbb_CalcFormulaType"),
                                 {QStringLiteral("hypsometric 公式"), QStringLiteral("barometric   公式"),
                                  QStringLiteral("二次回归拟合公式")},
                                 0)
                            .Key(QStringLiteral("气压海拔计算公式ID"))
                            .AsIndex()
                            .ComboBox();
  const QString p0Message = QStringLiteral("标准大气压输入有误！");
  TRowRef p0 = AddInput(QStringLiteral("标准大气压："), QStringLiteral("edt_StandardP0"),
                        FloatToShortStr(GetOptionFunc()->Const_P0_KPa))
                   .Positive()
                   .Message(p0Message)
                   .UnitCombo(QStringLiteral("cbb_StandardP0Type"), PressureChoices(QStringLiteral("标准大气压")), 1);
  edt_StandardP0 = p0.LineEdit();
  const QComboBox* p0Unit = p0.UnitComboBox();
  p0.Check([p0Unit](double x) { return InhabitedAtmosphere(p0Unit, x); }, p0Message);
  TRowRef temperature =
      AddInput(QStringLiteral("当地温度："), QStringLiteral("edt_CurrentTemperature"), QStringLiteral("20.0"))
          .AnySign()
          .Message(QStringLiteral("当地实测温度输入有误！"))
          .UnitCombo(QStringLiteral("cbb_CurrentTemperatureType"),
                     {{QStringLiteral("℃"), QStringLiteral("当地温度_C")},
                      {QStringLiteral("℉"), QStringLiteral("当地温度_F")},
                      {QStringLiteral("K"), QStringLiteral("当地温度_K")}})
          .SkipWhenCollapsed();
  if (auto* e = qobject_cast<QLineEdit*>(temperature.Desc().control.data())) {
    e->setToolTip(QStringLiteral("20~40℃"));
    e->setPlaceholderText(QStringLiteral("20~40℃"));
  }
  const QString pMessage = QStringLiteral("当地实测大气压输入有误！");
  TRowRef p =
      AddInput(QStringLiteral("当地大气压："), QStringLiteral("edt_CurrentPressure"), QStringLiteral("90.25"))
          .NotNegative()
          .Message(pMessage)
          .UnitCombo(QStringLiteral("cbb_CurrentPressureType"), PressureChoices(QStringLiteral("当地大气压")), 1);
  const QComboBox* pUnit = p.UnitComboBox();
  p.Check([pUnit](double x) { return InhabitedAtmosphere(pUnit, x); }, pMessage);

  // The form checks the temperature first (hypsometric only), then the standard and the local
  // pressure.
  AddPreInputCheck(
      [this] {
        return cbb_CalcFormulaType->currentIndex() != 0 ||
               ParsesAsNumber(Edit(QStringLiteral("edt_CurrentTemperature")));
      },
      QStringLiteral("当地实测温度输入有误！"), QStringLiteral("edt_CurrentTemperature"));
  AddPreInputCheck([this] { return ParsesAsNumber(edt_StandardP0); }, QStringLiteral("标准大气压输入有误！"),
                   QStringLiteral("edt_StandardP0"));

  BeginResults();
  AddResult(QStringLiteral("海拔高度："), QStringLiteral("edt_Altitude"))
      .Key(QStringLiteral("当地海拔高度_m"))
      .Unit(QStringLiteral("m"));
  TCalcRow* noteRow = AddCustomRow(QStringLiteral("Layout_Memo"));
  auto* note = new QLabel(QStringLiteral("公式的区别：\n1、barometric公式不需要当地实测温度；2、barometric公式计算出的"
                                         "海拔高度比hypsometric公式低15米左右\n"),
                          noteRow);
  note->setObjectName(QStringLiteral("Txt_Memo"));
  note->setWordWrap(true);
  noteRow->Add(note, 1);

  CollapseRowsBy(cbb_CalcFormulaType, {{QStringLiteral("Layout_CurrentTemperature"), {0}}});
}

void TForm60002::FormCreate() {
  TFormTemplate::FormCreate();
  edt_StandardP0->setText(FloatToShortStr(GetOptionFunc()->Const_P0_KPa));
  cbb_CalcFormulaType->setCurrentIndex(0);
  MyCalcNow();
}

void TForm60002::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList& List_Repeat) {
  const int digits = GetOptionFunc()->DecimalDigits;
  for (const char* key : {"标准大气压_kpa", "当地大气压_kpa"})
    List_special << QStringLiteral("%1=%2").arg(QString::fromUtf8(key)).arg(TSubFunc::MoreDigits(digits, 3));
  for (const char* key : {"标准大气压_mpa", "当地大气压_mpa"})
    List_special << QStringLiteral("%1=%2").arg(QString::fromUtf8(key)).arg(TSubFunc::MoreDigits(digits, 6));
  const int chosen = cbb_CalcFormulaType->currentIndex();
  for (qsizetype i = 0; i < kFormulaSections.size(); ++i) List_Repeat << BookSection(kFormulaSections[i], i == chosen);
}

void RegisterUnit60002() {
  RegisterCalculator<TForm60002>(60002, QStringLiteral("根据气压算海拔高度"),
                                 QStringLiteral("根据温度、气压算海拔高度"));
}
