#include "calculators/hotwater/HotWaterListForm.h"

#include "DictKeys.h"
#include "Semantics.h"

#include <QTableWidgetItem>

#include <algorithm>
#include <vector>

THotWaterListForm::THotWaterListForm(TFormulaRoutine routine, std::vector<TColumn> columns, int routineKeysPerRow)
    : TRowListForm(QStringLiteral("水力计算")), columns_(std::move(columns)), routineKeysPerRow_(routineKeysPerRow) {
  SetFormulaRoutine(std::move(routine));
}

void THotWaterListForm::AddTemperatureRows(const QString& hotCaption, const QString& hotDefault) {
  AddRowEdit(QStringLiteral("冷水温度℃："), QStringLiteral("edt_ColdTemp"), QStringLiteral("4")).AnySign();
  AddRowEdit(hotCaption, QStringLiteral("edt_HotTemp"), hotDefault).AnySign();
  // Cγ divides the hot water of a heat flow.
  AddRowEdit(QStringLiteral("热损失系数："), QStringLiteral("edt_HotLossRatio"), QStringLiteral("1.15")).Positive();
  ShowQuotaRange(Edit(QStringLiteral("edt_HotLossRatio")), QStringLiteral("1.10~1.15"));
}

TRowRef THotWaterListForm::AddQuantityRow(const QString& caption) {
  return AddInput(caption, QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("0")).NotNegative().CountText();
}

void THotWaterListForm::AddHeatResults() {
  BeginResults();
  hotwater::AddHeatResults(
      [this](const QString& caption, const QString& editName) { return AddResult(caption, editName); });
}

namespace hotwater {

void AddHeatResults(const std::function<TRowRef(const QString& caption, const QString& editName)>& addResult) {
  addResult(QStringLiteral("设计小时耗热量："), QStringLiteral("edt_HeatConsumptionPerHour_KJh"))
      .Key(QStringLiteral("设计小时耗热量_kjh"))
      .Unit(QStringLiteral("kJ/h"));
  addResult(QStringLiteral("设计小时耗热量："), QStringLiteral("edt_HeatConsumptionPerHour_wh"))
      .Key(QStringLiteral("设计小时耗热量_wh"))
      .Unit(QStringLiteral("W"));
  addResult(QStringLiteral("设计小时热水量："), QStringLiteral("edt_HotWaterPerHour"))
      .Key(QStringLiteral("设计小时热水量_lh"))
      .Unit(QStringLiteral("L/h"));
}

}  // namespace hotwater

void THotWaterListForm::SetCascade(const QString& table, const QString& namesCombo, const QString& typesCombo,
                                   std::function<void(const TDBTable& row)> onRow) {
  cascade_ = std::make_unique<TQuotaCascade>(this, table, Combo(namesCombo), Combo(typesCombo), std::move(onRow));
}

void THotWaterListForm::FormCreate() {
  TFormTemplate::FormCreate();
  if (!cascade_->Fill()) return;
  StringGrid1->setRowCount(0);
}

bool THotWaterListForm::FillDictionary(TParamDict& dict) {
  const int rows = StringGrid1->rowCount();
  const size_t cells = std::min(columns_.size(), size_t(std::max(0, StringGrid1->DataColumnCount())));
  // Room for the cells and the keys the routine adds to each row.
  dict.Reserve(dict.Count() + qsizetype(rows) * qsizetype(columns_.size() + routineKeysPerRow_) + 8);
  std::vector<QString> names;
  names.reserve(columns_.size());
  for (const TColumn& column : columns_) names.push_back(QString::fromUtf16(column.key));
  for (int i = 0; i < rows; ++i) {
    const QString k = QString::number(i + 1);
    for (size_t c = 0; c < columns_.size(); ++c) {
      const QString key = JoinedKey(names[c], k);
      const QTableWidgetItem* item = c < cells ? StringGrid1->item(i, int(c)) : nullptr;
      const QString cell = TrimWs(item ? item->text() : QString());
      double v = 0;
      switch (columns_[c].kind) {
        case TCell::Text: dict.Add(key, cell); break;
        // "添  加" let only numbers into these cells.
        case TCell::Number: dict.Add(key, TryParseStrictDouble(cell, v) ? TValue(v) : TValue(cell)); break;
        case TCell::Flag: dict.Add(key, StrToBoolDef(cell, true)); break;
      }
    }
  }
  dict.Add(DictKey::RowCount, rows);
  return true;
}
