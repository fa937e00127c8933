#include "UnitHydrantPipeForm.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"
#include "Unit05001Func.h"
#include "Unit05002Func.h"
#include "Unit05003Func.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>

namespace {
// What the three methods differ in before the common rows: where they apply, their coefficient
// (caption, edit, key, input-error message, unit, the pipe column it comes from), book and routine.
struct TMethodTraits {
  const char16_t* applies;
  const char16_t* coefCaption;
  const char16_t* coefEdit;
  const char16_t* coefKey;
  const char16_t* coefMessage;
  const char16_t* coefUnit;  // "" none
  const char16_t* coefColumn;
  const char16_t* book;
  void (*routine)(TParamDict&, QString&);
};

const TMethodTraits& TraitsOf(THydrantPipeForm::Method method) {
  static const TMethodTraits specs[] = {
      {u"消防给水管道或室外塑料管(达西公式)", u"当量粗糙度：", u"edt_DangLiangCuCaoDu", u"当量粗糙度_m",
       u"当量粗糙度输入有误！", u"m", u"DangLiangCuCaoDu_Hydrant", u":/books/fire/Unit05001.txt", Calc05001},
      {u"内衬水泥砂浆球墨铸铁管(谢才公式)", u"管道粗糙系数：", u"edt_CuCaoXiShu", u"管道粗糙系数",
       u"管道粗糙系数输入有误！", u"", u"CrudeRadio_Hydrant", u":/books/fire/Unit05002.txt", Calc05002},
      {u"室内外输配水管道(海澄-威廉公式)", u"海澄威廉系数：", u"edt_HWCoefficient", u"海澄威廉系数",
       u"海姆威廉系数输入有误！", u"", u"HW_Hydrant", u":/books/fire/Unit05003.txt", Calc05003},
  };
  return specs[int(method)];
}
}  // namespace

THydrantPipeForm::THydrantPipeForm(Method method) : method_(method) {
  const TMethodTraits& traits = TraitsOf(method_);
  const QString applies = QString::fromUtf16(traits.applies);
  coefEdit_ = QString::fromUtf16(traits.coefEdit);
  coefKey_ = QString::fromUtf16(traits.coefKey);
  coefColumn_ = QString::fromUtf16(traits.coefColumn);
  SetBookResource(QString::fromUtf16(traits.book));
  SetFormulaRoutine(traits.routine);

  TCalcRow* appliesRow = AddCustomRow(QStringLiteral("Layout_ShiYongYu"));
  auto* appliesCaption = new QLabel(QStringLiteral("适用于："), appliesRow);
  appliesCaption->setObjectName(QStringLiteral("lbl_ShiYongYu"));
  appliesCaption->setProperty("tag", 201);
  auto* appliesText = new QLabel(applies, appliesRow);
  appliesText->setObjectName(QStringLiteral("Txt_ShiYongYu"));
  appliesText->setProperty("tag", 301);
  appliesRow->layout()->addWidget(appliesCaption);
  appliesRow->layout()->addWidget(appliesText);

  if (method_ != Method::Chezy) AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).Key(QString());
  TRowRef coef = AddInput(QString::fromUtf16(traits.coefCaption), coefEdit_, QString())
                     .Key(coefKey_)
                     .Message(QString::fromUtf16(traits.coefMessage));
  if (*traits.coefUnit) coef.Unit(QString::fromUtf16(traits.coefUnit));
  AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"))
      .Message(QStringLiteral("流量输入有误！"));
  if (method_ == Method::Darcy)
    AddInput(QStringLiteral("水的温度："), QStringLiteral("edt_Temperature"), QStringLiteral("10"))
        .Message(QStringLiteral("水的温度输入有误！"))
        .UnitCombo(QStringLiteral("cbb_TemperatureType"),
                   {{QStringLiteral("℃"), QStringLiteral("水的温度_C")},
                    {QStringLiteral("℉"), QStringLiteral("水的温度_F")},
                    {QStringLiteral("K"), QStringLiteral("水的温度_K")}},
                   0);
  AddPipeSizeRow(method_ == Method::Chezy ? QString() : QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                 QStringLiteral("计算内径输入有误！"), QStringLiteral("mm"));
  AddInput(QStringLiteral("管长m："), QStringLiteral("edt_PipeLength"), QStringLiteral("100"))
      .Key(QStringLiteral("管长_m"))
      .Message(QStringLiteral("管长输入有误！"));
  AddLocalLossCombo();

  BeginResults();
  auto flowLs = AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowLS")).Key(QStringLiteral("流量_ls")).Unit(QStringLiteral("L/s"));
  auto flowM3h = AddResult(QString(), QStringLiteral("edt_FlowM3h")).Key(QStringLiteral("流量_m3h")).Unit(QStringLiteral("m3/h"));
  JoinRowInto(flowM3h.Row(), flowLs.Row());
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3s")).Key(QStringLiteral("流量_m3s")).Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("流速："), QStringLiteral("edt_FlowSpeed")).Key(QStringLiteral("平均流速_ms")).Unit(QStringLiteral("m/s"));
  AddLossResults();
  AddResult(QStringLiteral("管道速度压力："), QStringLiteral("edt_SpeedPressure"))
      .PressureKey(QStringLiteral("速度压力_%s"))
      .Unit(QStringLiteral("mH2O"));
  AddSpeedRuleRow(45, true);

  pipe_->OnMaterialLoaded = [this] { TakeCoefficient(); };
  // A failed calculation leaves the earlier results standing.
  SetClearResultsOnCalc(false);
}

void THydrantPipeForm::TakeCoefficient() {
  QLineEdit* edit = Edit(coefEdit_);
  const QString text = pipe_->PipeInfo(coefColumn_);
  edit->setPlaceholderText(text);
  edit->setToolTip(text);
  if (method_ == Method::HazenWilliams) {
    edit->setText(text);
  } else {
    // A range such as "0.0005~0.001" gives its last number.
    edit->setText(FloatToShortStr(GetSubFunc()->GetNumFromStr(text, false)));
  }
}

void THydrantPipeForm::FormCreate() {
  TFormTemplate::FormCreate();
  if (method_ == Method::Chezy) {
    // The one material is loaded without a material combo.
    const QString err = pipe_->LoadFirstOfType(TPipeType::Pipe_Hydrant_NeiChenShuiNiZhuTieGuan);
    if (!err.isEmpty()) {
      Toast(err);  // a data-file error: no calculation at creation
      return;
    }
  } else {
    const TPipeType type = method_ == Method::Darcy ? TPipeType::Pipe_Hydrant_DangLiangCuCaoDuNotEmpty
                                                    : TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty;
    if (!pipe_->FillMaterials(type).isEmpty()) return;  // toasted
    // The default material; with a shorter list the last one is taken.
    pipe_->SelectMaterial(6);
  }
  MyCalcNow();
}

bool THydrantPipeForm::FillDictionary(TParamDict& dict) {
  // Inputs were read and checked in form order; the dictionary is rebuilt in the calculator's
  // own key order, which the all-variables listing of the book follows.
  const QString code = QStringLiteral("104");
  TParamDict out;
  out.Add(QStringLiteral("系统类型id"), 104);
  out.Add(QStringLiteral("系统类型"), ValueOfName(List_SupplySystemType(), code));
  out.Add(QStringLiteral("管材"), method_ == Method::Chezy ? pipe_->PipeInfo(QStringLiteral("PipeName"))
                                                          : Combo(QStringLiteral("Cbb_PipeName"))->currentText());
  out.Add(coefKey_, dict.Items(coefKey_));
  for (const TCalcRowDesc& d : RowDescs()) {
    if (d.controlName == QStringLiteral("edt_Flow") || d.controlName == QStringLiteral("edt_Temperature")) {
      const QString key = RowKey(d);
      out.Add(key, dict.Items(key));
    }
  }
  AddPipeRunKeys(dict, out);
  dict = out;
  return true;
}

void THydrantPipeForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The velocity is judged as the user sees it: the rounded text read back.
  JudgeSpeed(pipe_->SizeWhole(), 104);
}

void THydrantPipeForm::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList&) {
  List_special << QStringLiteral("单位长度水头损失=6");
  if (method_ == Method::Darcy) List_special << QStringLiteral("沿程损失阻力系数=6");
}
