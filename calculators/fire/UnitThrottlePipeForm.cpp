#include "calculators/fire/UnitThrottlePipeForm.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/fire/ThrottlePipeRoutine.h"

#include <cmath>

namespace {

// Sum of the local coefficients of the reducer and the expander.
constexpr double kThrottleZeta = 0.7;
const QString kSizeRule = QStringLiteral("节流管管径不能大于或等于上游管段管径!");
const QString kSpeedRule = QStringLiteral("节流管内水的平均流速不应大于20m/s");

double NumberOr(const QString& text, double fallback) {
  double v = 0;
  return TryParseStrictDouble(TrimWs(text), v) ? v : fallback;
}

}  // namespace

TThrottlePipeForm::TThrottlePipeForm(TThrottleTwin twin) : twin_(std::move(twin)) {
  if (!twin_.book.isEmpty()) SetBookResource(twin_.book);
  SetFormulaRoutine(twin_.routine);
  SetClearResultsOnCalc(false);

  AddModeCombo(QStringLiteral("根据节流管长度计算减压值"), QStringLiteral("根据减压值计算节流管长度"));
  TPipeSizeRow size = AddMaterialFlowAndSize(twin_.flow, QStringLiteral("上游管段计算内径输入有误！"));
  size.size.Desc().captionLabel->setText(QStringLiteral("上游管段管径："));
  cbb_ThrottlePipeDiameter = AddCombo(QStringLiteral("节流管管径："), QStringLiteral("cbb_ThrottlePipeDiameter"), {})
                                 .Key(QString())
                                 .ComboBox();
  // The size rule is checked with the throttle's inner diameter, after the three diameters are
  // read: a throttle size before the upstream one and a smaller calculation inner diameter.
  AddInput(QStringLiteral("计算内径："), QStringLiteral("edt_ThrottlePipeInnerDiameter"), QString())
      .Key(QStringLiteral("节流管计算内径_mm"))
      .Message(QStringLiteral("节流管计算内径输入有误！"))
      .Check(
          [this](double dg) {
            const int upstream = Combo(QStringLiteral("cbb_Diamter"))->currentIndex();
            const int index = cbb_ThrottlePipeDiameter->currentIndex();
            const double di = NumberOr(Edit(QStringLiteral("edt_InnerDiamter"))->text(), 0);
            return index >= 0 && index < upstream && di > dg;
          },
          kSizeRule)
      .Positive()
      .PipeDiameterMM()
      .Tags(RowTag::Caption, RowTag::Control2)
      .SameRow();
  const QString lengthMessage = QStringLiteral("节流管长度输入有误！\r\n注意:节流管长度不宜小于1m");
  AddInput(QStringLiteral("节流管长度："), QStringLiteral("edt_ThrottlePipeLength"), twin_.length)
      .Key(QStringLiteral("节流管长度_m"))
      .Message(lengthMessage)
      .Check([](double L) { return L >= 1; }, lengthMessage)
      .Positive()
      .Unit(QStringLiteral("m"))
      .SkipWhenCollapsed();
  AddWantedDrop(QStringLiteral("节流管减压值："), QStringLiteral("节流管水头损失"),
                QStringLiteral("节流管减压值输入有误！"));

  BeginResults();
  AddFlowResults();
  AddResult(QStringLiteral("节流管流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(QStringLiteral("节流管平均流速_ms"))
      .Unit(QStringLiteral("m/s"));
  // The results that depend on the mode are written by ShowResults.
  AddResult(QStringLiteral("节流管长度："), QStringLiteral("edt_ThrottlePipeLength_Out")).Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("节流管减压值："), twin_.dropResult).Unit(QStringLiteral("MPa"));

  AddNotes({QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")},
           {twin_.firstNote, QStringLiteral("2、长度不宜小于1m；"),
            QStringLiteral("3、节流管内水的平均流速不应大于20m/s。")});
  SetModeRows({QStringLiteral("Layout_ThrottlePipeLength"), QStringLiteral("Layout_") + twin_.dropResult.mid(4)},
              {QStringLiteral("Layout_PressureLoss_IN"), QStringLiteral("Layout_ThrottlePipeLength_Out")});

  pipe_->DefaultSizeIndex = [this] { return twin_.sizeAfterMaterial; };
  pipe_->OnMaterialLoaded = [this] {
    const QSignalBlocker block(cbb_ThrottlePipeDiameter);
    cbb_ThrottlePipeDiameter->clear();
    throttleListStale_ = true;
  };
  pipe_->OnSizeChanged = [this] { UpstreamSizeChanged(); };
  OnSignal(cbb_ThrottlePipeDiameter, &QComboBox::currentIndexChanged, [this] { ThrottleSizeChanged(); });
}

void TThrottlePipeForm::FormCreate() {
  TPipeModeForm::FormCreate();
  CreateWithDefaults(twin_.pipes, twin_.sizeAtCreation);
}

int TThrottlePipeForm::DefaultThrottleIndex() const {
  const int upstream = pipe_->SizeIndex();
  if (twin_.oneSizeSmaller) return upstream > 0 ? upstream - 1 : 0;
  // Nearest half the upstream inner diameter; the first of equal differences wins.
  const double half = NumberOr(pipe_->SizeInnerText(), 0) / 2;
  int best = 0;
  double bestDiff = 99999;
  for (int i = 0; i < pipe_->List_Diamter.size(); ++i) {
    const double diff = std::fabs(NumberOr(EntryValue(pipe_->List_Diamter.at(i)), 0) - half);
    if (diff < bestDiff) {
      bestDiff = diff;
      best = i;
    }
  }
  return best;
}

void TThrottlePipeForm::UpstreamSizeChanged() {
  QComboBox* throttle = cbb_ThrottlePipeDiameter;
  QComboBox* sizes = Combo(QStringLiteral("cbb_Diamter"));
  if (sizes->count() == 0) return;
  if (throttleListStale_) {
    const QSignalBlocker block(throttle);
    throttle->clear();
    for (int i = 0; i < sizes->count(); ++i) throttle->addItem(sizes->itemText(i));
    throttle->setCurrentIndex(-1);
    throttleListStale_ = false;
  }
  const int want = DefaultThrottleIndex();
  if (throttle->currentIndex() == want) ThrottleSizeChanged();
  else throttle->setCurrentIndex(want);
}

void TThrottlePipeForm::ThrottleSizeChanged() {
  const int i = cbb_ThrottlePipeDiameter->currentIndex();
  if (i < 0 || i >= pipe_->List_Diamter.size()) return;
  // The calculation inner diameter of the throttle pipe is its inner diameter less 1 mm.
  const double inner = NumberOr(EntryValue(pipe_->List_Diamter.at(i)), 0);
  Edit(QStringLiteral("edt_ThrottlePipeInnerDiameter"))->setText(FloatToShortStr(inner - 1));
}

bool TThrottlePipeForm::FillDictionary(TParamDict& dict) {
  const int throttle = cbb_ThrottlePipeDiameter->currentIndex();
  if (pipe_->SizeIndex() < 0 || throttle < 0 || throttle >= pipe_->List_Diamter.size()) {
    Toast(QStringLiteral("没有可选的管径，无法计算！"));
    return false;
  }
  const TParamDict typed = dict;
  const int mode = Mode();
  dict.Clear();
  AddModeKeys(typed, dict, QStringLiteral("节流管计算类型ID"), QStringLiteral("节流管计算类型"));
  dict.Add(QStringLiteral("节流管局部阻力系数"), kThrottleZeta);
  CopyFlowKey(typed, dict);
  dict.Add(DictKey::NominalDiameter, pipe_->SizeNominal());
  dict.Add(DictKey::InnerDiameter, typed.Items(DictKey::InnerDiameter));
  const QString& entry = pipe_->List_Diamter.at(throttle);
  double nominal = 0, inner = 0;
  if (!TryParseStrictDouble(TrimWs(EntryName(entry)), nominal) ||
      !TryParseStrictDouble(TrimWs(EntryValue(entry)), inner))
    throw TCalcError(QStringLiteral("节流管管径“%1”不是有效的数值").arg(entry));
  dict.Add(QStringLiteral("节流管管径_mm"), nominal);
  dict.Add(QStringLiteral("节流管内径_mm"), inner);
  dict.Add(QStringLiteral("节流管计算内径_mm"), typed.Items(QStringLiteral("节流管计算内径_mm")));
  dict.Add(DictKey::SizePrefix, pipe_->S_PreFix);
  if (mode == 0) {
    dict.Add(QStringLiteral("节流管长度_m"), typed.Items(QStringLiteral("节流管长度_m")));
  } else {
    CopyWantedDrop(typed, dict, QStringLiteral("节流管水头损失"));
  }
  return true;
}

void TThrottlePipeForm::ShowResults(const TParamDict& dict) {
  TPipeModeForm::ShowResults(dict);
  TSubFunc* sub = GetSubFunc();
  // The computed velocity is judged, not its rounded text.
  QLineEdit* speed = Edit(QStringLiteral("edt_FlowSpeed"));
  SetEditFontColor(speed, AtMostWithinNoise(dict.F(QStringLiteral("节流管平均流速_ms")), 20) ? kFontBlack : kFontRed);
  speed->setToolTip(kSpeedRule);
  if (Mode() == 0) {
    Edit(twin_.dropResult)->setText(MainPressureText(dict, QStringLiteral("节流管水头损失_%s")));
    return;
  }
  QLineEdit* length = Edit(QStringLiteral("edt_ThrottlePipeLength_Out"));
  // A throttle too narrow for the drop has no length: none is shown, in red, and the toast says
  // what to change.
  if (dict.B(QString::fromUtf8(throttle::kThrottleTooNarrowKey))) {
    length->clear();
    SetEditFontColor(length, kFontRed);
    Toast(QStringLiteral("节流管局部损失已大于减压值，请加大节流管管径！"));
    return;
  }
  const double L = dict.F(QStringLiteral("节流管长度_m"));
  length->setText(sub->GetRoundFloatStr(L, -1));
  // The computed length keeps the 1 m rule, not its rounded text.
  SetEditFontColor(length, AtLeastWithinNoise(L, 1) ? kFontBlack : kFontRed);
}

void TThrottlePipeForm::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  ModeSections(List_Repeat, QStringLiteral("减压值计算"), QStringLiteral("节流管长度计算"));
  if (Mode() != 1) return;
  const bool tooNarrow = dict.B(QString::fromUtf8(throttle::kThrottleTooNarrowKey));
  List_Repeat << BookSection(QStringLiteral("节流管长度求解"), !tooNarrow)
              << BookSection(QStringLiteral("节流管管径偏小"), tooNarrow);
}
