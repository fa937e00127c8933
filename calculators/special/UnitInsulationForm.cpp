#include "calculators/special/UnitInsulationForm.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "UnitSubFunc.h"
#include "calculators/special/CulvertPanels.h"
#include "calculators/special/InsulationRoutine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kInsulationCelsius = QStringLiteral("℃");

// A value label followed by " ℃   ", as one control of a panel row.
QWidget* InsulationPanelValue(QLabel*& label, const QString& name, const QString& text) {
  auto* box = new QWidget();
  auto* lay = new QHBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  label = new QLabel(text);
  label->setObjectName(name);
  lay->addWidget(label);
  lay->addWidget(new QLabel(QStringLiteral(" ℃   ")));
  lay->addStretch(1);
  return box;
}

// The small "..." button inside an edit at its right end; the edit's text stops short of it.
TQKColorButton* InsulationDotsButton(QLineEdit* edit, const QString& name) {
  auto* button = new TQKColorButton(edit);
  button->setObjectName(name);
  button->setText(QStringLiteral("..."));
  button->setFixedSize(24, 21);
  button->SetCornerRadius(4, 4);
  auto* lay = new QHBoxLayout(edit);
  lay->setContentsMargins(0, 0, 2, 0);
  lay->addStretch(1);
  lay->addWidget(button, 0, Qt::AlignVCenter);
  edit->setTextMargins(0, 0, 26, 0);
  return button;
}

}  // namespace

TInsulationForm::TInsulationForm(const Setup& setup) : setup_(setup) {
  AddPreInputCheck([this] { return dataError_; });
  const bool plastic = setup.plastic;
  const bool dew = setup.antiCondensation;
  // A refused calculation leaves the earlier results in place.
  SetClearResultsOnCalc(false);

  AddKey(QStringLiteral("换热系数_wm2c"), [dew] { return TValue(dew ? 8.141 : 11.63); });
  if (plastic && !dew) AddKey(QStringLiteral("塑料材料导热系数_wmc"), [] { return TValue(0.24); });
  cbb_Material = AddCombo(QStringLiteral("保温材料："), QStringLiteral("cbb_Material"), {})
                     .Key(QStringLiteral("保温材料"))
                     .AsText()
                     .ComboBox();
  if (dew) {
    AddKey(QStringLiteral("防结露厚度修正系数K"), [this] {
      const QString name = cbb_Material->currentText();
      if (name.contains(QStringLiteral("柔性泡沫橡塑"))) return TValue(1.4);
      return TValue(name.contains(QStringLiteral("泡沫玻璃")) ? 1.2 : 1.4);
    });
    if (plastic) AddKey(QStringLiteral("塑料材料导热系数_wmc"), [] { return TValue(0.24); });
  }
  AddTemperatureInput(QStringLiteral("管内介质温度TL："), QStringLiteral("edt_LiquidTemp"),
                      dew ? QStringLiteral("10") : QStringLiteral("60"), QStringLiteral("cbb_LiquidTempType"),
                      QStringLiteral("管内介质温度"), QStringLiteral("管内介质温度输入有误！"));
  QList<TQKColorButton*> lookupButtons;
  if (dew) {
    AddTemperatureInput(QStringLiteral("环境温度Ta："), QStringLiteral("edt_AmbientTemp"), QStringLiteral("33.5"),
                        QStringLiteral("cbb_AmbientTempType"), QStringLiteral("环境温度"),
                        QStringLiteral("环境温度输入有误！"));
    lookupButtons << InsulationDotsButton(Edit(QStringLiteral("edt_AmbientTemp")),
                                          QStringLiteral("QKBtn_GetAmbientTemp"));
    AddTemperatureInput(QStringLiteral("露点温度Td："), QStringLiteral("edt_DewTemp"), QStringLiteral("28.0"),
                        QStringLiteral("cbb_DewTempType"), QStringLiteral("露点温度"),
                        QStringLiteral("露点温度输入有误！"));
    lookupButtons << InsulationDotsButton(Edit(QStringLiteral("edt_DewTemp")), QStringLiteral("QKBtn_GetDewTemp"));
  } else {
    AddTemperatureInput(QStringLiteral("年平均环境温度Ta："), QStringLiteral("edt_YearAverageTemp"),
                        QStringLiteral("12.3"), QStringLiteral("cbb_YearAverageTempType"), QStringLiteral("环境温度"),
                        QStringLiteral("年平均环境温度输入有误！"));
    lookupButtons << InsulationDotsButton(Edit(QStringLiteral("edt_YearAverageTemp")),
                                          QStringLiteral("QKBtn_GetAvarageTemp"));
  }
  cbb_Diamter =
      AddCombo(plastic ? QStringLiteral("公称外径：") : QStringLiteral("公称直径："), QStringLiteral("cbb_Diamter"), {})
          .Key(plastic ? QStringLiteral("公称外径_mm") : QStringLiteral("公称直径_mm"))
          .Value([this] { return TValue(GetSubFunc()->GetNumFromStr(cbb_Diamter->currentText(), false)); })
          .ComboBox();
  AddInput(plastic ? QStringLiteral("内径：") : QStringLiteral("外径："),
           plastic ? QStringLiteral("edt_InnerDiamter") : QStringLiteral("edt_OuterDiamter"), QString())
      .Positive()
      .PipeDiameterMM()
      .Key(plastic ? QStringLiteral("管道或设备内径_mm") : QStringLiteral("管道或设备外径_mm"))
      .Message(plastic ? QStringLiteral("管道内径输入有误！") : QStringLiteral("管道外径输入有误！"))
      // The outer diameter is searched up to a bound: a pipe at or beyond it leaves no diameter to find.
      .Check([](double d) { return d < insulation::kMaxOuterDiameterSteps; },
             plastic ? QStringLiteral("管道内径输入有误！") : QStringLiteral("管道外径输入有误！"))
      .Unit(QStringLiteral("mm"))
      .Tags(RowTag::Caption3, RowTag::Control2, RowTag::Caption4)
      .SameRow();
  AddKey(DictKey::SizePrefix, [this] { return TValue(S_PreFix); });

  BeginResults();
  if (dew) {
    edt_IFWillDew = AddResult(QStringLiteral("判断是否会结露："), QStringLiteral("edt_IFWillDew")).LineEdit();
    edt_IFWillDew->setText(QStringLiteral("有结露可能"));
  } else {
    AddResult(QStringLiteral("最大允许热损失Q："), QStringLiteral("edt_MaxHeatLoss"))
        .Key(QStringLiteral("最大允许热损失量_wm2"))
        .Unit(QStringLiteral("W/m2"));
  }
  AddResult(QStringLiteral("绝热层表面温度Ts："), QStringLiteral("edt_InsulationLayerSurfaceTemp"))
      .Key(QStringLiteral("绝热层外表面温度_C"))
      .Unit(kInsulationCelsius);
  AddResult(QStringLiteral("绝热材料导热系数λ："), QStringLiteral("edt_HeatConductivityCoefficient"))
      .Key(QStringLiteral("绝热材料导热系数_wmc"))
      .Shown([](const TValue& v) {
        return GetSubFunc()->GetRoundFloatStr(v.toDouble(), qMax(GetOptionFunc()->DecimalDigits, 4));
      })
      .Unit(QStringLiteral("W/(m·℃)"));
  AddResult(QStringLiteral("绝热层外径D1："), QStringLiteral("edt_InsulationLayerOuterD"))
      .Key(QStringLiteral("绝热层外径_mm"))
      .Unit(QStringLiteral("mm"));
  AddResult(QStringLiteral("绝热层厚度δ："), QStringLiteral("edt_InsulationLayerThickness"))
      .Key(QStringLiteral("绝热层厚度_mm"))
      .Unit(QStringLiteral("mm"));
  AddResult(QStringLiteral("绝热层厚度(建议)δ："), QStringLiteral("edt_BestInsulationLayerThickness"))
      .Key(QStringLiteral("绝热层厚度5_mm"))
      // A whole number of millimetres (the 5 mm step), shown with the decimals of the other
      // results; the book prints it whole.
      .Shown(
          [](const TValue& v) { return GetSubFunc()->GetRoundFloatStr(v.toDouble(), GetOptionFunc()->DecimalDigits); })
      .Unit(QStringLiteral("mm"));
  auto* note = new QLabel(dew ? QStringLiteral("注：1、环境温度Ta取值：防结露厚度计算时，Ta取夏季空调室外计算干球温度；"
                                               "2、露点温度Td值应根据夏季空调室外计算"
                                               "干球温度Ta和最热月月平均相对湿度综合确定")
                              : QStringLiteral("注：1、环境温度Ta，保温厚度计算时，一般取20℃，冬季室内无采暖的房间取年"
                                               "平均温度；2、当为地沟内：T0=80℃时，"
                                               "Ta=20℃；T0=80~110℃时，Ta=30℃；T0≥110℃时，Ta=40℃"));
  note->setObjectName(QStringLiteral("Txt_SpeedRule"));
  note->setWordWrap(true);
  AddCustomRow(QStringLiteral("Layout_SpeedRule"), 60)->Add(note, 1);

  // ---- the city look-up panel ----
  lookup_ =
      AddLookupPanel({.panel = dew ? QStringLiteral("Layout_GetTemperature") : QStringLiteral("Layout_GetAverageTemp")},
                     QStringLiteral("查找年平均环境温度"));
  cbb_Province = culvert::AddPanelCombo(lookup_, QStringLiteral("省/直辖市："), QStringLiteral("cbb_Province"));
  cbb_City = culvert::AddPanelCombo(lookup_, QStringLiteral("市/地："), QStringLiteral("cbb_City"));
  if (dew) {
    culvert::AddPanelWidget(
        lookup_, QStringLiteral("夏季室外干球温度Ta："),
        InsulationPanelValue(lbl_TemptureResult1, QStringLiteral("lbl_TemptureResult1"), QStringLiteral("33.5")));
    culvert::AddPanelWidget(
        lookup_, QStringLiteral("露点温度Td："),
        InsulationPanelValue(lbl_TemptureResult2, QStringLiteral("lbl_TemptureResult2"), QStringLiteral("28.0")));
    lookup_->OnAccept = [this] {
      Edit(QStringLiteral("edt_AmbientTemp"))->setText(lbl_TemptureResult1->text());
      Combo(QStringLiteral("cbb_AmbientTempType"))->setCurrentText(kInsulationCelsius);
      // A city without a sourced humidity has no dew point: whatever the user has typed stays,
      // rather than a guessed value that would size a cold pipe's insulation too thin.
      if (!dewPointKnown_) {
        Toast(QStringLiteral("该城市无露点数据，请按最热月月平均相对湿度确定露点温度"));
        return;
      }
      Edit(QStringLiteral("edt_DewTemp"))->setText(lbl_TemptureResult2->text());
      Combo(QStringLiteral("cbb_DewTempType"))->setCurrentText(kInsulationCelsius);
    };
  } else {
    culvert::AddPanelWidget(
        lookup_, QStringLiteral("年平均环境温度："),
        InsulationPanelValue(lbl_TemptureResult1, QStringLiteral("lbl_TemptureResult"), QStringLiteral("12.3")));
    lookup_->AcceptInto(
        Edit(QStringLiteral("edt_YearAverageTemp")), [this] { return lbl_TemptureResult1->text(); },
        Combo(QStringLiteral("cbb_YearAverageTempType")), kInsulationCelsius);
  }
  lookup_->Body()->addStretch(1);
  for (TQKColorButton* b : lookupButtons) connect(b, &QAbstractButton::clicked, lookup_, &TPanelHost::Open);

  OnSignal(cbb_Province, &QComboBox::currentIndexChanged, [this] { cbb_ProvinceChange(); });
  OnSignal(cbb_City, &QComboBox::currentIndexChanged, [this] { cbb_CityChange(); });
  OnSignal(cbb_Diamter, &QComboBox::currentIndexChanged, [this] { cbb_DiamterChange(); });
}

TRowRef TInsulationForm::AddTemperatureInput(const QString& caption, const QString& editName,
                                             const QString& defaultText, const QString& unitName, const QString& base,
                                             const QString& message) {
  TRowRef row = AddInput(caption, editName, defaultText)
                    .AnySign()
                    .Message(message)
                    .UnitCombo(unitName, {{QStringLiteral("℃"), base + QStringLiteral("_C")},
                                          {QStringLiteral("℉"), base + QStringLiteral("_F")},
                                          {QStringLiteral("K"), base + QStringLiteral("_K")}});
  // Nothing is at or below absolute zero, in whichever unit it is typed.
  QComboBox* unit = row.UnitComboBox();
  return row.Check(
      [unit](double x) {
        const int index = unit->currentIndex();
        return index == 1 ? x > -459.67 : index == 2 ? x > 0 : x > -273.15;
      },
      message);
}

QString TInsulationForm::TemperatureUnitLetter(const QString& unitName) const {
  const int index = Combo(unitName)->currentIndex();
  return index == 1 ? QStringLiteral("F") : index == 2 ? QStringLiteral("K") : QStringLiteral("C");
}

void TInsulationForm::FormCreate() {
  TFormTemplate::FormCreate();
  auto query = [this](const QString& sql, TDBTable& out, const QList<TValue>& params = {}) {
    dataError_ = GetDB()->Query(sql, out, params);
    if (!dataError_.isEmpty()) Toast(dataError_);
    return dataError_.isEmpty();
  };
  List_Area.clear();
  TDBTable areas;
  if (!query(QStringLiteral("SELECT province, city FROM CountryWeatherParameter ORDER BY rowid"), areas)) return;
  {
    const QSignalBlocker block(cbb_Province);
    const QSignalBlocker blockCity(cbb_City);
    cbb_Province->clear();
    cbb_City->clear();
    for (int r = 0; r < areas.RowCount(); ++r) {
      const QString province = areas.AsString(r, QStringLiteral("province"));
      List_Area.append({province, areas.AsString(r, QStringLiteral("city"))});
      if (cbb_Province->findText(province, Qt::MatchExactly) < 0) cbb_Province->addItem(province);
    }
    cbb_Province->setCurrentIndex(cbb_Province->count() > 0 ? 0 : -1);
  }
  cbb_ProvinceChange();

  QComboBox* materials = cbb_Material;
  materials->clear();
  TDBTable names;
  const QString pipe = setup_.plastic ? QStringLiteral("%塑料%") : QStringLiteral("%金属%");
  const QString purpose = setup_.antiCondensation ? QStringLiteral("%防结露%") : QStringLiteral("%保温%");
  if (!query(QStringLiteral("SELECT name FROM \"Heat-insulatingMaterial\" WHERE material LIKE ? AND "
                            "keep_warm_type LIKE ? ORDER BY rowid"),
             names, {TValue(pipe), TValue(purpose)}))
    return;
  for (int r = 0; r < names.RowCount(); ++r) materials->addItem(names.AsString(r, QStringLiteral("name")));
  materials->setCurrentIndex(materials->count() > 0 ? 0 : -1);

  S_PreFix = setup_.plastic ? QStringLiteral("dn") : QStringLiteral("DN");
  List_Diamter = setup_.plastic ? insulation::PlasticSizes() : insulation::MetalSizes();
  QComboBox* sizes = cbb_Diamter;
  {
    const QSignalBlocker block(sizes);
    sizes->clear();
    for (const auto& s : List_Diamter) sizes->addItem(S_PreFix + s.first);
    sizes->setCurrentIndex(setup_.plastic ? 4 : 5);
  }
  cbb_DiamterChange();
  MyCalcNow();
}

void TInsulationForm::cbb_DiamterChange() {
  const int index = cbb_Diamter->currentIndex();
  if (index < 0 || index >= List_Diamter.size()) return;
  Edit(setup_.plastic ? QStringLiteral("edt_InnerDiamter") : QStringLiteral("edt_OuterDiamter"))
      ->setText(List_Diamter[index].second);
}

void TInsulationForm::cbb_ProvinceChange() {
  {
    const QSignalBlocker block(cbb_City);
    cbb_City->clear();
    const QString province = cbb_Province->currentText();
    for (const auto& area : List_Area)
      if (area.first == province) cbb_City->addItem(area.second);
    cbb_City->setCurrentIndex(cbb_City->count() > 0 ? 0 : -1);
  }
  cbb_CityChange();
}

void TInsulationForm::cbb_CityChange() {
  // Nothing chosen, nothing to look up.
  if (cbb_Province->currentIndex() < 0 || cbb_City->currentIndex() < 0) return;
  TDBTable row;
  if (!culvert::Query(
          this, QStringLiteral("SELECT * FROM CountryWeatherParameter WHERE province=? AND city=? ORDER BY rowid"), row,
          {TValue(cbb_Province->currentText()), TValue(cbb_City->currentText())}))
    return;
  if (row.IsEmpty()) {
    Toast(QStringLiteral("没有查到对应的数据"));
    return;
  }
  if (setup_.antiCondensation) {
    lbl_TemptureResult1->setText(row.AsString(0, QStringLiteral("summer_drybulb_temperature")));
    // The climate table stores NULL where no hottest-month humidity backs a dew point.
    const QString dew = row.AsString(0, QStringLiteral("dew_point")).trimmed();
    dewPointKnown_ = !dew.isEmpty();
    lbl_TemptureResult2->setText(dew);
  } else {
    lbl_TemptureResult1->setText(row.AsString(0, QStringLiteral("year_temperature")));
  }
}

bool TInsulationForm::FillDictionary(TParamDict& dict) {
  const double TL = insulation::ReadTemperature(dict, QStringLiteral("管内介质温度")).C;
  const double Ta = insulation::ReadTemperature(dict, QStringLiteral("环境温度")).C;
  if (setup_.antiCondensation) {
    // The insulation's surface is kept 0.3 ℃ above the dew point, and the design number divides by
    // the air's excess over that surface: air not warmer than it leaves nothing to design for.
    const double Td = insulation::ReadTemperature(dict, QStringLiteral("露点温度")).C;
    if (AtMostWithinNoise(Ta, Td + 0.3)) {
      RefuseInput(Edit(QStringLiteral("edt_DewTemp")),
                  QStringLiteral("绝热层外表面温度Ts(露点温度Td+0.3℃)应低于环境温度Ta！"));
      return false;
    }
  } else if (AtMostWithinNoise(TL, Ta)) {
    // Insulation by the allowed heat loss is for a medium that loses heat to the air (equal in
    // whichever units the two were typed).
    RefuseInput(Edit(QStringLiteral("edt_LiquidTemp")),
                QStringLiteral("管内介质温度TL应高于年平均环境温度Ta！冷介质管道请按防结露厚度计算"));
    return false;
  }
  if (setup_.plastic) {
    // The nominal outer diameter bounds the bore: a wider bore leaves the wall no thickness.
    if (dict.F(QStringLiteral("管道或设备内径_mm")) > dict.F(QStringLiteral("公称外径_mm"))) {
      RefuseInput(Edit(QStringLiteral("edt_InnerDiamter")), QStringLiteral("管道内径不应大于公称外径！"));
      return false;
    }
    return true;
  }
  // A steel pipe's surface is at the medium's temperature, in the unit it was typed in.
  const QString letter = TemperatureUnitLetter(QStringLiteral("cbb_LiquidTempType"));
  dict.TryAdd(QStringLiteral("管道或设备外表面温度_") + letter, dict.Items(QStringLiteral("管内介质温度_") + letter));
  return true;
}

void TInsulationForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  if (setup_.antiCondensation)
    edt_IFWillDew->setText(dict.B(QStringLiteral("是否会结露")) ? QStringLiteral("有结露可能")
                                                                : QStringLiteral("可不设置防结露层"));
  else if (dict.B(QString::fromUtf8(insulation::kNoInsulationKey)))
    Toast(QStringLiteral("按最大允许热损失量计算，可不设置保温层"));
}

void TInsulationForm::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  // Either criterion may ask for no layer at all: the book then ends by saying so.
  const bool none = dict.B(QString::fromUtf8(insulation::kNoInsulationKey));
  List_Repeat << BookSection(QStringLiteral("需设置保温层"), !none)
              << BookSection(QStringLiteral("可不设置保温层"), none);
  List_special << QStringLiteral("绝热材料导热系数_wmc=%1").arg(qMax(GetOptionFunc()->DecimalDigits, 4));
  // The right side of the outer diameter's equation is a few hundredths of a metre: printed to
  // six decimals, the book's substituted line reproduces it at any decimals option.
  List_special << QStringLiteral("绝热层外径方程右端_m=%1").arg(qMax(GetOptionFunc()->DecimalDigits, 6));
  if (setup_.antiCondensation)
    List_special << QStringLiteral("换热系数_wm2c=3")
                 << QStringLiteral("设计准数=%1").arg(qMax(GetOptionFunc()->DecimalDigits, 6));
  if (setup_.plastic) List_special << QStringLiteral("塑料材料导热系数_wmc=2");
  // A plastic pipe's surface temperature is computed through its wall, and the design number takes
  // its small difference from Ts: four decimals at least keep that line reproducible.
  if (setup_.plastic && setup_.antiCondensation)
    List_special << QStringLiteral("管道或设备外表面温度=%1").arg(qMax(GetOptionFunc()->DecimalDigits, 4));
}
