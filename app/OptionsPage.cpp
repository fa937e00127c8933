#include "OptionsPage.h"

#include "FilterEdit.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitLoginFunc.h"
#include "PageWidgets.h"
#include "UnitOptionFunc.h"
#include "UnitPlatform.h"
#include "UnitQKButtons.h"
#include "WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace {

// Differs beyond the tolerance the options page allows for a number read back from its text.
bool FloatDiffers(double a, double b) {
  const double tol = std::max(std::min(std::fabs(a), std::fabs(b)) * 1E-16, 1E-16);
  return std::fabs(a - b) > tol;
}

QLabel* OptionsLabel(const QString& text, QWidget* parent, const QString& name = QString()) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

TQKColorButton* LinkButton(QWidget* parent, const char* name, int tag, const char* text) {
  auto* b = new TQKColorButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  SetWidgetTag(b, tag);
  b->setText(QString::fromUtf8(text));
  b->setFixedSize(80, 26);
  return b;
}

// One row of the options page's common section: an option of the options table, shown by the
// control of its kind (a number of decimals in a spin box, a factor in an edit, a switch in a
// check box, the pressure unit in a list). The page is built, filled and read back from this one
// list, in its order.
struct TOptionRow {
  const char* option;             // its key in the options table
  const char* name;               // the control's object name
  const char* caption;            // the row's caption; a check box's own text
  const char* title = "";         // how a refused value names the field
  const char* unit = "";          // unit label after the control ("" for none)
  bool fixedUnit = false;         // the unit names a fixed unit, not the main pressure unit
  const char* rowName = nullptr;  // object name of the row itself, where others reach it
};

const TOptionDescriptor& OptionOf(const TOptionRow& r) {
  const TOptionDescriptor* d = FindOptionDescriptor(QString::fromLatin1(r.option));
  Q_ASSERT(d);
  return *d;
}

const TOptionRow kOptionRows[] = {
    {.option = "DecimalDigits", .name = "SpinBox_JingDu", .caption = "显示小数位数：", .title = "显示小数位数"},
    {.option = "Mpa2Shuizhu",
     .name = "edt_Mpa2Shuizhu",
     .caption = "单位换算：1 MPa = ",
     .title = "单位换算 mH2O",
     .unit = "mH2O"},
    {.option = "ShowAllVariant", .name = "chk_ShowAllVariant", .caption = "在计算书中显示所有数据"},
    {.option = "AutoSyncOptions", .name = "chk_AutoSyncOptions", .caption = "自动同步设置"},
    {.option = "Const_g",
     .name = "edt_Const_g",
     .caption = "常量定义：重力加速度 g = ",
     .title = "重力加速度 g",
     .unit = "m/s2"},
    {.option = "PressureMainUnit", .name = "cbb_PressureMainUnit", .caption = "压力主单位："},
    {.option = "Mpa2PSI",
     .name = "edt_Mpa2PSI",
     .caption = "                 1 MPa = ",
     .title = "单位换算 PSI",
     .unit = "PSI",
     .fixedUnit = true},
    {.option = "Mpa2Kgfcm2",
     .name = "edt_Mpa2Kgfcm2",
     .caption = "                 1 MPa = ",
     .title = "单位换算 kgf/cm2",
     .unit = "kgf/cm2",
     .fixedUnit = true},
    {.option = "Const_P0",
     .name = "edt_Const_P0",
     .caption = "                 标准大气压P0= ",
     .title = "标准大气压P0",
     .unit = "kPa",
     .fixedUnit = true},
    {.option = "AutoRestoreFormSize",
     .name = "chk_AutoRestoreFormSize",
     .caption = "启动时自动恢复至上次窗体大小",
     .rowName = "Layout_AutoRestoreFormSize"},
};

// Width of the options page's fields and lists where the page has room. A narrow page takes
// them down to what shows the longest stored text whole, so the page keeps to its width.
constexpr int kOptionFieldWidth = 110;
const QString kOptionWidestText = QStringLiteral("145.0377439");

void SetOptionFieldWidth(QWidget* field) {
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  field->setMaximumWidth(kOptionFieldWidth);
  constexpr int kFrameAndMargins = 16;
  const int wanted = field->fontMetrics().horizontalAdvance(kOptionWidestText) + kFrameAndMargins;
  field->setMinimumWidth(std::min(wanted, kOptionFieldWidth));
}

}  // namespace

TOptionsPage::TOptionsPage(QWidget* parent) : TTabItem(parent) { setObjectName(QStringLiteral("TabItem_Options")); }

namespace {
// Shows an option's value in its row's control.
void ShowOption(QWidget* w, const TOptionValue& value) {
  std::visit(Overloaded{[&](int v) { static_cast<QSpinBox*>(w)->setValue(v); },
                        [&](double v) { static_cast<QLineEdit*>(w)->setText(FloatToShortStr(v)); },
                        [&](bool v) { static_cast<QCheckBox*>(w)->setChecked(v); },
                        [&](const QString& v) {
                          // The stored unit may come from a file edited by hand or from the
                          // server in another case; one naming no item shows the first.
                          auto* c = static_cast<QComboBox*>(w);
                          int index = 0;
                          for (int k = 0; k < c->count(); ++k) {
                            if (SameTextAZ(c->itemText(k), v)) {
                              index = k;
                              break;
                            }
                          }
                          c->setCurrentIndex(index);
                        }},
             value);
}

// Whether the control still shows the value as ShowOption showed it.
bool ShowsOption(const QWidget* w, const TOptionValue& value) {
  return std::visit(
      Overloaded{[&](int v) { return static_cast<const QSpinBox*>(w)->value() == v; },
                 [&](double v) { return static_cast<const QLineEdit*>(w)->text() == FloatToShortStr(v); },
                 [&](bool v) { return static_cast<const QCheckBox*>(w)->isChecked() == v; },
                 [&](const QString& v) { return SameTextAZ(static_cast<const QComboBox*>(w)->currentText(), v); }},
      value);
}
}  // namespace

void TOptionsPage::Follow(const QMap<QString, TOptionValue>& Was) {
  if (!built_) return;
  TOptionFunc* o = GetOptionFunc();
  for (qsizetype i = 0; i < rowControls_.size(); ++i) {
    const TOptionDescriptor& d = OptionOf(kOptionRows[i]);
    const auto was = Was.constFind(d.key);
    const TOptionValue now = OptionValue(*o, d);
    if (was != Was.constEnd() && *was != now && ShowsOption(rowControls_[i], *was)) ShowOption(rowControls_[i], now);
  }
}

void TOptionsPage::EnsureBuilt() {
  if (!built_) Build();
}

void TOptionsPage::Build() {
  built_ = true;
  // The wheel scrolls the page; the spin box and the list take it only once the user chose them.
  InstallWheelGuard();
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  vsBox_Options = NewPageScroll(this, QStringLiteral("vsBox_Options"));
  pageLayout->addWidget(vsBox_Options);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("vsBox_OptionsContent"));
  auto* cv = new QVBoxLayout(content);
  // Narrow sides: at the default window size the page has about 350 units for both sections.
  cv->setContentsMargins(4, 8, 4, 8);
  cv->setSpacing(10);
  vsBox_Options->setWidget(content);

  auto makeSection = [&](TRectangle*& field, const char* name, const char* header) {
    field = new TRectangle(content);
    field->setObjectName(QString::fromLatin1(name));
    field->SetFill(Qt::white);
    field->SetStroke(QColor(0xE0, 0xE0, 0xE0));
    field->SetRadius(3);
    auto* sv = new QVBoxLayout(field);
    sv->setContentsMargins(1, 1, 1, 1);
    sv->setSpacing(0);
    auto* h = OptionsLabel(QString::fromUtf8(header), field);
    h->setContentsMargins(8, 6, 8, 6);
    h->setStyleSheet(QStringLiteral("color:#2A588C;font-weight:bold;"));
    sv->addWidget(h);
    cv->addWidget(field);
    return sv;
  };
  auto makeRow = [](QVBoxLayout* section, QWidget* parent) {
    auto* row = new TRectangle(parent);
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(8, 4, 8, 0);
    outer->setSpacing(4);
    auto* h = new QHBoxLayout();
    h->setSpacing(4);
    outer->addLayout(h);
    auto* line = new QFrame(row);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#D7E7FA;"));
    outer->addWidget(line);
    section->addWidget(row);
    return std::make_pair(row, h);
  };
  auto caption = [](QWidget* parent, const char* text) {
    auto* l = OptionsLabel(QString::fromUtf8(text), parent);
    SetWidgetTag(l, 201);
    return l;
  };
  auto unit = [](QWidget* parent, const char* text) {
    auto* l = OptionsLabel(QString::fromUtf8(text), parent);
    SetWidgetTag(l, 203);
    return l;
  };

  QVBoxLayout* common = makeSection(Rect_Common, "Rect_Common", "通用设置");
  for (const TOptionRow& r : kOptionRows) {
    auto [row, h] = makeRow(common, Rect_Common);
    if (r.rowName) row->setObjectName(QString::fromLatin1(r.rowName));
    const QString text = QString::fromUtf8(r.caption);
    QWidget* control =
        std::visit(Overloaded{[&](int) -> QWidget* {
                                h->addWidget(caption(row, r.caption));
                                auto* spin = new QSpinBox(row);
                                spin->setRange(0, kMaxDecimalDigits);
                                spin->setAlignment(Qt::AlignCenter);
                                SetOptionFieldWidth(spin);
                                return spin;
                              },
                              [&](double) -> QWidget* {
                                h->addWidget(caption(row, r.caption));
                                auto* e = new TFilterEdit(row);
                                e->setAlignment(Qt::AlignCenter);
                                SetOptionFieldWidth(e);
                                e->SetFilterChars(QStringLiteral("1234567890."));
                                return e;
                              },
                              [&](bool) -> QWidget* { return new QCheckBox(text, row); },
                              [&](const QString&) -> QWidget* {
                                h->addWidget(caption(row, r.caption));
                                auto* c = new QComboBox(row);
                                // Shown as written; stored in the options file's spelling ("KPa").
                                c->addItems({QStringLiteral("MPa"), QStringLiteral("kPa"), QStringLiteral("mH2O")});
                                SetOptionFieldWidth(c);
                                return c;
                              }},
                   OptionOf(r).def);
    rowControls_.append(control);
    control->setObjectName(QString::fromLatin1(r.name));
    h->addWidget(control);
    if (*r.unit) {
      auto* u = unit(row, r.unit);
      // A fixed unit keeps its words when the main pressure unit changes.
      if (r.fixedUnit) u->setObjectName(QStringLiteral("lbl_%1_NOCHANGE").arg(QString::fromLatin1(r.name)));
      h->addWidget(u);
    }
    h->addStretch(1);
  }
  Layout_AutoRestoreFormSize = findChild<QWidget*>(QStringLiteral("Layout_AutoRestoreFormSize"));

  QVBoxLayout* about = makeSection(Rect_About, "Rect_About", "关于软件");
  {
    auto [row, h] = makeRow(about, Rect_About);
    h->addWidget(caption(row, "版本信息："));
    txt_Version = OptionsLabel(QString(), row, QStringLiteral("txt_Version"));
    h->addWidget(txt_Version);
    h->addStretch(1);
    btn_CheckUpdate = new TQKColorButton(row);
    btn_CheckUpdate->setObjectName(QStringLiteral("btn_CheckUpdate"));
    SetWidgetTag(btn_CheckUpdate, 1);
    btn_CheckUpdate->setText(QStringLiteral("检查更新"));
    btn_CheckUpdate->setFixedSize(80, 26);
    h->addWidget(btn_CheckUpdate);
  }
  {
    Layout_YinSi_XieYi = new QWidget(Rect_About);
    Layout_YinSi_XieYi->setObjectName(QStringLiteral("Layout_YinSi_XieYi"));
    auto* h = new QHBoxLayout(Layout_YinSi_XieYi);
    h->setContentsMargins(0, 4, 0, 6);
    h->setSpacing(0);
    Label_XieYi = OptionsLabel(QStringLiteral("《用户协议》"), Layout_YinSi_XieYi, QStringLiteral("Label_XieYi"));
    SetWidgetTag(Label_XieYi, 3);
    Label_YinSi = OptionsLabel(QStringLiteral("《隐私政策》"), Layout_YinSi_XieYi, QStringLiteral("Label_YinSi"));
    SetWidgetTag(Label_YinSi, 4);
    for (QLabel* l : {Label_XieYi, Label_YinSi}) {
      l->setAlignment(Qt::AlignCenter);
      l->setStyleSheet(QStringLiteral("color:#2A588C;"));
    }
    auto* bar = OptionsLabel(QStringLiteral("|"), Layout_YinSi_XieYi);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFixedWidth(20);
    h->addWidget(Label_XieYi);
    h->addWidget(bar);
    h->addWidget(Label_YinSi);
    about->addWidget(Layout_YinSi_XieYi, 0, Qt::AlignHCenter);
  }
  cv->addStretch(1);
  BuildAboutLinks();
}

void TOptionsPage::BuildAboutLinks() {
  // The update button exists; the group and site buttons and the registration record join it.
  connect(btn_CheckUpdate, &QAbstractButton::clicked, this, [this] { btn_CheckUpdateMouseUp(btn_CheckUpdate); });
  if (auto* about = qobject_cast<QVBoxLayout*>(Rect_About->layout())) {
    const int at = about->indexOf(Layout_YinSi_XieYi);
    // The group and the site each take a row of their own: side by side they are wider than the
    // options page at the default window size.
    const auto linkRow = [this](const char* name) {
      auto* row = new QWidget(Rect_About);
      row->setObjectName(QString::fromLatin1(name));
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(8, 4, 8, 4);
      return std::pair{row, h};
    };
    auto [groupRow, group] = linkRow("Layout_AboutLinks");
    btn_AddQqun = LinkButton(groupRow, "btn_AddQqun", 2, "加群讨论");
    // A build with no group address has nothing to open or copy: a greyed button says so, where an
    // enabled one would do nothing when pressed.
    btn_AddQqun->setEnabled(!URL_ChatGroup().trimmed().isEmpty());
    group->addWidget(PlainLabel(groupRow, QStringLiteral("txt_QqunNumber"), QStringLiteral("交流群")));
    group->addStretch(1);
    group->addWidget(btn_AddQqun);
    auto [siteRow, site] = linkRow("Layout_AboutSite");
    btn_VisitWeb = LinkButton(siteRow, "btn_VisitWeb", 3, "访问官网");
    site->addWidget(PlainLabel(siteRow, QStringLiteral("txt_SiteHost"), QUrl(URL_Site()).host()));
    site->addStretch(1);
    site->addWidget(btn_VisitWeb);
    about->insertWidget(at, groupRow);
    about->insertWidget(at + 1, siteRow);
    Label3 = PlainLabel(Rect_About, QStringLiteral("Label3"), QUrl(URL_SiteRecord()).host());
    SetWidgetTag(Label3, 6);
    Label3->setAlignment(Qt::AlignCenter);
    about->addWidget(Label3, 0, Qt::AlignHCenter);
  }
  for (TQKColorButton* b : {btn_AddQqun, btn_VisitWeb}) {
    if (b) connect(b, &QAbstractButton::clicked, this, [this, b] { btn_CheckUpdateMouseUp(b); });
  }
  // The three links are reached by Tab as the buttons are; a little room around each text keeps
  // the focus ring off it.
  for (QLabel* l : {Label_XieYi, Label_YinSi, Label3}) {
    if (!l) continue;
    l->setContentsMargins(4, 2, 4, 2);
    MakeLabelLink(l, [this, l] { Label_XieYiClick(l); });
  }
  // Top to bottom as they stand: the group's and the site's buttons, the agreements, the record.
  if (btn_VisitWeb && Label3) {
    setTabOrder(btn_VisitWeb, Label_XieYi);
    setTabOrder(Label_XieYi, Label_YinSi);
    setTabOrder(Label_YinSi, Label3);
  }
}

void TOptionsPage::PrepareToShow() {
  EnsureBuilt();
  const QRect r = Label_XieYi->fontMetrics().boundingRect(QRect(0, 0, 500, 500), Qt::TextWordWrap, Label_XieYi->text());
  const int w = r.width();
  Label_XieYi->setFixedWidth(w + 10);
  Label_YinSi->setFixedWidth(w + 10);
  Layout_YinSi_XieYi->setFixedWidth((w + 10) * 2 + 20);
  Load();
  AutoLayoutColumns(Rect_Common);
  AutoLayoutColumns(Rect_About);
}

void TOptionsPage::Load() {
  EnsureBuilt();
  TOptionFunc* o = GetOptionFunc();
  txt_Version->setText(QStringLiteral("Ver ") + App_VersionText);
  for (qsizetype i = 0; i < rowControls_.size(); ++i)
    ShowOption(rowControls_[i], OptionValue(*o, OptionOf(kOptionRows[i])));
  // A phone window always fills the screen: there is no size to restore.
  Layout_AutoRestoreFormSize->setVisible(!IsPhonePlatform());
}

bool TOptionsPage::Save() {
  invalidFields_.clear();
  if (!built_) return false;  // never shown, nothing edited
  TOptionFunc* o = GetOptionFunc();
  bool changed = false;
  QStringList invalid;
  // A field whose text the options store would not read back (no number, or out of the range
  // the option can have) is named and left as stored.
  static constexpr TNumberRule kDigitsRule{.sign = TSign::NotNegative, .whole = true};
  static constexpr TNumberRule kFactorRule{.sign = TSign::Positive};
  for (qsizetype i = 0; i < rowControls_.size(); ++i) {
    const TOptionRow& r = kOptionRows[i];
    const TOptionDescriptor& d = OptionOf(r);
    QWidget* w = rowControls_[i];
    const TOptionValue stored = OptionValue(*o, d);
    const std::optional<TOptionValue> shown = std::visit(
        Overloaded{
            [&](int) -> std::optional<TOptionValue> {
              double v = 0;
              if (!ReadTypedNumber(static_cast<QSpinBox*>(w)->text(), kDigitsRule, v)) return std::nullopt;
              return int(v);
            },
            [&](double) -> std::optional<TOptionValue> {
              double v = 0;
              if (!ReadTypedNumber(static_cast<QLineEdit*>(w)->text(), kFactorRule, v)) return std::nullopt;
              // A number shown rounded and read back unchanged is the stored one.
              if (!FloatDiffers(v, std::get<double>(stored))) return stored;
              return v;
            },
            [&](bool) -> std::optional<TOptionValue> { return static_cast<QCheckBox*>(w)->isChecked(); },
            [&](const QString&) -> std::optional<TOptionValue> { return static_cast<QComboBox*>(w)->currentText(); }},
        d.def);
    const std::optional<TOptionValue> admitted = shown ? d.Admit(*shown) : shown;
    if (!admitted) {
      invalid << QString::fromUtf8(r.title);
    } else if (*admitted != stored) {
      SetOptionValue(*o, d, *admitted);
      changed = true;
    }
  }
  if (!invalid.isEmpty()) invalidFields_ = invalid.join(QStringLiteral("、")) + QStringLiteral("输入有误，未保存！");
  return changed;
}

void TOptionsPage::btn_CheckUpdateMouseUp(QWidget* Sender) {
  switch (WidgetTag(Sender)) {
    case 1: OpenLinkOrCopy(this, URL_Site() + QStringLiteral("/download.html")); break;
    case 2: OpenLinkOrCopy(this, URL_ChatGroup()); break;
    case 3: OpenLinkOrCopy(this, URL_Site()); break;
    default: break;
  }
}

void TOptionsPage::Label_XieYiClick(QWidget* Sender) {
  const QString url = SiteLinkUrl(WidgetTag(Sender));
  if (!url.isEmpty()) OpenLinkOrCopy(this, url);
}
