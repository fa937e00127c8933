#include "calculators/hotwater/Unit02005.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitConverter.h"
#include "UnitSubFunc.h"
#include "calculators/hotwater/Unit02005Func.h"

namespace {
const QString kRangeMessage = QStringLiteral("水温应在0~100℃之间！");
const QStringList kTempUnits = {QStringLiteral("℃"), QStringLiteral("℉"), QStringLiteral("K")};
const QStringList kFindDensity = {QStringLiteral("随温度自动"), QStringLiteral("自定义")};
struct TSideNames {
  const char* temp;
  const char* unit;
  const char* find;
  const char* density;
};
const TSideNames kColdSide{"edt_ColdTemp", "cbb_ColdTempUnit", "cbb_FindMidu_Cold", "edt_Midu_Cold"};
const TSideNames kHotSide{"edt_HotTemp", "cbb_HotTempUnit", "cbb_FindMidu_Hot", "edt_Midu_hot"};
}  // namespace

TForm02005::TForm02005() {
  SetFormulaRoutine(Unit02005Func::Calc);

  AddInput(QStringLiteral("加热前水温："), QStringLiteral("edt_ColdTemp"), QStringLiteral("15"))
      .AnySign()
      .UnitCombo(QStringLiteral("cbb_ColdTempUnit"), {{kTempUnits[0], QStringLiteral("加热前水温_c")},
                                                      {kTempUnits[1], QStringLiteral("加热前水温_f")},
                                                      {kTempUnits[2], QStringLiteral("加热前水温_k")}})
      .Message(QStringLiteral("加热前水温输入有误！"));
  AddInput(QStringLiteral("加热前水的密度："), QStringLiteral("edt_Midu_Cold"), QStringLiteral("1000"))
      .Positive()  // a density of 0 is no water
      .Key(QStringLiteral("加热前水的密度_kgm3"))
      .Message(QStringLiteral("加热前水的密度输入有误！"))
      .Unit(QStringLiteral("kg/m3"));
  AddCombo(QString(), QStringLiteral("cbb_FindMidu_Cold"), kFindDensity).SameRow();
  AddInput(QStringLiteral("加热后水温："), QStringLiteral("edt_HotTemp"), QStringLiteral("60"))
      .AnySign()
      .UnitCombo(QStringLiteral("cbb_HotTempUnit"), {{kTempUnits[0], QStringLiteral("加热后水温_c")},
                                                     {kTempUnits[1], QStringLiteral("加热后水温_f")},
                                                     {kTempUnits[2], QStringLiteral("加热后水温_k")}})
      .Message(QStringLiteral("加热后水温输入有误！"));
  AddInput(QStringLiteral("加热后水的密度："), QStringLiteral("edt_Midu_hot"), QStringLiteral("1000"))
      .Positive()  // and ρr divides the volume
      .Key(QStringLiteral("加热后水的密度_kgm3"))
      .Message(QStringLiteral("加热后水的密度输入有误！"))
      .Unit(QStringLiteral("kg/m3"));
  AddCombo(QString(), QStringLiteral("cbb_FindMidu_Hot"), kFindDensity).SameRow();
  // Pressures are absolute and always in MPa, whatever the main pressure unit.
  AddInput(QStringLiteral("膨胀罐管内水压力："), QStringLiteral("edt_P1"), QStringLiteral("0.50"))
      .NotNegative()
      .Key(QStringLiteral("膨胀罐管内水压_mpa"))
      .Message(QStringLiteral("膨胀罐管内水压输入有误！"))
      .Unit(QStringLiteral("MPa"), QStringLiteral("lbl_Pressure_NOCHANGE"));
  AddInput(QStringLiteral("管内最大允许压力："), QStringLiteral("edt_P2"), QStringLiteral("0.55"))
      .NotNegative()
      .Key(QStringLiteral("膨胀罐管内最大允许压力_mpa"))
      .Message(QStringLiteral("膨胀罐管内最大允许压力输入有误！"))
      .Unit(QStringLiteral("MPa"), QStringLiteral("lbl_1_NOCHANGE"));
  AddInput(QStringLiteral("系统内热水总容积："), QStringLiteral("edt_TotalV"), QStringLiteral("3.0"))
      .NotNegative()
      .Key(QStringLiteral("系统内热水总容积_m3"))
      .Message(QStringLiteral("系统内热水总容积输入有误！"))
      .Unit(QStringLiteral("m3"));

  BeginResults();
  AddResult(QStringLiteral("膨胀罐总容积："), QStringLiteral("edt_V"))
      .Key(QStringLiteral("膨胀罐总容积_m3"))
      .Unit(QStringLiteral("m3"));
  auto* note = new QLabel(QStringLiteral(
      "注：1、 最高日日用热水量小于或等于30m3的热水供应系统可采用安全阀等泄压的措施；2、 "
      "最高日日用热水量大于30m3的热水供应系统应设置压力式膨胀罐；3、膨胀罐宜设置在水加热设备的冷水补水管上或热水回水管"
      "上，其连接管上不宜设阀门。"));
  note->setObjectName(QStringLiteral("Txt_SpeedRule"));
  note->setWordWrap(true);
  AddCustomRow(QStringLiteral("Layout_SpeedRule"), 80)->Add(note, 1);

  for (const TSideNames& side : {kColdSide, kHotSide}) {
    OnTyped(Edit(QString::fromLatin1(side.temp)), &QLineEdit::textChanged, [this] { edt_HotTempChangeTracking(); });
    OnSignal(Combo(QString::fromLatin1(side.find)), &QComboBox::currentIndexChanged,
             [this] { edt_HotTempChangeTracking(); });
  }
}

void TForm02005::FormCreate() {
  TFormTemplate::FormCreate();
  edt_HotTempChangeTracking();
  MyCalcNow();
}

TForm02005::TSide TForm02005::RefreshSide(const QString& tempEdit, const QString& unitCombo, const QString& findCombo,
                                          const QString& densityEdit) {
  double t = 0;
  if (!ReadTypedNumber(Edit(tempEdit)->text(), {}, t)) return TSide::NotANumber;
  TConverter_Temperater* conv = GetConverterTemperater();
  switch (Combo(unitCombo)->currentIndex()) {
    case 1: conv->D_F(t); break;
    case 2: conv->D_K(t); break;
    default: conv->D_C(t); break;
  }
  const double c = conv->D_C();
  if (!(c >= 0 && c <= 100)) return TSide::OutOfRange;
  if (Combo(findCombo)->currentIndex() == 0) {
    double rho = 0;
    SetShownText(Edit(densityEdit), GetSubFunc()->GetDensityByTemperature(c, rho).isEmpty()
                                        ? GetSubFunc()->GetRoundFloatStr(rho, 3)
                                        : QString());
  }
  return TSide::Done;
}

QString TForm02005::TemperatureState() const {
  QStringList parts;
  for (const TSideNames& side : {kColdSide, kHotSide})
    parts << Edit(QString::fromLatin1(side.temp))->text()
          << QString::number(Combo(QString::fromLatin1(side.unit))->currentIndex());
  return parts.join(u'\n');
}

void TForm02005::edt_HotTempChangeTracking() {
  rangeSaid_.clear();
  for (const TSideNames& side : {kColdSide, kHotSide}) {
    const TSide r = RefreshSide(QString::fromLatin1(side.temp), QString::fromLatin1(side.unit),
                                QString::fromLatin1(side.find), QString::fromLatin1(side.density));
    if (r == TSide::OutOfRange) {
      Toast(kRangeMessage);
      rangeSaid_ = TemperatureState();
      return;
    }
  }
}

void TForm02005::MyCalcNow() {
  if (!Panel_Child) return;
  TCalcAttempt attempt(this);
  for (const TSideNames& side : {kColdSide, kHotSide}) {
    const TSide r = RefreshSide(QString::fromLatin1(side.temp), QString::fromLatin1(side.unit),
                                QString::fromLatin1(side.find), QString::fromLatin1(side.density));
    // A temperature that is not a number is refused by the calculation with its own message.
    if (r == TSide::NotANumber) break;
    if (r == TSide::OutOfRange) {
      // Said once: right after typing gave the message for these temperatures, the refusal
      // only takes the focus there; the next click says it again.
      const bool said = !rangeSaid_.isEmpty() && rangeSaid_ == TemperatureState();
      rangeSaid_.clear();
      if (said) Edit(QString::fromLatin1(side.temp))->setFocus(Qt::OtherFocusReason);
      else RefuseInput(Edit(QString::fromLatin1(side.temp)), kRangeMessage);
      return;
    }
  }
  TFormTemplate::MyCalcNow();
}

void TForm02005::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const QString letters[] = {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("K")};
  const int cold = Combo(QStringLiteral("cbb_ColdTempUnit"))->currentIndex();
  const int hot = Combo(QStringLiteral("cbb_HotTempUnit"))->currentIndex();
  for (int u = 0; u < 3; ++u) {
    List_Repeat << BookSection(QStringLiteral("加热前") + letters[u], u == cold);
    List_Repeat << BookSection(QStringLiteral("加热后") + letters[u], u == hot);
  }
}

void RegisterUnit02005() {
  RegisterCalculator<TForm02005>(2005, QStringLiteral("膨胀罐总容积"), QStringLiteral("膨胀罐总容积计算"), false);
}
