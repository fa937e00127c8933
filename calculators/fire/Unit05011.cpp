#include "calculators/fire/Unit05011.h"

#include "FormulaRoutine.h"
#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitFitPicture.h"
#include "calculators/fire/Unit05011Func.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

TForm05011::TForm05011() {
  SetFormulaRoutine(Unit05011Func::Calc);
  SetClearResultsOnCalc(false);

  AddInput(QStringLiteral("海拔高度："), QStringLiteral("edt_Altitude"), QStringLiteral("300"))
      .AnySign()
      .Key(QStringLiteral("当地海拔高度_m"))
      .Message(QStringLiteral("海拔高度输入有误！"))
      .Unit(QStringLiteral("m"));

  BeginResults();
  // The pressure is always in metres of water, whatever the main pressure unit.
  AddResult(QStringLiteral("当地大气压："), QStringLiteral("edt_AtmosphericP_mH2O"))
      .Key(QStringLiteral("当地大气压_mh2o"))
      .Unit(QStringLiteral("mH2O"), QStringLiteral("lbl_1NoChange"));
  AddResult(QStringLiteral("最大吸水高度："), QStringLiteral("edt_FireEngineH"))
      .Key(QStringLiteral("消防车吸水高度_m"))
      .Unit(QStringLiteral("m"));

  // The table keeps its size so its figures stay readable; a narrow page scrolls it sideways.
  auto* picture = new TFitPicture(DrawSuctionHeightTable());
  picture->setFixedSize(picture->sizeHint());
  auto* viewer = new QScrollArea();
  viewer->setObjectName(QStringLiteral("ImageViewer1"));
  viewer->setWidget(picture);
  viewer->setFrameShape(QFrame::NoFrame);
  viewer->setMinimumWidth(0);
  AddCustomRow(QStringLiteral("Layout_ImageViewer1"), 129 + 24)->Add(viewer, 1);
}

void TForm05011::FormCreate() {
  TFormTemplate::FormCreate();
  Memo_CalcBook->setPlainText(FireEngineSuctionNote());
  MyCalcNow();
}

void TForm05011::MyCalcNow() {
  if (!Panel_Child) return;  // the panel went with a page; this form is on its way out
  Guarded([this] {
    if (RefuseOnDamagedDataFile()) return;
    // A refused altitude shows no pressure or lift of the one before; the note stays.
    TCalcAttempt attempt(this, TCalcAttempt::TBook::Kept);
    TParamDict dict;
    if (!ReadDeclaredInputs(dict)) return;
    if (const QString err = RunFormulaRoutine(Unit05011Func::Calc, dict); !err.isEmpty()) {
      Toast(err);
      return;
    }
    ShowResults(dict);
    attempt.Done();
  });
}

QString FireEngineSuctionNote() {
  return QStringLiteral(
      "计算依据：\n"
      "《消防给水及消火栓系统技术规范》GB50974-2014实施指南\n"
      "\n"
      "4.3.7储存室外消防用水的消防水池或供消防车取水的消防水池，应符合下列规定：\n"
      "1消防水池应设置取水口(井)，且吸水高度不应大于6.0m；\n"
      "\n"
      "问题所在及解决方式：\n"
      "(1)“不应大于6m”不能简单理解为6m：当地大气压力超过10m水柱，消防车取水口的最大吸水高度可按6m取；"
      "当地大气压力小于10m水柱，消防车取水口的最大吸水高度应经计算确定，也可直接查表4-2，"
      "规范不能不分南北高低，一概而论规定为6m。 ");
}

QPixmap DrawSuctionHeightTable() {
  constexpr int W = 723, H = 129;
  QPixmap pix(W, H);
  pix.fill(Qt::white);
  QPainter p(&pix);
  QFont f = p.font();
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  // The heading starts at the table's left edge: in a narrow page the viewer shows the table's
  // start, and a heading centred over the whole width would be cut there.
  p.drawText(QRect(6, 4, W - 12, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("表4-2  海拔高度与最大吸水高度的关系表"));

  const QStringList heads{QStringLiteral("海拔高度（m）"), QStringLiteral("大气压（m水柱）"),
                          QStringLiteral("最大吸水高度（m）")};
  const QStringList& pressure = Unit05011Func::AtmosphereTable();
  const QStringList& lift = Unit05011Func::SuctionHeightTable();
  const int top = 30, rowH = 32, headW = 133;
  const int cols = int(pressure.size());
  const int cellW = (W - 2 - headW) / cols;
  const int right = headW + cellW * cols;
  f.setBold(false);
  p.setFont(f);
  for (int r = 0; r < 3; ++r) {
    const int y = top + r * rowH;
    p.fillRect(QRect(1, y, headW, rowH), QColor(236, 240, 246));
    p.drawText(QRect(1, y, headW, rowH), Qt::AlignCenter, heads[r]);
    for (int c = 0; c < cols; ++c) {
      const QString& entry = (r == 2 ? lift : pressure).at(c);
      const qsizetype eq = entry.indexOf(u'=');
      const QString text = r == 0 ? entry.left(eq) : entry.mid(eq + 1);
      p.drawText(QRect(headW + 1 + c * cellW, y, cellW, rowH), Qt::AlignCenter, text);
    }
  }
  p.setPen(QPen(Qt::black, 1));
  for (int r = 0; r <= 3; ++r) p.drawLine(1, top + r * rowH, right + 1, top + r * rowH);
  p.drawLine(1, top, 1, top + 3 * rowH);
  for (int c = 0; c <= cols; ++c) p.drawLine(headW + 1 + c * cellW, top, headW + 1 + c * cellW, top + 3 * rowH);
  return pix;
}

void RegisterUnit05011() {
  RegisterCalculator<TForm05011>(5011, QStringLiteral("消防车吸水高度"),
                                 QStringLiteral("计算在不同的海拔消防车吸水高度"));
}
