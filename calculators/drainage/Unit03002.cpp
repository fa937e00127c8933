#include "calculators/drainage/Unit03002.h"

#include "calculators/common/FixturePanel.h"
#include "OptionArea.h"
#include "PanelHosts.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonWidgets.h"
#include "UnitQKButtons.h"
#include "calculators/drainage/Unit03002Func.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace {
const QStringList& OptionLines(int tag) {
  static const QStringList lines[2] = {{QStringLiteral("住宅、宿舍（居室内设卫生间）、宾馆、酒店式公寓、"),
                                        QStringLiteral("医院、疗养院、幼儿园、养老院的卫生间 α=1.5")},
                                       {QStringLiteral("旅馆、办公楼、商场、图书馆、书店、客运中心、"),
                                        QStringLiteral("航站楼、会展中心、中小学教学楼、食堂或营业餐厅"),
                                        QStringLiteral("等其他公共建筑的盥洗室和厕所间 α=2.0~2.5")}};
  return lines[tag - 1];
}
}  // namespace

TForm03002::TForm03002() : TDrainageFlowForm(Unit03002Func::Calc, false) {
  auto* group = new QButtonGroup(this);
  for (int tag = 1; tag <= 2; ++tag) {
    const QStringList& lines = OptionLines(tag);
    const TOptionArea op = MakeOptionArea(tag, lines, group);
    AddCustomRow(QStringLiteral("Layout_Option") + QString::number(tag), OptionAreaHeight(int(lines.size())))
        ->Add(op.area, 1);
    rb_[tag - 1] = op.radio;
    connect(op.area, &TClickableFrame::clicked, this,
            [this, area = op.area] { Guarded([&] { Layout_OP1Click(area); }); });
  }
  rb_[0]->setChecked(true);
  // A radio button set directly (keyboard, a script) chooses its area as the click does.
  for (QRadioButton* rb : rb_)
    connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
      if (on) Guarded([&] { Layout_OP1Click(rb->parent()); });
    });

  edt_BuildRatio = AddInput(QStringLiteral("建筑α值："), QStringLiteral("edt_BuildRatio"), QStringLiteral("1.5"))
                       .NotNegative()
                       .Key(QStringLiteral("建筑α值"))
                       .Message(QStringLiteral("建筑α值输入有误！"))
                       .LineEdit();
  edt_BuildRatio->setPlaceholderText(QStringLiteral("1.5"));
  edt_BuildRatio->setToolTip(QStringLiteral("1.5"));
  AddInput(QStringLiteral("管段当量："), QStringLiteral("edt_DL"), QStringLiteral("5.5"))
      .NotNegative()
      .Key(QStringLiteral("管段当量"))
      .Message(QStringLiteral("管段当量输入有误！"));
  auto* counterButton = new TQKColorButton();
  counterButton->setObjectName(QStringLiteral("btn_CalcDL"));
  counterButton->setText(QStringLiteral("..."));
  counterButton->setFixedSize(40, 27);
  counterButton->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
  RowByName(QStringLiteral("Layout_DL"))->Add(counterButton);
  AddInput(QStringLiteral("最大器具流量："), QStringLiteral("edt_MaxFlowCurrent"), QStringLiteral("1.5"))
      .NotNegative()
      .Key(QStringLiteral("最大卫生器具排水额定流量_ls"))
      .Message(QStringLiteral("最大器具流量输入有误！"))
      .Unit(QStringLiteral("L/s"));
  // The filling ratio is stored right after the section's units.
  AddPipeRows(QStringLiteral("管段当量"));
  AddResultRows();

  // The fixture-unit counter: the largest flow of the counted fittings goes with their sum.
  Layout_CalcDL = new TFixturePanel(this, {.names = {.panel = QStringLiteral("Layout_CalcDL")},
                                           .title = QStringLiteral("当量统计"),
                                           .clearText = QStringLiteral("清  空"),
                                           .nameHeading = QStringLiteral("排水配件名称"),
                                           .table = QStringLiteral("DrainageWaterFlowDL"),
                                           .equivalentColumn = QStringLiteral("dangliang"),
                                           .singleWaterColumn = QString(),
                                           .flowColumn = QStringLiteral("flow")});
  Layout_CalcDL->OnAccept = [this](const QList<TFixturePanel::TRow>& rows, double same) {
    double sum = 0;
    double maxFlow = 0;
    for (const TFixturePanel::TRow& r : rows)
      if (r.count > 0) {
        sum += r.equivalent * r.count;
        maxFlow = std::max(maxFlow, r.flow);
      }
    Edit(QStringLiteral("edt_DL"))->setText(FloatToShortStr(sum * same));
    Edit(QStringLiteral("edt_MaxFlowCurrent"))->setText(FloatToShortStr(maxFlow));
  };
  OnSignal(counterButton, &QAbstractButton::clicked, [this] { Layout_CalcDL->Open(); });
}

void TForm03002::FormCreate() {
  TFormTemplate::FormCreate();
  const QString listError = FillMaterials();
  Layout_CalcDL->Fill();
  AutoFitGridColumns(Layout_CalcDL->StrGrid_CalcDL);
  if (listError.isEmpty()) MyCalcNow();
}
void TForm03002::Layout_OP1Click(QObject* Sender) {
  const int tag = Sender ? Sender->property("Tag").toInt() : 1;
  QLineEdit* ratio = edt_BuildRatio;
  if (tag == 2) {
    rb_[1]->setChecked(true);
    ratio->setText(QStringLiteral("2"));
    ratio->setPlaceholderText(QStringLiteral("2.0~2.5"));
    ratio->setToolTip(QStringLiteral("2.0~2.5"));
  } else {
    rb_[0]->setChecked(true);
    ratio->setText(QStringLiteral("1.5"));
    ratio->setPlaceholderText(QStringLiteral("1.5"));
    ratio->setToolTip(QStringLiteral("1.5"));
  }
}

void RegisterUnit03002() {
  RegisterCalculator<TForm03002>(3002, QStringLiteral("生活排水(当量法)"),
                                 QStringLiteral("采用当量法计算生活排水设计秒流量"));
}
