#include "calculators/supply/Unit01005.h"

#include "DictKeys.h"
#include "calculators/common/FixturePanel.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "UnitSubFunc.h"
#include "calculators/supply/Unit01005Func.h"
#include "calculators/supply/UnitDesignFlowForm.h"

#include <QTableWidget>

#include <algorithm>

namespace {
// Building coefficient α of GB50015-2019 Table 3.7.6 by the building combo's index.
const char* const kBuildRatio[] = {"1.2", "1.4", "1.5", "1.6", "1.7", "1.8", "2.0", "2.2", "2.5", "3.0", "3.0"};
}  // namespace

TForm01005::TForm01005() : TDesignFlowForm(QStringLiteral("管段列表")) {
  SetFormulaRoutine(Unit01005Func::Calc);
  // Its routine's messages stand alone, without the "出错：" prefix.
  SetErrorPrefix(QString());

  cbb_HouseType = AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"),
                           {QStringLiteral("幼儿园、托儿所、养老院"), QStringLiteral("门诊部、诊疗所"),
                            QStringLiteral("办公楼、商场"), QStringLiteral("图书馆"), QStringLiteral("书店"),
                            QStringLiteral("教学楼"), QStringLiteral("医院、疗养院、休养所"),
                            QStringLiteral("酒店式公寓"), QStringLiteral("宿舍(居室内设卫生间)、旅馆、招待所、宾馆"),
                            QStringLiteral("客运站、航站楼、会展中心、公共厕所"), QStringLiteral("部队营房")})
                      .ComboBox();
  // The section edits are checked by "添  加", never by "计  算": read as text, not stored.
  AddInput(QStringLiteral("建筑系数："), QStringLiteral("edt_BuildRatio"), QStringLiteral("1.2"))
      .NotNegative()
      .NumericText();
  // The equivalents weigh the sections' coefficients: a section of none has no weight to give.
  edt_DL = AddInput(QStringLiteral("管段当量："), QStringLiteral("edt_DL"), QStringLiteral("5.5"))
               .Positive()
               .NumericText()
               .LineEdit();
  AddInput(QStringLiteral("最大器具流量："), QStringLiteral("edt_MaxFlowCurrent"), QStringLiteral("0.2"))
      .NotNegative()
      .NumericText()
      .Unit(QStringLiteral("L/s"));
  chk_YanShiZiBiFa =
      AddCheck(QStringLiteral("有大便器延时自闭阀"), QStringLiteral("chk_YanShiZiBiFa"), true).CheckBox();
  // Information only: the largest hourly uses of the sections coincide.
  AddCheck(QStringLiteral("最大用水时段一致"), QStringLiteral("CheckBox1"), true);
  CheckBox(QStringLiteral("CheckBox1"))->setEnabled(false);
  AddFittedRowList(QStringLiteral("btn_Add"),
                   {QStringLiteral("建筑类型"), QStringLiteral("建筑系数"), QStringLiteral("管段当量"),
                    QStringLiteral("最大器具当量"), QStringLiteral("有自闭阀")},
                   [this](QStringList& cells) {
                     const std::pair<const char*, const char16_t*> edits[] = {
                         {"edt_BuildRatio", u"建筑系数输入有误！"},
                         {"edt_DL", u"管段当量输入有误！"},
                         {"edt_MaxFlowCurrent", u"管段最大器具当量输入有误！"}};
                     double v = 0;
                     for (const auto& [name, message] : edits)
                       if (!ReadNumber(Edit(QString::fromLatin1(name)), QString::fromUtf16(message), v)) return false;
                     cells << cbb_HouseType->currentText();
                     for (const auto& [name, message] : edits)
                       cells << TypedNumberText(Edit(QString::fromLatin1(name))->text());
                     cells << BoolToYesNo(chk_YanShiZiBiFa->isChecked());
                     return true;
                   });
  AddCombo(QStringLiteral("管道类型："), QStringLiteral("cbb_SystemType"),
           {QStringLiteral("生活冷水管道"), QStringLiteral("生活热水管道")});
  cbb_PipeName = AddCombo(QStringLiteral("给水管材："), QStringLiteral("cbb_PipeName"), {}).ComboBox();

  AddDesignFlowResults(QStringLiteral("edt_SecondFlow"), QStringLiteral("设计秒流量_ls"));

  Layout_CalcDL = new TFixturePanel(this, {.names = {.panel = QStringLiteral("Layout_CalcDL")},
                                           .title = QStringLiteral("当量统计"),
                                           .clearText = QStringLiteral("清  空")});
  // Clause 3.7.7: a flush valve counts 0.5 equivalents in a section. A list too short to hold
  // the valve's row has no valve to count.
  Layout_CalcDL->OnFilled = [this] {
    if (Layout_CalcDL->StrGrid_CalcDL->rowCount() > kFlushValveRow)
      Layout_CalcDL->StrGrid_CalcDL->setItem(kFlushValveRow, TFixturePanel::ColEquivalent,
                                             new QTableWidgetItem(QStringLiteral("0.50")));
  };
  Layout_CalcDL->OnAccept = [this](const QList<TFixturePanel::TRow>& rows, double same) {
    double sum = 0, largest = 0;
    for (const TFixturePanel::TRow& r : rows)
      if (r.count > 0) {
        sum += r.equivalent * r.count;
        largest = std::max(largest, r.equivalent);
      }
    edt_DL->setText(FloatToShortStr(CheckFinite(sum * same)));
    const bool valve = rows.size() > kFlushValveRow && rows[kFlushValveRow].count > 0;
    Edit(QStringLiteral("edt_MaxFlowCurrent"))
        ->setText(valve ? QStringLiteral("1.2") : FloatToShortStr(CheckFinite(largest * 0.2)));
    chk_YanShiZiBiFa->setChecked(valve);
  };
  Layout_CalcDL->AddOpenButton(edt_DL, QStringLiteral("btn_CalcDL"));
  OnSignal(cbb_HouseType, &QComboBox::currentIndexChanged, [this] { cbb_HouseTypeChange(); });
}

void TForm01005::FormCreate() {
  TFormTemplate::FormCreate();
  if (const QString err = supply::FillSupplyMaterials(cbb_PipeName); !err.isEmpty()) Toast(err);
  Layout_CalcDL->Fill();
  StringGrid1->setRowCount(0);
  cbb_HouseTypeChange();
}

void TForm01005::cbb_HouseTypeChange() {
  const int i = cbb_HouseType->currentIndex();
  if (i >= 0 && i < int(std::size(kBuildRatio)))
    Edit(QStringLiteral("edt_BuildRatio"))->setText(QString::fromLatin1(kBuildRatio[i]));
}

bool TForm01005::FillDictionary(TParamDict& dict) {
  const QList<QStringList> rows = StringGrid1->RowTexts();
  const char16_t* const keys[] = {u"建筑类型", u"建筑系数", u"管段当量", u"最大卫生器具给水额定流量_ls"};
  bool valve = false;
  for (int i = 0; i < rows.size(); ++i) {
    for (int c = 0; c < int(std::size(keys)); ++c)
      dict.Add(QString::fromUtf16(keys[c]) + QString::number(i + 1), TrimWs(rows[i].value(c)));
    // The section holds a delayed self-closing flush valve when any of its rows has one, whatever
    // the order the rows were added in.
    valve = StrToBoolDef(rows[i].value(4), false) || valve;
  }
  dict.Add(DictKey::RowCount, int(rows.size()));
  dict.Add(QStringLiteral("管材"), ComboStoredText(cbb_PipeName));
  dict.Add(QStringLiteral("有大便器自闭阀"), valve);
  supply::AddSystemTypeKeys(dict, Combo(QStringLiteral("cbb_SystemType")));
  return true;
}

void TForm01005::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  TRowListForm::BuildBookLists(dict, List_special, List_Repeat);
  const bool valve = dict.B(QStringLiteral("有大便器自闭阀"));
  List_Repeat << BookSection(QStringLiteral("没有大便器自闭冲洗阀"), !valve)
              << BookSection(QStringLiteral("有大便器自闭冲洗阀"), valve);
}

void RegisterUnit01005() {
  RegisterCalculator<TForm01005>(1005, QStringLiteral("公建给水(当量法)"),
                                 QStringLiteral("采用当量法计算公共建筑的给水设计秒流量"));
}
