#include "calculators/special/Unit60004.h"

#include "DictKeys.h"
#include "UnitCommonWidgets.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/special/Unit60004Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The grid's hidden column holding each row's unit.
constexpr int kUnitColumn = 3;
}  // namespace

TForm60004::TForm60004() : TRowListForm(QStringLiteral("综合能耗列表"), TRowListForm::EmptyList::ComputeOnRerun) {
  SetFormulaRoutine(Unit60004Func::Calc);

  AddCombo(QStringLiteral("能源/工质名称："), QStringLiteral("cbb_Name"), {});
  // The row edits are checked by "添  加", never by "计  算": read as text, not stored.
  edt_ZheSuanXiShu = AddInput(QStringLiteral("折标准煤系数："), QStringLiteral("edt_ZheSuanXiShu"), QString())
                         .NotNegative()
                         .NumericText()
                         .Unit(QStringLiteral("kgce/"), QStringLiteral("lbl_ZheSuanXiShuUnit"))
                         .LineEdit();
  TCalcRow* reference = AddCustomRow(QStringLiteral("Layout_ZheSuanXiShuCanKao"));
  auto* canKao = new QLabel(QStringLiteral("参考："), reference);
  canKao->setObjectName(QStringLiteral("lbl_ZheSuanXiShuCanKao"));
  reference->Add(canKao, 1);
  AddInput(QStringLiteral("能源/工质数量："), QStringLiteral("edt_Num"), QStringLiteral("1000"))
      .NotNegative()
      .NumericText()
      .Unit(QString(), QStringLiteral("lbl_NumUnit"));
  AddFittedRowList(
      QStringLiteral("btn_AddGJ"),
      {QStringLiteral("能源/工质名称"), QStringLiteral("折标准煤系数"), QStringLiteral("数量"), QStringLiteral("单位")},
      [this](QStringList& cells) { return MakeRow(cells); });

  BeginResults();
  AddResult(QStringLiteral("综合能耗："), QStringLiteral("edt_TotalPipeL"))
      .Key(QStringLiteral("数量综合能耗_kgce"))
      .Unit(QStringLiteral("kgce"));
  TCalcRow* noteRow = AddCustomRow(QStringLiteral("Layout_Note"), 90);
  auto* note = new QLabel(
      QStringLiteral("注：1、kgce为综合能耗单位，代表“千克标准煤”；2、单位耗能工质耗能量和折标准煤系数是按照电厂发电"
                     "标准煤耗为0.404kgce/(kW·h)计算的折标准煤系数。实际计算时，推荐考虑上年电厂发电标准煤耗和制备耗能"
                     "工质设备效率等影响因素，对折标准煤系数进行修正。"),
      noteRow);
  note->setObjectName(QStringLiteral("Txt_Note"));
  note->setWordWrap(true);
  noteRow->Add(note, 1);

  OnSignal(Combo(QStringLiteral("cbb_Name")), &QComboBox::currentIndexChanged, [this] { cbb_NameChange(); });
}

bool TForm60004::LoadTable(const QString& table, const QString& energyColumn, bool megajoules) {
  TDBTable rows;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return false;
  }
  QComboBox* names = Combo(QStringLiteral("cbb_Name"));
  for (int r = 0; r < rows.RowCount(); ++r) {
    Tenergy e;
    e.E_name = rows.AsString(r, QStringLiteral("name"));
    e.E_unit = rows.AsString(r, QStringLiteral("unit"));
    (megajoules ? e.E_mj : e.E_kj) = rows.AsString(r, energyColumn);
    e.E_kcal = rows.AsString(r, QStringLiteral("kcal"));
    e.E_kgce = rows.AsString(r, QStringLiteral("kgce"));
    energy_List.push_back(e);
    names->addItem(e.E_name);
  }
  return true;
}

void TForm60004::FormCreate() {
  TFormTemplate::FormCreate();
  StringGrid1->setColumnHidden(kUnitColumn, true);
  QComboBox* names = Combo(QStringLiteral("cbb_Name"));
  {
    const QSignalBlocker quiet(names);
    if (!LoadTable(QStringLiteral("StandardCoalCoefficient_A"), QStringLiteral("kj"), false)) return;
    if (!LoadTable(QStringLiteral("StandardCoalCoefficient_B"), QStringLiteral("mj"), true)) return;
    // The second item is the one offered first, when there is one.
    names->setCurrentIndex(names->count() > 1 ? 1 : names->count() - 1);
  }
  cbb_NameChange();
}

void TForm60004::cbb_NameChange() {
  const int i = Combo(QStringLiteral("cbb_Name"))->currentIndex();
  if (i < 0 || i >= int(energy_List.size())) return;
  const Tenergy& e = energy_List[size_t(i)];
  Control<QLabel>(QStringLiteral("lbl_ZheSuanXiShuUnit"))->setText(QStringLiteral("kgce/") + e.E_unit);
  Control<QLabel>(QStringLiteral("lbl_NumUnit"))->setText(e.E_unit);
  Control<QLabel>(QStringLiteral("lbl_ZheSuanXiShuCanKao"))
      ->setText(QStringLiteral("参考：") + e.E_kgce + QStringLiteral(" kgce/") + e.E_unit);
  // The unit column takes the new unit's width ("kgce/kW·h" is wider than "kgce/kg").
  if (Panel_Child) AutoLayoutColumns(Panel_Child);
  // A range proposes its first number.
  edt_ZheSuanXiShu->setText(e.E_kgce.contains(u'~') ? FloatToShortStr(GetSubFunc()->GetNumFromStr(e.E_kgce, true))
                                                    : e.E_kgce);
}

bool TForm60004::MakeRow(QStringList& cells) {
  QComboBox* names = Combo(QStringLiteral("cbb_Name"));
  const int i = names->currentIndex();
  const QString name = TrimWs(names->currentText());
  if (name.isEmpty() || i < 0 || i >= int(energy_List.size())) {
    RefuseInput(names, QStringLiteral("能源/工质名称输入有误！"));
    return false;
  }
  QLineEdit* coefficient = edt_ZheSuanXiShu;
  QLineEdit* quantity = Edit(QStringLiteral("edt_Num"));
  double v = 0;
  if (!ReadNumber(coefficient, QStringLiteral("折标准煤系数输入有误！"), v)) return false;
  if (!ReadNumber(quantity, QStringLiteral("能源/工质数量输入有误！"), v)) return false;
  cells << name << TypedNumberText(coefficient->text()) << TypedNumberText(quantity->text())
        << energy_List[size_t(i)].E_unit;
  return true;
}

bool TForm60004::FillDictionary(TParamDict& dict) {
  const QList<QStringList> rows = StringGrid1->RowTexts();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    dict.Add(QStringLiteral("能源工质名称") + k, TrimWs(rows[i].value(0)));
    dict.Add(QStringLiteral("折标准煤系数") + k, rows[i].value(1));
    dict.Add(QStringLiteral("能源工质数量") + k, TValue(rows[i].value(2)).toDouble());
    dict.Add(QStringLiteral("能源工质单位") + k, rows[i].value(kUnitColumn));
  }
  dict.Add(DictKey::RowCount, int(rows.size()));
  return true;
}

void RegisterUnit60004() {
  RegisterCalculator<TForm60004>(60004, QStringLiteral("综合能耗计算"),
                                 QStringLiteral("综合能耗计算，折算能耗为标准煤"));
}
