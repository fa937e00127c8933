#include "PipeCalcForm.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"

#include <QLayout>

TRowRef TPipeCalcForm::AddUsageCombo(const QString& caption, const QStringList& codeNameList) {
  usageList_ = codeNameList;
  return AddCombo(caption, QStringLiteral("cbb_SystemType"), EntryValues(codeNameList), 0).Key(QString());
}

QString TPipeCalcForm::UsageEntry() const {
  const QString name = Combo(QStringLiteral("cbb_SystemType"))->currentText();
  for (const QString& e : usageList_)
    if (EntryValue(e) == name) return e;
  return QString();
}

void TPipeCalcForm::AddFlowResults() {
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3h")).Key(DictKey::FlowM3h).Unit(QStringLiteral("m3/h"));
  AddResult(QString(), QStringLiteral("edt_FlowLS"))
      .SameRow()
      .Key(DictKey::FlowLs)
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption, RowTag::Control2, RowTag::Caption4);  // its unit label sizes to its own text
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3s")).Key(DictKey::FlowM3s).Unit(QStringLiteral("m3/s"));
}

void TPipeCalcForm::AddUsageKeys() {
  AddKey(QStringLiteral("系统类型id"), [this] {
    int code = 0;
    TryParseStrictInt(EntryName(UsageEntry()), code);
    return TValue(code);
  });
  AddKey(QStringLiteral("系统类型"), [this] { return TValue(EntryValue(UsageEntry())); });
  AddPreInputCheck([this] { return !UsageEntry().isEmpty(); }, QStringLiteral("未知的系统类型"));
}

int TPipeCalcForm::UsageCode() const {
  int code = 0;
  TryParseStrictInt(EntryName(UsageEntry()), code);
  return code;
}

void TPipeCalcForm::AddFirePipeResults(bool speedPressure) {
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowLS")).Key(DictKey::FlowLs).Unit(QStringLiteral("L/s"));
  AddResult(QString(), QStringLiteral("edt_FlowM3h")).SameRow().Key(DictKey::FlowM3h).Unit(QStringLiteral("m3/h"));
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3s")).Key(DictKey::FlowM3s).Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  AddLossResults();
  if (speedPressure)
    AddResult(QStringLiteral("管道速度压力："), QStringLiteral("edt_SpeedPressure"))
        .PressureKey(QStringLiteral("速度压力_%s"))
        .Unit(QStringLiteral("mH2O"));
  AddSpeedRuleRow(45, true);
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
  TRowRef size =
      AddCombo(QStringLiteral("管径："), QStringLiteral("cbb_Diamter"), {}).Key(DictKey::NominalDiameter).Value([this] {
        return TValue(pipe_->SizeNominal());
      });
  TRowRef check = withCheck ? AddCheck(checkCaption, QStringLiteral("CheckBox_CalcByInnerDiamter"), true)
                                  .SameRow()
                                  .Key(DictKey::ByInnerDiameter)
                            : size;
  // 0 has a meaning of its own (the library's or the calculator's message); a negative
  // diameter is no number for this field.
  TRowRef inner = AddInput(withCheck ? QString() : checkCaption, QStringLiteral("edt_InnerDiamter"), QString())
                      .SameRow()
                      .Key(DictKey::InnerDiameter)
                      .Message(innerMessage)
                      .NotNegative()
                      .PipeDiameterMM();
  if (!innerUnit.isEmpty()) inner.Unit(innerUnit);
  // No material or no size in the data file: its one message, before any input is read.
  AddPreInputCheck([this] { return pipe_->DataError(); });
  pipe_ = new TPipeSectionRows(
      this, {materialName.isEmpty() ? nullptr : Combo(materialName), Combo(QStringLiteral("cbb_Diamter")),
             withCheck ? CheckBox(QStringLiteral("CheckBox_CalcByInnerDiamter")) : nullptr,
             Edit(QStringLiteral("edt_InnerDiamter"))});
  return {size, check, inner};
}

TPipeCalcForm::TPipeSizeRow TPipeCalcForm::AddCalcInnerSizeRow() {
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), QStringLiteral("计算内径："),
                                     QStringLiteral("计算内径输入有误！"), QString());
  size.check.Tags(RowTag::Caption, RowTag::Caption3).StoreAfter(DictKey::SizePrefix);
  size.inner.Tags(RowTag::Caption, RowTag::Control2);
  return size;
}

TRowRef TPipeCalcForm::AddLocalLossCombo() {
  return AddCombo(QStringLiteral("局部水损："), QStringLiteral("cbb_PressureLossPersent"), LocalLossPercentItems(), 6)
      .Key(DictKey::LocalLossPercent)
      .Value([this] { return TValue(LocalLossPercent()); });
}

TRowRef TPipeCalcForm::AddPipePrefixKey() {
  return AddKey(DictKey::SizePrefix, [this] { return TValue(pipe_->S_PreFix); });
}

TRowRef TPipeCalcForm::AddFlowInput(const QString& editName, const QString& comboName, const QString& defaultText) {
  return AddInput(QStringLiteral("流量："), editName, defaultText)
      .UnitCombo(comboName, {{QStringLiteral("L/s"), DictKey::FlowLs},
                             {QStringLiteral("m3/h"), DictKey::FlowM3h},
                             {QStringLiteral("m3/s"), DictKey::FlowM3s}})
      .NotNegative();  // no flow is a flow: the losses are 0
}

TRowRef TPipeCalcForm::AddPipeLengthInput() {
  return AddInput(QStringLiteral("管长m："), QStringLiteral("edt_PipeLength"), QStringLiteral("100"))
      .Key(DictKey::PipeLength)
      .NotNegative();
}

TRowRef TPipeCalcForm::AddWaterTemperatureInput() {
  return AddInput(QStringLiteral("水的温度："), QStringLiteral("edt_Temperature"), QStringLiteral("10"))
      .AnySign()
      .Message(QStringLiteral("水的温度输入有误！"))
      .UnitCombo(QStringLiteral("cbb_TemperatureType"),
                 {{QStringLiteral("℃"), QStringLiteral("水的温度_C")},
                  {QStringLiteral("℉"), QStringLiteral("水的温度_F")},
                  {QStringLiteral("K"), QStringLiteral("水的温度_K")}},
                 0);
}

double TPipeCalcForm::LocalLossPercent() const {
  return GetSubFunc()->GetNumFromStr(Combo(QStringLiteral("cbb_PressureLossPersent"))->currentText(), true);
}

QLabel* TPipeCalcForm::AddSpeedRuleRow(double height, bool atRowEnd) {
  TCalcRow* row = AddCustomRow(QStringLiteral("Layout_SpeedRule"), height);
  Txt_SpeedRule = new QLabel(row);
  Txt_SpeedRule->setObjectName(QStringLiteral("Txt_SpeedRule"));
  Txt_SpeedRule->setWordWrap(true);
  if (atRowEnd) row->layout()->addWidget(Txt_SpeedRule);
  else row->Add(Txt_SpeedRule, 1);
  return Txt_SpeedRule;
}

bool TPipeCalcForm::JudgeSpeed(double D, int code, double v) {
  QLineEdit* speed = Edit(QStringLiteral("edt_FlowSpeed"));
  QString rule = Txt_SpeedRule->text();
  const bool good = GetSubFunc()->IsGoodSpeed(pipe_ ? pipe_->S_PreFix : QString(), D, code, v, rule);
  SetEditFontColor(speed, good ? kFontBlack : kFontRed);
  Txt_SpeedRule->setText(rule);
  return good;
}
