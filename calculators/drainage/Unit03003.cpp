#include "calculators/drainage/Unit03003.h"

#include "DictKeys.h"
#include "calculators/common/FixturePanel.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "UnitStrGridCustomEditor.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03003Func.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {
enum DischargeColumn { SdColName, SdColCount, SdColFlow, SdColPercent };

// "a~b" in the table: the last number counts.
QString LastOfRange(const QString& text) {
  return text.contains(u'~') ? FloatToShortStr(GetSubFunc()->GetNumFromStr(text, false)) : text;
}
}  // namespace

TForm03003::TForm03003() : TDrainageFlowForm(Unit03003Func::Calc, true) {
  cbb_HouseType =
      AddCombo(
          QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"),
          {QStringLiteral("宿舍(设公用盥洗卫生间)"), QStringLiteral("工业企业生活间"), QStringLiteral("公共浴室"),
           QStringLiteral("影剧院"), QStringLiteral("电影院、剧院的化妆间"), QStringLiteral("体育场馆"),
           QStringLiteral("体育场馆的运动员休息室、健身中心的卫生间"), QStringLiteral("职工食堂、营业餐馆厨房设备"),
           QStringLiteral("科研教学实验室"), QStringLiteral("生产实验室")},
          0)
          .Key(QStringLiteral("建筑类型"))
          .ComboBox();
  // The filling ratio is stored right after the material.
  AddPipeRows(QStringLiteral("管材"));

  StrGrid_CalcDL = NewFittingGrid(
      QStringLiteral("StrGrid_CalcDL"),
      {QStringLiteral("排水配件名称"), QStringLiteral("数量"), QStringLiteral("流量L/s"), QStringLiteral("排水百分数")},
      {{SdColCount, TGridColumnKind::Integer},
       {SdColFlow, TGridColumnKind::Float},
       {SdColPercent, TGridColumnKind::Integer}});
  AddCustomRow(QStringLiteral("Layout_Grid"), 240)->Add(StrGrid_CalcDL, 1);

  AddInput(QStringLiteral("相同管段数："), QStringLiteral("edt_NumSamePipe"), QStringLiteral("1"))
      .NotNegative()
      .Filter(QStringLiteral("1234567890"))
      .AsInt()
      .Key(QStringLiteral("相同管段数"))
      .Message(QStringLiteral("相同管段数输入有误！"));
  chk_ShowAllFittings =
      AddCheck(QStringLiteral("显示全部给水配件"), QStringLiteral("chk_ShowAllFittings"), false).CheckBox();
  AddResultRows();

  OnSignal(cbb_HouseType, &QComboBox::currentIndexChanged, [this] { FillGrid(); });
  OnSignal(chk_ShowAllFittings, &QCheckBox::toggled, [this] { FillGrid(); });
}

void TForm03003::FormCreate() {
  TFormTemplate::FormCreate();
  if (!FillMaterials().isEmpty()) return;  // toasted
  FillGrid();
  MyCalcNow();
}

void TForm03003::FillGrid() {
  StrGrid_CalcDL->setRowCount(0);
  // The column comes from the program's own list of buildings, never from outside.
  const int k = qBound(0, cbb_HouseType->currentIndex(), 9) + 1;
  const QString place = QStringLiteral("place%1").arg(k);
  TDBTable rows;
  const QString err =
      GetDB()->Query(QStringLiteral("SELECT name,flow,%1 FROM \"DrainageWaterPersent\" ORDER BY id").arg(place), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  const bool all = chk_ShowAllFittings->isChecked();
  for (int r = 0; r < rows.RowCount(); ++r) {
    const QString p = TrimWs(LastOfRange(rows.AsString(r, place)));
    if (p.isEmpty() && !all) continue;
    const int row = StrGrid_CalcDL->rowCount();
    StrGrid_CalcDL->insertRow(row);
    auto* name = new QTableWidgetItem(rows.AsString(r, QStringLiteral("name")));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    StrGrid_CalcDL->setItem(row, SdColName, name);
    StrGrid_CalcDL->setItem(row, SdColCount, new QTableWidgetItem(QStringLiteral("0")));
    StrGrid_CalcDL->setItem(row, SdColFlow,
                            new QTableWidgetItem(LastOfRange(rows.AsString(r, QStringLiteral("flow")))));
    StrGrid_CalcDL->setItem(row, SdColPercent, new QTableWidgetItem(p.isEmpty() ? QStringLiteral("0") : p));
  }
  AutoFitGridColumns(StrGrid_CalcDL);
}

void TForm03003::MyCalcNow() {
  if (!Panel_Child) return;
  Guarded([this] {
    // A refused cell leaves no result or book of the rows before.
    TCalcAttempt attempt(this);
    CommitGridEdit(StrGrid_CalcDL);
    included_.clear();
    for (int r = 0; r < StrGrid_CalcDL->rowCount(); ++r) {
      QStringList cells;
      for (int c = SdColName; c <= SdColPercent; ++c) {
        const QString text = StrGrid_CalcDL->item(r, c) ? StrGrid_CalcDL->item(r, c)->text() : QString();
        cells << (c == SdColName ? TrimWs(text) : TypedNumberText(text));
      }
      double count = 0, percent = 0, flow = 0;
      if (!ReadSimultaneousUseRow(cells[SdColCount], cells[SdColFlow], cells[SdColPercent], count, flow, percent)) {
        Toast(GridNumberMessage());
        return;
      }
      if (count != 0 && flow != 0 && percent != 0) included_ << cells;
    }
    if (included_.isEmpty()) return;
    TFormTemplate::MyCalcNow();
  });
}

bool TForm03003::FillDictionary(TParamDict& dict) {
  for (int i = 0; i < included_.size(); ++i) {
    const QString k = QString::number(i + 1);
    dict.Add(QStringLiteral("卫生器具名称") + k, included_[i][SdColName]);
    dict.Add(QStringLiteral("卫生器具数量") + k, included_[i][SdColCount]);
    dict.Add(QStringLiteral("卫生器具排水额定流量_ls") + k, included_[i][SdColFlow]);
    dict.Add(QStringLiteral("卫生器具同时排水百分数_百分之") + k, included_[i][SdColPercent]);
  }
  dict.Add(DictKey::RowCount, int(included_.size()));
  return true;
}

void TForm03003::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  List_Repeat << QStringLiteral("卫生器具列表=") + QString::number(dict.I(DictKey::RowCount));
}

void RegisterUnit03003() {
  RegisterCalculator<TForm03003>(3003, QStringLiteral("生活排水(同时排水百分数)"),
                                 QStringLiteral("采用同时排水百分数法计算生活排水设计秒流量"));
}
