#include "PipeSectionRows.h"

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitSubFunc.h"
#include "UnitTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

TPipeSectionRows::TPipeSectionRows(TFormTemplate* form, Controls controls) : QObject(form), form_(form), c_(controls) {
  if (c_.material) form->OnSignal(c_.material, &QComboBox::currentIndexChanged, [this] { MaterialChanged(); });
  if (c_.size) form->OnSignal(c_.size, &QComboBox::currentIndexChanged, [this] { SizeChanged(); });
}

QString TPipeSectionRows::FillPipeNames(QComboBox* combo, TPipeType type) {
  QStringList names;
  const QString err = GetSubFunc()->GetPipeNameListByType(type, names);
  if (combo) {
    const QSignalBlocker block(combo);
    combo->clear();
    AddPipeNames(combo, names);
    combo->setCurrentIndex(-1);
  }
  return err;
}

QString TPipeSectionRows::ShownPipeName(const QString& stored) {
  // 球墨 (nodular) cast iron: the stored name has the homophone 磨.
  if (stored == QStringLiteral("球磨铸铁排水管")) return QStringLiteral("球墨铸铁排水管");
  return stored;
}

void TPipeSectionRows::AddPipeNames(QComboBox* combo, const QStringList& stored) {
  for (const QString& name : stored) combo->addItem(ShownPipeName(name), name);
}

QString TPipeSectionRows::FillMaterials(TPipeType type) {
  QString err = FillPipeNames(c_.material, type);
  // An empty list is a damaged data file too: one clear message, nothing calculated.
  if (err.isEmpty() && c_.material && c_.material->count() == 0)
    err = QStringLiteral("数据库错误：表pipe中没有可选的管材");
  dataError_ = err;
  if (!err.isEmpty() && form_) form_->Toast(err);
  return err;
}

bool TPipeSectionRows::SelectMaterial(int index) {
  if (!c_.material || c_.material->count() == 0) return false;
  c_.material->setCurrentIndex(qMin(index, c_.material->count() - 1));
  return true;
}

void TPipeSectionRows::MaterialChanged() {
  if (!c_.material) return;
  const QString err = LoadMaterial(ComboStoredText(c_.material));
  if (!err.isEmpty() && form_) form_->Toast(err);
}

QString TPipeSectionRows::LoadFirstOfType(TPipeType type) {
  QStringList names;
  QString err = GetSubFunc()->GetPipeNameListByType(type, names);
  if (err.isEmpty() && names.isEmpty()) err = QStringLiteral("数据库错误：表pipe中没有可选的管材");
  if (!err.isEmpty()) {
    dataError_ = err;
    return err;
  }
  return LoadMaterial(names.value(0));
}

QString TPipeSectionRows::LoadMaterial(const QString& name) {
  QStringList sizes, info;
  const QString err = GetSubFunc()->GetPipeInfoByName(name, &sizes, &info);
  // A file that cannot be read leaves the rows of the last material as they were.
  if (!err.isEmpty()) return err;
  // A material without sizes leaves nothing to calculate with: one clear message.
  if (c_.size && sizes.isEmpty() && !(IsSizeless && IsSizeless(name))) {
    dataError_ = QStringLiteral("数据库错误：表pipe中管材“%1”没有管径").arg(name);
    return dataError_;
  }
  dataError_.clear();
  material_ = name;
  List_Diamter = sizes;
  List_PipeInfo = info;
  if (OnMaterialLoaded) OnMaterialLoaded();
  S_PreFix = PipeInfo(QStringLiteral("Prefix"));
  if (!c_.size) return QString();
  {
    const QSignalBlocker block(c_.size);
    c_.size->clear();
    for (const QString& e : List_Diamter) c_.size->addItem(S_PreFix + EntryName(e));
    c_.size->setCurrentIndex(-1);
  }
  if (c_.size->count() == 0) return QString();
  const int want = DefaultSizeIndex ? DefaultSizeIndex() : 0;
  if (want < 0 || want >= c_.size->count()) return QString();
  {
    const QSignalBlocker block(c_.size);
    c_.size->setCurrentIndex(want);
  }
  SizeChanged();
  return QString();
}

void TPipeSectionRows::SizeChanged() {
  const int i = SizeIndex();
  if (i < 0) return;
  if (c_.innerEdit)
    WriteDataValue(c_.innerEdit, QStringLiteral("InnerDiamter"), EntryValue(List_Diamter.at(i)), TSign::NotNegative);
  if (OnSizeChanged) OnSizeChanged();
}

QString TPipeSectionRows::PipeInfo(const QString& column) const { return ValueOfName(List_PipeInfo, column); }

QString TPipeSectionRows::DataValueError(const QString& column, const QString& text, TSign sign) const {
  double v = 0;
  const bool ok = TryParseStrictDouble(TrimWs(text), v) && !(sign == TSign::Positive && !(v > 0)) &&
                  !(sign == TSign::NotNegative && v < 0);
  if (ok) return QString();
  return QStringLiteral("数据库错误：表pipe，列%1，管材“%2”：“%3”不是有效的数值").arg(column, material_, text);
}

void TPipeSectionRows::WriteDataValue(QLineEdit* edit, const QString& column, const QString& text, TSign sign) {
  if (form_) form_->SetDataText(edit, text, DataValueError(column, text, sign));
}

int TPipeSectionRows::SizeIndex() const {
  if (!c_.size) return -1;
  const int i = c_.size->currentIndex();
  return i >= 0 && i < List_Diamter.size() ? i : -1;
}

QString TPipeSectionRows::SizeName() const {
  const int i = SizeIndex();
  return i < 0 ? QString() : EntryName(List_Diamter.at(i));
}

QString TPipeSectionRows::SizeInnerText() const {
  const int i = SizeIndex();
  return i < 0 ? QString() : EntryValue(List_Diamter.at(i));
}

double TPipeSectionRows::SizeNominal() const {
  double v = 0;
  const QString name = TrimWs(SizeName());
  if (!TryParseStrictDouble(name, v)) throw TCalcError(QStringLiteral("管径“%1”不是有效的数值").arg(name));
  return v;
}

int TPipeSectionRows::SizeWhole() const {
  int v = 0;
  TryParseStrictInt(TrimWs(SizeName()), v);
  return v;
}

bool TPipeSectionRows::ByInner() const { return c_.byInner && c_.byInner->isChecked(); }
