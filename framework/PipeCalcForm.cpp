#include "PipeCalcForm.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitSubFunc.h"

#include <QLayout>

QStringList LocalLossPercentItems() {
  QStringList items;
  for (int p = 0; p <= 100; p += 5) items << QStringLiteral("%1%").arg(p);
  return items;
}

TRowRef TPipeCalcForm::AddUsageCombo(const QString& caption, const QStringList& codeNameList) {
  return AddCombo(caption, QStringLiteral("cbb_SystemType"), EntryValues(codeNameList), 0);
}

TRowRef TPipeCalcForm::AddFlowInput(const QString& editName, const QString& comboName, const QString& defaultText) {
  return AddInput(QStringLiteral("流量："), editName, defaultText)
      .UnitCombo(comboName, {{QStringLiteral("L/s"), QStringLiteral("流量_ls")},
                             {QStringLiteral("m3/h"), QStringLiteral("流量_m3h")},
                             {QStringLiteral("m3/s"), QStringLiteral("流量_m3s")}});
}

void TPipeCalcForm::AddLossResults() {
  AddResult(QStringLiteral("沿程单位水损："), QStringLiteral("edt_HydraulicGradient"))
      .PressureKey(QStringLiteral("单位长度水头损失_%sm"))
      .Digits(6)
      .Unit(QStringLiteral("mH2O/m"));
  AddResult(QStringLiteral("沿程水头损失："), QStringLiteral("edt_PressureLossYC"))
      .PressureKey(QStringLiteral("沿程水头损失_%s"))
      .Unit(QStringLiteral("mH2O"));
  AddResult(QStringLiteral("局部水头损失："), QStringLiteral("edt_PressureLossJB"))
      .PressureKey(QStringLiteral("局部水头损失_%s"))
      .Unit(QStringLiteral("mH2O"));
  AddResult(QStringLiteral("全部水头损失："), QStringLiteral("edt_PressureLossAll"))
      .PressureKey(QStringLiteral("全部水头损失_%s"))
      .Unit(QStringLiteral("mH2O"));
}

TPipeCalcForm::TPipeSizeRow TPipeCalcForm::AddPipeSizeRow(const QString& materialName, const QString& checkCaption,
                                                          const QString& innerMessage, const QString& innerUnit,
                                                          bool withCheck) {
  TRowRef size = AddCombo(QStringLiteral("管径："), QStringLiteral("cbb_Diamter"), {}).Key(QString());
  TRowRef check = withCheck ? AddCheck(checkCaption, QStringLiteral("CheckBox_CalcByInnerDiamter"), true)
                                  .Key(QStringLiteral("按内径计算"))
                            : size;
  TRowRef inner = AddInput(withCheck ? QString() : checkCaption, QStringLiteral("edt_InnerDiamter"), QString())
                      .Key(QStringLiteral("管道计算内径_mm"))
                      .Message(innerMessage);
  if (!innerUnit.isEmpty()) inner.Unit(innerUnit);
  if (withCheck) JoinRowInto(check.Row(), size.Row());
  JoinRowInto(inner.Row(), size.Row());
  pipe_ = new TPipeSectionRows(this, {materialName.isEmpty() ? nullptr : Combo(materialName),
                                      Combo(QStringLiteral("cbb_Diamter")),
                                      withCheck ? CheckBox(QStringLiteral("CheckBox_CalcByInnerDiamter")) : nullptr,
                                      Edit(QStringLiteral("edt_InnerDiamter"))});
  return {size, check, inner};
}

TRowRef TPipeCalcForm::AddLocalLossCombo() {
  return AddCombo(QStringLiteral("局部水损："), QStringLiteral("cbb_PressureLossPersent"), LocalLossPercentItems(), 6)
      .Key(QString());
}

double TPipeCalcForm::LocalLossPercent() const {
  return GetSubFunc()->GetNumFromStr(Combo(QStringLiteral("cbb_PressureLossPersent"))->currentText(), true);
}

void TPipeCalcForm::CopyFlowKey(const TParamDict& typed, TParamDict& out) {
  for (const QString& key : {QStringLiteral("流量_ls"), QStringLiteral("流量_m3h"), QStringLiteral("流量_m3s")}) {
    TValue v;
    if (typed.TryGetValue(key, v)) out.Add(key, v);
  }
}

void TPipeCalcForm::AddPipeRunKeys(const TParamDict& typed, TParamDict& out) const {
  out.Add(QStringLiteral("管径_mm"), pipe_->SizeNominal());
  out.Add(QStringLiteral("管道计算内径_mm"), typed.Items(QStringLiteral("管道计算内径_mm")));
  out.Add(QStringLiteral("管长_m"), typed.Items(QStringLiteral("管长_m")));
  out.Add(QStringLiteral("局部水损_百分之"), LocalLossPercent());
  out.Add(QStringLiteral("管径符号"), pipe_->S_PreFix);
  out.Add(QStringLiteral("按内径计算"), typed.Items(QStringLiteral("按内径计算")));
}

QLabel* TPipeCalcForm::AddSpeedRuleRow(double height, bool atRowEnd) {
  TCalcRow* row = AddCustomRow(QStringLiteral("Layout_SpeedRule"), height);
  Txt_SpeedRule = new TSeparatorWrapLabel(row);
  Txt_SpeedRule->setObjectName(QStringLiteral("Txt_SpeedRule"));
  Txt_SpeedRule->setWordWrap(true);
  if (atRowEnd)
    row->layout()->addWidget(Txt_SpeedRule);
  else
    row->Add(Txt_SpeedRule, 1);
  return Txt_SpeedRule;
}

bool TPipeCalcForm::JudgeSpeed(double D, int code) {
  QLineEdit* speed = Edit(QStringLiteral("edt_FlowSpeed"));
  double v = 0;
  if (!TryParseStrictDouble(TrimWs(speed->text()), v)) throw TCalcError(QStringLiteral("平均流速不是有效的数值"));
  QString rule = Txt_SpeedRule->text();
  const bool good = GetSubFunc()->IsGoodSpeed(pipe_ ? pipe_->S_PreFix : QString(), D, code, v, rule);
  SetEditFontColor(speed, good ? 0xFF000000 : 0xFFFF0000);
  Txt_SpeedRule->setText(rule);
  return good;
}
