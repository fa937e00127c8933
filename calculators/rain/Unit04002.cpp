#include "calculators/rain/Unit04002.h"

#include "ComboFill.h"
#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "calculators/rain/Unit04002Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// GB 50015-2019 table 5.3.13 (ψ, φ of the surface kinds; green roofs, sunken green, rain
// gardens, covered basements, pervious and plastic pavings, artificial turf and tree pits as the
// standard's notes and the sponge-city guidance add them).
const TRunoffSurface kRunoffSurfaces[21] = {
    {"绿化屋面(绿色屋顶,基质层厚度<300mm)", "0.35", "0.40"},
    {"绿化屋面(绿色屋顶,基质层厚度≥300mm)", "0.35", "0.40"},
    {"硬屋面、未铺石子的平屋面、沥青屋面", "0.85", "1.00"},
    {"铺石子的平屋面", "0.65", "1.00"},
    {"混凝土或沥青路面及广场", "0.85", "0.90"},
    {"大块石等铺砌路面及广场", "0.55", "0.60"},
    {"沥青表面处理的碎石路面及广场", "0.50", "0.60"},
    {"级配碎石路面及广场", "0.40", "0.45"},
    {"干砌砖石或碎石路面及广场", "0.40", "0.40"},
    {"非铺砌土路面", "0.30", "0.30"},
    {"普通绿地", "0.15", "0.15"},
    {"下沉式绿地", "0.15", "0.15"},
    {"雨水花园", "0.15", "0.15"},
    {"水面", "1.00", "1.00"},
    {"地下建筑覆土绿地（覆土≥500mm）", "0.15", "0.25"},
    {"地下建筑覆土绿地（覆土<500mm）", "0.35", "0.40"},
    {"透水铺装", "0.20", "0.20"},
    {"塑胶铺装", "0.70", "0.70"},
    {"人工草皮", "0.70", "0.70"},
    {"生态树池", "0.15", "0.15"},
    {"自定义名称", nullptr, nullptr},
};

namespace {
constexpr int kRunoffCustomItem = 20;
}  // namespace

TForm04002::TForm04002() : TRowListForm(QStringLiteral("下垫面列表")) {
  SetFormulaRoutine(Unit04002Func::Calc);
  // The routine's messages stand alone.
  SetErrorPrefix(QString());

  QStringList names;
  for (const TRunoffSurface& s : kRunoffSurfaces) names << QString::fromUtf8(s.name);
  // The surfaces' names need the whole row: the caption stands above the combo.
  TCalcRow* kindCaption = AddCustomRow(QStringLiteral("Layout_下垫面类型Caption"));
  auto* kindLabel = new QLabel(QStringLiteral("下垫面类型："), kindCaption);
  kindLabel->setObjectName(QStringLiteral("lbl_下垫面类型Caption"));
  kindCaption->Add(kindLabel, 1);
  cbb_下垫面类型 =
      AddCombo(QString(), QStringLiteral("cbb_下垫面类型"), names, 0).Tags(RowTag::Free, RowTag::Free).ComboBox();
  StretchComboOverRow(cbb_下垫面类型);
  // The row edits are checked by "添  加", never by "计  算": read as text, not stored.
  edt_下垫面类型 = AddInput(QStringLiteral("自定义名称："), QStringLiteral("edt_下垫面类型"), QString())
                       .AsText()
                       .RowName(QStringLiteral("Layout_Custom"))
                       .LineEdit();
  // A runoff coefficient is the share of the rain that runs off: at most all of it.
  edt_雨量径流系数 = AddInput(QStringLiteral("雨量径流系数："), QStringLiteral("edt_雨量径流系数"), QString())
                         .NotNegative()
                         .NumericText()
                         .Check([](double x) { return x <= 1; }, QStringLiteral("雨量径流系数输入有误！"))
                         .LineEdit();
  edt_流量径流系数 = AddInput(QStringLiteral("流量径流系数："), QStringLiteral("edt_流量径流系数"), QString())
                         .NotNegative()
                         .NumericText()
                         .Check([](double x) { return x <= 1; }, QStringLiteral("流量径流系数输入有误！"))
                         .LineEdit();
  // The coefficients are weighted by the areas and divided by their sum: a surface has an area.
  AddInput(QStringLiteral("面积(m2)："), QStringLiteral("edt_下垫面面积"), QStringLiteral("1000"))
      .Positive()
      .NumericText();
  AddFittedRowList(
      QStringLiteral("btn_Add"),
      {QStringLiteral("下垫面类型"), QStringLiteral("雨量系数"), QStringLiteral("流量系数"), QStringLiteral("面积")},
      [this](QStringList& cells) { return MakeRow(cells); });

  BeginResults();
  AddResult(QStringLiteral("综合雨量径流系数："), QStringLiteral("edt_综合雨量径流系数"))
      .Key(QStringLiteral("综合雨量径流系数"));
  AddResult(QStringLiteral("综合流量径流系数："), QStringLiteral("edt_综合流量径流系数"))
      .Key(QStringLiteral("综合流量径流系数"));
  AddResult(QStringLiteral("下垫面总面积(m2)："), QStringLiteral("edt_下垫面总面积"))
      .Key(QStringLiteral("下垫面总面积_m2"));

  OnSignal(cbb_下垫面类型, &QComboBox::currentIndexChanged, [this] { cbb_下垫面类型Change(); });
}

void TForm04002::FormCreate() {
  TFormTemplate::FormCreate();
  SetRowHeight(QStringLiteral("Layout_Custom"), 0);
  cbb_下垫面类型Change();
  MyCalcNow();
  AutoFitGridColumns(StringGrid1);
}

void TForm04002::cbb_下垫面类型Change() {
  const int i = cbb_下垫面类型->currentIndex();
  if (i < 0 || i > kRunoffCustomItem) return;
  QLineEdit* name = edt_下垫面类型;
  if (i != kRunoffCustomItem) {
    SetRowHeight(QStringLiteral("Layout_Custom"), 0);
    edt_雨量径流系数->setText(QString::fromUtf8(kRunoffSurfaces[i].psi));
    edt_流量径流系数->setText(QString::fromUtf8(kRunoffSurfaces[i].phi));
    name->setText(QString::fromUtf8(kRunoffSurfaces[i].name));
    return;
  }
  SetRowHeight(QStringLiteral("Layout_Custom"), TCalcRow::ShownHeight);
  QStringList taken;
  for (const QStringList& row : StringGrid1->RowTexts()) taken << row.value(0);
  int n = 1;
  while (n < 1000 && taken.contains(QStringLiteral("自定义下垫面%1").arg(n))) ++n;
  name->setText(QStringLiteral("自定义下垫面%1").arg(n));
  name->setFocus(Qt::OtherFocusReason);
  name->selectAll();
}

bool TForm04002::MakeRow(QStringList& cells) {
  QComboBox* kinds = cbb_下垫面类型;
  QLineEdit* nameEdit = edt_下垫面类型;
  const bool custom = kinds->currentIndex() == kRunoffCustomItem;
  const QString name = custom ? TrimWs(nameEdit->text()) : kinds->currentText();
  if (custom && name.isEmpty()) {
    RefuseInput(nameEdit, QStringLiteral("下垫面类型不能为空！"));
    return false;
  }
  QLineEdit* psi = edt_雨量径流系数;
  QLineEdit* phi = edt_流量径流系数;
  QLineEdit* area = Edit(QStringLiteral("edt_下垫面面积"));
  double v = 0;
  if (!ReadNumber(psi, QStringLiteral("雨量径流系数输入有误！"), v)) return false;
  if (!ReadNumber(phi, QStringLiteral("流量径流系数输入有误！"), v)) return false;
  if (!ReadNumber(area, QStringLiteral("面积输入有误！"), v)) return false;
  cells << name << TypedNumberText(psi->text()) << TypedNumberText(phi->text()) << TypedNumberText(area->text());
  return true;
}

bool TForm04002::FillDictionary(TParamDict& dict) {
  const QList<QStringList> rows = StringGrid1->RowTexts();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    dict.Add(QStringLiteral("下垫面类型") + k, TrimWs(rows[i].value(0)));
    dict.Add(QStringLiteral("雨量径流系数") + k, TrimWs(rows[i].value(1)));
    dict.Add(QStringLiteral("流量径流系数") + k, TrimWs(rows[i].value(2)));
    dict.Add(QStringLiteral("下垫面面积") + k, TrimWs(rows[i].value(3)));
  }
  dict.Add(DictKey::RowCount, int(rows.size()));
  return true;
}

void RegisterUnit04002() {
  RegisterCalculator<TForm04002>(4002, QStringLiteral("综合径流系数计算"),
                                 QStringLiteral("计算综合雨量径流系数、综合流量净流系数"));
}
