#pragma once
// 综合径流系数计算: the composite rainfall and flow runoff coefficients of a catchment, as
// area-weighted means over a list of surfaces (GB 50015-2019 5.3.13).

#include "calculators/common/UnitRowListForm.h"

class TForm04002 : public TRowListForm {
  Q_OBJECT
 public:
  TForm04002();

  // A surface of the table writes its coefficients; the last item proposes a free custom name.
  void cbb_下垫面类型Change();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

 private:
  bool MakeRow(QStringList& cells);

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_下垫面类型 = nullptr;
  QLineEdit* edt_下垫面类型 = nullptr;
  QLineEdit* edt_流量径流系数 = nullptr;
  QLineEdit* edt_雨量径流系数 = nullptr;
};

// The built-in surfaces in combo order: name, ψ and φ as the edits show them (the last item,
// "自定义名称", has none).
struct TRunoffSurface {
  const char* name;
  const char* psi;
  const char* phi;
};
extern const TRunoffSurface kRunoffSurfaces[21];
