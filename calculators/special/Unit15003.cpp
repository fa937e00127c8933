#include "calculators/special/Unit15003.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "UnitSubFunc.h"
#include "calculators/special/CulvertPanels.h"
#include "calculators/special/Unit15003Func.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QStringList kSectionMethods{QStringLiteral("按流量模比系数推算"), QStringLiteral("按多年平均流量推算"),
                                  QStringLiteral("按周期换算系数推算")};
const QStringList kSiteMethods{
    QStringLiteral("相差±10％以内，不进行涵址换算"), QStringLiteral("相差较大，进行涵址换算"),
    QStringLiteral("流域不超过30km2，较近且无显著区别"), QStringLiteral("无汇水面积资料,根据住河沟长度推求")};

// The return period N of a value column "P_<N>" (0 when the name is no such column).
int ReturnPeriodOf(const QString& column) {
  if (!column.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive)) return 0;
  int n = 0;
  return TryParseStrictInt(column.mid(2), n) && n > 0 ? n : 0;
}

}  // namespace

TForm15003::TForm15003() {
  SetFormulaRoutine(Unit15003Func::Calc);

  // The methods' texts are long: each combo takes a whole row under its caption.
  const struct {
    const char16_t* caption;
    const char16_t* combo;
    const QStringList& items;
    const char16_t* key;
  } methods[] = {{u"形态断面处流量：", u"cbb_CalcType_DuanMian", kSectionMethods, u"形态断面处流量算法"},
                 {u"拟建涵洞处流量：", u"cbb_CalcType_NiJian", kSiteMethods, u"拟建涵洞处流量算法"}};
  for (const auto& m : methods) {
    const QString combo = QString::fromUtf16(m.combo);
    auto* caption = new QLabel(QString::fromUtf16(m.caption));
    caption->setObjectName(QStringLiteral("lbl_") + NameStem(combo));
    AddCustomRow(QStringLiteral("Layout_") + NameStem(combo) + QStringLiteral("Caption"), 24)->Add(caption);
    TRowRef row =
        AddCombo(QString(), combo, m.items).Key(QString::fromUtf16(m.key)).AsIndex().Tags(RowTag::Free, RowTag::Free);
    row.Desc().captionLabel->setObjectName(QStringLiteral("lbl_") + NameStem(combo) + QStringLiteral("_Empty"));
    row.Desc().captionLabel->hide();
  }

  struct TInput {
    const char16_t* caption;  // the message is the caption without its colon + "输入有误！"
    const char16_t* edit;
    const char16_t* defaultText;
    const char16_t* key;
    const char16_t* unit;
  };
  const TInput inputs[] = {
      {u"河槽过水面积Ac：", u"edt_Ac", u"50", u"河槽过水面积Ac_m2", u"m2"},
      {u"河滩过水面积At：", u"edt_At", u"30", u"河滩过水面积At_m2", u"m2"},
      {u"河槽糙率nc：", u"edt_nc", u"0.025", u"河槽糙率nc", u""},
      {u"河滩糙率nt：", u"edt_nt", u"0.035", u"河滩糙率nt", u""},
      {u"河槽水力半径Rc：", u"edt_Rc", u"2.5", u"河槽水力半径Rc_m", u"m"},
      {u"河滩水力半径Rt：", u"edt_Rt", u"1.2", u"河滩水力半径Rt_m", u"m"},
      {u"水面比降I：", u"edt_I", u"0.002", u"水面比降I", u""},
      {u"模比系数Kp：", u"edt_Kp", u"2.48", u"模比系数Kp", u""},
      {u"模比系数Kn：", u"edt_Kn", u"1.61", u"模比系数Kn", u""},
      {u"平均洪峰流量Q：", u"edt_Q_Avg", u"200", u"平均洪峰流量Q_m3s", u"m3/s"},
      {u"周期换算系数M：", u"edt_M", u"0.80", u"周期换算系数M", u""},
      {u"形态断面汇水面积F1：", u"edt_F1", u"50", u"形态断面汇水面积F1_kms", u"km2"},
      {u"拟建涵洞汇水面积F2：", u"edt_F2", u"30", u"拟建涵洞汇水面积F2_kms", u"km2"},
      {u"形态断面平均宽度B1：", u"edt_B1", u"5", u"形态断面平均宽度B1_km", u"km"},
      {u"拟建涵洞平均宽度B2：", u"edt_B2", u"4", u"拟建涵洞平均宽度B2_km", u"km"},
      {u"形态断面平均坡度I1：", u"edt_I1", u"0.005", u"形态断面平均坡度I1", u""},
      {u"拟建涵洞平均坡度I2：", u"edt_I2", u"0.006", u"拟建涵洞平均坡度I2", u""},
      {u"汇水面积指数参数n：", u"edt_n", u"0.80", u"汇水面积指数参数n", u""},
      {u"流域形状指数参数m：", u"edt_LYXZZS_m", u"0.3333333", u"流域形状指数参数m", u""},
      {u"形态断面河沟长度L1：", u"edt_L1", u"10", u"形态断面河沟长度L1_km", u"km"},
      {u"拟建涵洞河沟长度L2：", u"edt_L2", u"8", u"拟建涵洞河沟长度L2_km", u"km"},
  };
  // Divisors: the roughnesses (the velocities), Kn, and the section's own size, width, slope and
  // length, to which the culvert's are compared.
  const QStringList divisors{QStringLiteral("edt_nc"), QStringLiteral("edt_nt"), QStringLiteral("edt_Kn"),
                             QStringLiteral("edt_F1"), QStringLiteral("edt_B1"), QStringLiteral("edt_I1"),
                             QStringLiteral("edt_L1")};
  for (const TInput& in : inputs) {
    QString caption = QString::fromUtf16(in.caption);
    const QString editName = QString::fromUtf16(in.edit);
    TRowRef row = AddInput(caption, editName, QString::fromUtf16(in.defaultText))
                      .Sign(divisors.contains(editName) ? TSign::Positive : TSign::NotNegative)
                      .Key(QString::fromUtf16(in.key))
                      .Message(caption.chopped(1) + QStringLiteral("输入有误！"))
                      .SkipWhenCollapsed();
    if (in.unit[0]) row.Unit(QString::fromUtf16(in.unit));
    // Kp and Kn come with the button of the K panel.
    if (editName != QStringLiteral("edt_Kp") && editName != QStringLiteral("edt_Kn")) continue;
    const int tag = editName == QStringLiteral("edt_Kp") ? 1 : 2;
    TQKColorButton* b = culvert::AddDotsButton(row, QStringLiteral("QKBtn_") + NameStem(editName), NameStem(editName));
    connect(b, &QAbstractButton::clicked, this, [this, tag] { Guarded([&] { QKBtn_ShowParameterMouseUp(tag); }); });
  }
  BeginResults();
  AddResult(QStringLiteral("洪峰流量Q："), QStringLiteral("edt_Q"))
      .Key(QStringLiteral("洪峰流量Q_m3s"))
      .Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("形态断面设计流量Qp："), QStringLiteral("edt_Qp"))
      .Key(QStringLiteral("形态断面设计流量Qp_m3s"))
      .Unit(QStringLiteral("m3/s"));
  AddResult(QStringLiteral("拟建涵洞设计流量Qs："), QStringLiteral("edt_Qs"))
      .Key(QStringLiteral("拟建涵洞设计流量Qs_m3s"))
      .Unit(QStringLiteral("m3/s"));

  const QList<int> manning{0, 2};
  CollapseRowsBy(Combo(QStringLiteral("cbb_CalcType_DuanMian")), {{QStringLiteral("Layout_Ac"), manning},
                                                                  {QStringLiteral("Layout_At"), manning},
                                                                  {QStringLiteral("Layout_nc"), manning},
                                                                  {QStringLiteral("Layout_nt"), manning},
                                                                  {QStringLiteral("Layout_Rc"), manning},
                                                                  {QStringLiteral("Layout_Rt"), manning},
                                                                  {QStringLiteral("Layout_I"), manning},
                                                                  {QStringLiteral("Layout_Kp"), {0, 1}},
                                                                  {QStringLiteral("Layout_Kn"), {0}},
                                                                  {QStringLiteral("Layout_Q_Avg"), {1}},
                                                                  {QStringLiteral("Layout_M"), {2}},
                                                                  {QStringLiteral("Layout_Q"), manning}});
  CollapseRowsBy(Combo(QStringLiteral("cbb_CalcType_NiJian")), {{QStringLiteral("Layout_F1"), {1, 2}},
                                                                {QStringLiteral("Layout_F2"), {1, 2}},
                                                                {QStringLiteral("Layout_B1"), {1}},
                                                                {QStringLiteral("Layout_B2"), {1}},
                                                                {QStringLiteral("Layout_I1"), {1}},
                                                                {QStringLiteral("Layout_I2"), {1}},
                                                                {QStringLiteral("Layout_n"), {1}},
                                                                {QStringLiteral("Layout_LYXZZS_m"), {1}},
                                                                {QStringLiteral("Layout_L1"), {3}},
                                                                {QStringLiteral("Layout_L2"), {3}}});
  for (const char16_t* name : {u"cbb_CalcType_DuanMian", u"cbb_CalcType_NiJian"})
    OnSignal(Combo(QString::fromUtf16(name)), &QComboBox::currentIndexChanged,
             [this] { cbb_CalcType_DuanMianChange(); });

  // ---- the K panel ----
  Layout_QueryA = AddLookupPanel(culvert::QueryANames(), QStringLiteral("表B-15流量模比系数 K 值"));
  auto panelEdit = [this](const QString& caption, const QString& name, const QString& text) {
    auto* edit = new TFilterEdit();
    edit->SetFilterChars(QStringLiteral("1234567890.-"));
    edit->setObjectName(name);
    edit->setText(text);
    culvert::AddPanelWidget(Layout_QueryA, caption, edit);
    OnSignal(edit, &QLineEdit::textChanged, [this] { LookupModulusK(); });
    return edit;
  };
  edt_Query_Cv = panelEdit(QStringLiteral("变差系数Cv："), QStringLiteral("edt_Query_Cv"), QStringLiteral("0.45"));
  edt_Query_P = panelEdit(QStringLiteral("频率P：1 / "), QStringLiteral("edt_Query_P"), QStringLiteral("100"));
  lbl_MoBiXiShuResult =
      culvert::AddPanelLabel(Layout_QueryA, QStringLiteral("模比系数K："), QStringLiteral("lbl_MoBiXiShuResult"));
  lbl_MoBiXiShuResult->setText(QStringLiteral("2.48"));
  lastQuery_ = edt_Query_Cv->text() + u'|' + edt_Query_P->text();
  culvert::AddPanelNote(Layout_QueryA, QStringLiteral("Txt_info"),
                        QStringLiteral("注：1.本表是铁路科学研究院根据我国观测15年以上的20个测站记录资料制定的；"
                                       "2.本表可以内插。"));
  Layout_QueryA->CanAccept = [this] {
    if (rangeRefusal_.isEmpty()) return true;
    RefuseInput(rangeEdit_, rangeRefusal_);
    return false;
  };
  Layout_QueryA->OnAccept = [this] {
    if (Edit_Result) Edit_Result->setText(lbl_MoBiXiShuResult->text());
  };
}

void TForm15003::FormCreate() {
  TFormTemplate::FormCreate();
  cbb_CalcType_DuanMianChange();
  MyCalcNow();
}

void TForm15003::cbb_CalcType_DuanMianChange() {
  ClearResults();
  for (const char16_t* name : {u"cbb_CalcType_DuanMian", u"cbb_CalcType_NiJian"}) {
    QComboBox* c = Combo(QString::fromUtf16(name));
    c->setToolTip(c->currentText());
  }
}

void TForm15003::BuildBookLists(const TParamDict& dict, QStringList&, QStringList& List_Repeat) {
  const long long section = dict.I(QStringLiteral("形态断面处流量算法"));
  const long long site = dict.I(QStringLiteral("拟建涵洞处流量算法"));
  List_Repeat << BookSection(QStringLiteral("计算洪峰流量"), section != 1);
  for (qsizetype k = 0; k < kSectionMethods.size(); ++k)
    List_Repeat << BookSection(QStringLiteral("%1_%2").arg(k).arg(kSectionMethods[k]), k == section);
  for (qsizetype k = 0; k < kSiteMethods.size(); ++k)
    List_Repeat << BookSection(QStringLiteral("%1_%2").arg(k).arg(kSiteMethods[k]), k == site);
}

void TForm15003::QKBtn_ShowParameterMouseUp(int tag) {
  Edit_Result = Edit(tag == 1 ? QStringLiteral("edt_Kp") : QStringLiteral("edt_Kn"));
  Layout_QueryA->ShowTableEmpty(!culvert::TableHasRows(QStringLiteral("RoadCulvert_B15")));
  Layout_QueryA->Open();
}

QString TForm15003::InterpolateSorted(std::vector<std::pair<double, double>> pairs, double x, double& y) {
  // The table's column or row order must not change K: the pairs go in ascending x.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList list;
  for (const auto& [px, py] : pairs)
    list << QString::number(px, 'f', 15) + QLatin1Char('=') + QString::number(py, 'g', 17);
  return GetSubFunc()->CalcXianXingChaZhiInList(list, x, y);
}

void TForm15003::LookupModulusK() {
  const QString query = edt_Query_Cv->text() + u'|' + edt_Query_P->text();
  if (query == lastQuery_) return;
  lastQuery_ = query;
  lbl_MoBiXiShuResult->clear();
  rangeRefusal_.clear();
  if (TrimWs(edt_Query_Cv->text()).isEmpty() || TrimWs(edt_Query_P->text()).isEmpty()) return;
  double Cv = 0, N = 0;
  // A variation is never negative; the frequency is one in N years.
  if (!ReadNumber(edt_Query_Cv, QStringLiteral("变差系数Cv输入有误！"), Cv, {TSign::NotNegative})) return;
  if (!ReadNumber(edt_Query_P, QStringLiteral("频率P输入有误！"), N, {TSign::Positive})) return;

  TDBTable table;
  if (!culvert::Query(this, QStringLiteral("SELECT * FROM RoadCulvert_B15 ORDER BY rowid"), table)) return;
  // The value columns: the second to the last but one.
  std::vector<std::pair<int, int>> columns;  // column index, return period
  for (int c = 1; c + 1 < table.Columns.size(); ++c)
    if (const int n = ReturnPeriodOf(table.Columns[c]); n > 0) columns.push_back({c, n});
  auto cell = [&](int r, int c, double& v) { return table.Rows[r][c].tryDouble(v); };
  const int cvColumn = table.ColumnIndex(QStringLiteral("Cv"));
  if (cvColumn < 0) {
    Toast(QStringLiteral("数据库错误：表RoadCulvert_B15缺少Cv列"));
    return;
  }
  // Cv as the table writes it (six significant digits).
  double cvKey = 0;
  TryParseStrictDouble(QString::asprintf("%g", Cv), cvKey);
  auto rowCv = [&](int r) {
    double v = NAN;
    return cell(r, cvColumn, v) ? v : NAN;
  };

  // The table may be read between its rows and columns ("本表可以内插"), never beyond them: a Cv
  // or a return period outside it is refused with the table's range.
  double cvLow = NAN, cvHigh = NAN;
  for (int r = 0; r < table.RowCount(); ++r)
    if (const double v = rowCv(r); std::isfinite(v)) {
      if (!(v >= cvLow)) cvLow = v;
      if (!(v <= cvHigh)) cvHigh = v;
    }
  if (std::isfinite(cvLow) && !columns.empty()) {
    const auto [nLow, nHigh] = std::minmax_element(columns.begin(), columns.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    const double tol = 1e-12 * std::max(1.0, std::fabs(cvHigh));
    // Said in the label while typing (a number half typed is often outside), refused by "确  定".
    const double nTol = std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(N));
    if (cvKey < cvLow - tol || cvKey > cvHigh + tol) {
      rangeEdit_ = edt_Query_Cv;
      rangeRefusal_ =
          QStringLiteral("变差系数Cv超出表B-15的范围(%1~%2)！").arg(FloatToShortStr(cvLow), FloatToShortStr(cvHigh));
    } else if (N < nLow->second - nTol || N > nHigh->second + nTol) {
      rangeEdit_ = edt_Query_P;
      rangeRefusal_ = QStringLiteral("频率P超出表B-15的范围(1/%1~1/%2)！").arg(nHigh->second).arg(nLow->second);
    }
    if (!rangeRefusal_.isEmpty()) {
      lbl_MoBiXiShuResult->setText(rangeRefusal_);
      return;
    }
  }

  double K = 0;
  QString err;
  int exactRow = -1;
  for (int r = 0; r < table.RowCount() && exactRow < 0; ++r)
    if (rowCv(r) == cvKey) exactRow = r;
  const auto exactColumn = std::find_if(columns.begin(), columns.end(), [&](const auto& col) {
    return std::fabs(col.second - N) <= std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(N));
  });
  auto byCv = [&](int c, double& k) {
    std::vector<std::pair<double, double>> pairs;
    for (int r = 0; r < table.RowCount(); ++r) {
      double v = 0;
      if (cell(r, c, v) && std::isfinite(rowCv(r))) pairs.push_back({rowCv(r), v});
    }
    return InterpolateSorted(pairs, Cv, k);
  };
  if (exactRow >= 0) {
    std::vector<std::pair<double, double>> pairs;
    for (const auto& [c, n] : columns) {
      double v = 0;
      if (cell(exactRow, c, v)) pairs.push_back({1.0 / n, v});
    }
    err = InterpolateSorted(pairs, 1.0 / N, K);
  } else if (exactColumn != columns.end()) {
    err = byCv(exactColumn->first, K);
  } else {
    std::vector<std::pair<double, double>> pairs;
    for (const auto& [c, n] : columns) {
      double k = 0;
      err = byCv(c, k);
      if (!err.isEmpty()) break;
      pairs.push_back({1.0 / n, k});
    }
    if (err.isEmpty()) err = InterpolateSorted(pairs, 1.0 / N, K);
  }
  if (!err.isEmpty()) {
    Toast(err);
    return;
  }
  lbl_MoBiXiShuResult->setText(GetSubFunc()->GetRoundFloatStr(K, GetOptionFunc()->DecimalDigits));
}

void RegisterUnit15003() {
  RegisterCalculator<TForm15003>(
      15003, QStringLiteral("涵洞水文计算(形态调查法)"),
      QStringLiteral("涵洞水文计算采用了形态调查法，由历史洪水位调查资料推算涵位设计流量。"));
}
