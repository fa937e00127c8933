#include "Unit01002.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01002Func.h"

#include <QHeaderView>

TForm01002::TForm01002() {
  SetBookResource(QStringLiteral(":/books/supply/Unit01002.txt"));
  SetFormulaRoutine(Unit01002Func::Calc);
  SetClearResultsOnCalc(false);

  AddUsageCombo(QStringLiteral("系统类型："), List_SupplySystemType()).AsIndex();
  TRowRef material = AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {});
  TRowRef check = AddCheck(QStringLiteral("按内径计算"), QStringLiteral("CheckBox_CalcByInnerDiamter"), true)
                      .Key(QStringLiteral("按内径计算"))
                      .Tags(201, 203);
  JoinRowInto(check.Row(), material.Row());
  AddFlowInput(QStringLiteral("Edit_Flow"), QStringLiteral("ComboBox_FlowType"), QStringLiteral("5"));
  AddInput(QStringLiteral("管长m："), QStringLiteral("edt_PipeLength"), QStringLiteral("100"))
      .Key(QStringLiteral("管长_m"));
  AddLocalLossCombo();

  BeginResults();
  TCalcRow* gridRow = AddCustomRow(QStringLiteral("Layout_Grid"), 270);
  StringGrid1 = new QTableWidget(0, 3, gridRow);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->verticalHeader()->setVisible(false);
  const QStringList headers{QStringLiteral("管径"), QStringLiteral("全部水损mH2o"), QStringLiteral("流速m/s")};
  for (int c = 0; c < headers.size(); ++c) {
    auto* head = new QTableWidgetItem(headers[c]);
    head->setData(kGridColumnNameRole, QStringLiteral("StringColumn%1").arg(c + 1));
    StringGrid1->setHorizontalHeaderItem(c, head);
  }
  gridRow->Add(StringGrid1, 1);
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
  if (materials->count() > 0) {
    materials->setCurrentIndex(0);
    MyCalcNow();
  }
}

bool TForm01002::FillDictionary(TParamDict& dict) {
  const TParamDict typed = dict;
  const int index = Combo(QStringLiteral("cbb_SystemType"))->currentIndex();
  const QStringList& list = List_SupplySystemType();
  if (index < 0 || index >= list.size()) throw TCalcError(QStringLiteral("未知的系统类型"));
  const QString& entry = list.at(index);
  dict.Clear();
  dict.Add(QStringLiteral("系统类型id"), EntryName(entry).toInt());
  dict.Add(QStringLiteral("系统类型"), EntryValue(entry));
  CopyFlowKey(typed, dict);
  dict.Add(QStringLiteral("管长_m"), typed.Items(QStringLiteral("管长_m")));
  dict.Add(QStringLiteral("管材"), TrimWs(Combo(QStringLiteral("Cbb_PipeName"))->currentText()));
  dict.Add(QStringLiteral("局部水损_百分之"), LocalLossPercent());
  dict.Add(QStringLiteral("按内径计算"), typed.Items(QStringLiteral("按内径计算")));
  return true;
}

void TForm01002::ShowResults(const TParamDict& dict) {
  StringGrid1->setRowCount(0);
  const int n = int(dict.I(QStringLiteral("总行数")));
  const QString prefix = dict.S(QStringLiteral("管径符号"));
  const int code = int(dict.I(QStringLiteral("系统类型id")));
  const QString unit = GetOptionFunc()->PressureMainUnit;
  QString lossKey;
  if (SameTextAZ(unit, QStringLiteral("mH2O")))
    lossKey = QStringLiteral("全部水头损失_mh2o");
  else if (SameTextAZ(unit, QStringLiteral("MPa")))
    lossKey = QStringLiteral("全部水头损失_mpa");
  else if (SameTextAZ(unit, QStringLiteral("KPa")))
    lossKey = QStringLiteral("全部水头损失_kpa");
  QString rule;
  for (int k = 1; k <= n; ++k) {
    const QString s = QString::number(k);
    const double D = dict.F(QStringLiteral("管径_mm") + s);
    const double v = dict.F(QStringLiteral("平均流速_ms") + s);
    const bool good = GetSubFunc()->IsGoodSpeed(prefix, D, code, v, rule);
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    StringGrid1->setItem(
        row, 0,
        new QTableWidgetItem((good ? QStringLiteral("√ ") : QStringLiteral("× ")) + prefix + FloatToShortStr(D)));
    StringGrid1->setItem(
        row, 1,
        new QTableWidgetItem(lossKey.isEmpty() ? QString() : GetSubFunc()->GetRoundFloatStr(dict.F(lossKey + s), -1)));
    StringGrid1->setItem(row, 2, new QTableWidgetItem(GetSubFunc()->GetRoundFloatStr(v, -1)));
  }
  AutoFitGridColumns(StringGrid1);
  Txt_SpeedRule->setText(n > 0 ? rule : QString());
}

void TForm01002::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("单位长度水头损失=6");
  List_Repeat << QStringLiteral("水力计算=") + QString::number(dict.I(QStringLiteral("总行数")));
}

void RegisterUnit01002() {
  RegisterCalculator<TForm01002>(1002, QStringLiteral("生活给水管批量速算"),
                                 QStringLiteral("生活给水管流速、水损批量计算，显示多个计算结果"));
}
