#include "calculators/drainage/Unit03004.h"

#include "ComboFill.h"
#include "DictKeys.h"
#include "NoiseCompare.h"
#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/drainage/Unit03004Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
const QString kDitchSlopeHint = QStringLiteral("边坡系数m=B/H，即边坡底宽“B”与深度“H”之比");
const QString kDitchSlopeTail = QStringLiteral("边坡系数m=B/H,\r\n即边坡底宽“B”与深度“H”之比");
constexpr int kDitchLegendSize = 150;

struct TDitchStandard {
  QString name;
  QStringList crudeRadio;
  QStringList maxSpeed;
  int crudeDefault;
  int liningDefault;
};

// GB 50014-2021 5.2 and JTG/T D33-2012 9.2: roughness of the channel kinds and the highest
// velocities of the linings.
const TDitchStandard& DitchStandard(int index) {
  static const TDitchStandard kStandards[2] = {
      {QStringLiteral("《室外排水设计标准》GB50014-2021 5.2"),
       {QStringLiteral("水泥砂浆抹面渠=0.013~0.014"), QStringLiteral("土明渠(包括带草皮)=0.025~0.030"),
        QStringLiteral("干砌块石渠道=0.020~0.025"), QStringLiteral("浆砌块石渠道=0.017"),
        QStringLiteral("浆砌砖渠道=0.015"), QStringLiteral("钢板围护渠道=0.009")},
       {QStringLiteral("粗砂或低塑性粉质黏土=0.8"), QStringLiteral("粉质黏土=1.0"), QStringLiteral("黏土=1.2"),
        QStringLiteral("草皮护面=1.6"), QStringLiteral("干砌块石=2.0"), QStringLiteral("浆砌块石或浆砌砖=3.0"),
        QStringLiteral("石灰岩或中砂岩=4.0"), QStringLiteral("混凝土=4.0"), QStringLiteral("钢板=4.0")},
       0,
       7},
      {QStringLiteral("《公路排水设计规范》JTG/T D33-2012 9.2"),
       {QStringLiteral("土质明沟=0.022"), QStringLiteral("带杂草土质明沟=0.027"), QStringLiteral("砂砾质明沟=0.025"),
        QStringLiteral("岩石质明沟=0.035"), QStringLiteral("植草皮明沟(0.6m/s)=0.050~0.09"),
        QStringLiteral("植草皮明沟(1.8m/s)=0.035~0.05"), QStringLiteral("浆砌片石明沟=0.025"),
        QStringLiteral("干砌片石明沟=0.032"), QStringLiteral("水泥混凝土明沟(慢抹面)=0.015"),
        QStringLiteral("水泥混凝土明沟(预制)=0.012"), QStringLiteral("钢板围护渠道=0.009")},
       {QStringLiteral("亚沙土=0.8"), QStringLiteral("亚黏土=1.0"), QStringLiteral("干砌片石=2.0"),
        QStringLiteral("浆砌片石=3.0"), QStringLiteral("黏土=1.2"), QStringLiteral("草皮护面=1.6"),
        QStringLiteral("水泥混凝土=4.0"), QStringLiteral("钢板=4.0")},
       8,
       6}};
  return kStandards[qBound(0, index, 1)];
}

const QStringList kDitchStyles = {QStringLiteral("矩形明沟"),       QStringLiteral("等腰梯形明沟"),
                                  QStringLiteral("任意梯形明沟"),   QStringLiteral("直角三角形明沟"),
                                  QStringLiteral("等腰三角形明沟"), QStringLiteral("任意三角形明沟")};

bool DitchHasTwoSlopes(int style) { return style == 2 || style == 5; }

// The routine, then the maximum velocity corrected for the computed depth (never its rounded
// text: the band, and with it the limit, must not change with the decimals shown).
void CalcDitchWithSpeedLimit(TParamDict& Dic, QString& ErrMsg) {
  Unit03004Func::Calc(Dic, ErrMsg);
  if (!ErrMsg.isEmpty()) return;
  const double H = Dic.F(QStringLiteral("沟渠有效水深_m"));
  const double factor = DitchDepthBandOf(H).factor;
  Dic.TryAdd(QStringLiteral("沟渠最大流速的水深修正系数"), factor);
  Dic.TryAdd(QStringLiteral("沟渠修正后最大流速_ms"), Dic.F(QStringLiteral("沟渠最大流速_ms")) * factor);
}
}  // namespace

TDitchDepthBand DitchDepthBandOf(double H_m) {
  // A depth typed or computed to a band's edge is on that edge, within rounding noise.
  if (AtMostWithinNoise(H_m, 0.4))
    return {0.85, QStringLiteral("3、当沟渠有效水深%1m时，最大设计流速为%2m/s。"), QStringLiteral("≤0.40")};
  if (AtMostWithinNoise(H_m, 1.0))
    return {1.0, QStringLiteral("3、当沟渠有效水深为%1m时，最大设计流速为%2m/s。"), QStringLiteral("(0.4,1.0]")};
  if (!AtLeastWithinNoise(H_m, 2.0))
    return {1.25, QStringLiteral("3、当沟渠有效水深为%1m时，最大设计流速为%2m/s。"), QStringLiteral("(1.0,2.0)")};
  return {1.4, QStringLiteral("3、当沟渠有效水深%1m时，最大设计流速为%2m/s。"), QStringLiteral("≥2.0")};
}

TForm03004::TForm03004() {
  SetFormulaRoutine(CalcDitchWithSpeedLimit);
  // A refused input leaves the last results on screen.
  SetClearResultsOnCalc(false);

  // The standards' names need the whole row: the caption stands above the combo.
  TCalcRow* referenceCaption = AddCustomRow(QStringLiteral("Layout_CalcReferenceCaption"));
  auto* referenceLabel = new QLabel(QStringLiteral("计算依据："), referenceCaption);
  referenceLabel->setObjectName(QStringLiteral("lbl_CalcReferenceCaption"));
  referenceCaption->Add(referenceLabel, 1);
  Cbb_CalcReference =
      AddCombo(QString(), QStringLiteral("Cbb_CalcReference"), {DitchStandard(0).name, DitchStandard(1).name}, 0)
          .Key(QStringLiteral("沟渠计算依据"))
          .Tags(RowTag::Free, RowTag::Free)
          .ComboBox();
  StretchComboOverRow(Cbb_CalcReference);
  cbb_CalcType = AddCombo(QStringLiteral("计算方式："), QStringLiteral("cbb_CalcType"),
                          {QStringLiteral("根据流量计算水深"), QStringLiteral("根据水深计算流量")}, 0)
                     .Key(QStringLiteral("沟渠计算类型ID"))
                     .AsIndex()
                     .ComboBox();
  AddKey(QStringLiteral("沟渠计算类型"), [this] { return TValue(cbb_CalcType->currentText()); });
  cbb_DitchStyle = AddCombo(QStringLiteral("沟渠样式："), QStringLiteral("cbb_DitchStyle"), kDitchStyles, 0)
                       .Key(QStringLiteral("沟渠样式ID"))
                       .AsIndex()
                       .ComboBox();
  AddKey(QStringLiteral("沟渠样式"), [this] { return TValue(cbb_DitchStyle->currentText()); });
  Cbb_DitchMaterial = AddCombo(QStringLiteral("沟渠类别："), QStringLiteral("Cbb_DitchMaterial"), {}).ComboBox();
  AddKey(QStringLiteral("沟渠类别_最大流速"),
         [this] { return TValue(EntryName(List_MaxSpeedLimit.value(Cbb_DitchMaterial->currentIndex()))); });
  AddKey(QStringLiteral("沟渠最大流速_ms"), [this] {
    double v = 0;
    TryParseStrictDouble(EntryValue(List_MaxSpeedLimit.value(Cbb_DitchMaterial->currentIndex())), v);
    return TValue(v);
  });
  AddKey(QStringLiteral("沟渠类别_粗糙系数"),
         [this] { return TValue(EntryName(List_CrudeRadio.value(cbb_CrudeRadio->currentIndex()))); });
  AddInput(QStringLiteral("粗糙系数："), QStringLiteral("edt_CrudeRadio"), QStringLiteral("0.03"))
      .NotNegative()
      .Key(QStringLiteral("沟渠粗糙系数"))
      .Message(QStringLiteral("沟渠粗糙系数输入有误！"));
  // The channel kinds with their ranges need a row of their own, under the roughness they set.
  cbb_CrudeRadio =
      AddCombo(QString(), QStringLiteral("cbb_CrudeRadio"), {}).Tags(RowTag::Free, RowTag::Free).ComboBox();
  StretchComboOverRow(cbb_CrudeRadio);
  // The depth search looks for the first depth that carries the flow: no flow has none to find.
  AddInput(QStringLiteral("设计流量："), QStringLiteral("edt_Flow"), QStringLiteral("35"))
      .Positive()
      .UnitCombo(QStringLiteral("cbb_FlowType"),
                 {{QStringLiteral("L/s"), DictKey::FlowLs},
                  {QStringLiteral("m3/h"), DictKey::FlowM3h},
                  {QStringLiteral("m3/s"), DictKey::FlowM3s}},
                 0)
      .Message(QStringLiteral("流量输入有误！"))
      .RowName(QStringLiteral("Layout_1_1"))
      .SkipWhenCollapsed();
  AddInput(QStringLiteral("有效水深："), QStringLiteral("edt_WaterDepth_In"), QStringLiteral("0.20"))
      .NotNegative()
      .Key(QStringLiteral("沟渠有效水深_m"))
      .Unit(QStringLiteral("m"))
      .Message(QStringLiteral("有效水深输入有误！"))
      .RowName(QStringLiteral("Layout_2_1"))
      .SkipWhenCollapsed();
  AddInput(QStringLiteral("沟底宽度："), QStringLiteral("edt_DitchBottomWidth"), QStringLiteral("0.30"))
      .NotNegative()
      .Key(QStringLiteral("沟渠沟底宽度_m"))
      .Unit(QStringLiteral("m"))
      .Message(QStringLiteral("沟底宽度输入有误！"))
      .RowName(QStringLiteral("Layout_GouKuan"))
      .SkipWhenCollapsed();
  AddInput(QStringLiteral("沟渠坡度："), QStringLiteral("edt_DitchPodu"), QStringLiteral("5"))
      .NotNegative()
      .Key(QStringLiteral("沟渠坡度_千分之"))
      .Unit(QStringLiteral("‰"))
      .Message(QStringLiteral("沟渠坡度输入有误！"))
      .RowName(QStringLiteral("Layout_Podu"));
  // The side slopes are read by FillDictionary: their messages follow the style.
  edt_BianPoXiShu1 = AddInput(QStringLiteral("边坡系数1："), QStringLiteral("edt_BianPoXiShu1"), QStringLiteral("2"))
                         .NotNegative()
                         .NumericText()
                         .RowName(QStringLiteral("Layout_BianPoXiShu"))
                         .LineEdit();
  edt_BianPoXiShu2 = AddInput(QStringLiteral("边坡系数2："), QStringLiteral("edt_BianPoXiShu2"), QStringLiteral("2"))
                         .NotNegative()
                         .SameRow()
                         .NumericText()
                         .Tags(RowTag::Caption, RowTag::Control2)
                         .LineEdit();
  edt_BianPoXiShu1->setToolTip(kDitchSlopeHint);
  edt_BianPoXiShu2->setToolTip(kDitchSlopeHint);
  SetReadOrder({QStringLiteral("edt_CrudeRadio"), QStringLiteral("edt_DitchBottomWidth"),
                QStringLiteral("edt_DitchPodu"), QStringLiteral("edt_Flow"), QStringLiteral("edt_WaterDepth_In")});

  BeginResults();
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_FlowM3h"))
      .Key(QStringLiteral("沟渠排水能力_m3h"))
      .Unit(QStringLiteral("m3/h"));
  AddResult(QString(), QStringLiteral("edt_FlowLS"))
      .SameRow()
      .Key(QStringLiteral("沟渠排水能力_ls"))
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption, RowTag::Control2, RowTag::Caption4);
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_FlowM3s"))
      .Key(QStringLiteral("沟渠排水能力_m3s"))
      .Unit(QStringLiteral("m3/s"));
  edt_FlowSpeed = AddResult(QStringLiteral("平均流速："), QStringLiteral("edt_FlowSpeed"))
                      .Key(QStringLiteral("沟渠平均流速_ms"))
                      .Unit(QStringLiteral("m/s"))
                      .LineEdit();
  edt_FlowSpeed->setToolTip(QStringLiteral("V≤2.5m/s"));
  AddResult(QStringLiteral("有效水深："), QStringLiteral("edt_WaterDepth_Out"))
      .Key(QStringLiteral("沟渠有效水深_m"))
      .Unit(QStringLiteral("m"))
      .RowName(QStringLiteral("Layout_1_2"));

  TCalcRow* legendRow = AddCustomRow(QStringLiteral("Layout_Legend"), kDitchLegendSize + 4);
  auto* legend = new QLabel(legendRow);
  legend->setObjectName(QStringLiteral("img_Legend"));
  legend->setFixedSize(kDitchLegendSize, kDitchLegendSize);
  legendRow->Add(legend);
  const struct {
    const char* name;
    const char* text;
  } notes[] = {{"Txt_SpeedRule", "1、明沟最终设计尺寸需增加超高高度；"},
               {"Txt_SpeedRuleMin", "2、排水沟最小设计流速应为0.40m/s；"},
               {"Txt_SpeedRuleMax", "3、注意：明沟最终计算尺寸需自行增加超高高度"}};
  for (const auto& n : notes) {
    const QString name = QString::fromLatin1(n.name);
    TCalcRow* row = AddCustomRow(QStringLiteral("Layout_") + NameStem(name), 22);
    auto* label = new QLabel(QString::fromUtf8(n.text), row);
    label->setObjectName(name);
    label->setWordWrap(true);
    row->Add(label, 1);
  }

  CollapseRowsBy(
      cbb_CalcType,
      {{QStringLiteral("Layout_1_1"), {0}}, {QStringLiteral("Layout_1_2"), {0}}, {QStringLiteral("Layout_2_1"), {1}}});
  OnSignal(Cbb_CalcReference, &QComboBox::currentIndexChanged, [this] { Cbb_CalcReferenceChange(); });
  OnSignal(cbb_CrudeRadio, &QComboBox::currentIndexChanged, [this] { cbb_CrudeRadioChange(); });
  OnSignal(Cbb_DitchMaterial, &QComboBox::currentIndexChanged, [this] { Cbb_DitchMaterialChange(); });
  OnSignal(cbb_DitchStyle, &QComboBox::currentIndexChanged, [this] { cbb_DitchStyleChange(); });
}

void TForm03004::FormCreate() {
  TFormTemplate::FormCreate();
  Cbb_CalcReferenceChange();
  cbb_DitchStyleChange();
  MyCalcNow();
}

void TForm03004::Cbb_CalcReferenceChange() {
  const TDitchStandard& s = DitchStandard(Cbb_CalcReference->currentIndex());
  List_CrudeRadio = s.crudeRadio;
  List_MaxSpeedLimit = s.maxSpeed;
  QComboBox* crude = cbb_CrudeRadio;
  QComboBox* lining = Cbb_DitchMaterial;
  {
    const QSignalBlocker quietCrude(crude);
    const QSignalBlocker quietLining(lining);
    crude->clear();
    for (const QString& e : List_CrudeRadio) crude->addItem(EntryName(e) + QStringLiteral(" ") + EntryValue(e));
    lining->clear();
    for (const QString& e : List_MaxSpeedLimit)
      lining->addItem(EntryName(e) + QStringLiteral("(最大流速%1m/s)").arg(EntryValue(e)));
    crude->setCurrentIndex(s.crudeDefault);
    lining->setCurrentIndex(s.liningDefault);
  }
  cbb_CrudeRadioChange();
  Cbb_DitchMaterialChange();
}

void TForm03004::cbb_CrudeRadioChange() {
  const int i = cbb_CrudeRadio->currentIndex();
  if (i < 0 || i >= List_CrudeRadio.size()) return;
  // A range proposes its first number.
  Edit(QStringLiteral("edt_CrudeRadio"))
      ->setText(FloatToShortStr(GetSubFunc()->GetNumFromStr(EntryValue(List_CrudeRadio[i]), true)));
}

void TForm03004::Cbb_DitchMaterialChange() {
  const int i = Cbb_DitchMaterial->currentIndex();
  if (i < 0 || i >= List_MaxSpeedLimit.size()) return;
  Control<QLabel>(QStringLiteral("Txt_SpeedRuleMax"))
      ->setText(QStringLiteral("3、当水深为(0.4m,1.0m]时,最大设计流速为") + EntryValue(List_MaxSpeedLimit[i]) +
                QStringLiteral("m/s。"));
}

void TForm03004::cbb_DitchStyleChange() {
  const int style = cbb_DitchStyle->currentIndex();
  QLabel* label1 = Control<QLabel>(QStringLiteral("lbl_BianPoXiShu1"));
  QLabel* label2 = Control<QLabel>(QStringLiteral("lbl_BianPoXiShu2"));
  QLineEdit* edit2 = edt_BianPoXiShu2;
  if (style == 0) {
    SetRowHeight(QStringLiteral("Layout_BianPoXiShu"), 0);
    label2->hide();
    edit2->hide();
  } else if (DitchHasTwoSlopes(style)) {
    if (edit2->isHidden()) {
      SetRowHeight(QStringLiteral("Layout_BianPoXiShu"), TCalcRow::ShownHeight);
      label2->show();
      edit2->show();
      label1->setText(QStringLiteral("边坡系数1："));
    }
  } else {
    SetRowHeight(QStringLiteral("Layout_BianPoXiShu"), TCalcRow::ShownHeight);
    label2->hide();
    edit2->hide();
    label1->setText(QStringLiteral("边坡系数："));
  }
  SetRowHeight(QStringLiteral("Layout_GouKuan"), style <= 2 ? TCalcRow::ShownHeight : 0);
  Control<QLabel>(QStringLiteral("img_Legend"))->setPixmap(DrawDitchLegend(style));
}

bool TForm03004::FillDictionary(TParamDict& dict) {
  const int style = cbb_DitchStyle->currentIndex();
  // The triangles have no bottom.
  dict.TryAdd(QStringLiteral("沟渠沟底宽度_m"), 0.0);
  double m1 = 0, m2 = 0;
  if (DitchHasTwoSlopes(style)) {
    if (!ReadNumber(edt_BianPoXiShu1, QStringLiteral("边坡系数1输入有误！") + kDitchSlopeTail, m1)) return false;
    if (!ReadNumber(edt_BianPoXiShu2, QStringLiteral("边坡系数2输入有误！") + kDitchSlopeTail, m2)) return false;
  } else if (style != 0) {
    if (!ReadNumber(edt_BianPoXiShu1, QStringLiteral("边坡系数输入有误！") + kDitchSlopeTail, m1)) return false;
    m2 = style == 3 ? 0 : m1;
  }
  dict.Add(QStringLiteral("边坡系数1"), m1);
  dict.Add(QStringLiteral("边坡系数2"), m2);
  return true;
}

void TForm03004::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // The computed velocity and depth are judged, not their rounded texts.
  const double v = dict.F(QStringLiteral("沟渠平均流速_ms"));
  const double H = dict.F(QStringLiteral("沟渠有效水深_m"));
  const double vc = dict.F(QStringLiteral("沟渠修正后最大流速_ms"));
  const TDitchDepthBand band = DitchDepthBandOf(H);
  const QString rule = band.ruleFormat.arg(band.band, QString::number(vc, 'f', 2));
  QLineEdit* speed = edt_FlowSpeed;
  // vc is a product (0.8 × 1.4 = 1.1199999999999999): a velocity equal to it keeps the rule.
  const bool keeps = AtMostWithinNoise(v, vc);
  SetEditFontColor(speed, keeps ? kFontBlack : kFontRed);
  speed->setToolTip(rule);
  Control<QLabel>(QStringLiteral("Txt_SpeedRuleMax"))->setText(rule);
}

void TForm03004::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const bool byFlow = dict.I(QStringLiteral("沟渠计算类型ID")) == 0;
  List_Repeat << BookSection(QStringLiteral("根据流量计算水深"), byFlow)
              << BookSection(QStringLiteral("根据水深计算流量"), !byFlow);
}

QPixmap DrawDitchLegend(int style) {
  const int S = kDitchLegendSize;
  QPixmap pm(S, S);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Ground line at the top, the section below it; water up to `surface`.
  const double top = 30, bottom = 110, surface = 55;
  // Left and right wall runs (horizontal extent over the full depth) and the bottom width.
  double left = 0, right = 0, width = 0;
  switch (style) {
    case 0: width = 70; break;
    case 1: width = 40, left = right = 30; break;
    case 2: width = 40, left = 15, right = 45; break;
    case 3: left = 0, right = 70; break;
    case 4: left = right = 45; break;
    default: left = 25, right = 60; break;
  }
  const double x0 = (S - (left + width + right)) / 2;
  const QPointF tl(x0, top), bl(x0 + left, bottom), br(x0 + left + width, bottom), tr(x0 + left + width + right, top);
  auto at = [&](const QPointF& a, const QPointF& b, double y) {
    return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
  };
  QPolygonF water;
  water << at(tl, bl, surface) << bl << br << at(tr, br, surface);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 200, 240));
  p.drawPolygon(water);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.drawLine(QPointF(4, top), tl);
  p.drawPolyline(QPolygonF() << tl << bl << br << tr);
  p.drawLine(tr, QPointF(S - 4, top));
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawLine(at(tl, bl, surface), at(tr, br, surface));

  // Dimensions: the depth H at the right, the bottom width W under the section, the slopes m.
  QFont f = p.font();
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(QPen(QColor(200, 40, 40), 1));
  const double hx = S - 12;
  p.drawLine(QPointF(hx, surface), QPointF(hx, bottom));
  p.drawLine(QPointF(hx - 3, surface), QPointF(hx + 3, surface));
  p.drawLine(QPointF(hx - 3, bottom), QPointF(hx + 3, bottom));
  p.drawText(QPointF(hx - 12, (surface + bottom) / 2 + 4), QStringLiteral("H"));
  if (width > 0) {
    p.drawLine(QPointF(bl.x(), bottom + 12), QPointF(br.x(), bottom + 12));
    p.drawText(QPointF((bl.x() + br.x()) / 2 - 5, bottom + 26), QStringLiteral("W"));
  }
  if (left > 0)
    p.drawText(QPointF(x0 + left / 2 - 16, (top + bottom) / 2 + 4),
               DitchHasTwoSlopes(style) ? QStringLiteral("m1") : QStringLiteral("m"));
  if (right > 0)
    p.drawText(QPointF(br.x() + right / 2 + 4, (top + bottom) / 2 + 4),
               DitchHasTwoSlopes(style) ? QStringLiteral("m2") : QStringLiteral("m"));
  p.setPen(Qt::black);
  p.drawText(QRectF(0, S - 18, S, 16), Qt::AlignCenter, kDitchStyles.value(style));
  return pm;
}

void RegisterUnit03004() {
  RegisterCalculator<TForm03004>(3004, QStringLiteral("排水明沟(渠)计算"), QStringLiteral("排水明沟(渠)计算"));
}
