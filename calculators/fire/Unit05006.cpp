#include "calculators/fire/Unit05006.h"

#include "DictKeys.h"
#include "NoiseCompare.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitFitPicture.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/fire/Unit05006Func.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// One hose type: resistance coefficient, hose diameter (mm) and the book's name after the length.
struct THoseType {
  double Ad;
  int D;
  const char16_t* name;
};
constexpr THoseType kHoseTypes[] = {
    {0.01501, 50, u"米口径50mm麻织水带"}, {0.00677, 50, u"米口径50mm衬胶水带"}, {0.00430, 65, u"米口径65mm麻织水带"},
    {0.00172, 65, u"米口径65mm衬胶水带"}, {0.00150, 80, u"米口径80mm麻织水带"}, {0.00075, 80, u"米口径80mm衬胶水带"},
};
// Least dense column of each correction choice, m.
constexpr int kColumnMinimum[] = {0, 10, 13};

}  // namespace

TForm05006::TForm05006() {
  SetFormulaRoutine(Unit05006Func::Calc);
  SetClearResultsOnCalc(false);

  const QString heightMessage = QStringLiteral("着火点离地高度输入有误！\r\n注意：高度不宜小于1m");
  AddInput(QStringLiteral("着火点离地高度："), QStringLiteral("edt_FirePointHeight"), QStringLiteral("4.5"))
      .Key(QStringLiteral("最高着火点离地面高度_m"))
      .Message(heightMessage)
      .Check([](double h) { return h >= 1; }, heightMessage)
      .Positive()
      .Unit(QStringLiteral("m"));
  TRowRef angle = AddInput(QStringLiteral("水枪倾角："), QStringLiteral("edt_WaterGunAngle"), QStringLiteral("45"))
                      .AnySign()
                      .Key(QStringLiteral("水枪上倾角_度"))
                      .Message(QStringLiteral("水枪倾角输入有误！"))
                      // An upward angle: the column length divides by sin α, which is 0 at 0°
                      // and gives no upward column below it or past the vertical.
                      .Check([](double a) { return a > 0 && a <= 90; }, QStringLiteral("水枪倾角输入有误！"))
                      .Unit(QStringLiteral("°"));
  angle.Desc().control->setToolTip(QStringLiteral("一般为45°，最大不应超过60°"));
  AddCombo(
      QStringLiteral("水枪喷嘴口径："), QStringLiteral("cbb_WaterGunDiameter"),
      {QStringLiteral("13"), QStringLiteral("16"), QStringLiteral("19"), QStringLiteral("22"), QStringLiteral("25")}, 2)
      .Unit(QStringLiteral("mm"));
  AddCombo(QStringLiteral("消防水带类型："), QStringLiteral("cbb_FireHoseType"),
           {QStringLiteral("50mm麻织 0.01501"), QStringLiteral("50mm衬胶 0.00677"), QStringLiteral("65mm麻织 0.00430"),
            QStringLiteral("65mm衬胶 0.00172"), QStringLiteral("80mm麻织 0.00150"), QStringLiteral("80mm衬胶 0.00075")},
           3);
  AddInput(QStringLiteral("消防水带长度："), QStringLiteral("edt_FireHoseLength"), QStringLiteral("25"))
      .Key(QStringLiteral("消防水带长度_m"))
      .Message(QStringLiteral("消防水带长度输入有误！"))
      .Positive()
      .Unit(QStringLiteral("m"));
  AddCombo(QStringLiteral("充实水柱校正："), QStringLiteral("cbb_FullWaterColumnLengthLimit"),
           {QStringLiteral("不校正"), QStringLiteral("自动校正不小于10m"), QStringLiteral("自动校正不小于13m")}, 1);
  // What the combos stand for, after the typed inputs.
  const auto hoseType = [this]() -> const THoseType& {
    const int hose = Combo(QStringLiteral("cbb_FireHoseType"))->currentIndex();
    if (hose < 0 || hose >= int(std::size(kHoseTypes))) throw TCalcError(QStringLiteral("未知的消防水带类型"));
    return kHoseTypes[hose];
  };
  AddKey(QStringLiteral("水枪喷嘴直径_mm"), [this] {
    int d = 0;
    if (!TryParseStrictInt(TrimWs(Combo(QStringLiteral("cbb_WaterGunDiameter"))->currentText()), d))
      throw TCalcError(QStringLiteral("水枪喷嘴口径有误"));
    return TValue(d);
  });
  AddKey(QStringLiteral("消防水带类型"), [this, hoseType] {
    return TValue(QStringLiteral("长") + TrimWs(Edit(QStringLiteral("edt_FireHoseLength"))->text()) +
                  QString::fromUtf16(hoseType().name));
  });
  AddKey(QStringLiteral("消防水带阻力系数"), [hoseType] { return TValue(hoseType().Ad); });
  AddKey(QStringLiteral("消防水带直径_mm"), [hoseType] { return TValue(hoseType().D); });
  AddKey(QStringLiteral("充实水柱长度最小值_m"), [this] {
    const int limit = Combo(QStringLiteral("cbb_FullWaterColumnLengthLimit"))->currentIndex();
    if (limit < 0 || limit >= int(std::size(kColumnMinimum))) throw TCalcError(QStringLiteral("未知的充实水柱校正"));
    return TValue(kColumnMinimum[limit]);
  });
  // The reaction in newtons is the one in kilograms times g.
  AddKey(DictKey::Gravity, [] { return TValue(GetOptionFunc()->Const_g_ms2); });

  BeginResults();
  AddResult(QStringLiteral("充实水柱长度："), QStringLiteral("edt_FullWaterColumnLength"))
      .Key(QStringLiteral("实际计算水枪充实水柱长度_m"))
      .Unit(QStringLiteral("m"));
  AddResult(QStringLiteral("水枪的射流量："), QStringLiteral("edt_WaterGunFlow"))
      .Key(QStringLiteral("水枪的射流量_ls"))
      .Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("水枪喷嘴处压力："), QStringLiteral("edt_WaterGunPressure"))
      .PressureKey(QStringLiteral("水枪喷嘴处的压力_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("水带水头损失："), QStringLiteral("edt_FireHoseLoss"))
      .PressureKey(QStringLiteral("消防水带水头损失_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("消火栓栓口水压："), QStringLiteral("edt_HydrantPressure"))
      .PressureKey(QStringLiteral("消火栓栓口水压_%s"))
      .Unit(QStringLiteral("MPa"));
  AddResult(QStringLiteral("水枪反作用力："), QStringLiteral("edt_Reaction"))
      .Key(QStringLiteral("水枪的反作用力_kg"))
      .Unit(QStringLiteral("kgf"));

  auto* image = new TFitPicture(DrawHydrantSetUp());
  image->setObjectName(QStringLiteral("Image1"));
  AddCustomRow(QStringLiteral("Layout_Image1"), 316)->Add(image, 1);
}

void TForm05006::FormCreate() {
  TFormTemplate::FormCreate();
  MyCalcNow();
}

void TForm05006::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  // Both rules judge the computed values, never the digits shown: 245.63 kPa is below 0.25 MPa
  // even where two decimals of MPa would show 0.25. A value equal to the limit within rounding
  // noise (a height typed to meet it, a pressure through the unit's factor) keeps the rule.
  const double column = dict.F(QStringLiteral("实际计算水枪充实水柱长度_m"));
  SetEditFontColor(Edit(QStringLiteral("edt_FullWaterColumnLength")),
                   AtLeastWithinNoise(column, 10) ? kFontBlack : kFontRed);
  const double outlet = dict.F(QStringLiteral("消火栓栓口水压_mpa"));
  SetEditFontColor(Edit(QStringLiteral("edt_HydrantPressure")),
                   AtLeastWithinNoise(outlet, 0.25) ? kFontBlack : kFontRed);
}

void TForm05006::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const bool corrected =
      !AtLeastWithinNoise(dict.F(QStringLiteral("水枪充实水柱长度_m")), dict.F(QStringLiteral("充实水柱长度最小值_m")));
  List_Repeat << BookSection(QStringLiteral("水枪充实水柱长度校正"), corrected);
}

QPixmap DrawHydrantSetUp() {
  constexpr int W = 347, H = 312;
  QPixmap pix(W, H);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 40, 40), water(30, 110, 210), dim(200, 40, 40);

  // Floor and ceiling with hatching; the room is 260 px high.
  const int floorY = 280, ceilY = 24, wallX = 36;
  p.setPen(QPen(ink, 2));
  p.drawLine(10, floorY, W - 10, floorY);
  p.drawLine(wallX, ceilY, W - 10, ceilY);
  p.drawLine(wallX, ceilY, wallX, floorY);
  p.setPen(QPen(ink, 1));
  for (int x = 14; x < W - 10; x += 10) p.drawLine(x, floorY, x - 6, floorY + 6);
  for (int x = wallX + 4; x < W - 10; x += 10) p.drawLine(x, ceilY, x + 6, ceilY - 6);
  for (int y = ceilY + 6; y < floorY; y += 10) p.drawLine(wallX, y, wallX - 6, y + 6);

  // The hydrant box on the wall, with its valve.
  const QRect box(wallX, 170, 34, 60);
  p.setPen(QPen(ink, 1.5));
  p.setBrush(QColor(220, 60, 50));
  p.drawRect(box);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(box.center().x(), box.center().y() + 8), 6, 6);

  // The hose runs down from the valve, along the floor and up to the nozzle held 1 m high.
  const QPointF nozzle(118, 232);
  QPainterPath hose(QPointF(box.center().x() + 6, box.center().y() + 8));
  hose.cubicTo(QPointF(86, 230), QPointF(60, 276), QPointF(92, 272));
  hose.cubicTo(QPointF(112, 268), QPointF(104, 244), nozzle);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 160, 60), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(hose);

  // The nozzle and the jet at 45°; the dense part of the jet is drawn solid, the rest broken.
  const double a = 45 * std::numbers::pi / 180;
  const QPointF dir(std::cos(a), -std::sin(a));
  const QPointF denseEnd = nozzle + dir * 200;
  p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(nozzle - dir * 14, nozzle);
  p.setPen(QPen(water, 3));
  p.drawLine(nozzle, denseEnd);
  p.setPen(QPen(water, 2, Qt::DashLine));
  QPainterPath spray(denseEnd);
  spray.quadTo(denseEnd + QPointF(26, -14), denseEnd + QPointF(44, 6));
  p.drawPath(spray);

  // The fire point at the top of the dense column.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 120, 20));
  QPainterPath flame(denseEnd + QPointF(-6, 4));
  flame.quadTo(denseEnd + QPointF(-8, -10), denseEnd + QPointF(0, -18));
  flame.quadTo(denseEnd + QPointF(8, -8), denseEnd + QPointF(6, 4));
  flame.closeSubpath();
  p.drawPath(flame);

  // Dimensions: H1 (floor to fire point), H2 (floor to nozzle), Sk along the jet, angle α.
  QFont f = p.font();
  f.setPixelSize(13);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(QPen(dim, 1));
  p.setBrush(Qt::NoBrush);
  const double xH1 = W - 30;
  p.drawLine(QPointF(denseEnd.x() + 10, denseEnd.y()), QPointF(xH1 + 6, denseEnd.y()));
  p.drawLine(QPointF(xH1, denseEnd.y()), QPointF(xH1, floorY));
  p.drawLine(QPointF(xH1 - 4, denseEnd.y() + 6), QPointF(xH1, denseEnd.y()));
  p.drawLine(QPointF(xH1 + 4, denseEnd.y() + 6), QPointF(xH1, denseEnd.y()));
  p.drawLine(QPointF(xH1 - 4, floorY - 6), QPointF(xH1, floorY));
  p.drawLine(QPointF(xH1 + 4, floorY - 6), QPointF(xH1, floorY));
  p.drawText(QPointF(xH1 + 4, (denseEnd.y() + floorY) / 2), QStringLiteral("H1"));

  const double xH2 = nozzle.x() + 28;
  p.drawLine(QPointF(nozzle.x() + 4, nozzle.y()), QPointF(xH2 + 6, nozzle.y()));
  p.drawLine(QPointF(xH2, nozzle.y()), QPointF(xH2, floorY));
  p.drawText(QPointF(xH2 + 4, (nozzle.y() + floorY) / 2 + 5), QStringLiteral("H2"));

  const QPointF normal(-dir.y(), dir.x());  // left of the jet
  const QPointF s0 = nozzle - normal * 14, s1 = denseEnd - normal * 14;
  p.drawLine(s0, s1);
  p.drawText(QPointF((s0.x() + s1.x()) / 2 - 26, (s0.y() + s1.y()) / 2 - 4), QStringLiteral("Sk"));

  p.drawLine(nozzle, nozzle + QPointF(60, 0));
  p.drawArc(QRectF(nozzle.x() - 40, nozzle.y() - 40, 80, 80), 0, 45 * 16);
  p.drawText(nozzle + QPointF(44, -10), QStringLiteral("α"));

  f.setItalic(false);
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(QRectF(box.left() + 4, box.bottom() + 2, 60, 16), QStringLiteral("消火栓"));
  p.drawText(QRectF(denseEnd.x() - 40, denseEnd.y() - 38, 80, 16), Qt::AlignHCenter, QStringLiteral("着火点"));
  return pix;
}

void RegisterUnit05006() {
  RegisterCalculator<TForm05006>(5006, QStringLiteral("消火栓栓口压力"), QStringLiteral("室内消火栓栓口的最低水压"));
}
