#include "calculators/special/Unit15001.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitQKButtons.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/special/CulvertPanels.h"
#include "calculators/special/Unit15001Func.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The three tables of the panel, by the "..." button's table number - 1. Table names come only
// from this list, never from what a control shows.
struct TQueryTable {
  const char16_t* table;
  const char16_t* title;
  const char16_t* note;
  int firstValueColumn;   // 0-based: the columns before it name the row
  bool twoRegionColumns;  // fen_qu_1 and fen_qu_2, else fen_qu
};
const TQueryTable kTables[3] = {
    {u"RoadCulvert_B1", u"表B-1汇流时间的分区和系数指数值", u"注：表中 IZ为主河沟平均坡度（‰）；F 为汇水面积（Km2）。",
     4, true},
    {u"RoadCulvert_B2", u"表B-2暴雨递减指数 n 值分区",
     u"注：n1-小于 1h 的暴雨递补指数；n2-1~6h 的暴雨递补指数；n3-6~24h 暴雨递补指数。", 3, false},
    {u"RoadCulvert_B3", u"表B-3损失参数的分区和系数指数值", u"注：表中 F 为汇水面积（Km2）。", 4, true},
};

const TQueryTable& TableOf(int tag) { return kTables[qBound(1, tag, 3) - 1]; }
QString TableName(int tag) { return QString::fromUtf16(TableOf(tag).table); }

const QString kNorth = QStringLiteral("北方");
const QString kSouth = QStringLiteral("南方");

}  // namespace

TForm15001::TForm15001() {
  SetFormulaRoutine(Unit15001Func::Calc);
  // A failed calculation leaves the last results standing.
  SetClearResultsOnCalc(false);

  cbb_NS = AddCombo(QStringLiteral("项目位置："), QStringLiteral("cbb_NS"),
                    {QStringLiteral("(北方)秦岭淮河以北"), QStringLiteral("(南方)秦岭淮河以南")})
               .Key(QStringLiteral("项目位置_北方南方"))
               .Value([this] { return TValue(cbb_NS->currentIndex() == 0 ? kNorth : kSouth); })
               .ComboBox();
  // The coefficients in form order, each with the table of its "..." button (1 to 3 for B-1 to
  // B-3); the symbol is the edit's and the button's hint.
  const struct {
    const char16_t* symbol;
    const char16_t* defaultText;
    const char16_t* key;
    int table;
  } coefficients[] = {
      {u"k1", u"1.23", u"损失参数系数k1", 3},  {u"k2", u"0.742", u"损失参数系数k2", 3},
      {u"k3", u"0.70", u"汇流时间系数k3", 1},  {u"k4", u"3.67", u"汇流时间系数k4", 1},
      {u"α1", u"0.41", u"汇流时间指数α1", 1},  {u"α2", u"0.620", u"汇流时间指数α2", 1},
      {u"β1", u"0.61", u"损失参数指数β1", 3},  {u"β2", u"0.542", u"损失参数指数β2", 3},
      {u"β3", u"0.203", u"汇流时间指数β3", 1}, {u"λ1", u"0.222", u"损失参数指数λ1", 3},
      {u"n", u"0.45", u"暴雨递减指数n", 2},
  };
  for (const auto& c : coefficients) {
    const QString symbol = QString::fromUtf16(c.symbol);
    // "系数k1", "指数α1", "暴雨递减指数n": the caption and the message name the quantity alike.
    const QString name = symbol == QStringLiteral("n")         ? QStringLiteral("暴雨递减指数n")
                         : symbol.startsWith(QLatin1Char('k')) ? QStringLiteral("系数") + symbol
                                                               : QStringLiteral("指数") + symbol;
    AddCoefficient(name + QStringLiteral("："), symbol, QString::fromUtf16(c.defaultText), QString::fromUtf16(c.key),
                   name + QStringLiteral("输入有误！"), c.table);
  }
  // The concentration time is 0 without a length and divides by √IZ; the south's formulas raise
  // Sp and F to negative powers. Each must be above 0.
  AddInput(QStringLiteral("主河沟长度L："), QStringLiteral("edt_L"), QStringLiteral("2.0"))
      .Positive()
      .Key(QStringLiteral("主河沟长度L_km"))
      .Message(QStringLiteral("主河沟长度L输入有误！"))
      .Unit(QStringLiteral("km"));
  AddInput(QStringLiteral("主河沟坡度IZ："), QStringLiteral("edt_IZ"), QStringLiteral("1.0"))
      .Positive()
      .Key(QStringLiteral("主河沟平均坡度IZ_千分之"))
      .Message(QStringLiteral("主河沟平均坡度IZ输入有误！"))
      .Unit(QStringLiteral("‰"));
  AddInput(QStringLiteral("设计雨力Sp："), QStringLiteral("edt_Sp"), QStringLiteral("95.0"))
      .Positive()
      .Key(QStringLiteral("设计雨力Sp_mmh"))
      .Message(QStringLiteral("设计雨力Sp输入有误！"))
      .Unit(QStringLiteral("mm/h"));
  AddInput(QStringLiteral("汇水面积F："), QStringLiteral("edt_F"), QStringLiteral("3.18"))
      .Positive()
      .Key(QStringLiteral("汇水面积F_km2"))
      .Message(QStringLiteral("汇水面积F输入有误！"))
      .Unit(QStringLiteral("km2"));

  BeginResults();
  AddResult(QStringLiteral("汇流时间τ："), QStringLiteral("edt_t"))
      .Key(QStringLiteral("汇流时间τ_h"))
      .Unit(QStringLiteral("h"));
  AddResult(QStringLiteral("损失参数μ："), QStringLiteral("edt_u"))
      .Key(QStringLiteral("损失参数μ_mmh"))
      .Unit(QStringLiteral("mm/h"));
  AddResult(QStringLiteral("设计流量Qp："), QStringLiteral("edt_Qp"))
      .Key(QStringLiteral("设计流量Qp_m3s"))
      .Unit(QStringLiteral("m3/s"));

  // The rows of one region only; the other region's edits are neither shown nor read. Switching
  // does not recalculate.
  const QList<int> north{0}, south{1};
  CollapseRowsBy(cbb_NS, {{QStringLiteral("Layout_k1"), north},
                          {QStringLiteral("Layout_k3"), north},
                          {QStringLiteral("Layout_a1"), north},
                          {QStringLiteral("Layout_b1"), north},
                          {QStringLiteral("Layout_k2"), south},
                          {QStringLiteral("Layout_k4"), south},
                          {QStringLiteral("Layout_a2"), south},
                          {QStringLiteral("Layout_b2"), south},
                          {QStringLiteral("Layout_b3"), south},
                          {QStringLiteral("Layout_λ1"), south}});

  // ---- the coefficient panel ----
  Layout_QueryA = AddLookupPanel(culvert::QueryANames(), QString());
  cbb_Province = culvert::AddPanelCombo(Layout_QueryA, QStringLiteral("省(区)名："), QStringLiteral("cbb_Province"));
  cbb_FenQu = culvert::AddPanelCombo(Layout_QueryA, QStringLiteral("分区或指标："), QStringLiteral("cbb_FenQu"));
  strGrid_Query = new QTableWidget(0, 2);
  strGrid_Query->setObjectName(QStringLiteral("strGrid_Query"));
  strGrid_Query->setHorizontalHeaderLabels({QStringLiteral("系数、指数"), QStringLiteral("值")});
  strGrid_Query->setEditTriggers(QAbstractItemView::NoEditTriggers);
  strGrid_Query->setSelectionBehavior(QAbstractItemView::SelectRows);
  strGrid_Query->setSelectionMode(QAbstractItemView::SingleSelection);
  strGrid_Query->verticalHeader()->hide();
  strGrid_Query->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Layout_QueryA->Body()->addWidget(strGrid_Query, 1);
  Txt_info = culvert::AddPanelNote(Layout_QueryA, QStringLiteral("Txt_info"));

  OnSignal(cbb_Province, &QComboBox::currentIndexChanged, [this] { cbb_ProvinceChange(); });
  OnSignal(cbb_FenQu, &QComboBox::currentIndexChanged, [this] { cbb_FenQuChange(); });
  // Without a value to hand over "确  定" does nothing and the panel stays open.
  Layout_QueryA->CanAccept = [this] { return !LookedUpText(ChosenValue(), GetOptionFunc()->DecimalDigits).isEmpty(); };
  Layout_QueryA->OnAccept = [this] { btn_OKAMouseUp(); };
}

void TForm15001::AddCoefficient(const QString& caption, const QString& symbol, const QString& defaultText,
                                const QString& key, const QString& message, int table) {
  // α and β are spelt a and b in the names (λ1 keeps its letter); the hint shows the symbol.
  QString stem = symbol;
  stem.replace(u'α', u'a').replace(u'β', u'b');
  const QString editName = QStringLiteral("edt_") + stem;
  TRowRef row = AddInput(caption, editName, defaultText).NotNegative().Key(key).Message(message).SkipWhenCollapsed();
  // k3 and k4 scale the concentration time, by whose power n the design rain is divided.
  if (symbol == QStringLiteral("k3") || symbol == QStringLiteral("k4")) row.Positive();
  Edit(editName)->setToolTip(symbol);
  TQKColorButton* button = culvert::AddDotsButton(row, QStringLiteral("QKBtn_") + stem, symbol);
  // The table it opens (1 to 3 for B-1 to B-3).
  button->setProperty("queryTable", table);
  connect(button, &QAbstractButton::clicked, this,
          [this, table, symbol] { Guarded([&] { QKBtn_ShowParameterMouseUp(table, symbol); }); });
}

void TForm15001::FormCreate() {
  TFormTemplate::FormCreate();
  Query_tag = -1;
  query_parameter.clear();
  query_combobox_idx = {};
  query_isIniting = false;
  MyCalcNow();
}

void TForm15001::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const bool north = dict.S(QStringLiteral("项目位置_北方南方")) == kNorth;
  List_Repeat << BookSection(QStringLiteral("北方计算"), north) << BookSection(QStringLiteral("南方计算"), !north);
  const bool noRunoff = dict.B(QString::fromUtf8(Unit15001Func::kNoRunoffKey));
  List_Repeat << BookSection(QStringLiteral("径流计算"), !noRunoff) << BookSection(QStringLiteral("无径流"), noRunoff);
}

void TForm15001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  if (dict.B(QString::fromUtf8(Unit15001Func::kNoRunoffKey)))
    Toast(QStringLiteral("损失参数μ不小于平均雨强Sp/τ^n，不产生径流，设计流量Qp为0"));
}

void TForm15001::QKBtn_ShowParameterMouseUp(int tag, const QString& symbol) {
  if (tag < 1 || tag > 3) return;
  TDBTable provinces;
  if (!culvert::Query(
          this, QStringLiteral("SELECT province FROM %1 GROUP BY province ORDER BY MIN(rowid)").arg(TableName(tag)),
          provinces))
    return;
  Query_tag = tag;
  query_parameter = symbol;
  Layout_QueryA->ShowTableEmpty(provinces.RowCount() == 0);
  Layout_QueryA->TitleLabel()->setText(QString::fromUtf16(TableOf(tag).title));
  Txt_info->setText(QString::fromUtf16(TableOf(tag).note));

  query_isIniting = true;
  {
    const QSignalBlocker block(cbb_Province);
    cbb_Province->clear();
    for (int r = 0; r < provinces.RowCount(); ++r) cbb_Province->addItem(TrimWs(provinces.AsString(r, "province")));
    const int remembered = query_combobox_idx[tag - 1][0];
    cbb_Province->setCurrentIndex(remembered < cbb_Province->count() ? remembered : (cbb_Province->count() ? 0 : -1));
  }
  previousProvince_ = cbb_Province->currentIndex();
  cbb_ProvinceChange();
  {
    const QSignalBlocker block(cbb_FenQu);
    const int remembered = query_combobox_idx[tag - 1][1];
    cbb_FenQu->setCurrentIndex(remembered < cbb_FenQu->count() ? remembered : (cbb_FenQu->count() ? 0 : -1));
  }
  cbb_FenQuChange();
  query_isIniting = false;
  Layout_QueryA->Open();
}

void TForm15001::cbb_ProvinceChange() {
  if (Query_tag < 1) return;
  const TQueryTable& t = TableOf(Query_tag);
  TDBTable rows;
  if (!culvert::Query(this,
                      QStringLiteral("SELECT * FROM %1 WHERE province=? ORDER BY rowid").arg(TableName(Query_tag)),
                      rows, {TValue(cbb_Province->currentText())})) {
    // The panel stays as it was, the province included.
    const QSignalBlocker block(cbb_Province);
    cbb_Province->setCurrentIndex(previousProvince_);
    return;
  }
  previousProvince_ = cbb_Province->currentIndex();
  {
    const QSignalBlocker block(cbb_FenQu);
    cbb_FenQu->clear();
    for (int r = 0; r < rows.RowCount(); ++r) {
      QString text;
      if (t.twoRegionColumns) {
        const QString first = TrimWs(rows.AsString(r, "fen_qu_1"));
        const QString second = TrimWs(rows.AsString(r, "fen_qu_2"));
        text = first.isEmpty() ? second : first + QLatin1Char(' ') + second;
      } else {
        text = TrimWs(rows.AsString(r, "fen_qu"));
      }
      cbb_FenQu->addItem(text, QVariant::fromValue(rows.AsInteger(r, "id")));
    }
    cbb_FenQu->setCurrentIndex(-1);
  }
  if (query_isIniting) return;
  query_combobox_idx[Query_tag - 1][0] = cbb_Province->currentIndex();
  {
    const QSignalBlocker block(cbb_FenQu);
    if (cbb_FenQu->currentIndex() < 0 && cbb_FenQu->count() > 0) cbb_FenQu->setCurrentIndex(0);
  }
  cbb_FenQuChange();
}

void TForm15001::cbb_FenQuChange() {
  if (Query_tag < 1) return;
  if (!query_isIniting) query_combobox_idx[Query_tag - 1][1] = qMax(0, cbb_FenQu->currentIndex());
  strGrid_Query->setRowCount(0);
  if (cbb_FenQu->currentIndex() < 0) return;
  TDBTable row;
  if (!culvert::Query(this, QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(TableName(Query_tag)), row,
                      {TValue(cbb_FenQu->currentData().toLongLong())}) ||
      row.IsEmpty())
    return;
  for (int c = TableOf(Query_tag).firstValueColumn; c < row.Columns.size(); ++c) {
    const QString value = TrimWs(row.Rows[0][c].toText());
    if (value.isEmpty()) continue;
    const int r = strGrid_Query->rowCount();
    strGrid_Query->insertRow(r);
    strGrid_Query->setItem(r, 0, new QTableWidgetItem(TrimWs(row.Columns[c])));
    strGrid_Query->setItem(r, 1, new QTableWidgetItem(value));
  }
  if (Query_tag == 2 && strGrid_Query->rowCount() > 0) {
    strGrid_Query->selectRow(0);
    strGrid_Query->scrollToItem(strGrid_Query->item(0, 0));
  }
}

QString TForm15001::ChosenValue() const {
  if (Query_tag == 2) {
    if (strGrid_Query->rowCount() == 0) return {};
    const int r = strGrid_Query->currentRow() < 0 ? 0 : strGrid_Query->currentRow();
    return strGrid_Query->item(r, 1) ? strGrid_Query->item(r, 1)->text() : QString();
  }
  for (int r = 0; r < strGrid_Query->rowCount(); ++r)
    if (strGrid_Query->item(r, 0) && strGrid_Query->item(r, 0)->text() == query_parameter)
      return strGrid_Query->item(r, 1) ? strGrid_Query->item(r, 1)->text() : QString();
  return {};
}

QString TForm15001::LookedUpText(const QString& value, int optionDigits) {
  if (!value.contains(QLatin1Char('~'))) return value;
  QString error;
  const double last = GetSubFunc()->GetNumFromStr(value, false, &error);
  if (!error.isEmpty()) return {};
  // A range's bound keeps the decimals the table gives it: rounding "0.015~0.025" to two
  // decimals would silently change the coefficient.
  static const QRegularExpression run(QStringLiteral("[0-9.]+"));
  int tableDigits = 0;
  for (auto it = run.globalMatch(value); it.hasNext();) {
    const QString number = it.next().captured(0);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    tableDigits = point < 0 ? 0 : int(number.size() - point - 1);
  }
  return GetSubFunc()->GetRoundFloatStr(last, qBound(0, qMax(optionDigits, tableDigits), kMaxDecimalDigits));
}

void TForm15001::btn_OKAMouseUp() {
  const QString text = LookedUpText(ChosenValue(), GetOptionFunc()->DecimalDigits);
  if (text.isEmpty()) return;
  for (QLineEdit* edit : vsBox_Calc->findChildren<QLineEdit*>())
    if (edit->toolTip() == query_parameter) {
      edit->setText(text);
      break;
    }
}

void TForm15001::btn_CloseAMouseUp() { Layout_QueryA->Close(); }

void RegisterUnit15001() {
  RegisterCalculator<TForm15001>(15001, QStringLiteral("涵洞水文计算(暴雨推理法)"),
                                 QStringLiteral("涵洞水文计算，采用了暴雨推理法，适用于汇水面积小于100km2的小流域。"));
}
