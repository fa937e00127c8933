#pragma once
// 生活给水管水力详算: one supply pipe of a chosen material and size.

#include "UnitTemplate.h"

class TPipeSectionRows;

class TForm01001 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm01001();

  // The plugin's own creation step: drops the fire-fighting usages 104 and 105 from the system
  // types, selects the first system type and material (which loads the sizes) and computes.
  void PluginCreateStep();
  void MyCalcNow() override;

  TPipeSectionRows* Pipe() const { return pipe_; }

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  TPipeSectionRows* pipe_ = nullptr;
  QLabel* Txt_SpeedRule = nullptr;
  int systemTypeId_ = 0;
  QString systemTypeName_;
};

// Items "0%", "5%", ..., "100%" of the local-loss combos of the supply-pipe forms.
QStringList LocalLossPercentItems();
