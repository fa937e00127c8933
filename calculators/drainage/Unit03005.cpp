#include "calculators/drainage/Unit03005.h"

#include "ComboFill.h"
#include "DictKeys.h"
#include "EngineOptions.h"
#include "FormulaRoutine.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03005Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// The twelve input keys of a row, then the four the routine adds.
const char16_t* const kInputKeys[] = {u"建筑类型",       u"用水类型",   u"排水体制",
                                      u"排水体制ID",     u"清掏周期_d", u"每日污泥量_lpd",
                                      u"最高日用水定额", u"定额单位",   u"实际使用系数bf_百分之",
                                      u"污水停留时间_h", u"服务总人数", u"每日污水量_lpd"};
const char16_t* const kResultKeys[] = {u"实际使用人数", u"污水容积_m3", u"污泥容积_m3", u"有效容积_m3"};

QStringList SludgeItems(int system) {
  if (system == 1)
    return {QStringLiteral("0.40(有住宿)"), QStringLiteral("0.20(4h<t≤10h)"), QStringLiteral("0.07(t≤4h)")};
  return {QStringLiteral("0.70(有住宿)"), QStringLiteral("0.30(4h<t≤10h)"), QStringLiteral("0.10(t≤4h)")};
}

// A grid cell that shows no volume yet: NaN equals no volume.
constexpr double kNotShown = std::numeric_limits<double>::quiet_NaN();

// The rule under the sewage field is one line of text, lower than a row of controls.
constexpr double kRuleRowHeight = 22;

QString Key(const char16_t* stem, int row) { return JoinedKey(stem, QString::number(row)); }
}  // namespace

TForm03005::TForm03005() : F_Value(std::make_unique<TParamDict>()) {
  SetFormulaRoutine(Unit03005Func::Calc);
  cbb_HouseType = AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"), {}).ComboBox();
  cbb_UseWaterType = AddCombo(QStringLiteral("用水类型："), QStringLiteral("cbb_UseWaterType"), {}).ComboBox();
  // A quota given as a share ends in "%": the edit keeps it as the table writes it.
  edt_MaxDayStandard = AddInput(QStringLiteral("用水定额："), QStringLiteral("edt_MaxDayStandard"), QString())
                           .AsText()
                           .NotNegative()
                           .Unit(QString(), QStringLiteral("txt_Unit"))
                           .LineEdit();
  cbb_DrainageStyle = AddCombo(QStringLiteral("排水体制："), QStringLiteral("cbb_DrainageStyle"),
                               {QStringLiteral("污、废合流"), QStringLiteral("污、废分流")}, 0)
                          .ComboBox();
  AddCombo(QStringLiteral("清掏周期："), QStringLiteral("cbb_ClearPeriod"),
           {QStringLiteral("90天"), QStringLiteral("180天"), QStringLiteral("270天"), QStringLiteral("360天")}, 1);
  cbb_WuNi_L = AddCombo(QStringLiteral("每日污泥量："), QStringLiteral("cbb_WuNi_L"), SludgeItems(0), 0)
                   .Unit(QStringLiteral("L/(人.d)"))
                   .ComboBox();
  // The row's caption is named apart from the sewage rule, lbl_WuShuiL, so that writing the
  // rule never overwrites the caption.
  edt_WuShuiL = AddInput(QStringLiteral("每日污水量："), QStringLiteral("edt_WuShuiL"), QStringLiteral("100"))
                    .CaptionName(QStringLiteral("lbl_WuShuiLCaption"))
                    .NotNegative()
                    .NumericText()
                    .Unit(QStringLiteral("L/(人.d)"))
                    .LineEdit();
  // The rule stands on a row of its own under the field, starting where the field starts: in the
  // field's row it would take the room the shared column gives every edit and combo of the form.
  TCalcRow* ruleRow = AddCustomRow(QStringLiteral("Layout_WuShuiLRule"), kRuleRowHeight);
  auto* indent = new QLabel(ruleRow);
  indent->setObjectName(QStringLiteral("lbl_WuShuiLRuleIndent"));
  indent->setProperty("tag", RowTag::Caption);
  ruleRow->Add(indent);
  sewageRule = new QLabel(ruleRow);
  sewageRule->setObjectName(QStringLiteral("lbl_WuShuiL"));
  sewageRule->setEnabled(false);
  ruleRow->Add(sewageRule);
  edt_WuShuiL->setToolTip(QStringLiteral("污、废合流：(0.85~0.95)×用水定额；\r\n污、废分流：15~20L/(人.d)."));
  AddInput(QStringLiteral("实际使用系数："), QStringLiteral("edt_RealUsePersent"), QStringLiteral("100"))
      .NotNegative()
      .NumericText()
      .Check([](double p) { return p <= 100; }, QStringLiteral("实际使用系数输入有误！"))
      .Unit(QStringLiteral("%"));
  edt_DrainageStayTime =
      AddInput(QStringLiteral("污水停留时间："), QStringLiteral("edt_DrainageStayTime"), QStringLiteral("24"))
          .NotNegative()
          .NumericText()
          .Unit(QStringLiteral("小时"))
          .LineEdit();
  edt_DrainageStayTime->setPlaceholderText(QStringLiteral("12h~36h"));
  edt_DrainageStayTime->setToolTip(
      QStringLiteral("根据污水量确定，宜采用12~24h；\r\n用于医院污水消毒前的预处理时，宜采用24~36h。"));
  AddSiteFeatures(QStringLiteral("化粪池特性："),
                  {{QStringLiteral("chk_TX1"), QStringLiteral("有地下水"), QStringLiteral("化粪池特性_有地下水")},
                   {QStringLiteral("chk_TX2"), QStringLiteral("可过汽车"), QStringLiteral("化粪池特性_可过汽车")},
                   {QStringLiteral("chk_TX3"), QStringLiteral("有覆土"), QStringLiteral("化粪池特性_有覆土"), true}},
                  QStringLiteral("化粪池特性"));
  AddInput(QStringLiteral("服务总人数："), QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("400"))
      .NotNegative()
      .NumericText();
  StringGrid1 = AddRowList(QStringLiteral("btn_Add"), QStringLiteral("StringGrid1"),
                           {QStringLiteral("建筑类型"), QStringLiteral("用水类型"), QStringLiteral("污水容积"),
                            QStringLiteral("污泥容积"), QStringLiteral("有效容积")},
                           [this](QStringList&) {
                             btn_AddMouseUp();
                             return false;  // the handler appends the row itself, after its keys
                           });
  BeginResults();
  AddResult(QStringLiteral("总有效容积："), QStringLiteral("edt_TotalVolumn")).Unit(QStringLiteral("m3"));
  AddResult(QStringLiteral("钢筋砼化粪池："), QStringLiteral("edt_GJHNT"));
  AddResult(QStringLiteral("玻璃钢化粪池："), QStringLiteral("edt_BoLiGang")).RowName(QStringLiteral("Layout6"));

  connect(StringGrid1, &TDeleteGlyphGrid::rowDeleted, this, [this](int row) { Guarded([&] { RowDeleted(row); }); });
  cascade_ = std::make_unique<TQuotaCascade>(this, QStringLiteral("WaterHighDay"), cbb_HouseType, cbb_UseWaterType,
                                             [this](const TDBTable& row) { cbb_UseWaterTypeChange(row); });
  // Only uses whose share of people counted for a septic tank is known.
  cascade_->namesWhere = QStringLiteral("NOT (real_use_persent IS NULL OR real_use_persent='')");
  OnSignal(cbb_DrainageStyle, &QComboBox::currentIndexChanged, [this] { cbb_DrainageStyleChange(); });
}

TForm03005::~TForm03005() = default;

void TForm03005::FormCreate() {
  TFormTemplate::FormCreate();
  SetRowHeight(QStringLiteral("Layout6"), 0);
  for (const char* name : {"edt_TotalVolumn", "edt_GJHNT", "edt_BoLiGang"}) Edit(QString::fromLatin1(name))->clear();
  if (!cascade_->Fill()) return;
  F_Value->Clear();
  cbb_DrainageStyleChange();
  StringGrid1->setRowCount(0);
  shownVolumes_.clear();
}

void TForm03005::cbb_UseWaterTypeChange(const TDBTable& rows) {
  TSubFunc* f = GetSubFunc();
  Control<QLabel>(QStringLiteral("txt_Unit"))->setText(rows.AsString(0, QStringLiteral("unit")));
  const QString highday = rows.AsString(0, QStringLiteral("highday"));
  const double quota = f->GetNumFromStr(highday, false);
  SetFromDataText(edt_MaxDayStandard, highday, true);
  QLabel* rule = sewageRule;
  if (cbb_DrainageStyle->currentIndex() == 1) {
    rule->setText(QStringLiteral("15~20L/(人.d) ="));
    edt_WuShuiL->setText(QStringLiteral("20.0"));
  } else {
    rule->setText(QStringLiteral("(0.85~0.95)×用水定额 ="));
    edt_WuShuiL->setText(f->GetRoundFloatStr(0.9 * quota, 1));
  }
  // Sludge by hours of use: round the clock counts as lodging.
  QComboBox* sludge = cbb_WuNi_L;
  sludge->setCurrentIndex(0);
  const int u = int(std::trunc(f->GetNumFromStr(rows.AsString(0, QStringLiteral("usetime")), false)));
  if (u == 24) sludge->setCurrentIndex(0);
  else if (u > 4 && u <= 10) sludge->setCurrentIndex(1);
  else if (u <= 4) sludge->setCurrentIndex(2);
  SetFromDataText(Edit(QStringLiteral("edt_RealUsePersent")), rows.AsString(0, QStringLiteral("real_use_persent")));
}

void TForm03005::cbb_DrainageStyleChange() {
  const int system = cbb_DrainageStyle->currentIndex() == 1 ? 1 : 0;
  QComboBox* sludge = cbb_WuNi_L;
  sludge->clear();
  sludge->addItems(SludgeItems(system));
  sludge->setCurrentIndex(0);
  QLabel* rule = sewageRule;
  if (system == 1) {
    rule->setText(QStringLiteral("15~20L/(人.d)="));
    edt_WuShuiL->setText(QStringLiteral("20.0"));
    return;
  }
  rule->setText(QStringLiteral("(0.85~0.95)×用水定额="));
  // A quota that is no number (emptied, or a share ending in "%") leaves the sewage as it is.
  double quota = 0;
  if (ReadTypedNumber(edt_MaxDayStandard->text(), {}, quota))
    edt_WuShuiL->setText(GetSubFunc()->GetRoundFloatStr(0.9 * quota, 1));
}

void TForm03005::btn_AddMouseUp() {
  const struct {
    const char* edit;
    const char* message;
  } checks[] = {{"edt_MaxDayStandard", "用水定额输入有误！"},
                {"edt_RealUsePersent", "实际使用系数输入有误！"},
                {"edt_DrainageStayTime", "污水停留时间输入有误！"},
                {"edt_UserWaterQuantity", "服务总人数输入有误！"},
                {"edt_WuShuiL", "每日污水量输入有误！"}};
  double v[5] = {};
  for (int k = 0; k < 5; ++k)
    if (!ReadNumber(Edit(QString::fromLatin1(checks[k].edit)), QString::fromUtf8(checks[k].message), v[k])) return;
  TSubFunc* f = GetSubFunc();
  const int i = StringGrid1->rowCount() + 1;
  const QString house = cbb_HouseType->currentText();
  const QString use = cbb_UseWaterType->currentText();
  QComboBox* style = cbb_DrainageStyle;
  const TValue values[] = {house,
                           use,
                           style->currentText(),
                           style->currentIndex(),
                           f->GetNumFromStr(Combo(QStringLiteral("cbb_ClearPeriod"))->currentText(), true),
                           f->GetNumFromStr(cbb_WuNi_L->currentText(), true),
                           v[0],
                           Control<QLabel>(QStringLiteral("txt_Unit"))->text(),
                           v[1],
                           v[2],
                           v[3],
                           v[4]};
  for (int k = 0; k < 12; ++k) F_Value->AddOrSetValue(Key(kInputKeys[k], i), values[k]);
  if (shownVolumes_.size() >= size_t(i)) shownVolumes_.resize(size_t(i - 1));  // the new row shows nothing yet
  StringGrid1->AppendRow({house, use, QString(), QString(), QString()});
  AutoFitGridColumns(StringGrid1);
  ListChanged();
}

void TForm03005::ListChanged() {
  // The total, the model and the book described the list as it was: they go with it, as on
  // every form with a row list, until "计  算" describes the list as it is.
  ClearResults();
  Memo_CalcBook->clear();
}

void TForm03005::RowDeleted(int row) {
  if (size_t(row) < shownVolumes_.size()) shownVolumes_.erase(shownVolumes_.begin() + row);
  // The grid has already lost the row: rows row+1 ... n are now one up.
  const int n = StringGrid1->rowCount() + 1;
  for (int k = row + 1; k < n; ++k)
    for (const char16_t* stem : kInputKeys) {
      TValue next;
      F_Value->TryGetValue(Key(stem, k + 1), next);
      F_Value->AddOrSetValue(Key(stem, k), next);
    }
  // The old last row's keys leave together: removed one by one, each removal would index every
  // key of a long list again.
  QStringList gone;
  for (const char16_t* stem : kInputKeys) gone << Key(stem, n);
  for (const char16_t* stem : kResultKeys) gone << Key(stem, n);
  F_Value->RemoveKeys(gone);
  ListChanged();
}

void TForm03005::MyCalcNow() {
  if (!Panel_Child) return;
  Guarded([this] {
    if (RefuseOnDamagedDataFile()) return;
    // A calculation that stops anywhere, a thrown error included, leaves no total, model or book.
    TCalcAttempt attempt(this);
    const int rows = StringGrid1->rowCount();
    if (rows == 0) return;
    WriteSiteFeatures(*F_Value);
    F_Value->AddOrSetValue(DictKey::RowCount, rows);
    // Its routine's messages stand alone.
    if (const QString err = RunFormulaRoutine(Unit03005Func::Calc, *F_Value, QString()); !err.isEmpty()) {
      Toast(err);
      return;
    }
    TSubFunc* f = GetSubFunc();
    Edit(QStringLiteral("edt_TotalVolumn"))
        ->setText(f->GetRoundFloatStr(F_Value->F(QStringLiteral("总有效容积_m3")), -1));
    QLineEdit* model = Edit(QStringLiteral("edt_GJHNT"));
    if (ReportModel(*F_Value, QStringLiteral("钢筋砼化粪池型号"), QStringLiteral("有效容积太大，没有合适化粪池型号")))
      model->setText(ModelWithSize(F_Value->S(QStringLiteral("钢筋砼化粪池型号")),
                                   F_Value->S(QStringLiteral("钢筋砼化粪池平面尺寸"))));
    else model->clear();
    // A cell keeps its text while its volume and the decimals are those it shows: formatting
    // every row's numbers again was most of the form's own time on a long list.
    if (const int digits = EngineOptions().DecimalDigits; digits != shownDigits_) {
      shownVolumes_.clear();
      shownDigits_ = digits;
    }
    shownVolumes_.resize(size_t(rows), TShownVolumes{kNotShown, kNotShown, kNotShown});
    for (int r = 0; r < rows; ++r) {
      const QString k = QString::number(r + 1);
      for (size_t c = 0; c < 3; ++c) {
        const double v = F_Value->RowF(kResultKeys[1 + c], k);
        double& shown = shownVolumes_[size_t(r)][c];
        if (v == shown) continue;
        StringGrid1->item(r, 2 + int(c))->setText(f->GetRoundFloatStr(v, -1));
        shown = v;
      }
    }
    const QStringList repeat{QStringLiteral("化粪池计算=") + QString::number(rows)};
    QString bookError;
    const QString book = f->GetCalcBook(s_CalcBook, *F_Value, nullptr, &repeat, &bookError);
    if (!bookError.isEmpty()) Toast(bookError);
    ShowCalcBook(book);
    attempt.Done();
  });
}

void RegisterUnit03005() {
  RegisterCalculator<TForm03005>(3005, QStringLiteral("化粪池选型"), QStringLiteral("化粪池选型"));
}
