#include "calculators/special/Unit08001.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/special/Unit08001Func.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kGasZoneCombo = QStringLiteral("cbb_FangHuQu_type");
const QString kGasFuelCombo = QStringLiteral("cbb_KeRanWu_Type");
const QString kGasTimeCombo = QStringLiteral("ComboEdt_t");
const QString kGasResidueCombo = QStringLiteral("cbb_YuLiang_CalcType");
const QString kGasVentAreaKey = QStringLiteral("泄压口面积Fx_m2");
const QString kGasResiduePercentKey = QStringLiteral("灭火剂剩余量百分比_百分之");
const QString kGasResidueKgKey = QStringLiteral("灭火剂剩余量_kg");

}  // namespace

TForm08001::TForm08001() {
  SetFormulaRoutine(Unit08001Func::Calc);

  AddCombo(QStringLiteral("防护区类型："), kGasZoneCombo,
           {QStringLiteral("无爆炸危险的防护区"), QStringLiteral("有爆炸危险的防护区")}, 0)
      .Key(QStringLiteral("防护区是否爆炸类型"))
      .Value([this] {
        return TValue(Combo(kGasZoneCombo)->currentIndex() == 1
                          ? QStringLiteral("有爆炸危险的气体、液体类火灾的防护区，应采用惰化设计浓度")
                          : QStringLiteral("无爆炸危险的气体、液体类火灾和固体类火灾的防护区，应采用灭火设计浓度"));
      });
  // The rooms' names are long: the combo takes a whole row under its caption. With no
  // combustible listed (a failed query) the key holds an empty text.
  auto* fuelCaption = new QLabel(QStringLiteral("可燃物或场所："));
  fuelCaption->setObjectName(QStringLiteral("lbl_KeRanWu_Type"));
  AddCustomRow(QStringLiteral("Layout_KeRanWu_TypeCaption"), 24)->Add(fuelCaption);
  TRowRef fuel = AddCombo(QString(), kGasFuelCombo, {})
                     .AsText()
                     .Key(QStringLiteral("可燃物或场所"))
                     .Tags(RowTag::Free, RowTag::Free);
  fuel.Desc().captionLabel->setObjectName(QStringLiteral("lbl_KeRanWu_Type_Empty"));
  fuel.Desc().captionLabel->hide();
  if (auto* box = qobject_cast<QBoxLayout*>(fuel.Row()->layout())) {
    box->setStretchFactor(Combo(kGasFuelCombo), 1);
    box->setStretch(box->count() - 1, 0);  // not a share with the row's closing stretch
  }
  AddInput(QStringLiteral("防护区净容积V："), QStringLiteral("edt_V"), QStringLiteral("1000"))
      .NotNegative()
      .Key(QStringLiteral("防护区净容积V_m3"))
      .Message(QStringLiteral("防护区净容积V输入有误！"))
      .Unit(QStringLiteral("m3"));
  AddInput(QStringLiteral("设计浓度C1："), QStringLiteral("edt_C1"), QStringLiteral("10"))
      .NotNegative()
      .Key(QStringLiteral("设计浓度C1_百分之"))
      .Message(QStringLiteral("设计浓度C1输入有误！"))
      // A concentration of 100 % would need an infinite amount of agent (C1/(100-C1)), and above
      // it the amount comes out negative: only values below 100 % are designs.
      .Check([](double x) { return x < 100; }, QStringLiteral("设计浓度C1输入有误！"))
      .Unit(QStringLiteral("%"));
  // Typed text or a pick. The discharge rate divides by the time.
  AddCombo(QStringLiteral("喷放时间t："), kGasTimeCombo, {QStringLiteral("8"), QStringLiteral("10")}, 1)
      .TypedNumber()
      .Positive()
      .Key(QStringLiteral("喷放时间t_s"))
      .Message(QStringLiteral("喷放时间t输入有误！"))
      .Unit(QStringLiteral("s"));
  AddInput(QStringLiteral("海拔高度h："), QStringLiteral("edt_h"), QStringLiteral("0"))
      .AnySign()
      .Key(QStringLiteral("海拔高度h_m"))
      .Message(QStringLiteral("海拔高度h输入有误！"))
      .Unit(QStringLiteral("m"));
  AddInput(QStringLiteral("环境温度T："), QStringLiteral("edt_T"), QStringLiteral("20"))
      .AnySign()
      .Key(QStringLiteral("最低环境温度T_C"))
      .Message(QStringLiteral("最低环境温度T输入有误！"))
      .Unit(QStringLiteral("℃"));
  // The vent area divides by √Pf.
  AddInput(QStringLiteral("围护结构承压Pf："), QStringLiteral("edt_pf"), QStringLiteral("1200"))
      .Positive()
      .Key(QStringLiteral("围护结构承压Pf_Pa"))
      .Message(QStringLiteral("围护结构承压Pf输入有误！"))
      .Unit(QStringLiteral("Pa"));
  AddCombo(QStringLiteral("管网钢瓶余量："), kGasResidueCombo, {QStringLiteral("百分比"), QStringLiteral("手动输入")},
           0)
      .Key(QString());
  residue_ = AddInput(QString(), QStringLiteral("edt_YuLiang"), QStringLiteral("2"))
                 .NotNegative()
                 .SameRow()
                 .Key(kGasResiduePercentKey)
                 .Message(QStringLiteral("灭火剂剩余量百分比输入有误！"))
                 .Unit(QStringLiteral("%"), QStringLiteral("lbl_YuLiang_Unit"))
                 .Tags(RowTag::Caption, RowTag::Control2);
  // Never shown: the vent coefficient keeps its 0.15.
  AddInput(QStringLiteral("泄压口系数K1："), QStringLiteral("edt_K1"), QStringLiteral("0.15"))
      .NotNegative()
      .Key(QStringLiteral("泄压口系数K1"))
      .Message(QStringLiteral("泄压口系数K1输入有误！"));

  BeginResults();
  AddResult(QStringLiteral("设计用量W："), QStringLiteral("edt_W"))
      .Key(QStringLiteral("灭火剂设计用量W_kg"))
      .Unit(QStringLiteral("kg"));
  AddResult(QStringLiteral("灭火剂总量W0："), QStringLiteral("edt_W0"))
      .Key(QStringLiteral("灭火剂总量W0_kg"))
      .Unit(QStringLiteral("kg"));
  AddResult(QStringLiteral("喷放速率Qx："), QStringLiteral("edt_Qx"))
      .Key(QStringLiteral("灭火剂平均喷放速率Qx_kgs"))
      .Unit(QStringLiteral("kg/s"));
  AddResult(QStringLiteral("泄压口面积Fx："), QStringLiteral("edt_Fx")).Unit(QStringLiteral("m2"));

  OnSignal(Combo(kGasZoneCombo), &QComboBox::currentIndexChanged, [this] { cbb_FangHuQu_typeChange(); });
  OnSignal(Combo(kGasFuelCombo), &QComboBox::currentIndexChanged, [this] { cbb_KeRanWu_TypeChange(); });
  OnSignal(Combo(kGasResidueCombo), &QComboBox::currentIndexChanged, [this] { cbb_YuLiang_CalcTypeChange(); });
}

bool TForm08001::Manual() const { return Combo(kGasResidueCombo)->currentIndex() == 1; }

void TForm08001::cbb_FangHuQu_typeChange() {
  TDBTable rows;
  const QString e = GetDB()->Query(QStringLiteral("SELECT * FROM FM200_NongDu WHERE is_mie_huo=? ORDER BY rowid"), rows,
                                   {TValue(Combo(kGasZoneCombo)->currentIndex() + 1)});
  if (!e.isEmpty()) {
    Toast(e);
    return;
  }
  QComboBox* fuels = Combo(kGasFuelCombo);
  {
    const QSignalBlocker quiet(fuels);
    fuels->clear();
    for (int i = 0; i < rows.RowCount(); ++i)
      fuels->addItem(rows.AsString(i, QStringLiteral("name")), rows.AsInteger(i, QStringLiteral("id")));
  }
  if (fuels->count() > 0) fuels->setCurrentIndex(0);
  cbb_KeRanWu_TypeChange();
}

void TForm08001::cbb_KeRanWu_TypeChange() {
  QComboBox* fuels = Combo(kGasFuelCombo);
  if (fuels->currentIndex() < 0) return;  // nothing listed: the edits keep their texts
  TDBTable row;
  const QString e = GetDB()->Query(QStringLiteral("SELECT nong_du, t FROM FM200_NongDu WHERE id=?"), row,
                                   {TValue(fuels->currentData().toLongLong())});
  if (!e.isEmpty()) {
    Toast(e);
    return;
  }
  if (row.IsEmpty()) return;
  Edit(QStringLiteral("edt_C1"))->setText(row.AsString(0, QStringLiteral("nong_du")));
  Combo(kGasTimeCombo)->setEditText(row.AsString(0, QStringLiteral("t")));
}

void TForm08001::cbb_YuLiang_CalcTypeChange() {
  const bool manual = Manual();
  Control<QLabel>(QStringLiteral("lbl_YuLiang_Unit"))->setText(manual ? QStringLiteral("kg") : QStringLiteral("%"));
  residue_->Key(manual ? kGasResidueKgKey : kGasResiduePercentKey)
      .Message(manual ? QStringLiteral("灭火剂剩余量输入有误！") : QStringLiteral("灭火剂剩余量百分比输入有误！"));
}

void TForm08001::FormCreate() {
  TFormTemplate::FormCreate();
  SetRowHeight(QStringLiteral("Layout_K1"), 0);
  cbb_FangHuQu_typeChange();
  MyCalcNow();
}

void TForm08001::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  Edit(QStringLiteral("edt_Fx"))->setText(GetSubFunc()->GetRoundFloatStr(dict.F(kGasVentAreaKey), FxDigits()));
}

void TForm08001::BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) {
  List_special << QStringLiteral("泄压口面积Fx_m2=%1").arg(FxDigits());
  // The end row of the altitude table as the table writes it.
  List_special << QStringLiteral("附录B表端行海拔高度h0_m=0") << QStringLiteral("附录B表端行修正系数K0=3");
  // K to at least the table's three decimals, so the lines that compute it and with it reproduce.
  List_special << QStringLiteral("泄压口海拔高度修正系数K=%1").arg(qMax(GetOptionFunc()->DecimalDigits, 3));
  const bool manual = Manual();
  List_Repeat << BookSection(QStringLiteral("按手动输入计算剩余量"), manual)
              << BookSection(QStringLiteral("按百分比计算剩余量"), !manual);
  // Beyond the altitude table K follows the standard atmosphere.
  const bool beyond = dict.ContainsKey(QStringLiteral("附录B表的海拔高度范围"));
  List_Repeat << BookSection(QStringLiteral("附录B查表"), !beyond) << BookSection(QStringLiteral("标准大气"), beyond);
}

int TForm08001::FxDigits() { return std::max(4, GetOptionFunc()->DecimalDigits); }

void RegisterUnit08001() {
  RegisterCalculator<TForm08001>(8001, QStringLiteral("七氟丙烷灭火系统"),
                                 QStringLiteral("七氟丙烷灭火系统，用于计算设计用量、泄压口面积等"));
}
