#include "calculators/rain/Unit04003.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"
#include "calculators/rain/Unit04003Func.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kOverflowPictureWidth = 250;
constexpr int kOverflowPictureHeight = 220;
// The picture's place: the picture at its own size, so that its marks and its name read at the
// page's text size, in a row of its own under its caption (beside the caption it would not fit a
// narrow page); the note, when there is one, goes under it.
constexpr int kOverflowPictureBoxWidth = kOverflowPictureWidth;
constexpr int kOverflowPictureBoxHeight = kOverflowPictureHeight;

struct TOverflowStyle {
  const char* caption1;
  const char* caption2;
  const char* note;
  double noteHeight;
  int picture;
};
const TOverflowStyle kOverflowStyles[6] = {
    {"溢流孔宽度byL：", "溢流水位高度hy1：", "", 0, 0},
    {"溢流孔宽度byL：", "溢流水位高度hy1：", "", 0, 1},
    {"溢流孔宽度byL：", "溢流水位高度hy1：", "", 0, 1},
    {"溢流管内径dyL：", "溢流水位高度hy2：", "溢流水位高度等于天沟水位至管中心淹没高度\r\n计算公式只有在淹没流时才成立",
     45, 2},
    {"喇叭口直径DyL：", "溢流水位高度hy3：", "溢流水位高度等于喇叭口上边缘溢流水位深度", 22.5, 3},
    {"溢流管内径dyL：", "溢流水位高度hy3：", "溢流水位高度等于直管上边缘溢流水位深度", 22.5, 4},
};

int OverflowStyleOf(const QComboBox* c) { return std::clamp(c->currentIndex(), 0, 5); }

// A caption without its last character (the colon): the field's name in its messages.
QString OverflowFieldName(const QLabel* caption) { return caption->text().chopped(1); }

// Equal within the resolution of a double around 0.1 m: 100 mm typed as 0.1 is 100 mm.
bool SameAsOverflowLimit(double h) {
  constexpr double kLimit = 0.1, kResolution = 1e-12;
  return std::fabs(h - kLimit) <= std::max(std::min(std::fabs(h), kLimit) * kResolution, kResolution);
}
}  // namespace

TForm04003::TForm04003() {
  SetFormulaRoutine(Unit04003Func::Calc);
  // A refused input leaves the last results on screen.
  SetClearResultsOnCalc(false);

  cbb_YiLiuStyle = AddCombo(QStringLiteral("溢流设施样式："), QStringLiteral("cbb_YiLiuStyle"),
                            {QStringLiteral("金属天沟溢流孔"), QStringLiteral("墙体方孔(溢流水位>100mm)"),
                             QStringLiteral("墙体方孔(溢流水位≤100mm)"), QStringLiteral("墙体圆管"),
                             QStringLiteral("漏斗形管式"), QStringLiteral("直管式")},
                            2)
                       .Key(QStringLiteral("屋面溢流设施样式"))
                       .Tags(RowTag::Caption, 0)
                       .ComboBox();  // the styles are wider than the number fields: the row's width
  AddKey(QStringLiteral("屋面溢流设施样式ID"), [this] { return TValue(OverflowStyleOf(cbb_YiLiuStyle)); });
  AddKey(DictKey::Gravity, [] { return TValue(GetOptionFunc()->Const_g_ms2); });
  // The four edits are read by FillDictionary: their messages follow the style's captions.
  AddInput(QStringLiteral("溢流孔宽度byL："), QStringLiteral("MyEdit_1"), QStringLiteral("0.20"))
      .NotNegative()
      .NumericText()
      .Unit(QStringLiteral("m"))
      .CaptionName(QStringLiteral("MyText_1"));
  AddInput(QStringLiteral("溢流水位高度hy1："), QStringLiteral("MyEdit_2"), QStringLiteral("0.10"))
      .NotNegative()
      .NumericText()
      .Unit(QStringLiteral("m"))
      .CaptionName(QStringLiteral("MyText_2"));
  // The gutter's section divides: neither side may be 0.
  AddInput(QStringLiteral("天沟断面宽度B："), QStringLiteral("edt_GouW"), QStringLiteral("0.40"))
      .Positive()
      .NumericText()
      .Unit(QStringLiteral("m"));
  AddInput(QStringLiteral("天沟断面深度H："), QStringLiteral("edt_GouH"), QStringLiteral("0.25"))
      .Positive()
      .NumericText()
      .Unit(QStringLiteral("m"));

  TCalcRow* captionRow = AddCustomRow(QStringLiteral("Layout_LegendCaption"));
  auto* caption = new QLabel(QStringLiteral("溢流设施示意图："), captionRow);
  caption->setObjectName(QStringLiteral("lbl_Legend"));
  caption->setProperty("tag", RowTag::Caption);
  captionRow->Add(caption);
  TCalcRow* legendRow = AddCustomRow(QStringLiteral("Layout_Legend"), kOverflowPictureBoxHeight);
  auto* column = new QWidget(legendRow);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);
  auto* picture = new QLabel(column);
  picture->setObjectName(QStringLiteral("img_Legend"));
  picture->setFixedSize(kOverflowPictureBoxWidth, kOverflowPictureBoxHeight);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  columnLayout->addWidget(picture);
  auto* info = new QLabel(column);
  info->setObjectName(QStringLiteral("Txt_info"));
  info->setWordWrap(true);
  columnLayout->addWidget(info);
  columnLayout->addStretch(1);
  legendRow->Add(column, 1);

  BeginResults();
  AddResult(QStringLiteral("溢流量qyL："), QStringLiteral("edt_FlowM3h"))
      .Key(QStringLiteral("溢流量_m3h"))
      .Unit(QStringLiteral("m3/h"));
  AddResult(QString(), QStringLiteral("edt_FlowLS"))
      .SameRow()
      .Key(QStringLiteral("溢流量_ls"))
      .Unit(QStringLiteral("L/s"))
      .Tags(RowTag::Caption, RowTag::Control2, RowTag::Caption4);
  AddResult(QStringLiteral("溢流量qyL："), QStringLiteral("edt_FlowM3s"))
      .Key(QStringLiteral("溢流量_m3s"))
      .Unit(QStringLiteral("m3/s"));

  OnSignal(cbb_YiLiuStyle, &QComboBox::currentIndexChanged, [this] { cbb_YiLiuStyleChange(); });
}

void TForm04003::FormCreate() {
  TFormTemplate::FormCreate();
  cbb_YiLiuStyleChange();
  MyCalcNow();
}

void TForm04003::cbb_YiLiuStyleChange() {
  SetRowHeight(QStringLiteral("Layout_GouW"), 0);
  SetRowHeight(QStringLiteral("Layout_GouH"), 0);
  const int style = OverflowStyleOf(cbb_YiLiuStyle);
  const TOverflowStyle& s = kOverflowStyles[style];
  Control<QLabel>(QStringLiteral("MyText_1"))->setText(QString::fromUtf8(s.caption1));
  Control<QLabel>(QStringLiteral("MyText_2"))->setText(QString::fromUtf8(s.caption2));
  QLabel* info = Control<QLabel>(QStringLiteral("Txt_info"));
  info->setText(QString::fromUtf8(s.note));
  info->setFixedHeight(int(std::ceil(s.noteHeight)));
  info->setVisible(s.noteHeight > 0);
  SetRowHeight(QStringLiteral("Layout_Legend"), kOverflowPictureBoxHeight + s.noteHeight);
  Control<QLabel>(QStringLiteral("img_Legend"))
      ->setPixmap(DrawOverflowLegend(s.picture).scaled(kOverflowPictureBoxWidth, kOverflowPictureBoxHeight,
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
  if (style == 2) {
    SetRowHeight(QStringLiteral("Layout_GouW"), TCalcRow::ShownHeight);
    SetRowHeight(QStringLiteral("Layout_GouH"), TCalcRow::ShownHeight);
  }
}

bool TForm04003::FillDictionary(TParamDict& dict) {
  const int style = OverflowStyleOf(cbb_YiLiuStyle);
  QLineEdit* edit1 = Edit(QStringLiteral("MyEdit_1"));
  QLineEdit* edit2 = Edit(QStringLiteral("MyEdit_2"));
  const QString name1 = OverflowFieldName(Control<QLabel>(QStringLiteral("MyText_1")));
  const QString name2 = OverflowFieldName(Control<QLabel>(QStringLiteral("MyText_2")));
  double b = 0, h = 0;
  if (!ReadNumber(edit1, name1 + QStringLiteral("输入有误"), b)) return false;
  if (!ReadNumber(edit2, name2 + QStringLiteral("输入有误"), h)) return false;
  if (style == 1 && (h < 0.1 || SameAsOverflowLimit(h))) {
    RefuseInput(edit2, name2 + QStringLiteral("不能小于或等于100mm"));
    return false;
  }
  if (style == 2 && h > 0.1 && !SameAsOverflowLimit(h)) {
    RefuseInput(edit2, name2 + QStringLiteral("不能大于100mm"));
    return false;
  }
  dict.Add(QStringLiteral("溢流口宽管径喇叭口径_m"), b);
  dict.Add(QStringLiteral("溢流口溢流水位高度_m"), h);
  if (style == 2) {
    double B = 0, H = 0;
    if (!ReadNumber(Edit(QStringLiteral("edt_GouW")), QStringLiteral("天沟断面宽度B输入有误"), B)) return false;
    if (!ReadNumber(Edit(QStringLiteral("edt_GouH")), QStringLiteral("天沟断面深度H输入有误"), H)) return false;
    dict.Add(QStringLiteral("天沟断面宽度_m"), B);
    dict.Add(QStringLiteral("天沟断面深度_m"), H);
  }
  return true;
}

void TForm04003::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const long long style = dict.I(QStringLiteral("屋面溢流设施样式ID"));
  for (int i = 0; i < 6; ++i) List_Repeat << BookSection(QString::number(i), i == style);
}

QPixmap DrawOverflowLegend(int picture) {
  const int W = kOverflowPictureWidth, H = kOverflowPictureHeight;
  QPixmap pm(W, H);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor water(150, 200, 240), wall(90, 90, 90), mark(200, 40, 40);
  const QColor wallFill(200, 200, 200);
  QFont f = p.font();
  f.setPixelSize(13);
  p.setFont(f);
  // Water level line and the height mark between two levels at x.
  auto level = [&](double x0, double x1, double y) {
    p.setPen(QPen(Qt::darkBlue, 1));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    QPolygonF tri;
    tri << QPointF(x0 + 12, y - 1) << QPointF(x0 + 7, y - 8) << QPointF(x0 + 17, y - 8);
    p.setBrush(Qt::darkBlue);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
  };
  auto height = [&](double x, double y0, double y1, const QString& name) {
    p.setPen(QPen(mark, 1.2));
    p.drawLine(QPointF(x, y0), QPointF(x, y1));
    p.drawLine(QPointF(x - 4, y0), QPointF(x + 4, y0));
    p.drawLine(QPointF(x - 4, y1), QPointF(x + 4, y1));
    p.drawText(QPointF(x + 6, (y0 + y1) / 2 + 5), name);
  };
  QString title;
  switch (picture) {
    case 0: {  // a metal gutter seen from its side, the overflow slot cut in its end plate
      title = QStringLiteral("金属天沟溢流孔");
      p.fillRect(QRectF(30, 70, 190, 90), water);
      p.setPen(QPen(wall, 3));
      p.drawRect(QRectF(30, 40, 190, 120));
      p.setPen(QPen(wall, 2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(95, 40, 60, 50));  // the slot, bottom at 90
      p.setBrush(Qt::NoBrush);
      p.fillRect(QRectF(96, 70, 58, 20), water);
      level(30, 220, 70);
      height(170, 70, 90, QStringLiteral("hy1"));
      p.setPen(QPen(mark, 1.2));
      p.drawLine(QPointF(95, 30), QPointF(155, 30));
      p.drawText(QPointF(112, 25), QStringLiteral("byL"));
      break;
    }
    case 1: {  // a square opening through the parapet wall beside the gutter
      title = QStringLiteral("墙体方孔");
      p.fillRect(QRectF(20, 60, 130, 100), water);
      p.fillRect(QRectF(150, 30, 40, 150), wallFill);
      p.setPen(QPen(wall, 2));
      p.drawRect(QRectF(150, 30, 40, 150));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(150, 85, 40, 40));  // the opening, sill at 125
      p.setBrush(Qt::NoBrush);
      p.fillRect(QRectF(151, 95, 38, 30), water);
      p.drawLine(QPointF(20, 160), QPointF(150, 160));
      level(20, 150, 60);
      height(120, 60, 125, QStringLiteral("hy1"));
      p.setPen(QPen(Qt::darkBlue, 1.5));
      p.drawLine(QPointF(190, 110), QPointF(230, 150));
      break;
    }
    case 2: {  // a round pipe through the wall, flowing drowned
      title = QStringLiteral("墙体圆管");
      p.fillRect(QRectF(20, 50, 130, 110), water);
      p.fillRect(QRectF(150, 30, 40, 150), wallFill);
      p.setPen(QPen(wall, 2));
      p.drawRect(QRectF(150, 30, 40, 150));
      p.fillRect(QRectF(150, 100, 80, 30), water);
      p.drawLine(QPointF(150, 100), QPointF(230, 100));
      p.drawLine(QPointF(150, 130), QPointF(230, 130));
      p.drawLine(QPointF(20, 160), QPointF(150, 160));
      level(20, 150, 50);
      height(120, 50, 115, QStringLiteral("hy2"));
      p.setPen(QPen(mark, 1, Qt::DashLine));
      p.drawLine(QPointF(100, 115), QPointF(235, 115));
      p.setPen(QPen(mark, 1.2));
      p.drawText(QPointF(196, 94), QStringLiteral("dyL"));
      break;
    }
    default: {  // a vertical pipe through the gutter floor, with or without a funnel mouth
      const bool funnel = picture == 3;
      title = funnel ? QStringLiteral("漏斗形管式") : QStringLiteral("直管式");
      const double cx = 125, rim = 95, pipeHalf = 15, mouthHalf = funnel ? 40 : pipeHalf;
      p.fillRect(QRectF(20, 60, 210, 80), water);
      p.setPen(QPen(wall, 3));
      p.drawLine(QPointF(20, 140), QPointF(cx - pipeHalf, 140));
      p.drawLine(QPointF(cx + pipeHalf, 140), QPointF(230, 140));
      p.setPen(QPen(wall, 2));
      p.setBrush(Qt::white);
      QPolygonF pipe;
      pipe << QPointF(cx - mouthHalf, rim) << QPointF(cx - pipeHalf, funnel ? rim + 30 : rim)
           << QPointF(cx - pipeHalf, 200) << QPointF(cx + pipeHalf, 200)
           << QPointF(cx + pipeHalf, funnel ? rim + 30 : rim) << QPointF(cx + mouthHalf, rim);
      p.drawPolyline(pipe);
      p.setBrush(Qt::NoBrush);
      level(20, 230, 60);
      height(cx + mouthHalf + 20, 60, rim, QStringLiteral("hy3"));
      p.setPen(QPen(mark, 1.2));
      p.drawLine(QPointF(cx - mouthHalf, rim - 8), QPointF(cx + mouthHalf, rim - 8));
      p.drawText(QPointF(cx - 14, rim - 12), funnel ? QStringLiteral("DyL") : QStringLiteral("dyL"));
      break;
    }
  }
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, H - 22, W, 20), Qt::AlignCenter, title);
  return pm;
}

void RegisterUnit04003() {
  RegisterCalculator<TForm04003>(4003, QStringLiteral("屋面溢流设施泄流量"), QStringLiteral("屋面溢流设施泄流量"));
}
