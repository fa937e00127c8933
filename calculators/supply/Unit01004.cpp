#include "calculators/supply/Unit01004.h"

#include "DictKeys.h"
#include "calculators/common/FixturePanel.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitConst.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01004Func.h"
#include "calculators/supply/UnitDesignFlowForm.h"

#include <QTableWidgetItem>

namespace {
// The branch keys in the grid's column order.
const char16_t* const kHouseRowKeys[] = {u"用水定额_lpd", u"时变化系数kh", u"用水小时_h",
                                         u"户均当量",     u"户均人数",     u"相同户数"};

QString BeforeTilde(const QString& s) {
  const qsizetype at = s.indexOf(u'~');
  return at < 0 ? QString() : s.left(at);
}
}  // namespace

TForm01004::TForm01004() : TDesignFlowForm(QStringLiteral("管段列表")) {
  SetFormulaRoutine(Unit01004Func::Calc);
  // The results are emptied by every calculation; a failure leaves them empty.
  SetClearResultsOnCalc(true);
  // Its routine's messages stand alone, without the "出错：" prefix.
  SetErrorPrefix(QString());

  cbb_HouseType = AddCombo(QStringLiteral("住宅类型："), QStringLiteral("cbb_HouseType"),
                           {QStringLiteral("普通住宅(热水器)"), QStringLiteral("普通住宅(集中热水或家用热水机组)"),
                            QStringLiteral("别墅(家用热水机组)")})
                      .ComboBox();
  // The branch edits are checked by "添  加", never by "计  算": read as text, not stored.
  AddInput(QStringLiteral("用水定额："), QStringLiteral("edt_WaterQuota"), QString())
      .NotNegative()
      .NumericText()
      .Unit(QStringLiteral("L/(人 · d)"));
  AddInput(QStringLiteral("户均人数："), QStringLiteral("edt_PersonPerHouse"), QStringLiteral("3.5"))
      .NotNegative()
      .NumericText();
  edt_DLPerHouse = AddInput(QStringLiteral("户均当量："), QStringLiteral("edt_DLPerHouse"), QStringLiteral("4"))
                       .NotNegative()
                       .NumericText()
                       .LineEdit();
  AddInput(QStringLiteral("时变化系数："), QStringLiteral("edt_Kh"), QString()).NotNegative().NumericText();
  AddInput(QStringLiteral("用水小时："), QStringLiteral("edt_UseWaterTime"), QStringLiteral("24"))
      .Positive()  // the hours divide the day's water
      .NumericText();
  edt_SameHouseNum = AddInput(QStringLiteral("相同户数："), QStringLiteral("edt_SameHouseNum"), QStringLiteral("1"))
                         .NotNegative()
                         .NumericText()
                         .LineEdit();
  AddFittedRowList(
      QStringLiteral("btnAdd"),
      {QStringLiteral("用水定额"), QStringLiteral("Kh"), QStringLiteral("用水小时"), QStringLiteral("户均当量"),
       QStringLiteral("户均人数"), QStringLiteral("户数")},
      [this](QStringList& cells) {
        double v = 0;
        if (!ReadNumber(edt_SameHouseNum, QStringLiteral("相同户数输入有误！"), v)) return false;
        if (v < 0.001) {
          RefuseInput(edt_SameHouseNum, QStringLiteral("相同户数不能为0！"));
          return false;
        }
        const std::pair<const char*, const char16_t*> edits[] = {{"edt_WaterQuota", u"用水定额输入有误！"},
                                                                 {"edt_UseWaterTime", u"用水小时输入有误！"},
                                                                 {"edt_Kh", u"时变化系数输入有误！"}};
        for (const auto& [name, message] : edits)
          if (!ReadNumber(Edit(QString::fromLatin1(name)), QString::fromUtf16(message), v)) return false;
        if (!ReadNumber(edt_DLPerHouse, QStringLiteral("户均当量输入有误！"), v)) return false;
        if (v < 0.001) {
          RefuseInput(edt_DLPerHouse, QStringLiteral("户均当量不能为0！"));
          return false;
        }
        if (!ReadNumber(Edit(QStringLiteral("edt_PersonPerHouse")), QStringLiteral("户均人数输入有误！"), v))
          return false;
        for (const char* name : {"edt_WaterQuota", "edt_Kh", "edt_UseWaterTime", "edt_DLPerHouse", "edt_PersonPerHouse",
                                 "edt_SameHouseNum"})
          cells << TypedNumberText(Edit(QString::fromLatin1(name))->text());
        return true;
      });
  cbb_SystemType =
      AddCombo(QStringLiteral("系统类型："), QStringLiteral("cbb_SystemType"), {QStringLiteral("生活冷水管道")})
          .ComboBox();
  cbb_PipeName = AddCombo(QStringLiteral("给水管材："), QStringLiteral("cbb_PipeName"), {}).ComboBox();

  AddDesignFlowResults(QStringLiteral("edt_Flow"), DictKey::FlowLs);

  Layout_CalcDLPerHouse = new TFixturePanel(
      this, {.names = {.panel = QStringLiteral("Layout_CalcDLPerHouse")}, .title = QStringLiteral("户均当量统计")});
  Layout_CalcDLPerHouse->OnAccept = [this](const QList<TFixturePanel::TRow>& rows, double same) {
    double sum = 0;
    for (const TFixturePanel::TRow& r : rows) sum += r.equivalent * r.count;
    edt_DLPerHouse->setText(FloatToShortStr(CheckFinite(sum * same)));
  };
  Layout_CalcDLPerHouse->AddOpenButton(edt_DLPerHouse, QStringLiteral("btn_CalcDLPerHouse"));
  OnSignal(cbb_HouseType, &QComboBox::currentIndexChanged, [this] { cbb_HouseTypeChange(); });
}

void TForm01004::FormCreate() {
  TFormTemplate::FormCreate();
  QComboBox* types = cbb_SystemType;
  {
    const QSignalBlocker quiet(types);
    types->clear();
    for (const QString& entry : List_SupplySystemType()) types->addItem(EntryValue(entry));
    if (types->count() > 0) types->setCurrentIndex(0);
  }
  TDBTable rows;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"ResidentialWaterStandard\" ORDER BY id"), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  for (int r = 0; r < rows.RowCount(); ++r)
    Dic_Standard.insert(int(rows.AsInteger(r, QStringLiteral("id"))),
                        {rows.AsString(r, QStringLiteral("name")), rows.AsString(r, QStringLiteral("description")),
                         rows.AsString(r, QStringLiteral("largeday")), rows.AsString(r, QStringLiteral("averageday")),
                         rows.AsString(r, QStringLiteral("kh"))});
  if (const QString pipeErr = supply::FillSupplyMaterials(cbb_PipeName); !pipeErr.isEmpty()) Toast(pipeErr);
  Layout_CalcDLPerHouse->Fill();
  StringGrid1->setRowCount(0);
  cbb_HouseTypeChange();
}

void TForm01004::cbb_HouseTypeChange() {
  const auto it = Dic_Standard.constFind(cbb_HouseType->currentIndex() + 1);
  if (it == Dic_Standard.constEnd()) return;
  const std::pair<const char*, QString> fills[] = {{"edt_WaterQuota", it->FLargeDay}, {"edt_Kh", it->FKh}};
  for (const auto& [name, text] : fills) {
    QLineEdit* edit = Edit(QString::fromLatin1(name));
    edit->setPlaceholderText(text);
    edit->setToolTip(text);
    edit->setText(BeforeTilde(text));
  }
}

bool TForm01004::FillDictionary(TParamDict& dict) {
  const int rows = StringGrid1->rowCount();
  constexpr int kColumns = int(std::size(kHouseRowKeys));
  // The cells and the routine's one key per row, then a few totals.
  dict.Reserve(dict.Count() + qsizetype(rows) * (kColumns + 1) + 32);
  for (int i = 0; i < rows; ++i) {
    const QString k = QString::number(i + 1);
    for (int c = 0; c < kColumns; ++c) {
      const QTableWidgetItem* item = c < StringGrid1->DataColumnCount() ? StringGrid1->item(i, c) : nullptr;
      double v = 0;
      // The cells passed "添  加"; a cell that no longer reads is refused like a typed one.
      if (!TryParseStrictDouble(TrimWs(item ? item->text() : QString()), v))
        throw TCalcError(QStringLiteral("请输入正确的数字！"));
      dict.Add(JoinedKey(kHouseRowKeys[c], k), v);
    }
  }
  dict.Add(DictKey::RowCount, rows);
  dict.Add(QStringLiteral("管材"), ComboStoredText(cbb_PipeName));
  supply::AddSystemTypeKeys(dict, cbb_SystemType);
  return true;
}

void TForm01004::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  TRowListForm::BuildBookLists(dict, List_special, List_Repeat);
  const int n = int(dict.I(DictKey::RowCount));
  List_Repeat << QStringLiteral("支管平均出流概率列表=") + QString::number(n)
              << BookSection(QStringLiteral("多条支管计算"), n != 1)
              << BookSection(QStringLiteral("U取值"), !dict.S(QStringLiteral("U的取值说明")).isEmpty());
  List_special << QStringLiteral("出流概率=6") << QStringLiteral("对应于Uo的系数ac=6");
}

void RegisterUnit01004() {
  RegisterCalculator<TForm01004>(1004, QStringLiteral("住宅给水设计秒流量"),
                                 QStringLiteral("通过计算出流概率的方法计算住宅生活给水设计秒流量"));
}
