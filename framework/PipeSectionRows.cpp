#include "PipeSectionRows.h"

#include "Semantics.h"
#include "UnitSubFunc.h"
#include "UnitTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
QString NamePart(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.left(p) : entry;
}
QString ValuePart(const QString& entry) {
  const qsizetype p = entry.indexOf(QLatin1Char('='));
  return p >= 0 ? entry.mid(p + 1) : QString();
}
}  // namespace

void JoinRowInto(TCalcRow* from, TCalcRow* into) {
  if (!from || !into || from == into || !from->layout()) return;
  auto* box = qobject_cast<QBoxLayout*>(from->layout());
  QList<std::pair<QWidget*, int>> moving;
  for (int i = 0; i < from->layout()->count(); ++i)
    if (QWidget* w = from->layout()->itemAt(i)->widget()) moving.append({w, box ? box->stretch(i) : 0});
  for (const auto& [w, stretch] : moving) {
    from->layout()->removeWidget(w);
    // A caption-less input brings an empty caption label along; it has no place in the row.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty()) {
      label->hide();
      continue;
    }
    into->Add(w, stretch);
    w->show();
  }
  from->SetCollapsed(true);
}

TPipeSectionRows::TPipeSectionRows(TFormTemplate* form, Controls controls)
    : QObject(form), form_(form), c_(controls) {
  if (c_.material)
    form->OnSignal(c_.material, &QComboBox::currentIndexChanged, [this] { MaterialChanged(); });
  if (c_.size) form->OnSignal(c_.size, &QComboBox::currentIndexChanged, [this] { SizeChanged(); });
}

QString TPipeSectionRows::FillPipeNames(QComboBox* combo, TPipeType type) {
  QStringList names;
  const QString err = GetSubFunc()->GetPipeNameListByType(type, names);
  if (combo) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
  }
  return err;
}

QString TPipeSectionRows::FillMaterials(TPipeType type) {
  const QString err = FillPipeNames(c_.material, type);
  if (!err.isEmpty() && form_) form_->Toast(err);
  return err;
}

void TPipeSectionRows::MaterialChanged() {
  if (!c_.material) return;
  QStringList sizes, info;
  const QString err = GetSubFunc()->GetPipeInfoByName(c_.material->currentText(), &sizes, &info);
  if (!err.isEmpty()) {
    if (form_) form_->Toast(err);
    return;
  }
  List_Diamter = sizes;
  List_PipeInfo = info;
  if (OnMaterialLoaded) OnMaterialLoaded();
  S_PreFix = PipeInfo(QStringLiteral("Prefix"));
  if (!c_.size) return;
  {
    const QSignalBlocker block(c_.size);
    c_.size->clear();
    for (const QString& e : List_Diamter) c_.size->addItem(S_PreFix + NamePart(e));
    c_.size->setCurrentIndex(-1);
  }
  if (c_.size->count() == 0) return;
  const int want = DefaultSizeIndex ? DefaultSizeIndex() : 0;
  if (want < 0 || want >= c_.size->count()) return;
  {
    const QSignalBlocker block(c_.size);
    c_.size->setCurrentIndex(want);
  }
  SizeChanged();
}

void TPipeSectionRows::SizeChanged() {
  const int i = SizeIndex();
  if (i < 0) return;
  if (c_.innerEdit) c_.innerEdit->setText(ValuePart(List_Diamter.at(i)));
  if (OnSizeChanged) OnSizeChanged();
}

QString TPipeSectionRows::PipeInfo(const QString& column) const {
  for (const QString& e : List_PipeInfo)
    if (SameTextAZ(NamePart(e), column)) return ValuePart(e);
  return QString();
}

int TPipeSectionRows::SizeIndex() const {
  if (!c_.size) return -1;
  const int i = c_.size->currentIndex();
  return i >= 0 && i < List_Diamter.size() ? i : -1;
}

QString TPipeSectionRows::SizeName() const {
  const int i = SizeIndex();
  return i < 0 ? QString() : NamePart(List_Diamter.at(i));
}

QString TPipeSectionRows::SizeInnerText() const {
  const int i = SizeIndex();
  return i < 0 ? QString() : ValuePart(List_Diamter.at(i));
}

double TPipeSectionRows::SizeNominal() const {
  double v = 0;
  const QString name = TrimWs(SizeName());
  if (!TryParseStrictDouble(name, v)) throw TCalcError(QStringLiteral("管径“%1”不是有效的数值").arg(name));
  return v;
}

bool TPipeSectionRows::ByInner() const { return c_.byInner && c_.byInner->isChecked(); }
