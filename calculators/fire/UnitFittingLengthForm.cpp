#include "calculators/fire/UnitFittingLengthForm.h"

#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "calculators/common/FittingLengthRoutine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>
#include <cstdlib>

namespace {

// A table cell as a length: a number, or 0 for an empty cell or a text that is none.
double CellLength(const TDBTable& t, int row, const QString& column) {
  double v = 0;
  return TryParseStrictDouble(TrimWs(t.AsString(row, column)), v) && std::isfinite(v) ? v : 0;
}
}  // namespace

TFittingLengthForm::TFittingLengthForm(Setup setup)
    : TRowListForm(QStringLiteral("管件列表"), TRowListForm::EmptyList::ComputeOnRerun), setup_(std::move(setup)) {
  SetFormulaRoutine(setup_.routine);

  cbb_GJName = AddCombo(QStringLiteral("管件："), QStringLiteral("cbb_GJName"), setup_.fittings, 0).ComboBox();
  cbb_Diameter1 =
      AddCombo(QStringLiteral("管径1："), QStringLiteral("cbb_Diameter1"), setup_.reducerSizes, setup_.reducerIndex1)
          .RowName(QStringLiteral("Layout_DaXiaoTou"))
          .ComboBox();
  cbb_Diameter2 =
      AddCombo(QStringLiteral("管径2："), QStringLiteral("cbb_Diameter2"), setup_.reducerSizes, setup_.reducerIndex2)
          .SameRow()
          .ComboBox();
  cbb_Diameter = AddCombo(QStringLiteral("管径："), QStringLiteral("cbb_Diameter"), {}).ComboBox();
  QStringList materials;
  for (const TMaterial& m : setup_.materials) materials << m.name;
  AddCombo(QStringLiteral("管道材质："), QStringLiteral("cbb_PipeType"), materials, setup_.defaultMaterial);
  if (setup_.userFactor) {
    // Read by the unit-length refresh, never by "计  算".
    AddInput(QStringLiteral("系数K1："), QStringLiteral("edt_K1"),
             setup_.materials.at(setup_.defaultMaterial).factorText)
        .NotNegative()
        .NumericText()
        .SameRow();
    Edit(QStringLiteral("edt_K1"))->setEnabled(false);
  }
  // The row edits are checked by "添  加", never by "计  算": read as text, not stored.
  AddInput(QStringLiteral("折算管长m："), QStringLiteral("edt_PipeL"), QStringLiteral("0.00"))
      .NotNegative()
      .NumericText();
  AddInput(QStringLiteral("数量："), QStringLiteral("edt_GJNum"), QStringLiteral("100"))
      .NotNegative()
      .NumericText()
      .Whole();
  AddFittedRowList(QStringLiteral("btn_AddGJ"),
                   {QStringLiteral("管件名称"), QStringLiteral("折算管长m"), QStringLiteral("数量")},
                   [this](QStringList& cells) { return MakeRow(cells); });

  BeginResults();
  AddResult(QStringLiteral("总折算长度："), QStringLiteral("edt_TotalPipeL"))
      .Key(QStringLiteral("管件总折算管长_m"))
      .Unit(QStringLiteral("m"))
      .Default(QStringLiteral("0.00"));

  OnSignal(cbb_GJName, &QComboBox::currentIndexChanged, [this] { cbb_GJNameChange(); });
  for (const char* name : {"cbb_Diameter", "cbb_Diameter1", "cbb_Diameter2", "cbb_PipeType"})
    OnSignal(Combo(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, [this] { cbb_DiameterChange(); });
  if (setup_.userFactor)
    OnSignal(Edit(QStringLiteral("edt_K1")), &QLineEdit::textChanged, [this] { cbb_DiameterChange(); });
}

std::vector<TFittingLengthForm::TMaterial> TFittingLengthForm::SprinklerFittingMaterials() {
  return {{QStringLiteral("镀锌钢管"), 1, QString()},
          {QStringLiteral("铜管或不锈钢管"), 1.33, QString()},
          {QStringLiteral("涂覆钢管、氯化聚氯乙烯(PVC-C)管"), 1.51, QString()}};
}

void TFittingLengthForm::FormCreate() {
  TFormTemplate::FormCreate();
  SetRowHeight(QStringLiteral("Layout_DaXiaoTou"), 0);
  TDBTable rows;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(setup_.table), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  QComboBox* sizes = cbb_Diameter;
  {
    const QSignalBlocker quiet(sizes);
    sizes->clear();
    for (int r = 0; r < rows.RowCount(); ++r) {
      const QString D = rows.AsString(r, QStringLiteral("D"));
      TDL dl{};
      for (int k = 1; k <= int(setup_.fittings.size()) && k < int(dl.size()); ++k)
        dl[size_t(k)] = CellLength(rows, r, QStringLiteral("L%1").arg(k));
      Dic_DL.insert(D, dl);
      sizes->addItem(D);
    }
  }
  sizes->setCurrentIndex(sizes->count() > 1 ? 1 : sizes->count() - 1);
  cbb_DiameterChange();
}

bool TFittingLengthForm::IsReducer() const { return setup_.isReducer && setup_.isReducer(cbb_GJName->currentText()); }

void TFittingLengthForm::cbb_GJNameChange() {
  if (IsReducer()) {
    SetRowHeight(QStringLiteral("Layout_DaXiaoTou"), TCalcRow::ShownHeight);
    SetRowHeight(QStringLiteral("Layout_Diameter"), 0);
    cbb_DiameterChange();
    return;
  }
  const int fitting = cbb_GJName->currentIndex();
  QComboBox* sizes = cbb_Diameter;
  {
    const QSignalBlocker quiet(sizes);
    sizes->clear();
    // A size the table lacks, or gives no length for the fitting, is not offered.
    for (const QString& D : setup_.sizes)
      if (Dic_DL.contains(D) && fitting >= 0 && Dic_DL.value(D)[size_t(fitting + 1)] > 0) sizes->addItem(D);
    if (sizes->count() > 0) sizes->setCurrentIndex(0);
  }
  SetRowHeight(QStringLiteral("Layout_DaXiaoTou"), 0);
  SetRowHeight(QStringLiteral("Layout_Diameter"), TCalcRow::ShownHeight);
  cbb_DiameterChange();
}

void TFittingLengthForm::cbb_DiameterChange() {
  // Writing edt_K1 below fires this handler again; the outer run finishes the job.
  if (refreshing_) return;
  refreshing_ = true;
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{refreshing_};

  QLineEdit* length = Edit(QStringLiteral("edt_PipeL"));
  length->setText(QStringLiteral("0.00"));
  QComboBox* sizes = cbb_Diameter;
  if (sizes->count() == 0) return;
  const int fitting = cbb_GJName->currentIndex();
  if (fitting < 0 || fitting + 1 >= int(TDL().size())) return;
  double l = 0;
  if (IsReducer()) {
    const int i1 = cbb_Diameter1->currentIndex();
    const int i2 = cbb_Diameter2->currentIndex();
    if (i1 == i2) {
      Toast(QStringLiteral("异径接头管径不能相同"));
      return;
    }
    // The table gives a reducer in the row of its smaller size, for one size step; a larger
    // step counts more.
    const QString smaller = setup_.reducerSizes.value(std::min(i1, i2));
    l = Dic_DL.value(smaller, TDL{})[size_t(fitting + 1)];
    const int step = std::abs(i1 - i2);
    if (step == 2) l *= 1.5;
    else if (step > 2) l *= 2.0;
  } else {
    l = Dic_DL.value(sizes->currentText(), TDL{})[size_t(fitting + 1)];
  }
  const int m = Combo(QStringLiteral("cbb_PipeType"))->currentIndex();
  if (m < 0 || m >= int(setup_.materials.size())) return;
  const TMaterial& material = setup_.materials[size_t(m)];
  if (setup_.userFactor) {
    QLineEdit* k1 = Edit(QStringLiteral("edt_K1"));
    if (material.factor < 0) {
      k1->setEnabled(true);
      double k = 0;
      if (!ReadNumber(k1, QStringLiteral("调整系数K1输入有误！"), k)) return;
      l *= k;
    } else {
      k1->setEnabled(false);
      k1->setText(material.factorText);
      l *= material.factor;
    }
  } else {
    l *= material.factor;
  }
  length->setText(FloatToShortStr(l));
}

bool TFittingLengthForm::MakeRow(QStringList& cells) {
  QLineEdit* length = Edit(QStringLiteral("edt_PipeL"));
  QLineEdit* count = Edit(QStringLiteral("edt_GJNum"));
  double v = 0;
  if (!ReadNumber(length, QStringLiteral("折算管长输入有误！"), v)) return false;
  if (!ReadNumber(count, QStringLiteral("管件数量输入有误！"), v)) return false;
  const QString fitting = cbb_GJName->currentText();
  if (IsReducer()) {
    const int i1 = cbb_Diameter1->currentIndex();
    const int i2 = cbb_Diameter2->currentIndex();
    cells << QStringLiteral("%1(%2/%3)")
                 .arg(fitting, setup_.reducerSizes.value(std::max(i1, i2)),
                      setup_.reducerSizes.value(std::min(i1, i2)));
  } else {
    cells << QStringLiteral("%1(%2)").arg(fitting, cbb_Diameter->currentText());
  }
  cells << TypedNumberText(length->text()) << TypedNumberText(count->text());
  return true;
}

bool TFittingLengthForm::FillDictionary(TParamDict& dict) {
  fittinglength::AddRowKeys(dict, StringGrid1->RowTexts());
  return true;
}
