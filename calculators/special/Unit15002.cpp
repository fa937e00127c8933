#include "calculators/special/Unit15002.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitQKButtons.h"
#include "UnitSubFunc.h"
#include "calculators/special/CulvertPanels.h"
#include "calculators/special/Unit15002Func.h"

#include <QLabel>
#include <QSignalBlocker>

#include <array>

namespace {

// Column names built at run time come only from these lists, by the combo's position.
const QStringList kB9Frequency{QStringLiteral("p4_t"), QStringLiteral("p2_t"), QStringLiteral("p1_t")};
const QStringList kB9Minutes{QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("80")};
const QStringList kB11Distance{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("10")};
const std::array<int, 7> kB12Minutes{30, 45, 60, 80, 100, 150, 200};

QString Column(const QStringList& names, int index) { return names.value(index); }

}  // namespace

TForm15002::TForm15002() {
  SetFormulaRoutine(Unit15002Func::Calc);
  SetClearResultsOnCalc(false);

  struct TCoefficient {
    const char16_t* caption;
    const char16_t* edit;
    const char16_t* defaultText;
    const char16_t* key;
    const char16_t* message;
    const char16_t* unit;
    int table;  // 0: no panel
    bool reduction = false;
  };
  const TCoefficient inputs[] = {
      {u"地貌系数ψ：", u"edt_ψ", u"0.05", u"地貌系数ψ", u"地貌系数ψ输入有误！", u"", 5},
      {u"径流厚度h：", u"edt_h", u"41", u"径流厚度h_mm", u"径流厚度h输入有误！", u"mm", 9},
      {u"滞留的径流厚度z：", u"edt_z", u"20", u"滞留的径流厚度z_mm", u"滞留的径流厚度z输入有误！", u"mm", 10},
      {u"汇水面积F：", u"edt_F", u"3.18", u"汇水面积F_km2", u"汇水面积F输入有误！", u"km2", 0},
      {u"折减系数β：", u"edt_β", u"1.0", u"折减系数β", u"折减系数β输入有误！", u"", 11, true},
      {u"折减系数γ：", u"edt_γ", u"1.0", u"折减系数γ", u"折减系数γ输入有误！", u"", 12, true},
      {u"折减系数δ：", u"edt_δ", u"0.99", u"折减系数δ", u"折减系数δ输入有误！", u"", 13, true},
  };
  for (const TCoefficient& c : inputs) {
    const QString edit = QString::fromUtf16(c.edit);
    TRowRef row = AddInput(QString::fromUtf16(c.caption), edit, QString::fromUtf16(c.defaultText))
                      .NotNegative()
                      .Key(QString::fromUtf16(c.key))
                      .Message(QString::fromUtf16(c.message));
    if (c.unit[0]) row.Unit(QString::fromUtf16(c.unit));
    // β, γ and δ reduce the flood: each lies in (0, 1], and 1 is no reduction.
    if (c.reduction)
      row.Check([](double x) { return x > 0 && x <= 1; },
                QString::fromUtf16(c.key) + QStringLiteral("应大于0且不大于1！"));
    if (!c.table) continue;
    TQKColorButton* b = culvert::AddDotsButton(row, QStringLiteral("QKBtn_B%1").arg(c.table), NameStem(edit));
    const int table = c.table;
    connect(b, &QAbstractButton::clicked, this, [this, table] { Guarded([&] { QKBtn_ShowParameterMouseUp(table); }); });
  }
  BeginResults();
  AddResult(QStringLiteral("设计流量Qp："), QStringLiteral("edt_Qp"))
      .Key(QStringLiteral("设计流量Qp_m3s"))
      .Unit(QStringLiteral("m3/s"));

  auto panel = [this](int tag, const QString& title) {
    const QString t = QStringLiteral("B%1").arg(tag);
    return AddLookupPanel({.panel = QStringLiteral("Layout_Query") + t,
                           .title = QStringLiteral("lbl_Query") + t + QStringLiteral("_Title"),
                           .close = QStringLiteral("btn_Close") + t,
                           .bar = QStringLiteral("Layout_Query") + t + QStringLiteral("_Buttons"),
                           .cancel = QStringLiteral("btn_Cancle") + t,
                           .ok = QStringLiteral("btn_OK") + t},
                          title);
  };
  using culvert::AddPanelCombo;
  using culvert::AddPanelLabel;
  using culvert::AddPanelNote;

  Layout_QueryB5 = panel(5, QStringLiteral("表B-5径流公式中的地貌系数ψ值"));
  cbb_B5_DiXing = AddPanelCombo(Layout_QueryB5, QStringLiteral("地形(河沟坡度)："), QStringLiteral("cbb_B5_DiXing"));
  cbb_B5_HuiShuiMianJi =
      AddPanelCombo(Layout_QueryB5, QStringLiteral("汇水面积F(km2)："), QStringLiteral("cbb_B5_HuiShuiMianJi"));
  lbl_B5_JieGuo = AddPanelLabel(Layout_QueryB5, QStringLiteral("地貌系数ψ值："), QStringLiteral("lbl_B5_JieGuo"));
  AddPanelNote(Layout_QueryB5, QStringLiteral("lbl_B5_Note"),
               QStringLiteral("注：表中IZ>100‰的ψ值，系参考铁路科学研究院资料拟定，仅供参考。"));
  OnSignal(cbb_B5_DiXing, &QComboBox::currentIndexChanged, [this] { cbb_B5_DiXingChange(); });
  OnSignal(cbb_B5_HuiShuiMianJi, &QComboBox::currentIndexChanged, [this] { cbb_B5_HuiShuiMianJiChange(); });

  Layout_QueryB9 = panel(9, QStringLiteral("表B-9常用径流厚度 h 值（mm）"));
  cbb_B9_fenqu_leibie =
      AddPanelCombo(Layout_QueryB9, QStringLiteral("暴雨分区-土地类别："), QStringLiteral("cbb_B9_fenqu_leibie"));
  cbb_B9_PinLvP = AddPanelCombo(Layout_QueryB9, QStringLiteral("频率P："), QStringLiteral("cbb_B9_PinLvP"));
  cbb_B9_PinLvP->addItems({QStringLiteral("1/25  (4%)"), QStringLiteral("1/50  (2%)"), QStringLiteral("1/100 (1%)")});
  cbb_HuiLiuShiJian_min =
      AddPanelCombo(Layout_QueryB9, QStringLiteral("汇流时间τ(min)："), QStringLiteral("cbb_HuiLiuShiJian_min"));
  cbb_HuiLiuShiJian_min->addItems(kB9Minutes);
  lbl_B9_JieGuo = AddPanelLabel(Layout_QueryB9, QStringLiteral("径流厚度h(mm)："), QStringLiteral("lbl_B9_JieGuo"));
  for (QComboBox* c : {cbb_B9_fenqu_leibie, cbb_B9_PinLvP, cbb_HuiLiuShiJian_min})
    OnSignal(c, &QComboBox::currentIndexChanged, [this] { cbb_B9_fenqu_leibieChange(); });

  Layout_QueryB10 = panel(10, QStringLiteral("表B-10 植物坑洼滞留的径流厚度z值"));
  cbb_B10_DiMianTeZheng =
      AddPanelCombo(Layout_QueryB10, QStringLiteral("地面特征："), QStringLiteral("cbb_B10_DiMianTeZheng"));
  lbl_B10_JieGuo = AddPanelLabel(Layout_QueryB10, QStringLiteral("z(mm)："), QStringLiteral("lbl_B10_JieGuo"));
  lbl_B10_Note = AddPanelNote(Layout_QueryB10, QStringLiteral("lbl_B10_Note"));
  OnSignal(cbb_B10_DiMianTeZheng, &QComboBox::currentIndexChanged, [this] { cbb_B10_DiMianTeZhengChange(); });

  Layout_QueryB11 = panel(11, QStringLiteral("表B-11洪峰传播的流量折减系数 β 值"));
  cbb_B11_dixing = AddPanelCombo(Layout_QueryB11, QStringLiteral("地形："), QStringLiteral("cbb_B11_dixing"));
  cbb_B11_dixing->addItems({QStringLiteral("平原及丘陵汇水区"), QStringLiteral("山地及山岭汇水区")});
  cbb_B11_L0 = AddPanelCombo(Layout_QueryB11, QStringLiteral("距离L0(km)："), QStringLiteral("cbb_B11_L0"));
  cbb_B11_L0->setToolTip(QStringLiteral("汇水面积重心至涵位（洞）的距离 L0(km)"));
  cbb_B11_L0->addItems(kB11Distance);
  lbl_B11_JieGuo = AddPanelLabel(Layout_QueryB11, QStringLiteral("折减系数β值："), QStringLiteral("lbl_B11_JieGuo"));
  for (QComboBox* c : {cbb_B11_dixing, cbb_B11_L0})
    OnSignal(c, &QComboBox::currentIndexChanged, [this] { cbb_B11_dixingChange(); });

  Layout_QueryB12 = panel(12, QStringLiteral("表B-12降雨不均匀的折减系数 γ 值"));
  cbb_B12_diqu = AddPanelCombo(Layout_QueryB12, QStringLiteral("地区："), QStringLiteral("cbb_B12_diqu"));
  cbb_B12_LW = AddPanelCombo(Layout_QueryB12, QStringLiteral("汇水面长或宽(km)："), QStringLiteral("cbb_B12_LW"));
  cbb_B12_τ = AddPanelCombo(Layout_QueryB12, QStringLiteral("汇流时间τ(min)："), QStringLiteral("cbb_B12_τ"));
  lbl_B12_JieGuo = AddPanelLabel(Layout_QueryB12, QStringLiteral("折减系数γ："), QStringLiteral("lbl_B12_JieGuo"));
  OnSignal(cbb_B12_diqu, &QComboBox::currentIndexChanged, [this] { cbb_B12_diquChange(); });
  OnSignal(cbb_B12_LW, &QComboBox::currentIndexChanged, [this] { cbb_B12_LWChange(); });
  OnSignal(cbb_B12_τ, &QComboBox::currentIndexChanged, [this] { cbb_B12_τChange(); });

  Layout_QueryB13 = panel(13, QStringLiteral("表B-13 小水库（湖泊）调节折减系数 δ 值"));
  cbb_B13_fF = AddPanelCombo(Layout_QueryB13, QStringLiteral("f/F(%)："), QStringLiteral("cbb_B13_fF"));
  lbl_B13_JieGuo = AddPanelLabel(Layout_QueryB13, QStringLiteral("折减系数δ："), QStringLiteral("lbl_B13_JieGuo"));
  AddPanelNote(Layout_QueryB13, QStringLiteral("lbl_B13_Note"),
               QStringLiteral("注：1.表中F为涵位（洞）处的汇水面积，f为水库（湖泊）控制的汇水面积（km2）。"));
  OnSignal(cbb_B13_fF, &QComboBox::currentIndexChanged, [this] { cbb_B13_fFChange(); });

  const struct {
    int tag;
    const char16_t* edit;
    const char16_t* value;  // the coefficient's name, as its edit's caption says it
  } targets[] = {{5, u"edt_ψ", u"地貌系数ψ"},  {9, u"edt_h", u"径流厚度h"},  {10, u"edt_z", u"滞留的径流厚度z"},
                 {11, u"edt_β", u"折减系数β"}, {12, u"edt_γ", u"折减系数γ"}, {13, u"edt_δ", u"折减系数δ"}};
  for (const auto& t : targets) {
    const int tag = t.tag;
    const QString edit = QString::fromUtf16(t.edit);
    const QString value = QString::fromUtf16(t.value);
    // A table the data file holds no value of: "确  定" closes the panel and says what to type.
    PanelOf(tag)->OnAcceptEmpty = [this, edit, value] {
      RefuseInput(Edit(edit), QStringLiteral("数据文件中没有此表的数据，无法填入%1，请手动输入").arg(value));
    };
    // A blank cell hands nothing over: the panel stays open for another choice, and says so.
    PanelOf(tag)->CanAccept = [this, tag, value] {
      if (!PanelValue(tag).isEmpty()) return true;
      Toast(QStringLiteral("数据文件中没有所选项的%1，请另选或手动输入").arg(value));
      return false;
    };
    PanelOf(tag)->OnAccept = [this, tag, edit] { Edit(edit)->setText(PanelValue(tag)); };
  }
}

void TForm15002::FormCreate() {
  TFormTemplate::FormCreate();
  MyCalcNow();
}

TLookupPanel* TForm15002::PanelOf(int tag) const {
  switch (tag) {
    case 5: return Layout_QueryB5;
    case 9: return Layout_QueryB9;
    case 10: return Layout_QueryB10;
    case 11: return Layout_QueryB11;
    case 12: return Layout_QueryB12;
    case 13: return Layout_QueryB13;
    default: return nullptr;
  }
}

QString TForm15002::PanelValue(int tag) const {
  switch (tag) {
    case 5: return lbl_B5_JieGuo->text();
    case 9: return lbl_B9_JieGuo->text();
    case 10: {
      // z is a whole number of millimetres: the first number of the text, rounded.
      QString error;
      const double z = GetSubFunc()->GetNumFromStr(lbl_B10_JieGuo->text(), true, &error);
      return error.isEmpty() ? GetSubFunc()->GetRoundFloatStr(z, 0) : QString();
    }
    case 11: return lbl_B11_JieGuo->text();
    case 12: return lbl_B12_JieGuo->text();
    case 13: return lbl_B13_JieGuo->text();
    default: return {};
  }
}

void TForm15002::QKBtn_ShowParameterMouseUp(int tag) {
  TLookupPanel* p = PanelOf(tag);
  if (!p) return;
  if (!FillPanel(tag)) return;
  p->ShowTableEmpty(!TableHasValues(tag));
  p->Open();
}

bool TForm15002::TableHasValues(int tag) const {
  const QString table = QStringLiteral("RoadCulvert_B%1").arg(tag);
  if (tag != 11) return culvert::TableHasRows(table);
  // B-11's terrains are the form's own list: its rows count only once a β stands in one of them.
  QStringList cells;
  for (const QString& km : kB11Distance) cells << QStringLiteral("TRIM(COALESCE(L0_%1, '')) <> ''").arg(km);
  return culvert::TableHasRows(table, cells.join(QStringLiteral(" OR ")));
}

bool TForm15002::FillPanel(int tag) {
  auto fill = [this](QComboBox* combo, const QString& sql, const std::function<QString(const TDBTable&, int)>& text) {
    TDBTable rows;
    if (!culvert::Query(this, sql, rows)) return false;
    {
      const QSignalBlocker block(combo);
      for (int r = 0; r < rows.RowCount(); ++r) combo->addItem(text(rows, r));
      combo->setCurrentIndex(-1);
    }
    // The first item chosen as a user would, so its value is read.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return true;
  };
  auto column = [](const char* name) {
    return [name](const TDBTable& t, int r) { return TrimWs(t.AsString(r, QString::fromLatin1(name))); };
  };
  switch (tag) {
    case 5:
      if (cbb_B5_DiXing->count()) return true;
      return fill(cbb_B5_DiXing,
                  QStringLiteral("SELECT di_xing FROM RoadCulvert_B5 GROUP BY di_xing ORDER BY MIN(rowid)"),
                  column("di_xing"));
    case 9:
      if (cbb_B9_fenqu_leibie->count()) return true;
      return fill(cbb_B9_fenqu_leibie,
                  QStringLiteral("SELECT baoyu_fenqu, tudi_leibie FROM RoadCulvert_B9 ORDER BY rowid"),
                  [](const TDBTable& t, int r) {
                    return t.AsString(r, QStringLiteral("baoyu_fenqu")) + QLatin1Char('-') +
                           t.AsString(r, QStringLiteral("tudi_leibie"));
                  });
    case 10:
      if (cbb_B10_DiMianTeZheng->count()) return true;
      return fill(cbb_B10_DiMianTeZheng, QStringLiteral("SELECT dimian_tezheng FROM RoadCulvert_B10 ORDER BY rowid"),
                  column("dimian_tezheng"));
    case 11:
      // Its lists come from the form; the value is read on the first opening only.
      if (b11Read_) return true;
      b11Read_ = true;
      cbb_B11_dixingChange();
      return true;
    case 12:
      if (cbb_B12_diqu->count()) return true;
      {
        const QSignalBlocker block(cbb_B12_diqu);
        cbb_B12_diqu->addItems({QStringLiteral("季候风气候地区"), QStringLiteral("西北和内蒙地区")});
        cbb_B12_diqu->setCurrentIndex(-1);
      }
      cbb_B12_diqu->setCurrentIndex(0);
      return true;
    case 13:
      if (cbb_B13_fF->count()) return true;
      return fill(cbb_B13_fF, QStringLiteral("SELECT f_F FROM RoadCulvert_B13 ORDER BY rowid"), column("f_F"));
    default: return false;
  }
}

void TForm15002::ShowValue(QLabel* label, const QString& table, const QString& column, long long id) {
  label->clear();
  TDBTable row;
  if (!culvert::Query(this, QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(column, table), row, {TValue(id)}))
    return;
  if (!row.IsEmpty()) label->setText(TrimWs(row.Rows[0][0].toText()));
}

void TForm15002::cbb_B5_DiXingChange() {
  TDBTable rows;
  if (!culvert::Query(this, QStringLiteral("SELECT id, F FROM RoadCulvert_B5 WHERE di_xing=? ORDER BY rowid"), rows,
                      {TValue(cbb_B5_DiXing->currentText())}))
    return;
  {
    const QSignalBlocker block(cbb_B5_HuiShuiMianJi);
    cbb_B5_HuiShuiMianJi->clear();
    for (int r = 0; r < rows.RowCount(); ++r)
      cbb_B5_HuiShuiMianJi->addItem(TrimWs(rows.AsString(r, QStringLiteral("F"))),
                                    QVariant::fromValue(rows.AsInteger(r, QStringLiteral("id"))));
    cbb_B5_HuiShuiMianJi->setCurrentIndex(rows.IsEmpty() ? -1 : 0);
  }
  cbb_B5_HuiShuiMianJiChange();
}

void TForm15002::cbb_B5_HuiShuiMianJiChange() {
  if (cbb_B5_HuiShuiMianJi->currentIndex() < 0) {
    lbl_B5_JieGuo->clear();
    return;
  }
  ShowValue(lbl_B5_JieGuo, QStringLiteral("RoadCulvert_B5"), QStringLiteral("psi"),
            cbb_B5_HuiShuiMianJi->currentData().toLongLong());
}

void TForm15002::cbb_B9_fenqu_leibieChange() {
  if (cbb_B9_fenqu_leibie->currentIndex() < 0) return;
  const QString name =
      Column(kB9Frequency, cbb_B9_PinLvP->currentIndex()) + Column(kB9Minutes, cbb_HuiLiuShiJian_min->currentIndex());
  if (name.size() < 6) return;  // one of the fixed lists has no choice
  ShowValue(lbl_B9_JieGuo, QStringLiteral("RoadCulvert_B9"), name, RowIdAt(cbb_B9_fenqu_leibie));
}

void TForm15002::cbb_B10_DiMianTeZhengChange() {
  if (cbb_B10_DiMianTeZheng->currentIndex() < 0) return;
  lbl_B10_Note->setText(QStringLiteral("地面特征：") + cbb_B10_DiMianTeZheng->currentText());
  ShowValue(lbl_B10_JieGuo, QStringLiteral("RoadCulvert_B10"), QStringLiteral("z_mm"), RowIdAt(cbb_B10_DiMianTeZheng));
}

void TForm15002::cbb_B11_dixingChange() {
  if (cbb_B11_dixing->currentIndex() < 0 || cbb_B11_L0->currentIndex() < 0) return;
  ShowValue(lbl_B11_JieGuo, QStringLiteral("RoadCulvert_B11"),
            QStringLiteral("L0_") + Column(kB11Distance, cbb_B11_L0->currentIndex()), RowIdAt(cbb_B11_dixing));
}

void TForm15002::cbb_B12_diquChange() {
  if (cbb_B12_diqu->currentIndex() < 0) return;
  TDBTable rows;
  if (!culvert::Query(this, QStringLiteral("SELECT id, L_W_KM FROM RoadCulvert_B12 WHERE diqu=? ORDER BY rowid"), rows,
                      {TValue(cbb_B12_diqu->currentText())}))
    return;
  {
    const QSignalBlocker block(cbb_B12_LW);
    cbb_B12_LW->clear();
    for (int r = 0; r < rows.RowCount(); ++r)
      cbb_B12_LW->addItem(TrimWs(rows.AsString(r, QStringLiteral("L_W_KM"))),
                          QVariant::fromValue(rows.AsInteger(r, QStringLiteral("id"))));
    cbb_B12_LW->setCurrentIndex(rows.IsEmpty() ? -1 : 0);
  }
  cbb_B12_LWChange();
}

void TForm15002::cbb_B12_LWChange() {
  {
    const QSignalBlocker block(cbb_B12_τ);
    cbb_B12_τ->clear();
  }
  lbl_B12_JieGuo->clear();
  if (cbb_B12_LW->currentIndex() < 0) return;
  TDBTable row;
  if (!culvert::Query(this, QStringLiteral("SELECT * FROM RoadCulvert_B12 WHERE id=?"), row,
                      {TValue(cbb_B12_LW->currentData().toLongLong())}) ||
      row.IsEmpty())
    return;
  {
    const QSignalBlocker block(cbb_B12_τ);
    // Only the durations the row gives a value for; each item carries its minutes from the list.
    for (int minutes : kB12Minutes) {
      const QString name = QStringLiteral("t_%1").arg(minutes);
      if (row.ColumnIndex(name) >= 0 && !TrimWs(row.AsString(0, name)).isEmpty())
        cbb_B12_τ->addItem(QString::number(minutes), minutes);
    }
    cbb_B12_τ->setCurrentIndex(cbb_B12_τ->count() ? 0 : -1);
  }
  cbb_B12_τChange();
}

void TForm15002::cbb_B12_τChange() {
  if (cbb_B12_LW->currentIndex() < 0 || cbb_B12_τ->currentIndex() < 0) {
    lbl_B12_JieGuo->clear();
    return;
  }
  ShowValue(lbl_B12_JieGuo, QStringLiteral("RoadCulvert_B12"),
            QStringLiteral("t_%1").arg(cbb_B12_τ->currentData().toInt()), cbb_B12_LW->currentData().toLongLong());
}

void TForm15002::cbb_B13_fFChange() {
  if (cbb_B13_fF->currentIndex() < 0) return;
  ShowValue(lbl_B13_JieGuo, QStringLiteral("RoadCulvert_B13"), QStringLiteral("\"δ\""), RowIdAt(cbb_B13_fF));
}

void RegisterUnit15002() {
  RegisterCalculator<TForm15002>(
      15002, QStringLiteral("涵洞水文计算(径流形成法)"),
      QStringLiteral("涵洞水文计算采用了径流形成法，当有可靠的历史洪水位调查资料时，形态调查法的适用范围可不受限制。"));
}
