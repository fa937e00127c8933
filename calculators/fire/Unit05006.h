#pragma once
// Calculator 5006: 消火栓栓口压力, the lowest pressure an indoor hydrant outlet needs.

#include "UnitTemplate.h"

class TForm05006 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm05006();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;
};

// The illustration of a hydrant set-up beside the results (347 × 312), drawn here.
QPixmap DrawHydrantSetUp();
