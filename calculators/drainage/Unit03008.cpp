#include "calculators/drainage/Unit03008.h"

#include "DictKeys.h"
#include "HydraulicKeys.h"
#include "calculators/common/PipeSectionRows.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03008Func.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TForm03008::TForm03008() : TRowListForm(QStringLiteral("列表")) {
  SetFormulaRoutine(Unit03008Func::Calc);

  cbb_PipeName = AddCombo(QStringLiteral("通气管管材："), QStringLiteral("cbb_PipeName"), {}).ComboBox();
  cbb_Diamter = AddCombo(QStringLiteral("通气管管径："), QStringLiteral("cbb_Diamter"), {}).ComboBox();
  // The row edits are checked by "添  加", never by "计  算".
  edt_InnerDiamter = AddInput(QStringLiteral("内径mm："), QStringLiteral("edt_InnerDiamter"), QString())
                         .Positive()
                         .PipeDiameterMM()
                         .AsText()
                         .Filter(QStringLiteral("1234567890."))
                         .LineEdit();
  // A row of no vents would still count as the largest vent.
  AddInput(QStringLiteral("通气管数量："), QStringLiteral("edt_SubPipeNum"), QStringLiteral("1"))
      .Positive()
      .CountText();
  AddFittedRowList(QStringLiteral("btn_AddSubPipe"),
                   {QStringLiteral("管材"), QStringLiteral("管径"), QStringLiteral("内径mm"), QStringLiteral("数量")},
                   [this](QStringList& cells) {
                     QLineEdit* inner = edt_InnerDiamter;
                     QLineEdit* count = Edit(QStringLiteral("edt_SubPipeNum"));
                     double d = 0, n = 0;
                     if (!ReadNumber(inner, QStringLiteral("通气管内径输入有误！"), d)) return false;
                     if (!ReadNumber(count, QStringLiteral("通气管数量输入有误！"), n)) return false;
                     cells << cbb_PipeName->currentText() << cbb_Diamter->currentText()
                           << TypedNumberText(inner->text()) << TypedNumberText(count->text());
                     return true;
                   });
  cbb_PipeName_Sum = AddCombo(QStringLiteral("汇合通气管管材："), QStringLiteral("cbb_PipeName_Sum"), {}).ComboBox();

  BeginResults();
  edt_InnerDiameter_Sum = AddResult(QStringLiteral("汇合通气管最小："), QStringLiteral("edt_InnerDiameter_Sum"))
                              .Unit(QStringLiteral("mm"))
                              .LineEdit();
  edt_BestDiameterSum = AddResult(QStringLiteral("汇合通气管选型："), QStringLiteral("edt_BestDiameterSum")).LineEdit();

  pipe_ = new TPipeSectionRows(this, {cbb_PipeName, cbb_Diamter, nullptr, edt_InnerDiamter});
  OnSignal(cbb_PipeName_Sum, &QComboBox::currentIndexChanged, [this] { cbb_PipeName_SumChange(); });
}

void TForm03008::FormCreate() {
  TFormTemplate::FormCreate();
  edt_BestDiameterSum->clear();
  edt_InnerDiameter_Sum->clear();
  if (!pipe_->FillMaterials(TPipeType::Pipe_Drainage).isEmpty()) return;  // toasted
  QComboBox* sum = cbb_PipeName_Sum;
  {
    const QSignalBlocker quiet(sum);
    TPipeSectionRows::FillPipeNames(sum, TPipeType::Pipe_Drainage);
  }
  const int index = cbb_PipeName->count() >= 7 ? 6 : 0;
  pipe_->SelectMaterial(index);
  sum->setCurrentIndex(index);
  // The same index of a combo that already shows it fires no change.
  cbb_PipeName_SumChange();
}

void TForm03008::cbb_PipeName_SumChange() {
  QStringList sizes, info;
  const QString err = GetSubFunc()->GetPipeInfoByName(ComboStoredText(cbb_PipeName_Sum), &sizes, &info);
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  S_PreFixSum = ValueOfName(info, QStringLiteral("Prefix"));
}

void TForm03008::MyCalcNow() {
  if (!Panel_Child) return;
  TCalcAttempt attempt(this);
  if (StringGrid1->rowCount() <= 1) {
    Toast(QStringLiteral("汇合计算至少需要2个通气管"));
    return;
  }
  TFormTemplate::MyCalcNow();
}

bool TForm03008::FillDictionary(TParamDict& dict) {
  S_PreFix = pipe_->S_PreFix;
  const QList<QStringList> rows = StringGrid1->RowTexts();
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    dict.Add(QStringLiteral("通气管管材") + k, TrimWs(rows[i].value(0)));
    dict.Add(QStringLiteral("通气管管径_mm") + k, GetSubFunc()->GetNumFromStr(rows[i].value(1), true));
    // Each row's size as its grid shows it, with its own material's prefix.
    dict.Add(QStringLiteral("通气管管径") + k, TrimWs(rows[i].value(1)));
    dict.Add(QStringLiteral("通气管内径_mm") + k, TValue(TrimWs(rows[i].value(2))).toDouble());
    dict.Add(QStringLiteral("通气管数量") + k, int(TValue(TrimWs(rows[i].value(3))).toInt()));
  }
  dict.Add(DictKey::RowCount, int(rows.size()));
  dict.Add(DictKey::SizePrefix, S_PreFix);
  dict.Add(QStringLiteral("汇合通气管管径符号"), S_PreFixSum);
  dict.Add(QStringLiteral("汇合通气管管材"), ComboStoredText(cbb_PipeName_Sum));
  return true;
}

void TForm03008::ShowResults(const TParamDict& dict) {
  TSubFunc* f = GetSubFunc();
  edt_InnerDiameter_Sum->setText(f->GetRoundFloatStr(dict.F(QStringLiteral("汇合通气管最小内径_mm")), -1));
  const double size = dict.F(QStringLiteral("汇合通气管管径_mm"));
  edt_BestDiameterSum->setText(size != 0 ? S_PreFixSum + FormatFixed(size, 0) : QStringLiteral("当前管材无合适管径"));
}

void RegisterUnit03008() {
  RegisterCalculator<TForm03008>(3008, QStringLiteral("通气管汇合计算"), QStringLiteral("通气管汇合计算"));
}
