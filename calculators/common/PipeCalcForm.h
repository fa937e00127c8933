#pragma once
// The base of the pipe calculators' forms: the pieces every one of them declares the same way.
// The "管径：" row (size combo, "by inner diameter" check box and inner-diameter edit joined in
// one row, driven by TPipeSectionRows), the "局部水损：" percent combo, and the velocity rule
// row whose label shows the usage's rule while the velocity edit turns red when it is broken.
//
//   AddUsageCombo("系统类型：", List_SupplySystemType());
//   AddUsageKeys();                                   // 系统类型id, 系统类型 here in the key order
//   AddCombo("管材：", "Cbb_PipeName", {}).Key("管材");
//   AddFlowInput("edt_Flow", "cbb_FlowType", "10");
//   TPipeSizeRow size = AddPipeSizeRow("Cbb_PipeName", "计算内径：", "计算内径输入有误！", "mm");
//   AddPipeLengthInput();
//   AddLocalLossCombo();
//   AddPipePrefixKey();
//   size.check.StoreAfter("管径符号");                 // the key order the book lists
//   BeginResults();
//   AddResult("平均流速：", "edt_FlowSpeed").Key("平均流速_ms").Unit("m/s");
//   AddSpeedRuleRow();
//
// and in ShowResults, after the base: JudgeSpeed(Pipe()->SizeNominal(), usage code, velocity).

#include "PipeSectionRows.h"
#include "UnitTemplate.h"

#include <QLabel>
#include <QStringList>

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
  // At this place of the key order: 系统类型id (the code) and 系统类型 (the name) of the usage
  // chosen in the usage combo, looked up by name; a name not in the list stops the calculation
  // with "未知的系统类型".
  void AddUsageKeys();
  // The code of the usage chosen (0 when none).
  int UsageCode() const;
  // The flow input with its unit combo routing the value to 流量_ls, 流量_m3h or 流量_m3s; not
  // negative.
  TRowRef AddFlowInput(const QString& editName, const QString& comboName, const QString& defaultText);
  // "管长m：" edt_PipeLength "100", key 管长_m, not negative.
  TRowRef AddPipeLengthInput();
  // "水的温度：" edt_Temperature "10" with its unit combo cbb_TemperatureType (℃ chosen)
  // routing the value to 水的温度_C, 水的温度_F or 水的温度_K.
  TRowRef AddWaterTemperatureInput();
  // The flow results: edt_FlowM3h (m3/h) with edt_FlowLS (L/s) beside it, then edt_FlowM3s
  // (m3/s), from 流量_m3h, 流量_ls and 流量_m3s.
  void AddFlowResults();
  // The results of the fire pipe forms: edt_FlowLS (L/s) with edt_FlowM3h beside it, edt_FlowM3s,
  // "流速：" edt_FlowSpeed, the four losses (AddLossResults), with speedPressure "管道速度压力："
  // edt_SpeedPressure, and the velocity rule row.
  void AddFirePipeResults(bool speedPressure);
  // The four loss results in the main pressure unit: edt_HydraulicGradient (unit loss, 6
  // decimals), edt_PressureLossYC, edt_PressureLossJB and edt_PressureLossAll.
  void AddLossResults();

  struct TPipeSizeRow {
    TRowRef size;   // cbb_Diamter (key 管径_mm, the chosen size as a number)
    TRowRef check;  // CheckBox_CalcByInnerDiamter (key 按内径计算), checked, in the size's row
    TRowRef inner;  // edt_InnerDiamter (key 管道计算内径_mm, not negative), in the size's row
  };
  // Declares the "管径：" row and makes Pipe() for it and the material combo `materialName`
  // (declared before; "" for a form whose one material is loaded without a combo). innerUnit
  // "" shows no unit label. Chain further Tags/Check on the returned rows. Without the check box
  // (withCheck false, check then refers to the size row) checkCaption is the inner edit's caption
  // and the calculation always uses the inner diameter.
  TPipeSizeRow AddPipeSizeRow(const QString& materialName, const QString& checkCaption, const QString& innerMessage,
                              const QString& innerUnit, bool withCheck = true);
  // The size row of the Hazen-Williams pipe forms: material combo Cbb_PipeName, the check box
  // "计算内径：" beside the size (the size prefix stored after it), the inner edit without a unit.
  TPipeSizeRow AddCalcInnerSizeRow();
  // "局部水损：" cbb_PressureLossPersent with LocalLossPercentItems, "30%" selected, stored as
  // the number under 局部水损_百分之.
  TRowRef AddLocalLossCombo();
  // 管径符号 (the material's size prefix) at this place of the key order.
  TRowRef AddPipePrefixKey();
  // The percent chosen there (局部水损_百分之).
  double LocalLossPercent() const;
  // "Layout_SpeedRule" holding the word-wrapped Txt_SpeedRule. atRowEnd puts the label after the
  // row's closing stretch (a short rule then sits at the right end).
  QLabel* AddSpeedRuleRow(double height = 45, bool atRowEnd = false);
  // Judges the computed velocity v (never its rounded text: 1.204 m/s breaks a 1.2 m/s rule even
  // where two decimals show 1.20) by the rule of usage `code` for a size D of Pipe()'s prefix:
  // edt_FlowSpeed black when it keeps the rule, red when not, and the rule into Txt_SpeedRule
  // (left as it was for a usage without a rule).
  bool JudgeSpeed(double D, int code, double v);

  TPipeSectionRows* pipe_ = nullptr;

 private:
  QString UsageEntry() const;
  QStringList usageList_;
};
