#include "RowBuilder.h"

#include "FilterEdit.h"
#include "Semantics.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace {

// Field name of a caption: the caption without its colon and without a trailing unit
// ("流量：" -> "流量", "管长m：" -> "管长", "流量(L/s)：" -> "流量").
QString FieldName(const QString& caption) {
  QString s = TrimWs(caption);
  while (s.endsWith(QChar(0xFF1A)) || s.endsWith(u':')) s.chop(1);
  QString t = s;
  auto isCjk = [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; };
  while (!t.isEmpty() && !isCjk(t.back())) t.chop(1);
  return t.isEmpty() ? s : t;
}

}  // namespace

QString NameStem(const QString& controlName) {
  const qsizetype u = controlName.indexOf(u'_');
  return u >= 0 ? controlName.mid(u + 1) : controlName;
}

QString TCalcRowDesc::InputMessage() const {
  if (!message.isEmpty()) return message;
  return FieldName(caption) + QStringLiteral("输入有误！");
}

TCalcRowDesc& TRowRef::Desc() const { return rows_->descs[index_]; }

QLineEdit* TRowRef::LineEdit() const { return qobject_cast<QLineEdit*>(Desc().control.data()); }

QComboBox* TRowRef::ComboBox() const { return qobject_cast<QComboBox*>(Desc().control.data()); }

QCheckBox* TRowRef::CheckBox() const { return qobject_cast<QCheckBox*>(Desc().control.data()); }

TRowRef& TRowRef::Key(const QString& k) {
  Desc().key = k;
  return *this;
}

TRowRef& TRowRef::PressureKey(const QString& name) {
  Desc().pressureKey = name;
  return *this;
}

TRowRef& TRowRef::Unit(const QString& text, const QString& labelName) {
  TCalcRowDesc& d = Desc();
  if (!d.unitLabel) {
    d.unitLabel = new QLabel(d.row);
    d.unitLabel->setProperty("tag", RowTag::Unit);
    d.row->Add(d.unitLabel);
  }
  d.unitLabel->setText(text);
  d.unitLabel->setObjectName(labelName.isEmpty() ? QStringLiteral("lbl_Unit") + NameStem(d.controlName) : labelName);
  return *this;
}

TRowRef& TRowRef::UnitCombo(const QString& comboName, std::vector<TUnitChoice> choices, int index) {
  TCalcRowDesc& d = Desc();
  if (!d.unitCombo) {
    d.unitCombo = new QComboBox(d.row);
    d.unitCombo->setProperty("tag", RowTag::Unit);
    d.row->Add(d.unitCombo);
  }
  d.unitCombo->setObjectName(comboName);
  d.unitChoices = std::move(choices);
  d.unitCombo->clear();
  for (const TUnitChoice& c : d.unitChoices) d.unitCombo->addItem(c.text);
  d.unitCombo->setCurrentIndex(d.unitChoices.empty() ? -1 : qBound(0, index, int(d.unitChoices.size()) - 1));
  return *this;
}

TRowRef& TRowRef::Filter(const QString& chars) {
  if (auto* e = qobject_cast<TFilterEdit*>(Desc().control.data())) e->SetFilterChars(chars);
  return *this;
}

TRowRef& TRowRef::AsInt() {
  Desc().valueKind = TValueKind::Int;
  return *this;
}

TRowRef& TRowRef::AsText() {
  Desc().valueKind = TValueKind::Text;
  if (auto* e = qobject_cast<TFilterEdit*>(Desc().control.data())) e->SetFilterChars(QString());
  return *this;
}

TRowRef& TRowRef::NumericText() { return AsText().Filter(kNumberChars); }

TRowRef& TRowRef::CountText() { return AsText().Filter(QStringLiteral("1234567890")).Whole(); }

TRowRef& TRowRef::Whole() {
  Desc().whole = true;
  return *this;
}

TRowRef& TRowRef::AsIndex() {
  Desc().valueKind = TValueKind::Index;
  return *this;
}

TRowRef& TRowRef::Message(const QString& m) {
  Desc().message = m;
  return *this;
}

TRowRef& TRowRef::Check(std::function<bool(double)> ok, const QString& m) {
  Desc().checks.push_back({std::move(ok), m});
  return *this;
}

TRowRef& TRowRef::Digits(int d) {
  Desc().digits = d;
  return *this;
}

TRowRef& TRowRef::MoreDigits(int more) {
  Desc().digits = -1;
  Desc().moreDigits = more;
  return *this;
}

TRowRef& TRowRef::Shown(std::function<QString(const TValue&)> text) {
  Desc().shown = std::move(text);
  return *this;
}

TRowRef& TRowRef::Tags(int caption, int control, int unit) {
  TCalcRowDesc& d = Desc();
  if (d.captionLabel) d.captionLabel->setProperty("tag", caption);
  if (d.control) d.control->setProperty("tag", control);
  if (d.unitLabel) d.unitLabel->setProperty("tag", unit);
  if (d.unitCombo) d.unitCombo->setProperty("tag", unit);
  return *this;
}

TRowRef& TRowRef::RowName(const QString& name) {
  Desc().row->setObjectName(name);
  return *this;
}

TRowRef& TRowRef::CaptionName(const QString& name) {
  if (Desc().captionLabel) Desc().captionLabel->setObjectName(name);
  return *this;
}

TRowRef& TRowRef::SkipWhenCollapsed() {
  Desc().skipWhenCollapsed = true;
  return *this;
}

TRowRef& TRowRef::SkipWhen(std::function<bool()> skip) {
  Desc().skipWhen = std::move(skip);
  return *this;
}

TRowRef& TRowRef::TypedNumber(std::function<double(const QString&)> itemNumber) {
  TCalcRowDesc& d = Desc();
  d.typedNumber = true;
  d.valueKind = TValueKind::Float;
  d.itemNumber = std::move(itemNumber);
  if (QComboBox* c = ComboBox()) c->setEditable(true);
  return *this;
}

TRowRef& TRowRef::Sign(TSign sign) {
  Desc().sign = sign;
  return *this;
}

TRowRef& TRowRef::SameRow(int stretch) {
  TCalcRowDesc& d = Desc();
  TCalcRow* into = rows_->previous;
  TCalcRow* own = d.row;
  if (!into || !own || into == own) return *this;
  QList<std::pair<QWidget*, int>> moving;
  auto* box = qobject_cast<QBoxLayout*>(own->layout());
  for (int i = 0; box && i < box->count(); ++i)
    if (QWidget* w = box->itemAt(i)->widget()) moving.append({w, w == d.control ? stretch : box->stretch(i)});
  for (const auto& [w, st] : moving) {
    box->removeWidget(w);
    // A caption-less control has no caption label in a shared row.
    if (w == d.captionLabel && d.captionLabel->text().isEmpty()) {
      delete d.captionLabel;
      continue;
    }
    into->Add(w, st);
  }
  rows_->last = into;
  d.row = into;
  delete own;
  if (rows_->relayout) rows_->relayout();
  return *this;
}

TRowRef& TRowRef::Value(std::function<TValue()> fn) {
  Desc().value = std::move(fn);
  return *this;
}

TRowRef& TRowRef::StoreAfter(const QString& key) {
  Desc().storeAfter = key;
  return *this;
}

TRowRef& TRowRef::Default(const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(Desc().control.data())) e->setText(text);
  return *this;
}
