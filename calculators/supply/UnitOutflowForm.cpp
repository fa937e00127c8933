#include "calculators/supply/UnitOutflowForm.h"

#include "DictKeys.h"
#include "UnitFitPicture.h"

#include "UnitOptionFunc.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QString kHeadKeys[] = {QStringLiteral("压力_mpa"), QStringLiteral("压力_kpa"), QStringLiteral("压力_mh2o")};
constexpr int kLegendWidth = 250;
constexpr int kLegendHeight = 220;
}  // namespace

TOutflowForm::TOutflowForm(Opening opening) : opening_(opening) {
  // A calculation writes the results it computes and leaves the others; a refused one empties them all.
  SetClearResultsOnCalc(false);
}

void TOutflowForm::AddHeadRow(const QString& defaultText) {
  // Read as text here and parsed in FillDictionary, after the opening's own inputs.
  AddInput(QStringLiteral("压力H："), QStringLiteral("edt_Pressure"), defaultText)
      .NotNegative()
      .NumericText()
      .Message(QStringLiteral("压力输入有误！"))
      .UnitCombo(QStringLiteral("cbb_PressureType"),
                 {{QStringLiteral("MPa"), kHeadKeys[0]},
                  {QStringLiteral("kPa"), kHeadKeys[1]},
                  {QStringLiteral("mH2O"), kHeadKeys[2]}},
                 2);
}

void TOutflowForm::AddOutflowResults() {
  BeginResults();
  AddFlowResults();
  AddResult(QStringLiteral("流速："), QStringLiteral("edt_FlowSpeed"))
      .Key(QStringLiteral("流速_ms"))
      .Unit(QStringLiteral("m/s"));

  TCalcRow* legendRow = AddCustomRow(QStringLiteral("Layout_Legend"), kLegendHeight + 4);
  auto* caption = new QLabel(QStringLiteral("示意图："), legendRow);
  caption->setObjectName(QStringLiteral("lbl_Legend"));
  caption->setProperty("tag", RowTag::Caption);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  legendRow->Add(caption);
  // Shrunk to the room beside its caption when the page is narrow, never cut.
  auto* picture = new TFitPicture(DrawOutflowLegend(opening_), legendRow);
  picture->setObjectName(QStringLiteral("img_Legend"));
  legendRow->Add(picture, 1);

  TCalcRow* infoRow = AddCustomRow(QStringLiteral("Layout_Info"));
  auto* info = new QLabel(infoRow);
  info->setObjectName(QStringLiteral("Txt_info"));
  info->setWordWrap(true);
  infoRow->Add(info, 1);
}

bool TOutflowForm::FillDictionary(TParamDict& dict) {
  QLineEdit* head = Edit(QStringLiteral("edt_Pressure"));
  double H = 0;
  if (!ReadNumber(head, QStringLiteral("压力输入有误！"), H)) return false;
  const int unit = qBound(0, Combo(QStringLiteral("cbb_PressureType"))->currentIndex(), 2);
  const TParamDict typed = dict;
  dict.Clear();
  dict.Add(DictKey::Gravity, GetOptionFunc()->Const_g_ms2);
  AddOpeningKeys(typed, dict);
  dict.Add(kHeadKeys[unit], H);
  return true;
}

QPixmap DrawOutflowLegend(TOutflowForm::Opening opening) {
  QPixmap pm(kLegendWidth, kLegendHeight);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor water(150, 200, 240);
  const QColor wall(60, 60, 60);
  const QColor mark(200, 40, 40);

  // The tank: open at the top, water up to the free surface.
  const int left = 20, right = 130, top = 30, bottom = 190, surface = 55;
  const int axis = 150;  // centre line of the opening
  p.fillRect(QRect(left, surface, right - left, bottom - surface), water);
  p.setPen(QPen(wall, 4));
  p.drawLine(left, top, left, bottom);
  p.drawLine(left, bottom, right, bottom);
  p.drawLine(right, top, right, axis - 9);
  p.drawLine(right, axis + 9, right, bottom);

  // The free surface and its triangle mark.
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawLine(left + 2, surface, right - 2, surface);
  QPolygon tri;
  tri << QPoint(60, surface - 1) << QPoint(54, surface - 9) << QPoint(66, surface - 9);
  p.setBrush(Qt::darkBlue);
  p.drawPolygon(tri);
  p.setBrush(Qt::NoBrush);

  int outlet = right;
  if (opening == TOutflowForm::Opening::Nozzle) {
    // A short pipe stub of length 3-4 d, flowing full at its outlet.
    outlet = right + 34;
    p.fillRect(QRect(right, axis - 7, outlet - right, 14), water);
    p.setPen(QPen(wall, 3));
    p.drawLine(right, axis - 9, outlet, axis - 9);
    p.drawLine(right, axis + 9, outlet, axis + 9);
  }

  // The jet: a parabola falling away from the opening (contracted after an orifice).
  const int half = opening == TOutflowForm::Opening::Nozzle ? 7 : 5;
  QPainterPath jet;
  jet.moveTo(outlet, axis - half);
  jet.cubicTo(outlet + 40, axis - half, outlet + 60, axis + 10, outlet + 75, axis + 55);
  jet.lineTo(outlet + 63, axis + 58);
  jet.cubicTo(outlet + 50, axis + 20, outlet + 35, axis + half, outlet, axis + half);
  jet.closeSubpath();
  p.fillPath(jet, water);
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawPath(jet);

  // The head H from the free surface down to the axis of the opening.
  p.setPen(QPen(mark, 1, Qt::DashLine));
  p.drawLine(left + 4, axis, right - 4, axis);
  p.setPen(QPen(mark, 1.5));
  const int hx = 100;
  p.drawLine(hx, surface + 2, hx, axis - 2);
  QPolygon up, down;
  up << QPoint(hx, surface + 1) << QPoint(hx - 4, surface + 9) << QPoint(hx + 4, surface + 9);
  down << QPoint(hx, axis - 1) << QPoint(hx - 4, axis - 9) << QPoint(hx + 4, axis - 9);
  p.setBrush(mark);
  p.drawPolygon(up);
  p.drawPolygon(down);
  p.setBrush(Qt::NoBrush);

  QFont f = p.font();
  f.setPixelSize(14);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(mark);
  p.drawText(QPoint(hx + 7, (surface + axis) / 2 + 5), QStringLiteral("H"));
  p.setPen(Qt::black);
  p.drawText(QPoint(outlet + 18, axis - 14), QStringLiteral("u, Q"));
  f.setItalic(false);
  f.setPixelSize(12);
  p.setFont(f);
  p.drawText(QRect(0, 196, kLegendWidth, 20), Qt::AlignCenter,
             opening == TOutflowForm::Opening::Nozzle ? QStringLiteral("管嘴出流") : QStringLiteral("孔口出流"));
  return pm;
}
