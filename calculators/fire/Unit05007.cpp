#include "calculators/fire/Unit05007.h"

#include "OptionArea.h"
#include "UnitCalcPlugin.h"
#include "calculators/fire/Unit05007Func.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

// The options: their text lines (the first on the radio button, the rest as continuation labels)
// and the dense column each sets; an empty column lets the user type one.
struct TOption {
  QStringList lines;
  QString column;
};

const TOption& Option(int tag) {
  static const TOption options[] = {
      {{QStringLiteral("高层建筑、厂房、库房和室内净空高度超过8m的民"),
        QStringLiteral("用建筑等场所，消火栓栓口动压不应小于0.35MPa，"),
        QStringLiteral("且消防水枪充实水柱应按13m计算")},
       QStringLiteral("13")},
      {{QStringLiteral("其他场所，消火栓栓口动压不应小于0.25MPa，"), QStringLiteral("且消防水枪充实水柱应按10m计算")},
       QStringLiteral("10")},
      {{QStringLiteral("城市交通隧道消火栓压力不应小于0.30MPa，消防"), QStringLiteral("水枪充实水柱不小于13m")},
       QStringLiteral("13")},
      {{QStringLiteral("自定义充实水柱长度")}, QString()},
  };
  return options[tag - 1];
}

}  // namespace

TForm05007::TForm05007() {
  SetFormulaRoutine(Unit05007Func::Calc);
  SetClearResultsOnCalc(false);

  auto* group = new QButtonGroup(this);
  for (int tag = 1; tag <= 4; ++tag) {
    const TOption& o = Option(tag);
    const TOptionArea op = MakeOptionArea(tag, o.lines, group);
    AddCustomRow(QStringLiteral("Layout_Option") + QString::number(tag), OptionAreaHeight(int(o.lines.size())))
        ->Add(op.area, 1);
    rb_[tag - 1] = op.radio;
    connect(op.area, &TClickableFrame::clicked, this,
            [this, area = op.area] { Guarded([&] { Layout_OP1Click(area); }); });
  }
  rb_[0]->setChecked(true);

  edt_FullWaterColumnLength =
      AddInput(QStringLiteral("充实水柱长度："), QStringLiteral("edt_FullWaterColumnLength"), QStringLiteral("13"))
          .Key(QStringLiteral("水枪充实水柱长度_m"))
          .Message(QStringLiteral("水枪充实水柱长度输入有误！"))
          .Positive()
          .Unit(QStringLiteral("m"))
          .LineEdit();
  edt_FullWaterColumnLength->setEnabled(false);
  AddInput(QStringLiteral("弯曲折减系数："), QStringLiteral("edt_CurvedReductionFactors"), QStringLiteral("0.8"))
      .Key(QStringLiteral("消防水带弯曲折减系数"))
      .Message(QStringLiteral("消防水带弯曲折减系数输入有误！"))
      .Positive();
  Edit(QStringLiteral("edt_CurvedReductionFactors"))->setPlaceholderText(QStringLiteral("0.8~0.9"));
  AddInput(QStringLiteral("消防水带长度："), QStringLiteral("edt_FireHoseLength"), QStringLiteral("25"))
      .Key(QStringLiteral("消防水带长度_m"))
      .Message(QStringLiteral("消防水带长度输入有误！"))
      .Positive()
      .Unit(QStringLiteral("m"));
  // The projection factor 0.71 stands for 45°: the angle is shown, not entered.
  AddInput(QStringLiteral("水枪倾角："), QStringLiteral("edt_WaterGunAngle"), QStringLiteral("45"))
      .AnySign()
      .Key(QStringLiteral("水枪上倾角_度"))
      .Message(QStringLiteral("水枪倾角输入有误！"))
      .Unit(QStringLiteral("°"));
  Edit(QStringLiteral("edt_WaterGunAngle"))->setEnabled(false);

  BeginResults();
  AddResult(QStringLiteral("水柱投影长度："), QStringLiteral("edt_FullWaterColumnLength_Projection"))
      .Key(QStringLiteral("水枪充实水柱投影长度_m"))
      .Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("消火栓保护半径："), QStringLiteral("edt_HydrantProtectionRadius"))
      .Key(QStringLiteral("消火栓保护半径_m"))
      .Unit(QStringLiteral("m"));
}

void TForm05007::FormCreate() {
  TFormTemplate::FormCreate();
  MyCalcNow();
}

void TForm05007::Layout_OP1Click(QObject* Sender) {
  const int tag = Sender ? Sender->property("Tag").toInt() : 0;
  if (tag < 1 || tag > 4) return;
  rb_[tag - 1]->setChecked(true);
  QLineEdit* column = edt_FullWaterColumnLength;
  const QString& text = Option(tag).column;
  if (text.isEmpty()) {
    column->setEnabled(true);
    column->setFocus(Qt::MouseFocusReason);
  } else {
    column->setText(text);
    column->setEnabled(false);
  }
}

void RegisterUnit05007() {
  RegisterCalculator<TForm05007>(5007, QStringLiteral("室内消火栓保护半径"),
                                 QStringLiteral("室内消火栓的保护半径计算"));
}
