#include "calculators/supply/UnitOutdoorPipeForm.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitConst.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01010Func.h"
#include "calculators/supply/Unit01011Func.h"
#include "calculators/supply/Unit01012Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// What the three methods differ in before the common rows: where they apply, their coefficient
// (caption, edit, default, key, input-error message, unit, reference combo and its items), the
// materials, the one chosen at creation and the routine.
struct TMethodTraits {
  const char16_t* applies;
  const char16_t* coefCaption;
  const char16_t* coefEdit;
  const char16_t* coefDefault;
  const char16_t* coefKey;
  const char16_t* coefMessage;
  const char16_t* coefUnit;   // "" none
  const char16_t* coefCombo;  // "" none
  QStringList coefItems;
  TPipeType materials;
  int materialAtCreate;
  void (*routine)(TParamDict&, QString&);
};

const TMethodTraits& TraitsOf(TOutdoorPipeForm::Method method) {
  static const TMethodTraits specs[] = {
      {u"塑料管及采用塑料内衬的管道(达西公式)",
       u"当量粗糙度：",
       u"edt_DangLiangCuCaoDu",
       u"0.00020",
       u"当量粗糙度_m",
       u"当量粗糙度输入有误！",
       u"m",
       u"",
       {},
       TPipeType::Pipe_OutsideSupply_SuLiaoGuan,
       0,
       Unit01010Func::Calc},
      {u"砼管(渠)及采用水泥沙浆内衬管(谢才公式)",
       u"管道粗糙系数：",
       u"edt_CuCaoXiShu",
       u"0.013",
       u"管道粗糙系数",
       u"管道粗糙系数输入有误！",
       u"",
       u"cbb_CuCaoXiShu",
       {QStringLiteral("水泥砂浆内衬(0.011~0.012)"), QStringLiteral("预应力混凝土(0.012~0.013)"),
        QStringLiteral("预应力钢筒(0.011~0.0125)"), QStringLiteral("矩形混凝土(0.012~0.014)")},
       TPipeType::Pipe_OutsideSupply_HunNingTuGuan,
       0,
       Unit01011Func::Calc},
      {u"室外输配水管道(海澄-威廉公式)",
       u"海澄威廉系数：",
       u"edt_HWCoefficient",
       u"",
       u"海澄威廉系数",
       u"海姆威廉系数输入有误！",
       u"",
       u"cbb_HWCoefficient",
       {QStringLiteral("钢管铸铁管-水泥砂浆内衬(120~130)"), QStringLiteral("钢管铸铁管-涂料内衬(130~140)"),
        QStringLiteral("钢管铸铁管-未做内衬(90~100)"), QStringLiteral("预应力混凝土管(110~130)"),
        QStringLiteral("预应力钢筒混凝土管(120~140)"), QStringLiteral("塑料管、内衬塑料管(140~150)")},
       TPipeType::Pipe_OutsideSupply,
       3,
       Unit01012Func::Calc},
  };
  return specs[int(method)];
}

// The flow results show the two units that were not typed: by the flow unit's index (L/s, m3/h,
// m3/s), the unit label and key of edt_Flow1 and edt_Flow2.
struct TFlowShown {
  const char* unit1;
  const QString* key1;
  const char* unit2;
  const QString* key2;
};
const TFlowShown kFlowShown[] = {
    {"m3/s", &DictKey::FlowM3s, "m3/h", &DictKey::FlowM3h},
    {"m3/s", &DictKey::FlowM3s, "L/s", &DictKey::FlowLs},
    {"m3/h", &DictKey::FlowM3h, "L/s", &DictKey::FlowLs},
};

const QString kDensityAuto = QStringLiteral("随温度自动");
const QString kDensityUnit = QStringLiteral("kg/m3");
}  // namespace

TOutdoorPipeForm::TOutdoorPipeForm(Method method) : method_(method) {
  const TMethodTraits& traits = TraitsOf(method_);
  coefEdit_ = QString::fromUtf16(traits.coefEdit);
  coefCombo_ = QString::fromUtf16(traits.coefCombo);
  SetFormulaRoutine(traits.routine);
  // A failed calculation leaves the earlier results standing.
  SetClearResultsOnCalc(false);

  TCalcRow* appliesRow = AddCustomRow(QStringLiteral("Layout_ShiYongYu"));
  auto* appliesCaption = new QLabel(QStringLiteral("适用于："), appliesRow);
  appliesCaption->setObjectName(QStringLiteral("lbl_ShiYongYu"));
  appliesCaption->setProperty("tag", RowTag::Caption);
  auto* label1 = new QLabel(QString::fromUtf16(traits.applies), appliesRow);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setProperty("tag", RowTag::Control);
  label1->setWordWrap(true);  // a long "applies to" text wraps rather than widen the page
  appliesRow->layout()->addWidget(appliesCaption);
  appliesRow->layout()->addWidget(label1);

  if (method_ == Method::Darcy) AddKey(DictKey::Gravity, [] { return TValue(GetOptionFunc()->Const_g_ms2); });
  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType());
  AddUsageKeys();
  // The material and reference combos hold long names: a column of their own, as wide as their
  // rows allow, rather than the width the rows with a unit leave.
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {})
      .AsText()
      .Key(QStringLiteral("管材"))
      .Tags(RowTag::Caption, RowTag::Control3);
  TRowRef coef = AddInput(QString::fromUtf16(traits.coefCaption), coefEdit_, QString::fromUtf16(traits.coefDefault))
                     .Key(QString::fromUtf16(traits.coefKey))
                     .Message(QString::fromUtf16(traits.coefMessage));
  // Darcy's roughness 0 is a smooth wall with a result of its own; Manning's n and the
  // Hazen-Williams coefficient divide, so 0 is no value for them.
  coef.Sign(method_ == Method::Darcy ? TSign::NotNegative : TSign::Positive);
  if (*traits.coefUnit) coef.Unit(QString::fromUtf16(traits.coefUnit));
  // The reference values of the coefficient, in a row of their own under it: their texts are
  // too long to share the edit's row.
  if (!coefCombo_.isEmpty()) {
    AddCombo(QString(), coefCombo_, traits.coefItems, 0).Key(QString()).Tags(RowTag::Caption, RowTag::Control3);
    // Its width follows the column, not its longest item.
    Combo(coefCombo_)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo(coefCombo_)->setMinimumContentsLength(8);
  }
  TRowRef flow = AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"))
                     .Message(QStringLiteral("流量输入有误！"));
  if (method_ == Method::Darcy) {
    // A zero flow has no Reynolds number and so no friction factor.
    flow.Positive();
    AddWaterTemperatureInput();
    cbb_Midu =
        AddCombo(QStringLiteral("水的密度："), QStringLiteral("cbb_Midu"), {kDensityAuto, QStringLiteral("自定义")}, 1)
            .Key(QString())
            // "lbl_Midu" is the user density's unit label, which the density choice writes: the
            // caption keeps a name of its own so it always reads "水的密度：".
            .CaptionName(QStringLiteral("lbl_MiduCaption"))
            .ComboBox();
    // The user density has a row of its own, collapsed (and then neither read nor stored) while
    // the density follows the temperature.
    AddInput(QString(), QStringLiteral("edt_Midu"), QStringLiteral("1000"))
        .Key(QStringLiteral("水的密度_kgm3"))
        .Message(QStringLiteral("水的密度输入有误！"))
        .Positive()
        .Unit(kDensityUnit, QStringLiteral("lbl_Midu"))
        .CaptionName(QStringLiteral("lbl_MiduValue"))
        .RowName(QStringLiteral("Layout_MiduValue"))
        .SkipWhenCollapsed();
  }
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                                     QStringLiteral("计算内径输入有误！"), QStringLiteral("mm"));
  size.check.Tags(RowTag::Caption, RowTag::Caption3);
  // Every method divides by the inner diameter, which is checked even when the nominal size is
  // the one used: 0 is refused like any other impossible diameter.
  size.inner.Positive().Tags(RowTag::Caption, RowTag::Control2);
  size.check.StoreAfter(DictKey::SizePrefix);
  if (method_ == Method::Chezy) {
    // A rectangular duct collapses the size row, which is then neither read nor stored.
    size.size.RowName(QStringLiteral("Layout_Pipe")).SkipWhenCollapsed();
    size.check.SkipWhenCollapsed();
    size.inner.SkipWhenCollapsed();
    AddInput(QStringLiteral("矩形管(B×H)："), QStringLiteral("edt_B"), QStringLiteral("0.10"))
        .Key(QStringLiteral("矩形混凝土管道宽度B_m"))
        .Message(QStringLiteral("矩形混凝土管道宽度输入有误！"))
        .Positive()
        .Unit(QStringLiteral("×"), QStringLiteral("lbl_BxH"))
        .RowName(QStringLiteral("Layout_Rectangle"))
        .Tags(RowTag::Caption, RowTag::Control2)
        .SkipWhenCollapsed();
    AddInput(QString(), QStringLiteral("edt_H"), QStringLiteral("0.10"))
        .SameRow()
        .Key(QStringLiteral("矩形混凝土管道高度H_m"))
        .Message(QStringLiteral("矩形混凝土管道高度输入有误！"))
        .Positive()
        .Unit(QStringLiteral("m"))
        .Tags(RowTag::Caption, RowTag::Control2)
        .SkipWhenCollapsed();
    SetRowHeight(QStringLiteral("Layout_Rectangle"), 0.001);
  }
  AddPipeLengthInput().Message(QStringLiteral("管长输入有误！"));
  AddLocalLossCombo();
  Combo(QStringLiteral("cbb_PressureLossPersent"))->setCurrentIndex(2);  // 10%
  // A duct has no size and so no size prefix.
  TRowRef prefix = AddPipePrefixKey();
  if (method_ == Method::Chezy) prefix.SkipWhenCollapsed().Desc().row = size.size.Row();

  BeginResults();
  flow1_ = AddResult(QStringLiteral("流量："), QStringLiteral("edt_Flow1"))
               .Key(DictKey::FlowM3s)
               .Unit(QStringLiteral("m3/s"), QStringLiteral("lbl_Flow1"))
               .CaptionName(QStringLiteral("lbl_FlowResult"));
  flow2_ = AddResult(QString(), QStringLiteral("edt_Flow2"))
               .SameRow()
               .Key(DictKey::FlowM3h)
               .Unit(QStringLiteral("m3/h"), QStringLiteral("lbl_Flow2"))
               .Tags(RowTag::Caption, RowTag::Control2, RowTag::Caption4);  // its unit label sizes to its own text
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  AddLossResults();
  AddSpeedRuleRow();

  pipe_->OnMaterialLoaded = [this] { MaterialLoaded(); };
  if (method_ == Method::Chezy)
    pipe_->IsSizeless = [](const QString& name) { return name == QString::fromUtf16(Unit01011Func::RectangularDuct); };
  if (!coefCombo_.isEmpty())
    OnSignal(Combo(coefCombo_), &QComboBox::currentIndexChanged, [this] { CoefficientChosen(); });
  if (method_ == Method::Darcy) {
    OnSignal(cbb_Midu, &QComboBox::currentIndexChanged, [this] { DensityChosen(); });
    DensityChosen();
  }
}

bool TOutdoorPipeForm::IsDuct() const {
  return method_ == Method::Chezy && Combo(QStringLiteral("Cbb_PipeName"))
                                         ->currentText()
                                         .contains(QString::fromUtf16(Unit01011Func::RectangularDuct));
}

void TOutdoorPipeForm::MaterialLoaded() {
  const QString name = ComboStoredText(Combo(QStringLiteral("Cbb_PipeName")));
  QLineEdit* edit = Edit(coefEdit_);
  switch (method_) {
    case Method::Darcy:
      edit->setPlaceholderText(QStringLiteral("0.00010~0.00030"));
      edit->setToolTip(QStringLiteral("0.00010~0.00030"));
      return;
    case Method::Chezy: {
      // Tested in this order: the steel-cylinder name also holds "预应力...混凝土".
      int index = 0;
      bool duct = false;
      if (name.contains(QStringLiteral("预应力钢筒混凝土"))) index = 2;
      else if (name.contains(QStringLiteral("预应力混凝土"))) index = 1;
      else if (name.contains(QStringLiteral("矩形混凝土"))) {
        index = 3;
        duct = true;
      }
      SetRowHeight(QStringLiteral("Layout_Pipe"), duct ? 0.001 : 31);
      SetRowHeight(QStringLiteral("Layout_Rectangle"), duct ? 31 : 0.001);
      const QSignalBlocker quiet(Combo(coefCombo_));
      Combo(coefCombo_)->setCurrentIndex(index);
      break;
    }
    case Method::HazenWilliams: {
      const QString type = pipe_->PipeInfo(QStringLiteral("PipeType"));
      int index = -1;
      if (SameTextAZ(type, QStringLiteral("塑料管"))) index = 5;
      else if (SameTextAZ(type, QStringLiteral("钢管"))) index = 2;
      else if (name.contains(QStringLiteral("预应力钢筒混凝土"))) index = 4;
      else if (name.contains(QStringLiteral("预应力混凝土"))) index = 3;
      else if (name.contains(QStringLiteral("内衬水泥"))) index = 0;
      const QSignalBlocker quiet(Combo(coefCombo_));
      Combo(coefCombo_)->setCurrentIndex(index);
      if (index < 0) {
        // No reference item fits: the material's own supply coefficient.
        const QString hw = pipe_->PipeInfo(QStringLiteral("HW_Supply"));
        edit->setPlaceholderText(hw);
        edit->setToolTip(hw);
        edit->setText(FloatToShortStr(GetSubFunc()->GetNumFromStr(hw, false)));
      }
      break;
    }
  }
  CoefficientChosen();
}

void TOutdoorPipeForm::CoefficientChosen() {
  QComboBox* combo = Combo(coefCombo_);
  if (!combo || combo->currentIndex() < 0) return;
  const QString item = combo->currentText();
  QLineEdit* edit = Edit(coefEdit_);
  if (method_ == Method::HazenWilliams) {
    combo->setToolTip(QStringLiteral("参考值：") + item);
    const QString range = GetTextBetween(item, QStringLiteral("("), QStringLiteral(")"));
    edit->setToolTip(range);
    edit->setPlaceholderText(range);
  }
  edit->setText(FloatToShortStr(GetSubFunc()->GetNumFromStr(item, false)));
}

void TOutdoorPipeForm::DensityChosen() {
  const bool automatic = cbb_Midu->currentText() == kDensityAuto;
  SetRowHeight(QStringLiteral("Layout_MiduValue"), automatic ? 0.001 : 31);
  Control<QLabel>(QStringLiteral("lbl_Midu"))->setText(automatic ? QString() : kDensityUnit);
}

void TOutdoorPipeForm::FormCreate() {
  // The base step loads the book's template, so it runs first: the creation-time calculation
  // then has its book.
  TFormTemplate::FormCreate();
  const TMethodTraits& traits = TraitsOf(method_);
  if (!pipe_->FillMaterials(traits.materials).isEmpty()) return;  // toasted
  if (method_ == Method::Chezy) {
    const QSignalBlocker quiet(Combo(QStringLiteral("Cbb_PipeName")));
    Combo(QStringLiteral("Cbb_PipeName"))->addItem(QString::fromUtf16(Unit01011Func::RectangularDuct));
    Combo(QStringLiteral("Cbb_PipeName"))->setCurrentIndex(-1);
  }
  pipe_->SelectMaterial(traits.materialAtCreate);
  MyCalcNow();
}

void TOutdoorPipeForm::ShowResults(const TParamDict& dict) {
  const int unit = qBound(0, Combo(QStringLiteral("cbb_FlowType"))->currentIndex(), 2);
  const TFlowShown& shown = kFlowShown[unit];
  flow1_.Key(*shown.key1).Unit(QString::fromLatin1(shown.unit1), QStringLiteral("lbl_Flow1"));
  flow2_.Key(*shown.key2).Unit(QString::fromLatin1(shown.unit2), QStringLiteral("lbl_Flow2"));
  TFormTemplate::ShowResults(dict);
  if (IsDuct()) {
    // A duct has no size to judge the velocity by.
    SetEditFontColor(Edit(QStringLiteral("edt_FlowSpeed")), 0xFF000000);
    Txt_SpeedRule->clear();
    return;
  }
  // The rule judges the computed velocity, not its rounded text.
  JudgeSpeed(pipe_->SizeWhole(), UsageCode(), dict.F(DictKey::MeanVelocity));
}

void TOutdoorPipeForm::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("单位长度水头损失=6");
  if (method_ == Method::Darcy) {
    List_special << QStringLiteral("沿程损失阻力系数=6");
    const bool automatic = cbb_Midu->currentText() == kDensityAuto;
    List_Repeat << BookSection(QStringLiteral("根据温度确定水的密度"), automatic);
  } else if (method_ == Method::Chezy) {
    const bool duct = IsDuct();
    List_Repeat << BookSection(QStringLiteral("矩形管道计算"), duct)
                << BookSection(QStringLiteral("非矩形管道计算"), !duct);
  }
}
