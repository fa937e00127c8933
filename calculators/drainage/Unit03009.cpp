#include "calculators/drainage/Unit03009.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03009Func.h"

#include <QLineEdit>

TForm03009::TForm03009() {
  SetFormulaRoutine(Unit03009Func::Calc);
  // Its routine's messages stand alone.
  SetErrorPrefix(QString());
  SetClearResultsOnCalc(false);
  const struct {
    const char *caption, *name, *text, *key, *message, *unit;
  } inputs[] = {
      {"锅炉蒸发量：", "edt_ZhengFaLiang", "10", "锅炉蒸发量_th", "锅炉蒸发量输入有误！", "t/h"},
      {"锅炉排污水温度：", "edt_GuoLuPaiWuC", "100", "锅炉排污水温度_C", "锅炉排污水温度输入有误！", "℃"},
      {"降温池排水温度：", "edt_JiangWenChiPaiShiC", "40", "降温池排水温度_C", "降温池排水温度输入有误！", "℃"},
      {"冷却水的温度：", "edt_LengQueShuiC", "30", "冷却水的温度_C", "冷却水的温度输入有误！", "℃"},
      {"排污量/蒸发量：", "edt_PaiWuLiangZhengFaLiangZhanBi", "6.5", "排污量占蒸发量比例_百分之",
       "排污量占蒸发量比例输入有误！", "%"},
      {"混合不均匀系数：", "edt_HunHeBuJunYunXiShu", "1.5", "混合不均匀系数", "混合不均匀系数输入有误！", ""},
  };
  for (const auto& in : inputs) {
    TRowRef row = AddInput(QString::fromUtf8(in.caption), QString::fromUtf8(in.name), QString::fromUtf8(in.text))
                      .NotNegative()
                      .Key(QString::fromUtf8(in.key))
                      .Message(QString::fromUtf8(in.message));
    if (*in.unit) row.Unit(QString::fromUtf8(in.unit));
  }
  // The atlas's own share and mixing factor: shown, not entered.
  Edit(QStringLiteral("edt_PaiWuLiangZhengFaLiangZhanBi"))->setEnabled(false);
  Edit(QStringLiteral("edt_HunHeBuJunYunXiShu"))->setEnabled(false);
  AddSiteFeatures(
      QStringLiteral("冷却池特性："),
      {{QStringLiteral("chk_TX1"), QStringLiteral("有地下水"), QStringLiteral("锅炉排污降温池特性_有地下水")},
       {QStringLiteral("chk_TX3"), QStringLiteral("可过车"), QStringLiteral("锅炉排污降温池_可过车")}},
      QStringLiteral("锅炉排污降温池特性"));
  BeginResults();
  AddResult(QStringLiteral("有效容积："), QStringLiteral("edt_YouXiaoV"))
      .Key(QStringLiteral("锅炉排污降温池有效容积_m3"))
      .Unit(QStringLiteral("m3"));
  AddResult(QStringLiteral("锅炉排污降温池："), QStringLiteral("edt_JWC1"));
  AddResult(QString(), QStringLiteral("edt_JWC2"));
  AddResult(QString(), QStringLiteral("edt_JWC3"));
  AddResult(QString(), QStringLiteral("edt_JWC4"));
  AddEmptyModelTableRow(
      QStringLiteral("Boiler_Cooling_Pool"),
      {QStringLiteral("edt_JWC1"), QStringLiteral("edt_JWC2"), QStringLiteral("edt_JWC3"), QStringLiteral("edt_JWC4")});
}

void TForm03009::FormCreate() {
  TFormTemplate::FormCreate();
  for (const char* name : {"edt_JWC1", "edt_JWC2", "edt_JWC3", "edt_JWC4"}) Edit(QString::fromLatin1(name))->clear();
  MyCalcNow();
}

void TForm03009::ShowResults(const TParamDict& dict) {
  Edit(QStringLiteral("edt_YouXiaoV"))
      ->setText(GetSubFunc()->GetRoundFloatStr(dict.F(QStringLiteral("锅炉排污降温池有效容积_m3")), -1));
  QLineEdit* out[] = {Edit(QStringLiteral("edt_JWC1")), Edit(QStringLiteral("edt_JWC2")),
                      Edit(QStringLiteral("edt_JWC3")), Edit(QStringLiteral("edt_JWC4"))};
  ShowEmptyModelTable();
  if (!ReportModel(dict, QStringLiteral("锅炉排污降温池型号"), QStringLiteral("没有合适的锅炉排污降温池型号"))) {
    for (QLineEdit* e : out) e->clear();
    return;
  }
  out[0]->setText(
      ModelWithSize(dict.S(QStringLiteral("锅炉排污降温池型号")), dict.S(QStringLiteral("锅炉排污降温池平面尺寸"))));
  out[1]->setText(QStringLiteral("总容积%1(m3)，总排污量%2(m3/班)")
                      .arg(FormatG15(dict.F(QStringLiteral("锅炉排污降温池总有效容积_m3"))),
                           FormatG15(dict.F(QStringLiteral("锅炉排污降温池总排污量_m3班")))));
  out[2]->setText(QStringLiteral("单座容积%1(m3)，排污量%2(m3/班)")
                      .arg(FormatG15(dict.F(QStringLiteral("锅炉排污降温池单座有效容积_m3"))),
                           FormatG15(dict.F(QStringLiteral("锅炉排污降温池单座排污量_m3班")))));
  out[3]->setText(dict.S(QStringLiteral("锅炉排污降温池所在页码")));
}

void TForm03009::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  AddSelectionSections(dict, QStringLiteral("锅炉排污降温池型号"), QStringLiteral("锅炉排污降温池选型"), List_Repeat);
}

void RegisterUnit03009() {
  RegisterCalculator<TForm03009>(3009, QStringLiteral("锅炉排污降温池选型"), QStringLiteral("锅炉排污降温池选型"));
}
