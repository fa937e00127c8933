#include "calculators/hotwater/Unit02003.h"

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitCommonFunc.h"
#include "UnitCommonWidgets.h"
#include "UnitQKButtons.h"
#include "UnitSubFunc.h"
#include "ComboFill.h"
#include "calculators/hotwater/Unit02003Func.h"

#include <QEvent>
#include <QGridLayout>
#include <QStackedWidget>

#include <cmath>

namespace {
const QString kSolarQuotaTable = QStringLiteral("HotWaterHighDay_2");
const QString kDirectArea = QStringLiteral("直接集热器总面积：");
const QString kIndirectArea = QStringLiteral("间接集热器总面积：");
// The city look-up's values: label name, caption, unit, column.
struct TCityValue {
  const char* label;
  const char* caption;
  const char* unit;
  const char* column;
};
const TCityValue kCityValues[] = {
    {"lbl_latitude", "纬度：", "", "latitude"},
    {"lbl_xiemian_fix", "斜面修正系数：", "", "xiemian_fix"},
    {"lbl_xiemian_daysun", "斜面年均日太阳辐射量：", "kJ/(m2·d)", "xiemian_daysun"},
    {"lbl_xiemian_yearsun", "斜面年均总太阳辐射量：", "MJ/(m2·a)", "xiemian_yearsun"},
    {"lbl_shuiping_daysun", "水平面年均日太阳辐射量：", "kJ/(m2·d)", "shuiping_daysun"},
    {"lbl_shuiping_yearsun", "水平面年均总太阳辐射量：", "MJ/(m2·a)", "shuiping_yearsun"},
    {"lbl_average_temp", "年平均气温：", "℃", "average_temp"},
};
// The sub-panel by Tag: title, whether "取  消" shows, page.
struct TSubPage {
  const char* title;
  bool cancel;
};
const TSubPage kSubPages[] = {
    {"年均日太阳辐射量", true},          {"太阳能保证率f推荐取值范围", false},
    {"同日使用率b1推荐取值范围", false}, {"单位集热器总面积日产热水量推荐取值范围", false},
    {"间接系统折算系数计算围", true},
};
// The recommended values of GB50364-2018, drawn as tables: the solar fraction by solar
// resource zone, the same-day use rate by building, the daily hot water per collector area.
// UNCONFIRMED: b1 and qrjd written without the printed tables at hand.
const char* const kPictures[] = {
    "<table border='1' cellspacing='0' cellpadding='6'>"
    "<tr><th>太阳能资源区划</th><th>年太阳辐照量 MJ/(m²·a)</th><th>太阳能保证率 f</th></tr>"
    "<tr><td>Ⅰ 资源极富区</td><td>H ≥ 6700</td><td>60%~80%</td></tr>"
    "<tr><td>Ⅱ 资源丰富区</td><td>5400 &lt; H &lt; 6700</td><td>50%~60%</td></tr>"
    "<tr><td>Ⅲ 资源较富区</td><td>4200 &lt; H ≤ 5400</td><td>40%~50%</td></tr>"
    "<tr><td>Ⅳ 资源一般区</td><td>H ≤ 4200</td><td>30%~40%</td></tr></table>"
    "<p>依据《民用建筑太阳能热水系统应用技术标准》GB50364-2018</p>",
    "<table border='1' cellspacing='0' cellpadding='6'>"
    "<tr><th>建筑类型</th><th>同日使用率 b1</th></tr>"
    "<tr><td>住宅</td><td>0.5~0.9</td></tr>"
    "<tr><td>宾馆、旅馆</td><td>0.3~0.7</td></tr>"
    "<tr><td>宿舍</td><td>0.7~1.0</td></tr>"
    "<tr><td>医院、疗养院</td><td>0.8~1.0</td></tr>"
    "<tr><td>幼儿园、托儿所</td><td>0.8~1.0</td></tr></table>"
    "<p>依据《民用建筑太阳能热水系统应用技术标准》GB50364-2018</p>",
    "<table border='1' cellspacing='0' cellpadding='6'>"
    "<tr><th>太阳能资源区划</th><th>直接系统 L/(m²·d)</th><th>间接系统 L/(m²·d)</th></tr>"
    "<tr><td>Ⅰ 资源极富区</td><td>70~80</td><td>50~55</td></tr>"
    "<tr><td>Ⅱ 资源丰富区</td><td>60~70</td><td>40~50</td></tr>"
    "<tr><td>Ⅲ 资源较富区</td><td>50~60</td><td>35~40</td></tr>"
    "<tr><td>Ⅳ 资源一般区</td><td>40~50</td><td>30~35</td></tr></table>"
    "<p>依据《民用建筑太阳能热水系统应用技术标准》GB50364-2018</p>",
};
const char* const kPictureNames[] = {"Image_f", "Image_b1", "Image_qrjd"};

// Keeps a wrapping label as high as its lines at its width: the stack it stands in hands it no
// height for its width of its own.
class TWrapHeight : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      auto* label = static_cast<QLabel*>(watched);
      const int lines = label->heightForWidth(label->width());
      if (lines > 0 && label->minimumHeight() != lines) label->setMinimumHeight(lines);
    }
    return false;
  }
};

QLabel* NamedLabel(const QString& name, const QString& text) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  return l;
}
}  // namespace

TForm02003::TForm02003() {
  SetFormulaRoutine(Unit02003Func::Calc);

  // The combos take a column of their own: their texts are wider than the number fields.
  cbb_SystemType = AddCombo(QStringLiteral("系统类型："), QStringLiteral("cbb_SystemType"),
                            {QStringLiteral("直接系统的集热器"), QStringLiteral("间接系统的集热器")})
                       .Tags(RowTag::Caption, RowTag::Control3)
                       .ComboBox();
  AddKey(QStringLiteral("系统类型"), [this] {
    return TValue(Indirect() ? QStringLiteral("间接太阳能热水系统") : QStringLiteral("直接太阳能热水系统"));
  });
  AddKey(QStringLiteral("系统类型id"), [this] { return TValue(Indirect() ? 2 : 1); });
  AddCombo(QStringLiteral("建筑类型："), QStringLiteral("cbb_HouseType"), {})
      .Key(QStringLiteral("建筑类型"))
      .Tags(RowTag::Caption, RowTag::Control3);
  AddCombo(QStringLiteral("用水类型："), QStringLiteral("cbb_UseWaterType"), {})
      .Key(QStringLiteral("用水类型"))
      .Tags(RowTag::Caption, RowTag::Control3);
  txt_Unit =
      AddInput(QStringLiteral("平均日热水用水定额qr："), QStringLiteral("edt_AverageDayStandard"), QStringLiteral("0"))
          .NotNegative()
          .Key(QStringLiteral("平均日热水用水定额"))
          .Message(QStringLiteral("平均日热水用水定额输入有误！"))
          .Unit(QStringLiteral("L/(人▪天)"), QStringLiteral("txt_Unit"))
          .UnitLabel();
  AddKey(QStringLiteral("定额单位"), [this] {
    return TValue(TrimWs(txt_Unit->text()));
  }).StoreAfter(QStringLiteral("平均日热水用水定额"));
  AddInput(QStringLiteral("年均日太阳辐射量JT："), QStringLiteral("edt_XieMian_YearSun"), QStringLiteral("18035.01"))
      .Positive()  // the collector area divides by it
      .Key(QStringLiteral("年均日太阳辐射量_kjm2"))
      .Message(QStringLiteral("年均日太阳辐射量输入有误！"))
      .Unit(QStringLiteral("kJ/(m2·d)"));
  AddInput(QStringLiteral("间接系统折算系数K："), QStringLiteral("edt_JianJieXiShuK"), QStringLiteral("0.000368"))
      .NotNegative()
      .Key(QStringLiteral("间接太阳能系统折算系数"))
      .Message(QStringLiteral("间接系统折算系数输入有误！"))
      .RowName(QStringLiteral("Layout_JianJieXiTong"))
      .SkipWhenCollapsed()
      .StoreAfter(QStringLiteral("系统类型id"));
  lbl_UserWaterQuantityUnit =
      AddInput(QStringLiteral("用水数量m："), QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("216"))
          .Key(QStringLiteral("数量"))
          .Message(QStringLiteral("用水数量输入有误！"))
          .Positive()
          .Unit(QStringLiteral("人"), QStringLiteral("lbl_UserWaterQuantityUnit"))
          .UnitLabel();
  AddKey(QStringLiteral("数量单位"), [this] {
    return TValue(lbl_UserWaterQuantityUnit->text());
  }).StoreAfter(QStringLiteral("数量"));
  const QString rsMessage = QStringLiteral("面积补偿比(0,100]输入有误！");
  AddInput(QStringLiteral("面积补偿比Rs："), QStringLiteral("edt_Rs"), QStringLiteral("100"))
      .NotNegative()
      .Key(QStringLiteral("面积补偿比_百分之"))
      .Message(rsMessage)
      .Check([](double x) { return x > 0 && x <= 100; }, rsMessage)
      .Unit(QStringLiteral("%"));
  const QString b1Message = QStringLiteral("同日使用率(0,1]输入有误！");
  AddInput(QStringLiteral("同日使用率b1："), QStringLiteral("edt_b1"), QStringLiteral("0.9"))
      .NotNegative()
      .Key(QStringLiteral("同日使用率"))
      .Message(b1Message)
      .Check([](double x) { return x > 0 && x <= 1; }, b1Message);
  const QString fMessage = QStringLiteral("太阳能保证率(0,100]输入有误！");
  edt_f = AddInput(QStringLiteral("太阳能保证率f："), QStringLiteral("edt_f"), QStringLiteral("51"))
              .NotNegative()
              .Key(QStringLiteral("太阳能保证率_百分之"))
              .Message(fMessage)
              .Check([](double x) { return x > 0 && x <= 100; }, fMessage)
              .Unit(QStringLiteral("%"))
              .LineEdit();
  AddInput(QStringLiteral("年均冷水温度t0："), QStringLiteral("edt_ColdTemp"), QStringLiteral("10"))
      .AnySign()
      .Key(QStringLiteral("冷水温度_C"))
      .Message(QStringLiteral("年均冷水温度输入有误！"))
      .Unit(QStringLiteral("℃"));
  AddInput(QStringLiteral("热水温度tend："), QStringLiteral("edt_HotTemp"), QStringLiteral("60"))
      .AnySign()
      .Key(QStringLiteral("热水温度_C"))
      .Message(QStringLiteral("热水温度输入有误！"))
      .Unit(QStringLiteral("℃"));
  const QString etaMessage = QStringLiteral("集热效率(0,100]输入有误！");
  AddInput(QStringLiteral("年均集热效率ηcd："), QStringLiteral("edt_JiReXiaoLv"), QStringLiteral("45"))
      .NotNegative()
      .Key(QStringLiteral("年均集热效率_百分之"))
      .Message(etaMessage)
      .Check([](double x) { return x > 0 && x <= 100; }, etaMessage)
      .Unit(QStringLiteral("%"));
  AddInput(QStringLiteral("水的密度ρw："), QStringLiteral("edt_ShuiMiDu"), QStringLiteral("0.983191"))
      .NotNegative()
      .Key(QStringLiteral("水的密度_kgl"))
      .Message(QStringLiteral("水的密度输入有误！"))
      .Unit(QStringLiteral("kg/L"));
  // The message says 集热效率 although the edit is the heat-loss rate: the text users know.
  const QString lossMessage = QStringLiteral("系统热损失率[0.2,0.3]输入有误！");
  AddInput(QStringLiteral("系统热损失率ηL："), QStringLiteral("edt_ReSunShiLv"), QStringLiteral("0.20"))
      .NotNegative()
      .Key(QStringLiteral("太阳能系统热损失率"))
      .Message(lossMessage)
      .Check([](double x) { return x >= 0.2 && x <= 0.3; }, lossMessage);
  AddInput(QStringLiteral("水的定压比热容Cw："), QStringLiteral("edt_Cw"), QStringLiteral("4.187"))
      .NotNegative()
      .Key(QStringLiteral("水的定压比热容_kjkgc"))
      .Message(QStringLiteral("水的定压比热容输入有误！"))
      .Unit(QStringLiteral("kJ/(kg·℃)"));
  AddInput(QStringLiteral("单位面积产热水量qrjd："), QStringLiteral("edt_qrjd"), QStringLiteral("70"))
      .NotNegative()
      .Key(QStringLiteral("单位面积产热水量_ldm2"))
      .Message(QStringLiteral("单位面积产热水量输入有误！"))
      .Unit(QStringLiteral("L/(d·m2)"));
  AddInput(QStringLiteral("单位面积工质流量qgz："), QStringLiteral("edt_qgz"), QStringLiteral("0.072"))
      .NotNegative()
      .Key(QStringLiteral("单位面积工质流量_m3hm2"))
      .Message(QStringLiteral("单位面积工质流量输入有误！"))
      .Unit(QStringLiteral("m3/(h·m2)"));
  ShowQuotaRange(edt_f, QStringLiteral("50%~60%"));
  ShowQuotaRange(Edit(QStringLiteral("edt_ReSunShiLv")), QStringLiteral("0.20~0.30"));
  ShowQuotaRange(Edit(QStringLiteral("edt_qgz")), QStringLiteral("0.054~0.072"));
  // The checks follow the formula's order (K first, for the indirect system), not the screen's.
  SetReadOrder({QStringLiteral("edt_JianJieXiShuK"), QStringLiteral("edt_AverageDayStandard"),
                QStringLiteral("edt_XieMian_YearSun"), QStringLiteral("edt_Cw"),
                QStringLiteral("edt_UserWaterQuantity"), QStringLiteral("edt_b1"), QStringLiteral("edt_f"),
                QStringLiteral("edt_ColdTemp"), QStringLiteral("edt_HotTemp"), QStringLiteral("edt_JiReXiaoLv"),
                QStringLiteral("edt_ShuiMiDu"), QStringLiteral("edt_ReSunShiLv"), QStringLiteral("edt_qrjd"),
                QStringLiteral("edt_qgz"), QStringLiteral("edt_Rs")});

  // The "..." buttons and the sub-panel page each opens.
  const std::pair<const char*, int> browsers[] = {
      {"edt_XieMian_YearSun", 1}, {"edt_f", 2}, {"edt_b1", 3}, {"edt_qrjd", 4}, {"edt_JianJieXiShuK", 5}};
  const char* const browserNames[] = {"btn_XieMian_YearSunBrowser", "btn_fBrowser", "btn_b1Browser", "btn_qrjdBrowser",
                                      "btn_JianJieXiShuKBrowser"};
  for (int k = 0; k < 5; ++k) {
    auto* b = new TQKColorButton();
    b->setObjectName(QString::fromLatin1(browserNames[k]));
    b->setText(QStringLiteral("..."));
    b->setProperty("Tag", browsers[k].second);
    b->setFixedWidth(30);
    for (const TCalcRowDesc& d : RowDescs())
      if (d.controlName == QLatin1String(browsers[k].first) && d.row) d.row->Add(b);
    const int tag = browsers[k].second;
    OnSignal(b, &QAbstractButton::clicked, [this, tag] { btn_XieMian_YearSunBrowserClick(tag); });
  }

  BeginResults();
  AddResult(kDirectArea, QStringLiteral("edt_CollectorArea"))
      .CaptionName(QStringLiteral("lbl_CollectorArea"))
      .Unit(QStringLiteral("m2"));
  AddResult(QStringLiteral("储热水箱有效容积："), QStringLiteral("edt_TankV"))
      .Key(QStringLiteral("储热水箱有效容积_l"))
      .Unit(QStringLiteral("L"));
  AddResult(QStringLiteral("强制循环泵流量："), QStringLiteral("edt_LoopFlow"))
      .Key(QStringLiteral("强制循环泵流量_m3h"))
      .Unit(QStringLiteral("m3/h"));

  sub_ = AddLookupPanel({.panel = QStringLiteral("Layout_SubShow")}, QString::fromUtf8(kSubPages[0].title));
  pages_ = new QStackedWidget();
  pages_->setObjectName(QStringLiteral("TabC_SubShow"));
  pages_->addWidget(BuildCityPage());
  for (int k = 0; k < 3; ++k) {
    QLabel* picture = NamedLabel(QString::fromLatin1(kPictureNames[k]), QString::fromUtf8(kPictures[k]));
    picture->setTextFormat(Qt::RichText);
    picture->setAlignment(Qt::AlignCenter);
    // A narrow window wraps the headings inside their cells and the source line under the table.
    picture->setWordWrap(true);
    picture->installEventFilter(new TWrapHeight(picture));
    pages_->addWidget(picture);
  }
  pages_->addWidget(BuildKPage());
  sub_->Body()->addWidget(pages_, 1);
  // The stack is as wide and high as the page it shows: the widest page (the K page's combo box)
  // would otherwise widen a table past the window and keep it from wrapping.
  const auto fitShownPage = [this] {
    for (int i = 0; i < pages_->count(); ++i) {
      const bool shown = i == pages_->currentIndex();
      const auto policy = shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
      pages_->widget(i)->setSizePolicy(policy, policy);
      if (!shown) pages_->widget(i)->setMinimumHeight(0);  // a table's lines count while it shows
    }
  };
  fitShownPage();
  connect(pages_, &QStackedWidget::currentChanged, this, fitShownPage);
  // The K page hands over a K only from three numbers it can read; a text it cannot is said.
  sub_->CanAccept = [this] {
    if (pages_->currentIndex() != 4) return true;
    const std::pair<const char*, const char*> fields[] = {{"edt_U", "集热器总热损系数U输入有误！"},
                                                          {"edt_Ahx", "换热器传热面积Ahx输入有误！"},
                                                          {"edt_Uhx", "换热器传热系数Uhx输入有误！"}};
    double x = 0;
    for (const auto& [name, message] : fields)
      if (!ReadNumber(Edit(QString::fromLatin1(name)), QString::fromUtf8(message), x, {TSign::Positive})) return false;
    return true;
  };
  sub_->OnAccept = [this] { btn_OKMouseUp(); };

  OnSignal(cbb_SystemType, &QComboBox::currentIndexChanged, [this] { cbb_SystemTypeChange(); });
  cascade_ = std::make_unique<TQuotaCascade>(this, kSolarQuotaTable, Combo(QStringLiteral("cbb_HouseType")),
                                             Combo(QStringLiteral("cbb_UseWaterType")),
                                             [this](const TDBTable& row) { FillFromRow(row); });
}

QWidget* TForm02003::BuildCityPage() {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  auto* city = new QComboBox();
  city->setObjectName(QStringLiteral("cbb_City"));
  cbb_City = city;
  grid->addWidget(new QLabel(QStringLiteral("项目所在地区：")), 0, 0);
  grid->addWidget(city, 0, 1);
  int r = 1;
  for (const TCityValue& v : kCityValues) {
    grid->addWidget(new QLabel(QString::fromUtf8(v.caption)), r, 0);
    grid->addWidget(NamedLabel(QString::fromLatin1(v.label), QString()), r, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(v.unit)), r, 2);
    ++r;
  }
  grid->setRowStretch(r, 1);
  OnSignal(city, &QComboBox::currentIndexChanged, [this] { cbb_CityChange(); });
  return page;
}

QWidget* TForm02003::BuildKPage() {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  auto* u = new QComboBox();
  u->setObjectName(QStringLiteral("cbb_U"));
  u->addItems({QStringLiteral("平板型：U=(4~6) W/(m2·℃)"), QStringLiteral("真空管：U=(1~2) W/(m2·℃)")});
  grid->addWidget(new QLabel(QStringLiteral("集热器总热损系数U：")), 0, 0);
  grid->addWidget(u, 0, 1, 1, 2);
  const std::tuple<const char*, const char*, const char*, const char*> edits[] = {
      {"edt_U", "", "5.4", "W/(m2·℃)"},
      {"edt_Ahx", "换热器传热面积Ahx：", "3.884", "m2"},
      {"edt_Uhx", "换热器传热系数Uhx：", "2800", "W/(m2·℃)"}};
  int r = 1;
  for (const auto& [name, caption, text, unit] : edits) {
    auto* e = new TFilterEdit();
    e->setObjectName(QString::fromLatin1(name));
    e->SetFilterChars(QStringLiteral("1234567890.-"));
    e->setText(QString::fromUtf8(text));
    grid->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
    grid->addWidget(e, r, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(unit)), r, 2);
    OnSignal(e, &QLineEdit::textChanged, [this] { edt_UKeyUp(); });
    ++r;
  }
  grid->addWidget(new QLabel(QStringLiteral("间接系统折算系数K：")), r, 0);
  grid->addWidget(NamedLabel(QStringLiteral("lbl_K"), QString()), r, 1);
  ++r;
  auto* note = new QLabel(QStringLiteral("计算公式：K=U/(Uhx·Ahx)，Uhx和Ahx需要查产品样本得出"));
  note->setWordWrap(true);
  grid->addWidget(note, r, 0, 1, 3);
  grid->setRowStretch(r + 1, 1);
  OnSignal(u, &QComboBox::currentIndexChanged, [this] { cbb_UChange(); });
  return page;
}

bool TForm02003::Indirect() const { return cbb_SystemType->currentIndex() == 1; }

void TForm02003::FormCreate() {
  TFormTemplate::FormCreate();
  if (!cascade_->Fill()) return;
  cbb_SystemTypeChange();
  MyCalcNow();
}

void TForm02003::cbb_SystemTypeChange() {
  const bool indirect = Indirect();
  SetRowHeight(QStringLiteral("Layout_JianJieXiTong"), indirect ? TCalcRow::ShownHeight : 0.0001);
  Control<QLabel>(QStringLiteral("lbl_CollectorArea"))->setText(indirect ? kIndirectArea : kDirectArea);
}

void TForm02003::FillFromRow(const TDBTable& row) {
  const QString unit = row.AsString(0, QStringLiteral("unit"));
  txt_Unit->setText(unit);
  SetFromDataText(Edit(QStringLiteral("edt_AverageDayStandard")), row.AsString(0, QStringLiteral("averageday")), true);
  // A building without a recommended rate leaves the whole range to the designer.
  QString b1 = TrimWs(row.AsString(0, QStringLiteral("b1")));
  if (b1.isEmpty()) b1 = QStringLiteral("0.0~1.0");
  SetFromDataText(Edit(QStringLiteral("edt_b1")), b1, true);
  lbl_UserWaterQuantityUnit->setText(GetTextBetween(unit, QStringLiteral("("), QStringLiteral("·")));
  if (Panel_Child) AutoLayoutColumns(Panel_Child);
}

void TForm02003::btn_XieMian_YearSunBrowserClick(int tag) {
  if (tag < 1 || tag > 5) return;
  if (tag == 1) {
    // The city list first: should it fail, the inputs stay where they are.
    QComboBox* city = cbb_City;
    if (const QString err = FillComboFromQuery(city, QStringLiteral("SELECT * FROM \"SunResource\" ORDER BY rowid"),
                                               QStringLiteral("city"));
        !err.isEmpty()) {
      Toast(err);
      return;
    }
    cbb_CityChange();
  }
  const TSubPage& page = kSubPages[tag - 1];
  sub_->TitleLabel()->setText(QString::fromUtf8(page.title));
  sub_->CancelButton()->setVisible(page.cancel);
  pages_->setCurrentIndex(tag - 1);
  if (tag == 5) cbb_UChange();
  sub_->Open();
}

void TForm02003::cbb_CityChange() {
  TDBTable row;
  const QString err =
      GetDB()->Query(QStringLiteral("SELECT * FROM \"SunResource\" WHERE city=?1 ORDER BY rowid LIMIT 1"), row,
                     {cbb_City->currentText()});
  for (const TCityValue& v : kCityValues) {
    QLabel* label = Control<QLabel>(QString::fromLatin1(v.label));
    label->setText(err.isEmpty() && !row.IsEmpty() ? row.AsString(0, QString::fromLatin1(v.column)) : QString());
  }
  if (!err.isEmpty()) Toast(err);
}

void TForm02003::cbb_UChange() {
  Edit(QStringLiteral("edt_U"))
      ->setText(Control<QComboBox>(QStringLiteral("cbb_U"))->currentIndex() == 1 ? QStringLiteral("1")
                                                                                 : QStringLiteral("4"));
  edt_UKeyUp();
}

void TForm02003::edt_UKeyUp() {
  QLabel* k = Control<QLabel>(QStringLiteral("lbl_K"));
  double U = 0, Ahx = 0, Uhx = 0;
  const bool read = ReadTypedNumber(Edit(QStringLiteral("edt_U"))->text(), {}, U) &&
                    ReadTypedNumber(Edit(QStringLiteral("edt_Ahx"))->text(), {}, Ahx) &&
                    ReadTypedNumber(Edit(QStringLiteral("edt_Uhx"))->text(), {}, Uhx);
  const double K = read && Uhx * Ahx != 0 ? U / (Uhx * Ahx) : NAN;
  k->setText(std::isfinite(K) ? GetSubFunc()->GetRoundFloatStr(K, 6) : QString());
}

void TForm02003::btn_OKMouseUp() {
  if (pages_->currentIndex() == 0) {
    Edit(QStringLiteral("edt_XieMian_YearSun"))->setText(Control<QLabel>(QStringLiteral("lbl_xiemian_daysun"))->text());
    // A radiation that is no number proposes nothing: f keeps its text.
    double H = 0;
    if (TryParseStrictDouble(TrimWs(Control<QLabel>(QStringLiteral("lbl_shuiping_yearsun"))->text()), H)) {
      const Unit02003Func::TSolarFraction f = Unit02003Func::ProposeSolarFraction(H);
      QLineEdit* edit = edt_f;
      ShowQuotaRange(edit, f.band);
      edit->setText(QString::number(f.value));
    }
  } else if (pages_->currentIndex() == 4) {
    const QString K = Control<QLabel>(QStringLiteral("lbl_K"))->text();
    if (!K.isEmpty()) Edit(QStringLiteral("edt_JianJieXiShuK"))->setText(K);
  }
}

void TForm02003::ShowResults(const TParamDict& dict) {
  TFormTemplate::ShowResults(dict);
  TValue area;
  if (dict.TryGetValue(Indirect() ? QStringLiteral("间接集热器总面积_m2") : QStringLiteral("直接集热器总面积_m2"),
                       area))
    SetShownText(Edit(QStringLiteral("edt_CollectorArea")), GetSubFunc()->GetRoundFloatStr(area.toDouble(), -1));
}

void TForm02003::BuildBookLists(const TParamDict&, QStringList&, QStringList& List_Repeat) {
  const bool indirect = Indirect();
  List_Repeat << BookSection(QStringLiteral("直接系统"), !indirect)
              << BookSection(QStringLiteral("间接系统"), indirect);
}

void RegisterUnit02003() {
  RegisterCalculator<TForm02003>(2003, QStringLiteral("太阳能热水系统"),
                                 QStringLiteral("计算太阳能热水系统集热器总面积、储热水箱容积、循环流量"), false);
}
