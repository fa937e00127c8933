#pragma once
// The base of the pipe calculators' forms: the pieces every one of them declares the same way.
// The "管径：" row (size combo, "by inner diameter" check box and inner-diameter edit joined in
// one row, driven by TPipeSectionRows), the "局部水损：" percent combo, and the velocity rule
// row whose label shows the usage's rule while the velocity edit turns red when it is broken.
//
//   AddCombo("管材：", "Cbb_PipeName", {}).Key("管材");
//   TPipeSizeRow size = AddPipeSizeRow("Cbb_PipeName", "计算内径：", "计算内径输入有误！", "mm");
//   AddLocalLossCombo();
//   BeginResults();
//   AddResult("平均流速：", "edt_FlowSpeed").Key("平均流速_ms").Unit("m/s");
//   AddSpeedRuleRow();
//
// and in ShowResults, after the base: JudgeSpeed(Pipe()->SizeNominal(), usage code).

#include "PipeSectionRows.h"
#include "UnitTemplate.h"

#include <QLabel>
#include <QStringList>

// Items "0%", "5%", ..., "100%" of the local-loss combos.
QStringList LocalLossPercentItems();

class TPipeCalcForm : public TFormTemplate {
  Q_OBJECT
 public:
  // The pipe-section rows (null on a form without a "管径：" row).
  TPipeSectionRows* Pipe() const { return pipe_; }
  QLabel* Txt_SpeedRule = nullptr;

 protected:
  // A usage combo of "code=name" entries (List_SupplySystemType, List_DrainageSystemType) showing
  // the names, the first one selected; the calculator reads the code itself.
  TRowRef AddUsageCombo(const QString& caption, const QStringList& codeNameList);
  // The flow input with its unit combo routing the value to 流量_ls, 流量_m3h or 流量_m3s.
  TRowRef AddFlowInput(const QString& editName, const QString& comboName, const QString& defaultText);
  // The four loss results in the main pressure unit: edt_HydraulicGradient (unit loss, 6
  // decimals), edt_PressureLossYC, edt_PressureLossJB and edt_PressureLossAll.
  void AddLossResults();

  struct TPipeSizeRow {
    TRowRef size;   // cbb_Diamter
    TRowRef check;  // CheckBox_CalcByInnerDiamter (key 按内径计算), checked
    TRowRef inner;  // edt_InnerDiamter (key 管道计算内径_mm)
  };
  // Declares the "管径：" row and makes Pipe() for it and the material combo `materialName`
  // (declared before; "" for a form whose one material is loaded without a combo). innerUnit
  // "" shows no unit label. Chain further Tags/Check on the returned rows. Without the check box
  // (withCheck false, check then refers to the size row) checkCaption is the inner edit's caption
  // and the calculation always uses the inner diameter.
  TPipeSizeRow AddPipeSizeRow(const QString& materialName, const QString& checkCaption,
                              const QString& innerMessage, const QString& innerUnit, bool withCheck = true);
  // "局部水损：" cbb_PressureLossPersent with LocalLossPercentItems, "30%" selected, not stored.
  TRowRef AddLocalLossCombo();
  // The percent chosen there (局部水损_百分之).
  double LocalLossPercent() const;
  // Copies the flow key the flow unit combo chose (流量_ls, 流量_m3h or 流量_m3s) from the typed
  // inputs into a dictionary being rebuilt in the calculator's key order.
  static void CopyFlowKey(const TParamDict& typed, TParamDict& out);
  // Adds, in this order, 管径_mm (the chosen size), 管道计算内径_mm, 管长_m (typed),
  // 局部水损_百分之, 管径符号 (the material's prefix) and 按内径计算 (typed).
  void AddPipeRunKeys(const TParamDict& typed, TParamDict& out) const;
  // "Layout_SpeedRule" holding the word-wrapped Txt_SpeedRule. atRowEnd puts the label after the
  // row's closing stretch (a short rule then sits at the right end).
  QLabel* AddSpeedRuleRow(double height = 45, bool atRowEnd = false);
  // Judges edt_FlowSpeed as the user sees it (its rounded text) by the rule of usage `code` for a
  // size D of Pipe()'s prefix: black when it keeps the rule, red when not, and the rule into
  // Txt_SpeedRule (left as it was for a usage without a rule).
  bool JudgeSpeed(double D, int code);

  TPipeSectionRows* pipe_ = nullptr;
};
