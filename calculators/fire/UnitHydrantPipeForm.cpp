#include "calculators/fire/UnitHydrantPipeForm.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>

THydrantPipeForm::THydrantPipeForm(Setup setup) : setup_(std::move(setup)) {
  const Method method = setup_.method;
  SetFormulaRoutine(setup_.routine);
  // The fire-fighting usage 104 is fixed.
  AddKey(QStringLiteral("系统类型id"), [] { return TValue(104); });
  AddKey(QStringLiteral("系统类型"),
         [] { return TValue(ValueOfName(List_SupplySystemType(), QStringLiteral("104"))); });
  TCalcRow* appliesRow = AddCustomRow(QStringLiteral("Layout_ShiYongYu"));
  auto* appliesCaption = new QLabel(QStringLiteral("适用于："), appliesRow);
  appliesCaption->setObjectName(QStringLiteral("lbl_ShiYongYu"));
  appliesCaption->setProperty("tag", RowTag::Caption);
  auto* appliesText = new QLabel(setup_.applies, appliesRow);
  appliesText->setObjectName(QStringLiteral("Txt_ShiYongYu"));
  appliesText->setProperty("tag", RowTag::Control);
  appliesRow->Add(appliesCaption);
  appliesRow->Add(appliesText);
  if (method == Method::Chezy)
    AddKey(QStringLiteral("管材"), [this] { return TValue(pipe_->PipeInfo(QStringLiteral("PipeName"))); });
  else AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).Key(QStringLiteral("管材"));
  TRowRef coef = AddInput(setup_.coefCaption, setup_.coefEdit, QString())
                     .Key(setup_.coefKey)
                     .Message(setup_.coefMessage)
                     .Sign(setup_.coefSign);
  if (!setup_.coefUnit.isEmpty()) coef.Unit(setup_.coefUnit);
  TRowRef flow = AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), QStringLiteral("10"))
                     .Message(QStringLiteral("流量输入有误！"));
  // A zero flow has no Reynolds number and so no friction factor.
  if (method == Method::Darcy) {
    flow.Positive();
    AddWaterTemperatureInput();
  }
  TPipeSizeRow size =
      AddPipeSizeRow(method == Method::Chezy ? QString() : QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                     QStringLiteral("计算内径输入有误！"), QStringLiteral("mm"));
  size.check.StoreAfter(DictKey::SizePrefix);
  size.inner.Positive();  // no bore: the velocity divides by zero
  AddPipeLengthInput().Message(QStringLiteral("管长输入有误！"));
  AddLocalLossCombo();
  AddPipePrefixKey();
  BeginResults();
  AddFirePipeResults(true);
  pipe_->OnMaterialLoaded = [this] { TakeCoefficient(); };
  // A failed calculation leaves the earlier results standing.
  SetClearResultsOnCalc(false);
}

void THydrantPipeForm::TakeCoefficient() {
  QLineEdit* edit = Edit(setup_.coefEdit);
  const QString text = pipe_->PipeInfo(setup_.coefColumn);
  edit->setPlaceholderText(text);
  edit->setToolTip(text);
  if (setup_.method == Method::HazenWilliams) {
    pipe_->WriteDataValue(edit, setup_.coefColumn, text, setup_.coefSign);
    return;
  }
  // A range such as "0.0005~0.001" gives its last number; a range holding anything but numbers
  // is shown as it is and reported as the data error it is.
  const QStringList parts = text.split(u'~');
  double v = 0;
  for (const QString& p : parts)
    if (!TryParseStrictDouble(TrimWs(p), v)) {
      pipe_->WriteDataValue(edit, setup_.coefColumn, text, setup_.coefSign);
      return;
    }
  pipe_->WriteDataValue(edit, setup_.coefColumn, FloatToShortStr(v), setup_.coefSign);
}

void THydrantPipeForm::FormCreate() {
  TFormTemplate::FormCreate();
  if (setup_.method == Method::Chezy) {
    // The one material is loaded without a material combo.
    const QString err = pipe_->LoadFirstOfType(TPipeType::Pipe_Hydrant_NeiChenShuiNiZhuTieGuan);
    if (!err.isEmpty()) {
      Toast(err);  // a data-file error: no calculation at creation
      return;
    }
  } else {
    const TPipeType type = setup_.method == Method::Darcy ? TPipeType::Pipe_Hydrant_DangLiangCuCaoDuNotEmpty
                                                          : TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty;
    if (!pipe_->FillMaterials(type).isEmpty()) return;  // toasted
    // The default material; with a shorter list the last one is taken.
    if (!pipe_->SelectMaterial(6) || !pipe_->DataError().isEmpty()) return;
  }
  MyCalcNow();
}

void THydrantPipeForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The rule judges the computed velocity, not its rounded text.
  JudgeSpeed(pipe_->SizeWhole(), 104, dict.F(DictKey::MeanVelocity));
}

void THydrantPipeForm::BuildBookLists(const TParamDict&, QStringList& List_special, QStringList&) {
  List_special << QStringLiteral("单位长度水头损失=6");
  if (setup_.method == Method::Darcy) List_special << QStringLiteral("沿程损失阻力系数=6");
}
