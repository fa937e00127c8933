/*
 * Supplies the rows, creation defaults and dictionary handling that forms with two calculation
 * modes share. A derived constructor adds the mode combo first, then the input and result rows,
 * and calls SetModeRows once the rows it names exist. CreateWithDefaults fills the lists and
 * starts the first calculation. For each calculation RebuildPipeKeys sets the typed values aside
 * and writes the common keys in a fixed order, after which the derived form appends the keys of
 * its own mode. The index of cbb_CalcType is the one record of the mode, and Mode() reads it
 * afresh each time.
 */
#include "calculators/fire/UnitPipeModeForm.h"

#include "DictKeys.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

// The choice reaches the dictionary through AddModeKeys, under an ID key and a text key that the
// derived form names.
void TPipeModeForm::AddModeCombo(const QString& mode0, const QString& mode1) {
  // The modes' texts are long: the combo takes the rest of its row rather than a field column.
  AddCombo(QStringLiteral("计算方式："), QStringLiteral("cbb_CalcType"), {mode0, mode1}, 1)
      .Key(QString())
      .Tags(RowTag::Caption, RowTag::Free);
}

TPipeCalcForm::TPipeSizeRow TPipeModeForm::AddMaterialFlowAndSize(const QString& flowDefault,
                                                                  const QString& innerMessage,
                                                                  const QString& innerCaption, bool massFlow) {
  // The list starts empty and is filled by FillMaterials when the form is created.
  AddCombo(QStringLiteral("管材："), QStringLiteral("Cbb_PipeName"), {}).AsText().Key(QStringLiteral("管材"));
  if (massFlow) {
    AddInput(QStringLiteral("流量："), QStringLiteral("edt_Flow"), flowDefault)
        .UnitCombo(QStringLiteral("cbb_FlowType"),
                   {{QStringLiteral("L/s"), DictKey::FlowLs},
                    {QStringLiteral("m3/h"), DictKey::FlowM3h},
                    {QStringLiteral("m3/s"), DictKey::FlowM3s},
                    {QStringLiteral("kg/h"), QStringLiteral("流量_kgh")}},
                   1)
        .Positive()
        .Message(QStringLiteral("流量输入有误！"));
  } else {
    // No flow needs no part (mode 0 shows no drop); sizing a part for a wanted drop needs one.
    AddFlowInput(QStringLiteral("edt_Flow"), QStringLiteral("cbb_FlowType"), flowDefault)
        .Message(QStringLiteral("流量输入有误！"))
        .Check([this](double q) { return q > 0 || Mode() == 0; }, QStringLiteral("流量输入有误！"));
  }
  TPipeSizeRow size = AddPipeSizeRow(QStringLiteral("Cbb_PipeName"), innerCaption, innerMessage, QString(), false);
  // A pipe of no bore carries no water: its velocity and every ratio to it divide by zero.
  size.inner.Positive().Tags(RowTag::Caption, RowTag::Control2);
  return size;
}

TRowRef TPipeModeForm::AddWantedDrop(const QString& caption, const QString& name, const QString& message) {
  // The unit combo decides the key and the number is stored as typed: 25 with kPa goes to the name
  // plus "_kpa". CopyWantedDrop looks for the same three suffixes, so both lists must change
  // together.
  return AddInput(caption, QStringLiteral("edt_PressureLoss_IN"), QStringLiteral("0.25"))
      .UnitCombo(QStringLiteral("cbb_PressureLossType"), {{QStringLiteral("MPa"), name + QStringLiteral("_mpa")},
                                                          {QStringLiteral("kPa"), name + QStringLiteral("_kpa")},
                                                          {QStringLiteral("mH2O"), name + QStringLiteral("_mh2o")}})
      .Message(message)
      .NotNegative()  // no drop wanted: the plate or pipe of least effect
      .SkipWhenCollapsed();
}

void TPipeModeForm::AddFlowResults(bool withM3s) {
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowLS")).Key(DictKey::FlowLs).Unit(QStringLiteral("L/s"));
  AddResult(QString(), QStringLiteral("edt_FlowM3h"))
      .Key(DictKey::FlowM3h)
      .Unit(QStringLiteral("m3/h"))
      .Tags(RowTag::Caption, RowTag::Control2, RowTag::Caption4)
      .SameRow();
  if (!withM3s) return;
  AddResult(QStringLiteral("流量："), QStringLiteral("edt_FlowM3s")).Key(DictKey::FlowM3s).Unit(QStringLiteral("m3/s"));
}

void TPipeModeForm::AddNotes(const QStringList& labelNames, const QStringList& texts) {
  for (qsizetype k = 0; k < labelNames.size(); ++k) {
    // The label names set the number of lines: value(k) gives an empty text where texts is
    // shorter, and surplus texts are ignored.
    auto* note = new QLabel(texts.value(k));
    note->setObjectName(labelNames[k]);
    AddCustomRow(QStringLiteral("Layout_") + labelNames[k], 20)->Add(note, 1);
  }
}

void TPipeModeForm::SetModeRows(const QStringList& mode0Rows, const QStringList& mode1Rows) {
  QMap<QString, QList<int>> shown;
  for (const QString& r : mode0Rows) shown.insert(r, {0});
  // insert replaces an earlier entry, so a row named in both lists would be shown in mode 1 only.
  // Rows common to both modes belong in neither list.
  for (const QString& r : mode1Rows) shown.insert(r, {1});
  QComboBox* mode = Combo(QStringLiteral("cbb_CalcType"));
  CollapseRowsBy(mode, shown);
  // Qt runs slots in the order they were connected, so the recalculation is connected after
  // CollapseRowsBy: rows skipped when collapsed must already have their new state when the inputs
  // are read.
  connect(mode, &QComboBox::currentIndexChanged, this, [this] { MyCalcNow(); });
}

void TPipeModeForm::CreateWithDefaults(TPipeType pipes, int sizeIndex) {
  // A non-empty return is an error text; the form then stays without a calculation.
  if (!pipe_->FillMaterials(pipes).isEmpty()) return;
  QComboBox* materials = Combo(QStringLiteral("Cbb_PipeName"));
  // Index 6 needs at least seven entries; a list of five falls back to the first.
  if (materials->count() > 0) materials->setCurrentIndex(materials->count() > 6 ? 6 : 0);
  // The size is chosen after the material because the size row is bound to the material combo.
  QComboBox* sizes = Combo(QStringLiteral("cbb_Diamter"));
  if (sizes->count() > 0) sizes->setCurrentIndex(sizes->count() > sizeIndex ? sizeIndex : 0);
  Combo(QStringLiteral("cbb_CalcType"))->setCurrentIndex(1);
  // The mode combo already stands at 1 after AddModeCombo, and Qt signals only a changed index, so
  // the first calculation has to be started here.
  MyCalcNow();
}

// A combo with no selection has index -1 and counts as mode 1.
int TPipeModeForm::Mode() const { return Combo(QStringLiteral("cbb_CalcType"))->currentIndex() == 0 ? 0 : 1; }

void TPipeModeForm::AddModeKeys(const TParamDict& typed, TParamDict& out, const QString& idKey,
                                const QString& textKey) const {
  out.Add(idKey, Mode());
  out.Add(textKey, Combo(QStringLiteral("cbb_CalcType"))->currentText());
  out.Add(DictKey::Gravity, GetOptionFunc()->Const_g_ms2);
  out.Add(QStringLiteral("管材"), typed.Items(QStringLiteral("管材")));
}

bool TPipeModeForm::RebuildPipeKeys(TParamDict& dict, TParamDict& typed, const QString& idKey, const QString& textKey) {
  // Tested before dict is touched, so a refused calculation leaves the typed values in place.
  if (pipe_->SizeIndex() < 0) {
    Toast(QStringLiteral("没有可选的管径，无法计算！"));
    return false;
  }
  // The copy must come before Clear, and typed must be another object than dict. Whatever is not
  // added again below, such as a bore or a wanted drop, is left in typed alone for the caller to
  // copy.
  typed = dict;
  dict.Clear();
  AddModeKeys(typed, dict, idKey, textKey);
  CopyFlowKey(typed, dict);
  dict.Add(DictKey::NominalDiameter, pipe_->SizeNominal());
  dict.Add(DictKey::InnerDiameter, typed.Items(DictKey::InnerDiameter));
  dict.Add(DictKey::SizePrefix, pipe_->S_PreFix);
  return true;
}

void TPipeModeForm::CopyUnitKey(const TParamDict& typed, TParamDict& out, const QString& name,
                                std::initializer_list<const char*> units) {
  for (const char* unit : units) {
    TValue v;
    // A unit that was not typed is passed over without an error; if no suffix matches, out gets no
    // key at all.
    if (typed.TryGetValue(name + QLatin1String(unit), v)) out.Add(name + QLatin1String(unit), v);
  }
}

// The suffixes mirror the keys of the flow unit combos; a unit offered there but absent here would
// lose its flow in the rebuild.
void TPipeModeForm::CopyFlowKey(const TParamDict& typed, TParamDict& out) {
  CopyUnitKey(typed, out, QStringLiteral("流量"), {"_ls", "_m3h", "_m3s", "_kgh"});
}

void TPipeModeForm::CopyWantedDrop(const TParamDict& typed, TParamDict& out, const QString& name) {
  CopyUnitKey(typed, out, name, {"_mpa", "_kpa", "_mh2o"});
}

void TPipeModeForm::ModeSections(QStringList& List_Repeat, const QString& mode0Section,
                                 const QString& mode1Section) const {
  const bool first = Mode() == 0;
  // Both sections are listed in either mode with opposite flags, so exactly one is kept.
  List_Repeat << BookSection(mode0Section, first) << BookSection(mode1Section, !first);
}

QString TPipeModeForm::MainPressureText(const TParamDict& dict, const QString& pattern) {
  TSubFunc* sub = GetSubFunc();
  // The pattern's %s is resolved to the main pressure unit first, so the routine must have stored
  // its result under that unit's key.
  return sub->GetRoundFloatStr(dict.F(sub->GetPressureDicName(pattern)), -1);
}
