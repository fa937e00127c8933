#include "calculators/supply/Unit01006.h"

#include "CalcRow.h"
#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "calculators/common/FixturePanel.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01006Func.h"
#include "calculators/supply/UnitDesignFlowForm.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {
// The percentage columns of UseWaterPersent by the building combo's index: place1 ... place10.
const char* const kPlaceColumns[] = {"place1", "place2", "place3", "place4", "place5",
                                     "place6", "place7", "place8", "place9", "place10"};

// A range gives its last number.
QString LastNumberText(const QString& text) {
  return text.contains(u'~') ? FloatToShortStr(GetSubFunc()->GetNumFromStr(text, false)) : text;
}
}  // namespace

TForm01006::TForm01006() {
  SetFormulaRoutine(Unit01006Func::Calc);
  // Its routine's messages stand alone.
  SetErrorPrefix(QString());
  SetClearResultsOnCalc(false);

  cbb_HouseType =
      AddCombo(
          QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"),
          {QStringLiteral("宿舍(设公用盥洗卫生间)"), QStringLiteral("工业企业生活间"), QStringLiteral("公共浴室"),
           QStringLiteral("影剧院"), QStringLiteral("电影院、剧院的化妆间"), QStringLiteral("体育场馆"),
           QStringLiteral("体育场馆的运动员休息室、健身中心的卫生间"), QStringLiteral("职工食堂、营业餐馆厨房设备"),
           QStringLiteral("科研教学实验室"), QStringLiteral("生产实验室")})
          .ComboBox();
  AddCombo(QStringLiteral("管道类型："), QStringLiteral("cbb_SystemType"),
           {QStringLiteral("生活冷水管道"), QStringLiteral("生活热水管道")});
  cbb_PipeName = AddCombo(QStringLiteral("给水管材："), QStringLiteral("cbb_PipeName"), {}).ComboBox();

  StrGrid_CalcDL = NewFittingGrid(
      QStringLiteral("StrGrid_CalcDL"),
      {QStringLiteral("给水配件名称"), QStringLiteral("数量"), QStringLiteral("流量L/s"), QStringLiteral("给水百分数")},
      {{ColNum, TGridColumnKind::Integer},
       {ColFlow, TGridColumnKind::Float},
       {ColUsePersent, TGridColumnKind::Integer}});
  AddCustomRow(QStringLiteral("Layout_CalcDL"), 260)->Add(StrGrid_CalcDL, 1);

  chk_ShowAllFittings = AddCheck(QStringLiteral("显示全部给水配件"), QStringLiteral("chk_ShowAllFittings")).CheckBox();
  chk_OnlySingleWater = AddCheck(QStringLiteral("单算热水或冷水"), QStringLiteral("chk_OnlySingleWater")).CheckBox();
  AddInput(QStringLiteral("相同管段数："), QStringLiteral("edt_NumSamePipe"), QStringLiteral("1"))
      .NotNegative()
      .AsInt()
      .Filter(QStringLiteral("1234567890"))
      .Key(QStringLiteral("相同管段数"));

  AddDesignFlowResults(QStringLiteral("edt_CalcFlowResult"), QStringLiteral("设计秒流量_ls"));

  OnSignal(cbb_HouseType, &QComboBox::currentIndexChanged, [this] { chk_OnlySingleWaterChange(); });
  OnSignal(chk_ShowAllFittings, &QCheckBox::toggled, [this] { chk_OnlySingleWaterChange(); });
  OnSignal(chk_OnlySingleWater, &QCheckBox::toggled, [this] { chk_OnlySingleWaterChange(); });
}

void TForm01006::FormCreate() {
  TFormTemplate::FormCreate();
  if (const QString err = supply::FillSupplyMaterials(cbb_PipeName); !err.isEmpty()) {
    Toast(err);
    return;
  }
  chk_OnlySingleWaterChange();
}

void TForm01006::chk_OnlySingleWaterChange() {
  const int building = cbb_HouseType->currentIndex();
  if (building < 0 || building >= int(std::size(kPlaceColumns))) return;
  // The column name comes from the program's own list, never from typed text.
  const QString place = QString::fromLatin1(kPlaceColumns[building]);
  TDBTable rows;
  const QString err = GetDB()->Query(
      QStringLiteral("SELECT name,dangliang1,dangliang2,%1 FROM \"UseWaterPersent\" ORDER BY id").arg(place), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  const bool showAll = chk_ShowAllFittings->isChecked();
  const QString equivalentColumn =
      chk_OnlySingleWater->isChecked() ? QStringLiteral("dangliang2") : QStringLiteral("dangliang1");
  const QSignalBlocker quiet(StrGrid_CalcDL);
  StrGrid_CalcDL->setRowCount(0);
  for (int r = 0; r < rows.RowCount(); ++r) {
    const QString percent = LastNumberText(rows.AsString(r, place));
    if (TrimWs(percent).isEmpty() && !showAll) continue;
    const double equivalent = GetSubFunc()->GetNumFromStr(LastNumberText(rows.AsString(r, equivalentColumn)), false);
    const int at = StrGrid_CalcDL->rowCount();
    StrGrid_CalcDL->insertRow(at);
    auto* name = new QTableWidgetItem(rows.AsString(r, QStringLiteral("name")));
    name->setFlags(Qt::ItemIsEnabled);
    StrGrid_CalcDL->setItem(at, ColName, name);
    StrGrid_CalcDL->setItem(at, ColNum, new QTableWidgetItem(QStringLiteral("0")));
    StrGrid_CalcDL->setItem(at, ColFlow, new QTableWidgetItem(FloatToShortStr(equivalent * 0.2)));
    StrGrid_CalcDL->setItem(at, ColUsePersent,
                            new QTableWidgetItem(TrimWs(percent).isEmpty() ? QStringLiteral("0") : percent));
  }
  AutoFitGridColumns(StrGrid_CalcDL);
}

bool TForm01006::FillDictionary(TParamDict& dict) {
  // A cell still being edited counts with what was typed into it: leaving it commits it.
  StrGrid_CalcDL->setCurrentIndex(QModelIndex());
  // The cells as the one reader reads them.
  auto cell = [this](int r, int c) {
    const QTableWidgetItem* item = StrGrid_CalcDL->item(r, c);
    return TypedNumberText(item ? item->text() : QString());
  };
  int counted = 0;
  for (int r = 0; r < StrGrid_CalcDL->rowCount(); ++r) {
    double count = 0, percent = 0, flow = 0;
    if (!ReadSimultaneousUseRow(cell(r, ColNum), cell(r, ColFlow), cell(r, ColUsePersent), count, flow, percent)) {
      Toast(QStringLiteral("请输入正确的数字！"));
      return false;
    }
    if (count == 0 || flow == 0 || percent == 0) continue;
    const QString k = QString::number(++counted);
    const QTableWidgetItem* name = StrGrid_CalcDL->item(r, ColName);
    dict.Add(QStringLiteral("卫生器具名称") + k, TrimWs(name ? name->text() : QString()));
    dict.Add(QStringLiteral("卫生器具数量") + k, cell(r, ColNum));
    dict.Add(QStringLiteral("卫生器具给水额定流量_ls") + k, cell(r, ColFlow));
    dict.Add(QStringLiteral("卫生器具同时给水百分数_百分之") + k, cell(r, ColUsePersent));
  }
  if (counted == 0) return false;  // nothing to sum: the calculation shows no result
  dict.Add(DictKey::RowCount, counted);
  dict.Add(QStringLiteral("建筑类型"), cbb_HouseType->currentText());
  dict.Add(QStringLiteral("管材"), ComboStoredText(cbb_PipeName));
  supply::AddSystemTypeKeys(dict, Combo(QStringLiteral("cbb_SystemType")));
  return true;
}

void TForm01006::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const bool valve = dict.F(QStringLiteral("大便器自闭阀流量_ls")) > 0;
  List_Repeat << QStringLiteral("给水配件列表=") + QString::number(dict.I(DictKey::RowCount))
              << BookSection(QStringLiteral("没有大便器自闭冲洗阀"), !valve)
              << BookSection(QStringLiteral("有大便器自闭冲洗阀"), valve);
}

void RegisterUnit01006() {
  RegisterCalculator<TForm01006>(1006, QStringLiteral("公建给水(同时给水百分数)"),
                                 QStringLiteral("采用同时给水百分数法计算公共建筑的给水设计秒流量"));
}
