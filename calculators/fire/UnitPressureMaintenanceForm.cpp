#include "calculators/fire/UnitPressureMaintenanceForm.h"

#include "PanelHosts.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitSubFunc.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

const QString kWenYaTypeCombo = QStringLiteral("cbb_WenYaType");
const QString kWenYaP0Combo = QStringLiteral("ComboEdt_P0");
// The labels' size as drawn, and the least they are shown at (the schematic scrolls below that).
constexpr int kWenYaLabelPixels = 12;
constexpr int kWenYaLeastLabelPixels = 11;

// A vertical dimension line from y0 to y1 at x with arrow heads and its name beside it.
void WenYaDimensionLine(QPainter& g, double x, double y0, double y1, const QString& name) {
  g.drawLine(QPointF(x, y0), QPointF(x, y1));
  const double a = 5;
  const double dir = y1 > y0 ? 1 : -1;
  g.drawLine(QPointF(x, y0), QPointF(x - a, y0 + a * dir));
  g.drawLine(QPointF(x, y0), QPointF(x + a, y0 + a * dir));
  g.drawLine(QPointF(x, y1), QPointF(x - a, y1 - a * dir));
  g.drawLine(QPointF(x, y1), QPointF(x + a, y1 - a * dir));
  g.drawLine(QPointF(x - 12, y0), QPointF(x + 12, y0));
  g.drawLine(QPointF(x - 12, y1), QPointF(x + 12, y1));
  g.drawText(QRectF(x + 6, (y0 + y1) / 2 - 10, 60, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
}

// A box with its name inside.
void WenYaBox(QPainter& g, const QRectF& r, const QString& name) {
  g.drawRect(r);
  g.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, name);
}

}  // namespace

QPixmap DrawWenYaSchematic(bool bottom, const QString& point, const QString& caption, QSize size, double scale,
                           qreal pixelRatio) {
  // Drawn, not scaled from a bitmap: lines and labels are sharp at any scale and pixel ratio.
  QPixmap pix(QSize(static_cast<int>(std::ceil(size.width() * scale * pixelRatio)),
                    static_cast<int>(std::ceil(size.height() * scale * pixelRatio))));
  pix.setDevicePixelRatio(pixelRatio);
  pix.fill(Qt::white);
  QPainter g(&pix);
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.scale(scale, scale);
  QFont f = g.font();
  f.setPixelSize(kWenYaLabelPixels);
  g.setFont(f);
  const double w = size.width(), h = size.height();
  const QPen thin(Qt::black, 1), pipe(QColor(0xC0, 0x20, 0x20), 3), water(QColor(0x20, 0x60, 0xD0), 1);

  // The building: roof at 12 %, ground at 82 % of the height; the pump room under the ground.
  const double roof = h * 0.16, ground = h * 0.80, pumpFloor = h * 0.93;
  const double left = w * 0.08, right = w * 0.62;
  g.setPen(thin);
  g.drawRect(QRectF(left, roof, right - left, ground - roof));
  g.drawLine(QPointF(0, ground), QPointF(w, ground));
  g.drawText(QRectF(left, ground + 2, 120, 16), Qt::AlignLeft, QStringLiteral("室外地面"));

  // The roof tank, its lowest and highest effective levels (H2 between them).
  const QRectF tank(left + (right - left) * 0.15, h * 0.03, (right - left) * 0.35, roof - h * 0.03 - 2);
  WenYaBox(g, tank, QString());
  const double topLevel = tank.top() + tank.height() * 0.25, lowLevel = tank.bottom() - tank.height() * 0.15;
  g.setPen(water);
  g.drawLine(QPointF(tank.left(), topLevel), QPointF(tank.right(), topLevel));
  g.drawLine(QPointF(tank.left(), lowLevel), QPointF(tank.right(), lowLevel));
  g.setPen(thin);
  g.drawText(QRectF(tank.left(), tank.top(), tank.width(), topLevel - tank.top()), Qt::AlignCenter,
             QStringLiteral("高位消防水箱"));
  WenYaDimensionLine(g, tank.left() - 18, topLevel, lowLevel, QStringLiteral("H2"));

  // The riser and the most unfavourable point near the top floor.
  const double riserX = right - (right - left) * 0.22;
  const double pointY = roof + (ground - roof) * 0.12;
  g.setPen(pipe);
  g.drawLine(QPointF(riserX, tank.bottom()), QPointF(riserX, pumpFloor - 20));
  g.drawLine(QPointF(tank.center().x(), tank.bottom()), QPointF(riserX, tank.bottom()));
  g.setPen(thin);
  g.setBrush(Qt::black);
  g.drawEllipse(QPointF(riserX, pointY), 4, 4);
  g.setBrush(Qt::NoBrush);
  g.drawText(QRectF(riserX + 8, pointY - 18, w - riserX - 8, 16), Qt::AlignLeft, point);

  // The fire pump with its pressure switch in the pump room.
  const QRectF pump(riserX - 45, pumpFloor - 34, 60, 30);
  WenYaBox(g, pump, QStringLiteral("消防水泵"));
  const double pumpSwitchY = pump.top();
  g.drawText(QRectF(pump.right() + 4, pumpSwitchY - 2, 110, 16), Qt::AlignLeft, QStringLiteral("压力开关"));

  // The jockey unit: beside the roof tank (top) or in the pump room (bottom).
  const QRectF unit = bottom ? QRectF(left + 10, pumpFloor - 34, 80, 30)
                             : QRectF(tank.right() + 6, tank.bottom() - 30, riserX - tank.right() - 12, 28);
  WenYaBox(g, unit, QStringLiteral("稳压设备"));
  const double unitSwitchY = unit.top();

  const double dimX = right + (w - right) * 0.35;
  g.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  g.drawLine(QPointF(riserX, pointY), QPointF(dimX + 12, pointY));
  g.drawLine(QPointF(pump.right(), pumpSwitchY), QPointF(dimX + 12, pumpSwitchY));
  g.setPen(thin);
  if (!bottom) {
    // H1: switch of the unit down to the point; H': the point down to the fire pump's switch.
    g.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    g.drawLine(QPointF(unit.right(), unitSwitchY), QPointF(dimX + 12, unitSwitchY));
    g.setPen(thin);
    WenYaDimensionLine(g, dimX, unitSwitchY, pointY, QStringLiteral("H1"));
    WenYaDimensionLine(g, dimX, pointY, pumpSwitchY, QStringLiteral("H'"));
  } else {
    // H'': the point down to the unit's switch; H3: the tank's highest level down to it.
    const double dimX2 = right + (w - right) * 0.7;
    g.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    g.drawLine(QPointF(tank.right(), topLevel), QPointF(dimX2 + 12, topLevel));
    g.drawLine(QPointF(unit.right(), unitSwitchY), QPointF(dimX2 + 12, unitSwitchY));
    g.setPen(thin);
    WenYaDimensionLine(g, dimX, pointY, pumpSwitchY, QStringLiteral("H''"));
    WenYaDimensionLine(g, dimX2, topLevel, unitSwitchY, QStringLiteral("H3"));
  }
  g.drawText(QRectF(0, h - 18, w, 16), Qt::AlignCenter, caption);
  return pix;
}

TPressureMaintenanceForm::TPressureMaintenanceForm(TWenYaTwin twin) : twin_(std::move(twin)) {
  if (!twin_.book.isEmpty()) SetBookResource(twin_.book);
  SetFormulaRoutine(twin_.routine);
  SetClearResultsOnCalc(false);
  SetPassEmptySpecialList(true);

  AddCombo(QStringLiteral("稳压设备类型："), kWenYaTypeCombo,
           {QStringLiteral("稳压设备上置"), QStringLiteral("稳压设备下置")}, 0)
      .AsText()
      .Key(QStringLiteral("稳压设备类型"))
      .Tags(RowTag::Caption, RowTag::Control2);  // a column of its own: the row also holds the button
  auto* show = new TQKColorButton;
  show->setObjectName(QStringLiteral("btn_ShowShiYiTu"));
  show->setText(QStringLiteral("示意图"));
  // Sized to its three characters: the type combo beside it keeps room for its whole text.
  show->setFixedSize(64, 27);
  RowByName(QStringLiteral("Layout_WenYaType"))->Add(show);
  AddKey(QStringLiteral("稳压设备类型ID"), [this] { return TValue(Bottom() ? 1 : 0); });
  rowH_ = AddInput(QStringLiteral("净高H'(见示意图)："), QStringLiteral("edt_H"), QStringLiteral("58.60"))
              .AnySign()
              .Key(QStringLiteral("净高H_m"))
              .CaptionName(QStringLiteral("lbl_H_Pian"))
              .Unit(QStringLiteral("m"));
  // Stored as 净高H1_m; FillDictionary names it 净高H3_m for bottom-mounted equipment.
  rowH1_ = AddInput(QStringLiteral("净高H1(见示意图)："), QStringLiteral("edt_H1"), QStringLiteral("6.70"))
               .AnySign()
               .Key(QStringLiteral("净高H1_m"))
               .CaptionName(QStringLiteral("lbl_H1_OR_H3"))
               .Unit(QStringLiteral("m"));
  AddInput(QStringLiteral("水箱有效水深H2："), QStringLiteral("edt_H2"), QStringLiteral("1.85"))
      .NotNegative()
      .Key(QStringLiteral("消防水箱有效水深H2_m"))
      .Message(QStringLiteral("高位消防水箱有效水深H2输入有误！"))
      .Unit(QStringLiteral("m"));
  AddInput(QStringLiteral("稳压泵出流量qb："), QStringLiteral("edt_qb"), QStringLiteral("1.0"))
      .NotNegative()
      .Key(QStringLiteral("稳压泵出流量_ls"))
      .Message(QStringLiteral("稳压泵出流量qb输入有误！"))
      .Unit(QStringLiteral("L/s"));
  Edit(QStringLiteral("edt_qb"))->setToolTip(QStringLiteral("按设计流量的1%~3%，且≮1L/s,一般1~3L/s"));
  AddInput(QStringLiteral("稳压泵启泵次数n："), QStringLiteral("edt_n"), QStringLiteral("6"))
      .Positive()
      .Key(QStringLiteral("稳压泵1h启动次数"))
      .Message(QStringLiteral("稳压泵小时启泵次数n输入有误！"))
      .Unit(QStringLiteral("次/h"));
  AddInput(QStringLiteral("气压水罐容积系数β："), QStringLiteral("edt_beita"), QStringLiteral("1.05"))
      .NotNegative()
      .Key(QStringLiteral("气压水罐容积系数"))
      .Message(QStringLiteral("气压水罐容积系数β输入有误！"));
  AddInput(QStringLiteral("气压水罐安全系数αa："), QStringLiteral("edt_aa"), QStringLiteral("1.00"))
      .NotNegative()
      .Key(QStringLiteral("气压水罐安全系数"))
      .Message(QStringLiteral("气压水罐安全系数αa输入有误！"));
  AddInput(QStringLiteral("气压水罐内压力比αb："), QStringLiteral("edt_ab"), QStringLiteral("0.80"))
      .NotNegative()
      .Key(QStringLiteral("气压水罐内工作压力比"))
      .Message(QStringLiteral("气压水罐内工作压力比αb输入有误！"))
      // The tank's volume divides by 1 - αb and the stop pressure by αb: only a ratio strictly
      // between them gives a tank at all.
      .Check([](double ab) { return ab > 0 && ab < 1; }, QStringLiteral("气压水罐内工作压力比αb输入有误！"));
  for (const char* name : {"edt_aa", "edt_ab"}) {
    const QString hint =
        QLatin1String(name) == QLatin1String("edt_aa") ? QStringLiteral("1.0~1.30") : QStringLiteral("0.65~0.85");
    Edit(QLatin1String(name))->setPlaceholderText(hint);
    Edit(QLatin1String(name))->setToolTip(hint);
  }
  // Free text with a list, read for top-mounted equipment only (bottom-mounted computes it). Its
  // unit stays MPa. A pre-charge is a pressure above the atmosphere's.
  AddCombo(QStringLiteral("气压水罐充气压力P0："), kWenYaP0Combo,
           {QStringLiteral("0.16"), QStringLiteral("0.24"), QStringLiteral("0.32"), QStringLiteral("0.38"),
            QStringLiteral("0.45"), QStringLiteral("0.55"), QStringLiteral("0.65"), QStringLiteral("0.75"),
            QStringLiteral("0.85"), QStringLiteral("0.95")},
           0)
      .TypedNumber()
      .Positive()
      .Key(QStringLiteral("气压水罐充气压力_mpa"))
      .Message(QStringLiteral("气压水罐充气压力P0输入有误！"))
      .SkipWhen([this] { return Bottom(); })
      .Unit(QStringLiteral("MPa"), QStringLiteral("lbl_UnitP0NOCHANGE"));

  BeginResults();
  AddResult(QStringLiteral("稳压泵启泵压力Ps1："), QStringLiteral("edt_Ps1"))
      .PressureKey(QStringLiteral("稳压泵启泵压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("稳压泵停泵压力Ps2："), QStringLiteral("edt_PS2"))
      .PressureKey(QStringLiteral("稳压泵停泵压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("稳压泵扬程Ps："), QStringLiteral("edt_Ps"))
      .PressureKey(QStringLiteral("稳压泵扬程_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("消防泵启泵压力P："), QStringLiteral("edt_P")).Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("气压罐调节容积Vq2："), QStringLiteral("edt_Vq2"))
      .Key(QStringLiteral("气压水罐调节容积_l"))
      .Unit(QStringLiteral("L"));
  AddResult(QStringLiteral("气压水罐总容积Vq："), QStringLiteral("edt_Vq"))
      .Key(QStringLiteral("气压水罐总容积_l"))
      .Unit(QStringLiteral("L"));
  AddResult(QStringLiteral("气压水罐充气压力P0："), QStringLiteral("edt_P0_Out")).Unit(QStringLiteral("MPa"));

  if (!twin_.hintH.isEmpty()) Edit(QStringLiteral("edt_H"))->setToolTip(twin_.hintH);
  if (!twin_.hintH1.isEmpty()) Edit(QStringLiteral("edt_H1"))->setToolTip(twin_.hintH1);

  schematic_ = AddSidePanel({.panel = QStringLiteral("Layout_QueryA"),
                             .title = QStringLiteral("lbl_ShiYiTu_Title"),
                             .close = QStringLiteral("btn_CloseA")},
                            QStringLiteral("稳压设备上置示意图"));
  legend_ = new QLabel;
  legend_->setObjectName(QStringLiteral("img_Legend"));
  legend_->setAlignment(Qt::AlignCenter);
  legend_->setMinimumSize(1, 1);
  schematic_->Body()->addWidget(legend_, 1);
  schematic_->BodyScroll()->installEventFilter(this);
  TQKColorButton* ok = schematic_->AddButton(QStringLiteral("btn_OKA"), QStringLiteral("确  定"));
  OnSignal(ok, &QAbstractButton::clicked, [this] { schematic_->Close(); });
  OnSignal(show, &QAbstractButton::clicked, [this] { btn_ShowShiYiTuMouseUp(); });
  OnSignal(Combo(kWenYaTypeCombo), &QComboBox::currentIndexChanged, [this] { cbb_WenYaTypeChange(); });
}

bool TPressureMaintenanceForm::Bottom() const { return Combo(kWenYaTypeCombo)->currentIndex() == 1; }

void TPressureMaintenanceForm::cbb_WenYaTypeChange() {
  const bool bottom = Bottom();
  SetRowHeight(QStringLiteral("Layout_P0"), bottom ? 0.01 : 31);
  SetRowHeight(QStringLiteral("Layout_P0_Out"), bottom ? 31 : 0.01);
  Control<QLabel>(QStringLiteral("lbl_H_Pian"))
      ->setText(bottom ? QStringLiteral("净高H''(见示意图)：") : QStringLiteral("净高H'(见示意图)："));
  Control<QLabel>(QStringLiteral("lbl_H1_OR_H3"))
      ->setText(bottom ? QStringLiteral("净高H3(见示意图)：") : QStringLiteral("净高H1(见示意图)："));
  // The input messages name the heights of the type chosen.
  rowH_->Message(bottom ? twin_.point + QStringLiteral("到下置式稳压设备处压力开关净高H''输入有误！")
                        : twin_.point + QStringLiteral("到消防水泵处压力开关净高H'输入有误！"));
  rowH1_->Message(bottom ? QStringLiteral("高位消防水箱最高有效水位到下置式稳压设备处压力开关净高H3输入有误！")
                         : QStringLiteral("上置式稳压设备处压力开关到") + twin_.point +
                               QStringLiteral("净高H1输入有误！"));
}

void TPressureMaintenanceForm::btn_ShowShiYiTuMouseUp() {
  const bool bottom = Bottom();
  schematic_->TitleLabel()->setText(bottom ? QStringLiteral("稳压设备下置示意图")
                                           : QStringLiteral("稳压设备上置示意图"));
  schematic_->Open();
  LayOutNow(schematic_->parentWidget());
  FitSchematic();
}

void TPressureMaintenanceForm::FitSchematic() {
  if (!schematic_->IsOpen()) return;
  const bool bottom = Bottom();
  const QSize natural = bottom ? twin_.bottomSize : twin_.topSize;
  // As large as the panel shows whole, never larger than drawn, and never so small that its
  // labels cannot be read: below that the panel scrolls.
  const QMargins m = schematic_->Body()->contentsMargins();
  const QSize room = schematic_->BodyScroll()->maximumViewportSize().shrunkBy(m) - QSize(5, 5);
  const double fit = std::min({1.0, room.width() / double(natural.width()), room.height() / double(natural.height())});
  const double scale = std::max(fit, kWenYaLeastLabelPixels / double(kWenYaLabelPixels));
  const qreal ratio = legend_->devicePixelRatioF();
  const QPixmap picture = DrawWenYaSchematic(
      bottom, twin_.point, twin_.pictureTitle + (bottom ? QStringLiteral("下置") : QStringLiteral("上置")), natural,
      scale, ratio);
  legend_->setMinimumSize(picture.deviceIndependentSize().toSize());
  legend_->setPixmap(picture);
}

bool TPressureMaintenanceForm::eventFilter(QObject* watched, QEvent* event) {
  // A window resized while the schematic shows draws it again for its new room.
  if (schematic_ && watched == schematic_->BodyScroll() && event->type() == QEvent::Resize)
    Guarded([this] { FitSchematic(); });
  return TFormTemplate::eventFilter(watched, event);
}

void TPressureMaintenanceForm::FormCreate() {
  TFormTemplate::FormCreate();
  // The sprinkler twin shares the hydrant twin's book and names its own point in it.
  if (twin_.point != QStringLiteral("最不利消火栓栓口"))
    s_CalcBook.replace(QStringLiteral("最不利消火栓栓口"), twin_.point);
  cbb_WenYaTypeChange();
  MyCalcNow();
}

bool TPressureMaintenanceForm::FillDictionary(TParamDict& dict) {
  if (Bottom()) {
    // The lower height is H3 for bottom-mounted equipment: renamed in place, order kept.
    TParamDict renamed;
    for (const auto& [key, v] : dict.items())
      renamed.Add(key == QStringLiteral("净高H1_m") ? QStringLiteral("净高H3_m") : key, v);
    dict = renamed;
    return true;
  }
  return true;
}

void TPressureMaintenanceForm::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  TSubFunc* sub = GetSubFunc();
  const auto shown = [&](const QString& pattern) {
    return sub->GetRoundFloatStr(dict.F(sub->GetPressureDicName(pattern)), -1);
  };
  Edit(QStringLiteral("edt_P"))
      ->setText(shown(QStringLiteral("消防泵启泵压力A_%s")) + u'~' + shown(QStringLiteral("消防泵启泵压力B_%s")));
  if (Bottom()) Edit(QStringLiteral("edt_P0_Out"))->setText(shown(QStringLiteral("气压水罐充气压力_%s")));
}

void TPressureMaintenanceForm::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool bottom = Bottom();
  const QString shown = bottom ? QStringLiteral("下置计算") : QStringLiteral("上置计算");
  const QString dropped = bottom ? QStringLiteral("上置计算") : QStringLiteral("下置计算");
  List_Repeat << BookSection(shown, true) << BookSection(dropped, false);
}
