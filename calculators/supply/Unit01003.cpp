#include "calculators/supply/Unit01003.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "calculators/common/FittingLengthRoutine.h"
#include "calculators/supply/Unit01003Func.h"

TForm01003::TForm01003() : TRowListForm(QStringLiteral("管件列表")) {
  SetFormulaRoutine(Unit01003Func::Calc);

  cbb_GJName =
      AddCombo(QStringLiteral("管件："), QStringLiteral("cbb_GJName"),
               {QStringLiteral("90°标准弯头"), QStringLiteral("45°标准弯头"), QStringLiteral("标准三通90°转角流"),
                QStringLiteral("三通直向流"), QStringLiteral("闸板阀"), QStringLiteral("球阀"), QStringLiteral("角阀")},
               0)
          .ComboBox();
  cbb_JoinType = AddCombo(QStringLiteral("连接："), QStringLiteral("cbb_JoinType"),
                          {QStringLiteral("无凹口螺纹"), QStringLiteral("凹口螺纹/等径焊接")}, 0)
                     .ComboBox();
  cbb_Diameter = AddCombo(QStringLiteral("管径："), QStringLiteral("cbb_Diameter"), {}).ComboBox();
  // The row edits are checked by "添  加", never by "计  算": read as text, not stored.
  AddInput(QStringLiteral("折算管长m："), QStringLiteral("edt_PipeL"), QString()).NotNegative().NumericText();
  AddInput(QStringLiteral("数量："), QStringLiteral("edt_GJNum"), QStringLiteral("100"))
      .NotNegative()
      .NumericText()
      .Whole();
  AddFittedRowList(
      QStringLiteral("btn_AddGJ"), {QStringLiteral("管件名称"), QStringLiteral("折算管长m"), QStringLiteral("数量")},
      [this](QStringList& cells) {
        QLineEdit* length = Edit(QStringLiteral("edt_PipeL"));
        QLineEdit* count = Edit(QStringLiteral("edt_GJNum"));
        double v = 0;
        if (!ReadNumber(length, QStringLiteral("折算管长输入有误！"), v)) return false;
        if (!ReadNumber(count, QStringLiteral("管件数量输入有误！"), v)) return false;
        cells << QStringLiteral("%1(%2)%3")
                     .arg(cbb_GJName->currentText(), cbb_Diameter->currentText(), cbb_JoinType->currentText())
              << TypedNumberText(length->text()) << TypedNumberText(count->text());
        return true;
      });

  BeginResults();
  AddResult(QStringLiteral("总折算长度："), QStringLiteral("edt_TotalPipeL"))
      .Key(QStringLiteral("管件总折算管长_m"))
      .Unit(QStringLiteral("m"))
      .Default(QStringLiteral("0.00"));

  for (const char* name : {"cbb_GJName", "cbb_JoinType", "cbb_Diameter"})
    OnSignal(Combo(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, [this] { cbb_JoinTypeChange(); });
}

void TForm01003::FormCreate() {
  TFormTemplate::FormCreate();
  TDBTable rows;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"PipeLengthConvert\" ORDER BY id"), rows);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  QComboBox* sizes = cbb_Diameter;
  const QSignalBlocker quiet(sizes);
  for (int r = 0; r < rows.RowCount(); ++r) {
    const QString D = rows.AsString(r, QStringLiteral("D"));
    TDL dl{};
    dl[0] = rows.AsFloat(r, QStringLiteral("inner_D"));
    for (int k = 1; k <= 7; ++k) dl[size_t(k)] = rows.AsFloat(r, QStringLiteral("L%1").arg(k));
    Dic_DL.insert(D, dl);
    sizes->addItem(D);
  }
  sizes->setCurrentIndex(sizes->count() > 1 ? 1 : sizes->count() - 1);
  cbb_JoinTypeChange();
}

void TForm01003::cbb_JoinTypeChange() {
  const TDL dl = Dic_DL.value(cbb_Diameter->currentText(), TDL{});
  const int fitting = cbb_GJName->currentIndex();
  double l = (fitting >= 0 && fitting < 7) ? dl[size_t(fitting + 1)] : 0;
  // A recessed thread, or a fitting welded flush with the pipe, counts half (the table's note).
  if (cbb_JoinType->currentIndex() == 1) l /= 2;
  Edit(QStringLiteral("edt_PipeL"))->setText(FloatToShortStr(l));
}

bool TForm01003::FillDictionary(TParamDict& dict) {
  fittinglength::AddRowKeys(dict, StringGrid1->RowTexts());
  return true;
}

void RegisterUnit01003() {
  RegisterCalculator<TForm01003>(1003, QStringLiteral("管件折算长度计算"),
                                 QStringLiteral("生活给水管道的配水管的局部水头损失宜采用管（配）件当量长度法计算"));
}
