/*
 * Declares an orifice plate form from the data in a TOrificeTwin and moves values between its rows
 * and the calculation routine. The constructor lays out inputs, results and the rows of each mode,
 * and FormCreate then loads the lists and runs the first calculation. For a calculation
 * FillDictionary replaces the typed values with an ordered set of keys, and ShowResults writes the
 * fields that depend on the mode. Both branch on Mode(), so a key that is an input in one mode can
 * be a result in the other.
 */
#include "calculators/fire/UnitOrificePlateForm.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

namespace {

// Serves both an unreadable bore and one that fails the check, so it spells out the limits.
const QString kBoreMessage =
    QStringLiteral("减压孔板孔口直径输入有误！\r\n注意:孔口直径不应小于设置管段直径的30%，\r\n且不应小于20mm");

// The plate rule: the bore at least 30 % of the pipe's calculation inner diameter and 20 mm.
bool BoreKeepsTheRule(double bore, double di) { return !(0.3 * di > bore || bore < 20); }

}  // namespace

TOrificePlateForm::TOrificePlateForm(TOrificeTwin twin) : twin_(std::move(twin)) {
  if (!twin_.book.isEmpty()) SetBookResource(twin_.book);
  SetFormulaRoutine(twin_.routine);
  SetClearResultsOnCalc(false);

  AddModeCombo(QStringLiteral("根据减压孔板孔径计算减压值"), QStringLiteral("根据减压值计算减压孔板孔径"));
  AddMaterialFlowAndSize(twin_.flow, QStringLiteral("计算内径输入有误！"));
  // Mode 0: the entered bore, refused outside the plate rule and when its calculation bore is no
  // smaller than the pipe (no plate at all; the coefficient would be meaningless or infinite).
  AddInput(QStringLiteral("孔口直径："), QStringLiteral("edt_KB_InnerDiamter"), twin_.bore)
      .Key(QStringLiteral("减压孔板内径_mm"))
      .Message(kBoreMessage)
      .Check(
          [this](double d) {
            // The check receives only its own row's value, so the pipe's bore is read from its
            // edit. With a bore of 105 mm the limit is 31.5 mm: 31 is refused and 32 passes.
            double di = 0;
            ReadTypedNumber(Edit(QStringLiteral("edt_InnerDiamter"))->text(), {}, di);
            return BoreKeepsTheRule(d, di) && d - twin_.boreAllowance < di;
          },
          kBoreMessage)
      .Positive()
      .Unit(QStringLiteral("mm"))
      .SkipWhenCollapsed();
  // The name is also the stem of the mode 0 result key, so the drop is typed in mode 1 and
  // computed in mode 0 under the same stem.
  AddWantedDrop(QStringLiteral("孔板减压值："), QStringLiteral("减压孔板水头损失"),
                QStringLiteral("减压孔板减压值输入有误！"));

  BeginResults();
  AddFlowResults();
  AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(DictKey::MeanVelocity)
      .Unit(QStringLiteral("m/s"));
  // The results that depend on the mode are written by ShowResults.
  AddResult(QStringLiteral("局部阻力系数："), QStringLiteral("edt_ResistantCoefficient"));
  edt_KB_InnerDiamter_Out = AddResult(QStringLiteral("孔口直径："), QStringLiteral("edt_KB_InnerDiamter_Out"))
                                .Unit(QStringLiteral("mm"))
                                .LineEdit();
  edt_KB_InnerDiamter_Out->setToolTip(QStringLiteral("孔口直径不应小于设置管段直径的30%\r\n且不应小于20mm"));
  AddResult(QStringLiteral("孔板减压值："), twin_.dropResult).Unit(QStringLiteral("MPa"));
  edt_PressureLoss_Real = AddResult(QStringLiteral("实际减压值："), QStringLiteral("edt_PressureLoss_Real"))
                              .Unit(QStringLiteral("MPa"))
                              .LineEdit();
  // The field accepts typing, but nothing in this class reads it back, and the next mode 1 result
  // overwrites it.
  edt_PressureLoss_Real->setReadOnly(false);

  AddNotes({QStringLiteral("Txt_SpeedRule"), QStringLiteral("Label11"), QStringLiteral("Label10")}, twin_.notes);
  // mid(4) cuts the four-character "edt_" prefix, so edt_X names the row Layout_X; a dropResult
  // with a prefix of another length would miss its row.
  SetModeRows({QStringLiteral("Layout_KB_InnerDiamter"), QStringLiteral("Layout_") + twin_.dropResult.mid(4)},
              {QStringLiteral("Layout_PressureLoss_IN"), QStringLiteral("Layout_KB_InnerDiamter_Out"),
               QStringLiteral("Layout_PressureLoss_Real")});
}

void TOrificePlateForm::FormCreate() {
  TPipeModeForm::FormCreate();
  CreateWithDefaults(twin_.pipes, 6);
}

bool TOrificePlateForm::FillDictionary(TParamDict& dict) {
  TParamDict typed;
  if (!RebuildPipeKeys(dict, typed, QStringLiteral("减压孔板计算类型ID"), QStringLiteral("减压孔板计算类型")))
    return false;
  if (Mode() == 0) {
    // The routine gets the entered bore and the calculation bore: with an allowance of 1, a 50 mm
    // bore also gives 49 mm.
    const double d = typed.F(QStringLiteral("减压孔板内径_mm"));
    dict.Add(QStringLiteral("减压孔板内径_mm"), d);
    dict.Add(QStringLiteral("减压孔板计算内径_mm"), d - twin_.boreAllowance);
  } else {
    CopyWantedDrop(typed, dict, QStringLiteral("减压孔板水头损失"));
  }
  return true;
}

void TOrificePlateForm::ShowResults(const TParamDict& dict) {
  TPipeModeForm::ShowResults(dict);
  TSubFunc* sub = GetSubFunc();
  // The computed velocity, not its rounded text, is judged by the rule of the calculator's usage.
  QLineEdit* speed = Edit(QStringLiteral("edt_FlowSpeed"));
  QString rule;
  // IsGoodSpeed also fills rule, which becomes the tool tip whether the velocity passes or not.
  const bool good =
      sub->IsGoodSpeed(pipe_->S_PreFix, pipe_->SizeWhole(), twin_.speedCode, dict.F(DictKey::MeanVelocity), rule);
  SetEditFontColor(speed, good ? kFontBlack : kFontRed);
  speed->setToolTip(rule);

  QLineEdit* coefficient = Edit(QStringLiteral("edt_ResistantCoefficient"));
  if (Mode() == 0) {
    Edit(twin_.dropResult)->setText(MainPressureText(dict, QStringLiteral("减压孔板水头损失_%s")));
    coefficient->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板局部阻力系数")), -1));
    return;
  }
  QLineEdit* bore = edt_KB_InnerDiamter_Out;
  bore->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板内径_mm")), 0));
  // Unlike the velocity, the bore is judged as displayed, in whole millimetres. In a 106 mm pipe
  // the limit is 31.8 mm, so a computed 31.6 shown as 32 stays black.
  double shown = 0;
  TryParseStrictDouble(bore->text(), shown);
  SetEditFontColor(bore, BoreKeepsTheRule(shown, dict.F(DictKey::InnerDiameter)) ? kFontBlack : kFontRed);
  edt_PressureLoss_Real->setText(MainPressureText(dict, QStringLiteral("减压孔板实际水头损失_%s")));
  // Mode 1 shows the coefficient stored under the "实际" key, matching the actual drop beside it;
  // mode 0 reads the key without it.
  coefficient->setText(sub->GetRoundFloatStr(dict.F(QStringLiteral("减压孔板实际局部阻力系数")), -1));
}

void TOrificePlateForm::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  ModeSections(List_Repeat, QStringLiteral("减压值计算"), QStringLiteral("减压孔板孔径计算"));
}
