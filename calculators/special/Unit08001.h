#pragma once
// Calculator 8001: 七氟丙烷灭火系统, an HFC-227ea total-flooding system for one protected zone.

#include "UnitTemplate.h"

#include <optional>

class TForm08001 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm08001();

  // Refills the combustibles of the zone type chosen (no recalculation).
  void cbb_FangHuQu_typeChange();
  // The design concentration and discharge time of the combustible chosen (no recalculation).
  void cbb_KeRanWu_TypeChange();
  // The residue's unit label follows its kind; the edit keeps its text.
  void cbb_YuLiang_CalcTypeChange();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  bool Manual() const;
  // Fx is shown and printed with at least 4 decimals.
  static int FxDigits();
  std::optional<TRowRef> residue_;
};
