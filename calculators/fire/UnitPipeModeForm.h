#pragma once
// The base of the fire pipe calculators that work in two modes chosen by "计算方式：" (the
// orifice plates and the throttle pipes): mode 0 computes a drop from the part's size, mode 1
// the size for a wanted drop. The material, flow and upstream size rows, the wanted-drop row,
// the flow results, the note lines, the rows of each mode and the creation defaults are declared
// here once.

#include "calculators/common/PipeCalcForm.h"
#include "UnitConst.h"

#include <initializer_list>

class TPipeModeForm : public TPipeCalcForm {
  Q_OBJECT

 protected:
  // "计算方式：" cbb_CalcType with the two modes' texts, mode 1 chosen.
  void AddModeCombo(const QString& mode0, const QString& mode1);
  // "管材：" Cbb_PipeName (key 管材), the flow with its unit combo, and the size row with its
  // inner-diameter edit (no check box: the inner diameter is always used). A plate sized on the
  // mass flow offers "kg/h" beside the volume units (key 流量_kgh) and refuses a zero flow; a
  // volume flow is refused at 0 in mode 1 only. The inner diameter is refused at 0.
  TPipeSizeRow AddMaterialFlowAndSize(const QString& flowDefault, const QString& innerMessage,
                                      const QString& innerCaption = QStringLiteral("计算内径："),
                                      bool massFlow = false);
  // The wanted drop edt_PressureLoss_IN ("0.25") with cbb_PressureLossType routing it to
  // <name>_mpa, <name>_kpa or <name>_mh2o; read only in mode 1. Not negative: 0 asks for the part
  // of least effect.
  TRowRef AddWantedDrop(const QString& caption, const QString& name, const QString& message);
  // The flow results: edt_FlowLS with edt_FlowM3h, then (withM3s) edt_FlowM3s.
  void AddFlowResults(bool withM3s = true);
  // One note line per text, labels named as given, under the results.
  void AddNotes(const QStringList& labelNames, const QStringList& texts);
  // The rows shown in each mode; changing the mode recalculates (a material or size change does not).
  void SetModeRows(const QStringList& mode0Rows, const QStringList& mode1Rows);
  // Creation: the materials of `pipes`, the seventh material and size `sizeIndex` where the data
  // file has them (else the first), mode 1, then a calculation.
  void CreateWithDefaults(TPipeType pipes, int sizeIndex);

  int Mode() const;
  // The first of the calculator's pipe keys, in order: the mode's ID and text, 重力加速度_ms2, 管材.
  void AddModeKeys(const TParamDict& typed, TParamDict& out, const QString& idKey, const QString& textKey) const;
  // Rebuilds the dictionary the declared rows filled in the calculator's key order: the mode's
  // keys (AddModeKeys), the flow, 管径_mm, 管道计算内径_mm and 管径符号; `typed` receives what
  // the rows read. False (after a toast) when there is no size to calculate with.
  bool RebuildPipeKeys(TParamDict& dict, TParamDict& typed, const QString& idKey, const QString& textKey);
  // The key `name` + one of `units` that the typed inputs hold (the one its unit combo chose),
  // copied into a dictionary being rebuilt in the calculator's key order.
  static void CopyUnitKey(const TParamDict& typed, TParamDict& out, const QString& name,
                          std::initializer_list<const char*> units);
  // The flow key (流量_ls, 流量_m3h, 流量_m3s or 流量_kgh).
  static void CopyFlowKey(const TParamDict& typed, TParamDict& out);
  // The wanted drop's key chosen by its unit combo.
  static void CopyWantedDrop(const TParamDict& typed, TParamDict& out, const QString& name);
  // Sections of the book: the one of the chosen mode is unwrapped, the other removed.
  void ModeSections(QStringList& List_Repeat, const QString& mode0Section, const QString& mode1Section) const;
  // A pressure result in the main unit: <pattern with %s> rounded to the option's decimals.
  static QString MainPressureText(const TParamDict& dict, const QString& pattern);
};
