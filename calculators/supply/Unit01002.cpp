#include "calculators/supply/Unit01002.h"
#include "DictKeys.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01002Func.h"

#include <QDateTime>
#include <QFileInfo>

TForm01002::TForm01002() {
  SetFormulaRoutine([this](TParamDict& Dic, QString& ErrMsg) {
    Unit01002Func::CalcWith(Dic, ErrMsg, [this](const QString& PipeName, QStringList* Sizes, QStringList* Info) {
      return ReadPipeRow(PipeName, Sizes, Info);
    });
  });
  SetClearResultsOnCalc(false);

  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType());
  AddUsageKeys();
  // The material combo only names the pipe; the routine reads the pipe's table itself.
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {})
      .Key(QStringLiteral("管材"))
      .Value([this] { return TValue(TrimWs(ComboStoredText(Combo(QStringLiteral("Cbb_PipeName"))))); })
      .StoreAfter(DictKey::PipeLength);
  AddCheck(DictKey::ByInnerDiameter, QStringLiteral("CheckBox_CalcByInnerDiamter"), true)
      .SameRow()
      .Key(DictKey::ByInnerDiameter)
      .Tags(RowTag::Caption, RowTag::Caption3)
      .StoreAfter(DictKey::LocalLossPercent);
  AddPreInputCheck([this] {
    return Combo(QStringLiteral("Cbb_PipeName"))->count() == 0 ? QStringLiteral("数据库错误：表pipe中没有可选的管材")
                                                               : QString();
  });
  AddFlowInput(QStringLiteral("Edit_Flow"), QStringLiteral("ComboBox_FlowType"), QStringLiteral("5"));
  AddPipeLengthInput();
  AddLocalLossCombo();

  BeginResults();
  StringGrid1 = AddResultGrid(QStringLiteral("StringGrid1"),
                              {{QStringLiteral("StringColumn1"), QStringLiteral("管径")},
                               {QStringLiteral("StringColumn2"), QStringLiteral("全部水损mH2o")},
                               {QStringLiteral("StringColumn3"), QStringLiteral("流速m/s")}},
                              270, QStringLiteral("Layout_Grid"));
  AddSpeedRuleRow();
}

void TForm01002::FormCreate() {
  TFormTemplate::FormCreate();
  QComboBox* materials = Combo(QStringLiteral("Cbb_PipeName"));
  // The material combo only names the pipe; the routine reads the pipe's table itself.
  const QString err = TPipeSectionRows::FillPipeNames(materials, TPipeType::Pipe_Supply);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  if (materials->count() == 0) {
    Toast(QStringLiteral("数据库错误：表pipe中没有可选的管材"));
    return;
  }
  materials->setCurrentIndex(0);
  MyCalcNow();
}

QString TForm01002::ReadPipeRow(const QString& PipeName, QStringList* Sizes, QStringList* Info) {
  // The table changes only with the data file: a replaced or edited file is read afresh.
  const QFileInfo file(GetOptionFunc()->Path_DB);
  const QString stamp = file.absoluteFilePath() + u'|' + QString::number(file.size()) + u'|' +
                        QString::number(file.lastModified().toMSecsSinceEpoch());
  if (stamp != pipeRowsStamp_) {
    pipeRows_.clear();
    pipeRowsStamp_ = stamp;
  }
  auto it = pipeRows_.constFind(PipeName);
  if (it == pipeRows_.constEnd()) {
    TPipeRow row;
    const QString err = GetSubFunc()->GetPipeInfoByName(PipeName, &row.sizes, &row.info);
    if (!err.isEmpty()) return err;  // a failed read is not kept: the next click tries again
    it = pipeRows_.insert(PipeName, row);
  }
  *Sizes = it->sizes;
  *Info = it->info;
  return QString();
}

void TForm01002::ShowResults(const TParamDict& dict) {
  const int n = int(dict.I(DictKey::RowCount));
  const QString prefix = dict.S(DictKey::SizePrefix);
  const int code = int(dict.I(QStringLiteral("系统类型id")));
  const QString unit = GetOptionFunc()->PressureMainUnit;
  QString lossKey;
  if (SameTextAZ(unit, QStringLiteral("mH2O"))) lossKey = QStringLiteral("全部水头损失_mh2o");
  else if (SameTextAZ(unit, QStringLiteral("MPa"))) lossKey = QStringLiteral("全部水头损失_mpa");
  else if (SameTextAZ(unit, QStringLiteral("KPa"))) lossKey = QStringLiteral("全部水头损失_kpa");
  QString rule;
  QList<QStringList> rows;
  for (int k = 1; k <= n; ++k) {
    const QString s = QString::number(k);
    const double D = dict.F(DictKey::NominalDiameter + s);
    const double v = dict.F(DictKey::MeanVelocity + s);
    const bool good = GetSubFunc()->IsGoodSpeed(prefix, D, code, v, rule);
    rows << QStringList{(good ? QStringLiteral("√ ") : QStringLiteral("× ")) + prefix + FloatToShortStr(D),
                        lossKey.isEmpty() ? QString() : GetSubFunc()->GetRoundFloatStr(dict.F(lossKey + s), -1),
                        GetSubFunc()->GetRoundFloatStr(v, -1)};
  }
  StringGrid1->SetRows(rows);
  Txt_SpeedRule->setText(n > 0 ? rule : QString());
}

void TForm01002::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("单位长度水头损失=6");
  List_Repeat << QStringLiteral("水力计算=") + QString::number(dict.I(DictKey::RowCount));
}

void RegisterUnit01002() {
  RegisterCalculator<TForm01002>(1002, QStringLiteral("生活给水管批量速算"),
                                 QStringLiteral("生活给水管流速、水损批量计算，显示多个计算结果"));
}
